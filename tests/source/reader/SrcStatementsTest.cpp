// The statement lookup against the table it searches: every keyword, every
// prefix and every one-letter change of one.
#include "source/reader/SrcKeywords.h"
#include "source/reader/SrcStatements.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

using namespace orv;

namespace {

// What a scan of the whole table gives: the oracle for the search.
std::optional<SrcStatement> Scan(std::string_view word)
{
    for (const SrcStatementKeyword& k : kSrcStatements)
        if (k.word == word)
            return k.statement;
    return std::nullopt;
}

constexpr std::string_view kKeywordChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#-_";

TEST(SrcStatements, EveryKeywordFoundAsItself)
{
    for (const SrcStatementKeyword& k : kSrcStatements) {
        SCOPED_TRACE(std::string(k.word));
        const std::optional<SrcStatement> found = FindSrcStatement(k.word);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, k.statement);
    }
}

TEST(SrcStatements, PrefixesAndChangesFoundOnlyAsKeywords)
{
    int keywordsMet = 0;
    for (const SrcStatementKeyword& k : kSrcStatements) {
        const std::string word(k.word);
        for (size_t n = 0; n < word.size(); ++n) {
            SCOPED_TRACE(word.substr(0, n));
            EXPECT_EQ(FindSrcStatement(word.substr(0, n)), Scan(word.substr(0, n)));
            // The reader relies on it: a statement matched on its length
            // would otherwise take a longer one's place.
            EXPECT_FALSE(Scan(word.substr(0, n)).has_value());
        }
        for (size_t i = 0; i < word.size(); ++i)
            for (const char c : kKeywordChars) {
                if (c == word[i])
                    continue;
                std::string changed = word;
                changed[i] = c;
                SCOPED_TRACE(changed);
                EXPECT_EQ(FindSrcStatement(changed), Scan(changed));
                keywordsMet += Scan(changed).has_value() ? 1 : 0;
            }
        for (const std::string& longer : {word + "X", word + "_", " " + word, word + " "}) {
            SCOPED_TRACE(longer);
            EXPECT_FALSE(FindSrcStatement(longer).has_value());
        }
    }
    // AND and END are one change apart: the changes do reach keywords.
    EXPECT_GT(keywordsMet, 0);
}

// The lookup goes by the first byte: every byte there, alone and before
// the rest of each keyword, is found only where the table holds the word.
TEST(SrcStatements, EveryFirstByteFoundOnlyAsAKeyword)
{
    EXPECT_FALSE(FindSrcStatement("").has_value());
    for (int b = 0; b < 256; ++b) {
        const std::string alone(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        EXPECT_EQ(FindSrcStatement(alone), Scan(alone));
        for (const SrcStatementKeyword& k : kSrcStatements) {
            const std::string word = alone + std::string(k.word.substr(1));
            EXPECT_EQ(FindSrcStatement(word), Scan(word)) << word;
        }
    }
}

// Every statement the editor marks is one the reader finds, except the
// description's brackets, which the reader takes before the statements.
TEST(SrcStatements, EditorStatementsAreReaderStatements)
{
    for (const std::string_view word : kSrcStatementKeywords) {
        SCOPED_TRACE(std::string(word));
        if (word == kw::kDescription || word == kw::kDescriptionEnd)
            continue;
        EXPECT_TRUE(FindSrcStatement(word).has_value());
    }
}

} // namespace
