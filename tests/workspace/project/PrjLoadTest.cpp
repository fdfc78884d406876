// The load service on a copy of the shipped program directory: opening,
// appending, saving and emptying a project (the parameter line, the save
// question, the safety copy, the backup, the first load of the last
// project), a long read stopped by the user, and the project's own driver
// and special-function files beside its source.
#include "workspace/project/PrjLoad.h"

#include "image/codec/ReadWhole.h"
#include "image/drv/Placeholder.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FrameState.h"
#include "model/core/LangStrings.h"
#include "model/core/UiServices.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "source/reader/ParsOrv.h"
#include "source/reader/ParsOrvLoad.h"
#include "source/writer/ReplaceFile.h"
#include "support/ConfigKit.h"
#include "support/FileSizeCap.h"
#include "support/FktBuilders.h"
#include "support/ScriptedUi.h"
#include "support/SourceTextBuilder.h"
#include "support/TempDir.h"
#include "tools/cfggen/DrvBuilders.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/WorkspaceKit.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// A source of the panel with one variable, the parameter line optional.
std::string LoadSource(int devType, const std::string& var, const std::string& param = "")
{
    // With no parameter line the builder writes its own header for devType; a given parameter line
    // takes the header's place, so devType then has no effect on the text and the panel type comes
    // only from param.
    SourceTextBuilder b;
    if (param.empty())
        b.Header(static_cast<uint16_t>(devType));
    else
        b.Line(param);
    // The source holds exactly one VAR line; later checks find the project by searching the memory
    // text for "VAR, " followed by this name and a space.
    return b.Begin().Line("VAR, " + var + ", 40, ACTUAL, WORD").End().Build();
}

// A source that the parser refuses in its statements.
std::string LoadBrokenSource(int devType, const std::string& param = "")
{
    // Built like LoadSource, with the same choice between the builder's header and a given
    // parameter line.
    SourceTextBuilder b;
    if (param.empty())
        b.Header(static_cast<uint16_t>(devType));
    else
        b.Line(param);
    // The VAR line is valid and the unknown statement after it makes the parse fail; tests that
    // use this source script a No to the kSyntaxfehlerZeileZeichenEditieren question so the read
    // ends without an edit.
    return b.Begin().Line("VAR, Z, 40, ACTUAL, WORD").Line("NOSUCHSTATEMENT").End().Build();
}

class PrjLoad : public WorkspaceKit {
protected:
    // The kit's default selection with a loaded project A (one variable).
    void LoadedA()
    {
        // Runs a start selection for panel 43 with the database's first offered combination; if it
        // fails the test stops here instead of loading into an unselected workspace.
        ASSERT_TRUE(SelectFirst(43));
        WriteFile(Data("A.orv"), LoadSource(43, "A"));
        // Goes through the same LoadPrj path the open command uses, so the frame's project path
        // must point at A.orv afterwards.
        ASSERT_TRUE(mgr.Loader().LoadPrj(Data("A.orv")).loaded);
        ASSERT_EQ(frame.GetPrjPath(), Data("A.orv"));
        // The save right after loading writes the files beside the source, so A.OR$ and A.DRV
        // exist afterwards and tests that later remove or compare them start from a known state.
        ASSERT_TRUE(mgr.Loader().SavePrj());
        // Forgets the boxes, questions and logs of the setup, so each test checks only what its
        // own calls produce.
        ui.ClearCalls();
    }
    // The first PLC type and driver the database offers the panel.
    std::pair<int, int> FirstCombination(int devId)
    {
        // FirstOffered walks the shipped database for the panel and picks the first PLC type and
        // driver it offers.
        const OfferedChoice offered = FirstOffered(sel.Db(), devId);
        // Driver ids of 1000 and above are reduced by integer division by 100, so an offered 1205
        // becomes 12 while 5 stays 5; the pair is then used for ParamLineText and for the expected
        // prescan log lines.
        return {offered.spsId, offered.drvId >= 1000 ? offered.drvId / 100 : offered.drvId};
    }
    // Dereferences the manager's project data without a check, so it is only used after a start
    // selection has set one up.
    CPrjData& Prj() { return *mgr.GetPrjData(); }
    // The safety copy is written into the configuration directory as ORVPRO.TMP; every read,
    // whether it succeeds or fails, must leave it deleted.
    bool TmpGone() const { return !fs::exists(kit.CfgPath("ORVPRO.TMP")); }
};

TEST_F(PrjLoad, SaveQuestionByMask)
{
    // Every case starts from the saved project A, whose backup each case removes again before
    // asking.
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    using Answer = CPrjLoad::SaveAnswer;
    // Each row sets the three sources of change (project data count, driver count,
    // special-function mark), the flags that decide whether the driver and special-function
    // changes count, the catalogue text expected in front of the question, the scripted answer and
    // the result; rows show that a change to special functions not in use asks nothing, that a
    // data set change outranks special functions, and that data set plus driver outranks a driver
    // without its own file.
    const struct {
        const char* name;
        bool root;
        bool drv;
        bool drvLoaded;
        bool fktUsed;
        bool fkt;
        int reason; // 0: no question
        int answer; // 1 Yes, 0 No
        Answer result;
    } cases[] = {
        {"nothing changed", false, false, true, true, false, 0, 0, Answer::Unchanged},
        {"special functions changed, not in use", false, false, true, false, true, 0, 0, Answer::Unchanged},
        {"data set", true, false, true, true, false, msg::kDatensatzWurdeVeraendert, 1, Answer::Saved},
        {"data set and special functions", true, false, true, true, true, msg::kDatensatzWurdeVeraendert, 0,
         Answer::Declined},
        {"driver, own file loaded", false, true, true, false, false, msg::kTreiberParameterWurdenVeraendert, 0,
         Answer::Declined},
        {"driver, no own file", false, true, false, true, true, msg::kTreiberParameterSindNochNicht, 1, Answer::Saved},
        {"data set and driver", true, true, true, false, false, msg::kDatensatzUndTreiberParameterWurden, 0,
         Answer::Declined},
        {"all three", true, true, false, true, true, msg::kDatensatzUndTreiberParameterWurden, 1, Answer::Saved},
        {"special functions", false, false, true, true, true, msg::kSonderfunktionIstNochNichtIm, 0, Answer::Declined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearCalls();
        // Removing the backup first makes its existence after the call a direct sign that this
        // case saved.
        fs::remove(Data("A.OR$"));
        // The counts are set directly, so only the values written here decide the question, not
        // anything done by an earlier case.
        Prj().SetModCount(c.root ? 1 : 0);
        mgr.GetDrvCfg()->SetModCount(c.drv ? 1 : 0);
        mgr.GetDrvCfg()->SetDrvLoaded(c.drvLoaded);
        mgr.GetFktCfg()->SetUsed(c.fktUsed);
        // The mark is cleared before it is set again, so a special-function change from an earlier
        // row never carries into a row without one.
        mgr.GetFktCfg()->SetModified(false);
        if (c.fkt)
            mgr.GetFktCfg()->SetModified(true);
        // The answer is keyed by the kSollZuerstGespeichertWerden id for every reason, because the
        // reason's string is only put in front of that fixed question text.
        if (c.reason != 0)
            ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), c.answer == 1);
        // AskSaveChanges returns Unchanged when no question is needed, Saved after a Yes whose
        // save succeeded, and Declined after a No.
        EXPECT_EQ(mgr.Loader().AskSaveChanges(), c.result);
        const auto questions = ui.CallsOf(UiCall::Kind::Question);
        ASSERT_EQ(questions.size(), c.reason != 0 ? 1u : 0u);
        if (c.reason != 0) {
            // The expected text is a newline, the reason's catalogue string and the fixed suffix,
            // so a wrong reason or a missing newline fails here.
            EXPECT_EQ(questions[0].text, std::string("\n") + LoadLangString(static_cast<uint32_t>(c.reason)) +
                                             " Soll zuerst gespeichert werden ?");
        }
        // Yes saved: the previous file became the backup.
        EXPECT_EQ(fs::exists(Data("A.OR$")), c.result == Answer::Saved);
        if (c.result == Answer::Saved) {
            // A successful save resets the project's count, so a following command would not ask
            // again.
            EXPECT_EQ(Prj().GetModCount(), 0);
        }
    }
    // A save that fails stops the command as a No does.
    Prj().SetModCount(1);
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
    // While this fault object lives, the save's file writing fails.
    const ScopedWriteFault fault(1);
    // A Yes whose save fails is reported as Declined, so the calling command stops exactly as it
    // would after a No.
    EXPECT_EQ(mgr.Loader().AskSaveChanges(), CPrjLoad::SaveAnswer::Declined);
    // The count stays set, so the unsaved change is still noticed by the next question.
    EXPECT_NE(Prj().GetModCount(), 0);
}

TEST_F(PrjLoad, SaveKeepsThePreviousVersionAsBackup)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // Two saves with different descriptions make the two versions distinguishable in the file
    // texts.
    Prj().SetDescr("first");
    ASSERT_TRUE(mgr.Loader().SavePrj());
    const std::string first = ReadFile(Data("A.orv"));
    Prj().SetDescr("second");
    ASSERT_TRUE(mgr.Loader().SavePrj());
    // The second save turned the first version into A.OR$ before writing the new text under the
    // project's name.
    EXPECT_EQ(ReadFile(Data("A.OR$")), first);
    EXPECT_NE(ReadFile(Data("A.orv")).find("second"), std::string::npos);
    // Only the last "Backup " log line is checked; it names the source and then the backup path,
    // separated by one space.
    EXPECT_EQ(LogsStarting({"Backup "}).back(), "Backup " + Data("A.orv") + " " + Data("A.OR$"));
    // The project's driver file and special-function file beside it.
    EXPECT_TRUE(fs::exists(Data("A.DRV")));
    // The special-function file is written beside the source only when the configuration marks it
    // as used.
    EXPECT_EQ(fs::exists(Data("A.FKT")), mgr.GetFktCfg()->IsUsed() != 0);
    // A save that succeeds shows no message box at all.
    EXPECT_TRUE(BoxIds().empty());
}

