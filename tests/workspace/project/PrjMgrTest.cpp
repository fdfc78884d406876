// The workspace object on a copy of the shipped program directory: start-up,
// the start selection's checks, a failed start and the tool configuration.
#include "workspace/project/PrjMgr.h"

#include "model/core/CatalogueIds.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/UiServices.h"
#include "model/project/CharSet.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/Fon.h"
#include "model/project/FrmCfg.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "support/ConfigKit.h"
#include "support/FktBuilders.h"
#include "support/ScriptedUi.h"
#include "support/StartSelRows.h"
#include "support/TempDir.h"
#include "tools/cfggen/DrvBuilders.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// A catalogue text with its one argument, as a box shows it.
std::string PrjMgrTestText(int id, const std::string& arg)
{
    // Loads the catalogue text and fills in only the first "%s"; a text without one comes back
    // unchanged and the argument is dropped. For a text "a %s b" and "X" the result is "a X b".
    std::string text = LoadLangString(static_cast<uint32_t>(id));
    const size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, arg);
}

// Every file below dir with its bytes and modification time.
using PrjMgrTestFiles = std::map<std::string, std::pair<std::string, fs::file_time_type>>;
// Keyed by the path string, so two snapshots compare as maps regardless of the order the directory
// walk yields. Keeping the modification time next to the bytes means a file rewritten with
// identical contents still counts as changed.
PrjMgrTestFiles PrjMgrTestSnapshot(const std::string& dir)
{
    PrjMgrTestFiles files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Directories and other non-regular entries carry no bytes to compare, so only regular
        // files enter the snapshot.
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The stream is binary and read through istreambuf_iterator, so line ends and any byte
        // stay exactly as stored; {} is the end-of-stream iterator.
        files[entry.path().string()] = {std::string(std::istreambuf_iterator<char>(in), {}), entry.last_write_time()};
    }
    return files;
}

// The sections of a tool configuration file by name, each with its bytes.
std::map<std::string, std::string> PrjMgrTestSections(const std::string& ini)
{
    // Lines before the first header collect under the empty name, and a name that occurs twice
    // gathers both sections' lines in one entry.
    std::map<std::string, std::string> sections;
    std::string name;
    // Each line keeps its own terminator, so joining a map's values in file order gives back the
    // file's bytes. For "a\n[X]\nk=1\n" the result is {"": "a\n", "X": "[X]\nk=1\n"}.
    for (size_t at = 0; at < ini.size();) {
        size_t end = ini.find('\n', at);
        // end points one past the '\n', so the newline belongs to the line; a last line without
        // one runs to the end of the text.
        end = end == std::string::npos ? ini.size() : end + 1;
        const std::string line = ini.substr(at, end - at);
        if (!line.empty() && line[0] == '[')
            name = line.substr(1, line.find(']') - 1);
        sections[name] += line;
        at = end;
    }
    return sections;
}

// The kit first, so that the workspace reads its directory; the UI last, so
// that its check of unused answers runs after the rest went.
class PrjMgrKit : public testing::Test {
protected:
    // The constructor body runs only after every member, the workspace object included, is built.
    // So mgr exists before the selection database is opened and before the frame is given sel; the
    // tests then call Init themselves.
    PrjMgrKit()
    {
        frame.SetLogLevel(3);
        EXPECT_TRUE(sel.OpenDb(kit.Home()));
        frame.SetStartSel(&sel);
    }

    // Every Box call, in the order shown, as catalogue id and the full text.
    std::vector<std::pair<int, std::string>> Boxes() const
    {
        std::vector<std::pair<int, std::string>> boxes;
        for (const UiCall& call : ui.CallsOf(UiCall::Kind::Box))
            boxes.emplace_back(call.id, call.text);
        return boxes;
    }
    bool Logged(const std::string& line) const
    {
        // A substring match against any log line, so a caller may pass only the distinctive part
        // of a message.
        const auto logs = ui.TextsOf(UiCall::Kind::LogAppend);
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& text) { return text.find(line) != std::string::npos; });
    }
    // The log lines from the first that holds each of lines, in this order.
    bool LoggedInOrder(const std::vector<std::string>& lines) const
    {
        const auto logs = ui.TextsOf(UiCall::Kind::LogAppend);
        auto at = logs.begin();
        for (const std::string& line : lines) {
            // Each search starts one past the previous hit, so two entries never match the same
            // line. An empty list is true.
            at = std::find_if(at, logs.end(),
                              [&](const std::string& text) { return text.find(line) != std::string::npos; });
            if (at == logs.end())
                return false;
            ++at;
        }
        return true;
    }
    // The panel's first offered PLC type and driver; 755 as the dialog
    // hands it over, 47 with the international display.
    bool SelectOffered(int devId, bool sim = false)
    {
        // FirstOffered gives the PLC type and driver the database offers first for this device.
        const OfferedChoice offered = FirstOffered(sel.Db(), devId);
        return Select(devId == 755 ? 47 : devId, offered.spsId, offered.drvId, devId == 755, sim);
    }
    // A selection as the dialog's OK hands it over.
    bool Select(int devType, int spsType, int drvNo, bool intl = false, bool sim = false)
    {
        // The setters only stage the choice; Startselection applies it and its result is returned.
        // Each setter must run before it, since the apply reads all five.
        mgr.Setup().SetPanelType(devType);
        mgr.Setup().SetPlcType(spsType);
        mgr.Setup().SetDrvNum(drvNo);
        mgr.Setup().SetIntlDisplay(intl);
        mgr.Setup().SetSimDrvBound(sim);
        return mgr.Setup().Startselection();
    }

    // Members are built in this order and destroyed in reverse: mgr goes first, and ui goes last
    // once everything that may still show or log through it is gone.
    ScriptedUi ui;
    // Registers ui as the UI services for the fixture's lifetime, so boxes and log lines from the
    // code under test land in ui's call list.
    ScopedUiServices uiReg{ui};
    ConfigKit kit;
    CFrameState frame;
    // Registers frame as the main frame for as long as the fixture lives.
    ScopedMainFrame frameReg{frame};
    CStartSel sel;
    CPrjMgr mgr{frame, sel};
};

