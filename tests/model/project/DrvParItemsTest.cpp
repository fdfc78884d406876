/*
 * Tests for driver parameter items and the CDrvParColl that holds them. KindSys, KindVar and
 * KindMsg items each have a word number, a mask, a use count and a text. The text comes from the
 * catalogue, from a user's name, or, for message items, from a range built from a letter and a
 * start. The collection keeps items sorted by unsigned word, keeps the first item on a word unless
 * duplicates are enabled, finds the first item with a given word, and applies clearing and
 * resetting to every item.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/Catalogues.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/core/UiServices.h"
#include "support/ScriptedUi.h"

using namespace orv;

namespace {

TEST(DrvParItems, SysTextComesFromCatalogueAndRefreshReloadsIt)
{
    // A KindSys item counts as used without any user. Refresh reloads its catalogue text and
    // discards what SetText wrote.
    CDrvParSysItem item(7, 1, 3);
    EXPECT_EQ(item.GetKind(), CDrvParItem::KindSys);
    EXPECT_EQ(item.GetText(), ResourceTXT(1173));
    EXPECT_TRUE(item.IsUsed());
    item.SetText("changed");
    item.Refresh();
    EXPECT_EQ(item.GetText(), ResourceTXT(1173));
}

// FirstFreeVar skips the sys and message items and answers a var item only while it has no mask
// bit and no user. Clearing the bit frees it again, while UseBy takes it.
TEST(DrvParItems, FreeVarItemIsFoundUntilOneMaskBitIsSet)
{
    CDrvParColl items(256, 2);
    items.Add(new CDrvParSysItem(1, 1, 1));
    items.Add(new CDrvParMsgItem(2, 1, 100, 40));
    auto* var = new CDrvParVarItem(9, 3);
    items.Add(var);
    EXPECT_EQ(items.FirstFreeVar(), var);
    var->SetMaskBit(4, true);
    EXPECT_TRUE(var->IsUsed());
    EXPECT_EQ(items.FirstFreeVar(), nullptr);
    var->SetMaskBit(4, false);
    EXPECT_EQ(items.FirstFreeVar(), var);
    var->UseBy("PUMPE");
    EXPECT_EQ(items.FirstFreeVar(), nullptr);
}

// A nonzero mask drops the text only while nobody uses the item, and a used item keeps its user's
// name. SetMaskBit ORs into the mask: 0x10 with bit 2 (0x04) gives 0x14.
TEST(DrvParItems, NonZeroMaskFreesTextOnlyWithoutUsers)
{
    CDrvParVarItem unused(3, 3);
    unused.SetName("NAME");
    unused.SetMask(0);
    EXPECT_TRUE(unused.HasText()) << "a zero mask keeps the text";
    unused.SetMask(0x10);
    EXPECT_FALSE(unused.HasText());

    CDrvParVarItem used(4, 3);
    used.UseBy("PUMPE");
    used.SetMask(0x10);
    EXPECT_EQ(used.GetText(), "PUMPE");
    used.SetMaskBit(2, true);
    EXPECT_EQ(used.GetText(), "PUMPE");
    EXPECT_EQ(used.GetMask(), 0x14);
}

TEST(DrvParItems, ResetRestoresDefaultsAndSetsMark)
{
    // Reset brings direction back to 3 and kind back to the default kind, clears users and mask,
    // drops a var item's text and sets kResetMark.
    CDrvParVarItem var(3, 1);
    var.UseBy("A");
    var.SetMask(5);
    var.SetDirection(1);
    var.SetKind(1);
    var.Reset();
    EXPECT_EQ(var.GetDirection(), 3);
    EXPECT_EQ(var.GetKind(), CDrvParItem::KindVar);
    EXPECT_EQ(var.GetUseCount(), 0);
    EXPECT_EQ(var.GetMask(), 0);
    EXPECT_FALSE(var.HasText());
    EXPECT_EQ(var.GetMark(), CDrvParItem::kResetMark);

    CDrvParMsgItem msg(4, 1, 100, 40);
    msg.SetDirection(2);
    msg.SetKind(2);
    msg.SetBitKind(3, 4);
    msg.UseBy("M");
    // A message item's reset also clears both bit masks and puts back its range text.
    msg.Reset();
    EXPECT_EQ(msg.GetDirection(), 3);
    EXPECT_EQ(msg.GetKind(), CDrvParItem::KindMsg);
    EXPECT_EQ(msg.GetBitsA(), 0);
    EXPECT_EQ(msg.GetBitsB(), 0);
    EXPECT_EQ(msg.GetText(), msg.RangeText());

    // A zero default leaves the field alone.
    var.SetDefKind(0);
    var.SetKind(1);
    var.Reset();
    EXPECT_EQ(var.GetKind(), 1);
}

// With start 100 the range runs from start + 15 down to start: 115 .. 100.
TEST(DrvParItems, MsgRangeTextAndRefreshWhileUnused)
{
    CDrvParMsgItem msg(12, 1, 100, 40);
    const std::string letter(1, ResourceTXT(1210)[0]);
    EXPECT_EQ(letter, "H");
    const std::string range = letter + " 115 .. " + letter + " 100";
    EXPECT_EQ(msg.GetText(), range);
    EXPECT_TRUE(msg.IsUsed());

    // While the item is used, Refresh keeps the user's name instead of restoring the range.
    msg.UseBy("MELD");
    msg.Refresh();
    EXPECT_EQ(msg.GetText(), "MELD") << "used: Refresh keeps the name";

    // A mask bit drops the text and Refresh does not bring it back; ClearMask clears the mask and
    // refreshes.
    CDrvParMsgItem masked(13, 1, 100, 40);
    masked.SetMaskBit(0, true);
    EXPECT_FALSE(masked.HasText());
    masked.Refresh();
    EXPECT_FALSE(masked.HasText()) << "masked: Refresh leaves the text";
    masked.ClearMask();
    EXPECT_EQ(masked.GetText(), range) << "ClearMask refreshes";

    CDrvParMsgItem big(14, 1, 65530, 41);
    EXPECT_EQ(big.GetText(), "W65545 .. W65530") << "start + 15 is not cut to 16 bits";
}

// SetBitKind sets the bit in A and clears it in B for kind 2, does the reverse for kind 3, sets
// both for 4, and clears both for 1 and 0. Bits from 16 up change nothing. From 0x20 in both
// masks, bit 0 with kind 2 gives A 0x21, and bit 15 with kind 3 gives B 0x8020.
TEST(DrvParItems, SetBitKindAndClearBits)
{
    struct Case {
        unsigned bit;
        int kind;
        uint16_t a;
        uint16_t b;
    };
    // Each row starts from bit 5 set in both masks.
    const Case cases[] = {
        {5, 2, 0x0020, 0x0000},  {5, 3, 0x0000, 0x0020},  {5, 4, 0x0020, 0x0020},
        {5, 1, 0x0000, 0x0000},  {5, 0, 0x0000, 0x0000},  {0, 2, 0x0021, 0x0020},
        {15, 3, 0x0020, 0x8020}, {16, 2, 0x0020, 0x0020}, {40, 0, 0x0020, 0x0020},
    };
    for (const Case& c : cases) {
        CDrvParMsgItem msg(1, 1, 0, 40);
        msg.SetBitKind(5, 4);
        msg.SetBitKind(c.bit, c.kind);
        EXPECT_EQ(msg.GetBitsA(), c.a) << c.bit << "/" << c.kind;
        EXPECT_EQ(msg.GetBitsB(), c.b) << c.bit << "/" << c.kind;
        msg.ClearBits();
        EXPECT_EQ(msg.GetBitsA(), 0);
        EXPECT_EQ(msg.GetBitsB(), 0);
    }
}

// SubUse at zero stays at zero instead of wrapping.
TEST(DrvParItems, SubUseStopsAtZero)
{
    CDrvParVarItem var(1, 3);
    var.SubUse();
    EXPECT_EQ(var.GetUseCount(), 0);
    var.AddUse();
    var.AddUse();
    var.SubUse();
    EXPECT_EQ(var.GetUseCount(), 1);
}

// Words sort as unsigned, so 40000 and 65535 come after 300. Adding a second item on word 20
// returns the index of the existing one, 2, and leaves the count at 6. An empty ScriptedUi log
// shows that no internal error was reported.
TEST(DrvParItems, CollectionKeepsUnsignedOrderAndRefusesSecondItemOnWord)
{
    ScriptedUi ui;
    ScopedUiServices scope(ui);
    CDrvParColl items(256, 2);
    for (uint16_t n : {300, 5, 40000, 0, 65535, 20})
        items.Add(new CDrvParVarItem(n, 3));
    const uint16_t order[] = {0, 5, 20, 300, 40000, 65535};
    ASSERT_EQ(items.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items.ItemAt(i)->GetNumber(), order[i]);

    // The item stays owned by the unique_ptr, because Add keeps the var item already on word 20 in
    // place of it.
    auto second = std::make_unique<CDrvParSysItem>(20, 1, 1);
    const int index = items.Add(second.get());
    EXPECT_EQ(index, 2);
    EXPECT_NE(items.ItemAt(index), second.get());
    EXPECT_EQ(items.GetCount(), 6);
    EXPECT_EQ(items.FindItem(20)->GetKind(), CDrvParItem::KindVar);

    EXPECT_EQ(items.FindItem(40000)->GetNumber(), 40000);
    EXPECT_EQ(items.FindItem(21), nullptr);
    EXPECT_TRUE(ui.Calls().empty()) << "no internal error";
}

// The lookup by word against a scan of the items: dense runs (where the
// item at the word's distance from the first answers), gaps that put another
// word at that place, and equal words where the first must answer.
TEST(DrvParItems, FindItemAnswersAsTheScan)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> words;
        bool duplicates;
    };
    const Case cases[] = {
        {"dense from 0", {0, 1, 2, 3, 4, 5}, false},
        {"dense from 100", {100, 101, 102, 103}, false},
        {"gaps", {10, 12, 13, 20, 21, 65535}, false},
        {"equal words", {7, 8, 8, 9, 9, 9, 10}, true},
        {"equal first word", {3, 3, 4, 5}, true},
        {"one item", {65535}, false},
        {"none", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrvParColl items(256, 2);
        // With duplicates enabled, equal words are stored side by side, and FindItem must then
        // answer the first of them.
        items.SetDuplicates(c.duplicates);
        for (const uint16_t w : c.words)
            items.Add(new CDrvParVarItem(w, 3));
        ASSERT_EQ(items.GetCount(), static_cast<int>(c.words.size()));
        for (int word :
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 99, 100, 103, 104, 65534, 65535}) {
            SCOPED_TRACE(word);
            CDrvParItem* first = nullptr;
            // This reference scan takes the first item whose word equals the one asked for; a null
            // result means no such item.
            for (int i = 0; i < items.GetCount() && first == nullptr; ++i)
                if (items.ItemAt(i)->GetNumber() == word)
                    first = items.ItemAt(i);
            EXPECT_EQ(items.FindItem(static_cast<uint16_t>(word)), first);
        }
    }
}

// Only bits 0..15 exist. Bit 15 sets 0x8000 and drops the text, while higher bits leave the mask 0
// and the text in place.
TEST(DrvParItems, SetMaskBitOutsideTheWordChangesNothing)
{
    const std::pair<unsigned, uint16_t> cases[] = {{15, 0x8000}, {16, 0}, {31, 0}, {32, 0}, {200, 0}};
    for (const auto& [bit, mask] : cases) {
        CDrvParVarItem var(1, 3);
        var.SetName("KEEP");
        var.SetMaskBit(bit, true);
        EXPECT_EQ(var.GetMask(), mask) << bit;
        EXPECT_EQ(var.HasText(), mask == 0) << bit;
        var.SetMaskBit(bit, false);
        EXPECT_EQ(var.GetMask(), 0) << bit;
    }
}

// ClearBitsAll, ClearMaskAll and ResetAll reach every item. ClearMaskAll also restores the message
// item's range text.
TEST(DrvParItems, AllOperationsReachEveryItem)
{
    CDrvParColl items(256, 2);
    auto* var = new CDrvParVarItem(1, 3);
    auto* msg = new CDrvParMsgItem(2, 1, 0, 40);
    items.Add(var);
    items.Add(msg);
    var->SetMask(3);
    msg->SetMask(3);
    msg->SetBitKind(1, 4);
    items.ClearBitsAll();
    EXPECT_EQ(msg->GetBitsA(), 0);
    items.ClearMaskAll();
    EXPECT_EQ(var->GetMask(), 0);
    EXPECT_EQ(msg->GetMask(), 0);
    EXPECT_EQ(msg->GetText(), msg->RangeText());
    var->UseBy("X");
    items.ResetAll();
    EXPECT_EQ(var->GetUseCount(), 0);
    EXPECT_FALSE(var->HasText());
}

} // namespace
