// "Beenden" and the window's close button end the program only once the
// changed project, or the text typed into the source editor, was saved or
// knowingly given up: "Abbrechen" and a save that failed keep the window open
// with the project and the editor as they were.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"

#include "model/project/PrjData.h"
#include "support/FileSizeCap.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>

using namespace orv;

namespace {

// Both Yes answers click Yes; YesFails also holds a FileSizeCap, so the save that follows fails.
enum class Answer { YesSaved, YesFails, No, Cancel };
// Changed marks the project through its mod count; SourceEdits types text into the source editor.
enum class State { Changed, SourceEdits };

// Clicks the button on the question when it shows.
void AnswerNextQuestion(QMessageBox::StandardButton button)
{
    // Handles only the next modal widget, and fails if it is no QMessageBox or lacks the button.
    OnNextModal([button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(button), nullptr) << box->text().toStdString();
        box->button(button)->click();
    });
}

TEST(SaveGuards, QuitAndWindowClose)
{
    struct Case {
        const char* name;
        State state;
        bool byMenu; // "Beenden", else the window's close button
        Answer answer;
        // ends means the window is hidden afterwards; written means the file on disk differs from
        // onDisk.
        bool ends;
        bool written;
    };
    const Case cases[] = {
        {"changed, Beenden, Yes", State::Changed, true, Answer::YesSaved, true, true},
        {"changed, Beenden, Yes, the save fails", State::Changed, true, Answer::YesFails, false, false},
        {"changed, Beenden, No", State::Changed, true, Answer::No, true, false},
        {"changed, Beenden, Abbrechen", State::Changed, true, Answer::Cancel, false, false},
        {"changed, close button, Yes, the save fails", State::Changed, false, Answer::YesFails, false, false},
        {"changed, close button, Abbrechen", State::Changed, false, Answer::Cancel, false, false},
        {"changed, close button, No", State::Changed, false, Answer::No, true, false},
        {"typed, Beenden, Yes", State::SourceEdits, true, Answer::YesSaved, true, true},
        {"typed, Beenden, Yes, the save fails", State::SourceEdits, true, Answer::YesFails, false, false},
        {"typed, close button, No", State::SourceEdits, false, Answer::No, true, false},
        {"typed, close button, Abbrechen", State::SourceEdits, false, Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHarness h;
        const std::string sample = h.UseSampleAsLastProject();
        CMainFrame& frame = h.Start();
        ASSERT_EQ(frame.GetPrjPath(), sample);
        // For Changed, this marker replaces the file, so any save shows as a difference.
        std::string onDisk = "nur auf der Platte\r\n";
        if (c.state == State::Changed) {
            h.home.Write("data/demo043.orv", onDisk);
            // A nonzero mod count marks the project changed without touching its data.
            frame.Core().GetPrjMgr()->GetPrjData()->SetModCount(1);
        } else {
            // The sample's driver file is written first, so that only the
            // typed text is unsaved.
            frame.Action(kCmdFileSave)->trigger();
            // The baseline is taken after the save, so only a save of the typed text can change
            // it.
            onDisk = h.home.Read("data/demo043.orv");
            frame.Action(kCmdPrjSource)->trigger();
            ASSERT_TRUE(frame.IsSourceEditMode());
            frame.GetViewLog()->textCursor().insertText(QStringLiteral("; getippt\n"));
        }

        // Emplaced for both Yes answers: it answers every box Yes and keeps their texts.
        std::optional<ModalBoxAnswers> yes;
        std::optional<FileSizeCap> cap;
        if (c.answer == Answer::YesSaved || c.answer == Answer::YesFails)
            yes.emplace();
        if (c.answer == Answer::YesFails)
            cap.emplace(16);
        if (c.answer == Answer::No)
            AnswerNextQuestion(QMessageBox::No);
        if (c.answer == Answer::Cancel)
            AnswerNextQuestion(QMessageBox::Cancel);
        if (c.byMenu)
            frame.Action(kCmdExit)->trigger();
        else
            frame.close();
        // The quit question, any save and the close all run inside this event processing.
        QApplication::processEvents();
        cap.reset();

        EXPECT_EQ(frame.isVisible(), !c.ends);
        const std::string bytes = h.home.Read("data/demo043.orv");
        EXPECT_EQ(bytes != onDisk, c.written);
        if (c.written && c.state == State::SourceEdits) {
            // The typed "\n" is saved as "\r\n".
            EXPECT_NE(bytes.find("; getippt\r\n"), std::string::npos);
        }
        if (!c.ends) {
            EXPECT_EQ(frame.GetPrjPath(), sample);
            EXPECT_EQ(frame.IsSourceEditMode(), c.state == State::SourceEdits) << "the editor keeps its text";
            if (c.state == State::Changed) {
                EXPECT_NE(frame.Core().GetPrjMgr()->GetPrjData()->GetModCount(), 0u) << "still marked changed";
            }
            // Saving stays enabled, since what was unsaved still is.
            EXPECT_TRUE(frame.Action(kCmdFileSave)->isEnabled());
        }
        if (c.answer == Answer::YesFails) {
            // The question and one box after it; the question's wording depends on what was
            // unsaved.
            ASSERT_EQ(yes->texts.size(), 2u);
            EXPECT_NE(yes->texts[0].find(c.state == State::Changed ? "Soll zuerst gespeichert werden"
                                                                   : "am Projektsource speichern"),
                      std::string::npos);
        }
    }
}

} // namespace
