// The ways out of the source editor lose nothing unasked: a change made to the
// project in memory while the editor is open is given up for the editor's text
// only on the user's Yes, a text the file cannot hold never keeps the user in,
// and the status bar stops showing the editor's caret once it is left. On the
// frame core over the emulated panel of `make emulated`.
#include "SourceEditFrame.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "workspace/forms/DlgVarForm.h"
#include "workspace/forms/ProjectSettingsForms.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace orv::source_edit_exit {
namespace {

using namespace orv::source_edit_frame;

// A change made in memory while the editor is open, the way the user makes
// it: "Projekt > Zeiten", a variable's dialog, or a row typed in the display
// editor (its typing marks the project changed; the row reaches its text
// when the rows are stored).
enum class Change { None, Times, Variable, DisplayRow };
// How the editor's text is taken: its own "Speichern", or "Ja" to the source
// editor's question before "Öffnen", "Compilieren" or at quit.
enum class Take { Save, YesOpen, YesCompile, YesQuit };

const char* NameOf(Change change)
{
    constexpr const char* kNames[] = {"NoChange", "Zeiten", "Variable", "DisplayRow"};
    return kNames[static_cast<int>(change)];
}

const char* NameOf(Take take)
{
    constexpr const char* kNames[] = {"Speichern", "JaOeffnen", "JaCompilieren", "JaBeenden"};
    return kNames[static_cast<int>(take)];
}

Step StepOf(Take take)
{
    constexpr Step kSteps[] = {Step::Save, Step::Open, Step::Compile, Step::Quit};
    return kSteps[static_cast<int>(take)];
}

constexpr uint16_t kCycleChanged = 7;
constexpr const char* kVarName = "Neu";
constexpr const char* kVarWord = "47";
constexpr const char* kTypedRow = "Hand gesetzt";

// The sample's state of each change, and the change made.
class ChangedFrame : public OneModeFrame {
public:
    CPrjData& Prj() const { return *core.GetPrjMgr()->GetPrjData(); }
    CPrjVar* Var() const { return Prj().GetVarList()->FindByName(std::string_view(kVarName)); }
    CPrjTxtRow* FirstOpRow() const
    {
        auto* op = static_cast<CPrjOpTxt*>(Prj().GetOpTxtList()->FindByNum(1));
        return op != nullptr ? op->GetRow(1) : nullptr;
    }

    void Make(Change change)
    {
        switch (change) {
        case Change::None:
            break;
        case Change::Times: {
            CDlgTimesForm form(
                &Prj(), [] { return std::tm{}; }, "DB", core.GetStartSel().Dev().Kind());
            form.Load();
            ASSERT_NE(form.roll, kCycleChanged);
            form.roll = kCycleChanged;
            ASSERT_TRUE(form.Ok());
            break;
        }
        case Change::Variable: {
            // A new variable, as the list's "Neu" hands it to the dialog.
            CPrjVarBit handed(kVarName, 0, 2, 12, 2, Prj().GetTextPool());
            CDlgVarForm form;
            form.SetVar(&handed, 0);
            form.Open(&core.GetPrjMgr()->Bundle(), "DB");
            form.SetText(CDlgVarForm::kWord, kVarWord);
            form.SetLines(CDlgVarForm::kBitList, {"aus", "ein"});
            const bool stored = form.OnOk();
            handed.FreeKindData();
            ASSERT_TRUE(stored) << form.Focus();
            break;
        }
        case Change::DisplayRow:
            // The row is in the view until the rows are stored, once.
            Prj().SetModified(true);
            dc.onSave = [this] {
                if (CPrjTxtRow* row = FirstOpRow())
                    row->SetText(kTypedRow);
                dc.onSave = nullptr;
            };
            break;
        }
        ui.ClearCalls();
    }

