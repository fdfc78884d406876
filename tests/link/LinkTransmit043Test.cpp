// The 043 family's transfer over the emulated panel: the checks by panel
// type, the command order, the record choice of the 047 panel and the
// messages of the session's errors.
#include "LinkKit.h"
#include "LinkKit043.h"

#include "link/LinkCommands.h"
#include "link/Transmit043.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using Transmit043Sc = panelemu::PanelScenario;

// Drives the 043-family transfer (CTransmit043) against the emulated panel. A table sets each
// panel type's identification string and terminal module byte. It checks the error, the box and
// the text it must contain, whether one "CW" ran, and the image in bank 0. Further tests check the
// box text under the design flag, the exact command log of a plain type-14 transfer, that a failed
// display line ends the link, and the 047 record choice writing bank 2. The last test checks
// ReportResult's box for each error code, set through a probe subclass.
struct Transmit043Case {
    const char* name;
    uint16_t type;
    std::function<void(Link043Rig&, Transmit043Sc&)> setUp;
    uint16_t error;
    int box;
    // Text that must appear within the single box's text.
    std::string shows;
    // Whether exactly one "CW" ran and bank 0 holds the image from offset 2.
    bool written;
};

TEST(link_transmit043, ChecksByPanelType)
{
    using Rig = Link043Rig;
    // The identification takes the seventh character as its second argument, or '0' for texts of
    // six characters or fewer; "OG036299" gives '2'. The module byte defaults to 0x81.
    const auto ident = [](const std::string& text, uint8_t module = 0x81) {
        return [=](Rig&, Transmit043Sc& s) {
            s.identification = Link043Ident(text, text.size() > 6 ? text[6] : '0');
            s.terminalModule = module;
        };
    };
    const Transmit043Case cases[] = {
        {"14 written", 14, ident("OG014999"), 0, 0, "", true},
        {"14 against a 043 panel", 14, ident("OG043999"), 34, 15413, "ORV 043", false},
        {"36 with the module bit", 36, ident("OG036999", 0x80), 0, 0, "", true},
        {"36 without it, digit 2", 36, ident("OG036299", 0x00), 33, 15403, "ORV523", false},
        {"36 without it, digit 1", 36, ident("OG036199", 0x00), 0, 0, "", true},
        {"43 without it, digit 2", 43, ident("OG043299", 0x00), 33, 15403, "ORV534", false},
        {"47 variant 0 against a .2 panel", 47, ident("OG047329"), 34, 15413, "ORV 047.2", false},
        {"47 variant 1 against a plain panel", 47,
         [](Rig& r, Transmit043Sc& s) {
             // Project variant 1 against an identification ending in '1' expects error 34 naming
             // "ORV 047".
             r.prj.prj->SetVariant(1);
             s.identification = Link043Ident("OG047319", '1');
         },
         34, 15413, "ORV 047", false},
        {"47 bit 0 clear", 47, ident("OG047319", 0x80), 33, 15403, "ORV537", false},
        {"47 without printing", 47, ident("OG047314"), 0, 15410, "", true},
        {"image newer", 14,
         [](Rig& r, Transmit043Sc& s) {
             // Writes a version string at offset 22 of the image; against "OG014999" this gives
             // error 38 with box 15417.
             Patch(r.image, 22, "OG014A00");
             s.identification = Link043Ident("OG014999");
         },
         38, 15417, "", false},
        {"image newer, the panel shown with its sub-version", 43,
         [](Rig& r, Transmit043Sc& s) {
             Patch(r.image, 22, "OG043A00");
             s.identification = Link043Ident("OG043205", '7');
         },
         38, 15417, "OG043 V205.7", false},
        {"driver newer", 14,
         [](Rig& r, Transmit043Sc& s) {
             // Reads w big-endian from image bytes 2 and 3, so 0x01, 0x00 gives 256 and the patch
             // lands at 278; the case expects error 36.
             const size_t w = static_cast<uint8_t>(r.image[2]) << 8 | static_cast<uint8_t>(r.image[3]);
             Patch(r.image, w + 22, "KIND:A00");
             s.identification = Link043Ident("OG014999");
         },
         36, 15417, "", false},
        {"unreadable image version", 14, [](Rig& r, Transmit043Sc&) { r.image.resize(20); }, 3, 15025, "ANLAGE1.BIN",
         false},
    };
    for (const Transmit043Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link043Rig rig(c.type);
        Transmit043Sc scenario = EmuScenario(c.type);
        c.setUp(rig, scenario);
        rig.Write();
        rig.emu.Reset(scenario);
        const LinkRun t = rig.Transmit();
        EXPECT_EQ(t.error, c.error);
        EXPECT_EQ(t.Done(), c.error == 0);
        const std::vector<int> boxes = BoxIds(rig.f.ui);
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], c.box);
            // The first box's text must contain the case's text.
            EXPECT_NE(rig.f.ui.CallsOf(UiCall::Kind::Box)[0].text.find(c.shows), std::string::npos);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(rig.emu.Count("CW"), c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(rig.emu.Memory(0, 2, rig.image.size() - 2), rig.image.substr(2));
        }
        // Only error 3, an unreadable image, fails before the link starts, so no "end" is logged.
        const bool linkTouched = c.error != 3;
        EXPECT_EQ(rig.emu.Count("end"), linkTouched ? 1 : 0);
    }
}

