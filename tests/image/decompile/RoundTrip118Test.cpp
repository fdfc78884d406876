#include "Deco118Kit.h"
#include "RoundTripKit.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "image/firmware/FirmwareSource.h"
#include "model/project/FrmCfg.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/TxtRow.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Golden sources: S2 equals S1, or the golden's ".s2" file.
class RoundTrip118 : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip118, WrittenAgainByteForByte)
{
    const std::string golden = Golden(GetParam());
    const uint16_t panel = PanelOf(golden);
    ASSERT_NE(panel, 0);
    SourceProject118 p(panel);
    const RoundTripOutcome out = GoldenRoundTrip(
        p, golden, [&p] { ASSERT_EQ(p.Compile(), 0); },
        [&p] { ASSERT_EQ(p.Decompile(), 0) << ::testing::PrintToString(p.LogLines()); });
    EXPECT_EQ(out.s2, ExpectedS2(GetParam(), out.s1));
}

INSTANTIATE_TEST_SUITE_P(Goldens, RoundTrip118,
                         ::testing::Values("rt118.orv", "rt163.orv", "rt167.orv", "lossb-rowchars.orv",
                                           "lossb-recipevalues.orv"));

// Losses that no source file can show: the source has no type 32, no
// help list 5 and no operator text template on these panels, and it writes
// the PLC range of a double word only with the option on.
class RoundTrip118Losses : public ::testing::Test {
protected:
    template <class Entry>
    static Entry* Row(Entry* entry, const char* text)
    {
        entry->SetRowCount(1);
        entry->SetRow(std::make_unique<CPrjTxtRow>(1, text, nullptr));
        return entry;
    }
    CPrjVar* Var(const char* name) const { return p.prj.GetVarList()->FindByName(std::string_view(name)); }

    SourceProject118 p{163};
};

TEST_F(RoundTrip118Losses, WhatTheImageCannotCarry)
{
    CPrjData& prj = p.prj;
    ASSERT_EQ(prj.GetDWordVars(), 0);
    prj.InsVar(std::make_unique<CPrjVarWord>("Wort32", 1, 1, 32, 0));
    prj.InsVar(std::make_unique<CPrjVarBin>("Menge", 2, 1, 6, 8, 0, 0, 100000, 10, 50000));
    prj.InsVar(std::make_unique<CPrjVarVbin>("Ist", 4, 1, 22, 7, 1, -100000, 100000, -5, 5));
    prj.InsHlpTxt(4, std::unique_ptr<CKindTxt>(Row(new CKindTxtRange(0, 0xFFFF), "vier")));
    prj.InsHlpTxt(5, std::unique_ptr<CKindTxt>(Row(new CKindTxtRange(0, 0xFFFF), "fuenf")));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxtRange(0, 10), "Vorlage")));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(3), "drei")));
    ASSERT_EQ(p.Compile(), 0);
    ASSERT_EQ(p.Decompile(), 0);

    ASSERT_NE(Var("Wort32"), nullptr);
    EXPECT_EQ(Var("Wort32")->GetType(), 33);
    EXPECT_EQ(Var("Wort32")->GetExtByte0(), 0);
    // Without the option the double words come back with the whole PLC
    // range of their kind.
    ASSERT_NE(Var("Menge"), nullptr);
    EXPECT_EQ(Var("Menge")->GetExtWord3(), 0);
    EXPECT_EQ(Var("Menge")->GetExtWord4(), 0xFFFF);
    ASSERT_NE(Var("Ist"), nullptr);
    EXPECT_EQ(Var("Ist")->GetExtWord2(), 100000);
    EXPECT_EQ(Var("Ist")->GetExtWord3(), 0);
    EXPECT_EQ(Var("Ist")->GetExtWord4(), 0x7FFF);
    // Lists 4 and 5 share a slot: list 5 comes back as list 4.
    ASSERT_EQ(prj.GetHlpTxtList(4)->GetCount(), 1);
    EXPECT_EQ(prj.GetHlpTxtList(4)->ItemAt(0)->GetRow(1)->GetText(), "fuenf");
    EXPECT_EQ(prj.GetHlpTxtList(5)->GetCount(), 0);
    // The operator text table carries no template.
    EXPECT_EQ(prj.GetOpTxtList()->GetTemplate(), nullptr);
    EXPECT_NE(prj.GetOpTxtList()->FindByNum(3), nullptr);
}

// Without the root, the PLC parameters or the character set nothing can be
// decoded, and an empty project is no success.
TEST(Decompile118, NeedsRootPlcParametersAndCharacterSet)
{
    SourceProject118 p(118);
    p.prj.InsOpTxt(std::make_unique<CPrjOpTxt>(1));
    ASSERT_EQ(p.Compile(), 0);
    const std::pair<const char*, WorldPart> cases[] = {
        {"root", WorldPart::Root},
        {"PLC parameters", WorldPart::Sps},
        {"character set", WorldPart::CharSet},
    };
    for (const auto& [what, part] : cases) {
        p.world.Unwire(part);
        {
            EXPECT_EQ(p.RunDecompile(p.dir.File("P.BIN"), p.DrvPath()).error.Code(), DecompileJob::kErrRead) << what;
        }
        p.world.Rewire(part);
    }
    DecompileJob job(p.workspace);
    PrjBundle none;
    EXPECT_EQ(DecompileImage({p.dir.File("P.BIN"), p.DrvPath(), ""}, none, job), StepResult::Failed);
    EXPECT_EQ(job.error.Code(), DecompileJob::kErrRead);
    EXPECT_EQ(p.Decompile(), 0);
}

} // namespace
