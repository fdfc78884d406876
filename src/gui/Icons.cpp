// The icons as pictures compiled in: a picture read from its array costs no
// image-format lookup, which the start would otherwise pay once per icon, and
// each picture is read once, not once per tree item or list row.
#include "gui/Icons.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <array>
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

struct Picture {
    std::string_view name;
    const char* const* xpm;
};

constexpr std::array<Picture, 28> kPictures = {{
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

} // namespace

QIcon BuiltInIcon(std::string_view name)
{
    for (const Picture& picture : kPictures) {
        if (picture.name != name)
            continue;
        // The application's pixmap cache: it goes with the application.
        const QString key = QLatin1String("orv-icon-") + QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(picture.xpm);
            QPixmapCache::insert(key, pixmap);
        }
        return QIcon(pixmap);
    }
    return {};
}

QIcon ResourceIcon(int id)
{
    return BuiltInIcon("res" + std::to_string(id));
}

} // namespace orv
