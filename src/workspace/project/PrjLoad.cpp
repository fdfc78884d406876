// Moves the project between its source files and memory: the parameter line's
// prescan, open, append, save with backup, new, and the first load of the last
// project. Nothing here leaves a project shown under a file it did not come from.
#include "workspace/project/PrjLoad.h"

#include "image/drv/Placeholder.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/Coll.h"
#include "model/core/FileUtils.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/PrjFiles.h"
#include "model/core/UiServices.h"
#include "model/core/WorkspaceState.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvTab.h"
#include "model/project/FktCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "model/project/SpsDef.h"
#include "source/reader/ParsOrvFile.h"
#include "source/reader/ParsOrvLoad.h"
#include "source/writer/RestOrv.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjSession.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/startsel/StartSel.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace orv {

namespace {

namespace fs = std::filesystem;

// Directory part with its separator; empty without one.
std::string LoadDirOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The firmware image the project's panel variables come from; empty for a
// panel that has none.
std::string FirmwareInUse(CPrjSession& session)
{
    const PanelRow* row = FindPanel(session.GetPrjData()->GetDevType());
    return row && row->frmFile ? session.Workspace().GetFormFile() : std::string();
}

// The catalogue blames the source line for a panel variable that only the
// shipped placeholder lacks: the line is right, the firmware is not the
// maker's.
void LogPlaceholderFirmware(const CParsOrv& parser, const std::string& firmware)
{
    if (parser.GetUnknownIntName().empty() || firmware.empty() || !IsPlaceholderFile(firmware))
        return;
    LogLine(kLogErrors, fixedmsg::kFirmwarePlaceholderVar, ShownPath(fs::path(firmware).filename().string()).c_str(),
            parser.GetUnknownIntName().c_str());
}

// Opens, checks and parses a source into the bundle, on the project's
// firmware image (empty: none). stateFalse: the parser's state test failed
// afterwards, so the read is tried once more. Without a cancel function the
// read cannot be stopped.
bool LoadParse(const std::string& path, bool full, const PrjBundle& bundle, const std::string& firmware,
               bool& stateFalse, ParseCancelFn cancel = {})
{
    CParsOrvLoad parser(path, full, bundle, std::move(cancel));
    // A parser that could not open the file has read nothing and must not
    // count as a clean read.
    if (!parser.Finish()) {
        stateFalse = true;
        return false;
    }
    parser.ReadDescription();
    parser.Parse();
    const bool failed = parser.HasError();
    LogPlaceholderFirmware(parser, firmware);
    stateFalse = !parser.Finish();
    return !failed;
}

// Description and project into the writer's temporary file; false at the
// writer's first error, which it has reported.
bool LoadWriteComplete(CRestOrv& writer)
{
    if (!writer.CheckError())
        return false;
    writer.WriteDescription();
    if (!writer.CheckError())
        return false;
    writer.WriteAll();
    return writer.CheckError();
}

} // namespace

CPrjLoad::CPrjLoad(CPrjSession& session, CPrjSetup& setup) : m_session(session), m_setup(setup) {}

uint32_t CPrjLoad::ChangeReason() const
{
    const CDrvCfg& drv = *m_session.GetDrvCfg();
    const CFktCfg& fkt = *m_session.GetFktCfg();
    // A read-back is on no disk until it is saved.
    const bool prjChanged = m_session.GetPrjData()->GetModCount() != 0 || m_compile->ReadBack().Unsaved();
    const bool drvChanged = drv.GetModCount() != 0 && !SimDrvOnlyStandsIn();
    const int mask = (prjChanged ? 1 : 0) | (drvChanged ? 2 : 0) | (fkt.IsUsed() && fkt.GetModCount() != 0 ? 4 : 0);
    if (mask == 0)
        return 0;
    if (mask == 2 || mask == 6)
        return drv.IsDrvLoaded() ? msg::kTreiberParameterWurdenVeraendert : msg::kTreiberParameterSindNochNicht;
    if (mask == 3 || mask == 7)
        return msg::kDatensatzUndTreiberParameterWurden;
    if (mask == 4)
        return msg::kSonderfunktionIstNochNichtIm;
    return msg::kDatensatzWurdeVeraendert;
}

