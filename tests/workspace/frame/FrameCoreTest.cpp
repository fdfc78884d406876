/*
 * Drives CFrameCore through FrameCoreKit's fakes. Commands go in by id through Execute and
 * StateOf. Their effects are read from the journal of view and window calls, the scripted UI's
 * recorded boxes, questions and log lines, the dialog runner, the file prompt and the frame state.
 * Most tests call Start first, which loads the shipped configuration and creates the list
 * navigator. StartWithSample also opens and saves the sample, then empties the journal and UI
 * calls, so later checks see only the command under test. Journal order is asserted where the
 * order of flushing, letting go and redrawing matters.
 */
#include "model/core/CatalogueIds.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/ProgramIni.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "platform/ProgramDirs.h"
#include "support/ConfigKit.h"
#include "support/FrameFakes.h"
#include "workspace/frame/FrameCoreKit.h"
#include "support/ScriptedUi.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/frame/FrameTitle.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace orv {
namespace {

// The frame core on the shipped configuration with fake views, window,
// dialogs and file dialogs.
class workspace_frame_commands : public testing::Test, public FrameCoreKit {};

TEST_F(workspace_frame_commands, StartOpensTheOperatorTexts)
{
    // The frame state is wired to the core's start selection before Start runs.
    EXPECT_EQ(frame.GetStartSel(), &core.GetStartSel());
    core.Start();
    ASSERT_TRUE(core.IsBundleReady());
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
    EXPECT_EQ(frame.GetWorkspace(), &core.GetPrjMgr()->Workspace());
    EXPECT_EQ(core.GetListType(), 2);
    ASSERT_NE(core.GetCurNav(), nullptr);
    // A good start flushes the typed rows, creates navigator type 2, activates it and repaints, in
    // that order.
    EXPECT_EQ(journal, (Journal{"dc SavTxtRows", "nav new 2", "nav SetActive 2 0 false", "window RepaintDisplay"}));
    // The shipped database: the program family's application follows the
    // other one, as the open dialog's offer per row assumes.
    const CAppQuery& apps = core.GetStartSel().GetSelection().q.app;
    EXPECT_EQ(apps.NameAt(0), "TEQPRO");
    EXPECT_EQ(apps.NameAt(1), "ORVPRO");
    // The start selects row 1, the ORVPRO row.
    EXPECT_EQ(core.GetStartSel().GetAppIdx(), 1);
}

TEST_F(workspace_frame_commands, FailedStartLeavesTheFrameWithoutAProject)
{
    // Removing a file from the configuration makes Start fail with exactly one box.
    kit.Remove("ALT.FON");
    core.Start();
    EXPECT_FALSE(core.IsBundleReady());
    const auto boxes = ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, static_cast<int>(msg::kDateiKannNichtGeoeffnetWerden));
    EXPECT_EQ(core.GetListType(), 0);
    EXPECT_EQ(core.GetCurNav(), nullptr);
    EXPECT_TRUE(journal.empty()) << "the views stay empty";
    // Every dialog is made available, so that only the missing bundle can grey these commands.
    dialogs.available.set();
    for (uint32_t id : {32794u, 32805u, 32797u, 32798u, 32800u, 33102u, 33264u, 33100u, 33272u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(core.StateOf(id).enabled);
        // A greyed command makes Execute return false and run nothing, as the empty journal and
        // dialog runs below confirm.
        EXPECT_FALSE(core.Execute(id));
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(dialogs.runs.empty());
    EXPECT_TRUE(core.StateOf(33271).enabled) << "program options need no project";
    // Closing after a failed start writes nothing and crashes nothing.
    core.Close();
    // Close adds no box beyond the one left by the failed start.
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::Box).size(), 1u);
}

TEST_F(workspace_frame_commands, ListTypesWithoutANavigatorLeaveNone)
{
    core.Start();
    // For these types the core creates no navigator, yet it still stores the type.
    for (int type : {18, 20, 0, 5}) {
        SCOPED_TRACE(type);
        core.SetListType(type, 0);
        EXPECT_EQ(core.GetListType(), type);
        EXPECT_EQ(core.GetCurNav(), nullptr);
    }
    journal.clear();
    // Type 19 does get a navigator, activated with the second argument 4.
    core.SetListType(19, 4);
    EXPECT_EQ(journal, (Journal{"dc SavTxtRows", "nav new 19", "nav SetActive 19 4 false", "window RepaintDisplay"}));
}

