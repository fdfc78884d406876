// Compiles a 118 family data set with its list tables, date/time and recipe
// blocks; every pointer is a word, so the image is held to what a word reaches.
#include "image/compile/Comp118.h"

#include "image/compile/CompParts.h"
#include "image/codec/ImageBuffer.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "model/project/FrmCfg.h"
#include "model/core/Log.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SpsPar.h"
#include "model/project/TxtRow.h"
#include "model/core/WorkspaceState.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orv {

using namespace imglayout;

namespace {

// Operator texts keep at most 4 rows; every other text kind keeps at most 32.
constexpr int kComp118OpTxtRowsMax = 4;
constexpr int kComp118TextRowsMax = 32;
// The recipe conflict check covers data words 0..255 only.
constexpr int kConflictWords = 256;
// Upper bound written for a help list's range entry; the lower bound is always 0.
constexpr uint16_t kHlpRangeHi = 0xFFFF;

// Row variables that make the panel need its date/time or recipe block.
bool IsDateVarName(const std::string& name)
{
    // Matches exactly [Z15] through [Z24]: a first digit of 1 with a second of 5..9, or a first of
    // 2 with a second of 0..4.
    return name.size() == 5 && name[0] == '[' && name[1] == 'Z' && name[4] == ']' &&
           ((name[2] == '1' && name[3] >= '5' && name[3] <= '9') ||
            (name[2] == '2' && name[3] >= '0' && name[3] <= '4'));
}
bool IsRcpVarName(const std::string& name)
{
    return name == "[Z25]" || name == "[Z26]";
}

} // namespace

CComp118::CComp118(const PrjBundle& bundle, CompileJob& job) : CComp043_118(bundle, job, job.drvPath, job.fktPath)
{
    // Every pointer in this image is a word: a longer image would point
    // into itself at the wrong places.
    SetMemLimit(std::min(job.workspace.MemInfo().freeData, kBImageEnd));
    // Compilation runs inside CompileAndWrite once the limit is set, so every step sees the limit.
    CompileAndWrite([this] { Compile(); });
}

void CComp118::Compile()
{
    // With no project nothing is compiled. m_dwordVars must be set before WriteHeader and
    // WriteVars, which read it.
    if (!HasProject())
        return;
    m_dwordVars = GetPrjData()->GetDWordVars() != 0;

    // The order matters. Variables come after WriteTexts and before the text lists, because
    // EncodeRow reads the addresses that VarPlaced stores. The date and recipe blocks follow all
    // text lists, because NoteRowVar raises their flags while rows are encoded. Finish runs last
    // so that the length covers everything.
    RunSteps<CComp118>({
        &CComp118::WriteHeader,
        &CComp118::WriteTexts,
        &CComp118::WriteVars,
        &CComp118::WritePrinter,
        &CComp118::WriteOpTexts,
        &CComp118::WriteMsgTexts,
        &CComp118::WriteRcpTexts,
        &CComp118::WriteHlpTexts,
        &CComp118::WriteSoftkeyTexts,
        &CComp118::WriteSoftkeyActs,
        &CComp118::WriteCycleTime,
        &CComp118::WriteUserChars,
        &CComp118::WriteMnus,
        &CComp118::WriteDateBlock,
        &CComp118::WriteRcpBlock,
        &CComp118::Finish,
    });
}

CPrjVar* CComp118::FindVar(const char* name) const
{
    const CPrjData& prj = *GetPrjData();
    // The project list is searched first and the firmware list only on a miss. The result is null
    // when neither list exists or neither has the name.
    CPrjVar* var = prj.GetVarList() ? prj.GetVarList()->FindByName(std::string_view(name)) : nullptr;
    if (!var && prj.GetFwVarList())
        var = prj.GetFwVarList()->FindByName(std::string_view(name));
    return var;
}

void CComp118::NoteRowVar(const CPrjVar& var)
{
    // The flags are only ever set here, never cleared, so one matching field anywhere makes its
    // block required.
    if (IsDateVarName(var.GetName()))
        m_usesDateBlock = true;
    if (IsRcpVarName(var.GetName()))
        m_usesRcpBlock = true;
}

// --- Header, variables, printer ----------------------------------------------

