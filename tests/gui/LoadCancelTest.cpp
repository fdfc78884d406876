// A project read stopped with Escape in the running window, and the user's
// other input while it runs.
#include "GuiTestSupport.h"

#include "model/core/FrameState.h"
#include "support/SourceTextBuilder.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjMgr.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace orv;

namespace {

constexpr uint32_t kIconStyle = 59409;

std::string LoadCancelRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A click on the tool button as the window system would queue it.
void PostClick(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// The user clicks the icon style and presses Escape while a long file reads:
// the read stops, nothing of it stays, the file keeps its bytes, and the
// click has run nothing, not even after the read.
TEST(LoadCancel, EscapeStopsTheReadAndAClickDuringItRunsNothing)
{
    FrameHarness h;
    ModalBoxAnswers boxes;
    CMainFrame& frame = h.Start();
    ASSERT_TRUE(frame.isVisible());
    QWidget* button = frame.ToolBar()->widgetForAction(frame.Action(kIconStyle));
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(frame.Core().StateOf(kIconStyle).checked);

    SourceTextBuilder b;
    // The panel the window starts on, so that no question comes first.
    b.Header(14).Begin().Line("VAR, FIRST, 40, ACTUAL, WORD");
    for (int i = 0; i < 3000; ++i)
        b.Line("_");
    const std::string path = h.home.File("LONG.orv");
    h.home.Write("LONG.orv", b.End().Build());
    const std::string before = LoadCancelRead(path);

    PostClick(button);
    QCoreApplication::postEvent(&frame, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    const CPrjLoad::LoadOutcome outcome = frame.Core().GetPrjMgr()->Loader().LoadPrj(path);
    QApplication::processEvents();
    EXPECT_FALSE(outcome.loaded);
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_EQ(LoadCancelRead(path), before);
    EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
    EXPECT_FALSE(frame.Core().StateOf(kIconStyle).checked) << "the click during the read ran";

    // The same click outside a read runs the command.
    PostClick(button);
    QApplication::processEvents();
    EXPECT_TRUE(frame.Core().StateOf(kIconStyle).checked);

    // Without Escape the same file reads whole.
    EXPECT_TRUE(frame.Core().GetPrjMgr()->Loader().LoadPrj(path).loaded);
    EXPECT_EQ(frame.GetPrjPath(), path);
}

// Counts what the window system asks of a window: to show again what a
// window over it covered.
class LoadCancelExposes final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The open dialog closes over the list, and the file it chose reads at once
// and is refused, "Nein" to its syntax error: the window system's expose of
// what the dialog covered comes while the file reads and reaches the window.
// Dropped there, the dialog's pixels stayed on the list, which had nothing
// new to paint.
TEST(LoadCancel, AnExposeWhileTheFileReadsReachesTheWindow)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    SourceTextBuilder b;
    b.Header(14).Begin().Line("VAR, FIRST, 40, ACTUAL, WORD");
    for (int i = 0; i < 100; ++i)
        b.Line("_");
    b.Line("VAR, SECOND, 41, ACTUAL, BCDX-1, 3, 0, 999, 0");
    const std::string path = h.home.File("REFUSED.orv");
    h.home.Write("REFUSED.orv", b.End().Build());

    LoadCancelExposes exposes;
    frame.windowHandle()->installEventFilter(&exposes);
    std::string asked;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(path));
        // The offscreen platform exposes a moved window again, as X does
        // where a dialog over it closed; the expose is delivered with the
        // next events, which the read asks for.
        QObject::connect(dialog, &QObject::destroyed, &frame, [&] {
            exposes.count = 0;
            frame.move(frame.pos() + QPoint(1, 0));
        });
        static_cast<QDialog*>(dialog)->accept();
        OnNextModal([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            asked = box->text().toStdString();
            box->button(QMessageBox::No)->click();
        });
    });
    frame.Action(kCmdFileOpen)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(asked.rfind("Syntaxfehler", 0), 0u) << asked;
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_GE(exposes.count, 1) << "the window never heard of the expose";
}

} // namespace
