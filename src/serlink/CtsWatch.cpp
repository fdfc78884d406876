// The CTS watch over the driver's interrupt counters.
#include "serlink/CtsWatch.h"

#include <cerrno>

namespace orv {

CtsWatch::Mode CtsWatch::Start(int device)
{
    m_device = device;
    // A successful count also stores the first mark, so Moved can compare against it without a
    // separate Mark call.
    m_mode = m_lines.CtsChanges(device, m_marked) ? Mode::Counted : Mode::Looked;
    return m_mode;
}

bool CtsWatch::Mark()
{
    return m_lines.CtsChanges(m_device, m_marked);
}

bool CtsWatch::Moved(bool& moved)
{
    uint32_t now = 0;
    if (!m_lines.CtsChanges(m_device, now))
        return false;
    // The counts are compared only for equality, so a wrapped counter or two edges that leave CTS
    // at its old level still count as moved.
    moved = now != m_marked;
    return true;
}

bool ModemCallNotOffered(int error)
{
    return error == ENOTTY || error == EINVAL || error == ENOSYS;
}

} // namespace orv
