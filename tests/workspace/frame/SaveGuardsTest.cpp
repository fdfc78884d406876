// No command that ends, empties or replaces the project loses an edit: the
// source editor's question and the save question stop it on "Abbrechen" or a
// failed save, and the project's file holds what the answer said, byte for
// byte.
#include "model/core/CatalogueIds.h"
#include "model/core/SourceEdit.h"
#include "platform/FileReplace.h"
#include "support/FileSizeCap.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/CloseSourceEdit.h"
#include "workspace/frame/FrameCoreKit.h"
#include "workspace/project/PrjLink.h"
#include "workspace/seams/DlgRunner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace orv {
namespace {

enum class Command { Quit, Open, New, Append, ReadBack, StartSel, PrjSource };
enum class State { Changed, SourceEdits };
enum class Answer { YesSaved, YesFails, No, Cancel };

const char* NameOf(Command command)
{
    switch (command) {
    case Command::Quit:
        return "quit";
    case Command::Open:
        return "open";
    case Command::New:
        return "new";
    case Command::Append:
        return "append";
    case Command::ReadBack:
        return "read-back";
    case Command::StartSel:
        return "start selection";
    case Command::PrjSource:
        return "project source";
    }
    return "?";
}

const char* NameOf(State state)
{
    return state == State::Changed ? "project changed" : "source editor with unsaved text";
}

const char* NameOf(Answer answer)
{
    switch (answer) {
    case Answer::YesSaved:
        return "Yes";
    case Answer::YesFails:
        return "Yes, the save fails";
    case Answer::No:
        return "No";
    case Answer::Cancel:
        return "Abbrechen";
    }
    return "?";
}

// One row's frame, on a program directory of its own: the sample opened and
// saved, then either changed in memory with a text of its own on disk, or
// shown in the source editor with a line typed.
class GuardRow : public FrameCoreKit {
public:
    void Prepare(State state)
    {
        dialogs.available.set();
        m_path = StartWithSample();
        m_saved = OnDisk();
        m_edited = m_saved;
        m_edited.replace(m_edited.find("Beispiel"), 8, "Getippt!");
        if (state == State::Changed) {
            m_before = m_saved;
            m_before.replace(m_before.find("Beispiel"), 8, "Vorher");
            WriteFileReplacing(m_path, m_before);
            MarkChanged();
            m_written = m_saved;
        } else {
            m_before = m_saved;
            ASSERT_TRUE(core.Execute(kCmdPrjSource));
            ASSERT_TRUE(frame.IsSourceEditMode());
            ui.SetSourceEditorText(m_edited);
            m_written = m_edited;
        }
        m_other = Sample("other.orv");
        journal.clear();
        ui.ClearCalls();
    }
    void Script(State state, Answer answer)
    {
        if (state == State::SourceEdits) {
            if (answer == Answer::Cancel)
                ui.CancelQuestionText(kAskSaveSourceEdits);
            else
                ui.AnswerQuestionText(kAskSaveSourceEdits, answer != Answer::No);
            return;
        }
        const int id = static_cast<int>(msg::kSollZuerstGespeichertWerden);
        if (answer == Answer::Cancel)
            ui.CancelQuestion(id);
        else
            ui.AnswerQuestion(id, answer != Answer::No);
    }
    // Runs the command; true when it went on (for quit: the program ends).
    bool Run(Command command, bool goesOn)
    {
        switch (command) {
        case Command::Quit:
            return core.Close();
        case Command::Open:
            files.answers = {m_other};
            core.Execute(kCmdFileOpen);
            return frame.GetPrjPath() == m_other;
        case Command::New:
        case Command::StartSel:
            core.Execute(command == Command::New ? kCmdFileNew : kCmdStartSel);
            return !dialogs.runs.empty();
        case Command::Append:
            // The sample's menus clash with its own: the question says the
            // append read the file.
            files.answers = {m_other};
            if (goesOn)
                ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
            core.Execute(kCmdFileAppend);
            return Asked(msg::kSyntaxfehlerZeileZeichenEditieren);
        case Command::ReadBack:
            core.Execute(kCmdReceive);
            return core.GetPrjMgr()->Link().ReceiveRebuilt();
        case Command::PrjSource:
            core.Execute(kCmdPrjSource);
            return !ui.CallsOf(UiCall::Kind::LoadSource).empty();
        }
        return false;
    }
    bool Asked(uint32_t id) const
    {
        for (const UiCall& call : ui.CallsOf(UiCall::Kind::Question))
            if (call.id == static_cast<int>(id))
                return true;
        return false;
    }
    std::string OnDisk() const
    {
        std::string bytes;
        ReadWholeFile(m_path, bytes);
        return bytes;
    }

