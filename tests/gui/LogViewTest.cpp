#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/SourceEdit.h"
#include "platform/FileReplace.h"
#include "workspace/CommandIds.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The colour and weight the view shows at a place of a line.
struct Shown {
    QColor colour;
    bool bold;
};

Shown ShownAt(CViewLog& view, int line, int pos)
{
    const QTextBlock block = view.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (pos >= r.start && pos < r.start + r.length)
            return {r.format.foreground().color(), r.format.fontWeight() == QFont::Bold};
    return {QColor(Qt::black), false};
}

// A plain frame registered for the views that read its flags.
class gui_log_view : public ::testing::Test {
protected:
    gui_log_view() : m_reg(frame) { view.resize(400, 120); }

    CFrameState frame;
    CViewLog view;

private:
    ScopedMainFrame m_reg;
};

TEST_F(gui_log_view, AppendedLinesStayInView)
{
    view.show();
    for (int i = 0; i < 200; ++i)
        view.AppendLine("line " + std::to_string(i));
    QApplication::processEvents();
    EXPECT_EQ(view.blockCount(), 200);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view.isReadOnly());
}

TEST_F(gui_log_view, AppendIsIgnoredInSourceEditMode)
{
    view.AppendLine("kept");
    frame.SetSourceEditMode(true);
    view.AppendLine("dropped");
    EXPECT_EQ(view.toPlainText(), QStringLiteral("kept"));
    frame.SetSourceEditMode(false);
    view.LoadSource("source", 1, 1);
    view.AppendLine("dropped too");
    EXPECT_EQ(view.toPlainText(), QStringLiteral("source"));
}

TEST_F(gui_log_view, LineBoundDropsTheOldestLines)
{
    const int extra = 7;
    for (int i = 0; i < CViewLog::kMaxLogLines + extra; ++i)
        view.AppendLine(std::to_string(i));
    EXPECT_EQ(view.blockCount(), CViewLog::kMaxLogLines);
    EXPECT_EQ(view.document()->firstBlock().text(), QString::number(extra));
    EXPECT_EQ(view.document()->lastBlock().text(), QString::number(CViewLog::kMaxLogLines + extra - 1));
}

TEST_F(gui_log_view, ClearTextEmptiesTheView)
{
    view.AppendLine("a");
    view.AppendLine("b");
    view.ClearText();
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST_F(gui_log_view, LoadingNeverChangesTheText)
{
    view.LoadSource("begin\r\nvar x, 1, word\r\n", 2, 3);
    std::string back;
    ASSERT_TRUE(view.GetSourceText(back, SourceRead::Take));
    EXPECT_EQ(back, "begin\nvar x, 1, word");
    EXPECT_EQ(view.textCursor().blockNumber(), 1);
    EXPECT_EQ(view.textCursor().positionInBlock(), 2);
    // Coloured all the same, in any case.
    EXPECT_EQ(ShownAt(view, 0, 0).colour, QColor(0, 0, 255));
    EXPECT_TRUE(ShownAt(view, 1, 12).bold);
}

TEST_F(gui_log_view, TypedKeywordTurnsBlueAndItsRewriteIsAnUndoStep)
{
    view.show();
    view.LoadSource("", 1, 1);
    frame.SetSourceEditMode(true);
    view.setFocus();
    QTest::keyClicks(&view, "begin ");
    EXPECT_EQ(view.toPlainText(), QStringLiteral("BEGIN "));
    EXPECT_EQ(ShownAt(view, 0, 0).colour, QColor(0, 0, 255));
    EXPECT_EQ(ShownAt(view, 0, 4).colour, QColor(0, 0, 255));
    // The rewrite is a step of its own after the typing, as an automatic
    // correction: the first undo gives the word back as typed, still blue,
    // and neither undo nor redo rewrites it again.
    view.undo();
    QApplication::processEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("begin "));
    EXPECT_EQ(ShownAt(view, 0, 0).colour, QColor(0, 0, 255));
    view.undo();
    EXPECT_TRUE(view.toPlainText().isEmpty());
    view.redo();
    QApplication::processEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("begin "));
    view.redo();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("BEGIN "));
    view.undo();
    view.undo();
    EXPECT_TRUE(view.toPlainText().isEmpty());

    QTest::keyClicks(&view, "var Word, 3");
    EXPECT_EQ(view.toPlainText(), QStringLiteral("VAR Word, 3"));

    view.setPlainText(QStringLiteral("\n"));
    view.moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("end"));
    view.paste();
    QApplication::processEvents();
    // The caret ends in the pasted word, which is finished once it leaves.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("end\n"));
    view.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("END\n"));
    view.undo();
    QApplication::processEvents();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("end\n"));
    view.undo();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("\n"));
}

