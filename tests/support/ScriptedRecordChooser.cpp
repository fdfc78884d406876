// The scripted record chooser: opens the form as the window would and
// answers from the script.
#include "support/ScriptedRecordChooser.h"

#include <gtest/gtest.h>

namespace orv {

ScriptedRecordChooser::ScriptedRecordChooser() : m_registration(*this) {}

ScriptedRecordChooser::~ScriptedRecordChooser()
{
    // Leftover answers mean the code under test asked fewer times than scripted. This is reported
    // as a non-fatal failure when the chooser goes.
    if (!m_script.empty())
        ADD_FAILURE() << m_script.size() << " scripted record choice(s) never used";
}

void ScriptedRecordChooser::Choose(int record, bool tickBox)
{
    m_script.push_back({record, tickBox});
}

void ScriptedRecordChooser::Cancel()
{
    // A cancel is stored as record 0, and Run takes record 0 to mean "return false without
    // choosing".
    m_script.push_back({0, false});
}

bool ScriptedRecordChooser::Run()
{
    m_form.Open();
    // The form's state is captured right after Open, before any answer is applied. A test can
    // therefore check what was offered even on an unscripted run. All kMaxRecords items are read
    // whatever the count.
    Shown shown{m_form.GetMode(), m_form.GetCount(), m_form.IsRecipeBoxVisible(), {}};
    for (int i = 0; i < CRecordSelForm::kMaxRecords; ++i)
        shown.items.push_back(m_form.GetItem(i));
    m_runs.push_back(shown);
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected record choice";
        return false;
    }
    const Answer answer = m_script.front();
    m_script.pop_front();
    if (answer.record == 0)
        return false;
    // A record the form does not offer fails the test, yet Run still returns true.
    EXPECT_TRUE(m_form.Choose(answer.record)) << "record " << answer.record << " is not offered";
    if (answer.tick)
        m_form.SetRecipeOption(true);
    return true;
}

} // namespace orv
