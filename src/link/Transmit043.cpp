// The 043 and 118 families' transfer: versions and terminal module checked,
// the record chosen, the status block kept in step with what is written,
// then the files bank by bank.
#include "link/Transmit043.h"

#include "image/codec/ImageBuffer.h"
#include "image/codec/ImgLayout.h"
#include "image/drv/DrvLayout.h"
#include "link/LinkCodes.h"
#include "link/LinkCommands.h"
#include "link/RecordChooser.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/WorkspaceState.h"
#include "model/project/PanelType.h"
#include "model/project/PrjData.h"
#include "platform/FileReplace.h"

namespace orv {

namespace {

constexpr uint16_t kTransmit043TerminalModuleAt = 0x8040;
// Recipe banks start here. With separate recipes each record takes bank 48 + record % 16 (record
// 17 → bank 49); shared recipes always use bank 48.
constexpr uint16_t kRecipeBankBase = 48;
// WriteRecords writes the driver into bank 32 from address 4 and the firmware into bank 16 from
// address 0x4000.
constexpr uint16_t kTransmit043DriverBank118 = 32;
constexpr uint16_t kFirmwareBank118 = 16;
constexpr uint16_t kDriverAddress118 = 4;
constexpr uint16_t kFirmwareAddress118 = 0x4000;
// The identification holds the version digits at 5..7.
constexpr size_t kTransmit043IdentAnswer = 8;

// The n bytes at offset as text; empty, and the reader failed, when they
// do not all lie in the file.
std::string TextAt(BeReader& reader, uint64_t offset, size_t n)
{
    // A failed range keeps the reader failed, so a caller can make several reads and check Ok()
    // once at the end.
    const uint8_t* bytes = reader.Bytes(offset, n);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), n) : std::string();
}

// The kind is byte 9 of the panel's status block. Kind 0 takes any driver except the three
// fieldbus drivers, kinds 1 to 3 each take exactly one of them, and any other kind takes none. For
// example, kind 2 with kDrvInterbus621 gives false and then kErrInterface.
bool InterfaceFits(uint8_t kind, uint16_t drvNo)
{
    switch (kind) {
    case 0:
        return drvNo != kDrvProfibus617 && drvNo != kDrvInterbus621 && drvNo != kDrvMultiPlc622;
    case 1:
        return drvNo == kDrvInterbus621;
    case 2:
        return drvNo == kDrvProfibus617;
    case 3:
        return drvNo == kDrvMultiPlc622;
    default:
        return false;
    }
}

// The protocol text for the interface message. For kind 0 it names the fieldbus driver that does
// not fit; for kinds 1 to 3 it names the kind's own protocol.
const char* Transmit043Protocol(uint8_t kind, uint16_t drvNo)
{
    switch (kind) {
    case 0:
        return drvNo == kDrvProfibus617   ? LoadLangString(msg::kPROFIBUSDPORV617Protokoll)
               : drvNo == kDrvInterbus621 ? LoadLangString(msg::kINTERBUSSORV621Protokoll)
               : drvNo == kDrvMultiPlc622 ? LoadLangString(msg::kMultiPLCORV622Protokoll)
                                          : "";
    case 1:
        return LoadLangString(msg::kINTERBUSProtokoll);
    case 2:
        return LoadLangString(msg::kPROFIBUSDPORV617Protokoll);
    case 3:
        return LoadLangString(msg::kMPIMultiProtokoll);
    default:
        return "";
    }
}

void SetBit(uint8_t& byte, uint32_t bit, bool on)
{
    // Only the low three bits of the bit number count: bit 3 gives mask 0x08, and bit 9 acts on
    // bit 1.
    const auto mask = static_cast<uint8_t>(1u << (bit & 7));
    byte = static_cast<uint8_t>(on ? byte | mask : byte & ~mask);
}

} // namespace

StepResult CTransmit043::Run()
{
    if (Failed())
        return StepResult::Failed;
    // Panels of the 118 family take the record, recipe, driver and firmware path; every other
    // panel takes the data-set path.
    return PanelType(m_panelType, false).InFamily(Family::F118) ? RezepteTxRX() : RunDataSet();
}

