/*
 * Exercises the main window as the harness starts it from a written INI: splitter layout and pane
 * sizes scaled from per-mille keys, window placement, tool bar and status bar contents, the lock
 * panes, menus by language, the screen font, the About box, F6 focus cycling and teardown. Each
 * test builds a FrameHarness, writes INI keys with WriteIni before Start, and then inspects the
 * CMainFrame that Start returns. Calling Start again on the same harness gives a new frame that
 * reads what the previous one saved. Modal dialogs are answered through OnNextModal callbacks that
 * are registered before the triggering action, so that the trigger returns.
 */
#include "FirstPaintIdle.h"
#include "GuiTestSupport.h"

#include "gui/DlgAbout.h"
#include "gui/LockPanes.h"
#include "gui/ViewDc.h"
#include "gui/ViewLog.h"
#include "gui/ViewLst.h"
#include "gui/ViewTree.h"
#include "model/project/Fon.h"
#include "model/core/Log.h"
#include "support/FakeStartSelInfo.h"
#include "support/FonFixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;

namespace {

// Looks a splitter up by its object name and returns null when the frame has none of that name,
// which the caller asserts before use.
QSplitter* Splitter(CMainFrame& frame, const char* name)
{
    return frame.findChild<QSplitter*>(QString::fromLatin1(name));
}

// Turns a per-mille key into pixels with truncating integer division: a key of 150 on a
// 1920-pixel-wide screen gives 150 * 1920 / 1000 = 288.
int Scaled(int key, int extent)
{
    return key * extent / 1000;
}

TEST(gui_main_frame, PanesSitInPlaceSizedByTheKeys)
{
    // Each case pairs INI text (CRLF lines) with the per-mille values the three splitters should
    // get; the empty text shows the defaults 700, 150 and 300.
    struct Case {
        const char* keys;
        int textListHeight, textWidth, textHeight;
    } const cases[] = {
        {"", 700, 150, 300},
        {"TextListHeight=500\r\nTextWidth=250\r\nTextHeight=100\r\nListHeight=900\r\n", 500, 250, 100},
    };
    // A fresh harness per case keeps one case's INI from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FrameHarness h;
        h.WriteIni(c.keys);
        CMainFrame& frame = h.Start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame reports the available height as a float; an int height converts exactly, so
        // plain equality holds.
        EXPECT_EQ(frame.ScreenHeight(), static_cast<float>(screen.height()));

        QSplitter* outer = Splitter(frame, "outerSplitter");
        QSplitter* leftRight = Splitter(frame, "leftRightSplitter");
        QSplitter* right = Splitter(frame, "rightSplitter");
        ASSERT_TRUE(outer && leftRight && right);
        EXPECT_EQ(outer->orientation(), Qt::Vertical);
        // Layout tree: the outer vertical splitter holds the left/right splitter above the log
        // view; that one holds the tree beside a right splitter, which stacks the display editor
        // over the list.
        EXPECT_EQ(outer->widget(0), leftRight);
        EXPECT_EQ(outer->widget(1), frame.GetViewLog());
        EXPECT_EQ(leftRight->widget(0), frame.Pane(0));
        EXPECT_EQ(leftRight->widget(1), right);
        EXPECT_EQ(right->widget(0), frame.Pane(1));
        EXPECT_EQ(right->widget(1), frame.Pane(2));
        EXPECT_EQ(static_cast<QWidget*>(frame.GetViewTree()), frame.Pane(0));
        EXPECT_EQ(frame.Pane(0)->objectName(), QStringLiteral("paneTree"));
        // The display editor is the pane above the list view, in the focus cycle.
        ASSERT_NE(frame.GetViewDc(), nullptr);
        EXPECT_EQ(static_cast<QWidget*>(frame.GetViewDc()), frame.Pane(1));
        EXPECT_EQ(frame.GetViewDc()->objectName(), QStringLiteral("paneDisplay"));
        EXPECT_EQ(frame.GetViewDc()->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(static_cast<QWidget*>(frame.GetViewLst()), frame.Pane(2));
        EXPECT_EQ(frame.Pane(2)->objectName(), QStringLiteral("paneList"));

        // Only the first part of each splitter is fixed by a key; the rest takes what remains, so
        // the second parts are only checked to be non-empty.
        EXPECT_EQ(outer->sizes().at(0), Scaled(c.textListHeight, screen.height()));
        EXPECT_EQ(leftRight->sizes().at(0), Scaled(c.textWidth, screen.width()));
        EXPECT_EQ(right->sizes().at(0), Scaled(c.textHeight, screen.height()));
        EXPECT_GT(right->sizes().at(1), 0);
        EXPECT_GT(outer->sizes().at(1), 0);
    }
}

TEST(gui_main_frame, WindowIsPlacedAsTheKeysSay)
{
    FrameHarness h;
    h.WriteIni("MainLeft=100\r\nMainTop=50\r\nMainWidth=500\r\nMainHeight=800\r\n");
    CMainFrame& frame = h.Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry includes the window decorations, so the keys place the whole outer frame: on a
    // 1920-wide screen starting at x 0, MainLeft=100 puts the left edge at 192.
    const QRect outer = frame.frameGeometry();
    EXPECT_EQ(outer.x(), screen.x() + Scaled(100, screen.width()));
    EXPECT_EQ(outer.y(), screen.y() + Scaled(50, screen.height()));
    EXPECT_EQ(outer.width(), Scaled(500, screen.width()));
    EXPECT_EQ(outer.height(), Scaled(800, screen.height()));
}

// The start-up benchmark's probe ends at the first idle after the main
// window's first paint, so that what it times includes the picture.
TEST(gui_main_frame, StartProbePaints)
{
    // The frame is created without arguments and shown by hand rather than through Start, so the
    // probe is attached between showing the frame and running it.
    FrameHarness h;
    CMainFrame frame;
    ASSERT_TRUE(frame.Create({}));
    frame.PlaceAndShow();
    FirstPaintIdle probe(frame);
    // A probe that never sees the paint ends here instead, and fails below.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QApplication::quit);
    guard.start(60000);
    // Read before Run, so the idle time must fall after it and no later than the clock read that
    // follows.
    const int64_t started = MonotonicNs();
    probe.Run();
    EXPECT_TRUE(probe.WindowPainted());
    // The window, its bars and panes: more than the window alone.
    EXPECT_GT(probe.Paints(), 1);
    // The benchmark times the start to the clock read at that idle.
    EXPECT_GT(probe.IdleAt(), started);
    EXPECT_LE(probe.IdleAt(), MonotonicNs());
}

TEST(gui_main_frame, ToolBarStatusBarTitleAndWelcome)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();

