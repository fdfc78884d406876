#include "Deco043Kit.h"

#include "image/decompile/Decompile.h"
#include "model/project/CharDef.h"
#include "model/project/DrvTab.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TxtRow.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

using namespace orv;

using namespace deco_kit;

namespace {

class Deco043 : public ::testing::Test, public Deco043Fixture {
protected:
    // Gives null when no variable has the name.
    CPrjVar* Var(const std::string& name) const { return prj.GetVarList()->FindByName(std::string_view(name)); }
    // One named variable record.
    uint16_t AddVar(Image043Builder& b, const std::string& name, uint8_t typeByte, uint8_t attr,
                    const std::string& payload, uint8_t adr = 1)
    {
        Image043Builder::Var v;
        // The attribute parameter goes into the width field.
        v.width = attr;
        v.typeByte = typeByte;
        v.adr = adr;
        v.payload = payload;
        // The record offset is returned and is also what AddName ties the name to.
        const uint16_t at = b.AddVar(v);
        b.AddName(at, name);
        return at;
    }
};

TEST_F(Deco043, CutsTheDriverOutAndReadsItsParameters)
{
    drv.AddParItem(new CDrvTabEntry5(0, 0, 0, 0, 0));
    Drv043Entry e;
    DrvXrefLayout x;
    x.count = 1;
    x.records = {{0, std::string("\x02\x03\x00\x04\x00\x05", 6)}};
    e.xref = x;
    const std::string entry = e.Build().bytes;
    Image043Builder b;
    EXPECT_EQ(Decompile(b.Finish(entry)), 0);
    // The driver entry is written out byte for byte as PRJ.DRV.
    EXPECT_EQ(dir.Read("PRJ.DRV"), entry);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagXref), 1);
    EXPECT_EQ(drv.GetParItems()->ItemAt(0)->GetVal3(), 5);
}

TEST_F(Deco043, SpecialFunctionWordIsCheckedOnlyWithAPath)
{
    Image043Builder b;
    // Finish takes an extra argument here, so the image carries a special-function word.
    const std::string image = b.Finish(DriverEntry(), "F");
    {
        // A separate fixture keeps its own folder and project. It fails on the check against its
        // FKT path, but only after PRJ.DRV has already been written.
        Deco043Fixture other;
        EXPECT_EQ(other.Decompile(image, other.dir.File("PRJ.FKT")), DecompileJob::kErrRead);
        EXPECT_EQ(other.dir.Read("PRJ.DRV"), DriverEntry());
    }
    EXPECT_EQ(Decompile(image), 0);
}

struct Deco043VarCase {
    const char* what;
    uint8_t typeByte;
    uint8_t attr;
    std::string payload;
    VarExpect expect;
};

TEST_F(Deco043, VariablePayloads)
{
    // The BIN and VBIN double-word cases carry nonzero scaling bytes, yet they expect the second
    // pair of values to be 0, 0. Both word KH and word KY are expected to become type 33 and
    // differ only in the last pair.
    const Deco043VarCase cases[] = {
        {"BCD word", 0x00, 4, ByteBuilder(8).U16(2, 0x0010).U16(4, 0x9999).Str(), {0, 1, {10, 9999, 0, 0}, {4, 0}}},
        {"BCD dword",
         kNominal | 16,
         8,
         ByteBuilder(13).U32(4, 0x1A).U32(8, 0x99999999).Str(),
         {16, 2, {20, 99999999, 0, 0}, {8, 0}}},
        {"BIN identity", kSecondary | 2, 5, BinPayload(0, 1000, 1, 1, 0, 0), {2, 3, {0, 1000, 0, 1000}, {5, 1}}},
        {"BIN offsets", 3, 5, BinPayload(10, 1000, 3, 2, 5, 100), {3, 1, {10, 1000, 38, 698}, {5, 1}}},
        {"VBIN", 18, 6, VbinPayload(-500, 500, 1, 1, 0), {18, 1, {-500, 500, -500, 500}, {6, 2}}},
        {"VBIN scaled", 21, 6, VbinPayload(-500, 500, 4, 2, -100), {21, 1, {-500, 500, -225, 275}, {6, 2}}},
        {"BIN double word", 6, 5, BinPayload(1, 70000, 9, 9, 9, 9), {6, 1, {1, 70000, 0, 0}, {5, 1}}},
        {"VBIN double word", 25, 6, VbinPayload(-70000, 70000, 9, 9, 9), {25, 1, {-70000, 70000, 0, 0}, {6, 2}}},
        {"word KH", 36, 4, "", {33, 1, {0, 0, 0, 0}, {1, 0}}},
        {"word KY", 38, 4, "", {33, 1, {0, 0, 0, 0}, {2, 0}}},
        {"ASCII", 34, 8, "", {34, 1, {0, 0, 0, 0}, {4, 0}}},
    };
    for (const Deco043VarCase& c : cases) {
        Deco043Fixture f;
        Image043Builder b;
        // Every case uses address 7, and ExpectVar also checks that the variable refers back to
        // the record just added.
        Image043Builder::Var v{c.attr, c.typeByte, 7, c.payload, 0, std::nullopt};
        b.AddName(b.AddVar(v), "V");
        ASSERT_EQ(f.Decompile(b), 0) << c.what;
        ExpectVar(f.prj.GetVarList()->FindByName(std::string_view("V")), 7, b.LastVar(), c.expect, c.what);
    }
}

