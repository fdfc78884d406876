/*
 * Drives LinkProtocol frame by frame over Rig's fake port and panel. For each frame it checks the
 * result code, the console text, the port's record of the wire, the command and answer buffers
 * afterwards, and the time the frame took. Every FrameCase row runs twice, once with the clock
 * standing still and once paced by the wire. The lifecycle tests call Start, End and Rec in and
 * out of order and fail each step of Start in turn.
 */
#include "LinkRig.h"
#include "serlink/orvlink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace orv;

namespace {

struct FrameCase {
    const char* name;
    // When set, the handshake is done by a first frame, so the frame under test starts on a
    // connected link.
    bool connectFirst; // one good frame before the one under test
    // Applied only after the connecting frame, so a fault set here never disturbs that frame.
    std::function<void(Rig&)> panelBehaviour;
    std::string command;
    // 0 is success; the table expects 1 when CTS never rises in the handshake and 2 when it stays
    // on, 4 with no transmit empty, 5 for CTS left on without bytes, 28 to 30 for failing calls
    // and too many events, 31 for a bad checksum and 32 for a frame too long.
    uint16_t result;
    // Only what the tested frame writes to the console, which is cleared just before it.
    std::string console;
    const char* wire; // nullptr: not compared
    // Compared over its own length only, so Rig's '#' fill past it is not looked at.
    std::string commandAfter;
    // Compared as a C string with the answer buffer.
    std::string answerAfter;
    // Exact with the clock standing still; an upper bound when paced by the wire.
    uint64_t elapsedMs;
};

// Builds strings that hold zero bytes, which a plain const char* would cut at the first zero.
std::string Bytes(const char* text, size_t n)
{
    return std::string(text, n);
}

// The behaviour for rows that keep the panel as Rig sets it up.
void Nothing(Rig&) {}

// Lets gtest print a parameter by its case name alone.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<FrameCase>& FrameCases()
{
    static const std::string kHello = "1. Verbindungsaufnahme\n";
    static const std::string kUp = "Verbindung aufgebaut\n";
    // The command buffer afterwards holds the command, a checksum byte and a zero. For "V" the
    // checksum is V again, for the empty command it is 0, and for "RC" it is 0x11, so the checksum
    // can take the value of a flow-control code. The first frame, with the handshake, takes 105 ms
    // against 4 for the next one.
    static const std::vector<FrameCase> cases = {
        {"FirstFrameRunsHandshake", false, Nothing, "V", 0, kHello + kUp, "+00 -56 -56 +00 +00 +00", Bytes("VV\0", 3),
         "OK", 105},
        {"SecondFrameSkipsHandshake", true, Nothing, "V", 0, "", "-56 -56 +00 +00 +00", Bytes("VV\0", 3), "OK", 4},
        {"EmptyCommandSendsOneZero", true, Nothing, "", 0, "", "-00 +00 +00 +00", Bytes("\0\0", 2), "OK", 4},
        {"ChecksumMayBeXonOrXoff", true, Nothing, "R\x43", 0, "", "-52 -43 -11 +00 +00 +00", Bytes("RC\x11\0", 4), "OK",
         4},
        {"HandshakeCtsStuckOn", false, [](Rig& r) { r.panel.behaviour.ctsStuckOn = true; }, "V", 2,
         kHello + "1. Verbindungsaufbau CTS did not go low\n", "", Bytes("VV\0", 3), "", 600},
        {"HandshakeCtsNeverOn", false, [](Rig& r) { r.panel.behaviour.handshakeNoCts = true; }, "V", 1,
         kHello + "1. Verbindungsaufbau CTS did not go high\n", "", Bytes("VV\0", 3), "", 600},
        {"HandshakeCtsOnAfterSixteenZeros", false, [](Rig& r) { r.panel.behaviour.zerosToConnect = 0; }, "V", 0,
         kHello + kUp, "+00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 +00 -56 -56 +00 +00 +00",
         Bytes("VV\0", 3), "OK", 120},
        {"NoCtsBeforeFrame", true, [](Rig& r) { r.panel.behaviour.frameNoCts = true; }, "V", 1, "", "",
         Bytes("VV\0", 3), "", 500},
        {"NoTransmitEmpty", true, [](Rig& r) { r.port.transmitEmpties = false; }, "V", 4, "", "-56", Bytes("VV\0", 3),
         "", 500},
        {"CtsLeftOnWithoutBytes", true, [](Rig& r) { r.panel.behaviour.holdCts = true; }, "V", 5, "", "-56 -56 +00",
         Bytes("VV\0", 3), "", 501},
        {"AnswerBytes400msApart", true, [](Rig& r) { r.panel.behaviour.byteDelayMs = 400; }, "V", 0, "",
         "-56 -56 +00 +00 +00", Bytes("VV\0", 3), "OK", 1201},
        {"HundredEventsAccepted", true,
         [](Rig& r) {
             // An answer of 99 characters is still taken whole; with 100 the same frame returns
             // 30, as an endless answer does, after the same 102 ms.
             r.reply = std::string(99, 'H');
             r.panel.behaviour.ctsDropDelayMs = 1;
         },
         "V", 0, "", nullptr, Bytes("VV\0", 3), std::string(99, 'H'), 102},
        {"HundredFirstEventFails", true,
         [](Rig& r) {
             r.reply = std::string(100, 'H');
             r.panel.behaviour.ctsDropDelayMs = 1;
         },
         "V", 30, "", nullptr, Bytes("VV\0", 3), "", 102},
        {"EndlessAnswerFails", true, [](Rig& r) { r.panel.behaviour.endless = true; }, "V", 30, "", nullptr,
         Bytes("VV\0", 3), "", 102},
        {"BadChecksumKeepsText", true, [](Rig& r) { r.panel.behaviour.badChecksum = true; }, "V", 31, "",
         "-56 -56 +00 +00 +00", Bytes("VV\0", 3), "OK", 4},
        {"OneByteAnswerIsEmpty", true, [](Rig& r) { r.reply = ""; }, "V", 0, "", "-56 -56 +00", Bytes("VV\0", 3), "",
         2},
        {"CtsFallsWithNothingQueued", true, [](Rig& r) { r.panel.behaviour.silent = true; }, "V", 0, "", "-56 -56 +00",
         Bytes("VV\0", 3), "", 1},
        {"AnswerInBatches", true,
         [](Rig& r) {
             // The panel hands its 16 characters over in batches of five, and the link puts them
             // together in order.
             r.reply = "0123456789ABCDEF";
             r.panel.behaviour.batch = 5;
         },
         "V", 0, "", "-56 -56 +00 +00 +00 +00", Bytes("VV\0", 3), "0123456789ABCDEF", 5},
        {"LongestFrameFits", true,
         [](Rig& r) {
             // 125 characters still fit; the next row adds one more and is refused with 32.
             r.reply = std::string(125, 'L');
             r.panel.behaviour.batch = 5;
         },
         "V", 0, "", nullptr, Bytes("VV\0", 3), std::string(125, 'L'), 27},
        {"FrameTooLongInBatches", true,
         [](Rig& r) {
             r.reply = std::string(126, 'L');
             r.panel.behaviour.batch = 10;
         },
         "V", 32, "", nullptr, Bytes("VV\0", 3), "", 14},
        {"ReadFails", true, [](Rig& r) { r.port.FailAfter(FakePort::Call::Read); }, "V", 28, "", "-56 -56 +00 +00 +00",
         Bytes("VV\0", 3), "", 4},
        {"LineCallFails", true, [](Rig& r) { r.port.FailAfter(FakePort::Call::Cts); }, "V", 29, "", "",
         Bytes("VV\0", 3), "", 0},
        {"WriteFailsMidFrame", true, [](Rig& r) { r.port.FailAfter(FakePort::Call::Write, 1); }, "V", 29, "", "-56",
         Bytes("VV\0", 3), "", 0},
        {"QueueCallFails", true, [](Rig& r) { r.port.FailAfter(FakePort::Call::InputCount); }, "V", 29, "",
         "-56 -56 +00", Bytes("VV\0", 3), "", 1},
        {"LineCallFailsInHandshake", false, [](Rig& r) { r.port.FailAfter(FakePort::Call::Rts, 1); }, "V", 29, kHello,
         "", Bytes("VV\0", 3), "", 100},
    };
    return cases;
}

// Each frame case is paired with both paces.
class SerlinkProtocol : public testing::TestWithParam<std::tuple<FrameCase, FakePort::Pace>> {};

// Paced by the wire, a frame takes no longer than with time standing still,
// where every look at the line costs a millisecond; the windows themselves are
// the same in both (see SerlinkWire).
TEST_P(SerlinkProtocol, Frame)
{
    const auto& [c, pace] = GetParam();
    Rig rig(pace);
    // Start sends no frame; the handshake runs with the first frame unless connectFirst has done
    // it already.
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    if (c.connectFirst) {
        ASSERT_EQ(rig.Rec("V"), 0);
    }
    c.panelBehaviour(rig);
    // Console, wire record and clock are reset after the connecting frame, so the checks and the
    // elapsed time cover only the tested frame.
    rig.console.clear();
    rig.port.ClearWire();
    rig.clock.AlignToMs();
    const uint64_t before = rig.clock.NowMs();

    // Rig::Rec fills the command buffer with '#' and the answer buffer with 'x' before copying the
    // command in, so any byte the frame writes shows.
    EXPECT_EQ(rig.Rec(c.command), c.result);
    EXPECT_EQ(rig.console, c.console);
    if (c.wire) {
        EXPECT_EQ(rig.port.Wire(), c.wire);
    }
    EXPECT_EQ(std::string(rig.command, c.commandAfter.size()), c.commandAfter);
    EXPECT_STREQ(rig.answer, c.answerAfter.c_str());
    if (pace == FakePort::Pace::Still) {
        EXPECT_EQ(rig.clock.NowMs() - before, c.elapsedMs);
    } else {
        EXPECT_LE(rig.clock.NowMs() - before, c.elapsedMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SerlinkProtocol,
                         testing::Combine(testing::ValuesIn(FrameCases()),
                                          testing::Values(FakePort::Pace::Still, FakePort::Pace::Wire)),
                         [](const testing::TestParamInfo<SerlinkProtocol::ParamType>& info) {
                             // The test name is the case name followed by Still or Wire.
                             const bool wire = std::get<1>(info.param) == FakePort::Pace::Wire;
                             return std::string(std::get<0>(info.param).name) + (wire ? "Wire" : "Still");
                         });

// The panel is handed the command text without the checksum byte the link adds, and an empty
// command reaches it as an empty string.
TEST(SerlinkProtocolFrames, PanelSeesCommandWithoutChecksum)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", false), 0);
    ASSERT_EQ(rig.Rec("R000010"), 0);
    ASSERT_EQ(rig.Rec(""), 0);
    EXPECT_EQ(rig.commands, (std::vector<std::string>{"R000010", ""}));
}

// A frame too long leaves only a zero in the first byte of the answer. Every other byte keeps the
// 'x' fill, up to and including the eight bytes past ORVLINK_BUFFER_SIZE.
TEST(SerlinkProtocolFrames, TooLongFrameLeavesGuardBytes)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    rig.reply = std::string(126, 'L');
    rig.panel.behaviour.batch = 7;
    // Filled by hand because this call bypasses Rig::Rec.
    std::memset(rig.answer, 'x', sizeof rig.answer);
    std::strcpy(rig.command, "V");
    EXPECT_EQ(rig.link.Rec(rig.command, rig.answer), ORVLINK_ANSWER_TOO_LONG);
    EXPECT_EQ(rig.answer[0], '\0');
    for (size_t i = 1; i < sizeof rig.answer; ++i)
        ASSERT_EQ(rig.answer[i], 'x') << i;
    // The rest of the frame does not leak into the next answer.
    rig.reply = "OK";
    EXPECT_EQ(rig.Rec("V"), 0);
    EXPECT_STREQ(rig.answer, "OK");
}

// End without Start reports no port, a second End does too, and End leaves DTR low.
TEST(SerlinkProtocolLifecycle, EndWithoutStartAndTwice)
{
    Rig rig;
    EXPECT_EQ(rig.link.End(), ORVLINK_NO_PORT);
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    EXPECT_EQ(rig.link.End(), 0);
    EXPECT_EQ(rig.link.End(), ORVLINK_NO_PORT);
    EXPECT_FALSE(rig.port.Dtr());
}

// Without an open port Rec writes nothing at all. command[2] stays zero, so no checksum or
// terminator went in, and nothing reaches the wire. The second round shows the same after a Start
// and End.
TEST(SerlinkProtocolLifecycle, RecWithoutPortTouchesNothing)
{
    Rig rig;
    for (int round = 0; round < 2; ++round) {
        char command[8] = "V";
        char answer[8] = "keep";
        EXPECT_EQ(rig.link.Rec(command, answer), ORVLINK_NO_PORT);
        EXPECT_STREQ(command, "V");
        EXPECT_EQ(command[2], '\0');
        EXPECT_STREQ(answer, "keep");
        EXPECT_EQ(rig.port.Wire(), "");
        ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
        ASSERT_EQ(rig.link.End(), 0);
    }
}

// Start on an open port reopens it, so Opens counts two, and drops the connection; the next frame
// runs the handshake again.
TEST(SerlinkProtocolLifecycle, StartOnOpenPortClosesFirstAndHandshakesAgain)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    ASSERT_EQ(rig.Rec("V"), 0);
    ASSERT_TRUE(rig.link.Connected());
    EXPECT_EQ(rig.link.Start("/dev/fake", true), 0);
    EXPECT_EQ(rig.port.Opens(), 2);
    EXPECT_FALSE(rig.link.Connected());
    rig.console.clear();
    EXPECT_EQ(rig.Rec("V"), 0);
    EXPECT_EQ(rig.console, "1. Verbindungsaufnahme\nVerbindung aufgebaut\n");
}

