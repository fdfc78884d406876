// No name the user gives a project writes over or deletes its source or
// another project's files: on the frame core over the emulated 043 and 118
// panels, "Speichern unter" under each kind of name, then "Compilieren",
// "Übertragen" and a "Rücklesen" the erased panel refuses; a companion file
// is never opened as a project; and a transfer whose image is missing says so
// once, naming it.
#include "SourceEditFrame.h"
#include "support/ScriptedRecordChooser.h"
#include "workspace/project/PrjMgrLinkKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace orv::source_is_never_a_companion {
namespace {

using namespace orv::source_edit_frame;
namespace fs = std::filesystem;

using DirFiles = std::map<std::string, std::string>;

// Every file of a directory by name, with its bytes.
DirFiles FilesIn(const std::string& dir)
{
    DirFiles files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = OnDisk(entry.path().string());
    return files;
}

// The project's own files by the rule: the only files its steps may write.
bool IsOwn(const std::string& name, const PrjFiles& own)
{
    for (const std::string* path :
         {&own.source, &own.backup, &own.image, &own.driver, &own.function, &own.recipe, &own.trace})
        if (fs::path(*path).filename().string() == name)
            return true;
    return false;
}

// Other projects' files beside the one the user works on: a source with its
// driver whose stem a name may carry, and a source whose name another
// differs from in case alone.
const DirFiles kOthers = {
    {"Test.orv", "another project's Test.orv\r\n"},
    {"Test.DRV", "another project's Test.DRV\r\n"},
    {"X.ORV", "another project's X.ORV\r\n"},
};

// The frame over the emulated panel on the panel maker's files, the
// project's golden source in a directory of its own.
class CompanionFrame : public EmulatedLink, public FrameCoreKit {
public:
    // lastProject: a file of the directory, holding the sample, that the
    // settings name as the last project on the sample's panel.
    explicit CompanionFrame(uint16_t p, const std::string& lastProject = "")
        : panel(p), dir(kit.Home() + "p" + std::to_string(p) + "/")
    {
        kit.ReplacePlaceholders();
        kit.WriteRoundTripFirmware();
        dialogs.available.set();
        emu.Reset(EmuScenario(panel));
        fs::create_directories(dir);
        if (!lastProject.empty()) {
            WriteFileReplacing(dir + lastProject, OnDisk(ORV_SAMPLE_PROJECT));
            EXPECT_TRUE(kit.NameLastProject(dir + lastProject));
            kit.Write("ORVPRO.INI", Replaced(kit.Read("ORVPRO.INI"), "ORV=ORV014\r\n", "ORV=ORV043\r\n"));
        }
        core.Start();
        core.GetPrjMgr()->SetLinkSleep([this](uint32_t ms) { emu.Panel().AddWait(ms); });
    }

    // The project opened from the directory and compiled, saved first, so
    // that its image and driver lie beside it.
    void OpenAndCompile(const std::string& name)
    {
        WriteFileReplacing(dir + name, GoldenSource(panel == 43 ? "rt043.orv" : "rt118.orv"));
        files.answers = {dir + name};
        ASSERT_TRUE(core.Execute(kCmdFileOpen));
        ASSERT_EQ(frame.GetPrjPath(), dir + name);
        ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), true);
        ASSERT_TRUE(core.Execute(kCmdCompile));
        ASSERT_TRUE(Logged("Projekt wurde compiliert: " + dir + name));
        ui.ClearCalls();
    }
    // "Übertragen", the FIFO notice answered as it stands.
    void Transmit()
    {
        if (panel == 118)
            chooser.Choose(1);
        ASSERT_TRUE(core.Execute(kCmdTransmit));
        chooser.Forget();
    }
    // "Rücklesen" from the panel erased meanwhile: refused.
    void RefusedReceive()
    {
        emu.Reset(EmuScenario(panel));
        ASSERT_TRUE(core.Execute(kCmdReceive));
        chooser.Forget();
    }
    bool BoxHolds(const std::string& part) const
    {
        for (const std::string& text : Boxes())
            if (Holds(text, part))
                return true;
        return false;
    }
    std::string ImageOf(const std::string& source) const
    {
        return MakePrjFiles(source, core.GetPrjMgr()->Workspace().Tags()).image;
    }

    const uint16_t panel;
    const std::string dir;
    ScriptedRecordChooser chooser;
};

struct SaveAsCase {
    const char* typed; // in "Speichern unter"
    const char* saved; // the source written; empty: the save is refused
    const char* other; // the source a refusal names
};

