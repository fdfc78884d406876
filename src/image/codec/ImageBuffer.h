// The one writer of panel-side bytes in the image layer: a bounded in-memory
// buffer whose first failed write stops the rest.
#pragma once

#include "image/codec/BinIo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orv {

// A panel-side file while it is being built: its bytes in memory, numbers
// high byte first, never longer than its limit. The first write that fails
// is kept and stops every later one, so a run of writes may be checked once;
// the caller turns the failure into its own error code and writes the bytes
// out only when nothing failed.
class ImageBuffer {
public:
    enum class Failure : uint8_t {
        None,
        Limit, // a write would have made the bytes longer than the limit
        Range, // a patch or a read reached past the bytes written so far
    };
    static constexpr size_t kNoLimit = SIZE_MAX;

    explicit ImageBuffer(size_t limit = kNoLimit) : m_limit(limit) {}
    // A file read whole, to be changed in place.
    explicit ImageBuffer(std::string bytes) : m_bytes(std::move(bytes)), m_size(m_bytes.size()) {}
    // Its storage is kept for the thread's next buffer.
    ~ImageBuffer();
    ImageBuffer(const ImageBuffer&) = default;
    ImageBuffer(ImageBuffer&&) noexcept = default;
    ImageBuffer& operator=(const ImageBuffer&) = default;
    ImageBuffer& operator=(ImageBuffer&&) noexcept = default;

    // The longest the bytes may grow; a limit below the current size stops
    // every further append.
    void SetLimit(size_t limit) { m_limit = limit; }
    size_t Limit() const { return m_limit; }
    size_t Size() const { return m_size; }
    std::string_view Bytes() const { return {m_bytes.data(), m_size}; }
    // A copy of the bytes handed on, of their size; the buffer is empty
    // afterwards and keeps its storage.
    std::string TakeBytes()
    {
        std::string bytes(Bytes());
        m_size = 0;
        return bytes;
    }
    bool Ok() const { return m_failure == Failure::None; }
    // Empty and without a failure, its memory kept for the next bytes.
    void Clear()
    {
        m_size = 0;
        m_failure = Failure::None;
    }
    Failure GetFailure() const { return m_failure; }

    // At the end. Put6 keeps the low 48 bits, so a signed value goes in as
    // its two's complement.
    bool Put1(uint8_t value) { return Put(value, 1); }
    bool Put2(uint16_t value) { return Put(value, 2); }
    bool Put4(uint32_t value) { return Put(value, 4); }
    bool Put6(uint64_t value) { return Put(value, 6); }
    bool Append(std::string_view bytes)
    {
        if (!Grows(bytes.size()))
            return false;
        bytes.copy(Room(bytes.size()), bytes.size());
        return true;
    }
    bool AppendZeros(size_t count);

    // Over bytes already written; the size does not change.
    bool Patch1(size_t at, uint8_t value) { return Patch(at, value, 1); }
    bool Patch2(size_t at, uint16_t value) { return Patch(at, value, 2); }
    bool Patch4(size_t at, uint32_t value) { return Patch(at, value, 4); }
    bool Patch6(size_t at, uint64_t value) { return Patch(at, value, 6); }
    bool PatchBytes(size_t at, std::string_view bytes);

    // What was written; 0 (and failed) past the end.
    uint8_t Get1(size_t at) { return static_cast<uint8_t>(Get(at, 1)); }
    uint16_t Get2(size_t at) { return static_cast<uint16_t>(Get(at, 2)); }
    uint32_t Get4(size_t at) { return static_cast<uint32_t>(Get(at, 4)); }
    uint64_t Get6(size_t at) { return Get(at, 6); }

private:
    // Inline with Append and Grows: every number of every record comes here.
    bool Put(uint64_t value, size_t width)
    {
        if (!Grows(width))
            return false;
        Encode(reinterpret_cast<uint8_t*>(Room(width)), value, width);
        return true;
    }
    // Widths above 4 are split into a high and a low part, so that the
    // 32-bit helpers stay the only code that orders bytes.
    static void Encode(uint8_t* bytes, uint64_t value, size_t width)
    {
        if (width > 4) {
            PutBigEndian(bytes, width - 4, static_cast<uint32_t>(value >> 32));
            PutBigEndian(bytes + width - 4, 4, static_cast<uint32_t>(value));
        } else {
            PutBigEndian(bytes, width, static_cast<uint32_t>(value));
        }
    }
    bool Patch(size_t at, uint64_t value, size_t width);
    uint64_t Get(size_t at, size_t width);
    // Whether n more bytes keep the size within the limit; fails when not.
    bool Grows(size_t n)
    {
        if (Ok() && m_size <= m_limit && n <= m_limit - m_size)
            return true;
        return Ok() ? Fail(Failure::Limit) : false;
    }
    // Whether n bytes at at lie inside the bytes; fails when not.
    bool Holds(size_t at, size_t n);
    bool Fail(Failure failure);

    // The n bytes after the written ones, counted as written; the storage,
    // the thread's kept one where there is one, grows by doubling, so that
    // the numbers of a record are stored in place rather than appended one
    // call at a time.
    char* Room(size_t n)
    {
        if (n > m_bytes.size() - m_size)
            Widen(n);
        char* at = m_bytes.data() + m_size;
        m_size += n;
        return at;
    }
    void Widen(size_t n);

    // Storage; the bytes written are its first m_size.
    std::string m_bytes;
    size_t m_size = 0;
    size_t m_limit = kNoLimit;
    Failure m_failure = Failure::None;
};

} // namespace orv
