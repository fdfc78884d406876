#include "../compile/CompWorld.h"
#include "Deco118Kit.h"
#include "DecoSweep.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/project/CharDef.h"
#include "model/project/DrvTab.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

using namespace orv;

using deco_kit::BinPayload;
using deco_kit::Malformed;
using deco_kit::Mutated;
using namespace deco_b;

namespace {

// The rig's accepted set through Codes(): image, driver, read and unset-word failures, the codes
// the tests here expect.
const std::set<uint16_t> kDeco118RobustCodes{DecompileJob::kErrImage, DecompileJob::kErrDrv, DecompileJob::kErrRead,
                                             DecompileJob::kErrWord};

// An unnamed record with attribute 4, type byte 0 and a zeroed seven-byte payload, the shape of
// the BCD word variable case; only the address varies.
Image118Builder::Var Deco118RobustPlain(uint8_t adr)
{
    return {4, 0, adr, std::string(7, '\0'), 0, std::nullopt};
}

// A small project of every section, with the double-word option on and
// the firmware's clock and recipe numbers in rows, compiled into its first
// image.
std::string SmallCompiledImage()
{
    CompWorld c(118);
    CFirmwareVarSource source{c.workspace};
    c.dir.Write("ORV118.FRM", Firmware());
    c.workspace.SetFormFile(c.dir.File("ORV118.FRM"));
    c.prj.SetFwVarSource(&source);
    c.prj.Clear();
    c.prj.SetDWordVars(1);
    c.prj.SetDateMode(1);
    CPrjVarList& vars = *c.prj.GetVarList();
    vars.FindByName(std::string_view("[Z24]"))->SetAdr(40);
    vars.FindByName(std::string_view("[Z25]"))->SetAdr(50);
    CTextPool* pool = c.prj.GetTextPool();
    auto* bcd = c.Add(new CPrjVarBcd("Bcd", 1, 1, 0, 4, 0, 9999, 0));
    auto* bit = c.Add(new CPrjVarBit("Bit", 2, 2, 12, 3, pool));
    bit->SetStateTxt(0, "AUS");
    bit->SetStateTxt(1, "EIN");
    auto* bin = c.Add(new CPrjVarBin("Bin", 3, 1, 2, 4, 1, 0, 100, 0, 1000));
    auto* big = c.Add(new CPrjVarBin("Big", 4, 1, 7, 8, 0, 0, 100000, 0, 200000));
    auto* sgn = c.Add(new CPrjVarVbin("Sgn", 6, 1, 22, 6, 0, -500, 500, -1000, 1000));
    auto* lst = c.Add(new CPrjVarString("Lst", 8, 1, 14, pool));
    lst->SetTxtCount(2);
    for (int i = 0; i < 3; ++i)
        lst->SetStateTxt(i, std::string(static_cast<size_t>(i + 1), 'L').c_str());
    for (CPrjVar* var : std::initializer_list<CPrjVar*>{bcd, bit, bin, big, sgn, lst})
        var->SetWidth(4);
    // OpTxt and Row take pairs of variable and column; first and second are kept because the menu
    // nodes below point at them.
    CPrjOpTxt* first = c.OpTxt(1, "A      B", {{bcd, 1}});
    c.Row(first, "C     ", {{bit, 1}}, 2);
    CPrjOpTxt* second = c.OpTxt(2, "X          ", {{bin, 1}, {big, 6}});
    c.OpTxt(3, "T     ",
            {{vars.FindByName(std::string_view("[Z15]")), 0}, {vars.FindByName(std::string_view("[Z26]")), 3}});
    c.prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(c.Row(new CMsgTxt(0, 3, 2, 0), "M     ", {{sgn, 2}})));
    c.prj.InsHlpTxt(1, std::unique_ptr<CKindTxt>(c.Row(new CKindTxt(0), "H     ", {{lst, 1}})));
    c.prj.GetRcpTxtList()->Insert(c.Row(new CPrjRcpTxt(1), "R          ", {{bcd, 0}, {bin, 5}}));
    auto* act = new CPrjSkAct(1, "GO");
    act->SetOperation(0, CPrjSkAct::kOpWrite, 4, 5, 1);
    c.prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
    auto* sk = new CPrjSkTxt(0);
    sk->SetActs(1, act, nullptr);
    c.prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(sk));
    auto* menu = new CPrjMnu(1, "MAIN", 0x1234);
    menu->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, first, 1));
    menu->InsNode(new CPrjMnuNode(2, 1, 0, 0, 0, second, 0));
    c.prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    c.prj.InsCharDef(std::make_unique<CCharDef>(1, CCharDef::Rows{1, 2, 3, 4, 5, 6, 7, 8}));
    c.prj.SetDescr("D");
    CompileJob job(c.workspace, c.dir.File("P.BIN"));
    // The returned value is dropped; success is judged by job.error, which must be 0 before P.BIN
    // is read back.
    static_cast<void>(CompileImage(c.bundle, job));
    EXPECT_EQ(job.error.Code(), 0);
    return c.dir.Read("P.BIN");
}