// After End, a new Start, here with the other speed, makes the next frame run the handshake again.
TEST(SerlinkProtocolLifecycle, StartEndStartHandshakesAgain)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    ASSERT_EQ(rig.Rec("V"), 0);
    ASSERT_EQ(rig.link.End(), 0);
    ASSERT_EQ(rig.link.Start("/dev/fake", false), 0);
    rig.console.clear();
    EXPECT_EQ(rig.Rec("V"), 0);
    EXPECT_EQ(rig.console, "1. Verbindungsaufnahme\nVerbindung aufgebaut\n");
    EXPECT_STREQ(rig.answer, "OK");
}

// A handshake that fails leaves the link unconnected, so the next frame tries it again from the
// start.
TEST(SerlinkProtocolLifecycle, FailedHandshakeIsRetriedByNextFrame)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    rig.panel.behaviour.handshakeNoCts = true;
    ASSERT_EQ(rig.Rec("V"), 1);
    rig.panel.behaviour.handshakeNoCts = false;
    rig.console.clear();
    EXPECT_EQ(rig.Rec("V"), 0);
    EXPECT_EQ(rig.console, "1. Verbindungsaufnahme\nVerbindung aufgebaut\n");
    EXPECT_STREQ(rig.answer, "OK");
}

// Start and End each print a timer line. With a coarse clock Start returns ORVLINK_TIMER and
// leaves the port closed, and End returns the same code after closing the port.
TEST(SerlinkProtocolLifecycle, TimerTextsAtStartAndEnd)
{
    Rig rig;
    EXPECT_EQ(rig.link.Start("/dev/fake", true), 0);
    EXPECT_EQ(rig.link.End(), 0);
    EXPECT_EQ(rig.console, "Timer period OK\nTimer period OK\n");

    rig.console.clear();
    rig.clock.fineResolution = false;
    EXPECT_EQ(rig.link.Start("/dev/fake", true), ORVLINK_TIMER);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_EQ(rig.console, "Timer period out of range\n");
    rig.clock.fineResolution = true;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    rig.clock.fineResolution = false;
    rig.console.clear();
    EXPECT_EQ(rig.link.End(), ORVLINK_TIMER);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_EQ(rig.console, "Timer period out of range\n");
}

