// Decodes the 706 family numbered texts and their rows through the bounded reader.
#include "image/compile/CompParts.h"
#include "image/decompile/Deco706.h"
#include "image/codec/ImgLayout.h"

#include "model/project/CharSet.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/TxtRow.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace orv {

using namespace imglayout;

namespace {

// Offset of an entry's row-count word, after the attribute word at offset 0 that DecodeList reads;
// row r's pointer then sits at offset 4*r, so row 1's pointer is at offset 4.
constexpr uint32_t kEntryRowCount = 2; // word
// A row starts with its stored text length byte at offset 0 and its slot count byte at offset 1.
constexpr uint32_t kRowSlots = 2;      // a row's variable slots start here
// With v slots the row's text bytes start at at + 2 + 6*v, so three slots put the text at at + 20.
constexpr uint32_t kRowSlotSize = 6;   // dword reference, word column
// Byte limit handed to HexPairBytes when a printer row shows a hex variable's text.
constexpr size_t kHexBytesMax = 255;

} // namespace

// Writes exactly var.GetWidth() characters at text; ReadRow checks before calling that they fit in
// the line. A printer hex variable shows its own text, blank-padded or cut to the width. Any other
// field is drawn with frame characters: width 1 uses frame character 1, and width 4 gives 2,3,3,4.
StepResult CDeco706::AppendField(const CPrjVar& var, bool printer, char* text) const
{
    const auto width = static_cast<size_t>(var.GetWidth());
    if (width == 0)
        return StepResult::Failed;
    if (printer && var.GetType() == vartype::kIntHex) {
        const auto* hex = dynamic_cast<const CPrjIntVarHex*>(&var);
        // A variable whose type says hex but whose object is not CPrjIntVarHex gets an empty text
        // and so prints as blanks.
        std::string own = hex ? HexPairBytes(hex->GetHexText(), kHexBytesMax) : std::string();
        own.resize(width, ' ');
        own.copy(text, width);
    } else if (width == 1) {
        text[0] = static_cast<char>(m_charSet->GetFrameChar(1));
    } else {
        text[0] = static_cast<char>(m_charSet->GetFrameChar(2));
        // Here width is at least 2, so width - 2 cannot wrap.
        std::fill_n(text + 1, width - 2, static_cast<char>(m_charSet->GetFrameChar(3)));
        text[width - 1] = static_cast<char>(m_charSet->GetFrameChar(4));
    }
    return StepResult::Done;
}

// Builds one line of at most `columns` characters: printer rows are kCPrinterCols wide, panel rows
// kTextMax. Each field goes at its column, and the row's characters fill the gaps in order. Placed
// fields are recorded in `slots` in the order they are placed. A failed read, too many slots, an
// unknown reference or fields out of column order fails the row.
StepResult CDeco706::ReadRow(uint32_t at, bool printer, std::string& text, CTxtVarSlots& slots)
{
    const size_t columns = printer ? kCPrinterCols : kTextMax;
    uint8_t n = 0;
    uint8_t v = 0;
    // n is the stored count of text bytes and v the number of variable slots.
    if (ReadByte(at, n) != StepResult::Done || ReadByte(at + 1, v) != StepResult::Done)
        return StepResult::Failed;
    // A row has eight variable slots.
    if (v > CTxtVarSlots::kCount)
        return StepResult::Failed;
    struct Field {
        CPrjVar* var;
        uint16_t col;
    };
    std::array<Field, CTxtVarSlots::kCount> fields; // the first v are set below
    for (uint32_t i = 0; i < v; ++i) {
        uint32_t ref = 0;
        uint16_t col = 0;
        const uint32_t slot = at + kRowSlots + kRowSlotSize * i;
        if (ReadDWord(slot, ref) != StepResult::Done || ReadWord(slot + 4, col) != StepResult::Done)
            return StepResult::Failed;
        // A reference that resolves to no variable fails the whole row instead of being dropped.
        CPrjVar* var = VarByRef(ref, printer);
        if (var == nullptr)
            return StepResult::Failed;
        fields[i] = {var, col};
    }
    // n is a byte, so length never exceeds 255 and fits the 256-byte buffer.
    const auto length = static_cast<uint16_t>(std::min<size_t>(n, columns));
    uint8_t bytes[256];
    ORV_TRY(ReadBlock(at + kRowSlots + kRowSlotSize * v, bytes, length));
    // The row never grows past its columns, so neither its characters nor
    // its text need more.
    std::array<char, kCPrinterCols> chars;
    // Printer rows take the bytes as they are; panel rows expand them through PanelText, where one
    // byte can become a run of blanks, cut at `columns`.
    size_t charCount = length;
    if (printer)
        std::copy_n(bytes, length, chars.begin());
    else
        charCount = PanelText(bytes, length, chars.data(), columns);
    std::array<char, kCPrinterCols> line;
    size_t size = 0;
    // next indexes the next field to place, taken counts the row characters already used, and slot
    // is the next free entry in `slots`.
    size_t next = 0;
    size_t taken = 0;
    int slot = 0;
    // Example with 40 columns, the text "AB" and one width-3 field at column 5: "AB" fills columns
    // 0-1 and blanks fill 2-4. The field fills 5-7. No characters or fields are left, so the line
    // ends at length 8.
    while (size < columns) {
        if (next < v && fields[next].col < size)
            return StepResult::Failed; // a field inside the one before
        if (next < v && fields[next].col == size) {
            const CPrjVar& var = *fields[next].var;
            // A field that would run past the last column ends the line there; every later field
            // and character is dropped.
            if (size + var.GetWidth() > columns)
                break;
            ORV_TRY(AppendField(var, printer, line.data() + size));
            size += var.GetWidth();
            slots.SetVar(slot, fields[next].var);
            // The column is stored as a byte.
            slots.SetCol(slot++, static_cast<uint8_t>(fields[next].col));
            ++next;
            continue;
        }
        // Up to the next field, or the row's end: the row's characters as
        // far as they go, then blanks when the row's text was cut before a
        // field.
        const size_t upTo = next < v ? std::min<size_t>(fields[next].col, columns) : columns;
        // Row characters go in first, but only as many as fit before the next field's column.
        if (taken < charCount) {
            const size_t run = std::min(upTo - size, charCount - taken);
            std::copy_n(chars.begin() + static_cast<std::ptrdiff_t>(taken), run,
                        line.begin() + static_cast<std::ptrdiff_t>(size));
            taken += run;
            size += run;
        } else if (next < v) {
            // The text ran out before a field, so the gap up to the field's column is padded with
            // blanks.
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(size), upTo - size, ' ');
            size = upTo;
        } else {
            // No characters and no fields are left: the line ends without trailing blanks.
            break;
        }
    }
    text.assign(line.data(), size);
    return StepResult::Done;
}

