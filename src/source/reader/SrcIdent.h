// The characters of a name in the project source: what the reader takes as
// one, so that whoever makes a name makes one that loads again.
#pragma once

#include <array>
#include <cstddef>

namespace orv {

// Letters, digits, '[', ']', '_' and the panel's umlauts (code page 437
// bytes 129, 132, 142, 148, 153 and 154). Inline, by a table: the reader
// asks for every byte of every name.
inline constexpr std::array<bool, 256> kSourceIdentChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[static_cast<size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    for (const int c : {int{'['}, int{']'}, int{'_'}, 129, 132, 142, 148, 153, 154})
        chars[static_cast<size_t>(c)] = true;
    return chars;
}();

inline bool IsSourceIdentChar(unsigned char c)
{
    return kSourceIdentChars[c];
}

} // namespace orv
