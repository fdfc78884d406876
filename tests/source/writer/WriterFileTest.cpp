/*
 * Drives the whole save path and checks its visible results. The fixture builds a project world on
 * a frame fixture's workspace. Save runs CRestOrv through construction, description and WriteAll,
 * checking the error state after each step. The tests then read the written file, the message
 * boxes the UI fixture recorded and the count of left-out records. Failure cases check that the
 * earlier content of the target survives, that one message id is shown and that nothing new is
 * left in the directory.
 */
#include "model/project/DrvCfg.h"
#include "model/core/Log.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "source/writer/ReplaceFile.h"
#include "source/writer/RestOrv.h"
#include "support/FrameFixture.h"
#include "support/PrjBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Returns the bare names of the entries in one directory. The last test compares two such lists of
// the same directory to show that no extra file was left behind.
std::vector<std::string> WriterFileNamesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

// A project of a panel type with a driver configuration, written as the
// save command does.
class WriterFileTest : public ::testing::Test {
protected:
    // The initialiser takes the address of fx.workspace. This works only because fx is declared
    // before prj, so fx is already constructed when prj is built.
    explicit WriterFileTest(uint16_t devType = 43) : prj(LoadedWorld(devType).Drv(&fx.workspace))
    {
        // The simulation driver stands in for the project's PLC driver 5.
        fx.workspace.SetSimDrvBound(true);
        // These two numbers come back in the header of the first test as SPS=33 and DRV=5.
        fx.workspace.SetOwnPlc({33, 5});
    }

    // construct, check, description, check, WriteAll, check
    bool Save(const std::string& path)
    {
        // Each stage returns as soon as CheckError fails, so a broken writer never reaches the
        // next stage. leftOut changes only after a WriteAll that ran; on an early return it keeps
        // its old value.
        CRestOrv w(path, &prj.bundle, &fx.workspace);
        if (!w.CheckError())
            return false;
        w.WriteDescription();
        if (!w.CheckError())
            return false;
        w.WriteAll();
        leftOut = w.GetLeftOut();
        return w.CheckError();
    }

    // Collects the ids of the message boxes in the order shown, so a test can require exactly one
    // message, or none at all.
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const UiCall& c : fx.ui.CallsOf(UiCall::Kind::Box))
            ids.push_back(c.id);
        return ids;
    }

    // Must stay declared before prj, because prj's initialiser uses fx.workspace.
    FrameFixture fx;
    ProjectWorld prj;
    int leftOut = 0;
};

TEST_F(WriterFileTest, EmptyProjectOnARootWithoutBuiltInTexts)
{
    // The project and its character set both get type 473, so the header reads ORV473 and the
    // empty project writes only BEGIN and END.
    prj.prj->SetDevType(473);
    prj.charSet->SetDevType(473);
    ASSERT_TRUE(Save(fx.dir.File("p.orv")));
    // The header keeps naming the project's own PLC while the simulation
    // driver is bound.
    EXPECT_EQ(fx.dir.Read("p.orv"),
              "ORV473_PARAMETER, Q32r11000, DRV=5, SPS=33, DB=0, OFFS=0, LEN=256\r\n\r\nBEGIN\r\n\r\n\r\nEND\r\n\r\n");
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(WriterFileTest, MissingDirectoryGivesOpenErrorAndItsMessage)
{
    // The save fails with message 15204, and the writer does not create the missing directory.
    EXPECT_FALSE(Save(fx.dir.File("none/p.orv")));
    EXPECT_EQ(MessageIds(), std::vector<int>{15204});
    EXPECT_FALSE(std::filesystem::exists(fx.dir.File("none")));
}

TEST_F(WriterFileTest, WriteFailureKeepsTheTargetAndShowsOneMessage)
{
    for (int i = 0; i < 12; ++i)
        prj.prj->GetVarList()->Add(
            new CPrjVarAscii("A" + std::to_string(i), static_cast<int16_t>(5 + i % 5), 1, 34, 1));
    const std::string old = "the last good file\r\n";
    fx.dir.Write("p.orv", old);
    // Taken once, while only the target exists, and compared after all fault rounds.
    const std::vector<std::string> before = WriterFileNamesIn(fx.dir.Path());
    // 1 creates the temporary file, 2 is the header, 3.. the VAR records.
    for (int n : {2, 3, 9, 16}) {
        fx.ui.ClearCalls();
        // The target is rewritten before each round, so every round starts from the same old
        // content.
        fx.dir.Write("p.orv", old);
        {
            // The fault is active only inside this block, so the checks that read the file
            // afterwards are not affected by it.
            ScopedWriteFault fault(n);
            EXPECT_FALSE(Save(fx.dir.File("p.orv"))) << n;
        }
        EXPECT_EQ(MessageIds(), std::vector<int>{15207}) << n;
        EXPECT_EQ(fx.dir.Read("p.orv"), old) << n;
    }
    // No temporary file is left beside the target.
    EXPECT_EQ(WriterFileNamesIn(fx.dir.Path()), before);
}

// What the file cannot hold is logged and counted; the save itself succeeds.
TEST_F(WriterFileTest, LeftOutRecordsAreLoggedAndCountedAfterWriteAll)
{
    // Info level lets the writer's "Restorv" entries reach LogAppend, where the lines below count
    // them.
    fx.frame.SetLogLevel(kLogInfo);
    // On the default panel type 43, the date mode, the printer mode and delete mode 5 each cost
    // one record. That gives leftOut 3 and three log entries.
    prj.prj->SetDateMode(2);
    prj.prj->SetPrnBaud(0);
    AddText(*prj.prj, TextKind::Msg, 1, "m", {});
    static_cast<CMsgTxt*>(prj.prj->GetMsgTxtList()->ItemAt(0))->SetDelMode(5);
    ASSERT_TRUE(Save(fx.dir.File("p.orv")));
    EXPECT_EQ(leftOut, 3);
    int logged = 0;
    for (const std::string& text : fx.ui.TextsOf(UiCall::Kind::LogAppend))
        logged += text.find("Restorv") != std::string::npos;
    EXPECT_EQ(logged, 3);
    EXPECT_TRUE(MessageIds().empty());
    // Delete mode 5 is written as 4 rather than dropped, and the message text itself is still
    // written.
    EXPECT_NE(fx.dir.Read("p.orv").find("MSG_TEXT,    1, INFO   , 4\r\n"), std::string::npos);
}

TEST_F(WriterFileTest, UnknownPanelTypeLeavesTheTargetUntouched)
{
    // Type 724 has no section name (SrcSectionName returns null for it), so the save fails with
    // 15207 and "old" stays as it was.
    prj.prj->SetDevType(724);
    fx.dir.Write("p.orv", "old");
    EXPECT_FALSE(Save(fx.dir.File("p.orv")));
    EXPECT_EQ(MessageIds(), std::vector<int>{15207});
    EXPECT_EQ(fx.dir.Read("p.orv"), "old");
}

} // namespace
