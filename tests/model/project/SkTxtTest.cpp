/*
 * Checks how softkey texts assign actions to keys, how each assignment moves an action's use
 * count, and how texts are copied and renumbered inside a list. SkTxtKeys builds a fresh list
 * holding one text numbered 3 next to two actions. RunSteps drives a sequence of SkTxtStep entries
 * against one such fixture, checking after each step the returned value and both use counts.
 * UseCountsFollowEveryAssignment replays the same assignments ahead of four ways of ending the
 * text, and expects both counts back at zero every time.
 */
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TxtRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Two actions and a list of softkey texts; the actions outlive the texts.
struct SkTxtKeys {
    // Declared ahead of list because members are destroyed in reverse order, so the list and its
    // texts go before the actions they count against.
    CPrjSkAct a{1, "a"};
    CPrjSkAct b{2, "b"};
    // Held by unique_ptr so that one step can destroy the list early through reset.
    std::unique_ptr<CPrjSkTxtList> list = std::make_unique<CPrjSkTxtList>(8, 4);
    // The list is treated as the owner after Insert, so nothing here deletes this pointer.
    CPrjSkTxt* text = nullptr;

    SkTxtKeys()
    {
        text = new CPrjSkTxt(3);
        list->Insert(text);
    }
};

// result is the value the step's call must return; a and b are the use counts expected for the two
// actions once the step has run.
struct SkTxtStep {
    const char* what;
    std::function<int32_t(SkTxtKeys&)> run;
    int32_t result;
    int32_t a;
    int32_t b;
};

// Builds one fixture per call, so every sequence starts with both counts at zero and the steps
// then accumulate on the same text.
void RunSteps(const std::vector<SkTxtStep>& steps)
{
    SkTxtKeys k;
    for (const SkTxtStep& s : steps) {
        EXPECT_EQ(s.run(k), s.result) << s.what;
        EXPECT_EQ(k.a.GetUseCount(), s.a) << s.what;
        EXPECT_EQ(k.b.GetUseCount(), s.b) << s.what;
    }
}

std::vector<SkTxtStep> Assignments()
{
    // Trace: F1 takes a (a=1), then b replaces it (a=0, b=1); F3 press and release each count a
    // (a=2); repeating F3's press returns 1 with a unchanged; keys 0 and 21 count nothing; F20
    // release takes b (b=2), and clearing it returns 1 and drops b to 1.
    return {
        {"F1 pressed: a", [](SkTxtKeys& k) { return k.text->SetPressAct(1, &k.a); }, 0, 1, 0},
        {"F1 pressed: b instead", [](SkTxtKeys& k) { return k.text->SetPressAct(1, &k.b); }, 0, 0, 1},
        {"F3 pressed: a", [](SkTxtKeys& k) { return k.text->SetPressAct(3, &k.a); }, 0, 1, 1},
        {"F3 released: a", [](SkTxtKeys& k) { return k.text->SetReleaseAct(3, &k.a); }, 0, 2, 1},
        {"F3 pressed: a again", [](SkTxtKeys& k) { return k.text->SetPressAct(3, &k.a); }, 1, 2, 1},
        {"key 0", [](SkTxtKeys& k) { return k.text->SetPressAct(0, &k.a); }, 0, 2, 1},
        {"key 21", [](SkTxtKeys& k) { return k.text->SetPressAct(21, &k.a); }, 0, 2, 1},
        {"F20 released: b", [](SkTxtKeys& k) { return k.text->SetReleaseAct(20, &k.b); }, 0, 2, 2},
        {"F20 released: none", [](SkTxtKeys& k) { return k.text->SetReleaseAct(20, nullptr); }, 1, 2, 1},
    };
}

TEST(SkTxt, UseCountsFollowEveryAssignment)
{
    const SkTxtStep endings[] = {
        {"DelSkTxt",
         [](SkTxtKeys& k) {
             k.list->DelSkTxt(k.text);
             return 0;
         },
         0, 0, 0},
        {"FreeAllSkTxt",
         [](SkTxtKeys& k) {
             k.list->FreeAllSkTxt();
             return 0;
         },
         0, 0, 0},
        {"list destroyed",
         [](SkTxtKeys& k) {
             k.list.reset();
             return 0;
         },
         0, 0, 0},
        {"ReleaseActs",
         [](SkTxtKeys& k) {
             k.text->ReleaseActs();
             // After ReleaseActs, key 3 is expected to report no action even though both its press
             // and release were set.
             return k.text->HasAct(3);
         },
         0, 0, 0},
    };
    // Assignments is rebuilt for each ending so that every ending starts from the same nine steps.
    for (const SkTxtStep& end : endings) {
        SCOPED_TRACE(end.what);
        std::vector<SkTxtStep> steps = Assignments();
        steps.push_back(end);
        RunSteps(steps);
    }
}

