// The far end of a pseudo-terminal pair as an emulated panel: bytes cross the
// pair, the modem lines cross the port's injected driver calls.
#pragma once

#include "PanelEmulator.h"
#include "serlink/IModemLines.h"
#include "support/LinePanel.h"

#include <cstdint>
#include <functional>

// Every driver call first hands the panel what the port wrote and the port
// what the panel answered, so the two sides meet in the order of the port's
// calls, not of the kernel's. The count of CTS changes follows the panel's CTS.
class PtyPanel : public orv::IModemLines {
public:
    explicit PtyPanel(int master);

    bool Get(int device, int& status) override;
    bool Set(int device, int status) override;
    bool CtsChanges(int device, uint32_t& count) override;
    int WaitInput(pollfd& device, int timeoutMs) override;

    panelemu::PanelEmulator emulator;
    orv::LinePanel panel;
    // The driver keeps no change count.
    bool noCounters = false;
    // Each CTS change of the panel is held back until the port's next wait on
    // the device has run its time: the edge falls between two waits.
    bool lateCts = false;
    // A wait on the device began while a change of the count was not yet
    // looked at: the port waited past the edge.
    bool waitedPastEdge = false;

private:
    void Pump();
    void FollowCts();
    void TakeCts();

    int m_master;
    int m_lines = 0;
    bool m_cts = false;
    bool m_heldCts = false;
    bool m_edgeUnseen = false;
    uint32_t m_changes = 0;
};
