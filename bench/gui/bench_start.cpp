// The program's start to its first idle main window, offscreen, as whole
// processes: the real program's start-up against a bare Qt main window of the
// same size with menu bar, tool bar and status bar, alternating in one run.
#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace orv;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end; its first line of output, empty when it
// failed.
std::string RunProbe(const std::vector<std::string>& args)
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
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n = 0; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return out.substr(0, out.find('\n'));
}

// The program directory's files in a home of their own on the memory file
// system, so that the program's settings of the build stay as they are.
class ProbeHome {
public:
    ProbeHome() : m_path(MakeUniqueDirectory())
    {
        const fs::path program = ORV_PROGRAM_DIR;
        for (const char* part : {"CFG", "startsel.db", "data", "libserlink.so"})
            if (fs::exists(program / part))
                fs::copy(program / part, m_path / part, fs::copy_options::recursive);
        // The program finds its link library beside itself.
        fs::copy(ORV_START_PROBE, Program());
        ::setenv("ORVTOOL_HOME", (m_path.string() + "/").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
    // A directory of its own per run: two runs at the same time would
    // otherwise remove each other's files.
    static fs::path MakeUniqueDirectory()
    {
        std::string name = "/dev/shm/orv_bench_start.XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            std::perror(name.c_str());
            std::exit(EXIT_FAILURE);
        }
        return name;
    }

    fs::path m_path;
};

void BM_StartToIdle(benchmark::State& state)
{
    const ProbeHome home;
    // The first start makes the program's settings and tells the size.
    const std::string size = RunProbe({home.Program()});
    const size_t blank = size.find(' ');
    if (blank == std::string::npos) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::vector<std::string> bare{ORV_START_PROBE_BARE, size.substr(0, blank), size.substr(blank + 1)};
    SideBySide pair;
    bool ok = true;
    for (auto _ : state) {
        pair.Round(
            state, [&] { ok = !RunProbe(bare).empty() && ok; },
            [&] { ok = !RunProbe({home.Program()}).empty() && ok; });
        if (!ok) {
            state.SkipWithError("a start failed");
            break;
        }
    }
    pair.Report(state);
}
BENCHMARK(BM_StartToIdle)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
