// The 706 family's read-back: the panel's flags, names and sizes, the check
// against the project's start selection and the question before a file is
// written over, then the three files. Names from the panel are file names
// only after a check.
#include "link/Receive706.h"
#include "link/LinkCodes.h"

#include "link/LinkCommands.h"
#include "link/LinkDataArea.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/DrvCfg.h"
#include "model/project/PanelTable.h"
#include "model/core/Log.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "model/core/WorkspaceState.h"

#include <set>

namespace orv {

namespace {

// Reads a 706-family panel's data set, driver and special-function file back over the link. Run
// connects, checks the firmware id against the catalogue and reads the panel's flag byte.
// ReadNames then takes the project name and sizes from the data-set bank and the driver bank. When
// the driver has a data area, its "AK", "AL" and "AM" entries replace the project's area before
// CheckProject compares panel and project. Sizes are kept in words and doubled to bytes for the
// expected count and each read.
constexpr uint8_t kFlagBank6 = 0x01;
constexpr uint8_t kFlagBank8 = 0x02;
// Both bits of this mask must be set for the flags to count as valid.
constexpr uint8_t kFlagsValid = 0x0C;
// Set when the panel holds a special-function file, whose size is then read.
constexpr uint8_t kFlagFunction = 0x10;
constexpr uint16_t kReceive706NameAt = 6;
constexpr uint8_t kReceive706NameBytes = 12;
// Offset from the driver base of the four-byte address of the first parameter entry.
constexpr uint16_t kFirstEntryAt = 0x62;
// At most this many name bytes are read per entry.
constexpr uint8_t kEntryNameMax = 16;
constexpr uint16_t kAreaEntryType = 134;

} // namespace

uint16_t CReceive706::DriverBase() const
{
    return LinkDrvBaseOf(m_panelType);
}

// A data-set size of 500 words spans 1000 bytes from address 0.
CReceive::DataSetSpan CReceive706::DataSet() const
{
    return {m_dataSetBank, 0, m_sizes[kDataSetSize] * 2u, false};
}

StepResult CReceive706::Run()
{
    // Without a project the panel type falls back to 706, which decides the driver base and the
    // extra clear lines.
    m_panelType = m_project ? m_project->GetDevType() : 706;
    ORV_TRY(LinkConnect());
    m_firmwareId = m_ctx.Answer().substr(0, 5);
    if (const FirmwareIdRow* id = FindFirmwareId(m_firmwareId); !id || id->readBack != ReadBackKind::F706)
        return Fail(kErrOtherModel);
    // The trace value is restored before the send's result is checked, so a failed send also
    // leaves the trace as before.
    SetTraceValue(kCommandTraceValue);
    const StepResult sent = Send("C");
    RestoreTraceValue();
    ORV_TRY(sent);
    // The "C" answer holds two hex bytes: flags, then a check byte. An answer that does not decode
    // gives flags 0 and check 0xFF and so fails. For flags 0x0D the valid bits 0x0C and bank bit
    // 0x01 are set, so the data set lies on bank 6.
    const auto flagBytes = DecodeHexBytes(m_ctx.Answer(), 2);
    m_flags = flagBytes ? (*flagBytes)[0] : 0;
    const uint8_t check = flagBytes ? (*flagBytes)[1] : 0xFF;
    if ((m_flags & kFlagsValid) != kFlagsValid || !(m_flags & (kFlagBank6 | kFlagBank8)) || check == 0xFF)
        return Fail(kErrNoDataSet);
    ORV_TRY(ReadNames());
    if (m_spsPar && FindAreaDriver(m_drvFileName, true)) {
        TakeProjectArea();
        ORV_TRY(ReadDriverAreaEntries());
    }
    if (m_flags & kFlagFunction) {
        const auto size = ReadBytes(kFunctionAddress, 2);
        if (!size)
            return StepResult::Failed;
        m_sizes[kFunctionSize] = static_cast<uint16_t>(BigEndianValue(*size));
    }
    // Sizes are word counts, so the expected byte count is their sum doubled; the function size is
    // not read when its flag is clear.
    m_expected = (m_sizes[kDataSetSize] + m_sizes[kDriverSize] + m_sizes[kFunctionSize]) * 2;
    ORV_TRY(CheckProject());
    ORV_TRY(SetUpMemory());
    ORV_TRY(ShowReading());
    ORV_TRY(ReadFiles());
    EndLink();
    return StepResult::Done;
}

StepResult CReceive706::ReadNames()
{
    // Bank 6 wins when both bank bits are set; otherwise bank 8.
    m_dataSetBank = (m_flags & kFlagBank6) ? 6 : 8;
    m_curBank = m_dataSetBank;
    ORV_TRY(Send(BankCommand(m_curBank)));
    const auto name = ReadBytes(kReceive706NameAt, kReceive706NameBytes);
    if (!name)
        return StepResult::Failed;
    ORV_TRY(TakeProjectName(*name, "CReceive706::ReadBack"));
    const auto dataSize = ReadBytes(0, 2);
    if (!dataSize)
        return StepResult::Failed;
    m_sizes[kDataSetSize] = static_cast<uint16_t>(BigEndianValue(*dataSize));
    // The driver bank holds the driver's size at the driver base and its name six bytes after it.
    m_curBank = kDriverBank;
    ORV_TRY(Send(BankCommand(m_curBank)));
    const auto drvName = ReadBytes(static_cast<uint16_t>(DriverBase() + kReceive706NameAt), kReceive706NameBytes);
    if (!drvName)
        return StepResult::Failed;
    m_drvFileName = PanelText(*drvName);
    const auto drvSize = ReadBytes(DriverBase(), 2);
    if (!drvSize)
        return StepResult::Failed;
    m_sizes[kDriverSize] = static_cast<uint16_t>(BigEndianValue(*drvSize));
    return StepResult::Done;
}

void CReceive706::TakeProjectArea()
{
    // The lookup is dereferenced unchecked: Run calls this only after FindAreaDriver found the
    // driver.
    const DataArea area = ProjectArea(*FindAreaDriver(m_drvFileName, true), *m_spsPar);
    m_dataBlock = area.dataBlock;
    m_firstAdr = area.first;
    m_lastAdr = area.last;
}

StepResult CReceive706::ReadDriverAreaEntries()
{
    // The first entry's address is a four-byte value at the driver base plus 0x62; zero means no
    // entries.
    const auto first = ReadBytes(static_cast<uint16_t>(DriverBase() + kFirstEntryAt), 4);
    if (!first)
        return StepResult::Failed;
    // Corrupt panel memory may chain the entries into a loop.
    std::set<uint32_t> visited;
    for (uint32_t entry = BigEndianValue(*first); entry != 0;) {
        // A revisited entry, or more than kMaxAreaEntries entries, ends the walk with Done and
        // keeps the area values taken so far.
        if (!visited.insert(entry).second || static_cast<int>(visited.size()) > kMaxAreaEntries) {
            LogLine(kLogErrors, "CReceive706::ReadDriverAreaEntries: parameter chain loops at %08X",
                    static_cast<unsigned>(entry));
            return StepResult::Done;
        }
        // Entry addresses are 32-bit, but each read address is cut to 16 bits.
        const auto at = [entry](uint32_t offset) { return static_cast<uint16_t>(entry + offset); };
        // Layout: a four-byte next address, a length byte at 4, the name from 5, then a type word
        // at length+7 and a four-byte value at length+13. For name "AK" of length 2 the type is at
        // 9 and the value at 15.
        const auto next = ReadBytes(at(0), 4);
        const auto length = next ? ReadBytes(at(4), 1) : std::nullopt;
        if (!length)
            return StepResult::Failed;
        const uint8_t nameLength = (*length)[0];
        std::string name;
        if (nameLength > 0) {
            const auto bytes = ReadBytes(at(5), std::min(nameLength, kEntryNameMax));
            if (!bytes)
                return StepResult::Failed;
            name.assign(bytes->begin(), bytes->end());
        }
        if (name == "AK" || name == "AL" || name == "AM") {
            const auto type = ReadBytes(at(nameLength + 7u), 2);
            if (!type)
                return StepResult::Failed;
            // Only type 134 entries change the area; the value's low 16 bits go to the data block,
            // first or last address by name.
            if (BigEndianValue(*type) == kAreaEntryType) {
                const auto value = ReadBytes(at(nameLength + 13u), 4);
                if (!value)
                    return StepResult::Failed;
                const auto low = static_cast<uint16_t>(BigEndianValue(*value));
                (name == "AK" ? m_dataBlock : name == "AL" ? m_firstAdr : m_lastAdr) = low;
            }
        }
        entry = BigEndianValue(*next);
    }
    return StepResult::Done;
}

// Fails as another model when the project's type has a 706 id other than the panel's, when the
// driver name differs from the configured one, or when the data area differs from the project's; a
// missing project or driver configuration skips its checks.
StepResult CReceive706::CheckProject()
{
    if (m_project) {
        const std::string id = Panel706IdOf(m_project->GetDevType());
        if (!id.empty() && m_firmwareId != id)
            return Fail(kErrOtherModel);
    }
    if (m_drvCfg) {
        if (m_drvFileName != m_drvCfg->GetDrvFileName())
            return Fail(kErrOtherModel);
        const AreaDriver* driver = FindAreaDriver(m_drvFileName, true);
        if (m_spsPar && driver && AreaDiffers(*driver, *m_spsPar, {m_dataBlock, m_firstAdr, m_lastAdr}))
            return Fail(kErrOtherModel);
    }
    ORV_TRY(NameProject(DataSet()));
    // This family has always asked before it writes over a source of the
    // project's name, the loaded one's as well.
    return AskBeforeWritingOver(true);
}

StepResult CReceive706::SetUpMemory()
{
    // The setup bank is selected before the memory setup is sent.
    ORV_TRY(Send(BankCommand(kSetupBank)));
    return SendMemorySetup(kSetupRead, kSetupReadBytes, kMinMemoryAnswer, MemorySetupCommand, kErrReadBack);
}

StepResult CReceive706::ShowReading()
{
    ClearLineCommand();
    ORV_TRY(LinkExchange(0));
    // Some panel types need further lines cleared before the read-back text shows.
    for (int line : ExtraClearLines(m_panelType))
        ORV_TRY(Send(orv::ClearLineCommand(line)));
    ShowPanelLine(ResourceTXT(res::kDATEIRUECKLESEN));
    return LinkExchange(0);
}

StepResult CReceive706::ReadFiles()
{
    m_image.path = m_files.image;
    m_driver.path = m_files.driver;
    m_function.path = m_files.function;
    // The image and its driver go together; the special-function file
    // stands alone, so a cut in it keeps the two already read.
    const DataSetSpan dataSet = DataSet();
    ORV_TRY(ReadPanelInto(m_image, dataSet.bank, dataSet.start, dataSet.count, dataSet.twoZeroBytes));
    ORV_TRY(ReadPanelInto(m_driver, kDriverBank, DriverBase(), m_sizes[kDriverSize] * 2u, false));
    ORV_TRY(KeepFiles({m_image, m_driver}));
    // Without the function flag only image and driver are read, and m_files keeps the function
    // path set above.
    if (!(m_flags & kFlagFunction))
        return StepResult::Done;
    // An empty file is no special-function file and would fail the
    // decompile: the project goes on without one, the old file stays, and
    // the user learns why.
    if (m_sizes[kFunctionSize] == 0) {
        m_files.function.clear();
        LogLineId(kLogErrors, msg::kSonderfunktionsdateiKamLeerAusDem, ShownPath(m_function.path));
        return StepResult::Done;
    }
    // The function file is read from the driver bank at kFunctionAddress, its word count doubled
    // to bytes.
    ORV_TRY(ReadPanelInto(m_function, kDriverBank, kFunctionAddress, m_sizes[kFunctionSize] * 2u, false));
    return KeepFiles({m_function});
}

// Any failure goes to the shared receive report; success sets the project's path to the name the
// panel gave.
bool CReceive706::ReportResult()
{
    if (Failed())
        return ReportReceiveError();
    if (m_project)
        m_project->SetPath(m_projectName);
    return true;
}

} // namespace orv