    // Separators map to 0, so the expected list pins both the command ids and where the separators
    // fall.
    std::vector<int> ids;
    for (QAction* a : frame.ToolBar()->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    const std::vector<int> expected = {32809, 32810, 32812, 0, 57635, 57634, 57637, 0, 57607, 0, 59409,
                                       59408, 59410, 59411, 0, 57664, 0,     33224, 0, 32776, 0, 33225};
    EXPECT_EQ(ids, expected);

    const std::array<std::pair<const char*, int>, 3> fields = {
        {{"field33224", 80}, {"field32776", 180}, {"field33225", 180}}};
    // The three fields are named after ids that also appear in the tool bar list; each one is a
    // disabled line edit of a fixed pixel width.
    for (const auto& [name, width] : fields) {
        auto* field = frame.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_FALSE(field->isEnabled()) << name;
        EXPECT_EQ(field->width(), width) << name;
    }
    // The second text is given as Latin-1 bytes, and the frame shows it decoded into the Unicode
    // ü. The literal is split because "\xFCd" would be read as one longer hex escape.
    frame.SetSelectionFields("ORV 706",
                             "S\xFC"
                             "d-SPS",
                             "Treiber 1");
    EXPECT_EQ(frame.findChild<QLineEdit*>("field33224")->text(), QStringLiteral("ORV 706"));
    EXPECT_EQ(frame.findChild<QLineEdit*>("field32776")->text(), QString::fromUtf8("Süd-SPS"));
    EXPECT_EQ(frame.findChild<QLineEdit*>("field33225")->text(), QStringLiteral("Treiber 1"));

    // The operator texts open at start; without a project none is active.
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Aktive Text-Nr: ---"));
    EXPECT_EQ(frame.PaneLabel(1)->text(), QStringLiteral("OVR"));
    // The display editor starts in overwrite mode and says so.
    EXPECT_TRUE(frame.PaneLabel(1)->isEnabled());

    // Without a project the title shows the untitled placeholder; after SetPrjPath the path takes
    // its place.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("<unbenanntes Projekt> - ORVtool 1.10.00"));
    frame.SetStateFlags(0x10);
    frame.SetPrjPath("/home/u/demo.orv");
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("/home/u/demo.orv - ORVtool 1.10.00"));

