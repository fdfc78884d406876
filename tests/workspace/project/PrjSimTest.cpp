// The workspace's simulation control over the program's own binding of the
// emulated panel's link library and the test simulation library: the panel
// check per panel type, the 118 family's data-set check and memory set-up,
// start, stop, a worker that ends on its own, and the program's end.
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"

#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/project/PrjData.h"
#include "PanelScenario.h"
#include "support/ConfigKit.h"
#include "support/EmuLinkFixture.h"
#include "support/EmulKit.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "workspace/project/PrjSim.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <unistd.h>
#include <vector>

namespace orv {
namespace {

using namespace std::chrono_literals;
using Variant = EmulKit::Variant;

// The bound on every wait for the worker to end, used by the fixture's destructor and by
// WorkerEnds.
constexpr auto kSimControlBound = 10s;

// The program's binding of the emulated link for the test's lifetime.
struct SimControlBinding {
    // A failed bind fails the test but does not stop construction. As a member declared after the
    // two ScopedEnv members, it binds while both variables are set and unbinds before they are
    // restored.
    SimControlBinding() { EXPECT_TRUE(BindSerLink()); }
    ~SimControlBinding() { UnbindSerLink(); }
};

// Declared ahead so the fixture's Start706 can use it. The default digit 0 keeps the scenario's
// own identification.
panelemu::PanelScenario SimScenario(uint16_t model, uint8_t terminal = 0x81, char digit = 0);

// The kit first, so that the workspace reads its directory; the UI last of
// the owners, so that its checks run after the rest went.
class workspace_sim_control : public testing::Test {
protected:
    // The steps run in order: the start selection opens its database in the kit's home, the frame
    // is given that selection, and the setup must report Done. Only then is the link pause
    // replaced.
    workspace_sim_control()
    {
        frame.SetLogLevel(3);
        EXPECT_TRUE(sel.OpenDb(kit.Home()));
        frame.SetStartSel(&sel);
        EXPECT_EQ(mgr.Setup().Init(), StepResult::Done);
        // Each pause the link asks for is recorded with the library's emulInit count at that
        // moment and added to the emulated panel's wait. The hook itself never sleeps.
        mgr.SetLinkSleep([this](uint32_t ms) {
            sleeps.push_back(ms);
            initsAtSleep.push_back(emul.Inits());
            emu.Panel().AddWait(ms);
        });
        // Seat sets this again, because it resets the library first.
        emul.SetRunSleepMs(1);
        // Drops the calls made during set-up, so each test sees only its own.
        ui.ClearCalls();
    }
    // Release comes before the wait: a library held by a test would otherwise never come back to
    // see the stop flag, and the wait would run out its bound.
    ~workspace_sim_control() override
    {
        mgr.Sim().SimBridge().RequestStop();
        emul.Release();
        EXPECT_TRUE(mgr.Sim().SimBridge().WaitEnded(kSimControlBound));
    }

    // A fresh panel and library, and the marks from which a test looks.
    void Seat(const panelemu::PanelScenario& scenario)
    {
        // The library is reset after the panel, and the run pause is set again after that reset.
        // Mark then makes the logs and pauses start from this point.
        emu.Reset(scenario);
        emul.Reset();
        emul.SetRunSleepMs(1);
        Mark();
    }
    void Mark()
    {
        // LinkLog returns only lines after this size, so a mark must never be above the log's
        // current length.
        logMark = emu.Log().size();
        sleeps.clear();
        initsAtSleep.clear();
        ui.ClearCalls();
    }
    std::vector<std::string> LinkLog() const
    {
        const std::vector<std::string> log = emu.Log();
        return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(logMark), log.end());
    }
    // The log lines, the thread id left out.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        // The line is taken by value so that it can be rewritten before it is kept.
        for (std::string line : ui.TextsOf(UiCall::Kind::LogAppend)) {
            // The thread id differs on every run. A prefix match on rfind at 0 replaces it with
            // '*', so expected logs can be compared exactly.
            if (line.rfind("Simulation started ThreadID:", 0) == 0)
                line = "Simulation started ThreadID:*";
            lines.push_back(line);
        }
        return lines;
    }
    // A 706 panel, whose check is its identification alone, and a started
    // simulation.
    void Start706()
    {
        // Terminal 0x81 and the default identification; the 706 check reads neither.
        Seat(SimScenario(706));
        mgr.Setup().SetPanelType(706);
        mgr.Sim().ToggleSimulation();
    }
    std::vector<std::string> Bar() const { return ui.TextsOf(UiCall::Kind::Progress); }
    // Also true when no worker was ever started, as the check cases expect for failed starts.
    bool WorkerEnds() { return mgr.Sim().SimBridge().WaitEnded(kSimControlBound); }