// The rectangles of the view's paints.
class PaintedBands final : public QObject {
public:
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return QObject::eventFilter(watched, event);
    }
};

// A key lays out its own line and paints that line's band of the view, its
// colours and a keyword it finishes among it: no line around it is laid out
// anew, nor the whole view painted, a long line of numbers above among them.
TEST_F(gui_log_view, AKeyPaintsItsLineAlone)
{
    std::string numbers = "TEXT, ";
    while (numbers.size() < 2000)
        numbers += "1,";
    const std::string source = "BEGIN\r\n" + numbers + "\r\nTEXT, 1\r\nVAR, x, 1\r\nTEXT, 2\r\nEND\r\n";
    struct Case {
        const char* name;
        int line; // 1-based; typed at its end
        const char* keys;
        const char* shows;
    };
    const Case cases[] = {
        {"numbers right under the long line", 3, ", 12", "TEXT, 1, 12"},
        {"a keyword finished", 4, ", word ", "VAR, x, 1, WORD "},
        {"a blank between two short lines", 5, " ", "TEXT, 2 "},
    };
    frame.SetSourceEditMode(true);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.LoadSource(source, c.line, 1000);
        // The colours of the whole text follow the load once the event loop
        // runs, and its paint.
        QTest::qWait(20);
        PaintedBands painted;
        view.viewport()->installEventFilter(&painted);
        const int lineHeight = static_cast<int>(
            view.document()->documentLayout()->blockBoundingRect(view.document()->firstBlock()).height());
        for (const char* k = c.keys; *k != '\0'; ++k) {
            QTest::keyClick(&view, *k);
            for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next())
                EXPECT_GT(block.layout()->lineCount(), 0)
                    << "line " << block.blockNumber() + 1 << " is to be laid out anew";
            QApplication::processEvents();
        }
        view.viewport()->removeEventFilter(&painted);
        ASSERT_FALSE(painted.rects.empty());
        for (const QRect& r : painted.rects)
            EXPECT_LE(r.height(), lineHeight + 2) << "a paint of " << r.height() << " rows";
        EXPECT_EQ(view.document()->findBlockByNumber(c.line - 1).text().toStdString(), c.shows);
    }
}

TEST_F(gui_log_view, CutAndPasteAcrossLinesRecolourBoth)
{
    view.LoadSource("abc 'c\r\nword\r\n", 1, 1);
    EXPECT_EQ(ShownAt(view, 0, 4).colour, QColor(0, 128, 0));
    EXPECT_TRUE(ShownAt(view, 1, 0).bold);
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    view.cut();
    cursor = view.textCursor();
    cursor.setPosition(view.document()->findBlockByNumber(1).position());
    view.setTextCursor(cursor);
    view.paste();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("abc \n'cword"));
    EXPECT_EQ(ShownAt(view, 0, 0).colour, QColor(Qt::black));
    EXPECT_EQ(ShownAt(view, 1, 0).colour, QColor(0, 128, 0));
    EXPECT_EQ(ShownAt(view, 1, 4).colour, QColor(0, 128, 0));
    EXPECT_FALSE(ShownAt(view, 1, 4).bold);
}

TEST_F(gui_log_view, EveryByteLoadsAndSavesBack)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    std::string bytes;
    for (int b = 1; b <= 0xFF; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        bytes += static_cast<char>(b);
        if (b % 64 == 0)
            bytes += "\r\n";
    }
    bytes += "\r\n";
    h.home.Write("all.orv", bytes);
    frame.SetPrjPath(h.home.File("all.orv"));
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    EXPECT_TRUE(frame.IsSourceEditMode());
    ASSERT_TRUE(SaveSrcEdit());
    EXPECT_FALSE(frame.IsSourceEditMode());
    EXPECT_TRUE(h.home.Read("all.orv") == bytes);
}

