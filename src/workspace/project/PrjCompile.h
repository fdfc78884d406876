// The project's compile service: the panel images of the project's family,
// the memory report after them and the decision whether the image must be
// compiled again, over the project session.
#pragma once

#include "image/compile/Compile.h"
#include "model/core/StepResult.h"
#include "workspace/project/ReadBackImage.h"

#include <string>
#include <vector>

namespace orv {

class CPrjLoad;
class CPrjSession;

// Keeps between calls whether the project used a special-function file when
// the compile's figures were reset, and what an image read back in this run
// stands for.
class CPrjCompile {
public:
    CPrjCompile(CPrjSession& session, CPrjLoad& load);
    CPrjCompile(const CPrjCompile&) = delete;
    CPrjCompile& operator=(const CPrjCompile&) = delete;

    void ResetMemInfo();
    // False when the user declined the save or the project has no path. A
    // read-back no save wrote yet is no change here: its image is the
    // panel's, which a transfer sends as it is.
    bool SaveBeforeCompile();
    bool Compile();
    StepResult CompileImg2();
    void ReportCompile();
    bool NeedsCompile();
    // The image a read-back left, for the project in memory now.
    void NoteReadBackImage(const std::string& image);
    // The save wrote the project's files; before: the counters before it.
    void NoteSaved(const ChangeCounts& before);
    ChangeCounts CountsNow() const;
    CReadBackImage& ReadBack() { return m_readBack; }
    // Memory figures as a compile of the project in memory gives them,
    // without its image and without its reports.
    void MeasureMemory();

private:
    // The save question before a compile or a transfer; readBackCounts: a
    // read-back no save wrote yet is a change, as the save question before
    // the project goes counts it.
    bool SaveFirst(bool readBackCounts);
    // Compiles the image of the project's family and tells the user what
    // the compile met; false for a failure and, without a word, for a type
    // outside the families.
    bool RunCompiler(const std::string& image, const std::string& drvPath, const std::string& fktPath);
    // The job of a compile into image; the 118 family reads no driver.
    CompileJob MakeJob(const std::string& image, const std::string& drvPath, const std::string& fktPath);
    bool ImageContentOutdated(const std::string& image) const;
    // The project's source, driver and special-function files.
    std::vector<std::string> OwnFiles(bool withSource) const;

    CPrjSession& m_session;
    CPrjLoad& m_load;
    bool m_fktInUse = false;
    CReadBackImage m_readBack;
};

} // namespace orv
