// Checks and opens a transfer's companion files and writes them into the
// panel bank by bank; every failure leaves one error code and ends the link.
#include "link/Transmit.h"
#include "link/LinkCodes.h"
#include "model/project/PanelType.h"

#include "image/codec/FileFields.h"
#include "image/codec/ReadWhole.h"
#include "link/LinkCommands.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/core/Log.h"
#include "model/core/PrjFiles.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/core/WorkspaceState.h"
#include "source/config/CfgNames.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The trace value set while the status block is written.
constexpr uint16_t kStatusTraceValue = 500;
// A write command is sent once its text is longer than this, each byte adding two hex characters.
constexpr size_t kMaxWriteCommand = 50;
// The identification's sub-version follows the three version digits.
constexpr size_t kSubVersionAt = 8;

// The panels that carry two bytes before their files' data.
bool SkipsFileHead(uint16_t panelType)
{
    // The 043 family; the same test also spares it the driver file.
    return PanelType(panelType, false).InFamily(Family::F043);
}

std::string NameOf(const std::string& path)
{
    // An empty path gives an empty name, so a file that is not sent shows none.
    return path.empty() ? std::string() : fs::path(path).filename().string();
}

// The panel's name as the user's edition spells it: with the design flag on,
// the edition word stands where the family word begins the name.
std::string EditionName(std::string name, uint16_t designFlag)
{
    // With the design flag 1, a name starting "ORV" gets kEditionWord in place of those three
    // letters; any other name or flag keeps it.
    constexpr std::string_view kFamilyWord = "ORV";
    if (designFlag == 1 && name.starts_with(kFamilyWord))
        name.replace(0, kFamilyWord.size(), kEditionWord);
    return name;
}

// The version the data set requires, named by what needs it.
struct RequiredRow {
    const char* version;
    uint32_t what;
    const char* shown;
};

// Matched against the image's version text; the shown text may differ from it, as in "OG047
// V407/V507" for "OG047 V407".
constexpr RequiredRow kRequiredRows[] = {
    {"OG014 V203", msg::kSoftkeys_15017, "OG014 V203"},
    {"OG043 V206", msg::kSoftkeys_15017, "OG043 V206"},
    {"OG047 V407", msg::kSoftkeys_15017, "OG047 V407/V507"},
    {"OG047 V405", msg::kDatensatzMitDruckerparametern, "OG047 V505"},
};

const char* ProtocolText(uint8_t fieldbusKind)
{
    // Only kinds 0, 2 and 4 name a protocol; any other gives an empty text.
    switch (fieldbusKind) {
    case 0:
        return LoadLangString(msg::kPROFIBUSDPORV617Protokoll);
    case 2:
        return LoadLangString(msg::kINTERBUSProtokoll);
    case 4:
        return LoadLangString(msg::kMPIMultiProtokoll);
    default:
        return "";
    }
}

} // namespace

VersionText FileVersionText(const std::string& text)
{
    // The first five characters, " V", then the next three: "OG047407" gives "OG047 V407" with
    // version "407".
    return {text.substr(0, 5) + " V" + text.substr(5, 3), text.substr(5, 3)};
}

VersionText PanelVersionText(const std::string& answer)
{
    VersionText text = FileVersionText(answer);
    // A ninth character is appended as the sub-version: "OG0474075" shows "OG047 V407.5".
    if (answer.size() > kSubVersionAt)
        text.display += "." + answer.substr(kSubVersionAt, 1);
    return text;
}

TransferFiles TransferFilesOf(const CWorkspaceState& workspace, uint16_t panelType, const CPrjData& project,
                              const PrjFiles& prjFiles)
{
    TransferFiles files{project, {}, {}};
    // The firmware comes from the workspace, so it is taken even for a project without a source.
    files.files[TransferFiles::kFirmware].path = workspace.GetFormFile();
    if (!prjFiles.source.empty()) {
        files.files[TransferFiles::kDriver].path = prjFiles.driver;
        files.tracePath = prjFiles.trace;
        files.files[TransferFiles::kImage].path = prjFiles.image;
        if (PanelType(panelType, false).InFamily(Family::F118))
            files.files[TransferFiles::kRecipe].path = prjFiles.recipe;
        const PrjBundle* bundle = project.GetOwner();
        const PanelRow* row = FindPanel(panelType);
        // Only panels of the P706 function group whose project's special-function configuration
        // exists and is used send that file.
        if (row && row->fktGroup == FktGroup::P706 && bundle && bundle->fktCfg && bundle->fktCfg->IsUsed())
            files.files[TransferFiles::kFunction].path = prjFiles.function;
    }
    // Names are set after every path, so a path left empty gets an empty shown name.
    for (CompanionFile& file : files.files)
        file.shownName = NameOf(file.path);
    return files;
}