StepResult CComp118::WriteHeader()
{
    // The flags must be set before WriteByteHeader, which copies them. Bit 0 is always set; the
    // dword bit is set only for projects with dword variables.
    SetFlagBit043_118(0);
    if (m_dwordVars)
        SetFlagBit043_118(kBFlagDWordVars);
    RaiseFwLevel(kBFwLevel);
    ORV_TRY(WriteByteHeader(kHeaderSize118));
    const std::string frmId = GetFrmCfg() ? GetFrmCfg()->GetFrmId() : std::string();
    FeedRecipeCheck();
    return WriteBytes(kBFrmName, BFrmName::Encode(frmId)) == StepResult::Done &&
                   WriteWord(kBRcpCheck, GetCheckWord()) == StepResult::Done
               ? StepResult::Done
               : StepResult::Failed;
}

StepResult CComp118::WriteVar(CPrjVar& var)
{
    ImgRecord rec;
    // The chain word is the previous variable's address, which links each record to the one
    // before.
    ORV_TRY(BuildVarRecord(var, m_varChain, m_dwordVars, rec));
    ORV_TRY(Reserve(BVarReserve(var.GetType(), var.MaxStateIdx())));
    // The check runs after the reservation, so the record's own address must lie below kBVarEnd.
    // Otherwise the address is logged and the step fails with the memory error.
    if (GetLength() >= kBVarEnd) {
        LogLine(kLogErrors, "Variable %s: Adresse %#llx zu hoch", var.GetName().c_str(),
                static_cast<unsigned long long>(GetLength()));
        return Fail(kErrVarMemory);
    }
    const auto at = static_cast<uint32_t>(GetLength());
    ORV_TRY(AppendBytes(rec.Data()));
    // The chain is advanced only after a successful append, so a failed variable never becomes the
    // next record's predecessor.
    m_varChain = static_cast<uint16_t>(at);
    return VarPlaced(var, at);
}

StepResult CComp118::WritePrinter()
{
    ORV_TRY(Reserve(kBPrinterSize));
    return WritePrinterBlock();
}

// --- Text lists ------------------------------------------------------------------

uint32_t CComp118::WriteText(const CPrjNumEntry& entry, uint8_t first, int maxRows, TextKind kind)
{
    // Both this array and the one in WriteList are indexed by TextKind, so their order must follow
    // the enum: operator, message, recipe, help.
    static constexpr Counter kRowCounters[] = {Counter::OpRows, Counter::MsgRows, Counter::RcpRows, Counter::HlpRows};
    const int rows = RowsOf(entry, maxRows);
    const bool countsBlanks = BlankRun::CountCoding(GetPrjData()->GetPanel().Row());
    ImgRecord rec;
    // The record holds the first byte, the row count and one zero word per row. Row i's address is
    // patched at record + 2i, so row 1 lands right after the two bytes. Rows that are absent keep
    // 0.
    rec.Byte(first).Byte(static_cast<uint8_t>(rows));
    for (int i = 1; i <= rows; ++i)
        rec.Word(0);
    uint32_t at = 0;
    // This function returns 0 for any failure, and callers treat 0 as failed.
    if (PlaceRecord(rec, at) != StepResult::Done)
        return 0;
    for (int i = 1; i <= rows; ++i) {
        const CTxtRowBase* row = entry.GetRow(i);
        if (!row)
            continue;
        const std::string bytes = EncodeRow(entry, i, kRowCounters[static_cast<size_t>(kind)], countsBlanks);
        if (Reserve(kBRowReserve) != StepResult::Done)
            return 0;
        // The address is read after the reservation, so it is where the row bytes actually land.
        const auto rowAt = static_cast<uint32_t>(GetLength());
        if (AppendCounted(bytes) != StepResult::Done ||
            WriteWord(at + 2u * static_cast<uint32_t>(i), static_cast<uint16_t>(rowAt)) != StepResult::Done)
            return 0;
        Count(kRowCounters[static_cast<size_t>(kind)]);
    }
    return at;
}

