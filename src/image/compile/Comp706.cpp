// Compiles a 706 family data set; a step that stops without its own error code
// still leaves no image that counts as usable.
#include "image/compile/Comp706.h"

#include "image/compile/CompParts.h"
#include "image/codec/FileFields.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "image/compile/SourceStamp.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharDef.h"
#include "model/project/CharSet.h"
#include "model/project/FrmCfg.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsPar.h"
#include "model/project/TextPool.h"
#include "model/project/TimeVal.h"
#include "model/project/VarType.h"
#include "model/core/WorkspaceState.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace orv {

using namespace imglayout;

namespace {

constexpr uint16_t kComp706SkRowName1 = konst::kZ085;
constexpr int32_t kTableMax = 0xFFFE; // the highest number a count word leaves room for

// The view points into the caller's bytes without copying, so it is only valid while those bytes
// live.
std::string_view BytesOf(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The attribute word of a text entry: message texts and message printer
// texts carry theirs, the other lists 0.
uint16_t EntryAttr(const CObj& entry)
{
    // Priority, delete mode and alarm flag are packed into the one word by MsgAttrWord.
    if (const auto* msg = dynamic_cast<const CMsgTxt*>(&entry))
        return MsgAttrWord::Encode(msg->GetPrio(), msg->GetDelMode(), msg->IsAlarm() != 0);
    if (const auto* prn = dynamic_cast<const CMsgPrnTxt*>(&entry))
        return prn->GetValue();
    return 0;
}

} // namespace

CComp706::CComp706(const PrjBundle& bundle, CompileJob& job) : CComp(bundle, job, std::string(), std::string())
{
    CompileAndWrite([this] { Compile(); });
}

void CComp706::Compile()
{
    // The message names the first missing input, in the order: project data, character set,
    // firmware configuration.
    if (!GetPrjData() || !GetCharSet() || !GetFrmCfg()) {
        static_cast<void>(Fail("Comp_orv: %s", !GetPrjData()   ? "Projektdaten fehlen"
                                               : !GetCharSet() ? "Zeichensatz fehlt"
                                                               : "Firmware-Konfiguration fehlt"));
        return;
    }
    // MaxBlankCount, WriteUserChars and WriteSystem read m_panel, so it must be set, and of this
    // family, before any step runs.
    m_panel = FindPanel(GetDevType());
    if (!m_panel || m_panel->family != Family::F706) {
        static_cast<void>(Fail("Comp_orv: Typ %u gehoert nicht zu dieser Familie", unsigned{GetDevType()}));
        return;
    }
    using Step = StepResult (CComp706::*)();
    // The order matters. Shared texts get their image positions before StateTexts looks them up.
    // Variables get their addresses before EncodeRow writes them into rows. Finish, last, writes
    // the feature flags the earlier steps set.
    static constexpr Step kSteps[] = {
        &CComp706::WriteHeader,  &CComp706::WriteUserChars, &CComp706::WriteSharedTexts, &CComp706::WriteVars,
        &CComp706::WriteOpTexts, &CComp706::WriteMsgTexts,  &CComp706::WriteHistTexts,   &CComp706::WriteHlpTexts,
        &CComp706::WriteSkTxts,  &CComp706::WriteSkActs,    &CComp706::WriteOpPrnTexts,  &CComp706::WriteMsgPrnTexts,
        &CComp706::WriteMnus,    &CComp706::WriteTimers,    &CComp706::WriteSystem,      &CComp706::WriteDescr,
        &CComp706::Finish,
    };
    for (Step step : kSteps) {
        // A step that stops without a code of its own must not leave an
        // image that counts as usable.
        if ((this->*step)() != StepResult::Done || Failed()) {
            SetError(kErrIncomplete);
            return;
        }
        // Free memory is brought up to date after each step that succeeds.
        UpdateFreeMemory();
    }
}

uint8_t CComp706::MaxBlankCount() const
{
    return m_panel->blankRunMax;
}

// --- Header, characters, shared texts ----------------------------------------

StepResult CComp706::WriteHeader()
{
    const CPrjData& prj = *GetPrjData();
    // The header is placed as zeros first; all fields below are written into it at fixed offsets.
    ORV_TRY(AppendZeros(kHeaderSize706));
    // The version is cut one byte short of its field, so the zero from the filled header stays
    // behind it.
    const std::string version = Workspace().GetToolVersion().substr(0, kHdrWBlockSize - kHdrWToolVersion - 1);
    const std::string frmName = GetFrmCfg()->GetFrmId().substr(0, kHdrWFrmNameMax);
    // The chain stops at the first write that fails, and the stamp is then skipped as well.
    bool ok = WriteWord(kHdrWMagic, kMagic706) == StepResult::Done &&
              WriteString(kHdrWName, CopyNameOf(prj.GetPath())) == StepResult::Done &&
              WriteString(kHdrWFwId, *WordHeaderFirmwareId(GetDevType())) == StepResult::Done &&
              WriteString(kHdrWFrmName, frmName) == StepResult::Done &&
              WriteString(kHdrWToolVersion, version) == StepResult::Done &&
              WriteWord(kHdrWBlockSize, kHdrWBlockSize706) == StepResult::Done;
    if (const std::optional<std::tm> t = LocalChangeTime(prj.GetPath()); ok && t) {
        const ChangeStamp::Bytes stamp = ChangeStamp::Encode(*t);
        ok = WriteBytes(kHdrWStamp, BytesOf(stamp.data(), stamp.size())) == StepResult::Done;
    }
    return ok ? StepResult::Done : StepResult::Failed;
}

StepResult CComp706::WriteUserChars()
{
    // The large table has 128 slots of kCUserCharSize706 bytes, counted from code
    // kCUserCharFirst706. The small one has 8 codes of 8 bytes each, 64 bytes in all.
    const bool is706 = m_panel->highUserChars;
    std::string table(is706 ? 128 * kCUserCharSize706 : 8 * 8, '\0');
    CCharDefColl* defs = GetPrjData()->GetCharDefColl();
    for (int i = 0; defs && i < defs->GetCount(); ++i) {
        const CCharDef& def = *defs->ItemAt(i);
        const int code = def.GetCode();
        if (is706) {
            // Codes below 128 have no place in the 706 table.
            if (code < kCUserCharFirst706)
                continue;
            const UserChar706::Bytes packed = UserChar706::Encode(def.GetRows());
            // A code two above kCUserCharFirst706 lands at byte 2 × kCUserCharSize706 of the
            // table.
            table.replace(kCUserCharSize706 * static_cast<size_t>(code - kCUserCharFirst706), packed.size(),
                          BytesOf(packed.data(), packed.size()));
        } else {
            // Only codes 0..7 have a slot here; code 5 fills bytes 40..47.
            if (!HasAUserCharSlot(code))
                return Fail("Zeichen %d: Code ausserhalb 0..7", code);
            table.replace(8 * static_cast<size_t>(code), 8, BytesOf(def.GetRows().data(), 8));
        }
    }
    ImgRecord rec;
    // The record is an empty counted name followed by the whole table, even when no characters are
    // defined.
    rec.Bytes(CountedName::Encode("")).Bytes(table);
    uint32_t at = 0;
    ORV_TRY(PlaceRecord(rec, at));
    return WriteDWord(kCUserChars, at);
}

StepResult CComp706::WriteSharedTexts()
{
    CTextPool* pool = GetPrjData()->GetTextPool();
    const CCharSet& chars = *GetCharSet();
    for (int i = 0; pool && i < pool->GetCount(); ++i) {
        CSharedStr* str = pool->StrAt(i);
        // The text is cut to kTextMax bytes before packing, so the packed length always fits the
        // length byte.
        const std::string text = str->GetSharedText().substr(0, kTextMax);
        std::string packed;
        bool countOpen = false;
        for (const char c : text) {
            if (c == ' ') {
                // Each space goes to BlankCount706::Add, which can merge a run up to
                // MaxBlankCount. A character that is kept closes the run, and characters the set
                // filters to 0 are dropped.
                BlankCount706::Add(packed, countOpen, MaxBlankCount());
            } else if (const uint8_t kept = chars.FilterTextChar(static_cast<uint8_t>(c))) {
                packed.push_back(static_cast<char>(kept));
                countOpen = false;
            }
        }
        ImgRecord rec;
        // The record is the length byte, the packed bytes, then a closing zero.
        rec.Byte(static_cast<uint8_t>(packed.size())).Bytes(packed).Byte(0);
        uint32_t at = 0;
        ORV_TRY(PlaceRecord(rec, at));
        // StateTexts later finds this position through the pool; a position of 0 counts there as a
        // missing text.
        str->SetImagePos(at);
        Count(Counter::SharedTexts);
    }
    return StepResult::Done;
}

// --- Variables ---------------------------------------------------------------

StepResult CComp706::WriteVars()
{
    CPrjVarList* vars = GetPrjData()->GetVarList();
    CPrjVarList* fwVars = GetPrjData()->GetFwVarList();
    // The panel finds its internal variables at the head of the chain.
    for (CPrjVarList* list : {vars, fwVars})
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (list->VarAt(i)->IsInternal() && WriteVar(*list->VarAt(i)) != StepResult::Done)
                return StepResult::Failed;
    for (int i = 0; vars && i < vars->GetCount(); ++i)
        if (!vars->VarAt(i)->IsInternal() && WriteVar(*vars->VarAt(i)) != StepResult::Done)
            return StepResult::Failed;
    return StepResult::Done;
}

StepResult CComp706::WriteVar(CPrjVar& var)
{
    const uint8_t type = var.GetType();
    const CountedName::Bytes name = CountedName::Encode(var.GetName());
    // One member record is reused for each variable and cleared first.
    ImgRecord& rec = m_record;
    rec.Clear();
    // The leading dword is the chain link. It stays 0 until the next variable is placed, and the
    // first variable's address goes into kCVarFirst instead.
    rec.DWord(0).Bytes(name);
    // The data part starts after the counted name; at + dataOffset is the address that text rows
    // later write for this variable.
    const uint32_t dataOffset = rec.Size();
    rec.Byte(var.GetWidth()).Byte(SetpCode706::Encode(var.GetSetpKind())).Word(type);
    // Internal variables carry their two ext words. Ordinary ones carry a zero dword and the low
    // byte of their address.
    if (var.IsInternal())
        rec.DWord(static_cast<uint32_t>(var.GetExtWord0())).DWord(static_cast<uint32_t>(var.GetExtWord1()));
    else
        rec.DWord(0).DWord(static_cast<uint16_t>(var.GetAdr()) & 0xFFu);
    ORV_TRY(VarTail(var, rec));
    // The record never runs past a boundary, even where the usual room for
    // its type is smaller than the record.
    ORV_TRY(Reserve(std::max(VarReserve706(type, var.GetName().size(), var.MaxStateIdx()), rec.Size())));
    uint32_t at = 0;
    ORV_TRY(PlaceRecord(rec, at));
    // The previous variable's link dword gets this one's address, so the records form one chain in
    // writing order.
    ORV_TRY(WriteDWord(m_lastVar != 0 ? m_lastVar : kCVarFirst, at));
    m_lastVar = at;
    var.SetAttr32(at + dataOffset);
    Count(Counter::Vars);

    // Compared as views, so that the literal's known length inlines the
    // compare: the library's vector compare reads 32 bytes from the literal
    // under a mask, which costs hundreds of nanoseconds a variable wherever
    // the linker put the literal within 32 bytes of a page's end.
    const std::string_view varName = var.GetName();
    if (varName == "[Z084]" || varName == ResKonstText(kComp706SkRowName1))
        SetFlagBit706(kFeatSoftkeys);
    if (UsesMessageWord(GetSpsPar(), var))
        NoteMessageWord(static_cast<uint16_t>(var.GetAdr()));
    return StepResult::Done;
}

StepResult CComp706::VarTail(const CPrjVar& var, ImgRecord& rec)
{
    const uint8_t type = var.GetType();
    const uint8_t first = var.GetExtByte0();
    switch (type) {
    case vartype::kBcd1:
    case vartype::kBcd2:
    case vartype::kBcd01:
    case vartype::kBcd02:
        rec.Byte(first)
            .Byte(0)
            .DWord(static_cast<uint32_t>(var.GetExtWord1()))
            .DWord(static_cast<uint32_t>(var.GetExtWord2()));
        return StepResult::Done;
    case vartype::kBit:
        // For example, ext byte 3 gives the mask 0x0008; 16 or more gives 0.
        rec.Word(static_cast<uint16_t>(first < 16 ? 1u << first : 0u));
        // Bit variables take state texts 0 and 1, two dwords, since StateTexts runs up to last
        // inclusive.
        return StateTexts(var, 1, rec);
    case vartype::kString:
    case vartype::kCString:
    case vartype::kIntString:
    case vartype::kIntCString:
        // The word holds the highest state index, followed by that many texts plus one.
        rec.Word(static_cast<uint16_t>(var.MaxStateIdx()));
        return StateTexts(var, var.MaxStateIdx(), rec);
    case vartype::kWord:
        SetFlagBit706(kFeatKind33And36);
        rec.Word(FormWord706::Encode(first));
        return StepResult::Done;
    case vartype::kTimer:
        SetFlagBit706(kFeatKind33And36);
        // Timers take four state texts, 0..3.
        return StateTexts(var, 3, rec);
    case vartype::kIntBin2:
    case vartype::kIntBin02: {
        // The decimals come from the object only when it is a CPrjIntVarNum; otherwise 0 is
        // written.
        const auto* num = dynamic_cast<const CPrjIntVarNum*>(&var);
        rec.Byte(var.GetExtByte12())
            .Byte(num ? num->GetDecimals() : 0)
            .DWord(static_cast<uint32_t>(var.GetExtWord4()))
            .DWord(static_cast<uint32_t>(var.GetExtWord5()));
        return StepResult::Done;
    }
    case vartype::kIntHex: {
        SetFlagBit706(kFeatHexVars);
        const auto* hex = dynamic_cast<const CPrjIntVarHex*>(&var);
        // The hex text becomes at most 255 bytes. The record holds those bytes with the zeros
        // removed, a closing zero, the full count, and then all bytes again; 0x41 0x00 0x42 gives
        // 0x41 0x42, 0, 3, 0x41 0x00 0x42.
        const std::string bytes = hex ? HexPairBytes(hex->GetHexText(), 255) : std::string();
        std::string nonZero = bytes;
        std::erase(nonZero, '\0');
        rec.Bytes(nonZero).Byte(0).Byte(static_cast<uint8_t>(bytes.size())).Bytes(bytes);
        return StepResult::Done;
    }
    case vartype::kIntByte:
        rec.Word(FormWord706::Encode(var.GetExtByte12()));
        return StepResult::Done;
    case vartype::kIntW40:
        rec.Word(var.GetExtByte12());
        return StepResult::Done;
    default:
        break;
    }
    // Every binary type gets the common head, and only the scaled ones add the range tail.
    if (vartype::IsBin(type) || vartype::IsVbin(type)) {
        EncodeBinHead(var, rec);
        if (vartype::IsScaledBin(type))
            return ScaledTail(var, vartype::IsVbin(type), rec);
    }
    return StepResult::Done;
}

StepResult CComp706::ScaledTail(const CPrjVar& var, bool isSigned, ImgRecord& rec)
{
    // Ext words 1 and 2 give the display range, and 3 and 4 the PLC range, each read signed or
    // unsigned as the type demands.
    const int64_t lower = RangeValue(var.GetExtWord1(), isSigned);
    const int64_t plcLower = RangeValue(var.GetExtWord3(), isSigned);
    // The panel divides by the display span; a PLC range of one value is
    // a constant and allowed.
    const std::optional<ReducedSpans> spans = ReducedSpans::Encode(RangeValue(var.GetExtWord2(), isSigned) - lower,
                                                                   RangeValue(var.GetExtWord4(), isSigned) - plcLower);
    if (!spans)
        return Fail("Variable %s: Skalierung nicht darstellbar", var.GetName().c_str());
    // The panel reads the offset as signed 48 bits; a larger one would
    // scale with a wrong value.
    const int64_t offset = lower * spans->plc - plcLower * spans->dsp;
    if (!FitsValue48(offset, true))
        return Fail("Variable %s: Skalierung passt nicht in 48 Bit", var.GetName().c_str());
    // The tail is the display span word, the PLC span word, then the 48-bit offset.
    rec.Word(spans->dsp).Word(spans->plc).Value48(offset);
    return StepResult::Done;
}

StepResult CComp706::StateTexts(const CPrjVar& var, int last, ImgRecord& rec)
{
    const CTextPool* pool = GetPrjData()->GetTextPool();
    for (int i = 0; i <= last; ++i) {
        const char* text = var.GetStateTxt(i);
        const CSharedStr* str = text && pool ? pool->FindText(text) : nullptr;
        // A text missing from the pool, or no pool at all, writes address 0.
        const uint32_t at = str ? str->GetImagePos() : 0;
        // The panel skips an internal variable's missing texts; an ordinary
        // variable needs all of them.
        if (at == 0 && !var.IsInternal())
            return Fail("Variable %s: Zustandstext %d fehlt", var.GetName().c_str(), i);
        rec.DWord(at);
    }
    return StepResult::Done;
}

// --- Text lists ----------------------------------------------------------------

void CComp706::EncodeRow(const CTxtRowBase& row, const ListLayout& layout, ImgRecord& rec)
{
    const std::string& text = row.GetText();
    // Printer rows are cut to kCPrinterCols characters, screen rows to kTextMax.
    const size_t end = std::min(text.size(), layout.printer ? kCPrinterCols : kTextMax);
    // The walk meets the columns in rising order and takes the first slot
    // that starts where it stands; a slot it steps over is left out.
    const RowFields rowFields = FieldsByColumn(row);
    const auto& slots = rowFields.slots;
    const size_t slotCount = rowFields.count;
    struct Field {
        uint32_t attr;
        uint16_t col;
    };
    std::array<Field, CTxtRowBase::kMaxSlots> fields; // the first fieldCount are set below
    uint8_t fieldCount = 0;
    const std::array<uint8_t, 256>& chars = TextChars();
    const uint8_t maxBlanks = MaxBlankCount();
    // A text byte packs into one byte at most.
    std::array<char, kCPrinterCols> out;
    size_t length = 0;
    bool countOpen = false;
    size_t nextSlot = 0;
    for (size_t p = 0; p < end;) {
        // Slots whose column lies behind the walk are skipped. This happens, for example, to a
        // slot that lies inside an earlier field's width.
        while (nextSlot < slotCount && slots[nextSlot].col < p)
            ++nextSlot;
        // The characters up to the next field, in one run.
        const size_t stop = nextSlot < slotCount ? std::min<size_t>(slots[nextSlot].col, end) : end;
        for (; p < stop; ++p) {
            const auto c = static_cast<uint8_t>(text[p]);
            if (layout.printer) {
                // Printer rows are copied byte for byte, with no blank packing and no character
                // filter.
                out[length++] = static_cast<char>(c);
            } else if (c == ' ') {
                BlankCount706::Add(out.data(), length, countOpen, maxBlanks);
            } else if (const uint8_t kept = chars[c]) {
                out[length++] = static_cast<char>(kept);
                countOpen = false;
            }
        }
        // A slot at or past the end of the text is never written.
        if (p >= end)
            break;
        const CPrjVar* field = slots[nextSlot++].var;
        // The column is the position in the source text, not in the packed bytes, and the address
        // is the one WriteVar set.
        fields[fieldCount++] = {field->GetAttr32(), static_cast<uint16_t>(p)};
        // A field closes any open blank run, so blanks on either side of it are never merged.
        countOpen = false;
        if (layout.logsVars && !field->IsInternal())
            SetFlagBit706(kFeatPlcHistVars);
        // The walk resumes after the field's width, and by at least 1 for width 0; a field at
        // column 4 with width 5 resumes at 9.
        p += std::max<size_t>(field->GetWidth(), 1);
    }
    // A longer row loses its end.
    length = std::min(length, layout.printer ? kCPrinterRowMax : kCScreenRowMax);
    // The row record is: length byte, field count, a dword address and word column per field, the
    // packed bytes, then a closing zero.
    rec.Byte(static_cast<uint8_t>(length)).Byte(fieldCount);
    for (uint8_t f = 0; f < fieldCount; ++f)
        rec.DWord(fields[f].attr).Word(fields[f].col);
    rec.Bytes({out.data(), length}).Byte(0);
}

template <class Entry>
uint32_t CComp706::WriteTxtEntry(const Entry& entry, const ListLayout& layout)
{
    // The row count is the highest index that has a row. With rows 1 and 3, the count is 3 and
    // slot 2 stays 0.
    int rows = 0;
    for (int i = 1; i <= entry.GetRowCount(); ++i)
        if (entry.GetRow(i))
            rows = i;
    ImgRecord& rec = m_record;
    rec.Clear();
    // The head is the attribute word (0 where the layout carries none) and the row count; row i's
    // address dword therefore sits at at + 4i.
    rec.Word(layout.carriesAttr ? EntryAttr(entry) : 0).Word(static_cast<uint16_t>(rows));
    for (int i = 1; i <= rows; ++i)
        rec.DWord(0);
    uint32_t at = 0;
    // Address 0 is the failure signal to the callers, since a placed record never starts there.
    if (PlaceRecord(rec, at) != StepResult::Done)
        return 0;
    for (int i = 1; i <= rows; ++i) {
        const auto* row = entry.GetRow(i);
        if (!row)
            continue;
        rec.Clear();
        EncodeRow(*row, layout, rec);
        uint32_t rowAt = 0;
        if (PlaceRecord(rec, rowAt) != StepResult::Done ||
            WriteDWord(at + 4 * static_cast<uint32_t>(i), rowAt) != StepResult::Done)
            return 0;
        Count(layout.rows);
    }
    return at;
}

template <class List>
uint32_t CComp706::WriteListHeader(const List& list, uint32_t headerSlot, bool helpRange)
{
    const auto* highest = list.GetHighest();
    // No highest entry gives 0 slots; highest 0xFFFE gives 0xFFFF, the most that is allowed.
    const int32_t slots = highest ? highest->GetNum() + 1 : 0;
    if (slots > kTableMax + 1) {
        static_cast<void>(Fail("Liste: Nummer %d ohne Platz im Datensatz", static_cast<int>(slots - 1)));
        return 0;
    }
    uint16_t low = 0;
    uint16_t high = 0;
    if (const auto* range = dynamic_cast<const CNumRange*>(list.GetTemplate())) {
        // Help lists always use the range 0..kCHelpHigh. Other lists use the range of their
        // template, but only when that template is a CNumRange; otherwise 0..0.
        low = static_cast<uint16_t>(helpRange ? 0 : range->GetLowest());
        high = static_cast<uint16_t>(helpRange ? kCHelpHigh : range->GetHighest());
    }
    ImgRecord rec;
    // The header is three zero dwords, the low and high words, the slot count, then one zero dword
    // per slot.
    rec.DWord(0).DWord(0).DWord(0).Word(low).Word(high).Word(static_cast<uint16_t>(slots));
    for (int32_t n = 0; n < slots; ++n)
        rec.DWord(0);
    uint32_t at = 0;
    if (PlaceRecord(rec, at) != StepResult::Done || WriteDWord(headerSlot, at) != StepResult::Done)
        return 0;
    return at;
}

template <class List>
StepResult CComp706::WriteTxtList(const List* list, const ListLayout& layout)
{
    // A null or empty list writes nothing, so its header slot keeps 0.
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const uint32_t head = WriteListHeader(*list, layout.headerSlot, layout.helpRange);
    if (head == 0)
        return StepResult::Failed;
    for (int i = 0; i < list->GetCount(); ++i) {
        const auto& entry = *list->ItemAt(i);
        const int32_t num = entry.GetNum();
        // Number −1 is the template entry and goes to head + kCListTemplate; anything lower has no
        // place.
        if (num < -1)
            return Fail("Text %d: Nummer ohne Platz im Datensatz", static_cast<int>(num));
        const uint32_t at = WriteTxtEntry(entry, layout);
        if (at == 0 || WriteDWord(num < 0 ? head + kCListTemplate : CListSlot(head, num), at) != StepResult::Done)
            return StepResult::Failed;
        Count(layout.texts);
    }
    return StepResult::Done;
}

StepResult CComp706::WriteOpTexts()
{
    return WriteTxtList(GetPrjData()->GetOpTxtList(),
                        {kCOpTxts, Counter::OpTexts, Counter::OpRows, false, false, false, false});
}

StepResult CComp706::WriteMsgTexts()
{
    return WriteTxtList(GetPrjData()->GetMsgTxtList(),
                        {kCMsgTxts, Counter::MsgTexts, Counter::MsgRows, false, false, false, true});
}

StepResult CComp706::WriteHistTexts()
{
    return WriteTxtList(GetPrjData()->GetHistTxtList(),
                        {kCHistTxts, Counter::HistTexts, Counter::HistRows, false, false, true, false});
}

StepResult CComp706::WriteHlpTexts()
{
    // Each help list kind has its own header slot, and the first kind that fails stops the rest.
    for (int kind = 0; kind < kCHlpLists; ++kind)
        if (WriteTxtList(GetPrjData()->GetHlpTxtList(kind), {CHlpTxtSlot(kind), Counter::HlpTexts, Counter::HlpRows,
                                                             false, true, false, false}) != StepResult::Done)
            return StepResult::Failed;
    return StepResult::Done;
}

StepResult CComp706::WriteOpPrnTexts()
{
    return WriteTxtList(GetPrjData()->GetOpPrnTxtList(),
                        {kCOpPrnTxts, Counter::OpPrnTexts, Counter::OpPrnRows, true, false, false, false});
}

StepResult CComp706::WriteMsgPrnTexts()
{
    return WriteTxtList(GetPrjData()->GetMsgPrnTxtList(),
                        {kCMsgPrnTxts, Counter::MsgPrnTexts, Counter::MsgPrnRows, true, false, true, true});
}

// --- Softkeys ------------------------------------------------------------------

StepResult CComp706::WriteSkTxts()
{
    CPrjSkTxtList* list = GetPrjData()->GetSkTxtList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const uint32_t head = WriteListHeader(*list, kCSkTxts, false);
    if (head == 0)
        return StepResult::Failed;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjSkTxt& text = *list->SkTxtAt(i);
        const int32_t num = text.GetNum();
        if (num < -1)
            return Fail("Softkeytext %d: Nummer ohne Platz im Datensatz", static_cast<int>(num));
        ImgRecord rec;
        // The record is a word 0, the key count, then one dword per key. Key k's action record
        // address goes at at + 4k, and keys without actions stay 0.
        rec.Word(0).Word(kCSkKeys);
        for (int key = 1; key <= kCSkKeys; ++key)
            rec.DWord(0);
        uint32_t at = 0;
        ORV_TRY(PlaceRecord(rec, at));
        for (int key = 1; key <= kCSkKeys; ++key) {
            if (!text.HasAct(key))
                continue;
            ImgRecord acts;
            EncodeKeyActs(text, key, acts);
            uint32_t actsAt = 0;
            if (PlaceRecord(acts, actsAt) != StepResult::Done ||
                WriteDWord(at + 4 * static_cast<uint32_t>(key), actsAt) != StepResult::Done)
                return StepResult::Failed;
        }
        // As in the text lists, number −1 goes to the template slot of the header.
        ORV_TRY(WriteDWord(num < 0 ? head + kCListTemplate : CListSlot(head, num), at));
        Count(Counter::SkTexts);
        SetFlagBit706(kFeatSoftkeys);
    }
    return StepResult::Done;
}