// Runs before Init, so every value here is what the constructor alone leaves in place.
TEST_F(PrjMgrKit, ConstructorDefaults)
{
    const EnvSettings& env = mgr.Workspace().Env();
    const struct {
        const char* field;
        long value;
        long expected;
    } cases[] = {
        {"REQUEST_INTERVAL", env.requestInterval, 30},
        {"LINK_COM", mgr.Workspace().Env().linkCom, 0},
        {"SIM_COM", mgr.Workspace().Env().simCom, 0},
        {"LPT", env.lpt, 1},
        {"PAPERLEN", env.paperLen, 60},
        {"PRINT_HEAD", env.printHead, 1},
        {"ARC_ORV_ID", env.arcOrvId, 2},
        {"panel type", mgr.Setup().GetChoice().devType, 14},
        {"PLC type", mgr.Setup().GetChoice().spsType, 33},
        {"driver", mgr.Setup().GetChoice().drvNo, 5},
        {"offset", mgr.Setup().GetChoice().offset, 0},
        {"length", mgr.Setup().GetChoice().length, 256},
        {"DB", mgr.Setup().GetChoice().db, 0},
        {"international", mgr.Setup().IsIntlDisplay(), 0},
        {"simulation bound", mgr.Workspace().IsSimDrvBound(), 0},
        {"abort code", mgr.Setup().GetAbortCode(), 0},
        {"unreadable", mgr.Setup().IsCfgUnreadable(), 0},
        {"initial load", mgr.Setup().IsInitialLoadDone(), 0},
        {"last error", mgr.Error().Code(), 0},
        {"link errors", mgr.Workspace().GetLinkErrors(), 0},
        {"root", mgr.GetPrjData() != nullptr, 0},
        {"character set", mgr.GetCharSet() != nullptr, 0},
    };
    // Each row is compared as long, so flags and pointer checks share one table with the numeric
    // settings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.value, c.expected);
    }
    // Every path is derived from the kit's home: configuration below CFG/ORV/, projects below
    // DATA/.
    EXPECT_EQ(frame.GetWorkspace(), &mgr.Workspace());
    EXPECT_EQ(mgr.Workspace().GetCfgDir(), kit.Home() + "CFG/ORV/");
    EXPECT_EQ(mgr.Workspace().GetIniFile(), kit.CfgPath("ORVPRO.INI"));
    EXPECT_EQ(mgr.Workspace().GetCfgFile(), kit.CfgPath("ORVPRO.CFG"));
    EXPECT_EQ(mgr.Workspace().GetPrjDir(), kit.Home() + "DATA/");
}

TEST_F(PrjMgrKit, SimDriverBoundTakesItsDriverAndPlc)
{
    // Setting the flag alone, without Startselection, already switches the choice's driver and PLC
    // type and logs that the simulation driver is bound.
    mgr.Setup().SetSimDrvBound(true);
    EXPECT_EQ(mgr.Setup().GetChoice().drvNo, 78);
    EXPECT_EQ(mgr.Setup().GetChoice().spsType, 49);
    EXPECT_TRUE(Logged("Simulationstreiber wird an Projekt gebunden"));
}

TEST_F(PrjMgrKit, CheckCfgFilesSeedsAnEmptyStateDirectoryOnce)
{
    TempDir state;
    // The four-argument constructor separates the program directory (kit.Home()) from a state
    // directory that receives the run's writes.
    CPrjMgr m(frame, sel, kit.Home(), state.Path());
    const std::string seeded = state.File("CFG/ORV/ORVPRO.INI");
    // The first check copies the installed ORVPRO.INI into the empty state directory and points
    // the workspace at the copy.
    EXPECT_TRUE(m.Setup().CheckCfgFiles());
    EXPECT_EQ(m.Workspace().GetIniFile(), seeded);
    EXPECT_EQ(state.Read("CFG/ORV/ORVPRO.INI"), kit.Read("ORVPRO.INI"));
    const std::string own = "[ENVIRONMENT]\r\nLINK_COM=2\r\n";
    state.Write("CFG/ORV/ORVPRO.INI", own);
    // A state file that already exists is kept as it is; only an absent one is seeded.
    EXPECT_TRUE(m.Setup().CheckCfgFiles());
    EXPECT_EQ(state.Read("CFG/ORV/ORVPRO.INI"), own);
    EXPECT_TRUE(Boxes().empty());
    // Neither seeded nor installed: the box names the state directory's file.
    fs::remove(seeded);
    kit.Remove("ORVPRO.INI");
    // Each failing call shows one box. With both installed files gone the second call names the
    // installed ORVPRO.CFG, while the first named the state directory's INI.
    EXPECT_FALSE(m.Setup().CheckCfgFiles());
    kit.Remove("ORVPRO.CFG");
    EXPECT_FALSE(m.Setup().CheckCfgFiles());
    const int box = static_cast<int>(msg::kDateiKannNichtGeoeffnetWerden);
    EXPECT_EQ(Boxes(), (std::vector<std::pair<int, std::string>>{
                           {box, PrjMgrTestText(box, seeded)}, {box, PrjMgrTestText(box, kit.CfgPath("ORVPRO.CFG"))}}));
}

