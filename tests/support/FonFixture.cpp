/*
 * Builds panel font files in memory for the font tests. MakeFixtureDesc fills a font description
 * with a fixed header and a row pattern for each code. BuildFixtureFon serializes that description
 * through the font builder and can report where each part landed. BuildMalformedFon starts from
 * that valid file and uses the reported layout to damage one field per FonFault. Some faults can't
 * be made by patching bytes, so they rebuild the file instead: Version3 rewrites the font resource
 * in the 3.0 layout, the glyph-width faults rebuild from an edited description, and
 * FaceUnterminated rebuilds without padding and then cuts the end. AllFonFaults and FonFaultName
 * let a test run over every fault under a readable name.
 */
#include "support/FonFixture.h"

#include <algorithm>

namespace orv {

uint8_t FixtureRow(int code, int row)
{
    // Each row carries five bits shifted into the top five bits of the byte, matching the
    // five-pixel width. Row 0 holds the low five bits of the code, and row 1 holds its high bits
    // with 0x18 set. For example, code 65 gives row 0 = 1 << 3 = 0x08 and row 1 = (2 | 0x18) << 3
    // = 0xD0.
    int bits;
    if (row == 0)
        bits = code & 0x1F;
    else if (row == 1)
        bits = code >> 5 | 0x18;
    else
        bits = (code * 7 + row * 11) & 0x1F;
    return static_cast<uint8_t>(bits << 3);
}

uint8_t FixtureRow2(int code, int row)
{
    // Only the top two bits carry a pattern, which is all a second byte adds to a ten-pixel row.
    // The pattern repeats every four codes.
    return static_cast<uint8_t>(((code + row) & 0x03) << 6);
}

FonDesc MakeFixtureDesc(const FonFixtureOptions& o)
{
    FonDesc desc;
    FonHeader& h = desc.header;
    h.dfVersion = kFonVersion2;
    const std::string copyright = "fixture";
    std::copy(copyright.begin(), copyright.end(), h.dfCopyright.begin());
    h.dfPoints = 6;
    h.dfVertRes = 96;
    h.dfHorizRes = 96;
    h.dfAscent = 7;
    h.dfWeight = 400;
    h.dfCharSet = 255;
    const uint16_t width = o.twoColumns ? 10 : 5;
    h.dfPixWidth = width;
    h.dfPixHeight = 8;
    h.dfPitchAndFamily = 0x30;
    h.dfAvgWidth = width;
    h.dfMaxWidth = width;
    h.dfDefaultChar = ' ';
    h.dfBreakChar = ' ';
    h.dfWidthBytes = 258;
    // There is one entry more than o.glyphs: codes 0 to glyphs - 1 plus the extra entry after
    // them, so 257 entries with the default of 256.
    desc.glyphs.resize(static_cast<size_t>(o.glyphs) + 1);
    for (int code = 0; code <= o.glyphs; ++code) {
        FonGlyph& g = desc.glyphs[static_cast<size_t>(code)];
        g.width = width;
        for (int r = 0; r < 8; ++r) {
            g.rows[r] = FixtureRow(code, r);
            // Second-column rows are written only for two-column fonts; otherwise rows2 is left
            // untouched.
            if (o.twoColumns)
                g.rows2[r] = FixtureRow2(code, r);
        }
    }
    desc.face = o.face;
    desc.device = o.device;
    desc.module = o.module;
    desc.pad = o.pad;
    return desc;
}

std::string BuildFixtureFon(const FonFixtureOptions& options, FonFileLayout* layout)
{
    return BuildFonFile(MakeFixtureDesc(options), layout);
}

namespace {

// The same font laid out in the 3.0 format: a 148-byte header and 6-byte
// character-table entries.
std::string Version3Font()
{
    FonFileLayout at;
    std::string v2 = BuildFixtureFon({}, &at);
    const std::string head = v2.substr(0, at.fontResource);
    std::string header = v2.substr(at.fontResource, kFonHeaderSize);
    // The glyph count is recovered from the size of the 2.0 character table. rows is 8 because the
    // default fixture is one column of eight rows.
    const size_t glyphs = (at.glyphRows - at.charTable) / kCharEntrySize;
    const size_t rows = 8;
    // The table is placed at 148, so the copied header and the 30 bytes appended after it must add
    // up to exactly that.
    const size_t charTable = 148;
    const size_t glyphRows = charTable + glyphs * 6;
    const size_t face = glyphRows + glyphs * rows;
    const std::string names = v2.substr(at.faceName, at.end - at.faceName);

    // The version, the size word at 2, the face offset and the word at 113 are rewritten for the
    // new layout, all relative to the start of the font resource.
    SetLe16(header, kFonVersionAt, 0x0300);
    SetLe32(header, 2, static_cast<uint32_t>(face + names.size()));
    SetLe32(header, kFonFaceAt, static_cast<uint32_t>(face));
    SetLe32(header, 113, static_cast<uint32_t>(glyphRows));
    std::string resource = header;
    PutLe32(resource, 1); // fixed pitch
    PutLe16(resource, 0); // A, B and C spaces
    PutLe16(resource, 0);
    PutLe16(resource, 0);
    PutLe32(resource, 0); // colour table
    resource.append(16, '\0');
    // Each 3.0 entry is a 16-bit width of 5 followed by a 32-bit offset to the glyph's eight row
    // bytes.
    for (size_t g = 0; g < glyphs; ++g) {
        PutLe16(resource, 5);
        PutLe32(resource, static_cast<uint32_t>(glyphRows + g * rows));
    }
    resource += v2.substr(at.glyphRows, glyphs * rows);
    resource += names;
    std::string file = head + resource;
    return file + std::string(FonPadding(file.size()), '\0');
}

std::string WithGlyphWidths(uint16_t width0, int code, uint16_t width)
{
    FonDesc desc = MakeFixtureDesc({});
    desc.glyphs[0].width = width0;
    desc.glyphs[static_cast<size_t>(code)].width = width;
    return BuildFonFile(desc);
}

} // namespace

// The enum is walked by value, which relies on the faults being numbered from 0 with no gaps and
// on FaceUnterminated staying last. A fault added after it would not be returned.
std::vector<FonFault> AllFonFaults()
{
    std::vector<FonFault> all;
    for (int f = 0; f <= static_cast<int>(FonFault::FaceUnterminated); ++f)
        all.push_back(static_cast<FonFault>(f));
    return all;
}

const char* FonFaultName(FonFault fault)
{
    switch (fault) {
    case FonFault::Empty:
        return "Empty";
    case FonFault::NoMz:
        return "NoMz";
    case FonFault::RelocOffset63:
        return "RelocOffset63";
    case FonFault::NeOffsetPastEnd:
        return "NeOffsetPastEnd";
    case FonFault::NoNe:
        return "NoNe";
    case FonFault::ResTableIsResNames:
        return "ResTableIsResNames";
    case FonFault::ResTableRunsOff:
        return "ResTableRunsOff";
    case FonFault::NoRtFont:
        return "NoRtFont";
    case FonFault::FontOffsetBeyondFile:
        return "FontOffsetBeyondFile";
    case FonFault::FontInsideNeHeader:
        return "FontInsideNeHeader";
    case FonFault::Version3:
        return "Version3";
    case FonFault::VectorFont:
        return "VectorFont";
    case FonFault::FirstChar32:
        return "FirstChar32";
    case FonFault::PixHeight0:
        return "PixHeight0";
    case FonFault::PixHeight21:
        return "PixHeight21";
    case FonFault::GlyphWidth17:
        return "GlyphWidth17";
    case FonFault::NarrowGlyph0WideOther:
        return "NarrowGlyph0WideOther";
    case FonFault::GlyphOffsetOutside:
        return "GlyphOffsetOutside";
    case FonFault::GlyphOffsetMisplaced:
        return "GlyphOffsetMisplaced";
    case FonFault::FaceUnterminated:
        return "FaceUnterminated";
    }
    return "?";
}

std::string BuildMalformedFon(FonFault fault)
{
    FonFileLayout at;
    std::string f = BuildFixtureFon({}, &at);
    const size_t fontEntry = at.resTable + 2 + kResTypeSize; // offset of the first font resource
    const size_t font = at.fontResource;
    switch (fault) {
    case FonFault::Empty:
        return {};
    case FonFault::NoMz:
        f[0] = 'Z';
        f[1] = 'M';
        break;
    case FonFault::RelocOffset63:
        SetLe16(f, kMzRelocOffset, 63);
        break;
    case FonFault::NeOffsetPastEnd:
        // The NE header is placed half a header before the end, so it starts inside the file but
        // runs off it.
        SetLe32(f, kMzNeOffset, static_cast<uint32_t>(f.size() - kNeHeaderSize / 2));
        break;
    case FonFault::NoNe:
        f[at.neHeader + 1] = 'X';
        break;
    case FonFault::ResTableIsResNames:
        // The stored value is relative to the NE header, so this makes the resource table start
        // where the resident names do.
        SetLe16(f, at.neHeader + kNeResTableOffset, static_cast<uint16_t>(at.resNames - at.neHeader));
        break;
    case FonFault::ResTableRunsOff:
        SetLe16(f, at.resTable + 4, 5000); // count of font resources
        break;
    case FonFault::NoRtFont:
        SetLe16(f, at.resTable + 2, 0x8007);
        break;
    case FonFault::FontOffsetBeyondFile:
        // With a shift of 15, each resource offset counts in 32768-byte units, which puts the font
        // beyond the end of the file.
        SetLe16(f, at.resTable, 15); // alignment shift
        break;
    case FonFault::FontInsideNeHeader:
        // The value is written in 16-byte units. If the NE header started at 128, this would write
        // 9, naming offset 144, which is 16 bytes into the header.
        SetLe16(f, fontEntry, static_cast<uint16_t>((at.neHeader + 16) >> 4));
        break;
    case FonFault::Version3:
        return Version3Font();
    case FonFault::VectorFont:
        SetLe16(f, font + kFonTypeAt, 1);
        break;
    case FonFault::FirstChar32:
        f[font + kFonFirstCharAt] = 32;
        break;
    case FonFault::PixHeight0:
        SetLe16(f, font + kFonPixHeightAt, 0);
        break;
    case FonFault::PixHeight21:
        SetLe16(f, font + kFonPixHeightAt, 21);
        break;
    case FonFault::GlyphWidth17:
        // These width faults rebuild the whole file from a description in which only glyph 0 and
        // code 100 are changed, rather than patching the character table.
        return WithGlyphWidths(10, 100, 17);
    case FonFault::NarrowGlyph0WideOther:
        return WithGlyphWidths(8, 100, 9);
    case FonFault::GlyphOffsetOutside:
        // The offset word of entry 200, two bytes into its entry, is set far beyond the font
        // resource.
        SetLe16(f, at.charTable + 200 * kCharEntrySize + 2, 0xFFF0);
        break;
    case FonFault::GlyphOffsetMisplaced:
        // The rows of code 100 would begin 100 * 8 bytes into the row block, relative to the font
        // resource; this offset points one byte past that.
        SetLe16(f, at.charTable + 100 * kCharEntrySize + 2, static_cast<uint16_t>(at.glyphRows - font + 100 * 8 + 1));
        break;
    case FonFault::FaceUnterminated: {
        // Without padding, the names end the file, so cutting two bytes removes their own
        // terminating zeros rather than padding zeros.
        FonFixtureOptions unpadded;
        unpadded.pad = false;
        f = BuildFixtureFon(unpadded, &at);
        f.resize(at.end - 2); // without the face's and the device name's zero
        break;
    }
    }
    return f;
}

} // namespace orv