// The design flag changes the one message that names the panel the project
// was made for: the edition word stands for the family word, the rest of the
// name and of the message stay.
TEST(link_transmit043, DesignFlagNamesThePanelByTheEditionWord)
{
    struct Case {
        uint16_t flag;
        const char* shows;
        const char* absent;
    };
    // Flag 0 names the panel "ORV 043" and flag 1 names it "OEM 043", with the other word absent.
    const Case cases[] = {{0, "auf ORV 043 umstellen", "OEM"}, {1, "auf OEM 043 umstellen", "ORV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Link043Rig rig(14);
        rig.f.workspace.SetDesignFlag(c.flag);
        Transmit043Sc scenario = EmuScenario(14);
        // A 043 identification for a type-14 project gives error 34 and box 15413.
        scenario.identification = Link043Ident("OG043999", '9');
        rig.Write();
        rig.emu.Reset(scenario);
        const LinkRun t = rig.Transmit();
        ASSERT_EQ(t.error, 34);
        EXPECT_FALSE(t.Done());
        const auto boxes = rig.f.ui.CallsOf(UiCall::Kind::Box);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, 15413);
        EXPECT_NE(boxes[0].text.find(c.shows), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].text.find(c.absent), std::string::npos) << boxes[0].text;
    }
}

TEST(link_transmit043, MainPathWithoutChoice)
{
    Link043Rig rig(14);
    rig.Write();
    const LinkRun t = rig.Transmit();
    ASSERT_EQ(t.error, 0);
    EXPECT_TRUE(t.Done());
    // m keeps the first 25 characters of "M" plus x, with index 5 set to 'F', and appends "0100".
    // This gives "M0123F56789ABCDEF01234567" followed by "0100".
    const std::string x = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    std::string m = "M" + x;
    m[5] = 'F';
    m = m.substr(0, 25) + "0100";
    const std::vector<std::string> expected{"start 115200",
                                            "V",
                                            "D1 ",
                                            "D1 ",
                                            TitleLineCommand(14, "INITIALISIERUNG"),
                                            "RFFFE02",
                                            "X",
                                            m,
                                            "EP0",
                                            "D1 ",
                                            "D1 ",
                                            TitleLineCommand(14, "DATEI UEBERTRAGEN"),
                                            FileLineCommand(14, ">> ANLAGE1.BIN"),
                                            "PON",
                                            "POF",
                                            "CW",
                                            "end"};
    // The log is compared as returned by Link043WithoutWrites; the W commands are checked
    // separately from Commands().
    EXPECT_EQ(Link043WithoutWrites(rig.emu.Log()), expected);
    const std::vector<std::string> commands = rig.emu.Commands();
    const auto firstWrite =
        std::find_if(commands.begin(), commands.end(), [](const std::string& c) { return c[0] == 'W'; });
    ASSERT_NE(firstWrite, commands.end());
    // The first write starts at address 0002, matching the image compared from offset 2.
    EXPECT_EQ(firstWrite->substr(0, 5), "W0002");
    EXPECT_EQ(rig.emu.Memory(0, 2, rig.image.size() - 2), rig.image.substr(2));
    // "CW" stamped the bank's sum at 0, so "CR" now agrees with it.
    panelemu::PanelScenario stamped = Link043Holding(rig, 0, true, EmuScenario(14));
    const std::vector<uint8_t>& stampedBytes = stamped.preloads[0].bytes;
    EXPECT_EQ(rig.emu.Memory(0, 0, 2), std::string(stampedBytes.begin(), stampedBytes.begin() + 2));
    // The transfer sleeps once, for 10.
    EXPECT_EQ(rig.emu.Sleeps(), std::vector<uint32_t>{10});
}

