// The link service over the project session: the transfer of the compiled
// data set, the read-back of a panel's data set into a new project, and its
// decompile.
#include "workspace/project/PrjLink.h"

#include "image/decompile/Decompile.h"
#include "image/drv/Placeholder.h"
#include "link/SerLinkBinding.h"
#include "link/Transfer.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FileUtils.h"
#include "model/core/FrameState.h"
#include "model/core/HelpPage.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/ProgramIni.h"
#include "model/core/UiServices.h"
#include "model/project/FktCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjSession.h"
#include "workspace/project/PrjSetup.h"

#include <array>
#include <map>
#include <vector>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

namespace orv {

namespace {

namespace fs = std::filesystem;

// The frame's state flag of a data set that went to the panel.
constexpr uint32_t kPrjLinkTransferred = 0x80;
// Help page kind of the FIFO notice.
constexpr int kPrjLinkFifoHelp = 3;

// The command's error replaces what an earlier step left, and the command
// fails, in one expression.
StepResult PrjLinkFail(ErrorSlot& slot, uint16_t code)
{
    SetCommandError(slot, code);
    return StepResult::Failed;
}

// The decompile of the project's family on its three files; true when the
// project was rebuilt, else the user is told why not.
bool PrjLinkDecompile(CWorkspaceState& ws, const std::array<std::string, 3>& files, PrjBundle& bundle)
{
    DecompileJob job(ws);
    static_cast<void>(DecompileImage({files[0], files[1], files[2]}, bundle, job));
    return job.CheckError();
}

// What the directory holds, to tell afterwards which files a command wrote.
CPrjLink::DirStamps PrjLinkDirStamps(const std::string& dir)
{
    CPrjLink::DirStamps stamps;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        const uintmax_t size = it->file_size(fileEc);
        const auto time = it->last_write_time(fileEc);
        if (!fileEc)
            stamps[it->path().filename().string()] = {size, static_cast<int64_t>(time.time_since_epoch().count())};
    }
    return stamps;
}

} // namespace

CPrjLink::CPrjLink(CPrjSession& session, CPrjLoad& load, CPrjCompile& compile, const CPrjSetup& setup)
    : m_session(session), m_load(load), m_compile(compile), m_setup(setup)
{}

StepResult CPrjLink::Transmit()
{
    m_session.Workspace().SetLinkErrors(0);
    m_session.Error().Clear();
    GetUiServices().ShowHint(GuiKeyInfoOf(GuiKey::FifoWarn).name, msg::kWarnungFIFOMussAusgeschaltenSein,
                             kPrjLinkFifoHelp);
    const std::string prjPath = m_session.Frame().GetPrjPath();
    // Without a project there is no image to name; an empty path would send
    // nothing and report it sent.
    if (!m_session.IsBuilt() || prjPath.empty())
        return PrjLinkFail(m_session.Error(), kErrTransfer);
    const PrjFiles prjFiles = MakePrjFiles(prjPath, m_session.Workspace().Tags());
    const std::string& image = prjFiles.image;
    // A renewed driver copy is newer than the image: the test below then
    // compiles again.
    m_load.RenewPlaceholderDriver();
    if (m_compile.SaveBeforeCompile()) {
        if (m_compile.NeedsCompile()) {
            LogLine(kLogDebug, "need compile Compresult=%d", -1);
            // A failed compile deletes the image; the transfer then names it
            // as missing.
            m_compile.Compile();
        } else {
            LogLine(kLogDebug, "No compile needed");
        }
    }
    const uint16_t type = m_setup.GetPanelType();
    const PanelRow* row = FindPanel(type);
    // The emulated panel stores placeholders as any other bytes; a real
    // port never receives one.
    LinkJob job{m_session.LinkContext(), m_session.Workspace(), type, m_session.Workspace().Env().linkCom};
    TransferFiles files = TransferFilesOf(m_session.Workspace(), type, *m_session.GetPrjData(), prjFiles);
    // The copy of a bound simulation driver bears the project's file name.
    files.files[TransferFiles::kDriver].path = m_load.DriverFile();
    if (!row || (!SerLinkEmulated() && RefusePlaceholders(*row, image)) || Transfer(job, files) == StepResult::Failed)
        return PrjLinkFail(m_session.Error(), kErrTransfer);
    // An error a step before the transfer kept fails the command as well.
    if (m_session.Error().Failed())
        return StepResult::Failed;
    LogLineId(kLogErrors, msg::kDateiWurdeUebertragen, ShownPath(image));
    LogLineId(kLogErrors, msg::kUebertragungsfehler, static_cast<int>(m_session.Workspace().GetLinkErrors()));
    m_session.Frame().SetStateFlags(m_session.Frame().GetStateFlags() | kPrjLinkTransferred);
    return StepResult::Done;
}

