// Encoders and decoders of the data-set image's shared fields, per family, with
// the firmware facts taken from the panel table.
#include "image/codec/ImgLayout.h"

#include "image/codec/ImageBuffer.h"
#include "model/project/PanelTable.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace orv {

namespace imglayout {

bool HasATextSlot(int32_t num)
{
    return num >= 0 && num <= kATextNumMax;
}
bool HasAMnuSlot(int32_t num)
{
    return num >= kAMnuNumMin && num <= kAMnuNumMax;
}
bool HasAUserCharSlot(int32_t code)
{
    return code >= 0 && code <= kAUserCharMax;
}

uint32_t AHlpSlot(int list)
{
    // List 6 takes slot 0 and any other list its own number, with slots two bytes apart: list 3 is
    // kAHlpSlots + 6.
    const int slot = list == 6 ? 0 : list;
    return kAHlpSlots + 2u * static_cast<uint32_t>(slot);
}

uint64_t ReservedLength(uint64_t length, uint32_t n, BlockRule rule)
{
    // The length is made even first. It is kept if it and the end of n more bytes plus the margin
    // fall in the same block; otherwise it moves to the next block's start. With block 512 and
    // margin 0, 500 with n 20 gives 512, and 101 with n 10 gives 102. rule.block must not be zero.
    length += length & 1u;
    if (length / rule.block == (length + n + rule.margin) / rule.block)
        return length;
    length = (length / rule.block + 1) * rule.block;
    return length + (length & 1u);
}

void SetFlagBit4(std::array<uint8_t, 4>& flags, unsigned bit)
{
    // Bit 0 is the low bit of the last byte, so bit 9 sets 0x02 in flags[2]; bits from 32 up are
    // ignored.
    if (bit < 32)
        flags[3 - bit / 8] = static_cast<uint8_t>(flags[3 - bit / 8] | (1u << (bit % 8)));
}

void SetFlagBit8(std::array<uint8_t, 8>& flags, unsigned bit)
{
    // Bit 63 sets 0x80 in flags[0]; bits from 64 up are ignored.
    if (bit < 64)
        flags[7 - bit / 8] = static_cast<uint8_t>(flags[7 - bit / 8] | (1u << (bit % 8)));
}

uint32_t OffsetBinary32::Encode(int32_t value)
{
    // The sum is taken in 64 bits: INT32_MIN is stored as 0, -1 as 0x7FFFFFFF and 0 as 0x80000000.
    return static_cast<uint32_t>(static_cast<int64_t>(value) + 0x80000000LL);
}

int32_t OffsetBinary32::Decode(uint32_t stored)
{
    return static_cast<int32_t>(static_cast<int64_t>(stored) - 0x80000000LL);
}

uint32_t Bcd::Encode(int64_t value)
{
    // A negative value gives 0. Otherwise the low eight decimal digits go one per nibble, lowest
    // first, so 123456789 gives 0x23456789.
    if (value < 0)
        return 0;
    uint32_t bcd = 0;
    for (int digit = 0; digit < 8; ++digit) {
        bcd |= static_cast<uint32_t>(value % 10) << (4 * digit);
        value /= 10;
    }
    return bcd;
}

uint16_t Bcd::EncodeWord(int64_t value)
{
    return static_cast<uint16_t>(Encode(value));
}

uint32_t Bcd::Decode(uint32_t bcd)
{
    uint32_t value = 0;
    uint32_t place = 1;
    for (int digit = 0; digit < 8; ++digit) {
        // Nibbles above 9 are not checked: 0x1A gives 20.
        value += ((bcd >> (4 * digit)) & 0xF) * place;
        place *= 10;
    }
    return value;
}

uint16_t BcdMask::Encode(uint8_t digits)
{
    switch (digits) {
    case 1:
        return 15;
    case 2:
        return 255;
    case 3:
        return 4095;
    case 4:
        return 65535;
    default:
        return 0;
    }
}

std::array<uint16_t, 2> BcdMaskPair::Encode(uint8_t digits)
{
    // The first word holds the digits above the fourth: 6 digits give {0xFF, 0xFFFF}, and a count
    // outside 1..8 makes both words 0.
    if (digits >= 1 && digits <= 4)
        return {0, BcdMask::Encode(digits)};
    if (digits >= 5 && digits <= 8)
        return {BcdMask::Encode(static_cast<uint8_t>(digits - 4)), 65535};
    return {0, 0};
}

uint32_t BitMaskWord::Decode(uint16_t mask)
{
    // The result is the index of the single set bit, otherwise 16: 0x0020 gives 5, while 0x0030
    // and 0 give 16.
    uint32_t bit = 16;
    for (uint32_t n = 0; n < 16; ++n)
        if (mask == (1u << n))
            bit = n;
    return bit;
}

std::optional<uint8_t> ImageTypeByte::CodeOf(uint8_t type, uint8_t firstTypeByte)
{
    // The PLC kinds whose code the image takes as it is.
    if (vartype::IsBin(type) || vartype::IsVbin(type) || type == vartype::kBit || type == vartype::kString ||
        type == vartype::kBcd2 || type == vartype::kCString || type == vartype::kBcd01 || type == vartype::kBcd02 ||
        type == vartype::kAscii)
        return type;
    // A nullopt means the kind has no image code; the word kinds take their form from
    // firstTypeByte 0..2.
    switch (type) {
    case vartype::kBcd1:
    case vartype::kIntW8:
    case vartype::kIntByte:
        return 0;
    case vartype::kWordPlain:
    case vartype::kWord: {
        static constexpr uint8_t kForms[] = {kWordKm, kWordKh, kWordKy};
        if (firstTypeByte < 3)
            return kForms[firstTypeByte];
        return std::nullopt;
    }
    case vartype::kTimer:
        return kTimer;
    case vartype::kIntSString:
        return kStateSelect;
    default:
        return std::nullopt;
    }
}

uint8_t ImageTypeByte::Encode(uint8_t setpKind, uint8_t code)
{
    // Kind 2 sets the top bits to 10, kind 3 to 11 and any other kind to 00, so Encode(3, 5) gives
    // 0xC5, which Decode reads back as {3, 5}.
    uint8_t bits = 0;
    if (setpKind == 2)
        bits = 128;
    else if (setpKind == 3)
        bits = 192;
    return static_cast<uint8_t>(bits | code);
}

ImageTypeByte::Decoded ImageTypeByte::Decode(uint8_t byte)
{
    // Top bits 00 read as kind 1, so kinds 0 and 1 both come back as 1; top bits 01 read as 0.
    static constexpr uint8_t kSetpKinds[4] = {1, 0, 2, 3};
    return Decoded{kSetpKinds[byte >> 6], static_cast<uint8_t>(byte & 0x3F)};
}

uint8_t MsgAttrByte::Encode(uint8_t prio, uint8_t delMode)
{
    // Priority 3 sets bit 1 and priority 4 bit 2; delete modes 2, 3 and 4 set bits 5, 6 and 7.
    // Encode(4, 3) gives 0x44.
    uint8_t attr = 0;
    if (prio == 3)
        attr = 2;
    else if (prio == 4)
        attr = 4;
    if (delMode == 2)
        attr |= 32;
    else if (delMode == 3)
        attr |= 64;
    else if (delMode == 4)
        attr |= 128;
    return attr;
}

MsgAttrByte::Decoded MsgAttrByte::Decode(uint8_t attr)
{
    Decoded d;
    // A bit pattern that matches no case leaves that field at the value Decoded starts with.
    switch (attr & 0x07) {
    case 0:
        d.prio = 2;
        break;
    case 2:
        d.prio = 3;
        break;
    case 4:
        d.prio = 4;
        break;
    default:
        break;
    }
    switch (attr & 0xE0) {
    case 0x00:
        d.delMode = 1;
        break;
    case 0x20:
        d.delMode = 2;
        break;
    case 0x40:
        d.delMode = 3;
        break;
    case 0x80:
        d.delMode = 4;
        break;
    default:
        break;
    }
    return d;
}

uint8_t SkOpByte::Encode(uint16_t op)
{
    switch (op) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    default:
        return 0;
    }
}