    ScriptedUi ui;
    ScopedUiServices uiReg{ui};
    ConfigKit kit;
    // Set before the binding and the library kit are built, so both find their variables when they
    // are constructed.
    ScopedEnv serlinkPath{"ORVTOOL_SERLINK", ORV_SERLINK_EMU};
    ScopedEnv emulPath{"ORVTOOL_EMUL", EmulKit::Path(Variant::Full).c_str()};
    EmuLinkFixture emu;
    SimControlBinding binding;
    EmulKit emul;
    CFrameState frame;
    ScopedMainFrame frameReg{frame};
    CStartSel sel;
    std::vector<uint32_t> sleeps;
    // The library's emulInit count at each pause.
    std::vector<int> initsAtSleep;
    size_t logMark = 0;
    // Declared last: built after the frame and the selection it is given, and destroyed first,
    // before either of them goes.
    CPrjMgr mgr{frame, sel};
};

// The first log line of every start at 115200 baud.
const std::string kConnect = "Verbindungsaufbau COM1  115kBaud";

// Only index 5 of the default identification changes. For example, panel 43 with terminal 0x00
// starts with digit '1' but fails with error 33 with digit '2'.
panelemu::PanelScenario SimScenario(uint16_t model, uint8_t terminal, char digit)
{
    panelemu::PanelScenario scenario = EmuScenario(model);
    scenario.terminalModule = terminal;
    if (digit != 0) {
        scenario.identification = panelemu::DefaultIdentification(model, '1', 0);
        scenario.identification[5] = digit;
    }
    return scenario;
}

// error is the expected code from mgr.Error(). log holds the expected UI log lines, with the
// thread id masked. link holds the emulated link lines after the mark.
struct CheckCase {
    const char* name;
    uint16_t panelType;
    panelemu::PanelScenario scenario;
    bool started;
    uint16_t error;
    std::vector<std::string> log;
    std::vector<std::string> link;
};

