/*
 * Tests how CSpsPar turns word numbers into PLC addresses and back for every PLC type. It checks
 * which types count in bytes, the clamping at the low end, the first and last address derived from
 * offset and length, and the exact text FmtAdr produces for one sample of each notation.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/project/DrvParItem.h"
#include "model/project/SpsPar.h"

using namespace orv;

namespace {

TEST(SpsParAddressing, WordNumberRoundTripsAndByteTypesStepByTwo)
{
    // Types whose consecutive words lie two addresses apart; 45 is included here although
    // IsByteAdr reports false for it in the next test.
    const std::set<uint16_t> byteTypes = {0, 1, 5, 10, 15, 18, 34, 45};
    for (uint16_t type = 0; type < CSpsPar::kTypeCount; ++type) {
        for (uint16_t offset : {0, 1, 10, 255, 1000}) {
            CSpsPar sps(nullptr);
            sps.SetSpsType(type);
            sps.SetOffset(offset);
            const unsigned step = byteTypes.count(type) ? 2 : 1;
            // Stops before the address of word n+1 would pass 0xFFFF; for example, with step 2 and
            // offset 1000 the loop ends once (1001 + n) × 2 exceeds 65535.
            for (unsigned n = 0; (offset + n + 1) * step <= 0xFFFF; n += 7) {
                const auto word = static_cast<uint16_t>(n);
                const uint16_t adr = sps.GetSpsAdr(word);
                ASSERT_EQ(sps.GetWordNo(adr), word) << "type " << type << " offset " << offset;
                // Consecutive words differ by exactly the step, which checks the spacing as well
                // as the inverse.
                ASSERT_EQ(unsigned(sps.GetSpsAdr(static_cast<uint16_t>(n + 1)) - adr), step) << "type " << type;
            }
        }
    }
}

TEST(SpsParAddressing, OddAddressesRefusedForByteTypesButNot45)
{
    for (uint16_t type = 0; type < 52; ++type) {
        CSpsPar sps(nullptr);
        sps.SetSpsType(type);
        // Type 45 steps by two in the previous test, yet is expected to report false here.
        const bool expected =
            type == 0 || type == 1 || type == 5 || type == 10 || type == 15 || type == 18 || type == 34;
        EXPECT_EQ(sps.IsByteAdr(), expected) << type;
    }
}

TEST(SpsParAddressing, EdgeCases)
{
    // Type 33 counts in words: first address = offset (10), word 5 is at 15, and last = 10 + 256 −
    // 1 = 265 with the default length.
    CSpsPar dw(nullptr);
    dw.SetSpsType(33);
    dw.SetOffset(10);
    EXPECT_EQ(dw.GetSpsAdr(5), 15);
    EXPECT_EQ(dw.GetWordNo(15), 5);
    EXPECT_EQ(dw.GetWordNo(10), 0);
    // Addresses below the first one give word 0 rather than a wrapped value.
    EXPECT_EQ(dw.GetWordNo(3), 0);
    EXPECT_EQ(dw.GetFirstAdr(), 10);
    EXPECT_EQ(dw.GetLastAdr(), 265);
    dw.SetLength(0);
    // A zero length gives a last address of 0.
    EXPECT_EQ(dw.GetLastAdr(), 0);

    // Type 34 counts in bytes: the first address is offset × 2 = 20, word 5 is at (10 + 5) × 2 =
    // 30, and the odd address 31 maps back to the same word.
    CSpsPar mb(nullptr);
    mb.SetSpsType(34);
    mb.SetOffset(10);
    EXPECT_EQ(mb.GetSpsAdr(5), 30);
    EXPECT_EQ(mb.GetWordNo(30), 5);
    EXPECT_EQ(mb.GetWordNo(31), 5);
    EXPECT_EQ(mb.GetWordNo(21), 0);
    EXPECT_EQ(mb.GetFirstAdr(), 20);
    mb.SetLength(1);
    EXPECT_EQ(mb.GetLastAdr(), 20);
}

TEST(SpsParAddressing, FmtAdrOneRowPerNotation)
{
    struct Case {
        uint16_t type;
        uint16_t offset;
        uint16_t address;
        int itemNo; // -1: no item
        const char* text;
    };
    // Each row pairs type, offset, address and optional item with the exact expected text, padding
    // included; among these rows, only type 38 changes with the item: item 3 gives two P fields
    // that offset 10 raises by 10, while item 48 or no item gives the bare address.
    const Case cases[] = {
        {0, 0, 35, -1, "  2.03-04"},     {1, 0, 35, -1, " 2.03  2.04"}, {3, 0, 35, -1, "   2.03"},
        {4, 0, 16, -1, "   1.00"},       {5, 0, 30, -1, " 30,  31"},    {18, 0, 7, -1, "  7,   8"},
        {34, 0, 1000, -1, "1000, 1001"}, {10, 0, 30, -1, "  30,   31"}, {15, 0, 30, -1, "  30,   31"},
        {20, 0, 255, -1, "00FF"},        {37, 0, 0xABC, -1, "0ABC"},    {24, 0, 21, -1, "   42"},
        {35, 0, 21, -1, "  42"},         {36, 0, 21, -1, "  42"},       {39, 0, 21, -1, "  42"},
        {32, 0, 7, -1, "  [7]"},         {32, 0, 12345, -1, "[12345]"}, {38, 0, 21, 3, "P  63_P  48"},
        {38, 10, 21, 3, "P  73_P  58"},  {38, 0, 21, 48, "21"},         {38, 0, 21, -1, "21"},
        {45, 0, 258, -1, "001.002"},     {33, 0, 7, -1, "  7"},         {7, 0, 7, -1, "   7"},
        {6, 0, 7, -1, "    7"},          {50, 0, 7, -1, "7"},
    };
    for (const Case& c : cases) {
        CSpsPar sps(nullptr);
        sps.SetSpsType(c.type);
        sps.SetOffset(c.offset);
        // Item number 0 is only a placeholder; rows with -1 pass nullptr instead.
        CDrvParVarItem item(static_cast<uint16_t>(c.itemNo < 0 ? 0 : c.itemNo), 3);
        EXPECT_EQ(sps.FmtAdr(c.address, c.itemNo < 0 ? nullptr : &item), c.text)
            << "type " << c.type << " address " << c.address;
    }
}

} // namespace
