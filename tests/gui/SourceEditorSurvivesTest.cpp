// The source editor on the sample under the keys a user gives it, on X11:
// the program lives, the text is what the keys and the keyword rule make of
// it, and the status bar names the caret's place.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"
#include "workspace/views/SourceTokenizer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace orv;

namespace {

QString AsRewritten(const QString& line)
{
    const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
    const std::u16string rewritten = ScanSourceLine(view).rewritten;
    return QString::fromUtf16(rewritten.data(), static_cast<qsizetype>(rewritten.size()));
}

// What the status bar must say: the line and column of the caret's end in
// the document.
QString CaretPlace(const CViewLog& log)
{
    const int at = log.textCursor().selectionEnd();
    const QTextBlock block = log.document()->findBlock(at);
    return QStringLiteral("Line %1, Col %2").arg(block.blockNumber() + 1).arg(at - block.position() + 1);
}

// The sample in the source editor as "Bearbeiten > Projektsource" shows it
// after "Ja" to the driver question, in the active window, the editor in
// focus.
class SourceEditorSurvives : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.UseSampleAsLastProject();
        CMainFrame& frame = h.Start();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        {
            ModalBoxAnswers answers;
            frame.Action(kCmdPrjSource)->trigger();
        }
        ASSERT_TRUE(frame.IsSourceEditMode());
        m_file = h.home.Read("data/demo043.orv");
        Log().setFocus();
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    CMainFrame& Frame() { return h.Frame(); }
    CViewLog& Log() { return *h.Frame().GetViewLog(); }
    QString Status() { return Frame().PaneLabel(0)->text(); }
    // The sample again, the caret at a 1-based line and column.
    void Reload(int line, int column)
    {
        Log().LoadSource(m_file, line, column);
        Log().setFocus();
    }
    std::string Line(int index) { return Log().document()->findBlockByNumber(index).text().toStdString(); }

    FrameHarness h;
    std::string m_file;
};

// Page keys that leave the caret at the start of the first line shown, then
// BackSpace: the line joins the one above, out of view, and the editor
// scrolls to it. Where the pages end depends on the pane's height, so the
// keys run at many. The Insert key leaves the source editor as it is; the
// frame's own mode (what OVR shows for the display editor) is taken both ways.
TEST_F(SourceEditorSurvives, EightKeysInOverwriteAndInsertMode)
{
    auto* outer = Frame().findChild<QSplitter*>(QStringLiteral("outerSplitter"));
    ASSERT_NE(outer, nullptr);
    const int total = outer->sizes().value(0) + outer->sizes().value(1);
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "insert mode" : "overwrite mode");
        Frame().SetInsertMode(insert);
        int joinedOutOfView = 0;
        for (int height = 60; height <= 360 && height < total; height += 6) {
            SCOPED_TRACE(height);
            Reload(1, 1);
            outer->setSizes({total - height, height});
            QApplication::processEvents();
            CViewLog& log = Log();
            QTest::keyClick(&log, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(&log, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(&log, Qt::Key_PageDown);
            QTest::keyClick(&log, Qt::Key_Left);
            QTest::keyClick(&log, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(&log, Qt::Key_PageDown);
            QTest::keyClick(&log, Qt::Key_Insert);
            const QTextCursor caret = log.textCursor();
            ASSERT_FALSE(caret.hasSelection());
            if (caret.atBlockStart() && caret.blockNumber() > 0 && log.cursorRect().top() < log.fontMetrics().height())
                ++joinedOutOfView;
            QString expected = log.toPlainText();
            const int joined = caret.blockNumber() - 1;
            if (caret.position() > 0)
                expected.remove(caret.position() - 1, 1);
            QStringList lines = expected.split(QLatin1Char('\n'));
            if (joined >= 0)
                lines[joined] = AsRewritten(lines[joined]);

            QTest::keyClick(&log, Qt::Key_Backspace);
            QApplication::processEvents();
            EXPECT_TRUE(log.toPlainText() == lines.join(QLatin1Char('\n')))
                << "line " << joined + 1 << " reads " << Line(joined);
            EXPECT_EQ(Status(), CaretPlace(log));
        }
        EXPECT_GT(joinedOutOfView, 0) << "no height left the caret at the start of the first line shown";
    }
}

} // namespace
