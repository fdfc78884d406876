// Reads a project's driver file or one entry of a driver library, and checks its
// data range against the project's.
#include "image/drv/DrvFile.h"

#include "image/drv/DrvLayout.h"
#include "image/codec/MemoryGuard.h"
#include "image/codec/ReadWhole.h"
#include "image/codec/DosStamp.h"
#include "image/drv/DrvRange.h"
#include "image/drv/DrvXref.h"
#include "image/codec/FileFields.h"
#include "image/drv/HeaderFields.h"
#include "model/core/CatalogueIds.h"
#include "model/project/DrvCfg.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "platform/FileReplace.h"

#include <algorithm>
#include <array>

namespace orv {

namespace {

constexpr const char* kDrvFileModule = "Drvorv";
constexpr uint32_t kDrvFileIntVarFlags = 0x33FB;
// Driver parameter names are cut to this many characters before they become variable names.
constexpr size_t kMaxParName = 16;
// A choice parameter gets at most 256 state texts, index 0 to 255.
constexpr int kMaxStateIdx = 255;

char CharAt(const std::string& text, size_t i)
{
    // Past the end this gives '\0', so VersionFits can compare configured strings that are shorter
    // than the driver's fields without leaving them.
    return i < text.size() ? text[i] : '\0';
}

bool Below(char a, char b)
{
    // The comparison is made unsigned, so bytes above 127 order after the ASCII range.
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
}

// 706 elements carry a class: 1 and 2 are the setpoint kinds 2 and 3.
uint8_t SetpKindOf(const DrvElement& element)
{
    // Any class other than 1 or 2 gives kind 1.
    return element.cls == 1 ? 2 : element.cls == 2 ? 3 : 1;
}

// The check counts every number parameter whose name begins "AK", "AL" or
// "AM".
char CheckedParamOf(const DrvElement& element)
{
    // "AKxy" as a number gives 'K'. "AB", or "AK" as a choice, gives 0.
    if (element.type != DrvElement::kNumber || element.name.size() < 2 || element.name[0] != 'A')
        return 0;
    const char c = element.name[1];
    return c == 'K' || c == 'L' || c == 'M' ? c : 0;
}

uint32_t& RangeValue(DrvRange& range, char which)
{
    // 'K' selects db and 'L' selects start. Any other letter selects end, and callers pass only
    // 'K', 'L' or 'M'.
    return which == 'K' ? range.db : which == 'L' ? range.start : range.end;
}

} // namespace

// Any bundle pointer may be null. Without project data the device type stays 706.
CDrvFile::CDrvFile(const std::string& path, PrjBundle& bundle, DrvFamily family) : m_family(family)
{
    m_prj = bundle.prjData;
    m_sps = bundle.spsPar;
    m_cfg = bundle.drvCfg;
    if (m_prj)
        m_devType = m_prj->GetDevType();
    // On a read failure error 5 is set, and the entry stays at offset 0 with length 0.
    if (!ReadWholeInput(path, m_bytes, kDrvFileModule)) {
        SetError(kErrRead);
        return;
    }
    m_fileSize = static_cast<int32_t>(m_bytes.size());
    // An unreadable first entry leaves the length 0, which every walk refuses.
    static_cast<void>(SelectEntry(0));
}

bool CDrvFile::CheckError()
{
    // The four known codes show their message and are cleared, so a later check can pass.
    switch (m_error.Code()) {
    case 0:
        return true;
    case kErrRead:
        ShowMessage(msg::kTreiberdateiKonnteNichtGelesenWerden);
        break;
    case kErrMissing:
        ShowMessage(msg::kTreiberNichtInDateiEnthalten, m_cfg ? m_cfg->GetDrvFileName() : std::string(),
                    m_cfg ? m_cfg->DrvLibName(m_devType) : std::string());
        break;
    case kErrLibRead:
    case kErrTarget:
        ShowMessage(msg::kProjekttreiberKonnteNichtAusTreiber);
        break;
    default:
        return false;
    }
    m_error.Clear();
    return false;
}

StepResult CDrvFile::SelectEntry(int32_t offset)
{
    // The length is zeroed first, so a failed read leaves an empty entry.
    m_entry = offset;
    m_entryLen = 0;
    BeReader file(m_bytes);
    const uint16_t length = file.U16(static_cast<uint64_t>(offset) + drvlayout::kLength);
    if (offset < 0 || !file.Ok())
        return StepResult::Failed;
    // For F706 the field is doubled: a field of 300 gives a 600-byte entry.
    m_entryLen = m_family == DrvFamily::F706 ? 2 * int32_t{length} : int32_t{length};
    return StepResult::Done;
}

DrvEntry CDrvFile::Entry() const
{
    // A fresh read-only entry is built on each call from the current offset and length and clipped
    // to the file. It borrows m_bytes, so it must not outlive this reader.
    return DrvEntry(std::string_view(m_bytes), m_family, m_entry, m_entryLen, m_devType);
}

StepResult CDrvFile::EntryName(const DrvEntry& entry, std::string& name) const
{
    std::string field;
    ORV_TRY(entry.Text(drvlayout::HeaderOf(m_family).fileNameAt, kFileNameField, field));
    // The name is a fixed-width field, and its trailing blanks are dropped before comparing.
    name = TrimTrailingBlanks(field);
    return StepResult::Done;
}

bool CDrvFile::IsValid()
{
    const DrvEntry entry = Entry();
    if (m_family == DrvFamily::F706) {
        uint16_t magic = 0;
        // An unreadable mark counts as invalid, as does a wrong value.
        return entry.Word(drvlayout::k706Magic, magic) == StepResult::Done && magic == drvlayout::k706MagicValue;
    }
    uint8_t mark = 0;
    return entry.Byte(drvlayout::k043Mark, mark) == StepResult::Done && mark == drvlayout::k043MarkValue;
}

bool CDrvFile::NameMatches(int drvNo)
{
    std::string name;
    // An empty entry name never matches, even when the configured name is empty.
    return m_cfg && EntryName(Entry(), name) == StepResult::Done && !name.empty() && name == m_cfg->DrvFileName(drvNo);
}

std::string CDrvFile::GetName()
{
    std::string name;
    if (Failed())
        return name;
    if (EntryName(Entry(), name) != StepResult::Done)
        SetError(kErrRead);
    return name;
}

bool CDrvFile::VersionFits()
{
    if (!m_cfg)
        return true;
    const DrvEntry entry = Entry();
    const drvlayout::Header& layout = drvlayout::HeaderOf(m_family);
    std::string e;
    // Without a readable version field the entry is refused.
    if (entry.Text(layout.versionAt + 5, 4, e) != StepResult::Done)
        return false;
    const std::string& v = m_cfg->GetDrvVersion();
    // The entry is refused when the configured version is not empty, v[0] >= e[0], v[1] == e[1],
    // v[2] >= e[2] and v[4] >= e[3]; v[3] is not compared. With e "2A35" and v "3A4x5" all of
    // these hold, so the entry is refused.
    if (CharAt(v, 0) != '\0' && !Below(CharAt(v, 0), e[0]) && CharAt(v, 1) == e[1] && !Below(CharAt(v, 2), e[2]) &&
        !Below(CharAt(v, 4), e[3]))
        return false;
    std::string k;
    // Without a readable kind field the entry is still taken.
    if (entry.Text(layout.kindAt + 5, 3, k) != StepResult::Done)
        return true;
    const std::string& ck = m_cfg->GetDrvKind();
    // The entry is refused when any of the first three configured kind characters is below the
    // entry's. Kind "ABC" against "ABD" is refused.
    if (CharAt(ck, 0) != '\0' &&
        (Below(CharAt(ck, 0), k[0]) || Below(CharAt(ck, 1), k[1]) || Below(CharAt(ck, 2), k[2])))
        return false;
    return true;
}

bool CDrvFile::ReadTexts(const DrvEntry& entry)
{
    const drvlayout::Header& layout = drvlayout::HeaderOf(m_family);
    const bool is706 = m_family == DrvFamily::F706;
    // A 706 stamp is three bytes shown as hex text. A 043 stamp is two bytes read as a DOS date.
    auto stamp = [&](int32_t at, std::string& text) {
        std::string bytes;
        if (entry.Text(at, is706 ? 3 : 2, bytes) != StepResult::Done)
            return false;
        text =
            is706 ? HexStampText(bytes) : DosDateText(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]));
        return true;
    };
    std::string text;
    if (!stamp(layout.nameStampAt, text))
        return false;
    // Each text is stored as soon as it is read, so a failure partway leaves the earlier texts in
    // the configuration.
    m_cfg->SetDrvName(text);
    if (EntryName(entry, text) != StepResult::Done)
        return false;
    m_cfg->SetDrvFile(text);
    if (entry.Text(layout.versionAt + 5, 4, text) != StepResult::Done)
        return false;
    m_cfg->SetDrvVersion(VersionTextOf(text));
    if (entry.Text(layout.kindAt + 5, 3, text) != StepResult::Done)
        return false;
    m_cfg->SetDrvKind(text);
    if (!stamp(layout.dateStampAt, text))
        return false;
    m_cfg->SetDrvDate(text);
    return true;
}

