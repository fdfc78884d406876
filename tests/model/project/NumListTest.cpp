/*
 * Tests the numbered-entry base shared by the text lists. Lists are sorted by number, and number
 * −1 is the template. Entries hold numbered rows, and each row adds a use to every variable it
 * shows. The tests cover finding free numbers, capping and cutting row counts, copying rows, and
 * deleting entries while keeping the current index inside the list. They also cover lookup against
 * the collection's own Search and renumbering. The fixture registers a ScriptedUi as the UI
 * services and fails any test that raised a message box.
 */
#include "model/project/MsgTxt.h"
#include "model/project/NumList.h"
#include "model/project/PrjVar.h"

#include "TxtTestVars.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// A plain list of numbered texts as the views see it.
class TestNumList : public CPrjNumList {
public:
    TestNumList() : CPrjNumList(16, 8) {}

    // Adopt returns null when it refuses the entry, which the callers check with ASSERT_NE.
    CPrjNumEntry* Add(int32_t num) { return Adopt(std::make_unique<CPrjNumEntry>(num)); }

    std::vector<int32_t> Numbers() const
    {
        std::vector<int32_t> nums;
        for (int i = 0; i < GetCount(); ++i)
            nums.push_back(ItemAt(i)->GetNum());
        return nums;
    }
};

class NumList : public ::testing::Test {
protected:
    ScriptedUi ui;
    // Members are built in declaration order and destroyed in reverse, so the services
    // registration is made after ui exists and undone before ui goes.
    ScopedUiServices uiReg{ui};
    TestNumList list;

    // Internal errors of the collections would show as boxes.
    void TearDown() override { EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty()); }
};

struct FreeNumCase {
    std::vector<int32_t> entries;
    int32_t low;
    int32_t high;
    int32_t expected;
};

// Both ends are included, so Range(0, 255) gives 256 numbers.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> nums;
    for (int32_t n = first; n <= last; ++n)
        nums.push_back(n);
    return nums;
}

TEST_F(NumList, FirstFreeNumTakesTheFirstGapWithinTheRange)
{
    // The result is the lowest number from low to high that no entry holds. The −1 template never
    // blocks one. For {0, 1, 2, 5, 6} in 5..10, the numbers 5 and 6 are taken, so 7 comes back.
    // When every number in the range is taken, kNoFreeNum comes back.
    const FreeNumCase cases[] = {
        {{}, 0, 255, 0},
        {{}, 1, 127, 1},
        {{0, 1, 2, 4}, 0, 255, 3},
        {Range(0, 255), 0, 255, CPrjNumList::kNoFreeNum},
        {{-1}, 1, 127, 1},
        {{-1, 1, 2}, 1, 127, 3},
        // Entries below low never pull the result below it.
        {{-1, 0, 3}, 1, 127, 1},
        {{0, 1, 2}, 5, 10, 5},
        {{0, 1, 2, 5, 6}, 5, 10, 7},
        {{5, 6}, 5, 6, CPrjNumList::kNoFreeNum},
    };
    for (const FreeNumCase& c : cases) {
        TestNumList nums;
        for (int32_t n : c.entries)
            ASSERT_NE(nums.Add(n), nullptr);
        EXPECT_EQ(nums.FirstFreeNum(c.low, c.high), c.expected)
            << "entries " << c.entries.size() << ", range " << c.low << ".." << c.high;
    }
}

TEST_F(NumList, SetRowCountCapsKeepsAndDestroysRowsWithTheirVariables)
{
    auto var = MakeVar("A", 2, 3);
    CPrjNumEntry entry(1);

    // 40 rows are capped at 32.
    entry.SetRowCount(40);
    EXPECT_EQ(entry.GetRowCount(), 32);

    entry.SetRowCount(5);
    // Each row shows var once, so five rows make five uses.
    for (uint8_t r = 1; r <= 5; ++r)
        entry.SetRow(MakeRow(r, "abc", {{var.get(), 0}}));
    EXPECT_EQ(var->GetUseCount(), 5);

    // Cutting to 3 destroys rows 4 and 5 and releases their two uses.
    entry.SetRowCount(3);
    EXPECT_EQ(entry.GetRowCount(), 3);
    EXPECT_EQ(var->GetUseCount(), 3) << "rows 4 and 5 release their variables";
    EXPECT_EQ(entry.GetRow(4), nullptr);
    entry.SetRowCount(5);
    EXPECT_EQ(entry.GetRow(4), nullptr) << "places added again stay empty";
    EXPECT_EQ(entry.GetRow(5), nullptr);
    EXPECT_EQ(var->GetUseCount(), 3);
    entry.SetRowCount(3);

    CPrjTxtRow* row2 = entry.GetRow(2);
    entry.SetRowCount(3);
    EXPECT_EQ(entry.GetRow(2), row2) << "the same count changes nothing";
    EXPECT_EQ(var->GetUseCount(), 3);

    // A count of 0 destroys every row and releases all uses.
    entry.SetRowCount(0);
    EXPECT_EQ(entry.GetRowCount(), 0);
    EXPECT_EQ(entry.GetRow(1), nullptr);
    EXPECT_EQ(var->GetUseCount(), 0);
}