CTransmit::CTransmit(const LinkJob& job, const TransferFiles& files)
    : CLinkSession(job.ctx, job.workspace, job.panelType, job.port, job.traceSel, ExchangeMode::Transfer),
      m_project(files.project),
      m_variant(files.project.GetVariant()),
      m_files(files.files),
      m_tracePath(files.tracePath)
{
    const PrjBundle* bundle = m_project.GetOwner();
    // Without a driver configuration the driver number keeps its default.
    if (bundle && bundle->drvCfg)
        m_drvNo = bundle->drvCfg->GetDrvNo();
    m_bar = GetUiServices().CreateProgressBar("Transmit", 20, 100, false, 0);
    // A file that fails here leaves its error in the session, and the run
    // then sends nothing.
    if (CheckFiles() == StepResult::Done)
        static_cast<void>(OpenFiles());
}

CTransmit::~CTransmit()
{
    // Also covers a session whose owner never called Close.
    Close();
}

StepResult CTransmit::Require(int index, uint16_t code)
{
    const std::string& path = GetPath(index);
    std::error_code ec;
    // The error_code overloads report a missing file instead of throwing; either failure maps to
    // the file kind's code.
    const auto size = fs::file_size(path, ec);
    // The report names the missing file by its kind: one failure, one
    // message.
    if (ec || !fs::is_regular_file(path, ec))
        return Fail(code);
    // The sizes add up to the total the progress bar measures against.
    m_totalBytes += static_cast<uint32_t>(size);
    if (index == kImage)
        m_imageSize = static_cast<uint32_t>(size);
    return StepResult::Done;
}

// The firmware only when one is named and the driver only on the panels
// that take one: a file that is never sent must not fail the transfer.
StepResult CTransmit::CheckFiles()
{
    // The order fixes which error a run with several bad files reports: firmware, driver, recipe,
    // function, image.
    if (!GetPath(kFirmware).empty())
        ORV_TRY(Require(kFirmware, kErrFirmware));
    // The driver is required on every panel outside the 043 family, so an empty driver path there
    // fails with kErrDriver.
    if (!SkipsFileHead(m_panelType))
        ORV_TRY(Require(kDriver, kErrDriver));
    if (!GetPath(kRecipe).empty())
        ORV_TRY(Require(kRecipe, kErrRecipe));
    if (!GetPath(kFunction).empty())
        ORV_TRY(Require(kFunction, kErrFunction));
    if (!GetPath(kImage).empty())
        return Require(kImage, kErrImage);
    return StepResult::Done;
}

StepResult CTransmit::Open(int index, uint16_t code)
{
    CompanionFile& file = File(index);
    std::string bytes;
    // The whole file is read into memory once; SendFile and Reader work on these bytes only.
    if (!ReadWholeInput(file.path, bytes, "Transmit"))
        return Fail(code);
    file.bytes = std::move(bytes);
    return StepResult::Done;
}

StepResult CTransmit::OpenFiles()
{
    if (!GetPath(kFirmware).empty())
        ORV_TRY(Open(kFirmware, kErrFirmware));
    if (!SkipsFileHead(m_panelType))
        ORV_TRY(Open(kDriver, kErrDriver));
    if (!GetPath(kFunction).empty())
        ORV_TRY(Open(kFunction, kErrFunction));
    if (!GetPath(kImage).empty())
        ORV_TRY(Open(kImage, kErrImage));
    // The trace file is created after the image is read, so a trace failure leaves the recipe
    // unread.
    if (!m_trace.Create(m_tracePath))
        return Fail(kErrTrace);
    if (!GetPath(kRecipe).empty())
        return Open(kRecipe, kErrRecipe);
    return StepResult::Done;
}

void CTransmit::Close()
{
    // The bar may be null when the UI services gave none.
    if (m_bar)
        m_bar->Clear();
    m_trace.Close();
}

