// A long project read stopped by the user: where the parser asks, what it
// leaves, and that the file on disk stays as it was.
#include "workspace/project/WorkspaceKit.h"

#include "model/core/FrameState.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "source/reader/ParsOrv.h"
#include "source/reader/ParsOrvLoad.h"
#include "support/SourceTextBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// A source of a few thousand lines: two variables, the second one far down,
// so that a read stopped early holds neither.
std::string LongSource()
{
    SourceTextBuilder b;
    b.Header(43).Begin().Line("VAR, FIRST, 40, ACTUAL, WORD");
    for (int i = 0; i < 3000; ++i)
        b.Line("_");
    return b.Line("VAR, LAST, 41, ACTUAL, WORD").End().Build();
}

class LoadCancel : public WorkspaceKit {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SelectFirst(43));
        WriteFile(Data("LONG.orv"), LongSource());
        ui.ClearCalls();
    }
    bool Holds(const char* var) { return mgr.GetPrjData()->GetVarList()->FindByName(var) != nullptr; }
};

// The parser on its own: the read ends at the line it asked at, with the
// stop's error, and takes back what it had read.
TEST_F(LoadCancel, TheParserStopsAtTheLineItAskedAtWithError45)
{
    struct Case {
        int stopAtAsk;
        int line;
    };
    for (const Case& c : {Case{1, 20}, Case{3, 60}}) {
        SCOPED_TRACE(c.stopAtAsk);
        ui.CancelLoadAtAsk(c.stopAtAsk);
        CParsOrvLoad parser(Data("LONG.orv"), true, mgr.Bundle(),
                            [this](int line) { return ui.LoadCancelRequested(line); });
        parser.ReadDescription();
        parser.Parse();
        EXPECT_EQ(parser.GetError(), CParsOrv::ErrCancelled);
        EXPECT_EQ(parser.GetLineNo(), c.line);
        EXPECT_EQ(parser.GetLineNo() % 20, 0);
        EXPECT_FALSE(Holds("FIRST"));
    }
    EXPECT_TRUE(BoxIds().empty());
    EXPECT_TRUE(QuestionIds().empty());
}

// Opening the file: the workspace hands the user's answer to the parser; a
// stop leaves no project, says nothing, and the file keeps every byte.
TEST_F(LoadCancel, AStoppedOpenLeavesNoProjectAndTheFileUntouched)
{
    const std::string before = ReadFile(Data("LONG.orv"));
    ui.CancelLoadAtAsk(1);
    const CPrjLoad::LoadOutcome outcome = mgr.Loader().LoadPrj(Data("LONG.orv"));
    EXPECT_EQ(outcome.result, 0);
    ASSERT_FALSE(ui.LoadAsks().empty());
    EXPECT_EQ(ui.LoadAsks().front(), 20);
    EXPECT_EQ(ui.LoadAsks().back() % 20, 0);
    EXPECT_FALSE(Holds("FIRST"));
    EXPECT_FALSE(Holds("LAST"));
    EXPECT_EQ(frame.GetPrjPath(), "");
    EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_TRUE(BoxIds().empty());
    EXPECT_TRUE(QuestionIds().empty());
    EXPECT_EQ(ReadFile(Data("LONG.orv")), before);
}

// Not stopped, the same file reads whole, asked at every 20th line.
TEST_F(LoadCancel, AnUnstoppedOpenAsksEveryTwentiethLineAndReadsAll)
{
    ui.CancelLoadAtAsk(0);
    EXPECT_EQ(mgr.Loader().LoadPrj(Data("LONG.orv")).result, 1);
    EXPECT_TRUE(Holds("FIRST"));
    EXPECT_TRUE(Holds("LAST"));
    const std::vector<int>& asks = ui.LoadAsks();
    ASSERT_GE(asks.size(), 150u);
    for (size_t i = 0; i < asks.size(); ++i)
        EXPECT_EQ(asks[i], static_cast<int>(20 * (i + 1))) << i;
    EXPECT_EQ(frame.GetPrjPath(), Data("LONG.orv"));
}

} // namespace
} // namespace orv