void CDrvFile::StampRange(CPrjVar& var)
{
    const char which = RangeParamOf(var.GetName());
    // Only ReadHeaderSteps, which has checked m_cfg, reaches here. Only variables whose name
    // RangeParamOf picks get the project's range value.
    if (!which || !m_sps || !HasRangeParams(m_family, m_cfg->GetDrvNo()))
        return;
    DrvRange range = DriverRangeFor(m_cfg->GetDrvNo(), *m_sps);
    const uint32_t value = RangeValue(range, which);
    if (static_cast<uint32_t>(var.GetExtWord1()) == value)
        return;
    var.SetExtWord1(static_cast<int32_t>(value));
    // The configuration is marked modified only when the value really changed and the driver is
    // loaded.
    if (m_cfg->IsDrvLoaded())
        m_cfg->SetModified(true);
}

bool CDrvFile::ReadParam(const DrvEntry& entry, const DrvElement& element)
{
    const std::string name = element.name.substr(0, kMaxParName);
    // F043 parameters always get setpoint kind 1.
    const uint8_t setpKind = m_family == DrvFamily::F706 ? SetpKindOf(element) : 1;
    uint32_t setting = 0;
    // Any failed read drops this parameter and stops the chain walk.
    if (ReadDrvSetting(entry, element, setting) != StepResult::Done)
        return false;
    CPrjVar* var = nullptr;
    if (element.type == DrvElement::kNumber) {
        DrvNumber n;
        if (ReadDrvNumber(entry, element, n) != StepResult::Done)
            return false;
        var = new CPrjIntVarNum(name, kDrvFileIntVarFlags, setpKind, DrvElement::kNumber, static_cast<int32_t>(n.first),
                                static_cast<int32_t>(setting), n.digits, n.decimals, static_cast<int32_t>(n.lower),
                                static_cast<int32_t>(n.upper));
        StampRange(*var);
    } else {
        uint32_t first = 0;
        uint16_t highest = 0;
        // A negative firstAt means the element has no first value, and it stays 0.
        if ((element.firstAt >= 0 && entry.DWord(element.firstAt, first) != StepResult::Done) ||
            ReadDrvHighest(entry, element, highest) != StepResult::Done)
            return false;
        // A highest index of 300 is capped at 255, so 256 texts are read.
        const int last = std::min<int>(highest, kMaxStateIdx);
        std::vector<std::string> texts(static_cast<size_t>(last) + 1);
        // All texts are read before the variable is created, so a failed read creates no variable.
        for (int i = 0; i <= last; ++i)
            if (ReadDrvChoiceText(entry, element, i, texts[static_cast<size_t>(i)]) != StepResult::Done)
                return false;
        auto* str =
            new CPrjIntVarStr(name, kDrvFileIntVarFlags, setpKind, DrvElement::kChoice, static_cast<int32_t>(first),
                              static_cast<int32_t>(setting), m_cfg->GetParList16());
        // The highest index is passed here, not the number of texts: highest 3 reads four texts
        // and passes 3.
        str->SetTxtCount(last);
        for (int i = 0; i <= last; ++i)
            str->SetStateTxt(i, texts[static_cast<size_t>(i)].c_str());
        var = str;
    }
    if (m_family == DrvFamily::F043)
        var->SetAttr32(static_cast<uint32_t>(element.valueAt));
    m_cfg->AddPar6(var);
    return true;
}

