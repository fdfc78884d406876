// Writes the numbered texts, leaving out (and counting) the kinds, templates
// and numbers the panel's reader refuses.
#include "source/writer/SrcTexts.h"

#include "model/project/MsgTxt.h"
#include "model/project/NumEntry.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVar.h"
#include "model/project/PrnTxt.h"
#include "source/reader/SrcKeywords.h"
#include "source/writer/SrcRows.h"
#include "source/writer/SrcSink.h"
#include "source/writer/SrcTextParts.h"

#include <string>

namespace orv {

namespace {

// The three output-time bits that a message printer text's reader keeps. A stored value of 0x0B is
// written as 03, and the change is counted.
constexpr unsigned kOutputTimes = 0x07;
// Row cap of operator and message printer texts; the other texts use kTextRows or the
// operator-text rule instead.
constexpr int kPrnRows = 126;
// These kind numbers index kHlpKinds below: 1 is MENU, 4 is FAULT, 5 is HISTORY and 6 is RECIPE.
constexpr int kHlpMenu = 1;
constexpr int kHlpHistory = 5;
constexpr int kHlpRecipe = 6;
constexpr int kHlpLastNamedKind = 4;

// True as soon as one entry has a negative number, which marks a template.
bool HasTemplate(const CKindTxtList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.ItemAt(i)->GetNum() < 0)
            return true;
    return false;
}

// Whether the reader takes the help text back. Templates: the kinds the
// panel's family names (HISTORY only on the 706 family, RECIPE only on the
// others). Numbered texts: on the 706 family those of kind MENU; on the 043
// and 118 families only number 0 of a kind up to FAULT, which the reader
// takes as that kind's template, so only while the kind has none.
bool HlpReadable(const PanelType& panel, int kind, const CPrjNumEntry& e, const CKindTxtList& list)
{
    // The 043 and 118 families share the named rules for both templates and numbered texts.
    const bool named = panel.InFamily(Family::F043) || panel.InFamily(Family::F118);
    if (e.GetNum() < 0) {
        if (named)
            return kind != kHlpHistory;
        // Panels outside all three families take a template of every kind. The 706 family takes
        // every kind but RECIPE.
        return !panel.InFamily(Family::F706) || kind != kHlpRecipe;
    }
    // For example, on the 706 family MENU number 200 passes, while MENU number 300 and INFO number
    // 0 are refused.
    if (panel.InFamily(Family::F706))
        return kind == kHlpMenu && e.GetNum() <= 255;
    // For example, on a 118 panel WARNING number 0 passes only while the WARNING list holds no
    // template. WARNING number 2 and HISTORY number 0 are refused.
    if (named)
        return e.GetNum() == 0 && kind <= kHlpLastNamedKind && !HasTemplate(list);
    // Other panels' files carry no help texts that the reader keeps.
    return false;
}

// Writes every entry with rows: head by the callbacks, rows, empty line.
template <class List, class HeadFn>
void WriteNumRecords(CSrcSink& sink, const List* list, const SrcRowKind& kind, const SrcTextRule& rule,
                     const SrcRowLimit& rowLimit, HeadFn head)
{
    // Nothing is written after an earlier error, for a null list or for an empty one.
    if (!sink.Ok() || !list || list->GetCount() == 0)
        return;
    // The separator is written only when at least one entry has a row, so a list of empty entries
    // leaves no trace in the file.
    bool any = false;
    for (int i = 0; i < list->GetCount() && !any; ++i)
        any = HasRows(*list->ItemAt(i));
    if (!any)
        return;
    sink.Separator();
    for (int i = 0; i < list->GetCount() && sink.Ok(); ++i) {
        const auto& e = *list->ItemAt(i);
        // Entries without rows are skipped silently; a refused entry is logged and counted inside
        // EntryReadable.
        if (!HasRows(e) || !EntryReadable(sink, rule, *list, e))
            continue;
        // The callback writes the record's first line. The rows follow, capped at the rule's
        // maxRows, and WriteRows counts the extra ones.
        head(e);
        WriteRows(sink, e, kind, rowLimit, rule.maxRows);
        // The empty line closes the record before EndRecord hands its bytes on.
        sink.Put("\r\n");
        sink.EndRecord();
    }
}

// Maps a message priority to its keyword. Any other value gives an empty string, which the %-7s
// field writes as seven blanks.
const char* PrioKeyword(uint8_t prio)
{
    switch (prio) {
    case CMsgTxt::PrioInfo:
        return kw::kInfo;
    case CMsgTxt::PrioWarning:
        return kw::kWarning;
    case CMsgTxt::PrioFault:
        return kw::kFault;
    default:
        return "";
    }
}

// Indexed by help-text kind 0..6; this order fixes what kHlpMenu and the other kind constants
// above stand for.
const char* const kHlpKinds[] = {kw::kDefault, kw::kMenu, kw::kInfo, kw::kWarning, kw::kFault, "HISTORY", "RECIPE"};

} // namespace

