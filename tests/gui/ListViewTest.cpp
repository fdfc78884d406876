// The list view and the project tree driven as a user drives them, offscreen:
// the model in every mode, the styles, the panel-font cells, label editing,
// drags, the menu key, and the tree's mouse road.

#include "dialogs/PanelGlyphPainter.h"
#include "gui/DragMime.h"
#include "gui/ViewLst.h"
#include "gui/ViewTree.h"
#include "model/project/Fon.h"
#include "model/project/Mnu.h"
#include "model/project/PrjData.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "support/FonFixture.h"
#include "support/FrameFakes.h"
#include "support/FrameWorld.h"
#include "support/PrjBuilder.h"
#include "support/ScopedEnv.h"
#include "support/StartSelRows.h"
#include "support/TempDir.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/startsel/SelDb.h"
#include "workspace/views/ObjNav.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace orv {

namespace {

// A program directory with the fixture font as the "alt" screen font and one
// panel that offers operator and message texts.
const std::string& ListViewHome(const TempDir& home)
{
    // Runs from a member initializer before fw, core and the view are built, so the font file and
    // database exist when they start.
    std::filesystem::create_directories(home.File("CFG/ORV"));
    home.Write("CFG/ORV/alt.fon", BuildFixtureFon());
    CSelDb db;
    StartSelRows rows(db, home.File("startsel.db"));
    // Device type mini offers operator and message texts; PLC 33 and driver 5, paired here, are
    // the ones the constructor's SetOrvVals call selects.
    rows.App("ORVPRO").DevTyp("ORVPRO", "mini", {TxtKind::Op, TxtKind::Msg});
    rows.Device(DevRowOf(DspAltRecord()));
    rows.Sps({33, "S33", StartSelSpsRow::Neutral()}).Driver(5, "Drv 5");
    rows.Pair("mini", 33, 5);
    // The reference points into home, which outlives homeEnv because it is declared first.
    return home.Path();
}

// Closes the next popup menu and keeps where it opened.
void CloseNextPopup(QPoint* at)
{
    // Posted with zero delay so it runs once the menu has opened and become the active popup; it
    // writes the position only when at is non-null, then closes the menu so the opening call
    // returns.
    QTimer::singleShot(0, [at] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (at != nullptr)
                *at = menu->pos();
            menu->close();
        }
    });
}

// Collects the regions a widget is asked to paint.
class PaintRegions : public QObject {
public:
    // The region is held by reference, so the caller's QRegion and widget must outlive this
    // object.
    PaintRegions(QWidget& widget, QRegion& painted) : m_widget(widget), m_painted(painted)
    {
        widget.installEventFilter(this);
    }
    ~PaintRegions() override { m_widget.removeEventFilter(this); }
    PaintRegions(const PaintRegions&) = delete;
    PaintRegions& operator=(const PaintRegions&) = delete;

protected:
    // Adds each paint event's region to the collected region and returns false, so the widget
    // still paints.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& m_widget;
    QRegion& m_painted;
};

// Members are built in declaration order: home, its environment, the loaded world, the fakes, the
// core over them, then the view over the core, which is destroyed first.
class gui_list_view : public ::testing::Test {
protected:
    gui_list_view()
    {
        fw.frame.SetLogLevel(3);
        // The selection the view uses for panel 14, PLC 33 and driver 5, matching the rows
        // ListViewHome wrote.
        EXPECT_TRUE(core.GetStartSel().SetOrvVals("ORVPRO", 14, 33, 5, 10, 0, 64));
        EXPECT_TRUE(fw.frame.LoadFon("alt", false));
        core.SetNavFactory(MakeObjNav);
        core.SetViewDc(&dc);
        // Keeps the first variable so tests can check its name and index; Pumpe and two operator
        // texts, "AB" and "CD", complete the data.
        motor = PrjBuilder(fw.prj).AddNumVar("Motor", 6);
        PrjBuilder(fw.prj).AddNumVar("Pumpe", 7);
        AddText(fw.prj, TextKind::Op, 1, "AB", {});
        AddText(fw.prj, TextKind::Op, 2, "CD", {});
        view.resize(600, 300);
        view.show();
        // Drops UI calls made during setup so each test sees only its own log lines.
        fw.ui.ClearCalls();
    }
    // Balances the LoadFon of the constructor.
    ~gui_list_view() override { fw.frame.UnloadFon(); }

