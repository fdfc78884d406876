// Reads panel memory into files for the read-back and turns its error into
// one message; the names of models, protocols and data areas come from
// tables.
#include "link/Receive.h"
#include "link/LinkCodes.h"
#include "model/project/PanelTable.h"
#include "model/project/PanelType.h"

#include "image/codec/FileFields.h"
#include "link/LinkCommands.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvCfg.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "model/core/WorkspaceState.h"
#include "model/core/PrjFiles.h"
#include "platform/FileLookup.h"
#include "platform/FileReplace.h"
#include "image/codec/ReadWhole.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

namespace orv {

namespace {

// Largest number of bytes asked for by one read command; ReadPanelBlocks cuts longer reads into
// blocks of this size.
constexpr uint16_t kBlockBytes = 32;
// File name of the read-back's debug trace, created in the workspace's state directory.
constexpr const char* kDebugLog = "recei.dbg";

// Driver file and the number of its protocol in the second error catalogue.
struct ProtocolRow {
    const char* drvFile;
    uint16_t text;
};

// Looked up by exact driver file name, with the first match winning; several drivers share one
// text, such as SIEL2DME.DRV and 473L2DIE.DRV, which both give 245.
constexpr ProtocolRow kProtocols[] = {
    {"ABBCS3CS.DRV", 189}, {"ABBTXXPS.DRV", 190}, {"ABBTXXPE.DRV", 191}, {"BAU3964S.DRV", 188}, {"MODBUSPS.DRV", 192},
    {"ABBMODPS.DRV", 194}, {"LTR.DRV", 195},      {"INTERBUS.DRV", 196}, {"KELARCXE.DRV", 197}, {"L1.DRV", 198},
    {"AS511945.DRV", 200}, {"AS511.DRV", 199},    {"AEG120DR.DRV", 202}, {"AEG250PX.DRV", 201}, {"SUCOM.DRV", 203},
    {"KLM201PE.DRV", 204}, {"5P90BUEP.DRV", 206}, {"3P90BUEP.DRV", 205}, {"B19EDIR.DRV", 207},  {"OMRON.DRV", 208},
    {"OMRONDIR.DRV", 209}, {"OMRSEDIR.DRV", 210}, {"PHIP8XPS.DRV", 211}, {"PHIP8DPS.DRV", 256}, {"PHIP8DPE.DRV", 257},
    {"PHIP8XPE.DRV", 212}, {"SAIPCDME.DRV", 213}, {"SNP7130.DRV", 214},  {"SNP_DIR.DRV", 215},  {"HITHXXPS.DRV", 216},
    {"HITHXXPE.DRV", 218}, {"HITH20PS.DRV", 217}, {"TECNSXPS.DRV", 219}, {"TSXPGDR.DRV", 220},  {"TSXUNDR.DRV", 221},
    {"UNITELW.DRV", 222},  {"TSX17UNI.DRV", 223}, {"CGLC100.DRV", 224},  {"CEG170PE.DRV", 225}, {"CRORPXPS.DRV", 226},
    {"IPC62DIR.DRV", 227}, {"IDEC3EXP.DRV", 228}, {"IDEMICXS.DRV", 229}, {"MFXEXP.DRV", 232},   {"MFXDIR.DRV", 233},
    {"MAEXP.DRV", 234},    {"MADIR.DRV", 235},    {"MITA1XMS.DRV", 236}, {"EB508DIR.DRV", 237}, {"EBS2SDR.DRV", 238},
    {"ABDF1EXP.DRV", 240}, {"ABDF1DIR.DRV", 241}, {"ABSLCEXP.DRV", 242}, {"ABSLCDIR.DRV", 243}, {"SICLTRXE.DRV", 239},
    {"MATFPSXS.DRV", 230}, {"SAMSNSXS.DRV", 231}, {"TOSEXMPS.DRV", 244}, {"SIEL2DME.DRV", 245}, {"473L2DIE.DRV", 245},
    {"SIES72PS.DRV", 248}, {"SIES72FP.DRV", 249}, {"ABBARCXB.DRV", 251}, {"GEF90XPE.DRV", 250}, {"INTERBME.DRV", 246},
    {"473IBSIE.DRV", 247}, {"473S7MSD.DRV", 252}, {"S7MPIMSD.DRV", 259}, {"SIEMPIMD.DRV", 252}, {"SIEMPIDD.DRV", 253},
    {"473SECAN.DRV", 254}, {"473DNCAN.DRV", 258}, {"SEWMOVPX.DRV", 260}, {"PROL2DME.DRV", 261}, {"PROIBSME.DRV", 262},
    {"PROMPIME.DRV", 263},
};

// How a driver names its PLC data area in the message of error 34.
enum class Numbers { Decimal, Hex, Zone, Doubled };

// Catalogue ids of the words that name the data area, and how its address numbers are printed.
struct AreaWords {
    uint32_t dbWord = 0;   // 0: no data block word
    uint32_t fromWord = 0; // 0: no address words
    uint32_t toWord = 0;
    Numbers numbers = Numbers::Decimal;
};

// One row lists every driver that shares the same area words.
struct AreaRow {
    std::initializer_list<const char*> drivers;
    AreaWords words;
};

// Each row gives the from and to words except the last, which names only a data block word.
const AreaRow kAreaRows[] = {
    {{"ABBMODPS.DRV"}, {0, msg::kPD, msg::kBisPD, Numbers::Decimal}},
    {{"AEG120DR.DRV", "EB508DIR.DRV", "EBS2SDR.DRV", "PHIP8XPS.DRV", "PHIP8DPS.DRV"},
     {0, msg::kMerkerbereichMW, msg::kBisMW, Numbers::Decimal}},
    {{"SNP_DIR.DRV", "TSXPGDR.DRV", "TSXUNDR.DRV", "ABSLCDIR.DRV"}, {0, msg::kWort, msg::kBisWort, Numbers::Decimal}},
    {{"HITHXXPS.DRV", "HITH20PS.DRV"}, {0, msg::kWM, msg::kBisWM, Numbers::Hex}},
    {{"MFXDIR.DRV", "MADIR.DRV", "MITA1XMS.DRV", "TOSEXMPS.DRV"}, {0, msg::kD, msg::kBisD, Numbers::Decimal}},
    {{"OMRONDIR.DRV", "OMRSEDIR.DRV"}, {0, msg::kDM, msg::kBisDM, Numbers::Decimal}},
    {{"CGLC100.DRV", "CRORPXPS.DRV"}, {0, msg::kZone, msg::kBisZone, Numbers::Zone}},
    {{"TECNSXPS.DRV"}, {0, msg::kRW, msg::kBisRW, Numbers::Doubled}},
    {{"SIES72PS.DRV"}, {0, msg::kVW, msg::kBisVW, Numbers::Doubled}},
    {{"MATFPSXS.DRV", "SAMSNSXS.DRV", "IDEMICXS.DRV"}, {0, msg::kDW, msg::kBisDW, Numbers::Decimal}},
    {{"B19EDIR.DRV", "BAU3964S.DRV"}, {msg::kDB, 0, 0, Numbers::Decimal}},
};

// The words of the panel driver's data area; none for a driver with only
// its protocol.
std::optional<AreaWords> AreaWordsOf(const std::string& drvFile, bool withDataBlock, uint16_t plcType)
{
    // The AS511 drivers name a data block and its words when the panel reports a data block, and
    // the marker area otherwise.
    if (drvFile == "AS511.DRV" || drvFile == "AS511945.DRV")
        return withDataBlock ? AreaWords{msg::kDB, msg::kDW, msg::kBisDW, Numbers::Decimal}
                             : AreaWords{0, msg::kMerkerbereichMW, msg::kBisMW, Numbers::Decimal};
    // MODBUSPS.DRV names words for PLC type 44 and registers for every other type.
    if (drvFile == "MODBUSPS.DRV")
        return plcType == 44 ? AreaWords{0, msg::kWort, msg::kBisWort, Numbers::Decimal}
                             : AreaWords{0, msg::kRegisterR, msg::kBisR, Numbers::Decimal};
    // A linear scan over the rows; a driver found nowhere gets no area words, and its message then
    // names only the model and the protocol.
    for (const AreaRow& row : kAreaRows)
        for (const char* driver : row.drivers)
            if (drvFile == driver)
                return row.words;
    return std::nullopt;
}

// Hex prints four upper-case digits, for example 255 gives "00FF"; Doubled prints twice the value,
// for example 10 gives "20"; Zone and Decimal both print the plain decimal value.
std::string AreaNumber(uint16_t value, Numbers numbers)
{
    switch (numbers) {
    case Numbers::Hex:
        return FormatText("%04X", value);
    case Numbers::Doubled:
        return FormatText("%u", value * 2u);
    default:
        return FormatText("%u", static_cast<unsigned>(value));
    }
}

} // namespace

CReceive::CReceive(const LinkJob& job, const ReadBackTarget& target)
    : CLinkSession(job.ctx, job.workspace, job.panelType, job.port, job.traceSel, ExchangeMode::ReadBack),
      m_project(target.project),
      m_drvCfg(target.drvCfg),
      m_spsPar(target.spsPar),
      m_loadedSource(target.loadedSource)
{
    // The variant is taken from the project only when one is given; otherwise it stays 0.
    if (m_project)
        m_variant = m_project->GetVariant();
    m_bar = GetUiServices().CreateProgressBar("", 20, 100, false, 0);
    if (m_bar)
        m_bar->SetText("Receive");
    // The debug log is written on every read-back; without it the read-back
    // goes on and says so once.
    if (!m_trace.Create(m_ws.GetStateDir() + kDebugLog))
        MsgBoxOk(fixedmsg::kDebugLogNotCreated);
}

void CReceive::Close()
{
    if (m_bar)
        m_bar->Clear();
    m_trace.Close();
}

StepResult CReceive::ReadBlockCommand(uint16_t address, uint8_t count)
{
    // A read command that does not fit the buffer fails with kErrReadBack; count is passed as the
    // byte minimum of the exchange.
    if (!m_ctx.SetCommand(ReadMemoryCommand(address, count)))
        return Fail(kErrReadBack);
    return LinkExchange(count);
}

std::optional<std::vector<uint8_t>> CReceive::ReadBytes(uint16_t address, uint8_t count)
{
    // Once the session has failed, no read is sent at all and no bytes are returned.
    if (Failed() || ReadBlockCommand(address, count) == StepResult::Failed)
        return std::nullopt;
    return DecodeHexBytes(m_ctx.Answer(), count);
}

void CReceive::ClearLineCommand()
{
    // Only the command buffer is filled; the result of SetCommand is not checked here.
    m_ctx.SetCommand(kClearFirstLine);
}

void CReceive::ShowPanelLine(std::string_view text)
{
    const std::string command = TitleLineCommand(m_panelType, text);
    m_ctx.SetCommand(command);
    LogLine(kLogDebugExt, "%s", command.c_str());
}

void CReceive::ShowPanelFileName(const std::string& path)
{
    // Only the file name part of the path is shown on the panel, after a "<< " prefix.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string command = FileLineCommand(m_panelType, "<< " + NameInPanel(name));
    m_ctx.SetCommand(command);
    LogLine(kLogDebugExt, "%s", command.c_str());
}

StepResult CReceive::TakeProjectName(const std::vector<uint8_t>& field, const char* reader)
{
    // The field is kept twice: as the panel holds it, for comparing with the loaded project, and
    // as the file system would name it, for the path.
    m_heldName = PanelName(field);
    m_panelName = NameFromPanel(m_heldName);
    // The name becomes a file name: nothing is written under a name that
    // could leave the project directory.
    if (!IsSafeFileName(m_panelName)) {
        LogLine(kLogErrors, "%s: refused project name >%s<", reader, ShownPath(m_panelName).c_str());
        return Fail(kErrNoDataSet);
    }
    return StepResult::Done;
}

StepResult CReceive::NameProject(const DataSetSpan& dataSet)
{
    const std::string loadedName = std::filesystem::path(m_loadedSource).filename().string();
    const std::string loadedField = PanelName(CopyNameOf(m_loadedSource));
    // The panel holds the loaded project's name when there is a loaded source and the field made
    // from its copy name equals the field the panel sent.
    const bool loadedHeld = !m_loadedSource.empty() && loadedField == m_heldName;
    // A field that gives the loaded name back unchanged names the loaded
    // project's files with the field's own name: there the name alone
    // decides, as it always did.
    const bool fitsWhole = !m_loadedSource.empty() && NameFromPanel(loadedField) == loadedName;
    bool holdsLoaded = loadedHeld && fitsWhole;
    // Longer names that share their first twelve characters are as many
    // projects: only the data set tells whose compile the panel holds.
    if (loadedHeld && !fitsWhole)
        ORV_TRY(ReadLoadedCompile(dataSet, holdsLoaded));
    // The loaded project's files must be asked about when its name does not fit the field whole
    // and the panel does not hold its compile; with no loaded source fitsWhole is false, so this
    // is then always true unless the compile check agreed.
    m_loadedFilesAsked = !fitsWhole && !holdsLoaded;
    // The loaded file name is kept only when the panel holds that project; otherwise the name is
    // derived from the panel's field.
    m_projectName = holdsLoaded ? loadedName : ReadBackSourceName(m_panelName, m_ws.Tags().source);
    m_source = (std::filesystem::path(m_ws.GetPrjDir()) / m_projectName).string();
    m_files = MakePrjFiles(m_source, m_ws.Tags());
    return StepResult::Done;
}

StepResult CReceive::ReadLoadedCompile(const DataSetSpan& dataSet, bool& holds)
{
    holds = false;
    // The panel's check word stands where the read-back writes two zero
    // bytes: the compile's bytes begin behind it, with the length word the
    // span was measured by. The span runs on a word past the compile's end,
    // into what the panel holds behind it.
    const size_t from = dataSet.twoZeroBytes ? 2 : 0;
    // For example, with two zero bytes and a count of 100, reading starts at offset 2 and the span
    // is 102.
    const size_t span = from + dataSet.count;
    constexpr size_t kLengthWord = 2;
    // A project never compiled left no image, and the panel cannot hold its
    // compile.
    const std::string compiledPath = MakePrjFiles(m_loadedSource, m_ws.Tags()).image;
    std::error_code ec;
    const auto size = std::filesystem::file_size(compiledPath, ec);
    std::string compiled;
    // An image that is missing, shorter than the check word and length word, longer than the span,
    // or not read whole cannot be the panel's compile; the step then succeeds with holds false and
    // nothing is read.
    if (ec || size < from + kLengthWord || size > span || !ReadWholeInput(compiledPath, compiled, "CReceive") ||
        compiled.size() != size)
        return StepResult::Done;
    // What agrees is kept, so that the panel's own data set is not read
    // twice.
    m_image.bytes = ImageBuffer();
    // The same two zero bytes ReadPanelInto would write are put first, so the bytes read ahead
    // match the layout of a normal read.
    if (dataSet.twoZeroBytes)
        m_image.bytes.Put2(0);
    // The received count is saved so that a read that disagrees can be undone and the later full
    // read counts its bytes only once.
    const int32_t receivedBefore = m_received;
    bool agrees = true;
    size_t at = from;
    ORV_TRY(ReadPanelBlocks(dataSet.bank, dataSet.start, dataSet.count, [&](std::string_view block) {
        // Each panel block is compared with the compile's bytes at the same offset; once at is
        // past the compile's end the compared part is empty and the block agrees by default, which
        // covers the word the span runs past the compile.
        const std::string_view mine = std::string_view(compiled).substr(std::min(at, compiled.size()), block.size());
        agrees = block.substr(0, mine.size()) == mine;
        at += block.size();
        if (agrees)
            m_image.bytes.Append(block);
        // Returning false makes ReadPanelBlocks stop at the first block that disagrees.
        return agrees;
    }));
    if (!agrees) {
        m_image.bytes = ImageBuffer();
        m_received = receivedBefore;
    }
    // Agreement marks the image as read ahead, so ReadPanelInto later skips reading it again.
    m_image.readAhead = agrees;
    holds = agrees;
    return StepResult::Done;
}

StepResult CReceive::AskBeforeWritingOver(bool sourceAlways)
{
    const PrjFiles loaded = MakePrjFiles(m_loadedSource, m_ws.Tags());
    // equivalent is called with an error code, so a missing file gives false instead of throwing.
    const auto ofLoadedProject = [&loaded](const std::string& path) {
        std::error_code ec;
        for (const std::string* own : {&loaded.source, &loaded.image, &loaded.driver, &loaded.recipe, &loaded.function})
            if (!own->empty() && std::filesystem::equivalent(path, *own, ec))
                return true;
        return false;
    };
    // Every file the project's name gives is written by the read-back, its
    // decompile, or the project's next save or compile.
    const PrjFiles named = MakePrjFiles(m_source, m_ws.Tags());
    // The first existing file that needs asking decides alone: "yes" ends the check as done
    // without asking about the rest, and "no" declines.
    for (const std::string* path : {&named.source, &named.image, &named.driver, &named.recipe, &named.function}) {
        std::error_code ec;
        if (!std::filesystem::exists(*path, ec))
            continue;
        // The loaded project's own files are skipped unless m_loadedFilesAsked is set, or
        // sourceAlways is set and the file is the source.
        if (!m_loadedFilesAsked && ofLoadedProject(*path) && !(sourceAlways && path == &named.source))
            continue;
        if (AskYesNo(msg::kDateiWuerdeUeberschriebenWerdenSoll,
                     ShownPath(std::filesystem::path(*path).filename().string())))
            return StepResult::Done;
        return Fail(kErrDeclined);
    }
    return StepResult::Done;
}

StepResult CReceive::ReadPanelInto(ReceivedFile& file, uint16_t bank, uint16_t start, uint32_t count, bool twoZeroBytes)
{
    // A session that has already failed reads nothing.
    if (Failed())
        return StepResult::Failed;
    if (file.readAhead)
        return StepResult::Done;
    ShowPanelFileName(file.path);
    // The file-name display command built above is sent before the reading begins.
    ORV_TRY(LinkExchange(0));
    file.bytes = ImageBuffer();
    if (twoZeroBytes)
        file.bytes.Put2(0);
    return ReadPanelBlocks(bank, start, count, [&file](std::string_view block) {
        file.bytes.Append(block);
        return true;
    });
}

StepResult CReceive::ReadPanelBlocks(uint16_t bank, uint16_t start, uint32_t count,
                                     const std::function<bool(std::string_view)>& take)
{
    const uint16_t bankEnd = BankEnd(m_panelType);
    m_bank = bank;
    // The starting bank is selected by command except for the F043 family; a bank change inside
    // the loop sends its command for every family.
    if (!PanelType(m_panelType, false).InFamily(Family::F043))
        ORV_TRY(Send(BankCommand(m_bank)));
    uint32_t done = 0;
    while (done < count) {
        uint32_t block = std::min<uint32_t>(kBlockBytes, count - done);
        bool bankChange = false;
        // A block that would run past the bank's last address is cut there. For example, with
        // bankEnd 0x7FFF and start 0x7FF0, 32 becomes 16; the bank is then incremented and reading
        // goes on from address 0.
        if (start <= bankEnd && start + block - 1 >= bankEnd) {
            block = static_cast<uint32_t>(bankEnd - start + 1);
            bankChange = true;
        }
        const auto bytes = ReadBytes(start, static_cast<uint8_t>(block));
        if (!bytes)
            return StepResult::Failed;
        start = static_cast<uint16_t>(start + block);
        done += block;
        // Bytes are counted before take sees them, which is why ReadLoadedCompile restores the
        // count when it rejects a block.
        m_received += static_cast<int32_t>(block);
        // A block that take refuses ends the read as done, not as an error.
        if (!take(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
            return StepResult::Done;
        UpdateProgress(m_received, m_expected);
        if (bankChange) {
            ++m_bank;
            start = 0;
            ORV_TRY(Send(BankCommand(m_bank)));
        }
    }
    return StepResult::Done;
}

StepResult CReceive::KeepFiles(std::initializer_list<std::reference_wrapper<const ReceivedFile>> files)
{
    if (Failed())
        return StepResult::Failed;
    // Each file is staged beside its target first, so that one that cannot
    // be written leaves every target of the group as it was.
    std::vector<std::pair<std::string, const ReceivedFile*>> staged;
    // Removes every temp file still listed in staged.
    const auto drop = [&] {
        std::error_code ec;
        for (const auto& [temp, file] : staged)
            std::filesystem::remove(temp, ec);
    };
    for (const ReceivedFile& file : files) {
        std::string temp = MakeTempPathBeside(file.path);
        // A buffer that is not in a good state, or a temp file that cannot be written, fails the
        // group with that file's own error code before any target is touched.
        if (!file.bytes.Ok() || !WriteFileReplacing(temp, file.bytes.Bytes())) {
            LogLine(kLogErrors, "CReceive: cannot write %s", ShownPath(file.path).c_str());
            drop();
            return Fail(file.errorCode);
        }
        staged.emplace_back(std::move(temp), &file);
    }
    // The old file of each target replaced so far, kept beside it until the
    // whole group is in place (empty: there was none).
    std::vector<std::string> kept;
    // For each target already replaced, puts its old file back, or removes the target when none
    // existed before; it indexes staged by position, so it must run before staged is shortened.
    const auto putBack = [&] {
        std::error_code ec;
        for (size_t j = 0; j < kept.size(); ++j) {
            const std::string& target = staged[j].second->path;
            if (kept[j].empty())
                std::filesystem::remove(target, ec);
            else
                RenameOver(kept[j], target);
        }
    };
    for (size_t i = 0; i < staged.size(); ++i) {
        const auto& [temp, file] = staged[i];
        const std::optional<std::string> old = KeepBeside(file->path);
        if (!old || !RenameOver(temp, file->path)) {
            LogLine(kLogErrors, "CReceive: cannot write %s", ShownPath(file->path).c_str());
            std::error_code ec;
            if (old && !old->empty())
                std::filesystem::remove(*old, ec);
            putBack();
            const uint16_t code = file->errorCode;
            // The first i temps were already renamed onto their targets, so they are removed from
            // the list and drop deletes only the temps never placed.
            staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(i));
            drop();
            return Fail(code);
        }
        kept.push_back(*old);
        LogLine(kLogDebug, "Open %s OK", ShownPath(file->path).c_str());
    }
    std::error_code ec;
    // The old files are deleted only after every target of the group is in place.
    for (const std::string& old : kept)
        if (!old.empty())
            std::filesystem::remove(old, ec);
    return StepResult::Done;
}

std::string CReceive::FirmwareIdToModelName() const
{
    const FirmwareIdRow* row = FindFirmwareId(m_firmwareId);
    // Empty both for an unlisted id and for a row without a code.
    if (!row || !row->code)
        return {};
    // The catalogue text comes first; then the variant name, when the panel reports variant '2';
    // then the read-back name; otherwise the result is empty.
    if (row->nameText)
        return ResourceTXT(row->nameText);
    if (row->variantName && m_panelVariant == '2')
        return row->variantName;
    return row->readBackName ? row->readBackName : "";
}

std::string CReceive::DriverToProtocolText() const
{
    for (const ProtocolRow& row : kProtocols)
        if (m_drvFileName == row.drvFile)
            return resError2(row.text);
    return {};
}

void CReceive::ReportPanelArea()
{
    const std::string model = FirmwareIdToModelName();
    if (model.empty()) {
        // For an unnamed model the row's own read-back message is shown when there is one, else
        // the generic not-answering message; the error is cleared in both cases.
        if (const FirmwareIdRow* row = FindFirmwareId(m_firmwareId); row && row->readBackMessage) {
            ShowMessage(row->readBackMessage, row->readBackName);
            m_error.Clear();
            return;
        }
        ShowMessage(msg::kBediengeraetAntwortetMitNicht);
        m_error.Clear();
        return;
    }
    // The selection the message asks for may be the one the user has: the
    // bound simulation driver then stands where the panel's driver should.
    if (m_ws.IsSimDrvBound() && m_drvCfg && !m_drvFileName.empty() && m_drvFileName != m_drvCfg->GetDrvFileName())
        LogLine(kLogErrors, fixedmsg::kReadBackSimDrvBound, m_drvCfg->GetDrvFileName().c_str(), m_drvFileName.c_str());
    const std::string protocol = DriverToProtocolText();
    // With no known protocol only the model is shown, and the error is left set.
    if (protocol.empty()) {
        ShowMessage(msg::kStartauswahlVorDemRuecklesenAuf, model);
        return;
    }
    // Without PLC parameters the type is 0, so MODBUSPS.DRV then names registers.
    const uint16_t plcType = m_spsPar ? m_spsPar->GetSpsType() : 0;
    const auto words = AreaWordsOf(m_drvFileName, m_dataBlock != 0, plcType);
    // Hex and Zone areas break the line after the protocol and join each word to its number
    // without a space.
    const bool joined = words && (words->numbers == Numbers::Hex || words->numbers == Numbers::Zone);
    // For a decimal row the message reads " 'model' <mit> 'protocol' <from> 10 <to> 20"; for a
    // Zone row it reads " 'model' <mit> 'protocol'" followed by a newline and "<from>10 (dez)
    // <to>20 (dez) ".
    std::string text = " '" + model + "' " + LoadLangString(msg::kMit) + " '" + protocol + (joined ? "'\n" : "' ");
    if (words) {
        if (words->dbWord)
            text += std::string(LoadLangString(words->dbWord)) + " " + AreaNumber(m_dataBlock, Numbers::Decimal) + " ";
        if (words->fromWord) {
            const auto item = [&](uint32_t word, uint16_t value) {
                if (!joined)
                    return std::string(LoadLangString(word)) + " " + AreaNumber(value, words->numbers);
                const char* after = words->numbers == Numbers::Zone ? " (dez) " : " ";
                return std::string(LoadLangString(word)) + AreaNumber(value, words->numbers) + after;
            };
            text += item(words->fromWord, m_firstAdr) + (joined ? "" : " ") + item(words->toWord, m_lastAdr);
        }
    }
    // The text is cut to 256 characters before it is shown.
    if (text.size() > 256)
        text.resize(256);
    ShowMessage(msg::kStartauswahlVorDemRuecklesenAuf, text);
    m_error.Clear();
}

bool CReceive::ReportReceiveError()
{
    // Codes 3, 5, 7 and 10 share the message that the binary file cannot be written.
    switch (m_error.Code()) {
    case 0:
        return true;
    case 3:
    case 5:
    case 7:
    case 10:
        ShowMessage(msg::kBinaerdateiKannNichtGeschriebenWerden);
        break;
    case kErrNoPanel:
        ShowMessage(msg::kBediengeraetAntwortetNichtBitteCOM, m_port + 1);
        break;
    case kErrOtherModel:
        // ReportPanelArea shows the message and clears the error itself on most paths, so it
        // returns here instead of reaching the common clear.
        ReportPanelArea();
        return false;
    case kErrReadBack:
        ShowMessage(msg::kDatenKonntenNichtVollstaendig);
        break;
    case kErrNoDataSet:
        ShowMessage(msg::kAngeschlossenesBediengeraetEnthaelt);
        break;
    case kErrDeclined:
        // The user said no to a question: the log tells that the files and
        // the project stayed as they were.
        LogLineId(kLogErrors, msg::kEsWurdeNichtsRueckgelesen);
        break;
    default:
        // Codes not listed here show no message and stay set.
        return false;
    }
    // After a listed code's message the error is cleared, yet the result is still false, since the
    // read-back did not succeed.
    m_error.Clear();
    return false;
}

} // namespace orv