    EXPECT_TRUE(
        frame.GetViewLog()->toPlainText().contains(QStringLiteral("Willkommen zum ORVtool (Betriebssystem=Linux)")));
}

// A lock state the test sets, for the status bar's lock panes.
class FakeLockState final : public ILockStateSource {
public:
    // Keeps only a pointer to the test's LockState and never owns it. Each Read copies the current
    // value, so changes the test makes after SetSource are seen on the next read. Read never
    // reports an unknown state.
    explicit FakeLockState(LockState* state) : m_state(state) {}
    std::optional<LockState> Read() override { return *m_state; }

private:
    LockState* m_state;
};

TEST(gui_main_frame, LockPanesSitBeforeOvrAndFollowTheirSource)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    CLockPanes* locks = frame.LockPanes();
    ASSERT_NE(locks, nullptr);
    // CAPS, NUM and SCRL come from the lock panes and OVR follows them; the loop checks that they
    // sit left to right in that order on the status bar.
    const std::array<QLabel*, 4> panes = {locks->Pane(0), locks->Pane(1), locks->Pane(2), frame.PaneLabel(1)};
    const std::array<const char*, 4> names = {"CAPS", "NUM", "SCRL", "OVR"};
    for (size_t i = 0; i < panes.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(panes[i], nullptr);
        EXPECT_EQ(panes[i]->text(), QString::fromLatin1(names[i]));
        EXPECT_EQ(panes[i]->parentWidget(), frame.statusBar());
        if (i > 0) {
            EXPECT_LT(panes[i - 1]->geometry().right(), panes[i]->geometry().left());
        }
    }
    // The active-text pane sits left of all of them.
    EXPECT_LT(frame.PaneLabel(0)->geometry().right(), panes[0]->geometry().left());
    // Offscreen nobody tells the lock state: the panes are greyed.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(panes[i]->isEnabled()) << names[i];

    LockState state{.caps = true, .num = false, .scroll = false};
    // Setting a source refreshes the panes at once: CAPS is enabled and shown without an explicit
    // Update.
    locks->SetSource(std::make_unique<FakeLockState>(&state));
    EXPECT_TRUE(panes[0]->isEnabled());
    EXPECT_EQ(panes[0]->text(), QStringLiteral("CAPS"));
    // A lock that is off shows an empty text rather than its name.
    EXPECT_EQ(panes[1]->text(), QString());
    EXPECT_EQ(panes[2]->text(), QString());
    state.caps = false;
    state.scroll = true;
    // Update reads the source again, which now gives caps off and scroll on.
    locks->Update();
    EXPECT_EQ(panes[0]->text(), QString());
    EXPECT_EQ(panes[2]->text(), QStringLiteral("SCRL"));
    // The panes follow the source by themselves.
    state.caps = true;
    // With no Update call, qWaitFor polls for up to 2000 ms until the panes refresh on their own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panes[0]->text() == QStringLiteral("CAPS"); }, 2000));
}