bool CPrjLoad::SimDrvOnlyStandsIn() const
{
    // The path tells that the driver in memory is still the one the load
    // took, not one a start selection read anew; the count, that nobody
    // changed it since.
    const CDrvCfg& drv = *m_session.GetDrvCfg();
    return m_session.Workspace().IsSimDrvBound() && m_simDrvStandIn != 0 && !drv.IsDrvLoaded() &&
           drv.GetModCount() == m_simDrvStandIn && drv.GetDrvPath() == DriverFile();
}

bool CPrjLoad::HoldsUnsavedChanges() const
{
    return m_session.IsBuilt() && ChangeReason() != 0;
}

CPrjLoad::SaveAnswer CPrjLoad::AskSaveChanges()
{
    return AskSaveChangesAs(m_session.Frame().GetPrjPath());
}

CPrjLoad::SaveAnswer CPrjLoad::AskSaveChangesAs(const std::string& path)
{
    if (!m_session.IsBuilt())
        return SaveAnswer::Declined;
    const uint32_t reason = ChangeReason();
    if (reason == 0)
        return SaveAnswer::Unchanged;
    if (!AskYesNo(msg::kSollZuerstGespeichertWerden, LoadLangString(reason)))
        return SaveAnswer::Declined;
    // A save that failed must stop the command as a No does: what follows
    // would empty or replace the unsaved project.
    return SaveAfterYes(path) ? SaveAnswer::Saved : SaveAnswer::Declined;
}

bool CPrjLoad::SaveAfterYes(const std::string& path)
{
    // A project without a file has no name to write under: the user gives
    // one, and giving none stops the command as "Abbrechen" does.
    if (path.empty())
        return m_saveUnnamed && m_saveUnnamed();
    return SavePrjAs(path);
}

bool CPrjLoad::AskSaveBeforeClose()
{
    if (!m_session.IsBuilt())
        return true;
    const uint32_t reason = ChangeReason();
    if (reason == 0)
        return true;
    switch (AskYesNoCancel(msg::kSollZuerstGespeichertWerden, LoadLangString(reason))) {
    case Choice::Yes:
        // The program must not end while the edits are on no disk.
        return SaveAfterYes(m_session.Frame().GetPrjPath());
    case Choice::No:
        return true;
    case Choice::Cancel:
        break;
    }
    return false;
}

bool CPrjLoad::SavePrj()
{
    return SavePrjAs(m_session.Frame().GetPrjPath());
}

bool CPrjLoad::SavePrjAs(const std::string& path)
{
    // A question's event loop inside a save must not start another.
    if (m_inWritePrj)
        return false;
    const std::string keptDir = m_session.Workspace().GetPrjDir();
    m_session.Workspace().SetPrjDir(LoadDirOf(path));
    if (!m_session.IsBuilt())
        return false;
    const ChangeCounts before = m_compile->CountsNow();
    const bool written = WritePrj(path);
    // Without a name there is nothing to form the project's files from; a
    // source that was not written keeps the driver and special-function
    // files that belong to it.
    if (path.empty() || !written) {
        // The project stays in the directory of the file it came from.
        if (!written)
            m_session.Workspace().SetPrjDir(keptDir);
        return false;
    }
    SavePrjDriver();
    SavePrjFkt();
    m_compile->NoteSaved(before);
    return written;
}

CPrjLoad::NamedSave CPrjLoad::SavePrjUnderName(const std::string& given)
{
    NamedSave save{NamedSave::End::Refused, SourceFileFor(given, m_session.Workspace().Tags().source)};
    const auto nameOf = [](const std::string& path) { return ShownPath(fs::path(path).filename().string()); };
    const std::string other = SourceSharingCompanions(save.source);
    if (!other.empty()) {
        ShowMessage(msg::kProjektWirdNichtUnterGespeichert, nameOf(save.source), nameOf(other));
        return save;
    }
    // Asked here, not by the file dialog: the source may bear another name
    // than the one chosen there.
    if (IsFile(save.source) && !AskYesNo(msg::kDieDateiExistiertBereitsSoll, nameOf(save.source)))
        return save;
    save.end = SavePrjAs(save.source) ? NamedSave::End::Saved : NamedSave::End::Failed;
    return save;
}

