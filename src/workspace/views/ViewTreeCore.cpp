// The project tree's items, its selection road and the menus of the project.
#include "workspace/views/ViewTreeCore.h"

#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/seams/DlgRunner.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/TypedName.h"
#include "workspace/startsel/StartSel.h"
#include "workspace/views/ObjNav.h"

#include <memory>

namespace orv {

namespace {

using TreeN = TreeNode;

// Menus are kept, compiled and renamed in this range.
constexpr int kTreeMenuLow = 1;
// NewMenu searches this range for the lowest free number, and RenameMenu refuses numbers outside
// it; both ends fit the uint8_t that menu numbers are cast to.
constexpr int kTreeMenuHigh = 127;

// A text item and the list type its selection opens (0: none).
struct TreeTextRow {
    TreeN node;
    int stringId;
    TxtKind kind;
    // 0 means that selecting the item opens no list. Select then falls through to its switch, and
    // MenuOf's new-entry item for the text stays disabled.
    int listType;
};

// Each row is added to the tree only where the device offers its kind, in this order, under the
// Texts item; lookups match on the node alone.
constexpr TreeTextRow kTreeTexts[] = {
    {TreeN::StsTxt, 9125, TxtKind::Sts, 0}, {TreeN::DftTxt, 9126, TxtKind::Dft, 0},
    {TreeN::OpTxt, 9127, TxtKind::Op, 2},   {TreeN::MsgTxt, 9128, TxtKind::Msg, 3},
    {TreeN::HstTxt, 9129, TxtKind::Hst, 4}, {TreeN::RcpTxt, 9131, TxtKind::Rcp, 6},
};

// Rows with list type 0 (HlpMsg, HlpOp, HlpRcpDlg) are still shown and count as text items, but
// selecting them opens nothing and their new-entry menu item is never enabled.
constexpr TreeTextRow kTreeHlpTexts[] = {
    {TreeN::HlpDft, 9205, TxtKind::HlpDft, 11}, {TreeN::HlpMnu, 9206, TxtKind::HlpMnu, 12},
    {TreeN::HlpInf, 9207, TxtKind::HlpInf, 13}, {TreeN::HlpWrn, 9208, TxtKind::HlpWrn, 14},
    {TreeN::HlpFlt, 9209, TxtKind::HlpFlt, 15}, {TreeN::HlpMsg, 9210, TxtKind::HlpMsg, 0},
    {TreeN::HlpRcp, 9211, TxtKind::HlpRcp, 17}, {TreeN::HlpOp, 9212, TxtKind::HlpOp, 0},
    {TreeN::HlpHst, 9213, TxtKind::HlpHst, 19}, {TreeN::HlpRcpDlg, 9214, TxtKind::HlpRcpDlg, 0},
};

// Every print text has list type 0, so Select does nothing for them, and TreeIsTextItem does not
// include them, so their context menu is empty.
constexpr TreeTextRow kTreePrnTexts[] = {
    {TreeN::PrnOp, 9201, TxtKind::PrtOp, 0},
    {TreeN::PrnMsg, 9202, TxtKind::PrtMsg, 0},
    {TreeN::PrnRcp, 9902, TxtKind::PrtRcp, 0},
};

// The list type a text item opens; 0 for the others.
int TreeListTypeOf(TreeN node)
{
    // Only the text and help tables are searched; the print table would add nothing, since all its
    // list types are 0. Example: MsgTxt gives 3, HlpMsg gives 0.
    for (const TreeTextRow& r : kTreeTexts)
        if (r.node == node)
            return r.listType;
    for (const TreeTextRow& r : kTreeHlpTexts)
        if (r.node == node)
            return r.listType;
    return 0;
}

// An item under Texte or Hilfstexte, which offers new texts.
bool TreeIsTextItem(TreeN node)
{
    const auto in = [node](const auto& rows) {
        for (const TreeTextRow& r : rows)
            if (r.node == node)
                return true;
        return false;
    };
    // PrnTexts and Xref count as text items without a table row. Their list type is 0, so MenuOf
    // offers them a disabled new entry and disabled text options.
    return in(kTreeTexts) || in(kTreeHlpTexts) || node == TreeN::PrnTexts || node == TreeN::Xref;
}

// The dialogs that items open.
struct TreeDlgRow {
    TreeN node;
    DlgId dlg;
};

constexpr TreeDlgRow kTreeDialogs[] = {
    {TreeN::Descr, DlgId::Descr},
    {TreeN::Times, DlgId::Times},
    {TreeN::AdrRef, DlgId::AdrRef},
    {TreeN::PrnPar, DlgId::PrnPar},
    {TreeN::MemPartition, DlgId::MemPartition},
    {TreeN::PrjOpt, DlgId::PrjOpt},
    {TreeN::TimeSw, DlgId::TimeSw},
    {TreeN::Ports, DlgId::Ports},
    {TreeN::Lang, DlgId::Lang},
    {TreeN::PrgOpt, DlgId::PrgOpt},
};

} // namespace

// Builds a flat list in display order, each item naming its parent. A parent is always pushed
// before its children, and a print text is added only after PrnTexts, which shows when any print
// text is offered. Optional items depend on the device kind, the panel row and spsId.
std::vector<TreeItem> BuildTreeItems(const DevRecord& dev, int32_t spsId)
{
    const bool mini = dev.Kind() == PanelKind::Mini;
    // Null where the device id has no panel row: a mini device then gets no printer item, and no
    // device gets the time switch item.
    const PanelRow* panel = FindPanelById(dev.devId);
    std::vector<TreeItem> items = {{TreeN::Root, TreeN::Root, 0, "<>", 0},
                                   {TreeN::Project, TreeN::Root, 0, "Projekt", 1},
                                   {TreeN::Descr, TreeN::Project, 9226, "", 1},
                                   {TreeN::Times, TreeN::Project, 9227, "", 1}};
    // Appends the item only when shown, so the order of the calls is the order of the tree.
    const auto add = [&items](bool shown, TreeItem item) {
        if (shown)
            items.push_back(item);
    };
    add(spsId == 42, {TreeN::AdrRef, TreeN::Project, 0, "Adressverweise", 1});
    add(!mini, {TreeN::Firmware, TreeN::Project, 0, "Firmware", 1});
    // A "mini" device offers the printer only where the panel drives one.
    add(!mini || (panel != nullptr && panel->printer), {TreeN::PrnPar, TreeN::Project, 0, "Drucker-Parameter", 1});
    add(dev.Kind() == PanelKind::Plus, {TreeN::MemPartition, TreeN::Project, 0, "Datensatzgr\xF6sse", 1});
    items.insert(items.end(), {{TreeN::PrjOpt, TreeN::Project, 0, "Projektoptionen", 1},
                               {TreeN::Vars, TreeN::Root, 9229, "", 5},
                               {TreeN::ExtVars, TreeN::Vars, 9230, "", 5},
                               {TreeN::IntVars, TreeN::Vars, 9231, "", 5},
                               {TreeN::DrvVars, TreeN::Vars, 0, "Treibervariable", 5},
                               {TreeN::Texts, TreeN::Root, 9925, "", 6}});
    for (const TreeTextRow& r : kTreeTexts)
        add(dev.Offers(r.kind), {r.node, TreeN::Texts, r.stringId, "", 6});
    items.push_back({TreeN::HlpTexts, TreeN::Texts, 9204, "", 6});
    for (const TreeTextRow& r : kTreeHlpTexts)
        add(dev.Offers(r.kind), {r.node, TreeN::HlpTexts, r.stringId, "", 6});
    // Whether any print text is offered is worked out before its children are added, so that the
    // PrnTexts parent lands ahead of them.
    bool anyPrn = false;
    for (const TreeTextRow& r : kTreePrnTexts)
        anyPrn = anyPrn || dev.Offers(r.kind);
    add(anyPrn, {TreeN::PrnTexts, TreeN::Texts, 9200, "", 6});
    for (const TreeTextRow& r : kTreePrnTexts)
        add(dev.Offers(r.kind), {r.node, TreeN::PrnTexts, r.stringId, "", 6});
    items.insert(items.end(), {{TreeN::Xref, TreeN::Texts, 9919, "", 6},
                               {TreeN::Menus, TreeN::Root, 9219, "", 7},
                               {TreeN::Softkeys, TreeN::Root, 9221, "", 8},
                               {TreeN::SkActions, TreeN::Root, 9223, "", 9},
                               {TreeN::TransferArea, TreeN::Root, 9235, "", 10},
                               {TreeN::Chars, TreeN::Root, 9236, "", 11}});
    add(panel != nullptr && panel->timeSwitches, {TreeN::TimeSw, TreeN::Root, 0, "Zeitschaltuhren", 13});
    items.insert(items.end(), {{TreeN::Options, TreeN::Root, 9237, "", 1},
                               {TreeN::Lang, TreeN::Options, 0, "Sprachauswahl", 12},
                               {TreeN::Ports, TreeN::Options, 0, "Schnittstellen", 4},
                               {TreeN::PrgOpt, TreeN::Options, 0, "Programmoptionen", 1}});
    return items;
}

CViewTreeCore::CViewTreeCore(IViewHost& core, CViewLstCore& lst) : m_core(core), m_lst(lst) {}

// Shows the tree with the placeholder root text and an empty menu list. It tells the view only
// that the items changed.
void CViewTreeCore::BuildTree()
{
    m_items = BuildTreeItems(m_core.GetStartSel().Dev(), m_core.GetStartSel().GetSpsId());
    m_rootText = "<>";
    m_menuTexts.clear();
    ItemsChanged();
}

void CViewTreeCore::RebuildTree(const std::string& rootText)
{
    // The view is told once, with the project's root text: a first showing
    // with the empty root would be built only to be thrown away.
    m_items = BuildTreeItems(m_core.GetStartSel().Dev(), m_core.GetStartSel().GetSpsId());
    m_rootText = rootText;
    ItemsChanged();
    // Runs after ItemsChanged, so the menu texts are filled in against the items just built.
    FillMenus();
}

// Fills one text per project menu, in list order, so that menu text i and MenuAt(i) name the same
// menu. Example: menu number 5 named "Main" gives "5: Main". When the project is let go, the list
// stays empty, but the view is still told.
void CViewTreeCore::FillMenus()
{
    m_menuTexts.clear();
    if (m_core.IsProjectLetGo()) {
        MenusChanged();
        return;
    }
    const CPrjData* prj = GetPrjData();
    const CPrjMnuList* menus = prj ? prj->GetMnuList() : nullptr;
    for (int i = 0; menus && i < menus->GetCount(); ++i) {
        const CPrjMnu& menu = *menus->ItemAt(i);
        m_menuTexts.push_back(FormatText("%d: %s", menu.GetNum(), menu.GetName().c_str()));
        LogLine(kLogDebug, "Bez=%s, Size=%d", m_menuTexts.back().c_str(), static_cast<int>(m_menuTexts.size()));
    }
    MenusChanged();
}

// Clears only the menu texts; the tree items stay as they were.
void CViewTreeCore::ForgetProject()
{
    m_menuTexts.clear();
    MenusChanged();
}

void CViewTreeCore::MnuSelectedFirst()
{
    // Without any menus this does nothing, rather than have MnuSelected report index 0 as out of
    // bounds.
    if (!m_menuTexts.empty())
        MnuSelected(0);
}

void CViewTreeCore::ShowTransferArea()
{
    // The mode is set before its provider is activated.
    m_lst.SetListMode(IViewLst::kModePlcArea);
    m_lst.ActivateProvider(IViewLst::kModePlcArea);
}

// Returns null when there is no project, no menu list, or an index outside 0..count-1. MenuOf and
// the menu commands use that null as "no such menu".
CPrjMnu* CViewTreeCore::MenuAt(int menuIdx) const
{
    const CPrjData* prj = GetPrjData();
    const CPrjMnuList* menus = prj ? prj->GetMnuList() : nullptr;
    return menus && menuIdx >= 0 && menuIdx < menus->GetCount() ? menus->ItemAt(menuIdx) : nullptr;
}

void CViewTreeCore::MnuSelected(int menuIdx)
{
    // The list switches to menu nodes before the bounds check, so even a bad index leaves the list
    // in that mode. With no menus, count is 0 and the reported maximum is -1.
    m_lst.SetListMode(IViewLst::kModeMenuNodes);
    const CPrjData* prj = GetPrjData();
    const int count = prj && prj->GetMnuList() ? prj->GetMnuList()->GetCount() : 0;
    if (menuIdx < 0 || menuIdx >= count) {
        ShowInternalErrorText(fixedmsg::kMenuIdxOutOfBounds, menuIdx, count - 1);
        return;
    }
    LogLine(kLogDebug, "Idx=%d, Max=%d", menuIdx, count - 1);
    m_lst.ShowMenuNodes(MenuAt(menuIdx));
}

// The order of checks: the dialog table first, then the text list types, then the switch. A node
// in none of them, such as Root, Project, Menus or a print text, changes nothing.
void CViewTreeCore::Select(TreeNode node, int menuIdx)
{
    for (const TreeDlgRow& row : kTreeDialogs)
        if (row.node == node) {
            m_core.GetDlgRunner().Run(row.dlg);
            return;
        }
    if (const int listType = TreeListTypeOf(node); listType != 0) {
        m_core.OnTextList(listType);
        return;
    }
    switch (node) {
    case TreeN::Firmware:
        // Firmware opens only while a project manager exists.
        if (m_core.GetPrjMgr())
            m_core.OnFirmware(0);
        break;
    case TreeN::MenuItem:
        MnuSelected(menuIdx);
        break;
    case TreeN::ExtVars:
    case TreeN::IntVars:
    case TreeN::DrvVars:
        // Maps ExtVars to 0, IntVars to 1 and DrvVars to 2.
        m_core.OnVarList(node == TreeN::ExtVars ? 0 : node == TreeN::IntVars ? 1 : 2);
        break;
    case TreeN::Softkeys:
        m_core.OnListMode(IViewLst::kModeSkTexts);
        break;
    case TreeN::SkActions:
        m_core.OnListMode(IViewLst::kModeSkActions);
        break;
    case TreeN::TransferArea:
        ShowTransferArea();
        break;
    case TreeN::Chars:
        m_core.OnListMode(IViewLst::kModeChars);
        break;
    default:
        break;
    }
}

// Selects first, so the item's list or dialog is shown, then remembers the node and menu index;
// RunCommand rebuilds the menu from these two.
std::vector<LstMenuItem> CViewTreeCore::RightClick(TreeNode node, int menuIdx)
{
    Select(node, menuIdx);
    m_clicked = node;
    m_clickedMenu = menuIdx;
    return MenuOf(node, menuIdx);
}

// Not const: for Menus it switches the list to menu nodes. Nodes without a menu get an empty list.
std::vector<LstMenuItem> CViewTreeCore::MenuOf(TreeNode node, int menuIdx)
{
    const CDlgRunner& dialogs = m_core.GetDlgRunner();
    const bool isText = TreeIsTextItem(node);
    if (isText) {
        // A text is made only in the list that the item itself opened.
        const CObjNav* nav = m_core.GetCurNav();
        const int listType = TreeListTypeOf(node);
        // Example: OpTxt opens list type 2, so its new entry is enabled only while the current
        // navigator shows list type 2.
        const bool ownNav = listType != 0 && nav && nav->GetListType() == listType;
        const PanelRow* panel = FindPanelById(m_core.GetStartSel().GetDevId());
        const bool msgOpt = node == TreeN::MsgTxt && panel != nullptr && panel->msgTextOptions &&
                            dialogs.HasEditDlg(CDlgRunner::EditDlg::MsgTxtOpt);
        const bool rcpAdr = node == TreeN::RcpTxt && dialogs.HasEditDlg(CDlgRunner::EditDlg::RcpAdr);
        // A text item always gets both entries, enabled or not.
        return {{kCmdNewEntry, ownNav}, {kCmdTextOptions, msgOpt || rcpAdr}};
    }
    switch (node) {
    case TreeN::ExtVars:
        return {{kCmdNewEntry, dialogs.HasEditDlg(CDlgRunner::EditDlg::Var)}};
    case TreeN::Menus: {
        m_lst.SetListMode(IViewLst::kModeMenuNodes);
        const CPrjData* prj = GetPrjData();
        const bool hasOpTxt = prj && prj->GetOpTxtList() && prj->GetOpTxtList()->GetCount() > 0;
        return {{kCmdNewEntry, hasOpTxt}};
    }
    case TreeN::MenuItem: {
        const bool known = MenuAt(menuIdx) != nullptr;
        return {{kCmdDeleteEntry, known},
                {kCmdRenameEntry, known && dialogs.IsAvailable(DlgId::Rename)},
                {kCmdTextOptions, known && dialogs.HasEditDlg(CDlgRunner::EditDlg::MnuOpt)}};
    }
    case TreeN::Softkeys:
    case TreeN::SkActions:
        // Softkey texts and actions always allow a new entry; the list core decides whether it
        // runs.
        return {{kCmdNewEntry, true}};
    default:
        return {};
    }
}

// The menu is rebuilt from the remembered click, so a choice runs only if it is still present and
// enabled in the current state; any other id does nothing.
void CViewTreeCore::RunCommand(uint32_t id)
{
    bool enabled = false;
    for (const LstMenuItem& item : MenuOf(m_clicked, m_clickedMenu))
        enabled = enabled || (item.id == id && item.enabled);
    if (!enabled)
        return;
    CDlgRunner& dialogs = m_core.GetDlgRunner();
    switch (m_clicked) {
    case TreeN::ExtVars:
        m_lst.NewVar();
        return;
    case TreeN::Menus:
        NewMenu();
        return;
    case TreeN::MenuItem:
        if (id == kCmdDeleteEntry)
            DeleteMenu(m_clickedMenu);
        else if (id == kCmdRenameEntry)
            RenameMenu(m_clickedMenu);
        else if (CPrjMnu* menu = MenuAt(m_clickedMenu))
            // The dialog marks the project when it changed the menu.
            static_cast<void>(dialogs.RunMnuOpt(*menu));
        return;
    case TreeN::Softkeys:
    case TreeN::SkActions:
        // Forwarded to the list core as its own new-entry command; per the list core's contract, a
        // disabled one does nothing.
        m_lst.RunCommand(kCmdNewEntry);
        return;
    default:
        break;
    }
    // Only text items reach here. A new entry goes to the current navigator, which MenuOf required
    // to show the item's own list; the text options run for MsgTxt or RcpTxt.
    if (id == kCmdNewEntry) {
        if (CObjNav* nav = m_core.GetCurNav())
            nav->New();
    } else if (m_clicked == TreeN::MsgTxt) {
        dialogs.RunMsgTxtOpt();
    } else if (m_clicked == TreeN::RcpTxt) {
        dialogs.RunRcpAdr();
    }
}

// A new menu needs at least one operator text, used by its first node.
void CViewTreeCore::NewMenu()
{
    CPrjData* prj = GetPrjData();
    CPrjMnuList* menus = prj ? prj->GetMnuList() : nullptr;
    const CPrjOpTxtList* texts = prj ? prj->GetOpTxtList() : nullptr;
    if (!menus || !texts || texts->GetCount() == 0)
        return;
    // Takes the lowest free number. Example: with menus 1, 2 and 4, num becomes 3 and the name is
    // "003".
    int num = kTreeMenuLow;
    while (num <= kTreeMenuHigh && menus->FindByNum(num))
        ++num;
    if (num > kTreeMenuHigh) {
        ShowInternalErrorText(fixedmsg::kMenuNotInserted);
        return;
    }
    auto menu = std::make_unique<CPrjMnu>(static_cast<uint8_t>(num), FormatText("%03d", num), prj->GetMnuOptMask());
    // The node is handed to the menu only if InsNode accepts it; otherwise the unique_ptr deletes
    // it at scope end.
    auto node = std::make_unique<CPrjMnuNode>(1, 0, 0, 0, 0, texts->OpTxtAt(0), 1);
    if (menu->InsNode(node.get()))
        node.release();
    // On a negative result nothing is marked modified and the menu list is not refilled.
    if (prj->InsMnu(std::move(menu)) < 0) {
        ShowInternalErrorText(fixedmsg::kMenuNotInserted);
        return;
    }
    prj->SetModified(true);
    // The menu lands at its number's place: the items are made anew, so
    // that item i stays menu i.
    FillMenus();
}

// Asks before deleting, and gives up without a menu at that index.
void CViewTreeCore::DeleteMenu(int menuIdx)
{
    CPrjMnu* menu = MenuAt(menuIdx);
    if (!menu || !AskYesNoText(fixedmsg::kAskDeleteMenu))
        return;
    // The list core drops its hold on the menu before the menu list deletes it.
    m_lst.ForgetMenu(menu);
    GetPrjData()->GetMnuList()->DelMnu(menu);
    GetPrjData()->SetModified(true);
    FillMenus();
}

// The number and the name are applied separately: a refused number still lets the name change, and
// each success marks the project modified.
void CViewTreeCore::RenameMenu(int menuIdx)
{
    CPrjMnu* menu = MenuAt(menuIdx);
    if (!menu)
        return;
    const std::optional<CDlgRunner::RenameResult> answer =
        m_core.GetDlgRunner().RunRename(menu->GetNum(), menu->GetName());
    if (!answer)
        return;
    CPrjData& prj = *GetPrjData();
    CPrjMnuList& menus = *prj.GetMnuList();
    if (answer->number != menu->GetNum()) {
        // An out-of-range number is refused with a message before Renumber is tried; Renumber's
        // failure means that the number is taken.
        if (answer->number < kTreeMenuLow || answer->number > kTreeMenuHigh)
            ShowMessageText(fixedmsg::kMenuNumberRange);
        else if (!menus.Renumber(menu, static_cast<uint8_t>(answer->number)))
            ShowMessageText(fixedmsg::kMenuNumberTaken, static_cast<int>(answer->number));
        else
            prj.SetModified(true);
    }
    // A name that filters to empty, or is unchanged, leaves the name alone.
    const std::string name = FilterTypedNameBytes(answer->name);
    if (!name.empty() && name != menu->GetName()) {
        if (!menus.Rename(menu, name))
            ShowMessageText(fixedmsg::kMenuNameTaken, name.c_str());
        else
            prj.SetModified(true);
    }
    // The texts are always refilled after the dialog, even when nothing changed.
    FillMenus();
}

} // namespace orv
