#include "Deco043Kit.h"
#include "RoundTripKit.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/core/Catalogues.h"
#include "model/project/CharDef.h"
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

#include <sstream>

using namespace orv;

namespace {

// Everything of a project that an image carries, as text, so that a
// difference shows as a line.
std::string Rows(const CPrjNumEntry& e)
{
    std::ostringstream out;
    out << " rows " << e.GetRowCount();
    for (int r = 1; r <= e.GetRowCount(); ++r) {
        const CPrjTxtRow* row = e.GetRow(r);
        out << "\n    [" << (row ? row->GetText() : "<none>") << "]";
        for (int s = 0; row && s < row->GetVarCount(); ++s)
            if (const TxtVarSlot slot = row->GetVarSlot(s); slot.var)
                out << " " << slot.var->GetName() << "@" << int{slot.col};
    }
    return out.str();
}

std::string Dump(const CPrjData& prj)
{
    std::ostringstream out;
    // Sections are always printed in the same order (variables, texts, help, actions, softkeys,
    // menus, characters, settings), so two dumps compare line by line.
    const CPrjVarList& vars = *prj.GetVarList();
    for (int i = 0; i < vars.GetCount(); ++i) {
        const CPrjVar& v = *vars.VarAt(i);
        out << "var " << v.GetName() << " t" << int{v.GetType()} << " s" << int{v.GetSetpKind()} << " a" << v.GetAdr()
            << " w" << int{v.GetWidth()} << " " << v.GetExtWord1() << "," << v.GetExtWord2() << "," << v.GetExtWord3()
            << "," << v.GetExtWord4() << " b" << int{v.GetExtByte0()} << "," << int{v.GetExtByte1()} << ","
            << int{v.GetExtByte12()};
        for (int t = 0; t <= v.MaxStateIdx(); ++t)
            out << " '" << (v.GetStateTxt(t) ? v.GetStateTxt(t) : "<none>") << "'";
        out << "\n";
    }
    for (int i = 0; i < prj.GetOpTxtList()->GetCount(); ++i) {
        const CPrjNumEntry& e = *prj.GetOpTxtList()->ItemAt(i);
        out << "op " << e.GetNum() << Rows(e) << "\n";
    }
    for (int i = 0; i < prj.GetMsgTxtList()->GetCount(); ++i) {
        const CMsgTxt& e = *prj.GetMsgTxtList()->MsgAt(i);
        out << "msg " << e.GetNum() << " p" << int{e.GetPrio()} << " d" << int{e.GetDelMode()} << Rows(e) << "\n";
    }
    // A help list may be null; the check in the loop condition skips that kind rather than
    // dereferencing it.
    for (int k = 0; k < CPrjData::kHlpKinds; ++k)
        for (int i = 0; prj.GetHlpTxtList(k) && i < prj.GetHlpTxtList(k)->GetCount(); ++i)
            out << "help " << k << " " << prj.GetHlpTxtList(k)->ItemAt(i)->GetNum()
                << Rows(*prj.GetHlpTxtList(k)->ItemAt(i)) << "\n";
    for (int i = 0; i < prj.GetSkActList()->GetCount(); ++i) {
        const CPrjSkAct& a = *prj.GetSkActList()->ItemAt(i);
        out << "act " << a.GetNum() << " '" << (a.GetName() ? a.GetName() : "<none>") << "'";
        // Only used operation slots print, each with its own index k, so slots that move show up
        // in the dump.
        for (int k = 0; k < CPrjSkAct::kOps; ++k)
            if (a.IsOpUsed(k))
                out << " " << a.GetOp(k) << ":" << a.GetAdr(k) << ":" << a.GetValue(k) << ":" << a.GetFormat(k);
        out << "\n";
    }
    for (int i = 0; i < prj.GetSkTxtList()->GetCount(); ++i) {
        const CPrjSkTxt& t = *prj.GetSkTxtList()->SkTxtAt(i);
        out << "sk " << t.GetNum();
        // Range entries print their bounds; plain softkey texts print only their number.
        if (const auto* range = dynamic_cast<const CPrjSkTxtRange*>(&t))
            out << " range " << range->GetLo() << ".." << range->GetHi();
        // Keys run from 1 to kKeys; a key prints only if it has a press or release action, with 0
        // standing for the missing one.
        for (int key = 1; key <= CPrjSkTxt::kKeys; ++key)
            if (t.GetPressAct(key) || t.GetReleaseAct(key))
                out << " k" << key << "=" << (t.GetPressAct(key) ? t.GetPressAct(key)->GetNum() : 0) << "/"
                    << (t.GetReleaseAct(key) ? t.GetReleaseAct(key)->GetNum() : 0);
        out << "\n";
    }
    for (int i = 0; i < prj.GetMnuList()->GetCount(); ++i) {
        const CPrjMnu& m = *prj.GetMnuList()->ItemAt(i);
        out << "menu " << int{m.GetNum()} << " '" << m.GetName() << "' " << m.GetMnuOpt() << "\n";
        for (int n = 0; n < m.GetSubList()->GetCount(); ++n) {
            const CPrjMnuNode& node = *m.GetSubList()->ItemAt(n);
            // The four link numbers print back to back without separators; a node without an
            // operator text prints -1.
            out << "  node " << int{node.GetNum()} << " " << int{node.GetLeft()} << int{node.GetRight()}
                << int{node.GetDown()} << int{node.GetUp()} << " text "
                << (node.GetOpTxt() ? node.GetOpTxt()->GetNum() : -1) << " start " << int{node.IsStart()} << "\n";
        }
    }
    for (int i = 0; i < prj.GetCharDefColl()->GetCount(); ++i) {
        const CCharDef& c = *prj.GetCharDefColl()->ItemAt(i);
        out << "char " << int{c.GetCode()};
        for (uint8_t r : c.GetRows())
            out << " " << int{r};
        out << "\n";
    }
    out << "cycle " << prj.GetCycleTime() << "\ndescr '" << prj.GetDescr() << "'\n";
    out << "printer " << prj.GetPrnTimeout() << " " << int{prj.GetPrnIfc()} << " " << int{prj.GetPrnBaud()} << " "
        << prj.GetPrnInit();
    // All eight printer substitutions are printed, set or not.
    for (int i = 0; i < 8; ++i)
        out << " " << int{prj.GetPrnSubst(i)};
    out << "\n";
    return out.str();
}

class RoundTripBase : public Deco043Fixture {
protected:
    explicit RoundTripBase(uint16_t devType, uint16_t variant = 0) : Deco043Fixture(devType)
    {
        prj.SetVariant(variant);
        workspace.MemInfo().freeData = 32766;
        Drv043Entry e;
        e.tail = "DRIVER";
        drvBytes = e.Build().bytes;
        dir.Write("IN.DRV", drvBytes);
    }