bool CPrjLink::RefusePlaceholders(const PanelRow& row, const std::string& imagePath)
{
    // A 043 family image carries the driver and special-function file it
    // appended; the other families send them as files of their own.
    std::vector<std::string> sent{imagePath};
    if (row.family != Family::F043) {
        sent.push_back(m_session.Workspace().GetFormFile());
        sent.push_back(m_load.DriverFile());
    }
    if (row.family == Family::F706 && m_session.GetFktCfg()->IsUsed())
        sent.push_back(m_session.Files().function);
    for (const std::string& path : sent) {
        if (IsPlaceholderFile(path)) {
            ShowMessage(msg::kDateiIstNurEinPlatzhalter,
                        ShownPath(path == imagePath ? PlaceholderInImage(imagePath) : path));
            return true;
        }
    }
    return false;
}

std::string CPrjLink::PlaceholderInImage(const std::string& imagePath) const
{
    // The image only carries what the compile appended; the user must learn
    // which of the project's files that was.
    for (const std::string& path : {m_load.DriverFile(), m_session.Files().function}) {
        if (IsPlaceholderFile(path))
            return path;
    }
    return imagePath;
}

StepResult CPrjLink::Receive()
{
    m_session.Workspace().SetLinkErrors(0);
    m_receiveRebuilt = false;
    if (!m_session.IsBuilt())
        return StepResult::Failed;
    // Asked before the project is emptied: a panel type without a read-back
    // leaves it as it is.
    const PanelRow* row = FindPanel(m_setup.GetPanelType());
    if (!row)
        return StepResult::Failed;
    StepResult result = StepResult::Failed;
    if (m_load.AskSaveChanges() != CPrjLoad::SaveAnswer::Declined) {
        std::error_code ec;
        fs::create_directories(m_session.Workspace().GetPrjDir(), ec);
        const ReadBackKeep keep = KeepForReadBack();
        m_session.BeforeProjectGoes();
        m_session.Bundle().Reset();
        m_compile.ReadBack().Forget();
        m_receiveRebuilt = true;
        PrjFiles received;
        if (ReadBackProject(keep.source, received) == StepResult::Failed || !TakeReadBack(received)) {
            RestoreAfterReadBack(keep);
            return StepResult::Failed;
        }
        result = StepResult::Done;
        // The project is shown under its file from now on, also where none
        // was loaded before.
        m_session.Frame().SetStateFlags(m_session.Frame().GetStateFlags() | CFrameState::kStateProjectLoaded);
        ReportReadBack(keep.dirFiles);
    }
    const uint16_t devType = m_session.GetPrjData()->GetDevType();
    m_session.GetPrjData()->SetDsType(
        FindPanel(devType) ? FileCodeOf(devType, m_session.GetPrjData()->GetVariant() != 0) : 0);
    // The figures are those of a data set read: after a declined question
    // they would describe one that never came.
    if (result == StepResult::Done) {
        m_compile.ReportCompile();
        LogLineId(kLogDebug, msg::kUebertragungsfehler, static_cast<int>(m_session.Workspace().GetLinkErrors()));
    }
    return result;
}

CPrjLink::ReadBackKeep CPrjLink::KeepForReadBack()
{
    ReadBackKeep keep;
    keep.source = m_session.GetPrjData()->GetPath();
    keep.framePath = m_session.Frame().GetPrjPath();
    keep.stateFlags = m_session.Frame().GetStateFlags();
    keep.drvFile = m_session.Workspace().GetDrvFile();
    keep.dsType = m_session.GetPrjData()->GetDsType();
    keep.modCount = m_session.GetPrjData()->GetModCount();
    keep.bundleCount = m_session.Bundle().modCount;
    // Without a complete safety copy a failure can only leave no project.
    keep.copied = m_load.WriteTmpPrj();
    keep.dirFiles = PrjLinkDirStamps(m_session.Workspace().GetPrjDir());
    keep.readBack = m_compile.ReadBack();
    return keep;
}

