#include "BenchProject.h"

#include "image/decompile/Decompile.h"
#include "model/core/WorkspaceState.h"
#include "tools/cfggen/DrvBuilders.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace orv;

namespace {

constexpr uint16_t kPanel = 118;

// The two images of the full 118 project, compiled and decompiled into
// another project as often as the run asks.
class Full118 {
public:
    // The members are initialized in declaration order: the workspace takes m_paths' prefix, and
    // both bundles take the workspace.
    Full118() : m_workspace(m_paths.Prefix(), m_paths.Prefix())
    {
        std::ofstream(m_paths.File("FULL.DRV"), std::ios::binary) << Drv043Entry().Build().bytes;
        FillFull118(m_source.prj);
    }

    std::string Path(const char* name) const { return m_paths.File(name); }
    uint16_t Compile()
    {
        uint64_t length = 0;
        return CompileFull118(m_workspace, m_paths, m_source.bundle, length);
    }
    uint16_t Decompile()
    {
        m_target.prj.Clear();
        DecompileJob job(m_workspace);
        static_cast<void>(DecompileImage({Path("FULL.BIN"), Path("FULL.DRV"), ""}, m_target.bundle, job));
        return job.error.Code();
    }

private:
    BenchDir m_paths{"orv_bench_deco118"};
    CWorkspaceState m_workspace;
    BenchBundle m_source{m_workspace, kPanel};
    BenchBundle m_target{m_workspace, kPanel};
};

void BM_CompileFamily118(benchmark::State& state)
{
    Full118 project;
    AgainstPlainIo(state, project, [&] { return project.Compile(); });
}
BENCHMARK(BM_CompileFamily118)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DecompileFamily118(benchmark::State& state)
{
    Full118 project;
    AgainstPlainIo(state, project, [&] { return project.Decompile(); });
}
BENCHMARK(BM_DecompileFamily118)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