TEST(gui_main_frame, LogLevelChoiceSurvivesARestart)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    // 33260 is checked at start. Triggering 33261 moves the check and sets level 2, which is
    // already in the INI before the frame is stopped.
    EXPECT_TRUE(frame.Action(33260)->isChecked());
    frame.Action(33261)->trigger();
    EXPECT_EQ(frame.GetLogLevel(), 2);
    EXPECT_FALSE(frame.Action(33260)->isChecked());
    EXPECT_NE(h.ReadIni().find("LogLevel=2"), std::string::npos);

    // A second Start on the same harness builds a new frame that reads the INI the first one
    // wrote.
    CMainFrame& again = h.Start();
    EXPECT_EQ(again.GetLogLevel(), 2);
    EXPECT_TRUE(again.Action(33261)->isChecked());
    int checked = 0;
    // The four actions act as one group, so exactly one of them stays checked.
    for (uint32_t id : {33263u, 33260u, 33261u, 33262u})
        checked += again.Action(id)->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

TEST(gui_main_frame, MenusFollowTheLanguageAtStart)
{
    FrameHarness h;
    CMainFrame& german = h.Start();
    // With no LangId key, the menus come up in German.
    EXPECT_EQ(german.menuBar()->actions().at(0)->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(german.Action(33223)->text(), QStringLiteral("Start&auswahl\tAlt-A"));
    EXPECT_TRUE(german.Action(57607)->isEnabled()); // the display editor prints

    // WriteIni puts the keys under a [GUI] section, as the final check shows, and the next Start
    // reads LangId=1 as English.
    h.WriteIni("LangId=1\r\n");
    CMainFrame& english = h.Start();
    EXPECT_EQ(english.GetLangId(), 1);
    EXPECT_EQ(english.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    EXPECT_EQ(english.Action(32782)->text(), QStringLiteral("&Compile"));
    EXPECT_EQ(english.Action(32798)->text(), QStringLiteral("&Softkey-Texts"));
    // Not every item is translated: this one keeps its German text in the English menus.
    EXPECT_EQ(english.Action(33252)->text(), QStringLiteral("&Suchen"));
    EXPECT_EQ(english.windowTitle(), QStringLiteral("<untitled project> - ORVtool 1.10.00"));
    // The whole file is compared, so an English start adds no key of its own.
    EXPECT_EQ(h.ReadIni(), "[GUI]\r\nLangId=1\r\n"); // read, never written back
}

TEST(gui_main_frame, ScreenFontLoadsAndAFailureKeepsIt)
{
    FrameHarness h;
    // The two font files are used differently: the name "alt" finds ALT.FON, and a device whose
    // font is "alt" finds TM~alt.fon.
    h.home.Write("CFG/ORV/ALT.FON", BuildFixtureFon());
    h.home.Write("CFG/ORV/TM~alt.fon", BuildFixtureFon());
    CMainFrame& frame = h.Start();
    // The start selection has loaded the font of the chosen panel.
    EXPECT_NE(frame.GetScreenFon(), nullptr);

    // The lower-case name finds the upper-case file.
    ASSERT_TRUE(frame.LoadFon("alt", false));
    const CFon* first = frame.GetScreenFon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPath(), h.home.File("CFG/ORV/ALT.FON"));
    CStartSelInfo* chosen = frame.GetStartSel();
    // With no start selection, LoadFonOfDevice has nothing to go by and fails.
    frame.SetStartSel(nullptr);
    EXPECT_FALSE(frame.LoadFonOfDevice()); // nothing selected
    FakeStartSelInfo startSel(40, 14, "alt");
    frame.SetStartSel(&startSel);
    // The device font "alt" is looked up as TM~alt.fon, not as ALT.FON.
    ASSERT_TRUE(frame.LoadFonOfDevice());
    // The harness's own selection is put back before the fake goes out of scope.
    frame.SetStartSel(chosen);
    const CFon* panel = frame.GetScreenFon();
    EXPECT_EQ(panel->GetPath(), h.home.File("CFG/ORV/TM~alt.fon"));
    EXPECT_FALSE(frame.LoadFon("../ALT", false)); // names never leave the directory

    // A name with no file fails, keeps the loaded font and logs a FATAL line with the lower-case
    // .fon path it tried.
    EXPECT_FALSE(frame.LoadFon("none", false));
    EXPECT_EQ(frame.GetScreenFon(), panel);
    EXPECT_TRUE(
        frame.GetViewLog()->toPlainText().contains(QStringLiteral("FATAL: could not load screen font %1")
                                                       .arg(QString::fromStdString(h.home.File("CFG/ORV/none.fon")))));

    frame.UnloadFon();
    EXPECT_EQ(frame.GetScreenFon(), nullptr);
    // After UnloadFon, no act.fon may be left anywhere under the home directory.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(h.home.Path()))
        EXPECT_NE(entry.path().filename().string(), "act.fon");
}

TEST(gui_main_frame, AboutOpensAndCloses)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    QString title, text;
    // The callback runs when the About dialog opens; accepting the dialog closes it, so trigger
    // returns.
    OnNextModal([&](QWidget* w) {
        title = w->windowTitle();
        for (QLabel* label : w->findChildren<QLabel*>())
            text += label->text();
        EXPECT_NE(qobject_cast<CDlgAbout*>(w), nullptr);
        static_cast<QDialog*>(w)->accept();
    });
    frame.Action(57664)->trigger();
    EXPECT_EQ(title, QStringLiteral("Info ORVTool"));
    EXPECT_TRUE(text.contains(QStringLiteral("ORVTool 00-05-26")));
}

