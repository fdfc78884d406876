// The 043 and 118 families' read-back: identity, terminal module, record
// choice, checksum and data area, then the files under the project's name,
// which is checked first, once the user agreed to write over any file of
// another project.
#include "link/Receive043.h"

#include "link/LinkCodes.h"
#include "link/LinkCommands.h"
#include "link/LinkDataArea.h"
#include "link/RecordChooser.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/WorkspaceState.h"
#include "model/project/DrvCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PanelType.h"
#include "model/project/PrjData.h"

#include <algorithm>

namespace orv {

namespace {

// Reads a panel's data set back over the link, and the project's panel type picks one of two
// paths: a 043-family path that writes one image file, and a 118-family path that writes image,
// recipe and driver files. Both paths identify the panel first and check its firmware id against
// the catalogue. They let the user pick a record when the panel holds several, then read sizes and
// names from fixed addresses. The driver name and PLC data area read from the panel are compared
// with the project before NameProject, AskBeforeWritingOver and ShowReadingAndSetUp run, and only
// then are the files read and kept.
constexpr uint16_t kTerminalModuleAt = 0x8040;
constexpr uint16_t kNameAt = 5;
constexpr uint8_t kNameBytes = 12;
constexpr uint16_t kSizeAt = 2;
constexpr uint16_t kRecipeCheckAt = 228;
constexpr uint16_t kRecipeBank = 0x30;
constexpr uint16_t kDriverBank118 = 0x20;
constexpr uint16_t kDriverAt118 = 4;
constexpr uint16_t kDriverNameAt118 = 33;
// Upper bound on the byte count ReadBinary expects; its sum of three sizes plus four is cut to
// this.
constexpr int32_t kMaxExpected = 0x8000;
// TakeIdentification treats a connect answer shorter than this as another model, before it takes
// characters 0 to 6 from it.
constexpr size_t kIdentAnswer = 8;
// Only area entries with this type byte carry a value that ReadVariableAreaEntries takes.
constexpr uint8_t kAreaValueType = 6;

// The bytes as one big-endian number kept to its low 16 bits; for the two-byte reads here that is
// the whole word.
uint16_t Receive043Word(const std::vector<uint8_t>& bytes)
{
    return static_cast<uint16_t>(BigEndianValue(bytes));
}

// Hex text of the bytes in order, compared with the first four characters of the panel's "CR"
// answer; two bytes give four characters.
std::string Receive043Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (uint8_t byte : bytes)
        AppendHexByte(text, byte);
    return text;
}

// The banks of a panel whose records are not its banks; a panel with more
// offers its banks as records.
constexpr uint16_t kReceive043PlainBanks = 2;

// The panel type's data-bank count from the panel table, or two when the type has no row or its
// row gives zero.
uint16_t Receive043Banks(uint16_t panelType)
{
    const PanelRow* row = FindPanel(panelType);
    return row && row->dataBanks ? row->dataBanks : kReceive043PlainBanks;
}

} // namespace

// Types in the 118 family go to the recipe path; every other type takes the binary path, which
// itself rejects firmware ids not marked for the 043 read-back.
StepResult CReceive043::Run()
{
    return PanelType(m_panelType, false).InFamily(Family::F118) ? ReadWithRecipes() : ReadBinary();
}

// Fills the shared chooser form with one entry per record and sets its mode, the number of records
// offered. The mode is the row's recordSets when given. Otherwise, for more than two data banks,
// it is the bank count when the project's data size is 1 and half of it when not, and in all other
// cases it is two. For example eight banks with data size 0 give mode 4. The form's selection is
// one-based, so m_chosen is it minus one.
bool CReceive043::SelectDataSet(const std::vector<CRecordSelForm::Entry>& entries)
{
    CRecordSelForm& form = GetRecordChooser().Form();
    form.SetRecords(CRecordSelForm::kReadBack, &entries);
    const bool small = m_project && m_project->GetDataSize() == 1;
    const PanelRow* row = FindPanel(m_panelType);
    uint32_t mode = kReceive043PlainBanks;
    if (row && row->recordSets)
        mode = row->recordSets;
    else if (row && row->dataBanks > kReceive043PlainBanks)
        mode = small ? row->dataBanks : row->dataBanks / 2u;
    form.SetMode(mode);
    // A cancelled choice leaves m_chosen as it was.
    if (!GetRecordChooser().Run())
        return false;
    m_chosen = static_cast<uint16_t>(form.GetSelected() - 1);
    return true;
}

