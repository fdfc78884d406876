// The line source of the text-file readers, with fgets rules kept exactly, since
// the line numbers in error messages depend on them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

// Reads a file line by line for the text-file readers, with the rules of a
// C stream read with fgets: a read takes at most `limit` bytes up to and
// including LF, and the end-of-file flag is set only by a read that meets the
// end. Line numbers in the readers' error messages depend on exactly this.
// The file is opened for reading only.
class CLineReader {
public:
    CLineReader() = default;
    ~CLineReader();
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;

    [[nodiscard]] bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Back to the first byte with the end-of-file flag cleared; false when
    // no file is open or it cannot be positioned.
    [[nodiscard]] bool Rewind();

    // Replaces line with the next at most limit bytes, the LF included when
    // it is among them. False when the read met the end (or a read error)
    // before any byte; the end-of-file flag is then set.
    [[nodiscard]] bool Read(std::string& line, size_t limit);
    // As Read, but a piece that lies whole in the block read is given as a
    // view of it, valid until the next read; only a piece that runs into
    // the next block is gathered in spill, and the view is of spill. end is
    // where the piece ends as a line of the readers (LineEnd): one pass over
    // the bytes finds both for nearly every line.
    [[nodiscard]] bool Read(std::string_view& piece, size_t& end, std::string& spill, size_t limit)
    {
        // Inline for a line that lies whole in the block and ends in LF or
        // CR LF, as nearly every line of a source does.
        if (m_pos < m_len && limit > 0) {
            const size_t room = std::min(limit, m_len - m_pos);
            const char* start = m_buffer.get() + m_pos;
            const size_t brk = LineEnd(std::string_view(start, room));
            const size_t lf = brk < room && start[brk] == '\n' ? brk : brk + 1;
            if (lf < room && start[lf] == '\n') {
                m_pos += lf + 1;
                piece = std::string_view(start, lf + 1);
                end = brk;
                return true;
            }
        }
        return ReadBeyond(piece, end, spill, limit);
    }

    // Where a piece ends as a line: at its first LF, CR or NUL, else its
    // whole length.
    static size_t LineEnd(std::string_view piece);

    // Set by the read that met the end of the file or a read error.
    bool IsEof() const { return m_eof; }

private:
    // Read for every other line: one that ends at a lone CR or NUL, runs
    // into the next block or over the limit.
    [[nodiscard]] bool ReadBeyond(std::string_view& piece, size_t& end, std::string& spill, size_t limit);
    // Reads the next block when the buffer is used up; false at the end or
    // on a read error (flag set).
    [[nodiscard]] bool Fill();

    int m_fd = -1;
    bool m_eof = false;
    // Made on the first read: large enough that a source of some hundred
    // kilobytes takes a few reads of the system rather than hundreds.
    std::unique_ptr<char[]> m_buffer;
    size_t m_pos = 0;
    size_t m_len = 0;
};

} // namespace orv
