// The 043 and 118 families' read-back over the emulated panel: transfers
// read back byte for byte, the record choice, the checks of checksum,
// terminal module, model, driver and data area.
#include "LinkKit.h"
#include "LinkKit043.h"
#include "LinkProbes.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Log.h"
#include "model/project/PrjData.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using Receive043Sc = panelemu::PanelScenario;

// The catalogue's text, in its code page.
const std::string kInvalid = "- ung\xFCltig -";

// A type-14 transfer is read back into back/. The copy is two bytes longer than the image: two NUL
// bytes first, the image from byte 2, and two 0xFF bytes at the end.
TEST(link_receive043, RoundTripAfterTheTransfer)
{
    Link043Rig rig(14);
    rig.Write();
    ASSERT_EQ(rig.Transmit().error, 0);
    rig.UseBackDir();
    rig.f.frame.SetLogLevel(kLogDebug);
    const LinkRun r = rig.Receive();
    ASSERT_EQ(r.error, 0);
    // With the log at debug level, the read-back logs exactly one Open line, for the image in
    // back/.
    EXPECT_EQ(OpenedLines(rig.f.ui), std::vector<std::string>{"Open " + rig.f.dir.File("back/ANLAGE1.BIN") + " OK"});
    const std::string back = rig.ReadBack("ANLAGE1.BIN");
    ASSERT_EQ(back.size(), rig.image.size() + 2);
    EXPECT_EQ(back.substr(0, 2), std::string(2, '\0'));
    EXPECT_EQ(back.substr(2, rig.image.size() - 2), rig.image.substr(2));
    EXPECT_EQ(back.substr(rig.image.size()), std::string(2, '\xFF'));
    EXPECT_EQ(r.received.image, rig.f.dir.File("back/ANLAGE1.BIN"));
    EXPECT_TRUE(r.Done());
    // The project keeps its bare file name, not the back/ path.
    EXPECT_EQ(rig.prj.prj->GetPath(), "ANLAGE1.ORV");
    // One "end" for the transfer and one for the read-back.
    EXPECT_EQ(rig.emu.Count("end"), 2);
}

// Bank 1 holds a valid image and bank 3 one with a wrong checksum. The chooser shows four items,
// and only item 1 has the project name, while the bad bank and empty item 0 show the invalid text.
// A choice of 2 yields record 1.
TEST(link_receive043, ChoiceOf047)
{
    Link043Rig rig(47);
    Receive043Sc s = Link043Holding(rig, 1, true, EmuScenario(47));
    s = Link043Holding(rig, 3, false, s);
    rig.emu.Reset(s);
    rig.UseBackDir();
    rig.chooser.Choose(2);
    const LinkRun r = rig.Receive();
    ASSERT_EQ(r.error, 0);
    ASSERT_EQ(rig.chooser.Runs().size(), 1u);
    const ScriptedRecordChooser::Shown& shown = rig.chooser.Runs()[0];
    EXPECT_EQ(shown.mode, 0);
    EXPECT_EQ(shown.count, 4u);
    EXPECT_EQ(shown.items[0].text, kInvalid);
    EXPECT_EQ(shown.items[1].text, "ANLAGE1.ORV");
    EXPECT_EQ(shown.items[3].text, kInvalid);
    EXPECT_EQ(r.record, 1);
    EXPECT_EQ(rig.ReadBack("ANLAGE1.BIN").substr(2, rig.image.size() - 2), rig.image.substr(2));

    Link043Rig cancelled(47);
    cancelled.emu.Reset(Link043Holding(cancelled, 1, true, EmuScenario(47)));
    cancelled.chooser.Cancel();
    const LinkRun c = cancelled.Receive();
    // Cancelling the chooser ends with error 45 and shows no message box.
    EXPECT_EQ(c.error, 45);
    EXPECT_FALSE(c.Done());
    EXPECT_TRUE(BoxIds(cancelled.f.ui).empty());
}

// projectType selects the rig, and the scenario, except that 43 is run against an 036 scenario.
// setUp may change both before the reset.
struct Receive043Case {
    const char* name;
    uint16_t projectType;
    std::function<void(Link043Rig&, Receive043Sc&)> setUp;
    uint16_t error;
    int box;
    // The whole message of a refused read-back.
    const char* refusal = nullptr;
};

