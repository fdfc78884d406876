// Writes through a temporary file beside the target and renames it over only
// when complete; the old file survives any failure.
#include "platform/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // Keeps the trailing slash so a file name can be appended directly; a bare name gives "",
    // placing the temporary file in the current directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop advances past what was written and
        // retries a call interrupted by a signal.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::string MakeTempPathBeside(const std::string& target)
{
    // A short fixed-form name, so a long target name cannot push it past the
    // file-name limit.
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(target);
    for (;;) {
        char name[64];
        // The process id separates processes and the atomic counter separates calls within one,
        // e.g. ".orv4711_0.tmp" then ".orv4711_1.tmp".
        std::snprintf(name, sizeof name, ".orv%ld_%u.tmp", static_cast<long>(::getpid()), counter.fetch_add(1));
        std::string candidate = dir + name;
        // Free, or the directory itself is unusable and creating the file
        // will say so.
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0)
            return candidate;
    }
}

bool RenameOver(const std::string& tempPath, const std::string& target)
{
    // The temporary file sits beside the target so the rename stays within one file system and
    // swaps the name in one step.
    if (std::rename(tempPath.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(tempPath.c_str());
    return false;
}

std::optional<std::string> KeepBeside(const std::string& path)
{
    struct stat st;
    // No file gives an empty name, any other stat error gives nullopt; a symbolic link or
    // directory is refused as not a regular file.
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    std::string kept = MakeTempPathBeside(path);
    // A hard link shares the data, so replacing path later by rename leaves the kept name holding
    // the old bytes.
    if (::link(path.c_str(), kept.c_str()) == 0)
        return kept;
    std::string bytes;
    if (ReadWholeFile(path, bytes) && WriteFileReplacing(kept, bytes))
        return kept;
    return std::nullopt;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes)
{
    mode_t mode = 0666;
    struct stat old;
    // stat follows links, and the mask keeps the permission bits together with the setuid, setgid
    // and sticky bits.
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld)
        mode = old.st_mode & 07777;

    const std::string temp = MakeTempPathBeside(path);
    // O_EXCL makes creation fail rather than reuse a file that appeared after the name was chosen.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, bytes);
    if (ok && hadOld)
        ok = ::fchmod(fd, mode) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    // A failing close counts as a failed write, as a deferred write error can first show there.
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return RenameOver(temp, path);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // On a read error the partial contents are dropped, so the caller never sees part of a file.
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace orv