    template <class Var>
    Var* Add(Var* var)
    {
        // InsVar gets ownership through the unique_ptr; a negative result fails the test under the
        // variable's name. The pointer is returned so it can be used for rows and state texts.
        EXPECT_GE(prj.InsVar(std::unique_ptr<CPrjVar>(var)), 0) << var->GetName();
        return var;
    }

    template <class Entry>
    Entry* Row(Entry* entry, int rowNum, const std::string& text,
               std::initializer_list<std::pair<CPrjVar*, uint8_t>> vars = {})
    {
        // Slots are filled in the order given: the i-th pair sets slot i's variable and column.
        CTxtVarSlots slots;
        int i = 0;
        for (const auto& [var, col] : vars) {
            slots.SetVar(i, var);
            slots.SetCol(i++, col);
        }
        // The row count only grows, so setting row 1 after row 2 keeps both.
        if (entry->GetRowCount() < rowNum)
            entry->SetRowCount(rowNum);
        entry->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(rowNum), text, &slots));
        return entry;
    }

    // Variables of every format with their state texts, texts with fields
    // and blank runs, softkeys, a menu with a mask, a user character, the
    // cycle time, a description and the printer settings.
    void BuildRichProject()
    {
        CTextPool* pool = prj.GetTextPool();
        auto* bcd = Add(new CPrjVarBcd("Bcd", 1, 1, 0, 4, 10, 9999, 0));
        auto* bin = Add(new CPrjVarBin("Bin", 2, 2, 2, 5, 1, 0, 1000, 0, 2000));
        auto* vbin = Add(new CPrjVarVbin("Vbin", 3, 3, 18, 4, 0, -500, 500, -1000, 1000));
        auto* bit = Add(new CPrjVarBit("Bit", 4, 1, 12, 5, pool));
        bit->SetStateTxt(0, "AUS");
        bit->SetStateTxt(1, "EIN");
        auto* str = Add(new CPrjVarString("Str", 5, 1, 14, pool));
        str->SetTxtCount(2);
        str->SetStateTxt(0, "A");
        str->SetStateTxt(1, "BB");
        str->SetStateTxt(2, "CCC");
        auto* timer = Add(new CPrjVarTimer("Tim", 6, 1, 36, pool));
        for (int i = 0; i < 4; ++i)
            timer->SetStateTxt(i, i % 2 ? "ms" : "s");
        Add(new CPrjVarWord("Word", 7, 1, 33, 1));
        Add(new CPrjVarAscii("Ascii", 8, 1, 34, 4));
        // The internal string variable is looked up by its bracketed name. If it is missing, the
        // test fails and the rest of the project is not built.
        auto* z084 = dynamic_cast<CPrjIntVarStr*>(prj.GetVarList()->FindByName(std::string_view("[Z084]")));
        EXPECT_NE(z084, nullptr);
        if (z084 == nullptr)
            return;
        z084->SetTxtCount(1);
        z084->SetStateTxt(0, "F1");
        z084->SetStateTxt(1, "F2");

        // The column is the field's offset in the row: "Wert " is 5 characters, so the field
        // starts at 5. Row 2's "   Bin " likewise puts it at 7.
        auto* t0 = Row(new CPrjOpTxt(0), 1, "Wert " + F(bcd) + " ok", {{bcd, 5}});
        Row(t0, 2, "   Bin " + F(bin), {{bin, 7}});
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(t0));
        auto* t1 = Row(new CPrjOpTxt(1), 1, "V " + F(vbin) + " B " + F(bit), {{vbin, 2}, {bit, 10}});
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(t1));
        // "Fehler " is 7 characters and "Hilfe " is 6, which gives the field columns 7 and 6.
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(Row(new CMsgTxt(0, 3, 2, 0), 1, "Fehler " + F(str), {{str, 7}})));
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(Row(new CMsgTxt(5, 4, 4, 0), 1, "Alarm")));
        prj.InsHlpTxt(1, std::unique_ptr<CKindTxt>(
                             Row(new CKindTxtRange(0, 0xFFFF), 1, "Hilfe " + F(timer) + "!", {{timer, 6}})));

        auto* act1 = new CPrjSkAct(1, "START");
        act1->SetOperation(0, 1, 10, 5, 1);
        act1->SetOperation(1, 3, 11, 0x8000, 2);
        prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act1));
        auto* act2 = new CPrjSkAct(2, nullptr);
        act2->SetOperation(0, 2, 12, 0xFF, 3);
        prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act2));
        auto* sk = new CPrjSkTxt(3);
        // Key 1 presses act1 and releases act2; key 8 has only a release action, act1.
        sk->SetActs(1, act1, act2);
        sk->SetActs(8, nullptr, act1);
        prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(sk));

        auto* menu = new CPrjMnu(1, "HAUPT", 5);
        menu->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, t0, 1));
        menu->InsNode(new CPrjMnuNode(2, 1, 0, 0, 0, t1, 0));
        prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
        prj.InsCharDef(std::make_unique<CCharDef>(3, CCharDef::Rows{1, 2, 4, 8, 16, 8, 4, 2}));
        prj.SetCycleTime(20);
        prj.SetDescr("Testanlage");
        // Key 16 and the printer settings are added only on the 047, so other panels' dumps carry
        // default printer values.
        if (prj.GetDevType() == 47) {
            sk->SetActs(16, act2, nullptr);
            prj.SetPrnTimeout(30);
            prj.SetPrnIfc(1);
            prj.SetPrnBaud(4);
            prj.SetPrnInit("1B40");
            prj.SetPrnSubst(0, 'a');
            prj.SetPrnSubst(7, 'h');
        }
    }

    // A field as the display editor draws it.
    std::string F(const CPrjVar* var) const
    {
        // Width 1 gives frame character 1 alone. Otherwise the field is character 2, then
        // character 3 repeated width-2 times, then character 4; width 4 gives 2,3,3,4.
        const int width = var->GetWidth();
        if (width == 1)
            return std::string(1, static_cast<char>(charSet.GetFrameChar(1)));
        return static_cast<char>(charSet.GetFrameChar(2)) +
               std::string(static_cast<size_t>(width - 2), static_cast<char>(charSet.GetFrameChar(3))) +
               static_cast<char>(charSet.GetFrameChar(4));
    }

    // Compiles the project, clears it and decompiles the image into it.
    // The dumps before and after.
    std::pair<std::string, std::string> RoundTrip()
    {
        // Dumped before compiling, so the compile itself cannot change what is compared.
        const std::string before = Dump(prj);
        {
            CompileJob job(workspace, dir.File("RT.BIN"), dir.File("IN.DRV"));
            static_cast<void>(CompileImage(bundle, job));
            EXPECT_EQ(job.error.Code(), 0);
        }
        const uint16_t devType = prj.GetDevType();
        const uint16_t variant = prj.GetVariant();
        prj.Clear();
        prj.SetVariant(variant);
        prj.SetDevType(devType);
        {
            EXPECT_EQ(RunDecompile(dir.File("RT.BIN"), DrvPath()).error.Code(), 0);
        }
        EXPECT_EQ(dir.Read("PRJ.DRV"), drvBytes);
        return {before, Dump(prj)};
    }

    std::string drvBytes;
};

