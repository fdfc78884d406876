// Compiles a 043 family project: the data set, then the driver and special
// functions appended, all within the panel's memory.
#include "image/compile/Comp043.h"

#include "image/compile/CompParts.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "model/core/Log.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/VarType.h"

#include <algorithm>
#include <vector>

namespace orv {

using namespace imglayout;

namespace {

constexpr uint16_t kPlainMnuOptions = 0x30FF;
constexpr int kOpTxtRowsMax = 4;
constexpr int kTextRowsMax = 32;

} // namespace

// The base constructor has already read the driver and special-function files; a failure there
// leaves the error set, so CompileAndWrite skips the compile. The limit must be set before the
// compile because every append checks against it.
CComp043::CComp043(const PrjBundle& bundle, CompileJob& job)
    : CComp043_118(bundle, job, job.drvPath, job.fktPath), m_reserve(job.reserve)
{
    SetMemLimit(kMemLimit043);
    CompileAndWrite([this] { Compile(); });
}

void CComp043::Compile()
{
    if (!HasProject())
        return;
    const CPrjData* prj = GetPrjData();
    const uint16_t type = GetDevType();
    // Without a panel row, the defaults apply: no printer, narrow softkey keys, not the .2
    // variant.
    const PanelRow* row = PanelType(type, prj->GetVariant() == 1).Row();
    m_printer = row && row->printer;
    m_keys = row ? row->functionKeys : imglayout::kSkKeysNarrow;
    m_variant2 = row && row->variant != 0;
    m_countsBlanks = BlankRun::CountCoding(row);

    // The order is the image's layout. The header must come first, because the text and menu steps
    // later write addresses into its slots, and a write outside the image built so far is error
    // 20. Finish comes last, appending the driver and special-function files after the data set.
    RunSteps<CComp043>({
        &CComp043::WriteHeader,
        &CComp043::WritePrinter,
        &CComp043::WriteTexts,
        &CComp043::WriteVars,
        &CComp043::WriteOpTexts,
        &CComp043::WriteMsgTexts,
        &CComp043::WriteHlpTexts,
        &CComp043::WriteSoftkeyTexts,
        &CComp043::WriteSoftkeyActs,
        &CComp043::WriteCycleTime,
        &CComp043::WriteUserChars,
        &CComp043::WriteMnus,
        &CComp043::Finish,
    });
}

void CComp043::Raise(FwCause cause)
{
    // On the .2 variant every cause needs the same level; otherwise the level is looked up by
    // cause in the panel's row. A type missing from the table raises nothing.
    if (m_variant2) {
        RaiseFwLevel(kVariantFwLevel);
        return;
    }
    // The panel table keeps the levels in the order of FwCause.
    if (const PanelRow* row = FindPanel(GetDevType()))
        RaiseFwLevel(row->fwLevels[static_cast<size_t>(cause)]);
}

// --- Header and printer ----------------------------------------------------

StepResult CComp043::WriteHeader()
{
    SetFlagBit043_118(0);
    if (m_variant2)
        RaiseFwLevel(kVariantFwLevel);
    return WriteByteHeader(kHeaderSize043);
}

StepResult CComp043::WritePrinter()
{
    // A panel without a printer writes nothing here and the step still succeeds.
    return HasPrinter() ? WritePrinterBlock() : StepResult::Done;
}

// --- Shared texts and variables ----------------------------------------------

StepResult CComp043::WriteVar(CPrjVar& var)
{
    ImgRecord rec;
    // Each variable record is chained to the one placed before it through m_varChain, which is 0
    // for the first.
    ORV_TRY(BuildVarRecord(var, m_varChain, false, rec));
    uint32_t at = 0;
    ORV_TRY(PlaceRecord(rec, at));
    // Only the low 16 bits of the address are kept for the chain.
    m_varChain = static_cast<uint16_t>(at);
    ORV_TRY(VarPlaced(var, at));
    const uint8_t type = var.GetType();
    if (vartype::IsZeroFilledBin(type))
        Raise(FwCause::WideBin);
    // Word variables whose first extension byte is 1 or 2, and every timer, need the WordForms
    // level.
    if (((type == vartype::kWordPlain || type == vartype::kWord) &&
         (var.GetExtByte0() == 1 || var.GetExtByte0() == 2)) ||
        type == vartype::kTimer)
        Raise(FwCause::WordForms);
    return StepResult::Done;
}

// --- Texts -------------------------------------------------------------------

void CComp043::NoteRowVar(const CPrjVar& var)
{
    if (var.GetType() == vartype::kIntSString)
        Raise(FwCause::IntStrInRow);
    if (var.IsInternal()) {
        const std::string& name = var.GetName();
        // Internal names ZA to ZH raise the printer-variable level, and Z4 and Z5 the softkey-row
        // level.
        if (name.size() == 2 && name[0] == 'Z' && name[1] >= 'A' && name[1] <= 'H')
            Raise(FwCause::PrnVarInRow);
        if (name == "Z4" || name == "Z5")
            Raise(FwCause::SkRowVarInRow);
    }
}

uint32_t CComp043::WriteText(const CPrjNumEntry& entry, int maxRows, Counter rowCounter)
{
    const int rows = RowsOf(entry, maxRows);
    ImgRecord rec;
    // The record is a row count byte, then for each row a length byte and the encoded bytes. For
    // example, rows encoding to 3 and 5 bytes give 1 + (1+3) + (1+5) = 11 bytes.
    rec.Byte(static_cast<uint8_t>(rows));
    for (int i = 1; i <= rows; ++i) {
        const std::string row = EncodeRow(entry, i, rowCounter, CountsBlanks());
        rec.Byte(static_cast<uint8_t>(row.size())).Bytes(row);
    }
    uint32_t at = 0;
    // 0 can mean failure because a placed text never starts at 0: the header is written first.
    // PlaceRecord has already set the error.
    if (PlaceRecord(rec, at) != StepResult::Done)
        return 0;
    // Rows are counted only once the record is placed, so a failed text adds nothing to the
    // workspace counters.
    for (int i = 0; i < rows; ++i)
        Count(rowCounter);
    return at;
}

StepResult CComp043::WriteOpTexts()
{
    CPrjOpTxtList* list = GetPrjData()->GetOpTxtList();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CPrjOpTxt& text = *list->OpTxtAt(i);
        const int32_t num = text.GetNum();
        // The number is checked before its slot is written, so no slot outside the table is
        // touched.
        if (!HasATextSlot(num))
            return Fail("Bedientext %d: Nummer ausserhalb 0..127", static_cast<int>(num));
        const uint32_t at = WriteText(text, kOpTxtRowsMax, Counter::OpRows);
        // The slot word keeps the low 16 bits of the text's address.
        if (at == 0 || WriteWord(AOpTxtSlot(num), static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
        Count(Counter::OpTexts);
    }
    return StepResult::Done;
}

StepResult CComp043::WriteMsgTexts()
{
    CMsgTxtList* list = GetPrjData()->GetMsgTxtList();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CMsgTxt& text = *list->MsgAt(i);
        const int32_t num = text.GetNum();
        if (!HasATextSlot(num))
            return Fail("Meldetext %d: Nummer ausserhalb 0..127", static_cast<int>(num));
        // The message's priority and delete mode go into its attribute slot before its text is
        // placed.
        ORV_TRY(WriteByte(AMsgAttrSlot(num), MsgAttrByte::Encode(text.GetPrio(), text.GetDelMode())));
        const uint32_t at = WriteText(text, kTextRowsMax, Counter::MsgRows);
        if (at == 0 || WriteWord(AMsgTxtSlot(num), static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
        Count(Counter::MsgTexts);
    }
    return StepResult::Done;
}

StepResult CComp043::WriteHlpTexts()
{
    for (int kind = 0; kind < kAHlpLists; ++kind) {
        CKindTxtList* list = GetPrjData()->GetHlpTxtList(kind);
        for (int i = 0; list && i < list->GetCount(); ++i) {
            const uint32_t at = WriteText(*list->ItemAt(i), kTextRowsMax, Counter::HlpRows);
            if (at == 0 || WriteWord(AHlpSlot(kind), static_cast<uint16_t>(at)) != StepResult::Done)
                return StepResult::Failed;
            Count(Counter::HlpTexts);
        }
    }
    return StepResult::Done;
}

// --- Menus and finish ---------------------------------------------------------

StepResult CComp043::WriteMnus()
{
    CPrjMnuList* list = GetPrjData()->GetMnuList();
    for (int i = 0; list && i < list->GetCount(); ++i)
        ORV_TRY(WriteMnu(*list->ItemAt(i)));
    // No menu stays current for the steps that follow.
    SetCurMnu(nullptr);
    return StepResult::Done;
}

StepResult CComp043::WriteMnu(CPrjMnu& menu)
{
    if (!HasAMnuSlot(menu.GetNum()))
        return Fail("Menue %u: Nummer ausserhalb 1..127", unsigned{menu.GetNum()});
    // BeginMnu sets error 20 itself for a menu without a start node.
    const CPrjMnuNode* start = BeginMnu(menu);
    if (!start)
        return StepResult::Failed;
    const CPrjMnuNodeList* nodes = menu.GetSubList();
    if (menu.GetMnuOpt() != kPlainMnuOptions)
        Raise(FwCause::MnuOptions);

    const std::vector<const CPrjMnuNode*> order = TextNodes(*nodes, *start);
    // A single unreachable node marks the menu broken; links are then written through KeptMnuLink,
    // and EndMnu lists the menu.
    bool broken = nodes->FindUnreachable() != nullptr;

    // The mask and the nodes stay together: the mask is found just before
    // the first node.
    constexpr uint32_t kNodeSize = 8;
    // Reserving first means the boundary move happens before first is taken. For example, with a
    // length of 0x100 after the reserve, the mask sits at 0x100, the first node at 0x102 and the
    // second at 0x10A.
    ORV_TRY(Reserve(2 + kNodeSize * static_cast<uint32_t>(order.size())));
    const auto first = static_cast<uint32_t>(GetLength()) + 2;
    ImgRecord rec;
    rec.Word(menu.GetMnuOpt());
    for (size_t i = 0; i < order.size(); ++i) {
        const CPrjMnuNode& node = *order[i];
        const uint32_t at = first + kNodeSize * static_cast<uint32_t>(i);
        // Each node starts with the address of the next node, or 0 for the last, so the panel can
        // walk the nodes in order.
        rec.Word(static_cast<uint16_t>(i + 1 < order.size() ? at + kNodeSize : 0)).Byte(node.GetNum());
        for (uint8_t link : node.GetLinks())
            rec.Byte(KeptMnuLink(*nodes, link, broken));
        rec.Byte(static_cast<uint8_t>(node.GetOpTxt()->GetNum()));
        // Node addresses are recorded before the bytes are appended. They are known in advance
        // because the reserve fixed where the record starts.
        SetNodeAdr(node.GetNum(), at);
    }
    ORV_TRY(AppendBytes(rec.Data()));
    // A menu with no text nodes still appends its mask word but leaves its slot unwritten.
    if (!order.empty() && WriteWord(AMnuSlot(menu.GetNum()), static_cast<uint16_t>(first)) != StepResult::Done)
        return StepResult::Failed;
    for (size_t i = 0; i < order.size(); ++i)
        Count(Counter::MenuNodes);
    EndMnu(menu, broken);
    return StepResult::Done;
}

StepResult CComp043::Finish()
{
    // The data set is finished with the driver and special-function sizes kept free, so the files
    // appended next still fit.
    ORV_TRY(FinishDataSet(m_reserve, false));
    LogLine(kLogInfo, "Driver anhaengen !");
    if (CopyDriverFile() != StepResult::Done || CopySpecialFile() != StepResult::Done)
        return StepResult::Failed;
    // A closing zero word ends the image after the appended files.
    return AppendWord(0);
}

} // namespace orv
