// The compile service over the project session: the panel images of the
// project's family, the memory report that follows, and the decision whether
// an image must be compiled again.
#include "workspace/project/PrjCompile.h"

#include "image/codec/BeReader.h"
#include "image/codec/ImgLayout.h"
#include "image/codec/ReadWhole.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FileUtils.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/PrjFiles.h"
#include "model/core/XFile.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/FrmCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjSession.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The firmware configuration's id field of an image, its NUL included.
constexpr size_t kCompileFwIdBytes = 9;
uint32_t CompileFileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec || !fs::is_regular_file(path, ec) ? 0 : static_cast<uint32_t>(size);
}

// One line of the compile report: a label, two counts, the unit.
struct CompileReportRow {
    uint32_t label;
    uint16_t CMemInfo::Counts::*first;
    uint16_t CMemInfo::Counts::*second;
    uint32_t unit;
};

constexpr std::array<CompileReportRow, 11> kCompileReportRows{{
    {msg::kVariable_15003, &CMemInfo::Counts::vars, &CMemInfo::Counts::varTexts, msg::kAuspraegungen},
    {msg::kBedientexte_15005, &CMemInfo::Counts::opTexts, &CMemInfo::Counts::opRows, msg::kZeilen},
    {msg::kMeldetexte_15006, &CMemInfo::Counts::msgTexts, &CMemInfo::Counts::msgRows, msg::kZeilen},
    {msg::kHistorytexte_15008, &CMemInfo::Counts::histTexts, &CMemInfo::Counts::histRows, msg::kZeilen},
    {msg::kHilfstexte_15009, &CMemInfo::Counts::hlpTexts, &CMemInfo::Counts::hlpRows, msg::kZeilen},
    {msg::kRezepttexte_15007, &CMemInfo::Counts::rcpTexts, &CMemInfo::Counts::rcpRows, msg::kZeilen},
    {msg::kBediendruckertexte_15010, &CMemInfo::Counts::opPrnTexts, &CMemInfo::Counts::opPrnRows, msg::kZeilen},
    {msg::kMeldedruckertexte_15011, &CMemInfo::Counts::msgPrnTexts, &CMemInfo::Counts::msgPrnRows, msg::kZeilen},
    {msg::kMenues_15013, &CMemInfo::Counts::menus, &CMemInfo::Counts::menuNodes, msg::kKnoten},
    {msg::kZeitschaltuhren, &CMemInfo::Counts::timeSwitches, &CMemInfo::Counts::timeValues, msg::kNocken},
    {msg::kSoftkeys_15017, &CMemInfo::Counts::skTexts, &CMemInfo::Counts::skActions, msg::kAktionen},
}};

} // namespace

CPrjCompile::CPrjCompile(CPrjSession& session, CPrjLoad& load) : m_session(session), m_load(load) {}

void CPrjCompile::ResetMemInfo()
{
    CMemInfo& info = m_session.Workspace().MemInfo();
    info.Init();
    if (!m_session.IsBuilt())
        return;
    const uint16_t devType = m_session.GetPrjData()->GetDevType();
    info.devType = devType;
    const PanelRow* row = FindPanel(devType);
    if (row) {
        const PanelMemory memory =
            PanelMemoryOf(*row, m_session.GetPrjData()->GetDataSize() == 1, m_session.GetPrjData()->GetRcpSize() != 0);
        info.freeData = memory.data;
        info.freeRecipe = memory.recipe;
    }
    m_fktInUse = m_session.GetFktCfg()->IsUsed() != 0;
    if (row && row->family != Family::F706) {
        uint32_t reserve = CompileFileSize(m_session.GetDrvCfg()->GetDrvPath());
        if (m_fktInUse)
            reserve += CompileFileSize(m_session.GetFktCfg()->GetPath());
        m_session.Workspace().SetDrvFktReserve(reserve);
    }
}

bool CPrjCompile::SaveBeforeCompile()
{
    return SaveFirst(false);
}

