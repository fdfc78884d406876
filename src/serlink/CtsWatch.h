// The serial link library's CTS watch: whether CTS changed since the caller
// last looked at it, from the driver's count of CTS changes.
#pragma once

#include "serlink/IModemLines.h"

#include <cstdint>

namespace orv {

bool ModemCallNotOffered(int error);

// A CTS edge is never lost between the caller's look and its wait: the look
// marks the driver's count, and a wait that finds the count moved ends at
// once, however short the pulse. Waits are sliced, so no thread has to be
// woken and no signal is needed. A driver that keeps no counters is looked at
// after every slice instead.
class CtsWatch {
public:
    enum class Mode { Counted, Looked };

    explicit CtsWatch(IModemLines& lines) : m_lines(lines) {}

    // Counted where the driver counts CTS changes; Looked where it does not.
    Mode Start(int device);
    bool Counted() const { return m_mode == Mode::Counted; }
    // Taken before CTS is read, so that an edge between the two shows as a
    // change of the count rather than being lost. False with errno.
    bool Mark();
    // Whether the count moved since the mark. False with errno.
    bool Moved(bool& moved);

private:
    IModemLines& m_lines;
    int m_device = -1;
    Mode m_mode = Mode::Looked;
    uint32_t m_marked = 0;
};

} // namespace orv
