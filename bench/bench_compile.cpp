// The compile of the 043 project that fills the panel memory, against a plain
// write and read of as many bytes on the same file system.
#include "BenchProject.h"

#include <benchmark/benchmark.h>

using namespace orv;

namespace {

void BM_CompileFamily043(benchmark::State& state)
{
    Full043 project("orv_bench_compile");
    AgainstPlainIo(state, project, [&] { return project.Compile(); });
}
BENCHMARK(BM_CompileFamily043)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