TEST(link_receive043, Checks)
{
    using Rig = Link043Rig;
    const Receive043Case cases[] = {
        {"checksum differs", 14, [](Rig& r, Receive043Sc& s) { s = Link043Holding(r, 0, false, s); }, 44, 15027},
        {"036 without the module bit", 36,
         [](Rig& r, Receive043Sc& s) {
             s = Link043Holding(r, 0, true, s);
             s.identification = Link043Ident("OG036299");
             // The identification is replaced and the terminal module byte zeroed for the 036
             // refusal case.
             s.terminalModule = 0x00;
         },
         33, 15503, "Terminal ORV523 kann nicht ausgelesen werden!"},
        {"118 refusing in its status block", 118,
         [](Rig& r, Receive043Sc& s) {
             s = Link118Holding(r, s);
             // A 118 panel refusing through status byte 1. The refusal text names no terminal.
             s.status[1] = 0x80;
         },
         33, 15503, "Terminal  kann nicht ausgelesen werden!"},
        {"project 43 against an 036 panel", 43,
         [](Rig& r, Receive043Sc& s) {
             s = Link043Holding(r, 0, true, s);
             s.identification = Link043Ident("OG036999");
         },
         34, 0},
        {"driver name differs", 14,
         [](Rig& r, Receive043Sc& s) {
             // The project's driver number changes after the image was built with AS511, so the
             // held image and the project disagree.
             r.drv.SetDrvNo(DrvNoOf("MODBUSPS.DRV"));
             s = Link043Holding(r, 0, true, s);
         },
         34, 0},
        {"data area differs", 14,
         [](Rig& r, Receive043Sc& s) {
             // Entry 1 is AK, the data block. Rebuild embeds 77 in the panel's image while the
             // project keeps its own value.
             r.drvEntry.params[1] = DrvParamSpec::Number("AK", 77, 0, 255);
             r.Rebuild();
             s = Link043Holding(r, 0, true, s);
         },
         34, 0},
        {"name that leaves the directory", 14,
         [](Rig& r, Receive043Sc& s) {
             // A name at offset 5 that climbs out of the directory fails with 44 and writes no
             // file.
             Patch(r.image, 5, "../ANLAGE1  ");
             s = Link043Holding(r, 0, true, s);
         },
         44, 15027},
        {"data area matches", 14, [](Rig& r, Receive043Sc& s) { s = Link043Holding(r, 0, true, s); }, 0, 0},
    };
    for (const Receive043Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link043Rig rig(c.projectType);
        Receive043Sc s = EmuScenario(c.projectType == 43 ? 36 : c.projectType);
        c.setUp(rig, s);
        rig.emu.Reset(s);
        rig.UseBackDir();
        const LinkRun r = rig.Receive();
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.Done(), c.error == 0);
        // Only the first box's id is compared.
        if (c.box) {
            ASSERT_FALSE(BoxIds(rig.f.ui).empty());
            EXPECT_EQ(BoxIds(rig.f.ui)[0], c.box);
        }
        if (c.refusal) {
            EXPECT_EQ(rig.f.ui.CallsOf(UiCall::Kind::Box)[0].text, c.refusal);
        }
        // The image appears in back/ only when the read-back succeeds, and every case ends the
        // link once.
        EXPECT_EQ(rig.ExistsBack("ANLAGE1.BIN"), c.error == 0);
        EXPECT_EQ(rig.emu.Count("end"), 1);
    }
}

