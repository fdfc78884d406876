// The project's compile service: the panel images of the project's family,
// the memory report after them and the decision whether the image must be
// compiled again, over the project session.
#pragma once

#include <memory>
#include <string>

namespace orv {

class CComp;
class CPrjMgr;

// Keeps between calls only whether the project used a special-function
// file when the compile's figures were reset.
class CPrjCompile {
public:
    explicit CPrjCompile(CPrjMgr& session);
    CPrjCompile(const CPrjCompile&) = delete;
    CPrjCompile& operator=(const CPrjCompile&) = delete;

    void ResetMemInfo();
    int SaveBeforeCompile();
    bool Compile();
    int CompileImg2();
    void ReportCompile();
    bool NeedsCompile();
    // Memory figures as a compile of the project in memory gives them,
    // without its image and without its reports.
    void MeasureMemory();

private:
    // Runs the compiler of the project's family; false for a type outside
    // them.
    bool RunCompiler(const std::string& image, const std::string& drvPath, const std::string& fktPath);
    // The compiler of the project's family, which compiles as it is made;
    // null for a type outside them.
    std::unique_ptr<CComp> MakeCompiler(const std::string& image, const std::string& drvPath,
                                        const std::string& fktPath);
    bool ImageContentOutdated(const std::string& image) const;
    // "<dir>/<name>.<tag>" of the project's source path, as named.
    std::string PrjFileWithTag(const std::string& tag) const;

    CPrjMgr& m_session;
    bool m_fktInUse = false;
};

} // namespace orv
