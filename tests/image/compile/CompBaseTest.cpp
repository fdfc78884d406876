/*
 * Tests for the shared compile base: a probe subclass opens its protected writing, checking and
 * reporting services, and each probe writes its image to OUT.BIN in a scratch directory. The
 * CompWorld fixture supplies the workspace, project bundle, UI recorder and log that the probes
 * report into. The image is flushed only when a probe is destroyed, so tests scope the probe in a
 * block before reading the file back. Expectations cover byte order, record boundaries, memory
 * limits, check words, constructor failures and the error and success reports.
 */
#include "CompWorld.h"

#include "image/compile/Comp.h"
#include "image/codec/ReadWhole.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/project/Mnu.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/core/WorkspaceState.h"
#include "model/project/PrjBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace orv;

namespace {

// The job a probe compiler keeps its error and notes in, made before it.
struct ProbeJob {
    // Passed by reference into the CComp constructor, which is why ProbeJob is listed as the first
    // base.
    CompileJob job;
};

// The base with its protected services opened for the tests.
class ProbeComp : private ProbeJob, public CComp {
public:
    // Base classes are built in declaration order, so job is complete before CComp reads it,
    // whatever order the initializer list is written in.
    ProbeComp(CWorkspaceState& workspace, const std::string& out, const std::string& drv, const std::string& fkt,
              const PrjBundle& bundle)
        : ProbeJob{CompileJob(workspace, out, drv, fkt)}, CComp(bundle, job, drv, fkt)
    {}
    // Only the code is exposed; the tests compare it with CComp's kErr constants or raw numbers.
    uint16_t GetError() const { return job.error.Code(); }
    // What the caller of a complete compile is told.
    bool CheckError()
    {
        // Conclude must run before the job's check so that its reports reach the job that
        // CheckError then inspects.
        Conclude();
        return job.CheckError();
    }
    // Lets tests confirm that a reported success empties this list.
    const std::vector<CPrjMnu*>& GetBrokenMnus() const { return job.brokenMnus; }
    uint16_t GetNamesLevel() const { return job.namesLevel; }
    // The tests read the image once the compiler is gone, as after a
    // complete compile.
    ~ProbeComp() override { static_cast<void>(WriteOut()); }
    using CComp::AddBrokenMnu;
    using CComp::AppendByte;
    using CComp::AppendBytes;
    using CComp::AppendCounted;
    using CComp::AppendDWord;
    using CComp::AppendString;
    using CComp::AppendValue48;
    using CComp::AppendWord;
    using CComp::AppendZeros;
    using CComp::CopyDriverFile;
    using CComp::CopySpecialFile;
    using CComp::FeedCheckWord;
    using CComp::FitNames;
    using CComp::GetCheckWord;
    using CComp::GetNodeAdr;
    using CComp::NoteMessageWord;
    using CComp::ReadDWord;
    using CComp::ReadWord;
    using CComp::Reserve;
    using CComp::SetConflict;
    using CComp::SetError;
    using CComp::SetNodeAdr;
    using CComp::StampFamily706CheckWord;
    using CComp::UpdateFreeMemory;
    using CComp::WriteWord;
    using CComp::WrittenMnus;
    using CComp::WrittenVars;
};

// Each test gets a fresh CompWorld, so its workspace, project and recorded UI calls start empty.
class CompBase : public ::testing::Test, public CompWorld {
protected:
    // Empty drv or fkt means no driver or special file, which the constructor accepts without
    // error.
    std::unique_ptr<ProbeComp> Make(const std::string& drv = "", const std::string& fkt = "")
    {
        return std::make_unique<ProbeComp>(workspace, dir.File("OUT.BIN"), drv, fkt, bundle);
    }
    // Reads the file as last written, so it reflects a probe only after that probe is destroyed.
    std::string Image() const { return dir.Read("OUT.BIN"); }
};

TEST_F(CompBase, WritePrimitivesAreBigEndianAndReadBack)
{
    // The length is given explicitly because the content holds a NUL; the 0xFF byte checks that
    // the copy is raw.
    dir.Write("P.DRV", std::string("\x00\x01\xFFrest", 7));
    {
        auto comp = Make(dir.File("P.DRV"));
        ASSERT_EQ(comp->GetError(), 0);
        EXPECT_EQ(comp->AppendByte(0x11), StepResult::Done);
        EXPECT_EQ(comp->AppendWord(0x2233), StepResult::Done);
        EXPECT_EQ(comp->AppendDWord(0x44556677), StepResult::Done);
        EXPECT_EQ(comp->AppendString("AB"), StepResult::Done);
        EXPECT_EQ(comp->AppendCounted("xyz"), StepResult::Done);
        // -300 is 0xFED4 in its low word, sign-extended to the six bytes FF FF FF FF FE D4.
        EXPECT_EQ(comp->AppendValue48(-300), StepResult::Done);
        // Overwrites offsets 1-2, replacing the 0x2233 written earlier, which is why the image
        // shows A1 B2 there.
        EXPECT_EQ(comp->WriteWord(1, 0xA1B2), StepResult::Done);
        uint16_t word = 0;
        uint32_t dword = 0;
        EXPECT_EQ(comp->ReadWord(1, word), StepResult::Done);
        // Offset 3 is where the dword landed: after 1 byte and 1 word.
        EXPECT_EQ(comp->ReadDWord(3, dword), StepResult::Done);
        EXPECT_EQ(word, 0xA1B2);
        EXPECT_EQ(dword, 0x44556677u);
        EXPECT_EQ(comp->CopyDriverFile(), StepResult::Done);
        // 1+2+4+3 ("AB" plus NUL)+4 (count plus "xyz")+6+7 driver bytes = 27.
        EXPECT_EQ(comp->GetLength(), 27u);
        EXPECT_EQ(comp->GetError(), 0);
    }
    EXPECT_EQ(Image(), std::string("\x11\xA1\xB2\x44\x55\x66\x77"
                                   "AB\0"
                                   "\x03xyz"
                                   "\xFF\xFF\xFF\xFF\xFE\xD4"
                                   "\x00\x01\xFFrest",
                                   27));
}

TEST_F(CompBase, ReserveMovesARecordToTheBoundary)
{
    struct Case {
        uint16_t devType;
        uint32_t length;
        uint32_t n;
        uint64_t expect;
    } const cases[] = {
        {43, 1042, 200, 1042},  // no move
        {43, 4054, 9, 4054},    // the last length that stays
        {43, 4054, 10, 4096},   // the first that moves
        {43, 4064, 0, 4096},    // zero bytes still keep the margin
        {43, 4053, 9, 4054},    // odd: padded first
        {706, 65470, 2, 65536}, // 706 family blocks and margin
        {706, 65470, 1, 65470},
    };
    // Large enough that the memory check never interferes with the padding.
    workspace.MemInfo().freeData = 200000;
    for (const Case& c : cases) {
        SetDevType(c.devType);
        {
            auto comp = Make();
            ASSERT_EQ(comp->AppendZeros(c.length), StepResult::Done);
            EXPECT_EQ(comp->Reserve(c.n), StepResult::Done);
            EXPECT_EQ(comp->GetLength(), c.expect) << c.length << " + " << c.n;
        }
        // The padding written out must be all zeros.
        EXPECT_EQ(Image(), std::string(c.expect, '\0'));
    }
}

TEST_F(CompBase, MemoryCheckKeepsTheImageBelowTheLimit)
{
    // 99 bytes fit under a limit of 100; the hundredth byte is refused.
    workspace.MemInfo().freeData = 100;
    auto comp = Make();
    EXPECT_EQ(comp->AppendZeros(99), StepResult::Done);
    // Free memory becomes 100 - 99 = 1.
    comp->UpdateFreeMemory();
    EXPECT_EQ(workspace.MemInfo().freeData, 1u);
    EXPECT_EQ(comp->GetError(), 0);

    EXPECT_EQ(comp->AppendByte(0), StepResult::Failed);
    EXPECT_EQ(comp->GetError(), CComp::kErrMemory);
    EXPECT_EQ(workspace.MemInfo().freeData, 0u);
    const std::vector<std::string> log = LogLines();
    ASSERT_FALSE(log.empty());
    // rfind at position 0 checks that the last log line starts with the memory-error prefix.
    EXPECT_EQ(log.back().rfind("Error ORV-Memory Comp_orv ", 0), 0u) << log.back();
}

TEST_F(CompBase, NodeTableIgnoresNumbersAbove255)
{
    auto comp = Make();
    comp->SetNodeAdr(255, 0x1234);
    comp->SetNodeAdr(256, 0x5678);
    EXPECT_EQ(comp->GetNodeAdr(255), 0x1234u);
    EXPECT_EQ(comp->GetNodeAdr(256), 0u);
    // Entries never set read as zero, as does the out-of-range 256.
    EXPECT_EQ(comp->GetNodeAdr(0), 0u);
}

TEST_F(CompBase, Family706CheckWordMakesTheSumsVanish)
{
    SetDevType(706);
    workspace.MemInfo().freeData = 200000;
    // Fixed seed keeps the random content, and so the check word, the same on every run.
    std::mt19937 random(1234);
    // An odd byte count also exercises padding: the image comes out at 5002 bytes.
    std::string bytes(5001, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    {
        auto comp = Make();
        ASSERT_EQ(comp->AppendBytes(bytes), StepResult::Done);
        EXPECT_EQ(comp->StampFamily706CheckWord(), StepResult::Done);
    }
    const std::string image = Image();
    ASSERT_EQ(image.size(), 5002u);
    // The first word is expected to hold the image length in words, 5002 / 2 = 2501.
    EXPECT_EQ(WordAt(image, 0), 2501u);
    ExpectFamily706CheckWord(image);
}

TEST_F(CompBase, RecipeCheckWordShiftsWithFeedback)
{
    // Each probe starts its check word fresh, so the two sequences do not affect each other.
    auto comp = Make();
    comp->FeedCheckWord(1);
    comp->FeedCheckWord(0);
    EXPECT_EQ(comp->GetCheckWord(), 0x0808);
    auto other = Make();
    other->FeedCheckWord(1);
    other->FeedCheckWord(2);
    other->FeedCheckWord(1);
    EXPECT_EQ(other->GetCheckWord(), 0x0241);
}

TEST_F(CompBase, ConstructorErrors)
{
    frame.SetLogLevel(kLogDebug);
    dir.Write("P.DRV", "drv");
    dir.Write("P.FKT", "fkt");
    // A missing directory makes the output unopenable.
    EXPECT_EQ(ProbeComp(workspace, dir.File("missing/OUT.BIN"), "", "", bundle).GetError(), CComp::kErrOutput);
    EXPECT_EQ(Make(dir.File("NONE.DRV"), dir.File("P.FKT"))->GetError(), CComp::kErrDriver);
    // With debug logging on, no line may name the special file, so a driver failure stops before
    // the special file is opened.
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("P.FKT"), std::string::npos) << line;
    EXPECT_EQ(Make(dir.File("P.DRV"), dir.File("NONE.FKT"))->GetError(), CComp::kErrSpecial);
    EXPECT_EQ(Make()->GetError(), 0);
    auto both = Make(dir.File("P.DRV"), dir.File("P.FKT"));
    EXPECT_EQ(both->GetError(), 0);
    EXPECT_EQ(both->CopySpecialFile(), StepResult::Done);
    EXPECT_EQ(both->CopyDriverFile(), StepResult::Done);
    // Special then driver content, "fkt" + "drv", gives 6 bytes.
    EXPECT_EQ(both->GetLength(), 6u);
}

TEST_F(CompBase, InputsAboveTheCapAreRefusedUnread)
{
    dir.Write("BIG.DRV", "");
    // resize_file extends with zeros without writing content; one byte over the cap must fail as a
    // driver error.
    std::filesystem::resize_file(dir.File("BIG.DRV"), kMaxInputFileSize + 1);
    EXPECT_EQ(Make(dir.File("BIG.DRV"))->GetError(), CComp::kErrDriver);
    std::filesystem::resize_file(dir.File("BIG.DRV"), kMaxInputFileSize);
    // A file exactly at the cap is accepted, here as the special file.
    EXPECT_EQ(Make("", dir.File("BIG.DRV"))->GetError(), 0);
}

TEST_F(CompBase, CheckErrorReportsAndClears)
{
    struct Case {
        uint16_t error;
        int box; // 0: none
        int result;
        uint16_t after;
    } const cases[] = {
        {3, 15204, 0, 0},  {5, 15205, 0, 0},  {7, 15206, 0, 0},  {20, 15207, 0, 0}, {23, 0, 0, 0},  {48, 15211, 0, 0},
        {49, 15209, 0, 0}, {50, 15202, 0, 0}, {51, 15202, 0, 0}, {53, 15217, 0, 0}, {99, 0, 0, 99}, {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ui.ClearCalls();
        auto comp = Make();
        // The conflict is set in every case, but only error 48 puts it into the box text.
        comp->SetConflict(12, "DB5.DBW8");
        comp->SetError(c.error);
        EXPECT_EQ(comp->CheckError(), c.result) << c.error;
        EXPECT_EQ(comp->GetError(), c.after) << c.error;
        EXPECT_EQ(BoxIds(), c.box ? std::vector<int>{c.box} : std::vector<int>{}) << c.error;
        if (c.error == 48) {
            ASSERT_EQ(ui.CallsOf(UiCall::Kind::Box).size(), 1u);
            EXPECT_NE(ui.CallsOf(UiCall::Kind::Box)[0].text.find("Rezeptnr. 12\nDB5.DBW8"), std::string::npos);
        }
    }
}

TEST_F(CompBase, SuccessReportsMessageWordUnusedVariablesAndBrokenMenus)
{
    sps.SetCaption(0, "DB");
    // A raw pointer is kept so its use count can be raised; the project owns it after InsVar.
    auto* used = new CPrjVarWord("Used", 3, 1, 32, 0);
    used->IncUse();
    ASSERT_EQ(prj.InsVar(std::unique_ptr<CPrjVar>(used)), 0);
    prj.InsVar(std::make_unique<CPrjVarWord>("Zeta", 5, 1, 32, 0));
    prj.InsVar(std::make_unique<CPrjVarWord>("Alpha", 6, 1, 32, 0));
    auto* menuA = new CPrjMnu(2, "MenuA", 0x30FF);
    auto* menuB = new CPrjMnu(3, "MenuB", 0x30FF);
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menuA));
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menuB));
    {
        auto comp = Make();
        // Noted out of order; the box must still carry the address of word 7.
        comp->NoteMessageWord(9);
        comp->NoteMessageWord(7);
        comp->NoteMessageWord(8);
        // Added B before A; the log keeps that order rather than sorting.
        comp->AddBrokenMnu(*menuB);
        comp->AddBrokenMnu(*menuA);
        EXPECT_EQ(comp->CheckError(), 1);
        EXPECT_TRUE(comp->GetBrokenMnus().empty());
    }
    EXPECT_EQ(BoxIds(), std::vector<int>{15216});
    const std::string expect = "DB " + sps.FmtAdr(sps.GetSpsAdr(7), sps.GetItems().FindItem(7));
    EXPECT_NE(ui.CallsOf(UiCall::Kind::Box)[0].text.find(expect), std::string::npos)
        << ui.CallsOf(UiCall::Kind::Box)[0].text;

    const std::vector<std::string> after = LogLinesAfter(LoadLangString(15200));
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "Alpha");
    // Alpha precedes Zeta although Zeta was inserted first.
    EXPECT_EQ(after[1], "Zeta");
    EXPECT_EQ(LogLinesAfter(LoadLangString(15201)), (std::vector<std::string>{"MenuB", "MenuA"}));
    // Reporting unused variables and broken menus removes nothing from the project.
    EXPECT_EQ(prj.GetVarList()->GetCount(), 3);
    EXPECT_EQ(prj.GetMnuList()->GetCount(), 2);
}

