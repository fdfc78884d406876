// Decodes the 043 and 118 family variable records into the project's variable list;
// chains are walked with a guard against loops.
#include "image/decompile/Deco043_118.h"
#include "image/codec/ImgLayout.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "model/project/VarType.h"

#include <cstring>
#include <set>

namespace orv {

namespace {

// The project type, word count and word display form of a panel type code.
struct TypeMap {
    // False when the panel code has no mapping; DecodeVar then fails the record.
    bool known = false;
    uint8_t type = 0;
    // The number of PLC words the address covers, checked by CheckWordAddrs.
    uint8_t words = 0;
    // The display form, used only by word variables.
    uint8_t form = 0;
};

// Most codes pass through as their own project type, with one or two words: code 7 gives {true, 7,
// 2, 0}. The five named codes map to other types, and kWordKh becomes a word variable with form 1.
// The state select code takes 0 words, so its address is not checked for width.
TypeMap MapType(uint8_t code)
{
    if (code == 0 || (code >= 2 && code <= 5) || code == 12 || code == 14 || (code >= 18 && code <= 21) || code == 26 ||
        code == 28 || code == 34)
        return {true, code, 1, 0};
    if ((code >= 6 && code <= 9) || code == 16 || (code >= 22 && code <= 25) || code == 30)
        return {true, code, 2, 0};
    switch (code) {
    case imglayout::ImageTypeByte::kWordKm:
        return {true, vartype::kWord, 1, 0};
    case imglayout::ImageTypeByte::kWordKh:
        return {true, vartype::kWord, 1, 1};
    case imglayout::ImageTypeByte::kWordKy:
        return {true, vartype::kWord, 1, 2};
    case imglayout::ImageTypeByte::kTimer:
        return {true, vartype::kTimer, 1, 0};
    case imglayout::ImageTypeByte::kStateSelect:
        return {true, vartype::kIntSString, 0, 0};
    default:
        return {};
    }
}

// A record address of 0 or above this value ends a chain.
constexpr uint16_t kLastRecord = 0x9FFF;
constexpr size_t kNameWidth = imglayout::kVarNameSize;
// Duplicate names get suffixes 1 through this value.
constexpr int kMaxSuffix = 99;
constexpr uint32_t kIntVarFlags = 0x33FB;
// The PLC range that 118 family gives double-word kinds without scaling.
constexpr int64_t kBinPlcUpper = 0xFFFF;
constexpr int64_t kVbinPlcUpper = 0x7FFF;

} // namespace

// The chain head and the two softkey row records are read from the header. Naming mode 1 takes
// names from the record heads, and mode 0 reads them through pointers until a null pointer
// switches to generated names. Position counts down: in a chain of 3 it starts at 3, and the
// records get 2, 1 and 0 in walk order.
StepResult CDeco043_118::DecodeVars()
{
    uint16_t first = 0;
    if (ReadWord(imglayout::kHdrVarChain, first) != StepResult::Done ||
        ReadWord(imglayout::kHdrSkRowVar0, m_skRowVars[0]) != StepResult::Done ||
        ReadWord(imglayout::kHdrSkRowVar1, m_skRowVars[1]) != StepResult::Done)
        return StepResult::Failed;
    // The chain starts at the record written last; made-up names are counted
    // from its other end, so that they sort as the variables were written and
    // the read-back compiles to the image it came from.
    VarNaming naming;
    naming.mode = HasSignature() ? 1 : 0;
    naming.position = ChainLength(first);
    std::set<uint16_t> seen;
    for (uint16_t rec = first; rec != 0 && rec <= kLastRecord;) {
        // A chain that comes back to a record would never end.
        if (!seen.insert(rec).second)
            return StepResult::Failed;
        --naming.position;
        uint16_t next = 0;
        ORV_TRY(DecodeVar(rec, naming, next));
        rec = next;
    }
    return StepResult::Done;
}

// Counts distinct records by following each record's first word. It stops at 0, above kLastRecord,
// at a repeat or at a read failure, so A to B to A counts 2.
int CDeco043_118::ChainLength(uint16_t rec) const
{
    // Only counts: a fault in the chain is met, and reported, by the walk
    // that decodes it.
    BeReader image = Image();
    std::set<uint16_t> seen;
    while (rec != 0 && rec <= kLastRecord && seen.insert(rec).second) {
        rec = image.U16(rec);
        if (!image.Ok())
            break;
    }
    return static_cast<int>(seen.size());
}

// A record head is 7 bytes: the next record word, a name pointer word, an attribute byte, a type
// byte and an address byte, with the payload following at rec+7. A zero setp kind or an unknown
// type code fails the record. Internal string variables may reuse an existing variable of the same
// name, and then nothing is inserted.
StepResult CDeco043_118::DecodeVar(uint32_t rec, VarNaming& naming, uint16_t& next)
{
    uint8_t h[7];
    ORV_TRY(ReadBlock(rec, h, sizeof h));
    BeReader fields(h, sizeof h);
    next = fields.U16(0);
    const uint16_t namePtr = fields.U16(2);
    const auto tb = imglayout::ImageTypeByte::Decode(h[5]);
    const TypeMap map = MapType(tb.code);
    if (tb.setpKind == 0 || !map.known)
        return StepResult::Failed;
    VarHead head;
    head.attr = h[4];
    head.adr = h[6];
    head.setpKind = tb.setpKind;
    head.type = map.type;
    head.form = map.form;
    ORV_TRY(CheckWordAddrs(head.adr, map.words));
    // Without names the softkey rows would come back as new variables beside
    // the project's own, and every compile of the read-back would add one.
    if (const char* skRow = head.type == vartype::kIntSString ? SkRowVarName(rec) : nullptr)
        head.name = skRow;
    else if (ReadVarName(namePtr, h + 2, naming, head.name) != StepResult::Done ||
             (head.name != ResKonstText(konst::kZ084) && head.name != ResKonstText(konst::kZ085) &&
              UniqueName(head.name) != StepResult::Done))
        return StepResult::Failed;

    const uint32_t payload = rec + 7;
    CPrjVar* reused = nullptr;
    std::unique_ptr<CPrjVar> var;
    const StepResult built = head.type == vartype::kIntSString ? ReuseOrBuildIntVar(payload, head, reused, var)
                                                               : BuildVar(payload, head, var);
    if (built != StepResult::Done) {
        // Whatever was partly built is handed to DiscardVar before the step fails.
        DiscardVar(var);
        return StepResult::Failed;
    }
    CPrjVar* target = reused ? reused : var.get();
    target->SetSetpKind(head.setpKind);
    target->SetType(head.type);
    if (var && InsertVar(var) != StepResult::Done)
        return StepResult::Failed;
    m_sps->UseItem(*target);
    SetVarRef(*target, rec);
    Count(DecoKind::Vars);
    return StepResult::Done;
}

// Because naming is shared, a single null pointer in mode 0 switches this record and every later
// one to generated names. Mode 1 uses the two bytes of the name pointer field itself as the name.
// Mode 0 reads a fixed-width name, cut at its first NUL.
StepResult CDeco043_118::ReadVarName(uint16_t namePtr, const uint8_t* nameBytes, VarNaming& naming, std::string& name)
{
    if (naming.mode == 0 && namePtr == 0)
        naming.mode = 2;
    if (naming.mode == 1) {
        name.assign(reinterpret_cast<const char*>(nameBytes), 2);
        return StepResult::Done;
    }
    if (naming.mode == 2) {
        name = GeneratedName(naming.position);
        return StepResult::Done;
    }
    char bytes[kNameWidth];
    ORV_TRY(ReadBlock(namePtr, bytes, kNameWidth));
    name.assign(bytes, strnlen(bytes, kNameWidth));
    return StepResult::Done;
}

const char* CDeco043_118::SkRowVarName(uint32_t rec) const
{
    if (rec == m_skRowVars[0])
        return ResKonstText(konst::kZ084);
    if (rec == m_skRowVars[1])
        return ResKonstText(konst::kZ085);
    return nullptr;
}

// If the name is taken, name1 through name99 are tried in turn. When a candidate would exceed
// kNameWidth, the base is cut so the candidate fits: a full-width name with suffix 12 loses its
// last two characters.
StepResult CDeco043_118::UniqueName(std::string& name) const
{
    const CPrjVarList* list = m_prj->GetVarList();
    if (list == nullptr || list->FindByName(std::string_view(name)) == nullptr)
        return StepResult::Done;
    for (int j = 1; j <= kMaxSuffix; ++j) {
        const std::string number = std::to_string(j);
        const std::string candidate = name.size() + number.size() > kNameWidth
                                          ? name.substr(0, kNameWidth - number.size()) + number
                                          : name + number;
        if (list->FindByName(std::string_view(candidate)) == nullptr) {
            name = candidate;
            return StepResult::Done;
        }
    }
    // Every candidate is taken: the list would refuse the variable.
    return StepResult::Failed;
}

// The payload layout depends on the type. BCD limits are two words at p+2 and p+4, or two double
// words at p+4 and p+8 for the wide kinds, with an optional flag byte after them. A bit variable
// has a mask word and then two state text pointers. A string has its highest index byte and then
// highest + 1 pointers, so 3 gives 4 texts. A timer has four text pointers at p.
StepResult CDeco043_118::BuildVar(uint32_t p, const VarHead& head, std::unique_ptr<CPrjVar>& var)
{
    CTextPool* pool = m_prj->GetTextPool();
    const auto adr = static_cast<int16_t>(head.adr);
    switch (head.type) {
    case vartype::kBcd1:
    case vartype::kBcd01:
    case vartype::kBcd2:
    case vartype::kBcd02: {
        const bool wide = vartype::IsBcdTwoWords(head.type);
        uint32_t lower = 0;
        uint32_t upper = 0;
        uint8_t flag = 0;
        if (wide) {
            if (ReadDWord(p + 4, lower) != StepResult::Done || ReadDWord(p + 8, upper) != StepResult::Done)
                return StepResult::Failed;
        } else {
            uint16_t lo = 0;
            uint16_t hi = 0;
            if (ReadWord(p + 2, lo) != StepResult::Done || ReadWord(p + 4, hi) != StepResult::Done)
                return StepResult::Failed;
            lower = lo;
            upper = hi;
        }
        if (BitTest(0) && ReadByte(p + (wide ? 12 : 6), flag) != StepResult::Done)
            return StepResult::Failed;
        var = std::make_unique<CPrjVarBcd>(head.name, adr, head.setpKind, head.type, head.attr,
                                           static_cast<int32_t>(HexDigitsAsDecimal(lower)),
                                           static_cast<int32_t>(HexDigitsAsDecimal(upper)), flag);
        return StepResult::Done;
    }
    case vartype::kBit: {
        uint16_t mask = 0;
        ORV_TRY(ReadWord(p, mask));
        var = std::make_unique<CPrjVarBit>(head.name, adr, head.setpKind, head.type,
                                           imglayout::BitMaskWord::Decode(mask), pool);
        return ReadStateTexts(*var, p + 2, 2);
    }
    case vartype::kString:
    case vartype::kCString: {
        uint8_t highest = 0;
        ORV_TRY(ReadByte(p, highest));
        auto str = std::make_unique<CPrjVarString>(head.name, adr, head.setpKind, head.type, pool);
        str->SetTxtCount(highest);
        var = std::move(str);
        return ReadStateTexts(*var, p + 1, highest + 1);
    }
    case vartype::kWord:
        var = std::make_unique<CPrjVarWord>(head.name, adr, head.setpKind, head.type, head.form);
        return StepResult::Done;
    case vartype::kAscii: {
        // The word count is half the attribute byte, so 10 gives 5 words. It is checked against
        // the address, because the type table gave no width for this kind.
        const auto words = static_cast<uint8_t>(head.attr / 2);
        ORV_TRY(CheckWordAddrs(head.adr, words));
        var = std::make_unique<CPrjVarAscii>(head.name, adr, head.setpKind, head.type, words);
        return StepResult::Done;
    }
    case vartype::kTimer:
        var = std::make_unique<CPrjVarTimer>(head.name, adr, head.setpKind, head.type, pool);
        return ReadStateTexts(*var, p, 4);
    default:
        return BuildScaled(p, head, var);
    }
}

// Types from 18 up are signed (vbin), and 6..9 or 22 and up take two words. The payload is the
// digits byte, the decimals byte, and the lower and upper double words at p+2 and p+6, with
// scaling terms from p+10. One-word kinds keep only the low 16 bits of their computed PLC limits:
// 70000 unsigned becomes 4464, and 40000 signed becomes -25536. Two-word kinds in the 043 family
// keep 0..0.
StepResult CDeco043_118::BuildScaled(uint32_t p, const VarHead& head, std::unique_ptr<CPrjVar>& var)
{
    const uint8_t t = head.type;
    const bool vbin = t >= 18;
    const bool twoWords = (t >= 6 && t <= 9) || t >= 22;
    uint8_t digits = 0;
    uint8_t decimals = 0;
    uint32_t lo = 0;
    uint32_t hi = 0;
    if (ReadByte(p, digits) != StepResult::Done || ReadByte(p + 1, decimals) != StepResult::Done ||
        ReadDWord(p + 2, lo) != StepResult::Done || ReadDWord(p + 6, hi) != StepResult::Done)
        return StepResult::Failed;
    // Unsigned kinds keep their limits as 32-bit unsigned numbers, as the
    // scaling terms were computed from them.
    const int64_t lower = vbin ? int64_t{imglayout::OffsetBinary32::Decode(lo)} : int64_t{lo};
    const int64_t upper = vbin ? int64_t{imglayout::OffsetBinary32::Decode(hi)} : int64_t{hi};
    int64_t plcLower = 0;
    int64_t plcUpper = 0;
    if (!twoWords) {
        ORV_TRY(ReadPlcLimits(p, vbin, true, lower, upper, plcLower, plcUpper));
        plcLower = vbin ? int64_t{static_cast<int16_t>(plcLower)} : int64_t{static_cast<uint16_t>(plcLower)};
        plcUpper = vbin ? int64_t{static_cast<int16_t>(plcUpper)} : int64_t{static_cast<uint16_t>(plcUpper)};
    } else if (Is118Family() && m_prj->GetDWordVars() != 0) {
        // The PLC range of the double-word kinds is 32 bits wide.
        ORV_TRY(ReadPlcLimits(p, vbin, false, lower, upper, plcLower, plcUpper));
    } else if (Is118Family()) {
        plcUpper = vbin ? kVbinPlcUpper : kBinPlcUpper;
    }
    const auto adr = static_cast<int16_t>(head.adr);
    const auto i32 = [](int64_t v) { return static_cast<int32_t>(v); };
    if (vbin)
        var = std::make_unique<CPrjVarVbin>(head.name, adr, head.setpKind, t, digits, decimals, i32(lower), i32(upper),
                                            i32(plcLower), i32(plcUpper));
    else
        var = std::make_unique<CPrjVarBin>(head.name, adr, head.setpKind, t, digits, decimals, i32(lower), i32(upper),
                                           i32(plcLower), i32(plcUpper));
    return StepResult::Done;
}

// The divisor c and multiplier b are words at p+10 and p+12, with terms from p+14, or double words
// at p+10 and p+14, with terms from p+18. A signed kind has one signed 48-bit subtrahend; an
// unsigned kind has a 48-bit subtrahend and then a 48-bit addend. Each limit maps to (add + b *
// limit - sub) / c, truncated toward zero. With b=10, c=4 and no terms, an upper limit of 100
// gives 250.
StepResult CDeco043_118::ReadPlcLimits(uint32_t p, bool isSigned, bool words, int64_t lower, int64_t upper,
                                       int64_t& plcLower, int64_t& plcUpper)
{
    uint32_t c = 0;
    uint32_t b = 0;
    uint32_t d = p + 14;
    if (words) {
        uint16_t c16 = 0;
        uint16_t b16 = 0;
        if (ReadWord(p + 10, c16) != StepResult::Done || ReadWord(p + 12, b16) != StepResult::Done)
            return StepResult::Failed;
        c = c16;
        b = b16;
    } else {
        if (ReadDWord(p + 10, c) != StepResult::Done || ReadDWord(p + 14, b) != StepResult::Done)
            return StepResult::Failed;
        d = p + 18;
    }
    // Dword spans make products beyond 64 bits.
    __int128 sub = 0;
    __int128 add = 0;
    if (isSigned) {
        int64_t value = 0;
        ORV_TRY(ReadSigned48(d, value));
        sub = value;
    } else {
        uint8_t terms[12];
        ORV_TRY(ReadBlock(d, terms, sizeof terms));
        BeReader values(terms, sizeof terms);
        sub = values.U48(0);
        add = values.U48(6);
    }
    // A zero divisor fails the step before any division.
    if (c == 0)
        return StepResult::Failed;
    plcLower = static_cast<int64_t>((add + __int128{b} * lower - sub) / c);
    plcUpper = static_cast<int64_t>((add + __int128{b} * upper - sub) / c);
    return StepResult::Done;
}

// An existing variable of the same name is reused if it is an internal string; otherwise a new one
// with address -1 is built. Either way it takes this record's text count, widths and state texts.
StepResult CDeco043_118::ReuseOrBuildIntVar(uint32_t p, const VarHead& head, CPrjVar*& reused,
                                            std::unique_ptr<CPrjVar>& var)
{
    CPrjIntVarStr* target = nullptr;
    if (CPrjVar* existing = m_prj->GetVarList()->FindByName(std::string_view(head.name))) {
        target = dynamic_cast<CPrjIntVarStr*>(existing);
        // A name taken by another kind cannot carry the texts.
        if (target == nullptr)
            return StepResult::Failed;
        reused = existing;
    } else {
        auto fresh = std::make_unique<CPrjIntVarStr>(head.name, kIntVarFlags, 1, 144, 0, 0, m_prj->GetTextPool());
        fresh->SetAdr(-1);
        target = fresh.get();
        var = std::move(fresh);
    }
    uint8_t highest = 0;
    ORV_TRY(ReadByte(p, highest));
    target->SetTxtCount(highest);
    target->SetMaxWidth(head.attr);
    ORV_TRY(ReadStateTexts(*target, p + 1, highest + 1));
    // The texts set the width to their own; the record keeps the one shown.
    target->SetWidth(head.attr);
    return StepResult::Done;
}

// The table holds count address words, and each points to a counted text that becomes state text
// i.
StepResult CDeco043_118::ReadStateTexts(CPrjVar& var, uint32_t table, int count)
{
    for (int i = 0; i < count; ++i) {
        uint16_t at = 0;
        std::string text;
        if (ReadWord(table + 2 * static_cast<uint32_t>(i), at) != StepResult::Done ||
            ReadCounted(at, text) != StepResult::Done)
            return StepResult::Failed;
        var.SetStateTxt(i, text.c_str());
        Count(DecoKind::VarTexts);
    }
    return StepResult::Done;
}

// A length byte, then that many bytes, each mapped through PanelChar; a length of 0 gives an empty
// text.
StepResult CDeco043_118::ReadCounted(uint32_t at, std::string& text)
{
    uint8_t n = 0;
    char bytes[255];
    if (ReadByte(at, n) != StepResult::Done || ReadBlock(at + 1, bytes, n) != StepResult::Done)
        return StepResult::Failed;
    text.clear();
    for (uint8_t i = 0; i < n; ++i)
        text += static_cast<char>(PanelChar(static_cast<uint8_t>(bytes[i])));
    return StepResult::Done;
}

} // namespace orv
