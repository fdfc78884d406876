// The source editor is one mode however it is entered: "Projektsource", or
// "Ja" to the syntax question of an open, an append or the editor's own save.
// Every entry is followed by each next step, on the frame core over the
// emulated panel of `make emulated`; each row checks the files' bytes, the
// project shown, the editor, and what was compiled or sent.
#include "SourceEditFrame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::source_edit_one_mode {
namespace {

using namespace orv::source_edit_frame;

// Whether the command ran on: always, only where the editor's entry left a
// project shown, or never.
enum class Went { Always, IfProject, Never };
// The project the frame names afterwards: the one named before the step, the
// one the editor's save took (the edited file, or the project an append went
// into), the file opened, none, or the name given to "Speichern unter".
enum class Shown { Before, Taken, Other, None, Named };
// What the compile wrote and the transfer sent: nothing, the typed text, or
// the project in memory without it.
enum class Image { None, Typed, Old };

// One next step with its answer to the source editor's question.
struct StepRow {
    Step step;
    Answer answer;
    bool editSaved;
    bool editorOpen;
    Went went;
    Shown shown;
    Image image;
};

// "Ja" saves the typed text and takes it as the project before the command
// goes on; "Nein" drops it and goes on; "Abbrechen" stops. Quit takes
// nothing: the program ends.
constexpr StepRow kSteps[] = {
    {Step::Save, Answer::None, true, false, Went::Always, Shown::Taken, Image::None},
    {Step::Open, Answer::Yes, true, false, Went::Always, Shown::Other, Image::None},
    {Step::Open, Answer::No, false, false, Went::Always, Shown::Other, Image::None},
    {Step::Open, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
    {Step::New, Answer::Yes, true, false, Went::Always, Shown::None, Image::None},
    {Step::New, Answer::No, false, false, Went::Always, Shown::None, Image::None},
    {Step::New, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
    {Step::Quit, Answer::Yes, true, false, Went::Always, Shown::Before, Image::None},
    {Step::Quit, Answer::No, false, false, Went::Always, Shown::Before, Image::None},
    {Step::Quit, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
    {Step::SaveAs, Answer::Yes, true, false, Went::Always, Shown::Named, Image::Typed},
    {Step::SaveAs, Answer::No, false, false, Went::Always, Shown::Named, Image::Old},
    {Step::SaveAs, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
    {Step::Compile, Answer::Yes, true, false, Went::Always, Shown::Taken, Image::Typed},
    {Step::Compile, Answer::No, false, false, Went::IfProject, Shown::Before, Image::Old},
    {Step::Compile, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
    {Step::Transmit, Answer::Yes, true, false, Went::Always, Shown::Taken, Image::Typed},
    {Step::Transmit, Answer::No, false, false, Went::IfProject, Shown::Before, Image::Old},
    {Step::Transmit, Answer::Cancel, false, true, Went::Never, Shown::Before, Image::None},
};

struct Case {
    Entry entry;
    StepRow row;
};

class SourceEditOneMode : public testing::TestWithParam<Case> {};

TEST_P(SourceEditOneMode, EntryThenStep)
{
    const Entry entry = GetParam().entry;
    const StepRow& row = GetParam().row;
    OneModeFrame f;
    f.Enter(entry);
    const bool appended = entry == Entry::AppendTypo;
    const bool hadProject = !f.shownBefore.empty();
    const bool wentOn = f.Run(entry, row.step, row.answer);
    const bool goesOn = row.went == Went::Always || (row.went == Went::IfProject && hadProject);
    EXPECT_EQ(wentOn, goesOn);
    EXPECT_EQ(f.frame.IsSourceEditMode(), row.editorOpen);

    // The edit file holds the typed text exactly when "Ja" or "Speichern"
    // wrote it; the project's own file changes only through a save of it.
    EXPECT_EQ(OnDisk(f.editFile), row.editSaved ? f.typed : f.before);
    const bool projectSaved =
        appended && row.answer == Answer::Yes && row.step != Step::SaveAs && row.step != Step::Quit;
    if (f.editFile != f.project) {
        if (projectSaved) {
            EXPECT_TRUE(Holds(OnDisk(f.project), kAppendMark)) << "the append taken in was saved";
        } else {
            EXPECT_EQ(OnDisk(f.project), f.saved);
        }
    }

    const std::string mark = appended ? kAppendMark : kTypedMark;
    std::string shown;
    switch (row.shown) {
    case Shown::Before:
        shown = f.shownBefore;
        break;
    case Shown::Taken:
        shown = appended ? f.project : f.editFile;
        break;
    case Shown::Other:
        shown = f.other;
        break;
    case Shown::None:
        break;
    case Shown::Named:
        shown = f.namedFile;
        break;
    }
    EXPECT_EQ(f.frame.GetPrjPath(), shown);

    // "Speichern unter" writes the project it goes on with; the compile and
    // the transfer the image of it.
    const std::string image = f.ImageOfShown();
    const bool imageMade = goesOn && (row.step == Step::Compile || row.step == Step::Transmit);
    EXPECT_EQ(std::filesystem::exists(f.namedFile), goesOn && row.step == Step::SaveAs);
    if (goesOn && row.step == Step::SaveAs) {
        EXPECT_EQ(Holds(OnDisk(f.namedFile), mark), row.image == Image::Typed);
    }
    if (imageMade) {
        ASSERT_FALSE(image.empty());
        const std::string bytes = OnDisk(image);
        EXPECT_FALSE(bytes.empty()) << image;
        EXPECT_EQ(Holds(bytes, mark), row.image == Image::Typed) << image;
    } else {
        for (const char* name : {"demo043.BIN", "typo.BIN", "named.BIN"})
            EXPECT_FALSE(std::filesystem::exists(f.kit.Home() + name)) << name;
    }
    const bool sent = goesOn && row.step == Step::Transmit;
    EXPECT_EQ(f.PanelHolds(mark), sent && row.image == Image::Typed);
    EXPECT_EQ(f.PanelHolds("Pumpe "), sent) << "the sample's operator text reached the panel";
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (Entry entry : {Entry::PrjSource, Entry::OpenTypo, Entry::AppendTypo, Entry::SaveTypo})
        for (const StepRow& row : kSteps)
            cases.push_back({entry, row});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EntriesAndSteps, SourceEditOneMode, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(NameOf(info.param.entry)) + "_" + NameOf(info.param.row.step) +
                                    NameOf(info.param.row.answer);
                         });

// "Ja" saves a text that still does not parse: the command stops, and the
// editor shows the file again at the error.
TEST(SourceEditOneModeTypoKept, TheCommandStopsAndTheEditorShowsTheFileAgain)
{
    for (const uint32_t command : {kCmdFileSaveAs, kCmdCompile, kCmdTransmit}) {
        SCOPED_TRACE(command);
        OneModeFrame f;
        f.Enter(Entry::PrjSource);
        const std::string withTypo = Replaced(f.typed, kFormat, kTypo);
        f.ui.SetSourceEditorText(withTypo);
        f.ui.AnswerQuestionText(kAskSaveSourceEdits, true);
        f.ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), true);
        f.files.answers = {f.namedFile};
        ASSERT_TRUE(f.core.Execute(command));
        EXPECT_EQ(OnDisk(f.project), withTypo);
        EXPECT_TRUE(f.frame.IsSourceEditMode());
        EXPECT_EQ(f.frame.GetSrcEditPath(), f.project);
        EXPECT_EQ(f.files.answers.size(), 1u) << "no save dialog";
        EXPECT_FALSE(std::filesystem::exists(f.kit.Home() + "demo043.BIN"));
        EXPECT_FALSE(f.PanelHolds("Pumpe "));
        EXPECT_TRUE(f.core.StateOf(kCmdFileSave).enabled) << "the fix can be saved";
    }
}

// A project that has no file yet: "Ja" to the save question names one in the
// save dialog; cancelling it stops the command, and a path that cannot be
// written says why.
TEST(UnnamedProjectSave, OpenAndQuitByTheSaveDialog)
{
    enum class Dialog { Path, Cancelled, Unwritable };
    for (const bool quit : {false, true})
        for (const Dialog dialog : {Dialog::Path, Dialog::Cancelled, Dialog::Unwritable}) {
            SCOPED_TRACE(std::string(quit ? "Beenden" : "Öffnen") + ", dialog " +
                         (dialog == Dialog::Path        ? "given a path"
                          : dialog == Dialog::Cancelled ? "cancelled"
                                                        : "given an unwritable path"));
            OneModeFrame f;
            ASSERT_TRUE(f.core.Execute(kCmdFileNew));
            ASSERT_EQ(f.frame.GetPrjPath(), "");
            f.MarkChanged();
            f.ui.ClearCalls();
            WriteFileReplacing(f.kit.Home() + "plain.txt", "kein Ordner\r\n");
            const std::string target = dialog == Dialog::Path        ? f.namedFile
                                       : dialog == Dialog::Cancelled ? std::string()
                                                                     : f.kit.Home() + "plain.txt/named.orv";
            f.ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
            bool wentOn = false;
            const size_t asksBefore = f.files.asks.size();
            if (quit) {
                f.files.answers = {target};
                wentOn = f.core.Close();
            } else {
                f.files.answers = {f.other, target};
                f.core.Execute(kCmdFileOpen);
                wentOn = f.frame.GetPrjPath() == f.other;
            }
            EXPECT_EQ(f.files.asks.size(), asksBefore + (quit ? 1u : 2u)) << "the save dialog was asked";
            const bool saved = dialog == Dialog::Path;
            EXPECT_EQ(wentOn, saved);
            EXPECT_EQ(std::filesystem::exists(f.namedFile), saved);
            if (saved) {
                EXPECT_EQ(OnDisk(f.namedFile).rfind("DESCRIPTION", 0), 0u);
            }
            if (!saved && !quit) {
                EXPECT_EQ(f.frame.GetPrjPath(), "") << "nothing changes";
                EXPECT_NE(f.core.GetPrjMgr()->GetPrjData()->GetModCount(), 0u);
            }
            if (dialog == Dialog::Unwritable) {
                EXPECT_EQ(f.ui.BoxIds(),
                          (std::vector<int>{static_cast<int>(msg::kAusgabedateiKannNichtGeoeffnetWerden)}));
                const std::string line =
                    "Projekt wurde nicht gespeichert: " + target + " (" + std::strerror(ENOTDIR) + ")";
                EXPECT_TRUE(f.Logged(line)) << line;
            } else {
                EXPECT_TRUE(f.ui.BoxIds().empty());
            }
        }
}

} // namespace
} // namespace orv::source_edit_one_mode
