// The bounded reader every decoder of a panel-side file reads through.
#include "image/codec/BeReader.h"

#include <cstring>

namespace orv {

// The signed shift back copies bit 47 into the high bits, so 0xFFFFFFFFFFFF gives -1.
int64_t BeReader::S48(uint64_t offset)
{
    return static_cast<int64_t>(U48(offset) << 16) >> 16;
}

bool BeReader::Block(uint64_t offset, void* dest, size_t n)
{
    // An empty copy succeeds at any offset, even past the end, and does not fail the reader.
    if (n == 0)
        return true;
    const uint8_t* p = Bytes(offset, n);
    if (p == nullptr) {
        std::memset(dest, 0, n);
        return false;
    }
    std::memcpy(dest, p, n);
    return true;
}

std::string BeReader::String(uint64_t offset, size_t max)
{
    if (offset > m_size) {
        m_ok = false;
        return {};
    }
    // A 10-byte view, offset 6, max 8: span 4; with no NUL in those bytes all 4 come back and the
    // reader fails. With max 0 inside the view, nothing is read and nothing fails.
    const size_t room = m_size - static_cast<size_t>(offset);
    const size_t span = max < room ? max : room;
    const auto* start = reinterpret_cast<const char*>(m_data + offset);
    const void* nul = span == 0 ? nullptr : std::memchr(start, 0, span);
    if (nul != nullptr)
        return std::string(start, static_cast<const char*>(nul));
    if (span < max)
        m_ok = false;
    return std::string(start, span);
}

BeReader BeReader::Sub(uint64_t offset, uint64_t length)
{
    if (!Holds(offset, length)) {
        m_ok = false;
        BeReader failed;
        failed.m_ok = false;
        return failed;
    }
    // The sub-view keeps its own state, so a later failure in it leaves this view's state
    // unchanged.
    return BeReader(m_data + offset, static_cast<size_t>(length));
}

} // namespace orv