TEST_F(gui_log_view, CaretPlaceShowsInThePane)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    h.home.Write("p.orv", "one\r\ntwo\r\nthree four\r\n");
    frame.SetPrjPath(h.home.File("p.orv"));
    ASSERT_TRUE(LoadSrcEdit(3, 5));
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Line 3, Col 5"));
    QTextCursor cursor = frame.GetViewLog()->textCursor();
    cursor.setPosition(1);
    frame.GetViewLog()->setTextCursor(cursor);
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Line 1, Col 2"));
}

TEST_F(gui_log_view, CharacterOutsideTheCodePageRefusesTheSave)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    h.home.Write("p.orv", "one\r\ntwo\r\n");
    frame.SetPrjPath(h.home.File("p.orv"));
    ASSERT_TRUE(LoadSrcEdit(2, 3));
    frame.GetViewLog()->insertPlainText(QString::fromUtf8("\u20AC"));
    QString shown;
    OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(SaveSrcEdit());
    EXPECT_TRUE(shown.contains(QStringLiteral("Zeile 2, Spalte 3"))) << shown.toStdString();
    EXPECT_EQ(h.home.Read("p.orv"), "one\r\ntwo\r\n");
    EXPECT_TRUE(frame.IsSourceEditMode());
    EXPECT_EQ(frame.GetViewLog()->toPlainText(), QString::fromUtf8("one\ntw\u20ACo"));
}

// --- Source edit: nothing the user typed or loaded is lost ------------------

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

std::string BackupOf(const std::string& path)
{
    return std::filesystem::path(path).replace_extension(".OR$").string();
}

// The sample, saved once so that its driver lies beside it and the source
// editor opens without a question; no backup yet.
CMainFrame& StartOnSavedSample(FrameHarness& h, std::string& sample)
{
    sample = h.UseSampleAsLastProject();
    CMainFrame& frame = h.Start();
    {
        ModalBoxAnswers answers;
        frame.Action(kCmdFileSave)->trigger();
    }
    std::filesystem::remove(BackupOf(sample));
    return frame;
}