// A copy takes the places as they are, gaps included, replaces every row the
// destination had, and its rows go again when the copy is cut short.
TEST_F(NumList, CopyRowsToKeepsThePlacesAndTheirGaps)
{
    auto a = MakeVar("A", 2, 3);
    auto b = MakeVar("B", 2, 3);
    CPrjNumEntry source(1);
    // The source has four places but rows only at 1 and 3.
    source.SetRowCount(4);
    source.SetRow(MakeRow(1, "one", {{a.get(), 0}}));
    source.SetRow(MakeRow(3, "three", {{a.get(), 0}}));
    CPrjNumEntry dest(2);
    // The destination's six rows all show b, so b has six uses before the copy.
    dest.SetRowCount(6);
    for (uint8_t r = 1; r <= 6; ++r)
        dest.SetRow(MakeRow(r, "old", {{b.get(), 0}}));

    source.CopyRowsTo(&dest);
    EXPECT_EQ(dest.GetRowCount(), 4);
    EXPECT_EQ(dest.GetRow(1)->GetText(), "one");
    EXPECT_EQ(dest.GetRow(2), nullptr);
    EXPECT_EQ(dest.GetRow(3)->GetText(), "three");
    EXPECT_EQ(dest.GetRow(4), nullptr);
    EXPECT_EQ(b->GetUseCount(), 0) << "the destination's own rows are gone";
    // The source's two rows plus their two copies make 4 uses of a.
    EXPECT_EQ(a->GetUseCount(), 4);

    dest.SetRowCount(2);
    EXPECT_EQ(a->GetUseCount(), 3) << "the copied third row goes with its place";
    dest.SetRowCount(4);
    EXPECT_EQ(dest.GetRow(3), nullptr);
}

TEST_F(NumList, SetRowIgnoresPlacesOutsideTheCountAndReplacesReleasing)
{
    auto a = MakeVar("A", 2, 3);
    auto b = MakeVar("B", 2, 3);
    CPrjNumEntry entry(1);
    entry.SetRowCount(2);

    // Places run from 1 to the row count, so 0 and 3 are refused with a null result.
    EXPECT_EQ(entry.SetRow(MakeRow(0, "x", {{a.get(), 0}})), nullptr);
    EXPECT_EQ(entry.SetRow(MakeRow(3, "x", {{a.get(), 0}})), nullptr);
    EXPECT_EQ(entry.GetRow(1), nullptr);
    EXPECT_EQ(entry.GetRow(2), nullptr);
    EXPECT_EQ(a->GetUseCount(), 0) << "a refused row counts nothing";

    entry.SetRow(MakeRow(2, "old", {{a.get(), 0}}));
    // Replacing row 2 destroys the old row, which releases a.
    entry.SetRow(MakeRow(2, "new", {{b.get(), 0}}));
    EXPECT_EQ(entry.GetRow(2)->GetText(), "new");
    EXPECT_EQ(a->GetUseCount(), 0) << "the replaced row released its variable";
    EXPECT_EQ(b->GetUseCount(), 1);
}

