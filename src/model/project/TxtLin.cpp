// Edits a display row in place: typed characters, variable slots and a recipe's
// value list move together so none falls out of step.
#include "model/project/TxtLin.h"
#include "model/project/VarType.h"

#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/core/FixedMessages.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjVar.h"
#include "model/project/RcpTxt.h"
#include "model/core/StartSelInfo.h"
#include "model/project/TxtRow.h"

#include <algorithm>
#include <cstdlib>

namespace orv {

namespace {

// Start columns are bytes below 255, which marks a free slot.
constexpr int kLastColumn = 255;
// The highest start column a slot can hold, so a clamped start never equals TxtVarSlot::kNoCol,
// which marks a free slot.
constexpr int kLastStartCol = kLastColumn - 1;

// Only 1-based columns 1 to 255 pass; 0 and 256 are rejected before anything is shifted or padded.
bool IsColumn(int column)
{
    return column >= 1 && column <= kLastColumn;
}

// Only variables typed below kFirstIntType get a pair in a recipe's value list, so VarIns, VarDel
// and CountExtBefore all ask this first.
bool TxtLinIsExternal(const CPrjVar* var)
{
    return var->GetType() < CPrjVar::kFirstIntType;
}

// Compares by name rather than by pointer and is false when either side is null, so CountExtBefore
// called with a null except skips nothing.
bool SameName(const CPrjVar* a, const CPrjVar* b)
{
    return a && b && a->GetName() == b->GetName();
}

// Clamps a shifted column into 0..254: 250 + 10 gives 254 and -3 gives 0.
uint8_t StartCol(int col)
{
    return static_cast<uint8_t>(std::clamp(col, 0, kLastStartCol));
}

} // namespace

// Reads the width from the main frame's start selection and falls back to kDefaultDspWidth when
// the frame or the selection is missing.
int CPrjTxtLin::DisplayWidth()
{
    const CFrameState* frame = GetMainFrame();
    const CStartSelInfo* startSel = frame ? frame->GetStartSel() : nullptr;
    return startSel ? startSel->GetDspWidth() : kDefaultDspWidth;
}

// Only ever lengthens the text, so a later index at column - 1 stays inside the string; it never
// cuts.
void CPrjTxtLin::PadTo(int length)
{
    if (static_cast<int>(m_text.size()) < length)
        m_text.append(static_cast<size_t>(length) - m_text.size(), ' ');
}

// The drag is ended before the message is shown; the message is passed through kAsIs.
void CPrjTxtLin::Refuse(const char* message)
{
    m_context.ClearDrag();
    ShowMessageText(fixedmsg::kAsIs, message);
}

// A null result means the list is not the recipe texts or the entry is no CPrjRcpTxt, and the
// value-list steps are skipped.
CPrjRcpTxt* CPrjTxtLin::EditedRecipe() const
{
    if (m_context.GetEditListType() != CTxtEditContext::kListRcpTxt)
        return nullptr;
    return dynamic_cast<CPrjRcpTxt*>(m_context.GetEditEntry());
}

// Free slots between filled ones are dropped and the rest sorted by start column; the stable sort
// keeps slot order for equal columns. Without a stored row the list is empty.
std::vector<CPrjTxtLin::Placed> CPrjTxtLin::FilledSlots() const
{
    std::vector<Placed> placed;
    if (!m_row)
        return placed;
    for (int i = 0; i < m_row->GetVarCount(); ++i) {
        const TxtVarSlot slot = m_row->GetVarSlot(i);
        if (slot.var)
            placed.push_back({slot.var, slot.col});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.col < b.col; });
    return placed;
}

// Needs a stored row. Placement i goes into slot i, so the filled slots become contiguous;
// unchanged slots are not rewritten, and clearing the trailing ones lets the row shrink its slot
// count.
void CPrjTxtLin::StoreSlots(const std::vector<Placed>& placed)
{
    for (int i = 0; i < CTxtRowBase::kMaxSlots; ++i) {
        const TxtVarSlot now = m_row->GetVarSlot(i);
        if (i < static_cast<int>(placed.size())) {
            const Placed& want = placed[static_cast<size_t>(i)];
            if (now.var != want.var || now.col != want.col)
                m_row->SetVarSlot(i, want.var, StartCol(want.col));
        } else if (now.var) {
            m_row->SetVarSlot(i, nullptr, TxtVarSlot::kNoCol);
        }
    }
}

// Without a main frame the character overwrites. Insert example: text "AB", column 5, width 40:
// padded to "AB  ", the character lands at index 4, and variables starting at index 4 or later
// move one column right.
bool CPrjTxtLin::ChrIns(int column, char ch)
{
    if (!IsColumn(column))
        return false;
    const CFrameState* frame = GetMainFrame();
    if (frame && frame->IsInsertMode()) {
        if (GetUsedLen() >= DisplayWidth())
            return false;
        PadTo(column - 1);
        m_text.insert(static_cast<size_t>(column - 1), 1, ch);
        ShiftVars(column, 1);
    } else {
        PadTo(column);
        m_text[static_cast<size_t>(column - 1)] = ch;
    }
    return true;
}