TEST_F(PrjLoad, FailedSaveLeavesSourceAndBackup)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // Two saves in a row leave both A.orv and A.OR$ in place with known contents before the
    // failing save.
    ASSERT_TRUE(mgr.Loader().SavePrj());
    ASSERT_TRUE(mgr.Loader().SavePrj());
    const std::string source = ReadFile(Data("A.orv"));
    const std::string backup = ReadFile(Data("A.OR$"));
    // The directory listing before the failure lets the test prove later that no leftover file was
    // created or removed.
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(kit.Home() + "DATA"))
        before.push_back(entry.path().filename().string());
    Prj().SetDescr("changed");
    // The project is marked changed, so the failing save has something to lose and its count can
    // be checked afterwards.
    Prj().SetModified(true);
    ui.ClearCalls();
    {
        // The fault covers only the one SavePrj call inside this block; later file reads run
        // normally.
        const ScopedWriteFault fault(1);
        EXPECT_FALSE(mgr.Loader().SavePrj());
    }
    // Neither the source nor the backup may have been touched by the failed save.
    EXPECT_EQ(ReadFile(Data("A.orv")), source);
    EXPECT_EQ(ReadFile(Data("A.OR$")), backup);
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(kit.Home() + "DATA"))
        after.push_back(entry.path().filename().string());
    // directory_iterator gives no order, so both listings are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    const auto boxes = BoxIds();
    ASSERT_FALSE(boxes.empty());
    // Either failure message is accepted, since the fault may hit the open or the write of the
    // output file.
    EXPECT_TRUE(boxes[0] == static_cast<int>(msg::kDatenKonntenNichtVollstaendigGeschrieben) ||
                boxes[0] == static_cast<int>(msg::kAusgabedateiKannNichtGeoeffnetWerden));
    // The project stays marked changed, so the save question still comes before the next open or
    // new project.
    EXPECT_NE(Prj().GetModCount(), 0);
}

class SaveLeavesAWholeFile : public PrjLoad {};

// Between each two file steps of a save, as a stop there would leave them:
// the project's name holds the old or the new text whole, the backup the old
// text or the one before (or nothing before the first backup).
TEST_F(SaveLeavesAWholeFile, BetweenEachTwoFileSteps)
{
    // The fixture's save leaves a backup, which the second case removes to test a save that
    // creates the first backup.
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    struct Case {
        const char* name;
        bool backupBefore;
    };
    // Each case is run on the same loaded project, one after the other, with a fresh description
    // before and after.
    const Case cases[] = {{"with a backup before", true}, {"the first backup", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prj().SetDescr(std::string("before ") + c.name);
        // This save sets up the old text; its own file steps are not probed.
        ASSERT_TRUE(mgr.Loader().SavePrj());
        if (!c.backupBefore)
            fs::remove(Data("A.OR$"));
        // The backup's text before the probed save; for the first-backup case it is empty.
        const std::string previous = c.backupBefore ? ReadFile(Data("A.OR$")) : std::string();
        const std::string old = ReadFile(Data("A.orv"));
        Prj().SetDescr(std::string("after ") + c.name);
        Prj().SetModified(true);
        // What the two names held at each stop.
        std::vector<std::pair<std::string, std::string>> stops;
        {
            // The probe's callback runs at each file step inside SavePrj and records what both
            // names hold at that moment.
            const ScopedFileStepProbe probe([&] {
                stops.emplace_back(ReadFile(Data("A.orv")),
                                   fs::exists(Data("A.OR$")) ? ReadFile(Data("A.OR$")) : std::string());
            });
            // The save runs while the probe is alive; the probe is destroyed at the end of the
            // block, so later reads are not recorded.
            ASSERT_TRUE(mgr.Loader().SavePrj());
        }
        const std::string saved = ReadFile(Data("A.orv"));
        // The description change must have changed the saved text, otherwise old and saved would
        // be indistinguishable below.
        ASSERT_NE(saved, old);
        EXPECT_EQ(ReadFile(Data("A.OR$")), old);
        // A save goes through exactly four file steps; a different count means the step order
        // changed and the checks below would not cover each stop.
        ASSERT_EQ(stops.size(), 4u) << "synced, backup kept, backup in place, replaced";
        for (size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE(i);
            // At every stop the project's name holds one of the two whole versions, never a
            // mixture or nothing.
            EXPECT_TRUE(stops[i].first == old || stops[i].first == saved);
            // At every stop the backup holds either the text before the save's backup or the old
            // text.
            EXPECT_TRUE(stops[i].second == previous || stops[i].second == old);
        }
    }
    // No message boxes appeared during either probed save.
    EXPECT_TRUE(BoxIds().empty());
}

// A UI whose boxes run an action first, as a box's event loop can.
class ReentrantUi : public ScriptedUi {
public:
    // An action that the next message box runs before it is recorded; empty means the box behaves
    // like the plain scripted one.
    std::function<void()> onBox;
    int MessageBox(MsgKind kind, std::string_view caption, std::string_view text, int stringId) override
    {
        if (onBox) {
            // The action is moved out and cleared before it runs, so a box shown inside the action
            // does not run it a second time.
            auto action = std::move(onBox);
            onBox = nullptr;
            action();
        }
        // The base class records the box and returns its scripted result after the action has
        // finished.
        return ScriptedUi::MessageBox(kind, caption, text, stringId);
    }
};

TEST_F(PrjLoad, NestedSaveReturnsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // A separate UI is registered for this test's scope so the nested save can be started from
    // inside the outer save's failure box.
    ReentrantUi inner;
    const ScopedUiServices innerReg(inner);
    bool nested = true;
    // The nested SavePrj is started while the outer save shows its failure box; nested starts as
    // true so only a real false passes.
    inner.onBox = [&] { nested = mgr.Loader().SavePrj(); };
    // The fault makes the outer save fail and show a box, which is where the nested call is made.
    const ScopedWriteFault fault(1);
    EXPECT_FALSE(mgr.Loader().SavePrj());
    // A save started while another save runs returns false at once instead of writing.
    EXPECT_FALSE(nested);
    // Only the outer save reached the writer and showed its failure.
    EXPECT_EQ(inner.CallsOf(UiCall::Kind::Box).size(), 1u);
}

TEST_F(PrjLoad, ReadRestoresTheProjectAfterAParseError)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // A changed mark and data set type 0 give the current project state that must come back after
    // the failed read.
    Prj().SetModified(true);
    Prj().SetDsType(0);
    // The memory text and the count are taken before the read, so the restoration can be compared
    // exactly.
    const std::string before = SourceOfMemory();
    const uint16_t count = Prj().GetModCount();
    WriteFile(Data("B.orv"), LoadBrokenSource(43));
    // A No to the edit question makes the parse error end the read without opening an editor.
    ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
    // The second argument asks for a full read, which also takes the project's driver and
    // special-function files.
    EXPECT_FALSE(mgr.Loader().ReadPrj(Data("B.orv"), true));
    // The failed read gives back the earlier project: same text, same count, same path and the
    // same data set type.
    EXPECT_EQ(SourceOfMemory(), before);
    EXPECT_EQ(Prj().GetModCount(), count);
    EXPECT_EQ(Prj().GetPath(), Data("A.orv"));
    EXPECT_EQ(Prj().GetDsType(), 0);
    // The safety copy is removed even though the read failed.
    EXPECT_TRUE(TmpGone());
}

TEST_F(PrjLoad, ReadAsksAboutAnotherPanel)
{
    // The loaded project is replaced by each case's own selection and load below.
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    const struct {
        const char* name;
        int fileType;
        bool variant;
        int answer; // -1: no question
        bool read;
    } cases[] = {
        {"the same type", 43, false, -1, true},
        // An earlier panel's header names no model: read as the current one.
        {"no model", 724, false, -1, true},
        {"755 into 47 with the variant", 755, true, -1, true},
        {"another type, Yes", 47, false, 1, true},
        {"another type, No", 14, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 755 row selects 755 and loads a 755 project, so the read is checked against a
        // variant selection; every other row starts on 43.
        ASSERT_TRUE(SelectFirst(c.variant ? 755 : 43));
        WriteFile(Data("A.orv"), LoadSource(c.variant ? 755 : 43, "A"));
        ASSERT_TRUE(mgr.Loader().LoadPrj(Data("A.orv")).loaded);
        ui.ClearCalls();
        const std::string before = SourceOfMemory();
        // F.orv is written with the row's panel type in its header.
        WriteFile(Data("F.orv"), LoadSource(c.fileType, "F"));
        if (c.answer >= 0)
            ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWurdeNichtFuerDas), c.answer == 1);
        EXPECT_EQ(mgr.Loader().ReadPrj(Data("F.orv"), true), c.read);
        const auto questions = ui.CallsOf(UiCall::Kind::Question);
        ASSERT_EQ(questions.size(), c.answer >= 0 ? 1u : 0u);
        if (c.answer >= 0) {
            // The question names the current panel; both rows that ask run while 43 is selected.
            EXPECT_NE(questions[0].text.find("ORV 043"), std::string::npos) << questions[0].text;
        }
        if (c.read) {
            EXPECT_EQ(Prj().GetPath(), Data("F.orv"));
            // Yes to the question leaves the project marked modified.
            EXPECT_EQ(Prj().GetModCount() != 0, c.answer == 1);
        } else {
            // After a No nothing of F is read and the path stays on A.
            EXPECT_EQ(SourceOfMemory(), before);
            EXPECT_EQ(Prj().GetPath(), Data("A.orv"));
        }
        EXPECT_TRUE(TmpGone());
    }
}