// A program directory that only root could write: every write of a run
// lands in the state directory, and the installed files keep their bytes
// and times.
TEST_F(PrjMgrKit, SeparateStateDirectoryTakesEveryWrite)
{
    TempDir state;
    // Taken before the workspace is built, so the comparison after the block covers everything the
    // run could have touched below the program directory.
    const PrjMgrTestFiles installed = PrjMgrTestSnapshot(kit.Home());
    // The frame reloads its screen font from the process's own directories.
    frame.SetStartSel(nullptr);
    {
        CPrjMgr m(frame, sel, kit.Home(), state.Path());
        // Init on the separate-state workspace must finish, and its project directory then lies
        // below the state directory.
        ASSERT_EQ(m.Setup().Init(), StepResult::Done);
        EXPECT_EQ(m.Workspace().GetPrjDir(), state.Path() + "DATA/");
        const OfferedChoice offered = FirstOffered(sel.Db(), 706);
        m.Setup().SetPanelType(706);
        m.Setup().SetPlcType(offered.spsId);
        m.Setup().SetDrvNum(offered.drvId);
        ASSERT_TRUE(m.Setup().Startselection());
        // The project-loaded flag makes SaveCfg record the root's path as ORV_FILE, which the INI
        // check below looks for.
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        m.GetPrjData()->SetPath(state.File("DATA/DEMO.orv"));
        m.Setup().SaveCfg();
        EXPECT_TRUE(m.Setup().WriteFontFile());
        const std::string ini = state.Read("CFG/ORV/ORVPRO.INI");
        EXPECT_NE(ini.find("ORV=ORV706"), std::string::npos) << ini;
        EXPECT_NE(ini.find("ORV_FILE=\"" + state.File("DATA/DEMO.orv") + "\""), std::string::npos) << ini;
        EXPECT_TRUE(fs::exists(state.File("CFG/ORV/TM~ALT.FON")));
        EXPECT_TRUE(Boxes().empty());
    }
    // The test's own directories may lie below the program directory.
    PrjMgrTestFiles after = PrjMgrTestSnapshot(kit.Home());
    // Entries under the state directory are new by design and are dropped before comparing.
    std::erase_if(after, [&](const auto& file) { return file.first.rfind(state.Path(), 0) == 0; });
    // Each remaining file must exist in the first snapshot with the same bytes and time; together
    // with the size check this catches files added, changed or removed.
    for (const auto& [path, file] : after)
        EXPECT_TRUE(installed.count(path) && installed.at(path) == file) << path;
    EXPECT_EQ(after.size(), installed.size());
}

// The panel font by the selected device's font name; a name without a
// panel font writes nothing. The frame then reloads its screen font.
TEST_F(PrjMgrKit, WriteFontFileByTheDevicesFontName)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    {
        // The block ends the database handle's life before any case reads the devices, with device
        // 43's font name set to one that has no panel font.
        CSelDb db;
        StartSelRows(db, kit.Home() + "startsel.db", false).Exec("UPDATE Devices SET FntNam = 'xyz' WHERE DevId = 43");
    }
    const struct {
        int devId;
        const char* written; // null: none
        const char* installed;
    } cases[] = {{14, "TM~ALT.FON", "ALT.FON"},
                 {706, "TM~706.FON", "706.FON"},
                 {755, "TM~INT.FON", "INT.FON"},
                 {43, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devId);
        // All three panel fonts are removed before each case, so what is present afterwards comes
        // from this call alone.
        for (const char* name : {"TM~ALT.FON", "TM~706.FON", "TM~INT.FON"})
            kit.Remove(name);
        const OfferedChoice offered = FirstOffered(sel.Db(), c.devId);
        // With the font name xyz the frame's reload fails on both names; the two fatal messages
        // are announced to the scripted UI beforehand so they count as expected.
        if (!c.written) {
            ui.ExpectFatal("FATAL: could not load screen font " + kit.CfgPath("xyz.fon"));
            ui.ExpectFatal("FATAL: could not load screen font " + kit.CfgPath("TM~xyz.fon"));
        }
        ASSERT_TRUE(sel.SetOrvVals("ORVPRO", c.devId, offered.spsId, offered.drvId, 0, 0, 256));
        // Unloading first means a non-null screen font afterwards proves that WriteFontFile made
        // the frame reload it.
        frame.UnloadFon();
        ui.ClearCalls();
        EXPECT_TRUE(mgr.Setup().WriteFontFile());
        std::vector<std::string> present;
        for (const char* name : {"TM~ALT.FON", "TM~706.FON", "TM~INT.FON"})
            if (kit.Exists(name))
                present.emplace_back(name);
        if (c.written) {
            EXPECT_EQ(present, std::vector<std::string>{c.written});
            // The written panel font is a byte copy of the installed one named in the table.
            EXPECT_EQ(kit.Read(c.written), kit.Read(c.installed));
            EXPECT_TRUE(LoggedInOrder({std::string("WriteFontdatei ") + c.written}));
            EXPECT_NE(frame.GetScreenFon(), nullptr);
        } else {
            EXPECT_TRUE(present.empty());
            EXPECT_FALSE(Logged("WriteFontdatei"));
        }
    }
}