bool CTransmit043::SelectRecord()
{
    CRecordSelForm& form = GetRecordChooser().Form();
    // Clears the form's records before the count is set below.
    form.SetRecords(CRecordSelForm::kTransfer, nullptr);
    const bool small = m_project.GetDataSize() == 1;
    uint32_t count = 1;
    // A row's recordSets wins. Otherwise a 118-family row gives one record per data bank for data
    // size 1, and one per two banks for other sizes, because such a record then fills two banks
    // (dataBanks 8 → 4 records). Any other case leaves one record.
    const PanelRow* row = FindPanel(m_panelType);
    if (row && row->recordSets)
        count = row->recordSets;
    else if (row && row->family == Family::F118)
        count = small ? row->dataBanks : row->dataBanks / 2u;
    form.SetMode(count);
    if (!GetRecordChooser().Run())
        return false;
    // The form counts records from 1; m_record counts from 0.
    m_record = static_cast<uint32_t>(form.GetSelected() - 1);
    m_recipeOption = form.GetRecipeOption();
    return true;
}

StepResult CTransmit043::ReadImageVersions()
{
    BeReader image = Reader(kImage);
    const std::string version = TextAt(image, imglayout::kHdrFwId, imglayout::kHdrFwIdField);
    // The driver entry is found from the header's length word.
    const uint32_t driverAt = imglayout::DriverEntryAt(image.U16(imglayout::kHdrLength));
    const std::string driverVersion = TextAt(image, driverAt + drvlayout::k043.kindAt, imglayout::kHdrFwIdField);
    // The value is not used. The read only fails the reader when the driver entry's length word
    // lies past the file's end.
    image.U16(driverAt + drvlayout::kLength);
    // One check covers every read above, because a failed read leaves the reader failed.
    if (!image.Ok())
        return Fail(kErrImage);
    m_fileVersions[kImage] = FileVersionText(version);
    m_fileVersions[kDriver] = FileVersionText(driverVersion);
    return StepResult::Done;
}

// The panel's identification must carry its id and version digits; a
// shorter answer names no model this transfer could fit.
StepResult CTransmit043::CheckPanel()
{
    // The answer still held is the identification that LinkConnect received.
    m_panelAnswer = m_ctx.Answer();
    const std::string& answer = m_panelAnswer;
    const char* id = FirmwareIdOf043(m_panelType);
    // With no firmware id for the type, only the answer's length is checked.
    if (answer.size() < kTransmit043IdentAnswer || (id && answer.compare(0, 5, id) != 0))
        return Fail(kErrOtherModel);
    m_panelVersion = PanelVersionText(answer);
    // On panels with a variant, variant 1 must match the middle version digit '2'. Variant 1 with
    // answer[6] == '0' fails as another model, and so does variant 0 with '2'.
    if (HasVariant(m_panelType) && (m_variant == 1) != (answer[6] == '2'))
        return Fail(kErrOtherModel);
    return StepResult::Done;
}

StepResult CTransmit043::CheckDigits()
{
    const std::string& digits = m_panelVersion.digits;
    // The image is checked before the driver, so when both are old the image's error is the one
    // reported.
    if (AnyDigitLower(digits, m_fileVersions[kImage].digits))
        return Fail(kErrImageOld);
    if (AnyDigitLower(digits, m_fileVersions[kDriver].digits))
        return Fail(kErrDriverOld);
    return StepResult::Done;
}

// 036 and 043: bit 7 of the module byte, or a first version digit below
// '2'; 047: bit 0.
StepResult CTransmit043::CheckTerminalModule(bool bit7Rule)
{
    ORV_TRY(ReadBlock(kTransmit043TerminalModuleAt, 1));
    const std::string answer = m_ctx.Answer();
    // The one-byte block comes back as two hex characters.
    const uint8_t module = HexPairToByte(answer[0], answer[1]);
    // Under the bit 7 rule, module 0x80 fits, and so does module 0x00 on a panel whose first digit
    // is '1'. Under the other rule only bit 0 decides.
    const bool fits = bit7Rule ? (module & 0x80) || m_panelVersion.digits[0] < '2' : (module & 0x01) != 0;
    return fits ? StepResult::Done : Fail(kErrRefused);
}

