// Moves the project between its source files and memory: the parameter line's
// prescan, open, append, save with backup, new, and the first load of the last
// project. Nothing here leaves a project shown under a file it did not come from.
#include "workspace/project/PrjLoad.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/Coll.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/UiServices.h"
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
#include "workspace/project/PrjMgr.h"
#include "workspace/startsel/StartSel.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The prescan reads the first lines only, each up to 255 characters.
constexpr int kLoadPrescanLines = 100;
constexpr size_t kLoadPrescanLineBuffer = 256;

bool LoadBeginsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A decimal number as atoi reads it, held within 32 bits.
int32_t LoadNumber(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The five keys of a complete parameter line, in this order; false when one
// is missing.
bool LoadPrescanKeys(const char* line, CPrjLoad::PrescanRecord& record)
{
    const std::array<std::pair<const char*, int32_t*>, 5> keys{{{"DRV=", &record.drvNo},
                                                                 {"SPS=", &record.spsType},
                                                                 {"DB=", &record.db},
                                                                 {"OFFS=", &record.offset},
                                                                 {"LEN=", &record.length}}};
    for (const auto& [key, value] : keys) {
        const char* at = std::strstr(line, key);
        if (!at)
            return false;
        *value = LoadNumber(at + std::strlen(key));
    }
    return true;
}

// Directory part with its separator; empty without one.
std::string LoadDirOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Opens, checks and parses a source into the bundle. stateFalse: the parser's
// state test failed afterwards, so the read is tried once more. Without a
// cancel function the read cannot be stopped.
bool LoadParse(const std::string& path, bool full, const PrjBundle& bundle, bool& stateFalse,
               ParseCancelFn cancel = {})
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

CPrjLoad::CPrjLoad(CPrjMgr& session) : m_session(session)
{
}

int32_t CPrjLoad::PanelTypeOfId(std::string_view line)
{
    // A source header opens with the panel's keyword; the name before its
    // "_PARAMETER" names the panel.
    for (const PanelRow& row : PanelRows()) {
        const std::string_view keyword(row.sourceKeyword);
        if (LoadBeginsWith(line, keyword.substr(0, keyword.find('_'))))
            return row.code;
    }
    // Panels this program does not build for, known so that their projects
    // are refused by name.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 2> kForeignIds{{{"ORV724", 1724},
                                                                                      {"ORV753", 1753}}};
    for (const auto& [id, code] : kForeignIds)
        if (LoadBeginsWith(line, id))
            return code;
    return 0;
}

bool CPrjLoad::Prescan(const std::string& path, PrescanRecord& record)
{
    // Read only: an installed sample is read-only and must still be
    // prescanned.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    bool complete = false;
    char buffer[kLoadPrescanLineBuffer];
    for (int n = 0; n < kLoadPrescanLines && std::fgets(buffer, sizeof buffer, file.get()); ++n) {
        const std::string_view line(buffer);
        if (line.find("_PARAMETER") == std::string_view::npos)
            continue;
        // Only the last qualifying line counts: a line of another tool
        // names no PLC and no driver.
        if (LoadBeginsWith(line, "TEQ")) {
            record = PrescanRecord{"TQW"};
            complete = false;
        } else if (LoadBeginsWith(line, "ORV") && line.find("ORVWIN") != std::string_view::npos) {
            record = PrescanRecord{"ORVWIN"};
            record.devType = PanelTypeOfId(line);
            complete = false;
        } else if (LoadBeginsWith(line, "ORV")) {
            // An incomplete line ends the scan; an earlier complete line
            // keeps its values.
            PrescanRecord next{"ORVPRO"};
            if (!LoadPrescanKeys(buffer, next))
                break;
            next.devType = PanelTypeOfId(line);
            record = next;
            complete = true;
        }
    }
    return complete;
}