// A font file that cannot be written is no success: the font says why.
TEST_F(PrjMgrKit, WriteFontFileReportsAFileItCouldNotWrite)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    ASSERT_TRUE(SelectOffered(14));
    kit.Remove("TM~ALT.FON");
    // A directory in the font file's place makes the write fail without touching permissions.
    fs::create_directories(kit.CfgPath("TM~ALT.FON"));
    ui.ClearCalls();
    // What stands in the file's place is no font either.
    ui.ExpectFatal("FATAL: could not load screen font " + kit.CfgPath("TM~ALT.FON"));
    EXPECT_FALSE(mgr.Setup().WriteFontFile());
    EXPECT_TRUE(Logged("Font file " + kit.CfgPath("TM~ALT.FON") + " not written"));
    // The directory is removed so the kit's configuration holds only files again.
    fs::remove_all(kit.CfgPath("TM~ALT.FON"));
}

TEST_F(PrjMgrKit, LogFirmwareNamesTheFormFileVersionAndDate)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    ASSERT_TRUE(SelectOffered(706));
    ui.ClearCalls();
    mgr.Setup().LogFirmware();
    // Exactly one log line, built from the 706 form file's name, version and date.
    EXPECT_EQ(ui.TextsOf(UiCall::Kind::LogAppend), std::vector<std::string>{"ORV706.FRM Version 999.0 vom 26.01.01"});
}

TEST_F(PrjMgrKit, InitBuildsTheWorkspaceWithoutAWord)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(mgr.IsBuilt());
    EXPECT_EQ(GetPrjData(), mgr.GetPrjData());
    EXPECT_EQ(GetDevCfg(), mgr.GetDrvCfg());
    EXPECT_EQ(mgr.Setup().GetAbortCode(), 0);
    EXPECT_TRUE(Logged("Startselection OK"));
    // The selection object and the setup's choice agree on device, PLC type and length after Init.
    EXPECT_EQ(sel.GetSelection().q.devId, mgr.Setup().GetChoice().devType);
    EXPECT_EQ(sel.GetSelection().q.spsId, mgr.Setup().GetChoice().spsType);
    EXPECT_EQ(sel.GetSelection().dwLength, mgr.Setup().GetChoice().length);
    EXPECT_NE(mgr.GetPrjData()->GetFwVarSource(), nullptr);
    // The scan marked what the shipped libraries hold.
    EXPECT_TRUE(mgr.GetDrvCfg()->GetDrvAvail(14, mgr.Setup().GetChoice().drvNo));
    for (int family = 1; family <= 3; ++family)
        EXPECT_NE(frame.GetFon(family), nullptr) << family;
    // The driver file is the library the driver configuration names for the current panel type,
    // resolved in the configuration directory.
    EXPECT_EQ(mgr.Workspace().GetDrvFile(), kit.CfgPath(mgr.GetDrvCfg()->DrvLibName(mgr.Setup().GetPanelType())));
}

TEST_F(PrjMgrKit, InternationalVariantSurvivesARestart)
{
    const std::string ini = kit.Read("ORVPRO.INI");
    const size_t at = ini.find("ORV=");
    ASSERT_NE(at, std::string::npos);
    // Replaces only the value of the first ORV= line and keeps its "\r\n"; the line must end in
    // "\r\n", since without one the search yields npos and substr throws.
    std::string changed = ini.substr(0, at) + "ORV=ORV0755" + ini.substr(ini.find("\r\n", at));
    kit.Write("ORVPRO.INI", changed);
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // Stored as 755, the selection becomes panel type 47 with the international display and
    // variant 1, and the restart leaves the INI line as it was written.
    EXPECT_EQ(sel.GetDevId(), 755);
    EXPECT_EQ(mgr.Setup().GetPanelType(), 47);
    EXPECT_TRUE(mgr.Setup().IsIntlDisplay());
    EXPECT_EQ(mgr.GetPrjData()->GetVariant(), 1);
    EXPECT_NE(kit.Read("ORVPRO.INI").find("ORV=ORV0755"), std::string::npos);
}

