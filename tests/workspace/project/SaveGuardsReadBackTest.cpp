// A read-back is on no disk until it is saved: quitting, opening, "Neu" and
// a compile ask to save it, and a transfer sends its image without a compile
// only while the project shown is the one read back in this run.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/core/CatalogueIds.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

constexpr uint16_t kPanel = 43;
const char kName[] = "RB043.ORV";

// The panel holds the golden project, sent from A; B holds a local project
// of the same name that differs from it, compiled; a second workspace on B
// reads the panel's back over it.
class SaveGuards : public testing::Test, public PrjMgrLinkKit {
protected:
    void ReadBackOverALocalProject()
    {
        emu.Reset(EmuScenario(kPanel));
        ASSERT_TRUE(Start(kPanel));
        ASSERT_TRUE(Parse(dirA.Path(), kName, GoldenSource("rt043.orv")));
        ASSERT_TRUE(Mgr().Loader().SavePrj());
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();

        std::string local = GoldenSource("rt043.orv");
        local.replace(local.find("Musterbau"), 9, "Lokalbau!");
        ASSERT_TRUE(Start(kPanel));
        ASSERT_TRUE(Parse(dirB.Path(), kName, local));
        ASSERT_TRUE(Mgr().Loader().SavePrj());
        ASSERT_TRUE(Mgr().Compiler().Compile());

        ASSERT_TRUE(Start(kPanel));
        Mgr().Workspace().SetPrjDir(dirB.Path());
        // Nothing is loaded: the local project's files are another's, and
        // the user agrees to write over them.
        ui.AnswerQuestion(msg::kDateiWuerdeUeberschriebenWerdenSoll, true);
        ASSERT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
        ASSERT_EQ(frame.GetPrjPath(), dirB.File(kName));
        ui.ClearCalls();
    }
    bool Asked(uint32_t id) const
    {
        for (const UiCall& call : ui.CallsOf(UiCall::Kind::Question))
            if (call.id == static_cast<int>(id))
                return true;
        return false;
    }
};

TEST_F(SaveGuards, AReadBackIsAskedAboutBeforeItGoes)
{
    ReadBackOverALocalProject();
    ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, false);
    EXPECT_EQ(Mgr().Loader().AskSaveChanges(), CPrjLoad::SaveAnswer::Declined) << "open and new stop on No";
    ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, false);
    EXPECT_TRUE(Mgr().Loader().AskSaveBeforeClose()) << "quit goes on without saving";
    EXPECT_NE(FileBytes(dirB.File(kName)).find("Lokalbau!"), std::string::npos) << "the local file stays";

    // Saved, it is the file's project: nothing left to ask.
    ASSERT_TRUE(Mgr().Loader().SavePrj());
    EXPECT_EQ(FileBytes(dirB.File(kName)).find("Lokalbau!"), std::string::npos);
    EXPECT_EQ(Mgr().Loader().AskSaveChanges(), CPrjLoad::SaveAnswer::Unchanged);
}

TEST_F(SaveGuards, ATransferCompilesUnlessTheImageIsOfTheProjectShown)
{
    struct Case {
        const char* name;
        bool save;    // saved before the transfer
        bool edit;    // edited after the read-back
        bool nextRun; // quit with No; the next run opens the local file
        bool compiles;
    };
    const Case cases[] = {
        {"transfer at once", false, false, false, false},
        {"saved, then transferred", true, false, false, false},
        {"edited, then transferred", false, true, false, true},
        {"quit with No, the local project opened in the next run", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadBackOverALocalProject();
        if (c.save) {
            ASSERT_TRUE(Mgr().Loader().SavePrj());
        }
        if (c.edit) {
            Mgr().GetPrjData()->SetModified(true);
            ui.AnswerQuestion(msg::kDatensatzWirdNunZunaechstGespeichert, true);
        }
        if (c.nextRun) {
            ui.AnswerQuestion(msg::kSollZuerstGespeichertWerden, false);
            ASSERT_TRUE(Mgr().Loader().AskSaveBeforeClose());
            ASSERT_TRUE(Start(kPanel));
            ASSERT_TRUE(Mgr().Loader().LoadPrj(dirB.File(kName)).loaded) << LogText();
            ASSERT_NE(Mgr().GetPrjData()->GetDescr().find("Lokalbau!"), std::string::npos);
        }
        ui.ClearCalls();
        EXPECT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        EXPECT_EQ(Logged("need compile Compresult=-1"), c.compiles) << LogText();
        EXPECT_EQ(Logged("No compile needed"), !c.compiles) << LogText();
    }
}

// The compile names its image after a source the read-back left on no disk:
// it asks to save first, as the steps that leave the project behind ask.
TEST_F(SaveGuards, ACompileRightAfterAReadBackAsksToSaveFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        ReadBackOverALocalProject();
        const std::string image = FileBytes(dirB.File("RB043.BIN"));
        ui.AnswerQuestion(msg::kDatensatzWirdNunZunaechstGespeichert, yes);
        EXPECT_EQ(Mgr().Compiler().Compile(), yes) << LogText();
        EXPECT_TRUE(Asked(msg::kDatensatzWirdNunZunaechstGespeichert));
        // Ja: the source on disk is the project read back, and the image is
        // compiled from it. Nein: neither is touched.
        EXPECT_EQ(FileBytes(dirB.File(kName)).find("Lokalbau!") == std::string::npos, yes);
        if (!yes) {
            EXPECT_EQ(FileBytes(dirB.File("RB043.BIN")), image);
        }
        EXPECT_EQ(Mgr().Loader().HoldsUnsavedChanges(), !yes);
    }
}

} // namespace
} // namespace orv