bool CPrjCompile::SaveFirst(bool readBackCounts)
{
    if (!m_session.IsBuilt())
        return false;
    const bool changed = m_session.Bundle().modCount != 0 || m_session.GetPrjData()->GetModCount() != 0 ||
                         m_session.GetDrvCfg()->GetModCount() != 0 ||
                         (m_session.GetFktCfg()->IsUsed() && m_session.GetFktCfg()->GetModCount() != 0) ||
                         (readBackCounts && m_readBack.Unsaved());
    if (!changed) {
        // Without a path the driver file would be ".DRV" in the current
        // directory.
        if (m_session.GetDrvCfg()->GetFlag(CDrvCfg::kFlagXref) && !m_session.GetPrjData()->GetPath().empty())
            m_load.SavePrjDriver();
        return true;
    }
    if (!AskYesNo(msg::kDatensatzWirdNunZunaechstGespeichert))
        return false;
    m_load.SavePrj();
    return !m_session.GetPrjData()->GetPath().empty();
}

CompileJob CPrjCompile::MakeJob(const std::string& image, const std::string& drvPath, const std::string& fktPath)
{
    const PanelRow* row = FindPanel(m_session.GetPrjData()->GetDevType());
    const uint32_t reserve = m_session.Workspace().GetDrvFktReserve();
    // Nothing is appended to a 118 family image: a driver path would only
    // fail the compile when the file is missing.
    if (row && row->family == Family::F118)
        return CompileJob(m_session.Workspace(), image, std::string(), std::string(), reserve);
    return CompileJob(m_session.Workspace(), image, drvPath, fktPath, reserve);
}

bool CPrjCompile::RunCompiler(const std::string& image, const std::string& drvPath, const std::string& fktPath)
{
    if (!FindPanel(m_session.GetPrjData()->GetDevType()))
        return false;
    CompileJob job = MakeJob(image, drvPath, fktPath);
    static_cast<void>(CompileImage(m_session.Bundle(), job));
    // The compiler logs a full memory but shows nothing; the user must learn
    // why no image was written.
    const bool full = job.error.Code() == CompileJob::kErrMemory;
    if (job.CheckError())
        return true;
    if (full)
        ShowMessage(msg::kDatensatzUeberschreitetVerfuegbarenORV);
    return false;
}

bool CPrjCompile::Compile()
{
    ResetMemInfo();
    m_load.RenewPlaceholderDriver();
    // A compile names its image after the source: a read-back on no disk is
    // saved first, as before every other step that leaves it behind.
    if (!m_session.IsBuilt() || !SaveFirst(true))
        return false;
    // The save may just have written the project's driver file: the reserve
    // for it is measured again, so that the first compile plans with it.
    ResetMemInfo();
    // Without a path the image would be ".BIN" in the current directory.
    if (m_session.GetPrjData()->GetPath().empty())
        return false;
    CMemInfo& info = m_session.Workspace().MemInfo();
    info.compiling = 1;
    const std::string drvPath = m_load.DriverFile();
    const PrjFiles files = m_session.Files();
    const std::string& image = files.image;
    DeleteLogged(image);
    const std::string fktPath = m_fktInUse ? files.function : std::string();
    const bool ok = RunCompiler(image, drvPath, fktPath);
    if (!ok && FindPanel(m_session.GetPrjData()->GetDevType())) {
        // No stale image of an earlier compile may be taken for this one.
        DeleteLogged(image);
        DeleteLogged(files.recipe);
    }
    info.compiling = 0;
    if (!ok)
        return false;
    static_cast<void>(CompileImg2());
    ReportCompile();
    // The other state bits stay: the project is still the loaded one.
    m_session.Frame().SetStateFlags(m_session.Frame().GetStateFlags() | CPrjSession::kStateCompiled);
    LogLineId(kLogDebug, msg::kZieldateiGeschrieben, ShownPath(image));
    return true;
}