TEST_F(workspace_sim_control, ThePanelCheckPerPanelTypeAndAnswer)
{
    std::vector<std::string> silence = {kConnect};
    std::vector<std::string> silentLink = {"start 115200"};
    // Expected for silence: five failed "V" tries at 115200, then the link ends and restarts at
    // 38400 for five more. That gives 14 log lines and 14 link lines.
    for (int rate = 0; rate < 2; ++rate) {
        if (rate == 1) {
            silence.push_back("Verbindungsaufbau COM1  38400 Baud");
            silentLink.insert(silentLink.end(), {"end", "start 38400"});
        }
        for (int i = 0; i < 5; ++i) {
            silence.push_back("Ubertragungsfehler:1");
            silentLink.push_back("V");
        }
    }
    silence.insert(silence.end(), {"Simulation Error Connection", "Simulation failed"});
    silentLink.push_back("end");
    panelemu::PanelScenario silent = SimScenario(43);
    // Only the faults are taken from a scenario built with that fault text. The rest stays the
    // plain 43 scenario.
    silent.faults = EmuScenario(43, {"V,10,result:1"}).faults;

    // Panels 43, 47 and 14 log the extra middle line on a start; 36 and 706 do not.
    const std::vector<std::string> started = {kConnect, "fueher startOLDsim ->now ??", "Simulation started ThreadID:*"};
    // The first version digit sits at 5: a shorter identification is no answer.
    panelemu::PanelScenario shortId = SimScenario(43);
    // The link goes the same way as silence, both rates tried. The log, however, carries no
    // per-try transfer errors and ends with the same connection error, code 29.
    shortId.identification = "OG043";
    // Read the cases side by side. The R804001 read happens only for 43 and 47. Panel 47 needs bit
    // 0 of the terminal module, so 0x80 fails and 0x01 passes. A 43 identification seated for type
    // 47 fails with 34 before that read.
    const CheckCase cases[] = {
        {"OG043 with 0x80", 43, SimScenario(43, 0x80), true, 0, started, {"start 115200", "V", "R804001", "end"}},
        {"OG043 with 0x00 and digit '1'",
         43,
         SimScenario(43, 0x00, '1'),
         true,
         0,
         started,
         {"start 115200", "V", "R804001", "end"}},
        {"OG043 with 0x00 and digit '2'",
         43,
         SimScenario(43, 0x00, '2'),
         false,
         33,
         {kConnect, "Simulation Error Terminal", "Simulation failed"},
         {"start 115200", "V", "R804001", "end"}},
        {"OG047 with bit 0 clear",
         47,
         SimScenario(47, 0x80),
         false,
         33,
         {kConnect, "Simulation Error Terminal", "Simulation failed"},
         {"start 115200", "V", "R804001", "end"}},
        {"OG047 with bit 0 set", 47, SimScenario(47, 0x01), true, 0, started, {"start 115200", "V", "R804001", "end"}},
        {"OG043 for a 47",
         47,
         SimScenario(43),
         false,
         34,
         {kConnect, "Simulation errEPROMSign", "Simulation failed"},
         {"start 115200", "V", "end"}},
        {"OG036",
         36,
         SimScenario(36, 0x00),
         true,
         0,
         {kConnect, "Simulation started ThreadID:*"},
         {"start 115200", "V", "end"}},
        {"OG014", 14, SimScenario(14, 0x00), true, 0, started, {"start 115200", "V", "end"}},
        {"706",
         706,
         SimScenario(706),
         true,
         0,
         {kConnect, "Simulation started ThreadID:*"},
         {"start 115200", "V", "end"}},
        {"silence", 43, silent, false, 29, silence, silentLink},
        {"identification of 5 characters",
         43,
         shortId,
         false,
         29,
         {kConnect, "Verbindungsaufbau COM1  38400 Baud", "Simulation Error Connection", "Simulation failed"},
         silentLink},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh panel and library, so one case's faults or log never carry into
        // the next.
        Seat(c.scenario);
        mgr.Setup().SetPanelType(c.panelType);
        mgr.Sim().ToggleSimulation();
        EXPECT_EQ(mgr.Sim().IsSimRunning(), c.started);
        EXPECT_EQ(mgr.Error().Code(), c.error);
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(LinkLog(), c.link);
        // A started case is stopped, and its worker must end before the next Seat resets the
        // library under it.
        if (mgr.Sim().IsSimRunning())
            mgr.Sim().ToggleSimulation();
        EXPECT_TRUE(WorkerEnds());
    }
}

// A 118 panel holding data set "ANLAGE1.ORV" in bank 2, stamped with its
// check word, and the driver's name in bank 0x20.
class workspace_sim_control_118 : public workspace_sim_control {
protected:
    // Runs after the base constructor, so the setup's Init has already happened.
    workspace_sim_control_118() { mgr.Setup().SetPanelType(118); }