TEST_F(Deco043, BcdFlagOnlyWithMaskBit0)
{
    // The payload's flag byte is 1 in both runs. Mask bit 0 alone decides whether ExtByte12 takes
    // it, so the expected value equals the mask.
    for (uint32_t mask : {0u, 1u}) {
        Deco043Fixture f;
        Image043Builder b;
        b.Mask(mask);
        Image043Builder::Var v{4, 0, 1, ByteBuilder(8).U8(6, 1).Str(), 0, std::nullopt};
        b.AddName(b.AddVar(v), "V");
        ASSERT_EQ(f.Decompile(b), 0);
        EXPECT_EQ(f.prj.GetVarList()->FindByName(std::string_view("V"))->GetExtByte12(), mask);
    }
}

TEST_F(Deco043, StateTextsAndBits)
{
    Image043Builder b;
    const std::string bitTexts = TextTable(b, {"AUS", "EIN"});
    AddVar(b, "B3", 12, 3, ByteBuilder().U16(0, 0x0008).Bytes(2, bitTexts).Str());
    // The two records differ only in their mask word; the expectations below fix the bit each one
    // decodes to.
    AddVar(b, "B16", 12, 3, ByteBuilder().U16(0, 0x0006).Bytes(2, bitTexts).Str());
    const std::string listTexts = TextTable(b, {"A", "BB", "CCC"});
    AddVar(b, "S", 14, 3, ByteBuilder().U8(0, 2).Bytes(1, listTexts).Str());
    const std::string timerTexts = TextTable(b, {"T0", "T1", "T2", "T3"});
    // The whole payload of type byte 40 is the text table, and the variable is expected to come
    // back as type 36.
    AddVar(b, "T", 40, 5, timerTexts);
    ASSERT_EQ(Decompile(b), 0);
    EXPECT_EQ(Var("B3")->GetExtByte0(), 3);
    EXPECT_EQ(Var("B16")->GetExtByte0(), 16);
    EXPECT_STREQ(Var("B3")->GetStateTxt(1), "EIN");
    EXPECT_EQ(Var("S")->MaxStateIdx(), 2);
    EXPECT_STREQ(Var("S")->GetStateTxt(2), "CCC");
    EXPECT_EQ(Var("T")->GetType(), 36);
    EXPECT_STREQ(Var("T")->GetStateTxt(3), "T3");
    EXPECT_EQ(workspace.MemInfo().counts.vars, 4);
    // Each variable counts its own texts, so the AUS/EIN table shared by B3 and B16 counts twice:
    // 2 + 2 + 3 + 4 = 11.
    EXPECT_EQ(workspace.MemInfo().counts.varTexts, 2 + 2 + 3 + 4);
}

TEST_F(Deco043, InternalListReusesTheExistingVariable)
{
    // A fresh project already holds [Z084], so a named record for it must update that object and
    // not add a new one.
    CPrjVar* before = Var("[Z084]");
    ASSERT_NE(before, nullptr);
    const int count = prj.GetVarList()->GetCount();
    Image043Builder b;
    const std::string texts = TextTable(b, {"F1", "F2"});
    const uint16_t rec = AddVar(b, "[Z084]", 42, 12, ByteBuilder().U8(0, 1).Bytes(1, texts).Str(), 0xFF);
    ASSERT_EQ(Decompile(b), 0);
    EXPECT_EQ(Var("[Z084]"), before);
    EXPECT_EQ(prj.GetVarList()->GetCount(), count);
    EXPECT_STREQ(before->GetStateTxt(1), "F2");
    EXPECT_EQ(before->GetMaxWidth(), 12);
    // The existing variable takes the record offset as its reference.
    EXPECT_EQ(before->GetAttr32(), rec);
}

// Without names the header's pointers tell the softkey rows from other
// state-text lists, so that a read-back does not add a second row variable;
// a pointer at a record of another kind names nothing.
TEST_F(Deco043, SoftkeyRowsWithoutNamesAreKnownByTheHeader)
{
    CPrjVar* before = Var("[Z084]");
    ASSERT_NE(before, nullptr);
    const int count = prj.GetVarList()->GetCount();
    Image043Builder b;
    const std::string texts = TextTable(b, {"F1", "F2"});
    const std::string list = ByteBuilder().U8(0, 1).Bytes(1, texts).Str();
    const uint16_t plc = b.AddVar({4, 0, 2, std::string(8, '\0'), 0, std::nullopt});
    const uint16_t other = b.AddVar({12, 42, 0, list, 0, std::nullopt});
    const uint16_t row = b.AddVar({12, 42, 0, list, 0, std::nullopt});
    // The header words at offsets 123 and 125 are set after the records, so they point at the row
    // variable and at the PLC variable.
    b.U16(123, row).U16(125, plc);
    ASSERT_EQ(Decompile(b), 0);
    EXPECT_EQ(Var("[Z084]"), before);
    EXPECT_EQ(before->GetAttr32(), row);
    EXPECT_STREQ(before->GetStateTxt(1), "F2");
    // The PLC variable and the other list keep made-up names.
    EXPECT_EQ(prj.GetVarList()->GetCount(), count + 2);
    ASSERT_NE(Var("AA"), nullptr);
    EXPECT_EQ(Var("AA")->GetAttr32(), plc);
    ASSERT_NE(Var("AB"), nullptr);
    EXPECT_EQ(Var("AB")->GetAttr32(), other);
}

