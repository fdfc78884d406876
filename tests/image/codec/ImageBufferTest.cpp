/*
 * Checks ImageBuffer, a growing byte buffer that appends, patches in place and reads numbers of 1,
 * 2, 4 and 6 bytes high byte first, with an optional size limit. The first failure is kept: Range
 * for a patch or read outside the bytes, Limit for a write that would pass the limit. After it,
 * every later write returns false and leaves the bytes unchanged, and a later Get2 returns zero.
 * The Put, Patch and Get helpers map a width to its method, so one loop drives every width. HexOf
 * relies on Hex from the compile tests' header.
 */
#include "../compile/CompWorld.h"
#include "image/codec/ImageBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace orv;

namespace {

// The bytes as upper-case hexadecimal pairs.
std::string HexOf(const ImageBuffer& b)
{
    return Hex(std::string(b.Bytes()));
}

// The three operations by width, so that one table covers every width.
bool Put(ImageBuffer& b, size_t width, uint64_t v)
{
    switch (width) {
    case 1:
        return b.Put1(static_cast<uint8_t>(v));
    case 2:
        return b.Put2(static_cast<uint16_t>(v));
    case 4:
        return b.Put4(static_cast<uint32_t>(v));
    default:
        return b.Put6(v);
    }
}

bool Patch(ImageBuffer& b, size_t at, size_t width, uint64_t v)
{
    switch (width) {
    case 1:
        return b.Patch1(at, static_cast<uint8_t>(v));
    case 2:
        return b.Patch2(at, static_cast<uint16_t>(v));
    case 4:
        return b.Patch4(at, static_cast<uint32_t>(v));
    default:
        return b.Patch6(at, v);
    }
}

uint64_t Get(ImageBuffer& b, size_t at, size_t width)
{
    switch (width) {
    case 1:
        return b.Get1(at);
    case 2:
        return b.Get2(at);
    case 4:
        return b.Get4(at);
    default:
        return b.Get6(at);
    }
}

TEST(ImageBuffer, NumbersGoInHighByteFirst)
{
    ImageBuffer b;
    EXPECT_TRUE(b.Put1(0x11));
    EXPECT_TRUE(b.Put2(0x2233));
    EXPECT_TRUE(b.Put4(0x44556677));
    EXPECT_TRUE(b.Put6(0x8899AABBCCDDull));
    // -300 as a 64-bit value has all ones above its low bits; Put6 keeps the low six bytes,
    // FFFFFFFFFED4, the same two's-complement form the layout tests expect.
    EXPECT_TRUE(b.Put6(static_cast<uint64_t>(int64_t{-300})));
    // The string has an explicit length, so its leading NUL is appended too, giving 00 78.
    EXPECT_TRUE(b.Append(std::string("\0x", 2)));
    EXPECT_TRUE(b.AppendZeros(2));
    EXPECT_EQ(HexOf(b), "11"
                        "2233"
                        "44556677"
                        "8899AABBCCDD"
                        "FFFFFFFFFED4"
                        "0078"
                        "0000");
    EXPECT_TRUE(b.Ok());
}

TEST(ImageBuffer, EachWidthAtTheFirstAndLastOffsetAndOnePast)
{
    // Indexed by width, so only entries 1, 2, 4 and 6 are read. Every byte of each value is
    // nonzero, so a misplaced or dropped byte shows.
    const uint64_t values[] = {0, 0xA5, 0xA5B6, 0, 0xA5B6C7D8, 0, 0xA5B6C7D8E9FAull};
    for (size_t width : {size_t{1}, size_t{2}, size_t{4}, size_t{6}}) {
        SCOPED_TRACE(width);
        const uint64_t v = values[width];
        constexpr size_t kSize = 10;
        // For width 4 in a ten-byte buffer the offsets are 0 and 6, the last whose field ends on
        // byte 9.
        for (size_t at : {size_t{0}, kSize - width}) {
            ImageBuffer b;
            ASSERT_TRUE(b.AppendZeros(kSize));
            EXPECT_TRUE(Patch(b, at, width, v));
            EXPECT_EQ(Get(b, at, width), v) << at;
            EXPECT_EQ(b.Size(), kSize);
            EXPECT_TRUE(b.Ok());
        }
        // kSize - width + 1 overruns by one byte, and kSize starts at the end. SIZE_MAX - 2 plus
        // the width overflows size_t. Each must fail with Range and leave all ten bytes zero.
        for (size_t at : {kSize - width + 1, kSize, size_t{SIZE_MAX - 2}}) {
            ImageBuffer patched;
            ASSERT_TRUE(patched.AppendZeros(kSize));
            EXPECT_FALSE(Patch(patched, at, width, v)) << at;
            EXPECT_EQ(patched.GetFailure(), ImageBuffer::Failure::Range);
            EXPECT_EQ(patched.Bytes(), std::string(kSize, '\0'));

            ImageBuffer read;
            ASSERT_TRUE(read.AppendZeros(kSize));
            EXPECT_EQ(Get(read, at, width), 0u) << at;
            EXPECT_EQ(read.GetFailure(), ImageBuffer::Failure::Range);
        }
        ImageBuffer put;
        // Put appends, so on an empty buffer the value lands at offset 0.
        ASSERT_TRUE(Put(put, width, v));
        EXPECT_EQ(Get(put, 0, width), v);
    }
}

TEST(ImageBuffer, LimitReachedExactlyAndPassedByOne)
{
    struct Case {
        const char* what;
        size_t limit;
        bool fits;
    } const cases[] = {
        {"below", 8, true},
        {"exactly", 7, true},
        {"passed by one", 6, false},
        {"no room at all", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t width : {size_t{1}, size_t{2}, size_t{4}, size_t{6}}) {
            // The last write ends at byte 7 whatever its width.
            ImageBuffer b(c.limit);
            const bool head = b.AppendZeros(7 - width);
            // For width 4 with limit 6, AppendZeros(3) succeeds but Put4 would reach size 7 and is
            // refused with Limit. With limit 0 AppendZeros already fails, and && skips the Put.
            EXPECT_EQ(head && Put(b, width, 1), c.fits) << width;
            EXPECT_EQ(b.GetFailure(), c.fits ? ImageBuffer::Failure::None : ImageBuffer::Failure::Limit);
            EXPECT_LE(b.Size(), c.limit) << "a refused write adds nothing";
        }
    }
}

TEST(ImageBuffer, FirstFailureStaysAndStopsEveryLaterWrite)
{
    ImageBuffer b(4);
    ASSERT_TRUE(b.Put2(0x1234));
    EXPECT_FALSE(b.Patch2(3, 0xFFFF));
    EXPECT_FALSE(b.Put4(0));
    // This is still Range. Put4 would also pass the limit of 4 (2 + 4 = 6), but only the first
    // failure is kept.
    EXPECT_EQ(b.GetFailure(), ImageBuffer::Failure::Range);
    EXPECT_FALSE(b.Put1(0x56));
    EXPECT_FALSE(b.Patch1(0, 0));
    EXPECT_EQ(HexOf(b), "1234");
    EXPECT_EQ(b.Get2(0), 0u);
}

TEST(ImageBuffer, ReadFileIsPatchedInPlaceAndNeverGrows)
{
    ImageBuffer b(std::string("abcdef"));
    // A limit equal to the current size lets a buffer read from a file be patched but never grown.
    b.SetLimit(b.Size());
    EXPECT_TRUE(b.PatchBytes(2, "XY"));
    EXPECT_EQ(b.Bytes(), "abXYef");
    EXPECT_FALSE(b.Put1(0));
    EXPECT_EQ(b.GetFailure(), ImageBuffer::Failure::Limit);
    EXPECT_EQ(b.Bytes(), "abXYef");
}

// A large buffer takes the storage an earlier one left: none of the earlier
// bytes may show through, neither as bytes, nor in the zeros it appends, nor
// past its end.
TEST(ImageBuffer, LargeBufferAfterAnotherHoldsOnlyItsOwnBytes)
{
    const std::string earlier(300 * 1024, '\xAB');
    {
        ImageBuffer first;
        ASSERT_TRUE(first.Append(earlier));
        // TakeBytes returns all 300 KiB and leaves the first buffer at size zero before it is
        // destroyed.
        EXPECT_EQ(first.TakeBytes(), earlier);
        EXPECT_EQ(first.Size(), 0u);
    }
    ImageBuffer second;
    const std::string own(100 * 1024, 'x');
    ASSERT_TRUE(second.Append(own) && second.AppendZeros(60 * 1024) && second.Put2(0x1234));
    // Patching at Size() is one past the end and fails. The bytes and TakeBytes must still return
    // exactly the content written, with nothing beyond it.
    EXPECT_FALSE(second.Patch1(second.Size(), 0));
    const std::string expected = own + std::string(60 * 1024, '\0') + "\x12\x34";
    EXPECT_EQ(second.Bytes(), expected);
    EXPECT_EQ(second.TakeBytes(), expected);
}

} // namespace
