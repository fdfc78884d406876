/*
 * Tests how CDrvParColl binds parameter items to project variables by data word. UseItem and
 * SetItemName act only on var and msg items, and never for internal variables. UseItem with an
 * item handed in must leave the items as the search would. ReleaseItem names the item after what
 * remains in the variable lists and the kom list, and sets its direction from the interface
 * variable's setpoint kind. The tests also cover MoveItemUse, forwarding through the sps object
 * with or without a root bundle, and CPrjVarList::MarkPlcBits, which sets each item's bit mask
 * from the variables on its words.
 */
#include "model/project/DrvParColl.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "support/ProjectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

constexpr uint32_t kItemBindingFlags = 0x33FB;

struct ItemBinding : ::testing::Test {
    // The fixture builds a system item at 5, var items at 20, 21 and 0xFFFF, and a msg item at 40.
    std::unique_ptr<ProjectWorld> b =
        World().Sps(SpsParBuilder().Sys(5).Var(20).Var(21).Msg(40, 100).Var(0xFFFF)).Build();
    CDrvParColl& items = b->sps->GetItems();
    CPrjVarList& vars = *b->prj->GetVarList();
    CPrjKomVarList& kom = *b->prj->GetKomVarList();

    CDrvParItem& Item(uint16_t number) { return *items.FindItem(number); }
    // Adds a word variable at adr. The list takes ownership.
    CPrjVar* AddPlcVar(const char* name, int16_t adr)
    {
        auto* var = new CPrjVarWord(name, adr, 1, 32, 0);
        vars.Add(var);
        return var;
    }
    // Adds an internal byte variable, setpoint kind 4 by default, to the given list, which takes
    // ownership.
    CPrjVar* AddIntVar(CPrjVarList& list, const char* name, int16_t adr, uint8_t setpKind = 4)
    {
        auto* var = new CPrjIntVarByte(name, adr, kItemBindingFlags, setpKind, 251, 0, 0, 1);
        list.Add(var);
        return var;
    }
    static std::string TextOf(const CDrvParItem& item) { return item.HasText() ? item.GetText() : "<none>"; }
};

TEST_F(ItemBinding, UseItemTakesVarAndMsgItemsOnly)
{
    // The system item's text is saved to show that binding leaves it untouched.
    const std::string sysText = TextOf(Item(5));
    CPrjVarWord onVar("Motor", 20, 1, 32, 0);
    CPrjVarWord onMsg("Meldung", 40, 1, 32, 0);
    CPrjVarWord onSys("System", 5, 1, 32, 0);
    CPrjVarWord nowhere("Leer", 30, 1, 32, 0);
    CPrjIntVarW17 internal("ZW", kItemBindingFlags, 1, 252, 0, 0);

    // Each variable is bound once. Only items 20 and 40 are taken: the system item, word 30 with
    // no item, and the internal variable change nothing.
    for (const CPrjVar* var : std::vector<const CPrjVar*>{&onVar, &onMsg, &onSys, &nowhere, &internal})
        items.UseItem(*var);
    EXPECT_EQ(TextOf(Item(20)), "Motor");
    EXPECT_EQ(Item(20).GetUseCount(), 1);
    EXPECT_EQ(TextOf(Item(40)), "Meldung");
    EXPECT_EQ(Item(40).GetUseCount(), 1);
    EXPECT_EQ(TextOf(Item(5)), sysText);
    EXPECT_EQ(Item(5).GetUseCount(), 0);
    EXPECT_EQ(Item(0xFFFF).GetUseCount(), 0) << "an internal variable has no data word";

    CPrjVarWord renamed("Pumpe", 20, 1, 32, 0);
    // SetItemName renames item 20 without adding a user. For the internal variable it leaves
    // 0xFFFF without text.
    items.SetItemName(renamed);
    items.SetItemName(internal);
    EXPECT_EQ(TextOf(Item(20)), "Pumpe");
    EXPECT_EQ(Item(20).GetUseCount(), 1);
    EXPECT_FALSE(Item(0xFFFF).HasText());
}

