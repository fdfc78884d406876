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
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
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
                // One undo gives back the pasted text, the next takes back
                // the paste.
                QTest::keyClick(&Log(), Qt::Key_Z, Qt::ControlModifier);
                QApplication::processEvents();
                EXPECT_EQ(Line(4), std::unique_ptr<QMimeData>(held.make())->text().toStdString());
                EXPECT_EQ(Status(), QStringLiteral("Line 5, Col %1").arg(held.line.size() + 1));
                QTest::keyClick(&Log(), Qt::Key_Z, Qt::ControlModifier);
                QApplication::processEvents();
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

// The word the caret touches in its line, as line positions; empty when none.
SrcWordRun CaretWord(const CViewLog& log)
{
    const QTextCursor caret = log.textCursor();
    const QString line = caret.block().text();
    const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
    return SourceWordAt(view, caret.positionInBlock());
}

// Whether place `at` of `text` lies in a keyword written as its list writes
// it: the only word the keyword rule may have changed.
bool InListedKeyword(const QString& text, int at)
{
    const int lineStart = at == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    const int lineEnd = text.indexOf(QLatin1Char('\n'), at) < 0 ? text.size() : text.indexOf(QLatin1Char('\n'), at);
    const QString line = text.mid(lineStart, lineEnd - lineStart);
    const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
    const SrcLineScan scan = ScanSourceLine(view);
    const int column = at - lineStart;
    for (const SrcSpan& span : scan.spans) {
        const bool keyword = span.kind == SrcTokenKind::Keyword || span.kind == SrcTokenKind::Keyword2;
        if (keyword && column >= span.start && column < span.start + span.length)
            return view.substr(span.start, span.length) ==
                   std::u16string_view(scan.rewritten).substr(span.start, span.length);
    }
    return false;
}

// Where two texts differ: between their common start and end.
struct TextChange {
    int head;      // the texts agree before it
    int beforeEnd; // and after these ends
    int afterEnd;
};

// Without regard to case it is where the key's own edit lies: the keyword
// rule changes nothing but letters' case, here and there.
TextChange ChangeOf(const QString& before, const QString& after, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const auto same = [cs](QChar a, QChar b) {
        return a == b || (cs == Qt::CaseInsensitive && a.toCaseFolded() == b.toCaseFolded());
    };
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    int head = 0;
    while (head < shorter && same(before.at(head), after.at(head)))
        ++head;
    int tail = 0;
    while (tail < shorter - head && same(before.at(before.size() - 1 - tail), after.at(after.size() - 1 - tail)))
        ++tail;
    return {head, static_cast<int>(before.size()) - tail, static_cast<int>(after.size()) - tail};
}

// A word of a text: its places and its characters.
struct Word {
    int start;
    int end;
    QString text;
};

// The line of a text that holds place `at`: its first place and its text.
std::pair<int, QString> LineAt(const QString& text, int at)
{
    const int start = at == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at - 1)) + 1;
    const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    return {start, text.mid(start, end < 0 ? -1 : end - start)};
}

// The words an undo or a redo gave back not as the keyword rule writes them,
// and the word it found at the caret: they stay so until the user edits them.
// Kept as places in the text and followed through every later change; a word
// that a key's own edit overlaps, or that no longer stands whole as it was,
// is let go.
class GivenBack {
public:
    // A key changed the text; `caretWord` touched the caret before it.
    void Changed(const QString& before, const QString& after, bool putsBack, const Word& caretWord)
    {
        if (before == after)
            return;
        const TextChange edit = ChangeOf(before, after, Qt::CaseInsensitive);
        const auto follow = [&](Word w) -> std::optional<Word> {
            if (w.end > edit.head && w.start < edit.beforeEnd)
                return std::nullopt;
            if (w.start >= edit.beforeEnd) {
                w.start += edit.afterEnd - edit.beforeEnd;
                w.end += edit.afterEnd - edit.beforeEnd;
            }
            const auto [lineStart, line] = LineAt(after, w.start);
            const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()),
                                           static_cast<size_t>(line.size()));
            const SrcWordRun run = SourceWordAt(view, w.start - lineStart);
            if (run != SrcWordRun{w.start - lineStart, w.end - lineStart} ||
                after.mid(w.start, w.end - w.start) != w.text)
                return std::nullopt;
            return w;
        };
        std::vector<Word> kept;
        for (const Word& w : m_words)
            if (std::optional<Word> f = follow(w))
                kept.push_back(*f);
        if (putsBack) {
            if (std::optional<Word> f = follow(caretWord); f && f->end > f->start)
                kept.push_back(*f);
            // The words the change itself gave back.
            const TextChange c = ChangeOf(before, after);
            for (int at = LineAt(after, c.head).first; at <= c.afterEnd && at <= after.size();) {
                const auto [lineStart, line] = LineAt(after, at);
                const QString rewritten = AsRewritten(line);
                const std::u16string_view view(reinterpret_cast<const char16_t*>(line.utf16()),
                                               static_cast<size_t>(line.size()));
                for (int i = 0; i < line.size(); ++i) {
                    if (line.at(i) == rewritten.at(i))
                        continue;
                    const SrcWordRun run = SourceWordAt(view, i);
                    if (lineStart + run.start <= c.afterEnd && lineStart + run.end >= c.head)
                        kept.push_back(
                            {lineStart + run.start, lineStart + run.end, line.mid(run.start, run.end - run.start)});
                    i = run.end;
                }
                at = lineStart + static_cast<int>(line.size()) + 1;
            }
        }
        m_words = std::move(kept);
    }
    bool Holds(int start) const
    {
        return std::ranges::any_of(m_words, [start](const Word& w) { return w.start == start; });
    }

