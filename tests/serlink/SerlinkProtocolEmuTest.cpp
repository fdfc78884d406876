/*
 * Runs the real LinkProtocol over the fake port, with the panel emulator answering each frame.
 * Send copies a command into the link's buffer, runs one frame and expects result zero. The round
 * trip writes a 32-byte block of awkward values and reads it back, then checks the emulator's
 * memory and the count of frames the panel saw.
 */
#include "PanelEmulator.h"
#include "serlink/LinkProtocol.h"
#include "serlink/orvlink.h"
#include "support/FakePort.h"
#include "support/LinePanel.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace orv;

namespace {

// The real protocol over the fake line, with the emulator answering frames.
struct EmulatedLine {
    panelemu::PanelEmulator emulator;
    VirtualClock clock;
    LinePanel panel{[this](const std::string& command) { return emulator.Command(command).answer; }};
    FakePort port{clock, panel};
    orv::LinkProtocol link{port, clock, [](std::string_view) {}};
    char command[ORVLINK_BUFFER_SIZE] = {};
    char answer[ORVLINK_BUFFER_SIZE] = {};

    // The emulator is started before any frame so that it answers commands.
    EmulatedLine() { emulator.Start(true); }

    std::string Send(const std::string& text)
    {
        std::strcpy(command, text.c_str());
        const uint16_t result = link.Rec(command, answer);
        EXPECT_EQ(result, 0) << text;
        return answer;
    }
};

TEST(SerlinkProtocolEmu, VersionAndBlockRoundTrip)
{
    EmulatedLine line;
    ASSERT_EQ(line.link.Start("/dev/fake", true), 0);
    EXPECT_EQ(line.Send("V").substr(0, 5), "OG706");

    std::string block;
    // The pattern puts a zero byte, both flow-control codes 11 and 13, and FF into the block.
    const char* pattern[] = {"00", "11", "13", "FF"};
    for (int i = 0; i < 32; ++i)
        block += pattern[i % 4];
    EXPECT_EQ(line.Send("EP0"), "OK");
    EXPECT_EQ(line.Send("PON"), "OK");
    EXPECT_EQ(line.Send("B06"), "OK");
    EXPECT_EQ(line.Send("W1000" + block), "OK");
    EXPECT_EQ(line.Send("R100020"), block);
    // The second byte of the block lands at 0x1001 and holds 11.
    EXPECT_EQ(line.emulator.Memory().Read(6, 0x1001), 0x11);
    // One frame for each Send: V, EP0, PON, B06, the write and the read; Start itself sends none.
    EXPECT_EQ(line.panel.Frames().size(), 6u);
}

} // namespace
