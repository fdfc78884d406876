// Reads and writes recipe values by their variable's form; where no value
// stands, the pair keeps its own and the read position goes back.
#include "model/project/VarType.h"
#include "source/reader/RcpValueForms.h"

#include "model/core/CheckedFormat.h"
#include "model/project/PrjVar.h"
#include "model/project/VarValList.h"
#include "source/reader/Parser.h"

#include <cstdint>

namespace orv {

namespace {

// Two numbers joined by '.', each within its range; the position goes back
// to the start when either is missing.
StepResult ReadDotted(CParser& p, uint16_t hi1, uint16_t hi2, uint16_t& a, uint16_t& b)
{
    const CParser::Position start = p.Tell();
    if (p.GetNum16(a, 0, hi1) == StepResult::Done && p.ExpectChar('.') && p.GetNum16(b, 0, hi2) == StepResult::Done)
        return StepResult::Done;
    // Seek alone would leave the mark wherever the last inner read put it. Marking here means a
    // caller's Rewind also lands at the field's start, as it would after a refused ExpectChar.
    p.Seek(start);
    p.Mark();
    return StepResult::Failed;
}

// A two-word BCD variable allows eight digits instead of four. This widens both the accepted range
// and the written field width.
bool RcpIsWideBcd(const CPrjVar& var)
{
    return vartype::IsBcdTwoWords(var.GetType());
}

StepResult ReadBcd(CParser& p, const CPrjVar& var, CVarValPair& pair)
{
    // RcpNumberRange has a value for every type code that FindRcpValueCodec maps to the BCD, BIN
    // and VBIN codecs. So the dereference holds when this codec was found that way.
    const RcpValueRange range = *RcpNumberRange(var);
    uint32_t v = 0;
    if (p.GetNum32(v, static_cast<uint32_t>(range.lo), static_cast<uint32_t>(range.hi)) != StepResult::Done)
        return StepResult::Failed;
    pair.SetValue(v);
    return StepResult::Done;
}

StepResult ReadBin(CParser& p, const CPrjVar& var, CVarValPair& pair)
{
    const RcpValueRange range = *RcpNumberRange(var);
    uint32_t v = 0;
    if (p.GetNum32(v, static_cast<uint32_t>(range.lo), static_cast<uint32_t>(range.hi)) != StepResult::Done)
        return StepResult::Failed;
    pair.SetValue(v);
    return StepResult::Done;
}

StepResult ReadVbin(CParser& p, const CPrjVar& var, CVarValPair& pair)
{
    const RcpValueRange range = *RcpNumberRange(var);
    int32_t v = 0;
    // The signed value is kept as its 32-bit pattern, and WriteVbin casts it back. For example, -5
    // is stored as 0xFFFFFFFB and written again as -5.
    if (p.GetLong(v, static_cast<int32_t>(range.lo), static_cast<int32_t>(range.hi)) != StepResult::Done)
        return StepResult::Failed;
    pair.SetValue(static_cast<uint32_t>(v));
    return StepResult::Done;
}

StepResult ReadBit(CParser& p, const CPrjVar&, CVarValPair& pair)
{
    uint16_t v = 0;
    if (p.GetNum16(v, 0, 1) != StepResult::Done)
        return StepResult::Failed;
    pair.SetValue(v);
    return StepResult::Done;
}

StepResult ReadState(CParser& p, const CPrjVar& var, CVarValPair& pair)
{
    uint16_t v = 0;
    // The state index may not exceed the variable's largest state index, narrowed here to 16 bits.
    if (p.GetNum16(v, 0, static_cast<uint16_t>(var.MaxStateIdx())) != StepResult::Done)
        return StepResult::Failed;
    pair.SetValue(v);
    return StepResult::Done;
}

StepResult ReadKm(CParser& p, const CPrjVar&, CVarValPair& pair)
{
    const CParser::Position start = p.Tell();
    if (!p.ExpectChar('b')) {
        // Without a value the pair keeps its own.
        const unsigned char c = p.NextChar();
        // Rewind undoes the NextChar, so a comma or the line end stays for the caller to read.
        p.Rewind();
        return c == ',' || c == 0 ? StepResult::Done : StepResult::Failed;
    }
    std::string digits;
    uint32_t v = 0;
    // Exactly sixteen digits are needed, and all must be 0 or 1. The value is built most
    // significant bit first, so "0000000000000101" gives 5. A digit such as '2' still feeds v, but
    // clearing binary makes the read fail.
    if (p.ReadDigits(digits, 16) == StepResult::Done && digits.size() == 16) {
        bool binary = true;
        for (const char d : digits) {
            binary = binary && (d == '0' || d == '1');
            v = v * 2 + static_cast<uint32_t>(d == '1');
        }
        if (binary) {
            pair.SetValue(v);
            return StepResult::Done;
        }
    }
    // The position goes back before the 'b', and the mark is set there, just as ReadDotted does.
    p.Seek(start);
    p.Mark();
    return StepResult::Failed;
}

StepResult ReadKh(CParser& p, const CPrjVar&, CVarValPair& pair)
{
    const CParser::Position start = p.Tell();
    uint16_t v = 0;
    if (p.ExpectChar('$') && p.GetHex16(v, 0, 0xFFFF) == StepResult::Done) {
        pair.SetValue(v);
        return StepResult::Done;
    }
    p.Seek(start);
    p.Mark();
    return StepResult::Failed;
}

StepResult ReadKy(CParser& p, const CPrjVar&, CVarValPair& pair)
{
    uint16_t hi = 0;
    uint16_t lo = 0;
    if (ReadDotted(p, 255, 255, hi, lo) != StepResult::Done)
        return StepResult::Failed;
    // The high and low bytes are joined, so "3.7" gives 3 * 256 + 7 = 775. WriteKy splits the
    // value back by shifting and masking.
    pair.SetValue(static_cast<uint32_t>(hi) * 256 + lo);
    return StepResult::Done;
}

StepResult ReadTimer(CParser& p, const CPrjVar&, CVarValPair& pair)
{
    uint16_t value = 0;
    uint16_t base = 0;
    if (ReadDotted(p, 999, 3, value, base) != StepResult::Done)
        return StepResult::Failed;
    // The base digit (0 to 3) goes in the units place, so "12.3" gives 123. WriteTimer recovers it
    // with v / 10 and v % 10.
    pair.SetValue(static_cast<uint32_t>(value) * 10 + base);
    return StepResult::Done;
}

// A value at the start of a line is written bare. Later values follow ", " and are padded to 8
// digits for two-word BCD, otherwise 4.
std::string WriteBcd(const CPrjVar& var, const CVarValPair& pair, bool lineStart)
{
    if (lineStart)
        return FormatText("%u", pair.GetValue());
    return RcpIsWideBcd(var) ? FormatText(", %8u", pair.GetValue()) : FormatText(", %4u", pair.GetValue());
}

std::string WriteBin(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    return lineStart ? FormatText("%u", pair.GetValue()) : FormatText(", %8u", pair.GetValue());
}

std::string WriteVbin(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const auto v = static_cast<int32_t>(pair.GetValue());
    return lineStart ? FormatText("%d", v) : FormatText(", %8d", v);
}

std::string WriteBit(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const unsigned v = pair.GetValue() & 0xFFFFu;
    return lineStart ? FormatText("%u", v) : FormatText(", %u", v);
}

std::string WriteState(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const unsigned v = pair.GetValue() & 0xFFFFu;
    return lineStart ? FormatText("%u", v) : FormatText(", %3u", v);
}

std::string WriteKm(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    std::string bits;
    for (int i = 15; i >= 0; --i)
        bits.push_back(((pair.GetValue() >> i) & 1u) != 0 ? '1' : '0');
    // Exactly sixteen bits are written from bit 15 down, which is the length ReadKm insists on.
    // Bits above 15 are dropped.
    return (lineStart ? "b" : ", b") + bits;
}

std::string WriteKh(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const unsigned v = pair.GetValue() & 0xFFFFu;
    // Four upper-case hexadecimal digits follow '$', zero-padded, so 0x1F is written as $001F.
    return lineStart ? FormatText("$%04X", v) : FormatText(", $%04X", v);
}

std::string WriteKy(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const unsigned hi = (pair.GetValue() >> 8) & 0xFFu;
    const unsigned lo = pair.GetValue() & 0xFFu;
    // Only the low 16 bits are written. The low byte is padded with blanks to width 3, so 775 is
    // written "3.  7" at the line start.
    return lineStart ? FormatText("%u.%3u", hi, lo) : FormatText(", %3u.%3u", hi, lo);
}

std::string WriteTimer(const CPrjVar&, const CVarValPair& pair, bool lineStart)
{
    const int v = static_cast<int>(pair.GetValue() & 0xFFFFu);
    // The space flag and zero padding make width 3 include a sign place. So 53 gives " 05.3" after
    // the comma, while 1234 gives "123.4".
    return lineStart ? FormatText("%d.%d", v / 10, v % 10) : FormatText(", % 03d.%d", v / 10, v % 10);
}

constexpr RcpValueCodec kBcd{ReadBcd, WriteBcd, false};
constexpr RcpValueCodec kBin{ReadBin, WriteBin, false};
constexpr RcpValueCodec kVbin{ReadVbin, WriteVbin, false};
constexpr RcpValueCodec kBit{ReadBit, WriteBit, false};
constexpr RcpValueCodec kState{ReadState, WriteState, false};
constexpr RcpValueCodec kKm{ReadKm, WriteKm, false};
constexpr RcpValueCodec kKh{ReadKh, WriteKh, false};
constexpr RcpValueCodec kKy{ReadKy, WriteKy, false};
// The ASCII codec has no functions; quoted tells the reader and writer to handle its text
// themselves.
constexpr RcpValueCodec kAscii{nullptr, nullptr, true};
constexpr RcpValueCodec kTimer{ReadTimer, WriteTimer, false};

} // namespace

std::optional<RcpValueRange> RcpNumberRange(const CPrjVar& var)
{
    const uint8_t t = var.GetType();
    // These type-code groups must stay the same as in FindRcpValueCodec, or the readers'
    // dereference of this result breaks.
    if (t == 0 || t == 28 || t == 16 || t == 30)
        return RcpValueRange{0, RcpIsWideBcd(var) ? 99999999 : 9999};
    if (t >= 2 && t <= 9)
        return RcpValueRange{static_cast<uint32_t>(var.GetExtWord1()), static_cast<uint32_t>(var.GetExtWord2())};
    if (t >= 18 && t <= 25)
        return RcpValueRange{var.GetExtWord1(), var.GetExtWord2()};
    // WORD gets a 16-bit range, although its KM, KH and KY readers bound their values themselves.
    if (t == vartype::kWordPlain || t == vartype::kWord)
        return RcpValueRange{0, 0xFFFF};
    return std::nullopt;
}

const RcpValueCodec* FindRcpValueCodec(const CPrjVar& var)
{
    const uint8_t t = var.GetType();
    if (t == 0 || t == 28 || t == 16 || t == 30)
        return &kBcd;
    if (t >= 2 && t <= 9)
        return &kBin;
    if (t >= 18 && t <= 25)
        return &kVbin;
    switch (t) {
    case vartype::kBit:
        return &kBit;
    case vartype::kString:
    case vartype::kCString:
    // A selection of states is a state index like the other string kinds.
    case vartype::kSString:
        return &kState;
    case vartype::kWordPlain:
    case vartype::kWord:
        // The variable's first extension byte picks the WORD form: 0 for KM, 1 for KH, 2 for KY.
        // Any other value gives null here, and FindRcpValueCodecToWrite then writes it as KM.
        switch (var.GetExtByte0()) {
        case 0:
            return &kKm;
        case 1:
            return &kKh;
        case 2:
            return &kKy;
        default:
            return nullptr;
        }
    case vartype::kAscii:
        // An ASCII variable of more than 16 words holds no recipe value in the source.
        return var.WordCount() <= 16 ? &kAscii : nullptr;
    case vartype::kTimer:
        return &kTimer;
    default:
        return nullptr;
    }
}

const RcpValueCodec* FindRcpValueCodecToWrite(const CPrjVar& var)
{
    const RcpValueCodec* codec = FindRcpValueCodec(var);
    // Only a WORD falls back to KM. Any other type without a codec stays null for the writer too.
    if (codec == nullptr && (var.GetType() == vartype::kWordPlain || var.GetType() == vartype::kWord))
        return &kKm;
    return codec;
}

} // namespace orv
