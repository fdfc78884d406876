// The source editor on the sample under the pastes, keys and commands a user
// gives it, on X11, whose clipboard may be owned by nobody as on a fresh
// session: the program lives, the text is what the keys and the keyword rule
// make of it, and the status bar names the caret's place.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"
#include "workspace/views/SourceTokenizer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
        m_sample = Log().toPlainText();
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
    // The sample with line `index` (0-based) replaced.
    QString SampleWithLine(int index, const QString& line) const
    {
        QStringList lines = m_sample.split(QLatin1Char('\n'));
        lines[index] = line;
        return lines.join(QLatin1Char('\n'));
    }
    std::string Line(int index) { return Log().document()->findBlockByNumber(index).text().toStdString(); }

    FrameHarness h;
    std::string m_file;
    QString m_sample;
};

// The clipboard's contents; null leaves it owned by nobody.
struct Held {
    const char* name;
    std::function<QMimeData*()> make;
    QString line; // what the sample's empty line 5 reads after the paste
    bool refusedOnSave;
};

struct PasteWay {
    const char* name;
    QClipboard::Mode mode;
    std::function<void(CMainFrame&, CViewLog&)> paste;
};

TEST_F(SourceEditorSurvives, PasteTakesPlainTextOnlyAndNothingElse)
{
    const Held helds[] = {
        {"nothing", [] { return nullptr; }, QString(), false},
        {"text with a keyword",
         [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("end "));
             return data;
         },
         QStringLiteral("END "), false},
        {"an image only",
         [] {
             auto* data = new QMimeData;
             QImage image(8, 8, QImage::Format_RGB32);
             image.fill(Qt::red);
             data->setImageData(image);
             return data;
         },
         QString(), false},
        {"a type of its own only",
         [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("application/x-orv-test"), "end");
             return data;
         },
         QString(), false},
        {"a character the panel lacks",
         [] {
             auto* data = new QMimeData;
             data->setText(QString::fromUtf8("x\u20AC"));
             return data;
         },
         QString::fromUtf8("x\u20AC"), true},
    };
    const PasteWay ways[] = {
        {"Ctrl+V", QClipboard::Clipboard,
         [](CMainFrame&, CViewLog& log) { QTest::keyClick(&log, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Ins", QClipboard::Clipboard,
         [](CMainFrame&, CViewLog& log) { QTest::keyClick(&log, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Einfuegen", QClipboard::Clipboard,
         [](CMainFrame& frame, CViewLog& log) {
             // The command is there while the editor has the focus; after a
             // message box, X11 gives the window its activation back a little
             // later.
             QAction* paste = frame.Action(kCmdPaste);
             frame.activateWindow();
             log.setFocus();
             ASSERT_TRUE(QTest::qWaitFor([paste] { return paste->isEnabled(); }));
             paste->trigger();
         }},
        {"middle button", QClipboard::Selection,
         [](CMainFrame&, CViewLog& log) {
             QTest::mouseClick(log.viewport(), Qt::MiddleButton, {}, log.cursorRect().center());
         }},
        {"drop", QClipboard::Clipboard,
         [](CMainFrame&, CViewLog& log) {
             // What the clipboard holds, dragged in and dropped at the caret.
             const QPointF at(log.cursorRect().center());
             const QMimeData* data = QGuiApplication::clipboard()->mimeData();
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(log.viewport(), &enter);
             QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(log.viewport(), &drop);
         }},
    };
    for (const PasteWay& way : ways) {
        for (const Held& held : helds) {
            SCOPED_TRACE(std::string(way.name) + " with " + held.name);
            Reload(5, 1);
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear(way.mode);
            if (QMimeData* data = held.make()) {
                clipboard->setMimeData(data, way.mode);
            } else if (const QMimeData* none = clipboard->mimeData(way.mode)) {
                ASSERT_TRUE(none->formats().isEmpty()) << "the clipboard is not empty";
            }
            way.paste(Frame(), Log());
            QApplication::processEvents();
            EXPECT_EQ(Line(4), held.line.toStdString());
            EXPECT_TRUE(Log().toPlainText() == SampleWithLine(4, held.line)) << "another line changed";
            EXPECT_EQ(Status(), QStringLiteral("Line 5, Col %1").arg(held.line.size() + 1));
            if (held.line.isEmpty())
                continue;
            if (!held.refusedOnSave) {
                // One undo takes back the paste and the keyword rule's rewrite.
                QTest::keyClick(&Log(), Qt::Key_Z, Qt::ControlModifier);
                EXPECT_TRUE(Log().toPlainText() == m_sample) << "line 5 reads " << Line(4);
                EXPECT_EQ(Status(), QStringLiteral("Line 5, Col 1"));
                continue;
            }
            // Refused when saved, as typed text is, the caret left on it.
            QString shown;
            OnNextModal([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    shown = box->text();
                    box->accept();
                }
            });
            Frame().Action(kCmdFileSave)->trigger();
            EXPECT_TRUE(shown.contains(QStringLiteral("Zeile 5, Spalte 2"))) << shown.toStdString();
            EXPECT_TRUE(Frame().IsSourceEditMode());
            EXPECT_EQ(h.home.Read("data/demo043.orv"), m_file);
            EXPECT_EQ(Status(), QStringLiteral("Line 5, Col 2"));
            EXPECT_FALSE(Log().textCursor().hasSelection());
        }
    }
}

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

// After a key: the status bar names the caret's place, the caret's line is
// laid out from the line's own text, and no line holds a word the keyword
// rule would still rewrite (an undo that brought one back would show here).
::testing::AssertionResult EditorAgrees(CViewLog& log, const QLabel& status)
{
    if (status.text() != CaretPlace(log))
        return ::testing::AssertionFailure() << "the status bar says " << status.text().toStdString()
                                             << ", the caret is at " << CaretPlace(log).toStdString();
    const QTextCursor caret = log.textCursor();
    const QTextLayout* layout = caret.block().layout();
    if (layout->lineCount() > 0 && !layout->lineForTextPosition(caret.positionInBlock()).isValid())
        return ::testing::AssertionFailure() << "the caret's line is laid out without the caret";
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next())
        if (AsRewritten(block.text()) != block.text())
            return ::testing::AssertionFailure()
                   << "line " << block.blockNumber() + 1 << " is not rewritten: " << block.text().toStdString();
    return ::testing::AssertionSuccess();
}

struct EditKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text; // typed character by character instead, when set
};

