// Stored text rows: placing, moving and replacing variables keeps each field
// inside the row and the fields behind it in order.
#include "model/project/TxtRow.h"

#include "model/project/CharSet.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/core/StartSelInfo.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int kDspTextLimit = 40;

} // namespace

int CurrentDspWidth()
{
    const CPrjData* prj = CPrjData::GetCurrent();
    return prj ? prj->GetDspWidth() : kDefaultDspWidth;
}

CTxtRowBase::CTxtRowBase(Kind kind, uint8_t num, std::string_view text) : m_kind(kind), m_num(num), m_text(text) {}

CTxtRowBase::~CTxtRowBase()
{
    ReleaseSlots();
}

int CTxtRowBase::GetLineWidth() const
{
    return m_kind == Kind::Printer ? CPrnTxtLin::kLineWidth : CurrentDspWidth();
}

int CTxtRowBase::GetTextLimit() const
{
    return m_kind == Kind::Printer ? CPrnTxtLin::kLineWidth : kDspTextLimit;
}

int CTxtRowBase::GetFilledCount() const
{
    return static_cast<int>(
        std::count_if(m_slots.begin(), m_slots.begin() + m_slotCount, [](const TxtVarSlot& s) { return s.var; }));
}

TxtVarSlot CTxtRowBase::GetVarSlot(int i) const
{
    if (i < 0 || i >= GetVarCount())
        return {};
    return m_slots[static_cast<size_t>(i)];
}

void CTxtRowBase::SetVarSlot(int i, CPrjVar* var, uint8_t col)
{
    if (!CTxtVarSlots::IsIndex(i))
        return;
    const auto index = static_cast<size_t>(i);
    if (var) {
        if (index >= m_slotCount)
            m_slotCount = static_cast<uint8_t>(index + 1);
        else if (m_slots[index].var)
            m_slots[index].var->DecUse();
        m_slots[index] = {var, col};
        var->IncUse();
        return;
    }
    if (index >= m_slotCount)
        return;
    if (m_slots[index].var)
        m_slots[index].var->DecUse();
    m_slots[index] = {};
    while (m_slotCount > 0 && !m_slots[m_slotCount - 1u].var)
        --m_slotCount;
}

void CTxtRowBase::ReleaseSlots()
{
    for (int i = 0; i < m_slotCount; ++i)
        if (m_slots[static_cast<size_t>(i)].var)
            m_slots[static_cast<size_t>(i)].var->DecUse();
    m_slots.fill({});
    m_slotCount = 0;
}

void CTxtRowBase::Clear()
{
    m_text.clear();
    m_text.shrink_to_fit();
    ReleaseSlots();
}

void CTxtRowBase::TakeSlots(const CTxtVarSlots* slots)
{
    // Only a new row takes a record's slots: none of its own is released, so
    // each is copied and its variable counted as it comes; a parse or a
    // decompile makes rows by the thousand.
    if (!slots)
        return;
    for (int i = 0; i < CTxtVarSlots::kCount; ++i)
        if (CPrjVar* var = slots->GetVar(i)) {
            m_slots[static_cast<size_t>(i)] = {var, slots->GetCol(i)};
            var->IncUse();
            m_slotCount = static_cast<uint8_t>(i + 1);
        }
    FitVarWidths();
}

void CTxtRowBase::CopySlotsFrom(const CTxtRowBase& other)
{
    for (int i = other.GetVarCount() - 1; i >= 0; --i) {
        const TxtVarSlot slot = other.GetVarSlot(i);
        if (slot.var)
            SetVarSlot(i, slot.var, slot.col);
    }
}

inline int CTxtRowBase::CountSlotsOf(const CPrjVar* var) const
{
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.begin() + m_slotCount,
                                          [var](const TxtVarSlot& s) { return s.var == var; }));
}