// Only keys 1 to 20 hold actions: key 4 keeps both and counts a once, while keys 0, 21 and -1
// store nothing.
TEST(SkTxt, KeysOutsideOneToTwentyHoldNothing)
{
    SkTxtKeys k;
    k.text->SetActs(4, &k.a, &k.b);
    EXPECT_EQ(k.text->GetPressAct(4), &k.a);
    EXPECT_EQ(k.text->GetReleaseAct(4), &k.b);
    EXPECT_EQ(k.text->HasAct(4), 1);
    EXPECT_EQ(k.text->HasAct(5), 0);
    for (int key : {0, 21, -1}) {
        k.text->SetActs(key, &k.a, &k.b);
        EXPECT_EQ(k.text->GetPressAct(key), nullptr);
        EXPECT_EQ(k.text->GetReleaseAct(key), nullptr);
        EXPECT_EQ(k.text->HasAct(key), 0);
    }
    // The single count comes from key 4; the three refused SetActs calls added none.
    EXPECT_EQ(k.a.GetUseCount(), 1);
}

// Before copying, a is used by F1's press and F8's press (2) and b by F1's release (1); each copy
// carries the same assignments, so every copy adds 2 to a and 1 to b.
TEST(SkTxt, CopySkTxtCopiesRowsAndCountsTheAssignments)
{
    SkTxtKeys k;
    k.text->SetRowCount(2);
    k.text->SetRow(std::make_unique<CPrjTxtRow>(2, "second", nullptr));
    k.text->SetActs(1, &k.a, &k.b);
    k.text->SetPressAct(8, &k.a);

    CPrjSkTxt* copy = k.list->CopySkTxt(k.text, 9);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNum(), 9);
    EXPECT_EQ(copy->GetRowCount(), 2);
    // Only row 2 was filled, so row 1 stays empty in the copy as well.
    EXPECT_EQ(copy->GetRow(1), nullptr);
    ASSERT_NE(copy->GetRow(2), nullptr);
    EXPECT_EQ(copy->GetRow(2)->GetText(), "second");
    // The row is duplicated rather than shared.
    EXPECT_NE(copy->GetRow(2), k.text->GetRow(2));
    EXPECT_EQ(copy->GetPressAct(1), &k.a);
    EXPECT_EQ(copy->GetReleaseAct(1), &k.b);
    EXPECT_EQ(copy->GetPressAct(8), &k.a);
    EXPECT_EQ(k.a.GetUseCount(), 4);
    EXPECT_EQ(k.b.GetUseCount(), 2);
    // The list is expected to make the new copy its current entry.
    EXPECT_EQ(k.list->GetCurIdx(), k.list->IndexOf(copy));

    // Number -1 yields a range text spanning 0 to 255 instead of a plain text, and it counts the
    // actions again (a: 4 to 6).
    auto* tmpl = dynamic_cast<CPrjSkTxtRange*>(k.list->CopySkTxt(k.text, -1));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetNum(), -1);
    EXPECT_EQ(tmpl->GetLo(), 0);
    EXPECT_EQ(tmpl->GetHi(), 255);
    EXPECT_EQ(k.a.GetUseCount(), 6);

    // A number in use gives nothing and leaves every count.
    EXPECT_EQ(k.list->CopySkTxt(k.text, 9), nullptr);
    EXPECT_EQ(k.a.GetUseCount(), 6);
    EXPECT_EQ(k.b.GetUseCount(), 3);
    // Three texts: the original, copy 9 and the range text; the refused copy added none.
    EXPECT_EQ(k.list->GetCount(), 3);
    EXPECT_EQ(k.list->CopySkTxt(nullptr, 10), nullptr);
}

// Renumber keeps only the low 16 bits: 0x10007 becomes 7 and 0x1FFFF becomes 65535, while 0x20005
// reduces to 5, which the other text already holds, so the text keeps 7.
TEST(SkTxt, RenumberKeepsTheLowSixteenBitsAndRefusesANumberInUse)
{
    SkTxtKeys k;
    k.list->Insert(new CPrjSkTxt(5));
    k.list->Renumber(k.text, 0x10000 + 7);
    EXPECT_EQ(k.text->GetNum(), 7);
    // The list stays sorted by number, so after 7 the text sits behind number 5 at index 1.
    EXPECT_EQ(k.list->SkTxtAt(1), k.text);
    k.list->Renumber(k.text, 0x20000 + 5);
    EXPECT_EQ(k.text->GetNum(), 7);
    k.list->Renumber(k.text, 0x1FFFF);
    EXPECT_EQ(k.text->GetNum(), 65535);
    EXPECT_EQ(k.list->GetCount(), 2);
}

} // namespace
