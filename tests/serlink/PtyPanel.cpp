// The emulated panel behind the master side of a pseudo-terminal pair.
#include "PtyPanel.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The panel answers each command with the emulator's answer. The master is made non-blocking so
// that Pump's read loop ends once the pair is drained instead of blocking.
PtyPanel::PtyPanel(int master)
    : panel([this](const std::string& command) { return emulator.Command(command).answer; }), m_master(master)
{
    emulator.Start(true);
    panel.behaviour.byteDelayMs = 0;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

// A non-blocking read of the master side takes everything the port's writes
// have put in the pair, so nothing the port sent is still on its way.
void PtyPanel::Pump()
{
    for (;;) {
        uint8_t chunk[256];
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // On the non-blocking master an empty pair gives an error or zero here, which ends the
        // drain; only EINTR retries the read.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            panel.Byte(chunk[i], 0);
    }
    // Whatever the panel has ready is written back toward the slave; a short write goes on from
    // the byte where it stopped.
    const std::string answer = panel.Arrived(0);
    for (size_t sent = 0; sent < answer.size();) {
        const ssize_t n = ::write(m_master, answer.data() + sent, answer.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    FollowCts();
}

void PtyPanel::FollowCts()
{
    // Held means the panel's CTS differs from the CTS the port is shown. Without lateCts the
    // change is passed on at once; with it, WaitInput passes it on after its poll.
    m_heldCts = panel.Cts(0) != m_cts;
    if (m_heldCts && !lateCts)
        TakeCts();
}

void PtyPanel::TakeCts()
{
    m_heldCts = false;
    m_cts = !m_cts;
    ++m_changes;
    m_edgeUnseen = true;
}

bool PtyPanel::Get(int, int& status)
{
    Pump();
    // Reading the lines counts as looking at the edge, so a wait after this no longer counts as
    // waiting past it.
    m_edgeUnseen = false;
    status = m_lines | (m_cts ? TIOCM_CTS : 0);
    return true;
}

bool PtyPanel::Set(int, int status)
{
    Pump();
    const int changed = status ^ m_lines;
    // Only DTR and RTS are kept as the port's lines; each of the two that changed is handed to the
    // panel.
    m_lines = status & (TIOCM_DTR | TIOCM_RTS);
    if ((changed & TIOCM_DTR) != 0)
        panel.Dtr((status & TIOCM_DTR) != 0, 0);
    if ((changed & TIOCM_RTS) != 0)
        panel.Rts((status & TIOCM_RTS) != 0, 0);
    // Pumped again so that what the panel sends in reply to the line change is in the pair before
    // the call returns.
    Pump();
    return true;
}

bool PtyPanel::CtsChanges(int, uint32_t& count)
{
    if (noCounters) {
        errno = ENOTTY;
        return false;
    }
    Pump();
    count = m_changes;
    return true;
}

int PtyPanel::WaitInput(pollfd& device, int timeoutMs)
{
    if (m_edgeUnseen)
        waitedPastEdge = true;
    Pump();
    const int ready = ::poll(&device, 1, timeoutMs);
    // A held CTS change is released only after poll has run its time, so the edge falls between
    // this wait and the next.
    if (m_heldCts)
        TakeCts();
    return ready;
}