StepResult CComp118::WriteList(const CPrjNumList* list, uint32_t slot, TextKind kind)
{
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    static constexpr Counter kCounters[] = {Counter::OpTexts, Counter::MsgTexts, Counter::RcpTexts, Counter::HlpTexts};
    const CPrjNumEntry* highest = list->GetHighest();
    uint32_t tableAt = 0;
    // The table has one slot per number up to the highest; its address goes into the given header
    // slot.
    ORV_TRY(PlaceListTable(highest ? highest->GetNum() + 1 : 0, slot, tableAt));

    const int maxRows = kind == TextKind::Op ? kComp118OpTxtRowsMax : kComp118TextRowsMax;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjNumEntry& entry = *list->ItemAt(i);
        const int32_t num = entry.GetNum();
        // Only the help tables hold a range entry.
        if (num < 0 && kind != TextKind::Hlp)
            continue;
        // Each recipe is checked before it is written, and the first conflict stops the whole
        // list.
        if (kind == TextKind::Rcp && CheckRcpConflicts(static_cast<const CPrjRcpTxt&>(entry)) != StepResult::Done)
            return StepResult::Failed;
        uint8_t first = 0;
        if (kind == TextKind::Msg) {
            const auto& msg = static_cast<const CMsgTxt&>(entry);
            first = MsgAttrByte::Encode(msg.GetPrio(), msg.GetDelMode());
        }
        const uint32_t at = WriteText(entry, first, maxRows, kind);
        if (at == 0)
            return StepResult::Failed;
        const bool ok = num >= 0 ? WriteWord(BListEntry(tableAt, num), static_cast<uint16_t>(at)) == StepResult::Done
                                 : WriteWord(tableAt + kBListRange, static_cast<uint16_t>(at)) == StepResult::Done &&
                                       WriteWord(tableAt + kBListRangeLo, 0) == StepResult::Done &&
                                       WriteWord(tableAt + kBListRangeHi, kHlpRangeHi) == StepResult::Done;
        if (!ok)
            return StepResult::Failed;
        Count(kCounters[static_cast<size_t>(kind)]);
    }
    return StepResult::Done;
}

StepResult CComp118::PlaceListTable(int32_t slots, uint32_t slot, uint32_t& at)
{
    ImgRecord table;
    // Same layout as the softkey table's head: twelve zero bytes with the slot count in its last
    // word, followed by one zero word per slot.
    table.DWord(0).Word(0).DWord(0).Word(static_cast<uint16_t>(slots));
    for (int32_t n = 0; n < slots; ++n)
        table.Word(0);
    ORV_TRY(PlaceRecord(table, at));
    return WriteWord(slot, static_cast<uint16_t>(at));
}

StepResult CComp118::WriteOpTexts()
{
    return WriteList(GetPrjData()->GetOpTxtList(), kBOpTable, TextKind::Op);
}

StepResult CComp118::WriteMsgTexts()
{
    const CMsgTxtList* list = GetPrjData()->GetMsgTxtList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjNumEntry* highest = list->GetHighest();
    // The attribute block has kBMsgAttrHead bytes followed by one byte per slot. A highest number
    // of 9 gives 10 slots. Entries with negative numbers leave their byte 0, and the attribute is
    // also written again into each message record.
    const int32_t slots = highest ? highest->GetNum() + 1 : 0;
    ImageBuffer block;
    block.AppendZeros(kBMsgAttrHead + static_cast<size_t>(slots));
    block.Patch2(kBListCount, static_cast<uint16_t>(slots));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CMsgTxt& text = *list->MsgAt(i);
        if (text.GetNum() >= 0)
            block.Patch1(kBMsgAttrHead + static_cast<size_t>(text.GetNum()),
                         MsgAttrByte::Encode(text.GetPrio(), text.GetDelMode()));
    }
    ImgRecord rec;
    rec.Bytes(block.Bytes());
    uint32_t at = 0;
    if (PlaceRecord(rec, at) != StepResult::Done ||
        WriteWord(kBMsgAttrBlock, static_cast<uint16_t>(at)) != StepResult::Done)
        return StepResult::Failed;
    return WriteList(list, kBMsgTable, TextKind::Msg);
}

StepResult CComp118::WriteRcpTexts()
{
    return WriteList(GetPrjData()->GetRcpTxtList(), kBRcpTable, TextKind::Rcp);
}

StepResult CComp118::WriteHlpTexts()
{
    // Each help kind has its own list and header slot; the first failing kind stops the rest.
    for (int kind = 0; kind < CPrjData::kHlpKinds; ++kind)
        ORV_TRY(WriteList(GetPrjData()->GetHlpTxtList(kind), BHlpSlot(kind), TextKind::Hlp));
    return StepResult::Done;
}

