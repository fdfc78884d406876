/*
 * Checks that CFon::Load turns away unreadable, malformed, truncated and randomly altered font
 * files without leaving a partial font behind. The tests show three results: 255 when the path
 * cannot be read as a file, 0 when the content is refused, and 1 when the font loads. A refusal
 * writes exactly one log line, and the font then has no glyphs. The truncation and single-byte
 * tests loop over many generated files, each loaded by a fresh CFon. A truncated file that still
 * loads must give exactly the glyph bitmaps and device name of the full file.
 */
#include "model/project/Fon.h"
#include "model/core/Log.h"
#include "support/FonFixture.h"
#include "support/FrameFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace orv;

TEST(FonMalformed, RefusedFilesLeaveNoFont)
{
    TempDir dir;
    {
        // The path does not exist, so Load must fail before any content is parsed. That gives 255,
        // not the 0 of a refused file.
        CFon fon(0);
        EXPECT_EQ(255, fon.Load(dir.File("missing.fon")));
        EXPECT_FALSE(fon.HasFont());
        EXPECT_EQ(255, fon.Load(dir.Path())); // a directory cannot be read as a file
    }
    FrameFixture f;
    // At kLogErrors each refusal must still produce its log line, and only that one line.
    f.frame.SetLogLevel(kLogErrors);
    for (FonFault fault : AllFonFaults()) {
        dir.Write("bad.fon", BuildMalformedFon(fault));
        CFon fon(0);
        // Calls are cleared for each fault, so the count of one line covers only this load.
        f.ui.ClearCalls();
        EXPECT_EQ(0, fon.Load(dir.File("bad.fon"))) << FonFaultName(fault);
        const auto lines = f.ui.TextsOf(UiCall::Kind::LogAppend);
        ASSERT_EQ(1u, lines.size()) << FonFaultName(fault);
        // A find result of 0 means the line starts with this prefix and names the refused file's
        // full path.
        EXPECT_EQ(0u, lines[0].find("Font file " + dir.File("bad.fon") + " refused: ")) << lines[0];
        EXPECT_FALSE(fon.HasFont()) << FonFaultName(fault);
        // GetCharInfo must also find nothing, so no glyph table survives the refusal.
        EXPECT_EQ(nullptr, fon.GetCharInfo(65)) << FonFaultName(fault);
    }
}

TEST(FonMalformed, EveryTruncationFailsOrLoadsTheSameGlyphs)
{
    TempDir dir;
    FonFixtureOptions o;
    // A non-empty device name lets every truncated load that succeeds be checked for the same
    // name.
    o.device = "dev";
    const std::string full = BuildFixtureFon(o);
    std::array<uint8_t, CCharSet::kFontBufSize> want{};
    {
        dir.Write("f.fon", full);
        CFon fon(0);
        ASSERT_EQ(1, fon.Load(dir.File("f.fon")));
        fon.GetBitmaps(want);
    }
    // Every prefix length from 0 up to one byte short is tried. The full length is left out
    // because it was loaded above to get want.
    for (size_t len = 0; len < full.size(); ++len) {
        dir.Write("t.fon", full.substr(0, len));
        CFon fon(0);
        const int result = fon.Load(dir.File("t.fon"));
        // The file has no partial state: a load either matches the full file bitmap for bitmap, or
        // reports 0 and holds no font.
        if (result == 1) {
            std::array<uint8_t, CCharSet::kFontBufSize> got{};
            fon.GetBitmaps(got);
            ASSERT_EQ(want, got) << len;
            ASSERT_EQ("dev", fon.GetDeviceName()) << len;
        } else {
            ASSERT_EQ(0, result) << len;
            ASSERT_FALSE(fon.HasFont()) << len;
        }
    }
}

TEST(FonMalformed, SingleByteChangesNeverReadOutOfBounds)
{
    TempDir dir;
    const std::string valid = BuildFixtureFon();
    // With a fixed seed the 1500 mutations repeat on every run, so a failing index i can be
    // reproduced.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<size_t> pos(0, valid.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string f = valid;
        // One byte at a random position gets a random value, which may equal the old one.
        f[pos(rng)] = static_cast<char>(value(rng));
        dir.Write("m.fon", f);
        CFon fon(0);
        const int result = fon.Load(dir.File("m.fon"));
        // 255 is not allowed here because the file always exists; anything else than 0 or 1 fails.
        ASSERT_TRUE(result == 0 || result == 1) << i;
        if (result == 1) {
            ++loaded;
            std::array<uint8_t, CCharSet::kFontBufSize> buffer{};
            fon.GetBitmaps(buffer);
            // A font that loads from altered bytes must also be fit to save again.
            ASSERT_TRUE(fon.Save(dir.File("s.fon"))) << i;
        }
    }
    EXPECT_GT(loaded, 0); // most changes hit glyph rows and still load
}
