// Whole-file replacement for the source layer's writers: a file is either
// replaced complete or left as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orv {

// Writes a file as a whole without ever leaving it half written: the bytes
// go to a temporary file beside the target, which is synced and renamed over
// the target only when every write succeeded. A replacement that is not
// committed removes its temporary file and leaves the target as it was.
class CReplaceFile {
public:
    explicit CReplaceFile(std::string target);
    ~CReplaceFile();
    CReplaceFile(const CReplaceFile&) = delete;
    CReplaceFile& operator=(const CReplaceFile&) = delete;

    // The first write creates the temporary file. The bytes reach it in
    // pieces of up to 64 KiB or at Flush; false once any write failed.
    bool Write(std::string_view bytes);
    // Hands the bytes written so far to the system; false once any write
    // failed.
    bool Flush();
    // Syncs and renames; the mode of a target that existed is kept. With a
    // backup named, the target as it was becomes the backup first, made
    // whole beside it while the target stays: neither name is ever without
    // a whole file, and the previous backup goes only once the new one is
    // complete. A backup that cannot be made does not stop the commit.
    bool Commit(const std::string& backup = {});
    // The system's error number of the first step that failed; 0 while none
    // did.
    int SystemError() const { return m_errno; }

private:
    static constexpr size_t kPendingLimit = 64 * 1024;

    void Abandon();
    // Marks the replacement failed, keeping the first error number.
    void Fail(int error);

    std::string m_target;
    std::string m_temp;
    std::string m_pending;
    int m_fd = -1;
    bool m_failed = false;
    int m_errno = 0;
};

// While one lives, the n-th write (counted from 1) through any CReplaceFile
// fails as on a full medium: the file layer's seam for tests of the
// writers' failure paths.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(int failingWrite);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

// While one lives, the probe runs after each file step of a commit (the
// temporary file synced, the backup kept, the backup in place, the target
// replaced): the file layer's seam for tests of what a save stopped between
// two steps leaves on disk.
class ScopedFileStepProbe {
public:
    explicit ScopedFileStepProbe(std::function<void()> probe);
    ~ScopedFileStepProbe();
    ScopedFileStepProbe(const ScopedFileStepProbe&) = delete;
    ScopedFileStepProbe& operator=(const ScopedFileStepProbe&) = delete;
};

} // namespace orv
