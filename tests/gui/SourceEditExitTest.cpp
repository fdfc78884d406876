// Leaving the source editor as the user does, with the editor itself: a
// character the panel lacks never holds the window open and is refused only
// when the user asked for a save, and once the editor is left the status bar
// no longer shows its caret's place.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Answers the boxes as they show, in order, each with its button (Ok for a
// message), and any box after them with Yes or OK; keeps their texts. Any
// other modal dialog (a file dialog) is cancelled.
class ModalScript {
public:
    explicit ModalScript(std::deque<QMessageBox::StandardButton> buttons) : m_buttons(std::move(buttons))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                modal->close();
                return;
            }
            texts.push_back(box->text().toStdString());
            if (m_buttons.empty()) {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                yes != nullptr ? yes->click() : box->accept();
                return;
            }
            QAbstractButton* button = box->button(m_buttons.front());
            m_buttons.pop_front();
            if (button != nullptr)
                button->click();
            else
                ADD_FAILURE() << "no such button on: " << texts.back();
        });
        m_timer.start();
    }
    bool Done() const { return m_buttons.empty(); }

    std::vector<std::string> texts;

private:
    std::deque<QMessageBox::StandardButton> m_buttons;
    QTimer m_timer;
};

// The sample opened and saved once, so that the source editor opens without
// a question.
CMainFrame& StartOnSavedSample(FrameHarness& h)
{
    h.UseSampleAsLastProject();
    CMainFrame& frame = h.Start();
    ModalBoxAnswers answers;
    frame.Action(kCmdFileSave)->trigger();
    return frame;
}

// "Ω€x" at the start of line 1, the caret after it: Ω is in the panel's
// character set, € is not. "Beenden" and the window's close button ask
// first: "Nein" gives the text up and ends the program, "Abbrechen" stays in
// the editor as it was, and "Ja" shows the refusal naming line and column
// and stays, the caret before the €. The file is never touched.
TEST(SourceEditUnsavableText, BeendenAndTheCloseButtonWithTheEditor)
{
    struct Case {
        const char* name;
        bool byMenu;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"Beenden, Nein", true, QMessageBox::No},
        {"Beenden, Abbrechen", true, QMessageBox::Cancel},
        {"Beenden, Ja", true, QMessageBox::Yes},
        {"close button, Nein", false, QMessageBox::No},
        {"close button, Abbrechen", false, QMessageBox::Cancel},
        {"close button, Ja", false, QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHarness h;
        CMainFrame& frame = StartOnSavedSample(h);
        const std::string onDisk = h.home.Read("data/demo043.orv");
        frame.Action(kCmdPrjSource)->trigger();
        ASSERT_TRUE(frame.IsSourceEditMode());
        CViewLog& log = *frame.GetViewLog();
        QTextCursor start(log.document());
        start.insertText(QString::fromUtf8("\u03A9\u20ACx"));
        log.setTextCursor(start);
        ASSERT_EQ(frame.PaneLabel(0)->text(), QStringLiteral("Line 1, Col 4"));

        // The question, then for "Ja" the refusal, answered OK.
        ModalScript script({c.answer});
        if (c.byMenu)
            frame.Action(kCmdExit)->trigger();
        else
            frame.close();
        QApplication::processEvents();

        EXPECT_TRUE(script.Done());
        ASSERT_FALSE(script.texts.empty());
        EXPECT_NE(script.texts[0].find("am Projektsource speichern?"), std::string::npos) << script.texts[0];
        if (c.answer == QMessageBox::Yes) {
            EXPECT_EQ(script.texts.size(), 2u);
            const std::string refusal = script.texts.size() > 1 ? script.texts[1] : std::string();
            EXPECT_NE(refusal.find("Zeile 1, Spalte 2"), std::string::npos) << refusal;
        } else {
            EXPECT_EQ(script.texts.size(), 1u) << "no refusal without a save: " << script.texts.back();
        }
        const bool ends = c.answer == QMessageBox::No;
        EXPECT_EQ(frame.isVisible(), !ends);
        EXPECT_EQ(frame.IsSourceEditMode(), !ends);
        EXPECT_EQ(h.home.Read("data/demo043.orv"), onDisk);
        if (!ends) {
            EXPECT_TRUE(log.toPlainText().startsWith(QString::fromUtf8("\u03A9\u20ACx")));
            const bool refused = c.answer == QMessageBox::Yes;
            EXPECT_EQ(frame.PaneLabel(0)->text(),
                      refused ? QStringLiteral("Line 1, Col 2") : QStringLiteral("Line 1, Col 4"))
                << (refused ? "the caret is on the character" : "the caret is where it was");
        }
    }
}

// Status pane 0 after each way out of the editor, with the caret moved in it
// first: never the editor's place.
TEST(SourceEditLeavesTheStatusPane, NotTheCaretPlaceAfterEveryWayOut)
{
    struct Way {
        const char* name;
        uint32_t command;
        QMessageBox::StandardButton answer; // NoButton: nothing is asked
    };
    const Way ways[] = {
        {"Speichern", kCmdFileSave, QMessageBox::NoButton},
        {"Ja before Compilieren", kCmdCompile, QMessageBox::Yes},
        {"Nein before Compilieren", kCmdCompile, QMessageBox::No},
        // Its file dialog, cancelled, leaves the editor left all the same.
        {"Nein before Speichern unter", kCmdFileSaveAs, QMessageBox::No},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FrameHarness h;
        CMainFrame& frame = StartOnSavedSample(h);
        frame.Action(kCmdPrjSource)->trigger();
        ASSERT_TRUE(frame.IsSourceEditMode());
        CViewLog& log = *frame.GetViewLog();
        QTextCursor at(log.document()->findBlockByNumber(11));
        at.movePosition(QTextCursor::EndOfBlock);
        at.insertText(QStringLiteral(" "));
        log.setTextCursor(at);
        ASSERT_TRUE(frame.PaneLabel(0)->text().startsWith(QStringLiteral("Line 12, Col ")));

        std::unique_ptr<ModalScript> script;
        if (way.answer != QMessageBox::NoButton)
            script = std::make_unique<ModalScript>(std::deque<QMessageBox::StandardButton>{way.answer});
        frame.Action(way.command)->trigger();
        QApplication::processEvents();

        ASSERT_FALSE(frame.IsSourceEditMode());
        const QString pane = frame.PaneLabel(0)->text();
        EXPECT_FALSE(pane.startsWith(QStringLiteral("Line "))) << pane.toStdString();
        EXPECT_FALSE(pane.isEmpty());
    }
}

} // namespace