StepResult CTransmit043::RunDataSet()
{
    // The image's versions are read before the link starts, so a damaged image fails without
    // touching the panel.
    ORV_TRY(ReadImageVersions());
    ORV_TRY(LinkConnect());
    ORV_TRY(CheckPanel());
    if (FirmwareIdOf043(m_panelType) != nullptr)
        ORV_TRY(CheckDigits());
    const PanelRow* row = FindPanel(m_panelType);
    // A type with no row gets no module check.
    const ModuleRule rule = row ? row->moduleRule : ModuleRule::None;
    if (rule == ModuleRule::Bit7) {
        ORV_TRY(CheckTerminalModule(true));
    } else if (rule == ModuleRule::Bit0) {
        // This only shows a message; the transfer goes on.
        if (m_panelVersion.digits[2] == '4')
            ShowMessage(msg::kAngeschlossenesBediengeraetBesitztKeine);
        // The record choice is offered only to Bit0-rule panels whose first version digit is
        // kRecordChoiceDigit.
        if (m_panelVersion.digits[0] == kRecordChoiceDigit)
            m_recordSelection = 1;
        ORV_TRY(CheckTerminalModule(false));
    }
    // Without the record choice the data set goes into the bank the panel
    // has selected; a transfer must never stop here with the link open and
    // nothing written.
    if (m_recordSelection) {
        if (!SelectRecord())
            return Fail(kErrDeclined);
        m_bank = static_cast<uint16_t>(m_record);
    }
    // The data set goes from address 2. A bank command is sent only when a record was chosen.
    ORV_TRY(WriteImage(m_recordSelection != 0, 2));
    // The stamp's own answer is not looked at.
    SendUnchecked("CW");
    EndLink();
    return StepResult::Done;
}

StepResult CTransmit043::ShowTitleLine(uint32_t textId)
{
    // ClearDisplay and ShowTitle only build the command, so each one needs its own Exchange to
    // reach the panel.
    ORV_TRY(ClearDisplay());
    ORV_TRY(Exchange());
    ShowTitle(ResourceTXT(textId));
    return Exchange();
}

StepResult CTransmit043::SetUpMemory()
{
    // The memory set-up with the 043 family's read block, its answer minimum and its command; a
    // failure is kErrTransfer.
    return SendMemorySetup(kSetupRead043, kSetupRead043Bytes, kMinMemoryAnswer043, MemorySetupCommand043, kErrTransfer);
}

StepResult CTransmit043::WriteImage(bool selectBank, uint16_t start)
{
    ORV_TRY(ShowTitleLine(res::kINITIALISIERUNG));
    ORV_TRY(SetUpMemory());
    // The bank is selected after the memory set-up and before programming starts.
    if (selectBank)
        ORV_TRY(Send(BankCommand(m_bank)));
    ORV_TRY(StartProgramming());
    ORV_TRY(ShowTitleLine(res::kDATEIUEBERTRAGEN));
    ShowFileName(GetShownName(kImage));
    ORV_TRY(Exchange());
    ORV_TRY(Send("PON"));
    ORV_TRY(SendFile(kImage, kErrImage, start));
    return Send("POF");
}

// The two zero bytes go behind the entry that the file's first word
// measures; an offset past the file's end names no place in it, and
// writing there would pad a damaged file with zeros. The marked file
// replaces the old one whole, and what is sent is the marked bytes.
StepResult CTransmit043::MarkDriverFile()
{
    CompanionFile& driver = File(kDriver);
    BeReader reader = Reader(kDriver);
    const uint16_t offset = reader.U16(drvlayout::kLength);
    // An offset equal to the size is allowed; the two bytes are then appended whole.
    if (!reader.Ok() || offset > reader.Size())
        return Fail(kErrDriver);
    ImageBuffer marked(*driver.bytes);
    // A file of 100 bytes with offset 99 gets one zero byte; with offset 100 it gets two.
    if (offset + 2u > marked.Size())
        marked.AppendZeros(offset + 2u - marked.Size());
    marked.Patch2(offset, 0);
    // The file on disk is replaced first, so a failed write leaves the bytes held in memory
    // unchanged.
    if (!marked.Ok() || !WriteFileReplacing(driver.path, marked.Bytes()))
        return Fail(kErrDriver);
    driver.bytes = std::string(marked.Bytes());
    return StepResult::Done;
}

StepResult CTransmit043::CheckInterface()
{
    // Byte 9 of the status block read in RezepteTxRX holds the interface kind. When a simulation
    // driver is bound, the check is skipped.
    if (m_ws.IsSimDrvBound() || InterfaceFits((*m_recipeBuffer)[9], m_drvNo))
        return StepResult::Done;
    return Fail(kErrInterface);
}