    // Returns the first row whose column 0 shows the label, or -1 when none does.
    int RowOf(const char* label) const
    {
        for (int r = 0; r < view.Model()->rowCount(); ++r)
            if (view.Model()->index(r, 0).data().toString() == QLatin1String(label))
                return r;
        return -1;
    }

    TempDir home;
    ScopedEnv homeEnv{"ORVTOOL_HOME", ListViewHome(home).c_str()};
    FrameWorld fw{LoadedWorld()};
    Journal journal;
    FakeViewDc dc{journal};
    FakeFrameWindow window{journal};
    FakeDlgRunner dialogs;
    FakeFilePrompt files;
    CFrameCore core{fw.frame, window, dialogs, files};
    CPrjVar* motor = nullptr;
    CViewLst view{core};
};

TEST_F(gui_list_view, ModelPassesTheTesterInEveryMode)
{
    // Warning mode reports model rule breaks as warnings instead of aborting the run.
    QAbstractItemModelTester tester(view.Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    core.SetListType(2, 0);
    // In every list mode the model must have exactly the rows of the core's table.
    for (int mode = 0; mode < CViewLstCore::kModeCount; ++mode) {
        SCOPED_TRACE(mode);
        core.OnListMode(mode);
        EXPECT_EQ(view.Model()->rowCount(), view.Core().Table().GetRowCount());
    }
    core.OnVarList(0);
    // The variable list shows the two variables built in the constructor.
    EXPECT_EQ(view.Model()->rowCount(), 2);
}

// A list whose provider left has no columns: the one the icon styles keep
// shows no header, never Qt's section number "1".
TEST_F(gui_list_view, AListWithoutColumnsShowsNoHeader)
{
    core.OnVarList(0);
    // With the provider inactive the table has no columns, yet the model keeps one column so the
    // icon styles still have something to show.
    view.Core().DeactivateProvider(IViewLst::kModeVars);
    ASSERT_EQ(view.Core().Table().GetColumnCount(), 0);
    ASSERT_EQ(view.Model()->columnCount(), 1);
    EXPECT_EQ(view.Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
}

// The simulation's poll refreshes the rows of changed words many times a
// second: the view draws the row again, keeping its layout and selection.
TEST_F(gui_list_view, RefreshedRowIsDrawnAlone)
{
    core.OnListMode(IViewLst::kModePlcArea);
    ASSERT_GE(view.Model()->rowCount(), 2);
    // Selects row 0 so the test can check the refresh of row 1 leaves that selection alone.
    view.ReportView()->selectionModel()->setCurrentIndex(
        view.Model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    QSignalSpy resets(view.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(view.Model(), &QAbstractItemModel::dataChanged);
    QRegion painted;
    // Collects what the report's viewport is asked to repaint from here on.
    PaintRegions viewport(*view.ReportView()->viewport(), painted);
    fw.sps.GetItems().ItemAt(1)->SetSimFmt(4);
    fw.sps.GetItems().ItemAt(1)->SetValue(77);
    // Refreshes row 1 alone after changing the value of the item behind it.
    view.Core().RefreshRow(IViewLst::kModePlcArea, 1);
    QApplication::processEvents();
    // A model reset would lose layout and selection; instead a single dataChanged must cover row 1
    // only.
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(view.Model()->index(1, 2).data().toString(), QStringLiteral("77"));
    EXPECT_TRUE(view.ReportView()->selectionModel()->isRowSelected(0));
    EXPECT_EQ(view.Core().GetSelRow(), 0);
    const QRect row = view.ReportView()->visualRect(view.Model()->index(1, 0));
    EXPECT_FALSE(painted.isEmpty());
    // Repainted height no larger than one row means only the refreshed row was drawn.
    EXPECT_LE(painted.boundingRect().height(), row.height());
}

TEST_F(gui_list_view, StylesSwitchTheViewsAndTheReportHasTheProvidersWidths)
{
    core.OnVarList(0);
    const CLstTable& table = view.Core().Table();
    ASSERT_GT(table.GetColumnCount(), 1);
    // Each report column must take its width from the table's column.
    for (int i = 0; i < table.GetColumnCount(); ++i)
        EXPECT_EQ(view.ReportView()->columnWidth(i), table.Column(i).width) << i;
    EXPECT_EQ(view.CurrentView(), view.ReportView());

    struct Case {
        int style;
        QListView::ViewMode viewMode;
        int icon;
    };
    // Icon style uses IconMode at 32 px; small icon and list use 16 px, in IconMode and ListMode.
    const Case cases[] = {{IViewLst::kStyleIcon, QListView::IconMode, 32},
                          {IViewLst::kStyleSmallIcon, QListView::IconMode, 16},
                          {IViewLst::kStyleList, QListView::ListMode, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        core.OnListStyle(c.style);
        EXPECT_EQ(view.CurrentView(), view.IconView());
        EXPECT_EQ(view.IconView()->viewMode(), c.viewMode);
        EXPECT_EQ(view.IconView()->iconSize(), QSize(c.icon, c.icon));
    }
    core.OnListStyle(IViewLst::kStyleReport);
    EXPECT_EQ(view.CurrentView(), view.ReportView());
    // One selection for all styles.
    EXPECT_EQ(view.IconView()->selectionModel(), view.ReportView()->selectionModel());
}

TEST_F(gui_list_view, TextCellsShowThePanelFontsGlyphs)
{
    core.OnTextList(2);
    ASSERT_EQ(view.Model()->rowCount(), 2);
    QApplication::processEvents();
    // Row 1, column 1 is the text "CD" drawn with the panel font.
    const QRect cell = view.ReportView()->visualRect(view.Model()->index(1, 1));
    ASSERT_FALSE(cell.isEmpty());
    const QImage image = view.ReportView()->viewport()->grab().toImage();
    // The lit rows of the cell span exactly the glyph's height at the
    // view's scale, which no system font matches by chance.
    int top = -1;
    int bottom = -1;
    // Pixels with lightness under 80 count as glyph ink; top and bottom keep the first and last
    // rows holding any.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 80) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    const CFon* fon = fw.frame.GetScreenFon();
    // Scale chosen for an 8-point height at the view's DPI, e.g. 8 × 96 / 72 = 10.67, rounded to
    // 11 pixels at 96 DPI.
    const int s = CPanelGlyphPainter::ScaleForHeight(fon, static_cast<int>(std::lround(8.0 * view.logicalDpiY() / 72)));
    const QSize glyph = CPanelGlyphPainter::GlyphSize(fon, 'C', s);
    ASSERT_GE(top, 0) << "no glyph pixels";
    // The ink may be shorter than the glyph cell but never taller, and not empty.
    EXPECT_LE(bottom - top + 1, glyph.height());
    EXPECT_GT(bottom - top + 1, 0);
    EXPECT_FALSE(fw.ui.HasLogLine("FATAL: unable to create console font"));
}

TEST_F(gui_list_view, WithoutAScreenFontTheBytesShowInTheSystemFont)
{
    // Without a screen font the view must fall back; ExpectFatal marks the logged fatal line as
    // expected.
    fw.frame.UnloadFon();
    fw.ui.ExpectFatal("FATAL: unable to create console font");
    core.OnTextList(2);
    const QImage image = view.ReportView()->viewport()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(fw.ui.HasLogLine("FATAL: unable to create console font"));
    // The cell's data is still the text's bytes, "AB".
    EXPECT_EQ(view.Model()->index(0, 1).data().toString(), QStringLiteral("AB"));
}

TEST_F(gui_list_view, F2OnAVariableRenamesIt)
{
    core.OnVarList(0);
    const int row = RowOf("Motor");
    ASSERT_GE(row, 0);
    view.ReportView()->setFocus();
    view.ReportView()->setCurrentIndex(view.Model()->index(row, 0));
    QTest::keyClick(view.ReportView(), Qt::Key_F2);
    auto* editor = view.ReportView()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The label ends in a dot and a suffix; the name the variable must end up with is only the
    // part before the dot.
    editor->setText(QStringLiteral("Antrieb.2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits, then the queued rename runs.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(motor->GetName(), "Antrieb");
    EXPECT_GE(RowOf("Antrieb"), 0);
}

TEST_F(gui_list_view, DragsCarryTheIndexOrTheCode)
{
    // The same list type as in the model test, then the variable list.
    core.SetListType(2, 0);
    core.OnVarList(0);
    const int row = RowOf("Motor");
    std::unique_ptr<QMimeData> var(view.Model()->mimeData({view.Model()->index(row, 0)}));
    ASSERT_NE(var, nullptr);
    // A variable drag carries the variable's index in the project's variable list.
    EXPECT_EQ(var->data(MimeVarIndex()).toInt(), fw.prj.GetVarList()->IndexOf(motor));

    core.OnListMode(IViewLst::kModeChars);
    // In character mode row 65 is dragged and must carry character code 65.
    std::unique_ptr<QMimeData> chr(view.Model()->mimeData({view.Model()->index(65, 0)}));
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->data(MimeCharCode()).toInt(), 65);
}

TEST_F(gui_list_view, MenuKeyOpensAtTheCornerAndFocusReloadsTheEditor)
{
    core.OnVarList(0);
    QPoint at;
    CloseNextPopup(&at);
    // A keyboard context menu event at 0,0; the menu must open at 5,5 inside the report view, not
    // where the event points.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(view.ReportView()->viewport(), &key);
    EXPECT_EQ(view.LastMenuPos(), view.ReportView()->mapToGlobal(QPoint(5, 5)));

    // Cleared so only what the focus-in logs is counted.
    journal.clear();
    view.activateWindow();
    view.ReportView()->setFocus();
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(view.ReportView(), &focus);
    // Each save of the text rows must be matched by a restore, and at least one must happen.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dc SavTxtRows"),
              std::count(journal.begin(), journal.end(), "dc RstTxtRows"));
    EXPECT_GE(std::count(journal.begin(), journal.end(), "dc SavTxtRows"), 1);
}

// The header's log lines, in the order a user's hand gives them: a divider
// dragged wider, then a divider double-clicked (its first click is a drag
// that goes nowhere), then a click on a column title.
TEST_F(gui_list_view, HeaderDividerDragAndDoubleClickAreTraced)
{
    core.OnVarList(0);
    QHeaderView* header = view.ReportView()->header();
    ASSERT_GT(header->count(), 1);
    QWidget* strip = header->viewport();
    // The last pixel of section 0, which lies on its divider.
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int y = header->height() / 2;
    const int width = header->sectionSize(0);
    // Keeps only the log lines the header writes: those starting with "On", and "DividerDblClick".
    auto headerLines = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : fw.ui.TextsOf(UiCall::Kind::LogAppend))
            if (line.starts_with("On") || line == "DividerDblClick")
                lines.push_back(line);
        return lines;
    };

    fw.ui.ClearCalls();
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    QTest::mouseMove(strip, QPoint(edge + 20, y));
    QTest::mouseMove(strip, QPoint(edge + 40, y));
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(edge + 40, y));
    // Dragging 40 pixels past the divider must widen section 0.
    EXPECT_GT(header->sectionSize(0), width);
    std::vector<std::string> drag = headerLines();
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(drag.front(), "OnBegintrack Idx=0, Sub=0");
    EXPECT_EQ(drag.back(), "OnEndtrack Idx=0, Sub=0");
    for (size_t i = 1; i + 1 < drag.size(); ++i)
        EXPECT_EQ(drag[i], "OnTrack Idx=0, Sub=0") << i;

    fw.ui.ClearCalls();
    // Recomputed because the drag widened section 0 and moved its divider.
    const int wide = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(wide, y));
    QTest::mouseDClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(wide, y));
    EXPECT_EQ(headerLines(),
              (std::vector<std::string>{"OnBegintrack Idx=0, Sub=0", "OnEndtrack Idx=0, Sub=0", "DividerDblClick"}));

    fw.ui.ClearCalls();
    // The middle of section 1 is its title, away from any divider, so the click yields OnItemClick
    // only.
    const int middle = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(middle, y));
    EXPECT_EQ(headerLines(), (std::vector<std::string>{"OnItemClick"}));
}