// Reads an entry's row count, capped at Entry::kMaxRows, and then one row pointer per row,
// numbered from 1. A zero pointer leaves that row unset but still inside the count. m_rowText is
// reused as the scratch line for every row.
template <class Entry>
StepResult CDeco706::ReadRows(Entry& entry, uint32_t at, const ListLayout& layout)
{
    using Row = std::remove_pointer_t<decltype(entry.GetRow(1))>;
    uint16_t count = 0;
    ORV_TRY(ReadWord(at + kEntryRowCount, count));
    const int rows = std::min<int>(count, Entry::kMaxRows);
    // The count is set before any row is read, so it includes rows whose pointer is 0.
    entry.SetRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        uint32_t rowAt = 0;
        ORV_TRY(ReadPointer(at + 4 * static_cast<uint32_t>(r), rowAt));
        if (rowAt == 0)
            continue;
        CTxtVarSlots slots;
        ORV_TRY(ReadRow(rowAt, layout.printer, m_rowText, slots));
        // Only rows that SetRow answers with a non-null result are counted.
        if (entry.SetRow(std::make_unique<Row>(static_cast<uint8_t>(r), m_rowText, &slots)) != nullptr)
            Count(layout.rows);
    }
    return StepResult::Done;
}

// For each entry that ForEachListEntry finds under the layout's header slot, the entry's attribute
// word is read at its start. `make` then builds the entry from its number and bounds, its rows are
// read, and `insert` hands it to the project. Taken checks what the insert returned, and only then
// is the text counted.
template <class Entry, class Make, class Insert>
StepResult CDeco706::DecodeList(const CColl* list, const ListLayout& layout, Make make, Insert insert)
{
    auto decode = [&](int32_t num, uint32_t at, uint16_t lowest, uint16_t highest) {
        uint16_t attr = 0;
        ORV_TRY(ReadWord(at, attr));
        std::unique_ptr<Entry> entry = make(num, lowest, highest, attr);
        ORV_TRY(ReadRows(*entry, at, layout));
        ORV_TRY(Taken(list, insert(std::move(entry))));
        Count(layout.texts);
        return StepResult::Done;
    };
    return ForEachListEntry(layout.headerSlot, list != nullptr, decode);
}

// A negative number makes a range entry from the stored lowest and highest numbers; the attribute
// word is ignored.
StepResult CDeco706::DecodeOpTexts()
{
    return DecodeList<CPrjOpTxt>(
        m_prj->GetOpTxtList(), {kCOpTxts, DecoKind::OpTexts, DecoKind::OpRows, false},
        [](int32_t num, uint16_t lo, uint16_t hi, uint16_t) -> std::unique_ptr<CPrjOpTxt> {
            if (num < 0)
                return std::make_unique<CPrjOpTxtRange>(lo, hi);
            return std::make_unique<CPrjOpTxt>(num);
        },
        [this](std::unique_ptr<CPrjOpTxt> e) { return m_prj->InsOpTxt(std::move(e)); });
}