// Everything a caller may do after a failed start answers "nothing done",
// shows nothing, logs nothing and writes nothing.
void ExpectNothingDone(CPrjMgr& mgr, const ScriptedUi& ui, const ConfigKit& kit)
{
    // The INI bytes and the UI call count are taken first, so any write or any box, log line or
    // fatal from the cases below shows up as a difference.
    const std::string ini = kit.Read("ORVPRO.INI");
    const size_t calls = ui.Calls().size();
    const std::string src = kit.Home() + "DATA/DEMO.orv";
    // Wraps an operation without a result into one that returns 0. The inner lambda keeps its own
    // copy of op, so the temporary std::function built at each call site may end before the case
    // runs.
    const auto done = [](const std::function<void()>& op) {
        return [op] {
            op();
            return 0L;
        };
    };
    const struct {
        const char* op;
        std::function<long()> call;
        long nothing;
    } cases[] = {
        {"IsBuilt", [&] { return long{mgr.IsBuilt()}; }, 0},
        {"GetPrjData", [&] { return long{mgr.GetPrjData() != nullptr}; }, 0},
        {"GetSpsPar", [&] { return long{mgr.GetSpsPar() != nullptr}; }, 0},
        {"GetDrvCfg", [&] { return long{mgr.GetDrvCfg() != nullptr}; }, 0},
        {"GetFktCfg", [&] { return long{mgr.GetFktCfg() != nullptr}; }, 0},
        {"GetFrmCfg", [&] { return long{mgr.GetFrmCfg() != nullptr}; }, 0},
        {"GetCharSet", [&] { return long{mgr.GetCharSet() != nullptr}; }, 0},
        {"the root below", [] { return long{GetPrjData() != nullptr}; }, 0},
        {"the PLC parameters below", [] { return long{GetSpsPar() != nullptr}; }, 0},
        {"the driver configuration below", [] { return long{GetDevCfg() != nullptr}; }, 0},
        {"Startselection", [&] { return long{mgr.Setup().Startselection()}; }, 0},
        {"GetAbortCode", [&] { return long{mgr.Setup().GetAbortCode()}; }, 0},
        {"WriteFontFile", [&] { return long{mgr.Setup().WriteFontFile()}; }, 0},
        {"CheckPrjDriver", [&] { return long{mgr.Loader().CheckPrjDriver(src) == CPrjLoad::DrvCheck::Stop}; }, 1},
        {"LoadPrjDriver", done([&] { mgr.Loader().LoadPrjDriver(); }), 0},
        {"LoadPrjFkt", done([&] { mgr.Loader().LoadPrjFkt(); }), 0},
        {"SavePrjDriver", [&] { return long{mgr.Loader().SavePrjDriver()}; }, 0},
        {"SavePrjFkt", [&] { return long{mgr.Loader().SavePrjFkt()}; }, 0},
        {"SaveCfg", done([&] { mgr.Setup().SaveCfg(); }), 0},
        {"LogFirmware", done([&] { mgr.Setup().LogFirmware(); }), 0},
        {"PrjBundle::Reset", done([&] { mgr.Bundle().Reset(); }), 0},
        {"GetDrvFile", [&] { return static_cast<long>(mgr.Workspace().GetDrvFile().size()); }, 0},
        {"GetFormFile", [&] { return static_cast<long>(mgr.Workspace().GetFormFile().size()); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(c.call(), c.nothing);
    }
    // No case may have shown, logged or raised anything.
    EXPECT_EQ(ui.Calls().size(), calls);
    EXPECT_EQ(kit.Read("ORVPRO.INI"), ini);
    // No project directory may have been created by any case.
    EXPECT_FALSE(fs::exists(kit.Home() + "DATA"));
}

TEST_F(PrjMgrKit, MissingFontStopsTheStart)
{
    const char* const fonts[] = {"ALT.FON", "706.FON", "INT.FON"};
    for (int missing = 0; missing < 3; ++missing) {
        const char* font = fonts[missing];
        SCOPED_TRACE(font);
        // A fresh configuration copy per missing font, so each round starts from the full set
        // minus one file.
        ConfigKit other;
        other.Remove(font);
        ui.ClearCalls();
        CStartSel otherSel;
        CPrjMgr m(frame, otherSel);
        // The start fails and shows exactly one box naming the missing font's path.
        EXPECT_EQ(m.Setup().Init(), StepResult::Failed);
        const int box = static_cast<int>(msg::kDateiKannNichtGeoeffnetWerden);
        EXPECT_EQ(Boxes(), (std::vector<std::pair<int, std::string>>{{box, PrjMgrTestText(box, other.CfgPath(font))}}));
        // The frame holds the fonts before the missing one; the later ones
        // were not tried.
        for (int family = 1; family <= 3; ++family) {
            const CFon* fon = frame.GetFon(family);
            EXPECT_EQ(fon != nullptr, family <= missing) << family;
            EXPECT_TRUE(!fon || fon->HasFont()) << family;
        }
        ExpectNothingDone(m, ui, other);
    }
}

TEST_F(PrjMgrKit, MissingConfigurationFileStopsTheStart)
{
    // Either configuration file missing fails the start the same way: the open box naming it, then
    // the internal error box.
    for (const char* file : {"ORVPRO.CFG", "ORVPRO.INI"}) {
        SCOPED_TRACE(file);
        ConfigKit other;
        other.Remove(file);
        ui.ClearCalls();
        CStartSel otherSel;
        CPrjMgr m(frame, otherSel);
        EXPECT_EQ(m.Setup().Init(), StepResult::Failed);
        const int box = static_cast<int>(msg::kDateiKannNichtGeoeffnetWerden);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], std::make_pair(box, PrjMgrTestText(box, other.CfgPath(file))));
        EXPECT_EQ(boxes[1].first, static_cast<int>(msg::kInternalError));
        EXPECT_NE(boxes[1].second.find("Configfiles not found"), std::string::npos);
        ExpectNothingDone(m, ui, other);
    }
}

TEST_F(PrjMgrKit, UnreadableToolConfigurationIsWrittenAnewWithTheOldKept)
{
    // Damaged by its REQUEST_INTERVAL value and its empty ORV=; KEEP is a key the fresh file is
    // not expected to carry over.
    const std::string damaged = "[ENVIRONMENT]\r\nREQUEST_INTERVAL=\xEE\r\n[CONFIGURATION]\r\nORV=\r\nKEEP=1\r\n";
    kit.Write("ORVPRO.INI", damaged);
    // Init still finishes, the unreadable flag is cleared afterwards, and the old bytes survive as
    // ORVPRO.IN$, a name the log mentions.
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    EXPECT_FALSE(mgr.Setup().IsCfgUnreadable());
    EXPECT_EQ(kit.Read("ORVPRO.IN$"), damaged);
    const std::string fresh = kit.Read("ORVPRO.INI");
    EXPECT_NE(fresh, damaged);
    EXPECT_NE(fresh.find("[CONFIGURATION]"), std::string::npos);
    EXPECT_TRUE(Logged("ORVPRO.IN$"));
}

