// The 706 family's transfer over the emulated panel: the files in their
// banks, the commands in order, every check before and after the link
// start, and the messages of the session's errors.
#include "LinkKit.h"
#include "LinkProbes.h"

#include "link/LinkCommands.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using LinkTransmit706Kind = UiCall::Kind;
using LinkTransmit706Log = std::vector<std::string>;

// Forty-eight hex digits. The expected M command below keeps the first 32 and the last 4 of them
// and puts three four-digit groups between, so it also carries 48 digits.
const std::string kX = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";

// The panel's log without the writes, which the memory check covers.
LinkTransmit706Log WithoutWrites(const LinkTransmit706Log& log)
{
    LinkTransmit706Log out;
    // Only entries whose first character is 'W' are dropped. An empty entry is kept, and the
    // empty() test comes first so that e[0] is never read on it.
    for (const std::string& e : log)
        if (e.empty() || e[0] != 'W')
            out.push_back(e);
    return out;
}

// Adds four bytes at bank 2, address 0x0174, to a copy of the scenario. The main path reads them
// with B02 and R017404, and its M command then carries 3344 before 1122, the second pair ahead of
// the first.
panelemu::PanelScenario WithSetupWord(panelemu::PanelScenario scenario)
{
    scenario.preloads.push_back({2, 0x0174, {0x11, 0x22, 0x33, 0x44}});
    return scenario;
}

TEST(link_transmit706, MainPathPutsTheFilesIntoTheirBanks)
{
    // Both a 706 with its special-function file and a 473 without one run the whole transfer; the
    // function flag follows from the type.
    for (uint16_t type : {706, 473}) {
        SCOPED_TRACE(type);
        const bool function = type == 706;
        Link706Rig rig(type, function);
        // The 473 gets drive number 60, the one the fieldbus check passes on fieldbus 00 in the
        // check cases further down.
        if (type == 473)
            rig.drv.SetDrvNo(60);
        // The files go to disk before the emulator is reset with its scenario, and the transfer
        // runs only after both.
        rig.Write();
        rig.emu.Reset(WithSetupWord(EmuScenario(type)));
        const LinkRun t = rig.Transmit();
        EXPECT_EQ(t.error, 0);
        EXPECT_TRUE(t.Done());
        EXPECT_TRUE(BoxIds(rig.f.ui).empty());

        // The firmware goes to bank 4 from 0 and the image to bank 6 from 0. The driver goes to
        // bank 5 at 0xE000 on the 706 and 0xB000 on the 473, and the special-function file to bank
        // 5 at 0xA000.
        const uint16_t drvAt = type == 706 ? 0xE000 : 0xB000;
        EXPECT_EQ(rig.emu.Memory(4, 0, rig.firmware.size()), rig.firmware);
        EXPECT_EQ(rig.emu.Memory(5, drvAt, rig.driver.size()), rig.driver);
        if (function) {
            EXPECT_EQ(rig.emu.Memory(5, 0xA000, rig.function.size()), rig.function);
        }
        EXPECT_EQ(rig.emu.Memory(6, 0, rig.image.size()), rig.image);

        // The expected log opens with the link start, V, C and the first D1 block. Then come the
        // initialisation title, the setup-word read, X and the M command, EP0 and PON, and a
        // second D1 block. Each file follows as its bank command and name line, and A81, POF and
        // end close it.
        LinkTransmit706Log expected{"start 115200", "V", "C", "D1 "};
        // The extra clear lines depend on the type, so both D1 blocks take them from
        // ExtraClearLines.
        for (int line : ExtraClearLines(type))
            expected.push_back(ClearLineCommand(line));
        expected.insert(expected.end(),
                        {TitleLineCommand(type, "INITIALISIERUNG"), "B02", "R017404", "X",
                         "M" + kX.substr(0, 32) + "3344" + "0700" + "1122" + kX.substr(44), "EP0", "PON", "D1 "});
        for (int line : ExtraClearLines(type))
            expected.push_back(ClearLineCommand(line));
        expected.insert(expected.end(),
                        {TitleLineCommand(type, "DATEI UEBERTRAGEN"), "B04", FileLineCommand(type, ">> ORV706.FRM"),
                         "B05", FileLineCommand(type, ">> ANLAGE1.DRV")});
        // The special-function file is only sent when there is one, again into bank 5 after the
        // driver.
        if (function)
            expected.insert(expected.end(), {"B05", FileLineCommand(type, ">> ANLAGE1.FKT")});
        expected.insert(expected.end(), {"B06", FileLineCommand(type, ">> ANLAGE1.BIN"), "A81", "POF", "end"});
        EXPECT_EQ(WithoutWrites(rig.emu.Log()), expected);
        // Exactly one pause, of 10, is taken over the whole transfer.
        EXPECT_EQ(rig.emu.Sleeps(), std::vector<uint32_t>{10});
        EXPECT_EQ(rig.f.workspace.GetLinkErrors(), 0u);
    }
}

