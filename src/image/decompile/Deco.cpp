// The decompiler base: bounded reads, signature check, variable and softkey
// inserts and the driver blocks that every family's decompiler shares.
#include "image/decompile/Deco.h"

#include "image/drv/DrvLayout.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ReadWhole.h"
#include "image/drv/DrvXref.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharSet.h"
#include "model/core/CheckedFormat.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/core/Log.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsDef.h"
#include "model/project/SpsPar.h"
#include "model/core/WorkspaceState.h"

#include <cstring>
#include <memory>

namespace orv {

namespace {

// The fields of the block's head that both record forms store.
int ReadHeadWords(BeReader& file, uint64_t block, uint32_t recSizeAt, CDrvCfg& cfg, uint16_t& count, uint16_t& recSize)
{
    // Each limit word lies 2 bytes after the previous one, and only a word that read leaves the
    // reader Ok and is set. When any read fails, this answers -1 and the record size is not set,
    // but limits read before the failure stay set in cfg.
    count = file.U16(block + drvlayout::kBlockCount);
    for (int i = 0; i < CDrvCfg::kLimitCount && file.Ok(); ++i) {
        const uint16_t limit = file.U16(block + drvlayout::kBlockLimits + 2 * static_cast<uint64_t>(i));
        if (file.Ok())
            cfg.SetAdrLimit(static_cast<CDrvCfg::AdrLimit>(i), limit);
    }
    // The caller chooses where the record size lies: the short and long forms use kBlockRecSize,
    // the extended form kBlockExtRecSize.
    recSize = file.U16(block + recSizeAt);
    if (!file.Ok())
        return -1;
    cfg.SetRecSize(recSize);
    return 1;
}

template <class List, class Entry>
void ReplaceAt(List& list, int index, std::unique_ptr<Entry> entry)
{
    // The caller builds entry before this call, so it may copy fields from the item at index; that
    // item is gone once Delete runs.
    list.Delete(list.ItemAt(index));
    list.Adopt(std::move(entry));
}

constexpr uint32_t kRecordBase = drvlayout::kBlockRecords;
constexpr uint32_t kExtRecordBase = drvlayout::kBlockExtRecords;
// The short form's first 30 entries are plain words at a 4-byte stride; the entries after them are
// records at the record size's stride, each taking two units of the block's count.
constexpr int kFixedRefs = 30;

} // namespace

CDeco::CDeco(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job, const char* module)
    : m_prj(bundle.prjData),
      m_sps(bundle.spsPar),
      m_drv(bundle.drvCfg),
      m_charSet(bundle.charSet),
      m_job(job),
      m_drvPath(files.driver),
      m_fktPath(files.special),
      m_error(job.error)
{
    // The borrowed pointers and the job's error slot are taken whatever happens here; a failed
    // image read leaves error kErrImage, which the front ends check through Failed() before
    // running.
    if (!ReadWholeInput(files.image, m_image, module))
        SetError(kErrImage);
}

void CDeco::SetError(uint16_t error, uint16_t word)
{
    // The word is kept only with kErrWord; every other error stores 0 beside it.
    m_error.Set(error, error == kErrWord ? word : 0);
}

DecoFile::DecoFile(const std::string& path, const char* module)
{
    m_open = ReadWholeInput(path, m_bytes, module);
}

bool DecoFile::Read(uint32_t offset, void* buffer, uint16_t length) const
{
    // A length of 0 succeeds without touching buffer, even at an offset past the file's end.
    return length == 0 || Reader().Block(offset, buffer, length);
}

bool DecoFile::Word(uint32_t offset, uint16_t& value) const
{
    return Reader().Get(offset, value);
}

bool DecoFile::DWord(uint32_t offset, uint32_t& value) const
{
    return Reader().Get(offset, value);
}

StepResult CDeco::ReadBlock(uint32_t offset, void* buffer, uint16_t length)
{
    // As with DecoFile::Read, a length of 0 succeeds at any offset.
    if (length == 0 || Image().Block(offset, buffer, length))
        return StepResult::Done;
    return Fail(kErrRead);
}

StepResult CDeco::ReadPointer(uint32_t offset, uint32_t& value)
{
    ORV_TRY(ReadDWord(offset, value));
    // A nonzero pointer must have at least its first byte inside the image, so value is below the
    // image's size.
    if (value == 0 || Holds(value, 1))
        return StepResult::Done;
    return Fail(kErrRead);
}

StepResult CDeco::ReadSigned48(uint32_t offset, int64_t& value)
{
    BeReader image = Image();
    // On failure value keeps what it held before the call.
    const int64_t number = image.S48(offset);
    if (!image.Ok())
        return Fail(kErrRead);
    value = number;
    return StepResult::Done;
}

StepResult CDeco::ReadString(uint32_t at, size_t max, std::string& text)
{
    BeReader image = Image();
    // text is assigned before the check, so on failure it holds whatever String returned.
    text = image.String(at, max);
    if (image.Ok())
        return StepResult::Done;
    return Fail(kErrRead);
}

void CDeco::ReadPanelChars()
{
    // Every one of the 256 byte values is converted once with the same second argument 0, so later
    // lookups need no call into the character set.
    for (size_t c = 0; c < m_panelChars.size(); ++c)
        m_panelChars[c] = m_charSet->ToPanelChar(static_cast<uint8_t>(c), 0);
    m_panelCharsRead = true;
}

CPrjVar* CDeco::FindVar(std::string_view name) const
{
    // Either list may be absent; the project's list wins when both hold the name.
    CPrjVar* var = m_prj->GetVarList() ? m_prj->GetVarList()->FindByName(name) : nullptr;
    if (var == nullptr && m_prj->GetFwVarList() != nullptr)
        var = m_prj->GetFwVarList()->FindByName(name);
    return var;
}

void CDeco::DiscardVar(std::unique_ptr<CPrjVar>& var)
{
    // The kind data is freed before the variable is destroyed; a null var is only reset.
    if (var)
        var->FreeKindData();
    var.reset();
}

CPrjVar* CDeco::VarByRef(uint32_t ref, bool firmware)
{
    // The indexes are built lazily on the first lookup and again after any reset.
    if (!m_varRefs)
        m_varRefs.emplace(m_prj->GetVarList());
    CPrjVar* var = m_varRefs->Find(ref);
    // The firmware list is searched only when firmware is asked for, the project's index missed
    // and a firmware list exists.
    if (var != nullptr || !firmware || m_prj->GetFwVarList() == nullptr)
        return var;
    if (!m_fwVarRefs)
        m_fwVarRefs.emplace(m_prj->GetFwVarList());
    return m_fwVarRefs->Find(ref);
}

void CDeco::SetVarRef(CPrjVar& var, uint32_t ref)
{
    var.SetAttr32(ref);
    // Both indexes are keyed by reference, so changing one makes both stale.
    m_varRefs.reset();
    m_fwVarRefs.reset();
}

StepResult CDeco::InsertVar(std::unique_ptr<CPrjVar>& var)
{
    // Only the project's list changes here, so the firmware index is kept.
    m_varRefs.reset();
    // A refused variable is freed by the list, with its data.
    return Taken(m_prj->GetVarList(), m_prj->InsVar(std::move(var)));
}

StepResult CDeco::ReadKeyPair(const CPrjSkActList& acts, CPrjSkTxt& text, int key, uint32_t pair)
{
    uint16_t press = 0;
    uint16_t release = 0;
    // Both words are read before either is looked up; a read failure already set kErrRead.
    if (ReadWord(pair, press) != StepResult::Done || ReadWord(pair + 2, release) != StepResult::Done)
        return StepResult::Failed;
    CPrjSkAct* pressAct = press ? acts.FindByNum(press) : nullptr;
    CPrjSkAct* releaseAct = release ? acts.FindByNum(release) : nullptr;
    // A missing action fails without setting an error here and leaves text unchanged.
    if ((press && !pressAct) || (release && !releaseAct))
        return StepResult::Failed;
    text.SetActs(key, pressAct, releaseAct);
    return StepResult::Done;
}

StepResult CDeco::InsertSkTxt(std::unique_ptr<CPrjSkTxt> text)
{
    const int index = m_prj->InsSkTxt(std::move(text));
    ORV_TRY(Taken(m_prj->GetSkTxtList(), index));
    // Only an entry the list took is counted.
    Count(DecoKind::SkTexts);
    return StepResult::Done;
}

StepResult CDeco::CheckWordAddrs(uint16_t first, uint16_t count)
{
    if (m_sps == nullptr)
        return Fail(kErrRead);
    // The end is computed in 32 bits, so first + count cannot overflow 16 bits in the bound; a
    // count of 0 checks nothing and succeeds.
    for (uint32_t word = first; word < uint32_t{first} + count; ++word) {
        const CDrvParItem* item = m_sps->GetItems().FindItem(static_cast<uint16_t>(word));
        if (item == nullptr || item->GetKind() == CDrvParItem::KindSys)
            return Fail(kErrWord, static_cast<uint16_t>(word));
    }
    return StepResult::Done;
}

void CDeco::Count(DecoKind kind)
{
    using C = CMemInfo::Counts;
    // The table's order must match DecoKind's enumerators, since the enum value is the index:
    // SkTexts, the fifth, selects skTexts.
    static constexpr uint16_t C::*kCounters[] = {
        &C::vars,       &C::varTexts,  &C::opTexts,   &C::opRows,    &C::skTexts,      &C::msgTexts,  &C::msgRows,
        &C::rcpTexts,   &C::rcpRows,   &C::histTexts, &C::histRows,  &C::hlpTexts,     &C::hlpRows,   &C::skActions,
        &C::opPrnTexts, &C::opPrnRows, &C::menus,     &C::menuNodes, &C::timeSwitches, &C::timeValues};
    ++(m_job.workspace.MemInfo().counts.*kCounters[static_cast<size_t>(kind)]);
}

uint32_t CDeco::HexDigitsAsDecimal(uint32_t value)
{
    return imglayout::Bcd::Decode(value);
}

std::string CDeco::GeneratedName(int n)
{
    constexpr int kLetters = 26;
    // Two letters, the tens and units of n in base 26: n = 0 gives "AA", n = 28 gives "BC", and n
    // = 675 gives "ZZ".
    return {static_cast<char>('A' + n / kLetters), static_cast<char>('A' + n % kLetters)};
}

void CDeco::SetMask(const uint8_t* bytes, int size)
{
    m_maskSize = size;
    std::memcpy(m_mask.data(), bytes, static_cast<size_t>(size));
}

bool CDeco::BitTest(int bit) const
{
    if (bit < 0 || bit >= 8 * m_maskSize)
        return false;
    // Bytes are taken from the end: with a 4-byte mask, bit 9 is byte 4 − 1 − 1 = 2, shifted right
    // by 1.
    return (m_mask[static_cast<size_t>(m_maskSize - 1 - bit / 8)] >> (bit % 8)) & 1;
}

void CDeco::ResetFrontEnd()
{
    m_signature = 0;
    m_newFormat = 0;
    // 0xFFFF leaves the text area open until FindTextAreaEnd lowers it.
    m_textEnd = 0xFFFF;
}

StepResult CDeco::CheckSignature()
{
    // Ten zeroed bytes with only nine read keep text NUL-terminated; strlen gives 9 only when none
    // of the nine bytes is NUL.
    char text[10] = {};
    ORV_TRY(ReadBlock(imglayout::kHdrToolVersion, text, 9));
    m_signature = std::strncmp(text, "PORV", 4) == 0 ? 1 : 0;
    const bool complete = std::strlen(text) == 9;
    // The characters at positions 6 and 8 are compared as characters: '1' and '4', or anything
    // higher, give the new format.
    if (complete && std::strncmp(text, "ORVPRO", 6) == 0) {
        const auto major = static_cast<signed char>(text[6]);
        const auto minor = static_cast<signed char>(text[8]);
        if (major > '1' || (major == '1' && minor >= '4'))
            m_newFormat = 1;
    }
    // Images of this tool carry its own version text.
    if (std::strcmp(text, "Q32r11000") == 0)
        m_newFormat = 1;
    uint8_t mask[4];
    // The header's mask is always 4 bytes here.
    ORV_TRY(ReadBlock(imglayout::kHdrFlags, mask, 4));
    SetMask(mask, 4);
    return StepResult::Done;
}

StepResult CDeco::FindTextAreaEnd(bool family043)
{
    ORV_TRY(ReadWord(imglayout::kHdrLength, m_textEnd));
    // The raw length word is kept for RowLimit before any lowering; a signed image keeps it as the
    // end.
    m_lengthWord = m_textEnd;
    if (m_signature == 1)
        return StepResult::Done;
    // A value of 0 marks an absent area and is ignored; the end is only ever lowered.
    auto lower = [this](uint16_t value) {
        if (value != 0 && value < m_textEnd)
            m_textEnd = value;
    };
    for (uint32_t at : {imglayout::kHdrDescr, imglayout::kHdrMnuNames}) {
        uint16_t value = 0;
        ORV_TRY(ReadWord(at, value));
        lower(value);
    }
    if (!family043)
        return StepResult::Done;
    for (int m = imglayout::kAMnuNumMin; m <= imglayout::kAMnuNumMax; ++m) {
        uint16_t value = 0;
        ORV_TRY(ReadWord(imglayout::AMnuSlot(m), value));
        // In the new format, slot values above 2 are taken 2 lower before comparing, so 0x0120
        // counts as 0x011E; values of 1 or 2 stay.
        if (m_newFormat && value > 2)
            value = static_cast<uint16_t>(value - 2);
        lower(value);
    }
    return StepResult::Done;
}

StepResult CDeco::ReadDrvParams(BeReader file, uint32_t block, uint16_t recordError)
{
    // Without a driver configuration there is nothing to fill, and this succeeds.
    if (m_drv == nullptr)
        return StepResult::Done;
    char mark[4];
    if (!file.Block(uint64_t{block} + drvlayout::kBlockMark, mark, 4))
        return Fail(recordError);
    // Only the first three bytes form the mark; a block without it clears the cross-reference flag
    // and succeeds without reading further.
    const bool valid = std::memcmp(mark, "QVL", 3) == 0;
    m_drv->SetFlag(CDrvCfg::kFlagXref, valid ? 1 : 0);
    if (!valid)
        return StepResult::Done;
    // The fourth byte chooses the form: 'S' short, 'E' long with extended records followed by the
    // definitions, and any other byte the plain long form.
    m_drv->SetFlag(CDrvCfg::kFlagRefList, mark[3] == 'S' ? 1 : 0);
    m_drv->SetFlag(CDrvCfg::kFlagMultiPlc, mark[3] == 'E' ? 1 : 0);
    if (mark[3] == 'S')
        return ReadShortForm(file, block);
    ORV_TRY(ReadLongForm(file, block, mark[3] == 'E', recordError));
    return mark[3] == 'E' ? ReadDefs(file, block) : StepResult::Done;
}

StepResult CDeco::ReadShortForm(BeReader& file, uint32_t block)
{
    CDrvTab6List* list = m_drv->GetParItems2();
    // An absent list or a limit of 0 reads nothing and succeeds.
    if (list == nullptr || list->GetLimit() == 0)
        return StepResult::Done;
    uint16_t count = 0;
    uint16_t recSize = 0;
    // Head failures here give kErrDrv whatever recordError the caller passed.
    if (ReadHeadWords(file, block, drvlayout::kBlockRecSize, *m_drv, count, recSize) != 1)
        return Fail(kErrDrv);
    for (int k = 0; k < kFixedRefs && k < list->GetCount(); ++k) {
        const uint16_t value = file.U16(uint64_t{block} + kRecordBase + 4 * static_cast<uint64_t>(k));
        if (!file.Ok())
            return Fail(kErrDrv);
        const CDrvTabEntry6& old = *list->ItemAt(k);
        // Only the word read from the file changes, taking the third constructor place; every
        // other field is copied from the old entry.
        ReplaceAt(*list, k,
                  std::make_unique<CDrvTabEntry6>(old.GetKey(), old.GetByte1(), value, old.GetByte2(), old.GetVal1(),
                                                  old.GetVal2()));
    }
    // The state is carried from record to record, so each decoded record may depend on those
    // before it.
    DrvRefState state;
    for (uint32_t k = kFixedRefs; k < count; k += 2) {
        // Two count units per record: k = 30 gives entry 30, k = 32 entry 31, k = 34 entry 32,
        // while the record is read at recSize × k.
        const int index = static_cast<int>((k - kFixedRefs) / 2 + kFixedRefs);
        if (index >= list->GetCount())
            break;
        uint8_t rec[kRefRecordSize];
        if (!file.Block(uint64_t{block} + kRecordBase + uint64_t{recSize} * k, rec, kRefRecordSize))
            return Fail(kErrDrv);
        ReplaceAt(*list, index,
                  std::unique_ptr<CDrvTabEntry6>(DecodeRefRecord(list->ItemAt(index)->GetKey(), rec, state)));
    }
    return StepResult::Done;
}

StepResult CDeco::ReadLongForm(BeReader& file, uint32_t block, bool extended, uint16_t recordError)
{
    CDrvTab5List* list = m_drv->GetParItems();
    if (list == nullptr || list->GetLimit() == 0)
        return StepResult::Done;
    uint16_t count = 0;
    uint16_t recSize = 0;
    if (ReadHeadWords(file, block, extended ? drvlayout::kBlockExtRecSize : drvlayout::kBlockRecSize, *m_drv, count,
                      recSize) != 1) {
        return Fail(recordError);
    }
    // Extended records start at their own base and step by the extended record size read in the
    // head.
    const uint64_t base = uint64_t{block} + (extended ? kExtRecordBase : kRecordBase);
    for (int k = 0; k < count && k < list->GetCount(); ++k) {
        uint8_t rec[DrvTab5Record::kSize];
        // Only DrvTab5Record::kSize bytes of each record are read, whatever the record size.
        if (!file.Block(base + uint64_t{recSize} * static_cast<uint64_t>(k), rec, DrvTab5Record::kSize))
            return Fail(recordError);
        const DrvTab5Record r = DecodeTab5Record(rec);
        // The key is kept from the old entry; the other fields come from the decoded record.
        ReplaceAt(*list, k, std::make_unique<CDrvTabEntry5>(r.plc, list->ItemAt(k)->GetKey(), r.area, r.db, r.word));
    }
    return StepResult::Done;
}

StepResult CDeco::ReadDefs(BeReader& file, uint32_t block)
{
    CSpsDefList* defs = m_drv->GetParItems3();
    if (defs == nullptr || defs->GetLimit() <= 0)
        return StepResult::Done;
    // The list is emptied first, so a failure part way leaves only the definitions read before it.
    defs->DeleteAll();
    for (uint32_t k = 0; k < CSpsDefList::kMaxPlcs; ++k) {
        uint8_t d[4];
        if (!file.Block(uint64_t{block} + drvlayout::kBlockDefs + 4 * uint64_t{k}, d, 4))
            return Fail(kErrDrv);
        // A first byte of 0 marks an unused slot, which is skipped while the later slots keep
        // their numbers.
        if (d[0] == 0)
            continue;
        // The name is the resource text followed by the 1-based slot number: slot index 2 gets the
        // suffix 3.
        const std::string name = FormatText("%s%u", ResourceTXT(res::kSPS_1128), k + 1);
        defs->Adopt(std::make_unique<CSpsDef>(d[0], d[1], d[2], d[3], name.c_str()));
    }
    return StepResult::Done;
}

} // namespace orv