StepResult CComp118::CheckRcpConflicts(const CPrjRcpTxt& text)
{
    // Per data word: the bits that Bit variables use, or all bits once a
    // variable claims the whole word.
    std::array<uint16_t, kConflictWords> used{};
    std::vector<const CPrjVar*> seen;
    for (int r = 1; r <= text.GetRowCount(); ++r) {
        const CTxtRowBase* row = text.GetRow(r);
        for (int i = 0; row && i < row->GetVarCount(); ++i) {
            const CPrjVar* var = row->GetVarSlot(i).var;
            // Internal variables are skipped, and so are repeats within one recipe, so the same
            // variable in two rows does not conflict with itself.
            if (!var || var->IsInternal() || std::find(seen.begin(), seen.end(), var) != seen.end())
                continue;
            seen.push_back(var);
            const auto word = static_cast<uint16_t>(var->GetAdr());
            const int words = var->GetType() == vartype::kBit ? 1 : std::max(1, var->WordCount());
            // Word 252 with 4 words ends at 256 and passes; word 254 with 4 words reaches 258 and
            // fails.
            if (word + words > kConflictWords)
                return Fail("Rezept %d: Variable %s liegt hinter Datenwort 255", static_cast<int>(text.GetNum()),
                            var->GetName().c_str());
            bool conflict = false;
            // Bits 3 and 4 of word 10 can share a recipe. A word variable at word 10 conflicts
            // with either, in either order, because it marks all 16 bits.
            if (var->GetType() == vartype::kBit) {
                const auto mask = static_cast<uint16_t>(var->GetExtByte0() < 16 ? 1u << var->GetExtByte0() : 0u);
                conflict = (used[word] & mask) != 0;
                used[word] = static_cast<uint16_t>(used[word] | mask);
            } else {
                for (int w = 0; w < words; ++w) {
                    conflict = conflict || used[word + static_cast<size_t>(w)] != 0;
                    used[word + static_cast<size_t>(w)] = 0xFFFF;
                }
            }
            if (conflict) {
                const CSpsPar* sps = GetSpsPar();
                // The conflict names the PLC address when SPS parameters exist and the variable's
                // name otherwise.
                SetConflict(static_cast<uint16_t>(text.GetNum()),
                            sps ? sps->FmtAdr(sps->GetSpsAdr(word), sps->GetItems().FindItem(word)) : var->GetName());
                return Fail(kErrRecipeConflict);
            }
        }
    }
    return StepResult::Done;
}

// --- Softkeys and menus ----------------------------------------------------------

StepResult CComp118::WriteSoftkeyTexts()
{
    const PanelRow* row = FindPanel(GetDevType());
    // Without a known panel row the narrow key count is used.
    return WriteSkTxts(row ? row->functionKeys : kSkKeysNarrow, true);
}

StepResult CComp118::WriteMnus()
{
    CPrjMnuList* list = GetPrjData()->GetMnuList();
    if (!list || list->GetCount() == 0)
        return StepResult::Done;
    const CPrjMnu* highest = list->GetHighest();
    uint32_t tableAt = 0;
    ORV_TRY(PlaceListTable(highest ? highest->GetNum() + 1 : 0, kBMnuTable, tableAt));
    for (int i = 0; i < list->GetCount(); ++i)
        ORV_TRY(WriteMnu(*list->ItemAt(i), tableAt));
    // The current menu is cleared only after all menus succeed.
    SetCurMnu(nullptr);
    return StepResult::Done;
}