// Connects and splits the connect answer: characters 0 to 4 are the firmware id looked up in the
// catalogue, character 5 the version digit that ReadBinary compares, character 6 the variant
// compared in CheckProjectPanel.
StepResult CReceive043::TakeIdentification()
{
    ORV_TRY(LinkConnect());
    const std::string answer = m_ctx.Answer();
    if (answer.size() < kIdentAnswer)
        return Fail(kErrOtherModel);
    m_firmwareId = answer.substr(0, 5);
    m_versionDigit = answer[5];
    m_panelVariant = static_cast<uint8_t>(answer[6]);
    return StepResult::Done;
}

// Reads twelve bytes from address 5 of whatever bank the panel has selected, so callers select the
// record's bank first.
StepResult CReceive043::ReadProjectName()
{
    const auto name = ReadBytes(kNameAt, kNameBytes);
    if (!name)
        return StepResult::Failed;
    return TakeProjectName(*name, "CReceive043");
}

StepResult CReceive043::ReadBinary()
{
    ORV_TRY(TakeIdentification());
    const FirmwareIdRow* id = FindFirmwareId(m_firmwareId);
    if (!id || id->readBack != ReadBackKind::F043)
        return Fail(kErrOtherModel);
    const PanelRow* panel = FindPanel(id->code);
    // Panels without a table row, or with rule None, skip the terminal-module read.
    const ModuleRule rule = panel ? panel->moduleRule : ModuleRule::None;
    if (rule != ModuleRule::None) {
        const auto module = ReadBytes(kTerminalModuleAt, 1);
        if (!module)
            return StepResult::Failed;
        const uint8_t byte = (*module)[0];
        // With rule Bit0 the panel refuses when bit 0 of the module byte is clear; with the other
        // rule it refuses when bit 7 is clear and the version digit is above '1', so digits '0'
        // and '1' are never refused there.
        const bool refused = rule == ModuleRule::Bit0 ? !(byte & 0x01) : !(byte & 0x80) && m_versionDigit > '1';
        if (refused) {
            return Fail(kErrRefused);
        }
        // Only Bit0 panels with the record-choice version digit turn on the record choice;
        // otherwise the flag is left as it is.
        if (rule == ModuleRule::Bit0 && m_versionDigit == kRecordChoiceDigit)
            m_dataSetChoice = 1;
    }
    if (m_dataSetChoice) {
        std::vector<CRecordSelForm::Entry> entries;
        // Four banks are probed; a bank whose stored word at address 0 does not match its "CR"
        // answer gets an empty entry, so the chooser still lists four positions and the chosen
        // index is the bank number.
        for (uint16_t bank = 0; bank < 4; ++bank) {
            CRecordSelForm::Entry entry;
            ORV_TRY(Send(BankCommand(bank)));
            ORV_TRY(Send("CR", 2));
            const std::string check = m_ctx.Answer().substr(0, 4);
            const auto stored = ReadBytes(0, 2);
            if (!stored)
                return StepResult::Failed;
            if (Receive043Hex(*stored) == check) {
                const auto name = ReadBytes(kNameAt, kNameBytes);
                if (!name)
                    return StepResult::Failed;
                entry = PanelName(*name);
            }
            entries.push_back(entry);
        }
        if (!SelectDataSet(entries))
            return Fail(kErrDeclined);
        // The chosen position is used as the bank and selected again, since the probe loop left
        // bank 3 selected.
        m_bank = m_chosen;
        ORV_TRY(Send(BankCommand(m_bank)));
    }
    // The checksum test is repeated on the bank now selected; without a record choice that is the
    // panel's current bank.
    ORV_TRY(Send("CR", 2));
    const std::string check = m_ctx.Answer().substr(0, 4);
    const auto stored = ReadBytes(0, 2);
    if (!stored)
        return StepResult::Failed;
    if (Receive043Hex(*stored) != check) {
        LogLine(kLogDebug, "RCV Error Checksum %s %d", "Recei043", 1);
        return Fail(kErrNoDataSet);
    }
    // Three sizes chain: s1 at address 2, s2 at s1+2, s3 at s1+s2+2. For s1 1000, s2 200 and s3
    // 50, m_expected is 1254; a sum reaching 0x8000 is capped there.
    const auto size1 = ReadBytes(kSizeAt, 2);
    if (!size1)
        return StepResult::Failed;
    const uint16_t s1 = Receive043Word(*size1);
    const auto size2 = ReadBytes(static_cast<uint16_t>(s1 + 2), 2);
    if (!size2)
        return StepResult::Failed;
    const uint16_t s2 = Receive043Word(*size2);
    uint16_t s3 = 0;
    // s3 is read only when s1+s2+4 is below 32766; otherwise it stays zero.
    if (s1 + s2 + 4 < 32766) {
        const auto size3 = ReadBytes(static_cast<uint16_t>(s1 + s2 + 2), 2);
        if (!size3)
            return StepResult::Failed;
        s3 = Receive043Word(*size3);
    }
    m_sizes[kDataSetSize] = s1;
    m_expected = std::min<int32_t>(s1 + s2 + s3 + 4, kMaxExpected);
    ORV_TRY(ReadProjectName());
    // The driver's twelve-byte name is read from address s1+31, past the data set's block.
    const auto drvName = ReadBytes(static_cast<uint16_t>(s1 + 31), kNameBytes);
    if (!drvName)
        return StepResult::Failed;
    m_drvFileName = PanelText(*drvName);
    // ReadVariableAreaEntries adds this size to every address it reads.
    ORV_TRY(FillDataArea(s1));
    // The panel must match the project before the project is named and any file is written over.
    ORV_TRY(CheckProjectPanel(false));
    // The image spans m_expected bytes from address 2 of the chosen bank, with the two-zero-bytes
    // flag set.
    const DataSetSpan dataSet{m_bank, kSizeAt, static_cast<uint32_t>(m_expected), true};
    ORV_TRY(NameProject(dataSet));
    ORV_TRY(AskBeforeWritingOver(false));
    // The image carries the driver, which the decompile cuts out into the
    // driver's file; no special-function file comes with it.
    m_files.function.clear();
    m_image.path = m_files.image;
    ORV_TRY(ShowReadingAndSetUp());
    LogLine(kLogDebug, "Receive Binaryfile");
    ORV_TRY(ReadPanelInto(m_image, dataSet.bank, dataSet.start, dataSet.count, dataSet.twoZeroBytes));
    ORV_TRY(KeepFiles({m_image}));
    EndLink();
    return StepResult::Done;
}