private:
    std::vector<Word> m_words;
};

// After a key: the status bar names the caret's place, the caret's line is
// laid out from the line's own text, and every finished word is as the
// keyword rule writes it: only the word the caret touches may still wait,
// and a word an undo or a redo gave back may stay as it is.
::testing::AssertionResult EditorAgrees(CViewLog& log, const QLabel& status, const GivenBack& given)
{
    if (status.text() != CaretPlace(log))
        return ::testing::AssertionFailure() << "the status bar says " << status.text().toStdString()
                                             << ", the caret is at " << CaretPlace(log).toStdString();
    const QTextCursor caret = log.textCursor();
    const QTextLayout* layout = caret.block().layout();
    if (layout->lineCount() > 0 && !layout->lineForTextPosition(caret.positionInBlock()).isValid())
        return ::testing::AssertionFailure() << "the caret's line is laid out without the caret";
    const SrcWordRun waits = CaretWord(log);
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QString rewritten = AsRewritten(text);
        const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<size_t>(text.size()));
        for (int i = 0; i < text.size(); ++i) {
            const bool waiting = block == caret.block() && i >= waits.start && i < waits.end;
            if (text.at(i) != rewritten.at(i) && !waiting &&
                !given.Holds(block.position() + SourceWordAt(view, i).start))
                return ::testing::AssertionFailure() << "line " << block.blockNumber() + 1
                                                     << " holds a finished word not rewritten: " << text.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

// A key's change of the text: outside what the key itself typed, a letter
// may only have been upper-cased in a keyword written as its list writes it.
// The change lies between the texts' common start and end; within it the
// texts are matched again without regard to case.
::testing::AssertionResult OnlyKeywordsChanged(const QString& before, const QString& after, int typedAt)
{
    const auto [head, beforeEnd, afterEnd] = ChangeOf(before, after);
    const auto check = [&](int b, int a) -> bool {
        return a == typedAt || before.at(b) == after.at(a) || !(before.at(b).isLower() && after.at(a).isUpper()) ||
               InListedKeyword(after, a);
    };
    for (int i = 0; head + i < beforeEnd && head + i < afterEnd &&
                    before.at(head + i).toCaseFolded() == after.at(head + i).toCaseFolded();
         ++i)
        if (!check(head + i, head + i))
            return ::testing::AssertionFailure() << "a letter of a word that is no keyword changed at " << head + i;
    for (int i = 1; beforeEnd - i >= head && afterEnd - i >= head &&
                    before.at(beforeEnd - i).toCaseFolded() == after.at(afterEnd - i).toCaseFolded();
         ++i)
        if (!check(beforeEnd - i, afterEnd - i))
            return ::testing::AssertionFailure() << "a letter of a word that is no keyword changed at " << afterEnd - i;
    return ::testing::AssertionSuccess();
}

// The characters typed since `at` still read as typed, but for keywords
// written as their list writes them.
::testing::AssertionResult TypedAsTyped(const QString& text, int at, std::string_view typed)
{
    for (size_t i = 0; i < typed.size(); ++i) {
        const int place = at + static_cast<int>(i);
        if (place >= text.size())
            return ::testing::AssertionFailure() << "the typed text is gone";
        const QChar shown = text.at(place);
        if (shown != QLatin1Char(typed[i]) && !InListedKeyword(text, place))
            return ::testing::AssertionFailure() << "typed \"" << typed.substr(0, i + 1) << "\" reads \""
                                                 << text.mid(at, static_cast<qsizetype>(i + 1)).toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}

// The lines (0-based) a change of the text touches: its first, and its last
// before and after it.
struct ChangedLines {
    int first;
    int lastBefore;
    int lastAfter;
};

std::optional<ChangedLines> LinesChanged(const QString& before, const QString& after)
{
    if (before == after)
        return std::nullopt;
    const TextChange change = ChangeOf(before, after);
    const auto lineOf = [](const QString& text, int at) {
        return static_cast<int>(QStringView(text).left(at).count(QLatin1Char('\n')));
    };
    return ChangedLines{lineOf(before, change.head), lineOf(before, change.beforeEnd), lineOf(after, change.afterEnd)};
}

// The lines that the keys of the newest undo step touched, as the keys made
// it: a key that changes lines apart from the step's begins a new one, one
// that changes lines of it (a typed run, the key that finishes a word) adds
// to it. Unknown after an undo or a redo.
class LastStepLines {
public:
    void Edited(const ChangedLines& c)
    {
        if (m_known && c.first <= m_last && c.lastBefore >= m_first) {
            m_first = std::min(m_first, c.first);
            m_last = m_last > c.lastBefore ? m_last + c.lastAfter - c.lastBefore : c.lastAfter;
        } else {
            m_first = c.first;
            m_last = c.lastAfter;
        }
        m_known = true;
    }
    void Forget() { m_known = false; }
    // Whether an undo that made this change kept to the step's lines.
    ::testing::AssertionResult Holds(const ChangedLines& c) const
    {
        if (!m_known || (c.first >= m_first && c.lastBefore <= m_last))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "one undo changed lines " << c.first + 1 << " to " << c.lastBefore + 1
                                             << ", the last step touched lines " << m_first + 1 << " to " << m_last + 1;
    }

private:
    bool m_known = false;
    int m_first = 0;
    int m_last = 0;
};

// The word the caret touches, as places in the whole text; empty when none.
Word CaretWordInText(const CViewLog& log)
{
    const SrcWordRun run = CaretWord(log);
    const QTextBlock block = log.textCursor().block();
    return {block.position() + run.start, block.position() + run.end, block.text().mid(run.start, run.end - run.start)};
}

// Whether the caret stands in the lines a change of the text touched, taken
// from where the change could have begun: a piece inserted into or taken out
// of a run of its own characters may have been any piece of the run.
::testing::AssertionResult CaretInChange(const QString& before, const CViewLog& log)
{
    const QString after = log.toPlainText();
    if (before == after)
        return ::testing::AssertionSuccess();
    const auto [head, beforeEnd, afterEnd] = ChangeOf(before, after);
    int from = head;
    if (beforeEnd == head) {
        for (int end = afterEnd; from > 0 && after.at(from - 1) == after.at(end - 1); --end)
            --from;
    } else if (afterEnd == head) {
        for (int end = beforeEnd; from > 0 && before.at(from - 1) == before.at(end - 1); --end)
            --from;
    }
    const auto lineOf = [&after](int at) {
        return static_cast<int>(QStringView(after).left(at).count(QLatin1Char('\n')));
    };
    const int line = log.textCursor().blockNumber();
    if (line >= lineOf(from) && line <= lineOf(afterEnd))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the caret is on line " << line + 1 << ", the change on lines "
                                         << lineOf(from) + 1 << " to " << lineOf(afterEnd) + 1;
}

struct EditKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;             // typed character by character instead, when set
    bool click;                   // a click at a random place instead, when set
    const char* pasted = nullptr; // put on the clipboard by another program first, when set
};

// A seeded run of a few thousand editing keys and clicks over the sample,
// the clipboard owned by nobody until the first copy or paste from another
// program.
TEST_F(SourceEditorSurvives, SeededRandomKeys)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    std::vector<EditKey> keys;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_PageUp, Qt::Key_PageDown})
        for (const Qt::KeyboardModifiers modifiers : {none, none, shift})
            keys.push_back({key, modifiers, nullptr, false});
    const EditKey edits[] = {
        {Qt::Key_Home, ctrl, nullptr, false},
        {Qt::Key_End, ctrl, nullptr, false},
        {Qt::Key_Insert, none, nullptr, false},
        {Qt::Key_Return, none, nullptr, false},
        {Qt::Key_Y, ctrl, nullptr, false},
        {Qt::Key_Z, ctrl | shift, nullptr, false},
        {Qt::Key_C, ctrl, nullptr, false},
        {Qt::Key_X, ctrl, nullptr, false},
        {Qt::Key_V, ctrl, nullptr, false},
        {Qt::Key_Insert, shift, nullptr, false},
        {Qt::Key_Left, ctrl, nullptr, false},
        {Qt::Key_Right, ctrl, nullptr, false},
        {Qt::Key_Left, ctrl | shift, nullptr, false},
        {Qt::Key_Right, ctrl | shift, nullptr, false},
        {Qt::Key_unknown, none, nullptr, true},
        {Qt::Key_Backspace, ctrl, nullptr, false},
        {Qt::Key_Delete, ctrl, nullptr, false},
        {Qt::Key_Z, ctrl, nullptr, false},
        {Qt::Key_Backspace, none, nullptr, false},
        {Qt::Key_Delete, none, nullptr, false},
    };
    // Undo and the deletions twice as often as the other edits.
    keys.insert(keys.end(), std::begin(edits), std::end(edits));
    keys.insert(keys.end(), std::end(edits) - 5, std::end(edits));
    for (const char* text : {"begin ", "word ", "var x, 1, word", "state ", "end", "bcd-1 ", "\"", "'", ",", " ", "a",
                             "7", "Andreas ", "Bitte ", "Endlage", "Ordner "})
        keys.push_back({Qt::Key_unknown, none, text, false});
    // A line from another program, whose keywords the paste finishes but the
    // one the caret ends in; as often as the deletions.
    for (int i = 0; i < 3; ++i)
        keys.push_back({Qt::Key_V, ctrl, nullptr, false, "begin state x end"});

    CViewLog& log = Log();
    const QLabel& status = *Frame().PaneLabel(0);
    GivenBack given;
    ASSERT_TRUE(EditorAgrees(log, status, given));
    TextsSeen seen(log);
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    int pressed = 0;
    LastStepLines lastStep;
    for (int step = 0; pressed < 3000; ++step) {
        const EditKey& key = keys[pick(random)];
        const std::string_view text = key.text != nullptr ? key.text : "";
        const int typedFrom = log.textCursor().selectionStart();
        for (size_t i = 0; i < std::max<size_t>(text.size(), 1); ++i, ++pressed) {
            const QString before = log.toPlainText();
            const Word caretWord = CaretWordInText(log);
            const bool stepToTake =
                key.modifiers == ctrl ? log.document()->isUndoAvailable() : log.document()->isRedoAvailable();
            if (key.text != nullptr) {
                QTest::keyClick(&log, text[i]);
            } else if (key.click) {
                const QRect area = log.viewport()->rect();
                const QPoint at(std::uniform_int_distribution<int>(0, area.width() - 1)(random),
                                std::uniform_int_distribution<int>(0, area.height() - 1)(random));
                QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, at);
            } else {
                if (key.pasted != nullptr)
                    QGuiApplication::clipboard()->setText(QString::fromLatin1(key.pasted));
                QTest::keyClick(&log, key.key, key.modifiers);
            }
            QApplication::processEvents();
            const std::string name = key.text != nullptr ? key.text
                                     : key.click         ? "a click"
                                                 : QKeySequence(key.key | key.modifiers).toString().toStdString();
            // An undo or redo puts back what was there.
            const bool putsBack = (key.modifiers == ctrl && (key.key == Qt::Key_Z || key.key == Qt::Key_Y)) ||
                                  (key.modifiers == (ctrl | shift) && key.key == Qt::Key_Z);
            given.Changed(before, log.toPlainText(), putsBack, caretWord);
            ASSERT_TRUE(EditorAgrees(log, status, given))
                << "after key " << pressed << " of step " << step << ": " << name;
            if (putsBack) {
                // Nothing rewrites what it gives back.
                if (key.key == Qt::Key_Z && stepToTake) {
                    ASSERT_TRUE(log.toPlainText() != before)
                        << "the text is as before, after key " << pressed << " of step " << step << ": " << name;
                }
                ASSERT_TRUE(seen.Seen(log.toPlainText()))
                    << "an undo or a redo shows a text never shown nor typed, after key " << pressed << " of step "
                    << step << ": " << name;
                ASSERT_TRUE(CaretInChange(before, log))
                    << "after key " << pressed << " of step " << step << ": " << name;
            }
            seen.Note();
            const int typedAt = key.text != nullptr ? log.textCursor().position() - 1 : -1;
            if (!putsBack) {
                ASSERT_TRUE(OnlyKeywordsChanged(before, log.toPlainText(), typedAt))
                    << "after key " << pressed << " of step " << step << ": " << name;
            }
            const std::optional<ChangedLines> changed = LinesChanged(before, log.toPlainText());
            if (putsBack) {
                if (changed && key.key == Qt::Key_Z && key.modifiers == ctrl) {
                    ASSERT_TRUE(lastStep.Holds(*changed)) << "after key " << pressed << " of step " << step;
                }
                lastStep.Forget();
            } else if (changed) {
                lastStep.Edited(*changed);
            }
            if (key.text != nullptr) {
                ASSERT_TRUE(TypedAsTyped(log.toPlainText(), typedFrom, text.substr(0, i + 1)))
                    << "after key " << pressed << " of step " << step;
            }
        }
    }
}

} // namespace