TEST_F(workspace_frame_commands, AReplacedNavigatorIsFreedWhenItsCommandReturned)
{
    core.Start();
    journal.clear();
    // The command switches to list type 3; the old type-2 navigator is deleted only after every
    // other step of the command, last in the journal.
    ASSERT_TRUE(core.Execute(32795));
    // Typed rows reach their text before its navigator goes; the old
    // navigator outlives the switch and goes once the command is done.
    EXPECT_EQ(journal, (Journal{"lst SetListMode 1", "dc SavTxtRows", "nav new 3", "nav SetActive 3 0 false",
                                "window RepaintDisplay", "lst Activate 1", "nav delete 2"}));
    journal.clear();
    // This command leaves no navigator at all, and the type-3 one is freed at the end of that
    // command.
    ASSERT_TRUE(core.Execute(33244));
    EXPECT_EQ(core.GetCurNav(), nullptr);
    EXPECT_EQ(journal.back(), "nav delete 3");
}

TEST_F(workspace_frame_commands, ResetViewsUnloadsTheProject)
{
    core.Start();
    frame.SetPrjPath("/p/demo043.orv");
    journal.clear();
    ui.ClearCalls();
    // The display is unloaded, every list mode is deactivated and an empty tree is built; no
    // navigator is created.
    core.ResetViews();
    // The navigator left the frame; it goes once the command that reset the
    // views has returned.
    EXPECT_EQ(core.GetCurNav(), nullptr);
    EXPECT_EQ(journal, (Journal{"dc Unload", "dc SavTxtRows", "window RepaintDisplay", "window RepaintDisplay",
                                "lst Deactivate 0", "lst Deactivate 2", "lst Deactivate 1", "lst Deactivate 6",
                                "lst Deactivate 5", "lst Deactivate 4", "lst Deactivate 3", "tree BuildTree"}));
    EXPECT_EQ(Logs(),
              (std::vector<std::string>{"Projekt wurde entladen: /p/demo043.orv", "Es ist kein Projekt geladen"}));
    // The project path is cleared and the list type goes back to 0.
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(core.GetListType(), 0);
}

TEST_F(workspace_frame_commands, RefreshAfterLoadShowsTheProject)
{
    core.Start();
    frame.SetPrjPath("/p/demo043.orv");
    // Both halves use the same path and differ only in the loaded flag, so the flag alone decides
    // whether the views are shown or emptied.
    frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    journal.clear();
    ui.ClearCalls();
    core.RefreshAfterLoad();
    EXPECT_EQ(journal, (Journal{"dc Unload", "tree RebuildTree demo043.orv", "dc SavTxtRows", "nav new 2",
                                "nav SetActive 2 0 false", "window RepaintDisplay", "dc RedrawParts 3",
                                "lst SetListMode 0", "lst SetVarProvider 0", "lst Activate 0"}));
    EXPECT_EQ(Logs(), (std::vector<std::string>{"Projekt wurde geladen: /p/demo043.orv"}));

    frame.SetStateFlags(0);
    journal.clear();
    ui.ClearCalls();
    // With the flag cleared, the same call tears the views down and logs nothing.
    core.RefreshAfterLoad();
    // Without a project (a failed read-back emptied it) nothing it held
    // stays in the display or the list.
    EXPECT_EQ(journal, (Journal{"dc Unload", "window RepaintDisplay", "lst Deactivate 0", "lst Deactivate 2",
                                "lst Deactivate 1", "lst Deactivate 6", "lst Deactivate 5", "lst Deactivate 4",
                                "lst Deactivate 3", "tree BuildTree"}));
    EXPECT_TRUE(Logs().empty());
}