StepResult CReceive043::ReadWithRecipes()
{
    ORV_TRY(TakeIdentification());
    if (const FirmwareIdRow* id = FindFirmwareId(m_firmwareId); !id || id->readBack != ReadBackKind::F118) {
        return Fail(kErrOtherModel);
    }
    StatusBlock status{};
    ORV_TRY(ReadStatus(status));
    // Bit 0 of status byte 2 gives one bank per record instead of two; bit 1 gives each record its
    // own recipe bank. Both are stored in the project before any check.
    const uint8_t dataFormat = status[2] & 1;
    const uint8_t recipeFormat = status[2] >> 1 & 1;
    if (m_project) {
        m_project->SetDataSize(dataFormat);
        m_project->SetRcpSize(recipeFormat);
    }
    // Bit 7 of status byte 1 refuses the read-back; ReportResult shows the catalogue's refusedName
    // for it.
    if (status[1] & 0x80) {
        return Fail(kErrRefused);
    }
    const uint16_t banks = Receive043Banks(m_panelType);
    std::vector<CRecordSelForm::Entry> entries;
    // Walks the records. With data format 0 each record takes two banks, so eight banks give
    // records 0 to 3 on banks 0, 2, 4 and 6; with format 1 each bank is a record. Bit n of status
    // byte 4 says whether record n holds a data set, and only then is its name read.
    for (uint16_t bank = 0, n = 0; bank < banks; bank = static_cast<uint16_t>(bank + (dataFormat ? 1 : 2)), ++n) {
        CRecordSelForm::Entry entry;
        ORV_TRY(Send(BankCommand(bank)));
        if (status[4] >> n & 1) {
            const auto name = ReadBytes(kNameAt, kNameBytes);
            if (!name)
                return StepResult::Failed;
            entry = PanelName(*name);
        }
        entries.push_back(entry);
    }
    // Only a panel with more than two banks or with one bank per record asks the user; otherwise
    // record 0 is taken without a form.
    if (banks > kReceive043PlainBanks || dataFormat == 1) {
        if (!SelectDataSet(entries))
            return Fail(kErrDeclined);
    } else {
        m_chosen = 0;
    }
    // Status byte 4 has eight record bits, so a choice above 7, or a record whose bit is clear,
    // has no data set.
    if (m_chosen > 7 || !(status[4] >> m_chosen & 1)) {
        return Fail(kErrNoDataSet);
    }
    // Record 3 lies on bank 6 in format 0 and on bank 3 in format 1.
    const uint16_t dataBank = static_cast<uint16_t>(dataFormat ? m_chosen : m_chosen * 2);
    ORV_TRY(Send(BankCommand(dataBank)));
    const auto size = ReadBytes(kSizeAt, 2);
    if (!size)
        return StepResult::Failed;
    ORV_TRY(ReadProjectName());
    m_sizes[kDataSetSize] = Receive043Word(*size);
    LogLine(kLogDebug, "RCV Dateiname:%s", ShownPath(PanelProjectName()).c_str());
    // The bytes at address 228 are dropped; only a failed read matters here.
    if (!ReadBytes(kRecipeCheckAt, 2))
        return StepResult::Failed;
    // With separate recipes the record's low four bits pick a bank above 0x30, so record 3 uses
    // 0x33; with a shared recipe every record uses 0x30.
    const uint16_t recipeBank = recipeFormat ? static_cast<uint16_t>(kRecipeBank + (m_chosen & 0x0F)) : kRecipeBank;
    ORV_TRY(Send(BankCommand(recipeBank)));
    if (!ReadBytes(0, 2))
        return StepResult::Failed;
    const auto recipeLength = ReadBytes(0, 2);
    if (!recipeLength)
        return StepResult::Failed;
    uint16_t recipeBytes = Receive043Word(*recipeLength);
    LogLine(kLogDebug, "RCV Rezeptl\xE4nge:%d", recipeBytes);
    // A length the record's recipe memory cannot hold is no recipe: erased
    // memory reads 0xFFFF, and a read of it would run on into the next
    // record's bank.
    if (recipeBytes > RecipeMemoryOf(m_panelType, dataFormat == 1, recipeFormat == 1)) {
        LogLineId(kLogErrors, msg::kBediengeraetEnthaeltKeineRezepturenFuer, m_chosen);
        recipeBytes = 0;
    }
    // Bank 0x20 holds the driver's size at address 4 and its name at address 33.
    ORV_TRY(Send(BankCommand(kDriverBank118)));
    const auto driverSize = ReadBytes(kDriverAt118, 2);
    if (!driverSize)
        return StepResult::Failed;
    m_sizes[kDriverSize] = Receive043Word(*driverSize);
    // Recipe, driver and data-set sizes plus four bytes make the expected count; 300, 2000 and
    // 1000 give 3304.
    m_expected = recipeBytes + m_sizes[kDriverSize] + m_sizes[kDataSetSize] + 4;
    const auto drvName = ReadBytes(kDriverNameAt118, kNameBytes);
    if (!drvName)
        return StepResult::Failed;
    m_drvFileName = PanelText(*drvName);
    LogLine(kLogDebug, "RCV Originaltreiber:%s", m_drvFileName.c_str());
    // Bank 0x20 is selected and holds the driver from address 4: the walk
    // measures from there, not by the data set's size.
    ORV_TRY(FillDataArea(2));
    ORV_TRY(CheckProjectPanel(true));
    // The image spans the data set's size plus two bytes from address 2 of the record's data bank.
    const DataSetSpan dataSet{dataBank, kSizeAt, m_sizes[kDataSetSize] + 2u, true};
    ORV_TRY(NameProject(dataSet));
    ORV_TRY(AskBeforeWritingOver(false));
    m_files.function.clear();
    m_image.path = m_files.image;
    m_recipe.path = m_files.recipe;
    m_driver.path = m_files.driver;
    ORV_TRY(ShowReadingAndSetUp());
    // The three files are one record: a read-back cut in any of them keeps
    // the old three.
    ORV_TRY(ReadPanelInto(m_image, dataSet.bank, dataSet.start, dataSet.count, dataSet.twoZeroBytes));
    LogLine(kLogDebug, recipeFormat ? "RCV getrennte Rezeptur" : "RCV Gemeinsame Rezeptur");
    // The recipe is read from address 0 of its bank for its checked length, the driver from
    // address 4 of bank 0x20 for its size.
    ORV_TRY(ReadPanelInto(m_recipe, recipeBank, 0, recipeBytes, false));
    ORV_TRY(ReadPanelInto(m_driver, kDriverBank118, kDriverAt118, m_sizes[kDriverSize], false));
    ORV_TRY(KeepFiles({m_image, m_recipe, m_driver}));
    EndLink();
    return StepResult::Done;
}