uint32_t CComp706::WriteNumTable(int32_t highest, uint32_t headerSlot)
{
    if (highest > kTableMax) {
        static_cast<void>(Fail("Tabelle: Nummer %d ohne Platz im Datensatz", static_cast<int>(highest)));
        return 0;
    }
    // The table is a count word, then one zero dword per number from 0 to highest; highest 3 gives
    // 4 slots.
    const int32_t slots = highest + 1;
    ImgRecord table;
    table.Word(static_cast<uint16_t>(slots));
    for (int32_t n = 0; n < slots; ++n)
        table.DWord(0);
    uint32_t at = 0;
    if (PlaceRecord(table, at) != StepResult::Done || WriteDWord(headerSlot, at) != StepResult::Done)
        return 0;
    return at;
}

StepResult CComp706::WriteSkActs()
{
    CPrjSkActList* list = GetPrjData()->GetSkActList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjSkAct* highest = list->FindHighest();
    // Without a highest action, the table gets a single slot for number 0.
    const int32_t top = highest ? highest->GetNum() : 0;
    const uint32_t tableAt = WriteNumTable(top, kCSkActs);
    if (tableAt == 0)
        return StepResult::Failed;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjSkAct& act = *list->ItemAt(i);
        const int32_t num = act.GetNum();
        // A number outside 0..top fails, so no write ever lands beyond the table.
        if (num < 0 || num > top)
            return Fail("Softkeyaktion %d: Nummer ohne Platz im Datensatz", static_cast<int>(num));
        ImgRecord rec;
        EncodeSkAct(act, true, rec);
        uint32_t at = 0;
        if (PlaceRecord(rec, at) != StepResult::Done || WriteDWord(CTableSlot(tableAt, num), at) != StepResult::Done)
            return StepResult::Failed;
        Count(Counter::SkActions);
        SetFlagBit706(kFeatSoftkeys);
    }
    return StepResult::Done;
}