TEST_F(PrjLoad, ReadOfAnUnreadableFileChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // The project is changed before the failing read, and the change must still be counted
    // afterwards.
    Prj().SetModified(true);
    const std::string before = SourceOfMemory();
    // A file that does not exist fails before anything is parsed.
    EXPECT_FALSE(mgr.Loader().ReadPrj(Data("MISSING.orv"), true));
    // The only message is the one for the input file that cannot be opened.
    EXPECT_EQ(BoxIds(), std::vector<int>{static_cast<int>(msg::kEinzulesendeDateiKannNichtGeoeffnet)});
    EXPECT_EQ(SourceOfMemory(), before);
    EXPECT_EQ(Prj().GetPath(), Data("A.orv"));
    EXPECT_NE(Prj().GetModCount(), 0);
    // The safety copy is removed on this path as well.
    EXPECT_TRUE(TmpGone());
    // A safety copy that cannot be written: nothing is parsed.
    ui.ClearCalls();
    // B exists and is valid, so the failure that follows can only come from writing the safety
    // copy.
    WriteFile(Data("B.orv"), LoadSource(43, "B"));
    {
        // The fault lasts only for this read.
        const ScopedWriteFault fault(1);
        // When the safety copy cannot be written nothing is parsed and the project in memory stays
        // as it was.
        EXPECT_FALSE(mgr.Loader().ReadPrj(Data("B.orv"), true));
    }
    EXPECT_EQ(SourceOfMemory(), before);
    EXPECT_EQ(Prj().GetPath(), Data("A.orv"));
    const auto boxes = BoxIds();
    ASSERT_EQ(boxes.size(), 1u);
    // Either write failure message is accepted, as in the failed save.
    EXPECT_TRUE(boxes[0] == static_cast<int>(msg::kDatenKonntenNichtVollstaendigGeschrieben) ||
                boxes[0] == static_cast<int>(msg::kAusgabedateiKannNichtGeoeffnetWerden));
    EXPECT_TRUE(TmpGone());
}

TEST_F(PrjLoad, ProjectFilesAreTakenOnlyByAFullRead)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    WriteFile(Data("B.orv"), LoadSource(43, "B"));
    // The marker path shows whether a read replaced the driver configuration's path.
    mgr.GetDrvCfg()->SetDrvPath("marker");
    // With false, the read takes only the source and leaves the driver configuration alone.
    ASSERT_TRUE(mgr.Loader().ReadPrj(Data("B.orv"), false));
    EXPECT_EQ(mgr.GetDrvCfg()->GetDrvPath(), "marker");
    ASSERT_TRUE(mgr.Loader().ReadPrj(Data("B.orv"), true));
    // With true, the read takes the project's driver file beside B's source, so its path names
    // B.DRV.
    EXPECT_EQ(mgr.GetDrvCfg()->GetDrvPath(), Data("B.DRV"));
}

TEST_F(PrjLoad, AppendAndNew)
{
    ASSERT_NO_FATAL_FAILURE(LoadedA());
    // B has its own variable name, so after an append both names can be found in memory.
    WriteFile(Data("B.orv"), LoadSource(43, "B"));
    // Declined: nothing appended, nothing emptied.
    Prj().SetModified(true);
    const std::string before = SourceOfMemory();
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    // A No refuses the append before anything of B is read.
    EXPECT_EQ(mgr.Loader().AppendPrj(Data("B.orv")), CPrjLoad::AppendEnd::Refused);
    ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
    // NewPrj after a No also keeps the changed project as it is.
    mgr.Loader().NewPrj(true);
    EXPECT_EQ(SourceOfMemory(), before);
    // An append adds to the loaded project.
    Prj().SetModified(false);
    ui.ClearCalls();
    EXPECT_EQ(mgr.Loader().AppendPrj(Data("B.orv")), CPrjLoad::AppendEnd::Done);
    const std::string both = SourceOfMemory();
    // Both variables are in memory: the append adds B's statements to A instead of replacing A.
    EXPECT_NE(both.find("VAR, A "), std::string::npos) << both;
    EXPECT_NE(both.find("VAR, B "), std::string::npos) << both;
    // The appended text counts as a change to the project.
    EXPECT_NE(Prj().GetModCount(), 0);
    // "Neu" on an unchanged project asks nothing and empties it.
    ASSERT_TRUE(mgr.Loader().SavePrj());
    ui.ClearCalls();
    // Clearing both names lets the checks below see that NewPrj fills them in again.
    mgr.GetDrvCfg()->SetDrvName("");
    mgr.GetFktCfg()->SetName("");
    mgr.Loader().NewPrj(true);
    // With nothing changed NewPrj asks no question.
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Question).empty());
    EXPECT_EQ(SourceOfMemory().find("VAR, A "), std::string::npos);
    EXPECT_EQ(Prj().GetPath(), "");
    // The new project takes its data set type from the current selection, which is 43 here.
    EXPECT_EQ(Prj().GetDsType(), 43);
    // A new project gets a driver name again, and a special-function name exactly when the
    // special-function file is used.
    EXPECT_FALSE(mgr.GetDrvCfg()->GetDrvName().empty());
    EXPECT_EQ(mgr.GetFktCfg()->GetName().empty(), mgr.GetFktCfg()->IsUsed() == 0);
    // The frame's state holds only the new-project flag, so the loaded flag of A is gone.
    EXPECT_EQ(frame.GetStateFlags(), CPrjMgr::kStateNewPrj);
    // 47 with the variant is a 755 data set.
    ASSERT_TRUE(SelectFirst(755));
    mgr.Loader().NewPrj(true);
    EXPECT_EQ(Prj().GetDsType(), 755);
}

// One row of the open command: the state before, the file, the answers; the
// result, the frame and the log.
struct LoadRow {
    // A name shown in the failure trace of the row.
    const char* name;
    // Marks the loaded project A as changed before the open, which makes the open ask the save
    // question.
    bool changed = false;
    // Which parameter line Target.orv carries: none, the current panel's combination, 47's, 755's,
    // or 43 with a PLC type the database lacks.
    enum Param { kNone, kSame, k47, k755, kBadCombination } param = kNone;
    // Sets the start selection's keep-settings switch for the open itself.
    bool keepSettings = false;
    // The scripted answer to the save question: 1 for Yes, 0 for No; it is only scripted in Open
    // mode.
    int saveAnswer = -1;   // -1: no question expected
    // When set, Target gets a driver file of another driver and this answer goes to the driver
    // question.
    int driverAnswer = -1; // -1: no foreign driver file
    // Uses the source with an unknown statement, so the parse fails.
    bool broken = false;
    // Open asks the save question; Reload is the other mode checked here.
    CPrjLoad::LoadMode mode = CPrjLoad::LoadMode::Open;
    // Expected.
    bool loaded = true;
    // The frame's project path afterwards: Target's, A's, or empty.
    enum Path { kNew, kOld, kEmpty } path = kNew;
    // Whether the frame's loaded flag is set afterwards.
    bool loadedFlag = true;
    // Whether LoadPrj reports the project as unchanged; such rows also check that the selected
    // panel stayed.
    bool unchanged = false;
    // The project text in memory must equal the one before the open.
    bool sameProject = false;
    // The log lines about the prescan, in order; they are only compared when this list is
    // non-empty or the row expects no change.
    std::vector<std::string> logs;
};