TEST_F(workspace_frame_commands, ListCommandsSwitchTheListView)
{
    core.Start();
    struct Case {
        uint32_t id;
        Journal calls;
    } const cases[] = {
        {32805, {"lst SetListMode 0", "lst SetVarProvider 0", "lst Activate 0"}},
        {32806, {"lst SetListMode 0", "lst SetVarProvider 1", "lst Activate 0"}},
        {33270, {"lst SetListMode 0", "lst SetVarProvider 2", "lst Activate 0"}},
        {32798, {"lst SetListMode 4", "lst Activate 4"}},
        {32799, {"lst SetListMode 3", "lst Activate 3"}},
        {32800, {"lst SetListMode 6", "lst Activate 6"}},
        {33102, {"lst SetListMode 5", "lst Activate 5"}},
        {32797, {"tree MnuSelectedFirst"}},
        {59409, {"lst SetStyle 0"}},
        {59411, {"lst SetStyle 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        journal.clear();
        EXPECT_TRUE(core.Execute(c.id));
        EXPECT_EQ(journal, c.calls);
    }
    // The last case set style 3, so details is now the checked style.
    EXPECT_TRUE(core.StateOf(59411).checked);
    EXPECT_EQ(core.GetListType(), 2) << "the list view's modes keep the navigator";
}

TEST_F(workspace_frame_commands, CallsThroughMissingViewsAreSkipped)
{
    // With all three views null, commands, refreshes and Close must still complete; calls to
    // missing views are skipped.
    core.SetViewDc(nullptr);
    core.SetViewLst(nullptr);
    core.SetViewTree(nullptr);
    core.Start();
    for (uint32_t id : {32805u, 32798u, 32797u, 32794u, 33246u})
        EXPECT_TRUE(core.Execute(id)) << id;
    EXPECT_FALSE(core.StateOf(59409).enabled) << "the styles need a list view";
    frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    core.RefreshAfterLoad();
    core.ResetViews();
    core.Close();
    // Close leaves list type 0, even though no view was there.
    EXPECT_EQ(core.GetListType(), 0);
}

TEST_F(workspace_frame_commands, KeptDialogCommandsRunTheirDialog)
{
    core.Start();
    struct Case {
        uint32_t id;
        DlgId dialog;
    } const cases[] = {
        {33100, DlgId::Descr},  {33101, DlgId::Times}, {33272, DlgId::PrjOpt},
        {33271, DlgId::PrgOpt}, {32785, DlgId::Ports}, {33104, DlgId::DrvPar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // With no dialog available the command is greyed; making only its own dialog available
        // then lets it run exactly once.
        dialogs.available.reset();
        EXPECT_FALSE(core.Execute(c.id)) << "greyed while the dialog is missing";
        dialogs.available.set(DlgIndex(c.dialog));
        dialogs.runs.clear();
        EXPECT_TRUE(core.Execute(c.id));
        EXPECT_EQ(dialogs.runs, std::vector<int>{static_cast<int>(c.dialog)});
    }
    // The shipped start is a 014 panel: no time switches there.
    dialogs.available.set();
    // Command 33249, the time switches, stays greyed on this panel even with every dialog present.
    EXPECT_FALSE(core.Execute(33249));
}

// The notice of the command without a menu item keeps a key of its own:
// switching it off there leaves the transfer's notice on.
TEST_F(workspace_frame_commands, FifoNoticeCommandShowsTheNoticeUnderItsOwnKey)
{
    core.Start();
    ASSERT_TRUE(core.StateOf(33259).enabled);
    // The false answer switches the notice off.
    ui.AnswerHint(false);
    EXPECT_TRUE(core.Execute(33259));
    const auto hints = ui.CallsOf(UiCall::Kind::Hint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].text, LoadLangString(msg::kWarnungFIFOMussAusgeschaltenSein));
    // The hint carries id 3 and is stored under the INI key "test"; the FIFO warning key keeps its
    // default, so the transfer's notice is untouched.
    EXPECT_EQ(hints[0].id, 3);
    EXPECT_EQ(ReadIniInt("test", 1), 0);
    EXPECT_EQ(ReadGuiKey(GuiKey::FifoWarn), GuiKeyInfoOf(GuiKey::FifoWarn).def);
    ui.ClearCalls();
    // The second run finds its key off and shows no hint.
    EXPECT_TRUE(core.Execute(33259));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Hint).empty());
}

TEST_F(workspace_frame_commands, SearchAndLanguage)
{
    core.Start();
    dialogs.available.set();
    // Search is greyed until the frame enters source-edit mode.
    EXPECT_FALSE(core.Execute(33252)) << "search needs the source editor";
    frame.SetSourceEditMode(true);
    EXPECT_TRUE(core.Execute(33252));
    EXPECT_TRUE(core.Execute(33253));
    // The dialog runner records 0 for search and 1 for replace, in the order they ran.
    EXPECT_EQ(dialogs.searches, (std::vector<int>{0, 1}));

    journal.clear();
    // With OK the language dialog runs, and the core adds no view calls of its own.
    dialogs.answerOk = true;
    EXPECT_TRUE(core.Execute(32784));
    EXPECT_EQ(dialogs.runs.back(), static_cast<int>(DlgId::Lang));
    EXPECT_TRUE(journal.empty()) << "the dialog applies the language, OK adds nothing";
}

TEST_F(workspace_frame_commands, FirmwareLineAndTestMode)
{
    core.Start();
    ui.ClearCalls();
    // The firmware line is enabled exactly when the started panel is not a mini.
    ASSERT_TRUE(core.StateOf(33264).enabled == (core.GetStartSel().Dev().Kind() != PanelKind::Mini));
    EXPECT_TRUE(core.Execute(33237));
    EXPECT_FALSE(core.StateOf(33237).checked);
    EXPECT_TRUE(ui.Calls().empty()) << "Testmodus changes nothing";
}

