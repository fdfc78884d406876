// The program's set-up: the panel fonts, the tool configuration file, the
// start selection that binds the program to one panel, PLC and driver,
// checked against the installed files, and the first load after it.
#include "workspace/project/PrjSetup.h"

#include "image/drv/DrvFile.h"
#include "image/drv/FktFile.h"
#include "image/firmware/Firmware.h"
#include "image/firmware/Firmware118.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FileUtils.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/CharSet.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/Fon.h"
#include "model/project/FonLoader.h"
#include "model/project/FrmCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "platform/FileLookup.h"
#include "platform/ProgramDirs.h"
#include "source/config/CfgReader.h"
#include "source/config/CfgSearch.h"
#include "source/config/CfgWriter.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjSession.h"
#include "workspace/startsel/StartSel.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The simulation driver's fixed driver number and PLC type.
constexpr uint16_t kSetupSimDrvNo = 78;
constexpr uint16_t kSetupSimSpsType = 49;
// The copy kept of a tool configuration file that is rewritten whole.
constexpr const char* kSetupIniBackup = "ORVPRO.IN$";

std::string SetupNamePart(const std::string& name)
{
    return fs::path(name).filename().string();
}

// The file below dir as it exists on disk, else as named.
std::string SetupLocate(const std::string& dir, const std::string& name)
{
    if (auto found = orv::FindPathNoCase(dir, name))
        return *found;
    return dir + name;
}

// The simulation driver of a panel type, with its log line; null where there
// is none.
struct SetupSimDrv {
    const char* logLine;
    const char* file;
};

const SetupSimDrv* SetupSimDrvOf(uint16_t devType)
{
    static constexpr SetupSimDrv kMini{"Simulationdrv for MINI", "SIMMINI.DRV"};
    static constexpr SetupSimDrv k473{"Simulationdrv for ORV473pe", "SIM473pe.DRV"};
    static constexpr SetupSimDrv kMidi{"Simulationdrv for MIDI", "SIMMIDI.DRV"};
    const PanelRow* row = FindPanel(devType);
    switch (row ? row->simDriver : SimDriver::None) {
    case SimDriver::Mini:
        return &kMini;
    case SimDriver::Pe473:
        return &k473;
    case SimDriver::Midi:
        return &kMidi;
    case SimDriver::None:
        break;
    }
    return nullptr;
}

// Opens the library, finds the configured driver and reads its header; false
// when the library's error check failed (it has shown its message).
template <class Lib>
bool SetupReadLibDriver(const std::string& path, PrjBundle& bundle)
{
    Lib lib(path, bundle);
    // A failed find leaves its error in the library, which the check shows.
    static_cast<void>(lib.Find());
    if (!lib.CheckError())
        return false;
    lib.ReadHeader();
    lib.CheckError();
    return true;
}

template <class Reader>
bool SetupReadStdFkt(const std::string& path, PrjBundle& bundle, ErrorSlot& error)
{
    Reader reader(path, bundle);
    if (!reader.CheckError()) {
        SetCommandError(error, CPrjSetup::kErrFktFile);
        return false;
    }
    if (!reader.IsStandard()) {
        SetCommandError(error, CPrjSetup::kErrFktFile);
        ShowMessage(msg::kDateiIstBeschaedigt, ShownPath(SetupNamePart(path)));
        return false;
    }
    reader.ReadHeader();
    return reader.GetError() == 0;
}

} // namespace

CPrjSetup::CPrjSetup(CPrjSession& session, CStartSel& startSel)
    : m_session(session), m_ws(session.Workspace()), m_bundle(session.Bundle()), m_startSel(startSel)
{
    m_ws.SetPrjDir(SetupLocate(m_ws.GetStateDir(), "DATA") + "/");
}

CPrjSetup::~CPrjSetup()
{
    // The frame lets go of what is freed here before anything goes.
    CFrameState& frame = m_session.Frame();
    for (int family = 1; family <= 3; ++family)
        if (frame.GetFon(family) == m_fons[static_cast<size_t>(family - 1)].get())
            frame.SetFon(family, nullptr);
    if (m_startSel.GetTarget() == this)
        m_startSel.SetTarget(nullptr);
}

bool CPrjSetup::CheckCfgFiles() const
{
    const std::string cfg = m_ws.GetCfgFile();
    if (!IsFile(cfg)) {
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(cfg));
        return false;
    }
    // The installed file seeds a state directory that has none.
    orv::CopyIfMissing(m_ws.GetProgramDir(), m_ws.GetStateDir(), "CFG/ORV/ORVPRO.INI");
    const std::string ini = m_ws.GetIniFile();
    if (!IsFile(ini)) {
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(ini));
        return false;
    }
    return true;
}

