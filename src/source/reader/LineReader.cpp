// Reads lines under fgets rules; a read error ends the file so no reader spins
// on a failing medium.
#include "source/reader/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {

namespace {

constexpr size_t kBufferSize = size_t{64} * 1024;

// The index of the first LF, CR or NUL among n bytes, n when there is none:
// sixteen bytes a step where the processor compares them at once.
size_t FirstBreak(const char* bytes, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, nul));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < n; ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\0')
            return i;
    return n;
}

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

bool CLineReader::ReadBeyond(std::string_view& piece, size_t& end, std::string& spill, size_t limit)
{
    // The first break byte ends the line; the piece goes on to the LF,
    // which a CR LF line has right behind it. What lies whole in the block
    // is viewed there; the rest goes the way of the copying read.
    if (m_pos < m_len && limit > 0) {
        const size_t room = std::min(limit, m_len - m_pos);
        const char* start = m_buffer.get() + m_pos;
        const size_t brk = FirstBreak(start, room);
        size_t take = 0;
        if (brk == room) {
            take = room == limit ? room : 0;
        } else if (start[brk] == '\n') {
            take = brk + 1;
        } else if (brk + 1 < room && start[brk + 1] == '\n') {
            take = brk + 2;
        } else {
            const auto* newline = static_cast<const char*>(std::memchr(start + brk + 1, '\n', room - brk - 1));
            take = newline != nullptr ? static_cast<size_t>(newline - start) + 1 : room == limit ? room : 0;
        }
        if (take > 0) {
            m_pos += take;
            piece = std::string_view(start, take);
            end = brk;
            return true;
        }
    }
    const bool got = Read(spill, limit);
    piece = spill;
    end = LineEnd(piece);
    return got;
}

size_t CLineReader::LineEnd(std::string_view piece)
{
    return FirstBreak(piece.data(), piece.size());
}

} // namespace orv
