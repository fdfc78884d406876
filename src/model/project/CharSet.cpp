// Maps text characters to panel codes and back for the current panel's font;
// the source escapes live here so reader and writer agree on them.
#include "model/project/CharSet.h"

#include <cstring>

#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"

namespace orv {

namespace {

// The delete code, which every character group maps or escapes on its own.
constexpr uint8_t kDel = 0x7F;

size_t Slot(CharGroup group)
{
    return static_cast<std::size_t>(group);
}

// The six umlauts of code page 437, which ToPanelChar maps pairwise to codes 8, 9 and 10.
bool IsAltUmlaut(uint8_t ch)
{
    return ch == 0x81 || ch == 0x84 || ch == 0x8E || ch == 0x94 || ch == 0x99 || ch == 0x9A;
}

// Signs of the control codes 1..31 on INT and 706 panels; 0 keeps the code.
uint8_t CtrlSignTable(uint8_t ch)
{
    // Codes 4 and 20 share a sign, as do 24 and 30, and 25 and 31; codes 5 to 15 keep their own
    // code.
    switch (ch) {
    case 1:
        return 0xBA;
    case 2:
        return 0xD6;
    case 3:
        return 0xD2;
    case 4:
    case 20:
        return 0xB7;
    case 16:
        return 0xAF;
    case 17:
        return 0xAE;
    case 18:
        return '|';
    case 19:
        return '!';
    case 21:
        return 0x80;
    case 22:
        return 0xFE;
    case 23:
        return 0xC1;
    case 24:
    case 30:
        return '^';
    case 25:
    case 31:
        return 'v';
    case 26:
        return '>';
    case 27:
        return '<';
    case 28:
        return 0xC0;
    case 29:
        return '-';
    default:
        return 0;
    }
}

// ferror is sticky, so an error left by an earlier write also makes this report failure.
bool PutText(std::FILE* file, const char* text)
{
    return std::fputs(text, file) != EOF && !std::ferror(file);
}

// Writes "$" and two uppercase hex digits, e.g. '"' becomes "$22"; the four bytes hold the three
// characters and the terminating NUL.
bool PutHex(std::FILE* file, uint8_t ch)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "$%02X", static_cast<unsigned>(ch));
    return PutText(file, buf);
}

bool PutRaw(std::FILE* file, uint8_t ch)
{
    return std::fputc(ch, file) != EOF && !std::ferror(file);
}

// The three characters that the source text always escapes.
bool IsSourceSpecial(uint8_t ch)
{
    return ch == '"' || ch == '$' || ch == '@';
}

} // namespace

CharGroup CharGroupOf(uint16_t devType)
{
    const PanelRow* row = FindPanel(devType);
    // A type without a panel row falls into CharGroup::None, where every conversion gives 0 or
    // refuses.
    return row ? row->charGroup : CharGroup::None;
}

// Starts with panel type 14, so the type and its group are set before the first conversion.
CCharSet::CCharSet(PrjBundle* bundle) : m_bundle(bundle)
{
    SetDevType(14);
}

// The type is first converted by FileCodeOf, which counts the variant only when a bundle with
// project data exists; an unchanged type returns at once, and the reload flag is only ever set
// here, never cleared.
void CCharSet::SetDevType(uint16_t type)
{
    const CPrjData* root = m_bundle ? m_bundle->prjData : nullptr;
    type = FileCodeOf(type, root && root->GetVariant() == 1);
    if (type == m_devType)
        return;
    const CharGroup group = CharGroupOf(type);
    if (group != m_group)
        m_reload = 1;
    m_devType = type;
    m_group = group;
}

// Created zero-filled on first use and kept when the group changes, so a loaded font survives a
// switch away and back.
std::span<uint8_t, CCharSet::kFontBufSize> CCharSet::FillFontBuffer(CharGroup group)
{
    auto& buf = m_fontBufs[Slot(group)];
    if (!buf)
        buf = std::make_unique<FontBuf>(FontBuf{});
    return std::span<uint8_t, kFontBufSize>(*buf);
}

const uint8_t* CCharSet::GetFontBuffer(CharGroup group) const
{
    const auto& buf = m_fontBufs[Slot(group)];
    return buf ? buf->data() : nullptr;
}

CCharSet::FontBuf* CCharSet::CurrentBuffer() const
{
    return m_fontBufs[Slot(GetGroup())].get();
}

