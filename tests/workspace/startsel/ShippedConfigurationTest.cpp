// The configuration directory the build ships beside the program, read by the
// program's own readers: database, sections, driver libraries, firmware,
// tool settings, and the placeholder mark on every stand-in.
#include "image/drv/DrvFile.h"
#include "image/drv/Placeholder.h"
#include "image/firmware/Firmware.h"
#include "image/firmware/Firmware118.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvTable.h"
#include "model/project/FrmCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "source/config/CfgReader.h"
#include "source/config/CfgSearch.h"
#include "support/ConfigKit.h"
#include "support/FrameWorld.h"
#include "support/TempDir.h"
#include "tools/cfggen/DrvBuilders.h"
#include "tools/cfggen/StartSelBuild.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace fs = std::filesystem;

namespace {

// Gives the font name a device record should carry for a panel's character group; any other group
// maps to an empty string.
const char* FontOf(CharGroup group)
{
    switch (group) {
    case CharGroup::Alt:
        return "alt";
    case CharGroup::F706:
        return "706";
    case CharGroup::Int:
        return "int";
    default:
        return "";
    }
}

// Reads a whole file in binary so the outputs of two generator runs can be compared byte for byte.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The shipped files copied into the fixture's program directory before
// anything could write them.
class ShippedConfiguration : public FrameWorld, public testing::Test {
protected:
    ShippedConfiguration() : FrameWorld(World().Drv().Frm()) {}

    // Copies the shipped files into the fixture directory and opens its database. It then walks
    // app, device, PLC type and driver in that order, because each Run call narrows the next
    // query. -1 lists all rows before a row is chosen.
    void SetUp() override
    {
        ConfigKit::CopyShipped(dir.Path());
        ASSERT_TRUE(sel.OpenDb(dir.Path()));
        // Every panel with its offered PLC types and drivers.
        orv::CSelQueries q(&sel.Db());
        q.RunApp("ORVPRO");
        q.RunDev(-1);
        // The device count and the PLC names are taken before the loops that pick rows, while ids
        // are read with IdAt on each pass.
        const size_t devices = q.dev.Names().size();
        for (size_t row = 0; row < devices; ++row) {
            q.RunDev(q.dev.IdAt(static_cast<int>(row)));
            q.RunSps(-1);
            const auto spsNames = q.sps.Names();
            for (size_t s = 0; s < spsNames.size(); ++s) {
                q.RunSps(q.sps.IdAt(static_cast<int>(s)));
                q.RunDrv(-1);
                // q.devId and q.spsId hold the current selection, and the set drops duplicate
                // pairs.
                for (size_t d = 0; d < q.drv.Names().size(); ++d)
                    offered[q.devId].insert({q.spsId, q.drv.IdAt(static_cast<int>(d))});
            }
        }
    }
    // Joins by plain string concatenation, so the directory string must bring its own trailing
    // separator.
    std::string Cfg(const std::string& name) const { return workspace.GetCfgDir() + name; }

