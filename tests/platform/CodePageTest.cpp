/*
 * Tests conversion between the single-byte code pages 437 and 1252 and UTF-8. It covers the
 * byte-to-code-point table, round trips of every byte, how unmappable or malformed UTF-8 becomes
 * '?' and sets the lossy flag, and how a path is rendered in a page with a chosen replacement
 * character.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace orv;

TEST(CodePages, EveryByteRoundTrips)
{
    // All 256 byte values, in order, for the round trip.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const CodePage cp : {CodePage::Cp437, CodePage::Cp1252}) {
        SCOPED_TRACE(cp == CodePage::Cp437 ? "437" : "1252");
        std::set<char32_t> seen;
        for (int b = 0; b < 256; ++b) {
            const char32_t c = CodePointOf(static_cast<unsigned char>(b), cp);
            // Bytes below 0x80 are the same code point in both pages.
            if (b < 0x80) {
                EXPECT_EQ(c, static_cast<char32_t>(b));
            }
            seen.insert(c);
        }
        // 256 distinct code points mean the table is one-to-one, which the round trip below needs.
        EXPECT_EQ(seen.size(), 256u);
        // Starts true so the check proves FromUtf8 clears the flag rather than leaving it.
        bool lossy = true;
        EXPECT_EQ(FromUtf8(ToUtf8(all, cp), cp, &lossy), all);
        EXPECT_FALSE(lossy);
    }
}

TEST(CodePages, SpotTable)
{
    struct Case {
        CodePage cp;
        unsigned char byte;
        char32_t codePoint;
        const char* utf8;
    };
    const Case cases[] = {
        {CodePage::Cp437, 0x81, U'\u00FC', "\xC3\xBC"},      // u umlaut
        {CodePage::Cp437, 0xE1, U'\u00DF', "\xC3\x9F"},      // sharp s
        {CodePage::Cp437, 0xC9, U'\u2554', "\xE2\x95\x94"},  // double box corner
        {CodePage::Cp1252, 0x80, U'\u20AC', "\xE2\x82\xAC"}, // euro sign
        {CodePage::Cp1252, 0xFC, U'\u00FC', "\xC3\xBC"},
        {CodePage::Cp1252, 0x81, U'\u0081', "\xC2\x81"}, // unassigned byte
    };
    // Each byte is checked three ways: the table, encoding to UTF-8, and decoding back.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(CodePointOf(c.byte, c.cp), c.codePoint);
        EXPECT_EQ(ToUtf8(byte, c.cp), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8, c.cp), byte);
    }
}

TEST(CodePages, UnmappableOrMalformedInputBecomesQuestionMark)
{
    struct Case {
        const char* name;
        CodePage cp;
        std::string utf8;
        std::string bytes;
        bool lossy;
    };
    // Sequences that are complete in length but invalid (overlong, surrogate, above U+10FFFF) give
    // one '?' per byte. An incomplete sequence gives a single '?', and the byte that breaks it is
    // decoded afresh.
    const Case cases[] = {
        {"plain question mark", CodePage::Cp437, "a?b", "a?b", false},
        {"euro missing from 437", CodePage::Cp437,
         "a\xE2\x82\xAC"
         "b",
         "a?b", true},
        {"box corner missing from 1252", CodePage::Cp1252, "\xE2\x95\x94", "?", true},
        {"truncated at the end", CodePage::Cp1252, "ab\xE2\x82", "ab?", true},
        {"overlong two-byte", CodePage::Cp1252, "\xC0\xAF", "??", true},
        {"overlong three-byte", CodePage::Cp1252, "\xE0\x80\xAF", "???", true},
        {"surrogate", CodePage::Cp1252, "\xED\xA0\x80", "???", true},
        {"stray continuation", CodePage::Cp437, "x\x80y", "x?y", true},
        {"beyond U+10FFFF", CodePage::Cp437, "\xF4\x90\x80\x80", "????", true},
        {"interrupted sequence", CodePage::Cp1252,
         "\xE2\x82"
         "A",
         "?A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Primed to the opposite of the expected value, so each case proves FromUtf8 sets the flag
        // either way.
        bool lossy = !c.lossy;
        EXPECT_EQ(FromUtf8(c.utf8, c.cp, &lossy), c.bytes);
        EXPECT_EQ(lossy, c.lossy);
    }
}

TEST(CodePages, NeverReadsPastTheInput)
{
    // A heap buffer of exactly the view's size, so reading on is caught, and
    // a view that ends inside a sequence its buffer completes.
    const std::string full = "x\xE2\x82\xAC";
    auto exact = std::make_unique<char[]>(3);
    std::copy(full.begin(), full.begin() + 3, exact.get());
    bool lossy = false;
    EXPECT_EQ(FromUtf8(std::string_view(exact.get(), 3), CodePage::Cp1252, &lossy), "x?");
    EXPECT_TRUE(lossy);
    // The same through a substring view whose underlying string continues with the byte that would
    // complete the euro sign.
    EXPECT_EQ(FromUtf8(std::string_view(full).substr(0, 3), CodePage::Cp1252), "x?");
}

TEST(CodePages, PathInCodePage)
{
    // A path is the file system's bytes: UTF-8, or bytes of an older encoding
    // that the page they are shown in reads byte by byte.
    struct Case {
        const char* name;
        std::string path;
        std::string in1252; // shown in a log line or a message, '?' standing in
        std::string in437;  // held by a panel, '_' standing in
    };
    // Bytes that do not form UTF-8 are read as 1252 bytes. So the Latin-1 path passes through 1252
    // unchanged and becomes 0x81 0xE1 in 437, the bytes the spot table gives for u umlaut and
    // sharp s.
    const Case cases[] = {
        {"ASCII unchanged", "/home/anlage/data/demo043.orv", "/home/anlage/data/demo043.orv",
         "/home/anlage/data/demo043.orv"},
        {"umlaut", "Prüf.orv", "Pr\374f.orv", "Pr\201f.orv"},
        {"euro sign: in 1252, not in 437", "Förder€", "F\366rder\200", "F\224rder_"},
        {"ideograph in neither page", "漢.orv", "?.orv", "_.orv"},
        {"box corner in 437 only", "╔", "?", "\311"},
        {"Latin-1 bytes, not UTF-8", "Gr\xFC\xDF.orv", "Gr\xFC\xDF.orv", "Gr\201\341.orv"},
        {"a sequence cut short at the end", "ab\xE2\x82", "ab\xE2\x82", "ab\203_"},
        {"valid and invalid side by side", "ü\xFC", "\xFC\xFC", "\201\201"},
        {"byte 1252 leaves unassigned", "x\x81y", "x\x81y", "x_y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathInCodePage(c.path, CodePage::Cp1252, '?'), c.in1252);
        EXPECT_EQ(PathInCodePage(c.path, CodePage::Cp437, '_'), c.in437);
    }
}
