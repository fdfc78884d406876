// Decodes the 706 family variable records; a chain that loops or leaves the image
// is an error, never an endless walk.
#include "image/decompile/Deco706.h"
#include "image/codec/BinIo.h"
#include "image/compile/CompParts.h"
#include "image/codec/ImgLayout.h"

#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <vector>

namespace orv {

using namespace imglayout;

namespace {

// Offsets in a variable record's data part.
constexpr uint32_t kFormat = 0;
// The setpoint code byte, decoded through SetpCode706.
constexpr uint32_t kSetpCode = 1;
// The type is a two-byte big-endian word.
constexpr uint32_t kType = 2;
// The value is a four-byte big-endian field: the PLC word address for ordinary variables and the
// setting for internal ones.
constexpr uint32_t kValue = 8;
// The size of the data part read first; type-specific details start at q + 12.
constexpr uint32_t kTail = 12;

// Only an internal string variable whose flags have this bit set gets its state texts replaced
// from the image.
constexpr uint32_t kReplacesTexts = 0x80000000u; // flag of an internal variable
// The maximum number of hex bytes an internal hex variable takes, and the length limit for the
// name string skipped before them.
constexpr size_t kHexMax = 40;

// The PLC data words a type of ordinary variable uses; 0 for types the
// panel does not know.
int WordsOf(uint16_t type)
{
    using namespace vartype;
    // The count goes to CheckWordAddrs together with the record's value; kAscii counts 1 here and
    // is checked again in BuildVar with its real word count.
    switch (type) {
    case kBcd1:
    case kBin1:
    case kBin01:
    case kBinA:
    case kBin0A:
    case kBit:
    case kString:
    case kVbin1:
    case kVbin01:
    case kVbinA:
    case kVbin0A:
    case kCString:
    case kBcd01:
    case kWordPlain:
    case kWord:
    case kAscii:
    case kTimer:
        return 1;
    case kBin2:
    case kBin02:
    case kBinB:
    case kBin0B:
    case kBcd2:
    case kVbin2:
    case kVbin02:
    case kVbinB:
    case kVbin0B:
    case kBcd02:
        return 2;
    default:
        return 0;
    }
}

} // namespace

StepResult CDeco706::DecodeVars()
{
    uint32_t rec = 0;
    ORV_TRY(ReadPointer(kCVarFirst, rec));
    // One flag per image byte tells a record seen before; a link outside
    // the image fails at its read.
    std::vector<bool> seen(static_cast<size_t>(ImageSize()));
    // A record offset at or past the image size is not marked here; the read in DecodeVar rejects
    // it.
    while (rec != 0) {
        // A chain that comes back to a record would never end.
        if (rec < seen.size()) {
            if (seen[rec])
                return StepResult::Failed;
            seen[rec] = true;
        }
        uint32_t next = 0;
        ORV_TRY(DecodeVar(rec, next));
        rec = next;
    }
    return StepResult::Done;
}

// A record holds the next link at rec and a counted name at rec + 4. ReadCountedName sets head.q,
// where the 12-byte data part is read. Internal types go to ApplyIntVar and are never built. Types
// WordsOf does not know are counted and skipped. All others are checked, built, inserted and
// handed to m_sps.
StepResult CDeco706::DecodeVar(uint32_t rec, uint32_t& next)
{
    VarHead head;
    uint8_t b[kTail];
    if (ReadDWord(rec, next) != StepResult::Done || ReadCountedName(rec + 4, head.name, head.q) != StepResult::Done ||
        ReadBlock(head.q, b, sizeof b) != StepResult::Done)
        return StepResult::Failed;
    head.format = b[kFormat];
    head.setpKind = SetpCode706::Decode(b[kSetpCode]);
    // Big-endian reads, unlike the ReadWord and ReadDWord calls used elsewhere.
    head.type = static_cast<uint16_t>(GetBigEndian(b + kType, 2));
    head.value = GetBigEndian(b + kValue, 4);
    if (head.type >= CPrjVar::kFirstIntType)
        return ApplyIntVar(head);
    const int words = WordsOf(head.type);
    // Unknown types still count as decoded variables, so the totals match the chain.
    if (words == 0) {
        Count(DecoKind::Vars);
        return StepResult::Done;
    }
    // A PLC data word beyond a word cannot be set up.
    if (head.value > 0xFFFF)
        return StepResult::Failed;
    // The value passed the 0xFFFF check, so the cast keeps it.
    ORV_TRY(CheckWordAddrs(static_cast<uint16_t>(head.value), static_cast<uint16_t>(words)));
    std::unique_ptr<CPrjVar> var;
    // BuildVar can already have made the variable when a later state-text read fails, so whatever
    // it left is handed to DiscardVar.
    if (BuildVar(head, var) != StepResult::Done) {
        DiscardVar(var);
        return StepResult::Failed;
    }
    SetVarRef(*var, head.q);
    // InsertVar takes the owning pointer, so the raw pointer is kept for UseItem.
    CPrjVar* built = var.get();
    ORV_TRY(InsertVar(var));
    m_sps->UseItem(*built);
    Count(DecoKind::Vars);
    return StepResult::Done;
}

// p points at the type details after the data part; the address is the value's low 16 bits taken
// as signed.
StepResult CDeco706::BuildVar(const VarHead& head, std::unique_ptr<CPrjVar>& var)
{
    CTextPool* pool = m_prj->GetTextPool();
    const auto adr = static_cast<int16_t>(head.value);
    const uint32_t p = head.q + kTail;
    const auto type = static_cast<uint8_t>(head.type);
    switch (type) {
    case vartype::kBcd1:
    case vartype::kBcd2:
    case vartype::kBcd01:
    case vartype::kBcd02: {
        // BCD: digits at p, lower limit at p + 2 and upper limit at p + 6; the byte at p + 1 is
        // not read.
        uint8_t digits = 0;
        uint32_t lower = 0;
        uint32_t upper = 0;
        if (ReadByte(p, digits) != StepResult::Done || ReadDWord(p + 2, lower) != StepResult::Done ||
            ReadDWord(p + 6, upper) != StepResult::Done)
            return StepResult::Failed;
        var = std::make_unique<CPrjVarBcd>(head.name, adr, head.setpKind, type, digits, static_cast<int32_t>(lower),
                                           static_cast<int32_t>(upper), 0);
        return StepResult::Done;
    }
    case vartype::kBit: {
        uint16_t mask = 0;
        ORV_TRY(ReadWord(p, mask));
        // Two state texts follow the mask word.
        var = std::make_unique<CPrjVarBit>(head.name, adr, head.setpKind, type, BitMaskWord::Decode(mask), pool);
        return ReadStateTexts(*var, p + 2, 2);
    }
    case vartype::kString:
    case vartype::kCString: {
        uint16_t highest = 0;
        ORV_TRY(ReadWord(p, highest));
        auto str = std::make_unique<CPrjVarString>(head.name, adr, head.setpKind, type, pool);
        // A fresh variable has no text slots yet, not even for a highest
        // index of 0.
        str->SetTxtCount(CPrjVarString::kMaxStateIdx);
        str->SetTxtCount(highest);
        // More texts than the variable holds cannot come from a project.
        if (str->MaxStateIdx() != highest)
            return StepResult::Failed;
        var = std::move(str);
        // The pointer table at p + 2 holds one entry for each index 0..highest.
        return ReadStateTexts(*var, p + 2, highest + 1);
    }
    case vartype::kWordPlain:
    case vartype::kWord: {
        uint16_t form = 0;
        // kWordPlain has no form word; form stays 0, and both kinds are built as kWord.
        if (type == vartype::kWord && ReadWord(p, form) != StepResult::Done)
            return StepResult::Failed;
        var = std::make_unique<CPrjVarWord>(head.name, adr, head.setpKind, vartype::kWord, FormWord706::Decode(form));
        return StepResult::Done;
    }
    case vartype::kAscii: {
        // The word count comes from the format byte: format 8 gives 4 words, a span WordsOf did
        // not cover.
        const auto words = static_cast<uint8_t>(head.format / 2);
        ORV_TRY(CheckWordAddrs(static_cast<uint16_t>(head.value), words));
        var = std::make_unique<CPrjVarAscii>(head.name, adr, head.setpKind, type, words);
        return StepResult::Done;
    }
    case vartype::kTimer:
        var = std::make_unique<CPrjVarTimer>(head.name, adr, head.setpKind, type, pool);
        // Four state texts whose table starts directly at p, with no header word.
        return ReadStateTexts(*var, p, 4);
    default:
        return BuildScaled(head, var);
    }
}

// Limits are read at p + 2 and p + 6; types 18 and up decode them as offset binary. Only scaled
// types (2-5, 18-21) read c, b and a signed 48-bit d. The PLC limit is (b*limit - d)/c, truncated
// toward zero: b=10, limit 100, d=0, c=4 gives 250. Unscaled types keep PLC limits of 0.
StepResult CDeco706::BuildScaled(const VarHead& head, std::unique_ptr<CPrjVar>& var)
{
    const auto t = static_cast<uint8_t>(head.type);
    const bool vbin = t >= 18;
    const bool scaled = (t >= 2 && t <= 5) || (t >= 18 && t <= 21);
    const uint32_t p = head.q + kTail;
    uint8_t digits = 0;
    uint8_t decimals = 0;
    uint32_t lo = 0;
    uint32_t hi = 0;
    if (ReadByte(p, digits) != StepResult::Done || ReadByte(p + 1, decimals) != StepResult::Done ||
        ReadDWord(p + 2, lo) != StepResult::Done || ReadDWord(p + 6, hi) != StepResult::Done)
        return StepResult::Failed;
    const int64_t lower = vbin ? int64_t{OffsetBinary32::Decode(lo)} : int64_t{lo};
    const int64_t upper = vbin ? int64_t{OffsetBinary32::Decode(hi)} : int64_t{hi};
    int64_t plcLower = 0;
    int64_t plcUpper = 0;
    // The double-word kinds carry no PLC range in this image.
    if (scaled) {
        uint16_t c = 0;
        uint16_t b = 0;
        int64_t d = 0;
        if (ReadWord(p + 10, c) != StepResult::Done || ReadWord(p + 12, b) != StepResult::Done ||
            ReadSigned48(p + 14, d) != StepResult::Done)
            return StepResult::Failed;
        // c is the divisor, so 0 fails before dividing.
        if (c == 0)
            return StepResult::Failed;
        plcLower = (int64_t{b} * lower - d) / c;
        plcUpper = (int64_t{b} * upper - d) / c;
        if (!vbin) {
            // Single-word kinds wrap to 16 bits unsigned: -1 becomes 65535.
            plcLower = static_cast<uint16_t>(plcLower);
            plcUpper = static_cast<uint16_t>(plcUpper);
        }
    }
    const auto adr = static_cast<int16_t>(head.value);
    if (vbin)
        var = std::make_unique<CPrjVarVbin>(head.name, adr, head.setpKind, t, digits, decimals,
                                            static_cast<int32_t>(lower), static_cast<int32_t>(upper),
                                            static_cast<int32_t>(plcLower), static_cast<int32_t>(plcUpper));
    else
        var = std::make_unique<CPrjVarBin>(head.name, adr, head.setpKind, t, digits, decimals,
                                           static_cast<int32_t>(lower), static_cast<int32_t>(upper),
                                           static_cast<int32_t>(plcLower), static_cast<int32_t>(plcUpper));
    return StepResult::Done;
}

// Finds the project's internal variable of the same name. A missing one stores the name and fails
// with kErrIntVar, which the job shows with that name. The variable gets its reference and is
// counted even when the types differ, but a type mismatch leaves its value unchanged.
StepResult CDeco706::ApplyIntVar(const VarHead& head)
{
    CPrjVar* var = FindVar(head.name);
    if (var == nullptr) {
        SetErrName(head.name);
        return Fail(kErrIntVar);
    }
    SetVarRef(*var, head.q);
    Count(DecoKind::Vars);
    if (var->GetType() != head.type)
        return StepResult::Done;
    const auto value = static_cast<int32_t>(head.value);
    const uint32_t p = head.q + kTail;
    const std::string& name = head.name;
    switch (head.type) {
    case vartype::kIntBin2:
    case vartype::kIntBin02:
        // A value outside the variable's ExtWord4..ExtWord5 range is ignored, not clamped.
        if (value < var->GetExtWord4() || value > var->GetExtWord5())
            return StepResult::Done;
        // These names set the project's cycle time instead of the variable's value; [Z100] sets
        // both.
        if (name == "[Z005]" || name == "[Z006]") {
            m_prj->SetCycleTime(static_cast<uint16_t>(value));
            return StepResult::Done;
        }
        var->SetExtWord1(value);
        if (name == "[Z100]")
            m_prj->SetPrnStatusPos(static_cast<uint16_t>(value));
        return StepResult::Done;
    case vartype::kIntString:
    case vartype::kIntCString: {
        // Only values from 0 up to MaxStateIdx are taken. [Z027] to [Z031] go to the printer
        // settings instead of the variable. The texts below are read even when the value was
        // rejected.
        if (head.value <= static_cast<uint32_t>(var->MaxStateIdx())) {
            const auto v = static_cast<uint8_t>(value);
            if (name == "[Z027]")
                m_prj->SetPrnBaud(v);
            else if (name == "[Z028]")
                m_prj->SetPrnParity(v);
            else if (name == "[Z029]")
                m_prj->SetPrnDataBits(v);
            else if (name == "[Z030]")
                m_prj->SetPrnStopBits(v);
            else if (name == "[Z031]")
                m_prj->SetPrnIfc(v);
            else
                var->SetExtWord1(value);
        }
        if ((var->GetFlags() & kReplacesTexts) == 0)
            return StepResult::Done;
        uint16_t highest = 0;
        ORV_TRY(ReadWord(p, highest));
        // The highest index is capped at MaxStateIdx: a stored 20 with a maximum of 15 reads 16
        // texts.
        return ReadStateTexts(*var, p + 2, std::min<int>(highest, var->MaxStateIdx()) + 1);
    }
    case vartype::kIntHex: {
        auto* hex = dynamic_cast<CPrjIntVarHex*>(var);
        if (hex == nullptr)
            return StepResult::Done;
        uint32_t at = p;
        uint8_t count = kHexMax;
        // With kFeatHexVars a string of up to kHexMax and its terminator are skipped, then a count
        // byte capped at kHexMax is read, and zero bytes are kept. Without it, up to kHexMax bytes
        // are read and the first zero ends them.
        if (BitTest(kFeatHexVars)) {
            std::string skipped;
            ORV_TRY(ReadString(at, kHexMax, skipped));
            at += static_cast<uint32_t>(skipped.size()) + 1;
            ORV_TRY(ReadByte(at++, count));
            count = std::min<uint8_t>(count, kHexMax);
        }
        std::string bytes;
        for (uint8_t i = 0; i < count; ++i) {
            uint8_t byte = 0;
            ORV_TRY(ReadByte(at + i, byte));
            if (byte == 0 && !BitTest(kFeatHexVars))
                break;
            bytes += static_cast<char>(byte);
        }
        hex->SetHexText(HexDigits(bytes));
        return StepResult::Done;
    }
    // The word sets the project's date mode; the variable itself is not changed.
    case vartype::kIntByte: {
        uint16_t mode = 0;
        ORV_TRY(ReadWord(p, mode));
        m_prj->SetDateMode(FormWord706::Decode(mode));
        return StepResult::Done;
    }
    default:
        return StepResult::Done;
    }
}

// Reads count four-byte pointers from table; a zero pointer skips index i and leaves that state
// text as it was. Each text read is counted.
StepResult CDeco706::ReadStateTexts(CPrjVar& var, uint32_t table, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t at = 0;
        ORV_TRY(ReadPointer(table + 4 * static_cast<uint32_t>(i), at));
        if (at == 0)
            continue;
        std::string text;
        ORV_TRY(ReadVarText(at, text));
        var.SetStateTxt(i, text.c_str());
        Count(DecoKind::VarTexts);
    }
    return StepResult::Done;
}

