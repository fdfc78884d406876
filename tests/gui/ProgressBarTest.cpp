/*
 * Tests the status-bar progress bar, both through the UI services factory and through
 * CQtProgressBar built by hand. A FrameHarness starts the main frame, and each bar is found as a
 * QProgressBar child of the frame's status bar. Geometry is checked against LayoutProgressBar
 * applied to the pane label's rectangle, and visibility against SetPos and SetStep. Paint
 * frequency is counted by an event filter while a clock owned by the test, injected through
 * SetClock, is advanced by hand.
 */
#include "GuiTestSupport.h"

#include "gui/QtProgressBar.h"
#include "workspace/frame/ProgressLayout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Tests reset this by hand between cases; the filter never clears it.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint reach the widget, so the filter only observes.
        return false;
    }
};

// Turns the pane label's QRect into edge form, lays the bar out with the label's width and a
// space's width in the status bar's font, and turns the result back. A label at (10,2) sized
// 100x20 becomes edges {10,2,110,22}.
QRect Expected(CMainFrame& frame, int pane, int size, const QString& label)
{
    const QRect r = frame.PaneLabel(pane)->geometry();
    const QFontMetrics fm(frame.statusBar()->font());
    const orv::EdgeRect e =
        orv::LayoutProgressBar({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, size, !label.isEmpty(),
                               fm.horizontalAdvance(label), fm.horizontalAdvance(QLatin1Char(' ')));
    // Right minus left gives the width again, so a rectangle that passes through unchanged
    // compares equal to the label's geometry.
    return {e.left, e.top, e.right - e.left, e.bottom - e.top};
}

class gui_progress_bar : public ::testing::Test {
protected:
    // Members are built in declaration order, so h exists before Start() is called on it for
    // frame.
    gui_progress_bar() : frame(h.Start()) {}

    std::unique_ptr<CProgressBar> Create(std::string_view label, int size, int pane)
    {
        // Only label, size and pane vary between tests; the other two arguments stay fixed at 100
        // and false.
        return GetUiServices().CreateProgressBar(label, size, 100, false, pane);
    }
    // Returns the first bar control, or nullptr once the bar is destroyed or when its pane has
    // none.
    QProgressBar* Control() { return frame.statusBar()->findChild<QProgressBar*>(); }

    FrameHarness h;
    CMainFrame& frame;
};

TEST_F(gui_progress_bar, HiddenUntilPosOrStep)
{
    auto bar = Create("", 20, 0);
    ASSERT_NE(Control(), nullptr);
    EXPECT_FALSE(Control()->isVisible());
    bar->SetRange(0, 50, 5);
    bar->SetText("Receive");
    EXPECT_FALSE(Control()->isVisible());
    bar->SetPos(10);
    EXPECT_TRUE(Control()->isVisible());
    EXPECT_EQ(Control()->value(), 10);
    EXPECT_EQ(Control()->maximum(), 50);
    bar->SetPos(70); // beyond the range shows full
    EXPECT_EQ(Control()->value(), 50);

    auto stepped = Create("", 20, 0);
    // Both bars are alive here, so back() picks the one created last.
    QProgressBar* second = frame.statusBar()->findChildren<QProgressBar*>().back();
    EXPECT_FALSE(second->isVisible());
    stepped->SetStep(1);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(gui_progress_bar, GeometryFollowsThePureLayout)
{
    auto plain = Create("", 20, 0);
    plain->SetPos(1);
    EXPECT_EQ(Control()->geometry(), Expected(frame, 0, 20, QString()));
    plain.reset();
    // Destroying the CProgressBar takes its control out of the status bar.
    EXPECT_EQ(Control(), nullptr);

    auto labelled = Create("Transmit", 50, 0);
    labelled->SetPos(1);
    EXPECT_EQ(Control()->geometry(), Expected(frame, 0, 50, QStringLiteral("Transmit")));
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Transmit"));
    labelled->SetText("Receive");
    EXPECT_EQ(Control()->geometry(), Expected(frame, 0, 50, QStringLiteral("Receive")));
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Receive"));
}

// A bar in pane 0 on a clock the test steps.
class gui_progress_bar_paint : public gui_progress_bar {
protected:
    std::unique_ptr<CQtProgressBar> SteppedBar()
    {
        // Built directly rather than through the factory so that SetClock can be reached; "Bereit"
        // is the text the pane returns to on Clear.
        auto bar = std::make_unique<CQtProgressBar>(frame.statusBar(), frame.PaneLabel(0), 0, QStringLiteral("Bereit"),
                                                    "", 20, 100, false);
        // The lambda reads now on each call, so the tests move time by changing now.
        bar->SetClock([this] { return now; });
        return bar;
    }
    // Paints of the bar and of the pane beside it from now on.
    void Count(CQtProgressBar& bar)
    {
        bar.Control()->installEventFilter(&barPaints);
        frame.PaneLabel(0)->installEventFilter(&panePaints);
    }
    // The pane label belongs to the frame, which outlives these counters, so its filter is removed
    // here; the bar's control goes away with each test's bar.
    ~gui_progress_bar_paint() override { frame.PaneLabel(0)->removeEventFilter(&panePaints); }

    // Advanced in the same units as kPaintIntervalMs; it starts at 1000 rather than zero.
    uint64_t now = 1000;
    PaintCounter barPaints;
    PaintCounter panePaints;
};

// The simulation's poll sets the cycle counter once for every word it reads.
TEST_F(gui_progress_bar_paint, SamePositionPaintsAtMostOnce)
{
    auto bar = SteppedBar();
    Count(*bar);
    // Two hundred calls with an unchanged position, each more than an interval apart, with the
    // event loop run every tenth call; zero or one paint passes.
    for (int i = 0; i < 200; ++i) {
        bar->SetPos(40);
        now += CQtProgressBar::kPaintIntervalMs + 1;
        if (i % 10 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    EXPECT_LE(barPaints.paints, 1);
}

// A caller that returns to the event loop leaves each paint to it.
TEST_F(gui_progress_bar_paint, ChangesArePaintedByTheEventLoop)
{
    struct Case {
        const char* what;
        std::function<void(CProgressBar&)> change;
    };
    const Case cases[] = {
        {"position", [](CProgressBar& bar) { bar.SetPos(60); }},
        {"label", [](CProgressBar& bar) { bar.SetText("Receive"); }},
        {"range", [](CProgressBar& bar) { bar.SetRange(0, 50, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = SteppedBar();
        bar->SetPos(40);
        // Paints left over from creation are flushed before counting starts.
        QApplication::processEvents();
        Count(*bar);
        c.change(*bar);
        // A full interval passes, but without another call nothing paints until the loop runs.
        now += CQtProgressBar::kPaintIntervalMs;
        EXPECT_EQ(barPaints.paints, 0) << "painted at once";
        QApplication::processEvents();
        EXPECT_GE(barPaints.paints, 1);
        // Each case builds a fresh bar and installs the filter again.
        barPaints.paints = 0;
    }
}

// A transfer holds the event loop: its bar is painted by its own calls, once
// a change waited an interval, and no more often.
TEST_F(gui_progress_bar_paint, HeldLoopPaintsWithinItsInterval)
{
    auto bar = SteppedBar();
    bar->SetPos(1);
    QApplication::processEvents();
    Count(*bar);
    bar->SetPos(2);
    // The change to 2 was made at some time t; a call at t plus an interval minus one still paints
    // nothing.
    now += CQtProgressBar::kPaintIntervalMs - 1;
    bar->SetPos(2);
    EXPECT_EQ(barPaints.paints, 0);
    now += 1;
    // At exactly one interval after the change the repeated call paints once.
    bar->SetPos(2);
    EXPECT_EQ(barPaints.paints, 1);

    constexpr int kIntervals = 6;
    // One call per time unit over six intervals, the position cycling through 2 to 51, so each
    // interval allows one paint and the count stays between 6 and 7.
    for (int ms = 1; ms <= kIntervals * static_cast<int>(CQtProgressBar::kPaintIntervalMs); ++ms) {
        now += 1;
        bar->SetPos(2 + ms % 50);
    }
    EXPECT_GE(barPaints.paints, kIntervals);
    EXPECT_LE(barPaints.paints, 1 + kIntervals);

    // The bar goes off the screen at once, however recently it was painted.
    const int pane = panePaints.paints;
    // Clear paints the pane at once, with no interval check.
    bar->Clear();
    EXPECT_GT(panePaints.paints, pane);
    EXPECT_FALSE(bar->Control()->isVisible());
}

TEST_F(gui_progress_bar, ClearRestoresThePane)
{
    frame.SetPaneText(QStringLiteral("Line 3, Col 5"));
    auto bar = Create("Transmit", 20, 0);
    bar->SetPos(5);
    bar->Clear();
    EXPECT_FALSE(Control()->isVisible());
    // Clear puts back "Bereit", not the text set before the bar appeared.
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Bereit"));

    auto other = Create("Sim", 20, 1);
    other->SetPos(5);
    EXPECT_EQ(frame.PaneLabel(1)->text(), QStringLiteral("Sim"));
    other->Clear();
    // Pane 1 gets back "OVR" after its bar is cleared.
    EXPECT_EQ(frame.PaneLabel(1)->text(), QStringLiteral("OVR"));
}

TEST_F(gui_progress_bar, ResizeLaysTheBarOutAgain)
{
    auto bar = Create("", 20, 0);
    bar->SetPos(5);
    const QRect before = Control()->geometry();
    frame.resize(frame.width() - 200, frame.height());
    // The new layout is applied only once resize events are processed.
    QApplication::processEvents();
    EXPECT_NE(Control()->geometry(), before);
    EXPECT_EQ(Control()->geometry(), Expected(frame, 0, 20, QString()));
}

TEST_F(gui_progress_bar, WithoutAPaneNothingHappens)
{
    const QString before = frame.PaneLabel(0)->text();
    // Pane 7 has no label, so no control is made and every later call leaves pane 0 as it was.
    auto bar = Create("x", 20, 7);
    EXPECT_EQ(Control(), nullptr);
    bar->SetPos(5);
    bar->SetText("y");
    bar->Clear();
    EXPECT_EQ(frame.PaneLabel(0)->text(), before);
}

} // namespace
