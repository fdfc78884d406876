// The source editor in the frame on the sample, typed into key by key: what
// the user types stays as typed, except a whole keyword once its word is
// finished, and the file holds the finished words.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace orv;

namespace {

// The sample opened and saved once, so that the source editor opens without
// a question, in the active window; the editor shows its source.
class WordsFrame {
public:
    WordsFrame()
    {
        h.UseSampleAsLastProject();
        CMainFrame& frame = h.Start();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        ModalBoxAnswers answers;
        frame.Action(kCmdFileSave)->trigger();
        frame.Action(kCmdPrjSource)->trigger();
        EXPECT_TRUE(frame.IsSourceEditMode());
    }

    CMainFrame& Frame() { return h.Frame(); }
    CViewLog& Log() { return *h.Frame().GetViewLog(); }
    // A 1-based line of the editor, or of the file as saved.
    std::string Shown(int line) { return Log().document()->findBlockByNumber(line - 1).text().toStdString(); }
    std::string Saved(int line)
    {
        const QStringList lines = QString::fromStdString(h.home.Read("data/demo043.orv")).split(QStringLiteral("\r\n"));
        return lines.value(line - 1).toStdString();
    }

    FrameHarness h;
    // The text as it stood at a moment the row names.
    QString remembered;
    // The vertical scroll bar's value at such a moment.
    int view = 0;
};

using Act = std::function<void(WordsFrame&)>;

Act Type(const char* text)
{
    return [text](WordsFrame& f) {
        for (const char* c = text; *c != '\0'; ++c)
            QTest::keyClick(&f.Log(), *c);
    };
}

// Text beyond ASCII, as UTF-8, one key a character.
Act TypeUtf8(const char* text)
{
    return [text](WordsFrame& f) {
        // QTest knows only ASCII keys; Qt's key codes of Latin-1 letters are
        // their upper-case code points.
        for (const QChar c : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, &f.Log(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    };
}

Act Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](WordsFrame& f) { QTest::keyClick(&f.Log(), key, modifiers); };
}

// A click at the start of another line (1-based), which is in view.
Act Click(int line)
{
    return [line](WordsFrame& f) {
        CViewLog& log = f.Log();
        const QPoint at = log.cursorRect(QTextCursor(log.document()->findBlockByNumber(line - 1))).center();
        QTest::mouseClick(log.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
}

Act Paste(const char* text)
{
    return [text](WordsFrame& f) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(&f.Log(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
}

// Ctrl+S; the reload after it asks nothing.
Act Save()
{
    return [](WordsFrame& f) {
        ModalBoxAnswers answers;
        QTest::keyClick(&f.Log(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(f.Frame().IsSourceEditMode()) << "the save left the editor";
        EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    };
}

Act Shows(int line, const char* text)
{
    return [line, text](WordsFrame& f) { EXPECT_EQ(f.Shown(line), text) << "line " << line; };
}

Act Holds(int line, const char* text)
{
    return [line, text](WordsFrame& f) { EXPECT_EQ(f.Saved(line), text) << "line " << line << " of the file"; };
}

// The editor holds the sample as loaded.
Act ShowsTheSample(const QString& sample)
{
    return [&sample](WordsFrame& f) { EXPECT_TRUE(f.Log().toPlainText() == sample) << "line 5 reads " << f.Shown(5); };
}

constexpr int kEnd = 1000; // a column past the end of any line: its end

struct WordsCase {
    const char* name;
    int line;
    int column;
    std::vector<Act> acts;
};

// The sample loaded again with the caret at the case's place, then the
// case's acts, each followed by the events it leaves.
void Play(WordsFrame& f, const WordsCase& c)
{
    f.Log().LoadSource(f.h.home.Read("data/demo043.orv"), c.line, c.column);
    f.Log().setFocus();
    for (const Act& act : c.acts) {
        act(f);
        QApplication::processEvents();
    }
}

TEST(SourceEditRewritesFinishedWords, TypedKeyByKey)
{
    // Line 2 "Firma: ORVtool Beispiel", 3 "Projekt: Demo 043 - Pumpenstation"
    // (free text of the description), 5 empty, 34 "VAR, Motor ...".
    QString sample;
    const WordsCase cases[] = {
        {"German words that begin with keywords",
         2,
         kEnd,
         {Type(" Andreas Textilwerk Ende Info, Bitte Ordner"),
          Shows(2, "Firma: ORVtool Beispiel Andreas Textilwerk Ende INFO, Bitte Ordner"), Save(),
          Holds(2, "Firma: ORVtool Beispiel Andreas Textilwerk Ende INFO, Bitte Ordner")}},
        {"a German word with an umlaut after a keyword's letters",
         2,
         kEnd,
         {TypeUtf8(" End\u00FCberwachung Text\u00E4nderung "),
          Shows(2, "Firma: ORVtool Beispiel End\u00FCberwachung Text\u00E4nderung "), Key(Qt::Key_Down),
          Shows(2, "Firma: ORVtool Beispiel End\u00FCberwachung Text\u00E4nderung ")}},
        {"a blank finishes a keyword", 5, 1, {Type("begin "), Shows(5, "BEGIN ")}},
        {"Return finishes it", 5, 1, {Type("word"), Key(Qt::Key_Return), Shows(5, "WORD"), Shows(6, "")}},
        {"Down finishes it", 5, 1, {Type("state"), Shows(5, "state"), Key(Qt::Key_Down), Shows(5, "STATE")}},
        {"a click on another line finishes it", 5, 1, {Type("state"), Click(4), Shows(5, "STATE")}},
        {"the save finishes the word at the caret",
         3,
         kEnd,
         {Type(" end"), Shows(3, "Projekt: Demo 043 - Pumpenstation end"), Save(),
          Holds(3, "Projekt: Demo 043 - Pumpenstation END")}},
        {"Return inside a word leaves its second half as it was",
         34,
         9,
         {Key(Qt::Key_Return), Shows(34, "VAR, Mot"), Shows(35, "or           ,  38, ACTUAL     , BIT   ,  0"),
          Key(Qt::Key_Backspace), Shows(34, "VAR, Motor           ,  38, ACTUAL     , BIT   ,  0")}},
        {"BackSpace makes a keyword of two words, finished when the caret leaves",
         5,
         1,
         {Type("x bi t"), Key(Qt::Key_Left), Key(Qt::Key_Backspace), Shows(5, "x bit"), Key(Qt::Key_End),
          Shows(5, "x bit"), Key(Qt::Key_Up), Shows(5, "x BIT")}},
        {"the name after VAR keeps its case",
         5,
         1,
         {Type("VAR, Charge"), Key(Qt::Key_Return), Shows(5, "VAR, Charge")}},
        {"a keyword in a string", 5, 1, {Type("\"and\" "), Shows(5, "\"and\" ")}},
        {"a keyword in a comment", 5, 1, {Type("' and "), Key(Qt::Key_Down), Shows(5, "' and ")}},
        {"a paste finishes its words but the one the caret ends in",
         5,
         1,
         {Paste("begin state"), Shows(5, "BEGIN state"), Key(Qt::Key_Down), Shows(5, "BEGIN STATE")}},
        // The rewrite is an undo step of its own after the typing: one undo
        // gives the word back as typed, the next takes back the typing.
        {"one undo gives back the word as typed, the next the typing",
         5,
         1,
         {Type("begin "), Key(Qt::Key_Z, Qt::ControlModifier), Shows(5, "begin "), Key(Qt::Key_Z, Qt::ControlModifier),
          ShowsTheSample(sample)}},
        {"one undo gives back a word finished by Down",
         5,
         1,
         {Type("state"), Key(Qt::Key_Down), Key(Qt::Key_Z, Qt::ControlModifier), Shows(5, "state"),
          Key(Qt::Key_Z, Qt::ControlModifier), ShowsTheSample(sample)}},
        // The reader takes a keyword only as the table writes it: saved as
        // shown, the source would stop its own reload with a syntax error.
        {"a word given back is saved as the reader reads it",
         68,
         8,
         {Key(Qt::Key_Backspace), Key(Qt::Key_Backspace), Key(Qt::Key_Backspace), Key(Qt::Key_Backspace),
          Key(Qt::Key_Backspace), Key(Qt::Key_Backspace), Key(Qt::Key_Backspace), Type("softkey"), Key(Qt::Key_Down),
          Shows(68, "SOFTKEY,   0"), Key(Qt::Key_Z, Qt::ControlModifier), Shows(68, "softkey,   0"), Save(),
          Holds(68, "SOFTKEY,   0")}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordsFrame f;
        ASSERT_TRUE(f.Frame().IsSourceEditMode());
        sample = f.Log().toPlainText();
        Play(f, c);
    }
}

// "Alle ersetzen" from the frame's replace command, as the user fills the
// dialog; the count it reports is answered, then the dialog is closed.
Act ReplaceAll(const char* find, const char* with)
{
    return [find, with](WordsFrame& f) {
        ModalBoxAnswers answers;
        bool replaced = false;
        OnNextModal([&](QWidget* dialog) {
            const auto control = [dialog](int id) {
                return dialog->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
            };
            for (const auto& [id, text] : {std::pair{1927, find}, std::pair{1928, with}}) {
                QLineEdit* edit = qobject_cast<QComboBox*>(control(id))->lineEdit();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            QTest::mouseClick(qobject_cast<QAbstractButton*>(control(4)), Qt::LeftButton);
            replaced = true;
            QTest::mouseClick(qobject_cast<QAbstractButton*>(control(2)), Qt::LeftButton);
        });
        f.Frame().Action(kCmdReplace)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(replaced);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "2 Ersetzungen");
        f.Log().setFocus();
    };
}

// Ctrl+S on a text with a character the panel lacks: refused with its place,
// the caret put before it, the editor kept.
Act RefusedSave(const char* place)
{
    return [place](WordsFrame& f) {
        ModalBoxAnswers answers;
        QTest::keyClick(&f.Log(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(f.Frame().IsSourceEditMode());
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_NE(answers.texts[0].find(place), std::string::npos) << answers.texts[0];
    };
}

Act Remember()
{
    return [](WordsFrame& f) { f.remembered = f.Log().toPlainText(); };
}

// The remembered text, with a 1-based line replaced when one is given.
Act ShowsRemembered(int line = 0, const char* text = nullptr)
{
    return [line, text](WordsFrame& f) {
        QStringList expected = f.remembered.split(QLatin1Char('\n'));
        if (line > 0)
            expected[line - 1] = QString::fromUtf8(text);
        const QStringList shown = f.Log().toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(shown.size(), expected.size()) << "lines";
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    };
}

// Edits on lines 5 and 6 first, each finished by Down, as a user makes them
// before the step that one Ctrl+Z is to take back.
std::vector<Act> EarlierEdits(std::vector<Act> then)
{
    std::vector<Act> acts = {Type("xyz"), Key(Qt::Key_Down), Key(Qt::Key_Home), Type("abc"), Key(Qt::Key_Down)};
    acts.insert(acts.end(), then.begin(), then.end());
    return acts;
}

TEST(SourceEditUndoTakesItsOwnStep, EarlierEditsStay)
{
    // Lines 5, 6 and 8 are empty; lines 68 and 73 are "SOFTKEY,   0" and
    // "SOFTKEY,   1", the only ones that name it below the caret, where the
    // replacement begins its search. Each rewrite is a step of its own, taken
    // back before the edit that finished its word.
    const Act undo = Key(Qt::Key_Z, Qt::ControlModifier);
    const WordsCase cases[] = {
        {"a paste leaves end waiting, a click finishes it", 5, 1,
         EarlierEdits({Key(Qt::Key_Down), Remember(), Paste("begin end"), Shows(8, "BEGIN end"), Click(2),
                       Shows(8, "BEGIN END"), undo, Shows(8, "BEGIN end"), undo, Shows(8, "begin end"), undo,
                       ShowsRemembered()})},
        {"a paste leaves end waiting, Down finishes it", 5, 1,
         EarlierEdits({Key(Qt::Key_Down), Remember(), Paste("begin end"), Key(Qt::Key_Down), Shows(8, "BEGIN END"),
                       undo, Shows(8, "BEGIN end"), undo, Shows(8, "begin end"), undo, ShowsRemembered()})},
        {"a replacement leaves end waiting, a click finishes it", 5, 1,
         EarlierEdits({Remember(), ReplaceAll("SOFTKEY", "end"), Shows(68, "END,   0"), Shows(73, "end,   1"), Click(2),
                       Shows(73, "END,   1"), undo, Shows(73, "end,   1"), Shows(68, "END,   0"), undo,
                       Shows(68, "end,   0"), undo, ShowsRemembered()})},
        {"a replacement leaves end waiting, Down finishes it", 5, 1,
         EarlierEdits({Remember(), ReplaceAll("SOFTKEY", "end"), Key(Qt::Key_Down), Shows(73, "END,   1"), undo,
                       Shows(73, "end,   1"), undo, Shows(68, "end,   0"), undo, ShowsRemembered()})},
        {"a refused save finishes the pasted end", 5, 1,
         EarlierEdits({Key(Qt::Key_Down), Remember(), Paste("\u20AC begin end"), Shows(8, "\u20AC BEGIN end"),
                       RefusedSave("Zeile 8, Spalte 1"), Click(2), Shows(8, "\u20AC BEGIN END"), undo,
                       Shows(8, "\u20AC BEGIN end"), undo, Shows(8, "\u20AC begin end"), undo, ShowsRemembered()})},
        // The typed end waits at the caret when the replacement comes: its
        // typing is an earlier edit, finished with the replacement's words.
        {"a replacement while a typed end waits elsewhere",
         5,
         1,
         {Type("end"), Remember(), ReplaceAll("SOFTKEY", "end"), Shows(5, "END"), Click(2), Shows(73, "END,   1"), undo,
          Shows(73, "end,   1"), Shows(5, "END"), undo, Shows(5, "end"), Shows(68, "end,   0"), undo,
          ShowsRemembered()}},
        {"a typed keyword after earlier edits", 5, 1,
         EarlierEdits({Key(Qt::Key_Down), Remember(), Type("begin "), Shows(8, "BEGIN "), undo, Shows(8, "begin "),
                       undo, ShowsRemembered()})},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordsFrame f;
        ASSERT_TRUE(f.Frame().IsSourceEditMode());
        Play(f, c);
    }
}

} // namespace

namespace {

// The view's place, kept, and checked to be where it was.
Act MarkView()
{
    return [](WordsFrame& f) { f.view = f.Log().verticalScrollBar()->value(); };
}

Act ViewStays()
{
    return [](WordsFrame& f) { EXPECT_EQ(f.Log().verticalScrollBar()->value(), f.view) << "the view moved"; };
}

// One step of a row: what the user does, then the lines (1-based) it names
// as they must read, and the caret's 1-based line and column (unchecked on a
// line 0).
struct Step {
    Act act;
    std::vector<std::pair<int, const char*>> lines;
    int caretLine;
    int caretColumn;
    bool putsBack = false; // an undo or a redo
};

Step Do(Act act, std::vector<std::pair<int, const char*>> lines, int caretLine, int caretColumn)
{
    return {std::move(act), std::move(lines), caretLine, caretColumn};
}

Step Undo(std::vector<std::pair<int, const char*>> lines, int caretLine, int caretColumn)
{
    return {Key(Qt::Key_Z, Qt::ControlModifier), std::move(lines), caretLine, caretColumn, true};
}

Step Redo(std::vector<std::pair<int, const char*>> lines, int caretLine, int caretColumn)
{
    return {Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), std::move(lines), caretLine, caretColumn, true};
}

struct StepCase {
    const char* name;
    int line;
    int column;
    std::vector<Step> steps;
};

TEST(SourceEditRewriteIsItsOwnStep, KeyByKey)
{
    // Lines 5 and 120 of the sample are empty, so is 37, below which only
    // lines 68 "SOFTKEY,   0" and 73 "SOFTKEY,   1" name it; 141 is the last.
    const StepCase cases[] = {
        {"a blank finishes begin",
         5,
         1,
         {Do(Type("begin "), {{5, "BEGIN "}}, 5, 7), Undo({{5, "begin "}}, 5, 7), Undo({{5, ""}}, 5, 1),
          Redo({{5, "begin "}}, 5, 7), Redo({{5, "BEGIN "}}, 5, 7)}},
        {"a paste of begin end finished by a click",
         5,
         1,
         {Do(Paste("begin end"), {{5, "BEGIN end"}}, 5, 10), Do(Click(2), {{5, "BEGIN END"}}, 2, 1),
          Undo({{5, "BEGIN end"}}, 5, 10), Undo({{5, "begin end"}}, 5, 10), Undo({{5, ""}}, 5, 1)}},
        {"a replacement while a typed end waits",
         37,
         1,
         {Do(Type("end"), {{37, "end"}}, 37, 4),
          Do(ReplaceAll("SOFTKEY", "xyz"), {{37, "END"}, {68, "xyz,   0"}, {73, "xyz,   1"}}, 73, 4),
          Undo({{37, "end"}, {68, "xyz,   0"}, {73, "xyz,   1"}}, 37, 4),
          Undo({{37, "end"}, {68, "SOFTKEY,   0"}, {73, "SOFTKEY,   1"}}, 73, 8), Undo({{37, ""}}, 37, 1)}},
        {"a waiting end joined to the next word and given back",
         5,
         1,
         {Do(Key(Qt::Key_End, Qt::ControlModifier), {}, 141, 1), Do(Key(Qt::Key_Return), {{142, ""}}, 142, 1),
          Do(Type("\"Hand\""), {{142, "\"Hand\""}}, 142, 7), Do(Key(Qt::Key_Home), {}, 142, 1),
          Do(Type("end"), {{142, "end\"Hand\""}}, 142, 4),
          Do(Key(Qt::Key_Delete, Qt::ControlModifier), {{142, "endHand\""}}, 142, 4),
          Undo({{142, "end\"Hand\""}}, 142, 5), Redo({{142, "endHand\""}}, 142, 4),
          Undo({{142, "end\"Hand\""}}, 142, 5), Undo({{142, "\"Hand\""}}, 142, 1)}},
        {"BackSpace back over a rewritten word",
         5,
         1,
         {Do(Type("state\""), {{5, "STATE\""}}, 5, 7), Do(Key(Qt::Key_Backspace), {{5, "STATE"}}, 5, 6),
          Do(Key(Qt::Key_Backspace), {{5, "STAT"}}, 5, 5), Do(Key(Qt::Key_Backspace), {{5, "STA"}}, 5, 4),
          Undo({{5, "STATE\""}}, 5, 7), Undo({{5, "state\""}}, 5, 7)}},
        {"a word given back stays when the caret leaves it",
         5,
         1,
         {Do(Type("begin "), {{5, "BEGIN "}}, 5, 7), Undo({{5, "begin "}}, 5, 7), Do(Click(2), {{5, "begin "}}, 2, 1),
          Do(Key(Qt::Key_Down), {{5, "begin "}}, 3, 1)}},
        {"a word given back is rewritten once edited and finished again",
         5,
         1,
         {Do(Type("begin "), {{5, "BEGIN "}}, 5, 7), Undo({{5, "begin "}}, 5, 7), Do(Type("x"), {{5, "begin x"}}, 5, 8),
          Do(Key(Qt::Key_Home), {{5, "begin x"}}, 5, 1), Do(Key(Qt::Key_Right), {}, 5, 2),
          Do(Key(Qt::Key_Delete), {{5, "bgin x"}}, 5, 2), Do(Type("e"), {{5, "begin x"}}, 5, 3),
          Do(Key(Qt::Key_End), {{5, "BEGIN x"}}, 5, 8), Undo({{5, "begin x"}}, 5, 8)}},
        {"a rewrite far down taken back",
         120,
         1,
         {Do(Type("end "), {{120, "END "}}, 120, 5), Do(MarkView(), {}, 0, 0), Undo({{120, "end "}}, 120, 5),
          Do(ViewStays(), {}, 0, 0), Undo({{120, ""}}, 120, 1), Do(ViewStays(), {}, 0, 0)}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordsFrame f;
        ASSERT_TRUE(f.Frame().IsSourceEditMode());
        f.Log().LoadSource(f.h.home.Read("data/demo043.orv"), c.line, c.column);
        f.Log().setFocus();
        QApplication::processEvents();
        TextsSeen seen(f.Log());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& s = c.steps[i];
            s.act(f);
            QApplication::processEvents();
            for (const auto& [line, text] : s.lines)
                EXPECT_EQ(f.Shown(line), text) << "line " << line;
            const QTextCursor caret = f.Log().textCursor();
            if (s.caretLine > 0) {
                EXPECT_EQ(caret.blockNumber() + 1, s.caretLine) << "caret's line";
                EXPECT_EQ(caret.positionInBlock() + 1, s.caretColumn) << "caret's column";
            }
            if (s.putsBack) {
                EXPECT_TRUE(seen.Seen(f.Log().toPlainText())) << "a text never shown nor typed";
            }
            seen.Note();
        }
    }
}

} // namespace
