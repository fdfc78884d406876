/*
 * Checks the PLC variable kinds: how each derives its display width and word count from its
 * constructor values, and how setters and state texts recompute that width. It covers how state
 * texts are shared through a CTextPool with reference counts, and what Clone copies or resets. It
 * also covers the floor on the use count, the default maximum width taken from the current
 * CPrjData, and the 25-character name limit.
 */
#include "model/project/PrjData.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/TextPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Returns the pool's reference count for a text, or 0 when the pool does not hold it, so tests can
// check that replaced or freed state texts were released.
int VarKindsCountOf(const CTextPool& pool, const char* text)
{
    const CSharedStr* str = pool.FindText(text);
    return str ? str->GetRefCount() : 0;
}

TEST(VarKinds, WidthAndWordCountOfEveryKind)
{
    CTextPool pool(16, 8);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CPrjVar>()> make;
        int width;
        int words;
    };
    // BIN adds one column when there are decimals (5 digits and 2 decimals give 8), and VBIN adds
    // one more again (4 and 0 give 5; 4 and 1 give 7). ASCII takes two characters per word, so 10
    // words are 20 wide. Bit and string variables start at 0 until state texts are set, and a
    // timer starts at 3.
    const std::vector<Case> cases = {
        {"BCD-1 4", [] { return std::make_unique<CPrjVarBcd>("v", 1, 1, 0, 4, 0, 9999, 0); }, 4, 1},
        {"BCD-2 8", [] { return std::make_unique<CPrjVarBcd>("v", 1, 1, 16, 8, 0, 0, 0); }, 8, 2},
        {"BCD0-1", [] { return std::make_unique<CPrjVarBcd>("v", 1, 1, 28, 3, 0, 0, 0); }, 3, 1},
        {"BCD0-2", [] { return std::make_unique<CPrjVarBcd>("v", 1, 1, 30, 6, 0, 0, 0); }, 6, 2},
        {"BIN-1 4/0", [] { return std::make_unique<CPrjVarBin>("v", 1, 1, 2, 4, 0, 0, 0, 0, 0); }, 4, 1},
        {"BIN-A 5/2", [] { return std::make_unique<CPrjVarBin>("v", 1, 1, 4, 5, 2, 0, 0, 0, 0); }, 8, 1},
        {"BIN-2 6/2", [] { return std::make_unique<CPrjVarBin>("v", 1, 1, 6, 6, 2, 0, 0, 0, 0); }, 9, 2},
        {"BIN0-B", [] { return std::make_unique<CPrjVarBin>("v", 1, 1, 9, 3, 0, 0, 0, 0, 0); }, 3, 2},
        {"VBIN-1 4/0", [] { return std::make_unique<CPrjVarVbin>("v", 1, 1, 18, 4, 0, 0, 0, 0, 0); }, 5, 1},
        {"VBIN0-A", [] { return std::make_unique<CPrjVarVbin>("v", 1, 1, 21, 4, 1, 0, 0, 0, 0); }, 7, 1},
        {"VBIN-2 6/2", [] { return std::make_unique<CPrjVarVbin>("v", 1, 1, 22, 6, 2, 0, 0, 0, 0); }, 10, 2},
        {"VBIN0-B", [] { return std::make_unique<CPrjVarVbin>("v", 1, 1, 25, 2, 0, 0, 0, 0, 0); }, 3, 2},
        {"Word KM", [] { return std::make_unique<CPrjVarWord>("v", 1, 1, 32, 0); }, 17, 1},
        {"Word KH", [] { return std::make_unique<CPrjVarWord>("v", 1, 1, 32, 1); }, 4, 1},
        {"Word KY", [] { return std::make_unique<CPrjVarWord>("v", 1, 1, 33, 2); }, 7, 1},
        {"ASCII 10", [] { return std::make_unique<CPrjVarAscii>("v", 1, 1, 34, 10); }, 20, 10},
        {"Bit", [&] { return std::make_unique<CPrjVarBit>("v", 1, 1, 12, 3, &pool); }, 0, 1},
        {"String", [&] { return std::make_unique<CPrjVarString>("v", 1, 1, 14, &pool); }, 0, 1},
        {"Timer", [&] { return std::make_unique<CPrjVarTimer>("v", 1, 1, 36, &pool); }, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto var = c.make();
        EXPECT_EQ(var->GetWidth(), c.width);
        EXPECT_EQ(var->WordCount(), c.words);
        // Every kind starts with kPlcFlags, and a clone under a new name keeps the kind, as its
        // word count shows.
        EXPECT_EQ(var->GetFlags(), CPrjVar::kPlcFlags);
        EXPECT_EQ(var->Clone("w")->WordCount(), c.words) << "the clone keeps the kind";
    }
}