// The attribute word carries priority, deletion mode and the alarm flag; the flag is stored as 0
// or 1.
StepResult CDeco706::DecodeMsgTexts()
{
    return DecodeList<CMsgTxt>(
        m_prj->GetMsgTxtList(), {kCMsgTxts, DecoKind::MsgTexts, DecoKind::MsgRows, false},
        [](int32_t num, uint16_t lo, uint16_t hi, uint16_t attr) -> std::unique_ptr<CMsgTxt> {
            const MsgAttrWord::Decoded a = MsgAttrWord::Decode(attr);
            const uint8_t alarm = a.alarm ? 1 : 0;
            if (num < 0)
                return std::make_unique<CMsgTxtRange>(lo, hi, a.prio, a.delMode, alarm);
            return std::make_unique<CMsgTxt>(num, a.prio, a.delMode, alarm);
        },
        [this](std::unique_ptr<CMsgTxt> e) { return m_prj->InsMsgTxt(std::move(e)); });
}

// Same shape as the operator texts: a range entry for a negative number, and no attribute.
StepResult CDeco706::DecodeHistTexts()
{
    return DecodeList<CHistTxt>(
        m_prj->GetHistTxtList(), {kCHistTxts, DecoKind::HistTexts, DecoKind::HistRows, false},
        [](int32_t num, uint16_t lo, uint16_t hi, uint16_t) -> std::unique_ptr<CHistTxt> {
            if (num < 0)
                return std::make_unique<CHistTxtRange>(lo, hi);
            return std::make_unique<CHistTxt>(num);
        },
        [this](std::unique_ptr<CHistTxt> e) { return m_prj->InsHistTxt(std::move(e)); });
}

// Decodes one help list per kind, each from its own header slot. The first kind that fails ends
// the loop, and later kinds are not decoded. A range entry always spans 0 to kCHelpHigh, whatever
// bounds are stored.
StepResult CDeco706::DecodeHlpTexts()
{
    for (int kind = 0; kind < kCHlpLists; ++kind) {
        const StepResult done = DecodeList<CKindTxt>(
            m_prj->GetHlpTxtList(kind), {CHlpTxtSlot(kind), DecoKind::HlpTexts, DecoKind::HlpRows, false},
            [](int32_t num, uint16_t, uint16_t, uint16_t) -> std::unique_ptr<CKindTxt> {
                if (num < 0)
                    return std::make_unique<CKindTxtRange>(0, kCHelpHigh);
                return std::make_unique<CKindTxt>(num);
            },
            [this, kind](std::unique_ptr<CKindTxt> e) { return m_prj->InsHlpTxt(kind, std::move(e)); });
        if (done != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// printer=true makes rows kCPrinterCols wide and lets hex fields print their bytes. Texts and rows
// are both counted under PrnTexts.
StepResult CDeco706::DecodeOpPrnTexts()
{
    return DecodeList<COpPrnTxt>(
        m_prj->GetOpPrnTxtList(), {kCOpPrnTxts, DecoKind::PrnTexts, DecoKind::PrnTexts, true},
        [](int32_t num, uint16_t lo, uint16_t hi, uint16_t) -> std::unique_ptr<COpPrnTxt> {
            if (num < 0)
                return std::make_unique<COpPrnTxtRange>(lo, hi);
            return std::make_unique<COpPrnTxt>(num);
        },
        [this](std::unique_ptr<COpPrnTxt> e) { return m_prj->InsOpPrnTxt(std::move(e)); });
}

// Only the low byte of the attribute word is kept, as the text's value; rows count under PrnRows.
StepResult CDeco706::DecodeMsgPrnTexts()
{
    return DecodeList<CMsgPrnTxt>(
        m_prj->GetMsgPrnTxtList(), {kCMsgPrnTxts, DecoKind::PrnTexts, DecoKind::PrnRows, true},
        [](int32_t num, uint16_t lo, uint16_t hi, uint16_t attr) -> std::unique_ptr<CMsgPrnTxt> {
            const auto value = static_cast<uint8_t>(attr);
            if (num < 0)
                return std::make_unique<CMsgPrnTxtRange>(lo, hi, value);
            return std::make_unique<CMsgPrnTxt>(num, value);
        },
        [this](std::unique_ptr<CMsgPrnTxt> e) { return m_prj->InsMsgPrnTxt(std::move(e)); });
}

} // namespace orv
