// Writes to a temporary file beside the target and renames it over only on
// commit; tests can arm a write failure.
#include "source/writer/ReplaceFile.h"

#include "platform/FileReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace orv {

namespace {

// Writes left until the injected failure; 0 while none is armed.
int g_writesToFault = 0;

bool InjectedFault()
{
    // The counter drops by one on each write that reaches this point. Only the call that takes it
    // from 1 to 0 fails, and later writes pass while it stays 0.
    return g_writesToFault > 0 && --g_writesToFault == 0;
}

std::function<void()> g_stepProbe;

void FileStepDone()
{
    if (g_stepProbe)
        g_stepProbe();
}

// The target as it was, kept beside it and then renamed over the backup.
void KeepAsBackup(const std::string& target, const std::string& backup)
{
    // If no copy could be kept, the backup is left untouched and the commit goes on.
    const std::optional<std::string> kept = orv::KeepBeside(target);
    if (!kept || kept->empty())
        return;
    FileStepDone();
    // The probe runs again only when the backup actually took its name.
    if (orv::RenameOver(*kept, backup))
        FileStepDone();
}

} // namespace

CReplaceFile::CReplaceFile(std::string target) : m_target(std::move(target)) {}

CReplaceFile::~CReplaceFile()
{
    // An uncommitted replacement closes and deletes its temporary file. After a successful commit
    // m_temp is empty, so the target is kept.
    Abandon();
}

bool CReplaceFile::Write(std::string_view bytes)
{
    if (m_failed)
        return false;
    if (m_fd < 0) {
        m_temp = orv::MakeTempPathBeside(m_target);
        // O_EXCL makes the open fail rather than reuse a file that already sits at the temporary
        // path.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            // Cleared so that Abandon never unlinks a path this object did not create.
            m_temp.clear();
            Fail(errno);
            return false;
        }
    }
    if (InjectedFault()) {
        Fail(ENOSPC);
        return false;
    }
    // A file written a line at a time would cost a system call per line.
    m_pending.append(bytes);
    // The buffer is written out only once it reaches 64 KiB; smaller amounts wait for Flush or
    // Commit.
    return m_pending.size() < kPendingLimit || Flush();
}

bool CReplaceFile::Flush()
{
    // With no file opened yet there is nothing to write, so the result depends only on whether an
    // earlier step failed.
    if (m_failed || m_fd < 0)
        return !m_failed;
    std::string_view bytes = m_pending;
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that moves no bytes is treated as a full medium.
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    m_pending.clear();
    return true;
}

bool CReplaceFile::Commit(const std::string& backup)
{
    // Committing with nothing written still creates the temporary file through an empty Write, so
    // the target is replaced by an empty file.
    if (m_failed || (m_fd < 0 && !Write({})) || !Flush())
        return false;
    struct stat old;
    int error = 0;
    // Every step runs, but only the errno of the first step that fails is kept.
    const auto step = [&error](bool ok) {
        if (!ok && error == 0)
            error = errno;
    };
    if (::stat(m_target.c_str(), &old) == 0)
        step(::fchmod(m_fd, old.st_mode & 07777) == 0);
    step(::fsync(m_fd) == 0);
    step(::close(m_fd) == 0);
    // The descriptor is cleared even when close failed, so Abandon does not close it twice.
    m_fd = -1;
    if (error == 0) {
        FileStepDone();
        if (!backup.empty())
            KeepAsBackup(m_target, backup);
        // The backup is taken before this rename, while the target still holds the old file.
        if (orv::RenameOver(m_temp, m_target)) {
            m_temp.clear();
            FileStepDone();
            return true;
        }
        error = errno;
    }
    Fail(error);
    // After a failure the temporary file is deleted and the target is left as it was.
    Abandon();
    return false;
}

void CReplaceFile::Fail(int error)
{
    // Only the first error number is kept.
    if (!m_failed)
        m_errno = error;
    m_failed = true;
}

void CReplaceFile::Abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    m_pending.clear();
}

ScopedWriteFault::ScopedWriteFault(int failingWrite)
{
    g_writesToFault = failingWrite;
}

ScopedWriteFault::~ScopedWriteFault()
{
    g_writesToFault = 0;
}

ScopedFileStepProbe::ScopedFileStepProbe(std::function<void()> probe)
{
    g_stepProbe = std::move(probe);
}

ScopedFileStepProbe::~ScopedFileStepProbe()
{
    g_stepProbe = nullptr;
}

} // namespace orv
