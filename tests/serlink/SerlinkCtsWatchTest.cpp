// The CTS watch over a scripted driver count: the test moves the count, makes
// the driver keep none, or makes it fail.
#include "serlink/CtsWatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

using orv::CtsWatch;

// A driver whose CTS change count the test sets.
struct ScriptedLines : orv::IModemLines {
    bool Get(int, int& status) override
    {
        status = 0;
        return true;
    }
    bool Set(int, int) override { return true; }
    bool CtsChanges(int, uint32_t& count) override
    {
        if (error != 0) {
            errno = error;
            return false;
        }
        count = changes;
        return true;
    }
    int WaitInput(pollfd&, int) override { return 0; }

    uint32_t changes = 7;
    int error = 0;
};

TEST(SerlinkCtsWatch, OutcomesOfTheDriversCount)
{
    struct Case {
        const char* name;
        int errorAtStart;
        int errorLater;
        CtsWatch::Mode mode;
    };
    const Case cases[] = {
        {"driver counts", 0, 0, CtsWatch::Mode::Counted},
        {"driver keeps no counters", ENOTTY, 0, CtsWatch::Mode::Looked},
        {"device fails later", 0, EIO, CtsWatch::Mode::Counted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLines lines;
        lines.error = c.errorAtStart;
        CtsWatch watch(lines);
        ASSERT_EQ(watch.Start(3), c.mode);
        if (c.mode == CtsWatch::Mode::Looked)
            continue;
        lines.error = c.errorLater;
        bool moved = true;
        if (c.errorLater != 0) {
            errno = 0;
            EXPECT_FALSE(watch.Moved(moved));
            EXPECT_EQ(errno, c.errorLater);
            EXPECT_FALSE(watch.Mark());
            continue;
        }
        ASSERT_TRUE(watch.Moved(moved));
        EXPECT_FALSE(moved);
        // A pulse: on and off again between two looks still moves the count.
        lines.changes += 2;
        ASSERT_TRUE(watch.Moved(moved));
        EXPECT_TRUE(moved);
        ASSERT_TRUE(watch.Mark());
        ASSERT_TRUE(watch.Moved(moved));
        EXPECT_FALSE(moved);
    }
}

// The watch needs no signal: whatever the host does with SIGURG stays as it is.
TEST(SerlinkCtsWatch, HostsOwnHandlerIsLeftAlone)
{
    struct sigaction host {};
    host.sa_handler = [](int) {};
    sigemptyset(&host.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGURG, &host, &previous), 0);
    ScriptedLines lines;
    CtsWatch watch(lines);
    EXPECT_EQ(watch.Start(3), CtsWatch::Mode::Counted);
    struct sigaction after {};
    sigaction(SIGURG, &previous, &after);
    EXPECT_EQ(after.sa_handler, host.sa_handler);
}

} // namespace
