// Hex conversions of the emulator; anything but whole pairs of digits is
// refused.
#include "HexText.h"

namespace panelemu {

namespace {

// Upper-case digits only, so ToHex always writes upper case, while DigitValue also reads lower
// case.
constexpr char kDigits[] = "0123456789ABCDEF";

// Returns -1 for any character that is not a hex digit.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

// Fills from the right and keeps only the low `digits` nibbles: 0x1234 with 2 digits gives "34",
// and 0x5 with 4 gives "0005".
std::string ToHex(uint32_t value, int digits)
{
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = kDigits[value & 0x0F];
    return text;
}

bool IsHexText(std::string_view text)
{
    for (char c : text)
        if (DigitValue(c) < 0)
            return false;
    return true;
}

// Checks everything before clearing, so a refused text leaves `bytes` as it was. "0aF3" gives
// {0x0A, 0xF3}, and empty text gives true with no bytes.
bool ParseHex(std::string_view text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0 || !IsHexText(text))
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(DigitValue(text[i]) << 4 | DigitValue(text[i + 1])));
    return true;
}

// At most 8 digits, so shifting never loses bits. `value` is only touched once the text is known
// to be good.
bool ParseHexNumber(std::string_view text, uint32_t& value)
{
    if (text.empty() || text.size() > 8 || !IsHexText(text))
        return false;
    value = 0;
    for (char c : text)
        value = value << 4 | static_cast<uint32_t>(DigitValue(c));
    return true;
}

} // namespace panelemu
