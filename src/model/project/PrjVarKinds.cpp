// The PLC variable kinds: widths, clones and state texts, each kind keeping
// its own display rule.
#include "model/project/PrjVarKinds.h"

#include "model/project/DrvParColl.h"
#include "model/project/VarType.h"

#include <algorithm>

namespace orv {

namespace {

// The width of a number of d digits with e decimals.
uint8_t NumberWidth(uint8_t digits, uint8_t decimals)
{
    // For example, 5 digits and 2 decimals give 8, 5 digits and 0 decimals give 5, and 200 digits
    // with 100 decimals give 301, which is capped to 255.
    const int width = decimals != 0 ? digits + decimals + 1 : digits;
    return static_cast<uint8_t>(std::min(width, 255));
}

} // namespace

// PLC kinds take no flags argument; the base always gets kPlcFlags.
CPrjVarBit::CPrjVarBit(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint32_t bitNr,
                       CTextPool* pool)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type), m_bitNr(bitNr), m_pool(pool)
{}

void CPrjVarBit::MarkPlcBits(CDrvParColl* items) const
{
    if (!items)
        return;
    // Only the one word at the address is touched, and only bit m_bitNr is set in its mask,
    // whereas MarkWords sets all 16 bits.
    if (auto* item = items->FindVarItem(static_cast<uint16_t>(GetAdr())))
        if (item->GetKind() == CDrvParItem::KindVar || item->GetKind() == CDrvParItem::KindMsg)
            item->SetMaskBit(m_bitNr, true);
}

void CPrjVarBit::SetStateTxt(int i, const char* text)
{
    if (i < 0 || i > 1)
        return;
    // There are two fixed slots with highest index 1; unlike the string kinds, there is no pool or
    // array check here.
    m_txts.Set(i, text, m_pool, 1, WidthRef(), 0);
}

std::unique_ptr<CPrjVar> CPrjVarBit::Clone(std::string_view name) const
{
    auto clone = std::make_unique<CPrjVarBit>(name, GetAdr(), GetSetpKind(), GetType(), m_bitNr, m_pool);
    // Texts go through SetStateTxt, so they are stored through the same pool the clone was given;
    // states without a text are skipped.
    for (int i = 0; i <= 1; ++i)
        if (const char* text = GetStateTxt(i))
            clone->SetStateTxt(i, text);
    // The width is copied last, so the clone ends with this variable's width whatever setting the
    // texts did to it.
    clone->SetWidth(GetWidth());
    return clone;
}

const char* CPrjVarBit::GetStateTxt(int i) const
{
    return m_txts.Text(i);
}

CPrjVarString::CPrjVarString(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, CTextPool* pool)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type), m_pool(pool)
{}

void CPrjVarString::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, 1);
}

void CPrjVarString::SetStateTxt(int i, const char* text)
{
    // The index must lie within 0..m_last, and both a pool and an allocated array must be present;
    // otherwise the text is dropped.
    if (i < 0 || i > m_last || !m_pool || !m_txts.HasArray())
        return;
    m_txts.Set(i, text, m_pool, m_last, WidthRef(), 0);
}

std::unique_ptr<CPrjVar> CPrjVarString::Clone(std::string_view name) const
{
    auto clone = std::make_unique<CPrjVarString>(name, GetAdr(), GetSetpKind(), GetType(), m_pool);
    // The clone gets an array exactly when this variable has one, also
    // for a highest index of 0.
    if (m_txts.HasArray()) {
        // The clone is sized before the texts are copied, because its SetStateTxt refuses indexes
        // above its m_last and any index without an array.
        clone->m_txts.Resize(static_cast<size_t>(m_last) + 1);
        clone->m_last = m_last;
    }
    // Null slots stay empty in the clone.
    for (int i = 0; i <= m_last; ++i)
        if (const char* text = GetStateTxt(i))
            clone->SetStateTxt(i, text);
    clone->SetWidth(GetWidth());
    return clone;
}

const char* CPrjVarString::GetStateTxt(int i) const
{
    return i <= m_last ? m_txts.Text(i) : nullptr;
}

const CSharedStr* CPrjVarString::GetStateTxtRef(int i) const
{
    return i <= m_last ? m_txts.Ref(i) : nullptr;
}

void CPrjVarString::SetTxtCount(int n)
{
    // The count is clamped to 0..255, and Refit sees the old m_last before it is replaced.
    n = std::clamp(n, 0, kMaxStateIdx);
    m_txts.Refit(m_last, n);
    m_last = static_cast<uint8_t>(n);
}

void CPrjVarString::FreeTxts()
{
    m_txts.Resize(0);
    m_last = 0;
}

CPrjVarBcd::CPrjVarBcd(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint8_t digits,
                       int32_t lower, int32_t upper, uint8_t flag)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type),
      m_digits(digits),
      m_lower(lower),
      m_upper(upper),
      m_flag(flag != 0 ? 1 : 0)
{
    // The width is the digit count alone, with no column for decimals or sign.
    SetWidth(digits);
}

void CPrjVarBcd::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, WordCount());
}

std::unique_ptr<CPrjVar> CPrjVarBcd::Clone(std::string_view name) const
{
    return std::make_unique<CPrjVarBcd>(name, GetAdr(), GetSetpKind(), GetType(), m_digits, m_lower, m_upper, m_flag);
}

int CPrjVarBcd::WordCount() const
{
    // The type code decides between two words and one; MarkPlcBits marks that many words from the
    // address.
    return vartype::IsBcdTwoWords(GetType()) ? 2 : 1;
}

