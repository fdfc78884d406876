// The one writer of panel-side bytes: every number a compiler or a file
// writer stores passes through here, high byte first.
#include "image/codec/ImageBuffer.h"

#include "image/codec/KeptStorage.h"

#include <algorithm>
#include <utility>

namespace orv {

namespace {

// Above 4, the value is a high part of width-4 bytes and a low 4-byte part: 00 01 00 00 00 02
// gives 0x100000002.
uint64_t Decoded(const uint8_t* bytes, size_t width)
{
    if (width <= 4)
        return GetBigEndian(bytes, width);
    return uint64_t{GetBigEndian(bytes, width - 4)} << 32 | GetBigEndian(bytes + width - 4, 4);
}

} // namespace

bool ImageBuffer::Fail(Failure failure)
{
    // Only the first failure is kept; later ones still return false.
    if (m_failure == Failure::None)
        m_failure = failure;
    return false;
}

bool ImageBuffer::Holds(size_t at, size_t n)
{
    // Once the buffer has failed, every range is refused and the failure stays as it was.
    if (!Ok())
        return false;
    return at <= m_size && n <= m_size - at ? true : Fail(Failure::Range);
}

ImageBuffer::~ImageBuffer()
{
    KeepStorage(std::move(m_bytes));
}

void ImageBuffer::Widen(size_t n)
{
    constexpr size_t kFirstStorage = 256;
    // Storage at least doubles, starting from 256: with 250 of 256 bytes written, 10 more grow it
    // to 512.
    const size_t size = std::max({m_size + n, 2 * m_bytes.size(), kFirstStorage});
    if (size >= kStorageWorthKeeping && size > m_bytes.capacity()) {
        std::string kept = TakeKeptStorage();
        // The kept storage is used only when it is large enough; otherwise it is handed straight
        // back. After a swap, the old storage is handed back instead.
        if (kept.capacity() >= size) {
            kept.assign(m_bytes);
            m_bytes.swap(kept);
        }
        KeepStorage(std::move(kept));
    }
    m_bytes.resize(size);
}

bool ImageBuffer::AppendZeros(size_t count)
{
    if (!Grows(count))
        return false;
    std::fill_n(Room(count), count, '\0');
    return true;
}

bool ImageBuffer::PatchBytes(size_t at, std::string_view bytes)
{
    if (!Holds(at, bytes.size()))
        return false;
    // Same size in place: a replace would take the general path.
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

bool ImageBuffer::Patch(size_t at, uint64_t value, size_t width)
{
    uint8_t bytes[8];
    // The value is encoded into a local array first, so a patch out of range changes no bytes.
    Encode(bytes, value, width);
    return PatchBytes(at, {reinterpret_cast<const char*>(bytes), width});
}

uint64_t ImageBuffer::Get(size_t at, size_t width)
{
    if (!Holds(at, width))
        return 0;
    return Decoded(reinterpret_cast<const uint8_t*>(m_bytes.data()) + at, width);
}

} // namespace orv