// Done without checking when there is no project or driver configuration. A project type with a
// firmware id must match the panel's. For the 043 family a type with variants also needs m_variant
// 1 exactly when the panel's variant character is '2'. A driver name other than the configured one
// fails as well, and the data area is checked last.
StepResult CReceive043::CheckProjectPanel(bool family118)
{
    if (!m_project || !m_drvCfg)
        return StepResult::Done;
    const uint16_t type = m_project->GetDevType();
    const char* id = FirmwareIdOf043(type);
    bool fits = !id || m_firmwareId == id;
    if (!family118 && HasVariant(type))
        fits = fits && (m_variant == 1) == (m_panelVariant == '2');
    if (!fits || m_drvFileName != m_drvCfg->GetDrvFileName()) {
        LogLine(kLogErrors, "errEPROMSign %s %d", "Recei043", family118 ? 2 : 1);
        return Fail(kErrOtherModel);
    }
    return CheckDataArea();
}

// Starts from the project's data area for the panel's driver and lets the panel's entries override
// it; with no PLC parameters or no area driver for that name, the area members stay untouched and
// nothing is read.
StepResult CReceive043::FillDataArea(uint16_t size)
{
    const AreaDriver* driver = m_spsPar ? FindAreaDriver(m_drvFileName, false) : nullptr;
    if (!driver)
        return StepResult::Done;
    const DataArea area = ProjectArea(*driver, *m_spsPar);
    m_dataBlock = area.dataBlock;
    m_firstAdr = area.first;
    m_lastAdr = area.last;
    LogLine(kLogDebug, "RCV DB:%d Start:%d End:%d", m_dataBlock, m_firstAdr, m_lastAdr);
    return ReadVariableAreaEntries(size);
}