void CPrjSetup::SetSimDrvBound(bool bound)
{
    m_ws.SetSimDrvBound(bound);
    if (!bound)
        return;
    // A choice the binding already replaced keeps the project's own values.
    if (m_choice.drvNo != kSetupSimDrvNo || m_choice.spsType != kSetupSimSpsType)
        m_ws.SetOwnPlc({m_choice.spsType, m_choice.drvNo});
    m_choice.drvNo = kSetupSimDrvNo;
    m_choice.spsType = kSetupSimSpsType;
    LogLine(kLogErrors, "Simulationstreiber wird an Projekt gebunden");
}

StepResult CPrjSetup::Init()
{
    if (m_session.IsBuilt())
        return StepResult::Done;
    m_ws.Env().printerHeadline.clear();
    if (!LoadFonts())
        return StepResult::Failed;
    if (!CheckCfgFiles()) {
        ShowInternalError(msg::kInternalError, "Configfiles not found");
        m_session.DestroyBundle();
        return StepResult::Failed;
    }
    m_session.BuildBundle();
    ReadToolCfg();
    // A panel kept with the international variant is named by its own code in
    // the start selection.
    const bool variant = HasVariant(m_choice.devType) && m_session.GetPrjData()->GetVariant() != 0;
    if (variant)
        m_intl = true;
    m_startSel.SetTarget(this);
    m_startSel.SetOrvVals("ORVPRO", FileCodeOf(m_choice.devType, variant), m_choice.spsType, m_choice.drvNo,
                          m_choice.db, m_choice.offset, m_choice.length);
    const bool ok = Startselection();
    LogLine(kLogDebug, ok ? "Startselection OK" : "Startselection failed");
    return StepResult::Done;
}

bool CPrjSetup::LoadFonts()
{
    // The character set comes first: the fonts fill its glyph buffers.
    CCharSet& charSet = m_session.BuildCharSet();
    for (size_t i = 0; i < m_fons.size(); ++i)
        if (!m_fons[i])
            m_fons[i] = std::make_unique<CFon>(static_cast<uint8_t>(i + 1));
    std::string failed;
    const bool loaded = LoadPanelFonts(m_ws.GetCfgDir(), *m_fons[0], *m_fons[1], *m_fons[2], charSet, failed);
    // The frame holds only fonts that loaded.
    for (size_t i = 0; i < m_fons.size(); ++i)
        m_session.Frame().SetFon(static_cast<int>(i + 1), m_fons[i]->HasFont() ? m_fons[i].get() : nullptr);
    if (loaded)
        return true;
    ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(failed));
    m_session.DestroyBundle();
    return false;
}

void CPrjSetup::ReadToolCfg()
{
    CCfgReader reader(m_ws, m_bundle);
    if (reader.GetError() == 0)
        reader.ReadEnvironment();
    if (reader.GetError() == 0)
        reader.ReadConfiguration(m_choice);
    if (reader.GetError() != 0)
        m_cfgUnreadable = true;
}

bool CPrjSetup::Startselection()
{
    if (!m_session.IsBuilt())
        return false;
    // The selection's steps empty the project's root.
    m_session.BeforeProjectGoes();
    LogLine(kLogDebug, "Startselection: ORV:%d SPS:%d DRV:%d Offs:%d Len:%d DB:%d", m_choice.devType, m_choice.spsType,
            m_choice.drvNo, m_choice.offset, m_choice.length, m_choice.db);
    LogLine(kLogDebug, "Font:%s", m_startSel.IsValid() ? m_startSel.GetFntNam().c_str() : "");
    m_abort = kAbortNone;
    m_session.GetPrjData()->SetVariant(m_intl ? 1 : 0);
    LogLine(kLogDebug, m_intl ? "International Display" : "Normal Display");
    ChooseSimDriver();
    RewriteConfiguration();
    m_session.GetCharSet()->SetDevType(m_choice.devType);
    if (Aborted())
        return false;
    m_session.GetPrjData()->SetDevType(m_choice.devType);
    // The second SelDevType empties the root once more after the driver and
    // special-function files were read; the second SelFormFile fills the
    // emptied firmware configuration again.
    const auto steps = {&CPrjSetup::SelFormFile, &CPrjSetup::SelDevType, &CPrjSetup::SelSpsPar,  &CPrjSetup::SelDrvFile,
                        &CPrjSetup::SelFktFile,  &CPrjSetup::SelDevType, &CPrjSetup::SelFormFile};
    for (const auto step : steps) {
        (this->*step)();
        if (Aborted())
            return false;
    }
    {
        CCfgSearch search(m_ws, m_bundle);
        if (search.GetError() == 0)
            search.LoadCombination(m_choice.devType, m_choice.spsType, m_choice.drvNo);
        if (search.GetError() != 0) {
            // Without its box the user would not learn why the selection
            // did not apply.
            static_cast<void>(search.CheckError());
            m_abort = kAbortCombination;
        }
    }
    if (Aborted())
        return false;
    ReadCfgSections();
    if (Aborted())
        return false;
    m_load->FirstLoad();
    return true;
}