TEST_F(NumList, DelEntryKeepsTheCurrentIndexInsideAndReleasesRows)
{
    struct Case {
        int count;
        int cur;
        int deleted;
        int expectedCur;
    };
    // The current index does not follow the deleted entry. It stays where it was unless it now
    // lies past the end, in which case it moves to the new last entry. With 3 entries, current 1
    // and entry 0 deleted, the index stays 1. With current 2 it drops to 1.
    const Case cases[] = {
        {3, 2, 2, 1}, // the last entry while current: the new last
        {1, 0, 0, 0}, // the only entry
        {3, 0, 1, 0}, {3, 1, 0, 1}, {3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        TestNumList nums;
        for (int n = 0; n < c.count; ++n)
            nums.Add(n * 10);
        nums.SetCurIdx(c.cur);
        nums.DelEntry(nums.ItemAt(c.deleted));
        EXPECT_EQ(nums.GetCount(), c.count - 1);
        EXPECT_EQ(nums.GetCurIdx(), c.expectedCur)
            << c.count << " entries, current " << c.cur << ", deleted " << c.deleted;
    }

    auto var = MakeVar("A", 2, 3);
    CPrjNumEntry* entry = list.Add(4);
    entry->SetRowCount(1);
    entry->SetRow(MakeRow(1, "abc", {{var.get(), 0}}));
    CPrjNumEntry foreign(4);
    list.DelEntry(nullptr);
    // A null entry and an entry that is not in the list are ignored.
    list.DelEntry(&foreign);
    EXPECT_EQ(list.GetCount(), 1);
    list.DelEntry(entry);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(var->GetUseCount(), 0);
}

TEST_F(NumList, GetHighestNeverGivesTheTemplate)
{
    EXPECT_EQ(list.GetHighest(), nullptr);
    // The template alone gives no highest entry.
    list.Add(-1);
    EXPECT_EQ(list.GetHighest(), nullptr);
    EXPECT_EQ(list.GetTemplate()->GetNum(), -1);
    list.Add(7);
    list.Add(3);
    EXPECT_EQ(list.GetHighest()->GetNum(), 7);
}

// The lookup by number against the collection's own search: the template
// first, dense runs, gaps, numbers past either end and lists of one entry or
// none.
TEST_F(NumList, FindByNumAnswersAsTheSearch)
{
    const std::vector<int32_t> cases[] = {
        {}, {-1}, {0}, {-1, 0, 1, 2, 3}, {-1, 4, 9, 10, 200}, {3, 5, 1023}, {-1, 1023},
    };
    for (const std::vector<int32_t>& numbers : cases) {
        SCOPED_TRACE(::testing::PrintToString(numbers));
        TestNumList nums;
        for (const int32_t n : numbers)
            ASSERT_NE(nums.Add(n), nullptr);
        // The probes hit both sides of every gap and both ends of each list, including −2 below
        // the template and 1024 past the last entry.
        for (const int32_t num : {-2, -1, 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 199, 200, 201, 1022, 1023, 1024}) {
            SCOPED_TRACE(num);
            int index = 0;
            // Search fills index only when it finds the number, so FindByNum must give that item
            // or null.
            const bool found = nums.Search(&num, index);
            EXPECT_EQ(nums.FindByNum(num), found ? nums.ItemAt(index) : nullptr);
        }
    }
}

TEST_F(NumList, RenumberResortsAndRefusesTemplateAndTakenNumbers)
{
    CPrjNumEntry* tmpl = list.Add(-1);
    CPrjNumEntry* one = list.Add(1);
    list.Add(5);
    list.Add(9);

    // Renumber moves entry 1 to 7 and sorts it between 5 and 9.
    list.Renumber(one, 7);
    EXPECT_EQ(list.Numbers(), (std::vector<int32_t>{-1, 5, 7, 9}));
    EXPECT_EQ(list.FindByNum(7), one);

    // Each of these is refused: the template cannot be renumbered, no entry may take −1, 9 is
    // taken, and a null entry is ignored.
    list.Renumber(tmpl, 3);
    list.Renumber(one, -1);
    list.Renumber(one, 9);
    list.Renumber(nullptr, 2);
    EXPECT_EQ(list.Numbers(), (std::vector<int32_t>{-1, 5, 7, 9}));
    EXPECT_EQ(one->GetNum(), 7);
    EXPECT_EQ(tmpl->GetNum(), -1);
}

TEST_F(NumList, NewEntryOnAUsedNumberLeavesListAndCountsAlone)
{
    auto var = MakeVar("A", 2, 3);
    CHistTxtList hist(16, 8);
    CHistTxt source(20);
    source.SetRowCount(2);
    source.SetRow(MakeRow(1, "abc", {{var.get(), 0}}));
    source.SetRow(MakeRow(2, "abc", {{var.get(), 0}}));

    CHistTxt* first = hist.NewEntry(&source, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRowCount(), 2);
    // NewEntry copies both rows, so var has the source's 2 uses plus 2 from the copy.
    EXPECT_EQ(var->GetUseCount(), 4);
    hist.SetCurIdx(0);

    // A taken number or a null source creates nothing, and no use is added.
    EXPECT_EQ(hist.NewEntry(&source, 3), nullptr);
    EXPECT_EQ(hist.NewEntry(nullptr, 4), nullptr);
    EXPECT_EQ(hist.GetCount(), 1);
    EXPECT_EQ(hist.FindByNum(3), first);
    EXPECT_EQ(var->GetUseCount(), 4);

    // Number −1 builds a range template spanning 0..1023. It sorts first, at index 0, and becomes
    // current.
    auto* tmpl = dynamic_cast<CHistTxtRange*>(hist.NewEntry(&source, -1));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetLowest(), 0);
    EXPECT_EQ(tmpl->GetHighest(), 1023);
    EXPECT_EQ(hist.GetCurIdx(), 0) << "the new template is current";

    hist.FreeAllEntries();
    // Freeing the entries releases the copy's two uses; the source's two remain.
    EXPECT_EQ(var->GetUseCount(), 2);
    EXPECT_EQ(hist.GetCount(), 0);
}

} // namespace
