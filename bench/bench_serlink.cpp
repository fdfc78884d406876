// The link's pace over a wire-timed line: the virtual time of one frame of
// the sizes the transfers use, against the line's bound for that frame.
#include "serlink/LinkProtocol.h"
#include "serlink/orvlink.h"
#include "support/FakePort.h"
#include "support/LinePanel.h"
#include "support/VirtualClock.h"
#include "support/WireBound.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace orv;

namespace {

// Each frame carries 32 payload bytes. The same figure gives the payload_Bps counter.
constexpr size_t kPayload = 32;
// A frame that takes more virtual time than this many times the line's bound ends the run with an
// error.
constexpr double kMostRatio = 1.05;

// Builds two hex digits per byte, so 32 bytes give a 64-character field.
std::string Hex(size_t bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes; ++i)
        text += "5A";
    return text;
}

void RunFrame(benchmark::State& state, const std::string& command, const std::string& reply)
{
    // Only the argument 115200 picks the fast rate; any other value starts the link at the slow
    // one.
    const bool fast = state.range(0) == 115200;
    VirtualClock clock;
    LinePanel panel([&](const std::string&) { return reply; });
    // With no per-byte delay at the panel, only the port's wire pacing makes the frame take time.
    panel.behaviour.byteDelayMs = 0;
    FakePort port(clock, panel, FakePort::Pace::Wire);
    orv::LinkProtocol link(port, clock, [](std::string_view) {});
    char buffer[ORVLINK_BUFFER_SIZE];
    char answer[ORVLINK_BUFFER_SIZE];
    // One "V" frame after Start brings the link up before timing begins, so the start and
    // handshake stay out of every measured frame.
    std::strcpy(buffer, "V");
    if (link.Start("/dev/fake", fast) != 0 || link.Rec(buffer, answer) != 0) {
        state.SkipWithError("the link did not come up");
        return;
    }
    uint64_t virtualNs = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        // The command and its terminating zero are copied in again each round, so every frame
        // sends the same command.
        std::memcpy(buffer, command.c_str(), command.size() + 1);
        const uint64_t before = clock.NowNs();
        if (link.Rec(buffer, answer) != 0) {
            state.SkipWithError("frame failed");
            return;
        }
        // The virtual clock is used, not wall time, so the figure is what the line would take.
        virtualNs += clock.NowNs() - before;
        ++frames;
    }
    const double perFrame = static_cast<double>(virtualNs) / static_cast<double>(frames);
    const double bound = FrameBoundNs(command.size(), reply.size(), static_cast<uint32_t>(state.range(0)));
    state.counters["virtual_us"] = perFrame / 1e3;
    state.counters["bound_us"] = bound / 1e3;
    state.counters["ratio"] = perFrame / bound;
    // For example, 32 bytes in a frame of 2,000,000 ns give 32 × 1e9 / 2e6 = 16,000 bytes per
    // second.
    state.counters["payload_Bps"] = static_cast<double>(kPayload) * 1e9 / perFrame;
    if (perFrame > kMostRatio * bound)
        state.SkipWithError("slower than 1.05 times the line's bound");
}

void BM_Write32(benchmark::State& state)
{
    RunFrame(state, "W1000" + Hex(kPayload), "OK");
}

void BM_Read32(benchmark::State& state)
{
    RunFrame(state, "R100020", Hex(kPayload));
}

} // namespace

BENCHMARK(BM_Write32)->ArgName("baud")->Arg(38400)->Arg(115200);
BENCHMARK(BM_Read32)->ArgName("baud")->Arg(38400)->Arg(115200);

BENCHMARK_MAIN();