uint16_t SkOpByte::Decode(uint8_t byte)
{
    // The lowest of bits 1..3 wins, so 0x06 gives 1.
    if (byte & 2)
        return 1;
    if (byte & 4)
        return 2;
    if (byte & 8)
        return 3;
    return 0;
}

uint8_t SkFmtByte::Encode(uint16_t format)
{
    return format >= 1 && format <= 3 ? static_cast<uint8_t>(format) : 1;
}

std::string SkOpRecord::Encode(const SkOpRecord& rec, bool wideAdr)
{
    // The record is the address (its low 16 bits, or 4 bytes with wideAdr), then op, format and
    // value, 6 or 8 bytes in all. With no limit, none of the puts can fail.
    ImageBuffer bytes;
    if (wideAdr)
        bytes.Put4(rec.adr);
    else
        bytes.Put2(static_cast<uint16_t>(rec.adr));
    bytes.Put1(SkOpByte::Encode(rec.op));
    bytes.Put1(SkFmtByte::Encode(rec.format));
    bytes.Put2(rec.value);
    return std::string(bytes.Bytes());
}

SkOpRecord SkOpRecord::Decode(BeReader& in, uint64_t at, bool wideAdr)
{
    // The format byte is kept as stored, not passed through SkFmtByte. A read past the end gives 0
    // and leaves in failed.
    const uint64_t adrSize = wideAdr ? 4 : 2;
    SkOpRecord rec;
    rec.adr = wideAdr ? in.U32(at) : in.U16(at);
    rec.op = SkOpByte::Decode(in.U8(at + adrSize));
    rec.format = in.U8(at + adrSize + 1);
    rec.value = in.U16(at + adrSize + 2);
    return rec;
}

