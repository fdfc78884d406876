// The serial library at the edges no unit test of the protocol reaches: a CTS
// edge between two waits on the device, and signals from outside during a
// transfer. The real port runs over a pseudo-terminal pair, the emulated panel
// at its far end.
#include "PtyPair.h"
#include "PtyPanel.h"
#include "serlink/LinkProtocol.h"
#include "serlink/PosixPort.h"
#include "serlink/SystemClock.h"
#include "serlink/orvlink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The library's own link over the pair, with what it writes to the trace.
struct PtyLink {
    explicit PtyLink(PtyPair& pty) : lines(pty.Master()), device(pty.SlaveName()) {}

    uint16_t Start() { return link.Start(device, true); }
    uint16_t Rec(const std::string& text)
    {
        std::memset(answer, 0, sizeof answer);
        std::strcpy(command, text.c_str());
        return link.Rec(command, answer);
    }

    PtyPanel lines;
    std::string device;
    orv::SystemClock clock;
    std::string trace;
    orv::PosixPort port{clock, lines, [this](std::string_view text) { trace += text; }};
    orv::LinkProtocol link{port, clock, [this](std::string_view text) { trace += text; }};
    char command[ORVLINK_BUFFER_SIZE] = {};
    char answer[ORVLINK_BUFFER_SIZE] = {};
};

class SerlinkEdges : public testing::Test {
protected:
    void SetUp() override
    {
        if (!pty.Ok())
            GTEST_SKIP() << "no pseudo-terminals here";
    }

    PtyPair pty;
};

// A panel whose CTS edges the port only sees after a wait on the device has
// run its time: the edge falls between two waits, and the frame goes on at
// once with the next look instead of waiting past it.
TEST_F(SerlinkEdges, CtsEdgeBetweenTwoWaitsIsNotWaitedPast)
{
    struct Case {
        const char* name;
        bool noCounters;
        bool traced;
    };
    const Case cases[] = {
        {"driver counts CTS changes", false, false},
        {"driver keeps no counters", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pair;
        PtyLink link(pair);
        link.lines.noCounters = c.noCounters;
        link.lines.lateCts = true;
        ASSERT_EQ(link.Start(), ORVLINK_OK) << link.trace;
        ASSERT_EQ(link.Rec("V"), ORVLINK_OK) << link.trace;
        EXPECT_EQ(std::string(link.answer).substr(0, 5), "OG706");
        EXPECT_EQ(link.Rec("EP0"), ORVLINK_OK);
        EXPECT_STREQ(link.answer, "OK");
        EXPECT_FALSE(link.lines.waitedPastEdge);
        EXPECT_EQ(link.trace.find("no CTS change count") != std::string::npos, c.traced) << link.trace;
        EXPECT_EQ(link.link.End(), ORVLINK_OK);
    }
}

std::atomic<int> g_signals{0};

void CountSignal(int)
{
    ++g_signals;
}

// A host's handlers as they may come: without SA_RESTART, so every system
// call they meet ends with EINTR.
class InterruptingHandlers {
public:
    InterruptingHandlers()
    {
        struct sigaction action {};
        action.sa_handler = CountSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &m_previous[i]);
    }
    ~InterruptingHandlers()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    // Both are ignored by default, so nothing else in the process minds them.
    static constexpr int kSignals[] = {SIGURG, SIGWINCH};

private:
    struct sigaction m_previous[std::size(kSignals)]{};
};

// Sends the signals, to the process and to the transferring thread in turn,
// until it goes out of scope.
class SignalStorm {
public:
    explicit SignalStorm(pthread_t target)
        : m_thread([this, target] {
              for (unsigned n = 0; !m_stop; ++n) {
                  const int signal = InterruptingHandlers::kSignals[n % 2];
                  if (n % 4 < 2) {
                      kill(getpid(), signal);
                  } else {
                      pthread_kill(target, signal);
                  }
                  std::this_thread::sleep_for(std::chrono::microseconds(50));
              }
          })
    {}
    ~SignalStorm()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Start, commands that write and read back blocks, end: every result and
// answer in order.
std::vector<std::string> Transfer(PtyPair& pty)
{
    PtyLink link(pty);
    std::vector<std::string> results;
    const auto note = [&](uint16_t result) { results.push_back(std::to_string(result) + ":" + link.answer); };
    note(link.Start());
    for (const char* command : {"V", "EP0", "PON", "B06"})
        note(link.Rec(command));
    for (int i = 0; i < 12; ++i) {
        char address[8];
        std::snprintf(address, sizeof address, "%04X", 0x1000 + i * 0x20);
        std::string block;
        for (int b = 0; b < 32; ++b) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", (i * 37 + b * 11) & 0xFF);
            block += hex;
        }
        note(link.Rec("W" + std::string(address) + block));
        note(link.Rec("R" + std::string(address) + "20"));
    }
    note(link.link.End());
    return results;
}

TEST_F(SerlinkEdges, SignalsDuringTransferChangeNothing)
{
    const std::vector<std::string> quiet = Transfer(pty);
    ASSERT_EQ(quiet.front(), "0:");
    ASSERT_EQ(quiet.size(), 30u);

    InterruptingHandlers handlers;
    g_signals = 0;
    PtyPair stormed;
    std::vector<std::string> results;
    {
        SignalStorm storm(pthread_self());
        results = Transfer(stormed);
    }
    EXPECT_EQ(results, quiet);
    EXPECT_GT(g_signals.load(), 10);
    // The library left the host's handlers in place.
    for (const int signal : InterruptingHandlers::kSignals) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, CountSignal) << signal;
    }
}

// The library needs no handler of its own: with the port open, a signal sent
// to the program finds the disposition it had.
TEST_F(SerlinkEdges, OpenPortInstallsNoHandler)
{
    PtyLink link(pty);
    ASSERT_EQ(link.Start(), ORVLINK_OK);
    ASSERT_EQ(link.Rec("V"), ORVLINK_OK) << link.trace;
    struct sigaction current {};
    sigaction(SIGURG, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
    EXPECT_EQ(link.link.End(), ORVLINK_OK);
}

} // namespace