struct Panel {
    uint16_t devType;
    uint16_t variant;
};

class RoundTrip043 : public RoundTripBase, public ::testing::TestWithParam<Panel> {
protected:
    RoundTrip043() : RoundTripBase(GetParam().devType, GetParam().variant) {}
};

TEST_P(RoundTrip043, EveryKindOfObjectComesBack)
{
    BuildRichProject();
    const auto [before, after] = RoundTrip();
    EXPECT_EQ(after, before);
}

class RoundTrip043Cut : public RoundTripBase, public ::testing::Test {
protected:
    // The 047 with variant 1, the panel that also carries key 16 and the printer settings.
    RoundTrip043Cut() : RoundTripBase(47, 1) {}
};

TEST_F(RoundTrip043Cut, CompiledImageCutAtAnyLengthFailsWithACode)
{
    BuildRichProject();
    {
        CompileJob job(workspace, dir.File("RT.BIN"), dir.File("IN.DRV"));
        static_cast<void>(CompileImage(bundle, job));
        ASSERT_EQ(job.error.Code(), 0);
    }
    const std::string image = dir.Read("RT.BIN");
    for (size_t cut = 0; cut < image.size(); ++cut) {
        prj.Clear();
        const uint16_t code = Decompile(image.substr(0, cut));
        if (cut >= image.size() - 2)
            EXPECT_EQ(code, 0) << cut;
        else
            EXPECT_TRUE(code == DecompileJob::kErrImage || code == DecompileJob::kErrRead ||
                        code == DecompileJob::kErrWord)
                << cut << ": " << code;
    }
}