// A seeded run of a few thousand editing keys over the sample, the clipboard
// owned by nobody until the first copy.
TEST_F(SourceEditorSurvives, SeededRandomKeys)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    std::vector<EditKey> keys;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_PageUp, Qt::Key_PageDown})
        for (const Qt::KeyboardModifiers modifiers : {none, none, shift})
            keys.push_back({key, modifiers, nullptr});
    const EditKey edits[] = {
        {Qt::Key_Home, ctrl, nullptr},   {Qt::Key_End, ctrl, nullptr},       {Qt::Key_Insert, none, nullptr},
        {Qt::Key_Return, none, nullptr}, {Qt::Key_Y, ctrl, nullptr},         {Qt::Key_C, ctrl, nullptr},
        {Qt::Key_X, ctrl, nullptr},      {Qt::Key_V, ctrl, nullptr},         {Qt::Key_Insert, shift, nullptr},
        {Qt::Key_Z, ctrl, nullptr},      {Qt::Key_Backspace, none, nullptr}, {Qt::Key_Delete, none, nullptr},
    };
    // Undo and the two deletions twice as often as the other edits.
    keys.insert(keys.end(), std::begin(edits), std::end(edits));
    keys.insert(keys.end(), std::end(edits) - 3, std::end(edits));
    for (const char* text :
         {"begin ", "word ", "var x, 1, word", "state ", "end", "bcd-1 ", "\"", "'", ",", " ", "a", "7"})
        keys.push_back({Qt::Key_unknown, none, text});

    CViewLog& log = Log();
    const QLabel& status = *Frame().PaneLabel(0);
    ASSERT_TRUE(EditorAgrees(log, status));
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    int pressed = 0;
    for (int step = 0; pressed < 3000; ++step) {
        const EditKey& key = keys[pick(random)];
        const std::string_view text = key.text != nullptr ? key.text : "";
        for (size_t i = 0; i < std::max<size_t>(text.size(), 1); ++i, ++pressed) {
            if (key.text != nullptr)
                QTest::keyClick(&log, text[i]);
            else
                QTest::keyClick(&log, key.key, key.modifiers);
            QApplication::processEvents();
            ASSERT_TRUE(EditorAgrees(log, status))
                << "after key " << pressed << " of step " << step << ": "
                << (key.text != nullptr ? key.text : QKeySequence(key.key | key.modifiers).toString().toStdString());
        }
    }
}

} // namespace