    // Whether memory still holds the change.
    bool Holds(Change change) const
    {
        switch (change) {
        case Change::None:
            return false;
        case Change::Times:
            return Prj().GetCycleTime() == kCycleChanged;
        case Change::Variable:
            return Var() != nullptr;
        case Change::DisplayRow:
            return FirstOpRow() != nullptr && FirstOpRow()->GetText() == kTypedRow;
        }
        return false;
    }
};

struct MemoryCase {
    Entry entry;
    Change change;
    Take take;
    bool giveUp; // the answer to the new question, where it is asked
};

class SourceEditKeepsMemoryChanges : public testing::TestWithParam<MemoryCase> {};

TEST_P(SourceEditKeepsMemoryChanges, AskedBeforeTheEditorsTextReplacesTheProject)
{
    const MemoryCase& c = GetParam();
    ChangedFrame f;
    f.Enter(c.entry);
    f.Make(c.change);
    const bool changed = c.change != Change::None;
    if (changed)
        f.ui.AnswerQuestionText(fixedmsg::kAskGiveUpMemoryChanges, c.giveUp);
    const bool taken = !changed || c.giveUp;
    const bool wentOn = f.Run(c.entry, StepOf(c.take), c.take == Take::Save ? Answer::None : Answer::Yes);

    std::vector<std::string> asked;
    if (c.take != Take::Save)
        asked.push_back(kAskSaveSourceEdits);
    if (changed)
        asked.push_back(fixedmsg::kAskGiveUpMemoryChanges);
    EXPECT_EQ(f.ui.TextsOf(UiCall::Kind::Question), asked);
    EXPECT_EQ(OnDisk(f.editFile), taken ? f.typed : f.before) << "nothing is written on Nein";
    EXPECT_EQ(f.frame.IsSourceEditMode(), !taken);
    if (c.take != Take::Save) {
        EXPECT_EQ(wentOn, taken) << "the command goes on, or the program ends, only once the text is taken";
    }
    if (!taken) {
        EXPECT_TRUE(f.Holds(c.change)) << "the project in memory keeps its change";
        EXPECT_EQ(f.frame.GetPrjPath(), f.shownBefore);
    } else if (c.take != Take::YesQuit) {
        EXPECT_FALSE(f.Holds(c.change)) << "the project was read anew";
        EXPECT_FALSE(f.frame.GetPrjPath().empty());
    }
}

std::vector<MemoryCase> MemoryCases()
{
    std::vector<MemoryCase> cases;
    for (Entry entry : {Entry::PrjSource, Entry::SaveTypo})
        for (Change change : {Change::None, Change::Times, Change::Variable, Change::DisplayRow})
            for (Take take : {Take::Save, Take::YesOpen, Take::YesCompile, Take::YesQuit})
                for (bool giveUp : {true, false}) {
                    // The syntax error's read left no text in memory to type
                    // a row into.
                    const bool rowTyped = change == Change::DisplayRow && entry == Entry::SaveTypo;
                    if ((change != Change::None || giveUp) && !rowTyped)
                        cases.push_back({entry, change, take, giveUp});
                }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EntryChangeTakeAnswer, SourceEditKeepsMemoryChanges, testing::ValuesIn(MemoryCases()),
                         [](const testing::TestParamInfo<MemoryCase>& info) {
                             const MemoryCase& c = info.param;
                             std::string name =
                                 std::string(NameOf(c.entry)) + "_" + NameOf(c.change) + "_" + NameOf(c.take);
                             if (c.change != Change::None)
                                 name += c.giveUp ? "_Ja" : "_Nein";
                             return name;
                         });

// "Nein" to the new question, then the road the question points to: leave
// the editor without its text, save the project, edit its source again.
TEST(SourceEditKeepsMemoryChangesRoad, NeinThenLeaveSaveAndEditAgain)
{
    ChangedFrame f;
    f.Enter(Entry::PrjSource);
    f.Make(Change::Times);
    f.ui.AnswerQuestionText(fixedmsg::kAskGiveUpMemoryChanges, false);
    ASSERT_TRUE(f.core.Execute(kCmdFileSave));
    ASSERT_TRUE(f.frame.IsSourceEditMode());
    f.ui.AnswerQuestionText(kAskSaveSourceEdits, false);
    f.ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    ASSERT_TRUE(f.core.Execute(kCmdPrjSource));
    EXPECT_TRUE(f.frame.IsSourceEditMode());
    EXPECT_TRUE(Holds(OnDisk(f.project), "CYCLE_TIME,  7")) << "the change reached the file";
    EXPECT_TRUE(Holds(f.ui.CallsOf(UiCall::Kind::LoadSource).back().text, "CYCLE_TIME,  7")) << "and the editor";
}

// An appended file's editor replaces nothing: "Ja" at quit saves the file,
// and the project's own save question still offers what changed in memory.
TEST(SourceEditKeepsMemoryChangesAppended, QuitStillOffersTheProjectsChanges)
{
    ChangedFrame f;
    f.Enter(Entry::AppendTypo);
    f.Make(Change::Times);
    f.ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    EXPECT_TRUE(f.Run(Entry::AppendTypo, Step::Quit, Answer::Yes));
    EXPECT_EQ(OnDisk(f.editFile), f.typed);
    EXPECT_TRUE(Holds(OnDisk(f.project), "CYCLE_TIME,  7")) << "the change in memory was saved";
    EXPECT_EQ(f.ui.TextsOf(UiCall::Kind::Question).size(), 2u);
}

// Status pane 0 after each way out of the editor: the idle text, never the
// caret's place the editor showed.
TEST(SourceEditLeavesTheStatusPane, IdleTextAfterEveryWayOut)
{
    struct Way {
        const char* name;
        Take take;
        Answer answer;
    };
    const Way ways[] = {
        {"Speichern", Take::Save, Answer::None},
        {"Ja before Compilieren", Take::YesCompile, Answer::Yes},
        {"Nein before Compilieren", Take::YesCompile, Answer::No},
    };
    const std::string idle = LoadLangString(msg::kBereit);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OneModeFrame f;
        f.Enter(Entry::PrjSource);
        f.Run(Entry::PrjSource, StepOf(way.take), way.answer);
        ASSERT_FALSE(f.frame.IsSourceEditMode());
        const std::vector<std::string> status = f.ui.TextsOf(UiCall::Kind::Status);
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.back(), idle);
    }
}