// One pre-transfer check. setUp changes the rig's files or the panel's scenario, and error is the
// code before the report. box is the single message id expected, and shows is a text that message
// must contain. linkTouched says whether the emulator saw anything at all.
struct CheckCase {
    const char* name;
    uint16_t type;
    std::function<void(Link706Rig&, panelemu::PanelScenario&)> setUp;
    uint16_t error; // before the report
    int box;        // 0: none
    std::string shows;
    bool linkTouched;
};

// Pads head with spaces to 28 characters, puts the fieldbus after it, then pads or cuts to length.
// For example, Identification("OG4739990", 29) keeps only the first fieldbus digit.
std::string Identification(const std::string& head, size_t length, const std::string& fieldbus = "00")
{
    std::string id = head;
    id.resize(28, ' ');
    id += fieldbus;
    id.resize(length, ' ');
    return id;
}

TEST(link_transmit706, ChecksBeforeAnythingIsWritten)
{
    using Rig = Link706Rig;
    using Sc = panelemu::PanelScenario;
    // id and fieldbus return setUp functions. id keeps the default fieldbus 00 at length 30.
    const auto id = [](const std::string& head) {
        return [head](Rig&, Sc& s) { s.identification = Identification(head, 30); };
    };
    const auto fieldbus = [](const std::string& kind, uint16_t drvNo, bool sim) {
        return [=](Rig& r, Sc& s) {
            s.identification = Identification("OG4739990", 30, kind);
            r.drv.SetDrvNo(drvNo);
            r.f.workspace.SetSimDrvBound(sim);
        };
    };
    // The first four cases fail on the rig's own files before the link starts, so linkTouched is
    // false. Every later case needs the panel's identification and opens the link. Cases with
    // error 0 pass and run the whole transfer, writes included.
    const CheckCase cases[] = {
        {"weekly time switch", 706, [](Rig& r, Sc&) { r.image[56] |= 0x08; }, 30, 15097, "", false},
        {"softkeys", 706, [](Rig& r, Sc&) { r.image[56] |= 0x10; }, 30, 15096, "", false},
        {"feature 0", 706, [](Rig& r, Sc&) { r.image[63] |= 0x01; }, 30, 15098, "", false},
        {"identity", 706, [](Rig& r, Sc&) { r.image[72] = '6'; }, 31, 15099, "", false},
        {"firmware newer", 706, id("OG7060000"), 35, 15417, "Firmware", true},
        {"driver 199 against 210", 706,
         [](Rig& r, Sc& s) {
             // A panel at 2100 with the driver rebuilt as kind 199 gives error 36, and the message
             // names the driver as Treiber.
             s.identification = Identification("OG7062100", 30);
             r.drvEntry.kind = "199";
             r.driver = r.drvEntry.Build().bytes;
         },
         36, 15417, "Treiber", true},
        {"special-function file", 706,
         [](Rig& r, Sc& s) {
             s.identification = Identification("OG7062100", 30);
             // Writes 300 at offset 51 of the special-function file, which the check against the
             // panel's 2100 identification turns into error 37.
             Patch(r.function, 51, "300");
         },
         37, 15417, "Sonderfunktion", true},
        {"image", 706,
         [](Rig& r, Sc& s) {
             s.identification = Identification("OG7062100", 30);
             // The same patch on the image gives error 38, and the message then contains OG706
             // V900, the image's own text.
             Patch(r.image, 51, "900");
         },
         38, 15417, "OG706 V900", true},
        {"477 panel", 706, id("OG4779990"), 34, 15413, "ORV 477", true},
        {"fieldbus 0 with 60", 473, fieldbus("00", 60, false), 0, 0, "", true},
        {"fieldbus 6 with 71", 473, fieldbus("06", 71, false), 0, 0, "", true},
        {"fieldbus 2 with 60", 473, fieldbus("02", 60, false), 47, 15404, "INTERBUS Protokoll", true},
        {"fieldbus 8", 473, fieldbus("08", 60, false), 47, 15404, " mit  einstellen", true},
        {"simulation driver bound", 473, fieldbus("02", 60, true), 0, 0, "", true},
        {"473 identification of 29", 473,
         [](Rig& r, Sc& s) {
             // At length 29 the fieldbus is cut to one digit, and the check answers with 34 and
             // message 15416 rather than the fieldbus error 47.
             s.identification = Identification("OG4739990", 29);
             r.drv.SetDrvNo(60);
         },
         34, 15416, "", true},
        {"identification of 7", 706, [](Rig&, Sc& s) { s.identification = "OG70699"; }, 34, 15416, "", true},
        {"cartridge 197", 706, id("OG7069C50"), 25, 15100, "ORV706", true},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig(c.type, c.type == 706);
        panelemu::PanelScenario scenario = EmuScenario(c.type);
        // setUp runs before Write and before Reset, so changed bytes reach the files on disk and a
        // changed scenario reaches the emulator.
        c.setUp(rig, scenario);
        rig.Write();
        rig.emu.Reset(scenario);
        const LinkRun t = rig.Transmit();
        EXPECT_EQ(t.error, c.error);
        // Done holds exactly when no error is left.
        EXPECT_EQ(t.Done(), c.error == 0);
        EXPECT_EQ(BoxIds(rig.f.ui), c.box ? std::vector<int>{c.box} : std::vector<int>{});
        if (c.box) {
            // An empty shows matches any message, since find of an empty string returns 0.
            EXPECT_NE(rig.f.ui.TextsOf(LinkTransmit706Kind::Box).at(0).find(c.shows), std::string::npos);
        }
        EXPECT_EQ(!rig.emu.Log().empty(), c.linkTouched);
        // A started link is ended exactly once, also when a check fails after the start.
        EXPECT_EQ(rig.emu.Count("end"), c.linkTouched ? 1 : 0);
        // Nothing was written unless the transfer went through.
        EXPECT_EQ(rig.emu.Count("A81"), c.error == 0 ? 1 : 0);
    }
}