TEST_F(PrjMgrKit, DestructionLeavesTheFrameEmpty)
{
    {
        // A selection object of its own, opened on the kit, so the workspace's destruction is
        // observed apart from the fixture's mgr.
        CStartSel otherSel;
        ASSERT_TRUE(otherSel.OpenDb(kit.Home()));
        CPrjMgr m(frame, otherSel);
        ASSERT_EQ(m.Setup().Init(), StepResult::Done);
        const OfferedChoice offered = FirstOffered(otherSel.Db(), 706);
        m.Setup().SetPanelType(706);
        m.Setup().SetPlcType(offered.spsId);
        m.Setup().SetDrvNum(offered.drvId);
        ASSERT_TRUE(m.Setup().Startselection());
        m.GetPrjData()->SetPath(kit.Home() + "DATA/DEMO.orv");
        m.Bundle().Reset();
        EXPECT_EQ(frame.GetWorkspace(), &m.Workspace());
    }
    // Leaving the scope unloads every font family, clears the frame's workspace and clears the
    // global project root.
    for (int family = 1; family <= 3; ++family)
        EXPECT_EQ(frame.GetFon(family), nullptr) << family;
    EXPECT_EQ(frame.GetWorkspace(), nullptr);
    EXPECT_EQ(GetPrjData(), nullptr);
}

// How a case changes one file of the configuration directory; the file is
// restored after the case.
struct ApplyEdit {
    // None leaves the file alone, Remove deletes it, Replace writes bytes in its place; the loop
    // restores the old bytes after every non-None case.
    enum class Kind { None, Remove, Replace };
    Kind kind = Kind::None;
    const char* file = nullptr;
    std::string bytes;
};

struct ApplyCase {
    const char* name;
    int devId; // 755: 47 with the international display
    int spsType;
    // Also used for spsType: -1 asks for the database's first offer.
    int drvNo; // -1 each: the first the database offers
    ApplyEdit edit;
    bool sim;
    // Expected from GetAbortCode; Startselection must succeed exactly when this is 0.
    uint16_t abort;
    std::vector<std::pair<int, std::string>> boxes; // id and a part of the text
    std::vector<std::string> logs;                  // in this order
    const char* drvFile;                            // null: none chosen
    const char* formFile;
    // True when the driver configuration holds a driver name after the apply.
    bool header; // the driver's header read
    bool fktUsed;
    const char* iniPanel; // the panel CONFIGURATION names; null: the file as before
};

