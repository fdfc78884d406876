// A made-up name must load again: a saved read-back that stops at its first
// menu name has lost the whole project.
#include "image/decompile/SourceName.h"

#include "platform/CodePage.h"

namespace orv {

namespace {

// The plain letter of each Latin-1 code point from U+00C0; '_' where there is
// none. The umlauts the source takes are handled before this table.
constexpr std::string_view kPlainLetters = "AAAAAAACEEEEIIIIDNOOOOO_OUUUUY_s"
                                           "aaaaaaaceeeeiiiidnooooo_ouuuuy_y";
static_assert(kPlainLetters.size() == 0x100 - 0xC0);
// Umlauts that are name characters of the source in the panel's code page.
constexpr std::u32string_view kSourceUmlauts = U"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC";

char NameChar(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_')
        return static_cast<char>(c);
    if (kSourceUmlauts.find(c) != std::u32string_view::npos)
        if (const std::optional<unsigned char> byte = ByteOf(c, CodePage::Cp437))
            return static_cast<char>(*byte);
    if (c >= 0xC0 && c <= 0xFF)
        return kPlainLetters[c - 0xC0];
    switch (c) {
    case U'\u0152':
        return 'O'; // OE ligature
    case U'\u0153':
        return 'o';
    case U'\u0160':
        return 'S'; // S caron
    case U'\u0161':
        return 's';
    case U'\u017D':
        return 'Z';
    case U'\u017E':
        return 'z';
    case U'\u0178':
        return 'Y';
    default:
        return '_';
    }
}

} // namespace

std::string CatalogueTextAsSourceName(std::string_view catalogueText)
{
    std::string name;
    for (char b : catalogueText)
        name.push_back(NameChar(CodePointOf(static_cast<unsigned char>(b), CodePage::Cp1252)));
    return name;
}

} // namespace orv