// --- Menus, time switches, system block, description ---------------------------

StepResult CComp706::WriteMnus()
{
    CPrjMnuList* list = GetPrjData()->GetMnuList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjMnu* highest = list->GetHighest();
    const uint32_t tableAt = WriteNumTable(highest ? highest->GetNum() : 0, kCMnus);
    if (tableAt == 0)
        return StepResult::Failed;
    for (int i = 0; i < list->GetCount(); ++i)
        ORV_TRY(WriteMnu(*list->ItemAt(i), tableAt));
    // Once all menus are written, no current menu is left set.
    SetCurMnu(nullptr);
    return StepResult::Done;
}

StepResult CComp706::WriteMnu(CPrjMnu& menu, uint32_t tableAt)
{
    const CPrjMnuNode* start = BeginMnu(menu);
    if (!start)
        return StepResult::Failed;
    const CPrjMnuNodeList* nodes = menu.GetSubList();
    // The start node comes first, directly behind the menu record; the other nodes follow in list
    // order.
    std::vector<const CPrjMnuNode*> order{start};
    for (int i = 0; i < nodes->GetCount(); ++i)
        if (nodes->ItemAt(i) != start)
            order.push_back(nodes->ItemAt(i));
    // Whether any node is unreachable is decided once, and it steers both KeptMnuLink and EndMnu.
    bool broken = nodes->FindUnreachable() != nullptr;

    ImgRecord head;
    head.Bytes(CountedName::Encode(menu.GetName())).Word(menu.GetMnuOpt());
    // The start node follows the menu record directly.
    ORV_TRY(Reserve(head.Size() + kCNodeSize));
    // The menu record is appended directly rather than placed, so its address is the length before
    // the append.
    const auto menuAt = static_cast<uint32_t>(GetLength());
    if (AppendBytes(head.Data()) != StepResult::Done ||
        WriteDWord(CTableSlot(tableAt, menu.GetNum()), menuAt) != StepResult::Done)
        return StepResult::Failed;
    std::vector<uint32_t> nodeAts;
    for (const CPrjMnuNode* node : order) {
        ImgRecord rec;
        // The leading dword links to the next node and is filled in when that node is placed. The
        // link dwords hold KeptMnuLink's values until the second pass.
        rec.DWord(0)
            .Word(node->GetNum())
            .Word(static_cast<uint16_t>(node->GetOpTxt() ? node->GetOpTxt()->GetNum() : 0));
        for (uint8_t link : node->GetLinks())
            rec.DWord(KeptMnuLink(*nodes, link, broken));
        uint32_t at = 0;
        if (PlaceRecord(rec, at) != StepResult::Done ||
            (!nodeAts.empty() && WriteDWord(nodeAts.back(), at) != StepResult::Done))
            return StepResult::Failed;
        nodeAts.push_back(at);
        // Each node's address is kept by number, for the second pass to look up.
        SetNodeAdr(node->GetNum(), at);
        Count(Counter::MenuNodes);
    }
    // Links become addresses once every node has one.
    for (size_t i = 0; i < order.size(); ++i) {
        const std::array<uint8_t, 4>& links = order[i]->GetLinks();
        for (size_t l = 0; l < links.size(); ++l) {
            // Link l of node i lies at that node's address + kCNodeLinks + 4l. A zero link, or a
            // number not in the list, keeps its first value.
            const uint32_t slot = nodeAts[i] + kCNodeLinks + 4 * static_cast<uint32_t>(l);
            if (links[l] != 0 && nodes->FindByNum(links[l]) &&
                WriteDWord(slot, GetNodeAdr(links[l])) != StepResult::Done)
                return StepResult::Failed;
        }
    }
    EndMnu(menu, broken);
    return StepResult::Done;
}

