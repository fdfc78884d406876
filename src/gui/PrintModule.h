// The print module beside the executable, loaded on the first print so that
// the program starts without the print support library.
#pragma once

#include "gui/PrintJobs.h"
#include "platform/DynLib.h"

#include <memory>
#include <string>

namespace orv {

class CPrintModule {
public:
    // The module at an absolute path; by default the one beside the executable.
    explicit CPrintModule(std::string path = BesideExecutable());
    CPrintModule(const CPrintModule&) = delete;
    CPrintModule& operator=(const CPrintModule&) = delete;

    // The module's print jobs, loaded on the first call; null, after the user
    // was told in a message box, while the module cannot be loaded.
    IPrintJobs* Jobs();

    static std::string BesideExecutable();

private:
    std::string m_path;
    // The jobs' code lies in the library: they go first.
    DynLib m_lib;
    std::unique_ptr<IPrintJobs> m_jobs;
};

} // namespace orv
