// Names a decompile makes up from catalogue texts, in characters the project
// source reads back as a name.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// A catalogue text (code page 1252) as a name in the panel's code page: the
// umlauts the source takes are kept, an accented letter becomes its plain
// letter, and any other character the source cannot hold becomes '_'.
std::string CatalogueTextAsSourceName(std::string_view catalogueText);

} // namespace orv
