/*
 * Tests the CPrjData builders that make groups of interface variables in the kom list, each bound
 * to a PLC parameter item on its data word. Datum/Uhrzeit makes four variables, the recipe numbers
 * make three and the printer texts make two. The first argument is the new start word and the
 * second the old one: old 0 creates a group, and new 0 only releases the items. Moving keeps the
 * same variable objects and frees the old items. ExpectTaken and ExpectFree check each item's use
 * count, text, direction and flag.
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
#include <utility>
#include <vector>

using namespace orv;

namespace {

struct InterfaceVars : ::testing::Test {
    // Items exist only at the words the groups use: 5 to 7 for recipes, 20 to 23 and 30 to 33 for
    // date and time, and 40 to 41 for printer texts.
    std::unique_ptr<ProjectWorld> b = World()
                                          .Sps(SpsParBuilder()
                                                   .Var(5, 1)
                                                   .Var(6, 1)
                                                   .Var(7, 1)
                                                   .Var(20, 1)
                                                   .Var(21, 1)
                                                   .Var(22, 1)
                                                   .Var(23, 1)
                                                   .Var(30, 1)
                                                   .Var(31, 1)
                                                   .Var(32, 1)
                                                   .Var(33, 1)
                                                   .Var(40, 3)
                                                   .Var(41, 3))
                                          .Build();
    CPrjData& prj = *b->prj;
    CPrjKomVarList& kom = *prj.GetKomVarList();
    CDrvParColl& items = b->sps->GetItems();

    // FindItem is dereferenced without a check, so only words built into the fixture may be
    // passed.
    CDrvParItem& Item(uint16_t n) { return *items.FindItem(n); }
    // Gives name and word pairs in list order, so a whole group can be compared at once.
    std::vector<std::pair<std::string, int>> NamesAndWords() const
    {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < kom.GetCount(); ++i)
            out.emplace_back(kom.VarAt(i)->GetName(), kom.VarAt(i)->GetAdr());
        return out;
    }
    // Used by one variable, named after it, going dir, flagged.
    void ExpectTaken(uint16_t n, const char* name, int dir)
    {
        SCOPED_TRACE("item " + std::to_string(n));
        EXPECT_EQ(Item(n).GetUseCount(), 1);
        EXPECT_EQ(Item(n).GetText(), name);
        EXPECT_EQ(Item(n).GetDirection(), dir);
        EXPECT_EQ(Item(n).GetFlag(), 1);
    }
    // A released item has no text and flag 0, and its direction is back at its default.
    void ExpectFree(uint16_t n)
    {
        SCOPED_TRACE("item " + std::to_string(n));
        EXPECT_EQ(Item(n).GetUseCount(), 0);
        EXPECT_FALSE(Item(n).HasText());
        EXPECT_EQ(Item(n).GetDirection(), Item(n).GetDefDirection());
        EXPECT_EQ(Item(n).GetFlag(), 0);
    }
};

TEST_F(InterfaceVars, DateTimeCreatedMovedAndReleased)
{
    // Start word 20 from nothing gives Datum on 20 and 21 and Uhrzeit on 22 and 23.
    prj.MakeDateTimeVars(20, 0);
    using NW = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(NamesAndWords(), (NW{{"Datum", 20}, {"Datum", 21}, {"Uhrzeit", 22}, {"Uhrzeit", 23}}));
    ASSERT_EQ(kom.GetCount(), 4);
    std::vector<CPrjVar*> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(kom.VarAt(i));
    // Datum is a CPrjIntVarByte (type 251, ext byte 1, setpoint kind 4, flags 0x33FB), and Uhrzeit
    // is a CPrjIntVarW8 of type 250.
    auto* date = dynamic_cast<CPrjIntVarByte*>(objects[0]);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->GetType(), 251);
    EXPECT_EQ(date->GetExtByte12(), 1);
    EXPECT_EQ(date->GetSetpKind(), 4);
    EXPECT_EQ(date->GetFlags(), 0x33FBu);
    ASSERT_NE(dynamic_cast<CPrjIntVarW8*>(objects[2]), nullptr);
    EXPECT_EQ(objects[2]->GetType(), 250);
    ExpectTaken(20, "Datum", 3);
    ExpectTaken(21, "Datum", 3);
    ExpectTaken(22, "Uhrzeit", 3);
    ExpectTaken(23, "Uhrzeit", 3);

    // Moving from 20 to 30 puts the same four objects on 30 to 33 and frees 20 to 23.
    prj.MakeDateTimeVars(30, 20);
    EXPECT_EQ(NamesAndWords(), (NW{{"Datum", 30}, {"Datum", 31}, {"Uhrzeit", 32}, {"Uhrzeit", 33}}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kom.VarAt(i), objects[static_cast<size_t>(i)]) << "the same variables are moved";
    for (uint16_t n = 20; n <= 23; ++n)
        ExpectFree(n);
    ExpectTaken(30, "Datum", 3);
    ExpectTaken(33, "Uhrzeit", 3);

    // The variables stay in the list even though their items are released.
    prj.MakeDateTimeVars(0, 30);
    EXPECT_EQ(kom.GetCount(), 4) << "first 0 only releases";
    for (uint16_t n = 30; n <= 33; ++n)
        ExpectFree(n);
}

TEST_F(InterfaceVars, RecipeNumbers)
{
    // The three recipe variables sit on words 5, 6 and 7. Setpoint kinds 1, 2 and 4 give item
    // directions 1, 2 and 3, and bit 0x40000000 is set on top of 0x33FB.
    prj.MakeRcpNumVars(5, 0);
    using NW = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(NamesAndWords(), (NW{{"Rezeptnummer IST", 5}, {"Rezeptnummer SOLL", 6}, {"Steuerwort", 7}}));
    const int setpKinds[] = {1, 2, 4};
    const int directions[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const CPrjVar* var = kom.VarAt(i);
        SCOPED_TRACE(var->GetName());
        ASSERT_NE(dynamic_cast<const CPrjIntVarNum*>(var), nullptr);
        EXPECT_EQ(var->GetType(), 134);
        EXPECT_EQ(var->GetSetpKind(), setpKinds[i]);
        EXPECT_EQ(var->GetFlags(), 0x400033FBu);
        EXPECT_EQ(var->GetExtByte12(), 2);
        EXPECT_EQ(var->GetExtWord5(), 99);
        ExpectTaken(static_cast<uint16_t>(5 + i), var->GetName().c_str(), directions[i]);
    }
}

TEST_F(InterfaceVars, PrinterTexts)
{
    // Both printer variables are CPrjVarBin of type 6, on words 40 and 41, and take direction 1.
    prj.MakePrnTxtVars(40, 0);
    ASSERT_EQ(kom.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CPrjVar* var = kom.VarAt(i);
        EXPECT_NE(dynamic_cast<const CPrjVarBin*>(var), nullptr);
        EXPECT_EQ(var->GetType(), 6);
        EXPECT_EQ(var->GetAdr(), 40 + i);
        ExpectTaken(static_cast<uint16_t>(40 + i), var->GetName().c_str(), 1);
    }
    EXPECT_EQ(kom.VarAt(0)->GetName(), "Druckertexte alt");
    EXPECT_EQ(kom.VarAt(1)->GetName(), "Druckertexte neu");

    // Releasing keeps both variables (count 2) but frees items 40 and 41.
    prj.MakePrnTxtVars(0, 40);
    EXPECT_EQ(kom.GetCount(), 2);
    ExpectFree(40);
    ExpectFree(41);
}

TEST_F(InterfaceVars, ItemWithTwoEarlierUsersKeepsItsDirection)
{
    // Item 6 already has two users, so the recipe variable adds a third user without changing its
    // direction of 1. Item 5 with no earlier user still gets direction 1 from setpoint kind 1.
    auto& item = dynamic_cast<CDrvParVarItem&>(Item(6));
    item.UseBy("A");
    item.UseBy("B");
    prj.MakeRcpNumVars(5, 0);
    EXPECT_EQ(item.GetDirection(), 1);
    EXPECT_EQ(item.GetUseCount(), 3);
    EXPECT_EQ(item.GetFlag(), 1) << "flagged all the same";
    EXPECT_EQ(Item(5).GetDirection(), 1);
}

// Without items on the old words the group is still moved, not doubled.
TEST_F(InterfaceVars, GroupMovedWithoutItemsAtOldWords)
{
    // Word 100 has no item, yet moving the group to 20 relocates the same four variables and binds
    // item 20.
    prj.MakeDateTimeVars(100, 0);
    ASSERT_EQ(kom.GetCount(), 4);
    prj.MakeDateTimeVars(20, 100);
    using NW = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(NamesAndWords(), (NW{{"Datum", 20}, {"Datum", 21}, {"Uhrzeit", 22}, {"Uhrzeit", 23}}));
    ExpectTaken(20, "Datum", 3);

    prj.MakeRcpNumVars(200, 0);
    prj.MakeRcpNumVars(5, 200);
    prj.MakePrnTxtVars(300, 0);
    prj.MakePrnTxtVars(40, 300);
    // The same holds for recipes and printer texts, so the list holds 4 + 3 + 2 = 9 variables, not
    // more.
    EXPECT_EQ(kom.GetCount(), 9);
    EXPECT_EQ(kom.FindByName("Steuerwort")->GetAdr(), 7);
    EXPECT_EQ(kom.FindByName("Druckertexte neu")->GetAdr(), 41);
}

TEST_F(InterfaceVars, NothingWithoutPlcParameters)
{
    // Without PLC parameters no builder adds anything to the kom list.
    auto bare = World().NoSps().Build();
    bare->prj->MakeDateTimeVars(20, 0);
    bare->prj->MakeRcpNumVars(5, 0);
    bare->prj->MakePrnTxtVars(40, 0);
    EXPECT_EQ(bare->prj->GetKomVarList()->GetCount(), 0);
}

} // namespace