std::string RowVarRef::Encode(uint16_t address)
{
    ImageBuffer bytes;
    bytes.Put1(kFieldMark);
    bytes.Put2(address);
    return std::string(bytes.Bytes());
}

bool RowVarRef::Decode(BeReader row, uint64_t at, uint16_t& address)
{
    // row is a copy, so a failure here leaves the caller's reader as it was; address is changed
    // only when the result is true.
    return row.Holds(at, kSize) && row.Get(at + 1, address);
}

bool BlankRun::CountCoding(const PanelRow* panel)
{
    return panel && panel->variant != 0;
}

void BlankRun::Encode(std::string& out, size_t blanks, bool countCoding)
{
    // Without count coding a run is one byte, 127 + blanks, and 128 or more blanks give 255. With
    // count coding it is bytes of at most 7 each, so 17 blanks give 7, 7, 3.
    if (blanks == 0)
        return;
    if (!countCoding) {
        out.push_back(static_cast<char>(127 + std::min<size_t>(blanks, 128)));
        return;
    }
    while (blanks > 0) {
        const size_t count = std::min<size_t>(blanks, 7);
        out.push_back(static_cast<char>(count));
        blanks -= count;
    }
}

namespace {

uint8_t BcdByte(int value)
{
    // The value is clamped to 0..99 with the tens in the high nibble: 45 gives 0x45 and 120 gives
    // 0x99.
    value = std::clamp(value, 0, 99);
    return static_cast<uint8_t>(((value / 10) << 4) | (value % 10));
}

} // namespace

ChangeStamp::Bytes ChangeStamp::Encode(const std::tm& local)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the % 100 and the + 1; a leap second of 61
    // is stored as 60.
    return {BcdByte(local.tm_year % 100), BcdByte(local.tm_mon + 1), BcdByte(local.tm_mday),
            BcdByte(local.tm_hour),       BcdByte(local.tm_min),     BcdByte(std::min(local.tm_sec, 60))};
}

