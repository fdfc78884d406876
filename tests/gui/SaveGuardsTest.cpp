// "Beenden" and the window's close button end the program only once the
// changed project was saved or knowingly given up: "Abbrechen" and a save
// that failed keep the window open with the project as it was.
#include "GuiTestSupport.h"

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

enum class Answer { YesSaved, YesFails, No, Cancel };

// Clicks the button on the question when it shows.
void AnswerNextQuestion(QMessageBox::StandardButton button)
{
    OnNextModal([button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(button), nullptr) << box->text().toStdString();
        box->button(button)->click();
    });
}

TEST(SaveGuards, QuitAndWindowCloseWithAChangedProject)
{
    struct Case {
        const char* name;
        bool byMenu;  // "Beenden", else the window's close button
        Answer answer;
        bool ends;
        bool written;
    };
    const Case cases[] = {
        {"Beenden, Yes", true, Answer::YesSaved, true, true},
        {"Beenden, Yes, the save fails", true, Answer::YesFails, false, false},
        {"Beenden, No", true, Answer::No, true, false},
        {"Beenden, Abbrechen", true, Answer::Cancel, false, false},
        {"close button, Yes, the save fails", false, Answer::YesFails, false, false},
        {"close button, Abbrechen", false, Answer::Cancel, false, false},
        {"close button, No", false, Answer::No, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHarness h;
        const std::string sample = h.UseSampleAsLastProject();
        CMainFrame& frame = h.Start();
        ASSERT_EQ(frame.GetPrjPath(), sample);
        const std::string onDisk = "nur auf der Platte\r\n";
        h.home.Write("data/demo043.orv", onDisk);
        frame.Core().GetPrjMgr()->GetPrjData()->SetModCount(1);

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
        QApplication::processEvents();
        cap.reset();

        EXPECT_EQ(frame.isVisible(), !c.ends);
        const std::string bytes = h.home.Read("data/demo043.orv");
        EXPECT_EQ(bytes != onDisk, c.written);
        if (!c.ends) {
            EXPECT_EQ(frame.GetPrjPath(), sample);
            EXPECT_NE(frame.Core().GetPrjMgr()->GetPrjData()->GetModCount(), 0u) << "still marked changed";
            EXPECT_TRUE(frame.Action(kCmdFileSave)->isEnabled());
        }
        if (c.answer == Answer::YesFails) {
            ASSERT_EQ(yes->texts.size(), 2u);
            EXPECT_NE(yes->texts[0].find("Soll zuerst gespeichert werden"), std::string::npos);
        }
    }
}

} // namespace