bool CPrjLoad::WritePrj(const std::string& path)
{
    if (m_inWritePrj || !m_session.IsBuilt())
        return false;
    m_inWritePrj = true;
    const struct WritePrjEntry {
        bool& flag;
        ~WritePrjEntry() { flag = false; }
    } entry{m_inWritePrj};
    CPrjData& prj = *m_session.GetPrjData();
    const std::string backup = MakePrjFiles(path, m_session.Workspace().Tags()).backup;
    // A project whose source was not written stays under the file it came
    // from.
    const std::string keptPath = prj.GetPath();
    prj.SetPath(path);
    // The writer fills a temporary file; source and backup change only once
    // the new text is complete.
    CRestOrv writer(path, &m_session.Bundle(), &m_session.Workspace());
    m_saveError = 0;
    if (!LoadWriteComplete(writer)) {
        m_saveError = writer.SystemError();
        prj.SetPath(keptPath);
        return false;
    }
    // The file stays under its name while its backup is made; the new text
    // then replaces it in one step.
    LogLine(kLogDebug, "Backup %s %s", ShownPath(path).c_str(), ShownPath(backup).c_str());
    if (!writer.Finish(backup)) {
        m_saveError = writer.SystemError();
        writer.CheckError();
        prj.SetPath(keptPath);
        return false;
    }
    prj.SetModified(false);
    return true;
}

bool CPrjLoad::WriteTmpPrj()
{
    if (!m_session.IsBuilt())
        return false;
    const std::string tmp = m_session.Workspace().GetTmpFile();
    DeleteTmpPrj();
    std::error_code ec;
    fs::create_directories(fs::path(tmp).parent_path(), ec);
    CRestOrv writer(tmp, &m_session.Bundle(), &m_session.Workspace());
    if (!LoadWriteComplete(writer))
        return false;
    if (writer.Finish())
        return true;
    writer.CheckError();
    return false;
}

void CPrjLoad::DeleteTmpPrj()
{
    DeleteLogged(m_session.Workspace().GetTmpFile());
}

void CPrjLoad::ReadSafetyCopy()
{
    m_session.BeforeProjectGoes();
    const std::string tmp = m_session.Workspace().GetTmpFile();
    CParsOrvFile copy(tmp, m_session.Bundle());
    if (copy.CheckError()) {
        const uint16_t model = copy.GetModel();
        copy.EmptyProjectFor(model);
        m_session.GetPrjData()->SetSrcDevType(model);
    }
    bool stateFalse = false;
    LoadParse(tmp, true, m_session.Bundle(), FirmwareInUse(m_session), stateFalse);
}

bool CPrjLoad::PanelTypeMatches(uint16_t model) const
{
    const CPrjData& prj = *m_session.GetPrjData();
    const uint16_t devType = prj.GetDevType();
    return model == 0 || model == devType || model == FileCodeOf(devType, prj.GetVariant() != 0);
}

CPrjLoad::PanelCheck CPrjLoad::CheckPanelType(uint16_t model, bool first)
{
    if (!m_session.IsBuilt())
        return PanelCheck::Stop;
    if (!first || PanelTypeMatches(model))
        return PanelCheck::GoOn;
    CPrjData& prj = *m_session.GetPrjData();
    const PanelRow* row = FindPanel(FileCodeOf(prj.GetDevType(), prj.GetVariant() != 0));
    if (!row)
        return PanelCheck::Stop;
    const char* name = row->nameText != 0 ? ResourceTXT(row->nameText) : row->name;
    if (!AskYesNo(msg::kDatensatzWurdeNichtFuerDas, name))
        return PanelCheck::Stop;
    prj.SetModified(true);
    return PanelCheck::GoOn;
}

