// The icons as pictures compiled in: a picture read from its array costs no
// image-format lookup, which the start would otherwise pay once per icon, and
// each picture is read once, not once per tree item or list row.
#include "gui/Icons.h"

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

// The pictures are C arrays as they stand.
#include "icons/about.xpm"
#include "icons/copy.xpm"
#include "icons/cut.xpm"
#include "icons/new.xpm"
#include "icons/open.xpm"
#include "icons/orvtool.xpm"
#include "icons/paste.xpm"
#include "icons/print.xpm"
#include "icons/res130.xpm"
#include "icons/res132.xpm"
#include "icons/res133.xpm"
#include "icons/res134.xpm"
#include "icons/res135.xpm"
#include "icons/res137.xpm"
#include "icons/res139.xpm"
#include "icons/res140.xpm"
#include "icons/res141.xpm"
#include "icons/res142.xpm"
#include "icons/res143.xpm"
#include "icons/res144.xpm"
#include "icons/res191.xpm"
#include "icons/res192.xpm"
#include "icons/res236.xpm"
#include "icons/save.xpm"
#include "icons/view-details.xpm"
#include "icons/view-icons.xpm"
#include "icons/view-list.xpm"
#include "icons/view-small.xpm"

namespace orv {

namespace {

// BuiltInIcon searches this table in order, and BuiltInPictures hands it out whole. Each name is
// its picture's file name without the extension, so ResourceIcon(130) finds "res130" while
// ResourceIcon(131) finds nothing.
constexpr std::array<BuiltInPicture, 28> kPictures = {{
    {"about", about_xpm},
    {"copy", copy_xpm},
    {"cut", cut_xpm},
    {"new", new_xpm},
    {"open", open_xpm},
    {"orvtool", orvtool_xpm},
    {"paste", paste_xpm},
    {"print", print_xpm},
    {"res130", res130_xpm},
    {"res132", res132_xpm},
    {"res133", res133_xpm},
    {"res134", res134_xpm},
    {"res135", res135_xpm},
    {"res137", res137_xpm},
    {"res139", res139_xpm},
    {"res140", res140_xpm},
    {"res141", res141_xpm},
    {"res142", res142_xpm},
    {"res143", res143_xpm},
    {"res144", res144_xpm},
    {"res191", res191_xpm},
    {"res192", res192_xpm},
    {"res236", res236_xpm},
    {"save", save_xpm},
    {"view-details", view_details_xpm},
    {"view-icons", view_icons_xpm},
    {"view-list", view_list_xpm},
    {"view-small", view_small_xpm},
}};

// The colour of one line of the colour table, "<key> c #RRGGBB" or
// "<key> c None"; none for any other form.
std::optional<QRgb> PictureColour(std::string_view entry)
{
    // The caller has already stripped the key character, so the text starts with " c ". Any line
    // without that marker is rejected.
    const size_t c = entry.find(" c ");
    if (c == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = entry.substr(c + 3);
    // "None" becomes transparent black, so those pixels show whatever lies behind the icon.
    if (value == "None")
        return qRgba(0, 0, 0, 0);
    uint32_t rgb = 0;
    // Only '#' followed by six characters passes: "#FF0000" is accepted, while "#F00" or a colour
    // name fails here.
    if (value.size() != 7 || value[0] != '#')
        return std::nullopt;
    // The digits are parsed in base 16 and must leave nothing over. Six digits fit the low 24
    // bits, so "#FF0000" gives 0xFF0000.
    const auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), rgb, 16);
    if (error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    // Full alpha is added on top: 0xFF0000 becomes 0xFFFF0000, an opaque colour.
    return 0xFF000000U | rgb;
}

} // namespace

// Reads the header "width height colours perPixel", then one colour line per colour, then one text
// row per pixel row. Any failure returns a null image, never a partly filled one.
QImage ReadPicture(const char* const* xpm)
{
    int width = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    // Only one character per pixel and at most 256 colours are accepted, which is what lets the
    // tables below be indexed by that character. Each side must lie between 1 and 256.
    if (xpm == nullptr || xpm[0] == nullptr ||
        std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || perPixel != 1 || width <= 0 ||
        height <= 0 || width > 256 || height > 256 || colours <= 0 || colours > 256)
        return {};
    // Both tables are indexed by the key byte, and known marks which bytes a colour line defined.
    // A key repeated on a later colour line overwrites the earlier colour.
    std::array<QRgb, 256> table{};
    std::array<bool, 256> known{};
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        if (line == nullptr || line[0] == '\0')
            return {};
        // line + 1 skips the key character and leaves the " c …" part that PictureColour expects.
        const std::optional<QRgb> colour = PictureColour(line + 1);
        if (!colour)
            return {};
        const auto key = static_cast<unsigned char>(line[0]);
        table[key] = *colour;
        known[key] = true;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // A row shorter than the width fails the whole picture; characters beyond the width are
        // ignored.
        if (row == nullptr || std::strlen(row) < static_cast<size_t>(width))
            return {};
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            // A pixel whose character had no colour line makes the whole picture fail, not just
            // that pixel.
            if (!known[key])
                return {};
            out[x] = table[key];
        }
    }
    return image;
}

// Searches the table linearly. A name that is found is decoded at most once per cache entry, and
// later calls share the cached pixmap. An unknown name returns a null icon without touching the
// cache.
QIcon BuiltInIcon(std::string_view name)
{
    for (const BuiltInPicture& picture : kPictures) {
        if (picture.name != name)
            continue;
        // The application's pixmap cache: it goes with the application.
        const QString key =
            QLatin1String("orv-icon-") + QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
        QPixmap pixmap;
        // When the cache is full it may drop entries; a later miss simply reads the picture again
        // from its array.
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap::fromImage(ReadPicture(picture.xpm));
            QPixmapCache::insert(key, pixmap);
        }
        return QIcon(pixmap);
    }
    return {};
}

std::span<const BuiltInPicture> BuiltInPictures()
{
    return kPictures;
}

QIcon ResourceIcon(int id)
{
    return BuiltInIcon("res" + std::to_string(id));
}

} // namespace orv
