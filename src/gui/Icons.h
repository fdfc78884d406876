// The icons compiled into the GUI library, the pictures of res/icons.
#pragma once

#include <QIcon>
#include <QImage>

#include <span>
#include <string_view>

namespace orv {

// A compiled-in picture: its name and its lines.
struct BuiltInPicture {
    std::string_view name;
    const char* const* xpm;
};
// Every compiled-in picture.
std::span<const BuiltInPicture> BuiltInPictures();

// The icon of that picture, named as its file without ".xpm" ("new",
// "res130", …); a null icon for a name that has none.
QIcon BuiltInIcon(std::string_view name);
// A picture of the one form the compiled-in ones take: one character a
// pixel, its colours "#RRGGBB" or "None". Qt's general reader costs the
// start more than the rest of the icons. A null image for any other form.
QImage ReadPicture(const char* const* xpm);
// The icon of a resource number: the picture "res<id>".
QIcon ResourceIcon(int id);

} // namespace orv