// The terminal is the one the firmware found runs on; the 118 family's
// firmware names none.
TEST(link_receive043, RefusalNamesTheTerminalOfTheFirmware)
{
    struct Case {
        const char* firmwareId;
        const char* text;
    };
    const Case cases[] = {
        {"OG036", "Terminal ORV523 kann nicht ausgelesen werden!"},
        {"OG043", "Terminal ORV534 kann nicht ausgelesen werden!"},
        {"OG047", "Terminal ORV537 kann nicht ausgelesen werden!"},
        {"OG118", "Terminal  kann nicht ausgelesen werden!"},
        {"OG163", "Terminal  kann nicht ausgelesen werden!"},
        {"OG167", "Terminal  kann nicht ausgelesen werden!"},
        {"XX123", "Terminal  kann nicht ausgelesen werden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmwareId);
        Link043Rig rig(43);
        // The probe runs on an empty target, and the calls are cleared afterwards, so only
        // ReportResult's box is compared.
        Receive043Probe r(LinkJob(rig.emu.Context(), rig.f.workspace, rig.panelType, 0), {});
        rig.f.ui.ClearCalls();
        r.m_error.Set(33);
        r.m_firmwareId = c.firmwareId;
        // ReportResult returns false, clears the error set as 33 to 0 and shows one box. Ids other
        // than OG036, OG043 and OG047 leave the terminal name empty, hence the double space.
        EXPECT_FALSE(r.ReportResult());
        EXPECT_EQ(r.GetError(), 0);
        EXPECT_EQ(rig.f.ui.TextsOf(UiCall::Kind::Box), std::vector<std::string>{c.text});
    }
}

TEST(link_receive043, ExpectedCountIsCapped)
{
    Link043Rig rig(14);
    // A zeroed 0x7010-byte image with 0x7000 in the word at 2, the project name at 5 and 0x2000 in
    // the word at 0x7002.
    rig.image = std::string(0x7010, '\0');
    Patch(rig.image, 2, std::string("\x70\x00", 2));
    Patch(rig.image, 5, "ANLAGE1.ORV");
    Patch(rig.image, 0x7002, std::string("\x20\x00", 2));
    rig.emu.Reset(Link043Holding(rig, 0, true, EmuScenario(14)));
    rig.UseBackDir();
    const LinkRun r = rig.Receive(false);
    ASSERT_EQ(r.error, 0);
    // Without the project, the file read back still stops at 0x8000 bytes plus the two extra bytes
    // seen in the round trip.
    EXPECT_EQ(rig.ReadBack("ANLAGE1.BIN").size(), 0x8000u + 2);
}

// The 118 panel after the recipe transfer into the record.
struct Rig118 {
    // The data and recipe formats go into status byte 2 as data + 2 * recipe, so (1, 1) gives 3.
    // The chooser answers the transfer with the given record, sent keeps the driver as sent, and
    // back/ takes the read-back's files.
    explicit Rig118(uint16_t type, uint8_t dataFormat, uint8_t recipeFormat, int record) : rig(type)
    {
        rig.prj.prj->SetDataSize(dataFormat);
        rig.prj.prj->SetRcpSize(recipeFormat);
        rig.Write();
        panelemu::PanelScenario s = EmuScenario(type);
        s.status[2] = static_cast<uint8_t>(dataFormat + 2 * recipeFormat);
        rig.emu.Reset(s);
        rig.chooser.Choose(record, true);
        sent = rig.driver;
        EXPECT_EQ(rig.Transmit().error, 0);
        rig.UseBackDir();
    }
    Link043Rig rig;
    std::string sent;
};

TEST(link_receive043, RoundTripOf118)
{
    Rig118 r118(118, 1, 1, 2);
    Link043Rig& rig = r118.rig;
    // Reset to 0 so the test can see the read-back take the data format from the panel back to 1.
    rig.prj.prj->SetDataSize(0);
    rig.chooser.Choose(2);
    const int recipeBankBefore = rig.emu.Count("B31");
    rig.f.frame.SetLogLevel(kLogDebug);
    const LinkRun r = rig.Receive();
    ASSERT_EQ(r.error, 0);
    std::vector<std::string> opened;
    for (const char* name : {"ANLAGE1.BIN", "ANLAGE1.REC", "ANLAGE1.DRV"})
        opened.push_back("Open " + rig.f.dir.File(std::string("back/") + name) + " OK");
    EXPECT_EQ(OpenedLines(rig.f.ui), opened);
    EXPECT_EQ(rig.prj.prj->GetDataSize(), 1);
    EXPECT_EQ(rig.prj.prj->GetRcpSize(), 1);
    // The read-back adds two B31 commands, the bank taken with recipe format 1.
    EXPECT_EQ(rig.emu.Count("B31") - recipeBankBefore, 2);
    // Bytes 2 and 3 hold the image's size, high byte first, and the file read back is that size
    // plus 4 bytes.
    const size_t size = static_cast<uint8_t>(rig.image[2]) << 8 | static_cast<uint8_t>(rig.image[3]);
    EXPECT_EQ(rig.ReadBack("ANLAGE1.BIN"), rig.image.substr(0, size + 4));
    EXPECT_EQ(rig.ReadBack("ANLAGE1.REC"), rig.recipe);
    EXPECT_EQ(rig.ReadBack("ANLAGE1.DRV"), r118.sent.substr(0, r118.sent.size()));
    EXPECT_EQ(r.received.recipe, rig.f.dir.File("back/ANLAGE1.REC"));
    EXPECT_EQ(r.received.driver, rig.f.dir.File("back/ANLAGE1.DRV"));
    // The log view reads its lines in code page 1252.
    EXPECT_TRUE(rig.f.ui.HasLogLine("RCV Rezeptl\xE4nge:" + std::to_string(rig.recipe.size())));
}

TEST(link_receive043, RecordsOf118And167)
{
    {
        // Type 167 with record 2. The chooser runs for the transfer and again for the read-back,
        // whose list has three items, item 1 named and item 0 invalid.
        Rig118 r118(167, 0, 0, 2);
        Link043Rig& rig = r118.rig;
        rig.chooser.Choose(2);
        const int recipeBankBefore = rig.emu.Count("B30");
        const LinkRun r = rig.Receive();
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(rig.chooser.Runs().size(), 2u);
        EXPECT_EQ(rig.chooser.Runs()[1].count, 3u);
        EXPECT_EQ(rig.chooser.Runs()[1].items[1].text, "ANLAGE1.ORV");
        EXPECT_EQ(rig.chooser.Runs()[1].items[0].text, kInvalid);
        const std::vector<std::string> commands = rig.emu.Commands();
        // The last R000202 command is found, and searching back from it, the nearest B command
        // before it must be B02.
        const auto size = std::find(commands.rbegin(), commands.rend(), "R000202");
        ASSERT_NE(size, commands.rend());
        EXPECT_EQ(*std::find_if(size, commands.rend(), [](const std::string& c) { return c[0] == 'B'; }), "B02");
        // With recipe format 0 the read-back adds two B30 commands.
        EXPECT_EQ(rig.emu.Count("B30") - recipeBankBefore, 2);
    }
    {
        Rig118 r118(118, 0, 0, 1);
        const LinkRun r = r118.rig.Receive();
        EXPECT_EQ(r.error, 0);
        // A 118 panel with record 1 needs no choice on read-back: the chooser ran only for the
        // transfer.
        EXPECT_EQ(r118.rig.chooser.Runs().size(), 1u);
    }
    {
        Rig118 r118(167, 0, 0, 2);
        r118.rig.chooser.Choose(1);
        const LinkRun r = r118.rig.Receive();
        // On 167, choosing record 1 when the data went to record 2 fails with 44.
        EXPECT_EQ(r.error, 44);
    }
}

TEST(link_receive043, DataAreaOf118ComesFromBank20)
{
    Rig118 r118(118, 0, 0, 1);
    Link043Rig& rig = r118.rig;
    const LinkRun good = rig.Receive();
    EXPECT_EQ(good.error, 0);

    // A second rig whose panel driver in bank 0x20 is given another AK value.
    Rig118 other(118, 0, 0, 1);
    // Another data block in the panel's driver: the value of "AK" lies at
    // its value offset from address 4 of bank 0x20.
    const BuiltDrvEntry built = other.rig.drvEntry.Build();
    // Starts from address 4 of bank 0x20, where Link118Holding places the driver, and adds the
    // builder's offset of parameter 1, AK.
    const uint16_t valueAt = static_cast<uint16_t>(4 + built.valueAt[1]);
    other.rig.emu.Panel().Memory().Write(0x20, static_cast<uint16_t>(valueAt + 3), 77);
    const LinkRun bad = other.rig.Receive();
    // The data block read from the panel's driver no longer matches the project, so the read-back
    // ends with 34.
    EXPECT_EQ(bad.error, 34);
}

} // namespace
} // namespace orv