// A failed open reports no port and leaves nothing to end. A failed read of the port state gives
// ORVLINK_GET_STATE; a failed write of the state, DTR or RTS gives ORVLINK_SET_STATE. In these the
// port stays open, so End then succeeds.
TEST(SerlinkProtocolLifecycle, StartFailures)
{
    struct Case {
        std::function<void(Rig&)> fault;
        uint16_t result;
        bool open;
    };
    const Case cases[] = {
        {[](Rig& r) { r.port.FailAfter(FakePort::Call::Open); }, ORVLINK_NO_PORT, false},
        {[](Rig& r) { r.port.configureResult = orv::IPort::ConfigResult::ReadFailed; }, ORVLINK_GET_STATE, true},
        {[](Rig& r) { r.port.configureResult = orv::IPort::ConfigResult::WriteFailed; }, ORVLINK_SET_STATE, true},
        {[](Rig& r) { r.port.FailAfter(FakePort::Call::Dtr); }, ORVLINK_SET_STATE, true},
        {[](Rig& r) { r.port.FailAfter(FakePort::Call::Rts); }, ORVLINK_SET_STATE, true},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.fault(rig);
        EXPECT_EQ(rig.link.Start("/dev/ttyUSB7", true), c.result);
        EXPECT_EQ(rig.port.IsOpen(), c.open);
        EXPECT_EQ(rig.link.End(), c.open ? 0 : ORVLINK_NO_PORT);
    }
}

TEST(SerlinkProtocolLifecycle, FailedOpenNamesDeviceAndReason)
{
    Rig rig;
    rig.port.FailAfter(FakePort::Call::Open);
    ASSERT_EQ(rig.link.Start("/dev/ttyUSB7", true), ORVLINK_NO_PORT);
    // The timer line comes first, then the device name with the reason text of the port's failure.
    EXPECT_EQ(rig.console, "Timer period OK\nCannot open /dev/ttyUSB7: Input/output error\n");
    char command[8] = "V";
    char answer[8] = "keep";
    EXPECT_EQ(rig.link.Rec(command, answer), ORVLINK_NO_PORT);
    EXPECT_STREQ(answer, "keep");
}

// Start alone leaves DTR and RTS low and the panel not linked; raising them is left to the first
// frame's handshake.
TEST(SerlinkProtocolLifecycle, StartLeavesModemLinesLow)
{
    Rig rig;
    ASSERT_EQ(rig.link.Start("/dev/fake", true), 0);
    EXPECT_FALSE(rig.port.Dtr());
    EXPECT_FALSE(rig.port.Rts());
    EXPECT_FALSE(rig.panel.LinkUp());
}

} // namespace