StepResult CReceive043::CheckDataArea()
{
    const AreaDriver* driver = m_spsPar ? FindAreaDriver(m_drvFileName, false) : nullptr;
    // With no PLC parameters or no matching driver there is nothing to compare, so the check
    // passes.
    if (driver && AreaDiffers(*driver, *m_spsPar, {m_dataBlock, m_firstAdr, m_lastAdr})) {
        LogLine(kLogErrors, "errEPROMSign %s %d", "Recei043", 3);
        return Fail(kErrOtherModel);
    }
    return StepResult::Done;
}

// Every address is offset by size. The word at size+67 gives d, the entry count is the byte at
// size+d+2, and the first entry starts at size+d+3. For size 2 and d 400 the count is at 404 and
// the first entry at 405. The walk stops after count entries or at a next offset of zero.
StepResult CReceive043::ReadVariableAreaEntries(uint16_t size)
{
    const auto at = [size](uint32_t offset) { return static_cast<uint16_t>(size + offset); };
    const auto table = ReadBytes(at(67), 2);
    if (!table)
        return StepResult::Failed;
    const uint16_t d = Receive043Word(*table);
    const auto count = ReadBytes(at(d + 2u), 1);
    if (!count)
        return StepResult::Failed;
    uint16_t entry = at(d + 3u);
    for (int i = 0; i < (*count)[0]; ++i) {
        // Each entry starts with the next entry's offset, then has its two-character name at +2,
        // its type at +5 and a value offset at +6.
        const auto next = ReadBytes(entry, 2);
        const auto name = next ? ReadBytes(static_cast<uint16_t>(entry + 2), 2) : std::nullopt;
        if (!name)
            return StepResult::Failed;
        const std::string text(name->begin(), name->end());
        if (text == "AK" || text == "AL" || text == "AM") {
            const auto type = ReadBytes(static_cast<uint16_t>(entry + 5), 1);
            const auto valueAt = type ? ReadBytes(static_cast<uint16_t>(entry + 6), 2) : std::nullopt;
            if (!valueAt)
                return StepResult::Failed;
            // For type 6 the value is four big-endian bytes at size plus the value offset plus
            // two; its low 16 bits go to the data block, first or last address by the name.
            if ((*type)[0] == kAreaValueType) {
                const auto value = ReadBytes(at(Receive043Word(*valueAt) + 2u), 4);
                if (!value)
                    return StepResult::Failed;
                const auto low = static_cast<uint16_t>(BigEndianValue(*value));
                (text == "AK" ? m_dataBlock : text == "AL" ? m_firstAdr : m_lastAdr) = low;
            }
        }
        const uint16_t nextOffset = Receive043Word(*next);
        if (nextOffset == 0)
            break;
        // The next offset is relative like d, landing at size+offset+2.
        entry = at(nextOffset + 2u);
    }
    return StepResult::Done;
}

// Clears the panel's line and shows the read-back text, each followed by an empty exchange; the
// 043 memory setup is sent last, just before the callers read files.
StepResult CReceive043::ShowReadingAndSetUp()
{
    ClearLineCommand();
    ORV_TRY(LinkExchange(0));
    ShowPanelLine(ResourceTXT(res::kDATEIRUECKLESEN));
    ORV_TRY(LinkExchange(0));
    return SendMemorySetup(kSetupRead043, kSetupRead043Bytes, kMinMemoryAnswer043, MemorySetupCommand043, kErrReadBack);
}

// A refused panel is reported by a message with its refusedName, and the error is cleared so no
// second report follows; other errors go to the shared receive report.
bool CReceive043::ReportResult()
{
    switch (m_error.Code()) {
    case 0:
        if (m_project)
            m_project->SetPath(m_projectName);
        return true;
    case kErrRefused: {
        const FirmwareIdRow* id = FindFirmwareId(m_firmwareId);
        ShowMessage(msg::kTerminalKannNichtAusgelesenWerden, id && id->refusedName ? id->refusedName : "");
        m_error.Clear();
        return false;
    }
    default:
        return ReportReceiveError();
    }
}

} // namespace orv