// A panel on the wrong fieldbus is named by its designation, as the
// configuration file spells it.
TEST(link_transmit706, FieldbusMismatchNamesThePanelsDesignation)
{
    struct Case {
        uint16_t type;
        const char* text;
    };
    // Each literal is split after its hex escape, because the 'b' that follows is a hex digit and
    // would otherwise join the escape.
    const Case cases[] = {
        {473, "Projektierungs-Software vor dem \xDC"
              "bertragen auf ORV473 mit INTERBUS Protokoll einstellen !"},
        {477, "Projektierungs-Software vor dem \xDC"
              "bertragen auf ORV477 mit INTERBUS Protokoll einstellen !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Link706Rig rig(c.type, false);
        panelemu::PanelScenario scenario = EmuScenario(c.type);
        // For 477 this gives OG4779990 with fieldbus 02. Drive number 60 does not fit that
        // fieldbus, so both types end with error 47.
        scenario.identification = Identification("OG" + std::to_string(c.type) + "9990", 30, "02");
        rig.drv.SetDrvNo(60);
        rig.Write();
        rig.emu.Reset(scenario);
        EXPECT_EQ(rig.Transmit().error, 47);
        // The whole message is compared, so the designation is checked as spelled.
        EXPECT_EQ(rig.f.ui.TextsOf(LinkTransmit706Kind::Box), std::vector<std::string>{c.text});
    }
}

// Drives ReportError directly. The probe is given a code and a panel answer without any link, and
// the check is on the message and on which code survives.
TEST(link_transmit706, ErrorMessages)
{
    struct Case {
        const char* name;
        uint16_t type;
        uint16_t error;
        std::string answer;
        int box;
        std::string shows;
        bool kept;
    };
    // For code 34 the panel's answer picks the designation shown. An answer that matches none, as
    // ABCDE9990 or OG7429990, appears as it stands with message 15416.
    const Case cases[] = {
        {"24 on 118", 118, 24, "", 15411, "", false},
        {"24 on 706", 706, 24, "", 15412, "DIL9+10", false},
        {"29", 706, 29, "", 15300, "COM2", false},
        {"39", 706, 39, "", 15418, "", false},
        {"45 silent", 706, 45, "", 0, "", false},
        {"unknown code", 706, 77, "", 0, "", true},
        {"047.2", 706, 34, "OG0474292 EMULATED", 15413, "ORV 047.2", false},
        {"047", 706, 34, "OG0474191 EMULATED", 15413, "ORV 047", false},
        {"014plus", 706, 34, "OG1189990", 15413, "ORV 014plus", false},
        {"163 in the transfer's spelling", 706, 34, "OG1639990", 15413, "ORV 043plus", false},
        {"014 in the transfer's spelling", 706, 34, "OG0149990", 15413, "ORV014", false},
        {"724 in the transfer's spelling", 706, 34, "OG7249990", 15414, "ORV 724", false},
        {"742 has no name of its own", 706, 34, "OG7429990", 15416, "OG7429990", false},
        {"753c", 706, 34, "OG75C9990", 15414, "ORV 753c", false},
        {"TEQ 330", 706, 34, "TG3309990", 15415, "TEQ 330", false},
        {"unknown id", 706, 34, "ABCDE9990", 15416, "ABCDE9990", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link706Rig rig(706, false);
        rig.Write();
        // The recipe file is written because the 118 job also opens it, and the probe must open
        // without error before a code is set.
        rig.f.dir.Write("ANLAGE1.REC", "R");
        TransmitProbe t(rig.Job(c.type, 1), rig.Files(c.type));
        ASSERT_EQ(t.GetError(), 0);
        t.m_error.Set(c.error);
        t.m_panelAnswer = c.answer;
        EXPECT_FALSE(t.ReportError());
        // ReportError clears each code it knows, 45 included although it shows no box; only the
        // unknown 77 stays.
        EXPECT_EQ(t.GetError(), c.kept ? c.error : 0);
        EXPECT_EQ(BoxIds(rig.f.ui), c.box ? std::vector<int>{c.box} : std::vector<int>{});
        if (c.box && !c.shows.empty()) {
            EXPECT_NE(rig.f.ui.TextsOf(LinkTransmit706Kind::Box).at(0).find(c.shows), std::string::npos);
        }
    }
}

TEST(link_transmit706, OverlongMemoryAnswerEndsTheTransfer)
{
    Link706Rig rig;
    rig.Write();
    // The panel answers the X command once with 124 characters, more than the transfer takes as a
    // memory answer.
    rig.emu.Reset(EmuScenario(706, {"X,1,answer:" + std::string(124, 'A')}));
    const LinkRun t = rig.Transmit();
    EXPECT_EQ(t.error, 39);
    EXPECT_EQ(rig.emu.Count("end"), 1);
    // X is the last command sent: after its answer only the link's end follows.
    EXPECT_EQ(rig.emu.Commands().back(), "X");
    EXPECT_FALSE(t.Done());
    // The error reaches the user as message 15418, the same one code 39 shows in the message
    // cases.
    EXPECT_EQ(BoxIds(rig.f.ui), std::vector<int>{15418});
}

} // namespace
} // namespace orv
