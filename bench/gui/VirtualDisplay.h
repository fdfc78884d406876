// A virtual X server for the benchmarks and tests that need a display of
// X11's own: its windows are exposed as on a screen, and its clipboard can
// be owned by nobody.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace orv {

// An X server without a screen of glass, on a display number it chooses
// itself, for as long as the object lives. Display() is empty when no such
// server could be started.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The server ends with the process that started it, also one
            // that crashed and never ran the destructor: a server left
            // behind would hold the output of a test run open.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            // The server writes its display number to the descriptor named,
            // once it accepts connections.
            ::dup2(pipe[1], 1);
            ::close(pipe[0]);
            ::close(pipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        ::close(pipe[1]);
        if (pid > 0) {
            m_pid = pid;
            std::string number;
            char c = 0;
            while (::read(pipe[0], &c, 1) == 1 && c != '\n')
                number += c;
            if (!number.empty())
                m_display = ":" + number;
        }
        ::close(pipe[0]);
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

} // namespace orv