bool CDrvFile::ReadParams(const DrvEntry& entry)
{
    bool ok = true;
    const StepResult walked = WalkDrvChain(entry, [&](const DrvElement& element) {
        // Elements other than numbers and choices are skipped. Returning false stops the walk, and
        // ok records whether that stop came from a failed parameter.
        if (element.type != DrvElement::kNumber && element.type != DrvElement::kChoice)
            return true;
        ok = ReadParam(entry, element);
        return ok;
    });
    return walked == StepResult::Done && ok;
}

void CDrvFile::ReadHeader()
{
    // GuardMemory runs the steps. The second function turns memory exhaustion into error 5.
    GuardMemory([this] { ReadHeaderSteps(); }, [this] { SetError(kErrRead); });
}

void CDrvFile::ReadHeaderSteps()
{
    if (!m_cfg || Failed())
        return;
    if (m_family == DrvFamily::F043)
        LogLine(kLogDebug, "read Driver");
    const DrvEntry entry = Entry();
    if (!ReadTexts(entry) || !ReadParams(entry)) {
        SetError(kErrRead);
        return;
    }
    int32_t x = 0;
    const StepResult located = LocateXref(entry, x);
    // A driver without a cross-reference block is no error: the three flags are cleared instead.
    if (located == StepResult::NotMine) {
        m_cfg->SetFlag(CDrvCfg::kFlagXref, 0);
        m_cfg->SetFlag(CDrvCfg::kFlagRefList, 0);
        m_cfg->SetFlag(CDrvCfg::kFlagMultiPlc, 0);
        return;
    }
    if (located == StepResult::Failed || ReadXref(entry, x, *m_cfg) != StepResult::Done)
        SetError(kErrRead);
}

