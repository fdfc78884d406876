// No command that ends, empties or replaces the project loses an edit: the
// save question stops it on "Abbrechen" or a failed save, and the project's
// file holds what the answer said, byte for byte.
#include "model/core/CatalogueIds.h"
#include "platform/FileReplace.h"
#include "support/FileSizeCap.h"
#include "workspace/frame/FrameCoreKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orv {
namespace {

enum class Command { Quit };
enum class Answer { YesSaved, YesFails, No, Cancel };

const char* NameOf(Command command)
{
    switch (command) {
    case Command::Quit: return "quit";
    }
    return "?";
}

const char* NameOf(Answer answer)
{
    switch (answer) {
    case Answer::YesSaved: return "Yes";
    case Answer::YesFails: return "Yes, the save fails";
    case Answer::No: return "No";
    case Answer::Cancel: return "Abbrechen";
    }
    return "?";
}

// One row's frame, on a program directory of its own.
class GuardRow : public FrameCoreKit {
public:
    // The sample opened and saved; on disk then a text of its own, so that
    // a save shows in the file's bytes.
    void OpenChangedSample()
    {
        m_path = StartWithSample();
        m_saved = OnDisk();
        m_onDisk = m_saved;
        m_onDisk.replace(m_onDisk.find("Beispiel"), 8, "Vorher");
        WriteFileReplacing(m_path, m_onDisk);
        MarkChanged();
    }
    void Script(Answer answer)
    {
        const int id = static_cast<int>(msg::kSollZuerstGespeichertWerden);
        if (answer == Answer::Cancel)
            ui.CancelQuestion(id);
        else
            ui.AnswerQuestion(id, answer != Answer::No);
    }
    // Runs the command; true when it went on.
    bool Run(Command command)
    {
        switch (command) {
        case Command::Quit: return core.Close();
        }
        return false;
    }
    std::string OnDisk() const
    {
        std::string bytes;
        ReadWholeFile(m_path, bytes);
        return bytes;
    }

    std::string m_path;
    std::string m_saved;
    std::string m_onDisk;
};

// The project changed in memory; the question at quit offers "Abbrechen".
TEST(SaveGuards, ChangedProject)
{
    struct Case {
        Command command;
        Answer answer;
        bool goesOn;
        bool written;
    };
    const Case cases[] = {
        {Command::Quit, Answer::YesSaved, true, true},
        {Command::Quit, Answer::YesFails, false, false},
        {Command::Quit, Answer::No, true, false},
        {Command::Quit, Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.command)) + ", " + NameOf(c.answer));
        GuardRow row;
        row.OpenChangedSample();
        row.Script(c.answer);
        bool wentOn = false;
        {
            std::optional<FileSizeCap> cap;
            if (c.answer == Answer::YesFails)
                cap.emplace(16);
            wentOn = row.Run(c.command);
        }
        EXPECT_EQ(wentOn, c.goesOn);
        EXPECT_EQ(row.OnDisk(), c.written ? row.m_saved : row.m_onDisk);
        if (!c.goesOn) {
            EXPECT_EQ(row.frame.GetPrjPath(), row.m_path);
            EXPECT_NE(row.core.GetPrjMgr()->GetPrjData()->GetModCount(), 0u) << "still marked changed";
        }
        if (c.answer == Answer::YesFails) {
            EXPECT_EQ(row.ui.CallsOf(UiCall::Kind::Box).size(), 1u) << "the failed save said why";
        }
    }
}

} // namespace
} // namespace orv
