/*
 * Exercises CPrjTxtRow and CPrnTxtLin, text rows that hold a line of text plus an indexed list of
 * variable slots, each slot a variable pointer and a start column. The tests check that filling,
 * clearing, cloning and destroying a row keep each variable's use count equal to the number of
 * slots pointing at it. They check that FitVarWidths and the constructor set each variable's
 * maximum width to its own width plus its share of the room left in the line. They also check that
 * ReplaceVar rewrites the field in the text and shifts later columns. Line widths come from the
 * current project, or else 40 for display rows and 132 for printer rows.
 */
#include "model/project/CharSet.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/TxtRow.h"

#include "TxtTestVars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;

namespace {

// Collects the start column of every slot from 0 up to GetVarCount, empty slots included, so a
// test can compare a whole row's layout in one check.
std::vector<int> ColumnsOf(const CTxtRowBase& row)
{
    std::vector<int> cols;
    for (int i = 0; i < row.GetVarCount(); ++i)
        cols.push_back(row.GetVarSlot(i).col);
    return cols;
}

TEST(TxtRow, SetVarSlotGrowsShrinksAndCounts)
{
    auto v = MakeVar("V", 2, 3);
    auto a = MakeVar("A", 2, 1);
    auto b = MakeVar("B", 2, 1);
    auto c = MakeVar("C", 2, 1);
    CPrjTxtRow row(1, "", nullptr);

    // Setting slot 5 on an empty row pads slots 0 to 4 with empty entries (null variable, column
    // 255), so the count becomes 6, and the variable is counted once.
    row.SetVarSlot(5, v.get(), 10);
    ASSERT_EQ(row.GetVarCount(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row.GetVarSlot(i).var, nullptr);
        EXPECT_EQ(row.GetVarSlot(i).col, 255);
    }
    EXPECT_EQ(row.GetVarSlot(5).col, 10);
    EXPECT_EQ(v->GetUseCount(), 1);

    // Emptying the last slot trims the row back past all trailing empty slots, here down to 0, and
    // releases the variable's use.
    row.SetVarSlot(5, nullptr, 0);
    EXPECT_EQ(row.GetVarCount(), 0);
    EXPECT_EQ(v->GetUseCount(), 0);

    row.SetVarSlot(0, a.get(), 0);
    row.SetVarSlot(1, b.get(), 2);
    row.SetVarSlot(2, c.get(), 4);
    // Emptying a middle slot keeps the count at 3 and leaves a hole; emptying slot 2 afterwards
    // trims past that hole too, so the count drops to 1.
    row.SetVarSlot(1, nullptr, 0);
    EXPECT_EQ(row.GetVarCount(), 3);
    EXPECT_EQ(row.GetVarSlot(1).var, nullptr);
    EXPECT_EQ(b->GetUseCount(), 0);
    row.SetVarSlot(2, nullptr, 0);
    EXPECT_EQ(row.GetVarCount(), 1);
    EXPECT_EQ(c->GetUseCount(), 0);

    // Overwriting a filled slot moves the use from the old variable to the new one.
    row.SetVarSlot(0, b.get(), 7);
    EXPECT_EQ(a->GetUseCount(), 0) << "the slot's old variable is released";
    EXPECT_EQ(b->GetUseCount(), 1);
    // Slot 8 is refused: the count stays 1, reading slot 8 beyond the count yields an empty slot,
    // and a is not counted.
    row.SetVarSlot(8, a.get(), 0);
    EXPECT_EQ(row.GetVarCount(), 1);
    EXPECT_EQ(row.GetVarSlot(8).var, nullptr);
    EXPECT_EQ(a->GetUseCount(), 0);
}

TEST(TxtRow, CloneCountsAgainAndDestroyingOrClearingReleases)
{
    auto a = MakeVar("A", 2, 3);
    auto b = MakeVar("B", 2, 2);
    auto row = MakeRow(2, "abc de", {{a.get(), 0}, {b.get(), 4}});

    // Clone keeps row number 2 while CloneAs gives 9; both copy text, columns and variables, so
    // each variable is now counted by three rows.
    auto clone = row->Clone();
    auto other = row->CloneAs(9);
    EXPECT_EQ(clone->GetNum(), 2);
    EXPECT_EQ(other->GetNum(), 9);
    EXPECT_EQ(other->GetText(), "abc de");
    EXPECT_EQ(ColumnsOf(*other), (std::vector<int>{0, 4}));
    EXPECT_EQ(other->GetVarSlot(1).var, b.get());
    EXPECT_EQ(a->GetUseCount(), 3);
    EXPECT_EQ(b->GetUseCount(), 3);

    // Destroying a clone releases its slots; Clear empties text and slots, and a second Clear must
    // not release the same uses again, leaving one use each from the original row.
    clone.reset();
    EXPECT_EQ(a->GetUseCount(), 2);
    other->Clear();
    other->Clear();
    EXPECT_EQ(other->GetText(), "");
    EXPECT_EQ(other->GetVarCount(), 0);
    EXPECT_EQ(a->GetUseCount(), 1);
    EXPECT_EQ(b->GetUseCount(), 1);
}

TEST(TxtRow, FitVarWidthsSharesTheRoomLeftInTheLine)
{
    struct Case {
        const char* name;
        size_t textLen;
        bool twoSlotsOfA;
        int expectedMaxA;
        int expectedMaxB;
    };
    // Without a project the line is 40 wide; A is 5 wide, B 3 wide, both
    // start at the default maximum 40.
    const Case cases[] = {
        {"full 40-character row", 40, false, 5, 3},
        {"two slots of one variable share", 20, true, 5 + 10, 3 + 20},
        {"separate variables each get the room", 30, false, 5 + 10, 3 + 10},
        {"text longer than the line lowers nothing", 45, false, 40, 40},
    };
    // Fresh variables each round, because FitVarWidths changes their maximum width and a later
    // case must start again from 40.
    for (const Case& c : cases) {
        auto a = MakeVar("A", 2, 5);
        auto b = MakeVar("B", 2, 3);
        ASSERT_EQ(a->GetMaxWidth(), 40);
        CPrjTxtRow row(1, std::string(c.textLen, 'x'), nullptr);
        row.SetVarSlot(0, a.get(), 0);
        row.SetVarSlot(1, b.get(), 6);
        if (c.twoSlotsOfA)
            row.SetVarSlot(2, a.get(), 10);
        // The room is 40 minus the text length and is split among the slots of one variable: at 20
        // characters A's two slots take 10 each (5 + 10) and B's single slot takes all 20 (3 +
        // 20); at 40 the room is 0, so each maximum equals its width; at 45 nothing is lowered and
        // the default 40 stays.
        row.FitVarWidths();
        EXPECT_EQ(a->GetMaxWidth(), c.expectedMaxA) << c.name;
        EXPECT_EQ(b->GetMaxWidth(), c.expectedMaxB) << c.name;
    }
}

TEST(TxtRow, ConstructorFitsTheRecordsVariables)
{
    auto a = MakeVar("A", 2, 4);
    const CTxtVarSlots record = SlotsOf({{a.get(), 0}, {a.get(), 10}});
    // The constructor fits the record's variables itself: 30 characters leave 10 columns, shared
    // by A's two slots, so A's maximum is 4 + 5, and each slot adds one use.
    CPrjTxtRow row(1, std::string(30, 'x'), &record);
    EXPECT_EQ(a->GetMaxWidth(), 4 + 5);
    EXPECT_EQ(a->GetUseCount(), 2);
}

// A record's free places keep their place in the new row: the slot count
// ends at the last filled one, and each variable counts once per slot.
TEST(TxtRow, ConstructorKeepsTheRecordsPlaces)
{
    auto a = MakeVar("A", 2, 4);
    auto b = MakeVar("B", 2, 4);
    struct Case {
        const char* name;
        std::vector<int> filled; // places holding a, the last one b
        std::vector<int> cols;
    };
    const Case cases[] = {
        {"first only", {0}, {0}},
        {"gaps between", {1, 5}, {255, 1, 255, 255, 255, 5}},
        {"last place", {2, 7}, {255, 255, 2, 255, 255, 255, 255, 7}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTxtVarSlots record;
        for (size_t k = 0; k < c.filled.size(); ++k) {
            record.SetVar(c.filled[k], k + 1 == c.filled.size() ? b.get() : a.get());
            // Each place's column equals its index, so the expected column lists show filled
            // places by their number and empty ones as 255.
            record.SetCol(c.filled[k], static_cast<uint8_t>(c.filled[k]));
        }
        {
            // Only the row counts uses; the record adds none, so the total equals the number of
            // filled places while the row lives and falls to 0 once this scope ends.
            CPrjTxtRow row(1, "x", &record);
            EXPECT_EQ(ColumnsOf(row), c.cols);
            EXPECT_EQ(row.GetFilledCount(), static_cast<int>(c.filled.size()));
            EXPECT_EQ(a->GetUseCount() + b->GetUseCount(), static_cast<int>(c.filled.size()));
        }
        EXPECT_EQ(a->GetUseCount() + b->GetUseCount(), 0);
    }
}

// One ReplaceVar case: text with the old field at col, the widths of the old and new variables, an
// optional later slot, and the expected text and later column.
struct ReplaceCase {
    const char* name;
    std::string text;
    int oldWidth;
    int newWidth;
    uint8_t col;
    int laterCol; // -1: no later slot
    std::string expectedText;
    int expectedLaterCol;
};

TEST(TxtRow, ReplaceVarRedrawsTheFieldAndMovesLaterColumns)
{
    // The later field is plain text here; only its slot's column is expected to move.
    const std::string later = Field706(2);
    const ReplaceCase cases[] = {
        {"3 wide to 5 wide", "abc" + Field706(3) + "xy" + later + "z", 3, 5, 3, 8,
         "abc" + Field706(5) + "xy" + later + "z", 10},
        {"5 wide to 3 wide", "abc" + Field706(5) + "xy" + later + "z", 5, 3, 3, 10,
         "abc" + Field706(3) + "xy" + later + "z", 8},
        {"a one-character field", "ab" + Field706(2) + "cd", 2, 1, 2, -1,
         "ab\x01"
         "cd",
         -1},
        {"a field near column 40 is cut there", std::string(36, 'x') + Field706(3) + "y", 3, 5, 36, -1,
         std::string(36, 'x') + Field706(5).substr(0, 4), -1},
        {"text behind the field is cut at column 40", std::string(30, 'x') + Field706(3) + std::string(7, 'y'), 3, 6,
         30, -1, std::string(30, 'x') + Field706(6) + std::string(4, 'y'), -1},
    };
    // ReplaceVar needs a character set; it gets device type 706, the same type the expected texts
    // are built with through Field706.
    CCharSet charSet(nullptr);
    charSet.SetDevType(706);
    for (const ReplaceCase& c : cases) {
        auto oldVar = MakeVar("OLD", 2, static_cast<uint8_t>(c.oldWidth));
        auto newVar = MakeVar("NEW", 2, static_cast<uint8_t>(c.newWidth));
        auto other = MakeVar("B", 2, 2);
        CPrjTxtRow row(1, c.text, nullptr);
        row.SetVarSlot(0, oldVar.get(), c.col);
        if (c.laterCol >= 0)
            row.SetVarSlot(1, other.get(), static_cast<uint8_t>(c.laterCol));

        // Going from 3 wide to 5 wide at column 3 grows the text by 2, so the later slot at 8
        // moves to 10, and shrinking moves 10 back to 8. A 5-wide field at 36 would reach 41, so
        // only 4 of its characters remain. A 6-wide field at 30 leaves room for just 4 of the 7
        // trailing characters.
        row.ReplaceVar({oldVar.get(), newVar.get(), &charSet});

        EXPECT_EQ(row.GetText(), c.expectedText) << c.name;
        EXPECT_LE(row.GetText().size(), 40u) << c.name;
        EXPECT_EQ(row.GetVarSlot(0).var, newVar.get()) << c.name;
        EXPECT_EQ(row.GetVarSlot(0).col, c.col) << c.name;
        if (c.laterCol >= 0) {
            EXPECT_EQ(row.GetVarSlot(1).col, c.expectedLaterCol) << c.name;
        }
        // The replaced slot moves its use from the old variable to the new one.
        EXPECT_EQ(oldVar->GetUseCount(), 0) << c.name;
        EXPECT_EQ(newVar->GetUseCount(), 1) << c.name;
    }
}

TEST(TxtRow, ReplaceVarNeedsACompleteRequest)
{
    CCharSet charSet(nullptr);
    charSet.SetDevType(706);
    auto oldVar = MakeVar("OLD", 2, 3);
    auto newVar = MakeVar("NEW", 2, 5);
    const std::string text = "a" + Field706(3);
    auto row = MakeRow(1, text, {{oldVar.get(), 1}});
    // A request without the character set, or without the new variable, is ignored: text and slot
    // stay as they were.
    row->ReplaceVar({oldVar.get(), newVar.get(), nullptr});
    row->ReplaceVar({oldVar.get(), nullptr, &charSet});
    EXPECT_EQ(row->GetText(), text);
    EXPECT_EQ(row->GetVarSlot(0).var, oldVar.get());
}

TEST(TxtRow, PrinterRowReplaceRefitsTheNewVariable)
{
    CCharSet charSet(nullptr);
    charSet.SetDevType(706);
    auto oldVar = MakeVar("OLD", 2, 3);
    auto newVar = MakeVar("NEW", 2, 5);
    ASSERT_EQ(newVar->GetMaxWidth(), 40);
    // 117 characters plus the 3-wide field: after the replace the line of 132
    // leaves 10 columns.
    CPrnTxtLin row(1, std::string(100, 'x') + Field706(3) + std::string(17, 'y'), nullptr);
    row.SetVarSlot(0, oldVar.get(), 100);

    // The text is 120 long; widening the field by 2 makes it 122, which leaves 10 of the printer
    // line's 132 columns, so the new variable's maximum becomes 5 + 10.
    row.ReplaceVar({oldVar.get(), newVar.get(), &charSet});

    EXPECT_EQ(row.GetText().size(), 122u);
    EXPECT_EQ(row.GetText().substr(100, 5), Field706(5));
    EXPECT_EQ(newVar->GetMaxWidth(), 5 + 10);
}

TEST(TxtRow, LineWidthFollowsTheCurrentProject)
{
    CPrjTxtRow display(1, "", nullptr);
    CPrnTxtLin printer(1, "", nullptr);
    EXPECT_EQ(display.GetLineWidth(), 40);
    EXPECT_EQ(printer.GetLineWidth(), 132);
    {
        // While this CPrjData exists with device type 14, the display width is 20; printer rows
        // keep 132, and the display width returns to 40 once the project is gone.
        CPrjData prj(nullptr);
        prj.SetDevType(14);
        EXPECT_EQ(display.GetLineWidth(), 20);
        EXPECT_EQ(printer.GetLineWidth(), 132);
    }
    EXPECT_EQ(display.GetLineWidth(), 40);
}

} // namespace