// Five panel settings, the 047 once without and once with its variant.
INSTANTIATE_TEST_SUITE_P(Panels, RoundTrip043,
                         ::testing::Values(Panel{14, 0}, Panel{36, 0}, Panel{43, 0}, Panel{47, 0}, Panel{47, 1}));

class RoundTrip043Losses : public RoundTripBase, public ::testing::Test {
protected:
    RoundTrip043Losses() : RoundTripBase(43) {}
    CPrjVar* Var(const char* name) const { return prj.GetVarList()->FindByName(std::string_view(name)); }
};

TEST_F(RoundTrip043Losses, DocumentedLosses)
{
    // Both names share their first 16 characters, "Temperatur_Kesse", which is all the image
    // keeps. The second one comes back as "Temperatur_Kess1".
    Add(new CPrjVarBcd("Temperatur_Kessel_1", 1, 1, 0, 4, 0, 9999, 0));
    Add(new CPrjVarBcd("Temperatur_Kessel_2", 2, 1, 0, 4, 0, 9999, 0));
    // Its PLC limits are 0 and 50000; after the trip only the display limits remain and ExtWord3/4
    // read 0.
    Add(new CPrjVarBin("Zaehler", 3, 1, 6, 9, 0, 0, 100000, 0, 50000));
    // List 2 gets two entries and list 6 one; after the trip only the later text of list 2
    // remains, and list 6's text lands in list 0.
    prj.InsHlpTxt(2, std::unique_ptr<CKindTxt>(Row(new CKindTxt(1), 1, "erste")));
    prj.InsHlpTxt(2, std::unique_ptr<CKindTxt>(Row(new CKindTxt(2), 1, "zweite")));
    prj.InsHlpTxt(6, std::unique_ptr<CKindTxt>(Row(new CKindTxt(0), 1, "sechs")));
    auto* act = new CPrjSkAct(1, "GAP");
    // Operations sit in slots 2 and 5; the trip brings them back in slots 0 and 1, leaving slot 2
    // unused.
    act->SetOperation(2, 1, 10, 7, 1);
    act->SetOperation(5, 3, 11, 8, 2);
    prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
    // Character 4 has no set rows while character 5 has one, so only 5 comes back.
    prj.InsCharDef(std::make_unique<CCharDef>(4, CCharDef::Rows{}));
    prj.InsCharDef(std::make_unique<CCharDef>(5, CCharDef::Rows{0, 0, 0, 1, 0, 0, 0, 0}));

    RoundTrip();
    // Names are stored in 16 bytes; the cut ones collide.
    EXPECT_NE(Var("Temperatur_Kesse"), nullptr);
    EXPECT_NE(Var("Temperatur_Kess1"), nullptr);
    // The PLC range of double-word BIN variables is not stored.
    ASSERT_NE(Var("Zaehler"), nullptr);
    EXPECT_EQ(Var("Zaehler")->GetExtWord2(), 100000);
    EXPECT_EQ(Var("Zaehler")->GetExtWord3(), 0);
    EXPECT_EQ(Var("Zaehler")->GetExtWord4(), 0);
    // One help text per list, as a range entry; list 6 comes back as kind 0.
    ASSERT_EQ(prj.GetHlpTxtList(2)->GetCount(), 1);
    EXPECT_EQ(prj.GetHlpTxtList(2)->GetTemplate()->GetRow(1)->GetText(), "zweite");
    ASSERT_NE(prj.GetHlpTxtList(0)->GetTemplate(), nullptr);
    EXPECT_EQ(prj.GetHlpTxtList(0)->GetTemplate()->GetRow(1)->GetText(), "sechs");
    EXPECT_EQ(prj.GetHlpTxtList(6)->GetCount(), 0);
    // Operations close up to the first slots.
    const CPrjSkAct* back = prj.GetSkActList()->FindByNum(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetOp(0), 1);
    EXPECT_EQ(back->GetAdr(0), 10);
    EXPECT_EQ(back->GetOp(1), 3);
    EXPECT_EQ(back->GetValue(1), 8);
    EXPECT_FALSE(back->IsOpUsed(2));
    // An all-zero user character is not brought back.
    EXPECT_EQ(prj.GetCharDefColl()->FindByCode(4), nullptr);
    EXPECT_NE(prj.GetCharDefColl()->FindByCode(5), nullptr);
}

