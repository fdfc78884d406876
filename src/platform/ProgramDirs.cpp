// Resolves the program and state directories, creating the state directory when
// needed.
#include "platform/ProgramDirs.h"

#include "platform/FileLookup.h"
#include "platform/FileReplace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orv {

namespace {

bool IsSet(const char* value)
{
    // Null and empty both count as unset.
    return value && *value;
}

std::string WithSlash(std::string dir)
{
    // An empty directory becomes "/".
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool CanCreateFileIn(const std::string& dir)
{
    // Asked of the kernel with the program's own rights, read-only mounts
    // included: a probe file created and removed costs every start a
    // directory write.
    return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Creates dir and its missing parents.
bool MakeDirs(const std::string& dir)
{
    // The search starts at index 1 so that the leading '/' of an absolute path is not taken as an
    // empty part. For example, "/a/b/" makes "/a" and then "/a/b"; a path without a final '/' does
    // not have its last part made. EEXIST lets parts that already exist pass.
    for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    // Only the final directory is checked to be a directory; a file in its place fails here.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string ExecutableDir()
{
    char buffer[PATH_MAX];
    // readlink does not NUL-terminate, and a result that fills the buffer may be cut short, so
    // both cases fall back to "./".
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer)
        return "./";
    const std::string exe(buffer, static_cast<size_t>(n));
    // The trailing slash is kept: "/opt/x/bin/tool" gives "/opt/x/bin/".
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string PathFromEnv(const char* name, const std::string& fallback)
{
    const char* named = std::getenv(name);
    if (!IsSet(named))
        return fallback;
    std::error_code ec;
    // The path is made absolute against the current directory at the time of the call; if that
    // fails, the raw value is used.
    const std::filesystem::path abs = std::filesystem::absolute(named, ec);
    return ec ? std::string(named) : abs.string();
}

std::string ResolveProgramDir(const char* orvtoolHome, const std::string& exeDir)
{
    return WithSlash(IsSet(orvtoolHome) ? std::string(orvtoolHome) : exeDir);
}

std::string ResolveStateDir(const std::string& programDir, bool programDirWritable, const char* xdgConfigHome,
                            const char* home)
{
    if (programDirWritable)
        return WithSlash(programDir);
    if (IsSet(xdgConfigHome))
        return WithSlash(xdgConfigHome) + "orvtool/";
    if (IsSet(home))
        return WithSlash(home) + ".config/orvtool/";
    // Nowhere better to go; writes there fail and are reported by the writer.
    return WithSlash(programDir);
}

std::string GetProgramDir()
{
    const char* home = std::getenv("ORVTOOL_HOME");
    // The executable is looked up only when ORVTOOL_HOME is unset.
    return ResolveProgramDir(home, IsSet(home) ? std::string() : ExecutableDir());
}

std::string GetStateDir()
{
    const std::string programDir = GetProgramDir();
    const std::string stateDir =
        ResolveStateDir(programDir, CanCreateFileIn(programDir), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // A failure to create the directory is not reported here; it shows when a write there fails.
    if (stateDir != programDir)
        MakeDirs(stateDir);
    return stateDir;
}

bool CopyIfMissing(const std::string& fromDir, const std::string& toDir, const std::string& relativePath)
{
    // A file already in the target, in any case of its name, counts as done and is never
    // overwritten.
    if (FindPathNoCase(toDir, relativePath))
        return true;
    const auto source = FindPathNoCase(fromDir, relativePath);
    std::string bytes;
    if (!source || !ReadWholeFile(*source, bytes))
        return false;
    const std::string target = WithSlash(toDir) + relativePath;
    // The copy takes relativePath as given, not the source's case of the name, and its parent
    // directories are made first.
    return MakeDirs(target.substr(0, target.rfind('/') + 1)) && WriteFileReplacing(target, bytes);
}

bool SeedStateFile(const std::string& relativePath)
{
    const std::string programDir = GetProgramDir();
    const std::string stateDir = GetStateDir();
    // When both directories are the same there is nothing to copy, so only presence is checked.
    if (stateDir == programDir)
        return FindPathNoCase(stateDir, relativePath).has_value();
    return CopyIfMissing(programDir, stateDir, relativePath);
}

} // namespace orv
