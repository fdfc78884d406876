// The project's own driver and special-function files beside its source:
// checked before a project is read, taken after, written when it is saved.
#include "workspace/project/PrjLoad.h"

#include "image/drv/DrvFile.h"
#include "image/drv/DrvWriter.h"
#include "image/drv/FktFile.h"
#include "image/drv/Placeholder.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FileUtils.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjSession.h"

#include <filesystem>

namespace orv {

namespace {

namespace fs = std::filesystem;

// Below the state directory's configuration folder.
constexpr const char* kSimDrvDir = "SIMDRV";

// Sets a re-entry flag for a scope; a question's event loop can call the
// same save once more.
class PrjFilesGuard {
public:
    explicit PrjFilesGuard(bool& flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ~PrjFilesGuard()
    {
        if (m_entered)
            m_flag = false;
    }
    PrjFilesGuard(const PrjFilesGuard&) = delete;
    PrjFilesGuard& operator=(const PrjFilesGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool& m_flag;
    bool m_entered;
};

// The reader, library reader and writer of one driver family.
template <class File, class Lib, class Writer>
struct PrjDrvKinds {
    using FileT = File;
    using LibT = Lib;
    using WriterT = Writer;
};
using PrjDrv043 = PrjDrvKinds<CDrvFile043, CDrvLib043, CDrvWriter043>;
using PrjDrv706 = PrjDrvKinds<CDrvFile706, CDrvLib706, CDrvWriter706>;

template <class File>
void PrjFilesReadHeader(File& file)
{
    if (file.CheckError()) {
        file.ReadHeader();
        file.CheckError();
    }
}

template <class Kinds>
CPrjLoad::DrvCheck PrjFilesCheckDriver(const std::string& path, PrjBundle& bundle, CDrvCfg& cfg)
{
    typename Kinds::FileT file(path, bundle);
    if (!file.CheckError())
        return CPrjLoad::DrvCheck::Stop;
    if (!file.IsValid())
        return CPrjLoad::DrvCheck::Replace;
    if (!file.NameMatches(cfg.GetDrvNo())) {
        std::string name = file.GetName();
        if (name.empty())
            name = " ";
        if (AskYesNo(msg::kSollDerImProjektVerwendete, name, cfg.GetDrvFileName()))
            return CPrjLoad::DrvCheck::Replace;
        // The answer stops the load; the log says why nothing was loaded.
        LogLineId(kLogErrors, msg::kProjektWurdeNichtGeladenDer, name);
        return CPrjLoad::DrvCheck::Stop;
    }
    if (!file.CheckError() || !file.CheckParams())
        return CPrjLoad::DrvCheck::Stop;
    return CPrjLoad::DrvCheck::GoOn;
}

template <class Kinds>
void PrjFilesLoadDriver(const std::string& path, const std::string& libPath, PrjBundle& bundle, CDrvCfg& cfg)
{
    if (IsFile(path)) {
        typename Kinds::FileT file(path, bundle);
        if (file.CheckError()) {
            if (file.IsValid() && file.NameMatches(cfg.GetDrvNo()))
                cfg.SetDrvLoaded(true);
            else
                DeleteLogged(path);
        }
    }
    if (cfg.IsDrvLoaded()) {
        typename Kinds::FileT file(path, bundle);
        PrjFilesReadHeader(file);
        return;
    }
    typename Kinds::LibT lib(libPath, bundle);
    // A failed find leaves its error in the library: the header is then not
    // read and the error is shown.
    static_cast<void>(lib.Find());
    PrjFilesReadHeader(lib);
    // The next save writes the project's own file.
    cfg.SetModified(true);
}

// A copy taken while only the shipped placeholder library was there, now
// that the panel maker's library replaced it.
bool PrjFilesStalePlaceholder(const std::string& path, const std::string& libPath)
{
    return IsFile(path) && IsPlaceholderFile(path) && !IsPlaceholderFile(libPath);
}

// renew: a placeholder copy is taken anew from a library of the maker's,
// whatever the versions say.
template <class Kinds>
void PrjFilesSaveDriver(const std::string& path, const std::string& libPath, PrjBundle& bundle, CDrvCfg& cfg,
                        bool renew)
{
    bool created = !IsFile(path);
    if (created)
        cfg.SetModCount(static_cast<uint16_t>(cfg.GetModCount() + 1));
    {
        typename Kinds::LibT lib(libPath, bundle);
        // A failed find leaves its error in the library, which the check shows.
        static_cast<void>(lib.Find());
        if (lib.CheckError()) {
            if (created) {
                lib.Extract(path);
            } else if (renew || lib.VersionFits()) {
                cfg.SetModCount(static_cast<uint16_t>(cfg.GetModCount() + 1));
                lib.Extract(path);
                created = true;
                if (renew)
                    LogLineId(kLogErrors, msg::kProjekttreiberWarEinPlatzhalterUnd, ShownPath(path),
                              ShownPath(libPath));
            }
        }
    }
    {
        typename Kinds::WriterT writer(path, bundle);
        if (writer.CheckError()) {
            writer.Update();
            if (writer.CheckError())
                cfg.SetModified(false);
        }
    }
    if (!created)
        return;
    cfg.Clear();
    cfg.SetDrvLoaded(true);
    cfg.SetDrvPath(path);
    typename Kinds::FileT file(path, bundle);
    PrjFilesReadHeader(file);
}

// The reader and writer of one special-function group.
template <class Reader, class Writer>
struct PrjFktKinds {
    using ReaderT = Reader;
    using WriterT = Writer;
};

template <class Kinds>
void PrjFilesLoadFkt(const std::string& path, const std::string& stdPath, PrjBundle& bundle, CFktCfg& cfg)
{
    if (IsFile(path)) {
        typename Kinds::ReaderT reader(path, bundle);
        if (reader.CheckError()) {
            if (reader.IsStandard())
                cfg.SetLoaded(true);
            else
                DeleteLogged(path);
        }
    }
    if (cfg.IsLoaded()) {
        typename Kinds::ReaderT reader(path, bundle);
        PrjFilesReadHeader(reader);
        return;
    }
    typename Kinds::ReaderT reader(stdPath, bundle);
    PrjFilesReadHeader(reader);
    cfg.SetModified(true);
}

template <class Kinds>
void PrjFilesSaveFkt(const std::string& path, const std::string& stdPath, PrjBundle& bundle, CFktCfg& cfg)
{
    if (IsFile(path)) {
        typename Kinds::ReaderT standard(stdPath, bundle);
        if (!standard.NeedsReplace() || !standard.CheckError())
            return;
    }
    copyfile(stdPath, path);
    {
        typename Kinds::WriterT writer(path, bundle);
        if (writer.CheckError()) {
            writer.Update();
            if (writer.CheckError())
                cfg.SetModified(false);
        }
    }
    cfg.Clear();
    cfg.SetLoaded(true);
    cfg.SetPath(path);
    typename Kinds::ReaderT reader(path, bundle);
    PrjFilesReadHeader(reader);
}

// Runs f with the kinds of the special-function group.
template <class F>
void PrjFilesWithFktGroup(FktGroup group, F&& f)
{
    switch (group) {
    case FktGroup::P014:
        f(PrjFktKinds<CFktFile014, CFktWriter014>{});
        break;
    case FktGroup::P043:
        f(PrjFktKinds<CFktFile043, CFktWriter043>{});
        break;
    case FktGroup::P047:
        f(PrjFktKinds<CFktFile047, CFktWriter047>{});
        break;
    case FktGroup::P706:
        f(PrjFktKinds<CFktFile706, CFktWriter706>{});
        break;
    case FktGroup::None:
        break;
    }
}

template <class F>
auto PrjFilesWithDrvFamily(DrvFamily family, F&& f)
{
    return family == DrvFamily::F043 ? f(PrjDrv043{}) : f(PrjDrv706{});
}

} // namespace

std::string CPrjLoad::DriverFile() const
{
    const std::string driver = m_session.Files().driver;
    if (!m_session.Workspace().IsSimDrvBound())
        return driver;
    // The bound simulation driver gets a copy of its own in the state
    // directory, never in a folder of driver libraries: the project's file
    // keeps its driver and parameters for a run without the binding.
    const fs::path tmp(m_session.Workspace().GetTmpFile());
    return (tmp.parent_path() / kSimDrvDir / fs::path(driver).filename()).string();
}

CPrjLoad::DrvCheck CPrjLoad::CheckPrjDriver(const std::string& srcPath)
{
    if (!m_session.IsBuilt())
        return DrvCheck::Stop;
    // The project's own driver file is neither used nor replaced while the
    // simulation driver stands in for it.
    if (m_session.Workspace().IsSimDrvBound())
        return DrvCheck::GoOn;
    const std::string path = MakePrjFiles(srcPath, m_session.Workspace().Tags()).driver;
    if (!IsFile(path))
        return DrvCheck::GoOn;
    const PanelRow* row = m_session.PrjPanel();
    if (!row)
        return DrvCheck::Stop;
    return PrjFilesWithDrvFamily(DrvFamilyOf(row->family), [&](auto kinds) {
        return PrjFilesCheckDriver<decltype(kinds)>(path, m_session.Bundle(), *m_session.GetDrvCfg());
    });
}

void CPrjLoad::LoadPrjDriver()
{
    if (!m_session.IsBuilt())
        return;
    CDrvCfg& cfg = *m_session.GetDrvCfg();
    cfg.Clear();
    const std::string path = DriverFile();
    cfg.SetDrvPath(path);
    if (const PanelRow* row = m_session.PrjPanel())
        PrjFilesWithDrvFamily(DrvFamilyOf(row->family), [&](auto kinds) {
            PrjFilesLoadDriver<decltype(kinds)>(path, m_session.Workspace().GetDrvFile(), m_session.Bundle(), cfg);
            return 0;
        });
    // Without its copy the bound simulation driver is read from its library:
    // the mark that the next save writes the copy is no change of the user's.
    m_simDrvStandIn = m_session.Workspace().IsSimDrvBound() && !cfg.IsDrvLoaded() ? cfg.GetModCount() : 0;
}

void CPrjLoad::LoadPrjFkt()
{
    if (!m_session.IsBuilt() || !m_session.GetFktCfg()->IsUsed())
        return;
    CFktCfg& cfg = *m_session.GetFktCfg();
    cfg.Clear();
    const PanelRow* row = m_session.PrjPanel();
    if (!row || row->fktGroup == FktGroup::None)
        return;
    const std::string path = m_session.Files().function;
    cfg.SetPath(path);
    const std::string& stdPath = m_session.Workspace().GetStdFktPath(static_cast<int>(row->fktGroup));
    PrjFilesWithFktGroup(row->fktGroup,
                         [&](auto kinds) { PrjFilesLoadFkt<decltype(kinds)>(path, stdPath, m_session.Bundle(), cfg); });
}

bool CPrjLoad::SavePrjDriver()
{
    return SaveDriverFile(false);
}

bool CPrjLoad::SaveDriverFile(bool renewPlaceholder)
{
    PrjFilesGuard guard(m_inSavePrjDriver);
    if (!guard.Entered() || !m_session.IsBuilt())
        return false;
    CDrvCfg& cfg = *m_session.GetDrvCfg();
    const std::string path = DriverFile();
    cfg.SetDrvPath(path);
    if (m_session.Workspace().IsSimDrvBound()) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
    }
    if (const PanelRow* row = m_session.PrjPanel())
        PrjFilesWithDrvFamily(DrvFamilyOf(row->family), [&](auto kinds) {
            PrjFilesSaveDriver<decltype(kinds)>(path, m_session.Workspace().GetDrvFile(), m_session.Bundle(), cfg,
                                                renewPlaceholder);
            return 0;
        });
    return true;
}

bool CPrjLoad::RenewPlaceholderDriver()
{
    if (!m_session.IsBuilt() || m_session.GetPrjData()->GetPath().empty())
        return false;
    if (!PrjFilesStalePlaceholder(DriverFile(), m_session.Workspace().GetDrvFile()))
        return false;
    return SaveDriverFile(true);
}

bool CPrjLoad::SavePrjFkt()
{
    PrjFilesGuard guard(m_inSavePrjFkt);
    if (!guard.Entered() || !m_session.IsBuilt())
        return false;
    CFktCfg& cfg = *m_session.GetFktCfg();
    if (!cfg.IsUsed())
        return true;
    const PanelRow* row = m_session.PrjPanel();
    if (!row || row->fktGroup == FktGroup::None)
        return true;
    const std::string path = m_session.Files().function;
    cfg.SetPath(path);
    const std::string& stdPath = m_session.Workspace().GetStdFktPath(static_cast<int>(row->fktGroup));
    PrjFilesWithFktGroup(row->fktGroup,
                         [&](auto kinds) { PrjFilesSaveFkt<decltype(kinds)>(path, stdPath, m_session.Bundle(), cfg); });
    return true;
}

} // namespace orv