BeReader CTransmit::Reader(int fileIndex) const
{
    const std::optional<std::string>& bytes = m_files[static_cast<size_t>(fileIndex)].bytes;
    // A file never read gives an empty reader.
    return bytes ? BeReader(*bytes) : BeReader();
}

StepResult CTransmit::ReadBlock(uint16_t address, uint8_t count)
{
    // count is both the bytes asked for and the shortest answer accepted.
    return Send(ReadMemoryCommand(address, count), count);
}

StepResult CTransmit::ClearDisplay()
{
    ORV_TRY(Send(kClearFirstLine));
    // Panel types with more lines clear them one command each.
    for (int line : ExtraClearLines(m_panelType))
        ORV_TRY(Send(ClearLineCommand(line)));
    return StepResult::Done;
}

void CTransmit::ShowTitle(std::string_view text)
{
    const std::string command = TitleLineCommand(m_panelType, text);
    // Only placed in the context as the current command and logged at debug level; nothing is
    // sent.
    m_ctx.SetCommand(command);
    LogLine(kLogDebug, "%s", command.c_str());
}

void CTransmit::ShowFileName(std::string_view name)
{
    const std::string command = FileLineCommand(m_panelType, ">> " + NameInPanel(name));
    m_ctx.SetCommand(command);
    LogLine(kLogDebug, "%s", command.c_str());
}

StepResult CTransmit::SendFile(int fileIndex, uint16_t missingCode, uint16_t startAddress)
{
    // A session that failed before sends nothing, so the family's sequence can call SendFile after
    // SendFile and get the first error.
    if (Failed())
        return StepResult::Failed;
    const std::optional<std::string>& bytes = File(fileIndex).bytes;
    // A file that was not read fails with the caller's code.
    if (!bytes)
        return Fail(missingCode);
    const uint16_t bankEnd = BankEnd(m_panelType);
    const bool powerless = SwitchesBanksPowerless(m_panelType);
    std::string_view rest = *bytes;
    // On the 043 family the first two bytes are skipped but counted as sent, so the progress still
    // reaches the total; a shorter file loses what it has.
    if (SkipsFileHead(m_panelType)) {
        const size_t head = std::min<size_t>(2, rest.size());
        rest.remove_prefix(head);
        m_bytesSent += static_cast<uint32_t>(head);
    }
    uint16_t address = startAddress;
    std::string command = WriteCommandHead(address);
    for (const char c : rest) {
        AppendHexByte(command, static_cast<uint8_t>(c));
        ++m_bytesSent;
        // bankEnd is the bank's last address itself; the byte written there closes the command.
        const bool atBankEnd = address == bankEnd;
        ++address;
        if (command.size() <= kMaxWriteCommand && !atBankEnd)
            continue;
        ORV_TRY(Send(command));
        if (atBankEnd) {
            // Panels that switch banks without power get power off, the bank command and power on,
            // and write the new bank from address 0; others switch the bank and keep counting the
            // address.
            if (powerless)
                ORV_TRY(Send("POF"));
            ++m_bank;
            ORV_TRY(Send(BankCommand(m_bank)));
            if (powerless) {
                ORV_TRY(Send("PON"));
                address = 0;
            }
        }
        // A new command starts at the address the next byte goes to.
        command = WriteCommandHead(address);
        UpdateProgress(m_bytesSent, m_totalBytes);
    }
    if (command.size() > 5) {
        // The rest the loop did not send goes out here, with a last progress update.
        ORV_TRY(Send(command));
        UpdateProgress(m_bytesSent, m_totalBytes);
    }
    return StepResult::Done;
}

StepResult CTransmit::WriteStatus(const StatusBlock* block)
{
    // No block means nothing to write, and that is no failure.
    if (!block)
        return StepResult::Done;
    SetTraceValue(kStatusTraceValue);
    ORV_TRY(Send(StatusWriteCommand(*block)));
    RestoreTraceValue();
    return StepResult::Done;
}

