// The library's three exports over one process-wide link. The version script
// keeps every other symbol local.
#include "serlink/LinkProtocol.h"
#include "serlink/PortSettings.h"
#include "serlink/PosixPort.h"
#include "serlink/SystemClock.h"
#include "serlink/orvlink.h"

#include <cstdio>

namespace {

void WriteConsole(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The flush makes each console text appear at once.
    std::fflush(stdout);
}

struct ProcessLink {
    orv::SystemClock clock;
    // Members are initialized in declaration order, so the clock exists before the port and the
    // protocol that hold references to it.
    orv::PosixPort port{clock, orv::DeviceModemLines(), WriteConsole};
    orv::LinkProtocol protocol{port, clock, WriteConsole};
};

ProcessLink& Link()
{
    // The link is built on the first export call and shared by all three exports.
    static ProcessLink link;
    return link;
}

} // namespace

extern "C" uint16_t orvlink_start(uint16_t port, uint16_t fast)
{
    // No exception may cross the C boundary; each export maps any exception to one of its own
    // codes, and Rec uses ORVLINK_WAIT.
    try {
        return Link().protocol.Start(orv::ConfiguredDevice(port), fast != 0);
    } catch (...) {
        return ORVLINK_NO_PORT;
    }
}

extern "C" uint16_t orvlink_rec(char* command, char* answer)
{
    try {
        return Link().protocol.Rec(command, answer);
    } catch (...) {
        return ORVLINK_WAIT;
    }
}

extern "C" uint16_t orvlink_end(void)
{
    try {
        return Link().protocol.End();
    } catch (...) {
        return ORVLINK_NO_PORT;
    }
}
