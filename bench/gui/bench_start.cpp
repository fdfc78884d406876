// The program's start to the first idle after its main window's first paint,
// offscreen and on a virtual X display, timed from right before the spawn to
// the probe's own clock reading at that idle, so that the process's exit stays
// out: the real program's start-up against a bare Qt main window of the same
// size with menu bar, tool bar and status bar, alternating in one run.
#include "MedianOfFive.h"
#include "MonotonicClock.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

using namespace orv;

namespace {

namespace fs = std::filesystem;

// A process started with its output on a pipe, searched for on the PATH;
// pid 0 when it could not be started.
struct Spawned {
    pid_t pid = 0;
    int output = -1;
};

Spawned Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return {};
    }
    return {pid, pipe[0]};
}

// Runs the program to its end; its first line of output, empty when it
// failed.
std::string RunProbe(const std::vector<std::string>& args)
{
    const Spawned probe = Spawn(args);
    if (probe.pid == 0)
        return {};
    std::string out;
    char buffer[256];
    for (ssize_t n = 0; (n = ::read(probe.output, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(probe.output);
    int status = 0;
    if (::waitpid(probe.pid, &status, 0) != probe.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return out.substr(0, out.find('\n'));
}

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

// The program directory's files in a home of their own on the memory file
// system, so that the program's settings of the build stay as they are.
class ProbeHome {
public:
    // A directory of its own per run, so that two runs at once do not take
    // each other's files away.
    explicit ProbeHome(const char* platform) : m_path(MakeUniqueDirectory())
    {
        const fs::path program = ORV_PROGRAM_DIR;
        for (const char* part : {"CFG", "startsel.db", "data", "libserlink.so"})
            if (fs::exists(program / part))
                fs::copy(program / part, m_path / part, fs::copy_options::recursive);
        // The program finds its link library beside itself.
        fs::copy(ORV_START_PROBE, Program());
        ::setenv("ORVTOOL_HOME", (m_path.string() + "/").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", platform, 1);
    }
    ~ProbeHome()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ProbeHome(const ProbeHome&) = delete;
    ProbeHome& operator=(const ProbeHome&) = delete;

    std::string Program() const { return (m_path / "start_probe").string(); }

private:
    static fs::path MakeUniqueDirectory()
    {
        std::string pattern = "/dev/shm/orv_bench_start.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        return pattern;
    }

    fs::path m_path;
};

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
    const ProbeHome home(platform);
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