void CPrjSetup::ChooseSimDriver()
{
    if (!m_ws.IsSimDrvBound()) {
        m_ws.SetDrvOverride(m_ws.GetDrvOverrideName(), false);
        return;
    }
    const uint16_t devType = FileCodeOf(m_choice.devType, m_intl);
    const SetupSimDrv* sim = SetupSimDrvOf(devType);
    if (!sim) {
        // Going on with the driver of another panel would read it with the
        // wrong family's reader.
        ShowMessage(msg::kInternalError, "This Simulation Driver is not available");
        m_abort = kAbortDriver;
        return;
    }
    LogLine(kLogDebug, "%s", sim->logLine);
    m_ws.SetDrvOverride(sim->file, true);
}

void CPrjSetup::RewriteConfiguration()
{
    if (m_ws.IsSimDrvBound() || m_cfgUnreadable)
        return;
    CCfgWriter writer(m_ws, m_bundle);
    if (writer.ReportError()) {
        writer.SaveConfiguration(m_choice);
        writer.ReportError();
    }
}

void CPrjSetup::ReadCfgSections()
{
    if (!m_cfgUnreadable) {
        CCfgReader reader(m_ws, m_bundle);
        std::string descr;
        if (reader.GetError() == 0 && reader.ReadDescription(descr))
            m_session.GetPrjData()->SetDefDescr(descr);
        if (reader.GetError() == 0)
            reader.ReadSimulation();
        if (reader.GetError() != 0)
            m_cfgUnreadable = true;
    }
    if (!m_cfgUnreadable)
        return;
    const std::string ini = m_ws.GetIniFile();
    if (IsFile(ini)) {
        // A whole new file drops every other panel's simulation words and any
        // unknown key: the old one stays beside it.
        const std::string backup = (fs::path(ini).parent_path() / kSetupIniBackup).string();
        std::error_code ec;
        fs::copy_file(ini, backup, fs::copy_options::overwrite_existing, ec);
        LogLine(kLogErrors, "%s rewritten, the previous file kept as %s", ShownPath(ini).c_str(),
                ShownPath(backup).c_str());
    }
    {
        CCfgWriter writer(m_ws, m_bundle);
        if (writer.ReportError()) {
            writer.SaveAll(m_choice);
            if (writer.ReportError())
                m_cfgUnreadable = false;
        }
    }
    CCfgReader reader(m_ws, m_bundle);
    if (reader.GetError() == 0)
        reader.ReadSimulation();
}

std::string CPrjSetup::CfgDirFile(const std::string& name) const
{
    return SetupLocate(m_ws.GetCfgDir(), SetupNamePart(name));
}

void CPrjSetup::SelFormFile()
{
    m_session.GetFrmCfg()->Clear();
    const PanelRow* row = FindPanel(m_choice.devType);
    if (!row || !row->frmFile)
        return;
    const std::string path = CfgDirFile(m_session.GetFrmCfg()->FrmFileName());
    m_ws.SetFormFile(path);
    const bool exists = IsFile(path);
    if (exists) {
        if (row->family == Family::F118) {
            CFirmware118 fw(path, m_bundle);
            fw.ReadId();
            fw.ReadDate();
            return;
        }
        CFirmware fw(path, m_bundle);
        if (fw.NameMatches() && fw.IsValid()) {
            fw.ReadId();
            fw.ReadDate();
            if (fw.GetError() == 0)
                return;
        }
    }
    if (exists)
        ShowMessage(msg::kFirmwaredateiIstBeschaedigt, ShownPath(SetupNamePart(path)));
    else
        ShowMessage(msg::kFirmwaredateiKannNichtGeoeffnetWerden, ShownPath(SetupNamePart(path)));
    m_abort = kAbortForm;
}

void CPrjSetup::SelDevType()
{
    const uint16_t devType = m_choice.devType;
    m_session.GetPrjData()->SetDevType(devType);
    const PanelRow* row = FindPanel(devType);
    uint16_t dsType = row && !row->variant ? devType : 0;
    if (m_session.GetPrjData()->GetVariant() && HasVariant(devType))
        dsType = FileCodeOf(devType, true);
    m_session.GetPrjData()->SetDsType(dsType);
    m_session.GetPrjData()->Clear();
}

void CPrjSetup::SelSpsPar()
{
    m_session.GetSpsPar()->SetSpsType(m_choice.spsType);
    m_session.GetSpsPar()->SetOffset(m_choice.offset);
    m_session.GetSpsPar()->SetLength(m_choice.length);
    m_session.GetSpsPar()->SetDataBlock(m_choice.db);
    m_session.GetSpsPar()->ClearItems();
}

