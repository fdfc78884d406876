// The modem-line calls of the device's own driver.
#include "serlink/IModemLines.h"
#include "serlink/Resumed.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace orv {

namespace {

class DriverLines : public IModemLines {
public:
    bool Get(int device, int& status) override
    {
        // Each ioctl goes through Resumed, and success means a zero return.
        return Resumed([&] { return ::ioctl(device, TIOCMGET, &status); }) == 0;
    }
    bool Set(int device, int status) override
    {
        return Resumed([&] { return ::ioctl(device, TIOCMSET, &status); }) == 0;
    }
    bool CtsChanges(int device, uint32_t& count) override
    {
        // Counters start zeroed, and only the CTS change count is used.
        serial_icounter_struct counters{};
        if (Resumed([&] { return ::ioctl(device, TIOCGICOUNT, &counters); }) != 0)
            return false;
        // The count is narrowed to 32 bits; CtsWatch only compares counts for equality.
        count = static_cast<uint32_t>(counters.cts);
        return true;
    }
    // poll is not wrapped in Resumed, so an interrupted wait returns -1 to the caller.
    int WaitInput(pollfd& device, int timeoutMs) override { return ::poll(&device, 1, timeoutMs); }
};

} // namespace

IModemLines& DeviceModemLines()
{
    // A function-local static gives one instance whose initialization is thread-safe.
    static DriverLines lines;
    return lines;
}

} // namespace orv
