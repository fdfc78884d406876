// The checks and mappings of the small option and editing dialogs.
#include "workspace/forms/OptionForms.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/MessageBoxes.h"
#include "model/core/ProgramIni.h"
#include "model/core/UiServices.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/VarType.h"
#include "workspace/forms/ValueCodec.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/FrameWindow.h"

#include <array>
#include <filesystem>

namespace orv {

namespace {

// The order matches the combo's entries, so a format index 0, 1 or 2 picks BIN, HEX or DEC here.
constexpr ValueFmt kValueFmts[] = {ValueFmt::Bin, ValueFmt::Hex, ValueFmt::Dec};

// Whether a variable the project file writes with its PLC span is there.
bool HoldsDWordVar(const CPrjData& prj)
{
    // A project without a variable list counts as holding no double-word variable; the loop
    // condition stops before the first access.
    const CPrjVarList* vars = prj.GetVarList();
    for (int i = 0; vars && i < vars->GetCount(); ++i)
        if (vartype::IsTwoWordBin(vars->VarAt(i)->GetType()))
            return true;
    return false;
}

// A number typed into a dialog, within its range; nothing after the range
// message.
std::optional<int> ReadTypedNumber(std::string_view text, int lo, int hi)
{
    // The range is inclusive at both ends; text that does not read as a decimal number gets the
    // same message as a value out of range.
    const std::optional<int> value = ReadValue(ValueFmt::Dec, text);
    if (!value || *value < lo || *value > hi) {
        ShowMessage(msg::kEingabewertMussZwischenUndLiegen, lo, hi);
        return std::nullopt;
    }
    return value;
}

// Priority and its radio.
struct PrioRadioRow {
    uint8_t prio;
    int radio;
};
// Read both ways: PrioRadio maps a priority to its radio and Ok maps a radio back, so a priority
// missing from the table gives radio 0 and a radio missing from it keeps the priority.
constexpr std::array<PrioRadioRow, 3> kPrioRadios{{
    {CMsgTxt::PrioInfo, CDlgMsgOptForm::kIdInfo},
    {CMsgTxt::PrioWarning, CDlgMsgOptForm::kIdWarning},
    {CMsgTxt::PrioFault, CDlgMsgOptForm::kIdFault},
}};

// The language dialog's radios read the three catalogue texts from German on.
constexpr uint32_t kLangTextGerman = msg::kDeutsch;

} // namespace

// --- Value ----------------------------------------------------------------

int CDlgValueForm::IndexOfSimFmt(uint8_t flags)
{
    // Bits are tested from the lowest, so the first set one wins: flags 3 give 0 (BIN), flags 6
    // give 1 (HEX), and flags 0 or 4 give 2 (DEC).
    if ((flags & 1) != 0)
        return 0;
    if ((flags & 2) != 0)
        return 1;
    return 2;
}

// m_text's initializer reads m_fmt, so m_fmt must stay declared before m_text in the class.
CDlgValueForm::CDlgValueForm(uint16_t value, uint8_t simFmt)
    : m_fmt(IndexOfSimFmt(simFmt)), m_text(FormatValue(kValueFmts[m_fmt], value))
{}

void CDlgValueForm::SetFormat(int index)
{
    // The text is converted from the old format before m_fmt changes, since the conversion needs
    // both formats; an unchanged or unknown index leaves the text as typed.
    if (index == m_fmt || index < 0 || index > 2)
        return;
    m_text = ConvertValueText(kValueFmts[m_fmt], kValueFmts[index], m_text);
    m_fmt = index;
}

std::optional<uint16_t> CDlgValueForm::Ok() const
{
    const std::optional<int> value = ReadValue(kValueFmts[m_fmt], m_text);
    // The cast to 16 bits happens only after the range check, so no typed value wraps.
    if (!value || *value < kWordValueMin || *value > kWordValueMax) {
        ShowMessage(msg::kEingabewertMussZwischenUndLiegen, kWordValueMin, kWordValueMax);
        return std::nullopt;
    }
    return static_cast<uint16_t>(*value);
}

// --- Serial ports ---------------------------------------------------------

int CPrjMgrPorts::GetLinkPort() const
{
    return m_mgr.Workspace().Env().linkCom;
}
int CPrjMgrPorts::GetSimPort() const
{
    return m_mgr.Workspace().Env().simCom;
}
void CPrjMgrPorts::SetLinkPort(int index)
{
    // Each index is stored in the width of its environment field, unsigned for the link port and
    // signed for the simulation port.
    m_mgr.Workspace().Env().linkCom = static_cast<uint16_t>(index);
}
void CPrjMgrPorts::SetSimPort(int index)
{
    m_mgr.Workspace().Env().simCom = static_cast<int16_t>(index);
}

CDlgComPortsForm::CDlgComPortsForm(IComPorts* ports) : m_ports(ports)
{
    // Without ports both indexes keep their initial 0.
    if (m_ports != nullptr) {
        m_link = m_ports->GetLinkPort();
        m_sim = m_ports->GetSimPort();
    }
}

void CDlgComPortsForm::Ok()
{
    if (m_ports == nullptr)
        return;
    m_ports->SetLinkPort(m_link);
    m_ports->SetSimPort(m_sim);
}

// --- Language -------------------------------------------------------------

CDlgLangForm::CDlgLangForm(CFrameState& frame, IFrameWindow* window, IViewTree* tree)
    : m_frame(frame), m_window(window), m_tree(tree)
{}

bool CDlgLangForm::HasAction(int id)
{
    // The other radios up to kIdLast only show their template text.
    return id == kIdGerman || id == kIdEnglish || id == kIdFrench;
}

int CDlgLangForm::CheckedId() const
{
    // Any language id other than English or French checks the German radio.
    switch (m_frame.GetLangId()) {
    case kLangEnglish:
        return kIdEnglish;
    case kLangFrench:
        return kIdFrench;
    default:
        return kIdGerman;
    }
}

std::string CDlgLangForm::Caption() const
{
    const char* text = FindLangText(msg::kOptionenSprachauswahl, m_frame.GetLangId());
    return text != nullptr ? text : "";
}

std::string CDlgLangForm::RadioText(int id) const
{
    // The radio texts are read at consecutive catalogue ids from kLangTextGerman: English reads
    // the German id plus 1, French plus 2.
    const int slot = id == kIdGerman ? 0 : id == kIdEnglish ? 1 : id == kIdFrench ? 2 : -1;
    if (slot < 0)
        return "";
    const char* text = FindLangText(kLangTextGerman + static_cast<uint32_t>(slot), m_frame.GetLangId());
    return text != nullptr ? text : "";
}

void CDlgLangForm::Choose(int id)
{
    // Only the language id changes: the menus, the title, the log and the tree are left alone.
    if (id == kIdFrench) {
        // The menus have no French texts; they stay as they are.
        m_frame.SetLangId(kLangFrench);
        return;
    }
    if (id != kIdGerman && id != kIdEnglish)
        return;
    // The language is set before the menus and the title are rebuilt, so that they read the new
    // texts.
    m_frame.SetLangId(id == kIdGerman ? kLangGerman : kLangEnglish);
    if (m_window != nullptr) {
        m_window->RebuildMenuTexts();
        m_window->UpdateTitle();
    }
    // In source-edit mode the log view holds the project source, which the
    // next save writes back: emptying it would empty the source.
    if (!m_frame.IsSourceEditMode())
        GetUiServices().ClearLog();
    if (m_tree == nullptr)
        return;
    // A loaded project keeps its file name on the root and its menus.
    if ((m_frame.GetStateFlags() & CFrameState::kStateProjectLoaded) != 0)
        m_tree->RebuildTree(std::filesystem::path(m_frame.GetPrjPath()).filename().string());
    else
        m_tree->BuildTree();
}

// --- Program and project options -----------------------------------------

bool CDlgPrgOptForm::Ticked() const
{
    // Only a stored 1 counts as ticked; any other value reads as unticked.
    return ReadGuiKey(GuiKey::FifoWarn) == 1;
}

void CDlgPrgOptForm::Ok(bool ticked) const
{
    WriteGuiKey(GuiKey::FifoWarn, ticked ? 1 : 0);
}

CDlgPrjOptForm::CDlgPrjOptForm(CPrjData& prj, PanelKind kind) : m_prj(prj), m_enabled(kind == PanelKind::Plus) {}

bool CDlgPrjOptForm::Ticked() const
{
    return m_prj.GetDWordVars() == 1;
}

void CDlgPrjOptForm::Ok(bool ticked)
{
    const uint8_t value = ticked ? 1 : 0;
    // On a panel other than "plus", or when the value is unchanged, nothing is written and the
    // project stays unmodified.
    if (!m_enabled || value == m_prj.GetDWordVars())
        return;
    m_prj.SetDWordVars(value);
    m_prj.SetModified(true);
    // Taken all the same: a scaled double-word variable can only be made
    // while the option is on.
    if (ticked && !HoldsDWordVar(m_prj))
        ShowMessageText(fixedmsg::kAsIs, fixedmsg::kDWordOptionNotHeld);
}

// --- Message text options -------------------------------------------------

CDlgMsgOptForm::CDlgMsgOptForm(CMsgTxt& text, CPrjData* prj, PanelKind kind)
    : m_text(text), m_prj(prj), m_midi(kind == PanelKind::Midi)
{}

int CDlgMsgOptForm::PrioRadio() const
{
    for (const PrioRadioRow& row : kPrioRadios) {
        if (row.prio == m_text.GetPrio())
            return row.radio;
    }
    return 0;
}

int CDlgMsgOptForm::DelModeRadio() const
{
    const int mode = m_text.GetDelMode();
    // Delete mode m maps to radio kIdDelMode1 + m - 1, so mode 3 gives 1955; a mode outside 1..5
    // gives 0.
    return mode >= 1 && mode <= kDelModes ? kIdDelMode1 + mode - 1 : 0;
}

bool CDlgMsgOptForm::Alarm() const
{
    return m_text.IsAlarm() != 0;
}

bool CDlgMsgOptForm::DelModeEnabled(int mode) const
{
    if (mode < 1 || mode > kDelModes)
        return false;
    // Modes 1 to 4 are always allowed; a negative text number marks the list's template entry.
    return mode < kDelModes || m_midi || m_text.GetNum() < 0;
}

void CDlgMsgOptForm::Ok(int prioRadio, int delModeRadio, bool alarm)
{
    // The current values are the starting point, so a radio missing from the table leaves its
    // value unchanged.
    uint8_t prio = m_text.GetPrio();
    for (const PrioRadioRow& row : kPrioRadios) {
        if (row.radio == prioRadio)
            prio = row.prio;
    }
    uint8_t mode = m_text.GetDelMode();
    // Radio 0 gives mode -1952, which DelModeEnabled refuses, so the mode is kept; radio 1957
    // gives mode 5, which is taken only where mode 5 is allowed.
    const int modeOfRadio = delModeRadio - kIdDelMode1 + 1;
    if (DelModeEnabled(modeOfRadio))
        mode = static_cast<uint8_t>(modeOfRadio);
    // The box is greyed on other panels, where it cannot change the flag.
    const uint8_t alarmFlag = m_midi ? (alarm ? 1 : 0) : m_text.IsAlarm();
    // If nothing differs, the setters are not called and the project is not marked modified.
    if (prio == m_text.GetPrio() && mode == m_text.GetDelMode() && alarmFlag == m_text.IsAlarm())
        return;
    m_text.SetPrio(prio);
    m_text.SetDelMode(mode);
    m_text.SetAlarm(alarmFlag);
    if (m_prj != nullptr)
        m_prj->SetModified(true);
}

// --- Renumber and rename --------------------------------------------------

CDlgRenumberForm::CDlgRenumberForm(int mode, std::optional<Nums> start) : m_mode(mode)
{
    // Only the text renumber starts with numbers filled in; every other mode starts with empty
    // edits, which Ok refuses until the user types.
    if (mode == CDlgRunner::kRenumberTexts && start) {
        from = FormatText("%d", start->from);
        to = FormatText("%d", start->to);
        target = FormatText("%d", start->target);
    }
}

const char* CDlgRenumberForm::Caption() const
{
    return m_mode == CDlgRunner::kRenumberCopyRow ? "Kopieren" : "Umnummerieren";
}

std::optional<CDlgRenumberForm::Nums> CDlgRenumberForm::Ok() const
{
    // The callers check each number against their own list's range.
    constexpr int kLo = -32768;
    constexpr int kHi = 32767;
    // The numbers are read in order, and the first one that fails shows its message and ends the
    // check, so at most one message appears.
    const auto f = ReadTypedNumber(from, kLo, kHi);
    if (!f)
        return std::nullopt;
    const auto t = ReadTypedNumber(to, kLo, kHi);
    if (!t)
        return std::nullopt;
    const auto g = ReadTypedNumber(target, kLo, kHi);
    if (!g)
        return std::nullopt;
    return Nums{*f, *t, *g};
}

CDlgRenameForm::CDlgRenameForm(uint16_t num, std::string_view nm)
    : number(FormatText("%u", static_cast<unsigned>(num))), name(nm)
{}

std::optional<CDlgRenameForm::Result> CDlgRenameForm::Ok() const
{
    // The name is passed on as typed; only the number is checked, and it is cast to 16 bits after
    // its range check.
    const auto n = ReadTypedNumber(number, 0, 65535);
    if (!n)
        return std::nullopt;
    return Result{static_cast<uint16_t>(*n), name};
}

} // namespace orv
