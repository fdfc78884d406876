// The workspace's link service against the emulated panel that the link
// library bound as the program binds it: the commands "Übertragen" and
// "Rücklesen" (the recompile decision, the notice, the refusals, and what a
// read-back leaves behind when it works and when it does not) and the
// decompile of what was read back.
#include "workspace/project/PrjMgrLinkKit.h"

#include "image/drv/Placeholder.h"
#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/core/ProgramIni.h"
#include "model/project/DrvCfg.h"
#include "model/project/PrjData.h"
#include "support/ScopedEnv.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace orv {
namespace {

namespace fs = std::filesystem;

std::string GoldenOf(uint16_t panel)
{
    return GoldenSource("rt" + std::string(panel < 100 ? "0" : "") + std::to_string(panel) + ".orv");
}

class TransferCommand : public testing::Test, public PrjMgrLinkKit {
protected:
    // The golden of the panel loaded from A as name and saved, so that
    // nothing is left to save.
    void Loaded(uint16_t panel, const std::string& name, uint16_t drv = 5)
    {
        ASSERT_TRUE(Start(panel, drv));
        ASSERT_TRUE(Parse(dirA.Path(), name, GoldenOf(panel)));
        ASSERT_TRUE(Mgr().Loader().SavePrj());
    }
    // A panel of the model holding the project: loaded, compiled and sent.
    void Sent(uint16_t panel, const std::string& name, uint16_t drv = 5)
    {
        Loaded(panel, name, drv);
        // The 047 panel of version 4 and the 118 family offer their
        // records.
        if (panel == 47 || panel == 118 || panel == 163 || panel == 167)
            chooser.Choose(1);
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        ui.ClearCalls();
    }
    // A second workspace of the panel that reads back into B.
    void ReadingInto(uint16_t panel, uint16_t drv = 5)
    {
        ASSERT_TRUE(Start(panel, drv));
        Mgr().Workspace().SetPrjDir(dirB.Path());
        ui.ClearCalls();
    }
    // What a failure after the emptying leaves: nothing a save could
    // write over a file.
    bool NoProject()
    {
        return frame.GetPrjPath().empty() && (frame.GetStateFlags() & CFrameState::kStateProjectLoaded) == 0 &&
               Mgr().GetPrjData()->GetPath().empty();
    }
    int Hints() const { return static_cast<int>(ui.CallsOf(UiCall::Kind::Hint).size()); }
};

// --- Transfer -------------------------------------------------------------

TEST_F(TransferCommand, Transmit)
{
    const struct Case {
        const char* what;
        uint16_t type;  // the start selection's panel
        uint16_t model; // the emulated panel's
        int hintKey;    // -1: not in the file
        bool hintKeeps; // the notice's box when it closes
        int change;     // 0 unchanged; 1 changed, Yes to 15045; 2 changed, No
        bool compiled;  // an image compiled before, newer than the source
        bool notice;
        const char* decision; // the compile decision's log line, or none
        const char* ran;      // the command only the transfer class that ran sends
        StepResult answer;
    } cases[] = {
        {"706, no image yet", 706, 706, -1, true, 0, false, true, "need compile Compresult=-1", "C", StepResult::Done},
        {"43, image up to date, key 0", 43, 43, 0, true, 0, true, false, "No compile needed", "CW", StepResult::Done},
        {"the box unticked", 43, 43, 1, false, 0, true, true, "No compile needed", "CW", StepResult::Done},
        {"changed, saved first", 43, 43, 1, true, 1, true, true, "need compile Compresult=-1", "CW", StepResult::Done},
        {"changed, not saved: no test", 706, 706, 1, true, 2, true, true, nullptr, "C", StepResult::Done},
        {"another model", 43, 706, 1, true, 0, true, true, "No compile needed", nullptr, StepResult::Failed},
        {"a 706 project on a 043 panel", 706, 43, 1, true, 0, true, true, "No compile needed", nullptr,
         StepResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emu.Reset(EmuScenario(c.model));
        Loaded(c.type, "TX.ORV");
        fs::remove(kit.Home() + "ORVtool.ini");
        if (c.hintKey >= 0)
            WriteIniInt("FifoWarn", c.hintKey);
        if (c.notice)
            ui.AnswerHint(c.hintKeeps);
        if (c.compiled) {
            ASSERT_TRUE(Mgr().Compiler().Compile());
        }
        if (c.change != 0) {
            Mgr().GetPrjData()->SetModified(true);
            ui.AnswerQuestion(msg::kDatensatzWirdNunZunaechstGespeichert, c.change == 1);
        }
        frame.SetStateFlags(CFrameState::kStateProjectLoaded | CPrjMgr::kStateCompiled);
        emu.Reset(EmuScenario(c.model));
        ui.ClearCalls();
        EXPECT_EQ(Mgr().Link().Transmit(), c.answer) << LogText();
        EXPECT_EQ(Hints(), c.notice ? 1 : 0);
        EXPECT_EQ(ReadIniInt("FifoWarn", 1), c.notice && !c.hintKeeps ? 0 : c.hintKey < 0 ? 1 : c.hintKey);
        EXPECT_EQ(Logged("need compile Compresult=-1"), c.decision && std::string(c.decision)[0] == 'n');
        EXPECT_EQ(Logged("No compile needed"), c.decision && std::string(c.decision)[0] == 'N');
        const std::string image = dirA.File("TX.BIN");
        const std::string success = CheckedFormat(LoadLangString(msg::kDateiWurdeUebertragen), image);
        const std::string errors = CheckedFormat(LoadLangString(msg::kUebertragungsfehler), 0);
        EXPECT_EQ(Logged(success), c.answer == StepResult::Done);
        EXPECT_EQ(Logged(errors), c.answer == StepResult::Done);
        EXPECT_EQ(Mgr().Error().Code(), c.answer == StepResult::Done ? 0 : CPrjLink::kErrTransfer);
        EXPECT_EQ(Mgr().Workspace().GetLinkErrors(), 0u);
        const uint32_t kept = CFrameState::kStateProjectLoaded | CPrjMgr::kStateCompiled;
        EXPECT_EQ(frame.GetStateFlags(), c.answer == StepResult::Done ? kept | 0x80 : kept);
        const std::vector<std::string> commands = emu.Commands();
        if (c.ran) {
            EXPECT_GT(emu.Count(c.ran), 0) << c.ran;
        } else {
            EXPECT_EQ(
                std::count_if(commands.begin(), commands.end(), [](const std::string& cmd) { return cmd[0] == 'W'; }),
                0);
        }
    }
}

TEST_F(TransferCommand, ATypeOutsideTheFamiliesTransfersNothing)
{
    Loaded(43, "TX.ORV");
    ASSERT_TRUE(Mgr().Compiler().Compile());
    Mgr().Setup().SetPanelType(1724);
    EXPECT_EQ(Mgr().Link().Transmit(), StepResult::Failed);
    EXPECT_EQ(Mgr().Error().Code(), CPrjLink::kErrTransfer);
    EXPECT_TRUE(emu.Log().empty());
    EXPECT_FALSE(Logged(CheckedFormat(LoadLangString(msg::kDateiWurdeUebertragen), dirA.File("TX.BIN"))));
}

TEST_F(TransferCommand, WithoutTheLinkLibraryTheLinkRefuses)
{
    Loaded(706, "TX.ORV");
    UnbindSerLink();
    EXPECT_EQ(Mgr().Link().Transmit(), StepResult::Failed);
    EXPECT_EQ(Mgr().Error().Code(), CPrjLink::kErrTransfer);
    EXPECT_NE(std::find(BoxIds().begin(), BoxIds().end(), static_cast<int>(msg::kBediengeraetAntwortetNichtBitteCOM)),
              BoxIds().end());
    EXPECT_EQ(frame.GetStateFlags() & 0x80, 0u);
    EXPECT_TRUE(emu.Log().empty());
}

// A project whose transfer would send a shipped placeholder.
struct PlaceholderCase {
    const char* what;
    uint16_t panel;
    // Puts the shipped file in place; the file the message names.
    std::function<std::string()> spoil;
};

class PlaceholderGuard : public TransferCommand {
protected:
    std::vector<PlaceholderCase> Cases()
    {
        return {
            {"an image with the shipped driver appended", 43,
             [this] {
                 FromShipped(Mgr().Workspace().GetDrvFile(), Mgr().Workspace().GetDrvFile());
                 fs::remove(dirA.File("TX.DRV"));
                 EXPECT_TRUE(Mgr().Loader().SavePrj());
                 EXPECT_TRUE(Mgr().Compiler().Compile());
                 // The image only carries it: the message names the project's
                 // copy of the driver that put it there.
                 return dirA.File("TX.DRV");
             }},
            {"the shipped form file", 706,
             [this] {
                 EXPECT_TRUE(Mgr().Compiler().Compile());
                 FromShipped(Mgr().Workspace().GetFormFile(), Mgr().Workspace().GetFormFile());
                 return Mgr().Workspace().GetFormFile();
             }},
            {"a driver file taken from the shipped library", 118,
             [this] {
                 EXPECT_TRUE(Mgr().Compiler().Compile());
                 // With the maker's library in place the copy would be taken
                 // anew; the shipped library renews nothing.
                 FromShipped(Mgr().Workspace().GetDrvFile(), Mgr().Workspace().GetDrvFile());
                 FromShipped(Mgr().Workspace().GetDrvFile(), dirA.File("TX.DRV"));
                 return dirA.File("TX.DRV");
             }},
        };
    }
    void FromShipped(const std::string& installed, const std::string& target) const
    {
        fs::copy_file(std::string(ORV_SHIPPED_DIR) + "/CFG/ORV/" + fs::path(installed).filename().string(), target,
                      fs::copy_options::overwrite_existing);
    }
};

// The shipped stand-ins carry no panel code: what holds one never starts
// a real serial link, whatever scenario the environment names.
TEST_F(PlaceholderGuard, PlaceholdersNeverReachAPanel)
{
    ScopedEnv realLink("ORVTOOL_SERLINK", ORV_SERLINK_REAL);
    ScopedEnv scenario("ORVTOOL_PANEL_EMU", ORV_SAMPLE_SCENARIO);
    ASSERT_TRUE(BindSerLink());
    ASSERT_FALSE(SerLinkEmulated());
    for (const PlaceholderCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Loaded(c.panel, "TX.ORV");
        const std::string named = c.spoil();
        emu.Reset(EmuScenario(c.panel));
        ui.ClearCalls();
        EXPECT_EQ(Mgr().Link().Transmit(), StepResult::Failed);
        EXPECT_EQ(Mgr().Error().Code(), CPrjLink::kErrTransfer);
        ASSERT_EQ(BoxIds(), std::vector<int>{static_cast<int>(msg::kDateiIstNurEinPlatzhalter)});
        EXPECT_NE(ui.CallsOf(UiCall::Kind::Box)[0].text.find(named), std::string::npos);
        EXPECT_TRUE(emu.Log().empty()) << "no start at all";
        EXPECT_EQ(frame.GetStateFlags() & 0x80, 0u);
        kit.ReplacePlaceholders();
    }
}

// The emulated panel stores a placeholder as any other bytes, so that the
// road runs on the shipped files.
TEST_F(PlaceholderGuard, PlaceholdersGoToTheEmulatedPanel)
{
    ASSERT_TRUE(SerLinkEmulated());
    for (const PlaceholderCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Loaded(c.panel, "TX.ORV");
        const std::string sent = FileBytes(c.spoil());
        ASSERT_TRUE(HoldsPlaceholderMark(sent));
        emu.Reset(EmuScenario(c.panel));
        ui.ClearCalls();
        if (c.panel == 118)
            chooser.Choose(1);
        EXPECT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        EXPECT_TRUE(BoxIds().empty()) << LogText();
        EXPECT_NE(emu.Count("start 115200"), 0);
        EXPECT_NE(frame.GetStateFlags() & 0x80, 0u);
        chooser.Forget();
        kit.ReplacePlaceholders();
    }
}

// --- Read-back ------------------------------------------------------------

TEST_F(TransferCommand, ReceiveDeclinedSaveChangesNothing)
{
    Loaded(706, "RT706.ORV");
    Mgr().GetPrjData()->SetModified(true);
    const std::string before = WriteSource(dirA.File("BEFORE.ORV"));
    const std::string path = frame.GetPrjPath();
    ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, false);
    EXPECT_EQ(Mgr().Link().Receive(), StepResult::Failed);
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_EQ(Mgr().GetPrjData()->GetPath(), path);
    EXPECT_EQ(WriteSource(dirA.File("AFTER.ORV")), before);
    EXPECT_TRUE(emu.Log().empty());
    // Nothing went over the line: there is no error count to tell.
    EXPECT_FALSE(Logged(CheckedFormat(LoadLangString(msg::kUebertragungsfehler), 0)));
}

TEST_F(TransferCommand, ReceiveTakesTheProjectIntoTheProjectDirectory)
{
    const struct {
        uint16_t panel;
        uint16_t dsType;
    } cases[] = {{706, 706}, {43, 43}, {118, 118}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        emu.Reset(EmuScenario(c.panel));
        const std::string name = "RT" + std::string(c.panel < 100 ? "0" : "") + std::to_string(c.panel);
        Sent(c.panel, name + ".ORV");
        TempDir into;
        ASSERT_TRUE(Start(c.panel));
        Mgr().Workspace().SetPrjDir(into.Path());
        ui.ClearCalls();
        // The report at level 0 shows, the error count at level 2 not.
        frame.SetLogLevel(1);
        EXPECT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
        frame.SetLogLevel(3);
        EXPECT_EQ(Mgr().Files().image, into.File(name + ".BIN"));
        EXPECT_EQ(Mgr().Workspace().GetDrvFile(), into.File(name + ".DRV"));
        EXPECT_EQ(frame.GetPrjPath(), into.File(name + ".ORV"));
        EXPECT_EQ(Mgr().GetPrjData()->GetPath(), frame.GetPrjPath());
        EXPECT_EQ(Mgr().GetPrjData()->GetDsType(), c.dsType);
        EXPECT_TRUE(Mgr().GetDrvCfg()->IsDrvLoaded());
        EXPECT_EQ(FileBytes(into.File(name + ".DRV")), WithoutEndMark(FileBytes(dirA.File(name + ".DRV"))));
        EXPECT_FALSE(Mgr().Compiler().NeedsCompile()) << "the image is newer than what the compile reads";
        EXPECT_FALSE(Logged(CheckedFormat(LoadLangString(msg::kUebertragungsfehler), 0)));
        EXPECT_NE(LogText().find(LoadLangString(msg::kFreierORVSpeicher)), std::string::npos);
        EXPECT_FALSE(fs::exists(fs::current_path() / (name + ".BIN"))) << "nothing lands in the current directory";
        EXPECT_TRUE(BoxIds().empty());
    }
}

// The project is taken from the panel only once the read worked: a failure
// shows the project as it was, under its own file.
TEST_F(TransferCommand, AFailedReadBackLeavesTheProjectAsItWas)
{
    const struct {
        const char* what;
        panelemu::PanelScenario scenario;
        int box;
    } cases[] = {
        {"a panel that does not answer", EmuScenario(706, {"@start,2,open"}),
         static_cast<int>(msg::kBediengeraetAntwortetNichtBitteCOM)},
        {"an empty panel", EmuScenario(706), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded(706, "RT706.ORV");
        const std::string path = frame.GetPrjPath();
        const std::string before = WriteSource(dirA.File("BEFORE.ORV"));
        Mgr().Workspace().SetPrjDir(dirB.Path());
        emu.Reset(c.scenario);
        ui.ClearCalls();
        EXPECT_EQ(Mgr().Link().Receive(), StepResult::Failed);
        EXPECT_EQ(frame.GetPrjPath(), path);
        EXPECT_EQ(Mgr().GetPrjData()->GetPath(), path);
        EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
        EXPECT_EQ(WriteSource(dirA.File("AFTER.ORV")), before);
        EXPECT_TRUE(Mgr().GetDrvCfg()->IsDrvLoaded());
        EXPECT_TRUE(dirB.Names().empty());
        if (c.box != 0)
            EXPECT_EQ(BoxIds(), std::vector<int>{c.box});
        else
            EXPECT_EQ(BoxIds().size(), 1u);
    }
}

// A UI that notes the frame's path whenever a progress bar appears.
class PathAtBarUi : public ScriptedUi {
public:
    explicit PathAtBarUi(const CFrameState& frame) : m_frame(frame) {}
    std::vector<std::string> paths;

    std::unique_ptr<CProgressBar> CreateProgressBar(std::string_view label, int sizePercent, int rangeMax, bool smooth,
                                                    int pane) override
    {
        paths.push_back(m_frame.GetPrjPath());
        return ScriptedUi::CreateProgressBar(label, sizePercent, rangeMax, smooth, pane);
    }

private:
    const CFrameState& m_frame;
};

// While the panel's project replaces the loaded one, the frame names no file.
TEST_F(TransferCommand, TheReadBackShowsNoFileWhileItRuns)
{
    Loaded(706, "RT706.ORV");
    Mgr().Workspace().SetPrjDir(dirB.Path());
    emu.Reset(EmuScenario(706));
    PathAtBarUi bars(frame);
    const ScopedUiServices barsReg(bars);
    EXPECT_EQ(Mgr().Link().Receive(), StepResult::Failed);
    EXPECT_EQ(bars.TextsOf(UiCall::Kind::Progress).at(0), "Create  20 100 0 0");
    EXPECT_EQ(bars.TextsOf(UiCall::Kind::Progress).at(1), "SetText Receive");
    EXPECT_EQ(bars.paths.at(0), "");
    EXPECT_EQ(frame.GetPrjPath(), dirA.File("RT706.ORV"));
}

TEST_F(TransferCommand, ADecompileFailureLeavesNoProject)
{
    const struct {
        uint16_t panel;
        bool deletes;
    } cases[] = {{43, true}, {118, false}, {706, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        emu.Reset(EmuScenario(c.panel));
        const std::string name = "RT" + std::string(c.panel < 100 ? "0" : "") + std::to_string(c.panel);
        Sent(c.panel, name + ".ORV");
        // The data set's sections past its header are erased.
        const uint8_t bank = c.panel == 706 ? 6 : 0;
        for (uint32_t at = 140; at < 400; ++at)
            emu.Panel().Memory().Write(bank, static_cast<uint16_t>(at), 0xFF);
        TempDir into;
        ASSERT_TRUE(Start(c.panel));
        Mgr().Workspace().SetPrjDir(into.Path());
        ui.ClearCalls();
        EXPECT_EQ(Mgr().Link().Receive(), StepResult::Failed) << LogText();
        EXPECT_TRUE(NoProject());
        EXPECT_EQ(fs::exists(into.File(name + ".BIN")), !c.deletes);
        EXPECT_EQ(fs::exists(into.File(name + ".DRV")), !c.deletes && c.panel == 118);
    }
}

TEST_F(TransferCommand, AnExistingFileIsAskedAbout)
{
    Sent(706, "RT706.ORV");
    ReadingInto(706);
    dirB.Write("RT706.ORV", "old");
    ui.AnswerQuestion(msg::kDateiWuerdeUeberschriebenWerdenSoll, true);
    EXPECT_EQ(Mgr().Link().Receive(), StepResult::Done);
    ReadingInto(706);
    ui.AnswerQuestion(msg::kDateiWuerdeUeberschriebenWerdenSoll, false);
    EXPECT_EQ(Mgr().Link().Receive(), StepResult::Failed);
    EXPECT_TRUE(NoProject());
}

// Only a read-back that took a data set from the panel logs the figures of
// one: where nothing was read they would describe a data set that never came.
TEST_F(TransferCommand, OnlyADataSetReadIsReportedWithItsFigures)
{
    const auto reads = [this] {
        const std::vector<std::string> commands = emu.Commands();
        return static_cast<int>(
            std::count_if(commands.begin(), commands.end(), [](const std::string& cmd) { return cmd[0] == 'R'; }));
    };
    // The "R" frames of the transfer and of a whole read-back, so that a
    // fault can strike the read-back's middle one.
    emu.Reset(EmuScenario(43));
    Sent(43, "RT043.ORV");
    const int sentReads = reads();
    ReadingInto(43);
    ASSERT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
    const int readBackReads = reads() - sentReads;
    ASSERT_GT(readBackReads, 4);

    enum class Way { Declined, NoReadBack, OtherModel, MiddleFrame, Read };
    const struct Case {
        const char* what;
        Way way;
        int box;
    } cases[] = {
        {"'Nein' to the save question", Way::Declined, 0},
        {"a panel type without a read-back", Way::NoReadBack, 0},
        {"a panel of another model refuses the start", Way::OtherModel,
         static_cast<int>(msg::kStartauswahlVorDemRuecklesenAuf)},
        {"the middle frame is lost", Way::MiddleFrame, static_cast<int>(msg::kDatenKonntenNichtVollstaendig)},
        {"a data set read", Way::Read, 0},
    };
    // The statistics block: its head, the target and the memory lines.
    const std::vector<std::string> figures{
        CheckedFormat(LoadLangString(msg::kDatensatz_15021), "RT043.ORV"),
        CheckedFormat(LoadLangString(msg::kZieldatei), "RT043.BIN"),
        LoadLangString(msg::kFreierORVSpeicher),
        LoadLangString(msg::kFreierRECSpeicher),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twenty silent answers from the middle frame on: the exchange
        // gives up there.
        const std::vector<std::string> faults{"R,20,result:1," + std::to_string(sentReads + readBackReads / 2)};
        emu.Reset(EmuScenario(43, c.way == Way::MiddleFrame ? faults : std::vector<std::string>{}));
        Sent(43, "RT043.ORV");
        if (c.way == Way::OtherModel)
            emu.Reset(EmuScenario(706));
        if (c.way == Way::Declined) {
            Mgr().GetPrjData()->SetModified(true);
            ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, false);
        } else {
            ReadingInto(43);
        }
        if (c.way == Way::NoReadBack)
            Mgr().Setup().SetPanelType(1724);
        ui.ClearCalls();
        // The read-back above left files of the project's name in B, which
        // no project loaded now owns: the user agrees to write over them.
        if (c.way == Way::MiddleFrame || c.way == Way::Read)
            ui.AnswerQuestion(msg::kDateiWuerdeUeberschriebenWerdenSoll, true);
        const bool read = c.way == Way::Read;
        EXPECT_EQ(Mgr().Link().Receive(), read ? StepResult::Done : StepResult::Failed) << LogText();
        EXPECT_EQ(BoxIds(), c.box != 0 ? std::vector<int>{c.box} : std::vector<int>{}) << LogText();
        const std::string readLine = CheckedFormat(LoadLangString(msg::kProjektWurdeAusDemBediengeraet), "");
        EXPECT_EQ(LogText().find(readLine) != std::string::npos, read) << LogText();
        for (const std::string& figure : figures)
            EXPECT_EQ(LogText().find(figure) != std::string::npos, read) << figure << "\n" << LogText();
        // A read-back that did not run counts no transfer errors.
        if (c.way == Way::Declined) {
            EXPECT_FALSE(Logged(CheckedFormat(LoadLangString(msg::kUebertragungsfehler), 0)));
        }
        if (c.way == Way::MiddleFrame) {
            EXPECT_GT(Mgr().Workspace().GetLinkErrors(), 0u) << "the read-back broke off in the panel's data";
        }
    }
}

// --- Decompile ------------------------------------------------------------

std::vector<std::string> Deletes(const ScriptedUi& ui)
{
    std::vector<std::string> paths;
    for (const std::string& line : ui.TextsOf(UiCall::Kind::LogAppend))
        if (line.rfind("Delete ", 0) == 0)
            paths.push_back(line.substr(7));
    return paths;
}

// A compiled golden of the family, its files where a read-back leaves
// them, and the project emptied as the read-back empties it.
class DecompileCommand : public testing::Test, public PrjMgrLinkKit {
protected:
    struct Files {
        std::string image;
        std::string drv;
        std::string third; // the 043 family's further file, the 706 family's special functions

        // As a read-back answers them.
        PrjFiles Received() const
        {
            PrjFiles received;
            received.image = image;
            received.driver = drv;
            received.function = third;
            return received;
        }
    };

    Files Prepare(uint16_t panel, const char* golden)
    {
        EXPECT_TRUE(Start(panel));
        EXPECT_TRUE(Parse(dirA.Path(), "DC.ORV", GoldenSource(golden)));
        EXPECT_TRUE(Mgr().Loader().SavePrj());
        EXPECT_TRUE(Mgr().Compiler().Compile());
        s1 = WriteSource(dirA.File("S1.ORV"));
        Files files{dirA.File("DC.BIN"), dirA.File("DC.DRV"), dirA.File("DC.FKT")};
        if (panel != 706) {
            files.third = dirA.File("DC.AUX");
            dirA.Write("DC.AUX", "aux");
        }
        Mgr().Bundle().Reset();
        ui.ClearCalls();
        return files;
    }

    std::string s1;
};

// A panel of each family: whether its decompile deletes the driver and
// further file first, and every read-back file after a failure.
struct DecoFamily {
    uint16_t panel;
    const char* golden;
    bool deletesFirst;
    bool deletesOnFailure;
};
constexpr DecoFamily kDecoFamilies[] = {
    {43, "rt043.orv", true, true}, {118, "rt118.orv", false, false}, {706, "rt706.orv", false, true}};

TEST_F(DecompileCommand, RebuildsTheProjectOfEachFamily)
{
    for (const DecoFamily& c : kDecoFamilies) {
        SCOPED_TRACE(c.panel);
        const Files files = Prepare(c.panel, c.golden);
        EXPECT_EQ(Mgr().Link().Decompile(files.Received()), StepResult::Done);
        // The 043 family cuts its driver out of the image into a new file.
        const std::vector<std::string> first = {files.drv, files.third};
        EXPECT_EQ(Deletes(ui), c.deletesFirst ? first : std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(files.image));
        EXPECT_TRUE(fs::exists(files.drv));
        EXPECT_EQ(WriteSource(dirA.File("S2.ORV")), s1);
        EXPECT_TRUE(BoxIds().empty());
    }
}

TEST_F(DecompileCommand, AFailureDeletesTheReadBackFilesExceptInThe118Family)
{
    for (const DecoFamily& c : kDecoFamilies) {
        SCOPED_TRACE(c.panel);
        const Files files = Prepare(c.panel, c.golden);
        dirA.Write("DC.BIN", dirA.Read("DC.BIN").substr(0, 40));
        EXPECT_EQ(Mgr().Link().Decompile(files.Received()), StepResult::Failed);
        std::vector<std::string> deleted = Deletes(ui);
        if (c.deletesFirst)
            deleted.erase(deleted.begin(), deleted.begin() + 2);
        const std::vector<std::string> all = {files.image, files.drv, files.third};
        EXPECT_EQ(deleted, c.deletesOnFailure ? all : std::vector<std::string>{});
        for (const std::string& path : all)
            EXPECT_EQ(fs::exists(path), !c.deletesOnFailure) << path;
        EXPECT_FALSE(BoxIds().empty()) << "the decompiler reports its error";
    }
}

TEST_F(DecompileCommand, NothingToDecompileFails)
{
    ASSERT_TRUE(Start(43));
    Mgr().GetPrjData()->SetDevType(1724);
    EXPECT_EQ(Mgr().Link().Decompile({}), StepResult::Failed);
    CStartSel otherSel;
    CPrjMgr unbuilt(frame, otherSel);
    EXPECT_EQ(unbuilt.Link().Decompile({}), StepResult::Failed);
    EXPECT_TRUE(Deletes(ui).empty());
}

// The program's one context runs over the binding the program made.
TEST(PrjMgrLinkContext, FollowsTheProgramsBinding)
{
    PrjMgrLinkKit k;
    ASSERT_TRUE(k.Start(706));
    CLinkContext& ctx = k.Mgr().LinkContext();
    EXPECT_EQ(ctx.Api(), GetSerLink());
    EXPECT_NE(ctx.Api(), nullptr);
    ctx.PreferRate(CLinkContext::kSlow);
    EXPECT_EQ(&k.Mgr().LinkContext(), &ctx) << "one context for every session";
    EXPECT_EQ(k.Mgr().LinkContext().Rates()[0], CLinkContext::kSlow);
    UnbindSerLink();
    EXPECT_EQ(k.Mgr().LinkContext().Api(), nullptr);
}

} // namespace
} // namespace orv
