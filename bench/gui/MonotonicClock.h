// One clock that reads the same in every process of the machine: the start-up
// benchmark reads it right before it spawns a probe, the probe at its first
// idle, so that the probe's exit stays out of what is timed.
#pragma once

#include <time.h>

#include <cstdint>

namespace orv {

// CLOCK_MONOTONIC in nanoseconds.
inline int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace orv
