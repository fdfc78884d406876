// The 706 family's read-back over the emulated panel: a transfer read back
// byte for byte, the panel's flags, the check of driver and data area, and
// names from the panel that must not become paths.
#include "LinkKit.h"

#include "model/core/Log.h"
#include "model/project/DrvTable.h"
#include "model/project/SpsPar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using LinkReceive706Kind = UiCall::Kind;
using LinkReceive706Log = std::vector<std::string>;

// Copies the string's bytes unchanged into a vector, so the rig's image, driver and function file
// can be preloaded into panel memory as they are.
std::vector<uint8_t> LinkReceive706Vec(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A panel that holds the rig's data set in the bank, its driver and, when
// asked, its special-function file, as a transfer leaves them.
panelemu::PanelScenario Holding(const Link706Rig& rig, uint8_t bank, bool function,
                                const std::vector<std::string>& faults = {})
{
    panelemu::PanelScenario s = EmuScenario(rig.panelType, faults);
    // Bank 6 sets 0x01 and any other bank sets 0x02, with 0x10 added only when the function file
    // is held. Bank 8 with a function file gives 0x12, and bank 6 without one gives 0x01.
    s.dataSetFlags = static_cast<uint8_t>((bank == 6 ? 0x01 : 0x02) | (function ? 0x10 : 0));
    s.preloads.push_back({bank, 0, LinkReceive706Vec(rig.image)});
    // The driver always goes to bank 5. Type 706 puts it at 0xE000 and every other type at 0xB000,
    // so a 473 rig's driver sits at 0xB000.
    s.preloads.push_back(
        {5, static_cast<uint16_t>(rig.panelType == 706 ? 0xE000 : 0xB000), LinkReceive706Vec(rig.driver)});
    // The function file is preloaded only when asked for, at bank 5 address 0xA000, alongside the
    // 0x10 flag set above.
    if (function)
        s.preloads.push_back({5, 0xA000, LinkReceive706Vec(rig.function)});
    return s;
}

// Points the project directory at back/ so the files read back land apart from the files the rig
// wrote for the transfer. The returned path ends in a slash, and callers append file names to it
// directly.
std::string BackDir(Link706Rig& rig)
{
    const std::string dir = rig.f.dir.File("back/");
    std::filesystem::create_directories(dir);
    rig.f.workspace.SetPrjDir(dir);
    return dir;
}

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            bytes += static_cast<char>(c);
        std::fclose(file);
    }
    return bytes;
}

TEST(link_receive706, RoundTripGivesBackWhatWasSent)
{
    // Both families run the same steps. Only 706 carries a special-function file; 473 uses the
    // standard driver file name of driver number 60.
    for (uint16_t type : {706, 473}) {
        SCOPED_TRACE(type);
        const bool function = type == 706;
        Link706Rig rig(type, function, type == 706 ? "AS511.DRV" : DrvStdFileName(60));
        if (type == 473)
            rig.drv.SetDrvNo(60);
        // The project is written and sent first, so the panel holds exactly what the receive below
        // must give back. A failed transmit ends the whole test.
        rig.Write();
        const LinkRun t = rig.Transmit();
        ASSERT_TRUE(t.Done());

        // The directory is switched only after transmitting, so reading back cannot overwrite the
        // files compared against.
        const std::string dir = BackDir(rig);
        rig.f.frame.SetLogLevel(kLogDebug);
        const LinkRun r = rig.Receive();
        EXPECT_EQ(r.error, 0);
        // The files are opened in this order: image, then driver, then the function file only for
        // 706.
        std::vector<std::string> opened{"Open " + dir + "ANLAGE1.BIN OK", "Open " + dir + "ANLAGE1.DRV OK"};
        if (function)
            opened.push_back("Open " + dir + "ANLAGE1.FKT OK");
        EXPECT_EQ(OpenedLines(rig.f.ui), opened);
        EXPECT_EQ(ReadFile(dir + "ANLAGE1.BIN"), rig.image);
        EXPECT_EQ(ReadFile(dir + "ANLAGE1.DRV"), rig.driver);
        EXPECT_EQ(std::filesystem::exists(dir + "ANLAGE1.FKT"), function);
        if (function) {
            EXPECT_EQ(ReadFile(dir + "ANLAGE1.FKT"), rig.function);
        }
        // The function path is expected for both types, although the file exists only for 706.
        EXPECT_EQ(r.received.driver, dir + "ANLAGE1.DRV");
        EXPECT_EQ(r.received.image, dir + "ANLAGE1.BIN");
        EXPECT_EQ(r.received.function, dir + "ANLAGE1.FKT");
        EXPECT_TRUE(r.Done());
        // After the receive, the project carries the bare file name without the back/ directory.
        EXPECT_EQ(rig.prj.prj->GetPath(), "ANLAGE1.ORV");
        EXPECT_TRUE(BoxIds(rig.f.ui).empty());
        // The emulator logs "end" once per link session: one for the transmit and one for the
        // receive, which comes last.
        EXPECT_EQ(rig.emu.Log().back(), "end");
        EXPECT_EQ(rig.emu.Count("end"), 2);
    }
}