bool CDrvFile::CheckParams()
{
    // Without a configuration or PLC parameters, after an error, or for a driver without range
    // parameters, there is nothing to object to.
    if (!m_cfg || !m_sps || Failed())
        return true;
    const uint16_t drvNo = m_cfg->GetDrvNo();
    if (!HasRangeParams(m_family, drvNo))
        return true;
    const DrvEntry entry = Entry();
    // The driver's range starts as the project's driver range. Each AK, AL or AM setting found in
    // the chain then replaces db, start or end.
    DrvRange driver = DriverRangeFor(drvNo, *m_sps);
    bool found[3] = {false, false, false};
    bool valueUnreadable = false;
    const StepResult walked = WalkDrvChain(entry, [&](const DrvElement& element) {
        const char which = CheckedParamOf(element);
        if (!which)
            return true;
        uint32_t value = 0;
        if (ReadDrvSetting(entry, element, value) != StepResult::Done) {
            valueUnreadable = true;
            return false;
        }
        RangeValue(driver, which) = value;
        found[which == 'K' ? 0 : which == 'L' ? 1 : 2] = true;
        return true;
    });
    if (walked != StepResult::Done || valueUnreadable) {
        SetError(kErrRead);
        return valueUnreadable;
    }
    RangeComparison cmp = CompareRange(drvNo, *m_sps, driver);
    // A value the driver does not carry is taken as the project's.
    if (!found[0])
        cmp.driver.db = cmp.project.db;
    if (!found[1])
        cmp.driver.start = cmp.project.start;
    if (!found[2])
        cmp.driver.end = cmp.project.end;
    if (cmp.Equal())
        return true;
    // The range values are narrowed to 16 bits for the question.
    return ConfirmRangeChange(static_cast<uint16_t>(cmp.driver.db), static_cast<uint16_t>(cmp.driver.start),
                              static_cast<uint16_t>(cmp.driver.end));
}

bool CDrvFile::ConfirmRangeChange(uint16_t db, uint16_t start, uint16_t end)
{
    if (!m_cfg)
        return true;
    // Without PLC parameters the type passed is 0. An empty range text means this driver has
    // nothing to show, so no question is asked.
    const std::string range = RangeText(m_cfg->GetDrvNo(), m_sps ? m_sps->GetSpsType() : 0, db, start, end);
    if (range.empty())
        return true;
    return AskYesNo(msg::kSollDieImProjektVerwendete, range);
}

bool CDrvFile::FindEntry()
{
    bool found = false;
    GuardMemory([&] { found = FindEntrySteps(); }, [this] { SetError(kErrRead); });
    return found;
}