namespace {

// The Edit menu opened from the keyboard and by a click, with the editor
// focused: the menu bar takes the focus only when it is worked from the
// keyboard, and the menu offers the same either way.
class SourceEditKeyboardMenu : public SourceEditorSurvives {
protected:
    // The menu that holds "Einfügen", shown as a popup.
    QMenu* EditMenu()
    {
        for (QAction* title : Frame().menuBar()->actions())
            if (title->menu() != nullptr && title->menu()->actions().contains(Frame().Action(kCmdPaste)))
                return title->menu();
        return nullptr;
    }
    // The window active again after the boxes of the start, the editor
    // focused.
    void Focus()
    {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Log().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Log().hasFocus(); }));
    }
    bool Shown(QMenu* menu)
    {
        return QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; });
    }
    // Whether "Rückgängig", "Ausschneiden", "Kopieren" and "Einfügen" are
    // enabled while the menu is open.
    std::vector<bool> Offered()
    {
        std::vector<bool> enabled;
        for (const uint32_t id : {kCmdUndo, kCmdCut, kCmdCopy, kCmdPaste})
            enabled.push_back(Frame().Action(id)->isEnabled());
        return enabled;
    }
    // Escape closes the menu, and a second one leaves the menu bar.
    void Close(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        if (QWidget* focus = QApplication::focusWidget(); qobject_cast<QMenuBar*>(focus) != nullptr)
            QTest::keyClick(focus, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Log().hasFocus(); }));
    }
};