// A single variation of the panel's flags answer: the bank read from, fault entries that change
// what the panel answers, an identification to put in the scenario, and the error the receive must
// end with.
struct FlagCase {
    const char* name;
    uint8_t bank;
    std::vector<std::string> faults;
    std::string identification;
    uint16_t error;
};

TEST(link_receive706, FlagsOfTheCAnswer)
{
    const FlagCase cases[] = {
        {"0x0D reads bank 6", 6, {}, "", 0},
        {"0x0E reads bank 8", 8, {}, "", 0},
        {"0x0C", 6, {"C,1,answer:0C000000"}, "", 44},
        {"check byte 0xFF", 6, {"C,1,answer:0DFF0000"}, "", 44},
        {"two characters", 6, {"C,1,answer:0D"}, "", 44},
        {"742 against a 706 project", 6, {}, "OG7429990 EMULATED PANEL", 34},
        {"X answer too long for M", 6, {"X,1,answer:" + std::string(124, 'A')}, "", 40},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig(706, false);
        auto scenario = Holding(rig, c.bank, false, c.faults);
        scenario.identification = c.identification;
        rig.emu.Reset(scenario);
        const std::string dir = BackDir(rig);
        const LinkRun r = rig.Receive();
        EXPECT_EQ(r.error, c.error);
        // Any error leaves no image file behind, so ReadFile gives an empty string.
        EXPECT_EQ(ReadFile(dir + "ANLAGE1.BIN"), c.error ? "" : rig.image);
        // The bank is selected twice on success, once for errors 34 and 40, and never for error
        // 44. The 742 case, for example, expects one "B06".
        EXPECT_EQ(rig.emu.Count("B" + std::string(c.bank == 6 ? "06" : "08")), c.error == 44 ? 0 : c.error ? 1 : 2);
        // Whatever the outcome, exactly one "end" is logged.
        EXPECT_EQ(rig.emu.Count("end"), 1);
    }
}

// drvFile names the rig's driver. setUp changes the driver entry or the project before the driver
// is built. withDrvCfg selects rig.Receive over the bare RunReadBack, and shows is text the box
// must contain.
struct AreaCase {
    const char* name;
    std::string drvFile;
    std::function<void(Link706Rig&)> setUp;
    bool withDrvCfg;
    uint16_t error;
    std::string shows;
};

TEST(link_receive706, DriverAndDataAreaAgainstTheProject)
{
    // Returns a setter that changes every driver-entry parameter with that name. A name that is
    // not in the entry changes nothing.
    const auto param = [](const std::string& name, uint32_t value) {
        return [=](Link706Rig& r) {
            for (DrvParamSpec& p : r.drvEntry.params)
                if (p.name == name)
                    p.setting = value;
        };
    };
    const AreaCase cases[] = {
        {"equal area", "AS511.DRV", [](Link706Rig&) {}, true, 0, ""},
        {"AL differs", "AS511.DRV", param("AL", 999), true, 34, "MW 999 bis MW"},
        {"no driver configuration", "AS511.DRV", param("AL", 999), false, 0, ""},
        {"other driver", "AS511.DRV", [](Link706Rig& r) { r.drvEntry.drvFile = "LTR.DRV"; }, true, 34, "'ORV 706'"},
        {"MODBUS type 44 without entries", "MODBUSPS.DRV",
         [](Link706Rig& r) {
             r.prj.sps->SetSpsType(44);
             r.prj.sps->SetOffset(10);
             r.drvEntry.params.clear();
         },
         true, 34, "Wort"},
        {"473MPIMD equal", "473MPIMD.DRV", [](Link706Rig&) {}, true, 0, ""},
        {"473MPIMD differs", "473MPIMD.DRV", param("AM", 4711), true, 34, ""},
        {"cyclic chain", "AS511.DRV", [](Link706Rig& r) { r.drvEntry.cyclicChain = true; }, true, 0, ""},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig(706, false, c.drvFile);
        rig.f.frame.SetLogLevel(3);
        c.setUp(rig);
        // The driver bytes are rebuilt after setUp, so the panel holds the driver as setUp left it
        // and the receive can compare it with the project.
        rig.driver = rig.drvEntry.Build().bytes;
        rig.emu.Reset(Holding(rig, 6, false));
        const std::string dir = BackDir(rig);
        // Without the driver configuration, the read-back gets null in its second slot. With AL
        // 999 this case still expects error 0.
        const LinkRun r = c.withDrvCfg ? rig.Receive()
                                       : RunReadBack(rig.Job(706), {rig.prj.prj.get(), nullptr, rig.prj.sps.get(), {}});
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(std::filesystem::exists(dir + "ANLAGE1.BIN"), c.error == 0);
        EXPECT_EQ(r.Done(), c.error == 0);
        // Every mismatch shows the single box 15502. A match shows no box.
        EXPECT_EQ(BoxIds(rig.f.ui), c.error ? std::vector<int>{15502} : std::vector<int>{});
        // When shows is empty but an error is expected, find("") returns 0. The check then only
        // requires that a first box text exists; at() throws otherwise.
        if (!c.shows.empty() || c.error) {
            EXPECT_NE(rig.f.ui.TextsOf(LinkReceive706Kind::Box).at(0).find(c.shows), std::string::npos)
                << rig.f.ui.TextsOf(LinkReceive706Kind::Box).at(0);
        }
        const LinkReceive706Log log = rig.f.ui.TextsOf(LinkReceive706Kind::LogAppend);
        // The loop warning appears in the log exactly when cyclicChain is set, and even then the
        // receive ends with error 0.
        const bool loops = std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("parameter chain loops") != std::string::npos;
        });
        EXPECT_EQ(loops, rig.drvEntry.cyclicChain);
    }
}