struct UnsavableCase {
    Step step;
    Answer answer;
};

class SourceEditUnsavableText : public testing::TestWithParam<UnsavableCase> {};

// The editor cannot hand over its text (a character outside the panel's
// set): the question comes first. "Nein" gives the text up and the command
// goes on; "Abbrechen" stays; "Ja" cannot save it, so the editor's refusal
// naming line and column follows, and the user stays. Only "Ja" asked for a
// save, so only it is refused. The file is never touched.
TEST_P(SourceEditUnsavableText, LeavingStillAsks)
{
    const UnsavableCase& c = GetParam();
    OneModeFrame f;
    f.Enter(Entry::PrjSource);
    f.ui.SetSourceEditorSavable(false);
    const bool wentOn = f.Run(Entry::PrjSource, c.step, c.answer);
    const bool leaves = c.answer == Answer::No;
    EXPECT_EQ(f.ui.TextsOf(UiCall::Kind::Question), std::vector<std::string>{kAskSaveSourceEdits});
    std::vector<std::string> shown; // the question and the refusals, in order
    for (const UiCall& call : f.ui.Calls()) {
        const bool refusal = call.kind == UiCall::Kind::Box && call.text.rfind("Das Zeichen in Zeile", 0) == 0;
        if (call.kind == UiCall::Kind::Question || refusal)
            shown.push_back(call.text);
    }
    std::vector<std::string> expected = {kAskSaveSourceEdits};
    if (c.answer == Answer::Yes)
        expected.push_back(FormatText(fixedmsg::kCharNotInPanelSet, 1, 2));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(OnDisk(f.project), f.saved);
    EXPECT_EQ(f.frame.IsSourceEditMode(), !leaves);
    EXPECT_EQ(wentOn, leaves);
}

std::vector<UnsavableCase> UnsavableCases()
{
    std::vector<UnsavableCase> cases;
    for (Step step : {Step::Open, Step::New, Step::Compile, Step::SaveAs, Step::Quit})
        for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel})
            cases.push_back({step, answer});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StepAndAnswer, SourceEditUnsavableText, testing::ValuesIn(UnsavableCases()),
                         [](const testing::TestParamInfo<UnsavableCase>& info) {
                             return std::string(NameOf(info.param.step)) + NameOf(info.param.answer);
                         });

} // namespace
} // namespace orv::source_edit_exit
