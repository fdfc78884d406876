// The providers whose rows the user edits: menu nodes, softkey actions and
// softkey texts. Every change marks the project modified; a refusal, No or
// Cancel leaves the list as it was.
#include "workspace/views/LstProv.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/MessageBoxes.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "workspace/seams/DlgRunner.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/startsel/StartSel.h"

#include <algorithm>
#include <memory>

namespace orv {

namespace {

using Align = LstColumn::Align;

// The numbers a list's elements may take, and the refusal of any other.
struct ProvRange {
    // Both bounds are inclusive: Admits passes a number only when low <= num <= high.
    int32_t low;
    int32_t high;
    const char* refusal;

    // Tells the user when the number lies outside.
    bool Admits(int32_t num) const
    {
        if (num >= low && num <= high)
            return true;
        // The refusal is shown here, before false is returned, so a caller that gets false has
        // already told the user and only has to return.
        ShowMessageText(fixedmsg::kAsIs, refusal);
        return false;
    }
};

// Menu nodes and softkey actions are keyed by a byte; 256 would alias 0.
constexpr ProvRange kProvNodeRange = {1, 255, fixedmsg::kNodeNumberRange};
// Softkey actions take the same range. NextNum therefore refuses 256 even when numbers below it
// are free.
constexpr ProvRange kProvActRange = kProvNodeRange;
// The panel holds softkey texts 0..127.
constexpr ProvRange kProvSkTxtRange = {0, 127, fixedmsg::kSkTextNumberRange};

// Numbers are the program's own text, so they go into a cp1252 system cell: 7 becomes "7".
LstCell ProvEditNum(int value)
{
    return SystemCell(FormatText("%d", value));
}

// A row's new number: the same number does nothing, one outside the range
// or taken by another element is refused with a message.
bool ProvMayRenumber(const ProvRange& range, int32_t current, int num, bool taken)
{
    // The checks run in order. With range 1..255 and current number 5: 5 returns false with no
    // message, 300 gets the range refusal, and 6, if taken, gets kNumberTaken with 6. The caller
    // works out taken before the call, so FindByNum also runs for numbers that are later refused.
    if (num == current || !range.Admits(num))
        return false;
    if (taken) {
        ShowMessageText(fixedmsg::kNumberTaken, num);
        return false;
    }
    return true;
}

// Returns null when there is no project data. Every softkey action command checks for that,
// directly or through ProvRowIn.
CPrjSkActList* ProvActs()
{
    const CPrjData* prj = GetPrjData();
    return prj ? prj->GetSkActList() : nullptr;
}

CPrjSkTxtList* ProvSkTxts()
{
    const CPrjData* prj = GetPrjData();
    return prj ? prj->GetSkTxtList() : nullptr;
}

// A null list counts as "row outside", so callers can pass a list getter's result straight in.
template <class List>
bool ProvRowIn(const List* list, int row)
{
    return list && row >= 0 && row < list->GetCount();
}

} // namespace

// --- Menu nodes ------------------------------------------------------------

CPrjMnuNodeList* CLstProvMnuNode::Nodes() const
{
    // Without a chosen menu this is null. FillRows then adds no rows, and NodeAt turns every row
    // command away.
    return m_menu ? m_menu->GetSubList() : nullptr;
}

CPrjMnuNode* CLstProvMnuNode::NodeAt(int row) const
{
    CPrjMnuNodeList* nodes = Nodes();
    // The row number is used directly as the index into the node list. This works only while
    // FillRows adds the rows in list order, at position i for node i.
    return ProvRowIn(nodes, row) ? nodes->ItemAt(row) : nullptr;
}

void CLstProvMnuNode::SetupColumns()
{
    // The first column is the label, the node number. The next six are the sub-items that
    // AddNodeRow gives in this same order: four links, the text number and the start mark.
    static constexpr ColumnDef kColumns[] = {
        {"Knoten", 100, Align::Left}, {"links", 100, Align::Right}, {"rechts", 100, Align::Right},
        {"unten", 100, Align::Right}, {"oben", 100, Align::Right},  {"Text-Nr", 100, Align::Right},
        {"Start", 50, Align::Left},
    };
    AddColumns(kColumns);
}

void CLstProvMnuNode::FillRows()
{
    Table().SetFont(CLstTable::Font::System);
    Table().SetStyle(CLstTable::Style::Report);
    if (const CPrjMnuNodeList* nodes = Nodes())
        for (int i = 0; i < nodes->GetCount(); ++i)
            AddNodeRow(i);
}

void CLstProvMnuNode::AddNodeRow(int row)
{
    // The node is read from the node list, not from the table, so any single row can be rebuilt
    // from the project.
    const CPrjMnuNode* found = NodeAt(row);
    if (!found)
        return;
    const CPrjMnuNode& node = *found;
    const CPrjOpTxt* text = node.GetOpTxt();
    // The position is the node's own index, so the delete-then-add in RefreshRow puts the row back
    // where it was. A node without an operator text gets an empty text cell.
    AddRow(ProvEditNum(node.GetNum()),
           {ProvEditNum(node.GetLeft()), ProvEditNum(node.GetRight()), ProvEditNum(node.GetDown()),
            ProvEditNum(node.GetUp()), text ? ProvEditNum(text->GetNum()) : SystemCell(""),
            SystemCell(node.IsStart() ? "<-" : "  ")},
           0, row);
}

void CLstProvMnuNode::RefreshRow(int row)
{
    // Only the table's row count is checked here. AddNodeRow then checks the node list, so a row
    // that is in the table but not in the list is deleted and not added back.
    if (row < 0 || row >= Table().GetRowCount())
        return;
    // If the refreshed row was selected, it ends up unselected: DeleteRow sets the selection to
    // -1, and InsertRow leaves -1 as it is.
    Table().DeleteRow(row);
    AddNodeRow(row);
}

void CLstProvMnuNode::OnNew()
{
    CPrjMnuNodeList* nodes = Nodes();
    const CPrjData* prj = GetPrjData();
    if (!nodes || !prj)
        return;
    // The lowest free number from 1 up is taken. With nodes 1, 2 and 4, the new node gets 3.
    int num = kProvNodeRange.low;
    while (num <= kProvNodeRange.high && nodes->FindByNum(num))
        ++num;
    if (num > kProvNodeRange.high) {
        ShowMessageText(fixedmsg::kMenuNodesFull);
        return;
    }
    const CPrjOpTxtList* texts = prj->GetOpTxtList();
    // A new node must point at an operator text, so it gets the first one in the list. With no
    // operator texts no node is made.
    if (!texts || texts->GetCount() == 0) {
        ShowInternalErrorText(fixedmsg::kNoOpText);
        return;
    }
    auto node = std::make_unique<CPrjMnuNode>(static_cast<uint8_t>(num), 0, 0, 0, 0, texts->OpTxtAt(0), 0);
    // m_menu is non-null here because Nodes() returned a list. If InsNode fails, the unique_ptr
    // destroys the node on return. After success, release leaves the node to the menu.
    if (!m_menu->InsNode(node.get()))
        return;
    node.release();
    // The rows follow the node list, whose order the row commands go by.
    ShowChange();
}

void CLstProvMnuNode::OnEdit(int row)
{
    CPrjMnuNode* node = NodeAt(row);
    // The dialog works on the node in place. Only a true result marks the project and rebuilds
    // this one row.
    if (!node || !Core().GetDlgRunner().RunMnuNode(*m_menu, *node))
        return;
    MarkModified();
    RefreshRow(row);
}

void CLstProvMnuNode::OnDelete(int row)
{
    CPrjMnuNode* node = NodeAt(row);
    if (!node || !AskYesNo(msg::kMenueknotenNrLoeschen, static_cast<int>(node->GetNum())))
        return;
    // Nodes() cannot be null here, because NodeAt found a node in it.
    Nodes()->DelNode(node);
    // The other nodes' links to it are gone too.
    ShowChange();
}

void CLstProvMnuNode::OnRenumber(int row, int num)
{
    CPrjMnuNode* node = NodeAt(row);
    CPrjMnuNodeList* nodes = Nodes();
    // A null node list makes NodeAt return null, so the short-circuit stops before nodes is used.
    // The cast to uint8_t cannot cut the number, because ProvMayRenumber has already admitted only
    // 1..255.
    if (!node || !ProvMayRenumber(kProvNodeRange, node->GetNum(), num, nodes->FindByNum(num) != nullptr) ||
        !nodes->Renumber(node, static_cast<uint8_t>(num)))
        return;
    // The other nodes' links follow it.
    ShowChange();
}

void CLstProvMnuNode::OnMakeStart(int row)
{
    CPrjMnuNodeList* nodes = Nodes();
    // This check also covers a null node list, which the loop below would otherwise read.
    if (!NodeAt(row))
        return;
    bool changed = false;
    // The chosen row's node gets the start flag and every other node loses it, so afterwards there
    // is at most one start node.
    for (int i = 0; i < nodes->GetCount(); ++i) {
        CPrjMnuNode* node = nodes->ItemAt(i);
        const uint8_t start = i == row ? 1 : 0;
        if (node->IsStart() != start) {
            node->SetStart(start);
            changed = true;
        }
    }
    // Choosing the node that is already the only start changes nothing, and then the project is
    // not even marked modified.
    if (changed)
        ShowChange();
}

// --- Softkey actions -------------------------------------------------------

void CLstProvSkAct::SetupColumns()
{
    static constexpr ColumnDef kColumns[] = {{"Nr", 100, Align::Left}, {"Kommentar", 300, Align::Left}};
    AddColumns(kColumns);
}

void CLstProvSkAct::FillRows()
{
    Table().SetFont(CLstTable::Font::System);
    Table().SetStyle(CLstTable::Style::Report);
    const CPrjSkActList* acts = ProvActs();
    if (!acts)
        return;
    for (int i = 0; i < acts->GetCount(); ++i) {
        const CPrjSkAct& act = *acts->ItemAt(i);
        // Action names are project bytes, so they go into a cp437 panel cell. A null name shows as
        // empty.
        AddRow(ProvEditNum(act.GetNum()), {PanelCell(act.GetName() ? act.GetName() : "")});
    }
}

bool CLstProvSkAct::NextNum(int32_t& num) const
{
    // The number is the highest plus one, not the first gap: with 1, 2 and 5 the result is 6, and
    // with 255 taken, 256 is refused even if 3 is free. ProvActs() is not checked for null here;
    // each caller checks the list before calling.
    const CPrjSkAct* highest = ProvActs()->FindHighest();
    num = highest ? highest->GetNum() + 1 : kProvActRange.low;
    return kProvActRange.Admits(num);
}

void CLstProvSkAct::OnNew()
{
    CPrjSkActList* acts = ProvActs();
    int32_t num = 0;
    if (!acts || !NextNum(num))
        return;
    // The default name is the number padded to three digits: 7 becomes "007".
    const std::string name = FormatText("%03d", num);
    if (!acts->Adopt(std::make_unique<CPrjSkAct>(num, name.c_str())))
        return;
    ShowChange();
}

void CLstProvSkAct::OnEdit(int row)
{
    if (!ProvRowIn(ProvActs(), row) || !Core().GetDlgRunner().RunSkAction(row))
        return;
    // The whole list is shown again because the dialog may change the action's number or name.
    ShowChange();
}

void CLstProvSkAct::OnCopy(int row)
{
    CPrjSkActList* acts = ProvActs();
    int32_t num = 0;
    if (!ProvRowIn(acts, row) || !NextNum(num))
        return;
    const CPrjSkAct* source = acts->ItemAt(row);
    // The copy gets the next number after the highest. Its name is then replaced with one that
    // refers to the source's number.
    CPrjSkAct* copy = acts->CopyAct(source, num);
    if (!copy)
        return;
    copy->SetName(FormatText("Kopie von Nr %d", source->GetNum()).c_str());
    ShowChange();
}

void CLstProvSkAct::OnDelete(int row)
{
    CPrjSkActList* acts = ProvActs();
    // The user is asked first. An action that is still in use is refused only after the user said
    // Yes.
    if (!ProvRowIn(acts, row) || !AskYesNoText(fixedmsg::kAskDeleteSkAction))
        return;
    CPrjSkAct* act = acts->ItemAt(row);
    // Softkey texts still point at it.
    if (act->GetUseCount() != 0 || !acts->DelAct(act)) {
        ShowMessageText(fixedmsg::kSkActionInUse);
        return;
    }
    ShowChange();
}

void CLstProvSkAct::OnRenumber(int row, int num)
{
    CPrjSkActList* acts = ProvActs();
    if (!ProvRowIn(acts, row))
        return;
    CPrjSkAct* act = acts->ItemAt(row);
    if (!ProvMayRenumber(kProvActRange, act->GetNum(), num, acts->FindByNum(num) != nullptr) ||
        !acts->Renumber(act, num))
        return;
    ShowChange();
}

// --- Softkey texts ---------------------------------------------------------

int CLstProvSkTxt::KeyCount() const
{
    // The device's softkey count is clamped into 0..kKeys, so a negative count gives no key
    // columns. It is read again on every loop pass.
    return std::clamp(Core().GetStartSel().Dev().softkeyCount, 0, CPrjSkTxt::kKeys);
}

void CLstProvSkTxt::SetupColumns()
{
    // After "Nr", each key k gets two columns: press at 2k-1 and release at 2k. Key 3 uses columns
    // 5 and 6, matching FillRows.
    Table().AddColumn("Nr", 50);
    for (int k = 1; k <= KeyCount(); ++k) {
        Table().AddColumn(FormatText("%d+", k), 50);
        Table().AddColumn(FormatText("%d-", k), 50);
    }
}

void CLstProvSkTxt::FillRows()
{
    Table().SetFont(CLstTable::Font::System);
    Table().SetStyle(CLstTable::Style::Report);
    const CPrjSkTxtList* texts = ProvSkTxts();
    if (!texts)
        return;
    const auto actCell = [](const CPrjSkAct* act) {
        // Shows the number of the action; "<>" means none.
        return act ? SystemCell(FormatText("%u", static_cast<unsigned>(act->GetNum()))) : SystemCell("<>");
    };
    for (int i = 0; i < texts->GetCount(); ++i) {
        const CPrjSkTxt& text = *texts->SkTxtAt(i);
        // The row starts with only its label. SetCell then grows the row's cell vector up to each
        // column it sets.
        const int row = AddRow(ProvEditNum(text.GetNum()), {});
        for (int k = 1; k <= KeyCount(); ++k) {
            Table().SetCell(row, 2 * k - 1, actCell(text.GetPressAct(k)));
            Table().SetCell(row, 2 * k, actCell(text.GetReleaseAct(k)));
        }
    }
}

void CLstProvSkTxt::OnNew()
{
    CPrjSkTxtList* texts = ProvSkTxts();
    if (!texts)
        return;
    // The new number is the count: with texts 0..4 it is 5. When the list has gaps, that number
    // may be taken. At a count of 128 the range refuses.
    const int32_t num = texts->GetCount();
    if (!kProvSkTxtRange.Admits(num))
        return;
    // A taken number is refused by the list, which destroys the new text.
    if (!texts->Adopt(std::make_unique<CPrjSkTxt>(num)))
        return;
    ShowChange();
}

void CLstProvSkTxt::OnEdit(int row)
{
    if (!ProvRowIn(ProvSkTxts(), row) || !Core().GetDlgRunner().RunSoftkeys(row))
        return;
    ShowChange();
}

void CLstProvSkTxt::OnCopy(int row)
{
    CPrjSkTxtList* texts = ProvSkTxts();
    if (!ProvRowIn(texts, row))
        return;
    // The copy gets the count plus one: with texts 0..4 it is 6.
    const int32_t num = texts->GetCount() + 1;
    if (!kProvSkTxtRange.Admits(num) || !texts->CopySkTxt(texts->SkTxtAt(row), num))
        return;
    ShowChange();
}

void CLstProvSkTxt::OnDelete(int row)
{
    CPrjSkTxtList* texts = ProvSkTxts();
    if (!ProvRowIn(texts, row) || !AskYesNoText(fixedmsg::kAskDeleteSkText))
        return;
    texts->DelSkTxt(texts->SkTxtAt(row));
    ShowChange();
}

void CLstProvSkTxt::OnRenumber(int row, int num)
{
    CPrjSkTxtList* texts = ProvSkTxts();
    if (!ProvRowIn(texts, row))
        return;
    CPrjSkTxt* text = texts->SkTxtAt(row);
    if (!ProvMayRenumber(kProvSkTxtRange, text->GetNum(), num, texts->FindByNum(num) != nullptr))
        return;
    // The renumber's result is checked by reading the number back; only a number that really
    // changed is shown.
    texts->Renumber(text, num);
    if (text->GetNum() == num)
        ShowChange();
}

} // namespace orv