StepResult CTransmit043::CompareRecipes(StatusBlock& status)
{
    BeReader image = Reader(kImage);
    const std::string imageCheck = TextAt(image, imglayout::kBRcpCheck, 2);
    if (!image.Ok())
        return Fail(kErrImage);
    // With data size other than 1 each record spans two banks, so the loop steps over every second
    // bank. dataBanks 8 then visits banks 0, 2, 4 and 6 as records 0 to 3.
    const uint16_t step = m_project.GetDataSize() == 1 ? 1 : 2;
    const PanelRow* row = FindPanel(m_panelType);
    const uint16_t limit = row && row->dataBanks ? row->dataBanks : 2;
    bool asked = false;
    uint32_t record = 0;
    for (uint16_t bank = 0; bank < limit; bank = static_cast<uint16_t>(bank + step), ++record) {
        // Only records whose bit is set in status byte 4 are compared. WriteRecords sets that bit
        // once the record's recipe step has passed.
        if (!(status[4] >> record & 1))
            continue;
        ORV_TRY(Send(BankCommand(bank)));
        ORV_TRY(ReadBlock(imglayout::kBRcpCheck, 2));
        const auto panelCheck = DecodeHexBytes(m_ctx.Answer(), 2);
        // Each written record's two check bytes are compared with the image's, read at the same
        // offset.
        if (std::string(panelCheck->begin(), panelCheck->end()) == imageCheck)
            continue;
        // A differing record loses its bit in the status block that is written later.
        SetBit(status[4], record, false);
        // The question is asked once; any further differing record only loses its bit.
        if (asked)
            continue;
        asked = true;
        // This forces WriteRecords to send the recipe file.
        m_recipeOption = 1;
        if (!AskYesNo(msg::kSollDieUebertragungTrotzAnderer))
            return Fail(kErrDeclined);
    }
    return StepResult::Done;
}

StepResult CTransmit043::OpenBank(uint16_t bank, int fileIndex)
{
    m_bank = bank;
    ORV_TRY(Send(BankCommand(bank)));
    ORV_TRY(StartProgramming());
    ShowFileName(GetShownName(fileIndex));
    ORV_TRY(Exchange());
    return Send("PON");
}

uint32_t CTransmit043::RecipeMemory() const
{
    return RecipeMemoryOf(m_panelType, m_project.GetDataSize() == 1, m_project.GetRcpSize() == 1);
}

bool CTransmit043::RecipeTooLarge() const
{
    const std::optional<std::string>& bytes = m_files[kRecipe].bytes;
    // A recipe file that was not read is never too large.
    return bytes && bytes->size() > RecipeMemory();
}

StepResult CTransmit043::CheckRecipeFits()
{
    return RecipeTooLarge() ? Fail(kErrRecipe) : StepResult::Done;
}

void CTransmit043::ReportRecipeFile()
{
    const ShownPath name(GetShownName(kRecipe));
    // Too large gives the message with both sizes; otherwise the file could not be opened.
    if (RecipeTooLarge())
        ShowMessage(msg::kRezeptdateiIstMitByteGroesser, name, static_cast<unsigned>(m_files[kRecipe].bytes->size()),
                    static_cast<unsigned>(RecipeMemory()));
    else
        ShowMessage(msg::kRezeptdateiKannNichtGeoeffnetWerden, name);
}

