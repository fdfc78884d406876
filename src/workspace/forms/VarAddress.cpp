// PLC types name their data words in many ways: blocks of 16 or 256 words,
// byte addresses, doubled word addresses and bits counted from the other
// byte. Every rule sits here once, so that the typed form and the stored one
// never drift apart.
#include "workspace/forms/VarAddress.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Log.h"
#include "model/project/DrvParColl.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"

#include <string>

namespace orv {

namespace {

// Linear membership test over the brace list; it gives false when the type is absent. Most type
// rules below are written as such lists.
bool VaIsIn(uint16_t type, std::initializer_list<uint16_t> types)
{
    for (uint16_t t : types)
        if (t == type)
            return true;
    return false;
}

// For these types the typed word is twice the stored address: SplitAdr doubles it and JoinAdr
// halves it. Stored 7 shows as 14, and 14 joins back to 7, but a typed 15 joins to 7 as well,
// which is why CheckEven demands an even word for external variables of these types.
bool VaDoubled(uint16_t type)
{
    return VaIsIn(type, {24, 35, 36, 39});
}

// The types whose words hold two byte addresses of which a Bit variable
// names the odd one for its low byte.
bool VaBitBytes(uint16_t type)
{
    return VaIsIn(type, {0, 1, 10, 15, 18, 34});
}

// A PLC whose first two addresses lie 2 apart counts bytes, so SpsAdr doubles the word number and
// WordNo halves the address; the difference is compared as a 16-bit value.
bool VaCountsBytes(const CSpsPar& sps)
{
    return static_cast<uint16_t>(sps.GetSpsAdr(1) - sps.GetSpsAdr(0)) == 2;
}

std::string VaNum(int64_t v)
{
    return std::to_string(v);
}

} // namespace

// The same types that SplitAdr and JoinAdr split into block and word, so the block field shows
// exactly where a nonzero block can occur.
bool CVarAddress::BlockShown(uint16_t type)
{
    return VaIsIn(type, {0, 1, 3, 4, 45});
}

// Types 0, 1, 3 and 4 count 16 words per block and type 45 counts 256. Address 37 on type 3 gives
// block 2, word 5; 300 on type 45 gives block 1, word 44. The bit is 0 here, and Typed fills it
// in.
VarTypedAdr CVarAddress::SplitAdr(uint16_t type, int64_t adr)
{
    if (VaIsIn(type, {0, 1, 3, 4}))
        return {adr / 16, adr % 16, 0};
    if (type == 45)
        return {adr / 256, adr % 256, 0};
    if (VaDoubled(type))
        return {0, 2 * adr, 0};
    return {0, adr, 0};
}

// The inverse of SplitAdr: block 2, word 5 on type 3 gives 37. Doubled types ignore the block and
// drop an odd word's half.
int64_t CVarAddress::JoinAdr(uint16_t type, int64_t block, int64_t word)
{
    if (VaIsIn(type, {0, 1, 3, 4}))
        return word + 16 * block;
    if (type == 45)
        return word + 256 * block;
    if (VaDoubled(type))
        return word / 2;
    return word;
}

int64_t CVarAddress::SpsAdr(const CSpsPar& sps, int64_t wordNo)
{
    // The offset is added before doubling: offset 10 and word 3 on a byte-counting PLC give 26.
    const int64_t adr = int64_t(sps.GetOffset()) + wordNo;
    return VaCountsBytes(sps) ? adr * 2 : adr;
}

// The inverse of SpsAdr, with -1 outside 0..0xFFFF or below the offset. With offset 10 on a
// byte-counting PLC, 26 gives 3, and so does 27, because the division truncates.
int64_t CVarAddress::WordNo(const CSpsPar& sps, int64_t adr)
{
    if (adr < 0 || adr > 0xFFFF)
        return -1;
    const int64_t word = VaCountsBytes(sps) ? adr / 2 : adr;
    return word < sps.GetOffset() ? -1 : word - sps.GetOffset();
}

VarTypedAdr CVarAddress::Typed(const CSpsPar& sps, uint16_t wordNo, int bit)
{
    const uint16_t type = sps.GetSpsType();
    VarTypedAdr t = SplitAdr(type, SpsAdr(sps, wordNo));
    // A negative bit asks for the word alone.
    if (bit < 0)
        return t;
    const int64_t b = bit;
    // A bit below 8 lies in the next typed word. On these types bit 3 gives word+1, bit 3, and bit
    // 11 gives the same word, bit 3. Type 5 also counts from 1, so bit 3 gives word+1, bit 4. Type
    // 29 reverses the bits, so bit 3 gives 12.
    if (VaBitBytes(type)) {
        if (b < 8) {
            t.word += 1;
            t.bit = b;
        } else {
            t.bit = b - 8;
        }
    } else if (type == 5) {
        if (b < 8) {
            t.word += 1;
            t.bit = b + 1;
        } else {
            t.bit = b - 7;
        }
    } else if (VaIsIn(type, {6, 7, 8, 19})) {
        t.bit = b + 1;
    } else if (VaIsIn(type, {26, 31})) {
        t.bit = b < 8 ? b + 8 : b - 8;
    } else if (type == 29) {
        t.bit = 15 - b;
    } else if (type == 38) {
        // Type 38 numbers bits across the whole area: offset 100, word 2, bit 5 give 137.
        t.bit = b + 16 * int64_t(wordNo) + sps.GetOffset();
    } else {
        t.bit = b;
    }
    return t;
}

// This undoes Typed for bit variables. On these types an odd typed word means the low byte, so it
// steps back a word; an even word adds 8. Word variables keep bit 0.
VarStoredAdr CVarAddress::Stored(const CSpsPar& sps, const VarTypedAdr& typed, bool isBit)
{
    const uint16_t type = sps.GetSpsType();
    int64_t w = typed.word;
    int64_t t = typed.bit;
    if (isBit) {
        const bool odd = w % 2 != 0;
        if (VaBitBytes(type)) {
            if (odd)
                --w;
            else
                t += 8;
        } else if (type == 5) {
            if (odd) {
                --w;
                t -= 1;
            } else {
                t += 7;
            }
        } else if (VaIsIn(type, {6, 7, 8, 19})) {
            t -= 1;
        } else if (VaIsIn(type, {26, 31})) {
            t = t < 8 ? t + 8 : t - 8;
        } else if (type == 29) {
            t = 15 - t;
        } else if (type == 38) {
            const int64_t off = sps.GetOffset();
            const int64_t run = t >= off ? t - off : t;
            return {off + run / 16, run % 16};
        }
    }
    return {JoinAdr(type, typed.block, w), isBit ? t : 0};
}

// The typed bit ranges that Typed produces. For type 38 with offset 0 the range is 0..1048575.
CVarAddress::Range CVarAddress::TypedBitRange(const CSpsPar& sps)
{
    const uint16_t type = sps.GetSpsType();
    if (VaBitBytes(type))
        return {0, 7};
    if (VaIsIn(type, {5, 6, 7, 8, 19}))
        return {1, type == 5 ? 8 : 16};
    if (type == 38) {
        const int64_t off = sps.GetOffset();
        return {0, off + 16 * (0x10000 - off) - 1};
    }
    return {0, 15};
}

VarTypedAdr CVarAddress::Propose(const CSpsPar& sps, CPrjData& prj)
{
    const uint16_t type = sps.GetSpsType();
    // Both presets are consumed and reset, so the next dialog does not reuse them; a word preset
    // of 0 falls back to the first free item.
    uint16_t wordNo = static_cast<uint16_t>(prj.GetVarDlgPreset());
    prj.SetVarDlgPreset(0);
    if (wordNo == 0)
        wordNo = sps.GetFreeItemNo();
    const int16_t bitPreset = prj.GetVarDlgPreset2();
    if (bitPreset != -1) {
        prj.SetVarDlgPreset2(-1);
        return Typed(sps, wordNo, bitPreset);
    }
    VarTypedAdr t = Typed(sps, wordNo, -1);
    // Without a bit preset, the bit starts at the lowest value of TypedBitRange.
    t.bit = VaIsIn(type, {5, 6, 7, 8, 19}) ? 1 : type == 38 ? sps.GetOffset() : 0;
    return t;
}

// The address as the refusal message shows it: type 0 at 37 gives " 2.5-6 ", and type 45 at 300
// gives "1.44 ". The "-" part wraps from 15 to 0.
std::string CVarAddress::AdrText(uint16_t type, int64_t a)
{
    if (VaIsIn(type, {0, 1}))
        return " " + VaNum(a / 16) + "." + VaNum(a % 16) + "-" + VaNum((a + 1) % 16) + " ";
    if (VaIsIn(type, {3, 4}))
        return " " + VaNum(a / 16) + "." + VaNum(a % 16) + " ";
    if (type == 45)
        return VaNum(a / 256) + "." + VaNum(a % 256) + " ";
    if (VaIsIn(type, {5, 10, 15, 18, 34}))
        return VaNum(a) + ", " + VaNum(a + 1) + " ";
    if (VaIsIn(type, {24, 35, 36, 38, 39}))
        return VaNum(2 * a);
    return VaNum(a);
}

// Evenness has two sources: a byte-addressed PLC for external word variables, and doubled types or
// type 45 for any external variable. On type 24, a typed 15 is refused.
VarAdrCheck CVarAddress::CheckEven(const CSpsPar& sps, int64_t typedWord, bool internal, bool isBit)
{
    const uint16_t type = sps.GetSpsType();
    bool needEven = false;
    if (sps.IsByteAdr()) {
        LogLine(kLogDebug, "Byteaddressierung");
        needEven = !internal && !isBit;
    }
    if (VaDoubled(type) || type == 45)
        needEven = needEven || !internal;
    VarAdrCheck check;
    if (needEven && typedWord % 2 != 0) {
        check.msg = msg::kVariableDiesesFormatsNurAuf;
        check.focus = kWordEdit;
    }
    return check;
}

// Walks the variable's words from its first item. It fails on the first missing or system word and
// shows that word's address.
VarAdrCheck CVarAddress::CheckItems(const CSpsPar& sps, int64_t storedAdr, int words, int cls, bool internal)
{
    const uint16_t type = sps.GetSpsType();
    VarAdrCheck check;
    const auto fail = [&](uint32_t id, int64_t adr) {
        check.msg = id;
        if (id == msg::kAddresseStehtNichtFuerVariable)
            check.adrText = AdrText(type, adr);
        check.focus = kWordEdit;
        check.widenings.clear();
        return check;
    };
    const int64_t first = WordNo(sps, storedAdr);
    if (first < 0)
        return fail(msg::kAddresseStehtNichtFuerVariable, storedAdr);
    // Class 0 needs the direction towards the panel, and any other class needs the direction
    // towards the PLC.
    const uint8_t need = cls == 0 ? CDrvParItem::DirToPanel : CDrvParItem::DirToPlc;
    for (int k = 0; k < words; ++k) {
        const int64_t no = first + k;
        // An internal variable stops checking once it reaches word 0.
        if (internal && no == 0)
            break;
        CDrvParItem* item = no <= 0xFFFF ? sps.GetItems().FindItem(static_cast<uint16_t>(no)) : nullptr;
        // A system word carries the driver's own data; the source reader
        // refuses a variable on it, so it is no word for a variable here.
        if (item == nullptr || item->GetKind() == CDrvParItem::KindSys)
            return fail(msg::kAddresseStehtNichtFuerVariable, SpsAdr(sps, no));
        if (item->GetKind() == CDrvParItem::KindMsg) {
            LogLine(kLogDebug, "Meldewort Used ");
            check.msgWord = true;
        }
        // A word without the needed direction passes only when its flag is set. It is then
        // recorded for widening, which happens only in Widen, so a failed check clears the list
        // and never widens anything.
        if ((item->GetDirection() & need) == 0) {
            if (item->GetFlag() == 0)
                return fail(cls == 0 ? msg::kAdresseKannNichtFuerIstwerte : msg::kAdresseKannNichtFuerSollwerte, 0);
            check.widenings.push_back({item, need});
        }
    }
    return check;
}

// ORs each recorded direction bit into its item; call this only with a check that passed.
void CVarAddress::Widen(const VarAdrCheck& check)
{
    for (const VarItemWidening& w : check.widenings)
        w.item->SetDirection(static_cast<uint8_t>(w.item->GetDirection() | w.dirBit));
}

} // namespace orv