// Each glyph takes 8 row bytes: ALT n = 3 is at 1792 + 24 = 1816, INT n = 3 at 88, and 706 n = 200
// at 1600; other groups and numbers give -1.
int CCharSet::UserCharOffset(int n) const
{
    switch (GetGroup()) {
    case CharGroup::Alt:
        return n >= 0 && n <= 7 ? 1792 + 8 * n : -1;
    case CharGroup::Int:
        return n >= 0 && n <= 7 ? 64 + 8 * n : -1;
    case CharGroup::F706:
        return n >= 128 && n <= 255 ? 8 * n : -1;
    default:
        return -1;
    }
}

// Does nothing for a number outside the group or while the group's font buffer does not exist.
void CCharSet::SetUserChar(int n, const Rows& rows)
{
    FontBuf* buf = CurrentBuffer();
    const int at = UserCharOffset(n);
    if (!buf || at < 0)
        return;
    std::memcpy(buf->data() + at, rows.data(), rows.size());
}

bool CCharSet::GetUserChar(int n, Rows& rows) const
{
    const FontBuf* buf = CurrentBuffer();
    const int at = UserCharOffset(n);
    if (!buf || at < 0)
        return false;
    std::memcpy(rows.data(), buf->data() + at, rows.size());
    return true;
}

// Zeroes the eight ALT or INT user glyphs, 64 bytes from the offset of glyph 0; 706 user glyphs
// are left as they are.
void CCharSet::ClearUserChars()
{
    const CharGroup group = GetGroup();
    if (group != CharGroup::Alt && group != CharGroup::Int)
        return;
    FontBuf* buf = CurrentBuffer();
    if (!buf)
        return;
    std::memset(buf->data() + UserCharOffset(0), 0, 8 * 8);
}

// ALT takes its frame signs from a table, INT and 706 use the kind itself as the code, and a kind
// outside 1..4 gives 0.
uint8_t CCharSet::GetFrameChar(int kind) const
{
    if (kind < 1 || kind > 4)
        return 0;
    switch (GetGroup()) {
    case CharGroup::Alt: {
        static constexpr uint8_t kAltFrame[4] = {0xBA, 0xD6, 0xD2, 0xB7};
        return kAltFrame[kind - 1];
    }
    case CharGroup::Int:
    case CharGroup::F706:
        return static_cast<uint8_t>(kind);
    default:
        return 0;
    }
}

// Width 4 gives kinds 2, 3, 3, 4, and width 0 or less gives an empty text.
std::string CCharSet::FieldText(int width) const
{
    std::string text;
    for (int k = 0; k < width; ++k) {
        int kind = 3;
        if (width == 1)
            kind = 1;
        else if (k == 0)
            kind = 2;
        else if (k == width - 1)
            kind = 4;
        text.push_back(static_cast<char>(GetFrameChar(kind)));
    }
    return text;
}

// ModeSignMap tests any of the bits 0x02, 0x04 and 0x08, so ModeAltSigns alone also passes that
// test for INT and 706.
bool CCharSet::IsValidChar(uint8_t ch, uint16_t mode) const
{
    switch (GetGroup()) {
    case CharGroup::Alt:
        if ((mode & ModeAltSigns) && (ch == 26 || ch == 27 || ch == 0xA5))
            return true;
        return (ch >= 8 && ch <= 15) || (ch >= 32 && ch <= 127) || IsAltUmlaut(ch);
    case CharGroup::Int:
        return ch >= 8;
    case CharGroup::F706:
        if (mode & ModeUpperHalf)
            return true;
        if ((mode & ModeSignMap) && ch >= 8)
            return true;
        return ch >= 16;
    default:
        return false;
    }
}

// A result of 0 marks a character the group cannot show; for 706 the upper-half mode adds 128
// below 128 ('A', 65, becomes 193), and sign mapping is checked before the German letters, so with
// both set the German letters are never used.
uint8_t CCharSet::ToPanelChar(uint8_t ch, uint16_t mode) const
{
    switch (GetGroup()) {
    case CharGroup::Alt:
        if (mode & ModeAltSigns) {
            if (ch == 26 || ch == 27)
                return ch;
            if (ch == 0xA5)
                return 0x9D;
        }
        if (ch >= 8 && ch <= 15)
            return ch;
        if (ch == 0x84 || ch == 0x8E)
            return 8;
        if (ch == 0x94 || ch == 0x99)
            return 9;
        if (ch == 0x81 || ch == 0x9A)
            return 10;
        if (ch >= 32 && ch <= 127)
            return ch;
        return 0;
    case CharGroup::Int:
        // Umlauts map to their Latin-1 codes, e.g. 0x81 to 0xFC.
        if (mode & ModeSignMap) {
            switch (ch) {
            case '\\':
                return 0xA5;
            case '~':
                return 0x1A;
            case kDel:
                return 0x1B;
            case 0x81:
                return 0xFC;
            case 0x84:
                return 0xE4;
            case 0x8E:
                return 0xC4;
            case 0x94:
                return 0xF6;
            case 0x99:
                return 0xD6;
            case 0x9A:
                return 0xDC;
            default:
                break;
            }
        }
        return ch < 8 ? 0 : ch;
    case CharGroup::F706:
        if (mode & ModeUpperHalf)
            return ch < 128 ? static_cast<uint8_t>(ch + 128) : ch;
        if (mode & ModeSignMap) {
            // Codes 8 to 15 move to 0x80 through 0x87.
            if (ch >= 8 && ch <= 15)
                return static_cast<uint8_t>(0x80 + (ch - 8));
            if (ch == '\\')
                return 0x9D;
            if (ch == '~')
                return 0x1A;
            if (ch == kDel)
                return 0x1B;
            return ch < 16 ? 0 : ch;
        }
        if (mode & ModeGerman7) {
            switch (ch) {
            case '[':
                return 0x8E;
            case '\\':
                return 0x99;
            case ']':
                return 0x9A;
            case '^':
                return 0x18;
            case '_':
                return 0x19;
            case '{':
                return 0x84;
            case '|':
                return 0x94;
            case '}':
                return 0x81;
            case '~':
                return 0xE1;
            case kDel:
                return 0xDB;
            default:
                break;
            }
        }
        return ch < 16 ? 0 : ch;
    default:
        return 0;
    }
}

