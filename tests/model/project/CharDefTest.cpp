/*
 * Tests CCharDef, a character code with eight row bytes, and CCharDefColl, a collection of
 * definitions held in ascending code order. Inserting a code that is already present leaves the
 * first definition in place. FindByCode matches the full integer argument, and FreeAll empties the
 * collection while keeping its current index. Row access outside 0..7 reads 0 and writes nothing.
 */
#include "model/project/CharDef.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Row 0 equals the code and the other rows are fixed, so GetRow(0) shows which definition of a
// code was kept.
CCharDef* Def(uint8_t code)
{
    return new CCharDef(code, {code, 1, 2, 3, 4, 5, 6, 7});
}

TEST(CharDef, CollectionKeepsCodeOrderAndOneDefinitionPerCode)
{
    CCharDefColl coll(8, 4);
    coll.Insert(Def(5));
    coll.Insert(Def(1));
    coll.Insert(Def(3));
    ASSERT_EQ(coll.GetCount(), 3);
    EXPECT_EQ(coll.ItemAt(0)->GetCode(), 1);
    EXPECT_EQ(coll.ItemAt(1)->GetCode(), 3);
    EXPECT_EQ(coll.ItemAt(2)->GetCode(), 5);

    // Every row of this definition is 0, unlike Def(3), so reading row 0 afterwards tells the two
    // apart.
    CCharDef duplicate(3, {});
    coll.Insert(&duplicate);
    EXPECT_EQ(coll.GetCount(), 3);
    EXPECT_EQ(coll.ItemAt(1)->GetRow(0), 3); // the first definition stays
}

TEST(CharDef, FindByCodeComparesTheWholeCode)
{
    CCharDefColl coll(8, 4);
    coll.Insert(Def(200));
    coll.Insert(Def(210));
    ASSERT_NE(coll.FindByCode(210), nullptr);
    EXPECT_EQ(coll.FindByCode(210)->GetCode(), 210);
    // 456 is 0x1C8. A lookup that cut the argument down to one byte would wrongly return Def(200).
    EXPECT_EQ(coll.FindByCode(456), nullptr); // low byte 200
    EXPECT_EQ(coll.FindByCode(7), nullptr);
}

TEST(CharDef, FreeAllEmptiesAndKeepsTheCurrentIndex)
{
    CCharDefColl coll(8, 4);
    for (uint8_t code = 128; code < 140; ++code)
        coll.Insert(Def(code));
    // Twelve inserts go beyond the 8 given at construction, so the collection must have grown.
    EXPECT_EQ(coll.GetCount(), 12); // grew past its first limit
    coll.SetCurIdx(7);
    coll.FreeAll();
    EXPECT_EQ(coll.GetCount(), 0);
    EXPECT_EQ(coll.FindByCode(130), nullptr);
    EXPECT_EQ(coll.GetCurIdx(), 7);
}

TEST(CharDef, RowsOutsideTheCharacterAreIgnored)
{
    CCharDef def(4, {1, 2, 3, 4, 5, 6, 7, 8});
    def.SetRow(0, 0x1F);
    def.SetRow(7, 0x11);
    // Indices -1 and 8 lie just outside the eight rows. Neither write may change a row.
    def.SetRow(-1, 0xFF);
    def.SetRow(8, 0xFF);
    const CCharDef::Rows expected = {0x1F, 2, 3, 4, 5, 6, 7, 0x11};
    EXPECT_EQ(def.GetRows(), expected);
    EXPECT_EQ(def.GetRow(0), 0x1F);
    EXPECT_EQ(def.GetRow(-1), 0);
    EXPECT_EQ(def.GetRow(8), 0);
}

} // namespace