SrcTextRule TextRuleOf(SrcTextKind kind, const PanelType& panel)
{
    // Templates of texts are read on the 706 family and on no other.
    const bool templates = !panel.InFamily(Family::F043) && !panel.InFamily(Family::F118);
    const bool wide = panel.InFamily(Family::F706);
    switch (kind) {
    case SrcTextKind::Op: {
        // Without a panel row, or with a row count other than 4, an operator text keeps 2 rows.
        // Numbers run 0..255 on the 706 family and 0..127 elsewhere; template ranges lie within
        // 0..255.
        const bool fourRows = panel.Row() && panel.Row()->rows == 4;
        return {kw::kOpText, fourRows ? 4 : 2, true, templates, 0, wide ? 255 : 127, 0, 255};
    }
    case SrcTextKind::Msg:
        // Message numbers reach 1023 on the 706 and 118 families and 127 elsewhere, so MSG_TEXT
        // 500 on a 043 panel is left out.
        return {kw::kMsgText, kTextRows, true, templates, 0, wide || panel.InFamily(Family::F118) ? 1023 : 127, 0,
                1023};
    case SrcTextKind::Rcp:
        // Recipe texts are taken on every panel and numbered from 1, while their template ranges
        // may start at 0.
        return {"REC_TEXT", kTextRows, true, templates, 1, 127, 0, 127};
    case SrcTextKind::Hist: {
        // History texts, templates included, are taken at all only when the panel's row has a
        // nonzero sysHistText.
        const bool hist = panel.Row() && panel.Row()->sysHistText != 0;
        return {kw::kHistText, kTextRows, hist, hist, 0, 1023, 0, 1023};
    }
    case SrcTextKind::OpPrn:
        // Printer texts are taken only where templates are, so a 043 or 118 panel leaves every one
        // of them out.
        return {kw::kOpPrnText, kPrnRows, templates, templates, 1, 255, 1, 255};
    case SrcTextKind::MsgPrn:
        return {kw::kMsgPrnText, kPrnRows, templates, templates, 0, 1023, 0, 1023};
    }
    // Reached only by a value outside the enumerators; the rule then takes nothing and logs with
    // an empty keyword.
    return {"", 0, false, false, 0, 0, 0, 0};
}

void WriteOpTextRecords(CSrcSink& sink, const CPrjOpTxtList* list, const SrcRowLimit& rowLimit, const PanelType& panel,
                        const std::function<bool(const CPrjOpTxt&)>& shownByNode)
{
    // Differs from WriteNumRecords in that shownByNode can bring in an entry that has no rows.
    const SrcTextRule rule = TextRuleOf(SrcTextKind::Op, panel);
    if (!sink.Ok() || !list || list->GetCount() == 0)
        return;
    bool any = false;
    for (int i = 0; i < list->GetCount() && !any; ++i)
        any = HasRows(*list->ItemAt(i)) || shownByNode(*list->OpTxtAt(i));
    if (!any)
        return;
    sink.Separator();
    for (int i = 0; i < list->GetCount() && sink.Ok(); ++i) {
        const CPrjOpTxt& e = *list->OpTxtAt(i);
        const bool rows = HasRows(e);
        // An entry that has no rows and is not shown by a node is skipped without a log.
        if ((!rows && !shownByNode(e)) || !EntryReadable(sink, rule, *list, e))
            continue;
        // A template's head carries its range: its own range when it is a CNumRange, else one
        // taken from the list. With numbers 3, 7 and 12 beside the template, the range is 3..12.
        if (e.GetNum() < 0) {
            int lo = 0, hi = 0;
            TemplateRange(*list, e, lo, hi);
            sink.Printf("%s, %3d, %3d\r\n", kw::kDefOpText, lo, hi);
        } else {
            sink.Printf("%s, %3u\r\n", kw::kOpText, static_cast<unsigned>(e.GetNum()));
        }
        // Rows are capped at 2 or 4 by the rule. Without rows, one empty row line is written so
        // that the record still has a row, and the change is counted.
        if (rows) {
            WriteRows(sink, e, kTextRow, rowLimit, rule.maxRows);
        } else {
            sink.LeaveOut("OP_TEXT %d has no rows and is written with one empty row", static_cast<int>(e.GetNum()));
            WriteRowLine(sink, kTextRow, nullptr, rowLimit);
        }
        sink.Put("\r\n");
        sink.EndRecord();
    }
}