TEST_F(CompBase, NamesFitWhileTheReserveStaysFree)
{
    struct Case {
        uint32_t reserve;
        uint16_t level;
        unsigned mnuNames;
        unsigned descr;
        int box;
    } const cases[] = {
        // length 200, 2 variables, 1 menu, description of 9, limit 1000
        {0, 0, 232, 248, 0},   {739, 0, 232, 248, 0}, {740, 3, 232, 0, 15215},
        {750, 2, 0, 0, 15213}, {766, 1, 0, 0, 15212},
    };
    prj.SetDescr("123456789");
    auto* varA = new CPrjVarWord("VarA", 3, 1, 32, 0);
    // Longer than 16 characters, so its stored name is cut to 16 bytes.
    auto* varB = new CPrjVarWord("VarB-with-a-long-name", 4, 1, 32, 0);
    prj.InsVar(std::unique_ptr<CPrjVar>(varA));
    prj.InsVar(std::unique_ptr<CPrjVar>(varB));
    auto* menu = new CPrjMnu(2, "Menu", 0x30FF);
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    varA->IncUse();
    varB->IncUse();
    // Each variable's name offset is expected two bytes past its Attr32 value, at 132 and 142.
    varA->SetAttr32(130);
    varB->SetAttr32(140);
    for (const Case& c : cases) {
        ui.ClearCalls();
        // Reset every case so that an earlier probe's memory accounting does not carry over.
        workspace.MemInfo().freeData = 1000;
        {
            auto comp = Make();
            ASSERT_EQ(comp->AppendZeros(200), StepResult::Done);
            // Stands in for the variables and menus that a compile would have written, so that
            // FitNames has names to place.
            comp->WrittenVars() = {varA, varB};
            comp->WrittenMnus() = {menu};
            EXPECT_EQ(comp->FitNames(c.reserve), StepResult::Done);
            EXPECT_EQ(comp->GetNamesLevel(), c.level) << c.reserve;
            EXPECT_EQ(comp->CheckError(), 1);
        }
        const std::string image = Image();
        // Offsets 111 and 113 hold the menu-name and description offsets.
        EXPECT_EQ(WordAt(image, 111), c.mnuNames) << c.reserve;
        EXPECT_EQ(WordAt(image, 113), c.descr) << c.reserve;
        EXPECT_EQ(BoxIds(), c.box ? std::vector<int>{c.box} : std::vector<int>{}) << c.reserve;
        if (c.level == 0) {
            EXPECT_EQ(WordAt(image, 132), 200u);
            EXPECT_EQ(WordAt(image, 142), 216u);
            EXPECT_EQ(image.substr(200, 16), std::string("VarA\0\0\0\0\0\0\0\0\0\0\0\0", 16));
            EXPECT_EQ(image.substr(216, 16), "VarB-with-a-long");
            EXPECT_EQ(image.substr(232, 16), std::string("Menu\0\0\0\0\0\0\0\0\0\0\0\0", 16));
            // The description keeps its NUL terminator: 9 characters plus 1 byte.
            EXPECT_EQ(image.substr(248), std::string("123456789\0", 10));
        }
        if (c.level == 1 || c.level == 2) {
            // At levels 1 and 2 the box also carries the text of string 15214.
            const std::string text = ui.CallsOf(UiCall::Kind::Box)[0].text;
            EXPECT_NE(text.find(LoadLangString(15214)), std::string::npos) << text;
        }
    }
}

} // namespace