CPrjLoad::ReadEnd CPrjLoad::ReadPrjFile(const std::string& path, bool full)
{
    if (!m_session.IsBuilt())
        return ReadEnd::Untouched;
    CPrjData& prj = *m_session.GetPrjData();
    PrjBundle& bundle = m_session.Bundle();
    const uint16_t keptDsType = prj.GetDsType();
    const uint16_t keptModCount = prj.GetModCount();
    const uint16_t keptBundleCount = bundle.modCount;
    const std::string keptPath = prj.GetPath();
    // Without a complete safety copy a failed parse would have nothing to
    // restore, so nothing is parsed.
    if (!WriteTmpPrj()) {
        DeleteTmpPrj();
        return ReadEnd::Untouched;
    }
    ReadEnd end = ReadEnd::Untouched;
    for (int pass = 0; pass < 2; ++pass) {
        CParsOrvFile file(path, bundle);
        if (!file.CheckError())
            break;
        // The model is judged before anything is emptied, so that a refused
        // file leaves the project as it was.
        const uint16_t model = file.GetModel();
        const bool foreign = !PanelTypeMatches(model);
        if (CheckPanelType(model, pass == 0) == PanelCheck::Stop || (model != 0 && !FindPanel(model)))
            break;
        if (full) {
            file.EmptyProjectFor(model);
            prj.SetDsType(model);
        }
        // The reader converts texts and old variable names from the panel
        // the file was written for.
        prj.SetSrcDevType(model);
        bool stateFalse = false;
        // The user may stop the read of a file; the safety copy below is
        // read back whole, or nothing would be left of the project.
        const auto cancel = [](int line) { return GetUiServices().LoadCancelRequested(line); };
        // The parse empties the project and asks its questions while half of
        // it is read.
        m_session.BeforeProjectGoes();
        if (LoadParse(path, full, bundle, FirmwareInUse(m_session), stateFalse, cancel)) {
            end = ReadEnd::Read;
            // Emptying the project cleared the mark the panel question set.
            if (foreign)
                prj.SetModified(true);
        } else {
            end = ReadEnd::Restored;
            ReadSafetyCopy();
            prj.SetDsType(keptDsType);
            prj.SetModCount(keptModCount);
            prj.SetPath(keptPath);
            bundle.modCount = keptBundleCount;
        }
        if (!stateFalse)
            break;
    }
    // What an image read back stood for is gone with the project it was.
    if (end != ReadEnd::Untouched)
        m_compile->ReadBack().Forget();
    if (full && end != ReadEnd::Untouched && !prj.GetPath().empty()) {
        LoadPrjDriver();
        LoadPrjFkt();
    }
    DeleteTmpPrj();
    return end;
}

bool CPrjLoad::ReadPrj(const std::string& path, bool full)
{
    return ReadPrjFile(path, full) == ReadEnd::Read;
}

bool CPrjLoad::PrescanSelection(const std::string& path)
{
    CStartSel& sel = m_setup.StartSel();
    if (sel.GetKeepSettings()) {
        LogLine(kLogDebug, "Use Prescan:%d", 0);
        LogLine(kLogDebug, "Dont use Prescan");
        return false;
    }
    LogLine(kLogDebug, "Use Prescan:%d", 1);
    ParamLine rec;
    if (!PrescanParamLine(path, rec))
        return false;
    LogLine(kLogDebug, "Prescan %s ORV:%d SPS:%d DRV:%d DB:%d OFFS:%d LEN:%d", rec.tool.c_str(), rec.devType,
            rec.spsType, rec.drvNo, rec.db, rec.offset, rec.length);
    sel.SetOrvVals(rec.tool, rec.devType, rec.spsType, rec.drvNo, rec.db, rec.offset, rec.length);
    // The selection shows 755 as its own panel; the workspace keeps 47 with
    // the international display, as the dialog's OK hands it over.
    const HeldPanel held = HeldPanelOf(static_cast<uint16_t>(rec.devType));
    m_setup.SetPanelType(held.code);
    if (held.variant)
        m_setup.SetIntlDisplay(1);
    m_setup.SetPlcType(rec.spsType);
    m_setup.SetDrvNum(rec.drvNo);
    m_setup.SetDbNum(rec.db);
    m_setup.SetDwOffset(rec.offset);
    m_setup.SetDwLength(rec.length);
    // The bound simulation driver stands in for the PLC's, as the dialog's OK
    // binds it: the file's driver would be looked up in the simulation
    // library and not be found there.
    if (m_session.Workspace().IsSimDrvBound()) {
        m_setup.SetSimDrvBound(true);
        LogLineId(kLogErrors, msg::kSimulationstreiberBleibtGebundenSPSUnd, ShownPath(path));
    }
    const bool ok = m_setup.Startselection();
    LogLine(kLogDebug, ok ? "Startselection with Prescan OK" : "Startselection with Prescan failed");
    return true;
}

