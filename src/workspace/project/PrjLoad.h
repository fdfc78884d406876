// The project's load service: the project's companion files (its own driver
// and special-function files beside its source), over the project session.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

class CPrjMgr;

// Keeps between calls only the re-entry marks of its saves: a question's
// event loop can call the same save once more.
class CPrjLoad {
public:
    // CheckPrjDriver's answers: go on, stop, go on and replace the
    // project's driver.
    static constexpr int kDrvGoOn = 10;
    static constexpr int kDrvStop = 11;
    static constexpr int kDrvReplace = 12;

    explicit CPrjLoad(CPrjMgr& session);
    CPrjLoad(const CPrjLoad&) = delete;
    CPrjLoad& operator=(const CPrjLoad&) = delete;

    // The project's own driver and special-function files beside its
    // source. The saves return at once when called inside themselves.
    int CheckPrjDriver(const std::string& srcPath);
    void LoadPrjDriver();
    void LoadPrjFkt();
    bool SavePrjDriver();
    bool SavePrjFkt();
    // A project's driver copy that is only the placeholder is taken anew
    // once the start selection's library is the panel maker's; true when
    // it was.
    bool RenewPlaceholderDriver();

    // "<dir>/<name>.<tag>" beside the source, or the file there whose name
    // differs only in case.
    static std::string Companion(const std::string& srcPath, const std::string& tag);

private:
    // The project's driver file; renewPlaceholder also takes a placeholder
    // copy anew.
    bool SaveDriverFile(bool renewPlaceholder);
    // The companion of the project in memory.
    std::string OwnFile(const std::string& tag) const;

    CPrjMgr& m_session;
    bool m_inSavePrjDriver = false;
    bool m_inSavePrjFkt = false;
};

} // namespace orv