TEST(VarKinds, SettersRecomputeWidth)
{
    CPrjVarWord word("w", 1, 1, 32, 0);
    // Form 3 leaves the width at form 0's 17, while form 2 gives 7.
    word.SetForm(3);
    EXPECT_EQ(word.GetWidth(), 17) << "another form keeps the width";
    word.SetForm(2);
    EXPECT_EQ(word.GetWidth(), 7);

    CPrjVarVbin vbin("v", 1, 1, 18, 4, 0, 0, 0, 0, 0);
    // The VBIN width follows digits and decimals: 4 digits with 2 decimals give 8, and 6 with 2
    // give 10.
    vbin.SetDecimals(2);
    EXPECT_EQ(vbin.GetWidth(), 8);
    vbin.SetDigits(6);
    EXPECT_EQ(vbin.GetWidth(), 10);

    // The last constructor value 7 shows as extension byte 1, and SetFlag(0) clears it.
    CPrjVarBcd bcd("b", 1, 1, 0, 4, 0, 0, 7);
    EXPECT_EQ(bcd.GetExtByte12(), 1);
    bcd.SetFlag(0);
    EXPECT_EQ(bcd.GetExtByte12(), 0);
}

// Each step sets one state text; the width follows the longest text (a
// timer's three more), and the pool counts follow the slots.
TEST(VarKinds, StateTextWidths)
{
    CTextPool pool(16, 8);
    CPrjVarBit bit("b", 1, 1, 12, 0, &pool);
    CPrjVarString str("s", 1, 1, 14, &pool);
    str.SetTxtCount(2);
    CPrjVarTimer timer("t", 1, 1, 36, &pool);

    struct Step {
        CPrjVar* var;
        int i;
        const char* text;
        int width;
    };
    // The bit has slots 0 and 1 only, so index 2 changes nothing; after "ab" replaces "abcdefg",
    // the width falls back to 3 from "abc". After SetTxtCount(2) the string allows 0 to 2, and
    // index 3 is ignored. The timer is 3 plus its longest text, so "12345" gives 8 and "x" gives
    // 4.
    const Step steps[] = {
        {&bit, 0, "abc", 3},     {&bit, 1, "abcdefg", 7}, {&bit, 1, "ab", 3},  {&bit, 2, "toolongtext", 3},
        {&str, 0, "abcd", 4},    {&str, 2, "abcdef", 6},  {&str, 0, "a", 6},   {&str, 2, "xy", 2},
        {&str, 3, "outside", 2}, {&timer, 0, "12345", 8}, {&timer, 0, "x", 4}, {&timer, 3, "", 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.var->GetName()) + " " + std::to_string(s.i) + " " + s.text);
        s.var->SetStateTxt(s.i, s.text);
        EXPECT_EQ(s.var->GetWidth(), s.width);
    }
    EXPECT_STREQ(bit.GetStateTxt(1), "ab");
    EXPECT_EQ(bit.GetStateTxt(2), nullptr);
    // Replaced texts drop to a count of 0 in the pool, while "x" is still held by the timer.
    EXPECT_EQ(VarKindsCountOf(pool, "abcdefg"), 0);
    EXPECT_EQ(VarKindsCountOf(pool, "abcd"), 0);
    EXPECT_EQ(VarKindsCountOf(pool, "x"), 1);

    // Without a pool the timer keeps its base width of 3 and drops every text.
    CPrjVarTimer bare("t", 1, 1, 36, nullptr);
    EXPECT_EQ(bare.GetWidth(), 3);
    bare.SetStateTxt(0, "12345");
    EXPECT_EQ(bare.GetStateTxt(0), nullptr) << "without a pool no text is kept";
}

TEST(VarKinds, StringTextCount)
{
    CTextPool pool(16, 8);
    CPrjVarString str("s", 1, 1, 14, &pool);
    // Before SetTxtCount the string has no slots, so the text is dropped and the pool stays empty.
    str.SetStateTxt(0, "lost");
    EXPECT_EQ(pool.GetCount(), 0) << "no slot array yet";

    // SetTxtCount(5) makes slots 0 to 5, six in all, hence the loop up to and including 5.
    str.SetTxtCount(5);
    const char* texts[] = {"s0", "s1", "s2", "s3", "s4", "s5"};
    for (int i = 0; i <= 5; ++i)
        str.SetStateTxt(i, texts[i]);
    EXPECT_EQ(pool.GetCount(), 6);

    // Shrinking to 2 releases texts 3 to 5; growing back keeps the remaining texts and adds empty
    // slots, and each slot refers to the pool's own entry.
    str.SetTxtCount(2);
    EXPECT_EQ(str.MaxStateIdx(), 2);
    EXPECT_EQ(pool.GetCount(), 3) << "states 3..5 released";
    EXPECT_STREQ(str.GetStateTxt(2), "s2");

    str.SetTxtCount(5);
    EXPECT_EQ(str.MaxStateIdx(), 5);
    EXPECT_STREQ(str.GetStateTxt(1), "s1");
    EXPECT_EQ(str.GetStateTxt(4), nullptr) << "new slots are empty";
    EXPECT_EQ(str.GetStateTxtRef(1), pool.FindText("s1"));

    // The count is capped at 255; FreeTxts drops all slots and releases every text.
    str.SetTxtCount(300);
    EXPECT_EQ(str.MaxStateIdx(), 255);
    str.FreeTxts();
    EXPECT_EQ(str.MaxStateIdx(), 0);
    EXPECT_EQ(pool.GetCount(), 0);
}

