// One image record gathered in memory before it is placed, so its full size is
// known to the boundary rule.
#pragma once

#include "image/codec/ImageBuffer.h"

#include <cstdint>
#include <string_view>

namespace orv {

// The bytes of one image record, gathered before the record is placed, so
// that its whole size is known to the boundary rule. Numbers go in high
// byte first, through the same buffer as the image.
class ImgRecord {
public:
    // Inline: a compile writes every field of every record through them.
    ImgRecord& Byte(uint8_t value)
    {
        m_bytes.Put1(value);
        return *this;
    }
    ImgRecord& Word(uint16_t value)
    {
        m_bytes.Put2(value);
        return *this;
    }
    ImgRecord& DWord(uint32_t value)
    {
        m_bytes.Put4(value);
        return *this;
    }
    // The 6-byte values: a signed value as its two's complement.
    ImgRecord& Value48(int64_t value)
    {
        m_bytes.Put6(static_cast<uint64_t>(value));
        return *this;
    }
    ImgRecord& Bytes(std::string_view bytes)
    {
        m_bytes.Append(bytes);
        return *this;
    }

    // Empty again, so that one record object can gather record after record
    // without allocating.
    void Clear() { m_bytes.Clear(); }

    std::string_view Data() const { return m_bytes.Bytes(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.Size()); }

private:
    ImageBuffer m_bytes;
};

} // namespace orv