TEST_F(workspace_frame_commands, ChooseProjectFileAsksUntilAFileExists)
{
    core.Start();
    TempDir dir;
    dir.Write("demo043.orv", "x");
    // The first answer names a missing file, so the prompt is shown again; the second answer
    // exists and is returned.
    files.answers = {dir.File("missing.orv"), dir.File("demo043.orv")};
    EXPECT_EQ(core.ChooseProjectFile(), dir.File("demo043.orv"));
    ASSERT_EQ(files.asks.size(), 2u);
    // The first prompt starts at the program's data sample, with the ORV filter and suffix.
    EXPECT_EQ(files.asks[0].initial, GetProgramDir() + "data/demo043.orv");
    EXPECT_EQ(files.asks[0].filter, "ORV Files (*.orv *.ORV)");
    EXPECT_EQ(files.asks[0].defSuffix, "orv");
    EXPECT_EQ(core.GetLastFilePath(), dir.File("demo043.orv"));
    EXPECT_EQ(core.GetLastFileTitle(), "demo043.orv");

    files.asks.clear();
    // Nothing chosen here: the result is empty, and the last path and title stay as they were.
    EXPECT_EQ(core.ChooseProjectFile(), "") << "cancelled";
    ASSERT_EQ(files.asks.size(), 1u);
    // The next prompt starts at the last chosen file.
    EXPECT_EQ(files.asks[0].initial, dir.File("demo043.orv"));
    EXPECT_EQ(core.GetLastFilePath(), dir.File("demo043.orv"));
}

