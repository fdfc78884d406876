// Presets the compilers' project and reads images at literal offsets.
#include "CompWorld.h"

#include "model/core/WorkspaceState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace orv {

// The delegated recipe holds only the character set for the device type.
CompWorld::CompWorld(uint16_t devType) : CompWorld(World(devType).CharSet()) {}

CompWorld::CompWorld(const WorldRecipe& wanted) : FrameWorld(wanted)
{
    // 32766 bytes of free data are preset for every world. CompReplace overwrites this with its
    // own limit in Reset.
    workspace.MemInfo().freeData = 32766;
}

void CompWorld::SetDevType(uint16_t devType)
{
    // The project and the character set both carry a device type, and the two must agree.
    prj.SetDevType(devType);
    charSet.SetDevType(devType);
}

std::vector<std::string> CompWorld::LogLinesAfter(const std::string& header) const
{
    const std::vector<std::string> lines = LogLines();
    auto it = std::find(lines.begin(), lines.end(), header);
    // The search stops at the first line equal to header. If no line matches, the result is empty
    // rather than the whole log.
    return it == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, lines.end());
}

unsigned ByteAt(const std::string& image, size_t at)
{
    // A read past the end gives 0x100, which no byte can hold, so a comparison against a real byte
    // value fails instead of matching a zero.
    return at < image.size() ? static_cast<unsigned char>(image[at]) : 0x100u;
}

unsigned WordAt(const std::string& image, size_t at)
{
    // The first byte is the high one: bytes 0x12 0x34 give 0x1234. If either read runs past the
    // end, the result exceeds 16 bits.
    return ByteAt(image, at) << 8 | ByteAt(image, at + 1);
}

uint32_t DWordAt(const std::string& image, size_t at)
{
    return static_cast<uint32_t>(WordAt(image, at)) << 16 | WordAt(image, at + 2);
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    // Four characters hold two hexadecimal digits plus the terminating zero.
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", unsigned{b});
        out += buf;
    }
    return out;
}

void ExpectFamily706CheckWord(const std::string& image)
{
    ASSERT_EQ(image.size() % 2, 0u);
    EXPECT_EQ(WordAt(image, 0), image.size() / 2);
    unsigned sum = ByteAt(image, 3);
    unsigned x = 0;
    // For a 14-byte image the loop reads byte 7 only; offset 14 lies past the end and is not read.
    for (size_t at = 7; at < image.size(); at += 7) {
        sum += ByteAt(image, at);
        x ^= ByteAt(image, at);
    }
    EXPECT_EQ(sum % 256, 0u);
    EXPECT_EQ(ByteAt(image, 2), x);
}

} // namespace orv