// "Bearbeiten > Projektsource", "Ansicht > Log löschen", "Speichern": the
// source stays, is saved as it was, and the old file is the backup.
TEST(gui_source_edit, ClearLogLeavesTheSourceAndTheSaveKeepsABackup)
{
    FrameHarness h;
    std::string sample;
    CMainFrame& frame = StartOnSavedSample(h, sample);
    ASSERT_EQ(frame.GetPrjPath(), sample);
    const std::string original = ReadFile(sample);

    ModalBoxAnswers answers;
    frame.Action(kCmdPrjSource)->trigger();
    ASSERT_TRUE(frame.IsSourceEditMode());
    const QString loaded = frame.GetViewLog()->toPlainText();
    ASSERT_FALSE(loaded.isEmpty());
    frame.Action(kCmdClearLog)->trigger();
    EXPECT_EQ(frame.GetViewLog()->toPlainText(), loaded);

    QAction* save = frame.Action(kCmdFileSave);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_FALSE(frame.IsSourceEditMode());
    EXPECT_TRUE(ReadFile(sample) == original);
    EXPECT_TRUE(ReadFile(BackupOf(sample)) == original);
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

// Everything deleted by keys, then "Speichern": refused with its message, the
// project file and the editor's mode as they were.
TEST(gui_source_edit, AnEmptySourceIsNotSaved)
{
    FrameHarness h;
    std::string sample;
    CMainFrame& frame = StartOnSavedSample(h, sample);
    const std::string original = ReadFile(sample);
    frame.Action(kCmdPrjSource)->trigger();
    ASSERT_TRUE(frame.IsSourceEditMode());
    CViewLog& log = *frame.GetViewLog();
    log.setFocus();
    QTest::keyClick(&log, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&log, Qt::Key_Delete);
    QTest::keyClick(&log, Qt::Key_Return);
    QTest::keyClick(&log, Qt::Key_Space);
    ASSERT_TRUE(log.toPlainText().trimmed().isEmpty());

    QString shown;
    OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    frame.Action(kCmdFileSave)->trigger();
    EXPECT_EQ(shown.toStdString(), fixedmsg::kEmptySourceRefused);
    EXPECT_TRUE(frame.IsSourceEditMode());
    EXPECT_TRUE(ReadFile(sample) == original);
    EXPECT_FALSE(std::filesystem::exists(BackupOf(sample)));
    // The text comes back by undo, and saves.
    for (int step = 0; step < 5 && log.toPlainText().trimmed().isEmpty(); ++step)
        QTest::keyClick(&log, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(log.toPlainText().trimmed().isEmpty());
}

// A file whose last line is empty: one typed character makes the file one
// byte longer, the empty last line kept.
TEST(gui_source_edit, TheLastEmptyLineAndTheTypedCharacterAreKept)
{
    struct Case {
        const char* file;
        const char* saved;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n\r\n", "oneX\r\ntwo\r\n\r\n"},
        {"one\r\ntwo\r\n", "oneX\r\ntwo\r\n"},
        {"one\r\n\r\n\r\n", "oneX\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FrameHarness h;
        CMainFrame& frame = h.Start();
        h.home.Write("p.orv", c.file);
        frame.SetPrjPath(h.home.File("p.orv"));
        ASSERT_TRUE(LoadSrcEdit(1, 1));
        CViewLog& log = *frame.GetViewLog();
        log.setFocus();
        QTest::keyClick(&log, Qt::Key_End);
        QTest::keyClicks(&log, "X");
        ASSERT_TRUE(SaveSrcEdit());
        EXPECT_EQ(h.home.Read("p.orv"), c.saved);
        EXPECT_EQ(h.home.Read("p.OR$"), c.file);
    }
}

// A typo saved from "Projektsource": the reload's "Ja" to the syntax question
// shows the file in the source editor itself, whose "Speichern" then writes
// the fix back and loads the project again.
TEST(gui_source_edit, TheSyntaxErrorEditorIsTheSourceEditorOfTheFile)
{
    FrameHarness h;
    std::string sample;
    CMainFrame& frame = StartOnSavedSample(h, sample);
    const std::string original = ReadFile(sample);
    ModalBoxAnswers answers;
    frame.Action(kCmdPrjSource)->trigger();
    CViewLog& log = *frame.GetViewLog();
    // Typing replaces the text found and selected.
    const auto typeOver = [&log](const QString& found, const char* typed) {
        const QTextCursor at = log.document()->find(found);
        ASSERT_FALSE(at.isNull()) << found.toStdString();
        log.setTextCursor(at);
        log.setFocus();
        QTest::keyClicks(&log, typed);
    };
    typeOver(QStringLiteral("BCD-1 ,"), "BCDX-1,");
    frame.Action(kCmdFileSave)->trigger();
    QApplication::processEvents();

    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_NE(answers.texts[0].find("Syntaxfehler Zeile 22 Zeichen 42"), std::string::npos) << answers.texts[0];
    EXPECT_TRUE(frame.IsSourceEditMode());
    EXPECT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Line 22, Col 42"));
    EXPECT_TRUE(frame.Action(kCmdFileSave)->isEnabled());
    EXPECT_TRUE(frame.Action(kCmdFind)->isEnabled());
    EXPECT_TRUE(frame.Action(kCmdReplace)->isEnabled());
    const QImage shown = log.grab().toImage();
    EXPECT_FALSE(shown.isNull());

    typeOver(QStringLiteral("BCDX-1,"), "BCD-1 ,");
    frame.Action(kCmdFileSave)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(frame.IsSourceEditMode());
    EXPECT_EQ(ReadFile(sample), original);
    EXPECT_EQ(frame.GetPrjPath(), sample);
    EXPECT_EQ(answers.texts.size(), 1u);
}

} // namespace

namespace {

// The last project stops its load at start-up on line 120: "Ja" opens the
// editor there, before the frame has given the pane its size, and the line
// must still be in view once it has.
TEST(gui_source_edit, TheStartUpSyntaxErrorLineIsInView)
{
    FrameHarness h;
    const std::string sample = h.UseSampleAsLastProject();
    std::string text = ReadFile(sample);
    size_t at = 0;
    for (int line = 1; line < 120 && at != std::string::npos; ++line)
        at = text.find("\r\n", at) + 2;
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "XYZ");
    ASSERT_TRUE(orv::WriteFileReplacing(sample, text));
    ModalBoxAnswers answers;
    CMainFrame& frame = h.Start();
    QApplication::processEvents();
    ASSERT_TRUE(frame.IsSourceEditMode());
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts[0].rfind("Syntaxfehler Zeile 120", 0), 0u) << answers.texts[0];
    CViewLog& log = *frame.GetViewLog();
    EXPECT_EQ(log.textCursor().blockNumber() + 1, 120);
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect()))
        << "caret at y " << log.cursorRect().y() << " in a view " << log.viewport()->height() << " high";
}

} // namespace
