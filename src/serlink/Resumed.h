// System calls of the serial library that a signal may interrupt.
#pragma once

#include <cerrno>

namespace orv {

// Runs a call without a window of its own again until no signal interrupts
// it; calls that wait take what is left of their window from the clock instead.
template <typename Call>
auto Resumed(Call call)
{
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

} // namespace orv
