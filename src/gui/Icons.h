// The icons compiled into the GUI library, the pictures of res/icons.
#pragma once

#include <QIcon>

#include <string_view>

namespace orv {

// The icon of that picture, named as its file without ".xpm" ("new",
// "res130", …); a null icon for a name that has none.
QIcon BuiltInIcon(std::string_view name);
// The icon of a resource number: the picture "res<id>".
QIcon ResourceIcon(int id);

} // namespace orv