// The parser hands over the item it found for the variable's word; every
// item it could hold (the word's own, none, another word's) must leave the
// items as the search would.
TEST_F(ItemBinding, UseOfFoundItemAnswersAsTheSearch)
{
    // Writes each item's text and use count in order, so two worlds can be compared as one string.
    const auto state = [](CDrvParColl& its) {
        std::string all;
        for (int i = 0; i < its.GetCount(); ++i)
            all += TextOf(*its.ItemAt(i)) + "/" + std::to_string(its.ItemAt(i)->GetUseCount()) + " ";
        return all;
    };
    const CPrjVarWord onVar("Motor", 20, 1, 32, 0);
    const CPrjVarWord onMsg("Meldung", 40, 1, 32, 0);
    const CPrjVarWord onSys("System", 5, 1, 32, 0);
    const CPrjVarWord nowhere("Leer", 30, 1, 32, 0);
    // Address -1 cast to uint16_t is 0xFFFF, the var item there.
    const CPrjVarWord lastWord("Ende", -1, 1, 32, 0);
    const CPrjIntVarW17 internal("ZW", kItemBindingFlags, 1, 252, 0, 0);
    for (const CPrjVar* var : std::vector<const CPrjVar*>{&onVar, &onMsg, &onSys, &nowhere, &lastWord, &internal}) {
        // -1 hands the item found for the variable's own word, 0 hands none because no item is at
        // word 0, and 21 hands another word's item.
        for (const int other : {-1, 0, 21}) {
            SCOPED_TRACE(var->GetName() + " with " + std::to_string(other));
            // Two identical fresh worlds per pair: one searches for the item, the other is handed
            // it.
            auto searched = World().Sps(SpsParBuilder().Sys(5).Var(20).Var(21).Msg(40, 100).Var(0xFFFF)).Build();
            auto handed = World().Sps(SpsParBuilder().Sys(5).Var(20).Var(21).Msg(40, 100).Var(0xFFFF)).Build();
            CDrvParColl& its = handed->sps->GetItems();
            CDrvParItem* found = other < 0 ? its.FindItem(static_cast<uint16_t>(var->GetAdr()))
                                           : its.FindItem(static_cast<uint16_t>(other));
            searched->sps->GetItems().UseItem(*var);
            its.UseItem(*var, found);
            EXPECT_EQ(state(its), state(searched->sps->GetItems()));
        }
    }
}