TEST_F(PrjLoad, OpenTable)
{
    ASSERT_TRUE(SelectFirst(43));
    const auto [sps43, drv43] = FirstCombination(43);
    const auto [sps47, drv47] = FirstCombination(47);
    const auto [sps755, drv755] = FirstCombination(755);
    // The exact prescan log line for the database's first 43 combination; the fixed fields after
    // the driver must match what the loader logs.
    const std::string prescan43 =
        "Prescan ORVPRO ORV:43 SPS:" + std::to_string(sps43) + " DRV:" + std::to_string(drv43) + " DB:0 OFFS:0 LEN:100";
    const std::string prescan47 =
        "Prescan ORVPRO ORV:47 SPS:" + std::to_string(sps47) + " DRV:" + std::to_string(drv47) + " DB:0 OFFS:0 LEN:100";
    const std::vector<LoadRow> rows = {
        {.name = "unchanged, no parameter line", .logs = {"Use Prescan:1"}},
        {.name = "parameter line of another panel",
         .param = LoadRow::k47,
         .logs = {"Use Prescan:1", prescan47, "Startselection with Prescan OK"}},
        {.name = "No to the save question",
         .changed = true,
         .param = LoadRow::k47,
         .saveAnswer = 0,
         .loaded = false,
         .path = LoadRow::kOld,
         .unchanged = true,
         .sameProject = true,
         .logs = {}},
        {.name = "Yes to the save question",
         .changed = true,
         .param = LoadRow::kSame,
         .saveAnswer = 1,
         .logs = {"Use Prescan:1", prescan43, "Startselection with Prescan OK"}},
        {.name = "parse error without prescan",
         .broken = true,
         .loaded = false,
         .path = LoadRow::kEmpty,
         .loadedFlag = false,
         .sameProject = true,
         .logs = {"Use Prescan:1"}},
        {.name = "parse error after the prescan's start selection",
         .param = LoadRow::k47,
         .broken = true,
         .loaded = false,
         .path = LoadRow::kEmpty,
         .loadedFlag = false,
         .logs = {"Use Prescan:1", prescan47, "Startselection with Prescan OK"}},
        {.name = "failed prescan selection, then a parse error",
         .param = LoadRow::kBadCombination,
         .broken = true,
         .loaded = false,
         .path = LoadRow::kEmpty,
         .loadedFlag = false,
         .logs = {}},
        {.name = "keep settings",
         .param = LoadRow::kSame,
         .keepSettings = true,
         .logs = {"Use Prescan:0", "Dont use Prescan"}},
        {.name = "foreign driver file declined",
         .keepSettings = true,
         .driverAnswer = 0,
         .loaded = false,
         .path = LoadRow::kOld,
         .unchanged = true,
         .sameProject = true,
         .logs = {"Use Prescan:0", "Dont use Prescan"}},
        {.name = "foreign driver file taken",
         .keepSettings = true,
         .driverAnswer = 1,
         .logs = {"Use Prescan:0", "Dont use Prescan"}},
        {.name = "reload asks nothing", .changed = true, .mode = CPrjLoad::LoadMode::Reload, .logs = {"Use Prescan:1"}},
    };
    for (const LoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Keep-settings is switched off before the setup's selection and load, so only the open
        // itself runs with the row's setting.
        sel.SetKeepSettings(false);
        ASSERT_TRUE(SelectFirst(43));
        WriteFile(Data("A.orv"), LoadSource(43, "A"));
        // An earlier row may have left a driver file for Target, which would add a driver question
        // here.
        fs::remove(Data("Target.DRV"));
        ASSERT_TRUE(mgr.Loader().LoadPrj(Data("A.orv")).loaded);
        // Saving A leaves it unchanged unless the row marks it changed below, and gives A.orv a
        // known text for the Yes check.
        ASSERT_TRUE(mgr.Loader().SavePrj());
        if (row.changed)
            Prj().SetModified(true);
        std::string param;
        switch (row.param) {
        case LoadRow::kNone:
            break;
        case LoadRow::kSame:
            param = ParamLineText(43, sps43, drv43);
            break;
        case LoadRow::k47:
            param = ParamLineText(47, sps47, drv47);
            break;
        case LoadRow::k755:
            param = ParamLineText(755, sps755, drv755);
            break;
        case LoadRow::kBadCombination:
            // PLC type 9999 is not in the database, so the prescan's start selection with this
            // line fails.
            param = ParamLineText(43, 9999, drv43);
            break;
        }
        // The file type only matters for a source without a parameter line, because a parameter
        // line replaces the header.
        const int fileType = row.param == LoadRow::k47 ? 47 : 43;
        WriteFile(Data("Target.orv"),
                  row.broken ? LoadBrokenSource(fileType, param) : LoadSource(fileType, "T", param));
        if (row.driverAnswer >= 0) {
            // The project's driver file of another driver.
            fs::copy_file(Data("A.DRV"), Data("Target.DRV"));
            const uint16_t own = mgr.GetDrvCfg()->GetDrvNo();
            mgr.GetDrvCfg()->SetDrvNo(static_cast<uint16_t>(own == 5 ? 50 : 5));
            ui.AnswerQuestion(static_cast<int>(msg::kSollDerImProjektVerwendete), row.driverAnswer == 1);
        }
        const std::string before = SourceOfMemory();
        sel.SetKeepSettings(row.keepSettings);
        // Reload never asks the save question, so no answer is scripted for it.
        if (row.saveAnswer >= 0 && row.mode == CPrjLoad::LoadMode::Open)
            ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), row.saveAnswer == 1);
        if (row.broken)
            ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
        // A's text before the open, which a Yes must turn into A's backup.
        const std::string savedA = ReadFile(Data("A.orv"));
        // The selected panel before the open, so rows that expect no change can prove that the
        // selection stayed.
        const int devBefore = sel.GetDevId();
        ui.ClearCalls();
        const CPrjLoad::LoadOutcome out = mgr.Loader().LoadPrj(Data("Target.orv"), row.mode);
        // The save question first; a No ends the open before the driver
        // check, whose No ends it before the parse.
        std::vector<int> asked;
        const bool saveAsked = row.saveAnswer >= 0 && row.mode == CPrjLoad::LoadMode::Open;
        if (saveAsked)
            asked.push_back(static_cast<int>(msg::kSollZuerstGespeichertWerden));
        // After a No to the save question nothing else is asked; after a No to the driver question
        // the parse never runs, so no edit question follows.
        if (!(saveAsked && row.saveAnswer == 0)) {
            if (row.driverAnswer >= 0)
                asked.push_back(static_cast<int>(msg::kSollDerImProjektVerwendete));
            if (row.broken && row.driverAnswer != 0)
                asked.push_back(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren));
        }
        EXPECT_EQ(QuestionIds(), asked);
        EXPECT_EQ(out.loaded, row.loaded);
        EXPECT_EQ(out.unchanged, row.unchanged);
        // The path expected in the frame: kNew means Target, kOld means A is still open, kEmpty
        // means the failed open left no project.
        const std::string expectedPath = row.path == LoadRow::kNew   ? Data("Target.orv")
                                         : row.path == LoadRow::kOld ? Data("A.orv")
                                                                     : "";
        EXPECT_EQ(frame.GetPrjPath(), expectedPath);
        // Only the loaded flag is checked, since other state flags may be set or not.
        EXPECT_EQ((frame.GetStateFlags() & CFrameState::kStateProjectLoaded) != 0, row.loadedFlag);
        if (row.loaded) {
            EXPECT_EQ(Prj().GetPath(), Data("Target.orv"));
        }
        if (row.sameProject) {
            EXPECT_EQ(SourceOfMemory(), before);
        }
        if (row.unchanged) {
            EXPECT_EQ(sel.GetDevId(), devBefore);
        }
        // Rows with an empty list are only compared when they expect no change, where no prescan
        // line may appear at all.
        if (!row.logs.empty() || row.unchanged) {
            EXPECT_EQ(LogsStarting({"Use Prescan", "Dont use", "Prescan ", "Startselection with"}), row.logs);
        }
        // A 47 parameter line that leads to a load or a changed project selects panel 47.
        if (row.param == LoadRow::k47 && !row.unchanged) {
            EXPECT_EQ(sel.GetDevId(), 47);
        }
        // Yes saved the old project under its own name, not over the file.
        if (row.saveAnswer == 1) {
            // The Yes saved A under its own name, and Target's file still has its own variable
            // afterwards.
            EXPECT_EQ(ReadFile(Data("A.OR$")), savedA);
            EXPECT_NE(ReadFile(Data("Target.orv")).find("VAR, T"), std::string::npos);
        }
        EXPECT_TRUE(TmpGone());
        // The driver number changed for the driver question is set back, so the next row starts
        // from the first 43 combination.
        mgr.GetDrvCfg()->SetDrvNo(static_cast<uint16_t>(drv43));
    }
}

TEST_F(PrjLoad, ParameterLineOf755)
{
    ASSERT_TRUE(SelectFirst(43));
    // The first combination the database offers for 755.
    const auto [sps, drv] = FirstCombination(755);
    WriteFile(Data("Intl.orv"), LoadSource(755, "I", ParamLineText(755, sps, drv)));
    // Opening from 43 a file whose parameter line names 755 selects 755 without a question.
    ASSERT_TRUE(mgr.Loader().LoadPrj(Data("Intl.orv")).loaded);
    // 755 stands for panel 47 with the variant: the setup holds panel type 47 with the
    // international display, and the project has device type 47 with variant 1.
    EXPECT_EQ(sel.GetDevId(), 755);
    EXPECT_EQ(mgr.Setup().GetPanelType(), 47);
    EXPECT_TRUE(mgr.Setup().IsIntlDisplay());
    EXPECT_EQ(Prj().GetDevType(), 47);
    EXPECT_EQ(Prj().GetVariant(), 1);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Question).empty());
}

// The first start selection of a run loads the last project named in
// "ORVPRO.INI".
class FirstLoadKit : public PrjLoad {
protected:
    // NameLastProject enters the path as the last project; a failure stops the test.
    void LastProject(const std::string& path) { ASSERT_TRUE(kit.NameLastProject(path)); }
    // Counts the log lines of first-load attempts, so a second attempt would show as a count of 2.
    int InitialLoads() const { return static_cast<int>(LogsStarting({"Initial load -> try to load "}).size()); }
};

TEST_F(FirstLoadKit, LastProjectIsLoadedOnce)
{
    WriteFile(Data("LAST.orv"), LoadSource(14, "L"));
    // The last project is named before Init, so Init's first start selection takes it.
    ASSERT_NO_FATAL_FAILURE(LastProject(Data("LAST.orv")));
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    EXPECT_TRUE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(frame.GetPrjPath(), Data("LAST.orv"));
    // The state flags equal exactly the loaded flag.
    EXPECT_EQ(frame.GetStateFlags(), CFrameState::kStateProjectLoaded);
    EXPECT_EQ(Prj().GetPath(), Data("LAST.orv"));
    EXPECT_NE(SourceOfMemory().find("VAR, L "), std::string::npos);
    EXPECT_EQ(InitialLoads(), 1);
    // Init also wrote a font file, logged by a "WriteFontdatei " line.
    EXPECT_FALSE(LogsStarting({"WriteFontdatei "}).empty());
    EXPECT_TRUE(TmpGone());
    // A later start selection does not load it again.
    ASSERT_TRUE(mgr.Setup().Startselection());
    EXPECT_EQ(InitialLoads(), 1);
}

TEST_F(FirstLoadKit, MissingFile)
{
    ASSERT_NO_FATAL_FAILURE(LastProject(Data("GONE.orv")));
    // A stale path shows whether the failed first load cleared the frame's path.
    frame.SetPrjPath("stale");
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // A missing file still ends the first load, so later selections do not try it again.
    EXPECT_TRUE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_TRUE(Logged("Not a valid path for last project in ORVPRO.INI"));
    // The window stays empty: the log names the file that is gone.
    EXPECT_TRUE(Logged(CheckedFormat(LoadLangString(msg::kDateiKannNichtGeoeffnetWerden), Data("GONE.orv"))));
    // A missing file stops before the first-load attempt is logged.
    EXPECT_EQ(InitialLoads(), 0);
}

// The rows below start a second run: the workspace is up, the first load
// not yet done, the last project named.
TEST_F(FirstLoadKit, DriverCheckDeclined)
{
    // Init runs without a named last project; the test then sets the second run's state by hand.
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    WriteFile(Data("LAST.orv"), LoadSource(14, "L"));
    // The last project's driver file holds the selected driver; the next
    // selection takes another one of the same PLC type.
    Prj().SetPath(Data("LAST.orv"));
    ASSERT_TRUE(mgr.Loader().SavePrjDriver());
    // Queries the database for panel 14's PLC types and their drivers to find a driver different
    // from the selected one.
    CSelQueries q(&sel.Db());
    q.RunApp("ORVPRO");
    q.RunDev(14);
    q.RunSps(-1);
    int otherSps = -1;
    int other = -1;
    // IdAt returns a negative id past the last entry, which ends both loops; they also stop at the
    // first driver found.
    for (int p = 0; other < 0 && q.sps.IdAt(p) >= 0; ++p) {
        q.RunSps(q.sps.IdAt(p));
        q.RunDrv(-1);
        for (int i = 0; other < 0 && q.drv.IdAt(i) >= 0; ++i)
            if (q.drv.IdAt(i) != mgr.Setup().GetChoice().drvNo && q.drv.IdAt(i) < 1000) {
                other = q.drv.IdAt(i);
                otherSps = q.sps.IdAt(p);
            }
    }
    ASSERT_GE(other, 0) << "the shipped database offers one driver only";
    // The PLC type of the found driver, the last project file, a pending first load and an empty
    // project path put the workspace into a second run's starting state.
    mgr.Setup().SetPlcType(otherSps);
    mgr.Workspace().SetPrjFile(Data("LAST.orv"));
    mgr.Setup().SetInitialLoadDone(false);
    Prj().SetPath("");
    ui.ClearCalls();
    // The No to the driver question declines LAST's own driver file, which names another driver
    // than the new selection.
    ui.AnswerQuestion(static_cast<int>(msg::kSollDerImProjektVerwendete), false);
    mgr.Setup().SetDrvNum(other);
    // The selection succeeds although the first load was declined.
    ASSERT_TRUE(mgr.Setup().Startselection());
    // The first load counts as done after one attempt, even though it loaded nothing.
    EXPECT_TRUE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(InitialLoads(), 1);
    EXPECT_EQ(SourceOfMemory().find("VAR, L "), std::string::npos);
    // The project is not loaded: its variable is absent and the loaded flag is clear.
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
}

