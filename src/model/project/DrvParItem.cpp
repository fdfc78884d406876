// A reserved PLC data word and its use count; kind names come from the
// catalogues so every view spells them alike.
#include "model/project/DrvParItem.h"

#include <cstdio>

#include "model/core/Catalogues.h"

namespace orv {

namespace {

// Driver item kinds and their purposes are catalogue texts from this number.
constexpr uint16_t kItemTextBase = 1170;

const char* ItemText(uint8_t textNo)
{
    // The catalogue number is the base plus the item's text number; text number 5 reads text 1175.
    return ResourceTXT(static_cast<uint16_t>(kItemTextBase + textNo));
}

} // namespace

const std::string& CDrvParItem::GetText() const
{
    // A static empty string, so the returned reference stays valid for an item without text.
    static const std::string kNone;
    return m_text ? *m_text : kNone;
}

void CDrvParItem::ResetUse()
{
    m_useCount = 0;
    // A default of 0 leaves the current direction or kind as it is.
    if (m_defDirection != 0)
        m_direction = static_cast<uint8_t>(m_defDirection);
    if (m_defKind != 0)
        m_kind = static_cast<uint8_t>(m_defKind);
    m_mark = kResetMark;
}

CDrvParSysItem::CDrvParSysItem(uint16_t number, uint8_t direction, uint8_t textNo)
    : CDrvParItem(number, KindSys, direction), m_textNo(textNo)
{
    SetText(ItemText(m_textNo));
}

void CDrvParSysItem::Refresh()
{
    // Reads the catalogue text again in place of the stored copy.
    SetText(ItemText(m_textNo));
}

CDrvParVarItem::CDrvParVarItem(uint16_t number, uint8_t direction) : CDrvParItem(number, KindVar, direction)
{
    // A VAR word resets to both directions.
    SetDefDirection(DirToPanel | DirToPlc);
    SetDefKind(KindVar);
}

void CDrvParVarItem::Reset()
{
    m_mask = 0;
    FreeText();
    ResetUse();
}

void CDrvParVarItem::UseBy(std::string_view name)
{
    SetText(name);
    // The name replaces any earlier one, while the count still grows by one.
    AddUse();
}

void CDrvParVarItem::SetMaskBit(unsigned bit, bool on)
{
    // Bits from 16 up would fall outside the 16-bit mask.
    if (bit >= 16)
        return;
    const auto b = static_cast<uint16_t>(1u << bit);
    if (on) {
        m_mask = static_cast<uint16_t>(m_mask | b);
        // Setting a bit on an item with no users drops its text; clearing a bit keeps it.
        if (GetUseCount() == 0)
            FreeText();
    } else {
        m_mask = static_cast<uint16_t>(m_mask & ~b);
    }
}

CDrvParMsgItem::CDrvParMsgItem(uint16_t number, uint8_t direction, uint16_t start, uint8_t letterTextNo)
    : CDrvParVarItem(number, direction), m_letterTextNo(letterTextNo), m_start(start)
{
    // The VAR constructor set the VAR kind and default kind; both are overwritten with MSG.
    SetKind(KindMsg);
    SetDefKind(KindMsg);
    SetText(RangeText());
}

std::string CDrvParMsgItem::RangeText() const
{
    // An empty catalogue text gives no letter.
    const char letter = ItemText(m_letterTextNo)[0];
    const unsigned start = m_start;
    char buf[40];
    if (letter != '\0')
        std::snprintf(buf, sizeof buf, "%c%4u .. %c%4u", letter, start + 15, letter, start);
    else
        std::snprintf(buf, sizeof buf, "%4u .. %4u", start + 15, start);
    return buf;
}

void CDrvParMsgItem::Refresh()
{
    // Only an item with no users and no mask bits gets its range text back, so a variable's name
    // stays.
    if (GetUseCount() == 0 && GetMask() == 0)
        SetText(RangeText());
}

void CDrvParMsgItem::Reset()
{
    CDrvParVarItem::Reset();
    m_bitsA = m_bitsB = 0;
    SetText(RangeText());
}

void CDrvParMsgItem::ClearMask()
{
    CDrvParVarItem::ClearMask();
    // Once the mask is gone, Refresh restores the range text when no users remain.
    Refresh();
}

void CDrvParMsgItem::SetBitKind(unsigned bit, int kind)
{
    if (bit >= 16)
        return;
    const auto b = static_cast<uint16_t>(1u << bit);
    // Kind 2 sets the bit only in A, 3 only in B, 4 in both, and any other kind clears it from
    // both; bit 3 with kind 4 adds 0x0008 to each mask.
    const bool inA = kind == 2 || kind == 4;
    const bool inB = kind == 3 || kind == 4;
    m_bitsA = static_cast<uint16_t>(inA ? (m_bitsA | b) : (m_bitsA & ~b));
    m_bitsB = static_cast<uint16_t>(inB ? (m_bitsB | b) : (m_bitsB & ~b));
}

} // namespace orv