// One row on a frame of its own: a failed check ends the row, not the table.
void SaveAsCompileTransmitReceive(uint16_t panel, const SaveAsCase& c)
{
    CompanionFrame f(panel);
    f.OpenAndCompile("demo043.orv");
    for (const auto& [name, bytes] : kOthers)
        WriteFileReplacing(f.dir + name, bytes);
    const DirFiles before = FilesIn(f.dir);

    f.files.answers = {f.dir + c.typed};
    ASSERT_TRUE(f.core.Execute(kCmdFileSaveAs));
    const std::string expected = f.dir + (*c.saved ? c.saved : "demo043.orv");
    EXPECT_EQ(f.frame.GetPrjPath(), expected);
    // What follows holds for the file the frame names, whatever it is.
    const std::string source = f.frame.GetPrjPath();
    if (*c.saved) {
        EXPECT_TRUE(f.ui.BoxIds().empty()) << f.Boxes().front();
    } else {
        EXPECT_EQ(f.ui.BoxIds(), std::vector<int>{static_cast<int>(msg::kProjektWirdNichtUnterGespeichert)});
        EXPECT_TRUE(f.BoxHolds(std::string(c.other) + " daneben")) << "the refusal names the other source";
        EXPECT_TRUE(FilesIn(f.dir) == before) << "nothing written";
    }
    const std::string saved = OnDisk(source);
    ASSERT_FALSE(saved.empty());

    f.ui.ClearCalls();
    EXPECT_TRUE(f.core.Execute(kCmdCompile));
    EXPECT_TRUE(f.Logged("Projekt wurde compiliert: " + source));
    f.Transmit();
    EXPECT_TRUE(f.Logged(CheckedFormat(LoadLangString(msg::kDateiWurdeUebertragen), f.ImageOf(source))));
    f.RefusedReceive();
    EXPECT_TRUE(f.BoxHolds("keinen g")) << "the read-back was refused";

    EXPECT_EQ(OnDisk(source), saved) << "the source is not one of its companions";
    const PrjFiles own = MakePrjFiles(expected, f.core.GetPrjMgr()->Workspace().Tags());
    const DirFiles after = FilesIn(f.dir);
    for (const auto& [name, bytes] : before) {
        if (IsOwn(name, own))
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(after.count(name)) << "deleted";
        EXPECT_TRUE(after.at(name) == bytes) << "written over";
    }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name) || IsOwn(name, own)) << name << " is no file of the project's";
}

class SourceIsNeverACompanion : public testing::TestWithParam<uint16_t> {};

TEST_P(SourceIsNeverACompanion, SaveAsCompileTransmitReceive)
{
    const SaveAsCase cases[] = {
        {"abc.BIN", "abc.BIN.orv", ""},
        {"abc.REC", "abc.REC.orv", ""},
        {"abc.DBG", "abc.DBG.orv", ""},
        {"abc.DRV", "abc.DRV.orv", ""},
        {"abc.FKT", "abc.FKT.orv", ""},
        {"abc.OR$", "abc.OR$.orv", ""},
        {"Test.Teil", "Test.Teil.orv", ""},
        {"demo043.orvX", "demo043.orvX.orv", ""},
        {"ANLAGE043.ORV", "ANLAGE043.ORV", ""},
        {"abc", "abc.orv", ""},
        {"X.orv", "", "X.ORV"},
    };
    for (const SaveAsCase& c : cases) {
        SCOPED_TRACE(c.typed);
        SaveAsCompileTransmitReceive(GetParam(), c);
    }
}

// Where the source the name stands for exists, the question names it, not
// the name typed; "Nein" writes nothing.
TEST(SourceIsNeverACompanionAsk, TheOverwriteQuestionNamesTheSourceWritten)
{
    CompanionFrame f(43);
    f.OpenAndCompile("demo043.orv");
    WriteFileReplacing(f.dir + "abc.BIN", "another project's image");
    WriteFileReplacing(f.dir + "abc.BIN.orv", "an older abc.BIN.orv\r\n");
    const DirFiles before = FilesIn(f.dir);
    const int question = static_cast<int>(msg::kDieDateiExistiertBereitsSoll);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        f.ui.ClearCalls();
        f.ui.AnswerQuestion(question, yes);
        f.files.answers = {f.dir + "abc.BIN"};
        ASSERT_TRUE(f.core.Execute(kCmdFileSaveAs));
        const std::vector<UiCall> asked = f.ui.CallsOf(UiCall::Kind::Question);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(Holds(asked[0].text, "Die Datei abc.BIN.orv existiert bereits")) << asked[0].text;
        EXPECT_EQ(f.frame.GetPrjPath(), f.dir + (yes ? "abc.BIN.orv" : "demo043.orv"));
        EXPECT_EQ(OnDisk(f.dir + "abc.BIN"), before.at("abc.BIN"));
        if (!yes) {
            EXPECT_TRUE(FilesIn(f.dir) == before) << "nothing written";
        }
    }
    EXPECT_NE(OnDisk(f.dir + "abc.BIN.orv"), before.at("abc.BIN.orv"));
}