TEST_F(PrjMgrKit, StartSelectionApply)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    const CfgChoice start = mgr.Setup().GetChoice();
    ASSERT_EQ(start.devType, 14);
    // A standard function file with a 40-byte body, registered in slot 0, is what the fktUsed
    // column checks against.
    FktDosFile std014;
    std014.name = "STD014.FKT";
    std014.body = std::string(40, 'B');
    kit.Write("STD014.FKT", std014.Build());
    mgr.Workspace().SetStdFktPath(0, kit.CfgPath("STD014.FKT"));
    const std::string frm = kit.Read("ORV706.FRM");
    // The name at 6, the magic at 4.
    const std::string otherName = std::string(frm).replace(6, 12, "ORV473.FRM  ");
    const std::string badMagic = std::string(frm).replace(4, 2, "\xEE\xEE");
    // A 706-family library with a single entry whose driver file is OTHER.DRV, so the offered
    // driver is not in it.
    Drv706Entry other;
    other.drvFile = "OTHER.DRV";
    const std::string lib706 = other.Build().bytes;
    // A configuration with one section only, so the 043 combination cannot be found.
    const std::string noCombination = "[ORV0014-NONE-NONE]\r\nADR=VAR,0,255,<->\r\n";
    using K = ApplyEdit::Kind;
    const int notAvailable = static_cast<int>(msg::kInternalError);
    const std::string notAvailableText = "This Simulation Driver is not available";
    const int noLib = static_cast<int>(msg::kTreiberBibliothekKonnteNichtGeoeffnet);
    const int noDrv = static_cast<int>(msg::kTreiberNichtInDateiEnthalten);
    // The user is told why the selection did not apply.
    const int noCombo = static_cast<int>(msg::kInternalError);
    const int noForm = static_cast<int>(msg::kFirmwaredateiKannNichtGeoeffnetWerden);
    const int badForm = static_cast<int>(msg::kFirmwaredateiIstBeschaedigt);
    const ApplyCase cases[] = {
        {"the default combination",
         14,
         start.spsType,
         start.drvNo,
         {},
         false,
         0,
         {},
         {"Startselection: ORV:14 SPS:33 DRV:5 Offs:0 Len:256 DB:0", "Font:alt", "Normal Display"},
         "ORV014.DRV",
         nullptr,
         true,
         true,
         "ORV014"},
        {"a combination missing from ORVPRO.CFG",
         43,
         -1,
         -1,
         {K::Replace, "ORVPRO.CFG", noCombination},
         false,
         2,
         {{noCombo, "Kombination der Startauswahl nicht in .CFG File gefunden"}},
         {"Normal Display"},
         "ORV014.DRV",
         nullptr,
         true,
         false,
         "ORV043"},
        {"a missing library",
         36,
         -1,
         -1,
         {K::Remove, "ORV014.DRV", ""},
         false,
         3,
         {{noLib, "ORV014.DRV"}},
         {},
         "ORV014.DRV",
         nullptr,
         false,
         false,
         "ORVlight"},
        {"a driver missing from the 043 family library",
         14,
         33,
         999,
         {},
         false,
         3,
         {{noDrv, "ORV014.DRV"}},
         {},
         "ORV014.DRV",
         nullptr,
         false,
         false,
         "ORV014"},
        {"a driver missing from the 706 family library",
         706,
         -1,
         -1,
         {K::Replace, "ORV706.DRV", lib706},
         false,
         0,
         {{noDrv, "ORV706.DRV"}},
         {"Font:706"},
         "ORV706.DRV",
         "ORV706.FRM",
         false,
         false,
         "ORV706"},
        {"a missing form file",
         706,
         -1,
         -1,
         {K::Remove, "ORV706.FRM", ""},
         false,
         4,
         {{noForm, PrjMgrTestText(noForm, "ORV706.FRM")}},
         {},
         nullptr,
         "ORV706.FRM",
         false,
         false,
         "ORV706"},
        {"another panel's form file",
         706,
         -1,
         -1,
         {K::Replace, "ORV706.FRM", otherName},
         false,
         4,
         {{badForm, PrjMgrTestText(badForm, "ORV706.FRM")}},
         {},
         nullptr,
         "ORV706.FRM",
         false,
         false,
         "ORV706"},
        {"a form file with a wrong magic",
         706,
         -1,
         -1,
         {K::Replace, "ORV706.FRM", badMagic},
         false,
         4,
         {{badForm, PrjMgrTestText(badForm, "ORV706.FRM")}},
         {},
         nullptr,
         "ORV706.FRM",
         false,
         false,
         "ORV706"},
        {"simulation on 14",
         14,
         -1,
         -1,
         {},
         true,
         0,
         {},
         {"Normal Display", "Simulationdrv for MINI"},
         "SIMMINI.DRV",
         nullptr,
         true,
         true,
         nullptr},
        {"simulation on 118",
         118,
         -1,
         -1,
         {},
         true,
         0,
         {},
         {"Simulationdrv for MINI"},
         "SIMMINI.DRV",
         "ORV118.FRM",
         true,
         true,
         nullptr},
        {"simulation on 473",
         473,
         -1,
         -1,
         {},
         true,
         0,
         {},
         {"Simulationdrv for ORV473pe"},
         "SIM473pe.DRV",
         "ORV473.FRM",
         true,
         false,
         nullptr},
        {"simulation on 755",
         755,
         -1,
         -1,
         {},
         true,
         0,
         {},
         {"Font:int", "International Display", "Simulationdrv for MIDI"},
         "SIMMIDI.DRV",
         nullptr,
         true,
         false,
         nullptr},
        {"simulation on 477",
         477,
         -1,
         -1,
         {},
         true,
         3,
         {{notAvailable, notAvailableText}},
         {},
         nullptr,
         nullptr,
         false,
         false,
         nullptr},
        {"simulation on 706",
         706,
         -1,
         -1,
         {},
         true,
         3,
         {{notAvailable, notAvailableText}},
         {},
         nullptr,
         nullptr,
         false,
         false,
         nullptr},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The INI before the case; cases without an iniPanel must leave these bytes untouched.
        const std::string ini = kit.Read("ORVPRO.INI");
        // For Remove and Replace the old bytes are kept here and written back at the end of the
        // case.
        const std::string kept = c.edit.file ? kit.Read(c.edit.file) : "";
        if (c.edit.kind == K::Remove)
            kit.Remove(c.edit.file);
        if (c.edit.kind == K::Replace)
            kit.Write(c.edit.file, c.edit.bytes);
        // Clearing the files, the driver configuration and the function file's used flag means
        // every value checked below comes from this case's apply alone.
        mgr.Workspace().SetDrvFile("");
        mgr.Workspace().SetFormFile("");
        mgr.GetDrvCfg()->Clear();
        mgr.GetFktCfg()->SetUsed(false);
        const OfferedChoice offered = FirstOffered(sel.Db(), c.devId);
        // For a case with -1 the first offered PLC type and driver; for example the 043 case
        // applies whatever FirstOffered gives for device 43.
        const int sps = c.spsType < 0 ? offered.spsId : c.spsType;
        const int drv = c.drvNo < 0 ? offered.drvId : c.drvNo;
        sel.SetOrvVals("ORVPRO", c.devId, sps, drv, 0, 0, 256);
        ui.ClearCalls();
        // 755 is handed over as 47 with the international display, as the dialog does.
        EXPECT_EQ(Select(c.devId == 755 ? 47 : c.devId, sps, drv, c.devId == 755, c.sim), c.abort == 0);
        EXPECT_EQ(mgr.Setup().GetAbortCode(), c.abort);
        const auto shown = Boxes();
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.boxes[i].first);
            // The table gives a part of the box text, so only its presence is checked.
            EXPECT_NE(shown[i].second.find(c.boxes[i].second), std::string::npos) << shown[i].second;
        }
        EXPECT_TRUE(LoggedInOrder(c.logs)) << testing::PrintToString(ui.TextsOf(UiCall::Kind::LogAppend));
        EXPECT_EQ(mgr.Workspace().GetDrvFile(), c.drvFile ? kit.CfgPath(c.drvFile) : "");
        EXPECT_EQ(mgr.Workspace().GetFormFile(), c.formFile ? kit.CfgPath(c.formFile) : "");
        EXPECT_EQ(!mgr.GetDrvCfg()->GetDrvName().empty(), c.header);
        EXPECT_EQ(mgr.GetFktCfg()->IsUsed() != 0, c.fktUsed);
        // A panel in the table means the apply wrote that ORV= line; otherwise neither the apply
        // nor a following SaveCfg may change one byte.
        if (c.iniPanel) {
            EXPECT_NE(kit.Read("ORVPRO.INI").find(std::string("ORV=") + c.iniPanel + "\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(kit.Read("ORVPRO.INI"), ini);
            mgr.Setup().SaveCfg();
            EXPECT_EQ(kit.Read("ORVPRO.INI"), ini);
        }
        if (c.edit.kind != K::None)
            kit.Write(c.edit.file, kept);
    }
}