TEST_F(workspace_frame_commands, ProjectFileOfferPerApplicationRow)
{
    struct Case {
        int row;
        const char* last;
        const char* initial;
        const char* filter;
        const char* suffix;
    } const cases[] = {
        {0, "", "/prog/data/teq_260.teq", "TEQ Files (*.teq *.TEQ)", "teq"},
        {1, "", "/prog/data/demo043.orv", "ORV Files (*.orv *.ORV)", "orv"},
        {1, "/p/x.orv", "/p/x.orv", "ORV Files (*.orv *.ORV)", "orv"},
        {2, "", "/prog/", "", ""},
        {-1, "", "/prog/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The offer depends on the application row. Row 0 offers the TEQ sample, and row 1 the ORV
        // sample or the last file. Any other row, including -1, gives only the program directory,
        // with no filter or suffix.
        const FileAsk ask = ProjectFileAsk(c.row, c.last, "/prog/");
        EXPECT_EQ(ask.initial, c.initial);
        EXPECT_EQ(ask.filter, c.filter);
        EXPECT_EQ(ask.defSuffix, c.suffix);
    }
}

// The other application's projects cannot be loaded yet: the open dialog
// offers their files, and choosing one only says so.
TEST_F(workspace_frame_commands, OpenOnTheOtherApplicationRowOnlySaysSo)
{
    const std::string path = StartWithSample();
    Selection sel = core.GetStartSel().GetSelection();
    // Switches the start selection to the TEQPRO row, index 0.
    sel.q.RunApp("TEQPRO");
    core.GetStartSel().Commit(sel);
    ASSERT_EQ(core.GetStartSel().GetAppIdx(), 0);
    journal.clear();
    ui.ClearCalls();
    files.asks.clear();

    files.answers = {Sample("other.teq")};
    // The command still succeeds, but it only logs that loading a TEQ project is not implemented,
    // with no box.
    ASSERT_TRUE(core.Execute(32810));
    ASSERT_EQ(files.asks.size(), 1u);
    EXPECT_EQ(files.asks[0].filter, "TEQ Files (*.teq *.TEQ)");
    EXPECT_EQ(Logs(), std::vector<std::string>{"TEQ Project Datei laden - noch nicht implementiert"});
    EXPECT_TRUE(Boxes().empty());
    // Both the frame and the project data keep the sample that StartWithSample loaded.
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_EQ(core.GetPrjMgr()->GetPrjData()->GetPath(), path);
    EXPECT_TRUE(journal.empty()) << "the views keep the project";
}

// A view that says whether it can print.
class CoreFakePrintView final : public IViewPrint {
public:
    bool CanPrint() const override { return printable; }
    // Each case sets this to change the view's answer.
    bool printable = true;
};

TEST_F(workspace_frame_commands, PrintCommandsReachTheWindowWhileAViewCanPrint)
{
    core.Start();
    CoreFakePrintView view;
    struct Case {
        const char* what;
        IViewPrint* view;
        bool printable;
        Journal journal;
    };
    const Case cases[] = {
        {"no view", nullptr, true, {"window Print 2"}},
        {"a view that cannot print", &view, false, {"window Print 2"}},
        {"a printable view", &view, true, {"window Print 0", "window Print 1", "window Print 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.printable = c.printable;
        // Each case installs the view for the print commands; null means no view at all.
        core.SetViewPrint(c.view);
        journal.clear();
        // The journal shows Print 0, 1 and 2 for print, preview and the printer's setup; only the
        // setup reaches the window without a printable view.
        for (uint32_t id : {57607u, 57609u, 57606u})
            core.Execute(id);
        EXPECT_EQ(journal, c.journal);
    }
    // The fixture must not keep pointing at this local view once the test ends.
    core.SetViewPrint(nullptr);
}

TEST_F(workspace_frame_commands, CloseFlushesAndKeepsTheLastProject)
{
    core.Start();
    CPrjMgr& mgr = *core.GetPrjMgr();
    // The path is set on the project data directly, together with the loaded flag, so Close
    // records it as the last project in the program's INI.
    mgr.GetPrjData()->SetPath("/p/demo043.orv");
    frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    journal.clear();
    core.Close();
    // Close flushes the typed rows before anything else.
    EXPECT_EQ(journal.front(), "dc SavTxtRows");
    EXPECT_NE(kit.Read("ORVPRO.INI").find("ORV_FILE=\"/p/demo043.orv\""), std::string::npos) << kit.Read("ORVPRO.INI");
}

TEST_F(workspace_frame_commands, OpenLoadsTheChosenProjectAndShowsIt)
{
    core.Start();
    journal.clear();
    ui.ClearCalls();
    // Cancel changes nothing.
    ASSERT_TRUE(core.Execute(32810));
    // With no answer scripted, the prompt gives no file, so open loads nothing.
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_TRUE(journal.empty());

    const std::string path = Sample();
    // The missing file makes the prompt ask again; with the earlier empty prompt, that makes three
    // asks in all.
    files.answers = {kit.Home() + "/missing.orv", path};
    ASSERT_TRUE(core.Execute(32810));
    EXPECT_EQ(files.asks.size(), 3u) << "a missing file asks again";
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_TRUE(Boxes().empty());
    for (const char* entry : {"window UpdateTitle", "tree RebuildTree demo043.orv", "nav SetActive 2 0 false",
                              "dc RedrawParts 3", "lst SetListMode 0", "lst SetVarProvider 0", "lst Activate 0"}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(Has(entry));
    }
    // The title is updated before the tree is rebuilt.
    EXPECT_LT(IndexOf("window UpdateTitle"), IndexOf("tree RebuildTree demo043.orv"));
    EXPECT_TRUE(Logged("Projekt wurde geladen: " + path));
    // Save is enabled now that the project has a path.
    EXPECT_TRUE(core.StateOf(32812).enabled);
}

TEST_F(workspace_frame_commands, ADeclinedOpenKeepsTheProjectAndItsPath)
{
    const std::string path = StartWithSample();
    // A nonzero change count makes Open ask to save first.
    MarkChanged();
    files.answers = {Sample("other.orv")};
    // No stops the open, so the old path, the loaded flag and the change count all stay.
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    ASSERT_TRUE(core.Execute(32810));
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_EQ(core.GetPrjMgr()->GetPrjData()->GetModCount(), 1u);
    EXPECT_FALSE(Has("tree RebuildTree other.orv"));
}

TEST_F(workspace_frame_commands, AFailedOpenAfterTheProjectChangedLeavesNoPath)
{
    StartWithSample();
    // A file that reads as no project: the project in memory is emptied
    // on the way, so the old file must not be the save's target any more.
    const std::string broken = kit.Home() + "/broken.orv";
    std::ofstream(broken) << "not a project\r\n";
    files.answers = {broken};
    // No to the syntax-error question declines editing the broken file.
    ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
    ASSERT_TRUE(core.Execute(32810));
    ASSERT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_TRUE(Logged("Es ist kein Projekt geladen"));
    EXPECT_FALSE(core.StateOf(32812).enabled) << "Speichern has no target";
}

TEST_F(workspace_frame_commands, NewAsksOnceAndNoStopsIt)
{
    const std::string path = StartWithSample();
    dialogs.available.set();
    MarkChanged();
    // No to the save question stops New before the start selection dialog; only the flush of the
    // typed rows has happened.
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    ASSERT_TRUE(core.Execute(32809));
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_TRUE(dialogs.runs.empty());
    EXPECT_EQ(journal, (Journal{"dc SavTxtRows"}));

    journal.clear();
    ui.ClearCalls();
    // Yes lets New run the start selection dialog and then unload the project.
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    ASSERT_TRUE(core.Execute(32809));
    EXPECT_EQ(dialogs.runs, (std::vector<int>{static_cast<int>(DlgId::StartSel)}));
    const auto logs = Logs();
    ASSERT_GE(logs.size(), 2u);
    // The last two log lines must be the unload and the no-project lines.
    EXPECT_EQ((std::vector<std::string>(logs.end() - 2, logs.end())),
              (std::vector<std::string>{"Projekt wurde entladen: " + path, "Es ist kein Projekt geladen"}));
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(journal.front(), "dc SavTxtRows") << "the typed rows before the question";
}

TEST_F(workspace_frame_commands, StartSelectionAsksFirstAndEscapeKeepsTheProject)
{
    const std::string path = StartWithSample();
    dialogs.available.set();
    MarkChanged();
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    ASSERT_TRUE(core.Execute(33223));
    EXPECT_TRUE(dialogs.runs.empty()) << "No stops it before the dialog";

    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    // Yes passes the question, but escaping the dialog keeps the project, its path and its
    // navigator.
    dialogs.answerOk = false;
    ASSERT_TRUE(core.Execute(33223));
    EXPECT_EQ(dialogs.runs.size(), 1u);
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_FALSE(Logged("Es ist kein Projekt geladen"));
    EXPECT_NE(core.GetCurNav(), nullptr);

    // OK in the dialog unloads the project.
    dialogs.answerOk = true;
    ASSERT_TRUE(core.Execute(33223));
    EXPECT_TRUE(Logged("Es ist kein Projekt geladen"));
    EXPECT_EQ(frame.GetPrjPath(), "");
}

TEST_F(workspace_frame_commands, AnUnsetSelectionShowsTheFatalBoxAndClosesTheFrame)
{
    // Without a start the selection was never set.
    dialogs.available.set();
    // Both New and the start selection show the fatal box and ask the window to close, without
    // running any dialog.
    for (uint32_t id : {32809u, 33223u}) {
        SCOPED_TRACE(id);
        journal.clear();
        ui.ClearCalls();
        ASSERT_TRUE(core.Execute(id));
        EXPECT_EQ(Boxes(), (std::vector<std::string>{std::string(CStartSel::kFatalNotSet)}));
        EXPECT_EQ(journal, (Journal{"window RequestClose"}));
        EXPECT_TRUE(dialogs.runs.empty());
    }
}

TEST_F(workspace_frame_commands, SaveWritesTheTypedRowsAndSaveAsNamesTheFile)
{
    const std::string path = StartWithSample();
    // With the file removed, onSave can tell whether the rows were flushed before the file was
    // written again.
    std::filesystem::remove(path);
    bool fileThereAtFlush = true;
    dc.onSave = [&] { fileThereAtFlush = std::filesystem::exists(path); };
    ASSERT_TRUE(core.Execute(32812));
    EXPECT_FALSE(fileThereAtFlush) << "the rows reach the text before it is written";
    EXPECT_TRUE(std::filesystem::exists(path));

    // A new project saved under a name is a loaded project of that name.
    frame.SetStateFlags(CPrjMgr::kStateNewPrj);
    const std::string named = kit.Home() + "/named.orv";
    // An empty answer cancels Save as.
    files.answers = {""};
    ASSERT_TRUE(core.Execute(32813));
    EXPECT_EQ(frame.GetPrjPath(), path) << "Cancel changes nothing";
    files.answers = {named};
    dc.onSave = [&] { fileThereAtFlush = std::filesystem::exists(named); };
    ASSERT_TRUE(core.Execute(32813));
    EXPECT_FALSE(fileThereAtFlush);
    EXPECT_TRUE(std::filesystem::exists(named));
    // Save as starts its prompt at the current project path.
    EXPECT_EQ(files.asks.back().initial, path);
    EXPECT_EQ(frame.GetPrjPath(), named);
    EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    // rfind at position 0 checks that the title begins with the new name.
    EXPECT_EQ(ComposeFrameTitle(frame.GetPrjPath(), frame.GetStateFlags(), "<unbenanntes Projekt>").rfind(named, 0),
              0u);
    EXPECT_EQ(journal.back(), "window UpdateTitle");
}

TEST_F(workspace_frame_commands, SaveInSourceEditModeReloadsTheEditorsFile)
{
    const std::string path = StartWithSample();
    // Enters source-edit mode on the sample's source file.
    ASSERT_TRUE(core.Execute(33238));
    ASSERT_TRUE(frame.IsSourceEditMode());
    // A failed open left another path in the frame, and the project in
    // memory changed: neither may reach the file the editor writes. The
    // change is given up only on the user's Yes.
    frame.SetPrjPath(kit.Home() + "/elsewhere.orv");
    MarkChanged();
    ui.ClearCalls();
    // The editor gets the file's exact bytes, read in binary so that the line ends stay as they
    // are.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ui.SetSourceEditorText(text);
    ui.AnswerQuestionText(fixedmsg::kAskGiveUpMemoryChanges, true);
    ASSERT_TRUE(core.Execute(32812));
    // The only question asked is whether to give up the changes in memory.
    EXPECT_EQ(ui.TextsOf(UiCall::Kind::Question), std::vector<std::string>{fixedmsg::kAskGiveUpMemoryChanges});
    EXPECT_FALSE(frame.IsSourceEditMode());
    // The reload takes the editor's file, not the stray path set above.
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_TRUE(Logged("Projekt wurde geladen: " + path));
}

TEST_F(workspace_frame_commands, ProjectSourceAsksBeforeItShowsTheFile)
{
    core.Start();
    ASSERT_TRUE(core.Execute(33238));
    // Without a project path, the command shows only a box.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Kein Projekt Source File ausgew\xE4hlt"}));
    StartWithSample();
    MarkChanged();
    // No to the save question keeps the frame out of source-edit mode and loads nothing into the
    // editor.
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    ASSERT_TRUE(core.Execute(33238));
    EXPECT_FALSE(frame.IsSourceEditMode());
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::LoadSource).empty());
}

TEST_F(workspace_frame_commands, AppendRefreshesTheViewsWithoutTheLoadLine)
{
    StartWithSample();
    files.answers = {Sample("other.orv")};
    // The same menus again clash; what was read stays appended.
    ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
    // Append rebuilds the tree under the first project's name and relists the variables, but never
    // logs a load line.
    ASSERT_TRUE(core.Execute(32811));
    EXPECT_TRUE(Has("tree RebuildTree demo043.orv"));
    EXPECT_TRUE(Has("lst SetVarProvider 0"));
    for (const std::string& line : Logs())
        EXPECT_EQ(line.find("Projekt wurde geladen"), std::string::npos) << line;
}

TEST_F(workspace_frame_commands, CompileLogsThePathAndKeepsTheTitle)
{
    core.Start();
    // Without a project, compile and transmit each refuse with a box.
    ASSERT_TRUE(core.Execute(32782));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Vor dem Compilieren muss ein Projekt geladen werden"}));
    ASSERT_TRUE(core.Execute(32789));
    EXPECT_EQ(Boxes().back(), "Vor dem Transmit muss ein Projekt geladen werden");

    const std::string path = StartWithSample();
    MarkChanged();
    bool questionAtFlush = true;
    // onSave records whether any question had been asked by the time the rows were flushed.
    dc.onSave = [&] { questionAtFlush = !ui.CallsOf(UiCall::Kind::Question).empty(); };
    // Yes to the save notice lets the compile go on.
    ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), true);
    ASSERT_TRUE(core.Execute(32782));
    EXPECT_FALSE(questionAtFlush) << "the rows reach the text before the save question";
    EXPECT_TRUE(Logged("Projekt wurde compiliert: " + path));
    // Compiling keeps the project's path at the head of the title.
    EXPECT_EQ(ComposeFrameTitle(frame.GetPrjPath(), frame.GetStateFlags(), "<unbenanntes Projekt>").rfind(path, 0), 0u);
}