// A display line the panel never takes ends the transfer there: nothing is
// sent over the ended link, neither the line's resend nor the data set.
TEST(link_transmit043, AFailedDisplayClearEndsTheTransfer)
{
    // The fault hits "D1 " after skipping 0 or 2 sends, and then fails 20 tries. The count of "D1
    // " is therefore skip plus 20, and no "PON" follows.
    for (int skip : {0, 2}) {
        SCOPED_TRACE(skip == 0 ? "before the set-up" : "before the data set");
        Link043Rig rig(14);
        rig.Write();
        rig.emu.Reset(EmuScenario(14, {Fault("D1 ", "result:1", 20, skip)}));
        const LinkRun t = rig.Transmit();
        EXPECT_EQ(t.error, 39);
        EXPECT_EQ(BoxIds(rig.f.ui), std::vector<int>{15418});
        EXPECT_EQ(rig.emu.Count("end"), 1);
        EXPECT_EQ(rig.emu.Log().back(), "end");
        EXPECT_EQ(rig.emu.Count("D1 "), skip + 20);
        EXPECT_EQ(rig.emu.Count("PON"), 0);
        // Only the failed tries of the line are counted and logged.
        EXPECT_EQ(rig.f.workspace.GetLinkErrors(), 20u);
    }
}

TEST(link_transmit043, RecordChoiceOf047)
{
    Link043Rig rig(47);
    rig.Write();
    // Choosing record 3 lands the image in bank 2, and banks 0, 1 and 3 keep 0xFF at offsets 2 to
    // 5.
    rig.chooser.Choose(3);
    const LinkRun t = rig.Transmit();
    ASSERT_EQ(t.error, 0);
    ASSERT_EQ(rig.chooser.Runs().size(), 1u);
    const ScriptedRecordChooser::Shown& shown = rig.chooser.Runs()[0];
    EXPECT_EQ(shown.mode, 1);
    EXPECT_EQ(shown.count, 4u);
    EXPECT_FALSE(shown.box);
    EXPECT_EQ(rig.emu.Count("B02"), 1);
    EXPECT_EQ(rig.emu.Memory(2, 2, rig.image.size() - 2), rig.image.substr(2));
    for (uint8_t bank : {0, 1, 3})
        EXPECT_EQ(rig.emu.Memory(bank, 2, 4), std::string(4, '\xFF')) << int(bank);

    Link043Rig cancelled(47);
    cancelled.Write();
    // A cancelled choice gives error 45 without a box, sends no W command and still ends the link
    // once.
    cancelled.chooser.Cancel();
    const LinkRun c = cancelled.Transmit();
    EXPECT_EQ(c.error, 45);
    EXPECT_FALSE(c.Done());
    EXPECT_TRUE(BoxIds(cancelled.f.ui).empty());
    for (const std::string& command : cancelled.emu.Commands())
        EXPECT_NE(command[0], 'W');
    EXPECT_EQ(cancelled.emu.Count("end"), 1);
}

