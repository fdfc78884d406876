// The source editor in the frame on the sample, typed into key by key: what
// the user types stays as typed, except a whole keyword once its word is
// finished, and the file holds the finished words.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStringList>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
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
        // The rewrite goes into the undo step of the typing before it: one
        // undo takes back the word and the key that finished it, and never
        // shows the word unfinished.
        {"one undo takes back the blank and its rewrite",
         5,
         1,
         {Type("begin "), Key(Qt::Key_Z, Qt::ControlModifier), ShowsTheSample(sample)}},
        {"one undo takes back a word finished by Down",
         5,
         1,
         {Type("state"), Key(Qt::Key_Down), Key(Qt::Key_Z, Qt::ControlModifier), ShowsTheSample(sample)}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordsFrame f;
        ASSERT_TRUE(f.Frame().IsSourceEditMode());
        sample = f.Log().toPlainText();
        f.Log().LoadSource(f.h.home.Read("data/demo043.orv"), c.line, c.column);
        f.Log().setFocus();
        for (const Act& act : c.acts) {
            act(f);
            QApplication::processEvents();
        }
    }
}

} // namespace
