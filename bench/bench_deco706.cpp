// Compile and decompile of a 706 project that fills the panel memory, each and
// as the round trip a user makes, against a plain write and read of as many
// bytes on the same file system.
#include "BenchProject.h"
#include "MedianOfFive.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace orv;

namespace {

void BM_Compile706FullMemory(benchmark::State& state)
{
    Full706 project("orv_bench_deco706");
    AgainstPlainIo(state, project, [&] { return project.Compile(); });
}
BENCHMARK(BM_Compile706FullMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Decompile706FullMemory(benchmark::State& state)
{
    Full706 project("orv_bench_deco706");
    AgainstPlainIo(state, project, [&] { return project.Decompile(); });
}
BENCHMARK(BM_Decompile706FullMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CompileDecompile706(benchmark::State& state)
{
    Full706 project("orv_bench_deco706");
    AgainstPlainIo(state, project, [&] {
        const uint16_t error = project.Compile();
        return error != 0 ? error : project.Decompile();
    });
}
BENCHMARK(BM_CompileDecompile706)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MedianOfFive);

} // namespace

BENCHMARK_MAIN();
