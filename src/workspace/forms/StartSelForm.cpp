// The start-selection dialog's logic: the combo cascade, the data-word
// controls and codec, the six range checks and the hand-over on OK.
#include "workspace/forms/StartSelForm.h"

#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PanelTable.h"
#include "workspace/startsel/NormalizeDwRange.h"
#include "workspace/startsel/StartSelTarget.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orv {

namespace {

// The value is cut to 32 bits and shown unsigned, so -1 shows as "4294967295".
std::string Unsigned(int64_t value)
{
    return std::to_string(static_cast<uint32_t>(value));
}

// Only spaces are trimmed. A text of spaces alone becomes empty, which ParseDigits refuses.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Digits only; longer texts than an int32 could come from are refused too.
std::optional<int64_t> ParseDigits(const std::string& digits, int base)
{
    // The 10-digit limit keeps the result small: ten hex digits stay below 2^40, well inside
    // int64.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    int64_t value = 0;
    for (const char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        int digit;
        // In base 16 the letters A-F are taken in either case, so "ff" and "FF" both give 255.
        if (std::isdigit(u))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(u))
            digit = std::toupper(u) - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

} // namespace

// Hex is written in upper case with at least four digits, zero-padded: 31 gives "001F". Larger
// values take up to eight digits.
std::string FormatDwEdit(int64_t value, bool hex)
{
    if (!hex)
        return Unsigned(value);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%-4.4X", static_cast<uint32_t>(value));
    return buf;
}

// Hex text takes no sign. Decimal text may start with one + or -: "-12" gives -12, and a lone "+"
// gives nothing.
std::optional<int64_t> ParseDwEdit(const std::string& text, bool hex)
{
    const std::string t = Trimmed(text);
    if (hex)
        return ParseDigits(t, 16);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        const auto v = ParseDigits(t.substr(1), 10);
        return v && t[0] == '-' ? std::optional<int64_t>(-*v) : v;
    }
    return ParseDigits(t, 10);
}

// m_work is a working copy of the model's selection. The model only sees it when OnOK commits.
CStartSelForm::CStartSelForm(CStartSel& model) : m_model(model), m_work(model.GetSelection()) {}

// An invalid selection ends with a fatal message and false. ShowDwControls writes the default DB
// before ShowHeldDb replaces it with the held one. ShowDbControls runs last, so the PLC type id
// decides whether the DB controls are visible.
bool CStartSelForm::Init()
{
    if (!m_work.valid) {
        FatalStartSelNotSet();
        return false;
    }
    m_checkRunning = true;
    ShowDwControls();
    ShowHeldDb(m_work);
    m_ctl.simDrv = m_work.simDrv;
    m_ctl.keepSettings = m_work.keepSettings;
    EnableIntlDisplay();
    ShowDbControls();
    return true;
}

// A new application resets the device, which resets PLC type and driver in turn through the Select
// chain.
void CStartSelForm::OnAppChanged(int row)
{
    m_work.q.app.PositionOn(row);
    m_work.q.RunApp(m_work.q.app.NameAt(row));
    SelectDev(-1);
    EnableIntlDisplay();
}

void CStartSelForm::OnDevChanged(int row)
{
    m_work.q.dev.PositionOn(row);
    const int32_t id = m_work.q.dev.IdAt(row);
    SelectDev(id);
    // The panel the selection holds, picked again, keeps the PLC type, driver
    // and DB of the project they came from where the panel offers them.
    const Selection& held = m_model.GetSelection();
    // The held PLC type, driver and DB come back only for the held device, and only when its PLC
    // type is still offered.
    if (id != held.q.devId || RowOfId(m_work.q.sps, held.q.spsId) < 0)
        return;
    SelectSps(held.q.spsId);
    if (RowOfId(m_work.q.drv, held.q.drvId) >= 0)
        SelectDrv(held.q.drvId);
    ShowHeldDb(held);
}

// Rows are scanned until IdAt gives a negative id, which marks the end. -1 means the id is not
// offered.
int CStartSelForm::RowOfId(const CIdQuery& query, int32_t id)
{
    for (int row = 0; query.IdAt(row) >= 0; ++row)
        if (query.IdAt(row) == id)
            return row;
    return -1;
}

void CStartSelForm::ShowHeldDb(const Selection& held)
{
    // The DB the project uses, not the PLC type's default: OK would
    // otherwise hand the default over in its place. A DB outside the type's
    // range would only fail OK's check, so the default stays then; DB 0,
    // a project without a data block, is kept although the range starts
    // above it.
    const DwParams& dw = Dw();
    // With a range in force, for example 1..255, a held DB 300 keeps the default text, while a
    // held DB 0 is shown as "0".
    const bool checked = dw.blockDefault > 0;
    if (held.dbNum == 0 || (held.dbNum > 0 && (!checked || (held.dbNum >= dw.blockMin && held.dbNum <= dw.blockMax))))
        m_ctl.dbText = Unsigned(held.dbNum);
}

void CStartSelForm::OnSpsChanged(int row)
{
    m_work.q.sps.PositionOn(row);
    SelectSps(m_work.q.sps.IdAt(row));
}