void WriteMsgTextRecords(CSrcSink& sink, const CMsgTxtList* list, const SrcRowLimit& rowLimit, const PanelType& panel)
{
    WriteNumRecords(
        sink, list, kTextRow, TextRuleOf(SrcTextKind::Msg, panel), rowLimit, [&](const CPrjNumEntry& entry) {
            // The entries of a message text list are taken as CMsgTxt without a check.
            const auto& e = static_cast<const CMsgTxt&>(entry);
            const bool isTemplate = e.GetNum() < 0;
            // The reader takes the delete mode 5 and the alarm flag only in a
            // template and on the 706 family.
            const bool five = isTemplate || panel.InFamily(Family::F706);
            // For example, mode 0 is written as 1, mode 5 on a numbered text outside the 706
            // family as 4, and mode 7 on a template as 5.
            unsigned mode = e.GetDelMode();
            if (mode < 1 || mode > (five ? 5u : 4u)) {
                const unsigned kept = mode < 1 ? 1u : (five ? 5u : 4u);
                sink.LeaveOut("MSG_TEXT %d: delete mode %u written as %u", static_cast<int>(e.GetNum()), mode, kept);
                mode = kept;
            }
            // An alarm flag is dropped and counted where five is false, and the line then ends
            // after the mode.
            bool alarm = e.IsAlarm() != 0;
            if (alarm && !five) {
                sink.LeaveOut("MSG_TEXT %d: ALARM left out", static_cast<int>(e.GetNum()));
                alarm = false;
            }
            const char* prio = PrioKeyword(e.GetPrio());
            // There are four head forms: template or numbered, each with or without the trailing
            // ALARM field.
            if (isTemplate) {
                int lo = 0, hi = 0;
                TemplateRange(*list, entry, lo, hi);
                if (alarm)
                    sink.Printf("%s, %3d, %3d, %-7s, %1u, %s\r\n", kw::kDefMsgText, lo, hi, prio, mode, "ALARM");
                else
                    sink.Printf("%s, %3d, %3d, %-7s, %1u\r\n", kw::kDefMsgText, lo, hi, prio, mode);
            } else if (alarm) {
                sink.Printf("%s, %4u, %-7s, %1u, %s\r\n", kw::kMsgText, static_cast<unsigned>(e.GetNum()), prio, mode,
                            "ALARM");
            } else {
                sink.Printf("%s, %4u, %-7s, %1u\r\n", kw::kMsgText, static_cast<unsigned>(e.GetNum()), prio, mode);
            }
        });
}

void WriteHistTextRecords(CSrcSink& sink, const CHistTxtList* list, const SrcRowLimit& rowLimit, const PanelType& panel)
{
    // Only the head differs from the other texts; the rows are written in the history row form.
    WriteNumRecords(sink, list, kHistRow, TextRuleOf(SrcTextKind::Hist, panel), rowLimit, [&](const CPrjNumEntry& e) {
        if (e.GetNum() < 0) {
            int lo = 0, hi = 0;
            TemplateRange(*list, e, lo, hi);
            sink.Printf("%s, %3d, %3d\r\n", kw::kDefHistText, lo, hi);
        } else {
            sink.Printf("%s, %4u\r\n", kw::kHistText, static_cast<unsigned>(e.GetNum()));
        }
    });
}

