// The statements of the project source by their keyword: the reader takes the
// word at the start of a statement once and finds it among the few keywords
// of its first byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "source/reader/SrcKeywords.h"

namespace orv {

enum class SrcStatement : uint8_t {
    Action,
    And,
    Begin,
    Char,
    ComList,
    CycleTime,
    DataSize,
    DefHistText,
    DefHlpText,
    DefMsgPrnText,
    DefMsgText,
    DefOpPrnText,
    DefOpText,
    DefRecText,
    DefSoftkey,
    DMode,
    End,
    Formular,
    HistText,
    HlpText,
    HText,
    InternVar,
    Menu,
    MsgMode,
    MsgPrnText,
    MsgText,
    MultiExt,
    Node,
    OpPrnText,
    OpText,
    Or,
    Plc,
    PosDateTime,
    PosPrnStatus,
    PosRecBlock,
    PrChar,
    PrInit,
    PrMode,
    PrnText,
    RecipeSize,
    RecText,
    Schedule,
    SchedWeek,
    Softkey,
    State,
    Text,
    Timer,
    Var,
    Word,
    Write
};

struct SrcStatementKeyword {
    std::string_view word;
    SrcStatement statement;
};

// In unsigned byte order, as the lookup needs; no keyword is a proper prefix
// of another, so that the whole word decides as the keyword-by-keyword tries
// of the reader did.
inline constexpr std::array<SrcStatementKeyword, 50> kSrcStatements{{
    {kw::kAction, SrcStatement::Action},
    {kw::kAnd, SrcStatement::And},
    {kw::kBegin, SrcStatement::Begin},
    {kw::kChar, SrcStatement::Char},
    {"COM_LIST", SrcStatement::ComList},
    {"CYCLE_TIME", SrcStatement::CycleTime},
    {"DATASIZE", SrcStatement::DataSize},
    {kw::kDefHistText, SrcStatement::DefHistText},
    {kw::kDefHlpText, SrcStatement::DefHlpText},
    {kw::kDefMsgPrnText, SrcStatement::DefMsgPrnText},
    {kw::kDefMsgText, SrcStatement::DefMsgText},
    {kw::kDefOpPrnText, SrcStatement::DefOpPrnText},
    {kw::kDefOpText, SrcStatement::DefOpText},
    {"DEF_REC_TEXT", SrcStatement::DefRecText},
    {"DEF_SOFTKEY", SrcStatement::DefSoftkey},
    {"DMODE", SrcStatement::DMode},
    {kw::kEnd, SrcStatement::End},
    {"FORMULAR", SrcStatement::Formular},
    {kw::kHistText, SrcStatement::HistText},
    {kw::kHlpText, SrcStatement::HlpText},
    {"HTEXT", SrcStatement::HText},
    {kw::kInternVar, SrcStatement::InternVar},
    {kw::kMenu, SrcStatement::Menu},
    {"MSGMODE", SrcStatement::MsgMode},
    {kw::kMsgPrnText, SrcStatement::MsgPrnText},
    {kw::kMsgText, SrcStatement::MsgText},
    {"MULTI_EXT", SrcStatement::MultiExt},
    {kw::kNode, SrcStatement::Node},
    {kw::kOpPrnText, SrcStatement::OpPrnText},
    {kw::kOpText, SrcStatement::OpText},
    {kw::kOr, SrcStatement::Or},
    {"PLC", SrcStatement::Plc},
    {"POS_DATE_TIME", SrcStatement::PosDateTime},
    {"POS_PRN_STATUS", SrcStatement::PosPrnStatus},
    {"POS_REC_BLOCK", SrcStatement::PosRecBlock},
    {"PRCHAR", SrcStatement::PrChar},
    {"PRINIT", SrcStatement::PrInit},
    {"PRMODE", SrcStatement::PrMode},
    {"PRNTEXT", SrcStatement::PrnText},
    {"RECIPESIZE", SrcStatement::RecipeSize},
    {"REC_TEXT", SrcStatement::RecText},
    {"SCHEDULE", SrcStatement::Schedule},
    {kw::kSchedWeek, SrcStatement::SchedWeek},
    {kw::kSoftkey, SrcStatement::Softkey},
    {kw::kState, SrcStatement::State},
    {kw::kText, SrcStatement::Text},
    {kw::kTimer, SrcStatement::Timer},
    {kw::kVar, SrcStatement::Var},
    {kw::kWord, SrcStatement::Word},
    {kw::kWrite, SrcStatement::Write},
}};

static_assert(std::is_sorted(kSrcStatements.begin(), kSrcStatements.end(),
                             [](const SrcStatementKeyword& a, const SrcStatementKeyword& b) {
                                 return a.word < b.word;
                             }));

// For each byte, the first keyword of the table whose first byte is not
// below it: the keywords beginning with byte b stand from entry [b] up to
// entry [b + 1].
inline constexpr std::array<uint8_t, 257> kSrcStatementStarts = [] {
    std::array<uint8_t, 257> starts{};
    size_t k = 0;
    for (size_t b = 0; b < starts.size(); ++b) {
        while (k < kSrcStatements.size() && static_cast<unsigned char>(kSrcStatements[k].word[0]) < b)
            ++k;
        starts[b] = static_cast<uint8_t>(k);
    }
    return starts;
}();

// The statement whose keyword is exactly word; case counts. The reader asks
// once for every statement: the first byte leads to the few keywords that
// begin with it, and their lengths rule out nearly all of them.
constexpr std::optional<SrcStatement> FindSrcStatement(std::string_view word)
{
    if (word.empty())
        return std::nullopt;
    const auto first = static_cast<unsigned char>(word[0]);
    for (size_t k = kSrcStatementStarts[first]; k < kSrcStatementStarts[first + 1]; ++k) {
        // Compared here: the lengths differ for nearly all.
        const std::string_view keyword = kSrcStatements[k].word;
        if (keyword.size() != word.size())
            continue;
        size_t i = 1;
        while (i < word.size() && keyword[i] == word[i])
            ++i;
        if (i == word.size())
            return kSrcStatements[k].statement;
    }
    return std::nullopt;
}

} // namespace orv
