// The read-back base: block reads into whole files over bank ends, the messages
// of its errors with the composed data-area text, and what its constructor
// clears.
#include "LinkKit.h"
#include "LinkProbes.h"

#include "model/project/SpsPar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using LinkReceiveBaseKind = UiCall::Kind;
using LinkReceiveBaseLog = std::vector<std::string>;

// Byte i is 0x30 plus i mod 64, so Pattern(64) has no repeated byte and any misplaced or repeated
// read shows in the comparison.
std::string Pattern(size_t n)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(0x30 + i % 64);
    return bytes;
}

// The default scenario of the model, with the bytes preloaded at that bank and address.
panelemu::PanelScenario Preloaded(uint16_t model, uint8_t bank, uint16_t address, const std::string& bytes,
                                  const std::vector<std::string>& faults = {})
{
    panelemu::PanelScenario scenario = EmuScenario(model, faults);
    scenario.preloads.push_back({bank, address, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    return scenario;
}

TEST(link_receive_base, ReadPanelIntoOverTheBankEnd)
{
    struct Case {
        const char* name;
        uint16_t type;
        uint16_t start;
        uint32_t count;
        bool zeros;
        int32_t expected;
        // expected is passed to SetExpectedBytes, and percentages are checked only when it and
        // count are above zero.
        LinkReceiveBaseLog reads; // the commands after the file-name line
    };
    // For 118, 40 bytes from 0x7FF0 are read as 0x10 = 16 bytes up to the bank end, then 0x18 = 24
    // bytes from address 0 of the next bank. Away from the end, they come as 0x20 plus 0x08. Count
    // 0 only selects the bank.
    const Case cases[] = {
        {"118 over 0x7FFF", 118, 0x7FF0, 40, false, 40, {"B02", "R7FF010", "B03", "R000018"}},
        {"43 selects no bank first", 43, 0x7FF0, 40, false, 40, {"R7FF010", "B01", "R000018"}},
        {"count 0", 706, 0, 0, false, 40, {"B02"}},
        {"count 0 with the two zero bytes", 706, 0, 0, true, 40, {"B02"}},
        {"no percentage without expected bytes", 706, 0x100, 40, false, 0, {"B02", "R010020", "R012008"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig;
        const std::string memory = Pattern(64);
        // The bank the read begins in: the 043 family's read selects none.
        const uint8_t bank = c.type == 43 ? 0 : 2;
        // The bytes left before the bank end, 0x8000 - 0x7FF0 = 16. Elsewhere all 64 bytes go in
        // the first bank, and the next bank's preload is empty.
        const size_t first = c.start >= 0x7FF0 ? 0x8000u - c.start : memory.size();
        auto scenario = Preloaded(c.type, bank, c.start, memory.substr(0, first));
        scenario.preloads.push_back({static_cast<uint8_t>(bank + 1), 0,
                                     std::vector<uint8_t>(memory.begin() + static_cast<long>(first), memory.end())});
        rig.emu.Reset(scenario);
        ReceiveProbe r(rig.Job(c.type), {});
        ASSERT_EQ(r.LinkConnect(), StepResult::Done);
        r.SetExpectedBytes(c.expected);
        // Clears the calls so that only the read's progress texts are examined below.
        rig.f.ui.ClearCalls();
        const std::string path = rig.f.dir.File("OUT.BIN");
        // The second member is the error the receive reports when this file cannot be kept. The
        // directory cases below end with error 5 from files built with 5.
        CReceive::ReceivedFile file{path, 3};
        // The read only fills the file's bytes in memory. Nothing reaches disk until KeepFiles.
        EXPECT_EQ(r.ReadPanelInto(file, bank, c.start, c.count, c.zeros), StepResult::Done);
        EXPECT_EQ(r.KeepFiles({file}), StepResult::Done);
        EXPECT_EQ(r.GetError(), 0);
        const LinkReceiveBaseLog commands = rig.emu.Commands();
        // The first two commands come from before the read and are left out.
        EXPECT_EQ(LinkReceiveBaseLog(commands.begin() + 2, commands.end()), c.reads);
        // With zeros, two zero bytes come before the bytes read, so count 0 with zeros gives a
        // file of just those two bytes.
        EXPECT_EQ(rig.Read("OUT.BIN"), (c.zeros ? std::string(2, '\0') : "") + memory.substr(0, c.count));
        LinkReceiveBaseLog percentages;
        for (const std::string& p : rig.f.ui.TextsOf(LinkReceiveBaseKind::Progress))
            if (p.rfind("SetText ", 0) == 0)
                percentages.push_back(p);
        if (c.expected > 0 && c.count > 0) {
            EXPECT_EQ(percentages.back(), "SetText 100% complete");
        } else {
            EXPECT_TRUE(percentages.empty());
        }
    }
}

TEST(link_receive_base, ReadPanelIntoFailures)
{
    Link706Rig rig;
    // The fault makes a read fail partway. The receive ends with 40, logs one link error and still
    // closes with "end".
    rig.emu.Reset(EmuScenario(706, {"R,20,?13,1"}));
    ReceiveProbe r(rig.Job(706), {});
    ASSERT_EQ(r.LinkConnect(), StepResult::Done);
    const std::string path = rig.f.dir.File("OUT.BIN");
    rig.f.dir.Write("OUT.BIN", "old file");
    CReceive::ReceivedFile file{path, 3};
    EXPECT_EQ(r.ReadPanelInto(file, 2, 0, 100, false), StepResult::Failed);
    EXPECT_EQ(r.KeepFiles({file}), StepResult::Failed);
    EXPECT_EQ(r.GetError(), 40);
    EXPECT_EQ(rig.emu.Count("end"), 1);
    EXPECT_EQ(rig.emu.Log().back(), "end");
    EXPECT_EQ(rig.f.workspace.GetLinkErrors(), 1u);
    // What was read stays in memory only: the old file is as it was.
    EXPECT_EQ(file.bytes.Size(), 32u);
    EXPECT_EQ(rig.Read("OUT.BIN"), "old file");

    // Resetting without a scenario gives the default panel and restarts the emulator's log, so the
    // count below covers only the second probe.
    rig.emu.Reset();
    ReceiveProbe r2(rig.Job(706), {});
    ASSERT_EQ(r2.LinkConnect(), StepResult::Done);
    // A non-empty directory at DIR.BIN's path lets the read succeed but makes keeping fail with
    // the file's own code, 5.
    std::filesystem::create_directories(rig.f.dir.File("DIR.BIN") + "/keep");
    CReceive::ReceivedFile dir{rig.f.dir.File("DIR.BIN"), 5};
    EXPECT_EQ(r2.ReadPanelInto(dir, 2, 0, 10, false), StepResult::Done);
    EXPECT_EQ(r2.KeepFiles({dir}), StepResult::Failed);
    EXPECT_EQ(r2.GetError(), 5);
    EXPECT_EQ(rig.emu.Count("end"), 1);
}

// A group whose second file cannot be put in place leaves every target as it
// was: the first one replaced is put back, or removed where none was before.
TEST(SaveLeavesAWholeFile, TheReadBacksGroupIsKeptAllOrNone)
{
    struct Case {
        const char* name;
        bool firstExisted;
    };
    const Case cases[] = {{"the first file replaced", true}, {"the first file new", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig;
        rig.emu.Reset();
        ReceiveProbe r(rig.Job(706), {});
        ASSERT_EQ(r.LinkConnect(), StepResult::Done);
        if (c.firstExisted)
            rig.f.dir.Write("OUT.BIN", "old image");
        // A directory in the second file's place: its rename fails.
        std::filesystem::create_directories(rig.f.dir.File("OUT.DRV") + "/keep");
        // The image carries code 3 and the driver code 5. The reported 5 shows that the failure is
        // charged to the driver.
        CReceive::ReceivedFile image{rig.f.dir.File("OUT.BIN"), 3};
        CReceive::ReceivedFile driver{rig.f.dir.File("OUT.DRV"), 5};
        EXPECT_EQ(r.ReadPanelInto(image, 2, 0, 10, false), StepResult::Done);
        EXPECT_EQ(r.ReadPanelInto(driver, 2, 0, 10, false), StepResult::Done);
        EXPECT_EQ(r.KeepFiles({image, driver}), StepResult::Failed);
        EXPECT_EQ(r.GetError(), 5);
        if (c.firstExisted)
            EXPECT_EQ(rig.Read("OUT.BIN"), "old image");
        else
            EXPECT_FALSE(std::filesystem::exists(rig.f.dir.File("OUT.BIN")));
        EXPECT_TRUE(std::filesystem::is_directory(rig.f.dir.File("OUT.DRV") + "/keep"));
        // Nothing staged or kept is left beside the targets.
        for (const std::string& name : rig.f.dir.Names())
            EXPECT_NE(name.rfind(".orv", 0), 0u) << name;
    }
}

TEST(link_receive_base, ReportReceiveErrorMessages)
{
    struct Case {
        const char* name;
        uint16_t error;
        std::string firmwareId;
        std::string drvFile;
        uint16_t db, first, last;
        uint16_t plcType;
        int box;
        std::string text; // expected part of the box text
        // after is the error left once the report is done: 0 where the report clears it, otherwise
        // unchanged.
        uint16_t after;
    };
    // Errors 3, 5, 7 and 10 share box 15508. Error 45 shows nothing and is cleared, while an
    // unknown 77 shows nothing and is kept. Error 34 builds an area text when the driver is known;
    // with an unknown driver it shows a panel-type instruction and keeps 34.
    const Case cases[] = {
        {"3", 3, "", "", 0, 0, 0, 33, 15508, "", 0},
        {"5", 5, "", "", 0, 0, 0, 33, 15508, "", 0},
        {"7", 7, "", "", 0, 0, 0, 33, 15508, "", 0},
        {"10", 10, "", "", 0, 0, 0, 33, 15508, "", 0},
        {"29", 29, "", "", 0, 0, 0, 33, 15300, "COM2", 0},
        {"40", 40, "", "", 0, 0, 0, 33, 15507, "", 0},
        {"44", 44, "", "", 0, 0, 0, 33, 15027, "", 0},
        {"45", 45, "", "", 0, 0, 0, 33, 0, "", 0},
        {"unknown", 77, "", "", 0, 0, 0, 33, 0, "", 77},
        {"AS511 with data block", 34, "OG706", "AS511.DRV", 12, 10, 20, 33, 15502,
         " 'ORV 706' mit 'AS511-Protokoll' DB 12 DW 10 bis DW 20", 0},
        {"AS511 without data block", 34, "OG706", "AS511.DRV", 0, 10, 20, 33, 15502,
         " 'ORV 706' mit 'AS511-Protokoll' Merkerbereich MW 10 bis MW 20", 0},
        {"MODBUS type 44", 34, "OG473", "MODBUSPS.DRV", 0, 4, 9, 44, 15502, "' Wort 4 bis Wort 9", 0},
        {"hex numbers", 34, "OG706", "HITHXXPS.DRV", 0, 0x10, 0x2F, 33, 15502, "'\nWM0010 bis WM002F ", 0},
        {"zones", 34, "OG706", "CGLC100.DRV", 0, 5, 9, 33, 15502, "'\nZone5 (dez) bis Zone9 (dez) ", 0},
        {"data block only", 34, "OG706", "B19EDIR.DRV", 7, 1, 2, 33, 15502, "' DB 7 ", 0},
        {"protocol without area words", 34, "OG706", "LTR.DRV", 7, 1, 2, 33, 15502, "' ", 0},
        {"no protocol", 34, "OG477", "NOSUCH.DRV", 0, 0, 0, 33, 15502, "ORV 477", 34},
        {"047.2 by its variant", 34, "OG047", "NOSUCH.DRV", 0, 0, 0, 33, 15502, "ORV 047.2", 34},
        {"014plus", 34, "OG118", "NOSUCH.DRV", 0, 0, 0, 33, 15502, "ORV 014plus", 34},
        {"163 in the read-back's spelling", 34, "OG163", "NOSUCH.DRV", 0, 0, 0, 33, 15502, "auf ORV 163 einstellen",
         34},
        {"014 in the read-back's spelling", 34, "OG014", "NOSUCH.DRV", 0, 0, 0, 33, 15502, "auf ORV 014 einstellen",
         34},
        {"742 read back without a name", 34, "OG742", "AS511.DRV", 0, 0, 0, 33, 15504, "", 0},
        {"724", 34, "OG724", "AS511.DRV", 0, 0, 0, 33, 15505, "ORV724", 0},
        {"TEQ 210", 34, "TG210", "AS511.DRV", 0, 0, 0, 33, 15506, "TEQ210", 0},
        {"unknown id", 34, "XX123", "AS511.DRV", 0, 0, 0, 33, 15504, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig;
        rig.prj.sps->SetSpsType(c.plcType);
        ReceiveProbe r(rig.Job(706, 1), {nullptr, nullptr, rig.prj.sps.get(), {}});
        rig.f.ui.ClearCalls();
        r.m_error.Set(c.error);
        r.m_firmwareId = c.firmwareId;
        r.m_drvFileName = c.drvFile;
        r.m_dataBlock = c.db;
        r.m_firstAdr = c.first;
        r.m_lastAdr = c.last;
        // Variant 50 is set only for OG047, which the case expects to spell as "ORV 047.2".
        r.m_panelVariant = c.firmwareId == "OG047" ? 50 : 0;
        // ReportReceiveError returns false in every case here.
        EXPECT_FALSE(r.ReportReceiveError());
        EXPECT_EQ(r.GetError(), c.after);
        EXPECT_EQ(BoxIds(rig.f.ui), c.box ? std::vector<int>{c.box} : std::vector<int>{});
        if (c.box && !c.text.empty()) {
            EXPECT_NE(rig.f.ui.TextsOf(LinkReceiveBaseKind::Box).at(0).find(c.text), std::string::npos)
                << rig.f.ui.TextsOf(LinkReceiveBaseKind::Box).at(0);
        }
    }
}

TEST(link_receive_base, ConstructorClearsTheReadBackPaths)
{
    Link706Rig rig;
    // A debug file left from before must come out empty once a probe has been constructed.
    rig.f.dir.Write("recei.dbg", "OLD");
    {
        ReceiveProbe r(rig.Job(706), {});
        EXPECT_EQ(r.Received(), PrjFiles{});
        // Closed inside the scope, before the probe is destroyed and the file is read.
        r.Close();
    }
    EXPECT_EQ(rig.Read("recei.dbg"), "");
    // The constructor creates the progress display first and then gives it the text "Receive".
    EXPECT_EQ(rig.f.ui.TextsOf(LinkReceiveBaseKind::Progress).at(0), "Create  20 100 0 0");
    EXPECT_EQ(rig.f.ui.TextsOf(LinkReceiveBaseKind::Progress).at(1), "SetText Receive");
}

} // namespace
} // namespace orv
