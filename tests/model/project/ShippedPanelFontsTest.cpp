/*
 * Checks the three shipped panel font files against the glyph source file. Each must load through
 * CFon as 256 glyphs, five pixels wide and eight rows high, matching the glyph file. Each must
 * also save back byte for byte, regenerate identically with the font generator, and open in
 * FreeType as one 8-pixel bitmap strike. The ShippedFonts table drives the parameterized suite,
 * and the glyph file is parsed once and cached for all tests. The last tests cover LoadPanelFonts
 * at start-up: filling the character-set buffers, stopping at a missing file, and matching names
 * in any case.
 */
#include "model/project/CharSet.h"
#include "model/project/Fon.h"
#include "model/project/FonLoader.h"
#include "platform/FileReplace.h"
#include "support/TempDir.h"
#include "tools/fontgen/GlyphFile.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace orv;

namespace {

// One row per shipped font: file, expected face name, extra codes that must be blank, and pairs
// whose bitmaps must be equal.
struct Shipped {
    const char* file;
    const char* face;
    std::set<int> blanks;                    // deliberately blank beyond 0x00, 0x20, 0xFF
    std::vector<std::pair<int, int>> copies; // code, source code
};

// The static local is built once and returned by reference, so ValuesIn and the tests read the
// same table.
const std::vector<Shipped>& ShippedFonts()
{
    static const std::vector<Shipped> fonts = {
        {"ALT.FON", "alt", {8, 9, 10, 11, 12, 13, 14, 15, 224, 225, 226, 227, 228, 229, 230, 231}, {}},
        {"INT.FON",
         "int",
         {8, 9, 10, 11, 12, 13, 14, 15},
         {{0xA5, 0x9D}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}}},
        {"706.FON", "706", {}, {}},
    };
    return fonts;
}

std::string ShippedPath(const char* file)
{
    // The directory is concatenated directly, so it must end in a separator.
    return std::string(ORV_SHIPPED_FONT_DIR) + file;
}

// The file is parsed on the first call, and the result is cached whatever its state. A read or
// parse failure is reported once as a non-fatal failure, after which SectionOf may find nothing.
const GlyphFile& Glyphs()
{
    static const GlyphFile file = [] {
        std::string text;
        GlyphFile parsed;
        GlyphFileError error;
        if (!orv::ReadWholeFile(ORV_GLYPH_FILE, text) || !ParseGlyphFile(text, parsed, error))
            ADD_FAILURE() << "glyph file: " << error.line << ": " << error.message;
        return parsed;
    }();
    return file;
}

// A linear search by file name; it returns null when the glyph file has no such section.
const FontSection* SectionOf(const char* file)
{
    for (const FontSection& f : Glyphs().fonts)
        if (f.fileName == file)
            return &f;
    return nullptr;
}

// Found by gtest through argument-dependent lookup, so a failing parameter prints as its file
// name.
void PrintTo(const Shipped& s, std::ostream* os)
{
    *os << s.file;
}

class ShippedPanelFonts : public ::testing::TestWithParam<Shipped> {};

} // namespace

// Load returns 1 on success; every code must then have width 5.
TEST_P(ShippedPanelFonts, LoadsWithTheGlyphFilesPixels)
{
    const Shipped& s = GetParam();
    CFon fon(1);
    ASSERT_EQ(1, fon.Load(ShippedPath(s.file)));
    ASSERT_NE(nullptr, fon.GetHeader());
    EXPECT_EQ(255, fon.GetHeader()->dfLastChar);
    EXPECT_EQ(8, fon.GetHeader()->dfPixHeight);
    EXPECT_EQ(s.face, fon.GetFaceName());
    for (unsigned code = 0; code < 256; ++code)
        ASSERT_EQ(5, fon.GetCharWidth(code)) << code;

    const FontSection* section = SectionOf(s.file);
    ASSERT_NE(nullptr, section);
    const auto glyphs = Glyphs().FontGlyphs(*section);
    std::array<uint8_t, CCharSet::kFontBufSize> buffer{};
    fon.GetBitmaps(buffer);
    for (int code = 0; code < 256; ++code) {
        bool lit = false;
        for (int r = 0; r < 8; ++r) {
            const uint8_t row = buffer[static_cast<size_t>(code * 8 + r)];
            // Glyph rows keep the five pixels in the top bits, as FreeType's monochrome rows do,
            // while GetBitmaps holds them in the low five bits; hence the shift by 3.
            ASSERT_EQ(glyphs[code][r] >> 3, row) << code << " row " << r;
            lit = lit || row != 0;
        }
        // Codes 0, 0x20 and 0xFF are blank in every font; any code outside them and the row's set
        // must light at least one pixel.
        const bool blank = code == 0 || code == 0x20 || code == 0xFF || s.blanks.count(code);
        EXPECT_EQ(!blank, lit) << s.file << " code " << code;
        if (std::string(s.face) == "706") {
            EXPECT_EQ(0, buffer[static_cast<size_t>(code * 8 + 7)]) << code;
        }
    }
    // Each copied code must match its source row by row; for example, INT.FON code 0xC4 repeats
    // the rows of 0x8E.
    for (auto [code, source] : s.copies)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(buffer[static_cast<size_t>(source * 8 + r)], buffer[static_cast<size_t>(code * 8 + r)])
                << code << " from " << source;
}

