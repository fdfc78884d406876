// The compiler base; the output's folder is checked before the work starts,
// since the image is written only at the very end.
#include "image/compile/Comp.h"

#include "image/codec/CheckWord.h"
#include "image/codec/FileFields.h"
#include "image/codec/ImgRecord.h"
#include "image/codec/ReadWhole.h"
#include "model/core/Log.h"
#include "model/project/CharSet.h"
#include "model/project/Mnu.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SpsPar.h"
#include "model/core/WorkspaceState.h"
#include "platform/FileReplace.h"

#include <algorithm>
#include <cstdarg>
#include <numeric>
#include <unistd.h>

namespace orv {

namespace {

constexpr const char* kModule = "Comp_orv";

// Whether a file can be created at path: its folder is there and writable,
// and path is not itself a folder. The image replaces the file only at the
// end, so this is asked first, before the work of a compile.
bool CanCreate(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string self = path.empty() || path.back() == '/' ? path : path + "/.";
    return !path.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0 && ::access(self.c_str(), F_OK) != 0;
}

} // namespace

CComp::CComp(const PrjBundle& bundle, CompileJob& job, const std::string& drvPath, const std::string& fktPath)
    : m_job(job),
      m_workspace(job.workspace),
      m_prj(bundle.prjData),
      m_sps(bundle.spsPar),
      m_frmCfg(bundle.frmCfg),
      m_charSet(bundle.charSet),
      m_outPath(job.outPath),
      m_error(job.error)
{
    // The panel's free data memory, as the workspace reports it, becomes the limit for the whole
    // compile, and it is set before any check can fail, so FitNames, UpdateFreeMemory and
    // SetRecipeLength always have a limit to measure against.
    SetMemLimit(m_workspace.MemInfo().freeData);
    if (m_prj)
        m_devType = m_prj->GetDevType();
    // Checks run in a fixed order (output, driver, special file) and the first two return on
    // failure, so an unwritable output is reported without any input file being read.
    if (!CanCreate(m_outPath)) {
        SetError(kErrOutput);
        return;
    }
    // An empty path means no driver file is wanted; a file that is named but unreadable sets the
    // driver error and leaves the special file unread.
    if (!drvPath.empty() && !ReadWholeInput(drvPath, m_drv, kModule)) {
        SetError(kErrDriver);
        return;
    }
    if (!fktPath.empty() && !ReadWholeInput(fktPath, m_fkt, kModule))
        SetError(kErrSpecial);
}

StepResult CComp::WriteOut()
{
    // A failed compile never touches the output file, so an older image at the path stays as it
    // was.
    if (Failed())
        return StepResult::Failed;
    if (!orv::WriteFileReplacing(m_outPath, m_out.Bytes())) {
        LogLine(kLogErrors, "Error ORV-Write %s %s", kModule, ShownPath(m_outPath).c_str());
        return Fail(kErrIncomplete);
    }
    LogLine(kLogDebug, "Write %s %s OK", kModule, ShownPath(m_outPath).c_str());
    return StepResult::Done;
}

void CComp::Conclude()
{
    m_job.length = m_out.Size();
    // The message word counts as used only after NoteMessageWord lowered it below kNoMsgWord and
    // PLC parameters exist to format its address.
    m_job.m_msgWordUsed = m_msgWord != kNoMsgWord && m_sps;
    if (m_job.m_msgWordUsed) {
        m_job.m_msgWordCaption = m_sps->GetCaption(0);
        m_job.m_msgWordAdr = m_sps->FmtAdr(m_sps->GetSpsAdr(m_msgWord), m_sps->GetItems().FindItem(m_msgWord));
    }
    // Only a usable first image names its unused variables.
    std::vector<std::string> unused;
    // A failed compile or the second image leaves vars null, so the loop does not run and the job
    // receives an empty list.
    CPrjVarList* vars = m_prj && !Failed() && !m_job.m_secondImage ? m_prj->GetVarList() : nullptr;
    for (int i = 0; vars && i < vars->GetCount(); ++i) {
        // The list is kept in name order already.
        const CPrjVar* var = vars->VarAt(i);
        if (var->GetUseCount() == 0 && !var->IsInternal())
            unused.push_back(var->GetName());
    }
    m_job.m_unusedVars = std::move(unused);
}

std::optional<std::string> CComp::TakeImage()
{
    if (Failed())
        return std::nullopt;
    return m_out.TakeBytes();
}

void CComp::NoteBlankShown(const std::string& text, int row)
{
    // Only the first note is kept; a first note with empty text does not block a later one.
    if (!m_job.m_blankShownText.empty())
        return;
    m_job.m_blankShownText = text;
    m_job.m_blankShownRow = row;
}

// --- Write primitives ------------------------------------------------------

StepResult CComp::Written(bool ok)
{
    if (ok)
        return StepResult::Done;
    // Any buffer failure other than the memory limit (a patch or read outside the image) reports
    // an incomplete image; only the limit zeroes the workspace's free memory and reports a memory
    // error.
    if (m_out.GetFailure() != ImageBuffer::Failure::Limit)
        return Fail(kErrIncomplete);
    m_workspace.MemInfo().freeData = 0;
    LogLine(kLogErrors, "Error ORV-Memory %s %d", kModule, __LINE__);
    return Fail(kErrMemory);
}

void CComp::SetMemLimit(uint32_t limit)
{
    m_memLimit = limit;
    // The buffer's limit is the longest image; the memory check wants the
    // image below the panel's limit.
    m_out.SetLimit(limit > 0 ? limit - 1 : 0);
}

StepResult CComp::AppendByte(uint8_t value)
{
    return Written(m_out.Put1(value));
}
StepResult CComp::AppendWord(uint16_t value)
{
    return Written(m_out.Put2(value));
}
StepResult CComp::AppendDWord(uint32_t value)
{
    return Written(m_out.Put4(value));
}
StepResult CComp::AppendBytes(std::string_view bytes)
{
    return Written(m_out.Append(bytes));
}

StepResult CComp::AppendString(std::string_view text)
{
    // The NUL follows the text; with && a failed text append stops before the NUL is tried.
    return Written(m_out.Append(text) && m_out.Put1(0));
}

StepResult CComp::AppendCounted(std::string_view bytes)
{
    // Texts longer than 255 bytes are cut: 300 bytes give the count byte 255 and the first 255
    // bytes.
    const size_t n = std::min<size_t>(bytes.size(), UINT8_MAX);
    return Written(m_out.Put1(static_cast<uint8_t>(n)) && m_out.Append(bytes.substr(0, n)));
}

StepResult CComp::AppendValue48(int64_t value)
{
    return Written(m_out.Put6(static_cast<uint64_t>(value)));
}
StepResult CComp::AppendZeros(uint64_t count)
{
    return Written(m_out.AppendZeros(count));
}
StepResult CComp::WriteByte(uint32_t offset, uint8_t value)
{
    return Written(m_out.Patch1(offset, value));
}
StepResult CComp::WriteWord(uint32_t offset, uint16_t value)
{
    return Written(m_out.Patch2(offset, value));
}
StepResult CComp::WriteDWord(uint32_t offset, uint32_t value)
{
    return Written(m_out.Patch4(offset, value));
}
StepResult CComp::WriteBytes(uint32_t offset, std::string_view bytes)
{
    return Written(m_out.PatchBytes(offset, bytes));
}

StepResult CComp::WriteString(uint32_t offset, std::string_view text)
{
    // The NUL goes at offset + text.size(), so the field must have room for the text and one more
    // byte.
    return Written(m_out.PatchBytes(offset, text) && m_out.Patch1(offset + text.size(), 0));
}

StepResult CComp::ReadWord(uint32_t offset, uint16_t& value)
{
    // A read past the image makes the buffer not Ok, which Written turns into an incomplete-image
    // failure.
    value = m_out.Get2(offset);
    return Written(m_out.Ok());
}

StepResult CComp::ReadDWord(uint32_t offset, uint32_t& value)
{
    value = m_out.Get4(offset);
    return Written(m_out.Ok());
}

StepResult CComp::PadEven()
{
    // Adds one zero byte only when the length is odd.
    return (m_out.Size() & 1u) ? AppendByte(0) : StepResult::Done;
}

StepResult CComp::Reserve(uint32_t n)
{
    const uint64_t length = m_out.Size();
    // The panel type is fixed for the compile, and every record asks.
    if (!m_blockRule)
        m_blockRule = GetBlockRule();
    // Example under the 4096/32 rule: a length of 4071 and a record of 20 bytes pads to 4072, and
    // 4072 + 20 + 32 passes 4096, so zeros fill up to 4096 and the record starts there.
    const uint64_t target = imglayout::ReservedLength(length, n, *m_blockRule);
    return target > length ? AppendZeros(target - length) : StepResult::Done;
}

StepResult CComp::PlaceRecord(const ImgRecord& record, uint32_t& at)
{
    return PlaceRecord(record, record.Size(), at);
}

StepResult CComp::PlaceRecord(const ImgRecord& record, uint32_t room, uint32_t& at)
{
    // The room can exceed the record, so a record that grows later still keeps clear of a block
    // boundary; at is the offset after any padding.
    ORV_TRY(Reserve(room));
    at = static_cast<uint32_t>(m_out.Size());
    return AppendBytes(record.Data());
}

StepResult CComp::PlaceSlotTable(uint16_t count, uint32_t slot, uint32_t& at)
{
    // Example: a count of 3 gives the word 3 and three zero words, 8 bytes, whose offset is then
    // stored into the 16-bit word at slot.
    ImgRecord table;
    table.Word(count);
    for (uint16_t n = 0; n < count; ++n)
        table.Word(0);
    ORV_TRY(PlaceRecord(table, at));
    return WriteWord(slot, static_cast<uint16_t>(at));
}

// --- State -------------------------------------------------------------------

bool CComp::HasProject()
{
    // Both project data and character set must exist; the failure text names which one is missing.
    if (GetPrjData() && GetCharSet())
        return true;
    static_cast<void>(Fail("Comp_orv: %s", GetPrjData() ? "Zeichensatz fehlt" : "Projektdaten fehlen"));
    return false;
}

void CComp::SetError(uint16_t code)
{
    m_error.Set(code);
}

StepResult CComp::Fail(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Text longer than the 512-byte buffer is cut by vsnprintf.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogAppend(kLogErrors, text);
    return Fail(kErrIncomplete);
}

StepResult CComp::FailSummed(uint16_t code)
{
    // An error cause set earlier is taken and logged at debug level before the failure code is
    // reported.
    if (const uint16_t cause = m_error.Take(); cause != 0)
        LogLine(kLogDebug, "Comp_orv: Fehler %u", unsigned{cause});
    return m_error.Fail(code);
}

void CComp::UpdateFreeMemory()
{
    // An image refused for memory leaves none, as when it had been written.
    const uint64_t length = m_out.Size();
    const bool full = m_out.GetFailure() == ImageBuffer::Failure::Limit || length >= m_memLimit;
    // Example: a limit of 32766 and a length of 30000 leave 2766 free.
    m_workspace.MemInfo().freeData = full ? 0 : static_cast<uint32_t>(m_memLimit - length);
}

const std::array<uint8_t, 256>& CComp::TextChars()
{
    // The 256-entry table is filled on the first call from the character set's filter and then
    // reused; it needs m_charSet set, which HasProject checks.
    if (!m_textCharsRead) {
        for (size_t c = 0; c < m_textChars.size(); ++c)
            m_textChars[c] = m_charSet->FilterTextChar(static_cast<uint8_t>(c));
        m_textCharsRead = true;
    }
    return m_textChars;
}

imglayout::BlockRule CComp::GetBlockRule() const
{
    const PanelRow* row = FindPanel(m_devType);
    // A panel type missing from the table, or any family other than the 706, gets the 4096-byte
    // block rule.
    return row && row->family == Family::F706 ? imglayout::kBlocks706 : imglayout::kBlocks043_118;
}

void CComp::SetNodeAdr(int num, uint32_t address)
{
    // Numbers outside the node table are ignored here and read back as address 0.
    if (num >= 0 && num < static_cast<int>(m_nodes.size()))
        m_nodes[static_cast<size_t>(num)] = address;
}

uint32_t CComp::GetNodeAdr(int num) const
{
    return num >= 0 && num < static_cast<int>(m_nodes.size()) ? m_nodes[static_cast<size_t>(num)] : 0;
}

void CComp::RaiseFwLevel(uint16_t level)
{
    // The level only rises, so the image asks for the highest level any record needed.
    m_fwLevel = std::max(m_fwLevel, level);
}
void CComp::NoteMessageWord(uint16_t word)
{
    // The lowest word noted wins.
    m_msgWord = std::min(m_msgWord, word);
}

void CComp::Count(Counter kind)
{
    using C = CMemInfo::Counts;
    static constexpr uint16_t C::*kCounters[] = {
        &C::vars,         &C::varTexts,   &C::opTexts,     &C::opRows,     &C::msgTexts, &C::msgRows,
        &C::rcpTexts,     &C::rcpRows,    &C::histTexts,   &C::histRows,   &C::hlpTexts, &C::hlpRows,
        &C::opPrnTexts,   &C::opPrnRows,  &C::msgPrnTexts, &C::msgPrnRows, &C::menus,    &C::menuNodes,
        &C::timeSwitches, &C::timeValues, &C::skActions,   &C::skTexts,
    };
    // The pointer table is indexed by the Counter value, so its order must follow the enumerators
    // of Counter; each count also refreshes the free memory shown.
    ++(m_workspace.MemInfo().counts.*kCounters[static_cast<size_t>(kind)]);
    UpdateFreeMemory();
}

void CComp::AddBrokenMnu(CPrjMnu& menu)
{
    std::vector<CPrjMnu*>& broken = m_job.brokenMnus;
    // A menu reported broken more than once is listed once.
    if (std::find(broken.begin(), broken.end(), &menu) == broken.end())
        broken.push_back(&menu);
}

const CPrjMnuNode* CComp::BeginMnu(CPrjMnu& menu)
{
    const CPrjMnuNodeList* nodes = menu.GetSubList();
    const CPrjMnuNode* start = nodes ? nodes->FindStart() : nullptr;
    // Without a start node the current menu and node addresses stay untouched and the caller gets
    // null.
    if (!start) {
        static_cast<void>(Fail("Menue %s: kein Startknoten", menu.GetName().c_str()));
        return nullptr;
    }
    SetCurMnu(&menu);
    ClearNodes();
    return start;
}

void CComp::EndMnu(CPrjMnu& menu, bool broken)
{
    // The order of this list is the order in which FitNames writes the menu names.
    m_writtenMnus.push_back(&menu);
    Count(Counter::Menus);
    if (broken)
        AddBrokenMnu(menu);
}

void CComp::SetRecipeLength(uint64_t length)
{
    m_recipeLength = length;
    // The recipe length is measured against the same limit as the image; a length at or above it
    // leaves no free recipe memory.
    m_workspace.MemInfo().freeRecipe = length < m_memLimit ? static_cast<uint32_t>(m_memLimit - length) : 0;
}

StepResult CComp::CheckRecipeLimit()
{
    // Only a length strictly below kSecondLimit passes.
    if (m_recipeLength < kSecondLimit)
        return StepResult::Done;
    return Fail(kErrRecipeMemory);
}

void CComp::SetConflict(uint16_t recipeNum, std::string text)
{
    m_job.m_conflictRecipe = recipeNum;
    m_job.m_conflictText = std::move(text);
}

StepResult CComp::ReduceSpans(const CPrjVar& var, bool isSigned, bool wordSpans, Spans& out)
{
    // Unsigned kinds keep their limits as 32-bit unsigned numbers.
    const auto value = [isSigned](int32_t v) { return isSigned ? int64_t{v} : int64_t{static_cast<uint32_t>(v)}; };
    out.lower = value(var.GetExtWord1());
    out.plcLower = value(var.GetExtWord3());
    // Example: display 0..1000 and PLC 0..4000 give spans 1000 and 4000; their gcd of 1000 reduces
    // them to 1 and 4. For unsigned kinds a stored -1 counts as 4294967295.
    out.dsp = value(var.GetExtWord2()) - out.lower;
    out.plc = value(var.GetExtWord4()) - out.plcLower;
    // The panel divides by the display span; a PLC span of 0 only makes
    // the value constant.
    if (out.dsp <= 0 || out.plc < 0 || (wordSpans && out.plc == 0))
        return Fail("Variable %s: Wertebereich ohne Spanne", var.GetName().c_str());
    // A PLC span of 0 (allowed without word spans) gives gcd = dsp, so the spans become 1 and 0.
    const int64_t divisor = std::gcd(out.dsp, out.plc);
    out.dsp /= divisor;
    out.plc /= divisor;
    if (wordSpans && (out.dsp > UINT16_MAX || out.plc > UINT16_MAX))
        return Fail("Variable %s: Skalierung nicht darstellbar", var.GetName().c_str());
    return StepResult::Done;
}

void CComp::FeedRecipeCheck()
{
    const CPrjRcpTxtList* list = m_prj ? m_prj->GetRcpTxtList() : nullptr;
    if (!list)
        return;
    // The count goes in first, then each value's variable type, then a 1 after each recipe, so any
    // change of order or content changes the check word.
    FeedCheckWord(static_cast<uint16_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CPrjVarValList& values = list->RcpAt(i)->GetValList();
        for (int v = 0; v < values.GetCount(); ++v)
            FeedCheckWord(values.GetAt(v)->GetVar()->GetType());
        FeedCheckWord(1);
    }
}

void CComp::FeedCheckWord(uint16_t value)
{
    // Value bits enter from the low end, highest bit first; each 1 shifted out of bit 15 XORs
    // 0x0808 in. Example: word 0x8000 fed 0 becomes 0x0808 after the first bit.
    for (int bit = 15; bit >= 0; --bit) {
        const bool out = (m_checkWord & 0x8000u) != 0;
        m_checkWord = static_cast<uint16_t>((m_checkWord << 1) | ((value >> bit) & 1u));
        if (out)
            m_checkWord ^= 0x0808u;
    }
}

StepResult CComp::StampFamily706CheckWord()
{
    // The image is padded to even and its length in words written to offset 0 before the check
    // word is stamped; 1001 bytes pad to 1002 and store 501.
    if (PadEven() != StepResult::Done || WriteWord(0, static_cast<uint16_t>(m_out.Size() / 2)) != StepResult::Done)
        return StepResult::Failed;
    return Written(StampCheckWord(m_out));
}

// --- Names -------------------------------------------------------------------

StepResult CComp::FitNames(uint32_t reserve, bool eachReserved)
{
    if (Failed())
        return StepResult::Failed;
    // Each stage must leave the reserve and a closing word below the limit.
    const auto fits = [&](uint64_t extra) { return m_out.Size() + extra + reserve + 2 < m_memLimit; };

    // Stages stop at the first that does not fit, and namesLevel records which: 1 writes no names,
    // 2 only variable names, 3 no description; when all fit, namesLevel is not set here.
    if (!fits(uint64_t{imglayout::kVarNameSize} * m_writtenVars.size())) {
        m_job.namesLevel = 1;
        return StepResult::Done;
    }
    for (CPrjVar* var : m_writtenVars) {
        if (eachReserved && Reserve(imglayout::kVarNameSize) != StepResult::Done)
            return StepResult::Failed;
        const auto at = static_cast<uint16_t>(m_out.Size());
        // Each name's 16-bit offset is patched into the word two bytes past the offset the
        // variable's GetAttr32 gives.
        if (AppendBytes(PadField(var->GetName(), imglayout::kVarNameSize, '\0')) != StepResult::Done ||
            WriteWord(var->GetAttr32() + 2, at) != StepResult::Done)
            return StepResult::Failed;
    }
    if (!fits(uint64_t{imglayout::kMnuNameSize} * m_writtenMnus.size())) {
        m_job.namesLevel = 2;
        return StepResult::Done;
    }
    // The header word gets the offset of the menu names, which follow in the order EndMnu recorded
    // them.
    ORV_TRY(WriteWord(imglayout::kHdrMnuNames, static_cast<uint16_t>(m_out.Size())));
    for (const CPrjMnu* menu : m_writtenMnus)
        ORV_TRY(AppendBytes(PadField(menu->GetName(), imglayout::kMnuNameSize, '\0')));
    const std::string& descr = m_prj->GetDescr();
    // The description needs its length plus a NUL.
    if (!fits(descr.size() + 1)) {
        m_job.namesLevel = 3;
        return StepResult::Done;
    }
    ORV_TRY(WriteWord(imglayout::kHdrDescr, static_cast<uint16_t>(m_out.Size())));
    return AppendString(descr);
}

} // namespace orv