// The sign an editor shows for a code: ALT and INT show 8 to 15 as 0xE0 to 0xE7 and 0 as a space;
// 706 has neither rule and uses only the table; codes without a sign stay unchanged.
uint8_t CCharSet::CtrlCharSign(uint8_t ch) const
{
    switch (GetGroup()) {
    case CharGroup::Alt:
        if (ch >= 8 && ch <= 15)
            return static_cast<uint8_t>(ch + 0xD8);
        if (ch == 0)
            return ' ';
        if (ch == 26)
            return '>';
        if (ch == 27)
            return '<';
        return ch;
    case CharGroup::Int: {
        if (ch >= 8 && ch <= 15)
            return static_cast<uint8_t>(ch + 0xD8);
        if (ch == 0)
            return ' ';
        const uint8_t sign = CtrlSignTable(ch);
        return sign ? sign : ch;
    }
    case CharGroup::F706: {
        const uint8_t sign = CtrlSignTable(ch);
        return sign ? sign : ch;
    }
    default:
        return ch;
    }
}

// Keeps the code when it lies in the group's text range, else gives 0; ALT's umlauts are dropped
// here, unlike in IsValidChar.
uint8_t CCharSet::FilterTextChar(uint8_t ch) const
{
    switch (GetGroup()) {
    case CharGroup::Alt:
        return (ch >= 8 && ch <= 15) || (ch >= 32 && ch <= 127) ? ch : 0;
    case CharGroup::Int:
        return ch >= 8 ? ch : 0;
    case CharGroup::F706:
        return ch >= 16 ? ch : 0;
    default:
        return 0;
    }
}

// A dropped character returns true, since nothing failed; ALT drops 0 to 7, 16 to 31 and all codes
// from 128, INT drops 1 to 7, and 706 drops 1 to 15.
bool CCharSet::WriteSrcChar(uint8_t ch, std::FILE* file) const
{
    if (!file)
        return false;
    switch (GetGroup()) {
    case CharGroup::Alt:
        // Frame signs and every other code from 128 have no source form here.
        if (ch < 8 || (ch >= 16 && ch < 32) || ch >= 128)
            return true;
        if ((ch >= 8 && ch <= 15) || IsSourceSpecial(ch) || ch == '\\' || ch == '~' || ch == kDel)
            return PutHex(file, ch);
        return PutRaw(file, ch);
    case CharGroup::Int:
        if (ch >= 1 && ch <= 7)
            return true;
        // Code 0 and 8 to 31 are written as "$XX", as are the three source specials.
        if (ch < 32 || IsSourceSpecial(ch))
            return PutHex(file, ch);
        return PutRaw(file, ch);
    case CharGroup::F706:
        if (ch >= 1 && ch <= 15)
            return true;
        if (ch < 32 || IsSourceSpecial(ch) || ch == 0xFF)
            return PutHex(file, ch);
        return PutRaw(file, ch);
    default:
        return true;
    }
}

// Unlike WriteSrcChar, no byte is dropped: 0 to 31, the three specials and 0xFF go out as "$XX",
// everything else raw.
bool WriteSrcByte(uint8_t ch, std::FILE* file)
{
    if (!file)
        return false;
    if (ch < 32 || IsSourceSpecial(ch) || ch == 0xFF)
        return PutHex(file, ch);
    return PutRaw(file, ch);
}

} // namespace orv
