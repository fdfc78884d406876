// The characters of a name in the project source: what the reader takes as
// one, so that whoever makes a name makes one that loads again.
#pragma once

namespace orv {

// Letters, digits, '[', ']', '_' and the panel's umlauts (code page 437
// bytes 129, 132, 142, 148, 153 and 154). Inline: the reader asks for every
// byte of every name.
inline bool IsSourceIdentChar(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '[':
    case ']':
    case '_':
    case 129:
    case 132:
    case 142:
    case 148:
    case 153:
    case 154:
        return true;
    default:
        return false;
    }
}

} // namespace orv