    orv::CStartSel sel;
    // Maps each device id to the set of (PLC type, driver) pairs offered for it.
    std::map<int, std::set<std::pair<int, int>>> offered;
};

TEST_F(ShippedConfiguration, DevicesAgreeWithModelAndReader)
{
    orv::CSelQueries q(&sel.Db());
    q.RunApp("ORVPRO");
    // The ORVPRO app is expected on row 1.
    EXPECT_EQ(q.app.GetRow(), 1);
    q.RunDev(-1);
    // Before a device is chosen, the record equals the fallback record.
    EXPECT_EQ(q.dev.Record(), orv::DevRecord::Fallback());
    ASSERT_EQ(offered.size(), 11u);
    for (const auto& [devId, pairs] : offered) {
        SCOPED_TRACE(devId);
        q.RunDev(devId);
        const orv::DevRecord& dev = q.dev.Record();
        const PanelRow* panel = FindPanel(static_cast<uint16_t>(devId));
        ASSERT_NE(panel, nullptr);
        // Sets the project to the held panel's code, so that GetDspWidth reports that panel's
        // width.
        prj.SetDevType(HeldPanelOf(static_cast<uint16_t>(devId)).code);
        EXPECT_EQ(dev.displayCols, prj.GetDspWidth());
        EXPECT_EQ(dev.displayRows, panel->rows);
        EXPECT_EQ(dev.softkeyCount, panel->functionKeys);
        EXPECT_EQ(dev.fontName, FontOf(panel->charGroup));
        // Only device 706 offers the Hst text kind.
        EXPECT_EQ(dev.Offers(orv::TxtKind::Hst), devId == 706);
        // The display area must lie inside the picture area on both axes.
        EXPECT_LE(dev.displayLeft + dev.displayWidth, dev.pictureWidth);
        EXPECT_LE(dev.displayTop + dev.displayHeight, dev.pictureHeight);
        // PLC type 33 with driver 5, the project manager's default.
        EXPECT_TRUE(pairs.count({33, 5}));
    }
    // Nothing writes the shipped database.
    EXPECT_FALSE(const_cast<orv::CSelDb&>(sel.Db()).ExecScript("DELETE FROM Apps"));
    // No message box may have been shown during any of the checks.
    EXPECT_TRUE(ui.TextsOf(UiCall::Kind::Box).empty());
}

TEST_F(ShippedConfiguration, EveryOfferedPairHasItsSection)
{
    // A fresh search per combination keeps an error in one load from leaking into the next.
    auto find = [&](uint16_t dev, uint16_t spsType, uint16_t drvNo) {
        SCOPED_TRACE(testing::Message() << dev << "-" << spsType << "-" << drvNo);
        CCfgSearch search(workspace, bundle);
        search.LoadCombination(dev, spsType, drvNo);
        EXPECT_TRUE(search.CheckError());
    };
    for (const auto& [devId, pairs] : offered)
        for (const auto& [spsType, drvNo] : pairs)
            find(static_cast<uint16_t>(devId), static_cast<uint16_t>(spsType), static_cast<uint16_t>(drvNo));
    // Binding the simulation driver selects PLC type 49 and driver 78.
    for (uint16_t dev : {14, 36, 43, 47, 118, 163, 167, 473, 755})
        find(dev, 49, 78);
    EXPECT_TRUE(ui.TextsOf(UiCall::Kind::Box).empty());
}

TEST_F(ShippedConfiguration, EveryOfferedDriverIsFoundInItsPanelsLibrary)
{
    auto findIn = [&](uint16_t devId, const std::string& lib, uint16_t drvNo) {
        SCOPED_TRACE(testing::Message() << devId << " " << lib << " " << drvNo);
        const HeldPanel held = HeldPanelOf(devId);
        prj.SetDevType(held.code);
        drv.SetDrvNo(drvNo);
        const std::string out = dir.File("extracted.drv");
        // The panel family picks the reader: the 706 library format or the 043 one.
        if (DrvFamilyOf(FindPanel(devId)->family) == DrvFamily::F706) {
            CDrvLib706 reader(Cfg(lib), bundle);
            EXPECT_TRUE(reader.Find());
            reader.Extract(out);
            EXPECT_TRUE(reader.CheckError());
        } else {
            CDrvLib043 reader(Cfg(lib), bundle);
            EXPECT_TRUE(reader.Find());
            reader.Extract(out);
            EXPECT_TRUE(reader.CheckError());
        }
        // Both the extracted driver and the library it came from must carry the placeholder mark.
        EXPECT_TRUE(IsPlaceholderFile(out));
        EXPECT_TRUE(IsPlaceholderFile(Cfg(lib)));
    };
    for (const auto& [devId, pairs] : offered)
        for (const auto& pair : pairs)
            findIn(static_cast<uint16_t>(devId), drv.DrvLibName(static_cast<uint16_t>(devId)),
                   static_cast<uint16_t>(pair.second));
    // Each simulation library answers for driver 78 under its own name.
    const std::pair<uint16_t, const char*> sims[] = {{14, "SIMMINI.DRV"}, {755, "SIMMIDI.DRV"}, {473, "SIM473pe.DRV"}};
    for (const auto& [devId, file] : sims) {
        // The override names the file directly, and findIn is then given kDrvByFileName in place
        // of a real driver number.
        workspace.SetDrvOverride(file, true);
        findIn(devId, file, kDrvByFileName);
    }
    EXPECT_TRUE(ui.TextsOf(UiCall::Kind::Box).empty());
}

TEST_F(ShippedConfiguration, FirmwarePassesTheReadersChecks)
{
    for (uint16_t devId : {118, 163, 167, 473, 477, 706}) {
        SCOPED_TRACE(devId);
        prj.SetDevType(devId);
        const std::string path = Cfg(frm.FrmFileName());
        EXPECT_TRUE(IsPlaceholderFile(path));
        // The 706 family uses CFirmware, which also checks validity and the file name; the other
        // families use CFirmware118.
        const bool form706 = FindPanel(devId)->family == Family::F706;
        std::unique_ptr<CFirmwareFile> fw;
        if (form706) {
            auto f = std::make_unique<CFirmware>(path, bundle);
            EXPECT_TRUE(f->IsValid());
            EXPECT_TRUE(f->NameMatches());
            fw = std::move(f);
        } else {
            fw = std::make_unique<CFirmware118>(path, bundle);
        }
        // Id, date and system variables are read in turn, and only then is the error state
        // checked.
        fw->ReadId();
        fw->ReadDate();
        fw->ReadSysVars();
        EXPECT_TRUE(fw->CheckError());
        // 477 shares 473's firmware id, so it expects "OG4739990"; device 118, for example,
        // expects "OG1189990".
        const std::string model = devId == 477 ? "473" : std::to_string(devId);
        EXPECT_EQ(frm.GetFrmId(), "OG" + model + "9990");
        EXPECT_FALSE(frm.GetName().empty());
        // Each of the 64 feature bits must be reported as present.
        for (int bit = 0; bit < 64; ++bit)
            EXPECT_TRUE(fw->HasFeature(bit)) << bit;
    }
}

TEST_F(ShippedConfiguration, ToolSettingsReadWithoutError)
{
    CCfgReader reader(workspace, bundle);
    reader.ReadEnvironment();
    CfgChoice choice;
    choice.devType = 706;
    // Although devType is set to 706 before reading, the choice must still compare equal to a
    // default CfgChoice afterward.
    reader.ReadConfiguration(choice);
    EXPECT_TRUE(reader.CheckError());
    EXPECT_EQ(choice, CfgChoice{});
}

TEST(ShippedPlaceholders, MarkOnlyWhereShippedAndRunsAlike)
{
    TempDir dir;
    dir.Write("fixture.drv", Drv043Entry{}.Build().bytes);
    // The mark cut one byte short, a real driver entry and a missing file must all fail the
    // placeholder test.
    dir.Write("cut.drv", std::string(kPlaceholderMark.substr(0, kPlaceholderMark.size() - 1)));
    EXPECT_FALSE(IsPlaceholderFile(dir.File("fixture.drv")));
    EXPECT_FALSE(IsPlaceholderFile(dir.File("cut.drv")));
    EXPECT_FALSE(IsPlaceholderFile(dir.File("missing.drv")));

    // Two runs of the generator give the same bytes.
    for (const char* run : {"a", "b"}) {
        // Runs the generator program on the SQL script into directories a and b, and each run must
        // exit with status 0.
        const std::string cmd = std::string(ORV_CFGGEN) + " " + ORV_STARTSEL_SQL + " " + dir.File(run);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    size_t files = 0;
    // Every regular file under a must match its twin under b; 16 files in all.
    for (const auto& entry : fs::recursive_directory_iterator(dir.File("a"))) {
        if (!entry.is_regular_file())
            continue;
        const fs::path other = fs::path(dir.File("b")) / fs::relative(entry.path(), dir.File("a"));
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(other)) << other;
        ++files;
    }
    EXPECT_EQ(files, 16u);

    // A run over a directory keeps the user's settings file.
    const std::string ini = dir.File("a/CFG/ORV/ORVPRO.INI");
    // Puts user settings in place, then runs the generator again over the same directory.
    std::ofstream(ini, std::ios::binary) << "[ENVIRONMENT]\r\nLPT=2\r\n";
    const std::string cmd = std::string(ORV_CFGGEN) + " " + ORV_STARTSEL_SQL + " " + dir.File("a");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes(ini), "[ENVIRONMENT]\r\nLPT=2\r\n");
}