TEST_F(ItemBinding, ReleaseNamesItemAfterWhatRemains)
{
    struct Case {
        const char* what;
        uint16_t word;
        int usersBefore;
        std::vector<const char*> plcVars;
        const char* intVar;
        const char* komVar;
        bool withLists;
        int usersAfter;
        const char* text;
    };
    // The item's text after release comes first from a PLC variable left on the word, then from a
    // kom variable while users remain. Otherwise it is cleared, except that a msg item with
    // nothing on its word returns to its own text. An internal variable on a msg word leaves it
    // with no text. With the variable list passed as null, no PLC names are consulted.
    const std::vector<Case> cases = {
        {"two users, one left", 20, 2, {"Rest"}, nullptr, nullptr, true, 1, "Rest"},
        {"last user of a VAR item", 20, 1, {}, nullptr, nullptr, true, 0, "<none>"},
        {"last user of a MSG item", 40, 1, {}, nullptr, nullptr, true, 0, "H 115 .. H 100"},
        {"MSG item with an internal variable on it", 40, 1, {}, "Intern", nullptr, true, 0, "<none>"},
        {"interface name while users remain", 21, 2, {}, nullptr, "Datum", true, 1, "Datum"},
        {"interface variable, no user left", 21, 1, {}, nullptr, "Datum", true, 0, "<none>"},
        {"PLC name before interface name", 21, 2, {"Motor"}, nullptr, "Datum", true, 1, "Motor"},
        {"without the lists", 20, 2, {"Rest"}, nullptr, nullptr, false, 1, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh world. Reassigning b drops the previous one with its items and
        // lists.
        b = World().Sps(SpsParBuilder().Var(20).Var(21).Msg(40, 100)).Build();
        CDrvParColl& its = b->sps->GetItems();
        CPrjVarList& vl = *b->prj->GetVarList();
        CPrjKomVarList& kl = *b->prj->GetKomVarList();
        auto* item = dynamic_cast<CDrvParVarItem*>(its.FindItem(c.word));
        ASSERT_NE(item, nullptr);
        // Named earlier users bring the count to usersBefore, and the release removes one of them.
        for (int i = 0; i < c.usersBefore; ++i)
            item->UseBy("alt" + std::to_string(i));
        for (const char* name : c.plcVars)
            vl.Add(new CPrjVarWord(name, static_cast<int16_t>(c.word), 1, 32, 0));
        if (c.intVar)
            AddIntVar(vl, c.intVar, static_cast<int16_t>(c.word));
        if (c.komVar)
            AddIntVar(kl, c.komVar, static_cast<int16_t>(c.word));

        its.ReleaseItem(c.word, c.withLists ? &vl : nullptr, &kl);
        EXPECT_EQ(item->GetUseCount(), c.usersAfter);
        EXPECT_EQ(TextOf(*item), c.text);
    }
}

// A flagged item left with at most one user goes the way of the interface
// variable on its word.
TEST_F(ItemBinding, ReleaseDirectionFollowsInterfaceVariable)
{
    struct Case {
        int setpKind;
        bool flag;
        int usersBefore;
        int direction;
    };
    // Direction 0 is set first, so 0 after release means unchanged. A flagged item takes 1 for
    // kind 1, 2 for kinds 2 and 3, and 3 for kind 4. Kind 5, no flag, or three users leave it at
    // 0.
    const Case cases[] = {
        {1, true, 1, 1}, {2, true, 1, 2},  {3, true, 1, 2}, {4, true, 2, 3},
        {5, true, 1, 0}, {1, false, 1, 0}, {1, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setpoint kind " + std::to_string(c.setpKind) + (c.flag ? " flagged" : "") + ", users " +
                     std::to_string(c.usersBefore));
        b = World().Sps(SpsParBuilder().Var(20)).Build();
        auto& item = dynamic_cast<CDrvParVarItem&>(*b->sps->GetItems().FindItem(20));
        item.SetDirection(0);
        item.SetFlag(c.flag ? 1 : 0);
        for (int i = 0; i < c.usersBefore; ++i)
            item.UseBy("x");
        AddIntVar(*b->prj->GetKomVarList(), "Datum", 20, static_cast<uint8_t>(c.setpKind));
        // Releasing through the sps object uses the project's lists for the interface variable.
        b->sps->ReleaseItem(20);
        EXPECT_EQ(item.GetDirection(), c.direction);
    }
}

TEST_F(ItemBinding, MoveItemUse)
{
    CPrjVar* motor = AddPlcVar("Motor", 20);
    items.UseItem(*motor);
    // The variable is already on 21 when MoveItemUse gets the old word 20, so the use moves from
    // 20 to 21.
    motor->SetAdr(21);
    b->sps->MoveItemUse(20, *motor);
    EXPECT_EQ(Item(20).GetUseCount(), 0);
    EXPECT_FALSE(Item(20).HasText());
    EXPECT_EQ(Item(21).GetUseCount(), 1);
    EXPECT_EQ(TextOf(Item(21)), "Motor");
}

TEST_F(ItemBinding, ForwardsWithoutRootDoNothing)
{
    PrjBundle rootless; // a bundle with nothing in it, as no bundle at all
    // With a null or an empty bundle, UseItem still binds item 20. ReleaseItem and MoveItemUse
    // then change no use count.
    for (PrjBundle* bundle : {static_cast<PrjBundle*>(nullptr), &rootless}) {
        auto sps = SpsParBuilder().Var(20).Var(21).Build(bundle);
        CPrjVarWord motor("Motor", 21, 1, 32, 0);
        sps->UseItem(CPrjVarWord("Alt", 20, 1, 32, 0));
        sps->ReleaseItem(20);
        sps->MoveItemUse(20, motor);
        EXPECT_EQ(sps->GetItems().FindItem(20)->GetUseCount(), 1);
        EXPECT_EQ(sps->GetItems().FindItem(21)->GetUseCount(), 0);
    }
}

TEST_F(ItemBinding, MarkPlcBits)
{
    b = World()
            .Sps(SpsParBuilder()
                     .Var(20)
                     .Var(21)
                     .Var(22)
                     .Var(23)
                     .Msg(30, 200)
                     .Var(40)
                     .Var(41)
                     .Var(42)
                     .Var(43)
                     .Var(44)
                     .Var(45)
                     .Var(46)
                     .Var(47)
                     .Var(48)
                     .Var(49)
                     .Var(50)
                     .Var(60)
                     .Var(61)
                     .Var(62))
            .Build();
    CDrvParColl& its = b->sps->GetItems();
    CPrjVarList& vl = *b->prj->GetVarList();
    its.FindItem(23)->SetKind(CDrvParItem::KindSys);
    vl.Add(new CPrjVarBit("Bit3", 20, 1, 12, 3, &b->pool));
    vl.Add(new CPrjVarBit("Bit15", 30, 1, 12, 15, &b->pool));
    vl.Add(new CPrjVarWord("Wort", 21, 1, 32, 1));
    vl.Add(new CPrjIntVarByte("Intern", 22, kItemBindingFlags, 4, 251, 0, 0, 1));
    vl.Add(new CPrjVarWord("SysWort", 23, 1, 32, 1));
    vl.Add(new CPrjVarAscii("Text", 40, 1, 34, 10));
    vl.Add(new CPrjVarBin("Doppel", 60, 1, 6, 6, 0, 0, 0, 0, 0));
    vl.Add(new CPrjVarWord("Ohne", 70, 1, 32, 1));

    // The second call, with null items, must not change the masks.
    vl.MarkPlcBits(&its);
    vl.MarkPlcBits(nullptr);

    auto mask = [&](uint16_t n) { return dynamic_cast<CDrvParVarItem&>(*its.FindItem(n)).GetMask(); };
    // A bit variable sets only its bit: 3 gives 0x0008 and 15 on the msg item gives 0x8000. A word
    // variable marks all 16 bits.
    EXPECT_EQ(mask(20), 0x0008);
    EXPECT_EQ(mask(30), 0x8000);
    EXPECT_EQ(mask(21), 0xFFFF);
    EXPECT_EQ(mask(22), 0) << "internal variables mark nothing";
    EXPECT_EQ(mask(23), 0) << "an item of kind 1 is skipped";
    // The text variable of length 10 marks ten words, 40 to 49, and not 50.
    for (uint16_t n = 40; n <= 49; ++n)
        EXPECT_EQ(mask(n), 0xFFFF) << n;
    EXPECT_EQ(mask(50), 0);
    // The type-6 variable marks both 60 and 61 but not 62. Word 70 has no item and is ignored.
    EXPECT_EQ(mask(60), 0xFFFF);
    EXPECT_EQ(mask(61), 0xFFFF);
    EXPECT_EQ(mask(62), 0);
}

} // namespace