void CStartSelForm::OnDrvChanged(int row)
{
    m_work.q.drv.PositionOn(row);
    SelectDrv(m_work.q.drv.IdAt(row));
}

void CStartSelForm::SelectDev(int32_t id)
{
    m_work.q.RunDev(id);
    SelectSps(-1);
}

// Each level resets the one below it: PLC type, then DB controls, then driver, then the data-word
// controls.
void CStartSelForm::SelectSps(int32_t id)
{
    m_work.q.RunSps(id);
    ShowDbControls();
    SelectDrv(-1);
}

void CStartSelForm::SelectDrv(int32_t id)
{
    m_work.q.RunDrv(id);
    ShowDwControls();
}

// Every data-word edit and the DB text are overwritten with the current selection's defaults,
// which discards anything typed.
void CStartSelForm::ShowDwControls()
{
    const DwParams& dw = Dw();
    m_ctl.dbLabelShown = dw.blockDefault > 0;
    m_ctl.dbText = Unsigned(dw.blockDefault);
    m_ctl.dbEditShown = dw.blockDefault > 0;

    m_ctl.dwCaption = dw.wordCaption;
    m_ctl.vonLabelShown = dw.firstWordShown;
    m_ctl.vonShown = dw.firstWordShown;
    m_ctl.vonEnabled = dw.firstWordEditable;
    m_ctl.vonText = FormatDwEdit(dw.firstWordDefault, dw.wordsInHex);

    m_ctl.vonDecLabelShown = dw.decimals > 0;
    m_ctl.vonDecShown = dw.firstWordShown && dw.decimals > 0;
    m_ctl.vonDecEnabled = dw.decimalsEditable;

    // The float is narrowed first, so 15.5 gives 15 and 500 (0.5 x 1001).
    const float bis = dw.lastWordDefault;
    const double whole = std::trunc(static_cast<double>(bis));
    m_ctl.bisLabelShown = dw.lastWordShown;
    m_ctl.bisText = FormatDwEdit(static_cast<int64_t>(whole), dw.wordsInHex);
    m_ctl.bisShown = dw.lastWordShown;
    const double fraction = static_cast<double>(bis) - whole;
    m_ctl.bisDecText = Unsigned(static_cast<int64_t>(fraction * 1001.0));
    m_ctl.bisDecLabelShown = dw.lastWordShown && dw.decimals > 0;
    m_ctl.bisDecShown = m_ctl.bisDecLabelShown;
    m_ctl.bisDecEnabled = dw.decimalsEditable;
}

void CStartSelForm::ShowDbControls()
{
    // Overrides the DB visibility that ShowDwControls set from blockDefault.
    m_ctl.dbLabelShown = m_work.q.spsId == 33;
    m_ctl.dbEditShown = m_work.q.spsId == 33;
}

void CStartSelForm::EnableIntlDisplay()
{
    m_ctl.intlEnabled = m_work.q.appName == "TEQPRO";
}

// The DB is always read as decimal, and the two words in the current hex setting. Unreadable text
// becomes an empty optional.
CStartSelForm::Entered CStartSelForm::ReadEdits() const
{
    return {ParseDwEdit(m_ctl.dbText, false), ParseDwEdit(m_ctl.vonText, Dw().wordsInHex),
            ParseDwEdit(m_ctl.bisText, Dw().wordsInHex)};
}

// Clearing m_checkRunning silences the leave checks after a message until Init or OnOK sets it
// again. Returning true lets a check report and stop in one line.
bool CStartSelForm::Report(const char* name, int64_t lower, int64_t upper)
{
    m_checkRunning = false;
    ShowMessageText(fixedmsg::kValueRange, name, static_cast<int>(lower), static_cast<int>(upper));
    return true;
}

// The lower check fires on a DB below blockMin or an unreadable DB, and the upper check on one
// above blockMax. After a message, the edit is set to the bound that was crossed.
bool CStartSelForm::CheckDb(const Entered& in, bool upper)
{
    const DwParams& dw = Dw();
    if (!m_checkRunning || dw.blockDefault <= 0)
        return false;
    // The held project's DB 0 passes, as it was shown; typed over another
    // DB it is below the range as ever.
    if (in.db == 0 && m_model.GetSelection().dbNum == 0)
        return false;
    // An unreadable value fires only the lower check, never the upper.
    const bool fires = upper ? in.db && *in.db > dw.blockMax : !in.db || *in.db < dw.blockMin;
    if (!fires)
        return false;
    Report("DB", dw.blockMin, dw.blockMax);
    m_failedControl = 1903;
    m_ctl.dbText = Unsigned(upper ? dw.blockMax : dw.blockMin);
    return true;
}

bool CStartSelForm::CheckVon(const Entered& in, bool upper)
{
    const DwParams& dw = Dw();
    if (!m_checkRunning)
        return false;
    const bool fires = upper ? in.von && *in.von > dw.wordMax : !in.von || *in.von < dw.wordMin;
    if (!fires)
        return false;
    Report("DW von", dw.wordMin, dw.wordMax);
    m_failedControl = 1926;
    m_ctl.vonText = FormatDwEdit(upper ? dw.wordMax : dw.wordMin, dw.wordsInHex);
    return true;
}