TEST_F(FirstLoadKit, ParseErrorLeavesNoProject)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    WriteFile(Data("LAST.orv"), LoadBrokenSource(14));
    mgr.Workspace().SetPrjFile(Data("LAST.orv"));
    mgr.Setup().SetInitialLoadDone(false);
    // The loaded flag is set by hand, so the check below shows that the failed first load cleared
    // it.
    frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    // A No to the edit question ends the broken source's read without opening an editor.
    ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
    // The selection itself succeeds; only the project load fails.
    ASSERT_TRUE(mgr.Setup().Startselection());
    EXPECT_TRUE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_TRUE(TmpGone());
}

TEST_F(FirstLoadKit, FailedFirstSelectionLoadsNothing)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    WriteFile(Data("LAST.orv"), LoadSource(14, "L"));
    mgr.Workspace().SetPrjFile(Data("LAST.orv"));
    mgr.Setup().SetInitialLoadDone(false);
    // The working choice is kept so the selection can be repeated with it after the failure.
    const CfgChoice good = mgr.Setup().GetChoice();
    // A combination that "ORVPRO.CFG" does not hold.
    mgr.Setup().SetPlcType(9999);
    EXPECT_FALSE(mgr.Setup().Startselection());
    EXPECT_EQ(mgr.Setup().GetAbortCode(), CPrjSetup::kAbortCombination);
    // A failed selection leaves the first load pending and does not try it.
    EXPECT_FALSE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(InitialLoads(), 0);
    mgr.Setup().SetPlcType(good.spsType);
    // The next successful selection runs the pending first load, exactly once.
    ASSERT_TRUE(mgr.Setup().Startselection());
    EXPECT_TRUE(mgr.Setup().IsInitialLoadDone());
    EXPECT_EQ(InitialLoads(), 1);
    EXPECT_EQ(frame.GetPrjPath(), Data("LAST.orv"));
    EXPECT_NE(SourceOfMemory().find("VAR, L "), std::string::npos);
}

// A new user's first project on the shipped directory: opened, compiled and
// saved without a message box.
class ShippedRoad : public WorkspaceKit {};

TEST_F(ShippedRoad, OpenCompileSave)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // The parameter line names driver 5 and PLC type 33, which the load must take into the setup;
    // the lines after it declare three variables, their states, texts and a two-node menu.
    const std::string source =
        SourceTextBuilder()
            .Line("ORV043_PARAMETER, Q32r11000, DRV=5, SPS=33, DB=0, OFFS=0, LEN=256")
            .Begin()
            .Lines({"VAR, Drehzahl, 35, ACTUAL, BIN-1, 4, 0, 0, 3000, 0, 30000",
                    "VAR, Druck, 36, ACTUAL, BCD-1, 3, 0, 999, 0", "VAR, Motor, 38, ACTUAL, BIT, 0",
                    "STATE, 0, \"Aus\"", "STATE, 1, \"Ein\"", "OP_TEXT, 1", "TEXT, \"Drehzahl: @Drehzahl@ U/min\"",
                    "TEXT, \"Druck: @Druck@ bar\"", "OP_TEXT, 2", "TEXT, \"Motor @Motor@\"", "MENU, Haupt, 1",
                    "NODE, 1, 0, 2, 0, 0, 1", "NODE, 2, 1, 0, 0, 0, 2"})
            .End()
            .Build();
    WriteFile(Data("Anlage.orv"), source);
    // Opening a file with a parameter line selects its panel and combination.
    const CPrjLoad::LoadOutcome loaded = mgr.Loader().LoadPrj(Data("Anlage.orv"));
    ASSERT_TRUE(loaded.loaded);
    EXPECT_EQ(mgr.Setup().GetPanelType(), 43);
    EXPECT_EQ(mgr.Setup().GetChoice().spsType, 33);
    EXPECT_EQ(mgr.Setup().GetChoice().drvNo, 5);
    // The project's driver came from the library: it is saved first.
    ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), true);
    ASSERT_TRUE(mgr.Compiler().Compile());
    ASSERT_TRUE(mgr.Loader().SavePrj());
    // Opening, compiling and saving with the shipped files shows no message box at all.
    EXPECT_TRUE(BoxIds().empty());
    // The compiled image written beside the source is a placeholder file.
    EXPECT_TRUE(IsPlaceholderFile(Data("Anlage.BIN")));
    EXPECT_TRUE(fs::exists(Data("Anlage.DRV")));
}