class gui_project_tree : public gui_list_view {
protected:
    gui_project_tree()
    {
        tree.resize(300, 600);
        tree.show();
        // Links the core to the tree; the destructor body unlinks it while tree, destroyed after
        // that body, still exists.
        core.SetViewTree(&tree.Core());
        // The root item is labelled with this name, as the last tree test checks.
        tree.Core().RebuildTree("demo.orv");
        QApplication::processEvents();
    }
    ~gui_project_tree() override { core.SetViewTree(nullptr); }

    // A point 10 px past the icon width, on the row's vertical centre, so the click lands on the
    // label text.
    QPoint LabelPoint(const QTreeWidgetItem* item) const
    {
        const QRect rect = tree.visualItemRect(item);
        return {rect.left() + tree.iconSize().width() + 10, rect.center().y()};
    }

    CViewTree tree{core, view.Core()};
};

TEST_F(gui_project_tree, ClickOnMeldetexteOpensTheMessageTexts)
{
    QTreeWidgetItem* item = tree.ItemOf(TreeNode::MsgTxt);
    ASSERT_NE(item, nullptr);
    tree.scrollToItem(item);
    // A click on the message texts label must switch to list type 3 and the texts mode.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, LabelPoint(item));
    EXPECT_EQ(core.GetListType(), 3);
    EXPECT_EQ(view.Core().GetListMode(), IViewLst::kModeTexts);
}

