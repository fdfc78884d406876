// The program's start to the first idle after its main window's first paint,
// offscreen and on a virtual X display, as whole processes: the real
// program's start-up against a bare Qt main window of the same size with menu
// bar, tool bar and status bar, alternating in one run.
#include "ProbeProcess.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace orv;

namespace {

// An X server without a screen of glass, on a display number it chooses
// itself, for as long as the object lives. Display() is empty when no such
// server could be started.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // The server writes its display number to the descriptor named, once
        // it accepts connections.
        const Spawned server = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        m_pid = server.pid;
        if (m_pid == 0)
            return;
        std::string number;
        char c = 0;
        while (::read(server.output, &c, 1) == 1 && c != '\n')
            number += c;
        ::close(server.output);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (m_pid == 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

// What a probe prints: its window's size and the paint events it counted.
struct ProbeLine {
    std::string width, height;
    int paints = 0;
};

bool ParseProbeLine(const std::string& line, ProbeLine& probe)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> probe.width >> probe.height >> probe.paints) && probe.paints > 0;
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
    bool ok = true;
    for (auto _ : state) {
        pair.Round(
            state, [&] { ok = ParseProbeLine(RunProbe(bare), window) && ok; },
            [&] { ok = ParseProbeLine(RunProbe({home.Program()}), program) && ok; });
        if (!ok) {
            state.SkipWithError("a start failed or painted nothing");
            break;
        }
    }
    pair.Report(state);
    state.counters["paints"] = program.paints;
    state.counters["baseline_paints"] = window.paints;
}

void BM_StartToIdle(benchmark::State& state)
{
    StartSideBySide(state, "offscreen");
}
BENCHMARK(BM_StartToIdle)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_StartToIdleXvfb)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