struct Report043Case {
    uint16_t type;
    uint16_t error;
    uint8_t status9;
    // 0 means the rig uses AS511.DRV.
    uint16_t drvNo;
    int box;
    std::string shows;
};

// A transfer that failed at once on a missing image, its code then set
// as each row needs.
class Transmit043Probe : public CTransmit043 {
public:
    using CTransmit043::CTransmit043;
    // Clearing first leaves only the forced code for ReportResult to report.
    void Force(uint16_t code)
    {
        m_error.Clear();
        m_error.Set(code);
    }
};

TEST(link_transmit043, ReportResultMessages)
{
    const Report043Case cases[] = {
        {14, 3, 0, 0, 15025, "ANLAGE1.BIN kann"},
        {118, 5, 0, 0, 15088, "ANLAGE1.DRV"},
        {118, 8, 0, 0, 15086, "ORV118.FRM"},
        {118, 10, 0, 0, 15087, "ANLAGE1.REC"},
        {14, 46, 0, 0, 15025, "ANLAGE1.DBG kann"},
        {36, 33, 0, 0, 15403, "ORV523"},
        {43, 33, 0, 0, 15403, "ORV534"},
        {167, 33, 0, 0, 15403, "ORV537"},
        {14, 33, 0, 0, 0, ""},
        {118, 52, 1, 0, 15404, "ORV 014plus mit INTERBUS Protokoll"},
        {163, 52, 2, 0, 15404, "PROFIBUS-DP (ORV 617) Protokoll"},
        {167, 52, 3, 0, 15404, "MPI-Multi Protokoll"},
        {118, 52, 0, 75, 15404, "PROFIBUS-DP (ORV 617) Protokoll"},
        {118, 52, 0, 76, 15404, "INTERBUS-S (ORV 621) Protokoll"},
        {118, 52, 0, 77, 15404, "Multi PLC (ORV 622) Protokoll"},
        {118, 52, 7, 0, 15404, "mit  einstellen"},
    };
    for (const Report043Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.error));
        Link043Rig rig(c.type);
        rig.drv.SetDrvNo(c.drvNo ? c.drvNo : DrvNoOf("AS511.DRV"));
        rig.Write();
        panelemu::PanelScenario s = EmuScenario(c.type);
        s.status[9] = c.status9;
        // Every row sets status byte 9 from the case and byte 1 to 0x80.
        s.status[1] = 0x80;
        rig.emu.Reset(s);
        if (rig.Is118())
            rig.chooser.Forget();
        Transmit043Probe t(
            LinkJob(rig.emu.Context(), rig.f.workspace, c.type, 0),
            TransferFilesOf(rig.f.workspace, c.type, *rig.prj.prj, MakePrjFiles(rig.prjPath, rig.f.workspace.Tags())));
        // The run's own result is ignored; only the forced code is reported.
        static_cast<void>(t.Run());
        t.Force(c.error);
        // ReportResult returns false in every row. After a box, GetError reads 0; the one row
        // without a box keeps its code.
        EXPECT_FALSE(t.ReportResult());
        const std::vector<int> boxes = BoxIds(rig.f.ui);
        if (c.box == 0) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(t.GetError(), c.error);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.box);
        EXPECT_NE(rig.f.ui.CallsOf(UiCall::Kind::Box)[0].text.find(c.shows), std::string::npos)
            << rig.f.ui.CallsOf(UiCall::Kind::Box)[0].text;
        EXPECT_EQ(t.GetError(), 0);
    }
}

} // namespace
} // namespace orv
