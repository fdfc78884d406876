// The list view's decisions: menus, label edits, drags and the variable
// commands, each on the selected row of the current list mode.
#include "workspace/views/ViewLstCore.h"

#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/HelpPage.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SpsPar.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSim.h"
#include "workspace/seams/DlgRunner.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/TypedName.h"
#include "workspace/startsel/StartSel.h"
#include "workspace/views/ObjNav.h"

namespace orv {

namespace {

// A menu entry with command id 0 that is never enabled; the context menus use it as the line
// between groups of commands.
constexpr LstMenuItem kLstSeparator{0, false};
// The top bit of a variable's flags; an internal variable (kind 1) may be opened in the variable
// dialog only while it is set.
constexpr uint32_t kLstIntVarEditable = 0x80000000u;

// The variable list of the loaded project, or null when no project is loaded, so callers test it
// before use.
CPrjVarList* LstVars()
{
    CPrjData* prj = GetPrjData();
    return prj ? prj->GetVarList() : nullptr;
}

// The lowest n from 1 for which no variable is named the prefix and n in
// three digits.
std::string LstFreeVarName(const CPrjVarList& vars, const std::string& prefix)
{
    // Counts up from 1 and returns the first free name. For example, with prefix "Kopie_" and
    // Kopie_001 and Kopie_002 taken, it gives "Kopie_003"; with an empty prefix the first try is
    // "001". Past 999 the number simply gets a fourth digit.
    for (int n = 1;; ++n) {
        std::string name = prefix + FormatText("%03d", n);
        if (vars.FindByName(std::string_view(name)) == nullptr)
            return name;
    }
}

} // namespace

// Builds the context menu of the current list mode from the gathered facts alone, so RunCommand
// can rebuild it to check a command. Variable kinds: 0 is the project's own variables, 1 internal
// variables, 2 driver codes.
std::vector<LstMenuItem> LstContextMenu(const LstMenuFacts& f)
{
    const bool sel = f.rowSelected;
    switch (f.mode) {
    case IViewLst::kModeVars: {
        const bool own = f.kind == 0;
        // Edit depends on the kind. Own variables need the variable dialog, driver codes need the
        // driver dialog, and internal ones also need their editable flag. For example, kind 1 with
        // the flag clear and a row selected leaves Edit disabled.
        const bool editable = (sel && f.kind == 0 && f.varDlg) || (sel && f.kind == 2 && f.drvVarDlg) ||
                              (sel && f.kind == 1 && f.intVarEditable && f.varDlg);
        return {
            {kCmdNewEntry, own && f.varDlg}, {kCmdEditEntry, editable},     kLstSeparator, {kCmdCopyEntry, sel && own},
            {kCmdDeleteEntry, sel && own},   {kCmdRenameEntry, sel && own}, kLstSeparator, {kCmdUsage, false}};
    }
    case IViewLst::kModeTexts:
        // Delete is refused for an operator text (list type 2) that a menu uses. Renumber needs
        // the current element to have a number of 0 or more.
        return {{kCmdNewEntry, true},
                {kCmdEditEntry, sel},
                {kCmdCopyEntry, sel},
                {kCmdDeleteEntry, sel && !(f.listType == 2 && f.opTxtInMenu)},
                kLstSeparator,
                {kCmdTextOptions, sel && f.listType == 3},
                {kCmdRenumber, sel && f.curNumValid}};
    case IViewLst::kModeMenuNodes:
        return {{kCmdAssignTexts, true}, kLstSeparator,        {kCmdEditEntry, true}, {kCmdNewNode, true},
                {kCmdDeleteEntry, true}, {kCmdRenumber, true}, {kCmdMakeStart, true}};
    case IViewLst::kModeSkActions:
        return {{kCmdNewEntry, true},
                {kCmdEditEntry, sel},
                {kCmdDeleteEntry, sel},
                {kCmdCopyEntry, sel},
                {kCmdRenumber, sel}};
    case IViewLst::kModeSkTexts:
        return {{kCmdNewEntry, true}, {kCmdEditEntry, sel},      {kCmdDeleteEntry, sel},
                {kCmdCopyEntry, sel}, {kCmdDefaultEntry, false}, {kCmdRenumber, sel}};
    case IViewLst::kModePlcArea:
        // A value can only be changed while the simulation runs and a value dialog exists; adding
        // and removing bits is always disabled here.
        return {{kCmdChangeValue, f.simRunning && f.valueDlg},
                {kCmdAddBits, false},
                {kCmdRemoveBits, false},
                kLstSeparator,
                {kCmdEntryHelp, true}};
    case IViewLst::kModeChars:
        // In character mode the row number is the character code; editing needs a defined
        // character and the character dialog.
        return {{kCmdEditEntry, sel && f.defChar && f.charEditDlg}, {kCmdInsertChar, sel && f.validChar}};
    default:
        return {};
    }
}

// All providers fill the one m_table; the variable slot starts with the provider of own variables
// (kind 0).
CViewLstCore::CViewLstCore(IViewHost& core)
    : m_core(core),
      m_var(std::make_unique<CLstProvVar>(core, m_table, 0)),
      m_mnuNode(std::make_unique<CLstProvMnuNode>(core, m_table)),
      m_txt(std::make_unique<CLstProvTxt>(core, m_table)),
      m_skTxt(std::make_unique<CLstProvSkTxt>(core, m_table)),
      m_skAct(std::make_unique<CLstProvSkAct>(core, m_table)),
      m_wordBits(std::make_unique<CLstProvWordBits>(core, m_table)),
      m_chr(std::make_unique<CLstProvChr>(core, m_table))
{}

CViewLstCore::~CViewLstCore() = default;

// Maps a list mode to its provider; any other value gives null, which every caller tests before
// use.
CLstProv* CViewLstCore::Provider(int mode) const
{
    switch (mode) {
    case kModeVars:
        return m_var.get();
    case kModeTexts:
        return m_txt.get();
    case kModeMenuNodes:
        return m_mnuNode.get();
    case kModeSkActions:
        return m_skAct.get();
    case kModeSkTexts:
        return m_skTxt.get();
    case kModePlcArea:
        return m_wordBits.get();
    case kModeChars:
        return m_chr.get();
    default:
        return nullptr;
    }
}

int CViewLstCore::GetVarKind() const
{
    return m_var->GetKind();
}

// Runs after most operations: TableChanged fires at most once per table revision, and a selection
// beyond the rows that remain is dropped.
void CViewLstCore::Sync()
{
    if (m_table.GetRevision() == m_seenRevision)
        return;
    m_seenRevision = m_table.GetRevision();
    if (m_selRow >= m_table.GetRowCount())
        m_selRow = -1;
    TableChanged();
}

// The old provider is deactivated while m_mode still names it, and only then is the table cleared.
// An out-of-range mode keeps the old mode but still empties the list. No provider is activated
// here, so callers follow with ActivateProvider.
void CViewLstCore::SetListMode(int mode)
{
    if (CLstProv* prov = Provider(m_mode))
        prov->Deactivate();
    m_table.DeleteAllRows();
    m_selRow = -1;
    if (mode >= 0 && mode < kModeCount)
        m_mode = mode;
    Sync();
}

// Kind 2 gives the driver-code provider, kind 1 internal variables, and any other kind own
// variables. The new provider is not activated here.
void CViewLstCore::SetVarProvider(int kind)
{
    // The slot's provider goes with the rows it filled.
    if (m_mode == kModeVars)
        m_var->Deactivate();
    if (kind == 2)
        m_var = std::make_unique<CLstProvDrvCode>(m_core, m_table);
    else
        m_var = std::make_unique<CLstProvVar>(m_core, m_table, kind == 1 ? 1 : 0);
    Sync();
}

// After the provider fills the table, the selection is taken over from the table.
void CViewLstCore::ActivateProvider(int mode)
{
    // The list stays empty until the frame shows the project that a
    // replacing step left.
    if (m_core.IsProjectLetGo()) {
        Sync();
        return;
    }
    if (CLstProv* prov = Provider(mode)) {
        prov->ActivateListProvider();
        m_selRow = m_table.GetSelected();
    }
    Sync();
}

void CViewLstCore::DeactivateProvider(int mode)
{
    if (CLstProv* prov = Provider(mode))
        prov->Deactivate();
    Sync();
}

void CViewLstCore::ForgetProject()
{
    // Deactivates the provider of every mode from 0 up to kModeCount and detaches the menu, so no
    // provider keeps rows of the project that is going.
    for (int mode = 0; mode < kModeCount; ++mode)
        Provider(mode)->Deactivate();
    m_mnuNode->SetMenu(nullptr);
    m_selRow = -1;
    Sync();
}

// Only the PLC-area, menu-node and variable providers refresh a single row; driver codes and the
// other modes end in a plain Sync.
void CViewLstCore::RefreshRow(int mode, int row)
{
    // The providers share the one table: a row of a list not shown would be
    // written over a row of the list that is.
    if (mode != m_mode || !Provider(mode) || !Provider(mode)->IsActive())
        return;
    // The row and column counts are noted before the refresh, so the check below can tell a
    // one-row update from a refill.
    const int rows = m_table.GetRowCount();
    const int columns = m_table.GetColumnCount();
    if (mode == kModePlcArea)
        m_wordBits->RefreshRow(row);
    else if (mode == kModeMenuNodes)
        m_mnuNode->RefreshRow(row);
    else if (mode == kModeVars && m_var->GetKind() != 2)
        m_var->RefreshRow(m_table.RowToIndex(row), row);
    // A provider puts a refreshed row back in its place, so that with as many
    // rows and columns as before only that row changed: the window draws it
    // alone, where the simulation's poll refreshes rows many times a second.
    if (m_table.GetRevision() != m_seenRevision && m_table.GetRowCount() == rows &&
        m_table.GetColumnCount() == columns) {
        m_seenRevision = m_table.GetRevision();
        RowChanged(row);
        return;
    }
    Sync();
}

// A style outside kStyleIcon..kStyleReport, or the current one, is ignored, so StyleChanged fires
// only on a real change.
void CViewLstCore::SetStyle(int style)
{
    if (style < kStyleIcon || style > kStyleReport || style == m_style)
        return;
    m_style = style;
    StyleChanged();
}

int CViewLstCore::GetSelIndex() const
{
    // The table maps its rows to list indexes, so the two can differ; -1 when nothing is selected.
    return m_selRow >= 0 ? m_table.RowToIndex(m_selRow) : -1;
}

CPrjVar* CViewLstCore::SelVar() const
{
    // There is no project variable in other modes or for driver codes. The index is checked
    // against the list, so a stale row gives null.
    if (m_mode != kModeVars || m_var->GetKind() == 2)
        return nullptr;
    const CPrjVarList* vars = LstVars();
    const int index = GetSelIndex();
    return vars && index >= 0 && index < vars->GetCount() ? vars->VarAt(index) : nullptr;
}

LstMenuFacts CViewLstCore::MenuFacts() const
{
    const CDlgRunner& dialogs = m_core.GetDlgRunner();
    // Collects everything LstContextMenu needs, so menu building stays free of the view.
    LstMenuFacts f;
    f.mode = m_mode;
    f.kind = m_var->GetKind();
    f.rowSelected = m_selRow >= 0 && m_selRow < m_table.GetRowCount();
    if (const CPrjVar* var = SelVar())
        f.intVarEditable = (var->GetFlags() & kLstIntVarEditable) != 0;
    f.listType = m_core.GetListType();
    if (const CObjNav* nav = m_core.GetCurNav(); nav && nav->GetCurrent()) {
        const CPrjNumEntry* cur = nav->GetCurrent();
        f.curNumValid = cur->GetNum() >= 0;
        if (nav->GetListType() == 2)
            f.opTxtInMenu = static_cast<const CPrjOpTxt*>(cur)->GetUseCount() > 0;
    }
    f.simRunning = SimRunning();
    if (m_mode == kModeChars && f.rowSelected) {
        f.defChar = m_core.GetStartSel().IsDefChar(m_selRow);
        f.validChar = m_core.GetStartSel().IsValidChar(m_selRow);
    }
    f.varDlg = dialogs.HasEditDlg(CDlgRunner::EditDlg::Var);
    f.drvVarDlg = dialogs.HasEditDlg(CDlgRunner::EditDlg::DrvVar);
    f.valueDlg = dialogs.HasEditDlg(CDlgRunner::EditDlg::Value);
    f.charEditDlg = dialogs.HasEditDlg(CDlgRunner::EditDlg::CharEdit);
    return f;
}

void CViewLstCore::RunCommand(uint32_t id)
{
    // Checks again through the rebuilt menu, so a command that the menu would show disabled (say
    // Delete on an operator text a menu uses) does nothing, whatever sent it.
    bool enabled = false;
    for (const LstMenuItem& item : ContextMenu())
        enabled = enabled || (item.id == id && item.enabled);
    if (!enabled)
        return;
    // What each list mode does with each of its context-menu commands; the
    // lambdas are the view's own, so they reach its parts.
    struct LstCommand {
        int mode;
        uint32_t command;
        void (*run)(CViewLstCore&);
    };
    using V = CViewLstCore;
    // Captureless lambdas convert to plain function pointers, so the table can be static
    // constexpr. Lookup matches mode and command and runs only the first entry that matches.
    static constexpr LstCommand kCommands[] = {
        {kModeVars, kCmdNewEntry, [](V& v) { v.NewVar(); }},
        {kModeVars, kCmdEditEntry, [](V& v) { v.EditVar(); }},
        {kModeVars, kCmdCopyEntry, [](V& v) { v.CopyVar(); }},
        {kModeVars, kCmdDeleteEntry, [](V& v) { v.DeleteVar(); }},
        {kModeVars, kCmdRenameEntry, [](V& v) { v.BeginLabelEdit(v.m_selRow); }},
        {kModeMenuNodes, kCmdRenumber, [](V& v) { v.BeginLabelEdit(v.m_selRow); }},
        {kModeSkActions, kCmdRenumber, [](V& v) { v.BeginLabelEdit(v.m_selRow); }},
        {kModeSkTexts, kCmdRenumber, [](V& v) { v.BeginLabelEdit(v.m_selRow); }},
        {kModeTexts, kCmdNewEntry,
         [](V& v) {
             if (CObjNav* nav = v.m_core.GetCurNav())
                 nav->New();
         }},
        {kModeTexts, kCmdEditEntry,
         [](V& v) {
             if (IViewDc* dc = v.m_core.GetViewDc(); v.m_core.GetCurNav() && dc)
                 dc->CaretHome();
         }},
        {kModeTexts, kCmdCopyEntry,
         [](V& v) {
             if (IViewDc* dc = v.m_core.GetViewDc(); v.m_core.GetCurNav() && dc)
                 dc->CopyCurTxt();
         }},
        {kModeTexts, kCmdDeleteEntry,
         [](V& v) {
             if (CObjNav* nav = v.m_core.GetCurNav())
                 nav->Delete();
             // Deleting the last element dropped the navigator that ran it.
             v.m_core.FreeDropped();
         }},
        {kModeTexts, kCmdTextOptions,
         [](V& v) {
             if (CObjNav* nav = v.m_core.GetCurNav())
                 nav->EditOptions();
         }},
        {kModeTexts, kCmdRenumber,
         [](V& v) {
             if (CObjNav* nav = v.m_core.GetCurNav())
                 nav->Renumber();
         }},
        {kModeMenuNodes, kCmdAssignTexts,
         [](V& v) {
             // SetListMode leaves the texts list empty; the activation that follows fills it.
             v.SetListMode(kModeTexts);
             v.ActivateProvider(kModeTexts);
         }},
        {kModeMenuNodes, kCmdEditEntry, [](V& v) { v.m_mnuNode->OnEdit(v.m_selRow); }},
        {kModeMenuNodes, kCmdNewNode, [](V& v) { v.m_mnuNode->OnNew(); }},
        {kModeMenuNodes, kCmdDeleteEntry, [](V& v) { v.m_mnuNode->OnDelete(v.m_selRow); }},
        {kModeMenuNodes, kCmdMakeStart, [](V& v) { v.m_mnuNode->OnMakeStart(v.m_selRow); }},
        {kModeSkActions, kCmdNewEntry, [](V& v) { v.m_skAct->OnNew(); }},
        {kModeSkActions, kCmdEditEntry, [](V& v) { v.m_skAct->OnEdit(v.m_selRow); }},
        {kModeSkActions, kCmdDeleteEntry, [](V& v) { v.m_skAct->OnDelete(v.m_selRow); }},
        {kModeSkActions, kCmdCopyEntry, [](V& v) { v.m_skAct->OnCopy(v.m_selRow); }},
        {kModeSkTexts, kCmdNewEntry, [](V& v) { v.m_skTxt->OnNew(); }},
        {kModeSkTexts, kCmdEditEntry, [](V& v) { v.m_skTxt->OnEdit(v.m_selRow); }},
        {kModeSkTexts, kCmdDeleteEntry, [](V& v) { v.m_skTxt->OnDelete(v.m_selRow); }},
        {kModeSkTexts, kCmdCopyEntry, [](V& v) { v.m_skTxt->OnCopy(v.m_selRow); }},
        {kModePlcArea, kCmdChangeValue, [](V& v) { v.ChangeValue(); }},
        {kModePlcArea, kCmdEntryHelp, [](V&) { ShowHelpPage(1, 0); }},
        {kModeChars, kCmdEditEntry,
         [](V& v) { v.m_core.GetDlgRunner().RunCharEdit(static_cast<uint16_t>(v.m_selRow)); }},
        {kModeChars, kCmdInsertChar,
         [](V& v) {
             if (IViewDc* dc = v.m_core.GetViewDc())
                 dc->InsChrAtCaret(v.m_selRow);
         }},
    };
    for (const LstCommand& c : kCommands)
        if (c.mode == m_mode && c.command == id) {
            c.run(*this);
            break;
        }
    Sync();
}

void CViewLstCore::SelectRow(int row)
{
    // Any row outside the table clears the selection, and the table keeps the same selected row as
    // the view.
    m_selRow = row >= 0 && row < m_table.GetRowCount() ? row : -1;
    m_table.SetSelected(m_selRow);
}

void CViewLstCore::ItemChanged(int row)
{
    // Reselecting the same row returns at once, so the navigator is not reloaded and made to write
    // its rows back for nothing.
    if (row == m_selRow || row < 0 || row >= m_table.GetRowCount())
        return;
    SelectRow(row);
    if (m_mode == kModeTexts) {
        // The row is passed to the navigator as its index as it stands, without RowToIndex.
        if (CObjNav* nav = m_core.GetCurNav())
            nav->SetActive(row, false);
    } else if (m_mode == kModeChars) {
        // Row 65, for example, shows "Dec 65, Hex 41".
        ShowStatusText("Dec %d, Hex %x", row, static_cast<unsigned>(row));
    }
    Sync();
}

void CViewLstCore::DoubleClick(int row)
{
    if (row < 0 || row >= m_table.GetRowCount())
        return;
    SelectRow(row);
    // The texts and PLC-area modes have no double-click action; only the selection changes.
    switch (m_mode) {
    case kModeVars:
        EditVar();
        break;
    case kModeMenuNodes:
        m_mnuNode->OnEdit(row);
        break;
    case kModeSkActions:
        m_skAct->OnEdit(row);
        break;
    case kModeSkTexts:
        m_skTxt->OnEdit(row);
        break;
    case kModeChars:
        if (IViewDc* dc = m_core.GetViewDc())
            dc->InsChrAtCaret(row);
        break;
    default:
        break;
    }
    Sync();
}

bool CViewLstCore::MayEditLabel(int row) const
{
    // Rows outside the table can never be edited.
    if (row < 0 || row >= m_table.GetRowCount())
        return false;
    // Internal variables keep the firmware's names, and driver codes are
    // no variables at all.
    if (m_mode == kModeVars)
        return m_var->GetKind() == 0;
    // This relies on the numeric order of the modes: every mode whose value lies from kModeTexts
    // to kModeSkTexts allows a label edit (a renumber).
    return m_mode >= kModeTexts && m_mode <= kModeSkTexts;
}

void CViewLstCore::EndLabelEdit(std::u32string_view typed)
{
    if (!MayEditLabel(m_selRow))
        return;
    if (m_mode == kModeVars) {
        RenameVar(FilterTypedName(typed));
        Sync();
        return;
    }
    std::string digits;
    // Characters beyond ASCII become '?', so LeadingNumber only sees ASCII. Text without a leading
    // number ends the edit with no change and no Sync.
    for (char32_t c : typed)
        digits.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    int num = 0;
    if (!LeadingNumber(digits, num))
        return;
    if (m_mode == kModeTexts) {
        CObjNav* nav = m_core.GetCurNav();
        // Texts renumber the navigator's current element, not the selected row. On success the
        // list is filled again, since the rows may now stand in a new order.
        if (nav && nav->RenumberEntry(nav->GetCurrent(), num)) {
            SetListMode(kModeTexts);
            ActivateProvider(kModeTexts);
        }
    } else if (m_mode == kModeMenuNodes) {
        m_mnuNode->OnRenumber(m_selRow, num);
    } else if (m_mode == kModeSkActions) {
        m_skAct->OnRenumber(m_selRow, num);
    } else {
        m_skTxt->OnRenumber(m_selRow, num);
    }
    Sync();
}

void CViewLstCore::RenameVar(const std::string& name)
{
    CPrjVar* var = SelVar();
    CPrjVarList* vars = LstVars();
    // An empty name, no selected variable or an unchanged name leaves everything as it is.
    if (name.empty() || !var || !vars || name == var->GetName())
        return;
    if (!vars->Rename(var, name)) {
        ShowMessageText(fixedmsg::kVarNameTaken, name.c_str());
        return;
    }
    GetPrjData()->SetModified(true);
    m_var->Refresh();
    // The display editor labels the variable's box with its name.
    if (IViewDc* dc = m_core.GetViewDc())
        dc->RedrawParts(3);
}

LstDrag CViewLstCore::DragOf(int row) const
{
    // Nothing can be dragged unless the navigator has a current element, and a row outside the
    // table gives an empty drag.
    const CObjNav* nav = m_core.GetCurNav();
    if (!nav || !nav->GetCurrent() || row < 0 || row >= m_table.GetRowCount())
        return {};
    // Driver codes index the driver's records, not the variables.
    if (m_mode == kModeVars && m_var->GetKind() != 2)
        return {LstDrag::Kind::Var, m_table.RowToIndex(row)};
    // A character row drags its row number, which is the character code, and only for a valid
    // character.
    if (m_mode == kModeChars && m_core.GetStartSel().IsValidChar(row))
        return {LstDrag::Kind::Chr, row};
    return {};
}

void CViewLstCore::Activated()
{
    // The display editor saves its text rows and then restores them, in that order.
    if (IViewDc* dc = m_core.GetViewDc()) {
        dc->SavTxtRows();
        dc->RstTxtRows();
    }
}

void CViewLstCore::ShowMenuNodes(CPrjMnu* menu)
{
    // The old menu's rows are dropped before the menu changes; the new rows are filled only when
    // menu nodes are the shown mode.
    m_mnuNode->Deactivate();
    m_mnuNode->SetMenu(menu);
    if (m_mode == kModeMenuNodes)
        m_mnuNode->ActivateListProvider();
    Sync();
}

void CViewLstCore::ForgetMenu(const CPrjMnu* menu)
{
    // Only the menu shown now is forgotten; any other menu leaves the list untouched.
    if (m_mnuNode->GetMenu() != menu)
        return;
    m_mnuNode->Deactivate();
    m_mnuNode->SetMenu(nullptr);
    Sync();
}

void CViewLstCore::NewVar()
{
    CPrjData* prj = GetPrjData();
    CPrjVarList* vars = LstVars();
    const CSpsPar* sps = GetSpsPar();
    // Only own variables (kind 0) can be created here.
    if (!prj || !vars || m_var->GetKind() != 0)
        return;
    // With the empty prefix the name is the lowest free three-digit number, such as "001".
    const std::string name = LstFreeVarName(*vars, "");
    // The address is the PLC parameters' free item number, or 0 when there are none.
    const auto adr = static_cast<int16_t>(sps ? sps->GetFreeItemNo() : 0);
    // The dialog inserts a variable of its own; the template stays ours.
    CPrjVarBit var(name, adr, 2, 12, 2, prj->GetTextPool());
    if (m_core.GetDlgRunner().RunVar(var, CDlgRunner::kVarNew))
        m_var->Refresh();
    // The template's kind data is freed whether the dialog was accepted or cancelled.
    var.FreeKindData();
    Sync();
}

void CViewLstCore::CopyVar()
{
    CPrjData* prj = GetPrjData();
    CPrjVarList* vars = LstVars();
    const CPrjVar* var = SelVar();
    if (!prj || !vars || !var || m_var->GetKind() != 0)
        return;
    // The copy is named Kopie_ with the lowest free three-digit number.
    std::unique_ptr<CPrjVar> copy = var->Clone(LstFreeVarName(*vars, "Kopie_"));
    // A refused copy is freed by the list, with its data.
    if (prj->InsVar(std::move(copy)) < 0)
        return;
    prj->SetModified(true);
    m_var->Refresh();
    Sync();
}

void CViewLstCore::DeleteVar()
{
    CPrjVar* var = SelVar();
    CPrjVarList* vars = LstVars();
    const CPrjData* prj = GetPrjData();
    // Only own variables can be deleted; nothing is done without a selected variable.
    if (!var || !vars || m_var->GetKind() != 0)
        return;
    // Text rows and recipe values point at the variable: it stays.
    const CPrjRcpTxtList* rcps = prj->GetRcpTxtList();
    if (var->GetUseCount() > 0 || (rcps && rcps->UsesVar(var))) {
        ShowMessageText(fixedmsg::kVarInUse);
        return;
    }
    vars->Delete(var);
    GetPrjData()->SetModified(true);
    m_var->Refresh();
    Sync();
}

void CViewLstCore::EditVar()
{
    CDlgRunner& dialogs = m_core.GetDlgRunner();
    if (m_mode != kModeVars || m_selRow < 0)
        return;
    if (m_var->GetKind() == 2) {
        // For driver codes the selected index goes to the driver dialog; this path returns without
        // a Sync.
        dialogs.RunDrvVar(GetSelIndex());
        return;
    }
    CPrjVar* var = SelVar();
    if (!var)
        return;
    // An internal variable whose editable flag is clear gets a message box instead of the dialog.
    if (m_var->GetKind() == 1 && (var->GetFlags() & kLstIntVarEditable) == 0) {
        MsgBoxOk(fixedmsg::kIntVarNotEditable);
        return;
    }
    if (dialogs.RunVar(*var, CDlgRunner::kVarExisting))
        m_var->RefreshRow(GetSelIndex(), m_selRow);
    Sync();
}

void CViewLstCore::ChangeValue()
{
    CSpsPar* sps = GetSpsPar();
    // The selected row is the index of the PLC item, checked against the item count.
    if (m_mode != kModePlcArea || !sps || m_selRow < 0 || m_selRow >= sps->GetItems().GetCount())
        return;
    CDrvParItem& item = *sps->GetItems().ItemAt(m_selRow);
    const std::optional<uint16_t> value = m_core.GetDlgRunner().RunValue(item);
    // A cancelled dialog or an unchanged value leaves both the simulator and the item as they are.
    if (!value || *value == item.GetValue())
        return;
    // The simulator's word is written before the item's value, so both hold the new value before
    // the row is redrawn.
    WriteSimWord(item.GetNumber(), *value);
    item.SetValue(*value);
    m_wordBits->RefreshRow(m_selRow);
    Sync();
}

bool CViewLstCore::SimRunning() const
{
    const CPrjMgr* mgr = m_core.GetPrjMgr();
    // Without a project manager the simulation counts as stopped.
    return mgr && mgr->Sim().IsSimRunning();
}

void CViewLstCore::WriteSimWord(uint16_t wordNo, uint16_t value)
{
    if (CPrjMgr* mgr = m_core.GetPrjMgr())
        mgr->Sim().SetSimWord(wordNo, value);
}

} // namespace orv