// A project that sets the texts of a panel variable: the shipped firmware
// placeholder defines none, the panel maker's image (here the fixture with
// the variable chain) does. The refusal names the placeholder only where the
// name would be allowed on the panel.
TEST_F(ShippedRoad, APanelVariableRefusedOnThePlaceholderNamesIt)
{
    // The shipped firmware files are read before they are replaced, so each case can write back
    // either the shipped placeholder or the round-trip version.
    const std::string shipped706 = kit.Read("ORV706.FRM");
    const std::string shipped473 = kit.Read("ORV473.FRM");
    ASSERT_TRUE(IsPlaceholderFile(kit.CfgPath("ORV706.FRM")));
    // Writes the round-trip firmware files into the configuration directory; they are read back as
    // the second set.
    kit.WriteRoundTripFirmware();
    const std::string chain706 = kit.Read("ORV706.FRM");
    const std::string chain473 = kit.Read("ORV473.FRM");
    // The text for a refused internal name, expected as the first log line in every case that
    // refuses.
    const std::string refused = resErrorText(xerr::kInternerBezeichnerZ018Z019Oder);
    // Each case names the panel, which firmware set to write, the internal variable the project
    // declares, whether the load succeeds, and the log lines it leaves.
    const struct Case {
        const char* name;
        int panel;
        bool placeholder;
        const char* var;
        bool loaded;
        std::vector<std::string> logs;
    } cases[] = {
        {"706 on the placeholder",
         706,
         true,
         "[Z018]",
         false,
         {refused, "Firmware ORV706.FRM ist ein Platzhalter ohne die Variablen des Bedienger\xE4ts: '[Z018]' ist "
                   "nicht bekannt"}},
        {"706 on the maker's firmware", 706, false, "[Z018]", true, {}},
        {"706, a name not allowed on the panel, placeholder", 706, true, "[Z020]", false, {refused}},
        {"706, a name not allowed on the panel, maker's firmware", 706, false, "[Z020]", false, {refused}},
        {"477 on the placeholder it shares with the 473",
         477,
         true,
         "[Z018]",
         false,
         {refused, "Firmware ORV473.FRM ist ein Platzhalter ohne die Variablen des Bedienger\xE4ts: '[Z018]' ist "
                   "nicht bekannt"}},
        {"477 on the maker's firmware", 477, false, "[Z018]", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both firmware files are rewritten each time, so a case never sees the previous case's
        // set.
        kit.Write("ORV706.FRM", c.placeholder ? shipped706 : chain706);
        kit.Write("ORV473.FRM", c.placeholder ? shipped473 : chain473);
        ASSERT_TRUE(SelectFirst(c.panel));
        // The project declares the internal variable and seven states for it.
        WriteFile(Data("Wochentage.orv"), ProjectSource(static_cast<uint16_t>(c.panel),
                                                        {"INTERN_VAR, " + std::string(c.var), "STATE, 0, \"So\"",
                                                         "STATE, 1, \"Mo\"", "STATE, 2, \"Di\"", "STATE, 3, \"Mi\"",
                                                         "STATE, 4, \"Do\"", "STATE, 5, \"Fr\"", "STATE, 6, \"Sa\""}));
        // A refused name is a syntax error, so a No to the edit question ends the load.
        if (!c.loaded)
            ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
        ui.ClearCalls();
        EXPECT_EQ(mgr.Loader().LoadPrj(Data("Wochentage.orv")).loaded, c.loaded);
        // Only log lines starting with "Interner Bezeichner" or "Firmware " are compared; loads
        // that succeed leave none.
        EXPECT_EQ(LogsStarting({"Interner Bezeichner", "Firmware "}), c.logs);
    }
}

// --- A long project read stopped by the user: where the parser asks, what it
// leaves, and that the file on disk stays as it was.

// A source of a few thousand lines: two variables, the second one far down,
// so that a read stopped early holds neither.
std::string LongSource()
{
    SourceTextBuilder b;
    // FIRST is the first statement, so a stop after about 20 lines holds neither variable once the
    // read is taken back.
    b.Header(43).Begin().Line("VAR, FIRST, 40, ACTUAL, WORD");
    // 3000 filler lines before LAST; with an ask every 20 lines an unstopped read asks at least
    // 150 times.
    for (int i = 0; i < 3000; ++i)
        b.Line("_");
    return b.Line("VAR, LAST, 41, ACTUAL, WORD").End().Build();
}

class LoadCancel : public WorkspaceKit {
protected:
    void SetUp() override
    {
        // Each test starts with panel 43 selected and the long source written, with no calls
        // recorded.
        ASSERT_TRUE(SelectFirst(43));
        WriteFile(Data("LONG.orv"), LongSource());
        ui.ClearCalls();
    }
    // Looks up a variable by name in the project's variable list that the load filled.
    bool Holds(const char* var) { return mgr.GetPrjData()->GetVarList()->FindByName(var) != nullptr; }
};

// The parser on its own: the read ends at the line it asked at, with the
// stop's error, and takes back what it had read.
TEST_F(LoadCancel, TheParserStopsAtTheLineItAskedAtWithError45)
{
    // stopAtAsk is the number of the ask that answers stop and line the line the parser must then
    // stand on.
    struct Case {
        int stopAtAsk;
        int line;
    };
    for (const Case& c : {Case{1, 20}, Case{3, 60}}) {
        SCOPED_TRACE(c.stopAtAsk);
        // The scripted UI answers stop at this ask number; the counting starts again here for each
        // case.
        ui.CancelLoadAtAsk(c.stopAtAsk);
        // The callback hands each asked line number to the UI and returns the UI's stop answer to
        // the parser.
        CParsOrvLoad parser(Data("LONG.orv"), true, mgr.Bundle(),
                            [this](int line) { return ui.LoadCancelRequested(line); });
        // The description is read before the parse.
        parser.ReadDescription();
        parser.Parse();
        EXPECT_EQ(parser.GetError(), CParsOrv::ErrCancelled);
        EXPECT_EQ(parser.GetLineNo(), c.line);
        // The parser only asks at multiples of 20, so it can only stop there.
        EXPECT_EQ(parser.GetLineNo() % 20, 0);
        // FIRST was read before the stop, yet is not in the list: the stopped read gave back what
        // it had read.
        EXPECT_FALSE(Holds("FIRST"));
    }
    // Neither a box nor a question is shown; the stop is reported only by the error code.
    EXPECT_TRUE(BoxIds().empty());
    EXPECT_TRUE(QuestionIds().empty());
}

// Opening the file: the workspace hands the user's answer to the parser; a
// stop leaves no project, says nothing, and the file keeps every byte.
TEST_F(LoadCancel, AStoppedOpenLeavesNoProjectAndTheFileUntouched)
{
    // The file's bytes before the load, to be compared after the stop.
    const std::string before = ReadFile(Data("LONG.orv"));
    ui.CancelLoadAtAsk(1);
    const CPrjLoad::LoadOutcome outcome = mgr.Loader().LoadPrj(Data("LONG.orv"));
    EXPECT_FALSE(outcome.loaded);
    ASSERT_FALSE(ui.LoadAsks().empty());
    EXPECT_EQ(ui.LoadAsks().front(), 20);
    EXPECT_EQ(ui.LoadAsks().back() % 20, 0);
    EXPECT_FALSE(Holds("FIRST"));
    EXPECT_FALSE(Holds("LAST"));
    // A stopped open leaves no project path and clears the loaded flag.
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_TRUE(BoxIds().empty());
    EXPECT_TRUE(QuestionIds().empty());
    EXPECT_EQ(ReadFile(Data("LONG.orv")), before);
}

// Not stopped, the same file reads whole, asked at every 20th line.
TEST_F(LoadCancel, AnUnstoppedOpenAsksEveryTwentiethLineAndReadsAll)
{
    // Zero means no ask answers stop, so the read runs to the end.
    ui.CancelLoadAtAsk(0);
    EXPECT_TRUE(mgr.Loader().LoadPrj(Data("LONG.orv")).loaded);
    EXPECT_TRUE(Holds("FIRST"));
    EXPECT_TRUE(Holds("LAST"));
    const std::vector<int>& asks = ui.LoadAsks();
    // 3000 filler lines plus the VAR and framing lines make at least 150 multiples of 20.
    ASSERT_GE(asks.size(), 150u);
    for (size_t i = 0; i < asks.size(); ++i)
        EXPECT_EQ(asks[i], static_cast<int>(20 * (i + 1))) << i;
    EXPECT_EQ(frame.GetPrjPath(), Data("LONG.orv"));
}

// --- The project's own driver and special-function files beside its source.

std::string PrjFilesRead(const std::string& path)
{
    // Reads the whole file as raw bytes, without newline conversion.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void PrjFilesWrite(const std::string& path, const std::string& bytes)
{
    // Truncates, so an existing longer file does not keep a tail after the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A catalogue text with its arguments in order, as a box or question shows it.
std::string PrjFilesText(int id, std::initializer_list<std::string> args)
{
    // Starts from the catalogue string for the id.
    std::string text = LoadLangString(static_cast<uint32_t>(id));
    for (const std::string& arg : args) {
        // Each argument replaces the first "%s" still left, so "%s and %s" with {"a", "b"} gives
        // "a and b"; arguments left over after the last "%s" are dropped.
        const size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, arg);
    }
    return text;
}

// A file larger than any reader takes; sparse, so it costs no space.
void PrjFilesWriteOversize(const std::string& path)
{
    // Creates or empties the file first, so resize_file has a file to enlarge.
    PrjFilesWrite(path, "");
    // One byte over the reader's limit, which makes the file unreadable without writing its bytes.
    fs::resize_file(path, kMaxInputFileSize + 1);
}

std::vector<DrvParamSpec> PrjFilesRange(uint32_t db, uint32_t first, uint32_t last)
{
    // Three number parameters carrying the data block, the first and the last value, each allowed
    // over the full unsigned 32-bit range.
    return {DrvParamSpec::Number("AK", db, 0, 0xFFFFFFFF), DrvParamSpec::Number("AL", first, 0, 0xFFFFFFFF),
            DrvParamSpec::Number("AM", last, 0, 0xFFFFFFFF)};
}

// The check word the writers stamp: the XOR of the bytes at 7, 14, 21, ...
// at 2, and at 3 what brings their sum to 0 modulo 256.
bool PrjFilesCheckWordValid(const std::string& bytes)
{
    uint8_t x = 0;
    unsigned sum = 0;
    // Walks every byte whose index is a positive multiple of 7; a file of 7 bytes or fewer gives x
    // = 0 and sum = 0.
    for (size_t i = 7; i < bytes.size(); i += 7) {
        // For bytes 0x10 at 7 and 0x01 at 14, x becomes 0x11 and sum 0x11.
        x = static_cast<uint8_t>(x ^ static_cast<uint8_t>(bytes[i]));
        sum += static_cast<uint8_t>(bytes[i]);
    }
    // Byte 2 must equal x and byte 3 plus the sum must wrap to 0 in eight bits; with sum 0x11,
    // byte 3 must be 0xEF, since 0xEF + 0x11 = 0x100.
    return bytes.size() > 3 && static_cast<uint8_t>(bytes[2]) == x &&
           static_cast<uint8_t>(static_cast<uint8_t>(bytes[3]) + sum) == 0;
}

// A UI whose next message box runs a call inside it, as a box's event loop
// can.
class PrjFilesUi : public ScriptedUi {
public:
    // A call to run once, after the next message box has been recorded; empty means boxes behave
    // as in the base class.
    std::function<void()> insideNextBox;

    int MessageBox(MsgKind kind, std::string_view caption, std::string_view text, int stringId) override
    {
        // The box is recorded and answered first, unlike ReentrantUi, so the inside call sees it
        // already in the list.
        const int result = ScriptedUi::MessageBox(kind, caption, text, stringId);
        // exchange empties the member before the call runs, so a box shown inside it does not run
        // the call again.
        if (auto inside = std::exchange(insideNextBox, nullptr))
            inside();
        return result;
    }
};

// A fixture without WorkspaceKit that builds its own UI, configuration directory, frame, start
// selection and manager, with the project's source at DATA/DEMO.orv under the kit's home.
class PrjFilesKit : public testing::Test {
protected:
    PrjFilesKit()
    {
        // Log level 3 makes the loader's lines, such as "Delete ...", reach the UI's log.
        frame.SetLogLevel(3);
        // The start selection opens the shipped database in the kit's home; a failure is reported
        // but the constructor goes on.
        EXPECT_TRUE(sel.OpenDb(kit.Home()));
        frame.SetStartSel(&sel);
        // The DATA directory is created, since every project file here is written beside DEMO.orv
        // in it.
        fs::create_directories(kit.Home() + "DATA");
        src = kit.Home() + "DATA/DEMO.orv";
    }

    // The first PLC type and driver the shipped database offers the panel.
    bool SelectFirst(int devId)
    {
        // Picks the first PLC type and driver the database offers for the panel.
        const OfferedChoice offered = FirstOffered(sel.Db(), devId);
        mgr.Setup().SetPanelType(devId);
        mgr.Setup().SetPlcType(offered.spsId);
        mgr.Setup().SetDrvNum(offered.drvId);
        // The international display and the simulated driver binding are switched off, so the
        // selection depends only on panel, PLC type and driver.
        mgr.Setup().SetIntlDisplay(false);
        mgr.Setup().SetSimDrvBound(false);
        const bool ok = mgr.Setup().Startselection();
        // The project path is set after the selection, so DEMO's driver and special-function files
        // are looked up beside src.
        mgr.GetPrjData()->SetPath(src);
        return ok;
    }
    // The workspace started, the panel selected and the project's own driver
    // file written beside the source.
    bool StartWithOwnDriver(int devId)
    {
        // Stops at the first step that fails: Init, the selection, then writing DEMO.DRV.
        return mgr.Setup().Init() == StepResult::Done && SelectFirst(devId) && mgr.Loader().SavePrjDriver();
    }
    // The path of a file in the DATA directory next to the source.
    std::string Beside(const std::string& name) const { return kit.Home() + "DATA/" + name; }

    PrjFilesUi ui;
    // Members are built in the order they are declared: the UI before its registration, frame and
    // sel before the manager that takes them.
    ScopedUiServices uiReg{ui};
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg{frame};
    CStartSel sel;
    // The manager holds the frame and the start selection passed here, so it is declared after
    // both.
    CPrjMgr mgr{frame, sel};
    std::string src;
};

TEST_F(PrjFilesKit, DriverFileLifeCycle)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // The same steps run for panel 14 and for panel 706.
    for (const int devId : {14, 706}) {
        SCOPED_TRACE(devId);
        // Each panel starts without the project's own driver file.
        fs::remove(Beside("DEMO.DRV"));
        ASSERT_TRUE(SelectFirst(devId));
        CDrvCfg& drv = *mgr.GetDrvCfg();
        // Without a file the start-selection driver is taken, to be written.
        EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::GoOn);
        mgr.Loader().LoadPrjDriver();
        // No file was loaded, and the configuration is counted as changed so the next save writes
        // the driver taken from the selection.
        EXPECT_FALSE(drv.IsDrvLoaded());
        EXPECT_GT(drv.GetModCount(), 0);
        // Saving writes DEMO.DRV, marks it loaded, clears the count and points the configuration's
        // path at the file.
        EXPECT_TRUE(mgr.Loader().SavePrjDriver());
        ASSERT_TRUE(fs::exists(Beside("DEMO.DRV")));
        EXPECT_TRUE(drv.IsDrvLoaded());
        EXPECT_EQ(drv.GetModCount(), 0);
        EXPECT_EQ(drv.GetDrvPath(), Beside("DEMO.DRV"));
        // The project's own file of the same driver.
        const std::string written = PrjFilesRead(Beside("DEMO.DRV"));
        // A file naming the selected driver is taken as it is and left byte for byte unchanged.
        EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::GoOn);
        mgr.Loader().LoadPrjDriver();
        EXPECT_TRUE(drv.IsDrvLoaded());
        EXPECT_EQ(drv.GetModCount(), 0);
        EXPECT_EQ(PrjFilesRead(Beside("DEMO.DRV")), written);
        // A file from a system that ignores case is the same file.
        fs::rename(Beside("DEMO.DRV"), Beside("demo.drv"));
        EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::GoOn);
        mgr.Loader().LoadPrjDriver();
        EXPECT_TRUE(drv.IsDrvLoaded());
        EXPECT_EQ(drv.GetDrvPath(), Beside("demo.drv"));
        // The upper-case name is restored for the next panel.
        fs::rename(Beside("demo.drv"), Beside("DEMO.DRV"));
        // The whole cycle shows no message box.
        EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
    }
}

