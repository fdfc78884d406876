// Reads lines under fgets rules; a read error ends the file so no reader spins
// on a failing medium.
#include "source/reader/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

constexpr size_t kBufferSize = size_t{64} * 1024;

} // namespace

CLineReader::~CLineReader()
{
    Close();
}

bool CLineReader::Open(const std::string& path)
{
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd >= 0;
}

void CLineReader::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_eof = false;
    m_pos = m_len = 0;
}

bool CLineReader::Rewind()
{
    if (m_fd < 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    m_eof = false;
    m_pos = m_len = 0;
    return true;
}

bool CLineReader::Fill()
{
    if (m_pos < m_len)
        return true;
    if (m_fd < 0) {
        m_eof = true;
        return false;
    }
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    ssize_t n;
    do {
        n = ::read(m_fd, m_buffer.get(), kBufferSize);
    } while (n < 0 && errno == EINTR);
    // A read error ends the file: a reader looping to the end must
    // never spin on a medium that keeps failing.
    if (n <= 0) {
        m_eof = true;
        return false;
    }
    m_pos = 0;
    m_len = static_cast<size_t>(n);
    return true;
}

bool CLineReader::Read(std::string& line, size_t limit)
{
    line.clear();
    // Whole runs of the buffer at a time: the reader reads every line of
    // a large source.
    while (line.size() < limit && Fill()) {
        const size_t room = std::min(limit - line.size(), m_len - m_pos);
        const char* start = m_buffer.get() + m_pos;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', room));
        const size_t take = newline ? static_cast<size_t>(newline - start) + 1 : room;
        line.append(start, take);
        m_pos += take;
        if (newline)
            break;
    }
    return !line.empty();
}

bool CLineReader::Read(std::string_view& line, std::string& spill, size_t limit)
{
    // Nearly every line of a source lies whole in its block: it is not
    // copied. The rest go the way of the copying read, which gives the same
    // piece.
    if (m_pos < m_len && limit > 0) {
        const size_t room = std::min(limit, m_len - m_pos);
        const char* start = m_buffer.get() + m_pos;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', room));
        if (newline != nullptr || room == limit) {
            const size_t take = newline ? static_cast<size_t>(newline - start) + 1 : room;
            m_pos += take;
            line = std::string_view(start, take);
            return true;
        }
    }
    const bool got = Read(spill, limit);
    line = spill;
    return got;
}

} // namespace orv
