// Builds the panel's line state and picks the device for a port, from the
// program's settings when configured there.
#include "serlink/PortSettings.h"

#include "platform/FileLookup.h"
#include "platform/IniFile.h"
#include "platform/ProgramDirs.h"

#include <algorithm>

namespace orv {

// Starts from the device's current state, so flags not named here keep their values. VMIN and
// VTIME of 0 make read return at once with whatever bytes are already there, possibly none.
termios BuildPortState(const termios& current, bool fast)
{
    termios state = current;
    state.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                            IXOFF | IXANY);
    state.c_iflag |= INPCK;
    state.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    state.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Clearing PARODD and CMSPAR while PARENB is set gives even parity, and clearing CSTOPB gives
    // one stop bit; INPCK above makes the driver check that parity on input.
    state.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    state.c_cflag |= CS8 | PARENB | CREAD | CLOCAL;
    state.c_cc[VMIN] = 0;
    state.c_cc[VTIME] = 0;
    cfsetispeed(&state, PortSpeed(fast));
    cfsetospeed(&state, PortSpeed(fast));
    return state;
}

speed_t PortSpeed(bool fast)
{
    return fast ? B115200 : B38400;
}

uint16_t PortIndex(uint16_t port)
{
    // Clamps the port, so port 7 gives index 3, which means key Com4Device and fallback
    // /dev/ttyS3.
    return std::min<uint16_t>(port, 3);
}

std::string DeviceKey(uint16_t port)
{
    return "Com" + std::to_string(PortIndex(port) + 1) + "Device";
}

std::string DeviceName(uint16_t port, std::string_view configured)
{
    if (!configured.empty())
        return std::string(configured);
    return "/dev/ttyS" + std::to_string(PortIndex(port));
}

std::string DeviceFromIni(const std::string& iniFile, uint16_t port)
{
    // An absent key reads as the empty default, which DeviceName turns into the /dev/ttyS
    // fallback.
    return DeviceName(port, IniGetString(iniFile, "GUI", DeviceKey(port), ""));
}

std::string ConfiguredDevice(uint16_t port)
{
    const std::string stateDir = GetStateDir();
    // Looks the file name up without regard to case; when nothing matches, the name is appended
    // directly to stateDir.
    const auto ini = FindPathNoCase(stateDir, "ORVtool.ini");
    return DeviceFromIni(ini ? *ini : stateDir + "ORVtool.ini", port);
}

} // namespace orv