TEST_F(SourceEditKeyboardMenu, TheSameItemsFromTheKeyboardAndByAClick)
{
    QMenu* edit = EditMenu();
    ASSERT_NE(edit, nullptr);
    QMenuBar* bar = Frame().menuBar();
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "a word copied" : "nothing copied");
        if (copied)
            QGuiApplication::clipboard()->setText(QStringLiteral("Andreas"));
        else
            QGuiApplication::clipboard()->clear();
        Reload(5, 1);
        Focus();

        QTest::keyClick(&Log(), Qt::Key_B, Qt::AltModifier);
        ASSERT_TRUE(Shown(edit)) << "Alt+B opened no menu";
        const std::vector<bool> byKeyboard = Offered();
        Close(edit);

        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(Shown(edit)) << "the click opened no menu";
        const std::vector<bool> byClick = Offered();
        Close(edit);

        EXPECT_EQ(byKeyboard, byClick);
        EXPECT_EQ(byClick, std::vector<bool>(4, true)) << "the editor has the focus";
    }
}

TEST_F(SourceEditKeyboardMenu, AltBThenIPastes)
{
    QMenu* edit = EditMenu();
    ASSERT_NE(edit, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("Andreas "));
    Reload(5, 1);
    Focus();
    QTest::keyClick(&Log(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(Shown(edit));
    QTest::keyClick(edit, Qt::Key_I);
    QApplication::processEvents();
    EXPECT_EQ(Line(4), "Andreas ");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Log().hasFocus(); })) << "the menu bar gave the focus back";
    EXPECT_EQ(Status(), QStringLiteral("Line 5, Col 9"));
}

} // namespace
