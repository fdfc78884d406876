/*
 * Checks CParser, which reads a file line by line and tokenizes the current line, against tables
 * of cases that give each reader's result, the value it stores and the column it leaves behind.
 * The fixture writes bytes into a temporary directory and either stands a parser on the first line
 * or collects a run of ReadLine results. The combined separator-and-field readers are compared
 * with their two-step equivalents, Rewind included. Line reading is checked against the fgets cut,
 * worked out independently, over files larger than the reader's block. ExtendLine across a block
 * end, a larger line limit, read-only and missing files are also covered.
 */
#include "source/reader/Parser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// One delivered line: its text, the line number after the read, the result.
struct Piece {
    std::string text;
    int lineNo;
    bool got;
    // Defaulted so EXPECT_EQ can compare whole vectors of pieces, and PrintTo can show the first
    // difference.
    bool operator==(const Piece&) const = default;
};

// gtest calls this to print a Piece in a failure message; it prints the byte count rather than the
// text so that lines of hundreds of bytes do not flood the output.
void PrintTo(const Piece& p, std::ostream* os)
{
    *os << "{" << p.text.size() << " bytes, line " << p.lineNo << ", " << p.got << "}";
}

// Each test gets its own TempDir, so the fixed file names used below do not collide between tests.
class TokenizerTest : public ::testing::Test {
protected:
    // A tokenizer standing on the first line of a file that holds line.
    std::unique_ptr<CParser> OnLine(const std::string& line)
    {
        // The line is written with CR LF, so the reader cuts it at the CR and the tokenizer sees
        // exactly line; the 4 is the error code the parser reports if the open fails.
        dir.Write("line.txt", line + "\r\n");
        auto parser = std::make_unique<CParser>(dir.File("line.txt"), 4);
        // A failed first read is recorded by gtest but the parser is still returned, so the
        // calling test goes on and shows its own mismatches.
        EXPECT_TRUE(parser->ReadLine());
        return parser;
    }

    // Calls ReadLine exactly reads times whatever it returns, so the tables can show what repeated
    // reads past the end give; limit goes to the constructor as the longest piece.
    std::vector<Piece> Pieces(const std::string& bytes, size_t reads, size_t limit = CParser::kLineLimit)
    {
        dir.Write("file.txt", bytes);
        CParser parser(dir.File("file.txt"), 4, limit);
        // CheckError is true when no error is pending, so this confirms the file opened before any
        // read.
        EXPECT_TRUE(parser.CheckError());
        std::vector<Piece> pieces;
        for (size_t i = 0; i < reads; ++i) {
            const bool got = parser.ReadLine();
            pieces.push_back({std::string(parser.GetLine()), parser.GetLineNo(), got});
        }
        return pieces;
    }

    // The pieces of a file that ends with LF as the fgets rule cuts them,
    // worked out here byte by byte: up to the limit bytes up to and
    // including LF, the line cut at its first CR, LF or NUL.
    static std::vector<Piece> FgetsPieces(const std::string& bytes)
    {
        std::vector<Piece> pieces;
        for (size_t at = 0; at < bytes.size();) {
            const size_t lf = bytes.find('\n', at);
            // A line longer than the limit is taken in limit-sized pieces: 300 bytes and LF with a
            // limit of 254 give 254 bytes, then 46 bytes and the LF.
            const size_t take = std::min(lf - at + 1, CParser::kLineLimit);
            const std::string piece = bytes.substr(at, take);
            // The string is built with length 3 so the NUL is part of the set; a plain literal
            // would end at it. Each piece counts as a line of its own, so its number is its index
            // plus one.
            pieces.push_back({piece.substr(0, piece.find_first_of(std::string("\r\n\0", 3))),
                              static_cast<int>(pieces.size()) + 1, true});
            at += take;
        }
        return pieces;
    }

    TempDir dir;
};

// ---- character and keyword tests ----