StepResult CDeco706::ReadVarText(uint32_t at, std::string& text)
{
    uint8_t n = 0;
    uint8_t bytes[kTextMax];
    ORV_TRY(ReadByte(at, n));
    // The length is capped at kTextMax, the size of the byte buffer.
    n = std::min<uint8_t>(n, kTextMax);
    ORV_TRY(ReadBlock(at + 1, bytes, n));
    // Each byte stands for one character or a run of at most 255 blanks.
    char chars[kTextMax * UINT8_MAX];
    text.assign(chars, PanelText(bytes, n, chars, sizeof chars));
    return StepResult::Done;
}

// Expands panel bytes into at most `room` characters and returns how many it wrote. A byte that
// BlankCount706 decodes to a nonzero count becomes that many blanks, cut to the room left. Any
// other byte maps through PanelChar.
size_t CDeco706::PanelText(const uint8_t* bytes, size_t n, char* text, size_t room)
{
    const uint8_t maxBlanks = MaxBlankCount();
    size_t size = 0;
    for (size_t i = 0; i < n && size < room; ++i) {
        if (const int blanks = BlankCount706::Decode(bytes[i], maxBlanks)) {
            const size_t run = std::min(static_cast<size_t>(blanks), room - size);
            std::fill_n(text + size, run, ' ');
            size += run;
        } else {
            text[size++] = static_cast<char>(PanelChar(bytes[i]));
        }
    }
    return size;
}

} // namespace orv
