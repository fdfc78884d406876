/*
 * Tests the address-reference form against a small PLC driver world. Each test builds the world
 * with the fixture's Make and fills table entries with Set. It then opens the form on the driver
 * and drives it through line selection, area radios, typed edit texts and Take. Finally it reads
 * back entry fields, list lines, message boxes, focus and the driver's modification count. The
 * static formatter LineOf is checked on its own, apart from any opened form.
 */
#include "workspace/forms/DlgAdrRefForm.h"

#include "support/PlcFormWorld.h"

#include "image/drv/DrvXref.h"
#include "model/project/DrvTab.h"
#include "support/FrameFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {

namespace {

using AdrForm = CDlgAdrRefForm;

// Three PLC definitions led by 1, 2 and 3, with 256 table entries unless a test asks for fewer;
// multi picks the multi-access bus kind, which the tests tie to the SPS heading and the PLC
// controls.
DrvXrefSetup AdrRefDrv(bool multi, int entries = 256)
{
    return PlcDrv({{1, 10, 0, 0}, {2, 20, 0, 0}, {3, 30, 0, 0}}, multi, entries);
}

class workspace_adr_ref_form : public ::testing::Test {
protected:
    void Make(const DrvXrefSetup& setup)
    {
        // The old world's registrations go before the new one's are made.
        form.reset();
        w.reset();
        // The new form is built only after the new world exists, so the two never mix worlds.
        w = std::make_unique<PlcFormWorld>(setup);
        form = std::make_unique<AdrForm>(runner);
    }
    // A reference into the driver's parameter items: it is only valid until the next Make replaces
    // the world.
    CDrvTabEntry5& Entry(int i) const { return *w->Drv().GetParItems()->ItemAt(i); }
    void Set(int i, int plc, int area, int block, int word) const
    {
        // The casts narrow modulo the field width: the PLC number to a byte, area, block and word
        // to 16 bits.
        Entry(i).SetByte(static_cast<uint8_t>(plc));
        Entry(i).SetVal1(static_cast<uint16_t>(area));
        Entry(i).SetVal2(static_cast<uint16_t>(block));
        Entry(i).SetVal3(static_cast<uint16_t>(word));
    }
    std::vector<int> Fields(int i) const
    {
        // Same order as Set's arguments (PLC, area, block, word), so expectations read as {plc,
        // area, block, word}.
        return {Entry(i).GetByte(), Entry(i).GetVal1(), Entry(i).GetVal2(), Entry(i).GetVal3()};
    }
    // Every entry's fields, to see that a refusal wrote nothing.
    std::vector<std::vector<int>> AllFields() const
    {
        std::vector<std::vector<int>> all;
        // Bounded by the driver's own count, so a world built with 10 entries compares just those
        // 10.
        for (int i = 0; i < w->Drv().GetParItems()->GetCount(); ++i)
            all.push_back(Fields(i));
        return all;
    }