// A user who tried the program from the build tree has rewritten the settings
// file beside it; the tests' copy of the program directory does not see that.
TEST(ShippedCopy, SettingsFileIsMadeAfreshNotCopied)
{
    TempDir shipped;
    fs::create_directories(shipped.File("CFG/ORV"));
    shipped.Write("startsel.db", "database");
    shipped.Write("CFG/ORV/ORVPRO.CFG", "sections");
    // The shipped settings name a user's own file, which the copy must not carry over.
    shipped.Write("CFG/ORV/ORVPRO.INI", "[ENVIRONMENT]\r\nORV_FILE=\"/home/user/mine.orv\"\r\nORV=ORV706\r\n");
    TempDir home;
    // The database and the sections file are copied as they are, while the settings file is
    // written anew with ORV=ORV014.
    ConfigKit::CopyShippedFrom(shipped.Path(), home.Path());
    const std::string ini = home.Read("CFG/ORV/ORVPRO.INI");
    EXPECT_EQ(ini.find("mine.orv"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ORV=ORV014\r\n"), std::string::npos) << ini;
    EXPECT_EQ(home.Read("CFG/ORV/ORVPRO.CFG"), "sections");
    EXPECT_EQ(home.Read("startsel.db"), "database");
}

// Generators stopped after writing the new database and before renaming it,
// two at once as two builds of one tree would run them: the old database is
// still there, whole, and each run has a file of its own beside it. Once they
// go on, the new database replaces the old one and nothing else is left.
TEST(StartSelGenerator, StoppedBeforeRenameLeavesOldDatabase)
{
    TempDir dir;
    std::string error;
    // Builds the old database first, so the stopped runs have something they must leave alone.
    ASSERT_TRUE(BuildStartSelDb("CREATE TABLE Old(x); INSERT INTO Old VALUES(1);", dir.Path(), error)) << error;
    const std::string old = dir.Read("startsel.db");
    std::vector<pid_t> runs;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves with _exit so it skips the test framework's teardown and exit handlers,
        // and its exit code tells the parent whether the build worked.
        if (child == 0) {
            std::string childError;
            const bool built = BuildStartSelDb("CREATE TABLE New(y);", dir.Path(), childError, [] { raise(SIGSTOP); });
            _exit(built ? 0 : 1);
        }
        runs.push_back(child);
        int status = 0;
        // WUNTRACED makes waitpid return once the child has stopped itself with SIGSTOP.
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
    }
    EXPECT_EQ(dir.Read("startsel.db"), old);
    // While both runs are stopped, the directory holds the old database plus one file for each
    // run.
    EXPECT_EQ(dir.Names().size(), 3u);
    for (const pid_t child : runs) {
        // SIGCONT resumes each run, which must then finish its rename and exit with status 0.
        kill(child, SIGCONT);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"startsel.db"});
    const std::string now = dir.Read("startsel.db");
    EXPECT_NE(now, old);
    // The schema text of the new table shows that the new database replaced the old one.
    EXPECT_NE(now.find("CREATE TABLE New"), std::string::npos);
}
