// The type codes of the project's variables, as the source text, the panel
// images and the variable kinds carry them; codes below 128 live in the PLC.
#pragma once

#include <cstdint>

namespace orv {

namespace vartype {

// BCD, unsigned binary and signed binary kinds; the "0" forms show leading
// zeros, the "2" and "B" forms take two data words.
inline constexpr uint8_t kBcd1 = 0;
inline constexpr uint8_t kBin1 = 2;
inline constexpr uint8_t kBin01 = 3;
inline constexpr uint8_t kBinA = 4;
inline constexpr uint8_t kBin0A = 5;
inline constexpr uint8_t kBin2 = 6;
inline constexpr uint8_t kBin02 = 7;
inline constexpr uint8_t kBinB = 8;
inline constexpr uint8_t kBin0B = 9;
inline constexpr uint8_t kBit = 12;
inline constexpr uint8_t kString = 14;
inline constexpr uint8_t kBcd2 = 16;
inline constexpr uint8_t kVbin1 = 18;
inline constexpr uint8_t kVbin01 = 19;
inline constexpr uint8_t kVbinA = 20;
inline constexpr uint8_t kVbin0A = 21;
inline constexpr uint8_t kVbin2 = 22;
inline constexpr uint8_t kVbin02 = 23;
inline constexpr uint8_t kVbinB = 24;
inline constexpr uint8_t kVbin0B = 25;
inline constexpr uint8_t kCString = 26;
inline constexpr uint8_t kBcd01 = 28;
inline constexpr uint8_t kBcd02 = 30;
// A word without a display form of its own; "WORD" reads as kWord.
inline constexpr uint8_t kWordPlain = 32;
inline constexpr uint8_t kWord = 33;
inline constexpr uint8_t kAscii = 34;
inline constexpr uint8_t kTimer = 36;
inline constexpr uint8_t kSString = 42;

// Internal variables, kept in the panel.
inline constexpr uint8_t kIntBin2 = 134;
inline constexpr uint8_t kIntBin02 = 135;
inline constexpr uint8_t kIntString = 142;
inline constexpr uint8_t kIntSString = 144;
inline constexpr uint8_t kIntCString = 154;
inline constexpr uint8_t kIntHex = 249;
inline constexpr uint8_t kIntW8 = 250;
inline constexpr uint8_t kIntByte = 251;
// The three 17-column kinds.
inline constexpr uint8_t kIntW17A = 252;
inline constexpr uint8_t kIntW17B = 253;
inline constexpr uint8_t kIntW17C = 254;
inline constexpr uint8_t kIntW40 = 255;

// The families of codes, named once so that no reader compares ranges.
// Unsigned binary forms, one data word (1, 01, A, 0A) or two (2, 02, B, 0B).
constexpr bool IsBin(uint8_t t)
{
    return t >= kBin1 && t <= kBin0B;
}
// Signed binary forms, laid out as the unsigned ones sixteen codes higher.
constexpr bool IsVbin(uint8_t t)
{
    return t >= kVbin1 && t <= kVbin0B;
}
constexpr bool IsBcd(uint8_t t)
{
    return t == kBcd1 || t == kBcd2 || t == kBcd01 || t == kBcd02;
}
// The BCD forms that take two data words.
constexpr bool IsBcdTwoWords(uint8_t t)
{
    return t == kBcd2 || t == kBcd02;
}
// Binary forms of one data word, which carry a scale.
constexpr bool IsScaledBin(uint8_t t)
{
    return (t >= kBin1 && t <= kBin0A) || (t >= kVbin1 && t <= kVbin0A);
}
// Binary forms of two data words.
constexpr bool IsTwoWordBin(uint8_t t)
{
    return (t >= kBin2 && t <= kBin0B) || (t >= kVbin2 && t <= kVbin0B);
}
// The "0" forms, which show leading zeros.
constexpr bool IsZeroFilledBin(uint8_t t)
{
    return (IsBin(t) || IsVbin(t)) && (t & 1) != 0;
}
// The binary forms whose value the variable dialog shows as calculated:
// 1, 01, 2 and 02; the A and B forms are not.
constexpr bool IsCalcBin(uint8_t t)
{
    return (IsBin(t) || IsVbin(t)) && ((t - kBin1) & 2) == 0;
}
// The string kinds in the PLC and in the panel.
constexpr bool IsPlcString(uint8_t t)
{
    return t == kString || t == kCString || t == kSString;
}
constexpr bool IsIntString(uint8_t t)
{
    return t == kIntString || t == kIntSString || t == kIntCString;
}
// Variables whose value selects one of their state texts.
constexpr bool IsStateSelection(uint8_t t)
{
    return IsPlcString(t) || IsIntString(t);
}

} // namespace vartype

} // namespace orv