TEST_F(PrjMgrKit, BundleResetEmptiesTheProjectButKeepsTheChoice)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // A 706 selection, so the driver configuration holds a name that Reset must clear.
    ASSERT_TRUE(Select(706, mgr.Setup().GetChoice().spsType, mgr.Setup().GetChoice().drvNo));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    const uint16_t drvNo = drv.GetDrvNo();
    ASSERT_FALSE(drv.GetDrvName().empty());
    mgr.GetFktCfg()->SetName("FKT");
    mgr.GetPrjData()->SetPath(kit.Home() + "DATA/DEMO.orv");
    mgr.Bundle().Reset();
    EXPECT_TRUE(mgr.GetPrjData()->GetPath().empty());
    EXPECT_TRUE(drv.GetDrvName().empty());
    // Reset clears the project's path, driver name and function file name but keeps the driver
    // number and the PLC type of the choice.
    EXPECT_EQ(drv.GetDrvNo(), drvNo);
    EXPECT_TRUE(mgr.GetFktCfg()->GetName().empty());
    EXPECT_EQ(mgr.GetSpsPar()->GetSpsType(), mgr.Setup().GetChoice().spsType);
}

TEST_F(PrjMgrKit, SaveCfgWritesTheRootsPathAndEveryOtherSectionAsItWas)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // An extra section of the user's own, which SaveCfg must carry over unchanged with every other
    // section.
    kit.Write("ORVPRO.INI", kit.Read("ORVPRO.INI") + "[OWN]\r\nKEY=1\r\n");
    auto others = PrjMgrTestSections(kit.Read("ORVPRO.INI"));
    others.erase("ENVIRONMENT");
    const std::string demo = kit.Home() + "DATA/DEMO.ORV";
    // Surrounded by "\r\n", so the match is a whole ORV_FILE line and not part of a longer one.
    const std::string line = "\r\nORV_FILE=\"" + demo + "\"\r\n";
    // With a project loaded SaveCfg records the root's path and the workspace's project file
    // follows it.
    frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    mgr.GetPrjData()->SetPath(demo);
    mgr.Setup().SaveCfg();
    EXPECT_EQ(mgr.Workspace().GetPrjFile(), demo);
    auto sections = PrjMgrTestSections(kit.Read("ORVPRO.INI"));
    EXPECT_NE(sections["ENVIRONMENT"].find(line), std::string::npos) << sections["ENVIRONMENT"];
    sections.erase("ENVIRONMENT");
    EXPECT_EQ(sections, others);
    // Without a loaded project the last one stays for the next start.
    frame.SetStateFlags(0);
    mgr.GetPrjData()->SetPath(kit.Home() + "DATA/OTHER.ORV");
    mgr.Setup().SaveCfg();
    sections = PrjMgrTestSections(kit.Read("ORVPRO.INI"));
    EXPECT_NE(sections["ENVIRONMENT"].find(line), std::string::npos) << sections["ENVIRONMENT"];
    EXPECT_EQ(sections["ENVIRONMENT"].find("OTHER.ORV"), std::string::npos);
    sections.erase("ENVIRONMENT");
    EXPECT_EQ(sections, others);
}

// As a new user starts: every combination the shipped database offers is
// applied without a word.
TEST_F(PrjMgrKit, ShippedStart)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    EXPECT_TRUE(Boxes().empty());
    // The query chain narrows step by step: application, then each device, each of its PLC types
    // and each driver those offer; -1 lists without choosing.
    CSelQueries q(&sel.Db());
    q.RunApp("ORVPRO");
    q.RunDev(-1);
    // A set removes duplicate triples and orders them by device, PLC type and driver.
    std::set<std::tuple<int, int, int>> offered;
    const size_t devices = q.dev.Names().size();
    for (size_t row = 0; row < devices; ++row) {
        q.RunDev(q.dev.IdAt(static_cast<int>(row)));
        q.RunSps(-1);
        const size_t spsCount = q.sps.Names().size();
        for (size_t s = 0; s < spsCount; ++s) {
            q.RunSps(q.sps.IdAt(static_cast<int>(s)));
            q.RunDrv(-1);
            for (size_t d = 0; d < q.drv.Names().size(); ++d)
                offered.insert({q.devId, q.spsId, q.drv.IdAt(static_cast<int>(d))});
        }
    }
    ASSERT_FALSE(offered.empty());
    std::set<int> panels;
    for (const auto& [devId, spsId, drvId] : offered) {
        SCOPED_TRACE(testing::Message() << devId << "/" << spsId << "/" << drvId);
        const bool intl = devId == 755;
        const int devType = intl ? 47 : devId;
        panels.insert(devId);
        // Every offered triple must apply with abort code 0 and no box.
        EXPECT_TRUE(Select(devType, spsId, drvId, intl));
        EXPECT_EQ(mgr.Setup().GetAbortCode(), 0);
        EXPECT_TRUE(Boxes().empty());
    }
    for (const int devId : panels) {
        // Simulation on 477 and 706 is refused with a box, as the apply table shows, so those
        // panels are left out here.
        if (devId == 477 || devId == 706)
            continue;
        SCOPED_TRACE(devId);
        const bool intl = devId == 755;
        // With simulation bound the setup picks its own driver and PLC type, so 0 is passed for
        // both.
        EXPECT_TRUE(Select(intl ? 47 : devId, 0, 0, intl, true));
        EXPECT_TRUE(Boxes().empty());
    }
}

} // namespace
} // namespace orv
