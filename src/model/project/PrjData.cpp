// The project root: builds a project's lists and built-in content and answers
// its panel constants; the newest live root is the current project.
#include "model/project/PrjData.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharDef.h"
#include "model/project/MsgTxt.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsPar.h"
#include "model/project/TextPool.h"
#include "model/project/TimeVal.h"
#include "model/project/TxtRow.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

constexpr uint16_t kCountMax = 0xFFFF;

// Roots alive, oldest first; the last one is the current project.
std::vector<CPrjData*>& LiveRoots()
{
    static std::vector<CPrjData*> roots;
    return roots;
}

// The labels of the company, customer, project, author, date and remarks,
// each with room below it to fill in.
std::string MakeDefaultDescr()
{
    // Each label is followed by two line breaks, so there is a blank line below it to write in;
    // the first label gets five breaks below it instead.
    const char* const nl = "\r\n";
    std::string text = nl;
    text += ResourceTXT(res::kFirma);
    for (int i = 0; i < 5; ++i)
        text += nl;
    for (uint16_t label = 13; label <= 17; ++label) {
        text += ResourceTXT(label);
        text += nl;
        text += nl;
    }
    return text;
}

// Saturates rather than wrapping: 0xFFFE becomes 0xFFFF and 0xFFFF stays 0xFFFF, so a changed
// counter can never wrap back to 0, which means unchanged.
uint16_t CountUp(uint16_t count)
{
    return count < kCountMax ? static_cast<uint16_t>(count + 1) : kCountMax;
}

// A negative index, or a slot that holds some other entry, counts as a refusal. The list then
// frees the entry through FreeItem, and the result is -1. A missing list or a null entry gives 0
// and allocates nothing.
template <class List, class Entry>
int AdoptInto(List* list, std::unique_ptr<Entry> entry)
{
    if (!list || !entry)
        return 0;
    const int index = list->Insert(entry.get());
    if (index >= 0 && list->At(index) == entry.get()) {
        entry.release();
        return index;
    }
    list->FreeItem(entry.release());
    return -1;
}

} // namespace

// The type and variant still hold their defaults of 14 and 0 here, so the body can look up the
// held row before any setter runs.
CPrjData::CPrjData(PrjBundle* owner)
    : m_owner(owner),
      m_prnInit("0D0A"),
      m_defDescr(MakeDefaultDescr()),
      m_textPool(std::make_unique<CTextPool>(16, 8)),
      m_vars(std::make_unique<CPrjVarList>(16, 4)),
      m_komVars(std::make_unique<CPrjKomVarList>(4, 1)),
      m_fwVars(std::make_unique<CPrjVarList>(8, 2)),
      m_opTxts(std::make_unique<CPrjOpTxtList>(16, 8)),
      m_mnus(std::make_unique<CPrjMnuList>(4, 2)),
      m_msgTxts(std::make_unique<CMsgTxtList>(16, 8)),
      m_rcpTxts(std::make_unique<CPrjRcpTxtList>(16, 8)),
      m_histTxts(std::make_unique<CHistTxtList>(16, 8)),
      m_opPrnTxts(std::make_unique<COpPrnTxtList>(16, 8)),
      m_msgPrnTxts(std::make_unique<CMsgPrnTxtList>(16, 8)),
      m_timers(std::make_unique<CTimerList>(4, 2)),
      m_charDefs(std::make_unique<CCharDefColl>(8, 4)),
      m_skActs(std::make_unique<CPrjSkActList>(8, 4)),
      m_skTxts(std::make_unique<CPrjSkTxtList>(8, 4))
{
    m_prnSubst.fill(' ');
    m_heldRow = FindHeldRow();
    for (int kind = 0; kind < kHlpKinds; ++kind)
        m_hlpTxts[static_cast<size_t>(kind)] = std::make_unique<CKindTxtList>(kind, 4, 8);
    // Pushed last, so a root becomes the current one only after all its lists exist.
    LiveRoots().push_back(this);
}