TEST_F(RoundTrip043Losses, NamesThatDoNotFitAreGenerated)
{
    Add(new CPrjVarBcd("Druck", 1, 1, 0, 4, 0, 9999, 0));
    Add(new CPrjVarBcd("Temperatur", 2, 1, 0, 4, 0, 9999, 0));
    auto* text = Row(new CPrjOpTxt(0), 1, "Start");
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(text));
    auto* menu = new CPrjMnu(2, "HAUPT", 5);
    menu->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, text, 1));
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    prj.SetDescr("Eine lange Beschreibung der Anlage");
    uint32_t length = 0;
    {
        CompileJob job(workspace, dir.File("M.BIN"), dir.File("IN.DRV"));
        static_cast<void>(CompileImage(bundle, job));
        ASSERT_EQ(job.error.Code(), 0);
        const std::string image = dir.Read("M.BIN");
        // The big-endian word at offset 2, plus 2, is taken as the compiled image's length.
        length = static_cast<uint32_t>(BeWord(image, 2)) + 2;
    }
    // Room for the data set without its names: the variable names (32),
    // the menu name (16) and the description (35) take 83 bytes.
    workspace.MemInfo().freeData = 32766;
    // This leaves length-70 bytes free: too few for the full image, but enough for it without the
    // 83 bytes of names. With length 1000, 930 bytes are free and 917 are needed.
    const uint32_t reserve = 32766 - length + 70;
    {
        CompileJob job(workspace, dir.File("RT.BIN"), dir.File("IN.DRV"), "", reserve);
        static_cast<void>(CompileImage(bundle, job));
        ASSERT_EQ(job.error.Code(), 0);
    }
    prj.Clear();
    prj.SetDevType(43);
    {
        ASSERT_EQ(RunDecompile(dir.File("RT.BIN"), DrvPath()).error.Code(), 0);
    }
    // With names left out, the variables come back under generated names AA and AB, the menu under
    // "Men\x81_2", and the description as the default.
    EXPECT_EQ(Var("Druck"), nullptr);
    ASSERT_NE(Var("AA"), nullptr);
    ASSERT_NE(Var("AB"), nullptr);
    EXPECT_EQ(prj.GetMnuList()->FindByNum(2)->GetName(), std::string("Men\x81_2"));
    EXPECT_EQ(prj.GetDescr(), prj.GetDefDescr());
}