void CPrjSetup::SelDrvFile()
{
    m_session.GetDrvCfg()->SetDrvNo(m_choice.drvNo);
    m_session.GetDrvCfg()->Clear();
    const uint16_t devType = m_choice.devType;
    const std::string name = SetupNamePart(m_session.GetDrvCfg()->DrvLibName(devType));
    if (name.empty())
        return;
    const std::string path = CfgDirFile(name);
    m_ws.SetDrvFile(path);
    if (!IsFile(path)) {
        ShowMessage(msg::kTreiberBibliothekKonnteNichtGeoeffnet, ShownPath(name));
        m_abort = kAbortDriver;
        return;
    }
    const PanelRow* row = FindPanel(devType);
    if (!row)
        return;
    if (DrvFamilyOf(row->family) == DrvFamily::F043) {
        if (!SetupReadLibDriver<CDrvLib043>(path, m_bundle))
            m_abort = kAbortDriver;
    } else {
        // A 706 family library without the driver stops nothing.
        SetupReadLibDriver<CDrvLib706>(path, m_bundle);
    }
}

void CPrjSetup::SelFktFile()
{
    m_session.GetFktCfg()->Clear();
    // A panel without a standard file leaves the project without one, not
    // with the mark of the panel chosen before.
    m_session.GetFktCfg()->SetUsed(false);
    const PanelRow* row = FindPanel(m_choice.devType);
    if (!row || row->fktGroup == FktGroup::None)
        return;
    const int group = static_cast<int>(row->fktGroup);
    const std::string path = m_ws.GetStdFktPath(group);
    if (path.empty())
        return;
    if (!IsFile(path)) {
        SetCommandError(m_session.Error(), kErrFktFile);
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(SetupNamePart(path)));
        return;
    }
    bool read = false;
    switch (row->fktGroup) {
    case FktGroup::P014:
        read = SetupReadStdFkt<CFktFile014>(path, m_bundle, m_session.Error());
        break;
    case FktGroup::P043:
        read = SetupReadStdFkt<CFktFile043>(path, m_bundle, m_session.Error());
        break;
    case FktGroup::P047:
        read = SetupReadStdFkt<CFktFile047>(path, m_bundle, m_session.Error());
        break;
    case FktGroup::P706:
        read = SetupReadStdFkt<CFktFile706>(path, m_bundle, m_session.Error());
        break;
    case FktGroup::None:
        break;
    }
    if (read)
        m_session.GetFktCfg()->SetUsed(true);
}

void CPrjSetup::ReadSelectedFiles()
{
    SelDrvFile();
    SelFktFile();
}

void CPrjSetup::SaveCfg()
{
    if (!m_session.IsBuilt())
        return;
    if (!m_session.GetPrjData()->GetPath().empty())
        m_ws.SetPrjFile(m_session.GetPrjData()->GetPath());
    if (m_ws.IsSimDrvBound())
        return;
    CCfgWriter writer(m_ws, m_bundle);
    if (writer.ReportError()) {
        // A run that loaded no project keeps the last one for the next start.
        writer.SaveEnvironment(true);
        writer.ReportError();
    }
}

void CPrjSetup::LogFirmware() const
{
    if (!m_session.GetFrmCfg())
        return;
    const CFrmCfg& frm = *m_session.GetFrmCfg();
    LogLine(kLogInfo, "%s %s %s %s %s", frm.FrmFileName().c_str(), LoadLangString(msg::kVersion),
            frm.GetVersion().c_str(), LoadLangString(msg::kVom), frm.GetName().c_str());
}

bool CPrjSetup::WriteFontFile()
{
    if (!m_session.IsBuilt())
        return false;
    // By the font name itself: the family number takes any other name for
    // "alt", and such a device has no panel font to write.
    static constexpr std::array<std::pair<const char*, const char*>, 3> kFiles = {
        {{"alt", "TM~ALT.FON"}, {"706", "TM~706.FON"}, {"int", "TM~INT.FON"}}};
    const std::string font = m_startSel.IsValid() ? m_startSel.GetFntNam() : std::string();
    bool written = true;
    for (size_t i = 0; i < kFiles.size(); ++i) {
        if (font != kFiles[i].first)
            continue;
        const std::string dir = m_ws.GetStateDir() + "CFG/ORV/";
        std::error_code ec;
        fs::create_directories(dir, ec);
        // The font logs why it could not write; a caller must not take the
        // screen font for the edited one.
        written = m_fons[i]->Save(SetupLocate(dir, kFiles[i].second)) && written;
        LogLine(kLogDebug, "WriteFontdatei %s", kFiles[i].second);
    }
    m_session.Frame().LoadFonOfDevice();
    return written;
}

} // namespace orv