// The window after a failed read-back shows the project it showed before:
// the same file in the title and the tree, its rows in the list, and no
// line that announces a load.
TEST_F(workspace_frame_commands, AFailedReadBackKeepsTheProjectShown)
{
    const std::string path = StartWithSample();
    journal.clear();
    // No panel answers the link.
    ASSERT_TRUE(core.Execute(32783));
    ASSERT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_EQ(frame.GetPrjPath(), path);
    EXPECT_EQ(ComposeFrameTitle(frame.GetPrjPath(), frame.GetStateFlags(), "<unbenanntes Projekt>").rfind(path, 0), 0u);
    for (const std::string& line : Logs())
        EXPECT_EQ(line.find("Projekt wurde geladen"), std::string::npos) << line;
    // The project's objects were read anew from its safety copy: the views
    // are built on them.
    EXPECT_TRUE(Has("dc Unload"));
    EXPECT_TRUE(Has("tree RebuildTree demo043.orv"));
    EXPECT_TRUE(Has("lst SetVarProvider 0"));
    // No list mode is deactivated, so the views were rebuilt rather than emptied.
    EXPECT_FALSE(Has("lst Deactivate 0"));
}

// Every step that empties or replaces the project lets the views go while
// the project still holds what they showed, and shows the views again
// before the command returns.
TEST_F(workspace_frame_commands, ReplacingStepsLetTheViewsGoWhileTheProjectIsWhole)
{
    core.Start();
    dialogs.available.set();
    const std::string broken = kit.Home() + "/broken.orv";
    std::ofstream(broken) << "not a project\r\n";
    int varsAtLetGo = -1;
    // onForget records the variable count at the moment the tree lets go; a count above zero shows
    // the project was still whole then.
    tree.onForget = [&] { varsAtLetGo = core.GetPrjMgr()->GetPrjData()->GetVarList()->GetCount(); };
    struct Case {
        const char* name;
        uint32_t id;
        // The file the open dialog gives; the source editor's text for a
        // save in source-edit mode.
        std::string file;
        bool sourceEdit;
        bool syntaxError;
    };
    const Case cases[] = {
        {"open of a file with a syntax error", 32810, broken, false, true},
        // The same menus again clash.
        {"append", 32811, Sample("other.orv"), false, true},
        {"new", 32809, "", false, false},
        {"read-back that finds no panel", 32783, "", false, false},
        {"source-edit save that reloads", 32812, "not a project\r\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first reopens and saves the sample, so every case starts from the same loaded,
        // unchanged project.
        files.answers = {Sample()};
        ASSERT_TRUE(core.Execute(32810));
        // Saved once, so that the project counts as unchanged.
        ASSERT_TRUE(core.Execute(32812));
        if (c.sourceEdit) {
            ASSERT_TRUE(core.Execute(33238));
            // In source-edit mode the case's text becomes the editor's content.
            ui.SetSourceEditorText(c.file);
        } else if (!c.file.empty()) {
            files.answers = {c.file};
        }
        if (c.syntaxError)
            ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
        journal.clear();
        varsAtLetGo = -1;
        ASSERT_TRUE(core.Execute(c.id));
        EXPECT_GT(varsAtLetGo, 0);
        // The list view lets go before the tree does.
        EXPECT_LT(IndexOf("lst ForgetProject"), IndexOf("tree ForgetProject"));
        // By the time the command returns, the core no longer reports the project as let go.
        EXPECT_FALSE(core.IsProjectLetGo());
        ui.ClearCalls();
    }
}

// "Nein" to the save question reads nothing: the views stay and no load is
// announced.
TEST_F(workspace_frame_commands, ADeclinedReadBackAnnouncesNoLoad)
{
    StartWithSample();
    // SetModified makes the read-back ask to save first.
    core.GetPrjMgr()->GetPrjData()->SetModified(true);
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    journal.clear();
    ui.ClearCalls();
    ASSERT_TRUE(core.Execute(32783));
    EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    for (const std::string& line : Logs())
        EXPECT_EQ(line.find("Projekt wurde geladen"), std::string::npos) << line;
    EXPECT_FALSE(Has("tree RebuildTree demo043.orv"));
    EXPECT_FALSE(Has("lst Deactivate 0"));
}

TEST_F(workspace_frame_commands, SimulationNeedsItsDriverBound)
{
    StartWithSample();
    ASSERT_FALSE(core.GetPrjMgr()->Workspace().IsSimDrvBound());
    // With no driver bound, the simulation only shows a box and touches no view.
    core.OnSimulation(0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Simulationstreiber vorher binden (Startselektion)"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(workspace_frame_commands, PollStepStoresOnlyChangedWordsAndStopsWithTheWorker)
{
    core.Start();
    CDrvParColl& items = core.GetPrjMgr()->GetSpsPar()->GetItems();
    // The items are replaced by three words sent to the panel; the item at index 1 holds 70 before
    // the step.
    items.FreeAll();
    for (uint16_t word : {3, 7, 9})
        items.Add(new CDrvParVarItem(word, CDrvParItem::DirToPanel));
    items.ItemAt(1)->SetValue(70);
    // Words 3 and 12 read 0, which equals a fresh item's value, while 7 and 9 differ; so only the
    // items at 1 and 2 change, giving two RefreshRow calls.
    std::map<uint16_t, uint16_t> words = {{3, 0}, {7, 71}, {9, 90}};
    std::vector<std::string> order;
    bool running = true;
    // The first function reports whether the worker still runs; the second reads one word, and
    // both record their order.
    core.SetSimSource({[&] {
                           order.push_back("poll");
                           return running;
                       },
                       [&](uint16_t word) {
                           order.push_back("word " + std::to_string(word));
                           // An item added while the step runs is read too.
                           if (word == 9 && items.GetCount() == 3)
                               items.Add(new CDrvParVarItem(12, CDrvParItem::DirToPanel));
                           return words[word];
                       }});
    journal.clear();
    EXPECT_TRUE(core.PollSimStep());
    // The poll comes first, then each item in order, including the one added during the step.
    EXPECT_EQ(order, (std::vector<std::string>{"poll", "word 3", "word 7", "word 9", "word 12"}));
    EXPECT_EQ(journal, (Journal{"lst RefreshRow 5 1", "lst RefreshRow 5 2"}));
    EXPECT_EQ(items.ItemAt(1)->GetValue(), 71);
    EXPECT_EQ(items.ItemAt(2)->GetValue(), 90);

    // The worker ended on its own: the timer stops with the closing line.
    running = false;
    journal.clear();
    order.clear();
    EXPECT_FALSE(core.PollSimStep());
    EXPECT_EQ(order, (std::vector<std::string>{"poll"}));
    EXPECT_EQ(journal, (Journal{"window SimPolling off"}));
    EXPECT_TRUE(Logged("Simulationsmodus wurde beendet"));
}

TEST_F(workspace_frame_commands, CloseAsksToSaveAndNoClosesWithoutSaving)
{
    const std::string path = StartWithSample();
    MarkChanged();
    // Removing the file shows whether Close writes it.
    std::filesystem::remove(path);
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    core.Close();
    EXPECT_FALSE(std::filesystem::exists(path)) << "No writes nothing";
    // The path is still stored as the last project, although nothing was saved.
    EXPECT_NE(kit.Read("ORVPRO.INI").find("ORV_FILE=\"" + path + "\""), std::string::npos);
}

} // namespace
} // namespace orv