CPrjLoad::LoadOutcome CPrjLoad::LoadPrj(const std::string& path, LoadMode mode)
{
    CFrameState& frame = m_session.Frame();
    // A reload follows a write of that very file: it is the project's file
    // whatever the frame named before, also where the read leaves the
    // project untouched.
    const std::string keptPath = mode == LoadMode::Reload ? path : frame.GetPrjPath();
    LoadOutcome outcome;
    if (!m_session.IsBuilt()) {
        frame.SetPrjPath(keptPath);
        return outcome;
    }
    // Read as a source, a companion would be written over or deleted as a
    // companion of its own.
    if (HasCompanionTag(path, m_session.Workspace().Tags())) {
        ShowMessage(msg::kDateiWirdNichtAlsProjekt, ShownPath(path));
        return outcome;
    }
    // Asked first: the start selection below empties the project. A Yes
    // saves it under its own name, not over the file to be opened.
    if (mode == LoadMode::Open && AskSaveChangesAs(m_session.GetPrjData()->GetPath()) == SaveAnswer::Declined)
        return outcome;
    frame.SetPrjPath(path);
    m_session.Workspace().SetPrjDir(LoadDirOf(path));
    const bool selected = PrescanSelection(path);
    ReadEnd end = ReadEnd::Untouched;
    if (CheckPrjDriver(path) != DrvCheck::Stop)
        end = ReadPrjFile(path, true);
    if (end == ReadEnd::Read) {
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        outcome = {true, false};
    } else if (selected || end == ReadEnd::Restored) {
        // What is in memory now came from no file: show no project, so that
        // no save writes it under a file's name.
        outcome.unchanged = false;
        frame.SetPrjPath("");
        frame.SetStateFlags(frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
    } else {
        frame.SetPrjPath(keptPath);
    }
    m_setup.WriteFontFile();
    return outcome;
}

CPrjLoad::AppendEnd CPrjLoad::AppendPrj(const std::string& path)
{
    if (AskSaveChanges() == SaveAnswer::Declined)
        return AppendEnd::Refused;
    if (ReadPrjFile(path, false) == ReadEnd::Read)
        return AppendEnd::Done;
    LogLineId(kLogErrors, msg::kProjektWurdeNichtAngehaengt, ShownPath(path));
    return AppendEnd::Failed;
}

void CPrjLoad::NewPrj(bool reset)
{
    if (m_session.IsBuilt() && reset && AskSaveChanges() != SaveAnswer::Declined) {
        m_session.BeforeProjectGoes();
        m_session.Bundle().Reset();
        m_compile->ReadBack().Forget();
        // The driver's tables go too; reading its header fills them again.
        CDrvCfg& drv = *m_session.GetDrvCfg();
        const std::array<CColl*, 3> tables{drv.GetParItems(), drv.GetParItems2(), drv.GetParItems3()};
        for (CColl* table : tables) {
            table->FreeAll();
            table->Pack();
        }
        m_setup.ReadSelectedFiles();
        CPrjData& prj = *m_session.GetPrjData();
        const uint16_t devType = prj.GetDevType();
        const PanelRow* row = FindPanel(devType);
        prj.SetDsType(row && !row->variant ? FileCodeOf(devType, prj.GetVariant() != 0) : 0);
    }
    m_session.Frame().SetStateFlags(CPrjSession::kStateNewPrj);
}

void CPrjLoad::FirstLoad()
{
    CFrameState& frame = m_session.Frame();
    if (m_setup.IsInitialLoadDone())
        return;
    m_setup.SetInitialLoadDone(true);
    const std::string path = m_session.Workspace().GetPrjFile();
    if (!IsFile(path)) {
        frame.SetPrjPath("");
        LogLine(kLogDebug, "Not a valid path for last project in ORVPRO.INI");
        // A last project that is gone is named: the empty window says why.
        if (!path.empty())
            LogLineId(kLogErrors, msg::kDateiKannNichtGeoeffnetWerden, ShownPath(path));
        return;
    }
    if (HasCompanionTag(path, m_session.Workspace().Tags())) {
        frame.SetPrjPath("");
        LogLineId(kLogErrors, msg::kDateiWirdNichtAlsProjekt, ShownPath(path));
        return;
    }
    LogLine(kLogDebug, "Initial load -> try to load %s", ShownPath(path).c_str());
    if (CheckPrjDriver(path) == DrvCheck::Stop)
        return;
    frame.SetPrjPath(path);
    const bool read = ReadPrj(path, true);
    m_setup.WriteFontFile();
    if (read) {
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        return;
    }
    // The last project did not read: nothing may be saved under its name.
    frame.SetPrjPath("");
    frame.SetStateFlags(frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
}

} // namespace orv
