// Writes each recipe's values scaled into the form the PLC takes them.
#include "image/compile/Comp118Img2.h"

#include "image/codec/FileFields.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "image/compile/SourceStamp.h"
#include "model/project/FrmCfg.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/RcpTxt.h"
#include "model/project/VarType.h"
#include "model/core/WorkspaceState.h"

#include <algorithm>

namespace orv {

using namespace imglayout;

CComp118Img2::CComp118Img2(const PrjBundle& bundle, CompileJob& job) : CComp(bundle, job, std::string(), std::string())
{
    // The second image is flagged and bounded by the free recipe memory before CompileAndWrite
    // runs Compile, so every placement below is checked against that limit.
    SetSecondImage();
    SetMemLimit(job.workspace.MemInfo().freeRecipe);
    CompileAndWrite([this] { Compile(); });
}

void CComp118Img2::Compile()
{
    if (!HasProject())
        return;
    using Step = StepResult (CComp118Img2::*)();
    static constexpr Step kSteps[] = {
        &CComp118Img2::WriteHeader,
        &CComp118Img2::WriteCheckBlock,
        &CComp118Img2::WriteRecipes,
        &CComp118Img2::Finish,
    };
    for (Step step : kSteps) {
        // A step that returns Done while an error is already set still stops the compile, so no
        // later step writes on top of a failed one.
        if ((this->*step)() != StepResult::Done || Failed()) {
            static_cast<void>(FailSummed(kErrIncomplete));
            return;
        }
    }
}

StepResult CComp118Img2::WriteHeader()
{
    const CPrjData& prj = *GetPrjData();
    // The header is zero-filled first, so the fixed-offset writes below land inside it, and a
    // string cut short keeps a zero byte after it.
    ORV_TRY(AppendZeros(kHeaderSizeB2));
    const std::optional<std::string> id = FirmwareId(GetDevType(), kBFwLevel);
    if (!id)
        return Fail("Firmware-Stand %u fuer Typ %u unbekannt", unsigned{kBFwLevel}, unsigned{GetDevType()});
    const std::string frmName = GetFrmCfg() ? GetFrmCfg()->GetFrmId().substr(0, kB2FrmNameChars) : std::string();
    // The version is cut one byte short of the field that ends at kB2BlockSize, so the zero from
    // the filled header stays behind it.
    const std::string version = Workspace().GetToolVersion().substr(0, kB2BlockSize - kB2ToolVersion - 1);
    if (WriteWord(kB2Magic, kB2MagicValue) != StepResult::Done ||
        WriteString(kB2Name, CopyNameOf(prj.GetPath())) != StepResult::Done ||
        WriteString(kB2FwId, *id) != StepResult::Done || WriteString(kB2FrmName, frmName) != StepResult::Done ||
        WriteString(kB2ToolVersion, version) != StepResult::Done ||
        WriteWord(kB2BlockSize, kB2BlockSizeValue) != StepResult::Done)
        return StepResult::Failed;
    // Without a known change time, the stamp bytes stay zero and the header is still complete.
    if (const std::optional<std::tm> local = LocalChangeTime(prj.GetPath())) {
        const ChangeStamp::Bytes stamp = ChangeStamp::Encode(*local);
        return WriteBytes(kB2Stamp, std::string_view(reinterpret_cast<const char*>(stamp.data()), stamp.size()));
    }
    return StepResult::Done;
}

StepResult CComp118Img2::WriteCheckBlock()
{
    ImgRecord rec;
    // The check block is a word 0, the mark, a word 0 and a dword 0; Finish later writes the check
    // word at its start.
    rec.Word(0).Word(kB2CheckBlockMark).Word(0).DWord(0);
    ORV_TRY(PlaceRecord(rec, m_checkBlock));
    // Only the low 16 bits of the block's address fit the header word.
    return WriteWord(kB2CheckBlock, static_cast<uint16_t>(m_checkBlock));
}

StepResult CComp118Img2::WriteRecipes()
{
    const CPrjRcpTxtList* list = GetPrjData()->GetRcpTxtList();
    const CPrjNumEntry* highest = list ? list->GetHighest() : nullptr;
    // The table gets one slot per number from 0 to the highest, so highest 4 gives 5 slots; no
    // list or no entries gives 0.
    const int32_t slots = highest ? highest->GetNum() + 1 : 0;
    uint32_t tableAt = 0;
    ORV_TRY(PlaceSlotTable(static_cast<uint16_t>(slots), kB2RcpTable, tableAt));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CPrjRcpTxt& text = *list->RcpAt(i);
        // A recipe with a negative number has no slot and is left out of the image.
        if (text.GetNum() < 0)
            continue;
        uint32_t at = 0;
        // The slot of number n lies at tableAt + kB2RcpTableHead + 2n; for number 3, that is 6
        // bytes past the table head.
        if (WriteRecipe(text, at) != StepResult::Done ||
            WriteWord(tableAt + kB2RcpTableHead + 2u * static_cast<uint32_t>(text.GetNum()),
                      static_cast<uint16_t>(at)) != StepResult::Done)
            return StepResult::Failed;
    }
    // The recipe length is the image length once the last recipe is placed.
    SetRecipeLength(GetLength());
    return StepResult::Done;
}