void WriteHlpTextRecords(CSrcSink& sink, CKindTxtList* const* lists, const SrcRowLimit& rowLimit,
                         const PanelType& panel)
{
    // A null lists array writes nothing, not even the separator.
    if (!sink.Ok() || !lists)
        return;
    bool separated = false;
    // The kinds are walked in order 0..6, so records come out grouped by kind; a null slot or an
    // empty list is skipped.
    for (int kind = 0; kind < 7 && sink.Ok(); ++kind) {
        const CKindTxtList* list = lists[kind];
        if (!list || list->GetCount() == 0)
            continue;
        // On the 118 family the whole HISTORY list is dropped. Only its entries with rows are
        // logged, and no separator is written for it.
        if (kind == kHlpHistory && panel.InFamily(Family::F118)) {
            for (int i = 0; i < list->GetCount(); ++i)
                if (HasRows(*list->ItemAt(i)))
                    sink.LeaveOut("HISTORY help text %d left out: this panel has none",
                                  static_cast<int>(list->ItemAt(i)->GetNum()));
            continue;
        }
        // The separator is written once, with the first non-empty list that is not skipped.
        if (!separated) {
            sink.Separator();
            separated = true;
        }
        for (int i = 0; i < list->GetCount() && sink.Ok(); ++i) {
            const CPrjNumEntry& e = *list->ItemAt(i);
            if (!HasRows(e))
                continue;
            // Unlike the other texts, the refusal here is logged with the kind's name.
            if (!HlpReadable(panel, kind, e, *list)) {
                sink.LeaveOut("%s help text %d left out: this panel does not read it", kHlpKinds[kind],
                              static_cast<int>(e.GetNum()));
                continue;
            }
            // A template's head names only the kind; a numbered head adds the number.
            if (e.GetNum() < 0)
                sink.Printf("%s, %-7s\r\n", kw::kDefHlpText, kHlpKinds[kind]);
            else
                sink.Printf("%s, %-7s, %3u\r\n", kw::kHlpText, kHlpKinds[kind], static_cast<unsigned>(e.GetNum()));
            // Help texts keep the default cap of kTextRows.
            WriteRows(sink, e, kTextRow, rowLimit);
            sink.Put("\r\n");
            sink.EndRecord();
        }
    }
}

void WriteOpPrnTextRecords(CSrcSink& sink, const COpPrnTxtList* list, const SrcRowLimit& rowLimit,
                           const PanelType& panel)
{
    // Printer rows use the printer row form and the kPrnRows cap from the rule.
    WriteNumRecords(sink, list, kPrnRow, TextRuleOf(SrcTextKind::OpPrn, panel), rowLimit, [&](const CPrnTxt& e) {
        if (e.GetNum() < 0) {
            int lo = 0, hi = 0;
            TemplateRange(*list, e, lo, hi);
            sink.Printf("%s, %3d, %3d\r\n", kw::kDefOpPrnText, lo, hi);
        } else {
            sink.Printf("%s, %4u\r\n", kw::kOpPrnText, static_cast<unsigned>(e.GetNum()));
        }
    });
}

void WriteMsgPrnTextRecords(CSrcSink& sink, const CMsgPrnTxtList* list, const SrcRowLimit& rowLimit,
                            const PanelType& panel)
{
    WriteNumRecords(sink, list, kPrnRow, TextRuleOf(SrcTextKind::MsgPrn, panel), rowLimit, [&](const CPrnTxt& entry) {
        // An entry that is not a CMsgPrnTxt is written with output times 0.
        const auto* e = dynamic_cast<const CMsgPrnTxt*>(&entry);
        unsigned value = e ? e->GetValue() : 0u;
        // The reader takes the three output-time bits alone.
        if (value > kOutputTimes) {
            sink.LeaveOut("MSG_PRNTEXT %d: output times %02X written as %02X", static_cast<int>(entry.GetNum()), value,
                          value & kOutputTimes);
            value &= kOutputTimes;
        }
        // The value goes out as two hex digits after the number or the range.
        if (entry.GetNum() < 0) {
            int lo = 0, hi = 0;
            TemplateRange(*list, entry, lo, hi);
            sink.Printf("%s, %3d, %3d, %02X\r\n", kw::kDefMsgPrnText, lo, hi, value);
        } else {
            sink.Printf("%s, %4u, %02X\r\n", kw::kMsgPrnText, static_cast<unsigned>(entry.GetNum()), value);
        }
    });
}

} // namespace orv
