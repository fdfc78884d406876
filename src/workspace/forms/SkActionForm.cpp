// Edits one softkey action: every row is checked before the first is stored,
// so that a refused OK leaves the action as it was.
#include "workspace/forms/SkActionForm.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"

#include <cstdint>

namespace orv {

namespace {

// A used row's address must lie in 4..255 inclusive. Ok turns an address text that does not read
// as a number into kAdrMin - 1, so it fails the lower check and is reported as too low.
constexpr int kAdrMin = 4;
constexpr int kAdrMax = 255;

// One row's operation as Ok will store it. All rows are collected and checked into this form
// before any of them is written, so a refused OK leaves m_act unchanged.
struct SkOperation {
    uint16_t code = 0;
    uint16_t adr = 0;
    uint16_t value = 0;
    uint16_t format = 0;
};

// True when row i of the action already holds all four fields of op. Ok uses it to decide whether
// writing a row in use changes the action.
bool SameOperation(const CPrjSkAct& act, int i, const SkOperation& op)
{
    return act.GetOp(i) == op.code && act.GetAdr(i) == op.adr && act.GetValue(i) == op.value &&
           act.GetFormat(i) == op.format;
}

} // namespace

// Loads the action's name and each row's command, address text, format index and value text into
// m_rows. The row's format index is set before its value, because the value text is written in
// that display format.
CDlgSkActionForm::CDlgSkActionForm(CPrjSkAct& act, CPrjData* prj) : m_act(act), m_prj(prj)
{
    if (const char* name = act.GetName())
        m_comment = name;
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        row.cmd = act.GetOp(i);
        row.adr = FormatText("%u", static_cast<unsigned>(act.GetAdr(i)));
        row.fmt = IndexOfFormat(act.GetFormat(i));
        row.value = FormatValue(FmtOfIndex(row.fmt), act.GetValue(i));
        LogLine(2, "Op=%d, FmtInt=%d, FmtExt=%d", i, row.fmt, act.GetFormat(i));
    }
}

// Maps combo index 0, 1 and 2 to decimal, hex and binary. Any other index falls back to decimal.
ValueFmt CDlgSkActionForm::FmtOfIndex(int fmtIdx)
{
    switch (fmtIdx) {
    case 1:
        return ValueFmt::Hex;
    case 2:
        return ValueFmt::Bin;
    default:
        return ValueFmt::Dec;
    }
}

// Maps a stored format to a combo index. kFmtNone shows as index 2 and codes up to kFmtBin shift
// down by one. Anything above shows as 0, decimal. Ok stores the index + 1.
int CDlgSkActionForm::IndexOfFormat(unsigned format)
{
    if (format == CPrjSkAct::kFmtNone)
        return 2;
    if (format <= CPrjSkAct::kFmtBin)
        return static_cast<int>(format) - 1;
    return 0;
}

// at() throws for a row outside m_rows. A request for the current format, or for one outside 0..2,
// does nothing, so the text is never converted twice. Otherwise the value text is rewritten from
// the old format into the new one, keeping the same number.
void CDlgSkActionForm::SetFormat(int i, int fmt)
{
    Row& row = m_rows.at(static_cast<size_t>(i));
    if (fmt == row.fmt || fmt < 0 || fmt > 2)
        return;
    LogLine(2, "format change");
    row.value = ConvertValueText(FmtOfIndex(row.fmt), FmtOfIndex(fmt), row.value);
    row.fmt = fmt;
}

// Returns 0 when everything is stored. Otherwise it returns the control id of the first bad field,
// kIdRowBase + kRowStep * row plus kCtlAdr or kCtlValue, after showing one message.
int CDlgSkActionForm::Ok()
{
    std::array<SkOperation, kRows> ops{};
    for (int i = 0; i < kRows; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        const int base = kIdRowBase + kRowStep * i;
        SkOperation& op = ops[static_cast<size_t>(i)];
        op.code = static_cast<uint16_t>(row.cmd);
        // Only rows with a command above 0 have their address read and checked. Other rows keep
        // address 0.
        if (row.cmd > 0) {
            // An address that does not read is no address at all.
            const int adr = ReadValue(ValueFmt::Dec, row.adr).value_or(kAdrMin - 1);
            if (adr < kAdrMin) {
                ShowMessageText(fixedmsg::kAdrTooLow);
                return base + kCtlAdr;
            }
            if (adr > kAdrMax) {
                ShowMessageText(fixedmsg::kAdrTooHigh);
                return base + kCtlAdr;
            }
            op.adr = static_cast<uint16_t>(adr);
        }
        // The value is read in the row's display format and checked on every row, including rows
        // with no command.
        const std::optional<int> value = ReadValue(FmtOfIndex(row.fmt), row.value);
        if (!value) {
            ShowMessage(msg::kEingabewertMussZwischenUndLiegen, kWordValueMin, kWordValueMax);
            return base + kCtlValue;
        }
        if (*value < kWordValueMin) {
            ShowMessageText(fixedmsg::kValueTooLow);
            return base + kCtlValue;
        }
        if (*value > kWordValueMax) {
            ShowMessageText(fixedmsg::kValueTooHigh);
            return base + kCtlValue;
        }
        op.value = static_cast<uint16_t>(*value);
        // The combo index 0..2 is stored as format 1..3, the inverse of IndexOfFormat for the
        // formats it shifts.
        op.format = static_cast<uint16_t>(row.fmt + 1);
    }

    // The second pass runs only once every row has passed, so nothing below can be left half
    // written.
    bool changed = false;
    // The name is cut to kCommentMax characters before the comparison. A longer text whose first
    // kCommentMax characters match the stored name therefore counts as unchanged.
    const std::string comment = m_comment.substr(0, kCommentMax);
    const char* oldName = m_act.GetName();
    if (comment != (oldName != nullptr ? oldName : "")) {
        m_act.SetName(comment.c_str());
        changed = true;
    }
    for (int i = 0; i < kRows; ++i) {
        const SkOperation& op = ops[static_cast<size_t>(i)];
        // A row at "kein" before and after is never written out, whatever
        // its fields hold.
        const bool inUse = m_act.IsOpUsed(i) != 0 || op.code != CPrjSkAct::kOpNone;
        // Only rows in use that differ count as a change. Every row is still written on the next
        // line.
        changed = changed || (inUse && !SameOperation(m_act, i, op));
        m_act.SetOperation(i, op.code, op.adr, op.value, op.format);
        LogLine(2, "Op=%d, FmtExt=%d, getFormat=%d, Val=%d, getWert=%d", i, op.format, m_act.GetFormat(i), op.value,
                m_act.GetValue(i));
    }
    if (changed && m_prj != nullptr)
        m_prj->SetModified(true);
    // 0 tells the caller the action was accepted.
    return 0;
}

} // namespace orv
