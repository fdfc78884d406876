// Shared records of the 043 and 118 family compilers: header, texts, variables,
// printer block, softkeys and user characters.
#include "image/compile/Comp043_118.h"

#include "image/compile/CompParts.h"
#include "image/codec/DosStamp.h"
#include "image/codec/FileFields.h"
#include "image/codec/ImageBuffer.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "image/compile/SourceStamp.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/project/CharDef.h"
#include "model/project/CharSet.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TextPool.h"
#include "model/project/TxtRow.h"
#include "model/project/VarType.h"
#include "model/core/WorkspaceState.h"

#include <algorithm>
#include <vector>

namespace orv {

using namespace imglayout;

namespace {

// The names of the two softkey row variables.
constexpr uint16_t kSkRowName0 = konst::kZ084;
constexpr uint16_t kSkRowName1 = konst::kZ085;

// DOS time and date of the file's last change in local time; 0 and 0 when
// the file cannot be found.
std::pair<uint16_t, uint16_t> FileStamp(const std::string& path)
{
    const std::optional<std::tm> local = LocalChangeTime(path);
    if (!local)
        return {0, 0};
    // Time comes first in the pair, matching the [time, date] binding in WriteByteHeader; a file
    // that cannot be found gives 0 for both.
    return {EncodeDosTime(*local), EncodeDosDate(*local)};
}

} // namespace

// PLC variables always qualify. An internal variable qualifies only when it is an internal
// state-string with a state index above 0 or a text at index 0, so internal variables of any other
// type never reach WriteVar.
bool IsImageVar(const CPrjVar& var)
{
    if (!var.IsInternal())
        return true;
    return var.GetType() == vartype::kIntSString && (var.MaxStateIdx() > 0 || var.GetStateTxt(0) != nullptr);
}

// Looks up the firmware id for the device type and the level raised so far. An unknown level fails
// with a message before anything is written. Otherwise the id is written, then FitNames runs, and
// the length is read last so it counts whatever FitNames appended.
StepResult CComp043_118::FinishDataSet(uint32_t reserve, bool eachNameReserved)
{
    const std::optional<std::string> id = FirmwareId(GetDevType(), GetFwLevel());
    if (!id)
        return Fail("Firmware-Stand %u fuer Typ %u unbekannt", unsigned{GetFwLevel()}, unsigned{GetDevType()});
    // The && stops at the first failure, so FitNames runs only after the id was written.
    if (WriteString(kHdrFwId, *id) != StepResult::Done || FitNames(reserve, eachNameReserved) != StepResult::Done)
        return StepResult::Failed;
    // The stored value is the image length less 2: an image of 0x1234 bytes stores 0x1232.
    return WriteWord(kHdrLength, static_cast<uint16_t>(GetLength() - 2));
}

// --- Header and printer ----------------------------------------------------

StepResult CComp043_118::WriteByteHeader(uint32_t size)
{
    const CPrjData& prj = *GetPrjData();
    // The header is appended as size zero bytes, and the fixed-offset writes below patch into it.
    // In CComp118 this is the first step, so the block starts at offset 0.
    ORV_TRY(AppendZeros(size));
    const auto [time, date] = FileStamp(prj.GetPath());
    // Only the four flag bytes as they stand now are copied, so any bit the caller wants in the
    // header must be set before this call.
    const std::array<uint8_t, 4>& flags = Flags043_118();
    // Cuts the version so it fits between its own field and the user characters with one byte to
    // spare. For example, fields 16 bytes apart allow at most 15 characters.
    const std::string version = Workspace().GetToolVersion().substr(0, kHdrUserChars - kHdrToolVersion - 1);
    const bool ok =
        WriteByte(kHdrMagic, kMagic043) == StepResult::Done &&
        WriteString(kHdrName, CopyNameOf(prj.GetPath())) == StepResult::Done &&
        WriteWord(kHdrTime, time) == StepResult::Done && WriteWord(kHdrDate, date) == StepResult::Done &&
        WriteString(kHdrToolVersion, version) == StepResult::Done &&
        WriteBytes(kHdrFlags, std::string_view(reinterpret_cast<const char*>(flags.data()), 4)) == StepResult::Done &&
        WriteByte(kHdrCycleTime, kCycleTimeDefault) == StepResult::Done;
    return ok ? StepResult::Done : StepResult::Failed;
}

// Builds one record: eight settings words, the init length byte, the init bytes padded to
// kPrnInitMax, one byte per control code for kPrnTableSize codes, and a closing 0 word. The record
// is placed, and its address goes into the header.
StepResult CComp043_118::WritePrinterBlock()
{
    const CPrjData& prj = *GetPrjData();
    const CCharSet& chars = *GetCharSet();
    ImgRecord rec;
    rec.Word(prj.GetPrnTimeout())
        .Word(prj.GetPrnIfc())
        .Word(prj.GetPrnHandshake())
        .Word(prj.GetPrnDirection())
        .Word(prj.GetPrnBaud())
        .Word(prj.GetPrnDataBits())
        .Word(prj.GetPrnStopBits())
        .Word(prj.GetPrnParity());
    // The length byte holds the real byte count before padding. Three init bytes give length 3,
    // followed by those bytes and zeros up to kPrnInitMax.
    std::string init = HexPairBytes(prj.GetPrnInit(), kPrnInitMax);
    rec.Byte(static_cast<uint8_t>(init.size()));
    init.resize(kPrnInitMax, '\0');
    rec.Bytes(init);
    for (int code = 0; code < static_cast<int>(kPrnTableSize); ++code) {
        // Codes 8..15 take the project's substitutes 0..7. Every other code is mapped through the
        // character set to the panel character and then its control sign.
        if (code >= 8 && code <= 15)
            rec.Byte(prj.GetPrnSubst(code - 8));
        else
            rec.Byte(chars.CtrlCharSign(chars.ToPanelChar(static_cast<uint8_t>(code), 0)));
    }
    rec.Word(0);
    uint32_t at = 0;
    ORV_TRY(PlaceRecord(rec, at));
    // The address is kept to its low 16 bits, as every pointer word in the image is.
    return WriteWord(kHdrPrinter, static_cast<uint16_t>(at));
}

// --- Shared texts and variables ----------------------------------------------

StepResult CComp043_118::WriteSharedTexts(uint32_t extra)
{
    CTextPool* pool = GetPrjData()->GetTextPool();
    const CCharSet& chars = *GetCharSet();
    // A missing pool writes nothing and still succeeds. Each text is cut to kTextMax, then
    // filtered character by character, so the length byte counts the filtered, cut text.
    for (int i = 0; pool && i < pool->GetCount(); ++i) {
        CSharedStr* str = pool->StrAt(i);
        std::string text = str->GetSharedText().substr(0, kTextMax);
        for (char& c : text)
            c = static_cast<char>(chars.FilterTextChar(static_cast<uint8_t>(c)));
        ImgRecord rec;
        rec.Byte(static_cast<uint8_t>(text.size())).Bytes(text);
        uint32_t at = 0;
        // Each text gets its own size plus extra bytes of room.
        ORV_TRY(PlaceRecord(rec, rec.Size() + extra, at));
        // StateTexts later looks the text up by content and treats position 0 as missing, so
        // shared texts must be placed before any variable whose state texts refer to them.
        str->SetImagePos(at);
        Count(Counter::SharedTexts);
    }
    return StepResult::Done;
}

StepResult CComp043_118::WriteVars()
{
    CPrjVarList* vars = GetPrjData()->GetVarList();
    // A missing list is not an error. The first WriteVar that fails stops the loop; variables
    // after it are not written.
    for (int i = 0; vars && i < vars->GetCount(); ++i) {
        CPrjVar& var = *vars->VarAt(i);
        if (IsImageVar(var) && WriteVar(var) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// The image type code depends on both the type and the first extension byte; a pair without a code
// fails. The second word is written as 0. Only the low byte of the address goes into the record,
// so address 0x0123 stores 0x23.
StepResult CComp043_118::BuildVarRecord(const CPrjVar& var, uint16_t chain, bool dwordSpans, ImgRecord& rec)
{
    const uint8_t type = var.GetType();
    const std::optional<uint8_t> code = ImageTypeByte::CodeOf(type, var.GetExtByte0());
    if (!code)
        return Fail("Variable %s: Typ %u hat keine Form im Datensatz", var.GetName().c_str(), unsigned{type});
    rec.Word(chain)
        .Word(0)
        .Byte(var.GetWidth())
        .Byte(ImageTypeByte::Encode(var.GetSetpKind(), *code))
        .Byte(static_cast<uint8_t>(static_cast<uint16_t>(var.GetAdr()) & 0xFFu));
    return VarTail(var, dwordSpans, rec);
}

StepResult CComp043_118::VarPlaced(CPrjVar& var, uint32_t at)
{
    // EncodeRow reads this attribute as the field address in text rows, so variables must be
    // placed before any text list.
    var.SetAttr32(at);
    WrittenVars().push_back(&var);
    Count(Counter::Vars);
    // The header word is overwritten for each variable, so at the end it holds the last one
    // placed. Each record's chain word points to the one before, so the records form a backward
    // list from the header.
    ORV_TRY(WriteWord(kHdrVarChain, static_cast<uint16_t>(at)));
    // Only internal state-strings with one of the two reserved names also have their address
    // stored in a softkey row slot.
    if (var.GetType() == vartype::kIntSString) {
        if (var.GetName() == ResKonstText(kSkRowName0) &&
            WriteWord(kHdrSkRowVar0, static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
        if (var.GetName() == ResKonstText(kSkRowName1) &&
            WriteWord(kHdrSkRowVar1, static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
    }
    if (UsesMessageWord(GetSpsPar(), var))
        NoteMessageWord(static_cast<uint16_t>(var.GetAdr()));
    return StepResult::Done;
}

// The tail depends on the type. BCD types get masks, BCD limits and a byte. A Bit gets its mask
// and texts 0..1. String types get a count byte and texts 0..count. A timer gets texts 0..3.
// Binary types get their head and, when needed, scaling.
StepResult CComp043_118::VarTail(const CPrjVar& var, bool dwordSpans, ImgRecord& rec)
{
    const uint8_t type = var.GetType();
    const uint8_t first = var.GetExtByte0();
    switch (type) {
    case vartype::kBcd1:
    case vartype::kBcd01:
        rec.Word(BcdMask::Encode(first))
            .Word(Bcd::EncodeWord(var.GetExtWord1()))
            .Word(Bcd::EncodeWord(var.GetExtWord2()))
            .Byte(var.GetExtByte12());
        return StepResult::Done;
    case vartype::kBcd2:
    case vartype::kBcd02: {
        const std::array<uint16_t, 2> masks = BcdMaskPair::Encode(first);
        rec.Word(masks[0])
            .Word(masks[1])
            .DWord(Bcd::Encode(var.GetExtWord1()))
            .DWord(Bcd::Encode(var.GetExtWord2()))
            .Byte(var.GetExtByte12());
        return StepResult::Done;
    }
    case vartype::kBit: {
        const unsigned bit = first;
        // For bit 3 the mask is 0x0008; a bit number of 16 or more gives mask 0.
        rec.Word(static_cast<uint16_t>(bit < 16 ? 1u << bit : 0u));
        return StateTexts(var, 1, rec);
    }
    case vartype::kString:
    case vartype::kCString:
    case vartype::kIntSString:
        // The byte holds the highest state index, not the count. MaxStateIdx 2 writes byte 2
        // followed by three text addresses.
        rec.Byte(static_cast<uint8_t>(var.MaxStateIdx()));
        return StateTexts(var, var.MaxStateIdx(), rec);
    case vartype::kTimer:
        return StateTexts(var, 3, rec);
    default:
        break;
    }
    // Scaled binary types always get word spans. Unscaled ones get a scaling tail only when
    // dwordSpans is set, and then with dword spans. Signed handling applies to the vbin types.
    if (vartype::IsBin(type) || vartype::IsVbin(type)) {
        EncodeBinHead(var, rec);
        if (vartype::IsScaledBin(type) || dwordSpans)
            return ScaledTail(var, vartype::IsVbin(type), !vartype::IsScaledBin(type), rec);
    }
    return StepResult::Done;
}

// The spans come from ReduceSpans and are written as dwords or words. The offset is lower*plc -
// plcLower*dsp, computed in 128 bits. For example, lower 0, plcLower 10, dsp 100 and plc 50 give
// diff -1000.
StepResult CComp043_118::ScaledTail(const CPrjVar& var, bool isSigned, bool dwordSpans, ImgRecord& rec)
{
    Spans s{};
    ORV_TRY(ReduceSpans(var, isSigned, !dwordSpans, s));
    if (dwordSpans)
        rec.DWord(static_cast<uint32_t>(s.dsp)).DWord(static_cast<uint32_t>(s.plc));
    else
        rec.Word(static_cast<uint16_t>(s.dsp)).Word(static_cast<uint16_t>(s.plc));
    // Dword spans make products beyond 64 bits.
    const __int128 plcTerm = __int128{s.plcLower} * s.dsp;
    const __int128 dspTerm = __int128{s.lower} * s.plc;
    const __int128 diff = dspTerm - plcTerm;
    const __int128 magnitude = diff < 0 ? -diff : diff;
    // The signed form checks diff itself; the unsigned form checks its magnitude.
    if (!FitsValue48(isSigned ? diff : magnitude, isSigned))
        return Fail("Variable %s: Skalierung passt nicht in 48 Bit", var.GetName().c_str());
    // The signed form writes one 48-bit value. The unsigned form writes two: the positive part
    // first and the negative magnitude second, with the other set to 0. So diff -1000 gives 0 then
    // 1000.
    if (isSigned)
        rec.Value48(static_cast<int64_t>(diff));
    else if (diff < 0)
        rec.Value48(0).Value48(static_cast<int64_t>(magnitude));
    else
        rec.Value48(static_cast<int64_t>(diff)).Value48(0);
    return StepResult::Done;
}

StepResult CComp043_118::StateTexts(const CPrjVar& var, int last, ImgRecord& rec)
{
    const CTextPool* pool = GetPrjData()->GetTextPool();
    // The last index is inclusive, so last 3 writes four address words. A text that is absent, not
    // in the pool, or not yet placed fails with its index.
    for (int i = 0; i <= last; ++i) {
        const char* text = var.GetStateTxt(i);
        const CSharedStr* str = text && pool ? pool->FindText(text) : nullptr;
        if (!str || str->GetImagePos() == 0)
            return Fail("Variable %s: Zustandstext %d fehlt", var.GetName().c_str(), i);
        rec.Word(static_cast<uint16_t>(str->GetImagePos()));
    }
    return StepResult::Done;
}

// --- Texts -------------------------------------------------------------------

std::string CComp043_118::TextName(const CPrjNumEntry& entry, Counter rowKind)
{
    struct Names {
        Counter rows;
        uint16_t numbered;
        uint16_t range;
    };
    static constexpr Names kNames[] = {
        {Counter::OpRows, res::kBedientext_942, res::kDEFAULTBedientext_943},
        {Counter::MsgRows, res::kMeldetext_944, res::kDEFAULTMeldetext_945},
        {Counter::RcpRows, res::kRezepttext_950, res::kDEFAULTRezepttext_951},
        {Counter::HlpRows, res::kHilfstext_948, res::kDEFAULTHilfstext_949},
    };
    // An unknown row kind falls back to the first entry's names.
    const auto* names =
        std::find_if(std::begin(kNames), std::end(kNames), [&](const Names& n) { return n.rows == rowKind; });
    if (names == std::end(kNames))
        names = std::begin(kNames);
    // A negative number marks a range entry, which takes the range name. Otherwise the result is
    // the numbered name followed by a space and the number, so entry 12 gives the name and " 12".
    if (entry.GetNum() < 0)
        return ResourceTXT(names->range);
    return FormatText("%s %d", ResourceTXT(names->numbered), static_cast<int>(entry.GetNum()));
}

std::string CComp043_118::EncodeRow(const CPrjNumEntry& entry, int rowNum, Counter rowKind, bool countBlanks)
{
    std::string out;
    size_t blanks = 0;
    bool shownAsBlanks = false;
    // Spaces are only counted. A pending run is encoded when a visible character or a field
    // follows. Characters mapped to 0 are dropped. A field becomes a reference to its variable's
    // address, and the walk skips its width.
    if (const CTxtRowBase* row = entry.GetRow(rowNum)) {
        const std::string& text = row->GetText();
        const size_t end = std::min(text.size(), kTextMax);
        // The walk meets the columns in rising order and takes the first slot
        // that starts where it stands (several at a field of no width); a slot
        // it steps over is left out.
        const RowFields fields = FieldsByColumn(*row);
        const std::array<uint8_t, 256>& chars = TextChars();
        out.reserve(2 * kTextMax);
        size_t next = 0;
        for (size_t p = 0; p < end;) {
            // Fields whose column the walk has already passed are skipped. A field at column 5
            // with width 4 moves p to 9, so a field at column 7 is left out.
            while (next < fields.count && fields.slots[next].col < p)
                ++next;
            // The characters up to the next field, in one run.
            const size_t stop = next < fields.count ? std::min<size_t>(fields.slots[next].col, end) : end;
            for (; p < stop; ++p) {
                const auto c = static_cast<uint8_t>(text[p]);
                if (c == ' ') {
                    ++blanks;
                    continue;
                }
                BlankRun::Encode(out, blanks, countBlanks);
                blanks = 0;
                // A table value of 0 drops the character but keeps the blank run pending.
                if (const uint8_t kept = chars[c]) {
                    // The panel has no escape for a character that reads as a run.
                    shownAsBlanks = shownAsBlanks || BlankRun::Decode(kept, countBlanks) > 0;
                    out.push_back(static_cast<char>(kept));
                }
            }
            // A field starting at or after the end is never written, for example a field at column
            // 40 in a 40-character row.
            if (p >= end)
                break;
            const CPrjVar* field = fields.slots[next++].var;
            BlankRun::Encode(out, blanks, countBlanks);
            blanks = 0;
            const auto address = static_cast<uint16_t>(field->GetAttr32());
            out += RowVarRef::Encode(address);
            NoteRowVar(*field);
            // The width may carry p past end, which then ends the walk.
            p += field->GetWidth();
        }
    }
    if (shownAsBlanks)
        NoteBlankShown(TextName(entry, rowKind), rowNum);
    // A trailing run is dropped, unless it is all the row has.
    if (out.empty())
        BlankRun::Encode(out, blanks, countBlanks);
    if (out.empty())
        out.push_back(' ');
    return out;
}

int CComp043_118::RowsOf(const CPrjNumEntry& entry, int maxRows)
{
    // The result is at least 1 even with no rows. With rows 1 and 3 present, maxRows 4 gives 3,
    // while maxRows 2 gives 1.
    int rows = 1;
    for (int i = 1; i <= std::min(entry.GetRowCount(), maxRows); ++i)
        if (entry.GetRow(i))
            rows = i;
    return rows;
}

// --- Softkeys ------------------------------------------------------------------

StepResult CComp043_118::WriteSkTxts(int keys, bool byteForm)
{
    CPrjSkTxtList* list = GetPrjData()->GetSkTxtList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjNumEntry* highest = list->GetHighest();
    // With no highest entry the table has no slots.
    const int32_t slots = highest ? highest->GetNum() + 1 : 0;
    // Five words (a dword, a word and a dword in the 118 family) of 0, then the
    // number of slots.
    ImgRecord table;
    // Offsets 4, 6 and 8 of these head words later take a range entry's address and bounds.
    table.Word(0).Word(0).Word(0).Word(0).Word(0).Word(static_cast<uint16_t>(slots));
    for (int32_t n = 0; n < slots; ++n)
        table.Word(0);
    uint32_t tableAt = 0;
    if (PlaceRecord(table, tableAt) != StepResult::Done ||
        WriteWord(kHdrSkTxts, static_cast<uint16_t>(tableAt)) != StepResult::Done)
        return StepResult::Failed;

    // The key count header is 2 bytes in byte form and 4 in word form. Key 1's word is therefore
    // at record + 2 or record + 4.
    const uint32_t firstKey = byteForm ? 0 : 2;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjSkTxt& text = *list->SkTxtAt(i);
        const int32_t num = text.GetNum();
        // Only -1 is allowed as a negative number, and it marks the range entry.
        if (num < -1)
            return Fail("Softkeytext %d: Nummer ohne Platz im Datensatz", static_cast<int>(num));
        ImgRecord rec;
        if (byteForm)
            rec.Byte(0).Byte(static_cast<uint8_t>(keys));
        else
            rec.Word(0).Word(static_cast<uint16_t>(keys));
        // One zero word per key. Keys with actions are patched below once their action record is
        // placed; keys without actions keep 0.
        for (int key = 1; key <= keys; ++key)
            rec.Word(0);
        uint32_t at = 0;
        ORV_TRY(PlaceRecord(rec, at));
        for (int key = 1; key <= keys; ++key) {
            if (!text.HasAct(key))
                continue;
            ImgRecord acts;
            EncodeKeyActs(text, key, acts);
            uint32_t actsAt = 0;
            if (PlaceRecord(acts, actsAt) != StepResult::Done ||
                WriteWord(at + firstKey + 2 * static_cast<uint32_t>(key), static_cast<uint16_t>(actsAt)) !=
                    StepResult::Done)
                return StepResult::Failed;
        }
        if (num >= 0) {
            ORV_TRY(WriteWord(tableAt + kSkTxtTableHead + 2 * static_cast<uint32_t>(num), static_cast<uint16_t>(at)));
        } else {
            // An entry numbered -1 that is not a range object writes bounds 0 and 0.
            const auto* range = dynamic_cast<const CPrjSkTxtRange*>(&text);
            if (WriteWord(tableAt + 4, static_cast<uint16_t>(at)) != StepResult::Done ||
                WriteWord(tableAt + 6, static_cast<uint16_t>(range ? range->GetLo() : 0)) != StepResult::Done ||
                WriteWord(tableAt + 8, static_cast<uint16_t>(range ? range->GetHi() : 0)) != StepResult::Done)
                return StepResult::Failed;
        }
        Count(Counter::SkTexts);
        NoteSoftkeys();
    }
    return StepResult::Done;
}

StepResult CComp043_118::WriteSkActs(bool reserveByName)
{
    CPrjSkActList* list = GetPrjData()->GetSkActList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjSkAct* highest = list->FindHighest();
    // With no highest entry there is still one slot.
    const int32_t slots = (highest ? highest->GetNum() : 0) + 1;
    uint32_t tableAt = 0;
    ORV_TRY(PlaceSlotTable(static_cast<uint16_t>(slots), kHdrSkActs, tableAt));

    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjSkAct& act = *list->ItemAt(i);
        const int32_t num = act.GetNum();
        // Numbers must lie in 0..slots-1; anything else fails with the number.
        if (num < 0 || num >= slots)
            return Fail("Softkeyaktion %d: Nummer ohne Platz im Datensatz", static_cast<int>(num));
        ImgRecord rec;
        EncodeSkAct(act, false, rec);
        const std::string_view name = act.GetName() ? act.GetName() : "";
        constexpr uint32_t kNameRoom = 17;
        uint32_t at = 0;
        // With reserveByName the room is the name length plus 17, whatever the record size:
        // "Start" gives 22 bytes, and a missing name gives 17.
        if (PlaceRecord(rec, reserveByName ? static_cast<uint32_t>(name.size()) + kNameRoom : rec.Size(), at) !=
                StepResult::Done ||
            WriteWord(tableAt + 2 + 2 * static_cast<uint32_t>(num), static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
        Count(Counter::SkActions);
        NoteSoftkeys();
    }
    return StepResult::Done;
}

// --- Cycle time and characters ---------------------------------------------------

StepResult CComp043_118::WriteCycleTime()
{
    // This overwrites the default written by WriteByteHeader with the project's value, cut to one
    // byte.
    return WriteByte(kHdrCycleTime, static_cast<uint8_t>(GetPrjData()->GetCycleTime()));
}

StepResult CComp043_118::WriteUserChars()
{
    CCharDefColl* defs = GetPrjData()->GetCharDefColl();
    // A missing collection writes nothing. A code without a slot fails. Two definitions with the
    // same code write to the same place, so the later one wins.
    for (int i = 0; defs && i < defs->GetCount(); ++i) {
        const CCharDef& def = *defs->ItemAt(i);
        if (!HasAUserCharSlot(def.GetCode()))
            return Fail("Zeichen %u: Code ausserhalb 0..7", unsigned{def.GetCode()});
        const CCharDef::Rows& rows = def.GetRows();
        if (WriteBytes(UserCharRow(def.GetCode(), 0),
                       std::string_view(reinterpret_cast<const char*>(rows.data()), rows.size())) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

} // namespace orv