void CTxtRowBase::FitVarWidth(CPrjVar* var, int slotsOfVar, int lineWidth) const
{
    // A text longer than the line leaves a huge room, so nothing is lowered.
    const auto room = static_cast<uint16_t>(lineWidth - static_cast<int>(m_text.size()));
    // Most variables stand once in a row: they take the room without a
    // division, which a parse would otherwise pay for every slot it reads.
    const int share = slotsOfVar > 1 ? room / slotsOfVar : room;
    const int fitted = var->GetWidth() + share;
    if (fitted < var->GetMaxWidth())
        var->SetMaxWidth(static_cast<uint8_t>(fitted));
}

void CTxtRowBase::FitVarWidths()
{
    // The line width asks the current project's panel: once per row, not
    // once per slot, as a decompile makes rows by the thousand.
    if (m_slotCount == 0)
        return;
    const int lineWidth = GetLineWidth();
    for (int i = 0; i < m_slotCount; ++i)
        if (CPrjVar* var = m_slots[static_cast<size_t>(i)].var)
            FitVarWidth(var, CountSlotsOf(var), lineWidth);
}

bool CTxtRowBase::HasVarWithOthers(const CPrjVar* var) const
{
    return var && CountSlotsOf(var) > 0 && GetFilledCount() >= 2;
}

std::string CTxtRowBase::RebuildText(uint8_t col, int oldWidth, int newWidth, const CCharSet& charSet) const
{
    const auto limit = static_cast<size_t>(GetTextLimit());
    std::string text = m_text.substr(0, std::min<size_t>(col, limit));
    if (text.size() < col && col < limit)
        text.append(col - text.size(), ' ');
    text += charSet.FieldText(newWidth);
    const size_t tail = static_cast<size_t>(col) + static_cast<size_t>(oldWidth);
    if (tail < m_text.size())
        text.append(m_text, tail);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

void CTxtRowBase::ReplaceVar(const VarReplaceReq& req)
{
    if (!req.oldVar || !req.newVar || !req.charSet)
        return;
    const int oldWidth = req.oldVar->GetWidth();
    const int newWidth = req.newVar->GetWidth();
    const int delta = newWidth - oldWidth;
    bool replaced = false;
    for (int i = 0; i < GetVarCount(); ++i) {
        const TxtVarSlot slot = m_slots[static_cast<size_t>(i)];
        if (slot.var != req.oldVar)
            continue;
        m_text = RebuildText(slot.col, oldWidth, newWidth, *req.charSet);
        // The fields behind this one follow its new end.
        for (int j = 0; j < GetVarCount(); ++j) {
            const TxtVarSlot other = m_slots[static_cast<size_t>(j)];
            if (j != i && other.var && other.col > slot.col)
                SetVarSlot(j, other.var, static_cast<uint8_t>(std::clamp(other.col + delta, 0, 254)));
        }
        SetVarSlot(i, req.newVar, slot.col);
        replaced = true;
    }
    if (replaced && m_kind == Kind::Printer)
        FitVarWidth(req.newVar, CountSlotsOf(req.newVar), GetLineWidth());
}

CPrjTxtRow::CPrjTxtRow(uint8_t num, std::string_view text, const CTxtVarSlots* slots)
    : CTxtRowBase(Kind::Display, num, text)
{
    TakeSlots(slots);
}

std::unique_ptr<CPrjTxtRow> CPrjTxtRow::CloneAs(uint8_t num) const
{
    auto row = std::make_unique<CPrjTxtRow>(num, GetText(), nullptr);
    row->CopySlotsFrom(*this);
    return row;
}

CPrnTxtLin::CPrnTxtLin(uint8_t num, std::string_view text, const CTxtVarSlots* slots)
    : CTxtRowBase(Kind::Printer, num, text)
{
    TakeSlots(slots);
}

std::unique_ptr<CPrnTxtLin> CPrnTxtLin::CloneAs(uint8_t num) const
{
    auto row = std::make_unique<CPrnTxtLin>(num, GetText(), nullptr);
    row->CopySlotsFrom(*this);
    return row;
}

} // namespace orv