StepResult CComp118Img2::WriteRecipe(const CPrjRcpTxt& text, uint32_t& at)
{
    const CPrjVarValList& values = text.GetValList();
    // The word count in the record head is the sum of each value's variable WordCount, taken
    // before any value is encoded.
    int words = 0;
    for (int i = 0; i < values.GetCount(); ++i)
        words += values.GetAt(i)->GetVar()->WordCount();
    ImgRecord rec;
    rec.Word(kB2RcpRecordMark).Word(static_cast<uint16_t>(words)).Word(0);
    for (int i = 0; i < values.GetCount(); ++i)
        ORV_TRY(EncodeValue(*values.GetAt(i), rec));
    return PlaceRecord(rec, at);
}

StepResult CComp118Img2::Scaled(const CPrjVar& var, bool isSigned, uint32_t value, int64_t& out)
{
    Spans s{};
    const uint8_t type = var.GetType();
    const bool wordSpans = type <= vartype::kBin0A || vartype::IsScaledBin(type);
    ORV_TRY(ReduceSpans(var, isSigned, wordSpans, s));
    // Signed values are sign-extended, so 0xFFFFFFFF becomes -1. The 128-bit product cannot
    // overflow before the division.
    const __int128 v = isSigned ? __int128{static_cast<int32_t>(value)} : __int128{value};
    // C++ division cuts toward zero.
    out = static_cast<int64_t>((v - s.lower) * s.plc / s.dsp + s.plcLower);
    return StepResult::Done;
}

StepResult CComp118Img2::EncodeValue(const CVarValPair& pair, ImgRecord& rec)
{
    const CPrjVar& var = *pair.GetVar();
    const uint8_t type = var.GetType();
    const uint32_t value = pair.GetValue();
    switch (type) {
    case vartype::kBcd1:
    case vartype::kBcd01:
        rec.Word(Bcd::EncodeWord(value));
        return StepResult::Done;
    case vartype::kBit:
        // A nonzero value sets the bit named by ext byte 0. Ext 5 gives 0x0020, and an ext byte of
        // 16 or more gives 0.
        rec.Word(static_cast<uint16_t>(value == 0 || var.GetExtByte0() >= 16 ? 0u : 1u << var.GetExtByte0()));
        return StepResult::Done;
    case vartype::kString:
    case vartype::kCString:
    case vartype::kWordPlain:
    case vartype::kWord:
        rec.Word(static_cast<uint16_t>(value));
        return StepResult::Done;
    case vartype::kBcd2:
    case vartype::kBcd02:
        rec.DWord(Bcd::Encode(value));
        return StepResult::Done;
    case vartype::kAscii: {
        std::string text = pair.GetText() ? pair.GetText() : "";
        // The room is two bytes per word. The text is cut to the smaller of kB2AsciiMax and the
        // room, then padded with zero bytes to the full room; with 4 words, "AB" becomes "AB" and
        // six zeros.
        const size_t room = 2 * static_cast<size_t>(std::max(0, var.WordCount()));
        text = text.substr(0, std::min(kB2AsciiMax, room));
        text.resize(room, '\0');
        rec.Bytes(text);
        return StepResult::Done;
    }
    case vartype::kTimer:
        // value / 10 is encoded, and the remainder 0..9 is added times 4096, so it sits in bits
        // 12..15. For 123, the encoding of 12 plus 0x3000.
        rec.Word(static_cast<uint16_t>(Bcd::EncodeWord(value / 10) + (value % 10) * 4096u));
        return StepResult::Done;
    default:
        break;
    }
    int64_t scaled = 0;
    if (vartype::IsScaledBin(type)) {
        ORV_TRY(Scaled(var, vartype::IsVbin(type), value, scaled));
        rec.Word(static_cast<uint16_t>(scaled));
    } else if (vartype::IsTwoWordBin(type)) {
        // With no double-word variables in the project, the raw value goes in unscaled.
        if (GetPrjData()->GetDWordVars() == 0)
            rec.DWord(value);
        else if (Scaled(var, vartype::IsVbin(type), value, scaled) != StepResult::Done)
            return StepResult::Failed;
        else
            rec.DWord(static_cast<uint32_t>(scaled));
    }
    return StepResult::Done;
}

StepResult CComp118Img2::Finish()
{
    // The recipe limit is checked, and the check data fed, only once all recipes are in place.
    ORV_TRY(CheckRecipeLimit());
    FeedRecipeCheck();
    const auto length = static_cast<uint16_t>(GetLength());
    // The length word and the check word are written after GetCheckWord is taken, and the check
    // word goes at the start of the check block.
    if (WriteWord(kB2Length, length) != StepResult::Done || WriteWord(m_checkBlock, GetCheckWord()) != StepResult::Done)
        return StepResult::Failed;
    return WriteWord(kB2Zero, 0);
}

} // namespace orv
