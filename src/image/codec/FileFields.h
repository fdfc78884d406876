// Fixed-width name and text fields of the panel-side files, shared by every
// writer and reader in the image layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// Fixed-width text fields of the panel-side files.

// Width of the file-name fields.
inline constexpr std::size_t kFileNameField = 12;

// A file's name as the panel holds it: in the panel's code page, '_' standing
// for a character the page lacks, so that a name read back still names a file.
std::string NameInPanel(std::string_view name);
// A name the panel holds as the file system names it.
std::string NameFromPanel(std::string_view panelName);
// The file name and extension of a path (either separator) as the panel
// holds it, at most kFileNameField characters. Never upper-cased.
std::string CopyNameOf(std::string_view path);
// The text cut or filled with pad to exactly width bytes.
std::string PadField(std::string_view text, std::size_t width, char pad);
// Up to the first blank.
std::string_view CutAtBlank(std::string_view field);
// Without trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view field);

} // namespace orv