TEST_P(ShippedPanelFonts, SaveAndRebuildGiveTheSameBytes)
{
    const Shipped& s = GetParam();
    TempDir dir;
    std::string shipped;
    ASSERT_TRUE(orv::ReadWholeFile(ShippedPath(s.file), shipped));
    CFon fon(1);
    ASSERT_EQ(1, fon.Load(ShippedPath(s.file)));
    ASSERT_TRUE(fon.Save(dir.File("saved.fon")));
    EXPECT_EQ(shipped, dir.Read("saved.fon"));

    // Paths are single-quoted for the shell, so none may contain a quote. The generator is given
    // two output directories, and each must receive an identical file.
    const std::string command =
        std::string("'") + ORV_FONTGEN + "' '" + ORV_GLYPH_FILE + "' '" + dir.File("a") + "' '" + dir.File("b") + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(shipped, dir.Read(std::string("a/") + s.file));
    EXPECT_EQ(shipped, dir.Read(std::string("b/") + s.file));
}

TEST_P(ShippedPanelFonts, FreeTypeOpensAnEightPixelBitmapFace)
{
    const Shipped& s = GetParam();
    FT_Library library = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_New_Face(library, ShippedPath(s.file).c_str(), 0, &face));
    EXPECT_STREQ(s.face, face->family_name);
    EXPECT_TRUE(FT_HAS_FIXED_SIZES(face));
    ASSERT_EQ(1, face->num_fixed_sizes);
    EXPECT_EQ(8, face->available_sizes[0].height);
    // FreeType gives the strike's ppem in 26.6 fixed point, so 8 pixels read as 8 * 64.
    EXPECT_EQ(8 * 64, face->available_sizes[0].y_ppem);
    ASSERT_EQ(1, face->num_charmaps);
    ASSERT_EQ(0, FT_Set_Charmap(face, face->charmaps[0]));
    ASSERT_EQ(0, FT_Select_Size(face, 0));

    const auto glyphs = Glyphs().FontGlyphs(*SectionOf(s.file));
    for (unsigned code : {0x41u, 0x84u}) {
        ASSERT_EQ(0, FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_MONOCHROME)) << code;
        const FT_Bitmap& bm = face->glyph->bitmap;
        ASSERT_EQ(8u, bm.rows);
        ASSERT_EQ(5u, bm.width);
        // Five pixels fit in the first byte of each row, so only that byte is compared, stepping
        // by pitch.
        for (unsigned r = 0; r < 8; ++r)
            EXPECT_EQ(glyphs[code][r], bm.buffer[r * static_cast<unsigned>(bm.pitch)]) << code << " row " << r;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// The suffix builds the instance names face_alt, face_int and face_706.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedPanelFonts, ::testing::ValuesIn(ShippedFonts()),
                         [](const auto& info) { return std::string("face_") + info.param.face; });

// LoadPanelFonts leaves 'failed' empty on success and copies each font's bitmaps into the
// character-set buffer of its group. Module name 0 is empty, while name 1 is set.
TEST(ShippedPanelFonts, StartUpLoaderFillsTheCharacterSetBuffers)
{
    CCharSet charSet(nullptr);
    CFon alt(1), f706(1), intFont(1);
    std::string failed;
    ASSERT_TRUE(LoadPanelFonts(ORV_SHIPPED_FONT_DIR, alt, f706, intFont, charSet, failed)) << failed;
    EXPECT_EQ("", failed);
    struct Want {
        CFon& fon;
        CharGroup group;
        const char* face;
    };
    for (const Want& w :
         {Want{alt, CharGroup::Alt, "alt"}, Want{f706, CharGroup::F706, "706"}, Want{intFont, CharGroup::Int, "int"}}) {
        EXPECT_EQ(w.face, w.fon.GetFaceName());
        EXPECT_EQ("", w.fon.GetModuleName(0));
        EXPECT_NE("", w.fon.GetModuleName(1));
        std::array<uint8_t, CCharSet::kFontBufSize> want{};
        w.fon.GetBitmaps(want);
        const uint8_t* got = charSet.GetFontBuffer(w.group);
        ASSERT_NE(nullptr, got) << w.face;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), got)) << w.face;
    }
}

// Fonts load in the order alt, 706, int. With 706 missing, alt is loaded, 'failed' names the 706
// path, and int is never reached.
TEST(ShippedPanelFonts, StartUpLoaderStopsAtTheFirstMissingFont)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::copy_file(ShippedPath("ALT.FON"), dir.File("ALT.FON"));
    fs::copy_file(ShippedPath("INT.FON"), dir.File("INT.FON"));
    CCharSet charSet(nullptr);
    CFon alt(1), f706(1), intFont(1);
    std::string failed;
    EXPECT_FALSE(LoadPanelFonts(dir.Path(), alt, f706, intFont, charSet, failed));
    EXPECT_EQ(dir.File("706.FON"), failed);
    EXPECT_TRUE(alt.HasFont());
    EXPECT_NE(nullptr, charSet.GetFontBuffer(CharGroup::Alt));
    EXPECT_FALSE(f706.HasFont());
    EXPECT_FALSE(intFont.HasFont());
    EXPECT_EQ(nullptr, charSet.GetFontBuffer(CharGroup::Int));
}

// Names match whatever their case, and GetPath reports the name as it is on disk.
TEST(ShippedPanelFonts, StartUpLoaderFindsAFontWhateverTheCaseOfItsName)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::copy_file(ShippedPath("ALT.FON"), dir.File("alt.fon"));
    fs::copy_file(ShippedPath("706.FON"), dir.File("706.FON"));
    fs::copy_file(ShippedPath("INT.FON"), dir.File("Int.Fon"));
    CCharSet charSet(nullptr);
    CFon alt(1), f706(1), intFont(1);
    std::string failed;
    ASSERT_TRUE(LoadPanelFonts(dir.Path(), alt, f706, intFont, charSet, failed)) << failed;
    EXPECT_EQ(dir.File("alt.fon"), alt.GetPath());
    EXPECT_EQ(dir.File("Int.Fon"), intFont.GetPath());
}