TEST(link_receive706, NamesFromThePanelAndExistingFiles)
{
    struct Case {
        const char* name;
        std::string projectName;
        bool existing;
        bool overwrite;
        uint16_t error;
        std::vector<int> boxes;
    };
    // A name holding "..", a slash, or nothing at all fails with 44 and box 15027. An existing
    // project file asks a question: declining gives 45 with no box, and overwriting gives 0.
    const Case cases[] = {
        {"parent directory", "../ETC", false, false, 44, {15027}},
        {"separator", "A/B.ORV", false, false, 44, {15027}},
        {"empty", "", false, false, 44, {15027}},
        {"existing, declined", "ANLAGE1.ORV", true, false, 45, {}},
        {"existing, overwritten", "ANLAGE1.ORV", true, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig(706, false);
        std::string name = c.projectName;
        // The name field holds 12 bytes padded with spaces. "../ETC" becomes "../ETC" followed by
        // six spaces, and a longer name would be cut.
        name.resize(12, ' ');
        Patch(rig.image, 6, name);
        rig.emu.Reset(Holding(rig, 6, false));
        const std::string dir = BackDir(rig);
        if (c.existing) {
            // A file already at back/ANLAGE1.ORV makes the receive ask question 15501.
            // AnswerQuestion scripts the reply.
            rig.f.dir.Write("back/ANLAGE1.ORV", "SOURCE");
            rig.f.ui.AnswerQuestion(15501, c.overwrite);
        }
        const LinkRun r = rig.Receive();
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.Done(), c.error == 0);
        EXPECT_EQ(BoxIds(rig.f.ui), c.boxes);
        EXPECT_EQ(std::filesystem::exists(dir + "ANLAGE1.BIN"), c.error == 0);
        // A parent-directory name must not create ETC beside back/; this is checked in every case.
        EXPECT_FALSE(std::filesystem::exists(rig.f.dir.File("ETC")));
        EXPECT_EQ(rig.emu.Count("end"), 1);
        EXPECT_EQ(rig.emu.Log().back(), "end");
    }
}

// A loaded name longer than the panel's field comes back only where the
// data set is the image on disk the loaded project's compile left, which
// the image's read takes once; any other data set, or none on disk, comes
// back under the field's name.
TEST(link_receive706, ALongLoadedNameByItsImageOnDisk)
{
    const struct Case {
        const char* what;
        bool compiled;
        bool sameBytes;
        const char* back;
    } cases[] = {
        {"the panel holds its compile", true, true, "anlage_nord_2024.orv"},
        {"its compile differs in the last byte", true, false, "anlage_nord_.orv"},
        {"never compiled", false, false, "anlage_nord_.orv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link706Rig rig(706, false);
        // "anlage_nord_" fills all 12 bytes of the field, while the loaded source's name is
        // longer.
        Patch(rig.image, 6, "anlage_nord_");
        rig.emu.Reset(Holding(rig, 6, false));
        const std::string dir = BackDir(rig);
        rig.loadedSource = dir + "anlage_nord_2024.orv";
        std::string compiled = rig.image;
        // Flipping the lowest bit of the last byte gives a compile that differs from the panel's
        // data only at its end.
        if (!c.sameBytes)
            compiled.back() = static_cast<char>(compiled.back() ^ 1);
        if (c.compiled)
            rig.f.dir.Write("back/anlage_nord_2024.BIN", compiled);

        const LinkRun r = rig.Receive();

        ASSERT_EQ(r.error, 0);
        EXPECT_EQ(r.received.source, dir + c.back);
        EXPECT_EQ(ReadFile(r.received.image), rig.image);
        if (c.compiled && !c.sameBytes) {
            // A differing compile beside the loaded source must keep its bytes. The received image
            // is written under the field's name instead.
            EXPECT_EQ(ReadFile(dir + "anlage_nord_2024.BIN"), compiled) << "the loaded project's image written over";
        }
        // The name field, the size word and the data set once; a compile
        // that differs only at its end costs the read a second time.
        size_t read = 0;
        // Sums the bank-6 bytes read. For an image of N bytes, this is 14 + N when read once and
        // 14 + 2N when the compile differs.
        for (const EmuLinkFixture::Read& each : rig.emu.Reads())
            read += each.bank == 6 ? each.count : 0;
        EXPECT_EQ(read, 12 + 2 + rig.image.size() * (c.compiled && !c.sameBytes ? 2 : 1));
    }
}

} // namespace
} // namespace orv
