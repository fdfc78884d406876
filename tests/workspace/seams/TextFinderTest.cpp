#include "workspace/seams/TextFinder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace orv;

namespace {

// One table row: a trace name, the text, the pattern, the flag bits, the range to search, and the
// hit expected there.
struct FinderCase {
    const char* name;
    std::string text;
    std::string pattern;
    uint32_t flags;
    size_t from;
    size_t to;
    // nullopt means no hit is expected, for example when the only hit would end past `to`.
    std::optional<TextRange> expected;
};

} // namespace

TEST(workspace_text_finder, FindsInRangeByDirectionAndFlags)
{
    // npos as the end lets the search run to the end of the text.
    const size_t end = std::string::npos;
    // Mixes upper and lower forms of both plain letters and high bytes, so a search that ignores
    // case has to fold both kinds at once.
    const std::string umlautText = "M\x81LLER und m\x9Aller"; // müLLER, mÜller
    // Upward example: in "abc abc abc" with range 0..8, the hit at 8..11 ends past 8, so the last
    // hit that fits is {4, 7}.
    const FinderCase cases[] = {
        {"downward, the first match in the range", "abc abc abc", "abc", kFindDown, 1, end, TextRange{4, 7}},
        {"downward, none in the range", "abc xyz", "abc", kFindDown, 1, end, std::nullopt},
        {"a match reaching past the range's end", "xx abc", "abc", kFindDown, 0, 5, std::nullopt},
        {"upward, the last match in the range", "abc abc abc", "abc", 0, 0, 8, TextRange{4, 7}},
        {"upward, the whole text", "abc abc abc", "abc", 0, 0, end, TextRange{8, 11}},
        {"case ignored: A finds a", "xa", "A", kFindDown, 0, end, TextRange{1, 2}},
        {"case counts: A misses a", "xa", "A", kFindDown | kFindMatchCase, 0, end, std::nullopt},
        {"case ignored: 0x8E finds 0x84", "x\x84", "\x8E", kFindDown, 0, end, TextRange{1, 2}},
        {"case counts: 0x8E misses 0x84", "x\x84", "\x8E", kFindDown | kFindMatchCase, 0, end, std::nullopt},
        {"case ignored over both kinds of letters", umlautText, "m\x9Aller", kFindDown, 0, end, TextRange{0, 6}},
        {"whole word: inside for", "for", "or", kFindDown | kFindWholeWord, 0, end, std::nullopt},
        {"whole word: between blanks", "a or b", "or", kFindDown | kFindWholeWord, 0, end, TextRange{2, 4}},
        {"whole word: after an underscore", "_or", "or", kFindDown | kFindWholeWord, 0, end, std::nullopt},
        {"whole word: before a digit", "or1 or", "or", kFindDown | kFindWholeWord, 0, end, TextRange{4, 6}},
        {"whole word: after an umlaut", "\x84or or", "or", kFindDown | kFindWholeWord, 0, end, TextRange{4, 6}},
        {"whole word upward skips a word part", "or for", "or", kFindWholeWord, 0, end, TextRange{0, 2}},
        {"whole word: a word char outside the range still counts", "xor", "or", kFindDown | kFindWholeWord, 1, end,
         std::nullopt},
        {"an empty pattern", "abc", "", kFindDown, 0, end, std::nullopt},
        {"a pattern holding byte 0", std::string("a\0b", 3), std::string("\0", 1), kFindDown, 0, end, std::nullopt},
        {"a start beyond the text", "abc", "c", kFindDown, 9, end, std::nullopt},
    };
    for (const FinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh finder, so no search state carries over from one row to the
        // next.
        const CTextFinder finder(c.pattern, c.flags);
        EXPECT_EQ(finder.Find(c.text, c.from, c.to), c.expected);
    }
}

TEST(workspace_text_finder, BytesBesideTheRangeCanBeGiven)
{
    // The bytes a replacement put beside the range decide whole words there.
    const CTextFinder down("or", kFindDown | kFindWholeWord);
    // Downward, the fourth argument stands for the byte before the range, so 'a' makes "or" at 0
    // part of a word.
    EXPECT_EQ(down.Find("or x", 0, 4, 'a'), std::nullopt);
    // A given blank overrides the real 'a' at index 0, so the hit at 1..3 counts as a whole word.
    EXPECT_EQ(down.Find("aor x", 1, 5, ' '), (TextRange{1, 3}));
    const CTextFinder up("or", kFindWholeWord);
    // Upward, kFromText takes the byte before the range from the text, and the fifth argument is
    // the byte after it; '_' joins the hit at 2..4 to a word.
    EXPECT_EQ(up.Find("x or", 0, 4, CTextFinder::kFromText, '_'), std::nullopt);
    // A zero byte given after the range counts as a non-word byte, so the real 'a' at index 4 is
    // ignored.
    EXPECT_EQ(up.Find("x ora", 0, 4, CTextFinder::kFromText, 0), (TextRange{2, 4}));
}

TEST(workspace_text_finder, MatchOfARangeAndPrefixesWithoutCase)
{
    const CTextFinder finder("ab", kFindWholeWord);
    // Case is not matched here, so "AB" between blanks is a hit, while a leading 'x', an empty
    // range and a range past the text's end all fail.
    EXPECT_TRUE(finder.IsMatch("x AB y", {2, 4}));
    EXPECT_FALSE(finder.IsMatch("xAB y", {1, 3}));
    EXPECT_FALSE(finder.IsMatch("x AB y", {2, 2}));
    EXPECT_FALSE(finder.IsMatch("x AB y", {5, 9}));

    EXPECT_TRUE(BeginsWithNoCase("ABCdef", "abc"));
    // Case folding also pairs high bytes in a prefix.
    EXPECT_TRUE(BeginsWithNoCase("\x8E"
                                 "rger",
                                 "\x84"
                                 "R"));
    // A prefix longer than the text never matches.
    EXPECT_FALSE(BeginsWithNoCase("ab", "abc"));
    EXPECT_FALSE(BeginsWithNoCase("\xE1", "\x84"));
}