TEST_F(PrjFilesKit, AnotherDriversFileIsAskedAboutAndReplaced)
{
    // DEMO.DRV now names the selected driver of panel 14.
    ASSERT_TRUE(StartWithOwnDriver(14));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    const uint16_t own = drv.GetDrvNo();
    // Changing the selected number makes the file name another driver: 5 becomes 50, every other
    // number becomes 5.
    drv.SetDrvNo(static_cast<uint16_t>(own == 5 ? 50 : 5));
    ui.AnswerQuestion(static_cast<int>(msg::kSollDerImProjektVerwendete), false);
    // A No keeps the project's file and stops the command.
    EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::Stop);
    ui.AnswerQuestion(static_cast<int>(msg::kSollDerImProjektVerwendete), true);
    // A Yes lets the project's file be replaced by the selected driver.
    EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::Replace);
    const auto questions = ui.CallsOf(UiCall::Kind::Question);
    ASSERT_EQ(questions.size(), 2u);
    // The question contains the fixed fragment "  ersetzt" and the selected driver's file name.
    EXPECT_NE(questions[0].text.find("  ersetzt"), std::string::npos) << questions[0].text;
    EXPECT_NE(questions[0].text.find(drv.GetDrvFileName()), std::string::npos) << questions[0].text;
    // Taking the project deletes the other driver's file.
    mgr.Loader().LoadPrjDriver();
    EXPECT_FALSE(fs::exists(Beside("DEMO.DRV")));
    const auto logs = ui.TextsOf(UiCall::Kind::LogAppend);
    // The deletion is logged with the file's path.
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
        return line.find("Delete " + Beside("DEMO.DRV")) != std::string::npos;
    }));
    // The configuration now holds the selected driver, not loaded from a file and counted as
    // changed, so the next save writes it.
    EXPECT_FALSE(drv.IsDrvLoaded());
    EXPECT_GT(drv.GetModCount(), 0);
}

// What the check answers for each state of the driver file beside the
// source; the file itself stays as it was.
struct CheckDrvCase {
    const char* name;
    std::string bytes;    // the file beside the source
    bool oversize;        // larger than any reader takes
    uint16_t drvNo;       // the selected driver
    uint16_t devType;     // the project's panel type
    int box;              // the one message shown; 0: none
    int questionId;       // 0: none
    std::string question; // the exact text; empty: any
    bool yes;
    CPrjLoad::DrvCheck answer;
};

TEST_F(PrjFilesKit, CheckPrjDriverAnswers)
{
    ASSERT_TRUE(StartWithOwnDriver(14));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    CSpsPar& sps = *mgr.GetSpsPar();
    // The bytes SavePrjDriver wrote for the selected driver, reused as the file of the same
    // driver.
    const std::string own = PrjFilesRead(Beside("DEMO.DRV"));
    const uint16_t selected = drv.GetDrvNo();
    // Any number other than the selected one names another driver; the file names are what the
    // question shows.
    const uint16_t otherNo = selected == 1 ? 2 : 1;
    // Builds the bytes of a driver file that names the given file and carries the given
    // parameters.
    const auto entry = [](const std::string& file, std::vector<DrvParamSpec> params = {}) {
        Drv043Entry e;
        e.drvFile = file;
        e.params = std::move(params);
        return e.Build().bytes;
    };
    // Driver 65 compares its data block with the project's.
    const uint16_t ranged = 65;
    // The project's PLC settings: data block 3, offset 16, length 32.
    sps.SetSpsType(2);
    sps.SetOffset(16);
    sps.SetLength(32);
    sps.SetDataBlock(3);
    // The driver question and the range question are told apart by their catalogue ids.
    const int replace = static_cast<int>(msg::kSollDerImProjektVerwendete);
    const int range = static_cast<int>(msg::kSollDieImProjektVerwendete);
    const std::string selName = drv.DrvFileName(selected);
    const std::string otherName = drv.DrvFileName(otherNo);
    // Each row writes DEMO.DRV, selects a driver, sets the project's panel type, scripts the
    // answer and expects a box, a question and a result.
    const CheckDrvCase cases[] = {
        {"the same driver", own, false, selected, 14, 0, 0, "", false, CPrjLoad::DrvCheck::GoOn},
        {"unreadable", "", true, selected, 14, static_cast<int>(msg::kTreiberdateiKonnteNichtGelesenWerden), 0, "",
         false, CPrjLoad::DrvCheck::Stop},
        {"not a driver file", std::string(300, '\xEE'), false, selected, 14, 0, 0, "", false,
         CPrjLoad::DrvCheck::Replace},
        {"empty", "", false, selected, 14, 0, 0, "", false, CPrjLoad::DrvCheck::Replace},
        {"another driver, kept", entry(otherName), false, selected, 14, 0, replace,
         PrjFilesText(replace, {otherName, selName}), false, CPrjLoad::DrvCheck::Stop},
        {"another driver, replaced", entry(otherName), false, selected, 14, 0, replace,
         PrjFilesText(replace, {otherName, selName}), true, CPrjLoad::DrvCheck::Replace},
        {"a driver without a name", entry(""), false, selected, 14, 0, replace, PrjFilesText(replace, {" ", selName}),
         true, CPrjLoad::DrvCheck::Replace},
        {"the same driver, its range not fitting", entry(drv.DrvFileName(ranged), PrjFilesRange(7, 16, 47)), false,
         ranged, 14, 0, range, "", false, CPrjLoad::DrvCheck::Stop},
        {"the same driver, its range fitting", entry(drv.DrvFileName(ranged), PrjFilesRange(3, 16, 47)), false, ranged,
         14, 0, 0, "", false, CPrjLoad::DrvCheck::GoOn},
        {"a panel type outside the families", own, false, selected, 999, 0, 0, "", false, CPrjLoad::DrvCheck::Stop},
    };
    for (const CheckDrvCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The oversize file is written as a sparse file instead of as bytes.
        if (c.oversize)
            PrjFilesWriteOversize(Beside("DEMO.DRV"));
        else
            PrjFilesWrite(Beside("DEMO.DRV"), c.bytes);
        drv.SetDrvNo(c.drvNo);
        mgr.GetPrjData()->SetDevType(c.devType);
        // An exact text is scripted where the row gives one, so a question with other arguments
        // would not get this answer; otherwise only the id is matched.
        if (!c.question.empty())
            ui.AnswerQuestionText(c.question, c.yes);
        else if (c.questionId)
            ui.AnswerQuestion(c.questionId, c.yes);
        ui.ClearCalls();
        EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), c.answer);
        std::vector<int> boxes;
        for (const UiCall& call : ui.CallsOf(UiCall::Kind::Box))
            boxes.push_back(call.id);
        // At most one box, and only the row's.
        EXPECT_EQ(boxes, c.box ? std::vector<int>{c.box} : std::vector<int>{});
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::Question).size(), c.questionId ? 1u : 0u);
        // Each check leaves the file beside the source exactly as written; the oversize file is
        // not read back.
        if (!c.oversize) {
            EXPECT_EQ(PrjFilesRead(Beside("DEMO.DRV")), c.bytes);
        }
    }
    // Back to panel 14, the selected driver and no file: the check goes on without asking.
    mgr.GetPrjData()->SetDevType(14);
    drv.SetDrvNo(selected);
    fs::remove(Beside("DEMO.DRV"));
    EXPECT_EQ(mgr.Loader().CheckPrjDriver(src), CPrjLoad::DrvCheck::GoOn);
}

// A driver file that cannot be read stays; the library's driver is taken in
// its place, to be written at the next save.
TEST_F(PrjFilesKit, UnreadableDriverFileStaysWhenTheProjectIsTaken)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    ASSERT_TRUE(SelectFirst(14));
    // The project's driver file is over the size limit before the load.
    PrjFilesWriteOversize(Beside("DEMO.DRV"));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    // Loading the project's driver on an unreadable file shows one box and takes the library's
    // driver.
    mgr.Loader().LoadPrjDriver();
    // The unreadable file is not deleted.
    EXPECT_TRUE(fs::exists(Beside("DEMO.DRV")));
    EXPECT_FALSE(drv.IsDrvLoaded());
    // The library's driver is held with a name, not loaded from a file and counted as changed, so
    // the next save writes it.
    EXPECT_FALSE(drv.GetDrvName().empty());
    EXPECT_GT(drv.GetModCount(), 0);
    const auto boxes = ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, static_cast<int>(msg::kTreiberdateiKonnteNichtGelesenWerden));
}