// A PLC state variable with state 0 only: its one slot must exist.
TEST(VarKinds, StringWithOnlyStateZeroKeepsItsText)
{
    CTextPool pool(16, 8);
    CPrjVarString str("s", 1, 1, 14, &pool);
    // Even a count of 0 gives slot 0, so "Ein" is kept and sets the width to 3.
    str.SetTxtCount(0);
    str.SetStateTxt(0, "Ein");
    EXPECT_STREQ(str.GetStateTxt(0), "Ein");
    EXPECT_EQ(str.GetWidth(), 3);
}

TEST(VarKinds, CloneCopiesKindFieldsAndResetsTheRest)
{
    CTextPool pool(16, 8);
    CPrjVarBit bit("Motor", 7, 2, 12, 9, &pool);
    bit.SetStateTxt(0, "AUS");
    bit.SetWidth(9);
    bit.SetFlags(0);
    bit.SetAttr32(0x1234);
    bit.IncUse();

    // The clone takes the new name and copies the address, setpoint kind, bit number, state texts
    // and width. Flags go back to kPlcFlags, and the 32-bit attribute and use count go back to 0.
    // The shared "AUS" entry is now referenced twice.
    const auto clone = bit.Clone("Pumpe");
    auto* twin = dynamic_cast<CPrjVarBit*>(clone.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetName(), "Pumpe");
    EXPECT_EQ(twin->GetAdr(), 7);
    EXPECT_EQ(twin->GetSetpKind(), 2);
    EXPECT_EQ(twin->GetBitNr(), 9u);
    EXPECT_STREQ(twin->GetStateTxt(0), "AUS");
    EXPECT_EQ(twin->GetStateTxt(1), nullptr) << "an empty slot stays empty";
    EXPECT_EQ(twin->GetWidth(), 9);
    EXPECT_EQ(twin->GetFlags(), CPrjVar::kPlcFlags);
    EXPECT_EQ(twin->GetAttr32(), 0u);
    EXPECT_EQ(twin->GetUseCount(), 0);
    EXPECT_EQ(VarKindsCountOf(pool, "AUS"), 2);

    CPrjVarString str("s", 1, 1, 14, &pool);
    str.SetTxtCount(3);
    str.SetStateTxt(2, "zwei");
    // A string clone copies its slot count and its texts.
    const auto strClone = str.Clone("t");
    EXPECT_EQ(strClone->MaxStateIdx(), 3);
    EXPECT_STREQ(strClone->GetStateTxt(2), "zwei");
}

TEST(VarKinds, UseCountNeverBelowZero)
{
    CPrjVarWord var("w", 1, 1, 32, 0);
    // DecUse at 0 leaves 0 rather than going negative.
    var.DecUse();
    EXPECT_EQ(var.GetUseCount(), 0);
    var.IncUse();
    var.IncUse();
    var.DecUse();
    EXPECT_EQ(var.GetUseCount(), 1);
}

TEST(VarKinds, DefaultMaximumWidthFollowsCurrentProject)
{
    // Without a current project the maximum width is 40. While a CPrjData exists its device type
    // sets the width (14 gives 20, 706 gives 40), and destroying it clears the current project
    // again.
    ASSERT_EQ(CPrjData::GetCurrent(), nullptr);
    EXPECT_EQ(CPrjVarWord("w", 1, 1, 32, 0).GetMaxWidth(), 40);
    {
        CPrjData prj(nullptr);
        prj.SetDevType(14);
        EXPECT_EQ(CPrjVarWord("w", 1, 1, 32, 0).GetMaxWidth(), 20);
        prj.SetDevType(706);
        EXPECT_EQ(CPrjVarWord("w", 1, 1, 32, 0).GetMaxWidth(), 40);
    }
    EXPECT_EQ(CPrjData::GetCurrent(), nullptr);
}

TEST(VarKinds, NamesCutAtTwentyFiveCharacters)
{
    const std::string longName(30, 'N');
    // Names longer than 25 characters are cut to 25; a name of exactly 25 stays whole.
    EXPECT_EQ(CPrjVarWord(longName, 1, 1, 32, 0).GetName(), std::string(25, 'N'));
    EXPECT_EQ(CPrjVarWord(std::string(25, 'M'), 1, 1, 32, 0).GetName(), std::string(25, 'M'));
}

} // namespace
