// The whole-process probes of the GUI benchmarks: a probe program started
// with its output on a pipe, in a program directory of its own on the memory
// file system.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace orv {

// A process started with its output on a pipe, searched for on the PATH;
// pid 0 when it could not be started.
struct Spawned {
    pid_t pid = 0;
    int output = -1;
};

inline Spawned Spawn(const std::vector<std::string>& args)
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
inline std::string RunProbe(const std::vector<std::string>& args)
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

// The program directory's files in a home of their own on the memory file
// system, so that the program's settings of the build stay as they are.
class ProbeHome {
public:
    // A directory of its own per run, so that two runs at once do not take
    // each other's files away. The probe goes beside the files, where the
    // program finds its link library.
    ProbeHome(const std::filesystem::path& programDir, const std::filesystem::path& probe, const char* platform)
        : m_path(MakeUniqueDirectory()), m_program(m_path / probe.filename())
    {
        for (const char* part : {"CFG", "startsel.db", "data", "libserlink.so"})
            if (std::filesystem::exists(programDir / part))
                std::filesystem::copy(programDir / part, m_path / part, std::filesystem::copy_options::recursive);
        std::filesystem::copy(probe, m_program);
        ::setenv("ORVTOOL_HOME", (m_path.string() + "/").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", platform, 1);
    }
    ~ProbeHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ProbeHome(const ProbeHome&) = delete;
    ProbeHome& operator=(const ProbeHome&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Program() const { return m_program.string(); }

private:
    static std::filesystem::path MakeUniqueDirectory()
    {
        std::string pattern = "/dev/shm/orv_bench_probe.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", pattern,
                                                    std::error_code(errno, std::generic_category()));
        return pattern;
    }

    std::filesystem::path m_path;
    std::filesystem::path m_program;
};

} // namespace orv