// A rewind without a mark on the current line goes to its start; nothing
// reads past the line.
TEST_F(TokenizerTest, RewindWithoutMarkOnTheLineGoesToItsStart)
{
    dir.Write("two.txt", "a long first line, marked near its end\r\nshort\r\n");
    CParser parser(dir.File("two.txt"), 4);
    ASSERT_TRUE(parser.ReadLine());
    for (int i = 0; i < 25; ++i)
        parser.NextChar();
    // The mark is set more than five bytes into the first line, past where "short" ends, so a
    // rewind that kept that offset would leave the second line.
    ASSERT_GT(parser.GetLine().size() - parser.Rest().size(), std::string("short").size());
    parser.Mark();
    ASSERT_TRUE(parser.ReadLine());
    parser.Rewind();
    EXPECT_EQ(parser.Rest(), "short");
    EXPECT_EQ(parser.GetColumn(), 1);
}

TEST_F(TokenizerTest, NextChar)
{
    // column is the 1-based column after the call: blanks and tabs before the character are
    // skipped and the character itself is consumed.
    struct Case {
        std::string line;
        unsigned char expected;
        int column;
    };
    const std::vector<Case> cases = {
        {"  A,", 'A', 4},
        {"\t\x81x", 0x81, 3}, // code-page bytes are characters, not skipped
        {"", 0, 1},
        {"   ", 0, 4}, // the end is not consumed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        EXPECT_EQ(p->NextChar(), c.expected);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, ExpectChar)
{
    struct Case {
        std::string line;
        unsigned char c;
        bool result;
        int column;
    };
    // On a mismatch the skipped blank stays consumed: " ;5" leaves column 2, at the semicolon.
    const std::vector<Case> cases = {
        {" ,5", ',', true, 3}, {" ;5", ',', false, 2}, {"\x81", 0x81, true, 2},
        {"", ',', false, 1},   {"  ", 0, true, 3}, // the end of the line reads as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        EXPECT_EQ(p->ExpectChar(c.c), c.result);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, ExpectKeyword)
{
    struct Case {
        std::string line;
        std::string keyword;
        bool result;
        int column;
    };
    // Matching is case-sensitive and skips leading blanks; "  VARX" ends at column 6, two blanks
    // plus three letters plus one. With "EN" the line ends before the keyword does, so it fails.
    const std::vector<Case> cases = {
        {"END,12", "END", true, 4},
        {"  VARX", "VAR", true, 6},            // a prefix of keyword characters matches
        {"MSG_PRNTEXT", "MSG_TEXT", false, 1}, // the keyword's full length counts
        {"EN", "END", false, 1},
        {"end", "END", false, 1},
        {"A#-_9", "A#-_9", true, 6},
        {"\x81"
         "ABC",
         "ABC", false, 1},
        {std::string(254, 'K'), std::string(300, 'K'), true, 255}, // only 254 compared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        auto p = OnLine(c.line);
        EXPECT_EQ(p->ExpectKeyword(c.keyword), c.result);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, ExpectWordNeedsTheWordToEnd)
{
    struct Case {
        std::string line;
        bool result;
        int column;
    };
    // '_' and '-' continue a word, so "DF1_DIR" and "DF1-X" fail; a blank, the line's end or a
    // code-page byte ends it.
    const std::vector<Case> cases = {
        {"DF1_DIR", false, 1}, {"DF1-X", false, 1}, {"DF1", true, 4}, {"DF1 ,", true, 4}, {"DF1\x81", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        EXPECT_EQ(p->ExpectWord("DF1"), c.result);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

// ---- digit readers ----

TEST_F(TokenizerTest, DigitReaders)
{
    enum Reader { Dec, Signed, Hex };
    struct Case {
        Reader reader;
        std::string line;
        size_t count;
        StepResult result;
        std::string digits;
        int column;
    };
    // count caps the characters taken, sign included: "+1234567890123" yields 11 characters, but
    // an unsigned "1234567890123" yields ten digits, column 11. A separator or the line's end
    // gives NotMine and any other byte Failed. Hex with fewer than count digits gives NotMine and
    // keeps what it read.
    const std::vector<Case> cases = {
        {Dec, " 123,", 5, StepResult::Done, "123", 5},
        {Dec, "123456", 5, StepResult::Done, "12345", 6},
        {Dec, "  ,", 5, StepResult::NotMine, "", 3},
        {Dec, "", 5, StepResult::NotMine, "", 1},
        {Dec, "x1", 5, StepResult::Failed, "", 1},
        {Signed, "-12,", 11, StepResult::Done, "-12", 4},
        {Signed, "+1234567890123", 11, StepResult::Done, "+1234567890", 12},
        {Signed, "1234567890123", 11, StepResult::Done, "1234567890", 11},
        {Signed, "-,", 11, StepResult::NotMine, "-", 2},
        {Signed, "x", 11, StepResult::Failed, "", 1},
        {Hex, "aF09x", 4, StepResult::Done, "aF09", 5},
        {Hex, "aF,", 4, StepResult::NotMine, "aF", 3},
        {Hex, "12345", 4, StepResult::Done, "1234", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        std::string digits;
        const StepResult result = c.reader == Dec      ? p->ReadDigits(digits, c.count)
                                  : c.reader == Signed ? p->ReadSignedDigits(digits, c.count)
                                                       : p->ReadHexDigits(digits, c.count);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(digits, c.digits);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

// One table row for the number readers: the line, the allowed range lo to hi, the expected result,
// value and column after the call.
template <class T>
struct NumCase {
    std::string line;
    T lo;
    T hi;
    StepResult result;
    T value; // the sentinel when nothing is stored
    int column;
};

TEST_F(TokenizerTest, GetNum16)
{
    constexpr uint16_t kNone = 7777;
    // At most five digits are read, so "123456" stores 12345 and stops at column 6. Overflow
    // leaves value untouched, while a range failure stores the number and goes back to where its
    // digits start, blanks kept consumed: " 12," ends at column 2.
    const std::vector<NumCase<uint16_t>> cases = {
        {"12", 0, 50, StepResult::Done, 12, 3},
        {" 12,", 0, 10, StepResult::Failed, 12, 2}, // range failed: back before the digits, value kept
        {"123456", 0, 65535, StepResult::Done, 12345, 6},
        {"65535", 0, 65535, StepResult::Done, 65535, 6},
        {"65536", 0, 65535, StepResult::Failed, kNone, 1},
        {"0", 1, 9, StepResult::Failed, 0, 1},
        {"", 0, 65535, StepResult::Failed, kNone, 1},
        {"   ,", 0, 65535, StepResult::Failed, kNone, 4},
        {"-5", 0, 65535, StepResult::Failed, kNone, 1},
        {"x", 0, 65535, StepResult::Failed, kNone, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        uint16_t value = kNone;
        EXPECT_EQ(p->GetNum16(value, c.lo, c.hi), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, GetNum32)
{
    constexpr uint32_t kNone = 7777;
    // At most ten digits: "12345678901" stores 1234567890. 4294967296 overflows 32 bits and stores
    // nothing; 70000 fits but is above hi, so it is stored and Failed.
    const std::vector<NumCase<uint32_t>> cases = {
        {"4294967295", 0, UINT32_MAX, StepResult::Done, UINT32_MAX, 11},
        {"4294967296", 0, UINT32_MAX, StepResult::Failed, kNone, 1},
        {"12345678901", 0, UINT32_MAX, StepResult::Done, 1234567890, 11},
        {"70000", 0, 65535, StepResult::Failed, 70000, 1},
        {"", 0, UINT32_MAX, StepResult::Failed, kNone, 1},
        {" ,", 0, UINT32_MAX, StepResult::Failed, kNone, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        uint32_t value = kNone;
        EXPECT_EQ(p->GetNum32(value, c.lo, c.hi), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

// A separator and the number after it, read at once and as ExpectChar and
// the number reader one after the other: the outcome, the value, the column
// and the mark agree, whichever of them refuses.
template <class T, class After, class Plain>
void ExpectAsTheTwoReads(CParser& once, CParser& apart, After after, Plain plain, T lo, T hi)
{
    // Both start at the same value, so a value stored by only one of the two reads shows as a
    // difference.
    T taken = 7;
    T read = 7;
    const CParser::FieldRead outcome = (once.*after)(',', taken, lo, hi);
    // Maps the two-step reads onto FieldRead: no comma gives NoSeparator, a comma followed by a
    // refused number NoNumber, both read Done.
    CParser::FieldRead expected = CParser::FieldRead::NoSeparator;
    if (apart.ExpectChar(','))
        expected =
            (apart.*plain)(read, lo, hi) == StepResult::Done ? CParser::FieldRead::Done : CParser::FieldRead::NoNumber;
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(taken, read);
    EXPECT_EQ(once.GetColumn(), apart.GetColumn());
    EXPECT_EQ(once.Rest(), apart.Rest());
    // After both sides rewind they must stand on the same column, so the combined read leaves the
    // mark where the two-step reads leave it.
    once.Rewind();
    apart.Rewind();
    EXPECT_EQ(once.GetColumn(), apart.GetColumn());
}

TEST_F(TokenizerTest, NumberAfterItsSeparatorReadsAsTheTwoReads)
{
    // The lines cover a missing or wrong separator, blanks and tabs around it, an empty field, a
    // sign, and values at and past the 16- and 32-bit limits; lo is 1, so ",0" fails on range.
    const std::vector<std::string> lines = {
        ", 12",      "  ,   7,", ",0",   ", 65536",      ",70000",       ";5",           "", "   ", ",", ", ,",
        "\t,\t42 x", ",x",       ", -5", ", 4294967295", ", 4294967296", ", 12345678901"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        for (const uint16_t hi : {uint16_t{50}, uint16_t{65535}}) {
            auto once = OnLine(line);
            auto apart = OnLine(line);
            // Each read gets fresh parsers, since the reads move the column and the mark.
            ExpectAsTheTwoReads<uint16_t>(*once, *apart, &CParser::GetNum16After, &CParser::GetNum16, 1, hi);
        }
        for (const uint32_t hi : {uint32_t{65535}, UINT32_MAX}) {
            auto once = OnLine(line);
            auto apart = OnLine(line);
            ExpectAsTheTwoReads<uint32_t>(*once, *apart, &CParser::GetNum32After, &CParser::GetNum32, 1, hi);
        }
    }
}

// A separator and the word after it, read at once and as ExpectChar and
// WordAhead one after the other: the outcome, the word, the column and the
// mark agree.
TEST_F(TokenizerTest, WordAfterItsSeparatorReadsAsTheTwoReads)
{
    const std::vector<std::string> lines = {", ACTUAL  ,",
                                            "  ,\tBIN-1 ,",
                                            ",BIT",
                                            ",",
                                            "",
                                            "   ",
                                            ";WORD",
                                            "  x, WORD",
                                            ", ,",
                                            ", \x81"
                                            "A",
                                            ", A_B#9-c,"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        auto once = OnLine(line);
        auto apart = OnLine(line);
        // word starts as a value the read never produces, so a WordAfter that stores nothing is
        // visible.
        std::string_view word = "unset";
        const bool read = once->WordAfter(',', word);
        const bool comma = apart->ExpectChar(',');
        EXPECT_EQ(read, comma);
        // The word is compared only when a comma was read, as WordAfter gives no word otherwise.
        if (comma) {
            EXPECT_EQ(word, apart->WordAhead());
        }
        EXPECT_EQ(once->GetColumn(), apart->GetColumn());
        EXPECT_EQ(once->Rest(), apart->Rest());
        once->Rewind();
        apart->Rewind();
        EXPECT_EQ(once->GetColumn(), apart->GetColumn());
    }
}

TEST_F(TokenizerTest, GetLong)
{
    constexpr int32_t kNone = 7777;
    // A sign is allowed on either side; 2147483648 overflows with or without "+" and stores
    // nothing, while " -12" against 0..100 stores -12, Failed, back at column 2 after the blank.
    const std::vector<NumCase<int32_t>> cases = {
        {"-2147483648", INT32_MIN, INT32_MAX, StepResult::Done, INT32_MIN, 12},
        {"+2147483648", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 1},
        {"2147483648", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 1},
        {"2147483647", INT32_MIN, INT32_MAX, StepResult::Done, INT32_MAX, 11},
        {"-2147483649", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 1},
        {"+12", 0, 100, StepResult::Done, 12, 4},
        {" -12", 0, 100, StepResult::Failed, -12, 2},
        {"-", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 1},
        {"", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 1},
        {"  ,", INT32_MIN, INT32_MAX, StepResult::Failed, kNone, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        int32_t value = kNone;
        EXPECT_EQ(p->GetLong(value, c.lo, c.hi), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, GetHexByte)
{
    constexpr uint8_t kNone = 77;
    // Exactly two hex digits are read: " 7FF" stores 0x7F and stops at column 4, "7," stores
    // nothing, and "ff" against 0..0x10 stores 0xFF and fails on range.
    const std::vector<NumCase<uint8_t>> cases = {
        {"7F", 0, 255, StepResult::Done, 0x7F, 3},    {" 7FF", 0, 255, StepResult::Done, 0x7F, 4},
        {"ff", 0, 0x10, StepResult::Failed, 0xFF, 1}, {"7,", 0, 255, StepResult::Failed, kNone, 1},
        {"G1", 0, 255, StepResult::Failed, kNone, 1}, {"", 0, 255, StepResult::Failed, kNone, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        uint8_t value = kNone;
        EXPECT_EQ(p->GetHexByte(value, c.lo, c.hi), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, GetHex16)
{
    constexpr uint16_t kNone = 7777;
    // Four hex digits: "12345" stores 0x1234, and " 12," with only two digits stores nothing.
    const std::vector<NumCase<uint16_t>> cases = {
        {"aBcD", 0, 0xFFFF, StepResult::Done, 0xABCD, 5},   {"12345", 0, 0xFFFF, StepResult::Done, 0x1234, 5},
        {" 12,", 0, 0xFFFF, StepResult::Failed, kNone, 2}, // fewer than four digits
        {"FFFF", 0, 0x00FF, StepResult::Failed, 0xFFFF, 1}, {"", 0, 0xFFFF, StepResult::Failed, kNone, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        uint16_t value = kNone;
        EXPECT_EQ(p->GetHex16(value, c.lo, c.hi), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, KeywordCommaNumberInARow)
{
    auto p = OnLine("END, 12");
    uint16_t value = 0;
    EXPECT_TRUE(p->ExpectKeyword("END"));
    EXPECT_TRUE(p->ExpectChar(','));
    // The range failure steps back to the '1' at column 6, after the blank, so the second read
    // with a wider range starts on the digits and ends at column 8, the line's end.
    EXPECT_EQ(p->GetNum16(value, 0, 10), StepResult::Failed);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(p->GetColumn(), 6);
    EXPECT_EQ(p->GetNum16(value, 0, 50), StepResult::Done);
    EXPECT_EQ(p->GetColumn(), 8);
    EXPECT_EQ(p->NextChar(), 0);
}

TEST_F(TokenizerTest, AtSeparator)
{
    struct Case {
        std::string line;
        bool result;
        int column;
    };
    // A blank, '_' or the line's end counts as a separator and is not consumed; a leading tab is
    // skipped, so "\tx" fails at column 2 while "\t x" succeeds there.
    const std::vector<Case> cases = {
        {"", true, 1}, {" x", true, 1}, {"_x", true, 1}, {"\tx", false, 2}, {"\t x", true, 2}, {"x", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = OnLine(c.line);
        EXPECT_EQ(p->AtSeparator(), c.result);
        EXPECT_EQ(p->GetColumn(), c.column);
    }
}

TEST_F(TokenizerTest, HexToInt)
{
    struct Case {
        std::string text;
        int length;
        int value;
    };
    // Exactly length positions are converted: a non-hex byte counts as 0, so "1z" is 0x10.
    // Positions past the text's end also count as 0, so "1" with length 3 is 1, 0, 0, that is
    // 0x100. Characters past length are ignored: "FFFF" with length 2 gives 0xFF.
    const std::vector<Case> cases = {
        {"1F", 2, 0x1F}, {"aF", 2, 0xAF}, {"zz", 2, 0}, {"1z", 2, 0x10}, {"FFFF", 2, 0xFF}, {"1", 3, 0x100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CParser::HexToInt(c.text, c.length), c.value);
    }
}

TEST_F(TokenizerTest, SectionLines)
{
    // Blanks may stand before the bracket and around the name, and text may follow the closing
    // bracket, but the name must match in full.
    EXPECT_TRUE(CParser::IsSectionHeader("[ABC]", "ABC"));
    EXPECT_TRUE(CParser::IsSectionHeader("  [ ABC ] x", "ABC"));
    EXPECT_FALSE(CParser::IsSectionHeader("[ABCD]", "ABC"));
    EXPECT_FALSE(CParser::IsSectionHeader("[AB]", "ABC"));
    EXPECT_FALSE(CParser::IsSectionHeader("ABC]", "ABC"));
    EXPECT_TRUE(CParser::OpensSection(" \t[X"));
    EXPECT_FALSE(CParser::OpensSection("X["));
    EXPECT_FALSE(CParser::OpensSection(""));
}

// ---- line reading ----

TEST_F(TokenizerTest, LineReadingFollowsStreamEndRules)
{
    const std::string l253(253, 'a');
    const std::string l254(254, 'b');
    const std::string l300(300, 'c');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Piece> pieces;
    };
    const std::vector<Case> cases = {
        {"last line with CR LF: one more empty line, counted",
         "A\r\nB\r\n",
         {{"A", 1, true}, {"B", 2, true}, {"", 3, false}, {"", 3, false}}},
        {"last line without line end: the empty line keeps its number",
         "A\r\nB",
         {{"A", 1, true}, {"B", 2, true}, {"", 2, false}}},
        {"LF only", "A\nB\n", {{"A", 1, true}, {"B", 2, true}, {"", 3, false}}},
        {"empty file", "", {{"", 1, false}, {"", 1, false}}},
        {"253 characters: the CR is cut, the LF is a counted empty line",
         l253 + "\r\n",
         {{l253, 1, true}, {"", 2, true}, {"", 3, false}}},
        {"254 characters", l254 + "\r\n", {{l254, 1, true}, {"", 2, true}, {"", 3, false}}},
        {"300 characters arrive as 254 and 46",
         l300 + "\r\nX",
         {{l300.substr(0, 254), 1, true}, {l300.substr(254), 2, true}, {"X", 3, true}, {"", 3, false}}},
        {"NUL ends the line", std::string("AB\0CD\r\n", 7), {{"AB", 1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pieces(c.bytes, c.pieces.size()), c.pieces);
    }
}

// A file many times the reader's block: every piece arrives as the fgets
// rule cuts it (up to 254 bytes up to and including LF, cut at CR), whichever
// of its bytes fall at a block's end. Line lengths run through 0..299, so
// lines of 253, 254 and more bytes meet the limit too.
TEST_F(TokenizerTest, LongFileArrivesPieceByPiece)
{
    std::string bytes;
    // i*7%300 runs through every length 0..299 in each 300 lines, since 7 and 300 share no factor;
    // every third line ends in LF alone.
    for (int i = 0; i < 2000; ++i)
        bytes += std::string(static_cast<size_t>(i * 7 % 300), static_cast<char>('A' + i % 26)) +
                 (i % 3 == 0 ? "\n" : "\r\n");
    // Makes sure the file spans several of the reader's blocks, so piece ends fall at block ends.
    ASSERT_GT(bytes.size(), size_t{200} * 1024);
    const std::vector<Piece> expected = FgetsPieces(bytes);
    const std::vector<Piece> pieces = Pieces(bytes, expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(pieces[i], expected[i]) << "piece " << i;
}

// A CR or NUL ends the line wherever it stands (within the first sixteen
// bytes, further on, at a block's end) and the piece still runs on to its
// LF or the limit; a CR without an LF behind it, or two break bytes in a
// row, change nothing of that.
TEST_F(TokenizerTest, BreakBytesInsideALineEndItWhereverTheyStand)
{
    const std::string breaks[] = {std::string("\r"), std::string(1, '\0'), std::string("\r\r"), std::string("\0\r", 2)};
    std::string bytes;
    // The break sits 0..40 bytes into its line, by i%41, the four break kinds take turns and every
    // fifth line ends in LF alone, until the file passes 150 KiB.
    for (int i = 0; bytes.size() < size_t{150} * 1024; ++i) {
        const auto at = static_cast<size_t>(i % 41);
        const auto after = static_cast<size_t>(i * 13 % 290);
        bytes += std::string(at, 'a') + breaks[i % 4] + std::string(after, 'b') + (i % 5 == 0 ? "\n" : "\r\n");
    }
    const std::vector<Piece> expected = FgetsPieces(bytes);
    const std::vector<Piece> pieces = Pieces(bytes, expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(pieces[i], expected[i]) << "piece " << i;
}

// A line longer than a piece, extended where it runs over the end of the
// reader's 64 KiB block: the line comes whole, the bytes of the block before
// it are not taken into it, and the next line keeps its number.
TEST_F(TokenizerTest, ExtendedLineAcrossTheBlockEnd)
{
    constexpr size_t kBlock = size_t{64} * 1024;
    struct Case {
        size_t startsBeforeBlockEnd;
    };
    for (const Case c : {Case{1}, Case{100}, Case{254}, Case{256}, Case{300}, Case{401}}) {
        SCOPED_TRACE(c.startsBeforeBlockEnd);
        // Lines of 98 bytes and their CR LF up to the long line's start.
        const size_t before = kBlock - c.startsBeforeBlockEnd;
        std::string bytes;
        int lines = 0;
        // Example: startsBeforeBlockEnd 256 gives before 65280; 652 lines of 100 bytes make 65200,
        // then 80 'g' bytes and CR LF, so the 400-byte line begins at 65282 and runs over the
        // block's end.
        while (bytes.size() + 100 <= before) {
            bytes += std::string(98, 'f') + "\r\n";
            ++lines;
        }
        bytes += std::string(before - bytes.size(), 'g') + "\r\n";
        ++lines;
        std::string longLine;
        for (int i = 0; i < 400; ++i)
            longLine += static_cast<char>('a' + i % 26);
        bytes += longLine + "\r\nNEXT\r\n";
        dir.Write("file.txt", bytes);
        CParser parser(dir.File("file.txt"), 4);
        for (int i = 0; i < lines; ++i)
            ASSERT_TRUE(parser.ReadLine());
        ASSERT_TRUE(parser.ReadLine());
        EXPECT_EQ(parser.GetLine(), longLine.substr(0, CParser::kLineLimit));
        // After ExtendLine the whole 400 bytes are the current line and its number is unchanged,
        // so the rest of it does not come back as a new piece: NEXT is the very next line.
        parser.ExtendLine(600);
        EXPECT_EQ(parser.GetLine(), longLine);
        EXPECT_EQ(parser.GetLineNo(), lines + 1);
        ASSERT_TRUE(parser.ReadLine());
        EXPECT_EQ(parser.GetLine(), "NEXT");
        EXPECT_EQ(parser.GetLineNo(), lines + 2);
    }
}

TEST_F(TokenizerTest, LineLimitIsAConstructorArgument)
{
    const std::string l300(300, 'c');
    // With a limit of 4096 the 300-byte line comes in one piece, and the read after it fails with
    // the number 2.
    EXPECT_EQ(Pieces(l300 + "\r\n", 2, 4096), (std::vector<Piece>{{l300, 1, true}, {"", 2, false}}));
}

TEST_F(TokenizerTest, ReadOnlyFileIsRead)
{
    // The superuser could write the file anyway, so the test would not show that read access is
    // enough.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind the superuser";
    dir.Write("ro.txt", "ONLY\r\n");
    ASSERT_EQ(::chmod(dir.File("ro.txt").c_str(), 0444), 0);
    CParser parser(dir.File("ro.txt"), 9);
    EXPECT_TRUE(parser.CheckError());
    EXPECT_TRUE(parser.ReadLine());
    EXPECT_EQ(parser.GetLine(), "ONLY");
}

TEST_F(TokenizerTest, MissingFileSetsTheOpenErrorOnce)
{
    CParser parser(dir.File("missing.txt"), 9);
    EXPECT_EQ(parser.GetError(), 9);
    // The open error of 9 is already set, and a later SetError does not replace it.
    parser.SetError(17);
    EXPECT_EQ(parser.GetError(), 9); // the first error wins
    // CheckError reports the pending error once: false on the first call, true on the next.
    EXPECT_FALSE(parser.CheckError());
    EXPECT_TRUE(parser.CheckError());
    EXPECT_FALSE(parser.ReadLine());
    EXPECT_EQ(parser.GetLine(), "");
}

} // namespace
