// Workspace settings and file names; a file below a directory is taken as it
// exists on disk, whatever its case.
#include "model/core/WorkspaceState.h"

#include "platform/FileLookup.h"
#include "platform/ProgramDirs.h"

#include <utility>

namespace orv {

namespace {

// The configuration folder below both the program and the state directory, matched in any case
// through Locate.
constexpr const char* kCfgSubdir = "CFG/ORV";

// The file below the directory as it exists on disk, else as named.
std::string Locate(const std::string& dir, const std::string& relativePath)
{
    if (auto found = orv::FindPathNoCase(dir, relativePath))
        return *found;
    // With no match on disk, the plain join, so a file not yet written gets the path its first
    // write creates; dir must end in '/' for this.
    return dir + relativePath;
}

std::string CfgFileIn(const std::string& dir, const char* name)
{
    return Locate(dir, std::string(kCfgSubdir) + "/" + name);
}

} // namespace

CWorkspaceState::CWorkspaceState(std::string programDir, std::string stateDir)
    : m_programDir(std::move(programDir)), m_stateDir(std::move(stateDir))
{}

CWorkspaceState::CWorkspaceState() : CWorkspaceState(orv::GetProgramDir(), orv::GetStateDir()) {}

std::string CWorkspaceState::GetCfgDir() const
{
    // Locate gets the subdirectory itself, so the case found on disk is kept and the slash is
    // added after it.
    return Locate(m_programDir, kCfgSubdir) + "/";
}

std::string CWorkspaceState::GetCfgFile() const
{
    return CfgFileIn(m_programDir, "ORVPRO.CFG");
}

// The INI and TMP files lie in the state directory, while the CFG file lies in the program
// directory.
std::string CWorkspaceState::GetIniFile() const
{
    return CfgFileIn(m_stateDir, "ORVPRO.INI");
}

std::string CWorkspaceState::GetTmpFile() const
{
    return CfgFileIn(m_stateDir, "ORVPRO.TMP");
}

const std::string& CWorkspaceState::SetPrjFile(const std::string& path)
{
    m_prjFile = path;
    return m_prjFile;
}

void CWorkspaceState::SetDrvOverride(const std::string& name, bool on)
{
    m_drvOverrideName = name;
    m_drvOverride = on;
}

const std::string& CWorkspaceState::GetStdFktPath(int group) const
{
    // A static empty string, so a group out of range still gets a reference that outlives the
    // call.
    static const std::string none;
    if (group < 0 || group >= kStdFktGroups)
        return none;
    return m_stdFktPaths[static_cast<size_t>(group)];
}

void CWorkspaceState::SetStdFktPath(int group, const std::string& path)
{
    // A group outside 0..3 is ignored without notice, and the getter answers empty for it.
    if (group >= 0 && group < kStdFktGroups)
        m_stdFktPaths[static_cast<size_t>(group)] = path;
}

} // namespace orv
