// The 706 family's transfer: features, firmware identity and version digits
// checked before the link starts, the panel's model, fieldbus and cartridge
// after, then memory set-up and the four files bank by bank.
#include "link/Transmit706.h"
#include "image/codec/ImgLayout.h"
#include "link/LinkCodes.h"

#include "link/LinkCommands.h"
#include "model/project/PanelTable.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/MessageBoxes.h"
#include "model/core/WorkspaceState.h"

#include <algorithm>

namespace orv {

namespace {

// Eight bytes of feature flags, which is 64 feature numbers.
constexpr size_t kFeatureBytes = 8;
// A feature number is (7 - byte index) * 8 + bit, so 59 is bit 3 of byte 0 and 60 is bit 4 of byte
// 0; both have their own message.
constexpr uint16_t kWeeklySwitchFeature = 59;
constexpr uint16_t kSoftkeyFeature = 60;
// The identification holds the version digits at 5..7 and, on 473 and
// 477, the fieldbus kind at 28..29.
constexpr size_t kVersionAnswer = 8;
// The answer must reach index 29, the second character of the fieldbus kind.
constexpr size_t kFieldbusAnswer = 30;
constexpr uint8_t kDataSetBank = 6;
constexpr uint8_t kFirmwareBank = 4;
// The acknowledge code sent once every file is written.
constexpr uint8_t kTransferEnd = 0x81;

// The drivers each fieldbus kind of a 473 or 477 panel takes.
bool FieldbusFits(uint8_t kind, uint16_t drvNo)
{
    // Kinds 0, 2 and 4 each take one driver, kind 6 takes either of two, and any other kind takes
    // none.
    switch (kind) {
    case 0:
        return drvNo == kDrvBusProfibus;
    case 2:
        return drvNo == kDrvBusInterbus;
    case 4:
        return drvNo == kDrvBusMpi;
    case 6:
        return drvNo == kDrvBusKind6 || drvNo == kDrvBusKind6Alt;
    default:
        return false;
    }
}

} // namespace

StepResult CTransmit706::Run()
{
    if (Failed())
        return StepResult::Failed;
    // The feature, firmware id and version checks all read only the files, so a mismatch fails
    // before the panel is contacted.
    ORV_TRY(CheckFeatures());
    ORV_TRY(CheckFirmwareId());
    ORV_TRY(ReadVersions());
    ORV_TRY(LinkConnect());
    ORV_TRY(CheckPanel());
    ORV_TRY(SetUpMemory());
    ORV_TRY(SendFiles());
    ORV_TRY(Send(AckCommand(kTransferEnd)));
    // The answer to "POF" is not checked.
    SendUnchecked("POF");
    EndLink();
    return StepResult::Done;
}

StepResult CTransmit706::CheckFeatures()
{
    BeReader firmwareFile = Reader(kFirmware);
    const uint8_t* firmware = firmwareFile.Bytes(imglayout::kHdrWFeatures, kFeatureBytes);
    if (!firmware)
        return Fail(kErrFirmware);
    BeReader imageFile = Reader(kImage);
    const uint8_t* image = imageFile.Bytes(imglayout::kHdrWFeatures, kFeatureBytes);
    if (!image)
        return Fail(kErrImage);
    // Bytes are scanned from 7 down to 0 and bits from 0 up; the first feature that the image
    // needs and the firmware lacks is kept for the message. Image byte 7 bit 2 without the
    // firmware's gives feature 2.
    for (int index = 7; index >= 0; --index) {
        const uint8_t have = firmware[index];
        const uint8_t need = image[index];
        for (int bit = 0; bit < 8; ++bit) {
            if ((need >> bit & 1) && !(have >> bit & 1)) {
                m_featureCode = static_cast<uint16_t>((7 - index) * 8 + bit);
                return Fail(kErrFeature);
            }
        }
    }
    return StepResult::Done;
}

StepResult CTransmit706::CheckFirmwareId()
{
    BeReader firmwareFile = Reader(kFirmware);
    const uint8_t* firmware = firmwareFile.Bytes(imglayout::kHdrWFrmName, imglayout::kHdrWFrmNameMax);
    if (!firmware)
        return Fail(kErrFirmware);
    BeReader imageFile = Reader(kImage);
    const uint8_t* image = imageFile.Bytes(imglayout::kHdrWFrmName, imglayout::kHdrWFrmNameMax);
    if (!image)
        return Fail(kErrImage);
    // The two name fields must agree in every byte of their fixed length.
    if (!std::equal(firmware, firmware + imglayout::kHdrWFrmNameMax, image))
        return Fail(kErrFirmwareId);
    return StepResult::Done;
}

// Every file of the family carries its version where the word header keeps
// the firmware id.
StepResult CTransmit706::ReadVersions()
{
    struct Source {
        int file;
        uint16_t code;
    };
    const Source sources[] = {
        {kFirmware, kErrFirmware}, {kDriver, kErrDriver}, {kFunction, kErrFunction}, {kImage, kErrImage}};
    for (const Source& s : sources) {
        // The special-function file is optional: an empty path skips it here, in CheckPanel and in
        // SendFiles alike.
        if (s.file == kFunction && GetPath(kFunction).empty())
            continue;
        BeReader file = Reader(s.file);
        const uint8_t* text = file.Bytes(imglayout::kHdrWFwId, imglayout::kHdrFwIdField);
        if (!text)
            return Fail(s.code);
        // The file index doubles as the index of m_fileVersions.
        m_fileVersions[static_cast<size_t>(s.file)] =
            FileVersionText(std::string(reinterpret_cast<const char*>(text), imglayout::kHdrFwIdField));
    }
    return StepResult::Done;
}

StepResult CTransmit706::CheckPanel()
{
    m_panelAnswer = m_ctx.Answer();
    const std::string& answer = m_panelAnswer;
    // The first five characters must be the type's id.
    if (answer.size() < kVersionAnswer || answer.compare(0, 5, Panel706IdOf(m_panelType)) != 0)
        return Fail(kErrOtherModel);
    m_panelVersion = PanelVersionText(answer);
    const std::string& digits = m_panelVersion.digits;
    // Files are checked in the order firmware, driver, special function, image; the first one
    // older than the panel decides the error.
    uint16_t versionError = 0;
    if (AnyDigitLower(digits, m_fileVersions[kFirmware].digits))
        versionError = kErrFirmwareOld;
    else if (AnyDigitLower(digits, m_fileVersions[kDriver].digits))
        versionError = kErrDriverOld;
    else if (!GetPath(kFunction).empty() && AnyDigitLower(digits, m_fileVersions[kFunction].digits))
        versionError = kErrFunctionOld;
    else if (AnyDigitLower(digits, m_fileVersions[kImage].digits))
        versionError = kErrImageOld;
    if (versionError)
        return Fail(versionError);
    // "C" is sent under the command trace value. The value is restored before the result is acted
    // on, so a failure does not leave it set.
    SetTraceValue(kCommandTraceValue);
    const StepResult sent = Send("C");
    RestoreTraceValue();
    ORV_TRY(sent);
    // The answer refers to m_panelAnswer, copied before "C" was sent, so the checks read the
    // identification and not the reply to "C".
    ORV_TRY(CheckFieldbus(answer));
    // The hex pair at 6..7 taking 197 or 199 fails with kErrCartridge.
    if (HexPairToByte(answer[6], answer[7]) == 197 || HexPairToByte(answer[6], answer[7]) == 199)
        return Fail(kErrCartridge);
    return StepResult::Done;
}

StepResult CTransmit706::CheckFieldbus(const std::string& answer)
{
    const PanelRow* row = FindPanel(m_panelType);
    // Rows without a fieldbus, a missing row, or a bound simulation driver skip the fieldbus
    // check.
    if (!row || !row->fieldbus || m_ws.IsSimDrvBound())
        return StepResult::Done;
    // A fieldbus panel whose answer does not reach index 29 counts as another model.
    if (answer.size() < kFieldbusAnswer)
        return Fail(kErrOtherModel);
    m_fieldbusKind = HexPairToByte(answer[28], answer[29]);
    if (!FieldbusFits(m_fieldbusKind, m_drvNo))
        return Fail(kErrFieldbus);
    return StepResult::Done;
}

StepResult CTransmit706::SetUpMemory()
{
    ORV_TRY(ClearDisplay());
    ShowTitle(ResourceTXT(res::kINITIALISIERUNG));
    ORV_TRY(Exchange());
    // The set-up bank is selected before the memory set-up is sent.
    ORV_TRY(Send(BankCommand(kSetupBank)));
    ORV_TRY(SendMemorySetup(kSetupRead, kSetupReadBytes, kMinMemoryAnswer, MemorySetupCommand, kErrTransfer));
    ORV_TRY(StartProgramming());
    return Send("PON");
}

StepResult CTransmit706::SendFiles()
{
    ORV_TRY(ClearDisplay());
    ShowTitle(ResourceTXT(res::kDATEIUEBERTRAGEN));
    ORV_TRY(Exchange());
    // The progress count starts again for the files' bytes.
    m_bytesSent = 0;
    struct Step {
        int file;
        uint8_t bank;
        uint16_t code;
        uint16_t start;
    };
    // The firmware goes to bank 4 from 0. The driver and the special-function file share
    // kDriverBank, from the type's driver base and from kFunctionAddress. The image goes to bank 6
    // from 0.
    const Step steps[] = {
        {kFirmware, kFirmwareBank, kErrFirmware, 0},
        {kDriver, kDriverBank, kErrDriver, LinkDrvBaseOf(m_panelType)},
        {kFunction, kDriverBank, kErrFunction, kFunctionAddress},
        {kImage, kDataSetBank, kErrImage, 0},
    };
    for (const Step& step : steps) {
        if (step.file == kFunction && GetPath(kFunction).empty())
            continue;
        m_bank = step.bank;
        ORV_TRY(Send(BankCommand(m_bank)));
        ShowFileName(GetShownName(step.file));
        ORV_TRY(Exchange());
        ORV_TRY(SendFile(step.file, step.code, step.start));
    }
    return StepResult::Done;
}

bool CTransmit706::ReportResult()
{
    switch (m_error.Code()) {
    case 0:
        return true;
    case kErrImage:
        ShowMessage(msg::kBinaerdateiKannNichtGeoeffnetWerden, ShownPath(GetShownName(kImage)));
        break;
    case kErrCartridge: {
        const PanelRow* row = FindPanel(m_panelType);
        // A row with a fieldbus names its config id in the message.
        ShowMessage(msg::kKassetteFuerORV706Nicht, row && row->fieldbus ? row->configId : "ORV706");
        break;
    }
    case kErrFeature:
        // Features 59 and 60 have their own messages; any other feature gets the general one.
        ShowMessage(m_featureCode == kWeeklySwitchFeature ? msg::kVonDatensatzVerwendete
                    : m_featureCode == kSoftkeyFeature    ? msg::kVonDatensatzVerwendetesSoftkeyIst
                                                          : msg::kVonDatensatzVerwendetesFeatureIst);
        break;
    case kErrFirmwareId:
        ShowMessage(msg::kFirmwareversionDesDatensatzesNicht);
        break;
    default:
        return ReportError();
    }
    m_error.Clear();
    return false;
}

} // namespace orv
