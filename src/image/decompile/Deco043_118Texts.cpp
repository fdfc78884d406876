// Decodes the 043 and 118 family numbered texts, help texts and rows.
#include "image/decompile/Deco043_118.h"
#include "image/codec/ImgLayout.h"

#include "model/project/CharSet.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/TxtRow.h"

#include <array>

namespace orv {

namespace {

// Text numbers 0..kATextNumMax each have one fixed slot in the 043 family.
constexpr int kTexts = imglayout::kATextNumMax + 1;
// Rows are cut to this many columns.
constexpr size_t kColumns = imglayout::kTextMax;
// In the 043 family, help kinds 0..4 each have one slot.
constexpr int kAHelpKinds = 5;
// The help kinds of the six 118 family help slots; kind 5 shares the slot of
// kind 4.
constexpr std::array<int, 6> kBHelpKinds = {0, 1, 2, 3, 4, 6};

} // namespace

// A row is a length byte followed by that many bytes, and next is set just past them. A 0 byte
// starts a 3-byte variable reference, which is drawn as frame characters of the variable's width:
// a width of 5 gives a start character, three middle ones and an end character. Other bytes are
// either a blank run or one panel character. Variables are numbered by slot in the order they are
// met. A recipe collects each non-internal variable as a value pair, appended in row order.
StepResult CDeco043_118::ReadRow(uint32_t at, uint8_t num, std::unique_ptr<CPrjTxtRow>& row, uint32_t& next,
                                 CPrjRcpTxt* recipe)
{
    uint8_t len = 0;
    // 255 is the largest length a byte can give.
    uint8_t bytes[255];
    if (ReadByte(at, len) != StepResult::Done || ReadBlock(at + 1, bytes, len) != StepResult::Done)
        return StepResult::Failed;
    next = at + 1 + len;
    std::string text;
    CTxtVarSlots slots;
    // A row of length 0, or one holding a single blank, stays empty text with no slots.
    const bool emptyRow = len == 0 || (len == 1 && bytes[0] == ' ');
    // The compile's rule: the panel, not the variant flag alone.
    const bool countCoding = imglayout::BlankRun::CountCoding(m_prj->GetPanel().Row());
    int slot = 0;
    for (int i = 0; !emptyRow && i < len;) {
        const uint8_t b = bytes[i];
        if (b == 0) {
            uint16_t ref = 0;
            if (!imglayout::RowVarRef::Decode(BeReader(bytes, len), static_cast<uint64_t>(i), ref))
                return StepResult::Failed;
            CPrjVar* var = VarByRef(ref, false);
            // A variable of width zero, or more variables than CTxtVarSlots holds, fails the row.
            if (var == nullptr || var->GetWidth() == 0 || slot >= CTxtVarSlots::kCount)
                return StepResult::Failed;
            // A variable that starts past the column limit still uses up a slot number but gets no
            // position in the slots.
            if (text.size() < kColumns) {
                slots.SetVar(slot, var);
                slots.SetCol(slot, static_cast<uint8_t>(text.size()));
            }
            ++slot;
            if (recipe != nullptr && !var->IsInternal())
                recipe->GetValList().InsertPair(var, recipe->GetValList().GetCount());
            const int width = var->GetWidth();
            if (width == 1) {
                text += static_cast<char>(m_charSet->GetFrameChar(1));
            } else {
                text += static_cast<char>(m_charSet->GetFrameChar(2));
                text.append(static_cast<size_t>(width - 2), static_cast<char>(m_charSet->GetFrameChar(3)));
                text += static_cast<char>(m_charSet->GetFrameChar(4));
            }
            i += 3;
        } else if (const int blanks = imglayout::BlankRun::Decode(b, countCoding)) {
            text.append(static_cast<size_t>(blanks), ' ');
            ++i;
        } else {
            text += static_cast<char>(PanelChar(b));
            ++i;
        }
        // The text is trimmed after every step, so a long frame or blank run can never leave it
        // over the limit.
        if (text.size() > kColumns)
            text.resize(kColumns);
    }
    row = std::make_unique<CPrjTxtRow>(num, text, &slots);
    return StepResult::Done;
}

// Rows are packed back to back after a count byte, and each ReadRow moves pos to the next row.
// Reading stops early once pos reaches RowLimit(), while the row count still records the declared
// number.
StepResult CDeco043_118::ReadEntryRows(CPrjNumEntry& entry, uint32_t at, DecoKind rowKind)
{
    uint8_t count = 0;
    ORV_TRY(ReadByte(at, count));
    entry.SetRowCount(count);
    uint32_t pos = at + 1;
    for (int r = 1; r <= count && pos < RowLimit(); ++r) {
        std::unique_ptr<CPrjTxtRow> row;
        ORV_TRY(ReadRow(pos, static_cast<uint8_t>(r), row, pos));
        if (entry.SetRow(std::move(row)) != nullptr)
            Count(rowKind);
    }
    return StepResult::Done;
}

// The count is the byte at at+1, and row r's address word is at at + 2r, starting with r = 1 at
// at+2. A zero word leaves that row empty. Only a recipe entry survives the dynamic_cast, so only
// recipes collect value pairs.
StepResult CDeco043_118::ReadTableRows(CPrjNumEntry& entry, uint32_t at, DecoKind rowKind)
{
    uint8_t count = 0;
    ORV_TRY(ReadByte(at + 1, count));
    entry.SetRowCount(count);
    auto* recipe = dynamic_cast<CPrjRcpTxt*>(&entry);
    for (int r = 1; r <= count; ++r) {
        uint16_t rowAt = 0;
        ORV_TRY(ReadWord(at + 2u * static_cast<uint32_t>(r), rowAt));
        if (rowAt == 0)
            continue;
        std::unique_ptr<CPrjTxtRow> row;
        uint32_t next = 0;
        ORV_TRY(ReadRow(rowAt, static_cast<uint8_t>(r), row, next, recipe));
        if (entry.SetRow(std::move(row)) != nullptr)
            Count(rowKind);
    }
    return StepResult::Done;
}

// A 118 family list is a header with an optional range entry plus numbered places. Each entry's
// first byte is a kind byte, passed to make, with the row table after it. makeRange may return an
// empty pointer, meaning the list kind has no range entry, and then the range word is ignored.
template <class Make, class MakeRange, class Insert>
StepResult CDeco043_118::DecodeBList(uint32_t slot, DecoKind textKind, DecoKind rowKind, Make make, MakeRange makeRange,
                                     Insert insert)
{
    uint16_t h = 0;
    ORV_TRY(ReadWord(slot, h));
    if (h == 0)
        return StepResult::Done;
    uint16_t range = 0;
    uint16_t lowest = 0;
    uint16_t highest = 0;
    uint16_t places = 0;
    if (ReadWord(h + imglayout::kBListRange, range) != StepResult::Done ||
        ReadWord(h + imglayout::kBListRangeLo, lowest) != StepResult::Done ||
        ReadWord(h + imglayout::kBListRangeHi, highest) != StepResult::Done ||
        ReadWord(h + imglayout::kBListCount, places) != StepResult::Done)
        return StepResult::Failed;
    // Rows are read into the entry before insert takes it over.
    auto adopt = [&](auto entry, uint32_t at) {
        if (ReadTableRows(*entry, at, rowKind) != StepResult::Done || insert(entry) != StepResult::Done)
            return StepResult::Failed;
        Count(textKind);
        return StepResult::Done;
    };
    if (range != 0) {
        auto entry = makeRange(lowest, highest);
        if (entry && adopt(std::move(entry), range) != StepResult::Done)
            return StepResult::Failed;
    }
    for (int i = 0; i < places; ++i) {
        uint16_t at = 0;
        ORV_TRY(ReadWord(imglayout::BListEntry(h, i), at));
        if (at == 0)
            continue;
        uint8_t kind = 0;
        if (ReadByte(at, kind) != StepResult::Done || adopt(make(i, kind), at) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeOpTexts()
{
    if (!m_is118Family)
        return DecodeAOpTexts();
    return DecodeBList(
        imglayout::kBOpTable, DecoKind::OpTexts, DecoKind::OpRows,
        [](int32_t n, uint8_t) { return std::make_unique<CPrjOpTxt>(n); },
        [](uint16_t lo, uint16_t hi) { return std::make_unique<CPrjOpTxtRange>(lo, hi); },
        [this](auto& entry) { return Taken(m_prj->GetOpTxtList(), m_prj->InsOpTxt(std::move(entry))); });
}

StepResult CDeco043_118::DecodeMsgTexts()
{
    if (!m_is118Family)
        return DecodeAMsgTexts();
    // The entry's kind byte gives the priority and delete mode. Message lists have no range entry.
    return DecodeBList(
        imglayout::kBMsgTable, DecoKind::MsgTexts, DecoKind::MsgRows,
        [](int32_t n, uint8_t kind) {
            const auto attr = imglayout::MsgAttrByte::Decode(kind);
            return std::make_unique<CMsgTxt>(n, attr.prio, attr.delMode, 0);
        },
        [](uint16_t, uint16_t) { return std::unique_ptr<CMsgTxt>(); },
        [this](auto& entry) { return Taken(m_prj->GetMsgTxtList(), m_prj->InsMsgTxt(std::move(entry))); });
}

// Both families use the 118 recipe table here. Adopt returning null, or a missing list, fails the
// step.
StepResult CDeco043_118::DecodeRcpTexts()
{
    CPrjRcpTxtList* list = m_prj->GetRcpTxtList();
    return DecodeBList(
        imglayout::kBRcpTable, DecoKind::RcpTexts, DecoKind::RcpRows,
        [](int32_t n, uint8_t) { return std::make_unique<CPrjRcpTxt>(n); },
        [](uint16_t, uint16_t) { return std::unique_ptr<CPrjRcpTxt>(); },
        [list](auto& entry) {
            return list != nullptr && list->Adopt(std::move(entry)) != nullptr ? StepResult::Done : StepResult::Failed;
        });
}

StepResult CDeco043_118::DecodeHelpTexts()
{
    if (!m_is118Family)
        return DecodeAHelpTexts();
    // Each help kind has its own list, and decoding stops at the first kind that fails.
    for (size_t k = 0; k < kBHelpKinds.size(); ++k) {
        const int kind = kBHelpKinds[k];
        const StepResult result = DecodeBList(
            imglayout::BHlpSlot(kind), DecoKind::HlpTexts, DecoKind::HlpRows,
            [](int32_t n, uint8_t) { return std::make_unique<CKindTxt>(n); },
            [](uint16_t lo, uint16_t hi) { return std::make_unique<CKindTxtRange>(lo, hi); },
            [this, kind](auto& entry) {
                return Taken(m_prj->GetHlpTxtList(kind), m_prj->InsHlpTxt(kind, std::move(entry)));
            });
        if (result != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeAOpTexts()
{
    for (int n = 0; n < kTexts; ++n) {
        uint16_t at = 0;
        ORV_TRY(ReadWord(imglayout::AOpTxtSlot(n), at));
        if (at == 0)
            continue;
        auto text = std::make_unique<CPrjOpTxt>(n);
        ORV_TRY(ReadEntryRows(*text, at, DecoKind::OpRows));
        const int index = m_prj->InsOpTxt(std::move(text));
        ORV_TRY(Taken(m_prj->GetOpTxtList(), index));
        Count(DecoKind::OpTexts);
    }
    return StepResult::Done;
}

// The attribute byte is read even for a slot whose text is absent.
StepResult CDeco043_118::DecodeAMsgTexts()
{
    for (int n = 0; n < kTexts; ++n) {
        uint16_t at = 0;
        uint8_t kind = 0;
        if (ReadWord(imglayout::AMsgTxtSlot(n), at) != StepResult::Done ||
            ReadByte(imglayout::AMsgAttrSlot(n), kind) != StepResult::Done)
            return StepResult::Failed;
        if (at == 0)
            continue;
        const auto attr = imglayout::MsgAttrByte::Decode(kind);
        auto text = std::make_unique<CMsgTxt>(n, attr.prio, attr.delMode, 0);
        ORV_TRY(ReadEntryRows(*text, at, DecoKind::MsgRows));
        const int index = m_prj->InsMsgTxt(std::move(text));
        ORV_TRY(Taken(m_prj->GetMsgTxtList(), index));
        Count(DecoKind::MsgTexts);
    }
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeAHelpTexts()
{
    for (int kind = 0; kind < kAHelpKinds; ++kind) {
        uint16_t at = 0;
        ORV_TRY(ReadWord(imglayout::AHlpSlot(kind), at));
        if (at == 0)
            continue;
        // Each 043 help kind becomes one range text spanning 0..0xFFFF.
        auto text = std::make_unique<CKindTxtRange>(0, 0xFFFF);
        ORV_TRY(ReadEntryRows(*text, at, DecoKind::HlpRows));
        const int index = m_prj->InsHlpTxt(kind, std::move(text));
        ORV_TRY(Taken(m_prj->GetHlpTxtList(kind), index));
        Count(DecoKind::HlpTexts);
    }
    return StepResult::Done;
}

} // namespace orv