void CPrjLink::RestoreAfterReadBack(const ReadBackKeep& keep)
{
    m_session.Workspace().SetDrvFile(keep.drvFile);
    m_compile.ReadBack() = keep.readBack;
    if (!keep.copied) {
        m_session.DropProject();
        return;
    }
    m_session.BeforeProjectGoes();
    m_session.Bundle().Reset();
    m_load.ReadSafetyCopy();
    m_session.GetPrjData()->SetDsType(keep.dsType);
    m_session.GetPrjData()->SetModCount(keep.modCount);
    m_session.GetPrjData()->SetPath(keep.source);
    m_session.Bundle().modCount = keep.bundleCount;
    if (!keep.source.empty()) {
        m_load.LoadPrjDriver();
        m_load.LoadPrjFkt();
    }
    m_load.DeleteTmpPrj();
    m_session.Frame().SetPrjPath(keep.framePath);
    m_session.Frame().SetStateFlags(keep.stateFlags);
}

void CPrjLink::ReportReadBack(const DirStamps& before)
{
    m_load.DeleteTmpPrj();
    LogLineId(kLogErrors, msg::kProjektWurdeAusDemBediengeraet, ShownPath(m_session.Frame().GetPrjPath()));
    std::string written;
    for (const auto& [name, stamp] : PrjLinkDirStamps(m_session.Workspace().GetPrjDir())) {
        const auto was = before.find(name);
        if (was != before.end() && was->second == stamp)
            continue;
        written += (written.empty() ? "" : ", ") + name;
    }
    if (!written.empty())
        LogLineId(kLogErrors, msg::kBeimRuecklesenGeschrieben, ShownPath(written));
}

StepResult CPrjLink::ReadBackProject(const std::string& loadedSource, PrjFiles& received)
{
    LinkJob job{m_session.LinkContext(), m_session.Workspace(), m_setup.GetPanelType(),
                m_session.Workspace().Env().linkCom};
    // No file stands for the project while the panel's replaces it; a
    // failure shows the kept one again.
    m_session.Frame().SetPrjPath("");
    const StepResult result =
        ReadBack(job, {m_session.GetPrjData(), m_session.GetDrvCfg(), m_session.GetSpsPar(), loadedSource});
    received = job.received;
    return result;
}

bool CPrjLink::TakeReadBack(const PrjFiles& received)
{
    m_compile.ResetMemInfo();
    // The read-back named the project by its bare name; the files lie in
    // the project directory, and every path derived from the root's must
    // lead there too.
    const std::string& image = received.image;
    m_session.Workspace().SetDrvFile(received.driver);
    m_session.Frame().SetPrjPath(received.source);
    m_session.GetPrjData()->SetPath(received.source);
    if (Decompile(received) != StepResult::Done)
        return false;
    m_load.LoadPrjDriver();
    m_load.LoadPrjFkt();
    m_compile.MeasureMemory();
    StampImage(image);
    m_compile.NoteReadBackImage(image);
    return true;
}

void CPrjLink::StampImage(const std::string& imagePath)
{
    // Earlier than every file the compile reads, by whole seconds where the
    // file system's stamps are coarse: the source beside the image may be
    // another project's (the one the read-back replaced in memory only), so
    // a later run, which cannot tell, compiles before it sends. This run
    // knows what the image stands for (CPrjCompile::NoteReadBackImage).
    const PrjFiles files = m_session.Files();
    std::vector<std::string> inputs{files.source, files.driver};
    if (m_session.GetFktCfg()->IsUsed())
        inputs.push_back(files.function);
    std::error_code ec;
    std::optional<fs::file_time_type> oldest;
    for (const std::string& path : inputs) {
        const auto time = fs::last_write_time(path, ec);
        if (!ec && (!oldest || time < *oldest))
            oldest = time;
    }
    if (oldest)
        fs::last_write_time(imagePath, *oldest - std::chrono::seconds(1), ec);
}

StepResult CPrjLink::Decompile(const PrjFiles& received)
{
    const PanelRow* row = m_session.PrjPanel();
    if (!row)
        return StepResult::Failed;
    const std::array<std::string, 3> files{received.image, received.driver, received.function};
    if (row->family == Family::F706) {
        if (PrjLinkDecompile(m_session.Workspace(), files, m_session.Bundle()))
            return StepResult::Done;
        for (const std::string& path : files)
            DeleteLogged(path);
        return StepResult::Failed;
    }
    if (row->family == Family::F118)
        return PrjLinkDecompile(m_session.Workspace(), files, m_session.Bundle()) ? StepResult::Done
                                                                                  : StepResult::Failed;
    // The driver is cut out of the image anew.
    DeleteLogged(files[1]);
    DeleteLogged(files[2]);
    if (PrjLinkDecompile(m_session.Workspace(), files, m_session.Bundle()))
        return StepResult::Done;
    for (const std::string& path : files)
        DeleteLogged(path);
    return StepResult::Failed;
}

} // namespace orv
