// The program with the simulation running on the sample against the same
// program idle, as whole processes offscreen: the share of one core each uses
// over a few seconds, alternating in one run.
#include "ProbeProcess.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace orv;

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettleMs = "1000";
constexpr const char* kMeasureMs = "3000";

// The sample as the last project on the 043 panel, as `make emulated` sets
// it up; false when the settings have no [ENVIRONMENT] section.
bool UseSampleAsLastProject(const fs::path& home)
{
    const fs::path ini = home / "CFG/ORV/ORVPRO.INI";
    std::ifstream in(ini, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream lines(text);
    std::string out;
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ORV_FILE=", 0) == 0)
            continue;
        if (line.rfind("ORV=ORV", 0) == 0)
            line = "ORV=ORV043\r";
        out += line + "\n";
        if (line == "[ENVIRONMENT]\r") {
            out += "ORV_FILE=\"" + (home / "data/demo043.orv").string() + "\"\r\n";
            found = true;
        }
    }
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << out;
    return found;
}

// What the probe prints: its share of a core, the paints it counted and
// whether the simulation ran to the end.
struct SimProbeLine {
    double share = 0;
    double paints = 0;
    int ran = 0;
};

bool RunSimProbe(const ProbeHome& home, const char* mode, SimProbeLine& probe)
{
    std::istringstream in(RunProbe({home.Program(), mode, kSettleMs, kMeasureMs}));
    return static_cast<bool>(in >> probe.share >> probe.paints >> probe.ran) && probe.ran == 1;
}

void BM_SimulationAtRest(benchmark::State& state)
{
    const ProbeHome home(ORV_PROGRAM_DIR, ORV_SIM_PROBE, "offscreen");
    fs::copy(ORV_EMUL_LIBRARY, home.Path() / "libemul.so");
    if (!UseSampleAsLastProject(home.Path())) {
        state.SkipWithError("the settings have no [ENVIRONMENT] section");
        return;
    }
    const double seconds = std::stod(kMeasureMs) / 1000;
    std::vector<double> idle, running, idlePaints, runningPaints;
    for (auto _ : state) {
        SimProbeLine base, work;
        if (!RunSimProbe(home, "idle", base) || !RunSimProbe(home, "sim", work)) {
            state.SkipWithError("a probe failed, or its simulation did not run");
            return;
        }
        idle.push_back(base.share);
        running.push_back(work.share);
        idlePaints.push_back(base.paints / seconds);
        runningPaints.push_back(work.paints / seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["share"] = Median(running);
    state.counters["baseline_share"] = Median(idle);
    state.counters["difference"] = Median(running) - Median(idle);
    state.counters["paints_per_s"] = Median(runningPaints);
    state.counters["baseline_paints_per_s"] = Median(idlePaints);
}
BENCHMARK(BM_SimulationAtRest)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