CPrjData::~CPrjData()
{
    FreeContent();
    auto& roots = LiveRoots();
    // This removes the root wherever it sits in the registry, so destroying roots out of order
    // still leaves the youngest survivor as the current one.
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

CPrjData* CPrjData::GetCurrent()
{
    const auto& roots = LiveRoots();
    return roots.empty() ? nullptr : roots.back();
}

// The order matters. Entries are freed before the built-in content is rebuilt. RestoreSettings
// runs after MakeIntVars, so its setters find the internal variables they write into.
void CPrjData::Clear()
{
    FreeContent();
    ResetDescr();
    MakeIntVars();
    // User characters are only built for panels whose row asks for them, and the system history
    // text only when the panel names a number for it.
    if (const PanelRow* row = HeldRow(); row && row->highUserChars)
        MakeDefChars();
    if (GetSysHistTxtNr() != 0)
        MakeSysHistTxt();
    RestoreSettings();
    SetModified(false);
    SetPath("");
}

void CPrjData::FreeContent()
{
    // Menu nodes count their operator texts and text rows their variables,
    // so the users go before what they use.
    m_mnus->FreeAllMnus();
    m_opTxts->FreeAllEntries();
    m_msgTxts->FreeAllEntries();
    m_rcpTxts->FreeAllEntries();
    m_histTxts->FreeAllEntries();
    for (auto& list : m_hlpTxts)
        list->FreeAllEntries();
    m_opPrnTxts->FreeAllEntries();
    m_msgPrnTxts->FreeAllEntries();
    m_timers->FreeAll();
    m_charDefs->FreeAll();
    // A softkey text releases the actions of its keys when it goes.
    m_skTxts->FreeAllSkTxt();
    m_skActs->FreeAllActs();
    m_vars->FreeAll();
    m_komVars->FreeAll();
    m_fwVars->FreeAll();
    m_textPool->FreeAll();
}

// These values match the member initialisers and the blank substitutions of the constructor, so a
// cleared project has the same settings as a newly built one. The message mode is left as it is.
void CPrjData::RestoreSettings()
{
    SetCycleTime(10);
    SetPrnStatusPos(0);
    SetDateMode(0);
    SetPrnIfc(0);
    SetPrnBaud(3);
    SetPrnParity(1);
    SetPrnDataBits(0);
    SetPrnStopBits(1);
    SetPrnHandshake(2);
    SetPrnDirection(0);
    SetRcpSize(0);
    SetDataSize(0);
    SetPrnTimeout(1);
    SetPrnInit("0D0A");
    for (int i = 0; i < kPrnSubsts; ++i)
        SetPrnSubst(i, ' ');
    SetDWordVars(0);
    SetVarDlgPreset(0);
    SetVarDlgPreset2(-1);
}

// For example, the path "abc" returns 4.
int CPrjData::SetPath(std::string_view path)
{
    m_path = path;
    return static_cast<int>(m_path.size()) + 1;
}

// Each of these setters stores the value and then copies it into the internal variables of the
// variable list. A setting changed here therefore reaches the panel like any other variable.
void CPrjData::SetCycleTime(uint16_t v)
{
    m_cycleTime = v;
    m_vars->SetCycleVars(v);
}

void CPrjData::SetPrnStatusPos(uint16_t v)
{
    m_prnStatusPos = v;
    m_vars->SetPrnStatusVar(v);
}

void CPrjData::SetDateMode(uint16_t v)
{
    m_dateMode = v;
    m_vars->SetDateModeVars(v);
}

void CPrjData::SetPrnIfc(uint8_t v)
{
    m_prnIfc = v;
    m_vars->SetPrnIfcVar(v);
}

void CPrjData::SetPrnBaud(uint8_t v)
{
    m_prnBaud = v;
    m_vars->SetPrnBaudVar(v);
}

void CPrjData::SetPrnParity(uint8_t v)
{
    m_prnParity = v;
    m_vars->SetPrnParityVar(v);
}

void CPrjData::SetPrnDataBits(uint8_t v)
{
    m_prnDataBits = v;
    m_vars->SetPrnDataBitsVar(v);
}

void CPrjData::SetPrnStopBits(uint8_t v)
{
    m_prnStopBits = v;
    m_vars->SetPrnStopBitsVar(v);
}

void CPrjData::SetPrnInit(std::string_view text)
{
    // A text longer than 16 characters is cut to its first 16; a shorter text is kept whole.
    m_prnInit = text.substr(0, kPrnInitMax);
}

void CPrjData::SetPrnSubst(int i, uint8_t c)
{
    if (i >= 0 && i < kPrnSubsts)
        m_prnSubst[static_cast<size_t>(i)] = c;
}

uint8_t CPrjData::GetPrnSubst(int i) const
{
    return i >= 0 && i < kPrnSubsts ? m_prnSubst[static_cast<size_t>(i)] : ' ';
}

int CPrjData::SetModified(bool modified)
{
    // A change raises both counters. Clearing only happens when the root itself counted a change,
    // so a root at 0 leaves a nonzero bundle counter untouched.
    if (modified) {
        m_modCount = CountUp(m_modCount);
        if (m_owner)
            m_owner->modCount = CountUp(m_owner->modCount);
    } else if (m_modCount != 0) {
        m_modCount = 0;
        if (m_owner)
            m_owner->modCount = 0;
    }
    return 0;
}

// The held row is looked up again, because every panel constant is read from the cached row rather
// than from the type.
void CPrjData::SetDevType(uint16_t type)
{
    m_devType = type;
    m_heldRow = FindHeldRow();
}

void CPrjData::SetVariant(uint16_t variant)
{
    m_variant = variant;
    m_heldRow = FindHeldRow();
}

// A code whose own row is a variant gives null, as an unknown code does. For example, type 47 with
// variant 0 gives the row of 47. With variant 1 it gives the row that PanelType derives for the
// variant.
const PanelRow* CPrjData::FindHeldRow() const
{
    const PanelRow* own = FindPanel(m_devType);
    if (!own || own->variant != 0)
        return nullptr;
    return m_variant == 0 ? own : GetPanel().Row();
}

// Without a held row, each constant getter returns a fixed fallback: here 2 rows, then 40 columns,
// 8 pixel rows, 4 variables, no history text and 127 softkey texts.
int CPrjData::GetTxtRows() const
{
    const PanelRow* row = HeldRow();
    return row ? row->rows : 2;
}

int CPrjData::GetDspWidth() const
{
    const PanelRow* row = HeldRow();
    return row ? row->columns : 40;
}

int CPrjData::GetCharRows() const
{
    const PanelRow* row = HeldRow();
    return row ? row->charRows : 8;
}

int CPrjData::GetMaxVarsPerRow() const
{
    const PanelRow* row = HeldRow();
    return row ? row->varsPerRow : 4;
}

int CPrjData::GetSysHistTxtNr() const
{
    const PanelRow* row = HeldRow();
    return row ? row->sysHistText : 0;
}

uint16_t CPrjData::GetMnuOptMask() const
{
    const PanelRow* row = HeldRow();
    return row ? row->menuOptions : 0x303F;
}

int CPrjData::GetMaxSkTxtNr() const
{
    const PanelRow* row = HeldRow();
    return row ? row->maxSoftkeyText : 127;
}

// Unlike the getters, this looks up any code directly, including a variant's own code, and needs
// no root.
const char* CPrjData::DevIdOf(uint16_t type)
{
    const PanelRow* row = FindPanel(type);
    return row ? row->configId : "";
}

CKindTxtList* CPrjData::GetHlpTxtList(int kind) const
{
    return kind >= 0 && kind < kHlpKinds ? m_hlpTxts[static_cast<size_t>(kind)].get() : nullptr;
}

int CPrjData::InsVar(std::unique_ptr<CPrjVar> var)
{
    return AdoptInto(m_vars.get(), std::move(var));
}
int CPrjData::InsFwVar(std::unique_ptr<CPrjVar> var)
{
    return AdoptInto(m_fwVars.get(), std::move(var));
}
int CPrjData::InsOpTxt(std::unique_ptr<CPrjOpTxt> entry)
{
    return AdoptInto(m_opTxts.get(), std::move(entry));
}
int CPrjData::InsMnu(std::unique_ptr<CPrjMnu> menu)
{
    return AdoptInto(m_mnus.get(), std::move(menu));
}
int CPrjData::InsMsgTxt(std::unique_ptr<CMsgTxt> entry)
{
    return AdoptInto(m_msgTxts.get(), std::move(entry));
}
int CPrjData::InsHistTxt(std::unique_ptr<CHistTxt> entry)
{
    return AdoptInto(m_histTxts.get(), std::move(entry));
}
// A kind outside 0..6 has no list, so AdoptInto returns 0 and the entry is released along with the
// unique_ptr.
int CPrjData::InsHlpTxt(int kind, std::unique_ptr<CKindTxt> entry)
{
    return AdoptInto(GetHlpTxtList(kind), std::move(entry));
}
int CPrjData::InsOpPrnTxt(std::unique_ptr<COpPrnTxt> entry)
{
    return AdoptInto(m_opPrnTxts.get(), std::move(entry));
}
int CPrjData::InsMsgPrnTxt(std::unique_ptr<CMsgPrnTxt> entry)
{
    return AdoptInto(m_msgPrnTxts.get(), std::move(entry));
}
int CPrjData::InsCharDef(std::unique_ptr<CCharDef> def)
{
    return AdoptInto(m_charDefs.get(), std::move(def));
}
int CPrjData::InsSkAct(std::unique_ptr<CPrjSkAct> act)
{
    return AdoptInto(m_skActs.get(), std::move(act));
}
int CPrjData::InsSkTxt(std::unique_ptr<CPrjSkTxt> entry)
{
    return AdoptInto(m_skTxts.get(), std::move(entry));
}

int CPrjData::InsTimer(std::unique_ptr<CPrjTimer> timer)
{
    // The pointer is taken before the move, because the unique_ptr is empty afterwards; once
    // adopted, the timer belongs to the list.
    const CPrjTimer* placed = timer.get();
    const int index = AdoptInto(m_timers.get(), std::move(timer));
    if (index < 0 || !placed)
        return index;
    // Only a variable of that name and of the C-string type is updated: its state text for the
    // timer's number becomes the timer's name, and its width is set to 16.
    CPrjVar* var = m_vars->FindByName("[Z022]");
    if (var && var->GetType() == vartype::kIntCString) {
        var->SetStateTxt(placed->GetNr(), placed->GetName().c_str());
        var->SetWidth(16);
    }
    return index;
}

void CPrjData::DelHistTxt(CHistTxt* entry)
{
    m_histTxts->DelEntry(entry);
}

void CPrjData::DelCharDef(CCharDef* def)
{
    m_charDefs->Delete(def);
}

// The help kinds are walked with any_of, so the stop at the first true result also holds inside
// that group. The variable, menu, timer, character and softkey lists are not visited.
template <class Fn>
void CPrjData::ForEachTextList(Fn fn) const
{
    // Stops at the first list for which fn gives true.
    (void)(fn(*m_opTxts) || fn(*m_msgTxts) || fn(*m_rcpTxts) || fn(*m_histTxts) ||
           std::any_of(m_hlpTxts.begin(), m_hlpTxts.end(), [&fn](const auto& list) { return fn(*list); }) ||
           fn(*m_opPrnTxts) || fn(*m_msgPrnTxts));
}

void CPrjData::ReplaceVar(CPrjVar* oldVar, CPrjVar* newVar)
{
    // Without the frame characters the rows would keep the old variable,
    // which is freed below.
    if (!oldVar || !newVar || !m_owner || !m_owner->charSet)
        return;
    // The request carries the old variable, the new one and the character set, so each text list
    // can redraw the fields it rewires.
    const VarReplaceReq req{oldVar, newVar, m_owner->charSet};
    ForEachTextList([&req](auto& list) {
        list.ReplaceVar(req);
        return false;
    });
    // When both pointers are the same, the rows are still rewritten and the widths recomputed, but
    // the list is left alone. Otherwise the old entry is deleted before the new one is inserted.
    if (oldVar != newVar) {
        m_vars->Delete(oldVar);
        m_vars->Insert(newVar);
    }
    CalcVarMaxWidths();
}

bool CPrjData::IsVarUsed(const CPrjVar* var) const
{
    if (!var)
        return false;
    bool used = false;
    // The flag holds the answer of the last list asked, and asking stops at the first list that
    // finds the variable beside others, so true survives.
    ForEachTextList([var, &used](const auto& list) {
        used = list.HasVarWithOthers(var);
        return used;
    });
    return used;
}

void CPrjData::CalcVarMaxWidths()
{
    // The variables first take the full display width, 40 on a panel without a row, and then each
    // text list narrows the widths for the rows that show them.
    m_vars->SetMaxWidths(static_cast<uint8_t>(GetDspWidth()));
    ForEachTextList([](auto& list) {
        list.FitVarWidths();
        return false;
    });
}

void CPrjData::SetCurVar(std::string_view name)
{
    m_vars->SetCurByName(name);
}

void CPrjData::BindVarItems()
{
    if (!m_owner || !m_owner->spsPar)
        return;
    // The old masks are cleared first, so items whose variables are gone or have moved lose their
    // marks before the current variables set theirs.
    m_owner->spsPar->ClearItemMasks();
    m_vars->MarkPlcBits(&m_owner->spsPar->GetItems());
}

void CPrjData::BindMsgItems()
{
    if (!m_owner || !m_owner->spsPar)
        return;
    // The message bits are cleared in the same way before the message texts mark theirs again,
    // using this root and the owner's parameters.
    m_owner->spsPar->ClearItemBits();
    m_msgTxts->MarkMsgBits(MsgBitReq{this, m_owner->spsPar});
}

} // namespace orv