// The library's driver against the project's own copy: a newer one is taken
// again, an older one only brings the project's settings up to date.
TEST_F(PrjFilesKit, SavePrjDriverTakesOnlyANewerLibraryDriver)
{
    ASSERT_TRUE(StartWithOwnDriver(14));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    // The file name of the selected driver; the library entries written below carry it so they
    // count as the same driver.
    const std::string name = drv.GetDrvFileName();
    // The shipped library file is kept and written back after the cases.
    const std::string shipped = kit.Read("ORV014.DRV");
    const struct {
        const char* version;
        const char* copyVersion; // the version the project's copy has afterwards
        const char* notVersion;
    } cases[] = {{"9980", "9990", "9980"}, {"9991", "9991", "9990"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Drv043Entry e;
        e.drvFile = name;
        e.kind = "000";
        e.version = c.version;
        // The library file for panel 14 is replaced by one entry of the case's version.
        kit.Write("ORV014.DRV", e.Build().bytes);
        // Marking the configuration changed makes SavePrjDriver write the project's file.
        drv.SetModified(true);
        EXPECT_TRUE(mgr.Loader().SavePrjDriver());
        // After the save the count is cleared and the file is marked loaded, whichever version was
        // taken.
        EXPECT_EQ(drv.GetModCount(), 0);
        EXPECT_TRUE(drv.IsDrvLoaded());
        const std::string copy = PrjFilesRead(Beside("DEMO.DRV"));
        EXPECT_NE(copy.find(c.copyVersion), std::string::npos);
        EXPECT_EQ(copy.find(c.notVersion), std::string::npos);
    }
    // The shipped library file is written back so no later use of the kit sees the test entry.
    kit.Write("ORV014.DRV", shipped);
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
}

// A write that fails leaves the configuration marked modified; the save
// called again inside the message box returns at once.
TEST_F(PrjFilesKit, FailedDriverWriteKeepsTheModifiedMark)
{
    ASSERT_TRUE(StartWithOwnDriver(14));
    CDrvCfg& drv = *mgr.GetDrvCfg();
    // The file before the failing save, which must still be there afterwards.
    const std::string written = PrjFilesRead(Beside("DEMO.DRV"));
    drv.SetModified(true);
    bool nested = true;
    // The nested save is called from inside the failure box and must return false; nested starts
    // as true so only a real false passes.
    ui.insideNextBox = [&] { nested = mgr.Loader().SavePrjDriver(); };
    {
        // While the cap is in scope the driver file's write fails.
        FileSizeCap cap(16);
        // The outer call still returns true; the failure shows as the box and the count kept
        // below.
        EXPECT_TRUE(mgr.Loader().SavePrjDriver());
    }
    EXPECT_FALSE(nested);
    EXPECT_GT(drv.GetModCount(), 0);
    // The failed write leaves the project's driver file as it was.
    EXPECT_EQ(PrjFilesRead(Beside("DEMO.DRV")), written);
    const auto boxes = ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // One box, the one for a driver file that could not be changed, and none from the nested call.
    EXPECT_EQ(boxes[0].id, static_cast<int>(msg::kTreiberdateiKonnteNichtGeaendertWerden));
    // Outside the box the save runs again.
    EXPECT_TRUE(mgr.Loader().SavePrjDriver());
    EXPECT_EQ(drv.GetModCount(), 0);
}

class PrjFktKit : public PrjFilesKit {
protected:
    // Runs after the base fixture's constructor; writes a standard special-function file of
    // version "0000" into the configuration directory.
    void SetUp() override
    {
        std_ = kit.CfgPath("STD014.FKT");
        PrjFilesWrite(std_, Std("0000"));
    }
    // Builds a special-function file with the given name and version and a 40-byte body; a name
    // other than STD014.FKT makes the file not the standard one.
    static std::string Std(const char* version, const char* name = "STD014.FKT")
    {
        FktDosFile file;
        file.name = name;
        file.version = version;
        file.body = std::string(40, 'B');
        return file.Build();
    }
    // The path of the standard file that the tests register with the workspace.
    std::string std_;
};

TEST_F(PrjFktKit, StartSelectionTakesTheGroupsStandardFile)
{
    // Init runs with no standard file registered at index 0; the path is set after it, so only the
    // selections in the loop read the file.
    mgr.Workspace().SetStdFktPath(0, "");
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    mgr.Workspace().SetStdFktPath(0, std_);
    const struct {
        const char* name;
        std::string bytes; // empty: no file
        bool used;
        // Each row writes the standard file, another name or none, and expects whether special
        // functions are used and which box, if any, is shown.
        int box;
    } cases[] = {
        {"standard", Std("0000"), true, 0},
        {"not standard", Std("0000", "OTHER.FKT"), false, static_cast<int>(msg::kDateiIstBeschaedigt)},
        {"missing", "", false, static_cast<int>(msg::kDateiKannNichtGeoeffnetWerden)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty byte string removes the file, giving the row without a file.
        if (c.bytes.empty())
            fs::remove(std_);
        else
            PrjFilesWrite(std_, c.bytes);
        ui.ClearCalls();
        // Resets the error left by the previous row.
        SetCommandError(mgr.Error(), 0);
        EXPECT_TRUE(SelectFirst(14));
        // A bad or missing standard file does not abort the selection; it only leaves special
        // functions unused.
        EXPECT_EQ(mgr.Setup().GetAbortCode(), 0);
        EXPECT_EQ(mgr.GetFktCfg()->IsUsed() != 0, c.used);
        const auto boxes = ui.CallsOf(UiCall::Kind::Box);
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].id, c.box);
            // Each shown box comes with kErrFktFile as the command's error code.
            EXPECT_EQ(mgr.Error().Code(), CPrjSetup::kErrFktFile);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    // 473 and 477 have no standard file, 43 none configured: a project of
    // theirs uses none, whatever the panel before used.
    ui.ClearCalls();
    // Before each panel, panel 14 is selected with a valid standard file, so special functions are
    // in use when the switch happens.
    for (const int devId : {473, 477, 43}) {
        PrjFilesWrite(std_, Std("0000"));
        ASSERT_TRUE(SelectFirst(14));
        ASSERT_TRUE(mgr.GetFktCfg()->IsUsed());
        EXPECT_TRUE(SelectFirst(devId)) << devId;
        // The other panel's selection switches special functions off, whatever panel 14 had set.
        EXPECT_FALSE(mgr.GetFktCfg()->IsUsed()) << devId;
        // A project with special functions off saves without writing DEMO.FKT.
        EXPECT_TRUE(mgr.Loader().SavePrjFkt());
        EXPECT_FALSE(fs::exists(Beside("DEMO.FKT"))) << devId;
    }
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
}

TEST_F(PrjFktKit, ProjectCopyIsWrittenLoadedAndReplacedOnlyWhenNewer)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // The standard file is registered after Init, as in the previous test.
    mgr.Workspace().SetStdFktPath(0, std_);
    ASSERT_TRUE(SelectFirst(14));
    CFktCfg& fkt = *mgr.GetFktCfg();
    ASSERT_TRUE(fkt.IsUsed());
    // Saving writes the project's copy beside the source, marks it loaded and clears the count.
    EXPECT_TRUE(mgr.Loader().SavePrjFkt());
    ASSERT_TRUE(fs::exists(Beside("DEMO.FKT")));
    EXPECT_TRUE(fkt.IsLoaded());
    EXPECT_EQ(fkt.GetModCount(), 0);
    const std::string copy = PrjFilesRead(Beside("DEMO.FKT"));
    // The copy differs from the standard file because it is stamped with the project's name.
    EXPECT_NE(copy, PrjFilesRead(std_)); // stamped with the project's name
    mgr.Loader().LoadPrjFkt();
    EXPECT_TRUE(fkt.IsLoaded());
    // The standard file not newer: the copy keeps its bytes.
    EXPECT_TRUE(mgr.Loader().SavePrjFkt());
    EXPECT_EQ(PrjFilesRead(Beside("DEMO.FKT")), copy);
    // A newer standard file replaces it.
    PrjFilesWrite(std_, Std("0001"));
    EXPECT_TRUE(mgr.Loader().SavePrjFkt());
    EXPECT_NE(PrjFilesRead(Beside("DEMO.FKT")), copy);
    // A foreign file beside the source is deleted, the standard taken.
    PrjFilesWrite(Beside("DEMO.FKT"), Std("0000", "OTHER.FKT"));
    mgr.Loader().LoadPrjFkt();
    EXPECT_FALSE(fs::exists(Beside("DEMO.FKT")));
    EXPECT_FALSE(fkt.IsLoaded());
    EXPECT_GT(fkt.GetModCount(), 0);
}

// The 706 group's copy is written with a valid check word.
TEST_F(PrjFktKit, The706CopyCarriesAValidCheckWord)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    Fkt706File std706;
    // A 706 standard file with a 60-byte body, registered at index 3 for the 706 group.
    std706.body = std::string(60, 'B');
    kit.Write("STD706.FKT", std706.Build());
    mgr.Workspace().SetStdFktPath(3, kit.CfgPath("STD706.FKT"));
    ASSERT_TRUE(SelectFirst(706));
    ASSERT_TRUE(mgr.GetFktCfg()->IsUsed());
    EXPECT_TRUE(mgr.Loader().SavePrjFkt());
    const std::string copy = PrjFilesRead(Beside("DEMO.FKT"));
    // The copy differs from the standard file because it is stamped for the project.
    EXPECT_NE(copy, std706.Build());
    // The stamped copy carries a check word that satisfies PrjFilesCheckWordValid.
    EXPECT_TRUE(PrjFilesCheckWordValid(copy));
    EXPECT_TRUE(mgr.GetFktCfg()->IsLoaded());
    EXPECT_EQ(mgr.GetFktCfg()->GetModCount(), 0);
}

// A project that uses no special-function file leaves the file beside it and
// the configuration as they are.
TEST_F(PrjFktKit, ProjectWithoutSpecialFunctionFileIsLeftAlone)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    mgr.Workspace().SetStdFktPath(0, std_);
    ASSERT_TRUE(SelectFirst(14));
    CFktCfg& fkt = *mgr.GetFktCfg();
    // Switching special functions off after the selection, which had turned them on.
    fkt.SetUsed(false);
    const std::string foreign = Std("0000", "OTHER.FKT");
    // A foreign file beside the source that a project using special functions would delete at
    // load.
    PrjFilesWrite(Beside("DEMO.FKT"), foreign);
    // Path and count before the calls, to show that neither the load nor the save changed the
    // configuration.
    const std::string path = fkt.GetPath();
    const uint16_t count = fkt.GetModCount();
    mgr.Loader().LoadPrjFkt();
    EXPECT_TRUE(mgr.Loader().SavePrjFkt());
    // Neither the load nor the save touched the foreign file.
    EXPECT_EQ(PrjFilesRead(Beside("DEMO.FKT")), foreign);
    EXPECT_EQ(fkt.GetPath(), path);
    EXPECT_EQ(fkt.GetModCount(), count);
    EXPECT_FALSE(fkt.IsLoaded());
}

} // namespace
} // namespace orv
