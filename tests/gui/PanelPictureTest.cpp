// The display editor's own picture of a panel drawn from its start-selection
// row: housing, display, softkeys and the panel font grown to the cell.
#include "CoreOnFakes.h"

#include "gui/ViewDc.h"
#include "model/project/OpTxt.h"
#include "support/FonFixture.h"
#include "support/FrameFakes.h"
#include "support/FrameWorld.h"
#include "support/PrjBuilder.h"
#include "support/ScopedEnv.h"
#include "support/StartSelRows.h"
#include "support/TempDir.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/startsel/SelDb.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/views/DspGeometry.h"
#include "workspace/views/DspPanelPicture.h"
#include "workspace/views/ObjNav.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orv {

namespace {

constexpr unsigned char kFullBlock = 0xDB;

// The 043 and 706 rows as the shipped database has them.
DevRecord PictureDevice(const std::string& name, const std::string& typ, int softkeyCount, const std::string& font)
{
    DevRecord dev;
    dev.name = name;
    dev.kindName = typ;
    dev.fontName = font;
    dev.displayRows = 2;
    dev.displayCols = 40;
    dev.softkeyCount = softkeyCount;
    dev.displayLeft = 132;
    dev.displayTop = 90;
    dev.displayWidth = 398;
    dev.displayHeight = 60;
    dev.pictureWidth = 664;
    dev.pictureHeight = 600;
    return dev;
}

// The fixture font with a full block that lights every pixel of its cell.
std::string PictureFont()
{
    FonDesc desc = MakeFixtureDesc();
    FonGlyph& block = desc.glyphs[kFullBlock];
    block.rows.fill(0);
    for (int r = 0; r < desc.header.dfPixHeight; ++r)
        block.rows[static_cast<size_t>(r)] = 0xF8;
    return BuildFonFile(desc);
}

// Twelve device rows: ten fillers, then 043 (row 10, the last the pictures
// were numbered for) and 706 (row 11, beyond them).
const std::string& PictureHome(const TempDir& home)
{
    std::filesystem::create_directories(home.File("CFG/ORV"));
    home.Write("CFG/ORV/alt.fon", PictureFont());
    home.Write("CFG/ORV/706.fon", PictureFont());
    CSelDb db;
    StartSelRows rows(db, home.File("startsel.db"));
    rows.App("ORVPRO").DevTyp("ORVPRO", "mini", {TxtKind::Op}).DevTyp("ORVPRO", "midi", {TxtKind::Op});
    for (int i = 0; i < 10; ++i)
        rows.Device(DevRowOf(PictureDevice("Filler " + std::to_string(i), "mini", 8, "alt"), i, 900 + i));
    rows.Device(DevRowOf(PictureDevice("ORV 043", "mini", 8, "alt"), 10, 43));
    rows.Device(DevRowOf(PictureDevice("ORV 706", "midi", 20, "706"), 11, 706));
    rows.Sps({33, "S33", StartSelSpsRow::Neutral()}).Driver(5, "Drv 5");
    rows.Pair("mini", 33, 5).Pair("midi", 33, 5);
    return home.Path();
}

// Runs of one colour along a pixel row.
int RunsOf(const QImage& image, int y, const QColor& colour)
{
    int runs = 0;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool now = image.pixelColor(x, y) == colour;
        if (now && !in)
            ++runs;
        in = now;
    }
    return runs;
}

class PanelPicture : public ::testing::Test, protected CoreOnFakes {
protected:
    PanelPicture() : CoreOnFakes(PictureHome)
    {
        fw.frame.SetLogLevel(2);
        AddText(fw.prj, TextKind::Op, 1, std::string(1, static_cast<char>(kFullBlock)), {});
        // 1.5 × the 664 × 600 picture: the font's 8 rows grow to 12 pixels,
        // no whole multiple of them.
        view.resize(996, 900);
        view.show();
        core.SetNavFactory(MakeObjNav);
    }
    ~PanelPicture() override { fw.frame.UnloadFon(); }

    QLabel ovr{QStringLiteral("OVR")};
    CViewDc view{core, &ovr};
};

TEST_F(PanelPicture, EachDeviceRowDrawsItsHousingDisplayKeysAndGlyphs)
{
    struct Case {
        int devId;
        const char* font;
        int keys;
        int bmpId;
        bool beyondThePictures;
    };
    const Case cases[] = {{43, "alt", 8, 181, false}, {706, "706", 20, 182, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devId);
        ASSERT_TRUE(core.GetStartSel().SetOrvVals("ORVPRO", c.devId, 33, 5, 10, 0, 64));
        ASSERT_TRUE(fw.frame.LoadFon(c.font, false));
        core.SetListType(2, 0);
        fw.ui.ClearCalls();
        const QImage image = view.grab().toImage();

        const CDspGeometry geo(core.GetStartSel().Dev(), view.width(), view.height());
        ASSERT_DOUBLE_EQ(geo.Stretch(), 1.5);
        const DspPanelPicture pic = BuildDspPanelPicture(geo);
        const DspRect display = geo.DisplayRect();
        // Housing left of the window, display between its edge and the text.
        EXPECT_EQ(image.pixelColor(pic.window.left / 2, (display.top + display.bottom) / 2), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(image.pixelColor(display.left + 3, (display.top + display.bottom) / 2), QColor(0, 156, 165));
        // The window's frame lies between them.
        EXPECT_EQ(image.pixelColor((pic.window.left + display.left) / 2, (display.top + display.bottom) / 2),
                  QColor(0x33, 0x38, 0x3D));
        ASSERT_EQ(static_cast<int>(pic.keys.size()), c.keys);
        EXPECT_EQ(RunsOf(image, pic.keys[0].top + 2, QColor(0x5A, 0x66, 0x73)), c.keys);

        // The full block in cell (1, 1) is inked as high as the panel font.
        const DspRect cell = geo.CharRect(1, 1);
        const int fontHeight = static_cast<int>(geo.ChrHei() * geo.Stretch() * 0.6);
        int top = -1;
        int bottom = -1;
        for (int y = cell.top; y < cell.bottom; ++y) {
            if (image.pixelColor((cell.left + cell.right) / 2, y) == QColor(0, 0, 0)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        ASSERT_GE(top, 0);
        EXPECT_NEAR(bottom - top + 1, fontHeight, 1);
        // Centred in the cell.
        EXPECT_NEAR(top - cell.top, cell.bottom - 1 - bottom, 1);

        EXPECT_TRUE(fw.ui.HasLogLine("Bmp Id = " + std::to_string(c.bmpId)));
        EXPECT_EQ(fw.ui.HasLogLine("no panel picture for device row 11, drawn from its record"), c.beyondThePictures);
    }
}

// A picture too small for its keys leaves them out rather than drawing a
// bar; the housing and the display still show.
TEST_F(PanelPicture, ATinyPaneDrawsNoKeysButTheDisplay)
{
    ASSERT_TRUE(core.GetStartSel().SetOrvVals("ORVPRO", 706, 33, 5, 10, 0, 64));
    view.resize(60, 60);
    const CDspGeometry geo(core.GetStartSel().Dev(), view.width(), view.height());
    EXPECT_TRUE(BuildDspPanelPicture(geo).keys.empty());
    const QImage image = view.grab().toImage();
    const DspRect display = geo.DisplayRect();
    EXPECT_EQ(image.pixelColor((display.left + display.right) / 2, (display.top + display.bottom) / 2),
              QColor(0, 156, 165));
}

} // namespace

} // namespace orv