// Another model of this program's is named in the transfer's spelling; a
// panel of another tool names that tool.
void CTransmit::ReportModelError()
{
    const FirmwareIdRow* row = FindFirmwareId(m_panelAnswer);
    const bool named = row && row->code && (row->transferName || row->nameText);
    // A known panel of another model, or one that has a variant name, is named in the message
    // asking for the right configuration software.
    if (named && (row->code != m_panelType || row->variantName)) {
        std::string name = row->nameText ? ResourceTXT(row->nameText) : row->transferName;
        // The variant name is used when the identification's ninth character is '2'.
        if (row->variantName && m_panelAnswer.size() > 8 && m_panelAnswer[8] == '2')
            name = row->variantName;
        ShowMessage(msg::kProjektierungsSoftwareVorDemUebertragen_15413, EditionName(name, m_ws.GetDesignFlag()));
        return;
    }
    // Rows without a name but with a message of their own show that.
    if (row && row->transferMessage) {
        ShowMessage(row->transferMessage, row->transferName);
        return;
    }
    // An answer no row explains is shown as it came.
    ShowMessage(msg::kBediengeraetAntwortetMitFalscher, m_panelAnswer);
}

bool CTransmit::ReportError()
{
    // True only without an error. A shown error is cleared and gives false; an unknown code keeps
    // the error and gives false, so Transfer takes the code before this runs.
    const uint16_t code = m_error.Code();
    const std::string& panel = m_panelVersion.display;
    switch (code) {
    case 0:
        return true;
    case kErrNotProgrammable:
        ShowMessage(PanelType(m_panelType, false).InFamily(Family::F118) ? msg::kEEPROMNichtProgrammierbar
                                                                         : msg::kEEPROMNichtProgrammierbarBitteORV);
        break;
    case kErrNoPanel:
        // The port is 0-based here and shown 1-based: port 0 shows 1.
        ShowMessage(msg::kBediengeraetAntwortetNichtBitteCOM, m_port + 1);
        break;
    case kErrOtherModel:
        ReportModelError();
        break;
    case kErrFirmwareOld:
        ShowMessage(msg::kErfordertEPROMBediengeraetEnthaeltAlte, LoadLangString(msg::kFirmware),
                    m_fileVersions[kFirmware].display, panel);
        break;
    case kErrDriverOld:
        ShowMessage(msg::kErfordertEPROMBediengeraetEnthaeltAlte, LoadLangString(msg::kTreiber_15037),
                    m_fileVersions[kDriver].display, panel);
        break;
    case kErrFunctionOld:
        ShowMessage(msg::kErfordertEPROMBediengeraetEnthaeltAlte, LoadLangString(msg::kSonderfunktion),
                    m_fileVersions[kFunction].display, panel);
        break;
    case kErrImageOld: {
        const std::string& required = m_fileVersions[kImage].display;
        const RequiredRow* found = nullptr;
        // The image's required version picks the row; without a match the generic data-set word
        // and the version itself are shown.
        for (const RequiredRow& row : kRequiredRows)
            if (required == row.version)
                found = &row;
        if (found)
            ShowMessage(msg::kErfordertEPROMBediengeraetEnthaeltAlte, LoadLangString(found->what), found->shown, panel);
        else
            ShowMessage(msg::kErfordertEPROMBediengeraetEnthaeltAlte, LoadLangString(msg::kDatensatz_15041), required,
                        panel);
        break;
    }
    case kErrTransfer:
        ShowMessage(msg::kDatenKonntenNichtVollstaendigUebertragen);
        break;
    case kErrDeclined:
        // The user declined, so nothing is shown, but the error is still cleared.
        break;
    case kErrDriver:
        ShowMessage(msg::kTreiberdateiKannNichtGeoeffnetWerden_15088, ShownPath(GetShownName(kDriver)));
        break;
    case kErrFirmware:
        ShowMessage(msg::kFirmwaredateiKannNichtGeoeffnetWerden, ShownPath(GetShownName(kFirmware)));
        break;
    case kErrFunction:
        ShowMessage(msg::kSonderfunktionsdateiKannNichtGeoeffnet_15089, ShownPath(GetShownName(kFunction)));
        break;
    case kErrTrace:
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(m_tracePath));
        break;
    case kErrFieldbus:
        // The designation the configuration file spells, not the display
        // name with its blank.
        ShowMessage(msg::kProjektierungsSoftwareVorDemUebertragen_15404, CPrjData::DevIdOf(m_panelType),
                    ProtocolText(m_fieldbusKind));
        break;
    default:
        return false;
    }
    // Cleared so that one error is shown only once.
    m_error.Clear();
    return false;
}

} // namespace orv