StepResult CComp706::WriteTimers()
{
    CTimerList* list = GetPrjData()->GetTimerList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    int32_t top = 0;
    for (int i = 0; i < list->GetCount(); ++i)
        top = std::max<int32_t>(top, list->TimerAt(i)->GetNr());
    const uint32_t tableAt = WriteNumTable(top, kCTimers);
    if (tableAt == 0)
        return StepResult::Failed;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjTimer& timer = *list->TimerAt(i);
        const CTimeValList* times = timer.GetTimes();
        const int count = times ? times->GetCount() : 0;
        ImgRecord rec;
        // The record is the counted name, the count of time values, then eight bytes per value,
        // each cut to one byte.
        rec.Bytes(CountedName::Encode(timer.GetName())).Word(static_cast<uint16_t>(count));
        for (int t = 0; t < count; ++t) {
            const CTimeVal& v = *times->ValAt(t);
            for (uint32_t b : {v.GetBegDay(), v.GetBegHour(), v.GetBegMin(), v.GetBegSec(), v.GetEndDay(),
                               v.GetEndHour(), v.GetEndMin(), v.GetEndSec()})
                rec.Byte(static_cast<uint8_t>(b));
            Count(Counter::TimeValues);
        }
        uint32_t at = 0;
        if (PlaceRecord(rec, at) != StepResult::Done ||
            WriteDWord(CTableSlot(tableAt, timer.GetNr()), at) != StepResult::Done)
            return StepResult::Failed;
        Count(Counter::TimeSwitches);
    }
    return StepResult::Done;
}