CPrjVarBin::CPrjVarBin(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint8_t digits,
                       uint8_t decimals, int32_t lower, int32_t upper, int32_t third, int32_t fourth)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type),
      m_digits(digits),
      m_decimals(decimals),
      m_values{lower, upper, third, fourth}
{
    // This width has no sign column; CPrjVarVbin adds one through UpdateWidth.
    SetWidth(NumberWidth(digits, decimals));
}

void CPrjVarBin::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, WordCount());
}

std::unique_ptr<CPrjVar> CPrjVarBin::Clone(std::string_view name) const
{
    return std::make_unique<CPrjVarBin>(name, GetAdr(), GetSetpKind(), GetType(), m_digits, m_decimals, m_values[0],
                                        m_values[1], m_values[2], m_values[3]);
}

int CPrjVarBin::WordCount() const
{
    return vartype::IsTwoWordBin(GetType()) ? 2 : 1;
}

void CPrjVarBin::UpdateWidth()
{
    // NumberWidth is already capped at 255, but adding SignWidth can pass that again, so the sum
    // is capped once more. For example, 5 digits and 2 decimals give 8 plus SignWidth.
    SetWidth(static_cast<uint8_t>(std::min(NumberWidth(m_digits, m_decimals) + SignWidth(), 255)));
}

CPrjVarVbin::CPrjVarVbin(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint8_t digits,
                         uint8_t decimals, int32_t lower, int32_t upper, int32_t third, int32_t fourth)
    : CPrjVarBin(name, adr, setpKind, type, digits, decimals, lower, upper, third, fourth)
{
    // Overrides the width the base constructor set by adding the sign column.
    UpdateWidth();
}

std::unique_ptr<CPrjVar> CPrjVarVbin::Clone(std::string_view name) const
{
    // The clone is rebuilt from the extension getters rather than from the fields directly.
    return std::make_unique<CPrjVarVbin>(name, GetAdr(), GetSetpKind(), GetType(), GetExtByte0(), GetExtByte1(),
                                         GetExtWord1(), GetExtWord2(), GetExtWord3(), GetExtWord4());
}

void CPrjVarVbin::SetDigits(uint8_t digits)
{
    // The Only setters leave the width alone; UpdateWidth then makes it follow the new digit or
    // decimal count.
    SetDigitsOnly(digits);
    UpdateWidth();
}

void CPrjVarVbin::SetDecimals(uint8_t decimals)
{
    SetDecimalsOnly(decimals);
    UpdateWidth();
}

CPrjVarWord::CPrjVarWord(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint8_t form)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type)
{
    SetForm(form);
}

void CPrjVarWord::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, 1);
}

std::unique_ptr<CPrjVar> CPrjVarWord::Clone(std::string_view name) const
{
    return std::make_unique<CPrjVarWord>(name, GetAdr(), GetSetpKind(), GetType(), m_form);
}

void CPrjVarWord::SetForm(uint8_t form)
{
    m_form = form;
    // Form 0 gives 17 columns, form 1 gives 4 and form 2 gives 7. Any other form is stored but
    // keeps the width the variable already had.
    switch (form) {
    case 0:
        SetWidth(17);
        break;
    case 1:
        SetWidth(4);
        break;
    case 2:
        SetWidth(7);
        break;
    default:
        break;
    }
}

CPrjVarAscii::CPrjVarAscii(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, uint8_t words)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type), m_words(words)
{
    // Each word gives two characters, so 3 words give 6. 128 or more words would give 256 or more
    // and are capped to 255.
    SetWidth(static_cast<uint8_t>(std::min(2 * words, 255)));
}

void CPrjVarAscii::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, m_words);
}

std::unique_ptr<CPrjVar> CPrjVarAscii::Clone(std::string_view name) const
{
    return std::make_unique<CPrjVarAscii>(name, GetAdr(), GetSetpKind(), GetType(), m_words);
}

CPrjVarTimer::CPrjVarTimer(std::string_view name, int16_t adr, uint8_t setpKind, uint8_t type, CTextPool* pool)
    : CPrjVar(name, adr, kPlcFlags, setpKind, type), m_pool(pool)
{
    // A new timer starts at kExtraWidth, the same amount passed to each state-text Set below.
    SetWidth(kExtraWidth);
}

void CPrjVarTimer::MarkPlcBits(CDrvParColl* items) const
{
    MarkWords(items, 1);
}

void CPrjVarTimer::SetStateTxt(int i, const char* text)
{
    if (i < 0 || i > 3)
        return;
    // There are four fixed slots with highest index 3; kExtraWidth is passed where the bit kind
    // passes 0.
    m_txts.Set(i, text, m_pool, 3, WidthRef(), kExtraWidth);
}

std::unique_ptr<CPrjVar> CPrjVarTimer::Clone(std::string_view name) const
{
    auto clone = std::make_unique<CPrjVarTimer>(name, GetAdr(), GetSetpKind(), GetType(), m_pool);
    // Texts are copied as in the bit kind and the width last, for the same reason.
    for (int i = 0; i <= 3; ++i)
        if (const char* text = GetStateTxt(i))
            clone->SetStateTxt(i, text);
    clone->SetWidth(GetWidth());
    return clone;
}

const char* CPrjVarTimer::GetStateTxt(int i) const
{
    return m_txts.Text(i);
}

} // namespace orv