// Padding first keeps the erase index in range; the appended blank keeps the text length
// unchanged.
void CPrjTxtLin::ChrDel(int column)
{
    if (!IsColumn(column))
        return;
    PadTo(column);
    m_text.erase(static_cast<size_t>(column - 1), 1);
    m_text.push_back(' ');
    ShiftVars(column, -1);
}

// Checks run in order: an external variable may appear once per recipe unless moved within the
// same text, at most four variables, an Ascii variable only alone, and the field must fit, e.g.
// used 30 plus width 12 is 42, over a width of 40. Slots move before the text so the value-list
// count below sees the new placement.
bool CPrjTxtLin::VarIns(int column, CPrjVar* var, int /*slotHint*/, bool sameText)
{
    if (!var || !m_row || !IsColumn(column))
        return false;
    CPrjRcpTxt* recipe = EditedRecipe();
    const bool external = TxtLinIsExternal(var);
    if (recipe && external && !sameText && recipe->IndexOfVar(var) >= 0) {
        Refuse(fixedmsg::kExtVarOnce);
        return false;
    }
    const std::vector<Placed> placed = FilledSlots();
    if (placed.size() >= kMaxVarsPerRow) {
        Refuse(fixedmsg::kFourVars);
        return false;
    }
    if (!placed.empty() && var->GetType() == vartype::kAscii) {
        Refuse(fixedmsg::kOneAscii);
        return false;
    }
    if (placed.size() == 1 && placed.front().var->GetType() == vartype::kAscii) {
        Refuse(fixedmsg::kAsciiAlone);
        return false;
    }
    if (var->GetWidth() + GetUsedLen() > DisplayWidth()) {
        Refuse(fixedmsg::kWouldCut);
        return false;
    }

    VarInsColl(var, column);
    ShiftTxt(column, var->GetWidth());
    if (recipe && external) {
        // A move takes the variable's pair, value and all, to the variable's
        // new place in text order; only a fresh drop adds a pair.
        CPrjVarValList& values = recipe->GetValList();
        // CountExtBefore skips the moved variable by name, so its old place is not counted in its
        // new position; the new slot sits at column - 1 and is therefore not counted either.
        const int existing = sameText ? values.IndexOfVar(var) : -1;
        if (existing >= 0)
            values.MovePair(existing, CountExtBefore(column, m_rowIdx + 1, var));
        else
            values.InsertPair(var, CountExtVarsBefore(column, m_rowIdx + 1));
    }
    return true;
}

// Acts only when a placement starts exactly at column - 1 and, if a variable is given, it is that
// one; otherwise nothing changes.
void CPrjTxtLin::VarDel(int column, CPrjVar* var, int /*slotHint*/)
{
    if (!m_row || !IsColumn(column))
        return;
    const std::vector<Placed> placed = FilledSlots();
    const auto it =
        std::find_if(placed.begin(), placed.end(), [column](const Placed& p) { return p.col == column - 1; });
    if (it == placed.end() || (var && it->var != var))
        return;
    CPrjVar* removed = it->var;
    const int width = removed->GetWidth();
    VarDelColl(column, width);
    ShiftTxt(column, -width);
    // A variable being moved to another row still stands in the text and
    // keeps its pair.
    CPrjRcpTxt* recipe = EditedRecipe();
    if (recipe && TxtLinIsExternal(removed) && !recipe->ShowsVar(removed))
        recipe->GetValList().RemoveVar(removed);
}

// Only one-column steps are accepted. Right example: from 5 to 6 with width 3 covers column 8 and
// gives up 5; left, from 5 to 4 covers 4 and gives up 7. The character at the covered column is
// copied into the freed one.
bool CPrjTxtLin::VarMov(int from, int to, CPrjVar* var, int /*slotHint*/)
{
    if (!var || !m_row || !IsColumn(from) || !IsColumn(to) || std::abs(to - from) != 1)
        return false;
    const std::vector<Placed> placed = FilledSlots();
    if (std::none_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.var == var && p.col == from - 1; }))
        return false;
    const int width = var->GetWidth();
    const bool right = from < to;
    const int covered = right ? to + width - 1 : to;
    const int givenUp = right ? from : from + width - 1;
    if (covered < 1 || covered > DisplayWidth())
        return false;
    // The newly covered column must not lie inside any field, 1-based from col + 1 to col + width.
    const bool onOther = std::any_of(placed.begin(), placed.end(), [covered](const Placed& p) {
        return covered >= p.col + 1 && covered <= p.col + p.var->GetWidth();
    });
    if (onOther) {
        Refuse(fixedmsg::kOverVar);
        return false;
    }
    PadTo(std::max(covered, givenUp));
    m_text[static_cast<size_t>(givenUp - 1)] = m_text[static_cast<size_t>(covered - 1)];
    // Deleting shifts later fields left by the width and inserting shifts them back right, so only
    // the moved field's start changes.
    VarDelColl(from, width);
    VarInsColl(var, to);
    return true;
}