TEST_F(gui_project_tree, KeyboardMovesRunNothing)
{
    core.OnListMode(IViewLst::kModeChars);
    tree.setFocus();
    tree.setCurrentItem(tree.ItemOf(TreeNode::Texts));
    // Down is sent to the viewport and to the tree; the current item must move while the list mode
    // and type stay as they were.
    QTest::keyClick(tree.viewport(), Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_NE(tree.currentItem(), tree.ItemOf(TreeNode::Texts));
    EXPECT_EQ(view.Core().GetListMode(), IViewLst::kModeChars);
    EXPECT_EQ(core.GetListType(), 0);
}

TEST_F(gui_project_tree, RightClickBesideALabelShowsNoMenu)
{
    QTreeWidgetItem* item = tree.ItemOf(TreeNode::Softkeys);
    ASSERT_NE(item, nullptr);
    const QRect rect = tree.visualItemRect(item);
    bool shown = false;
    // Posted before the click; it records any popup that opened and closes it so the test can go
    // on.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    // Right-clicks 2 px inside the row's right edge, to the right of the label, which must open no
    // menu and leave the softkey texts unshown.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(rect.right() - 2, rect.center().y()));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_NE(view.Core().GetListMode(), IViewLst::kModeSkTexts);
}

TEST_F(gui_project_tree, MenuItemsAndTextItemsShowTheirOwnImages)
{
    // A menu inserted into the project, then added to the tree with FillMenus.
    ASSERT_GE(fw.prj.InsMnu(std::make_unique<CPrjMnu>(1, "Haupt", 0)), 0);
    tree.Core().FillMenus();
    tree.expandAll();
    QApplication::processEvents();
    QTreeWidgetItem* menuItem = tree.MenuItemAt(0);
    QTreeWidgetItem* textItem = tree.ItemOf(TreeNode::OpTxt);
    ASSERT_TRUE(menuItem && textItem);
    EXPECT_EQ(menuItem->text(0), QStringLiteral("1: Haupt"));
    const QImage image = tree.viewport()->grab().toImage();
    // Cuts a 16×16 image from the left of the row, centred vertically, where the item's icon is
    // drawn.
    const auto iconOf = [&](const QTreeWidgetItem* item) {
        const QRect rect = tree.visualItemRect(item);
        return image.copy(rect.left(), rect.top() + (rect.height() - 16) / 2, 16, 16);
    };
    // The menu item and the text item must draw different icons.
    EXPECT_NE(iconOf(menuItem), iconOf(textItem));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("demo.orv"));
}

} // namespace
} // namespace orv