    // Members are destroyed in reverse order (form, then world, then runner), the same order Make
    // resets them in.
    FakeDlgRunner runner;
    std::unique_ptr<PlcFormWorld> w;
    std::unique_ptr<AdrForm> form;
};

TEST_F(workspace_adr_ref_form, OpensOnEntryZeroWithItsLineSelected)
{
    Make(AdrRefDrv(false));
    Set(0, 0, AdrForm::kAreaDb, 5, 12);
    Set(1, 0, AdrForm::kAreaMw, 0, 40);
    form->Open(&w->Drv());
    // Opening selects entry 0 and loads its DB area, block 5 and word 12 into the DB edits.
    EXPECT_EQ(form->Selected(), 0);
    EXPECT_EQ(form->CurEntry(), &Entry(0));
    EXPECT_EQ(form->Area(), AdrForm::kAreaDb);
    EXPECT_EQ(form->EditText(AdrForm::kEditDb), "5");
    EXPECT_EQ(form->EditText(AdrForm::kEditDbw), "12");
    EXPECT_TRUE(form->EditShown(AdrForm::kEditDb));
    EXPECT_FALSE(form->EditShown(AdrForm::kEditMw));
    EXPECT_EQ(form->DbLabel(), "DBW");
    // One list line per driver entry, here the default 256.
    EXPECT_EQ(form->Lines().size(), 256u);

    // A line shows its area; an entry without one leaves the controls.
    form->OnSelect(1);
    EXPECT_EQ(form->Area(), AdrForm::kAreaMw);
    EXPECT_EQ(form->EditText(AdrForm::kEditMw), "40");
    EXPECT_FALSE(form->EditShown(AdrForm::kEditDb));
    // Outside the DB area the data-block label is four spaces, not empty.
    EXPECT_EQ(form->DbLabel(), "    ");
    form->OnSelect(2);
    EXPECT_EQ(form->Selected(), 2);
    // Entry 2 was never set (area 0), so the MW radio chosen for entry 1 stays on.
    EXPECT_EQ(form->Area(), AdrForm::kAreaMw);
    // A radio shows the remembered values and focuses its first edit.
    form->OnArea(AdrForm::kAreaDb);
    // The DB edit still shows entry 0's block 5 although entry 2 is selected: edit values persist
    // across selection changes.
    EXPECT_EQ(form->EditText(AdrForm::kEditDb), "5");
    EXPECT_EQ(form->Focus(), AdrForm::kEditDb);
    form->OnArea(AdrForm::kAreaTw);
    EXPECT_EQ(form->EditText(AdrForm::kEditTw), "0");
    EXPECT_EQ(form->Focus(), AdrForm::kEditTw);
}

TEST_F(workspace_adr_ref_form, LinesFollowTheAreaAndTheBusKind)
{
    struct Case {
        int area;
        bool multi;
        bool taken;
        const char* line;
    };
    // Every case formats an entry of PLC 3, block 5, word 12 at index 7, giving "007". With multi
    // the PLC number leads. Area 1 prints DB and DBW, 3 to 6 print MW, EW, AW and TW, and 0, 2 and
    // 9 give three spaces. The taken flag only matters for a single-access DB line: untaken widens
    // the separator to "007   |   ", taken gives "007  |  ".
    const Case cases[] = {
        {1, false, false, "007   |   DB 05 , DBW 12"},
        {1, false, true, "007  |  DB 05 , DBW 12"},
        {1, true, false, "3  |  007  |  DB 05 , DBW 12"},
        {1, true, true, "3  |  007  |  DB 05 , DBW 12"},
        {3, false, false, "007  |  MW 12"},
        {3, true, true, "3  |  007  |  MW 12"},
        {4, false, true, "007  |  EW 12"},
        {4, true, false, "3  |  007  |  EW 12"},
        {5, false, false, "007  |  AW 12"},
        {5, true, false, "3  |  007  |  AW 12"},
        {6, false, true, "007  |  TW 12"},
        {6, true, false, "3  |  007  |  TW 12"},
        {2, false, false, "   "},
        {2, true, true, "   "},
        {0, true, false, "   "},
        {9, false, false, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + (c.multi ? " multi" : "") + (c.taken ? " taken" : ""));
        const CDrvTabEntry5 entry(3, 7, static_cast<uint16_t>(c.area), 5, 12);
        EXPECT_EQ(AdrForm::LineOf(7, entry, c.multi, c.taken), c.line);
    }
}

TEST_F(workspace_adr_ref_form, TheBusKindSetsHeadingsAndThePlcControls)
{
    Make(AdrRefDrv(false));
    form->Open(&w->Drv());
    // Single access hides the SPS-definition button and greys the PLC check.
    EXPECT_FALSE(form->SpsDefShown());
    EXPECT_FALSE(form->PlcCheckEnabled());
    EXPECT_EQ(form->HeadLeft(), "DW");
    EXPECT_EQ(form->HeadRight(), "        Adressverweise");
    EXPECT_TRUE(w->Ui().HasLogLine("Not Multiaccess"));

    Make(AdrRefDrv(true));
    // PLCs 3, 1 and 2 on entries 0 to 2 show that each line leads with its own entry's PLC, not a
    // fixed number.
    Set(0, 3, AdrForm::kAreaMw, 0, 2);
    Set(1, 1, AdrForm::kAreaMw, 0, 4);
    Set(2, 2, AdrForm::kAreaMw, 0, 6);
    form->Open(&w->Drv());
    EXPECT_TRUE(form->SpsDefShown());
    EXPECT_TRUE(form->PlcCheckEnabled());
    EXPECT_EQ(form->HeadLeft(), "SPS");
    EXPECT_EQ(form->HeadRight(), "DW       Adressverweise");
    EXPECT_TRUE(w->Ui().HasLogLine("Multiaccess"));
    EXPECT_EQ(std::vector<std::string>(form->Lines().begin(), form->Lines().begin() + 3),
              (std::vector<std::string>{"3  |  000  |  MW 02", "1  |  001  |  MW 04", "2  |  002  |  MW 06"}));
}

TEST_F(workspace_adr_ref_form, EveryCheckRefusesWithItsMessageAndFieldAndWritesNothing)
{
    struct Case {
        const char* name;
        int area;
        std::vector<std::pair<int, std::string>> typed;
        int box;
        std::string named; // what the box text holds
        int focus;
    };
    // Each case names an area, the edit texts typed, the expected box id, a substring of its text
    // and the edit that gets focus. The ranges shown are block 1 to 4095, DB word 0 to 65534 and
    // even, MW 0 to 2046 and even, EW and AW 0 to 16382, TW 0 to 511. An empty MW text gets the
    // range box, and PLC 4 is one past the three defined PLCs.
    const Case cases[] = {
        {"DB block 0",
         AdrForm::kAreaDb,
         {{AdrForm::kEditDb, "0"}, {AdrForm::kEditDbw, "2"}},
         15031,
         " 1 und 4095 ",
         AdrForm::kEditDb},
        {"DB block 4096",
         AdrForm::kAreaDb,
         {{AdrForm::kEditDb, "4096"}, {AdrForm::kEditDbw, "2"}},
         15031,
         " 1 und 4095 ",
         AdrForm::kEditDb},
        {"DB word 65535",
         AdrForm::kAreaDb,
         {{AdrForm::kEditDb, "1"}, {AdrForm::kEditDbw, "65535"}},
         15031,
         " 0 und 65534 ",
         AdrForm::kEditDbw},
        {"DB word 13",
         AdrForm::kAreaDb,
         {{AdrForm::kEditDb, "1"}, {AdrForm::kEditDbw, "13"}},
         16400,
         "geradzahlige",
         AdrForm::kEditDbw},
        {"MW 2047", AdrForm::kAreaMw, {{AdrForm::kEditMw, "2047"}}, 15031, " 0 und 2046 ", AdrForm::kEditMw},
        {"MW 13", AdrForm::kAreaMw, {{AdrForm::kEditMw, "13"}}, 16400, "geradzahlige", AdrForm::kEditMw},
        {"MW empty", AdrForm::kAreaMw, {{AdrForm::kEditMw, ""}}, 15031, " 0 und 2046 ", AdrForm::kEditMw},
        {"EW 16383", AdrForm::kAreaEw, {{AdrForm::kEditEw, "16383"}}, 15031, " 0 und 16382 ", AdrForm::kEditEw},
        {"AW 16383", AdrForm::kAreaAw, {{AdrForm::kEditAw, "16383"}}, 15031, " 0 und 16382 ", AdrForm::kEditAw},
        {"TW 512", AdrForm::kAreaTw, {{AdrForm::kEditTw, "512"}}, 15031, " 0 und 511 ", AdrForm::kEditTw},
        {"undefined PLC",
         AdrForm::kAreaTw,
         {{AdrForm::kEditTw, "7"}, {AdrForm::kEditPlc, "4"}},
         16401,
         "Nummer 4 ",
         AdrForm::kEditPlc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, so the box list and modification count start empty.
        Make(AdrRefDrv(true));
        // Entry 0 starts non-empty, so a stray write over it would show in the comparison.
        Set(0, 2, AdrForm::kAreaMw, 0, 8);
        form->Open(&w->Drv());
        form->OnArea(c.area);
        // Only the PLC case turns the PLC check on, so the PLC edit is read.
        if (c.box == 16401)
            form->OnPlcCheck(true);
        for (const auto& [id, text] : c.typed)
            form->SetEditText(id, text);
        const auto before = AllFields();
        form->OnTake();
        const auto boxes = w->Ui().CallsOf(UiCall::Kind::Box);
        // Exactly one box: a refusal shows its message and checks no further.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, c.box);
        EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << boxes[0].text;
        EXPECT_EQ(form->Focus(), c.focus);
        EXPECT_EQ(AllFields(), before);
        EXPECT_EQ(w->Drv().GetModCount(), 0);
    }
}

TEST_F(workspace_adr_ref_form, TimerWordsMayBeOdd)
{
    Make(AdrRefDrv(false));
    form->Open(&w->Drv());
    form->OnArea(AdrForm::kAreaTw);
    // 7 passes although odd: the even-word rule does not cover TW, unlike MW in the check test.
    form->SetEditText(AdrForm::kEditTw, "7");
    form->OnTake();
    EXPECT_TRUE(w->Ui().BoxIds().empty());
    EXPECT_EQ(Fields(0), (std::vector<int>{0, AdrForm::kAreaTw, 0, 7}));
    EXPECT_EQ(form->Lines()[0], "000  |  TW 07");
    EXPECT_EQ(w->Drv().GetModCount(), 1);
}

TEST_F(workspace_adr_ref_form, SequentialRunsWriteFollowingEntriesOrNothing)
{
    Make(AdrRefDrv(true));
    form->Open(&w->Drv());
    form->OnSelect(5);
    form->OnArea(AdrForm::kAreaDb);
    form->OnWordsCheck(true);
    form->SetEditText(AdrForm::kEditDb, "10");
    form->SetEditText(AdrForm::kEditDbw, "20");
    // With the words check on, Take writes the selected entry and 3 following ones.
    form->SetEditText(AdrForm::kEditWords, "3");
    form->OnTake();
    EXPECT_TRUE(w->Ui().BoxIds().empty());
    // Entries 5 to 8 get words 20, 22, 24 and 26: the word steps by 2 per entry.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Fields(5 + k), (std::vector<int>{0, AdrForm::kAreaDb, 10, 20 + 2 * k})) << k;
    EXPECT_EQ(Fields(4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Fields(9), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(form->Lines()[8], "0  |  008  |  DB 10 , DBW 26");
    // One Take raises the counter once, although four entries changed.
    EXPECT_EQ(w->Drv().GetModCount(), 1);

    // Past the driver's largest data-block word (100): neither the words
    // nor the PLC numbers are written.
    form->OnSelect(20);
    form->OnArea(AdrForm::kAreaDb);
    form->OnPlcCheck(true);
    form->SetEditText(AdrForm::kEditDb, "10");
    // Words 96, 98, 100 and 102 would be written; 102 passes the driver's 100.
    form->SetEditText(AdrForm::kEditDbw, "96");
    form->SetEditText(AdrForm::kEditWords, "3");
    form->SetEditText(AdrForm::kEditPlc, "2");
    // With count 3 the PLC run is also refused, since the whole Take is dropped before any write.
    form->SetEditText(AdrForm::kEditPlcCount, "3");
    auto before = AllFields();
    form->OnTake();
    EXPECT_EQ(w->Ui().BoxIds(), (std::vector<int>{16403}));
    EXPECT_NE(w->Ui().CallsOf(UiCall::Kind::Box).back().text.find("100"), std::string::npos);
    // Focus goes to the DBW edit, whose start word pushed the run past the limit.
    EXPECT_EQ(form->Focus(), AdrForm::kEditDbw);
    EXPECT_EQ(AllFields(), before);

    // The PLC-number run alone writes its numbers.
    form->OnWordsCheck(false);
    // 94 with the words check off writes one word only, inside the limit.
    form->SetEditText(AdrForm::kEditDbw, "94");
    form->SetEditText(AdrForm::kEditPlc, "2");
    form->SetEditText(AdrForm::kEditPlcCount, "2");
    form->OnTake();
    EXPECT_EQ(Fields(20), (std::vector<int>{2, AdrForm::kAreaDb, 10, 94}));
    // Following entries of a PLC-number run get the PLC only; area, block and word stay 0.
    EXPECT_EQ(Fields(21), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(Fields(22), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(Fields(23), (std::vector<int>{0, 0, 0, 0}));
    // Entry 21 has PLC 2 but no area, so its line is blank.
    EXPECT_EQ(form->Lines()[21], "   ");
    EXPECT_EQ(w->Drv().GetModCount(), 2);
}

TEST_F(workspace_adr_ref_form, RunsStopAtTheLastEntryTheDriverBrings)
{
    struct Case {
        const char* name;
        bool plcRun;
    };
    for (const Case c : {Case{"address run", false}, Case{"PLC-number run", true}}) {
        SCOPED_TRACE(c.name);
        // Only 10 entries: from entry 8 a run of 3 more would need entries 9 to 11, and the box
        // says only 1 follows.
        Make(AdrRefDrv(true, 10));
        form->Open(&w->Drv());
        form->OnSelect(8);
        form->OnArea(AdrForm::kAreaMw);
        form->SetEditText(AdrForm::kEditMw, "2");
        if (c.plcRun) {
            form->OnPlcCheck(true);
            form->SetEditText(AdrForm::kEditPlc, "1");
            form->SetEditText(AdrForm::kEditPlcCount, "3");
        } else {
            form->OnWordsCheck(true);
            form->SetEditText(AdrForm::kEditWords, "3");
        }
        const auto before = AllFields();
        form->OnTake();
        const auto boxes = w->Ui().CallsOf(UiCall::Kind::Box);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, 16402);
        EXPECT_NE(boxes[0].text.find(" nur 1\n"), std::string::npos) << boxes[0].text;
        // Focus goes to the count edit of the run that was too long.
        EXPECT_EQ(form->Focus(), c.plcRun ? AdrForm::kEditPlcCount : AdrForm::kEditWords);
        EXPECT_EQ(AllFields(), before);
    }
}

TEST_F(workspace_adr_ref_form, TheCounterRisesOnlyWhenAnEntryChanged)
{
    Make(AdrRefDrv(false));
    Set(3, 0, AdrForm::kAreaEw, 0, 30);
    form->Open(&w->Drv());
    form->OnSelect(3);
    // Taking entry 3 unchanged writes the same values and leaves the counter at 0.
    form->OnTake();
    EXPECT_EQ(w->Drv().GetModCount(), 0);
    EXPECT_EQ(form->Lines()[3], "003  |  EW 30");
    form->SetEditText(AdrForm::kEditEw, "32");
    form->OnTake();
    EXPECT_EQ(w->Drv().GetModCount(), 1);
    EXPECT_EQ(Fields(3), (std::vector<int>{0, AdrForm::kAreaEw, 0, 32}));
}

TEST_F(workspace_adr_ref_form, WithoutAnAreaNothingIsWrittenAndTheFaultIsLogged)
{
    Make(AdrRefDrv(false));
    form->Open(&w->Drv());
    // A new world's entry 0 has area 0, so the form opens with no radio chosen.
    ASSERT_EQ(form->Area(), 0);
    form->OnTake();
    EXPECT_EQ(AllFields()[0], (std::vector<int>{0, 0, 0, 0}));
    const auto logs = w->Ui().TextsOf(UiCall::Kind::LogAppend);
    bool logged = false;
    for (const std::string& line : logs)
        logged = logged || line.rfind("internal Error ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_EQ(w->Drv().GetModCount(), 0);
}

TEST_F(workspace_adr_ref_form, SpsDefGetsTheCurrentEntry)
{
    Make(AdrRefDrv(true));
    form->Open(&w->Drv());
    form->OnSelect(4);
    form->OnSpsDef();
    // The runner receives exactly the selected entry, once.
    EXPECT_EQ(runner.spsDefEntries, (std::vector<const CDrvTabEntry5*>{&Entry(4)}));
}

TEST_F(workspace_adr_ref_form, AWrittenEntryEncodesAsTheDriverFileTakesIt)
{
    Make(AdrRefDrv(true));
    form->Open(&w->Drv());
    form->OnSelect(2);
    form->OnArea(AdrForm::kAreaDb);
    form->OnPlcCheck(true);
    form->SetEditText(AdrForm::kEditDb, "300");
    form->SetEditText(AdrForm::kEditDbw, "1000");
    form->SetEditText(AdrForm::kEditPlc, "3");
    // A PLC count of 0 still writes the selected entry itself.
    form->SetEditText(AdrForm::kEditPlcCount, "0");
    form->OnTake();
    ASSERT_TRUE(w->Ui().BoxIds().empty());
    // Encodes the entry as a driver-file record; the four values come back as typed.
    const DrvTab5Record record = Tab5RecordOf(Entry(2));
    EXPECT_EQ(record.plc, 3);
    EXPECT_EQ(record.area, AdrForm::kAreaDb);
    EXPECT_EQ(record.db, 300);
    EXPECT_EQ(record.word, 1000);
}

} // namespace

} // namespace orv