class Deco118Rig : public Deco118Fixture, public DecoSweepRig {
public:
    std::string Image() override { return SmallCompiledImage(); }
    const std::set<uint16_t>& Codes() const override { return kDeco118RobustCodes; }
    // Runs the decompile on a cleared project.
    uint16_t Fresh(const std::string& image) override
    {
        // Clearing the option first means a 1 seen afterwards can only come from the image's mask.
        prj.SetDWordVars(0);
        ResetForDecompile();
        return Decompile(image);
    }
};

class Deco118Robust : public ::testing::Test, public Deco118Rig {};

TEST_F(Deco118Robust, MalformedTable)
{
    const Malformed cases[] = {
        {"cyclic variable chain",
         [] {
             Image118Builder b;
             const uint16_t first = b.AddVar(Deco118RobustPlain(1));
             const uint16_t second = b.AddVar(Deco118RobustPlain(2));
             // Overwrites the first record's leading word with the second record's offset, the
             // link the case name calls cyclic.
             b.U16(first, second);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"cyclic node chain",
         [] {
             Image118Builder b;
             b.AddList(Image118Builder::kOpTexts, {{1, 0, {"T"}}});
             b.AddMenus({{1, 0, {{1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 1}}}});
             // Follows the big-endian word at 168, then the word 14 bytes past where it points, to
             // reach the first node; storing that node's own offset at its byte 8 makes it point
             // back at itself.
             const uint16_t first = static_cast<uint16_t>(BeWord(b.DataSet(), BeWord(b.DataSet(), 168) + 14u));
             b.U16(first + 8u, first);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"nine references in a row",
         [] {
             Image118Builder b;
             const uint16_t v = b.AddVar({1, 34, 1, "", 0, std::nullopt});
             std::string row;
             // Nine field references to one word variable in a single row; the decoder must refuse
             // the row.
             for (int i = 0; i < 9; ++i)
                 row += Image118Builder::Field(v);
             b.AddList(Image118Builder::kOpTexts, {{0, 0, {row}}});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"divisor 0",
         [] {
             Image118Builder b;
             // The third BinPayload argument is the zero divisor the case name refers to.
             b.AddVar({5, 2, 1, BinPayload(0, 100, 0, 1, 0, 0), 0, std::nullopt});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"double-word divisor 0",
         [] {
             Image118Builder b;
             // Mask 2 turns the double-word option on, so type 23 gets the VbinDwPayload layout,
             // whose third field is 0 here.
             b.Mask(2);
             b.AddVar({5, 23, 1, VbinDwPayload(0, 100, 0, 1, 0), 0, std::nullopt});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"menu place beyond 255",
         [] {
             Image118Builder b;
             b.AddList(Image118Builder::kOpTexts, {{1, 0, {"T"}}});
             // Menu number 256 lies outside 0 to 255.
             b.AddMenus({{256, 0, {{1, 0, 0, 0, 0, 1}}}});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"menu places 0 and 256",
         [] {
             Image118Builder b;
             b.AddList(Image118Builder::kOpTexts, {{1, 0, {"T"}}});
             // A valid menu 0 in front does not save the image; the 256 still fails it.
             b.AddMenus({{0, 0, {{1, 0, 0, 0, 0, 1}}}, {256, 0, {{1, 0, 0, 0, 0, 1}}}});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"menu node without its operator text",
         [] {
             Image118Builder b;
             // The node's last value names operator text 9, and the image has no operator texts at
             // all.
             b.AddMenus({{1, 0, {{1, 0, 0, 0, 0, 9}}}});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"text table past the end",
         [] {
             Image118Builder b;
             // Points the message text table at 0xFFF0, beyond the built image.
             b.U16(Image118Builder::kMsgTexts, 0xFFF0);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"place count past the end",
         [] {
             Image118Builder b;
             const uint16_t table = b.AddList(Image118Builder::HelpSlot(2), {{0, 0, {"H"}}});
             // The word at table + 10 is raised to 0x7FFF.
             b.U16(table + 10u, 0x7FFF);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"row count past the end",
         [] {
             Image118Builder b;
             const uint16_t table = b.AddList(Image118Builder::kRcpTexts, {{0, 0, {"R"}}});
             // Follows the word at table + 12 and sets the byte after where it points to 0xFF.
             b.U8(BeWord(b.DataSet(), table + 12u) + 1u, 0xFF);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"name past the end",
         [] {
             Image118Builder b;
             // The fifth field, 0x9000 here, is where the name is looked for.
             b.AddVar({4, 0, 1, std::string(7, '\0'), 0x9000, std::nullopt});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"state texts past the end",
         [] {
             Image118Builder b;
             b.AddVar({4, 14, 1, ByteBuilder().U8(0, 200).U16(1, 260).Str(), 0, std::nullopt});
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"date block past the end",
         [] {
             Image118Builder b;
             b.U16(172, 0xFFFF);
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"recipe block past the end",
         [] {
             Image118Builder b;
             // The word at 216 is set two bytes past the image size.
             b.U16(216, static_cast<uint16_t>(b.Size() + 2));
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"101 records of one name",
         [] {
             Image118Builder b;
             // 101 records all named X at addresses cycling through 0 to 59.
             for (int i = 0; i < 101; ++i)
                 b.AddName(b.AddVar(Deco118RobustPlain(static_cast<uint8_t>(i % 60))), "X");
             return b.Finish();
         },
         DecompileJob::kErrRead},
        {"empty image", [] { return std::string(); }, DecompileJob::kErrRead},
    };
    // Fresh writes the image to IMG.BIN; the second run reads that same file back, and CheckError
    // must report false.
    for (const Malformed& c : cases) {
        EXPECT_EQ(Fresh(c.image()), c.code) << c.what;
        EXPECT_FALSE(RunDecompile(dir.File("IMG.BIN"), DrvPath()).CheckError()) << c.what;
    }
    // A file that does not exist gives kErrImage rather than kErrRead.
    EXPECT_EQ(RunDecompile(dir.File("NONE.BIN"), DrvPath()).error.Code(), DecompileJob::kErrImage);
}

TEST_F(Deco118Robust, WithoutProjectObjectsNothingCountsAsSuccess)
{
    // An image with only what Image118Builder writes by itself.
    const std::string image = Image118Builder().Finish();
    world.Unwire(WorldPart::CharSet);
    EXPECT_EQ(Fresh(image), DecompileJob::kErrRead);
    world.Rewire(WorldPart::CharSet);
    world.Unwire(WorldPart::Sps);
    EXPECT_EQ(Fresh(image), DecompileJob::kErrRead);
    world.Rewire(WorldPart::Sps);
    EXPECT_EQ(Fresh(image), 0);
}

TEST_F(Deco118Robust, MissingOrCutDriverFileGives5)
{
    // A driver record, so that the block's records are read too.
    drv.AddParItem(new CDrvTabEntry5(0, 0, 0, 0, 0));
    Drv043Entry e;
    DrvXrefLayout x;
    // Kind 'E' with one record; the loop below truncates this entry at every length from 0 up to
    // one byte short.
    x.kind = 'E';
    x.count = 1;
    e.xref = x;
    const std::string driver = e.Build().bytes;
    Image118Builder b;
    b.AddVar(Deco118RobustPlain(1));
    const std::string image = b.Finish();
    std::filesystem::remove(DrvPath());
    EXPECT_EQ(Fresh(image), DecompileJob::kErrDrv);
    for (size_t cut = 0; cut < driver.size(); ++cut) {
        // A cut of 0 writes an empty file.
        dir.Write("PRJ.DRV", driver.substr(0, cut));
        EXPECT_EQ(Fresh(image), DecompileJob::kErrDrv) << cut;
        // Nothing of the data set is decoded after it.
        EXPECT_EQ(workspace.MemInfo().counts.vars, 0) << cut;
    }
    dir.Write("PRJ.DRV", driver);
    // The whole entry succeeds, so each earlier failure came from the truncation alone.
    EXPECT_EQ(Fresh(image), 0);
}

TEST_F(Deco118Robust, SmallCompiledImageDecompiles)
{
    EXPECT_EQ(Fresh(SmallCompiledImage()), 0);
    EXPECT_EQ(Var("[Z24]")->GetAdr(), 40);
    EXPECT_EQ(Var("[Z25]")->GetAdr(), 50);
    // With the built-in lists [Z084] and [Z085].
    EXPECT_EQ(workspace.MemInfo().counts.vars, 6 + 2);
    EXPECT_EQ(workspace.MemInfo().counts.rcpTexts, 1);
    EXPECT_EQ(workspace.MemInfo().counts.menuNodes, 2);
    EXPECT_EQ(prj.GetDWordVars(), 1);
}

} // namespace

std::unique_ptr<DecoSweepRig> orv::MakeDeco118SweepRig()
{
    return std::make_unique<Deco118Rig>();
}
