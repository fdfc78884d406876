// The program's start to the first idle after its main window's first paint,
// offscreen and on a virtual X display, timed from right before the spawn to
// the probe's own clock reading at that idle, so that the process's exit stays
// out: the real program's start-up against a bare Qt main window of the same
// size with menu bar, tool bar and status bar, alternating in one run.
#include "MedianOfFive.h"
#include "MonotonicClock.h"
#include "ProbeProcess.h"
#include "SideBySide.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace orv;

namespace {

// What a probe prints: its window's size, the paint events it counted and
// MonotonicNs() at its first idle after the first paint.
struct ProbeLine {
    std::string width, height;
    int paints = 0;
    int64_t idleAt = 0;
};

bool ParseProbeLine(const std::string& line, ProbeLine& probe)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> probe.width >> probe.height >> probe.paints >> probe.idleAt) && probe.paints > 0;
}

// Runs a probe to its end; the seconds from right before its spawn to its
// first idle after the first paint, negative when it failed or painted
// nothing.
double StartToIdle(const std::vector<std::string>& args, ProbeLine& probe)
{
    const int64_t spawnAt = MonotonicNs();
    if (!ParseProbeLine(RunProbe(args), probe) || probe.idleAt <= spawnAt)
        return -1;
    return static_cast<double>(probe.idleAt - spawnAt) / 1e9;
}

// Program and bare window in turn, on the platform given.
void StartSideBySide(benchmark::State& state, const char* platform)
{
    const ProbeHome home(ORV_PROGRAM_DIR, ORV_START_PROBE, platform);
    // The first start makes the program's settings and tells the size.
    ProbeLine first;
    if (!ParseProbeLine(RunProbe({home.Program()}), first)) {
        state.SkipWithError("the program did not start and paint");
        return;
    }
    const std::vector<std::string> bare{ORV_START_PROBE_BARE, first.width, first.height};
    SideBySide pair;
    ProbeLine program, window;
    for (auto _ : state) {
        const double baseline = StartToIdle(bare, window);
        const double work = StartToIdle({home.Program()}, program);
        if (baseline < 0 || work < 0) {
            state.SkipWithError("a start failed or painted nothing");
            break;
        }
        pair.Times(state, baseline, work);
    }
    pair.Report(state);
    state.counters["paints"] = program.paints;
    state.counters["baseline_paints"] = window.paints;
}

void BM_StartToIdle(benchmark::State& state)
{
    StartSideBySide(state, "offscreen");
}
BENCHMARK(BM_StartToIdle)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond)->Apply(MedianOfFive);

// The same on an X server: each window is exposed by the server before its
// first paint.
void BM_StartToIdleXvfb(benchmark::State& state)
{
    const VirtualDisplay display;
    if (display.Display().empty()) {
        state.SkipWithError("no virtual X server (Xvfb) could be started");
        return;
    }
    ::setenv("DISPLAY", display.Display().c_str(), 1);
    StartSideBySide(state, "xcb");
}
BENCHMARK(BM_StartToIdleXvfb)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond)->Apply(MedianOfFive);

} // namespace

BENCHMARK_MAIN();