StepResult CComp706::WriteSystem()
{
    // The system block and the constant table behind it.
    static constexpr uint8_t kConstants[] = {127, 1, 2, 4, 8, 16, 32, 64, 31, 63, 96};
    constexpr uint32_t kSystemSize = 8;
    ImgRecord rec;
    // The word, two bytes and a dword fill the first 8 bytes, kSystemSize; the constants' count
    // word follows at at + 8.
    rec.Word(m_panel->systemWord)
        .Byte(static_cast<uint8_t>(GetPrjData()->GetMsgMode()))
        .Byte(0)
        .DWord(0)
        .Word(static_cast<uint16_t>(sizeof kConstants))
        .Bytes(BytesOf(kConstants, sizeof kConstants));
    uint32_t at = 0;
    // The dword at at + 4 is set to at + 8, the address of the constant table behind the system
    // block.
    if (PlaceRecord(rec, at) != StepResult::Done || WriteDWord(at + 4, at + kSystemSize) != StepResult::Done ||
        WriteDWord(kCSystem, at) != StepResult::Done)
        return StepResult::Failed;
    SetFlagBit706(kFeatSystemBlock);
    return StepResult::Done;
}

StepResult CComp706::WriteDescr()
{
    const std::string& descr = GetPrjData()->GetDescr();
    // The description must leave room for the closing pad byte.
    if (GetLength() + descr.size() + 1 + 2 >= GetMemLimit()) {
        SetNamesLevel(3);
        return StepResult::Done;
    }
    // The header slot gets the address where the description starts, the current length.
    ORV_TRY(WriteDWord(kCDescr, static_cast<uint32_t>(GetLength())));
    return AppendString(descr);
}

StepResult CComp706::Finish()
{
    // The flags are those the earlier steps set through SetFlagBit706.
    const std::array<uint8_t, 8>& flags = Flags706();
    ORV_TRY(WriteBytes(kHdrWFeatures, BytesOf(flags.data(), flags.size())));
    // The check word is stamped only after the feature bytes are in the header, as the compile's
    // last write.
    return StampFamily706CheckWord();
}

} // namespace orv
