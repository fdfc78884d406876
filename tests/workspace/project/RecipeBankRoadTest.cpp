// A record sent without recipe data reads back without recipes, and what
// is sent on from there runs into no other record's recipe bank: the road of
// a 167 panel with small data sets and separate recipes, headless on the
// workspace over the emulated panel, as the user goes.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

class TransferRecipeStaysInItsBank : public testing::Test, public PrjMgrLinkKit {
protected:
    // The golden 167 project with small data sets and separate recipes,
    // saved as name in dir; another one holds one recipe text more.
    void Load(const std::string& dir, const std::string& name, bool another)
    {
        std::string source = GoldenSource("rt167.orv");
        if (another)
            source.replace(source.find("REC_TEXT, 5"), 11, "REC_TEXT, 7");
        ASSERT_TRUE(Start(167));
        ASSERT_TRUE(Parse(dir, name, source));
        Mgr().GetPrjData()->SetDataSize(1);
        Mgr().GetPrjData()->SetRcpSize(1);
        ASSERT_TRUE(Mgr().Loader().SavePrj()) << LogText();
    }
    // To the record (1..6), with its recipe data or without.
    void Send(int record, bool recipes)
    {
        chooser.Choose(record, recipes);
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
    }
    void ReadBack(int record)
    {
        chooser.Choose(record);
        ASSERT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
    }
};

TEST_F(TransferRecipeStaysInItsBank, TheRoadOfARecordSentWithoutRecipes)
{
    panelemu::PanelScenario scenario = EmuScenario(167);
    scenario.status[2] = 3; // small data sets, separate recipes
    emu.Reset(scenario);
    ASSERT_NO_FATAL_FAILURE(Load(dirB.Path(), "rez3.orv", true));
    ASSERT_NO_FATAL_FAILURE(Send(4, true));
    const std::string record3 = FileBytes(dirB.File("rez3.REC"));
    ASSERT_GT(record3.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Load(dirA.Path(), "rez.orv", false));
    ASSERT_NO_FATAL_FAILURE(Send(2, true));
    ASSERT_NE(FileBytes(dirA.File("rez.REC")), record3);
    ASSERT_NO_FATAL_FAILURE(Send(1, false));

    ui.ClearCalls();
    ASSERT_NO_FATAL_FAILURE(ReadBack(1));
    EXPECT_EQ(FileBytes(dirA.File("rez.REC")), "");
    EXPECT_TRUE(Logged(CheckedFormat(LoadLangString(msg::kBediengeraetEnthaeltKeineRezepturenFuer), 0))) << LogText();
    // The statistics count the recipe file the panel gave.
    EXPECT_NE(LogText().find(LoadLangString(msg::kFreierRECSpeicher) + std::string("   4094")), std::string::npos)
        << LogText();

    // Straight on to record 2 with its (empty) recipe data, then record 3
    // back: its recipes are as they were sent.
    ASSERT_NO_FATAL_FAILURE(Send(3, true));
    EXPECT_EQ(emu.Memory(0x32, 0, 2), std::string(2, '\xFF')) << "an empty recipe file wrote into its bank";
    EXPECT_EQ(emu.Memory(0x33, 0, record3.size()), record3);
    // The project read back is saved before the next one replaces it.
    ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, true);
    ASSERT_NO_FATAL_FAILURE(ReadBack(4));
    EXPECT_EQ(FileBytes(dirA.File("rez3.REC")), record3);
}

} // namespace
} // namespace orv