std::optional<std::string> WordHeaderFirmwareId(uint16_t devType)
{
    // The 706 family takes the code unpadded, so 12 gives OG120000; the 118 family takes its
    // level-201 id, and any other panel has none.
    const PanelRow* row = FindPanel(devType);
    if (!row)
        return std::nullopt;
    switch (row->family) {
    case Family::F706:
        return "OG" + std::to_string(devType) + "0000";
    case Family::F118:
        return FirmwareId(devType, 201);
    case Family::F043:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> FirmwareId(uint16_t devType, uint16_t level)
{
    // A variant runs the firmware of its base.
    devType = HeldPanelOf(devType).code;
    // The level must be one the base panel lists. Each number is zero-padded to three digits, so
    // 43 and 2 give OG043002.
    const PanelRow* row = FindPanel(devType);
    if (!row || std::find(row->firmwares.begin(), row->firmwares.end(), level) == row->firmwares.end())
        return std::nullopt;
    char id[16];
    std::snprintf(id, sizeof id, "OG%03u%03u", unsigned{devType}, unsigned{level});
    return std::string(id);
}

// ===========================================================================
// 118 family
// ===========================================================================

uint32_t BHlpSlot(int list)
{
    // Lists above 4 move down one, with tables two bytes apart: list 6 is kBHlpTables + 10.
    const int k = list <= 4 ? list : list - 1;
    return kBHlpTables + 2u * static_cast<uint32_t>(k);
}

uint32_t BVarReserve(uint8_t type, int k)
{
    switch (type) {
    case vartype::kBcd1:
    case vartype::kBcd01:
        return 14;
    case vartype::kBit:
        return 13;
    case vartype::kString:
    case vartype::kCString:
    case vartype::kSString:
    case vartype::kIntString:
    case vartype::kIntSString:
    case vartype::kIntCString:
        // A string reserves 2k + 9 bytes, so k = 4 reserves 17.
        return 2u * static_cast<uint32_t>(k) + 9;
    case vartype::kBcd2:
    case vartype::kBcd02:
        return 20;
    case vartype::kTimer:
        return 15;
    default:
        break;
    }
    // Binary kinds need four bytes more when two words wide; a kind matched nowhere reserves 7.
    const bool twoWords = vartype::IsTwoWordBin(type);
    if (vartype::IsBin(type))
        return twoWords ? 37 : 33;
    if (vartype::IsVbin(type))
        return twoWords ? 31 : 27;
    return 7;
}

std::string BWeekdaySlot::Encode(std::string_view text)
{
    // The slot is a count byte, at most kChars characters and a NUL: "Mon" gives 3, M, o, n, 0.
    const std::string_view kept = text.substr(0, kChars);
    std::string out(1, static_cast<char>(kept.size()));
    out.append(kept);
    out.push_back('\0');
    return out;
}

std::string BFrmName::Encode(std::string_view name)
{
    // The result is always kBFrmNameChars + 1 bytes: the name blank-filled or cut, then a NUL.
    std::string out(name.substr(0, kBFrmNameChars));
    out.resize(kBFrmNameChars, ' ');
    out.push_back('\0');
    return out;
}

bool FitsValue48(__int128 value, bool isSigned)
{
    // A signed value fits in [-2^47, 2^47) and an unsigned one in [0, 2^48); the 128-bit type lets
    // any 64-bit value be compared without overflow.
    constexpr __int128 k48 = __int128{1} << 48;
    return isSigned ? value >= -k48 / 2 && value < k48 / 2 : value >= 0 && value < k48;
}

// === 706 family records =====================================================

CountedName::Bytes CountedName::Encode(std::string_view name)
{
    const size_t length = std::min<size_t>(name.size(), 253);
    // The count is odd, so the record length is even: "ABCD" gives count 5 and 6 bytes, and a
    // 5-character name gives count 7 and 8 bytes.
    const size_t count = (length + 1) | 1u;
    // Only the bytes up to size are read, so only those are written.
    Bytes out;
    out.data[0] = static_cast<char>(count);
    name.copy(out.data.data() + 1, length);
    std::fill(out.data.begin() + 1 + static_cast<std::ptrdiff_t>(length),
              out.data.begin() + 1 + static_cast<std::ptrdiff_t>(count), '\0');
    out.size = 1 + count;
    return out;
}

uint8_t SetpCode706::Encode(uint8_t setpKind)
{
    // Kinds 1..3 become 0..2 and any other kind 0. Decode turns codes 1 and 2 into 2 and 3 and any
    // other code into 1.
    return setpKind >= 1 && setpKind <= 3 ? setpKind - 1 : 0;
}

uint8_t SetpCode706::Decode(uint8_t code)
{
    return code == 1 || code == 2 ? code + 1 : 1;
}

uint16_t MsgAttrWord::Encode(uint8_t prio, uint8_t delMode, bool alarm)
{
    // The alarm goes in bit 15, the priority less 2 in bits 8..9 and the delete mode in the low
    // byte. Priority 3, mode 2 with the alarm gives 0x8102.
    const unsigned high = prio >= 2 && prio <= 4 ? prio - 2u : 0u;
    return static_cast<uint16_t>((alarm ? 0x8000u : 0u) | high << 8 | delMode);
}

MsgAttrWord::Decoded MsgAttrWord::Decode(uint16_t word)
{
    // Bits 8..9 of 0 or 3 read as priority 2.
    const unsigned prio = word >> 8 & 3u;
    return {static_cast<uint8_t>(prio == 1 || prio == 2 ? prio + 2 : 2), static_cast<uint8_t>(word & 0xFF),
            (word & 0x8000u) != 0};
}

uint16_t FormWord706::Encode(uint8_t form)
{
    return form == 1 || form == 2 ? form : 0;
}

uint8_t FormWord706::Decode(uint16_t word)
{
    return word == 1 || word == 2 ? static_cast<uint8_t>(word) : 0;
}

namespace {

// (byte, bit) of the pixel in row r, column k (0 leftmost) of a 706 user
// character.
struct PixelPos {
    uint8_t byte;
    uint8_t bit;
};
// Each of the 35 pixels has its own bit in bytes 0..4. Encode and Decode share this one table, so
// each reads back what the other writes.
constexpr PixelPos kPixels706[7][5] = {
    {{1, 1}, {1, 0}, {0, 7}, {0, 6}, {0, 5}}, {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}},
    {{2, 3}, {2, 2}, {2, 1}, {2, 0}, {1, 7}}, {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}},
    {{3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 1}}, {{3, 0}, {2, 7}, {2, 6}, {2, 5}, {2, 4}},
    {{4, 7}, {4, 6}, {4, 5}, {4, 4}, {4, 3}},
};

} // namespace

