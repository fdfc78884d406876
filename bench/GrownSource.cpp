// Grows the 706 round-trip golden to a requested line count by numbered
// copies of its variables and texts, kept within the panel's ranges.

#include "GrownSource.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

namespace {

using Lines = std::vector<std::string>;

// The records that are repeated: each copy is a new variable or a new text.
enum class Kind { Other, Var, OpText, MsgText, HistText };

Kind KindOf(std::string_view first)
{
    constexpr std::pair<std::string_view, Kind> kKeywords[] = {
        {"VAR", Kind::Var}, {"OP_TEXT", Kind::OpText}, {"MSG_TEXT", Kind::MsgText}, {"HIST_TEXT", Kind::HistText}};
    const std::string_view key = first.substr(0, first.find(','));
    for (const auto& [keyword, kind] : kKeywords)
        if (key == keyword)
            return kind;
    return Kind::Other;
}

// A record and the blank line after it.
struct Block {
    Kind kind = Kind::Other;
    Lines lines;
};

std::vector<Block> Blocks(const std::string& text)
{
    std::vector<Block> blocks;
    Block current;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (current.lines.empty())
            current.kind = KindOf(line);
        current.lines.push_back(line);
        if (line.empty()) {
            blocks.push_back(std::move(current));
            current = {};
        }
    }
    if (!current.lines.empty())
        blocks.push_back(std::move(current));
    return blocks;
}

// Where a VAR line names its variable: from the first character after the
// keyword's comma to the blanks that pad the field.
std::pair<size_t, size_t> VarNameField(const std::string& line)
{
    const size_t from = line.find_first_not_of(' ', line.find(',') + 1);
    return {from, line.find_first_of(" ,", from)};
}

// The variables' names, for the copies to rename where texts show them.
std::vector<std::string> VarNames(const std::vector<Block>& blocks)
{
    std::vector<std::string> names;
    for (const Block& block : blocks)
        if (block.kind == Kind::Var) {
            const auto [from, end] = VarNameField(block.lines.front());
            names.push_back(block.lines.front().substr(from, end - from));
        }
    return names;
}

// The copy'th copy of a variable's name: a suffix of its own.
std::string Renamed(const std::string& name, int copy)
{
    return name + "_" + std::to_string(copy);
}

// The record's number after the keyword replaced by number, in the field's
// width.
std::string Renumbered(const std::string& line, int number)
{
    const size_t comma = line.find(',');
    const size_t end = std::min(line.find(',', comma + 1), line.size());
    const size_t width = end - comma - 1;
    std::string field = std::to_string(number);
    if (field.size() < width)
        field.insert(0, width - field.size(), ' ');
    return line.substr(0, comma + 1) + field + line.substr(end);
}

// A variable's copy under its new name, or a text's under its new number
// showing the copied variables.
Block Copied(const Block& block, int copy, int number, const std::vector<std::string>& names)
{
    Block out = block;
    std::string& first = out.lines.front();
    if (block.kind == Kind::Var) {
        const auto [from, end] = VarNameField(first);
        const std::string name = Renamed(first.substr(from, end - from), copy);
        // The longer name takes the field's padding where there is some.
        const size_t rest = std::min(from + name.size(), first.find(',', from));
        first = first.substr(0, from) + name + first.substr(std::max(end, rest));
        return out;
    }
    first = Renumbered(first, number);
    for (std::string& line : out.lines)
        for (const std::string& name : names)
            for (size_t at = 0; (at = line.find("@" + name + "@", at)) != std::string::npos;) {
                line.replace(at + 1, name.size(), Renamed(name, copy));
                at += name.size() + 2;
            }
    return out;
}

int NumberOf(const Block& block)
{
    const std::string& line = block.lines.front();
    return std::atoi(line.c_str() + line.find(',') + 1);
}

// Per kind: the highest number the panel takes, the lines and blocks of one
// copy, the highest number given so far, and the last block of the kind in
// the golden, after which its copies go.
struct Repeat {
    Kind kind;
    int highest = 0;
    int lines = 0;
    int blocks = 0;
    int used = -1;
    size_t last = 0;

    // Texts are numbered on from the golden's highest; variables are not.
    int Copies(int wanted) const
    {
        if (kind == Kind::Var || blocks == 0)
            return wanted;
        return std::min(wanted, (highest - used) / blocks);
    }
};

} // namespace

std::string GrownRt706(int lines)
{
    std::ifstream in(std::string(ORV_BENCH_DATA_DIR) + "/roundtrip/rt706.orv", std::ios::binary);
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<Block> blocks = Blocks(golden);
    const std::vector<std::string> names = VarNames(blocks);

    std::vector<Repeat> repeats{{Kind::Var}, {Kind::OpText, 255}, {Kind::MsgText, 1023}, {Kind::HistText, 1023}};
    int total = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        total += static_cast<int>(blocks[b].lines.size());
        for (Repeat& repeat : repeats)
            if (blocks[b].kind == repeat.kind) {
                repeat.lines += static_cast<int>(blocks[b].lines.size());
                ++repeat.blocks;
                repeat.used = repeat.kind == Kind::Var ? 0 : std::max(repeat.used, NumberOf(blocks[b]));
                repeat.last = b;
            }
    }
    // As many copies of the variables as fit, each with its copy of the
    // texts while the panel has numbers for them.
    const auto linesWith = [&](int copies) {
        int sum = total;
        for (const Repeat& repeat : repeats)
            sum += repeat.Copies(copies) * repeat.lines;
        return sum;
    };
    if (golden.empty() || linesWith(0) > lines || repeats.front().lines == 0)
        return {};
    int copies = 0;
    while (linesWith(copies + 1) <= lines)
        ++copies;
    // What the whole copies leave is filled with further variables, then
    // blank lines.
    int rest = lines - linesWith(copies);

    std::string out;
    const auto emit = [&out](const Block& block) {
        for (const std::string& line : block.lines)
            out += line + "\r\n";
    };
    for (size_t b = 0; b < blocks.size(); ++b) {
        emit(blocks[b]);
        for (Repeat& repeat : repeats) {
            if (b != repeat.last)
                continue;
            const int kindCopies = repeat.Copies(copies);
            for (int copy = 1; copy <= kindCopies; ++copy)
                for (const Block& block : blocks)
                    if (block.kind == repeat.kind)
                        emit(Copied(block, copy, ++repeat.used, names));
            if (repeat.kind != Kind::Var)
                continue;
            for (const Block& block : blocks)
                if (block.kind == Kind::Var && static_cast<int>(block.lines.size()) <= rest) {
                    rest -= static_cast<int>(block.lines.size());
                    emit(Copied(block, copies + 1, 0, names));
                }
            for (; rest > 0; --rest)
                out += "\r\n";
        }
    }
    return out;
}

} // namespace orv