bool CDrvFile::FindEntrySteps()
{
    if (!m_cfg || Failed())
        return false;
    const int drvNo = m_cfg->GetDrvNo();
    // Entries lie back to back, each one's own length moving the walk on: an entry of 600 bytes at
    // 0 puts the next at 600. A length of 0 would never advance, so it ends the walk with error 5.
    for (int32_t offset = 0; offset < m_fileSize; offset += m_entryLen) {
        if (SelectEntry(offset) != StepResult::Done || m_entryLen <= 0) {
            // Back at the first entry; the walk has failed already.
            static_cast<void>(SelectEntry(0));
            SetError(kErrRead);
            return false;
        }
        // The name is checked first. An entry with the right name that is invalid is passed over,
        // and the walk goes on.
        if (NameMatches(drvNo) && IsValid())
            return true;
    }
    // After the last entry the current entry is the last one examined, not a match.
    SetError(kErrMissing);
    return false;
}

void CDrvFile::MarkEntries(uint16_t devType)
{
    GuardMemory([&] { MarkEntriesSteps(devType); }, [this] { SetError(kErrRead); });
}

void CDrvFile::MarkEntriesSteps(uint16_t devType)
{
    if (!m_cfg || Failed())
        return;
    // Named once for the walk, not once per entry.
    std::array<std::string, CDrvCfg::kLibDrivers> names;
    // Each configured name is fetched once and compared against every entry.
    for (int drvNo = 0; drvNo < CDrvCfg::kLibDrivers; ++drvNo)
        names[static_cast<size_t>(drvNo)] = m_cfg->DrvFileName(drvNo);
    for (int32_t offset = 0; offset < m_fileSize; offset += m_entryLen) {
        if (SelectEntry(offset) != StepResult::Done || m_entryLen <= 0) {
            // Back at the first entry; the walk has failed already.
            static_cast<void>(SelectEntry(0));
            SetError(kErrRead);
            return;
        }
        std::string name;
        // Invalid and unnamed entries are skipped. Several driver numbers sharing one name are all
        // marked.
        if (!IsValid() || EntryName(Entry(), name) != StepResult::Done || name.empty())
            continue;
        for (int drvNo = 0; drvNo < CDrvCfg::kLibDrivers; ++drvNo)
            if (name == names[static_cast<size_t>(drvNo)])
                m_cfg->SetDrvAvail(devType, drvNo, 1);
    }
}

void CDrvFile::ExtractEntry(const std::string& path, bool twoZeros)
{
    if (Failed())
        return;
    // Without a current entry length there is nothing to extract, so error 13 is set.
    if (m_entryLen <= 0) {
        SetError(kErrLibRead);
        return;
    }
    BeReader file(m_bytes);
    // A null pointer means the entry's range cannot be read within the file.
    const uint8_t* entry = file.Bytes(static_cast<uint64_t>(m_entry), static_cast<size_t>(m_entryLen));
    if (entry == nullptr) {
        SetError(kErrLibRead);
        return;
    }
    GuardMemory(
        [&] {
            // The copy is made inside the guard, so running out of memory here becomes error 14.
            std::string bytes(reinterpret_cast<const char*>(entry), static_cast<size_t>(m_entryLen));
            if (twoZeros)
                bytes.append(2, '\0');
            if (!orv::WriteFileReplacing(path, bytes))
                SetError(kErrTarget);
        },
        [this] { SetError(kErrTarget); });
}

CDrvFile706::CDrvFile706(const std::string& path, PrjBundle& bundle) : CDrvFile(path, bundle, DrvFamily::F706) {}

CDrvFile043::CDrvFile043(const std::string& path, PrjBundle& bundle) : CDrvFile(path, bundle, DrvFamily::F043) {}

CDrvLib706::CDrvLib706(const std::string& path, PrjBundle& bundle) : CDrvFile706(path, bundle) {}

bool CDrvLib706::Find()
{
    return FindEntry();
}

void CDrvLib706::MarkPresent(uint16_t devType)
{
    MarkEntries(devType);
}

void CDrvLib706::Extract(const std::string& path)
{
    ExtractEntry(path, false);
}

CDrvLib043::CDrvLib043(const std::string& path, PrjBundle& bundle) : CDrvFile043(path, bundle) {}

bool CDrvLib043::Find()
{
    return FindEntry();
}

void CDrvLib043::MarkPresent(uint16_t devType)
{
    MarkEntries(devType);
}

void CDrvLib043::Extract(const std::string& path)
{
    const PanelRow* row = FindPanel(DevType());
    // The two zero bytes are appended only when the panel's row has family F118. An unknown panel
    // type gets none.
    ExtractEntry(path, row && row->family == Family::F118);
}

} // namespace orv
