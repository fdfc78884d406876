// Loads and saves a panel font file; every offset is checked against the file
// before a read, so a damaged font is refused, not followed.
#include "model/project/Fon.h"

#include "model/core/Log.h"
#include "platform/FileReplace.h"

#include <algorithm>

namespace orv {

// Holds every piece Save needs to rebuild the file: the bytes before the font resource are kept
// verbatim, and the font resource itself is kept as parsed header fields, glyph table entries,
// rows and names.
struct CFon::Font {
    std::string path;
    std::array<std::string, 2> moduleName;
    // File offset of the font resource: the first font entry's 16-bit value shifted left by
    // alignShift.
    uint32_t fontOffset = 0;
    uint16_t alignShift = 0;
    std::string mzHeader;
    std::string stub; // from the MZ header to the NE header
    std::string neHeader;
    std::string afterNe; // from the NE header to the font resource
    FonHeader header;
    std::vector<TSZeichenInfo> glyphs; // dfLastChar + 2
    std::string faceName;
    std::string deviceName;
};

namespace {

// Longer module names are cut to this many characters when stored.
constexpr size_t kModuleNameMax = 9;

// Finds the first font resource; the walk must end at type id 0 inside the file.
const char* FindFontResource(std::string_view file, size_t resTable, CFon::Font& font)
{
    // The table starts with the alignment shift, then holds type blocks of an id, a count and 4
    // reserved bytes, each followed by count 12-byte entries. A read past the end fails the
    // reader, so the next Ok() check ends the walk with a reason.
    LeReader in(file, resTable);
    font.alignShift = in.U16();
    if (!in.Ok())
        return "resource table outside the file";
    if (font.alignShift > kMaxAlignShift)
        return "resource alignment shift above 15";
    // Only the first font resource is used; later types are still walked so that the closing type
    // id 0 is checked.
    bool found = false;
    for (;;) {
        const uint16_t type = in.U16();
        if (!in.Ok())
            return "resource table runs past the end of the file";
        if (type == 0)
            break;
        const uint16_t count = in.U16();
        in.Skip(4);
        // Reading through a copy leaves in at the first entry, so the Skip below still steps over
        // all count entries. Example: value 0x20 with shift 4 gives offset 512; a shift of 15
        // still fits, as 0xFFFF << 15 stays below 2^32.
        if (!found && type == kRtFont && count > 0 && in.Has(2)) {
            LeReader entry = in;
            font.fontOffset = static_cast<uint32_t>(entry.U16()) << font.alignShift;
            found = true;
        }
        // size_t keeps count * 12 from wrapping; a skip past the end fails the reader, and the
        // next type read reports it.
        in.Skip(size_t{count} * kResEntrySize);
    }
    return found ? nullptr : "no font resource";
}

// Reads a zero-terminated name inside the file.
bool ReadName(std::string_view file, size_t at, std::string& name)
{
    // An offset at or past the end holds no name.
    if (at >= file.size())
        return false;
    const size_t end = file.find('\0', at);
    if (end == std::string_view::npos)
        return false;
    // The stored name excludes its terminating zero.
    name.assign(file.substr(at, end - at));
    return true;
}

// Checks that the character table, the glyph rows, the face name and the device name follow each
// other without gaps, in that order; this fixed layout is what lets Save rebuild the resource from
// the parsed pieces. Header and table offsets count from the font resource start, so file
// positions add fontOffset.
const char* ReadGlyphs(std::string_view file, CFon::Font& font)
{
    const FonHeader& h = font.header;
    // The first character is checked to be 0, so the table holds glyphs 0..dfLastChar plus one
    // more entry: dfLastChar 255 gives 257 entries.
    const size_t count = size_t{h.dfLastChar} + 2;
    LeReader in(file, font.fontOffset + kFonHeaderSize);
    font.glyphs.resize(count);
    for (TSZeichenInfo& g : font.glyphs) {
        g.width = in.U16();
        g.offset = in.U16();
    }
    if (!in.Ok())
        return "character table outside the file";
    const uint16_t width0 = font.glyphs[0].width;
    // Glyph 0's width picks one or two byte columns for the whole font, so with one column every
    // glyph must fit in 8 pixels.
    const int columns = FonColumns(width0);
    for (const TSZeichenInfo& g : font.glyphs) {
        if (g.width > kMaxGlyphWidth)
            return "glyph wider than 16 pixels";
        if (columns == 1 && g.width > 8)
            return "glyph wider than the byte column of glyph 0";
    }
    const size_t rowsPerGlyph = size_t{h.dfPixHeight} * columns;
    // Rows start right after the table: with 257 entries the first glyph must be at 118 + 257 * 4
    // = 1146, and with height 8 and one column the next at 1154.
    size_t expected = kFonHeaderSize + count * kCharEntrySize;
    for (TSZeichenInfo& g : font.glyphs) {
        if (g.offset != expected)
            return "glyph rows not in sequence after the character table";
        // A two-column glyph stores all rows of its first column, then all rows of its second.
        in.Seek(font.fontOffset + expected);
        in.Bytes(g.rows.data(), h.dfPixHeight);
        if (columns == 2)
            in.Bytes(g.rows2.data(), h.dfPixHeight);
        if (!in.Ok())
            return "glyph rows outside the file";
        expected += rowsPerGlyph;
    }
    // The face name must start exactly where the last glyph's rows end.
    if (h.dfFace != expected)
        return "face name does not follow the glyph rows";
    if (!ReadName(file, font.fontOffset + expected, font.faceName))
        return "face name not terminated inside the file";
    // A zero dfDevice means no device name; otherwise the name must begin right after the face
    // name's terminating zero.
    if (h.dfDevice != 0) {
        if (h.dfDevice != expected + font.faceName.size() + 1)
            return "device name does not follow the face name";
        if (!ReadName(file, font.fontOffset + h.dfDevice, font.deviceName))
            return "device name not terminated inside the file";
    }
    return nullptr;
}

// Fills font from a whole file, or gives the reason for refusing it.
const char* ParseFon(std::string_view file, uint8_t family, CFon::Font& font)
{
    // Checks run from the MZ header down to the glyphs; the first failure is returned as the
    // reason, and the raw pieces are copied only after every check passed.
    LeReader in(file);
    if (!in.Has(kMzHeaderSize) || file.substr(0, 2) != "MZ")
        return "no MZ header";
    in.Seek(kMzRelocOffset);
    if (in.U16() < kMzHeaderSize)
        return "relocation-table offset below 64";
    in.Seek(kMzNeOffset);
    const uint32_t ne = in.U32();
    // Comparing ne with the size first keeps file.size() - ne from wrapping.
    if (ne < kMzHeaderSize || ne > file.size() || file.size() - ne < kNeHeaderSize)
        return "NE header outside the file";
    if (file.substr(ne, 2) != "NE")
        return "no NE header";
    // Both table offsets are relative to the NE header; equal values leave no room for a resource
    // table.
    in.Seek(ne + kNeResTableOffset);
    const uint16_t resTable = in.U16();
    const uint16_t resNames = in.U16();
    if (resTable == resNames)
        return "no resource table";
    if (const char* why = FindFontResource(file, size_t{ne} + resTable, font))
        return why;
    const size_t neEnd = size_t{ne} + kNeHeaderSize;
    // Keeps afterNe's length, fontOffset - neEnd, from wrapping.
    if (font.fontOffset < neEnd)
        return "font resource inside the NE header";

    LeReader names(file, size_t{ne} + resNames);
    const uint8_t nameLength = names.U8();
    if (!names.Has(nameLength))
        return "resident-name table outside the file";
    std::string module(std::min<size_t>(nameLength, kModuleNameMax), '\0');
    names.Bytes(module.data(), module.size());
    // Only the slot picked by the family flag is written; the other keeps its empty value.
    font.moduleName[family == 0 ? 0 : 1] = module;

    LeReader resource(file, font.fontOffset);
    // Has fails for a start beyond the end, so this also refuses a fontOffset outside the file.
    if (!ReadFonHeader(resource, font.header))
        return "font header outside the file";
    const FonHeader& h = font.header;
    if (h.dfVersion != kFonVersion2)
        return "font version is not 2.0";
    // Bit 0 of dfType set marks a vector font.
    if (h.dfType & 1)
        return "not a raster font";
    if (h.dfFirstChar != 0)
        return "first character is not 0";
    // The upper bound keeps dfPixHeight rows inside each glyph's row arrays.
    if (h.dfPixHeight < 1 || h.dfPixHeight > kMaxGlyphRows)
        return "pixel height outside 1..20";
    if (const char* why = ReadGlyphs(file, font))
        return why;

    // Save writes these pieces back unchanged, including the resource table inside afterNe.
    font.mzHeader.assign(file.substr(0, kMzHeaderSize));
    font.stub.assign(file.substr(kMzHeaderSize, ne - kMzHeaderSize));
    font.neHeader.assign(file.substr(ne, kNeHeaderSize));
    font.afterNe.assign(file.substr(neEnd, font.fontOffset - neEnd));
    return nullptr;
}

// Getters return this by reference when no font is held, so it must outlive every caller.
const std::string kEmpty;

} // namespace

CFon::CFon(uint8_t familyFlag) : m_family(familyFlag) {}

CFon::~CFon() = default;

// Parses into a fresh Font and takes it only on success, so a refused or unreadable file leaves
// the held font as it was.
int CFon::Load(const std::string& path)
{
    std::string bytes;
    if (!orv::ReadWholeFile(path, bytes))
        return 255;
    LogLine(kLogDebug, "sizeof (TSZeichenInfo):%d\n", static_cast<int>(sizeof(TSZeichenInfo)));
    auto font = std::make_unique<Font>();
    if (const char* reason = ParseFon(bytes, m_family, *font)) {
        LogLine(kLogErrors, "Font file %s refused: %s", ShownPath(path).c_str(), reason);
        return 0;
    }
    font->path = path;
    m_font = std::move(font);
    return 1;
}

bool CFon::Save(const std::string& path) const
{
    if (!m_font) {
        LogLine(kLogErrors, "Font file %s not written: no font loaded", ShownPath(path).c_str());
        return false;
    }
    const Font& f = *m_font;
    // Header fields and table offsets are written as held, not recomputed.
    std::string out = f.mzHeader + f.stub + f.neHeader + f.afterNe;
    WriteFonHeader(out, f.header);
    for (const TSZeichenInfo& g : f.glyphs) {
        PutLe16(out, g.width);
        PutLe16(out, g.offset);
    }
    // Any held font has at least two table entries, so glyphs[0] exists; its width decides the
    // columns as in ReadGlyphs.
    const bool twoColumns = FonColumns(f.glyphs[0].width) == 2;
    for (const TSZeichenInfo& g : f.glyphs) {
        out.append(reinterpret_cast<const char*>(g.rows.data()), f.header.dfPixHeight);
        if (twoColumns)
            out.append(reinterpret_cast<const char*>(g.rows2.data()), f.header.dfPixHeight);
    }
    out += f.faceName;
    out.push_back('\0');
    // An empty device name still leaves one zero byte after the face name's terminator.
    out += f.deviceName;
    out.push_back('\0');
    // Example: 100 bytes get 12 zeros; 96 bytes get 16, never 0.
    out.append(FonPadding(out.size()), '\0');
    if (!orv::WriteFileReplacing(path, out)) {
        LogLine(kLogErrors, "Font file %s not written", ShownPath(path).c_str());
        return false;
    }
    return true;
}

void CFon::GetBitmaps(std::span<uint8_t, CCharSet::kFontBufSize> buffer) const
{
    if (!m_font)
        return;
    // Caps the glyph count at the buffer's 8-byte slots; glyphs beyond the last slot are not
    // copied.
    const size_t glyphs = std::min<size_t>(size_t{m_font->header.dfLastChar} + 1, CCharSet::kFontBufSize / 8);
    // Each byte keeps a row's top five bits, its leftmost five pixels, in bits 4..0: row 0xF8
    // becomes 0x1F. Only rows 0..7 of the first column are used.
    for (size_t c = 0; c < glyphs; ++c)
        for (size_t r = 0; r < 8; ++r)
            buffer[c * 8 + r] = static_cast<uint8_t>(m_font->glyphs[c].rows[r] >> 3 & 0x1F);
    // Everything after the copied glyphs is zeroed.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(glyphs * 8), buffer.end(), uint8_t{0});
}

void CFon::RestoreDefChars(const CCharSet& charSet, std::string_view fontName)
{
    struct Defaults {
        std::string_view name;
        CharGroup group;
        unsigned first, last; // glyphs
        size_t at;            // buffer offset of the first
    };
    // Offsets trace as the first glyph's offset plus 8 per code: "706" code 130 reads bytes 1016 +
    // 3 * 8 = 1040 onward.
    static constexpr Defaults kDefaults[] = {
        {"alt", CharGroup::Alt, 8, 15, 1792},
        {"706", CharGroup::F706, 127, 255, 1016},
        {"int", CharGroup::Int, 8, 15, 64},
    };
    for (const Defaults& d : kDefaults) {
        if (d.name != fontName)
            continue;
        const uint8_t* buffer = charSet.GetFontBuffer(d.group);
        if (!buffer)
            return;
        for (unsigned code = d.first; code <= d.last; ++code) {
            TSZeichenInfo* glyph = GetCharInfo(code);
            // A code past the font's last glyph stops the restore there, leaving the later codes
            // as they were.
            if (!glyph)
                return;
            const uint8_t* rows = buffer + d.at + (code - d.first) * 8;
            // The shift inverts GetBitmaps: 0x1F becomes 0xF8. Width, rows from 8 on and the
            // second column stay unchanged.
            for (size_t r = 0; r < 8; ++r)
                glyph->rows[r] = static_cast<uint8_t>(rows[r] << 3);
        }
    }
}

TSZeichenInfo* CFon::GetCharInfo(unsigned code)
{
    // The code limit matters where the table has 257 entries: the extra entry at index 256 is
    // never handed out.
    if (!m_font || code > 255 || code >= m_font->glyphs.size())
        return nullptr;
    return &m_font->glyphs[code];
}

const TSZeichenInfo* CFon::GetCharInfo(unsigned code) const
{
    // Reuses the non-const lookup, which only reads the font.
    return const_cast<CFon*>(this)->GetCharInfo(code);
}

uint16_t CFon::GetCharWidth(unsigned code) const
{
    const TSZeichenInfo* g = GetCharInfo(code);
    return g ? g->width : 0;
}

void CFon::Free()
{
    m_font.reset();
}

const std::string& CFon::GetPath() const
{
    return m_font ? m_font->path : kEmpty;
}

const std::string& CFon::GetModuleName(int slot) const
{
    return m_font && (slot == 0 || slot == 1) ? m_font->moduleName[slot] : kEmpty;
}

const FonHeader* CFon::GetHeader() const
{
    return m_font ? &m_font->header : nullptr;
}

const std::string& CFon::GetFaceName() const
{
    return m_font ? m_font->faceName : kEmpty;
}

const std::string& CFon::GetDeviceName() const
{
    return m_font ? m_font->deviceName : kEmpty;
}

} // namespace orv
