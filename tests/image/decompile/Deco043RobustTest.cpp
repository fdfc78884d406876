#include "Deco043Kit.h"
#include "DecoSweep.h"

#include "image/decompile/Decompile.h"
#include "model/project/PrjVarList.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace orv;

using namespace deco_kit;

namespace {

// These are the codes the rig reports through Codes().
const std::set<uint16_t> kCodes{DecompileJob::kErrImage, DecompileJob::kErrDrv, DecompileJob::kErrRead,
                                DecompileJob::kErrWord};

// A record of width 4 and type byte 0 at the given address, with eight zero payload bytes.
Image043Builder::Var Plain(uint8_t adr)
{
    return {4, 0, adr, std::string(8, '\0'), 0, std::nullopt};
}

// A small image with a record of every section.
Image043Builder SmallImage()
{
    Image043Builder b;
    b.UserChar(1, {1, 2, 3, 4, 5, 6, 7, 8});
    const uint16_t bcd = b.AddVar(Plain(1));
    const std::string texts = TextTable(b, {"AUS", "EIN"});
    // The text table's bytes are embedded in the variable's payload after the two-byte word.
    const uint16_t bit = b.AddVar({3, 12, 2, ByteBuilder().U16(0, 4).Bytes(2, texts).Str(), 0, std::nullopt});
    const uint16_t bin = b.AddVar({5, 2, 3, BinPayload(0, 100, 1, 1, 0, 0), 0, std::nullopt});
    b.AddOpText(1, {"A" + Image043Builder::Field(bcd) +
                        "\x83"
                        "B",
                    "C" + Image043Builder::Field(bit)});
    b.AddOpText(2, {"X" + Image043Builder::Field(bin)});
    b.AddMsgText(0, 0x22, {"M"});
    b.AddHelpText(1, {"H"});
    b.AddSkActs({{1, {{4, 2, 1, 5}}, std::string("GO")}});
    b.AddSkTexts({{0, {{1, 1, 0}}}}, 8);
    b.AddMenu(1, 3, {{1, 0, 2, 0, 0, 1}, {2, 1, 0, 0, 0, 2}});
    b.AddName(bcd, "BCD");
    b.AddName(bit, "BIT");
    b.AddName(bin, "BIN");
    b.AddMenuNames({"MAIN"});
    b.AddDescription("D");
    return b;
}

class Deco043Rig : public Deco043Fixture, public DecoSweepRig {
public:
    // The image includes the standard driver entry behind the data set.
    std::string Image() override { return SmallImage().Finish(DriverEntry()); }
    // The data set, not the driver entry behind it.
    size_t MutableBytes(const std::string&) override { return SmallImage().Size(); }
    size_t IntactTail() const override { return 2; }
    // Runs the decompile on a cleared project.
    uint16_t Fresh(const std::string& image) override
    {
        // The project is cleared before each run so that objects from an earlier run do not count.
        ResetForDecompile();
        return Decompile(image);
    }
    const std::set<uint16_t>& Codes() const override { return kCodes; }
};

class Deco043Robust : public ::testing::Test, public Deco043Rig {};

TEST_F(Deco043Robust, MalformedTable)
{
    const Malformed cases[] = {
        {"setpoint bits 01",
         [] {
             Image043Builder b;
             b.AddVar({4, 0x40, 1, std::string(8, '\0'), 0, std::nullopt});
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"unknown type code",
         [] {
             Image043Builder b;
             b.AddVar({4, 10, 1, std::string(8, '\0'), 0, std::nullopt});
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"divisor 0",
         [] {
             Image043Builder b;
             b.AddVar({5, 2, 1, BinPayload(0, 100, 0, 1, 0, 0), 0, std::nullopt});
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"cyclic variable chain",
         [] {
             Image043Builder b;
             const uint16_t first = b.AddVar(Plain(1));
             const uint16_t second = b.AddVar(Plain(2));
             // The first record's chain word now points at the second record. Since the chain is
             // walked from the last record back, the walk returns to the second record and never
             // ends.
             b.U16(first, second);
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"cyclic node chain",
         [] {
             Image043Builder b;
             b.AddOpText(1, {"T"});
             const uint16_t first = b.AddMenu(1, 0, {{1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 1}});
             // The word at offset 8 of the first menu record is pointed back at that record, so
             // the node chain loops.
             b.U16(first + 8u, first);
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"nine references in a row",
         [] {
             Image043Builder b;
             // Both variables are never used; the row holds nine references to v.
             const uint16_t v = b.AddVar({1, 34, 1, "", 0, std::nullopt});
             b.AddVar({2, 34, 2, "", 0, std::nullopt});
             std::string row;
             for (int i = 0; i < 9; ++i)
                 row += Image043Builder::Field(v);
             b.AddOpText(0, {row});
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"softkey text with a missing action",
         [] {
             Image043Builder b;
             // The text refers to action 9, and the image defines no softkey actions at all.
             b.AddSkTexts({{0, {{1, 9, 0}}}}, 8);
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"101 records of one name",
         [] {
             Image043Builder b;
             // All 101 records carry the same name. LastOfAHundredAndOneNamesIsRefused shows how
             // far the numbering gets.
             for (int i = 0; i < 101; ++i)
                 b.AddName(b.AddVar(Plain(static_cast<uint8_t>(i % 60))), "X");
             return b.Finish(DriverEntry());
         },
         DecompileJob::kErrRead},
        {"driver length past the end",
         [] {
             Image043Builder b;
             std::string image = b.Finish(DriverEntry());
             // The byte just after the data set, which is the first byte of the driver entry, is
             // overwritten with 0x7F.
             image[b.Size()] = '\x7F';
             return image;
         },
         DecompileJob::kErrImage},
        {"empty image", [] { return std::string(); }, DecompileJob::kErrImage},
    };
    for (const Malformed& c : cases) {
        EXPECT_EQ(Fresh(c.image()), c.code) << c.what;
        EXPECT_FALSE(RunDecompile(dir.File("IMG.BIN"), DrvPath()).CheckError()) << c.what;
    }
    // A file that was never written is rejected with kErrImage.
    EXPECT_EQ(RunDecompile(dir.File("NONE.BIN"), DrvPath()).error.Code(), DecompileJob::kErrImage);
}

TEST_F(Deco043Robust, LastOfAHundredAndOneNamesIsRefused)
{
    Image043Builder b;
    for (int i = 0; i < 101; ++i)
        b.AddName(b.AddVar(Plain(static_cast<uint8_t>(i % 60))), "X");
    EXPECT_EQ(Fresh(b.Finish(DriverEntry())), DecompileJob::kErrRead);
    // The numbering gives X, then X1 up to X99, which is 100 names. The 101st record is the one
    // refused, yet the first 100 stay in the project and are counted.
    EXPECT_NE(prj.GetVarList()->FindByName(std::string_view("X99")), nullptr);
    EXPECT_EQ(workspace.MemInfo().counts.vars, 100);
}

TEST_F(Deco043Robust, WithoutProjectObjectsNothingCountsAsSuccess)
{
    Image043Builder b;
    // Without the character set, even an image with no records fails with kErrRead.
    world.Unwire(WorldPart::CharSet);
    EXPECT_EQ(Fresh(b.Finish(DriverEntry())), DecompileJob::kErrRead);
    world.Rewire(WorldPart::CharSet);
}

TEST_F(Deco043Robust, SmallImageDecompiles)
{
    EXPECT_EQ(Fresh(SmallImage().Finish(DriverEntry())), 0);
    // SmallImage holds three variables and two menu nodes.
    EXPECT_EQ(workspace.MemInfo().counts.vars, 3);
    EXPECT_EQ(workspace.MemInfo().counts.menuNodes, 2);
}

} // namespace

// Hands the rig to the shared sweep as a separate object.
std::unique_ptr<DecoSweepRig> orv::MakeDeco043SweepRig()
{
    return std::make_unique<Deco043Rig>();
}