    void SeatPanel(uint8_t status1 = 0, bool stamp = true, const std::vector<std::string>& faults = {},
                   const std::string& name = "ANLAGE1.ORV")
    {
        panelemu::PanelScenario scenario = EmuScenario(118, faults);
        scenario.status[1] = status1;
        scenario.status[7] = 1; // bit 0 of byte 2 clear: the page doubles to 2
        std::vector<uint8_t> setName(name.begin(), name.end());
        // The name field is padded with zero bytes to 12. A longer name would be cut to 12.
        setName.resize(12, 0);
        scenario.preloads.push_back({2, 5, setName});
        const std::string driver = "ORV118.DRV";
        std::vector<uint8_t> driverName(driver.begin(), driver.end());
        driverName.resize(12, 0);
        scenario.preloads.push_back({0x20, 0x21, driverName});
        const std::string bios = "BIOS 118 V1.00 ";
        scenario.preloads.push_back({0x20, 0xA000, std::vector<uint8_t>(bios.begin(), bios.end())});
        emu.Reset(scenario);
        // The check word is written through the emulated panel directly, outside the workspace.
        // With stamp false, bank 2 keeps no word and the start fails with error 44.
        if (stamp) {
            emu.Panel().Start(true);
            emu.Panel().Command("B02");
            emu.Panel().Command("CW");
            emu.Panel().End();
        }
        emul.Reset();
        emul.SetRunSleepMs(1);
        Mark();
    }
    // An empty path means no project file; the 118 start then skips the name comparison.
    void SetProjectPath(const std::string& path) { mgr.GetPrjData()->SetPath(path); }

    // The link lines that every 118 start shares up to the driver's name read. The cases add their
    // endings with SimThen.
    const std::vector<std::string> kUntilDriver = {"start 115200", "V",       "SR",  "B02",    "CR",
                                                   "R000002",      "R00050C", "B20", "R00210C"};
    // The memory line a successful start writes. A stop writes the same line with different final
    // bytes.
    const std::string kMemory = "M0123F56789ABCDEF0123456700FE";
};

// head is taken by value, so callers keep their own vector unchanged.
std::vector<std::string> SimThen(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(workspace_sim_control_118, AGoodPanelIsCheckedSetUpAndSimulated)
{
    SeatPanel();
    SetProjectPath(kit.Home() + "anlage1.orv");
    // Preset so the checks below show that the set-up overwrote these words.
    for (const uint16_t word : {4, 13, 14})
        mgr.Sim().SetSimWord(word, 0x7777);
    mgr.Sim().ToggleSimulation();

    EXPECT_EQ(LinkLog(), SimThen(kUntilDriver, {"RA0000F", "RFFFE02", "X", kMemory, "end"}));
    // Both pauses come before the library's first emulInit, as the zero counts show.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{10, 1000}));
    EXPECT_EQ(initsAtSleep, (std::vector<int>{0, 0}));
    ASSERT_TRUE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(emul.WaitRuns(1));
    EXPECT_EQ(emul.Inits(), 1);
    // The worker's kernel thread id, not the test's.
    const std::vector<std::string> lines = ui.TextsOf(UiCall::Kind::LogAppend);
    const auto started = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Simulation started ThreadID:", 0) == 0;
    });
    ASSERT_NE(started, lines.end());
    // The text after ':' is parsed as hex. Nonzero and unlike the test thread's own id, it shows
    // the start ran on another thread.
    const unsigned long threadId = std::stoul(started->substr(started->find(':') + 1), nullptr, 16);
    EXPECT_NE(threadId, 0u);
    EXPECT_NE(threadId, static_cast<unsigned long>(::gettid()));
    // The bar text is Latin-1, with 0xE4 standing for the umlaut.
    EXPECT_EQ(Bar(), (std::vector<std::string>{"Create  20 100 0 0", "SetText Simulation l\xE4uft"}));
    EXPECT_EQ(mgr.Sim().GetSimWord(4), 0);
    EXPECT_EQ(mgr.Sim().GetSimWord(13), 0x0FC8);
    EXPECT_EQ(mgr.Sim().GetSimWord(14), 0);
    const std::vector<std::string> log = LogLines();
    // Each line only has to appear somewhere in the log; their order is not checked here.
    for (const char* line : {"SIM Monitor aktiviere Page 2", "SIM Checksum OK", "SIM Dateiname: ANLAGE1.ORV",
                             "SIM Orginal-Treibername: ORV118.DRV", "BIOS:BIOS 118 V1.00 "}) {
        SCOPED_TRACE(line);
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end());
    }
}

