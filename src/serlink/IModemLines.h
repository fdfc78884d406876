// The seam between the serial port and the driver's modem-line calls, so that
// tests can move CTS and its change count as a driver would.
#pragma once

#include <cstdint>

#include <poll.h>

namespace orv {

// The driver's modem lines and its wait on the device. Every call answers as
// the system call would: false or -1 leaves the reason in errno.
class IModemLines {
public:
    virtual ~IModemLines() = default;
    // TIOCM_* bits of the lines (TIOCMGET / TIOCMSET).
    virtual bool Get(int device, int& status) = 0;
    virtual bool Set(int device, int status) = 0;
    // How often CTS has changed since the device was opened, from the
    // driver's interrupt counters; false where the driver keeps none.
    virtual bool CtsChanges(int device, uint32_t& count) = 0;
    // Waits at most timeoutMs for the device to become readable, as poll().
    virtual int WaitInput(pollfd& device, int timeoutMs) = 0;
};

// The calls of the device's own driver.
IModemLines& DeviceModemLines();

} // namespace orv
