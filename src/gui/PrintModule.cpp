// Loads the print module when printing is first asked for.
#include "gui/PrintModule.h"

#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "platform/ProgramDirs.h"

#include <utility>

namespace orv {

// Loads the print module from the given path once and keeps its print jobs for every later call.
CPrintModule::CPrintModule(std::string path) : m_path(std::move(path)) {}

std::string CPrintModule::BesideExecutable()
{
    return ExecutableDir() + kPrintModuleName;
}

IPrintJobs* CPrintModule::Jobs()
{
    if (m_jobs)
        return m_jobs.get();
    PrintJobsFactory make = nullptr;
    if (m_lib.Open(m_path))
        make = reinterpret_cast<PrintJobsFactory>(m_lib.Symbol(kPrintJobsFactoryName));
    // A failed open and a missing export both leave make null; the library is closed and nothing
    // is kept, so the next call tries again.
    if (make == nullptr) {
        LogLine(0, "%s", m_lib.Error().c_str());
        m_lib.Close();
        ShowMessageText(fixedmsg::kPrintModuleMissing, m_path.c_str());
        return nullptr;
    }
    // The jobs are owned here and, declared after the library, are destroyed before it.
    m_jobs.reset(make());
    return m_jobs.get();
}

} // namespace orv