void CPrjCompile::MeasureMemory()
{
    // The figures are the compiler's, so that a project shows the same free
    // memory whether it was compiled or read back. Its image is thrown away
    // unseen: the compile's own reports belong to the compile command.
    ResetMemInfo();
    if (!m_session.IsBuilt() || m_session.GetPrjData()->GetPath().empty())
        return;
    CMemInfo& info = m_session.Workspace().MemInfo();
    const uint32_t recipeMemory = info.freeRecipe;
    info.compiling = 1;
    const std::string probe = m_session.Workspace().GetTmpFile() + "." + m_session.Workspace().Tags().compile;
    const std::string fktPath = m_fktInUse ? m_session.Files().function : std::string();
    const PanelRow* row = FindPanel(m_session.GetPrjData()->GetDevType());
    if (row) {
        CompileJob job = MakeJob(probe, m_load.DriverFile(), fktPath);
        static_cast<void>(CompileImage(m_session.Bundle(), job));
    }
    // The recipes' values are not rebuilt from the panel: the recipe file it
    // gave is what fills the recipe memory, as the compile's would.
    if (row && row->family == Family::F118) {
        const uint32_t recipes = CompileFileSize(m_session.Files().recipe);
        info.freeRecipe = recipes < recipeMemory ? recipeMemory - recipes : 0;
    }
    info.compiling = 0;
    std::error_code ec;
    fs::remove(probe, ec);
}

StepResult CPrjCompile::CompileImg2()
{
    if (!m_session.IsBuilt() || m_session.GetPrjData()->GetPath().empty())
        return StepResult::Failed;
    CMemInfo& info = m_session.Workspace().MemInfo();
    info.compiling = 1;
    const std::string recipe = m_session.Files().recipe;
    DeleteLogged(recipe);
    StepResult result = StepResult::Failed;
    const PanelRow* row = FindPanel(m_session.GetPrjData()->GetDevType());
    if (row && row->family == Family::F118) {
        CompileJob job(m_session.Workspace(), recipe);
        static_cast<void>(CompileRecipeImage(m_session.Bundle(), job));
        if (job.CheckError())
            result = StepResult::Done;
        else
            DeleteLogged(recipe);
    }
    info.compiling = 0;
    return result;
}

void CPrjCompile::ReportCompile()
{
    if (!m_session.IsBuilt())
        return;
    const CMemInfo& info = m_session.Workspace().MemInfo();
    const std::string& source = m_session.GetPrjData()->GetPath();
    LogLineId(kLogErrors, msg::kDatensatz_15021, ShownPath(CompanionName(source, m_session.Workspace().Tags().source)));
    LogLineId(kLogErrors, msg::kTreiber_15022,
              m_session.GetDrvCfg()->GetDrvFile() + " " + m_session.GetDrvCfg()->GetDrvVersion());
    if (m_fktInUse)
        LogLine(kLogErrors, "%20s:   %s %s %s", "Sonderfunktion", m_session.GetFktCfg()->GetFile().c_str(), "V",
                m_session.GetFktCfg()->GetVersion().c_str());
    LogLineId(kLogErrors, msg::kZieldatei, ShownPath(CompanionName(source, m_session.Workspace().Tags().compile)));
    for (const CompileReportRow& row : kCompileReportRows)
        LogLine(kLogErrors, " %20s: %5u %5u %s", LoadLangString(row.label), unsigned{info.counts.*row.first},
                unsigned{info.counts.*row.second}, LoadLangString(row.unit));
    LogLine(kLogErrors, " %26s %6ld %s", LoadLangString(msg::kFreierORVSpeicher), static_cast<long>(info.freeData),
            LoadLangString(msg::kByte));
    LogLine(kLogErrors, " %26s %6ld %s", LoadLangString(msg::kFreierRECSpeicher), static_cast<long>(info.freeRecipe),
            LoadLangString(msg::kByte));
}

