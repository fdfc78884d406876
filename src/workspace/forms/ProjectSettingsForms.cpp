// The checks and mappings of the project's settings dialogs; every stored
// value stays inside what the project source takes back.
#include "workspace/forms/ProjectSettingsForms.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvParColl.h"
#include "model/project/Mnu.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "source/reader/SrcRules.h"
#include "workspace/forms/EditNumber.h"
#include "workspace/forms/ValueCodec.h"
#include "workspace/forms/VarAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <cstdio>

namespace orv {

namespace {

// The first data word the panel may place a variable block on; below it lie
// the driver's own words.
constexpr uint16_t kFirstBlockWord = 30;
// The last first word of the clock/date block the project source takes.
constexpr uint16_t kLastDateTimeWord = 252;
// The last data word the printer status may take once the typed low part is joined to its block;
// Ok refuses a joined word above it.
constexpr uint16_t kLastPrnStatusWord = 254;
// The largest low part the status edit accepts, checked before the part is joined into a word
// number.
constexpr uint16_t kPrnStatusShownMax = 254;
// The clock/date block spans this many consecutive data words, and CheckWords checks each of them.
constexpr int kDateTimeWords = 4;
// Handshake, direction and time-out as a PRMODE without them reads back.
constexpr uint16_t kPrnLineHeld = 1;

// PLC types whose low edit ranges 0..15 in LowRange and whose high edit is enabled.
bool IsBitBlockType(uint16_t t)
{
    return t == 0 || t == 1 || t == 3 || t == 4;
}
// PLC types whose low range is doubled in LowRange and whose low part Validate accepts only when
// even.
bool IsDoubledType(uint16_t t)
{
    return t == 24 || t == 35 || t == 36 || t == 39;
}

const CSpsPar* SpsOf(const CPrjData* prj)
{
    // Null when either the project or its owner is missing; callers then skip every address check.
    return prj != nullptr && prj->GetOwner() != nullptr ? prj->GetOwner()->spsPar : nullptr;
}

// The variable occupies the data word.
bool VarOnWord(const CPrjVar& var, int word)
{
    // The range is half-open: a variable at 40 with 4 words covers 40..43 and not 44.
    return var.GetAdr() <= word && word < var.GetAdr() + var.WordCount();
}

// Every variable on the word, in the variable and the interface list, is
// one of the clock/date variables, and there is at least one.
bool OnlyClockVarsOn(const CPrjData& prj, int word)
{
    const std::string_view allowed[] = {"[Z24]", ResourceTXT(res::kDatum), ResourceTXT(res::kUhrzeit)};
    int found = 0;
    // Both lists are searched; a null list is skipped by the loop condition.
    const std::array<const CPrjVarList*, 2> lists{prj.GetVarList(), prj.GetKomVarList()};
    for (const CPrjVarList* list : lists) {
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            const CPrjVar* var = list->VarAt(i);
            if (!VarOnWord(*var, word))
                continue;
            // Any other variable on the word makes it occupied, and the search ends at once.
            if (std::find(std::begin(allowed), std::end(allowed), var->GetName()) == std::end(allowed))
                return false;
            ++found;
        }
    }
    // A used word with no variable from either list on it counts as occupied.
    return found > 0;
}

// A replacement byte of up to two hexadecimal digits in either case; an
// empty field holds 0.
uint8_t SubstByteOf(std::string_view text)
{
    unsigned value = 0;
    // Only the first two characters count: "1F7" gives 0x1F.
    for (char c : text.substr(0, 2)) {
        // Lower-case letters are upper-cased before the subtraction, so 'a' gives 10 like 'A'.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c)) != 0
                              ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                              : -1;
        // One non-hex character among the first two makes the whole byte 0: "G1" and "1G" both
        // give 0.
        if (digit < 0)
            return 0;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Two hex digits reach at most 0xFF, so the cast drops no bits.
    return static_cast<uint8_t>(value);
}

// Upper-cases every character and does not check that it is a hex digit.
std::string UpperHex(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string CtrlVarName(int i)
{
    // With kCtrlVarFirst 76 this yields "[Z076]" for i 0 up to "[Z083]" for i 7.
    return FormatText("[Z%03d]", CDlgPrnParForm::kCtrlVarFirst + i);
}

// The project's own variable, else the firmware's, which the project file
// writes and reads as well.
CPrjIntVarHex* CtrlVar(const CPrjData& prj, int i)
{
    const std::string name = CtrlVarName(i);
    CPrjVar* var = prj.GetVarList()->FindByName(name);
    if (var == nullptr && prj.GetFwVarList() != nullptr)
        var = prj.GetFwVarList()->FindByName(name);
    // A variable of another class casts to null, so callers treat it like a missing one.
    return dynamic_cast<CPrjIntVarHex*>(var);
}

} // namespace

// --- Address split --------------------------------------------------------

AdrParts SplitWordNo(const CSpsPar& sps, uint16_t wordNo)
{
    const VarTypedAdr typed = CVarAddress::Typed(sps, wordNo, -1);
    return {static_cast<uint16_t>(typed.block), static_cast<uint16_t>(typed.word)};
}

int64_t WordOfParts(const CSpsPar& sps, AdrParts parts)
{
    return CVarAddress::WordNo(sps, CVarAddress::JoinAdr(sps.GetSpsType(), parts.high, parts.low));
}

std::string AdrText(const CSpsPar& sps, uint16_t wordNo)
{
    return CVarAddress::AdrText(sps.GetSpsType(), CVarAddress::SpsAdr(sps, wordNo));
}

uint16_t BlockWordOf(const CPrjVar& blockVar)
{
    return blockVar.GetAdr() > 0 ? static_cast<uint16_t>(blockVar.GetAdr()) : 0;
}

void MoveIfcBlock(CPrjData& prj, CPrjVar& blockVar, uint16_t word, bool dateTime)
{
    // The group variable's catalogue name depends on the block: the date for the clock block, the
    // recipe number otherwise.
    const uint16_t groupName = dateTime ? res::kDatum : res::kRezeptnummerIST;
    const CPrjVar* group = prj.GetKomVarList()->FindByName(std::string_view(ResourceTXT(groupName)));
    // Read before SetAdr, because the rebuild needs the block's previous first word; a missing
    // group gives 0.
    const auto oldFirst = static_cast<uint16_t>(group != nullptr ? group->GetAdr() : 0);
    blockVar.SetAdr(static_cast<int16_t>(word));
    // The interface variables are rebuilt at the new word, given the old one.
    if (dateTime)
        prj.MakeDateTimeVars(word, oldFirst);
    else
        prj.MakeRcpNumVars(word, oldFirst);
}

// --- Times ------------------------------------------------------------------

CDlgTimesForm::CDlgTimesForm(CPrjData* prj, std::function<std::tm()> clock, std::string dwCaption, PanelKind kind)
    : m_prj(prj), m_clock(std::move(clock)), m_dwCaption(std::move(dwCaption)), m_kind(kind)
{
    // Load fills the public fields and takes the snapshots Apply compares against.
    Load();
}

const CSpsPar* CDlgTimesForm::Sps() const
{
    return SpsOf(m_prj);
}

uint16_t CDlgTimesForm::SpsType() const
{
    // Without a PLC the type reads 0, which IsBitBlockType counts as a bit block type, so
    // HighEnabled is then true.
    return Sps() != nullptr ? Sps()->GetSpsType() : 0;
}

void CDlgTimesForm::Load()
{
    if (m_prj != nullptr) {
        roll = static_cast<int16_t>(m_prj->GetCycleTime());
        dateMode = m_prj->GetDateMode();
        // Without the "[Z24]" variable or a PLC, adr keeps its previous value.
        const CPrjVar* clockVar = m_prj->GetVarList()->FindByName(std::string_view("[Z24]"));
        if (clockVar != nullptr && Sps() != nullptr)
            adr = SplitWordNo(*Sps(), BlockWordOf(*clockVar));
    }
    // Snapshots of the loaded values; Apply stores nothing while all three still match.
    m_roll0 = roll;
    m_adr0 = adr;
    m_dateMode0 = dateMode;
    m_failed = Field::None;
}

std::string CDlgTimesForm::DateText(int mode) const
{
    // Without a clock every field is 0, so the EU text reads "00.01.00"; tm_year counts from 1900,
    // so 124 shows as 24.
    const std::tm now = m_clock ? m_clock() : std::tm{};
    const int day = now.tm_mday;
    const int month = now.tm_mon + 1;
    const int year = now.tm_year % 100;
    // Any mode other than 1 or 2 shows the EU form.
    switch (mode) {
    case 1:
        return FormatText("US  %02d/%02d/%02d", month, day, year);
    case 2:
        return FormatText("MIL %02d-%02d-%02d", year, month, day);
    default:
        return FormatText("EU  %02d.%02d.%02d", day, month, year);
    }
}

bool CDlgTimesForm::HighEnabled() const
{
    return IsBitBlockType(SpsType());
}

bool CDlgTimesForm::LowEnabled() const
{
    const PanelRow* panel = m_prj != nullptr ? FindPanel(m_prj->GetDevType()) : nullptr;
    // Mini panels never enable the low edit; otherwise it is enabled unless the panel's row says
    // it has no low clock address, and an unknown device type enables it.
    return m_kind != PanelKind::Mini && (panel == nullptr || panel->clockLowAdr);
}

bool CDlgTimesForm::DateModesEnabled() const
{
    return m_kind != PanelKind::Mini;
}

bool CDlgTimesForm::Ok()
{
    // Validate has already shown its message and set the failed field.
    if (!Validate())
        return false;
    // OK succeeds even when nothing changed; Apply's result only chooses the log line.
    LogAppend(kLogDebug, Apply() ? "DEBUG-> Zeiten changed !" : "DEBUG-> Zeiten NOT changed !");
    return true;
}

CDlgTimesForm::Range CDlgTimesForm::LowRange() const
{
    const CSpsPar* sps = Sps();
    if (sps == nullptr)
        return {0, UINT16_MAX};
    const uint16_t t = sps->GetSpsType();
    const int first = sps->GetFirstAdr();
    const int last = sps->GetLastAdr();
    if (IsBitBlockType(t))
        return {0, 15};
    // With first 0 and last 255 this gives 0..251 here, 0..254 for types 20 and 37, 0..504 for the
    // doubled types and 0..252 otherwise.
    if (t == 18 || t == 34)
        return {first, last - 4};
    if (t == 20 || t == 37)
        return {first, last - 1};
    if (IsDoubledType(t))
        return {2 * first, 2 * last - 6};
    return {first, last - 3};
}

bool CDlgTimesForm::Refuse(Field field, Range range)
{
    // Records the field and returns false, so callers can end with return Refuse(...).
    m_failed = field;
    ShowMessage(msg::kEingabewertMussZwischenUndLiegen, range.lo, range.hi);
    return false;
}

bool CDlgTimesForm::OkTyped(std::string_view rollText, std::string_view highText, std::string_view lowText)
{
    // An unreadable text gives an empty optional and counts as out of range.
    const auto within = [](const std::optional<long>& v, Range range) { return v && *v >= range.lo && *v <= range.hi; };
    constexpr Range kRollRange{1, 60};
    constexpr Range kPartRange{0, UINT16_MAX};
    const std::optional<long> typedRoll = ParseEditNumber(rollText);
    if (!within(typedRoll, kRollRange))
        return Refuse(Field::Roll, kRollRange);
    const std::optional<long> typedHigh = ParseEditNumber(highText);
    if (!within(typedHigh, kPartRange))
        return Refuse(Field::High, kPartRange);
    const std::optional<long> typedLow = ParseEditNumber(lowText);
    // Every low part must fit 16 bits; PLC type 45 skips LowRange here because Validate checks the
    // joined address instead. The message names LowRange even when only the 16-bit check failed.
    if (!within(typedLow, kPartRange) ||
        (Sps() != nullptr && Sps()->GetSpsType() != 45 && !within(typedLow, LowRange())))
        return Refuse(Field::Low, LowRange());
    // Each value has passed its range, so narrowing cannot wrap.
    roll = static_cast<int16_t>(*typedRoll);
    adr = {static_cast<uint16_t>(*typedHigh), static_cast<uint16_t>(*typedLow)};
    // Ok then runs the checks that need the joined address and the occupied words.
    return Ok();
}

bool CDlgTimesForm::Validate()
{
    // Clears a failure from an earlier attempt.
    m_failed = Field::None;
    // Repeated here for callers that set roll directly and call Ok without OkTyped.
    if (roll < 1 || roll > 60)
        return Refuse(Field::Roll, {1, 60});
    // A date format the panel's source cannot carry would be gone on reload.
    if (m_prj != nullptr && dateMode != m_dateMode0 && dateMode != 0 && DModeRefusal(m_prj->GetPanel()) != 0) {
        m_failed = Field::DateMode;
        ShowMessageText(fixedmsg::kDateModeNotHeld);
        return false;
    }
    const CSpsPar* sps = Sps();
    // Without a PLC the address is not checked.
    if (sps == nullptr)
        return true;
    const uint16_t t = sps->GetSpsType();
    const Range range = LowRange();
    // Type 45 stores low + 256 x high: the range holds for that address, not
    // for the low part alone.
    const int64_t checked = t == 45 ? CVarAddress::JoinAdr(t, adr.high, adr.low) : adr.low;
    // On type 45, high 1 and low 10 are checked as 266; on other types only the low part is
    // checked.
    if (checked < range.lo || checked > range.hi) {
        LogAppend(kLogDebug, "CDlgTimes Range Not VALID !");
        return Refuse(Field::Low, range);
    }
    LogAppend(kLogDebug, "CDlgTimes Range VALID !");
    // For doubled types a low part of 7 is refused, 8 passes.
    if (IsDoubledType(t) && adr.low % 2 != 0) {
        m_failed = Field::Low;
        ShowMessage(msg::kVariableDiesesFormatsNurAuf);
        return false;
    }
    const int64_t index = WordOfParts(*sps, adr);
    // Word 0 means no clock address and passes without the word checks.
    if (index == 0)
        return true;
    // Below word 30 lie the driver's words, and the message names the typed low part.
    if (index < kFirstBlockWord) {
        m_failed = Field::Low;
        ShowMessage(msg::kAddresseStehtNichtFuerVariable, std::to_string(adr.low));
        return false;
    }
    if (index > kLastDateTimeWord) {
        m_failed = Field::Low;
        ShowMessage(msg::kEingabewertMussZwischenUndLiegen, kFirstBlockWord, kLastDateTimeWord);
        return false;
    }
    // The index lies between 30 and 252 here, so it fits 16 bits.
    return CheckWords(static_cast<uint16_t>(index));
}

bool CDlgTimesForm::CheckWords(uint16_t first)
{
    // Only reached from Validate after the PLC was found, so Sps is not null.
    const CSpsPar& sps = *Sps();
    bool msgWord = false;
    for (int k = 0; k < kDateTimeWords; ++k) {
        const auto word = static_cast<uint16_t>(first + k);
        const CDrvParItem* item = sps.GetItems().FindItem(word);
        // A word with no driver item is refused. A message word passes but triggers a notice, and
        // a used word passes only when just the clock variables sit on it, so the block can stay
        // where it is.
        bool free = item != nullptr;
        if (item != nullptr && item->GetKind() == CDrvParItem::KindMsg)
            msgWord = true;
        else if (item != nullptr && item->IsUsed())
            free = OnlyClockVarsOn(*m_prj, word);
        if (!free) {
            m_failed = Field::Low;
            ShowMessage(msg::kAddresseStehtNichtFuerVariable, AdrText(sps, word));
            return false;
        }
    }
    // The notice comes after all four words passed and does not stop the OK.
    if (msgWord)
        ShowMessage(msg::kAngelegteVariableBenutztMeldewort);
    return true;
}

bool CDlgTimesForm::Apply()
{
    // Without a project or a change nothing is stored and the project stays unmodified.
    if (m_prj == nullptr || (roll == m_roll0 && dateMode == m_dateMode0 && adr == m_adr0))
        return false;
    // Roll and date mode are written together even when only one of them changed.
    m_prj->SetCycleTime(static_cast<uint16_t>(roll));
    m_prj->SetDateMode(dateMode);
    CPrjVar* clockVar = m_prj->GetVarList()->FindByName(std::string_view("[Z24]"));
    // The block moves only when the typed address differs from the loaded one.
    if (clockVar != nullptr && Sps() != nullptr && !(adr == m_adr0)) {
        MoveIfcBlock(*m_prj, *clockVar, static_cast<uint16_t>(WordOfParts(*Sps(), adr)), true);
    }
    m_prj->SetModified(true);
    // New snapshots, so a second OK without edits stores nothing.
    m_roll0 = roll;
    m_adr0 = adr;
    m_dateMode0 = dateMode;
    return true;
}

// --- Printer parameters -------------------------------------------------------

CDlgPrnParForm::Layout CDlgPrnParForm::LayoutOf(uint16_t devType)
{
    Layout layout;
    const PanelRow* panel = FindPanel(devType);
    // Only F118-family panels disable the TTY choice; an unknown device keeps it enabled.
    layout.ttyEnabled = panel == nullptr || panel->family != Family::F118;
    // An unknown device hides both the status and the replacement groups.
    layout.statusShown = panel != nullptr && panel->printerStatus;
    layout.substShown = panel != nullptr && panel->printerSubst;
    // With the replacement group shown the time-out edit takes 3 characters; otherwise it has no
    // limit.
    layout.timeoutLen = layout.substShown ? 3 : 0;
    return layout;
}

CDlgPrnParForm::CDlgPrnParForm(CPrjData* prj) : m_prj(prj)
{
    Load();
}

void CDlgPrnParForm::Load()
{
    m_layout = LayoutOf(m_prj != nullptr ? m_prj->GetDevType() : 0);
    if (m_prj != nullptr) {
        const CPrjData& p = *m_prj;
        // The braces fill Values in its member order: interface, handshake, baud, parity, data
        // bits, stop bits, direction.
        values = {p.GetPrnIfc(),      p.GetPrnHandshake(), p.GetPrnBaud(),     p.GetPrnParity(),
                  p.GetPrnDataBits(), p.GetPrnStopBits(),  p.GetPrnDirection()};
        m_statusWord0 = p.GetPrnStatusPos();
        const CSpsPar* sps = SpsOf(m_prj);
        // Without a PLC the word number itself is the low part, with high 0.
        m_statusAdr0 = sps != nullptr ? SplitWordNo(*sps, m_statusWord0) : AdrParts{0, m_statusWord0};
        // The edit shows only the low part; Ok joins the typed low part to the loaded high part.
        status = std::to_string(m_statusAdr0.low);
        timeout = std::to_string(p.GetPrnTimeout());
        // The five-field PRMODE reads handshake, direction and time-out back
        // as 1: the dialog shows what the file will hold.
        const PanelType panel = p.GetPanel();
        if (PrModeRefusal(panel) == 0 && !PrModeHasLineFields(panel)) {
            values.handshake = kPrnLineHeld;
            values.direction = kPrnLineHeld;
            timeout = std::to_string(kPrnLineHeld);
        }
        // A longer stored init string shows cut to kPrnInitMax characters.
        init = p.GetPrnInit().substr(0, CPrjData::kPrnInitMax);
        // Both hidden groups hold the project's values, so that storing them
        // changes nothing.
        for (int i = 0; i < 8; ++i) {
            // Each byte shows as two upper-case hex digits: 10 shows as "0A".
            subst[i] = FormatText("%02X", p.GetPrnSubst(i));
            const CPrjIntVarHex* var = CtrlVar(p, i);
            // A missing control variable shows as empty; CtrlHeld refuses an edit of that field.
            ctrl[i] = var != nullptr ? var->GetHexText() : "";
        }
    }
    // Snapshots taken after the PRMODE adjustment, so Changed and FileHolds compare against what
    // the dialog showed.
    m_values0 = values;
    m_status0 = status;
    m_timeout0 = timeout;
    m_init0 = init;
    m_subst0 = subst;
    m_ctrl0 = ctrl;
    // 0 means no field failed.
    m_failed = 0;
}

bool CDlgPrnParForm::Changed() const
{
    // Texts are compared as typed, so "0a" against a loaded "0A" counts as a change.
    return !(values == m_values0) || status != m_status0 || timeout != m_timeout0 || init != m_init0 ||
           subst != m_subst0 || ctrl != m_ctrl0;
}

bool CDlgPrnParForm::Ok()
{
    m_failed = 0;
    const CSpsPar* sps = SpsOf(m_prj);
    // Without a project or a PLC, OK succeeds and nothing is stored.
    if (m_prj == nullptr || sps == nullptr)
        return true;
    // The status address is only checked where its edit is shown; a hidden
    // field keeps the project's value and never blocks OK.
    uint16_t statusWord = m_statusWord0;
    // An unchanged status text is not checked again and keeps the loaded word.
    if (m_layout.statusShown && status != m_status0) {
        const std::optional<int> shown = ReadValue(ValueFmt::Dec, status);
        if (!shown || *shown < 0 || *shown > kPrnStatusShownMax) {
            m_failed = kIdStatus;
            ShowMessage(msg::kEingabewertMussZwischenUndLiegen, 0, kPrnStatusShownMax);
            return false;
        }
        const int64_t word = WordOfParts(*sps, {m_statusAdr0.high, static_cast<uint16_t>(*shown)});
        // A joined word of 0 means no status word and passes the range check.
        if (word != 0 && (word < kFirstBlockWord || word > kLastPrnStatusWord)) {
            m_failed = kIdStatus;
            ShowMessage(msg::kEingabewertMussZwischenUndLiegen, kFirstBlockWord, kLastPrnStatusWord);
            return false;
        }
        // The word is 0 or within 30..254 here, so it fits 16 bits.
        statusWord = static_cast<uint16_t>(word);
    }
    // The time-out is checked on every OK, even when it is hidden or unchanged.
    const std::optional<int> time = ReadValue(ValueFmt::Dec, timeout);
    if (!time || *time < kWordValueMin || *time > kWordValueMax) {
        m_failed = kIdTimeout;
        ShowMessage(msg::kEingabewertMussZwischenUndLiegen, kWordValueMin, kWordValueMax);
        return false;
    }
    // Each check shows its own message and sets the failed field before returning false.
    if (!FileHolds(*time) || !CtrlHeld())
        return false;
    // Without a change nothing is stored and the project is not marked modified.
    if (!Changed())
        return true;
    Store(statusWord, static_cast<uint16_t>(*time));
    LogAppend(kLogDebug, "PrnPar changed");
    return true;
}

bool CDlgPrnParForm::FileHolds(int time)
{
    // What the panel's project file cannot carry would be gone on reload: a
    // panel without PRMODE keeps none of the line, the five-field PRMODE
    // reads handshake, direction and time-out back as 1, and PRINIT is read
    // on the panels with printer characters only.
    constexpr uint16_t kHeld = kPrnLineHeld;
    const PanelType panel = m_prj->GetPanel();
    // Any radio or the time-out text counts as a change of the line.
    const bool lineChanged = !(values == m_values0) || timeout != m_timeout0;
    const char* reason = nullptr;
    // The first matching reason wins, so only one message shows.
    if (PrModeRefusal(panel) != 0 && lineChanged) {
        reason = fixedmsg::kPrnNotHeld;
        m_failed = kIdTimeout;
    } else if (PrModeRefusal(panel) == 0 && !PrModeHasLineFields(panel) &&
               ((values.handshake != m_values0.handshake && values.handshake != kHeld) ||
                (values.direction != m_values0.direction && values.direction != kHeld) ||
                (timeout != m_timeout0 && time != kHeld))) {
        reason = fixedmsg::kPrnLineNotHeld;
        m_failed = kIdTimeout;
    } else if (!TakesPrinterChars(panel) && init != m_init0) {
        reason = fixedmsg::kPrnInitNotHeld;
        m_failed = kIdInit;
    }
    if (reason == nullptr)
        return true;
    ShowMessageText(fixedmsg::kAsIs, reason);
    return false;
}

bool CDlgPrnParForm::CtrlHeld()
{
    for (int i = 0; i < 8; ++i) {
        // Only an edited field needs its variable; an unchanged empty field passes even when the
        // variable is missing from both lists.
        if (ctrl[i] != m_ctrl0[i] && CtrlVar(*m_prj, i) == nullptr) {
            m_failed = kIdCtrl[static_cast<size_t>(i)];
            // The message numbers the fields from 1, beside the variable's name.
            ShowMessageText(fixedmsg::kCtrlVarMissing, i + 1, CtrlVarName(i).c_str());
            return false;
        }
    }
    return true;
}

void CDlgPrnParForm::Store(uint16_t statusWord, uint16_t time)
{
    CPrjData& p = *m_prj;
    // The status word and its text variables are rebuilt only when the word moved; the rebuild
    // gets the new and the old word.
    if (statusWord != m_statusWord0) {
        p.SetPrnStatusPos(statusWord);
        p.MakePrnTxtVars(statusWord, m_statusWord0);
    }
    // Each radio value is narrowed to 8 bits for the project.
    p.SetPrnIfc(static_cast<uint8_t>(values.ifc));
    p.SetPrnHandshake(static_cast<uint8_t>(values.handshake));
    p.SetPrnBaud(static_cast<uint8_t>(values.baud));
    p.SetPrnParity(static_cast<uint8_t>(values.parity));
    p.SetPrnDataBits(static_cast<uint8_t>(values.dataBits));
    p.SetPrnStopBits(static_cast<uint8_t>(values.stopBits));
    p.SetPrnDirection(static_cast<uint8_t>(values.direction));
    p.SetPrnTimeout(time);
    // The init string is cut again, because the typed text may exceed the limit, and upper-cased.
    p.SetPrnInit(UpperHex(std::string_view(init).substr(0, CPrjData::kPrnInitMax)));
    for (int i = 0; i < 8; ++i) {
        // A replacement text that is not hex stores 0.
        p.SetPrnSubst(i, SubstByteOf(subst[i]));
        // Without the variable the typed text is dropped; CtrlHeld has already refused an edit of
        // it.
        if (CPrjIntVarHex* var = CtrlVar(p, i))
            var->SetHexText(UpperHex(ctrl[i]));
    }
    p.SetModified(true);
    // Reloading makes the snapshots match what was stored, so a second OK finds no change.
    Load();
}

// --- Memory partition -------------------------------------------------------

CDlgMemPartitionForm::CDlgMemPartitionForm(CPrjData* prj) : m_prj(prj)
{
    Load();
}

void CDlgMemPartitionForm::Load()
{
    if (m_prj == nullptr)
        return;
    // A stored size of 0 reads as large or shared; any other value reads as small or separate.
    large = m_prj->GetDataSize() == 0;
    shared = m_prj->GetRcpSize() == 0;
}

bool CDlgMemPartitionForm::RecipeEnabled() const
{
    const PanelRow* panel = m_prj != nullptr ? FindPanel(m_prj->GetDevType()) : nullptr;
    // On a small data set the recipe radios are always enabled; on a large one only when the panel
    // row allows it, and an unknown panel disables them.
    return !large || (panel != nullptr && panel->largeRecipeMemory);
}

bool CDlgMemPartitionForm::Ok()
{
    if (m_prj == nullptr)
        return true;
    // Only 0 or 1 is ever stored.
    const uint16_t dataSize = large ? 0 : 1;
    const uint16_t rcpSize = shared ? 0 : 1;
    // No change passes even on panels that cannot hold the sizes; a stored 2 counts as changed,
    // since the radios can only produce 0 or 1.
    if (dataSize == m_prj->GetDataSize() && rcpSize == m_prj->GetRcpSize())
        return true;
    // A refused change stores nothing, and the radios keep their values.
    if (!TakesMemSizes(m_prj->GetPanel())) {
        ShowMessageText(fixedmsg::kMemPartitionNotHeld);
        return false;
    }
    m_prj->SetDataSize(dataSize);
    m_prj->SetRcpSize(rcpSize);
    m_prj->SetModified(true);
    return true;
}

// --- Menu options -----------------------------------------------------------

CDlgMnuOptForm::Options CDlgMnuOptForm::Unpack(uint16_t word)
{
    Options options{};
    for (int o = 0; o < kOptions; ++o)
        options[o] = static_cast<uint16_t>((word >> (14 - 2 * o)) & 3);
    return options;
}

uint16_t CDlgMnuOptForm::Pack(const Options& options)
{
    unsigned word = 0;
    for (int o = 0; o < kOptions; ++o)
        word |= (options[o] & 3u) << (14 - 2 * o);
    return static_cast<uint16_t>(word);
}

CDlgMnuOptForm::CDlgMnuOptForm(CPrjData* prj) : m_prj(prj)
{
    // Until LoadFromMenu gives a menu, Ok stores nothing.
    options = Unpack(Mask());
    m_loaded = options;
}

uint16_t CDlgMnuOptForm::Mask() const
{
    constexpr uint16_t kMaskWithoutProject = 0x303F;
    return m_prj != nullptr ? m_prj->GetMnuOptMask() : kMaskWithoutProject;
}

void CDlgMnuOptForm::LoadFromMenu(CPrjMnu* menu)
{
    m_menu = menu;
    // A null menu keeps the shown options but resets the snapshot, so Ok reports no change.
    if (m_menu != nullptr)
        options = Unpack(m_menu->GetMnuOpt());
    m_loaded = options;
}

void CDlgMnuOptForm::Default()
{
    // Only the shown options change; Ok stores them when they differ from the loaded ones.
    options = Unpack(Mask());
}

bool CDlgMnuOptForm::Ok()
{
    const bool changed = m_menu != nullptr && options != m_loaded;
    if (changed) {
        m_menu->SetMnuOpt(Pack(options));
        // The menu is updated even without a project to mark modified.
        if (m_prj != nullptr)
            m_prj->SetModified(true);
        m_loaded = options;
    }
    LogAppend(kLogDebug, changed ? "DEBUG-> MnuOpt changed !" : "DEBUG-> MnuOpt NOT changed !");
    // Unlike the other forms, false here means nothing was stored, not a refusal.
    return changed;
}

} // namespace orv
