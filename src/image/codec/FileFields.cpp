// Pads, cuts and compares fixed-width file fields; names keep their case.
#include "image/codec/FileFields.h"

#include "platform/CodePage.h"

namespace orv {

std::string NameInPanel(std::string_view name)
{
    return PathInCodePage(name, CodePage::Cp437, '_');
}

std::string NameFromPanel(std::string_view panelName)
{
    return ToUtf8(panelName, CodePage::Cp437);
}

std::string CopyNameOf(std::string_view path)
{
    // Either separator counts, whichever comes last, so "a/b\c.txt" gives "c.txt". The cut to
    // kFileNameField is made after conversion, so it counts the converted bytes.
    const std::size_t cut = path.find_last_of("/\\");
    if (cut != std::string_view::npos)
        path.remove_prefix(cut + 1);
    return NameInPanel(path).substr(0, kFileNameField);
}

std::string PadField(std::string_view text, std::size_t width, char pad)
{
    // Longer text is cut and shorter text is filled: "AB" with width 4 and pad ' ' gives "AB  ".
    std::string field(text.substr(0, width));
    field.resize(width, pad);
    return field;
}

std::string_view CutAtBlank(std::string_view field)
{
    // With no blank, find gives npos and the whole field comes back.
    return field.substr(0, field.find(' '));
}

std::string_view TrimTrailingBlanks(std::string_view field)
{
    const std::size_t last = field.find_last_not_of(' ');
    // An empty or all-blank field gives an empty view.
    return last == std::string_view::npos ? std::string_view() : field.substr(0, last + 1);
}

} // namespace orv