bool CPrjCompile::ImageContentOutdated(const std::string& image) const
{
    const uint16_t devType = m_session.GetPrjData()->GetDevType();
    const PanelRow* row = FindPanel(devType);
    if (!row)
        return false;
    // A missing or unreadable image is outdated.
    std::string bytes;
    if (!ReadWholeInput(image, bytes, "IMG"))
        return true;
    BeReader reader(bytes);
    // A panel with a ".2" variant names the variant its image was built for
    // in the firmware id of its header: only the variant's id ends in "427",
    // so the third byte of the id (always the "0" of "047") cannot tell them
    // apart.
    if (FileCodeOf(devType, true) != devType) {
        const uint8_t* fwId = reader.Bytes(imglayout::kHdrFwId, imglayout::kHdrFwIdField - 1);
        if (!fwId)
            return true;
        const bool imageVariant = std::string(reinterpret_cast<const char*>(fwId), imglayout::kHdrFwIdField - 1) ==
                                  imglayout::FirmwareId(devType, imglayout::kVariantFwLevel);
        return imageVariant != (m_session.GetPrjData()->GetVariant() != 0);
    }
    if (row->family == Family::F043)
        return false;
    // The firmware configuration's id, in the byte header of the 118
    // family's first image or the word header of the 706 family's.
    const uint32_t at = row->family == Family::F118 ? imglayout::kBFrmName : imglayout::kHdrWFrmName;
    if (!reader.Holds(at, kCompileFwIdBytes))
        return true;
    const std::string id = reader.String(at, kCompileFwIdBytes);
    if (id == m_session.GetFrmCfg()->GetFrmId())
        return false;
    LogLine(kLogDebug, "FirmwareVersion:%s", id.c_str());
    return true;
}

bool CPrjCompile::NeedsCompile()
{
    if (!m_session.IsBuilt())
        return false;
    if (m_session.GetPrjData()->GetModCount() != 0 || m_session.GetDrvCfg()->GetModCount() != 0 ||
        m_session.GetFktCfg()->GetModCount() != 0)
        return true;
    // A project without a file has no image to send.
    if (m_session.GetPrjData()->GetPath().empty())
        return true;
    const PrjFiles files = m_session.Files();
    const std::string& source = files.source;
    const std::string& image = files.image;
    if (!IsFile(image))
        return true;
    // An image this run read back stands for the project read back, whatever
    // the files' times say; it is dated before them for a later run.
    if (m_readBack.Vouches(image, CountsNow()))
        return ImageContentOutdated(image);
    if (IsFile(source)) {
        const std::string drvPath = m_load.DriverFile();
        const std::string& fktPath = files.function;
        const PanelRow* row = FindPanel(m_session.GetPrjData()->GetDevType());
        if (XFile::IsNewer(image, source) || !IsFile(drvPath))
            return true;
        if (XFile::IsNewer(image, drvPath)) {
            if (!row || row->family != Family::F118)
                return true;
        } else if (m_session.GetFktCfg()->IsUsed() && IsFile(fktPath) && XFile::IsNewer(image, fktPath)) {
            return true;
        }
    }
    return ImageContentOutdated(image);
}

ChangeCounts CPrjCompile::CountsNow() const
{
    if (!m_session.IsBuilt())
        return {};
    return {m_session.GetPrjData()->GetModCount(), m_session.GetDrvCfg()->GetModCount(),
            m_session.GetFktCfg()->GetModCount()};
}

std::vector<std::string> CPrjCompile::OwnFiles(bool withSource) const
{
    const PrjFiles own = m_session.Files();
    std::vector<std::string> files{own.driver, own.function};
    if (withSource)
        files.push_back(own.source);
    return files;
}

void CPrjCompile::NoteReadBackImage(const std::string& image)
{
    // The project read back is on no disk yet: its source file, where one
    // is there, is another project's.
    m_readBack.Note(image, CountsNow(), OwnFiles(false));
}

void CPrjCompile::NoteSaved(const ChangeCounts& before)
{
    m_readBack.Saved(before, OwnFiles(true));
}

} // namespace orv
