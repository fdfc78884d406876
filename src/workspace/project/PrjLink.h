// The project's link service: the transfer to the panel, the read-back from
// it and the decompile of what was read back, over the project session.
#pragma once

#include "model/core/PrjFiles.h"
#include "model/core/StepResult.h"
#include "workspace/project/ReadBackImage.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace orv {

class CPrjCompile;
class CPrjLoad;
class CPrjSession;
class CPrjSetup;
struct PanelRow;

// Keeps between calls only whether the last read-back rebuilt the project.
class CPrjLink {
public:
    // The last error of a transfer that did not go through.
    static constexpr uint16_t kErrTransfer = 39;
    // Name -> size and write time of the files of a directory.
    using DirStamps = std::map<std::string, std::pair<uintmax_t, int64_t>>;

    CPrjLink(CPrjSession& session, CPrjLoad& load, CPrjCompile& compile, const CPrjSetup& setup);
    CPrjLink(const CPrjLink&) = delete;
    CPrjLink& operator=(const CPrjLink&) = delete;

    // Each answers done or failed; a failed transfer leaves its error in the
    // session, a failed read-back or decompile has shown its message.
    StepResult Transmit();
    StepResult Receive();
    // Rebuilds the project from the files a read-back received: the image,
    // the driver and, where one came, the special-function file.
    StepResult Decompile(const PrjFiles& received);
    // True when the last read-back rebuilt the project in memory, from the
    // panel or, after a failure, from its safety copy: whatever points into
    // the project before must be built anew.
    bool ReceiveRebuilt() const { return m_receiveRebuilt; }

private:
    bool RefusePlaceholders(const PanelRow& row, const std::string& imagePath);
    // The project's file whose placeholder the image carries, or the image.
    std::string PlaceholderInImage(const std::string& imagePath) const;
    // What a failed read-back gives back: the project through its safety
    // copy, its files and marks, and the files of its directory before.
    struct ReadBackKeep {
        // The project's source path: its other files follow from it.
        std::string source;
        // Kept, not derived from the source and the flags: a reload the
        // driver check stopped leaves the frame on the file just written, a
        // failed open on none; both clear the loaded mark and keep the
        // project's own path.
        std::string framePath;
        uint32_t stateFlags = 0;
        // The driver library the start selection chose, which a read-back
        // replaces by the driver it received.
        std::string drvFile;
        uint16_t dsType = 0;
        uint16_t modCount = 0;
        uint16_t bundleCount = 0;
        bool copied = false;
        DirStamps dirFiles;
        CReadBackImage readBack;
    };
    ReadBackKeep KeepForReadBack();
    void RestoreAfterReadBack(const ReadBackKeep& keep);
    // The log lines of a read-back that worked: from where, and what it wrote.
    void ReportReadBack(const DirStamps& before);
    // The panel's data set into files, for the project whose source was
    // loaded (empty: none); received names the files it wrote.
    StepResult ReadBackProject(const std::string& loadedSource, PrjFiles& received);
    bool TakeReadBack(const PrjFiles& received);
    void StampImage(const std::string& imagePath);

    CPrjSession& m_session;
    CPrjLoad& m_load;
    CPrjCompile& m_compile;
    const CPrjSetup& m_setup;
    bool m_receiveRebuilt = false;
};

} // namespace orv