StepResult CTransmit043::RezepteTxRX()
{
    // The recipe size and the driver marking are settled before the link starts.
    ORV_TRY(CheckRecipeFits());
    ORV_TRY(MarkDriverFile());
    BeReader image = Reader(kImage);
    // The length word is read only so that Ok() also fails on a header too short to hold it.
    image.U16(imglayout::kHdrLength);
    const std::string imageVersion = TextAt(image, imglayout::kHdrFwId, imglayout::kHdrFwIdField);
    if (!image.Ok())
        return Fail(kErrImage);
    BeReader driver = Reader(kDriver);
    const std::string driverVersion = TextAt(driver, drvlayout::k043.kindAt, imglayout::kHdrFwIdField);
    if (!driver.Ok())
        return Fail(kErrDriver);
    m_fileVersions[kImage] = FileVersionText(imageVersion);
    m_fileVersions[kDriver] = FileVersionText(driverVersion);
    ORV_TRY(LinkConnect());
    ORV_TRY(CheckPanel());
    ORV_TRY(CheckDigits());
    // The status block is kept in the member so that ReportResult can still read byte 9 for the
    // interface message.
    StatusBlock& status = m_recipeBuffer.emplace();
    ORV_TRY(ReadStatus(status));
    ORV_TRY(CheckInterface());
    // Bit 7 of status byte 1 refuses the transfer.
    if (status[1] & 0x80)
        return Fail(kErrRefused);
    if (!SelectRecord())
        return Fail(kErrDeclined);
    LogLine(kLogDebug, "RezepteTxRX:%d", m_recipeOption);
    const auto dataFormat = static_cast<uint8_t>(m_project.GetDataSize() & 1);
    const auto recipeFormat = static_cast<uint8_t>(m_project.GetRcpSize() & 1);
    // Status byte 2 keeps the data format in bit 0 and the recipe format in bit 1. Data size 1
    // with recipe size 0 must read 1. Only shared recipes (format 0) are compared.
    if (dataFormat == (status[2] & 1) && recipeFormat == (status[2] >> 1 & 1)) {
        if (recipeFormat == 0)
            ORV_TRY(CompareRecipes(status));
    } else {
        if (!AskYesNo(msg::kDieBereitsVorhandenenDatensaetzeUnd))
            return Fail(kErrDeclined);
        // A format change also clears status bytes 4 and 5, which marks every record as not
        // written.
        status[2] = static_cast<uint8_t>(dataFormat + 2 * recipeFormat);
        status[4] = 0;
        status[5] = 0;
    }
    // The status bits count records; only the bank is doubled.
    const uint16_t bank = static_cast<uint16_t>(dataFormat == 0 ? m_record * 2 : m_record);
    // The record is marked as not written before anything is sent. WriteRecords sets it again only
    // after its recipe step, so a transfer that stops early leaves it cleared.
    SetBit(status[4], m_record, false);
    if (recipeFormat == 1)
        SetBit(status[5], m_record, false);
    else
        status[5] = 0;
    status[7] = static_cast<uint8_t>(m_record);
    m_bank = bank;
    // The cleared marks go to the panel before the image is written.
    ORV_TRY(WriteStatus(&status));
    ORV_TRY(WriteImage(true, 0));
    ORV_TRY(Send("CW"));
    ORV_TRY(WriteRecords(status));
    EndLink();
    return StepResult::Done;
}

StepResult CTransmit043::WriteRecords(StatusBlock& status)
{
    const bool separate = m_project.GetRcpSize() == 1;
    // The recipe is sent when the form asked for it or when CompareRecipes found a difference.
    if (m_recipeOption) {
        LogLine(kLogDebug, separate ? "getrenntes Rezept" : "gemeinsames Rezept");
        const uint16_t bank = separate ? static_cast<uint16_t>(kRecipeBankBase + (m_record % 16)) : kRecipeBankBase;
        ORV_TRY(OpenBank(bank, kRecipe));
        ORV_TRY(SendFile(kRecipe, kErrRecipe, 0));
        ORV_TRY(Send("POF"));
    }
    SetBit(status[4], m_record, true);
    if (separate)
        SetBit(status[5], m_record, true);
    else
        status[5] = 1;
    status[7] = static_cast<uint8_t>(m_record);
    ORV_TRY(WriteStatus(&status));
    struct Step {
        uint16_t bank;
        int file;
        uint16_t code;
        uint16_t start;
    };
    // The driver is written before the firmware. Each file is closed with "POF" and "CW".
    const Step steps[] = {{kTransmit043DriverBank118, kDriver, kErrDriver, kDriverAddress118},
                          {kFirmwareBank118, kFirmware, kErrFirmware, kFirmwareAddress118}};
    for (const Step& step : steps) {
        ORV_TRY(OpenBank(step.bank, step.file));
        ORV_TRY(SendFile(step.file, step.code, step.start));
        ORV_TRY(Send("POF"));
        ORV_TRY(Send("CW"));
    }
    return StepResult::Done;
}

bool CTransmit043::ReportResult()
{
    switch (m_error.Code()) {
    case 0:
        return true;
    case kErrImage:
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(GetPath(kImage)));
        break;
    case kErrRecipe:
        ReportRecipeFile();
        break;
    case kErrRefused: {
        const PanelRow* row = FindPanel(m_panelType);
        const char* name = row ? row->moduleId : nullptr;
        if (!name)
            return false;
        ShowMessage(msg::kDatensatzKannNichtInTerminal, name);
        break;
    }
    case kErrInterface:
        if (m_recipeBuffer) {
            const PanelRow* row = FindPanel(m_panelType);
            const char* panel = row && row->plusName ? row->plusName : "";
            ShowMessage(msg::kProjektierungsSoftwareVorDemUebertragen_15404, panel,
                        Transmit043Protocol((*m_recipeBuffer)[9], m_drvNo));
        }
        break;
    default:
        // Any other code goes to the base's table, which may leave an unknown code set.
        return ReportError();
    }
    // Each case handled here has shown its message, so the code is cleared.
    m_error.Clear();
    return false;
}

} // namespace orv