// Golden sources: S2 equals S1, or the golden's ".s2" file.
class RoundTrip043Source : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip043Source, WrittenAgainByteForByte)
{
    // PanelOf gives 0 when the golden names no known panel, and the test stops there.
    const std::string golden = Golden(GetParam());
    const uint16_t panel = PanelOf(golden);
    ASSERT_NE(panel, 0);
    SourceProject p(panel);
    Drv043Entry e;
    e.tail = "CODE";
    const std::string drv = e.Build().bytes;
    const RoundTripOutcome out = GoldenRoundTrip(
        p, golden,
        [&] {
            p.dir.Write("IN.DRV", drv);
            CompileJob job(p.workspace, p.dir.File("P.BIN"), p.dir.File("IN.DRV"));
            static_cast<void>(CompileImage(p.bundle, job));
            ASSERT_EQ(job.error.Code(), 0);
        },
        [&] { ASSERT_EQ(p.RunDecompile(p.dir.File("P.BIN"), p.DrvPath()).error.Code(), 0); });
    EXPECT_EQ(p.dir.Read("PRJ.DRV"), drv);
    // S2 must equal S1 unless the golden has its own ".s2" file.
    EXPECT_EQ(out.s2, ExpectedS2(GetParam(), out.s1));
}

// Six goldens, including the sample project from the resource directory.
INSTANTIATE_TEST_SUITE_P(Goldens, RoundTrip043Source,
                         ::testing::Values("rt014.orv", "rt043.orv", "rt047.orv", "rt755.orv", "loss043.orv",
                                           // The sample project shipped beside the program.
                                           "../../../res/demo043.orv"));

} // namespace
