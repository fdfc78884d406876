// Monotonic milliseconds and a sleep that signals cannot cut short.
#include "platform/MonoClock.h"

#include <cerrno>
#include <ctime>

namespace orv {

uint64_t MonoMs64()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, tv_sec 5 and tv_nsec 2999999 give 5002: nanoseconds are truncated, not rounded.
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint32_t MonoMs()
{
    // Only the low 32 bits are kept, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(MonoMs64());
}

void SleepMs(uint32_t ms)
{
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(ms / 1000u);
    deadline.tv_nsec += static_cast<long>(ms % 1000u) * 1000000L;
    // For example, tv_nsec 900000000 plus 250 ms gives 1150000000, which carries to one more
    // second and 150000000.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    // The absolute deadline means a restart after EINTR does not lengthen the sleep.
    // clock_nanosleep returns its error number instead of setting errno.
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

} // namespace orv