// Tests the 1-based column against each field's span from col + 1 to col + width.
bool CPrjTxtLin::IsVarAt(int column) const
{
    if (!m_context.GetEditEntry())
        return false;
    const std::vector<Placed> placed = FilledSlots();
    return std::any_of(placed.begin(), placed.end(), [column](const Placed& p) {
        return column >= p.col + 1 && column <= p.col + p.var->GetWidth();
    });
}

// Text is untouched here. Example: fields at 0 with width 5 and at 10; deleting at column 1 with
// width 5 moves the second to 5, never below 0.
void CPrjTxtLin::VarDelColl(int column, int width)
{
    if (!m_row)
        return;
    std::vector<Placed> placed = FilledSlots();
    const auto it =
        std::find_if(placed.begin(), placed.end(), [column](const Placed& p) { return p.col == column - 1; });
    if (it == placed.end())
        return;
    const int start = it->col;
    placed.erase(it);
    for (Placed& p : placed)
        if (p.col > start)
            p.col = std::max(p.col - width, 0);
    StoreSlots(placed);
    LogLine(kLogDebug, "VarDelColl: NumVar = %d", m_row->GetVarCount());
}

// The new placement goes before the first one at or right of column - 1; those move right by its
// width, capped at 254, so their order is kept.
void CPrjTxtLin::VarInsColl(CPrjVar* var, int column)
{
    if (!m_row || !var || !IsColumn(column))
        return;
    std::vector<Placed> placed = FilledSlots();
    const int start = column - 1;
    const auto at = std::find_if(placed.begin(), placed.end(), [start](const Placed& p) { return p.col >= start; });
    const auto index = at - placed.begin();
    for (Placed& p : placed)
        if (p.col >= start)
            p.col = std::min(p.col + var->GetWidth(), kLastStartCol);
    placed.insert(placed.begin() + index, {var, start});
    // With every slot full the last one's variable drops out of the row.
    if (placed.size() > static_cast<size_t>(CTxtRowBase::kMaxSlots))
        placed.pop_back();
    StoreSlots(placed);
    LogLine(kLogDebug, "VarInsColl: NumVar = %d", m_row->GetVarCount());
}

// Walks the stored slots directly, unsorted; free slots are left as they are.
void CPrjTxtLin::ShiftVars(int column, int delta)
{
    if (!m_row)
        return;
    for (int i = 0; i < m_row->GetVarCount(); ++i) {
        const TxtVarSlot slot = m_row->GetVarSlot(i);
        if (slot.var && slot.col >= column - 1)
            m_row->SetVarSlot(i, slot.var, StartCol(slot.col + delta));
    }
}

// A positive n lengthens the text; a negative n keeps its length and does nothing when the column
// lies past the text end.
void CPrjTxtLin::ShiftTxt(int column, int n)
{
    if (!IsColumn(column) || n == 0)
        return;
    const auto at = static_cast<size_t>(column - 1);
    if (n > 0) {
        PadTo(column - 1);
        m_text.insert(at, static_cast<size_t>(n), ' ');
        return;
    }
    if (at >= m_text.size())
        return;
    const size_t count = std::min(static_cast<size_t>(-n), m_text.size() - at);
    m_text.erase(at, count);
    m_text.append(count, ' ');
}

// "ab  " gives 2; an empty or all-blank text gives 0.
int CPrjTxtLin::GetUsedLen() const
{
    const size_t last = m_text.find_last_not_of(' ');
    return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

int CPrjTxtLin::CountExtVarsBefore(int column, int rowNum) const
{
    return CountExtBefore(column, rowNum, nullptr);
}

// Walks rows 1 to rowNum of the edited entry; on the last row only fields starting before column -
// 1 count. Example: two external fields on row 1 and one at col 3 on row 2, column 10, rowNum 2,
// gives 3.
int CPrjTxtLin::CountExtBefore(int column, int rowNum, const CPrjVar* except) const
{
    const CPrjNumEntry* entry = m_context.GetEditEntry();
    if (!entry)
        return 0;
    int count = 0;
    for (int r = 1; r <= rowNum; ++r) {
        const CPrjTxtRow* row = entry->GetRow(r);
        if (!row)
            continue;
        for (int i = 0; i < row->GetVarCount(); ++i) {
            const TxtVarSlot slot = row->GetVarSlot(i);
            if (!slot.var || !TxtLinIsExternal(slot.var) || SameName(slot.var, except))
                continue;
            if (r == rowNum && slot.col >= column - 1)
                continue;
            ++count;
        }
    }
    return count;
}

} // namespace orv