UserChar706::Bytes UserChar706::Encode(const std::array<uint8_t, 8>& rows)
{
    Bytes out{};
    // Each row holds five pixels in bits 4..0, 0x10 leftmost; row 7 and the bits above 4 are
    // ignored.
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
            if (rows[static_cast<size_t>(r)] & (0x10u >> k)) {
                const PixelPos p = kPixels706[r][k];
                out[p.byte] = static_cast<uint8_t>(out[p.byte] | 1u << p.bit);
            }
    return out;
}

std::array<uint8_t, 8> UserChar706::Decode(const uint8_t* bytes)
{
    std::array<uint8_t, 8> rows{};
    // bytes must hold at least five bytes, and row 7 always comes back 0.
    for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k) {
            const PixelPos p = kPixels706[r][k];
            if (bytes[p.byte] & (1u << p.bit))
                rows[static_cast<size_t>(r)] = static_cast<uint8_t>(rows[static_cast<size_t>(r)] | 0x10u >> k);
        }
    return rows;
}

std::optional<ReducedSpans> ReducedSpans::Encode(int64_t dspSpan, int64_t plcSpan)
{
    if (dspSpan <= 0 || plcSpan < 0)
        return std::nullopt;
    // The spans are reduced by their gcd before the 16-bit check: 1000 and 250 give {4, 1}, a PLC
    // span of 0 gives {1, 0}, and 100000 with 3 gives nullopt.
    const int64_t divisor = std::gcd(dspSpan, plcSpan);
    dspSpan /= divisor;
    plcSpan /= divisor;
    if (dspSpan > UINT16_MAX || plcSpan > UINT16_MAX)
        return std::nullopt;
    return ReducedSpans{static_cast<uint16_t>(dspSpan), static_cast<uint16_t>(plcSpan)};
}

uint32_t VarReserve706(uint8_t type, size_t nameLength, int highestState)
{
    // Strings add 4 per state, with a negative highestState counting as 0: a name of 6 with
    // highestState 3 reserves 41.
    const auto name = static_cast<uint32_t>(nameLength);
    using namespace vartype;
    switch (type) {
    case kBcd1:
    case kBin2:
    case kBin02:
    case kBinB:
    case kBin0B:
    case kBit:
    case kBcd2:
    case kVbin2:
    case kVbin02:
    case kVbinB:
    case kVbin0B:
    case kBcd01:
    case kBcd02:
    case kIntBin2:
    case kIntBin02:
        return name + 27;
    case kBin1:
    case kBin01:
    case kBinA:
    case kBin0A:
    case kVbin1:
    case kVbin01:
    case kVbinA:
    case kVbin0A:
        return name + 37;
    case kString:
    case kCString:
    case kIntString:
    case kIntCString:
        return name + 4u * static_cast<uint32_t>(std::max(highestState, 0)) + 23;
    case kWordPlain:
    case kAscii:
    case kIntW8:
    case kIntW17A:
    case kIntW17B:
    case kIntW17C:
        return name + 17;
    case kWord:
    case kTimer:
    case kIntByte:
    case kIntW40:
        return name + 33;
    default:
        return name + 5;
    }
}

} // namespace imglayout

} // namespace orv