// The save that a command asks for on a project without a file goes by the
// same rule: "Rücklesen" after "Neu", "Ja", and the name typed.
TEST(SourceIsNeverACompanionAsk, TheSaveACommandAsksForFollowsTheRule)
{
    CompanionFrame f(43);
    f.OpenAndCompile("demo043.orv");
    ASSERT_TRUE(f.core.Execute(kCmdFileNew));
    ASSERT_TRUE(f.frame.GetPrjPath().empty());
    f.MarkChanged();
    f.ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    f.files.answers = {f.dir + "abc.DRV"};
    f.RefusedReceive();
    EXPECT_TRUE(fs::is_regular_file(f.dir + "abc.DRV.orv"));
    EXPECT_TRUE(fs::is_regular_file(f.dir + "abc.DRV.DRV"));
    EXPECT_EQ(f.frame.GetPrjPath(), f.dir + "abc.DRV.orv");
}

// A file that bears a companion's tag is refused by "Öffnen" and as the
// last project at the start, whatever it holds; nothing is deleted or
// written.
TEST(SourceIsNeverACompanionOpen, ACompanionIsNeverOpenedAsAProject)
{
    const struct Case {
        const char* name;
        bool atStart;
    } cases[] = {{"abc.BIN", false}, {"abc.DRV", false}, {"abc.BIN", true}, {"abc.DRV", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.atStart ? " at the start" : " by Öffnen"));
        CompanionFrame f(43, c.atStart ? c.name : "");
        const std::string file = f.dir + c.name;
        const std::string refusal = CheckedFormat(LoadLangString(msg::kDateiWirdNichtAlsProjekt), file);
        if (c.atStart) {
            EXPECT_TRUE(f.frame.GetPrjPath().empty());
            EXPECT_TRUE(f.Logged(refusal));
            EXPECT_TRUE(f.Boxes().empty());
            EXPECT_EQ(OnDisk(file), OnDisk(ORV_SAMPLE_PROJECT));
            EXPECT_EQ(FilesIn(f.dir).size(), 1u) << "nothing written beside it";
            continue;
        }
        f.OpenAndCompile("demo043.orv");
        // A source saved under that name before the rule.
        WriteFileReplacing(file, OnDisk(ORV_SAMPLE_PROJECT));
        const DirFiles before = FilesIn(f.dir);
        f.files.answers = {file};
        ASSERT_TRUE(f.core.Execute(kCmdFileOpen));
        EXPECT_EQ(f.frame.GetPrjPath(), f.dir + "demo043.orv") << "the project stays";
        EXPECT_EQ(f.Boxes(), std::vector<std::string>{refusal});
        EXPECT_TRUE(FilesIn(f.dir) == before) << "nothing deleted or written";
    }
}

// "Übertragen" of a changed project whose save the user declined, with no
// image: one message, naming the image.
TEST_P(SourceIsNeverACompanion, ATransferWithoutItsImageSaysSoOnce)
{
    CompanionFrame f(GetParam());
    f.OpenAndCompile("demo043.orv");
    const std::string image = f.ImageOf(f.dir + "demo043.orv");
    fs::remove(image);
    f.MarkChanged();
    f.ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), false);
    ASSERT_TRUE(f.core.Execute(kCmdTransmit));
    EXPECT_EQ(f.Boxes(),
              std::vector<std::string>{CheckedFormat(LoadLangString(msg::kDateiKannNichtGeoeffnetWerden), image)});
    EXPECT_FALSE(fs::exists(image));
}

INSTANTIATE_TEST_SUITE_P(Panels, SourceIsNeverACompanion, testing::Values(uint16_t{43}, uint16_t{118}),
                         [](const testing::TestParamInfo<uint16_t>& info) { return "p" + std::to_string(info.param); });

} // namespace
} // namespace orv::source_is_never_a_companion