bool CStartSelForm::CheckBis(const Entered& in, bool upper)
{
    const DwParams& dw = Dw();
    if (!m_checkRunning)
        return false;
    // Bounds are relative to the first word. For example, with first 10, length 1..100 and
    // lastWordMax 50, u is 50: Bis 5 fires the lower check, Bis 60 the upper, and the message
    // reads 11..50.
    const int64_t first = in.von.value_or(0);
    int64_t u = first + dw.rangeLengthMax;
    if (dw.lastWordMax > 0 && u > dw.lastWordMax)
        u = dw.lastWordMax;
    bool fires;
    if (!upper)
        fires = !in.bis || *in.bis - first < dw.rangeLengthMin;
    else
        fires = in.bis && (*in.bis - first > dw.rangeLengthMax || (dw.lastWordMax > 0 && *in.bis > dw.lastWordMax));
    if (!fires)
        return false;
    Report("DW Bis", first + dw.rangeLengthMin, u);
    m_failedControl = 1902;
    // Either check writes u into the edit.
    m_ctl.bisText = FormatDwEdit(u, dw.wordsInHex);
    return true;
}

// The checks run in order: DB low, DB high, von low, von high, bis low, bis high. || stops at the
// first one that fires, so OK shows at most one message. True means none fired.
bool CStartSelForm::CheckRanges(const Entered& in)
{
    if (!m_checkRunning)
        return false;
    return !(CheckDb(in, false) || CheckDb(in, true) || CheckVon(in, false) || CheckVon(in, true) ||
             CheckBis(in, false) || CheckBis(in, true));
}

// The upper check runs only when the lower one passed.
void CStartSelForm::LeaveVon()
{
    const Entered in = ReadEdits();
    if (!CheckVon(in, false))
        CheckVon(in, true);
}

void CStartSelForm::LeaveBis()
{
    const Entered in = ReadEdits();
    if (!CheckBis(in, false))
        CheckBis(in, true);
}

// False keeps the dialog open, either after a range message or when the target refuses the start
// selection.
bool CStartSelForm::OnOK()
{
    const Entered in = ReadEdits();
    m_work.simDrv = m_ctl.simDrv;
    m_work.keepSettings = m_ctl.keepSettings;
    // Turns the checks back on even if an earlier message had switched them off.
    m_checkRunning = true;
    if (!CheckRanges(in))
        return false;
    // The checks passed, so the words are numbers; a hidden DB edit may
    // still hold no number and counts as 0.
    auto narrow = [](int64_t v) {
        // Clamps to int32, so 1099511627775 becomes 2147483647.
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    m_work.dbNum = narrow(in.db.value_or(0));
    m_work.firstDw = narrow(in.von.value_or(0));
    m_work.lastDw = narrow(in.bis.value_or(0));
    // The first commit lets ShowSelInFrame and SetCharRanges work on the new selection. m_work is
    // then reloaded, so later steps use what the model holds.
    m_model.Commit(m_work);
    m_model.ShowSelInFrame();
    m_model.SetCharRanges();
    m_work = m_model.GetSelection();

    const CSelQueries& q = m_work.q;
    CStartSelTarget* target = m_model.GetTarget();
    if (target) {
        const HeldPanel held = HeldPanelOf(static_cast<uint16_t>(q.devId));
        // A held panel with a variant passes its code instead of the device id.
        target->SetPanelType(held.variant ? held.code : q.devId);
        target->SetPlcType(q.spsId);
        // Driver ids of 1000 and above are divided by 100, so 1234 becomes 12. Lower ids pass as
        // they are.
        target->SetDrvNum(q.drvId >= 1000 ? q.drvId / 100 : q.drvId);
        target->SetIntlDisplay(m_model.IsFont706OrInt());
        target->SetSimDrvBound(m_work.simDrv);
    }
    // The range is normalized for the PLC type and driver, then committed again. The target then
    // receives the normalized offset and length.
    DwRange range{m_work.firstDw, m_work.lastDw, m_work.dwLength};
    NormalizeDwRange(q.spsId, q.drvId, range);
    m_work.firstDw = range.first;
    m_work.lastDw = range.last;
    m_work.dwLength = range.length;
    m_model.Commit(m_work);
    if (target) {
        target->SetDbNum(m_work.dbNum);
        target->SetDwOffset(m_work.firstDw);
        target->SetDwLength(m_work.dwLength);
    }
    LogLine(kLogInfo, "DlgStartSel: Dev=%d, Sps=%d, Drv=%d, DB#=%d, Offset=%d, Len=%d", q.devId, q.spsId, q.drvId,
            m_work.dbNum, m_work.firstDw, m_work.dwLength);
    // A refused start selection returns false, although the model already holds both commits.
    if (target && !target->Startselection())
        return false;
    if (CFrameState* frame = GetMainFrame())
        frame->LoadFon(m_model.GetFntNam(), false);
    return true;
}

} // namespace orv