TEST_F(workspace_sim_control_118, TheDataSetMustBeTheProjects)
{
    // A case with error 0 that does not start is the name mismatch. It raises one warning box and
    // ends the link right after the driver read.
    const struct {
        const char* name;
        uint8_t status1;
        bool stamp;
        std::string path; // relative to the kit
        std::string panelName;
        bool started;
        uint16_t error;
        bool warning;
        std::vector<std::string> link;
    } cases[] = {
        {"not readable",
         0x80,
         true,
         "anlage1.orv",
         "ANLAGE1.ORV",
         false,
         33,
         false,
         {"start 115200", "V", "SR", "end"}},
        {"checksum differs",
         0,
         false,
         "anlage1.orv",
         "ANLAGE1.ORV",
         false,
         44,
         false,
         {"start 115200", "V", "SR", "B02", "CR", "R000002", "end"}},
        {"another name", 0, true, "anlage2.orv", "ANLAGE1.ORV", false, 0, true, SimThen(kUntilDriver, {"end"})},
        {"the name in another case", 0, true, "ANLAGE1.orv", "anlage1.ORV", true, 0, false,
         SimThen(kUntilDriver, {"RA0000F", "RFFFE02", "X", kMemory, "end"})},
        {"no project path", 0, true, "", "OTHER.ORV", true, 0, false,
         SimThen(kUntilDriver, {"RA0000F", "RFFFE02", "X", kMemory, "end"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeatPanel(c.status1, c.stamp, {}, c.panelName);
        // An empty path stays empty instead of becoming the kit's home.
        SetProjectPath(c.path.empty() ? "" : kit.Home() + c.path);
        mgr.Sim().ToggleSimulation();
        EXPECT_EQ(mgr.Sim().IsSimRunning(), c.started);
        EXPECT_EQ(mgr.Error().Code(), c.error);
        EXPECT_EQ(LinkLog(), c.link);
        const std::vector<UiCall> boxes = ui.CallsOf(UiCall::Kind::Box);
        ASSERT_EQ(boxes.size(), c.warning ? 1u : 0u);
        if (c.warning) {
            // The box joins the two catalogue strings with a newline and carries the first one's
            // id.
            EXPECT_EQ(boxes[0].text, std::string(LoadLangString(msg::kDatensatzInDerORVBesitzt)) + "\n" +
                                         LoadLangString(msg::kDargestellteBelegungDerSPSWorte));
            EXPECT_EQ(boxes[0].id, static_cast<int>(msg::kDatensatzInDerORVBesitzt));
        }
        if (mgr.Sim().IsSimRunning())
            mgr.Sim().ToggleSimulation();
        EXPECT_TRUE(WorkerEnds());
    }
}

TEST_F(workspace_sim_control_118, ShortAnswersAreFailedTriesOfTheExchange)
{
    // From the table: a fault that keeps failing gives 10 sends of the command and no start. One
    // that fails once gives 2 sends and then a start.
    const struct {
        const char* fault;
        std::string command;
        bool started;
        int sent;
    } cases[] = {
        {"SR,10,cut:30", "SR", false, 10}, {"SR,1,cut:30", "SR", true, 2},  {"CR,10,cut:2", "CR", false, 10},
        {"CR,1,cut:2", "CR", true, 2},     {"X,10,cut:20", "X", false, 10}, {"X,1,cut:20", "X", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SeatPanel(0, true, {c.fault});
        SetProjectPath("");
        mgr.Sim().ToggleSimulation();
        EXPECT_EQ(mgr.Sim().IsSimRunning(), c.started);
        // Any other text would be a retry that kept the checksum byte.
        const std::vector<std::string> link = LinkLog();
        EXPECT_EQ(std::count(link.begin(), link.end(), c.command), c.sent);
        // Whether or not the start succeeded, the link is always closed at the end.
        EXPECT_EQ(link.back(), "end");
        if (mgr.Sim().IsSimRunning())
            mgr.Sim().ToggleSimulation();
        EXPECT_TRUE(WorkerEnds());
    }
}

TEST_F(workspace_sim_control_118, StopEndsTheWorkerAndSetsThePanelUpAgain)
{
    SeatPanel();
    SetProjectPath("");
    mgr.Sim().ToggleSimulation();
    ASSERT_TRUE(mgr.Sim().IsSimRunning());
    // Two runs ensure the worker is in its loop before the stop, so the stop goes through the
    // running path.
    ASSERT_TRUE(emul.WaitRuns(2));
    Mark();
    mgr.Sim().ToggleSimulation();
    EXPECT_FALSE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(WorkerEnds());
    EXPECT_EQ(emul.Exits(), 1);
    // A stop pauses 1000 and then 10, the reverse of the start's order.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{1000, 10}));
    EXPECT_EQ(LinkLog(),
              (std::vector<std::string>{"start 115200", "V", "RFFFE02", "X", "M0123F56789ABCDEF012345670100", "end"}));
    EXPECT_EQ(Bar(), (std::vector<std::string>{"SetPos 0", "Clear"}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{kConnect, "Simulation stopped"}));
}

TEST_F(workspace_sim_control, WithTheSimulationDriverBoundTheLinkStaysShut)
{
    Seat(SimScenario(43));
    mgr.Setup().SetPanelType(43);
    // With the driver bound, start and stop both run without opening the link, as the empty link
    // log shows; the bar is still made and cleared.
    mgr.Setup().SetSimDrvBound(true);
    Mark();
    mgr.Sim().ToggleSimulation();
    EXPECT_TRUE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(emul.WaitRuns(1));
    mgr.Sim().ToggleSimulation();
    EXPECT_FALSE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(LinkLog().empty());
    EXPECT_EQ(Bar(),
              (std::vector<std::string>{"Create  20 100 0 0", "SetText Simulation l\xE4uft", "SetPos 0", "Clear"}));
    EXPECT_TRUE(WorkerEnds());
}

TEST_F(workspace_sim_control, ASecondStartWhileTheWorkerRunsOnlyMakesANewBar)
{
    Start706();
    ASSERT_TRUE(mgr.Sim().IsSimRunning());
    // Stopped, but the library does not come back to see the stop flag.
    emul.Hold();
    ASSERT_TRUE(emul.WaitHeld());
    mgr.Sim().ToggleSimulation();
    Mark();
    // Makes a bar and destroys it again, touches no link, and leaves the library at one emulInit.
    mgr.Sim().ToggleSimulation();
    EXPECT_FALSE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(LinkLog().empty());
    EXPECT_EQ(Bar(), (std::vector<std::string>{"Create  20 100 0 0", "Destroy"}));
    emul.Release();
    EXPECT_TRUE(WorkerEnds());
    EXPECT_EQ(emul.Inits(), 1);
}

TEST_F(workspace_sim_control, AStaleStopFlagOrErrorDoesNotStopTheNextStart)
{
    Seat(SimScenario(706));
    mgr.Setup().SetPanelType(706);
    // A stop request and error 39 set before the start must both be cleared by the start, or the
    // worker would end at once.
    mgr.Sim().SimBridge().RequestStop();
    SetCommandError(mgr.Error(), 39);
    mgr.Sim().ToggleSimulation();
    ASSERT_TRUE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(emul.WaitRuns(3));
    EXPECT_TRUE(mgr.Sim().SimBridge().IsRunning());
    Mark();
    mgr.Sim().ToggleSimulation();
    const std::vector<std::string> link = LinkLog();
    // The stop still goes through the panel, reading RFFFE02.
    EXPECT_NE(std::find(link.begin(), link.end(), "RFFFE02"), link.end());
    EXPECT_TRUE(WorkerEnds());
}

TEST_F(workspace_sim_control, AWorkerThatEndedOnItsOwnIsStoppedByThePoll)
{
    Seat(SimScenario(706));
    mgr.Setup().SetPanelType(706);
    {
        // It loads, so the start goes on; its worker ends at once.
        ScopedEnv noRun("ORVTOOL_EMUL", EmulKit::Path(Variant::NoRun).c_str());
        mgr.Sim().ToggleSimulation();
    }
    // The start still counts as running after its worker has ended, until a poll sees that.
    EXPECT_TRUE(mgr.Sim().IsSimRunning());
    ASSERT_TRUE(WorkerEnds());
    Mark();
    // The poll stops the simulation: one error box and the same link sequence a normal stop
    // writes.
    EXPECT_FALSE(mgr.Sim().PollSimulation());
    EXPECT_FALSE(mgr.Sim().IsSimRunning());
    const std::vector<UiCall> boxes = ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "DLL Function 'emulRun' is unknown !!!");
    EXPECT_EQ(LinkLog(),
              (std::vector<std::string>{"start 115200", "V", "RFFFE02", "X", "M0123F56789ABCDEF012345670100", "end"}));
    // A second poll stays false and does not start anything again.
    EXPECT_FALSE(mgr.Sim().PollSimulation());

    mgr.Sim().ToggleSimulation();
    EXPECT_TRUE(mgr.Sim().IsSimRunning());
    EXPECT_TRUE(emul.WaitRuns(1));
    EXPECT_TRUE(mgr.Sim().PollSimulation());
    mgr.Sim().ToggleSimulation();
}

TEST_F(workspace_sim_control, GetSimWordMovesTheBarOnlyWhileActive)
{
    mgr.Sim().SetSimWord(3, 0x4242);
    // Before any start the word reads 0, even though it was just set.
    EXPECT_EQ(mgr.Sim().GetSimWord(3), 0);
    Start706();
    ASSERT_TRUE(emul.WaitRuns(3));
    ui.ClearCalls();
    EXPECT_EQ(mgr.Sim().GetSimWord(3), 0x4242);
    const std::vector<std::string> bar = Bar();
    ASSERT_EQ(bar.size(), 1u);
    // One bar move per read while the simulation is active; after a stop, reads give 0 and move
    // nothing.
    EXPECT_EQ(bar[0].rfind("SetPos ", 0), 0u);
    mgr.Sim().ToggleSimulation();
    ui.ClearCalls();
    EXPECT_EQ(mgr.Sim().GetSimWord(3), 0);
    EXPECT_TRUE(Bar().empty());
}

TEST_F(workspace_sim_control, TheProgramEndJoinsTheWorker)
{
    std::vector<int> ended;
    // The callback stands in for ending the process, and 50ms bounds the wait for the worker at
    // the program's end.
    mgr.Sim().SetSimProcessEnd([&](int code) { ended.push_back(code); }, 50ms);
    Start706();
    ASSERT_TRUE(emul.WaitRuns(1));
    // The worker returns within the bound, so it is joined, its exit runs once, and the callback
    // is never called.
    mgr.Sim().EndApplication();
    EXPECT_FALSE(mgr.Sim().IsSimRunning());
    EXPECT_FALSE(mgr.Sim().SimBridge().IsRunning());
    EXPECT_EQ(emul.Exits(), 1);
    EXPECT_TRUE(ended.empty());
}

TEST_F(workspace_sim_control, ALibraryThatDoesNotReturnEndsTheProcess)
{
    std::vector<int> ended;
    mgr.Sim().SetSimProcessEnd([&](int code) { ended.push_back(code); }, 50ms);
    Start706();
    emul.Hold();
    ASSERT_TRUE(emul.WaitHeld());
    // The held library cannot return, so after 50ms the callback is called with 0 and the worker
    // is still running.
    mgr.Sim().EndApplication();
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(mgr.Sim().SimBridge().IsRunning());
    // Releasing the library lets the worker end, and the library's exit still runs once.
    emul.Release();
    EXPECT_TRUE(WorkerEnds());
    EXPECT_EQ(emul.Exits(), 1);
}

} // namespace
} // namespace orv
