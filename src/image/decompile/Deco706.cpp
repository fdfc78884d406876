// The 706 family decompiler's frame: driver values, special-function check and the
// order in which the sections are decoded.
#include "image/decompile/Deco706.h"
#include "image/drv/DrvEntry.h"
#include "image/drv/DrvLayout.h"
#include "image/codec/ImgLayout.h"

#include "model/project/CharDef.h"
#include "model/project/CharSet.h"
#include "model/core/Log.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"

#include <cstring>
#include <limits>

namespace orv {

using namespace imglayout;

namespace {

// The module name given to the base and to every file this decoder opens.
constexpr const char* kDeco706Module = "Deco706";

// The special-function files of this family share the driver entry's
// header: magic, name and version where the driver keeps them.
constexpr uint16_t kFktMagic = 466;
// Sizes of the name and version fields read from both the driver file and the special-function
// file.
constexpr uint16_t kFileNameSize = 12;
constexpr uint16_t kFileVersionSize = 10;
constexpr uint32_t kFileMagic = drvlayout::k706Magic;
constexpr uint32_t kFileName = drvlayout::k706.fileNameAt;
constexpr uint32_t kFileVersion = drvlayout::k706.versionAt;
// At most this many characters of the project description are read.
constexpr size_t kDescrMax = 1023;

// The panel an image is read for: a project of a panel without a driver
// base of its own, or no project, reads as a 473's.
const PanelRow& DecodedPanel(const CPrjData* prj)
{
    // An unknown type, or a row whose drvBase is 0, falls back to the 473's row. That row then
    // supplies the driver base, the blank-run limit and the user-character layout.
    const PanelRow* row = prj ? FindPanel(prj->GetDevType()) : nullptr;
    return row && row->drvBase != 0 ? *row : *FindPanel(473);
}

} // namespace

// The printer status position is taken before anything is decoded. RestorePrinterStatus runs
// outside Guarded, so it runs even after a failed step, moving the printer text variables from
// that old position to the one [Z100] holds afterwards.
CDeco706::CDeco706(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job)
    : CDeco(files, bundle, job, kDeco706Module), m_panel(DecodedPanel(m_prj))
{
    const uint16_t oldPrnStatus = m_prj ? m_prj->GetPrnStatusPos() : 0;
    Guarded([this] {
        DropHistTemplate();
        if (!Failed())
            ReadDriver();
        if (!Failed())
            CheckFkt();
        if (!Failed())
            DecodeDataSet();
    });
    RestorePrinterStatus(oldPrnStatus);
}

void CDeco706::DropHistTemplate()
{
    if (m_prj == nullptr || m_prj->GetHistTxtList() == nullptr)
        return;
    // The history text list's template entry, if there is one, is deleted before the driver is
    // read.
    if (auto* tmpl = static_cast<CHistTxt*>(m_prj->GetHistTxtList()->GetTemplate()))
        m_prj->DelHistTxt(tmpl);
}

// The driver is accepted only when its magic word equals k706MagicValue and its name, version and
// block-size fields can be read; otherwise kErrDrv is set. A block size below k706NoParams means
// there is no parameter block: nothing more is read, and that is no error.
void CDeco706::ReadDriver()
{
    DecoFile drv(DrvPath(), kDeco706Module);
    uint16_t magic = 0;
    char name[kFileNameSize];
    char version[kFileVersionSize];
    uint16_t blockSize = 0;
    if (!drv.IsOpen() || !drv.Word(kFileMagic, magic) || magic != drvlayout::k706MagicValue ||
        !drv.Read(kFileName, name, sizeof name) || !drv.Read(kFileVersion, version, sizeof version) ||
        !drv.Word(drvlayout::k706BlockSize, blockSize)) {
        SetError(kErrDrv);
        return;
    }
    if (blockSize < drvlayout::k706NoParams)
        return;
    const uint32_t base = m_panel.drvBase;
    uint32_t adr = 0;
    // An address before the driver's load address points outside the file.
    if (!drv.DWord(drvlayout::k706ParamAdr, adr) || adr < base ||
        adr - base > uint32_t{std::numeric_limits<int32_t>::max()}) {
        SetError(kErrDrv);
        return;
    }
    // A failure is kept in the error slot, which the caller reads.
    static_cast<void>(ReadDrvParams(drv.Reader(), adr - base));
}

// A missing or unopenable special-function file is no error. Only a file that opens but lacks
// magic 466 at the driver's magic offset, or is too short for the name and version fields, sets
// kErrFkt.
void CDeco706::CheckFkt()
{
    DecoFile fkt(FktPath(), kDeco706Module);
    if (FktPath().empty() || !fkt.IsOpen())
        return;
    uint16_t magic = 0;
    char name[kFileNameSize];
    char version[kFileVersionSize];
    if (!fkt.Word(kFileMagic, magic) || magic != kFktMagic || !fkt.Read(kFileName, name, sizeof name) ||
        !fkt.Read(kFileVersion, version, sizeof version))
        SetError(kErrFkt);
}

void CDeco706::DecodeDataSet()
{
    // Without them nothing can be decoded, and an empty project is no
    // success.
    if (m_prj == nullptr || m_sps == nullptr || m_charSet == nullptr) {
        SetError(kErrRead);
        return;
    }
    uint8_t mask[8];
    // An unreadable feature mask returns at once; unlike a failed step, it does not set kErrRead
    // here.
    if (ReadBlock(kHdrWFeatures, mask, sizeof mask) != StepResult::Done)
        return;
    SetMask(mask, sizeof mask);
    using Step = StepResult (CDeco706::*)();
    // Steps run in this order, and the first that fails or leaves an error stops the rest. Menus
    // look up operator texts by number, so DecodeOpTexts must stay ahead of DecodeMenus.
    static constexpr Step kSteps[] = {
        &CDeco706::DecodeChars,       &CDeco706::DecodeVars,        &CDeco706::DecodeOpTexts,
        &CDeco706::DecodeSkActs,      &CDeco706::DecodeSkTexts,     &CDeco706::DecodeMsgTexts,
        &CDeco706::DecodeHistTexts,   &CDeco706::DecodeHlpTexts,    &CDeco706::DecodeOpPrnTexts,
        &CDeco706::DecodeMsgPrnTexts, &CDeco706::DecodeMenus,       &CDeco706::DecodeTimers,
        &CDeco706::DecodeMsgMode,     &CDeco706::DecodeDescription,
    };
    // A step that returns Done but has set an error also stops the loop.
    for (Step step : kSteps)
        if ((this->*step)() != StepResult::Done || Failed()) {
            // A step that stops without a code of its own still leaves the
            // project incomplete.
            SetError(kErrRead);
            return;
        }
}

// Without [Z100], the position is left unchanged. Otherwise the variable's first extra word, cut
// to 16 bits, becomes the printer status position, and the printer text variables move from oldPos
// to it.
void CDeco706::RestorePrinterStatus(uint16_t oldPos)
{
    if (m_prj == nullptr || m_prj->GetVarList() == nullptr)
        return;
    const CPrjVar* status = m_prj->GetVarList()->FindByName(std::string_view("[Z100]"));
    if (status == nullptr)
        return;
    const auto pos = static_cast<uint16_t>(status->GetExtWord1());
    m_prj->SetPrnStatusPos(pos);
    m_prj->MakePrnTxtVars(pos, oldPos);
}

uint8_t CDeco706::MaxBlankCount() const
{
    return m_panel.blankRunMax;
}

// A count byte is followed by that many bytes, and the 255-byte buffer holds any count. The name
// keeps at most kVarNameSize bytes and stops at the first zero, while after always skips the whole
// field. Example: count 5 at address a with bytes "AB", 0, "CD" gives the name "AB" and after = a
// + 6.
StepResult CDeco706::ReadCountedName(uint32_t at, std::string& name, uint32_t& after)
{
    uint8_t count = 0;
    char bytes[255];
    if (ReadByte(at, count) != StepResult::Done || ReadBlock(at + 1, bytes, count) != StepResult::Done)
        return StepResult::Failed;
    name.assign(bytes, strnlen(bytes, std::min<size_t>(count, kVarNameSize)));
    after = at + 1 + count;
    return StepResult::Done;
}

StepResult CDeco706::ForEachTableEntry(uint32_t slot, bool ready,
                                       const std::function<StepResult(int32_t, uint32_t)>& decode)
{
    uint32_t table = 0;
    uint16_t count = 0;
    // The table pointer is read before ready is checked, so an absent table is no error even when
    // the project lacks the list. Zero entries are skipped, and the first failing decode stops the
    // walk.
    ORV_TRY(ReadPointer(slot, table));
    if (table == 0)
        return StepResult::Done;
    if (!ready || ReadWord(table, count) != StepResult::Done)
        return StepResult::Failed;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        ORV_TRY(ReadPointer(CTableSlot(table, i), at));
        if (at != 0 && decode(i, at) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// The template pointer, the low and high bounds and the place count are read from fixed offsets in
// the header at h. The template is decoded first, as number -1, and every place receives the same
// lowest and highest values. Places holding a zero pointer are skipped.
StepResult CDeco706::ForEachListEntry(uint32_t slot, bool ready,
                                      const std::function<StepResult(int32_t, uint32_t, uint16_t, uint16_t)>& decode)
{
    uint32_t h = 0;
    ORV_TRY(ReadPointer(slot, h));
    if (h == 0)
        return StepResult::Done;
    uint32_t tmpl = 0;
    uint16_t lowest = 0;
    uint16_t highest = 0;
    uint16_t places = 0;
    if (!ready || ReadPointer(h + kCListTemplate, tmpl) != StepResult::Done ||
        ReadWord(h + kCListLow, lowest) != StepResult::Done || ReadWord(h + kCListHigh, highest) != StepResult::Done ||
        ReadWord(h + kCListPlaces, places) != StepResult::Done)
        return StepResult::Failed;
    if (tmpl != 0 && decode(-1, tmpl, lowest, highest) != StepResult::Done)
        return StepResult::Failed;
    for (int32_t i = 0; i < places; ++i) {
        uint32_t at = 0;
        ORV_TRY(ReadPointer(CListSlot(h, i), at));
        if (at != 0 && decode(i, at, lowest, highest) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// A counted name is skipped first, and table is the address after it. A highUserChars panel
// decodes 128 characters of kCUserCharSize706 bytes each, with codes starting at
// kCUserCharFirst706, each replacing any definition with the same code. Other panels decode 8
// characters of CCharDef::kRows bytes, with codes 0 to 7. Character i is read at table + i * size.
StepResult CDeco706::DecodeChars()
{
    uint32_t at = 0;
    ORV_TRY(ReadPointer(kCUserChars, at));
    if (at == 0)
        return StepResult::Done;
    CCharDefColl* coll = m_prj->GetCharDefColl();
    if (coll == nullptr)
        return StepResult::Failed;
    std::string name;
    uint32_t table = 0;
    ORV_TRY(ReadCountedName(at, name, table));
    const bool is706 = m_panel.highUserChars;
    const int count = is706 ? 128 : 8;
    const uint16_t size = is706 ? kCUserCharSize706 : CCharDef::kRows;
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[CCharDef::kRows];
        ORV_TRY(ReadBlock(table + size * static_cast<uint32_t>(i), bytes, size));
        CCharDef::Rows rows{};
        if (is706) {
            rows = UserChar706::Decode(bytes);
        } else {
            std::copy(bytes, bytes + CCharDef::kRows, rows.begin());
            // An all-zero pattern is not inserted, so that code keeps whatever definition the
            // project already had.
            if (rows == CCharDef::Rows{})
                continue;
        }
        const auto code = static_cast<uint8_t>(is706 ? kCUserCharFirst706 + i : i);
        if (is706)
            if (CCharDef* old = coll->FindByCode(code))
                m_prj->DelCharDef(old);
        auto def = std::make_unique<CCharDef>(code, rows);
        const int index = m_prj->InsCharDef(std::move(def));
        ORV_TRY(Taken(coll, index));
    }
    return StepResult::Done;
}

// The system block's first word is a flag: 0 leaves the project's message mode unchanged, and any
// other value makes the byte after it the mode.
StepResult CDeco706::DecodeMsgMode()
{
    uint32_t at = 0;
    uint16_t word = 0;
    uint8_t mode = 0;
    ORV_TRY(ReadPointer(kCSystem, at));
    if (at == 0)
        return StepResult::Done;
    ORV_TRY(ReadWord(at, word));
    if (word != 0) {
        ORV_TRY(ReadByte(at + 2, mode));
        m_prj->SetMsgMode(mode);
    }
    return StepResult::Done;
}

// A pointer of 0 leaves the project's description unchanged.
StepResult CDeco706::DecodeDescription()
{
    uint32_t at = 0;
    ORV_TRY(ReadPointer(kCDescr, at));
    if (at == 0)
        return StepResult::Done;
    std::string text;
    ORV_TRY(ReadString(at, kDescrMax, text));
    m_prj->SetDescr(text);
    return StepResult::Done;
}

} // namespace orv