TEST(gui_main_frame, F6CyclesTheFocusOverThePanes)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    // Focus only lands inside an active window, so the test waits for activation first.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Starting on pane 3, F6 wraps to 0 and then walks 1, 2, 3, 0; Shift+F6 from 0 then goes back
    // to 3 and 2.
    frame.Pane(3)->setFocus();
    for (int expected : {0, 1, 2, 3, 0}) {
        // Each key goes to whatever widget has focus at that moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_TRUE(frame.Pane(expected)->hasFocus()) << "pane " << expected;
    }
    for (int expected : {3, 2}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_TRUE(frame.Pane(expected)->hasFocus()) << "pane " << expected;
    }
}

TEST(gui_main_frame, ViewAndLogCommands)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    QAction* toolBar = frame.Action(59392);
    QAction* statusBar = frame.Action(59393);
    EXPECT_TRUE(toolBar->isChecked());
    EXPECT_TRUE(statusBar->isChecked());
    // Both actions toggle the bar's visibility and their own check mark together. The tool bar is
    // shown again below, but the status bar stays hidden.
    toolBar->trigger();
    statusBar->trigger();
    EXPECT_FALSE(frame.ToolBar()->isVisible());
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_FALSE(toolBar->isChecked());
    toolBar->trigger();
    EXPECT_TRUE(frame.ToolBar()->isVisible());
    EXPECT_TRUE(toolBar->isChecked());

    // This command clears the log pane, the welcome line included.
    frame.Action(32804)->trigger();
    EXPECT_TRUE(frame.GetViewLog()->toPlainText().isEmpty());
}

TEST(gui_main_frame, LogLineAfterDestructionDoesNothing)
{
    FrameHarness h;
    h.Start();
    EXPECT_NE(GetMainFrame(), nullptr);
    // Stop destroys the frame and clears the global pointer.
    h.Stop();
    EXPECT_EQ(GetMainFrame(), nullptr);
    // Both calls must do nothing once no frame exists; the test passes if they return.
    LogLine(kLogErrors, "after the frame");
    ShowStatusText("after the frame");
}

TEST(gui_main_frame, SlashArgumentEndsCreation)
{
    FrameHarness h;
    h.home.Write("p.orv", "x");
    CMainFrame refused;
    // Create returns false for the argument "/x" but accepts the path of an existing project file.
    EXPECT_FALSE(refused.Create({"/x"}));
    CMainFrame accepted;
    EXPECT_TRUE(accepted.Create({h.home.File("p.orv")}));
}

} // namespace