uint32_t CPrjLoad::ChangeReason() const
{
    const CDrvCfg& drv = *m_session.GetDrvCfg();
    const CFktCfg& fkt = *m_session.GetFktCfg();
    // A read-back is on no disk until it is saved.
    const bool prjChanged = m_session.GetPrjData()->GetModCount() != 0 || m_session.Compiler().ReadBack().Unsaved();
    const int mask = (prjChanged ? 1 : 0) | (drv.GetModCount() != 0 ? 2 : 0) |
                     (fkt.IsUsed() && fkt.GetModCount() != 0 ? 4 : 0);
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

int CPrjLoad::AskSaveChanges()
{
    if (!m_session.IsBuilt())
        return kAskDeclined;
    const uint32_t reason = ChangeReason();
    if (reason == 0)
        return kAskUnchanged;
    if (!AskYesNo(msg::kSollZuerstGespeichertWerden, LoadLangString(reason)))
        return kAskDeclined;
    // A save that failed must stop the command as a No does: what follows
    // would empty or replace the unsaved project.
    return SavePrj() ? kAskSaved : kAskDeclined;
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
        return SavePrj();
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
    const std::string keptDir = m_session.GetPrjDir();
    m_session.SetPrjDir(LoadDirOf(path));
    if (!m_session.IsBuilt())
        return false;
    const ChangeCounts before = m_session.Compiler().CountsNow();
    const bool written = WritePrj(path);
    // Without a name there is nothing to form the project's files from; a
    // source that was not written keeps the driver and special-function
    // files that belong to it.
    if (path.empty() || !written) {
        // The project stays in the directory of the file it came from.
        if (!written)
            m_session.SetPrjDir(keptDir);
        return false;
    }
    SavePrjDriver();
    SavePrjFkt();
    m_session.Compiler().NoteSaved(before);
    return written;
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
    const fs::path src(path);
    const std::string& backupTag = m_session.Workspace().Tags().backup;
    const std::string backup = (src.parent_path() / (src.stem().string() + "." + backupTag)).string();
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
    LogLine(kLogDebug, "Backup %s %s", path.c_str(), backup.c_str());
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
    const std::string tmp = m_session.GetTmpFile();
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
    CPrjMgr::DeleteLogged(m_session.GetTmpFile());
}

void CPrjLoad::ReadSafetyCopy()
{
    m_session.BeforeProjectGoes();
    const std::string tmp = m_session.GetTmpFile();
    CParsOrvFile copy(tmp, m_session.Bundle());
    if (copy.CheckError())
        m_session.GetPrjData()->SetSrcDevType(copy.GetModel(true));
    bool stateFalse = false;
    LoadParse(tmp, true, m_session.Bundle(), stateFalse);
}

bool CPrjLoad::PanelTypeMatches(uint16_t model) const
{
    const CPrjData& prj = *m_session.GetPrjData();
    const uint16_t devType = prj.GetDevType();
    return model == 0 || model == devType || model == FileCodeOf(devType, prj.GetVariant() != 0);
}

int CPrjLoad::CheckPanelType(uint16_t model, bool first)
{
    if (!m_session.IsBuilt())
        return kPanelStop;
    if (!first || PanelTypeMatches(model))
        return kPanelGoOn;
    CPrjData& prj = *m_session.GetPrjData();
    const PanelRow* row = FindPanel(FileCodeOf(prj.GetDevType(), prj.GetVariant() != 0));
    if (!row)
        return kPanelStop;
    const char* name = row->nameText != 0 ? ResourceTXT(row->nameText) : row->name;
    if (!AskYesNo(msg::kDatensatzWurdeNichtFuerDas, name))
        return kPanelStop;
    prj.SetModified(true);
    return kPanelGoOn;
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
        const uint16_t model = file.GetModel(false);
        const bool foreign = !PanelTypeMatches(model);
        if (CheckPanelType(model, pass == 0) == kPanelStop || (model != 0 && !FindPanel(model)))
            break;
        if (full) {
            file.GetModel(true);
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
        if (LoadParse(path, full, bundle, stateFalse, cancel)) {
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
        m_session.Compiler().ReadBack().Forget();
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
    CStartSel& sel = m_session.StartSel();
    if (sel.GetKeepSettings()) {
        LogLine(kLogDebug, "Use Prescan:%d", 0);
        LogLine(kLogDebug, "Dont use Prescan");
        return false;
    }
    LogLine(kLogDebug, "Use Prescan:%d", 1);
    PrescanRecord rec;
    if (!Prescan(path, rec))
        return false;
    LogLine(kLogDebug, "Prescan %s ORV:%d SPS:%d DRV:%d DB:%d OFFS:%d LEN:%d", rec.tool.c_str(), rec.devType,
            rec.spsType, rec.drvNo, rec.db, rec.offset, rec.length);
    sel.SetOrvVals(rec.tool, rec.devType, rec.spsType, rec.drvNo, rec.db, rec.offset, rec.length);
    // The selection shows 755 as its own panel; the workspace keeps 47 with
    // the international display, as the dialog's OK hands it over.
    const HeldPanel held = HeldPanelOf(static_cast<uint16_t>(rec.devType));
    m_session.SetPanelType(held.code);
    if (held.variant)
        m_session.SetIntlDisplay(1);
    m_session.SetPlcType(rec.spsType);
    m_session.SetDrvNum(rec.drvNo);
    m_session.SetDbNum(rec.db);
    m_session.SetDwOffset(rec.offset);
    m_session.SetDwLength(rec.length);
    // The bound simulation driver stands in for the PLC's, as the dialog's OK
    // binds it: the file's driver would be looked up in the simulation
    // library and not be found there.
    if (m_session.IsSimDrvBound()) {
        m_session.SetSimDrvBound(true);
        LogLineId(kLogErrors, msg::kSimulationstreiberBleibtGebundenSPSUnd, path);
    }
    const bool ok = m_session.Startselection();
    LogLine(kLogDebug, ok ? "Startselection with Prescan OK" : "Startselection with Prescan failed");
    return true;
}

CPrjLoad::LoadOutcome CPrjLoad::LoadPrj(const std::string& path, LoadMode mode)
{
    CFrameState& frame = m_session.Frame();
    LoadOutcome outcome;
    if (!m_session.IsBuilt())
        return outcome;
    const std::string entryPath = frame.GetPrjPath();
    if (mode == LoadMode::Open) {
        // Asked first: the start selection below empties the project. A Yes
        // saves it under its own name, not over the file to be opened.
        frame.SetPrjPath(m_session.GetPrjData()->GetPath());
        const int answer = AskSaveChanges();
        frame.SetPrjPath(entryPath);
        if (answer == kAskDeclined)
            return outcome;
    }
    frame.SetPrjPath(path);
    m_session.SetPrjDir(LoadDirOf(path));
    const bool selected = PrescanSelection(path);
    ReadEnd end = ReadEnd::Untouched;
    if (CheckPrjDriver(path) != kDrvStop)
        end = ReadPrjFile(path, true);
    if (end == ReadEnd::Read) {
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        outcome = {1, false};
    } else if (selected || end == ReadEnd::Restored) {
        // What is in memory now came from no file: show no project, so that
        // no save writes it under a file's name.
        outcome.unchanged = false;
        frame.SetPrjPath("");
        frame.SetStateFlags(frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
    } else {
        frame.SetPrjPath(entryPath);
    }
    m_session.WriteFontFile();
    return outcome;
}

int CPrjLoad::AppendPrj(const std::string& path)
{
    if (AskSaveChanges() == kAskDeclined)
        return kAppendRefused;
    if (ReadPrjFile(path, false) == ReadEnd::Read)
        return kAppendDone;
    LogLineId(kLogErrors, msg::kProjektWurdeNichtAngehaengt, path);
    return kAppendFailed;
}

int CPrjLoad::NewPrj(bool reset)
{
    if (m_session.IsBuilt() && reset && AskSaveChanges() != kAskDeclined) {
        m_session.BeforeProjectGoes();
        m_session.Bundle().Reset();
        m_session.Compiler().ReadBack().Forget();
        // The driver's tables go too; reading its header fills them again.
        CDrvCfg& drv = *m_session.GetDrvCfg();
        const std::array<CColl*, 3> tables{drv.GetParItems(), drv.GetParItems2(), drv.GetParItems3()};
        for (CColl* table : tables) {
            table->FreeAll();
            table->Pack();
        }
        m_session.ReadSelectedFiles();
        CPrjData& prj = *m_session.GetPrjData();
        const uint16_t devType = prj.GetDevType();
        const PanelRow* row = FindPanel(devType);
        prj.SetDsType(row && !row->variant ? FileCodeOf(devType, prj.GetVariant() != 0) : 0);
    }
    m_session.Frame().SetStateFlags(CPrjMgr::kStateNewPrj);
    return 0;
}

void CPrjLoad::FirstLoad()
{
    CFrameState& frame = m_session.Frame();
    if (m_session.IsInitialLoadDone())
        return;
    m_session.SetInitialLoadDone(true);
    const std::string path = m_session.GetPrjFile();
    if (!CPrjMgr::IsFile(path)) {
        frame.SetPrjPath("");
        LogLine(kLogDebug, "Not a valid path for last project in ORVPRO.INI");
        // A last project that is gone is named: the empty window says why.
        if (!path.empty())
            LogLineId(kLogErrors, msg::kDateiKannNichtGeoeffnetWerden, path);
        return;
    }
    LogLine(kLogDebug, "Initial load -> try to load %s", path.c_str());
    if (CheckPrjDriver(path) == kDrvStop)
        return;
    frame.SetPrjPath(path);
    const bool read = ReadPrj(path, true);
    m_session.WriteFontFile();
    if (read) {
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        return;
    }
    // The last project did not read: nothing may be saved under its name.
    frame.SetPrjPath("");
    frame.SetStateFlags(frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
}

} // namespace orv