StepResult CComp118::WriteMnu(CPrjMnu& menu, uint32_t tableAt)
{
    const CPrjMnuNode* start = BeginMnu(menu);
    if (!start)
        return StepResult::Failed;
    const CPrjMnuNodeList* nodes = menu.GetSubList();
    const std::vector<const CPrjMnuNode*> order = TextNodes(*nodes, *start);
    // A menu with any unreachable node is marked broken, which changes how KeptMnuLink treats
    // links and how EndMnu ends the menu.
    bool broken = nodes->FindUnreachable() != nullptr;

    // The mask is reserved with the first node, so that it always lies
    // right before it.
    if (Reserve(kBMnuMaskSize + kBNodeSize) != StepResult::Done || AppendWord(menu.GetMnuOpt()) != StepResult::Done)
        return StepResult::Failed;
    uint32_t previous = 0;
    for (const CPrjMnuNode* node : order) {
        ImgRecord rec;
        rec.Word(0).Byte(node->GetNum());
        for (uint8_t link : node->GetLinks())
            rec.Byte(KeptMnuLink(*nodes, link, broken));
        rec.Byte(static_cast<uint8_t>(node->GetOpTxt()->GetNum()));
        uint32_t at = 0;
        ORV_TRY(PlaceRecord(rec, at));
        // The first node's address goes into the menu's table entry, and each later node's address
        // goes into the first word of the node before it. This forms a chain ending with 0.
        const bool linked = previous != 0 ? WriteWord(previous, static_cast<uint16_t>(at)) == StepResult::Done
                                          : WriteWord(BListEntry(tableAt, menu.GetNum()), static_cast<uint16_t>(at)) ==
                                                StepResult::Done;
        if (!linked)
            return StepResult::Failed;
        SetNodeAdr(node->GetNum(), at);
        previous = at;
        Count(Counter::MenuNodes);
    }
    EndMnu(menu, broken);
    return StepResult::Done;
}

// --- Date/time and recipe blocks, finish ---------------------------------------

StepResult CComp118::PlaceBlock(const ImgRecord& rec, uint32_t room, uint32_t slot, uint32_t& at)
{
    ORV_TRY(PlaceRecord(rec, room, at));
    return WriteWord(slot, static_cast<uint16_t>(at));
}

StepResult CComp118::WriteDateBlock()
{
    const CPrjVar* block = FindVar("[Z24]");
    // When no such variable exists, the word stays 0. That is allowed unless a text row used a
    // date variable.
    const auto word = static_cast<uint16_t>(block ? block->GetAdr() : 0);
    if (m_usesDateBlock && word == 0)
        return Fail(kErrDateBlock);
    const uint16_t mode = GetPrjData()->GetDateMode();
    ImgRecord rec;
    // Only modes 1 and 2 are kept; every other mode writes 0.
    rec.Word(word).Word(mode == 1 || mode == 2 ? mode : 0).Word(kBDateBlockEnd);
    // The block is given 4 bytes of room.
    constexpr uint32_t kDateRoom = 4;
    uint32_t at = 0;
    ORV_TRY(PlaceBlock(rec, kDateRoom, kBDateBlock, at));

    const std::pair<const char*, uint32_t> lists[] = {{"[Z21]", kBWeekdays1}, {"[Z22]", kBWeekdays2}};
    for (const auto& [name, first] : lists) {
        const CPrjVar* names = FindVar(name);
        // Writes at most kBWeekdays names, and only up to the variable's highest state index.
        // Missing texts leave their fixed slot as it was.
        for (int i = 0; names && i < kBWeekdays && i <= names->MaxStateIdx(); ++i) {
            const char* text = names->GetStateTxt(i);
            if (text && WriteBytes(first + kBWeekdaySlot * static_cast<uint32_t>(i), BWeekdaySlot::Encode(text)) !=
                            StepResult::Done)
                return StepResult::Failed;
        }
    }
    return StepResult::Done;
}

StepResult CComp118::WriteRcpBlock()
{
    const CPrjVar* block = FindVar("[Z25]");
    const auto word = static_cast<uint16_t>(block ? block->GetAdr() : 0);
    if (m_usesRcpBlock && word == 0)
        return Fail(kErrRecipeBlock);
    ImgRecord rec;
    rec.Word(word).Word(0).Word(kBRcpBlockEnd);
    uint32_t at = 0;
    ORV_TRY(PlaceBlock(rec, rec.Size(), kBRcpBlock, at));
    // The second word points just behind itself.
    return WriteWord(at + 2, static_cast<uint16_t>(at + 4));
}

StepResult CComp118::Finish()
{
    // Names are placed one by one with the boundary rule; nothing is
    // appended after the data set but the closing word.
    ORV_TRY(FinishDataSet(0, true));
    // The length word is written before this closing word is appended, so the stored length does
    // not count it.
    return AppendWord(0);
}

} // namespace orv