    std::string m_path;
    std::string m_other;
    std::string m_saved;   // the sample as the program writes it
    std::string m_edited;  // the same with a word typed
    std::string m_before;  // on disk before the command
    std::string m_written; // on disk after a save
};

TEST(SaveGuards, CommandsStatesAndAnswers)
{
    struct Case {
        Command command;
        State state;
        Answer answer;
        bool goesOn;
        bool written;
    };
    std::vector<Case> cases;
    for (Command command : {Command::Quit, Command::Open, Command::New, Command::Append, Command::ReadBack,
                            Command::StartSel, Command::PrjSource}) {
        // The save question offers "Abbrechen" only at quit; No stops every
        // other command.
        const bool quit = command == Command::Quit;
        cases.push_back({command, State::Changed, Answer::YesSaved, true, true});
        cases.push_back({command, State::Changed, Answer::YesFails, false, false});
        cases.push_back({command, State::Changed, Answer::No, quit, false});
        if (quit)
            cases.push_back({command, State::Changed, Answer::Cancel, false, false});
        // The source editor's question offers it before every command; No
        // drops the typed text and goes on.
        cases.push_back({command, State::SourceEdits, Answer::YesSaved, true, true});
        cases.push_back({command, State::SourceEdits, Answer::YesFails, false, false});
        cases.push_back({command, State::SourceEdits, Answer::No, true, false});
        cases.push_back({command, State::SourceEdits, Answer::Cancel, false, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.command)) + ", " + NameOf(c.state) + ", " + NameOf(c.answer));
        GuardRow row;
        row.Prepare(c.state);
        row.Script(c.state, c.answer);
        bool wentOn = false;
        {
            std::optional<FileSizeCap> cap;
            if (c.answer == Answer::YesFails)
                cap.emplace(16);
            wentOn = row.Run(c.command, c.goesOn);
        }
        EXPECT_EQ(wentOn, c.goesOn);
        EXPECT_EQ(row.OnDisk(), c.written ? row.m_written : row.m_before);
        // The project source shows the file anew when it went on.
        const bool editorOpen = c.goesOn ? c.command == Command::PrjSource : c.state == State::SourceEdits;
        EXPECT_EQ(row.frame.IsSourceEditMode(), editorOpen);
        if (!c.goesOn) {
            EXPECT_EQ(row.frame.GetPrjPath(), row.m_path) << "the project shown stays";
            if (c.state == State::Changed) {
                EXPECT_NE(row.core.GetPrjMgr()->GetPrjData()->GetModCount(), 0u) << "still marked changed";
            }
            EXPECT_TRUE(row.ui.CallsOf(UiCall::Kind::LogClear).empty()) << "the editor keeps its text";
        }
        if (c.answer == Answer::YesFails) {
            EXPECT_EQ(row.ui.CallsOf(UiCall::Kind::Box).size(), 1u) << "the failed save said why";
        }
    }
}

// "Speichern unter" names the new file only once it holds the project: a
// failed one leaves the title, the tree and the path on the old file, keeps
// the catalogue's box and logs the path with the system's reason.
TEST(SaveGuards, SaveAs)
{
    struct Case {
        const char* name;
        const char* target; // below the kit's home
        size_t sizeCap;     // 0: none
        int reason;         // 0: the save works
        uint32_t box;
    };
    const Case cases[] = {
        {"into a folder that is a file", "plain.txt/named.orv", 0, ENOTDIR, msg::kAusgabedateiKannNichtGeoeffnetWerden},
        {"onto a full medium", "named.orv", 16, EFBIG, msg::kDatenKonntenNichtVollstaendigGeschrieben},
        {"saved", "named.orv", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardRow row;
        row.Prepare(State::Changed);
        WriteFileReplacing(row.kit.Home() + "plain.txt", "kein Ordner\r\n");
        const std::string target = row.kit.Home() + c.target;
        row.files.answers = {target};
        {
            std::optional<FileSizeCap> cap;
            if (c.sizeCap != 0)
                cap.emplace(c.sizeCap);
            ASSERT_TRUE(row.core.Execute(kCmdFileSaveAs));
        }
        const std::string root =
            "tree RebuildTree " + std::filesystem::path(c.reason != 0 ? row.m_path : target).filename().string();
        if (c.reason == 0) {
            EXPECT_EQ(row.frame.GetPrjPath(), target);
            EXPECT_TRUE(row.Has(root));
            EXPECT_TRUE(row.Has("window UpdateTitle"));
            EXPECT_TRUE(row.ui.CallsOf(UiCall::Kind::Box).empty());
            continue;
        }
        EXPECT_EQ(row.frame.GetPrjPath(), row.m_path);
        EXPECT_FALSE(row.Has("window UpdateTitle"));
        EXPECT_FALSE(row.Has("tree RebuildTree named.orv"));
        EXPECT_EQ(row.ui.BoxIds(), (std::vector<int>{static_cast<int>(c.box)}));
        const std::string line = "Projekt wurde nicht gespeichert: " + target + " (" + std::strerror(c.reason) + ")";
        EXPECT_TRUE(row.Logged(line)) << line;
        EXPECT_FALSE(std::filesystem::exists(row.kit.Home() + "named.orv"));
        // A plain save writes the old file, not the failed one.
        ASSERT_TRUE(row.core.Execute(kCmdFileSave));
        EXPECT_EQ(row.OnDisk(), row.m_written);
    }
}

} // namespace
} // namespace orv
