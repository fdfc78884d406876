/*
 * Checks the scanner of source lines. ScanSourceLine gives the highlighted spans of a line, as
 * kind, start, length and a bold flag, together with the line rewritten with its keywords in
 * capitals. SourceWordAt finds the word a caret touches, and StyleOf gives each kind's color and
 * weight. Number spans are measured against what strtod reads in the "C" locale. Each table case
 * runs under SCOPED_TRACE, so a failure names its case.
 */
#include "workspace/views/SourceTokenizer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace orv {
namespace {

using K = SrcTokenKind;

// One scan case: the input line, the spans expected in order, and the expected rewritten line.
struct TokenCase {
    const char* name;
    std::u16string line;
    std::vector<SrcSpan> spans;
    std::u16string rewritten;
};

TEST(workspace_source_tokenizer, LinesGiveSpansAndRewrittenText)
{
    // Umlauts and other letters beyond ASCII belong to words, while signs such as U+00B0 and
    // U+00D7 end them. A quote or ' opens one span to the end of the line. After a leading VAR,
    // MENU or TIMER, the next name keeps its case and gets no span.
    const TokenCase cases[] = {
        {"keyword rewritten", u"begin ", {{K::Keyword, 0, 5, false}}, u"BEGIN "},
        {"second keyword bold", u"x word", {{K::Keyword2, 2, 4, true}}, u"x WORD"},
        {"minus ends a word", u"BIN-A", {{K::Keyword2, 0, 3, true}}, u"BIN-A"},
        {"OR is found like AND",
         u"a or b and c",
         {{K::Keyword, 2, 2, false}, {K::Keyword, 7, 3, false}},
         u"a OR b AND c"},
        {"comment to the end",
         u"END 'rest \"x\" 12",
         {{K::Keyword, 0, 3, false}, {K::Comment, 4, 12, false}},
         u"END 'rest \"x\" 12"},
        {"unclosed string to the end",
         u"TEXT \"abc",
         {{K::Keyword, 0, 4, false}, {K::String, 5, 4, false}},
         u"TEXT \"abc"},
        {"string then comment", u"\"a'b\" 'c", {{K::String, 0, 5, false}, {K::Comment, 6, 2, false}}, u"\"a'b\" 'c"},
        {"words inside strings stay", u"\"begin\"", {{K::String, 0, 7, false}}, u"\"begin\""},
        {"exponent", u"1e5,", {{K::Number, 0, 3, false}}, u"1e5,"},
        {"hexadecimal", u"0x1F", {{K::Number, 0, 4, false}}, u"0x1F"},
        {"number then word", u"12abc", {{K::Number, 0, 2, false}}, u"12abc"},
        {"decimal point", u"1.5.3", {{K::Number, 0, 3, false}, {K::Number, 4, 1, false}}, u"1.5.3"},
        {"underscore word plain", u"_x1 var_x", {}, u"_x1 var_x"},
        {"VAR keeps its name",
         u"var Text, 12, actual, word",
         {{K::Keyword, 0, 3, false}, {K::Number, 10, 2, false}, {K::Keyword2, 14, 6, true}, {K::Keyword2, 22, 4, true}},
         u"VAR Text, 12, ACTUAL, WORD"},
        {"MENU keeps its name",
         u"MENU Word, 3",
         {{K::Keyword, 0, 4, false}, {K::Number, 11, 1, false}},
         u"MENU Word, 3"},
        {"TIMER name after a comma",
         u"  timer,Bit, 2",
         {{K::Keyword, 2, 5, false}, {K::Number, 13, 1, false}},
         u"  TIMER,Bit, 2"},
        {"name with brackets and umlaut", u"VAR [Z0]\u00FCword", {{K::Keyword, 0, 3, false}}, u"VAR [Z0]\u00FCword"},
        {"only a leading statement names",
         u"HLP_TEXT, menu, Word",
         {{K::Keyword, 0, 8, false}, {K::Keyword, 10, 4, false}, {K::Keyword2, 16, 4, true}},
         u"HLP_TEXT, MENU, WORD"},
        {"umlauts are letters of a word",
         u"end\u00FCberwachung \u00E4or Text\u00E4nderung \u03B1nd",
         {},
         u"end\u00FCberwachung \u00E4or Text\u00E4nderung \u03B1nd"},
        {"a sign beyond ASCII ends a word",
         u"end\u00B0 or\u00D7",
         {{K::Keyword, 0, 3, false}, {K::Keyword, 5, 2, false}},
         u"END\u00B0 OR\u00D7"},
        {"empty line", u"", {}, u""},
        {"printer text template as written",
         u"def_op_prntext,   1,   5",
         {{K::Keyword, 0, 14, false}, {K::Number, 18, 1, false}, {K::Number, 23, 1, false}},
         u"DEF_OP_PRNTEXT,   1,   5"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SrcLineScan scan = ScanSourceLine(c.line);
        EXPECT_EQ(scan.spans, c.spans);
        EXPECT_TRUE(scan.rewritten == c.rewritten);
    }
}

// The word a caret touches: before, inside or just after it; never across a
// character that ends words.
TEST(workspace_source_tokenizer, WordAtAPlace)
{
    struct Case {
        const char* name;
        std::u16string line;
        int pos;
        SrcWordRun word;
    };
    // The run is start and end index, end exclusive. A caret on a blank after a word gives an
    // empty run there ("begin " at 6 gives {6, 6}), and a position past the end counts as the end
    // ("end" at 9 gives {0, 3}).
    const Case cases[] = {
        {"just after the word", u"x state", 7, {2, 7}},
        {"inside it", u"VAR, Motor", 8, {5, 10}},
        {"just before it", u"or  ,  38", 0, {0, 2}},
        {"after a blank", u"begin ", 6, {6, 6}},
        {"between two words", u"a,b", 1, {0, 1}},
        {"digits and underscores belong", u"x_1a2 ", 3, {0, 5}},
        {"a minus ends it", u"BIN-A", 3, {0, 3}},
        {"an umlaut belongs to it", u"end\u00FCber", 4, {0, 7}},
        {"empty line", u"", 0, {0, 0}},
        {"a place past the end", u"end", 9, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SourceWordAt(c.line, c.pos), c.word);
    }
}

// A number is as long as the C library's strtod reads it in the "C" locale:
// decimal or hexadecimal, its fraction, and an exponent only with a digit.
TEST(workspace_source_tokenizer, NumbersEndWhereTheCLibraryStops)
{
    // Static, so the "C" locale object is created once and kept for the rest of the run.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Covers forms that strtod reads only in part: a dangling exponent such as "1e" or "0x1p",
    // "0x" with no hex digits, a second point or exponent, and signs, commas or letters after a
    // number.
    const char* const numbers[] = {
        "7",      "12abc",   "1.5.3", "1.",     "1.e5",  "1e",      "1e+",     "1e-7x",   "12.5E-3,",
        "007",    "0x",      "0x.",   "0xg",    "0x1F",  "0X1fP+2", "0x1p",    "0x.8p-3", "0x1.8",
        "0x1.p1", "9e99999", "1e5e5", "3-4",    "2+2",   "1,1",     "0.5f",    "1E+05E",  "0x1P-",
        "0b101",  "1_000",   "0.0.0", "5e-0x1", "0xe+1", "0x1e+1",  "1.5e+10", "09.",
    };
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        char* end = nullptr;
        // Only end is used. The number of characters strtod consumed is the expected span length.
        strtod_l(number, &end, cLocale);
        // Each byte becomes one UTF-16 unit. The inputs are ASCII, so positions agree with those
        // strtod counts.
        const SrcLineScan scan = ScanSourceLine(std::u16string(number, number + std::strlen(number)));
        // Every input starts with a digit, so a span must exist, and front() below relies on that.
        ASSERT_FALSE(scan.spans.empty());
        EXPECT_EQ(scan.spans.front().kind, K::Number);
        EXPECT_EQ(scan.spans.front().start, 0);
        EXPECT_EQ(scan.spans.front().length, end - number);
    }
}

TEST(workspace_source_tokenizer, StylesOfTheKinds)
{
    // Comments and strings share one color value. Keyword2 is bold and Keyword is not.
    EXPECT_EQ(StyleOf(K::Keyword).rgb, 0x0000FFu);
    EXPECT_EQ(StyleOf(K::Comment).rgb, 0x008000u);
    EXPECT_EQ(StyleOf(K::String).rgb, 0x008000u);
    EXPECT_EQ(StyleOf(K::Number).rgb, 0x800080u);
    EXPECT_EQ(StyleOf(K::Keyword2).rgb, 0x000000u);
    EXPECT_TRUE(StyleOf(K::Keyword2).bold);
    EXPECT_FALSE(StyleOf(K::Keyword).bold);
}

} // namespace
} // namespace orv
