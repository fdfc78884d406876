// The compiled-in pictures: read as Qt's own reader reads them, and refused in
// any form they do not take.
#include "GuiTestSupport.h"

#include "gui/Icons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace orv;

namespace {

class gui_icons : public ::testing::Test {
protected:
    FrameHarness h;
};

// Every picture, its pixels as Qt's reader gives them, and the icon of its
// name shows them.
TEST_F(gui_icons, PicturesReadAsQtReadsThem)
{
    for (const BuiltInPicture& c : BuiltInPictures()) {
        SCOPED_TRACE(std::string(c.name));
        const QImage expected = QImage(c.xpm).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(ReadPicture(c.xpm), expected);
        const QIcon icon = BuiltInIcon(c.name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
    EXPECT_TRUE(BuiltInIcon("no-such-picture").isNull());
}

// A picture of another form, or cut short, reads as none.
TEST_F(gui_icons, OtherFormsAndShortPicturesReadAsNone)
{
    struct Case {
        const char* what;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"no header", {nullptr}},
        {"two characters a pixel", {"1 1 1 2", "ab c #000000", "ab", nullptr}},
        {"a named colour", {"1 1 1 1", "a c black", "a", nullptr}},
        {"a short colour", {"1 1 1 1", "a c #00000", "a", nullptr}},
        {"a colour not in the table", {"2 1 1 1", "a c #000000", "ab", nullptr}},
        {"a short row", {"2 1 1 1", "a c #000000", "a", nullptr}},
        {"a missing row", {"1 2 1 1", "a c #000000", "a", nullptr}},
        {"a missing colour", {"1 1 2 1", "a c #000000", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ReadPicture(c.lines.data()).isNull());
    }
    const char* const good[] = {"2 1 2 1", ". c None", "a c #102030", ".a", nullptr};
    const QImage image = ReadPicture(good);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0x10, 0x20, 0x30));
}

} // namespace
