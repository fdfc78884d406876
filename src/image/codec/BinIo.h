// The big-endian primitives at the bottom of the image layer's byte codecs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

// Every multi-byte number in the panel-side files is stored high byte first.
// These two primitives are the only places that know it; the image buffer
// and the bounded reader build on them.

// Inline, because every number of every record passes through them.

// The n (1..4) bytes at p as one number, high byte first.
inline uint32_t GetBigEndian(const uint8_t* p, size_t n)
{
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i)
        value = (value << 8) | p[i];
    return value;
}

// value's low n (1..4) bytes at p, high byte first.
inline void PutBigEndian(uint8_t* p, size_t n, uint32_t value)
{
    for (size_t i = n; i > 0; --i) {
        p[i - 1] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

} // namespace orv
