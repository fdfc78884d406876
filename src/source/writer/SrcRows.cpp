// Writes a text row with its variable fields at their columns, each filled slot
// once.
#include "source/writer/SrcRows.h"
#include "model/project/VarType.h"

#include "model/project/PrjVar.h"
#include "model/project/VarValList.h"
#include "model/project/TxtRow.h"
#include "source/writer/SrcSink.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace orv {

namespace {

// The filled slot whose field starts at the column and that was not yet
// written, or -1.
int SlotAt(const CTxtRowBase& row, int col, const std::array<bool, CTxtRowBase::kMaxSlots>& used)
{
    // The scan is bounded by both the slot count and kMaxSlots. The first unused filled slot whose
    // column matches wins.
    for (int s = 0; s < row.GetVarCount() && s < CTxtRowBase::kMaxSlots; ++s) {
        const TxtVarSlot slot = row.GetVarSlot(s);
        if (slot.var && !used[static_cast<size_t>(s)] && slot.col == col)
            return s;
    }
    return -1;
}

// A field counts as ASCII when its variable has type vartype::kAscii.
bool HasAsciiField(const CTxtRowBase& row)
{
    for (int s = 0; s < row.GetVarCount() && s < CTxtRowBase::kMaxSlots; ++s) {
        const CPrjVar* var = row.GetVarSlot(s).var;
        if (var && var->GetType() == vartype::kAscii)
            return true;
    }
    return false;
}

} // namespace

// The text is walked column by column. Where an unused filled slot starts, @name@ is written and
// the field's width skipped; elsewhere the character itself is written. Printer rows use PrnByte
// and their full positions, while display rows use the char set and are clipped to
// rowLimit.displayColumns.
void WriteRowLine(CSrcSink& sink, const SrcRowKind& kind, const CTxtRowBase* row, const SrcRowLimit& rowLimit)
{
    if (!sink.Ok())
        return;
    sink.Printf("%s, ", kind.keyword);
    sink.Put("\"");
    if (row) {
        const std::string& text = row->GetText();
        std::array<bool, CTxtRowBase::kMaxSlots> used{};
        // A display row holding an ASCII field takes only one field when rowLimit.asciiAlone is
        // set.
        const int limit = !kind.printer && rowLimit.asciiAlone && HasAsciiField(*row) ? 1 : rowLimit.maxVars;
        const int positions = kind.printer ? kind.positions : std::min(kind.positions, rowLimit.displayColumns);
        int fields = 0;
        int pos = 0;
        while (pos < positions && static_cast<size_t>(pos) < text.size() && text[static_cast<size_t>(pos)] != '\0' &&
               sink.Ok()) {
            const int s = SlotAt(*row, pos, used);
            if (s >= 0) {
                const CPrjVar* var = row->GetVarSlot(s).var;
                // A slot is marked even when refused, so a later slot at the same column can still
                // match and this slot is never taken again.
                used[static_cast<size_t>(s)] = true;
                // A width of zero or less counts as 1.
                const int width = var->GetWidth() > 0 ? var->GetWidth() : 1;
                // For example, with 20 positions, a width-8 field at column 14 ends at 22, past
                // 20, so it is refused and its frame character is written instead.
                if (fields < limit && pos + width <= positions) {
                    ++fields;
                    sink.Printf("@%s@", var->GetName().c_str());
                    pos += width;
                    continue;
                }
                sink.LeaveOut("%s: variable %s beyond the fields a row takes, written as its frame", kind.keyword,
                              var->GetName().c_str());
            }
            const auto ch = static_cast<uint8_t>(text[static_cast<size_t>(pos)]);
            if (kind.printer)
                sink.PrnByte(ch);
            else
                sink.TextChar(ch);
            ++pos;
        }
        // A cut is logged only when the walk stopped at the position limit and something other
        // than a space or NUL follows.
        if (pos >= positions &&
            text.find_first_not_of(std::string_view(" \0", 2), static_cast<size_t>(pos)) != std::string::npos)
            sink.LeaveOut("%s: row cut after %d columns", kind.keyword, pos);
    }
    sink.Put("\"\r\n");
}

} // namespace orv
