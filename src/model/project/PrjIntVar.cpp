// Internal variables of the project model; their state-text slots grow on demand
// so an index the reader accepts is never written past the array.
#include "model/project/PrjIntVar.h"

#include <algorithm>
#include <array>

namespace orv {

namespace {

// Top bit of the 32-bit flag word. The string-kind constructor ORs it in for the names
// IsFlaggedStrName lists and leaves the flags as given for all other names.
constexpr uint32_t kFlagBit31 = 0x80000000u;

bool IsFlaggedStrName(std::string_view name)
{
    // A whole, case-sensitive match against the seven names: a longer name that starts with a
    // listed one does not count.
    static constexpr std::array<std::string_view, 7> kNames{"[Z020]", "[Z018]", "[Z019]", "[Z084]",
                                                            "[Z085]", "[Z098]", "[Z099]"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

} // namespace

// The base is built first, so m_origName starts as the short name already cut to kNameMax and
// stays so until SetOrigName replaces it.
CPrjIntVar::CPrjIntVar(std::string_view name, int16_t adr, uint32_t flags, uint8_t setpKind, uint8_t type,
                       int32_t firstValue, int32_t settingValue)
    : CPrjVar(name, adr, flags, setpKind, type),
      m_firstValue(firstValue),
      m_settingValue(settingValue),
      m_origName(GetName())
{}

CPrjIntVarStr::CPrjIntVarStr(std::string_view name, uint32_t flags, uint8_t setpKind, uint8_t type, int32_t firstValue,
                             int32_t settingValue, CTextPool* pool)
    : CPrjIntVar(name, -1, flags, setpKind, type, firstValue, settingValue), m_pool(pool)
{
    // The check uses the stored, cut name, and the bit is only ever added to the flags passed in,
    // never cleared.
    if (IsFlaggedStrName(GetName()))
        SetFlags(GetFlags() | kFlagBit31);
}

void CPrjIntVarStr::SetStateTxt(int i, const char* text)
{
    if (i < 0 || i > kMaxStateIdx)
        return;
    // For these two names the index becomes the new highest index, even when it is lower than the
    // current one. For example, 3 slots and i = 10 resize to 11 slots, and m_last becomes 10.
    if (GetName() == "[Z084]" || GetName() == "[Z085]") {
        // The reader accepts indexes up to 255 for these rows, which may
        // have fewer slots: grow them rather than write past the array.
        if (static_cast<size_t>(i) >= m_txts.Size())
            m_txts.Resize(static_cast<size_t>(i) + 1);
        m_last = static_cast<uint8_t>(i);
    }
    // Any other name needs i within the count set by SetTxtCount, a pool and an allocated array;
    // otherwise the text is dropped without notice.
    if (i > m_last || !m_pool || !m_txts.HasArray())
        return;
    m_txts.Set(i, text, m_pool, m_last, WidthRef(), 0);
}

const char* CPrjIntVarStr::GetStateTxt(int i) const
{
    // Slots above m_last may still be allocated after the count was lowered, but they read as
    // null.
    return i <= m_last ? m_txts.Text(i) : nullptr;
}

const CSharedStr* CPrjIntVarStr::GetStateTxtRef(int i) const
{
    return i <= m_last ? m_txts.Ref(i) : nullptr;
}

void CPrjIntVarStr::FreeKindData()
{
    // Texts go first; then the base clears the descriptive name.
    FreeTxts();
    CPrjIntVar::FreeKindData();
}

void CPrjIntVarStr::SetTxtCount(int n)
{
    // For example, 300 becomes 255 and -2 becomes 0.
    n = std::clamp(n, 0, kMaxStateIdx);
    // Refit needs the old highest index, so m_last is updated only after the call.
    m_txts.Refit(m_last, n);
    m_last = static_cast<uint8_t>(n);
}

void CPrjIntVarStr::FreeTxts()
{
    m_txts.Resize(0);
    m_last = 0;
}

CPrjIntVarNum::CPrjIntVarNum(std::string_view name, uint32_t flags, uint8_t setpKind, uint8_t type, int32_t firstValue,
                             int32_t settingValue, uint8_t digits, uint8_t decimals, int32_t lower, int32_t upper)
    : CPrjIntVar(name, -1, flags, setpKind, type, firstValue, settingValue),
      m_digits(digits),
      m_decimals(decimals),
      m_lower(lower),
      m_upper(upper)
{
    // There is one more column when there are decimals: 6 digits with 2 decimals give 9, and 6
    // digits with none give 6. The sum can exceed 255 and is capped below.
    const int width = decimals != 0 ? digits + decimals + 1 : digits;
    SetWidth(static_cast<uint8_t>(std::min(width, 255)));
}

CPrjIntVarByte::CPrjIntVarByte(std::string_view name, int16_t adr, uint32_t flags, uint8_t setpKind, uint8_t type,
                               int32_t firstValue, int32_t settingValue, uint8_t value)
    : CPrjIntVar(name, adr, flags, setpKind, type, firstValue, settingValue), m_value(value)
{
    SetWidth(8);
}

CPrjIntVarW8::CPrjIntVarW8(std::string_view name, int16_t adr, uint32_t flags, uint8_t setpKind, uint8_t type,
                           int32_t firstValue, int32_t settingValue)
    : CPrjIntVar(name, adr, flags, setpKind, type, firstValue, settingValue)
{
    SetWidth(8);
}

CPrjIntVarW17::CPrjIntVarW17(std::string_view name, uint32_t flags, uint8_t setpKind, uint8_t type, int32_t firstValue,
                             int32_t settingValue)
    : CPrjIntVar(name, -1, flags, setpKind, type, firstValue, settingValue)
{
    SetWidth(17);
}

CPrjIntVarW40::CPrjIntVarW40(std::string_view name, uint32_t flags, uint8_t setpKind, uint8_t type, int32_t firstValue,
                             int32_t settingValue, int32_t value)
    : CPrjIntVar(name, -1, flags, setpKind, type, firstValue, settingValue), m_value(value)
{
    SetWidth(40);
}

CPrjIntVarHex::CPrjIntVarHex(std::string_view name, uint32_t flags, uint8_t setpKind, uint8_t type, int32_t firstValue,
                             int32_t settingValue, std::string_view hexText)
    : CPrjIntVar(name, -1, flags, setpKind, type, firstValue, settingValue), m_hexText(hexText)
{
    SetWidth(GetName() == "[Z078]" || GetName() == "[Z079]" ? 4 : 5);
    // The maximum width is pinned to this width, replacing the default the base took from the
    // project's display width.
    SetMaxWidth(GetWidth());
}

void CPrjIntVarHex::FreeKindData()
{
    m_hexText.clear();
    CPrjIntVar::FreeKindData();
}

} // namespace orv