TEST_F(Deco043, BadTypeBytesFail)
{
    // Each type byte gets a new fixture so that the log check sees only that run's message.
    for (uint8_t typeByte : {uint8_t{0x40 | 2}, uint8_t{1}, uint8_t{44}, uint8_t{63}}) {
        Deco043Fixture f;
        Image043Builder b;
        b.AddName(b.AddVar({4, typeByte, 1, BinPayload(0, 1, 1, 1, 0, 0), 0, std::nullopt}), "V");
        EXPECT_EQ(f.Decompile(b), DecompileJob::kErrRead) << int{typeByte};
        EXPECT_TRUE(f.Logged("Error decompileVariable ();"));
    }
}

TEST_F(Deco043, WordsOutsideThePlcWindowFail)
{
    // These addresses fail with kErrWord, not kErrRead.
    for (uint8_t adr : {uint8_t{100}, uint8_t{200}}) {
        Deco043Fixture f;
        Image043Builder b;
        b.AddName(b.AddVar({4, 0, adr, std::string(8, '\0'), 0, std::nullopt}), "V");
        EXPECT_EQ(f.Decompile(b), DecompileJob::kErrWord);
    }
}

TEST_F(Deco043, NameModes)
{
    {
        Image043Builder b;
        AddVar(b, "EARLY", 0, 4, std::string(8, '\0'), 1);
        b.AddVar({4, 0, 2, std::string(8, '\0'), 0, std::nullopt});
        b.AddVar({4, 0, 3, std::string(8, '\0'), 0, std::nullopt});
        ASSERT_EQ(Decompile(b), 0);
        // The chain runs from the last record back; once a record has no
        // name, every later one is made up too, counted from the first
        // record written so that the names sort as the records were written.
        EXPECT_EQ(Var("EARLY"), nullptr);
        ASSERT_NE(Var("AC"), nullptr);
        EXPECT_EQ(Var("AA")->GetAdr(), 1);
        EXPECT_EQ(Var("AB")->GetAdr(), 2);
        EXPECT_EQ(Var("AC")->GetAdr(), 3);
    }
    {
        Deco043Fixture f;
        Image043Builder b;
        // With this version string the name comes from the record itself, not from an AddName
        // entry; the test expects XY from the record's 0x5859 field.
        b.Version("PORV");
        b.AddVar({4, 0, 1, std::string(8, '\0'), 0x5859, std::nullopt});
        ASSERT_EQ(f.Decompile(b), 0);
        EXPECT_NE(f.prj.GetVarList()->FindByName(std::string_view("XY")), nullptr);
    }
}

TEST_F(Deco043, DuplicateNamesGetANumber)
{
    Image043Builder b;
    AddVar(b, "TEMP", 0, 4, std::string(8, '\0'), 1);
    AddVar(b, "TEMP", 0, 4, std::string(8, '\0'), 2);
    AddVar(b, "TEMP", 0, 4, std::string(8, '\0'), 3);
    // This name is 16 characters long, and a numbered copy keeps 16 by giving up its last letter.
    AddVar(b, "ABCDEFGHIJKLMNOP", 0, 4, std::string(8, '\0'), 4);
    AddVar(b, "ABCDEFGHIJKLMNOP", 0, 4, std::string(8, '\0'), 5);
    ASSERT_EQ(Decompile(b), 0);
    // The record written last keeps the plain name and earlier ones count up: adr 3 is TEMP, adr 2
    // TEMP1, adr 1 TEMP2.
    EXPECT_EQ(Var("TEMP")->GetAdr(), 3);
    EXPECT_EQ(Var("TEMP1")->GetAdr(), 2);
    EXPECT_EQ(Var("TEMP2")->GetAdr(), 1);
    EXPECT_EQ(Var("ABCDEFGHIJKLMNOP")->GetAdr(), 5);
    EXPECT_EQ(Var("ABCDEFGHIJKLMNO1")->GetAdr(), 4);
}

TEST_F(Deco043, RecordPointerAboveTheDataAreaEndsTheChain)
{
    Image043Builder b;
    AddVar(b, "V", 0, 4, std::string(8, '\0'));
    // Pointing the chain word above the data area ends the walk after this record, and V is still
    // read and found by its reference.
    b.U16(b.LastVar(), 0xA000);
    EXPECT_EQ(Decompile(b), 0);
    EXPECT_NE(Var("V"), nullptr);
    EXPECT_EQ(prj.GetVarList()->FindByRef(b.LastVar()), Var("V"));
}

} // namespace
