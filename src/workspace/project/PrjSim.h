// The project's simulation service: checks the connected panel and, for the
// 118 family, its data set and memory set-up before the worker takes the
// PLC's part; sets the panel up again when the simulation stops.
#pragma once

#include "link/SimBridge.h"
#include "link/SimLinkSession.h"
#include "model/core/ProgressBar.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

class CPrjSession;
class CPrjSetup;

// GUI thread only; the worker shares nothing else. Keeps the bridge, the
// link of a panel check and the state bar between calls.
class CPrjSim {
public:
    static constexpr uint16_t kErrSimLink = 29;
    static constexpr uint16_t kErrSimTerminal = 33;
    static constexpr uint16_t kErrSimFirmware = 34;
    static constexpr uint16_t kErrSimChecksum = 44;

    CPrjSim(CPrjSession& session, const CPrjSetup& setup);
    CPrjSim(const CPrjSim&) = delete;
    CPrjSim& operator=(const CPrjSim&) = delete;

    // The simulation command: starts the simulation after preparing the
    // panel, or stops it and sets the panel up again.
    void ToggleSimulation();
    void StopSimulation();
    // Program end: stops the worker and waits for it; a library that does
    // not return in time ends the process with exit code 0.
    void EndApplication();
    // Shows what the worker queued. A simulation whose worker ended on its
    // own is stopped here, once. True while the simulation runs.
    bool PollSimulation();
    bool IsSimRunning() const { return m_simActive; }
    void SetSimWord(uint16_t index, uint16_t value);
    // 0 while no simulation runs; otherwise the bar first shows the cycle.
    uint16_t GetSimWord(uint16_t index);
    // True when the connected panel may be simulated; the link is ended.
    bool SimCheckPanel();
    // True when the panel's memory was set up again; the link is ended.
    bool SimResetPanel();
    CSimBridge& SimBridge() { return m_simBridge; }
    // Seam for tests: what ends the process when the worker does not end
    // within the bound.
    void SetSimProcessEnd(std::function<void(int)> processEnd, std::chrono::milliseconds bound);

private:
    bool SimLinkConnect();
    StepResult SimExchange(std::string_view command, size_t minBytes);
    StepResult SimReadBlock(uint16_t address, uint8_t count);
    bool SimReadStatus(std::array<uint8_t, 16>& status);
    bool SimStartNew();
    bool SimNameMatches(const std::string& panelName) const;
    bool SimCheckTerminal(const std::string& ident);
    // Ends the link, logs the line (none when empty) and keeps the error
    // (none when 0); false.
    bool SimFail(const std::string& line, uint16_t error = 0);
    void SimStopPath();
    void ClearSimBar();

    CPrjSession& m_session;
    const CPrjSetup& m_setup;
    CSimBridge m_simBridge;
    std::unique_ptr<CSimLinkSession> m_simSession;
    std::unique_ptr<CProgressBar> m_simBar;
    std::function<void(int)> m_simProcessEnd;
    std::chrono::milliseconds m_simEndBound{2000};
    bool m_simActive = false;
    bool m_simIdle = true;
};

} // namespace orv
