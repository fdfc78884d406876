/*
 * Writes projects and reads them back through CheckAgreement, one case per panel type and feature.
 * Each case builds its project in a RoundTripProject, gives the expected left-out count and checks
 * the result. The check looks at the first written text w1 and the project read back from it. Most
 * cases cover something a panel cannot hold, and show that the loss is counted and that the rest
 * still reads back.
 */
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/TimeVal.h"
#include "model/project/TxtRow.h"
#include "model/project/VarValList.h"
#include "source/reader/SrcRules.h"
#include "support/SourceRoundTrip.h"
#include "support/PrjBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// A BIN variable with the range 0 to 9999 and width 4, the width its #### frames use.
CPrjVar* WriterReaderAgreementBin(CPrjData& prj, const char* name, int16_t adr)
{
    auto* var = new CPrjVarBin(name, adr, 1, 2, 4, 0, 0, 9999, 0, 9999);
    var->SetWidth(4);
    prj.InsVar(std::unique_ptr<CPrjVar>(var));
    return var;
}

CPrjVar* Bit(CPrjData& prj, const char* name, int16_t adr)
{
    // Two state texts and width 3; the ### frame in OpRow's text matches it.
    auto* var = new CPrjVarBit(name, adr, 1, 12, 0, prj.GetTextPool());
    var->SetStateTxt(0, "Aus");
    var->SetStateTxt(1, "Ein");
    var->SetWidth(3);
    prj.InsVar(std::unique_ptr<CPrjVar>(var));
    return var;
}

// Operator text 1 with one row whose slots are given as they stand.
void OpRow(CPrjData& prj, const std::string& text, std::initializer_list<std::pair<int, VarAt>> slots)
{
    auto* op = new CPrjOpTxt(1);
    op->SetRowCount(1);
    auto row = std::make_unique<CPrjTxtRow>(1, text, nullptr);
    // Each slot is stored with its variable and column as given, so the order and holes in the
    // slots are kept.
    for (const auto& [slot, at] : slots)
        row->SetVarSlot(slot, at.var, at.col);
    op->SetRow(std::move(row));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(op));
}

// The round trip always places its row in operator text 1, so this finds it in either project.
const CTxtRowBase* OpRowOf(const RoundTripProject& p)
{
    return TextRow(p.Prj(), TextKind::Op, 1);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

struct AgreementCase {
    const char* name;
    uint16_t panel;
    std::function<void(CPrjData&)> build;
    int leftOut;
    std::function<void(const Agreement&)> check;
};

class WriterReaderAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(WriterReaderAgreementTest, WrittenFileReadsBackAndStaysTheSame)
{
    const AgreementCase& c = GetParam();
    RoundTripProject built(c.panel);
    c.build(built.Prj());
    const Agreement a = CheckAgreement(built);
    EXPECT_EQ(a.leftOut, c.leftOut);
    // The checks run only when nothing has failed yet, so a wrong count or a failed round trip
    // does not bring a run of later errors with it.
    if (!HasFailure())
        c.check(a);
}

// A printer row of 0x0F bytes, each written as "$0F": from 82 bytes on its
// line is longer than the pieces other lines are read in.
AgreementCase EscapedPrinterRow(const char* name, size_t bytes)
{
    // 0x0F is written as three characters each, so 81 bytes make a line of 254 characters before
    // the CRLF and 82 make 257.
    const std::string text(bytes, '\x0F');
    std::string line = "PRNTEXT, \"";
    for (size_t i = 0; i < bytes; ++i)
        line += "$0F";
    line += "\"\r\n";
    // text and line are captured by value, because the case outlives this function.
    return {name, 706, [text](CPrjData& prj) { AddText(prj, TextKind::OpPrn, 1, text, {}); }, 0,
            [text, line](const Agreement& a) {
                EXPECT_TRUE(Has(a.w1, line)) << a.w1;
                const CTxtRowBase* row = TextRow(a.read->Prj(), TextKind::OpPrn, 1);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->GetText(), text);
            }};
}

const AgreementCase kCases[] = {
    EscapedPrinterRow("PrinterRowOf81EscapedBytes", 81),
    EscapedPrinterRow("PrinterRowOf82EscapedBytes", 82),
    EscapedPrinterRow("PrinterRowOf132EscapedBytes", 132),
    // The longest printer row line: every byte escaped but eight fields of
    // one position, each with a name of 16 characters.
    {"LongestPrinterRowLine", 706,
     [](CPrjData& prj) {
         std::vector<CPrjVar*> vars;
         for (int i = 0; i < 8; ++i) {
             // Each name is "Printerfield_00" plus one digit, which makes 16 characters.
             auto* var = new CPrjVarBin(("Printerfield_00" + std::to_string(i)).c_str(), static_cast<int16_t>(30 + i),
                                        1, 2, 1, 0, 0, 9, 0, 9);
             var->SetWidth(1);
             prj.InsVar(std::unique_ptr<CPrjVar>(var));
             vars.push_back(var);
         }
         // The fields sit 17 columns apart and the last one is at column 131, the row's final
         // byte. That leaves 124 escaped bytes.
         AddText(prj, TextKind::OpPrn, 1, std::string(132, '\x0F'),
                 {{vars[0], 0},
                  {vars[1], 17},
                  {vars[2], 34},
                  {vars[3], 51},
                  {vars[4], 68},
                  {vars[5], 85},
                  {vars[6], 102},
                  {vars[7], 131}});
     },
     0,
     [](const Agreement& a) {
         const size_t at = a.w1.find("PRNTEXT, \"@");
         ASSERT_NE(at, std::string::npos) << a.w1;
         // From PRNTEXT to the CRLF: 10 characters of prefix, 124 × 3 for the escapes, 8 × 18 for
         // the @name@ fields and the closing quote make 527. This must equal kPrnTextLineMax.
         EXPECT_EQ(a.w1.find("\r\n", at) - at, kPrnTextLineMax);
         const CTxtRowBase* row = TextRow(a.read->Prj(), TextKind::OpPrn, 1);
         ASSERT_NE(row, nullptr);
         EXPECT_EQ(row->GetFilledCount(), 8);
     }},
    {"RowSlotsWithHoleAndOutOfOrder", 43,
     [](CPrjData& prj) {
         CPrjVar* a = WriterReaderAgreementBin(prj, "A", 30);
         CPrjVar* b = Bit(prj, "B", 31);
         // Slot 1 (B, column 10) comes before slot 2 (A, column 2), and slot 0 is empty. The
         // writer places the fields by column, which gives "x @A@  y @B@".
         OpRow(prj, "x ####  y ###", {{1, {b, 10}}, {2, {a, 2}}});
     },
     0,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "TEXT, \"x @A@  y @B@\"")) << a.w1;
         ASSERT_NE(OpRowOf(*a.read), nullptr);
         EXPECT_EQ(OpRowOf(*a.read)->GetFilledCount(), 2);
     }},
    {"RecipeValuesLeftOutWhereNoFormularIsRead", 43,
     [](CPrjData& prj) {
         CPrjVar* a = WriterReaderAgreementBin(prj, "A", 30);
         AddText(prj, TextKind::Rcp, 1, "v ####", {{a, 2}});
         // On the 43 no FORMULAR line is written, so this 7 is the counted loss and reads back as
         // 0.
         prj.GetRcpTxtList()->RcpAt(0)->GetValList().GetAt(0)->SetValue(7);
     },
     1,
     [](const Agreement& a) {
         EXPECT_FALSE(Has(a.w1, "FORMULAR"));
         const CPrjRcpTxt* rcp = a.read->Prj().GetRcpTxtList()->RcpAt(0);
         ASSERT_EQ(rcp->GetValList().GetCount(), 1);
         EXPECT_EQ(rcp->GetValList().GetAt(0)->GetValue(), 0u);
     }},
    {"DateModeLeftOutOn43", 43, [](CPrjData& prj) { prj.SetDateMode(1); }, 1,
     [](const Agreement& a) {
         EXPECT_FALSE(Has(a.w1, "DMODE"));
         EXPECT_EQ(a.read->Prj().GetDateMode(), 0);
     }},
    {"PrinterModeLeftOutOn43", 43, [](CPrjData& prj) { prj.SetPrnBaud(0); }, 1,
     [](const Agreement& a) { EXPECT_FALSE(Has(a.w1, "PRMODE")); }},
    {"DoubleWordRangesOnlyWhereTheyAreRanges", 43,
     [](CPrjData& prj) {
         prj.SetDWordVars(1);
         // The pair 0, 0 is written as no pair at all.
         prj.InsVar(std::make_unique<CPrjVarBin>("None", 30, 1, 6, 6, 0, 0, 99999, 0, 0));
         prj.InsVar(std::make_unique<CPrjVarBin>("Ranged", 32, 1, 6, 6, 0, 0, 99999, 0,
                                                 static_cast<int32_t>(UINT32_C(3000000000))));
         prj.InsVar(std::make_unique<CPrjVarBin>("Reversed", 34, 1, 8, 6, 0, 0, 99999, 5, 5));
         // The signed pair is written to the file, but the project read back has both extended
         // words at 0.
         prj.InsVar(std::make_unique<CPrjVarVbin>("Signed", 36, 1, 22, 6, 0, -99999, 99999, -2000000000, 2000000000));
     },
     2,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "BIN-2 ,  6,  0,          0,      99999\r\n")) << a.w1;
         EXPECT_TRUE(Has(a.w1, "99999,          0, 3000000000\r\n")) << a.w1;
         EXPECT_TRUE(Has(a.w1, "BIN-B ,  6,  0,          0,      99999\r\n")) << a.w1;
         const CPrjVar* ranged = a.read->Prj().GetVarList()->FindByName(std::string_view("Ranged"));
         ASSERT_NE(ranged, nullptr);
         EXPECT_EQ(static_cast<uint32_t>(ranged->GetExtWord4()), 3000000000u);
         const CPrjVar* sig = a.read->Prj().GetVarList()->FindByName(std::string_view("Signed"));
         ASSERT_NE(sig, nullptr);
         EXPECT_TRUE(Has(a.w1, "-2000000000, 2000000000\r\n")) << a.w1;
         EXPECT_EQ(sig->GetExtWord3(), 0);
         EXPECT_EQ(sig->GetExtWord4(), 0);
     }},
    {"StateTextGapWrittenEmpty", 43,
     [](CPrjData& prj) {
         auto* var = new CPrjVarString("Mode", 30, 2, 14, prj.GetTextPool());
         // States 0 and 2 are set. The empty state 1 is written and counted, and MaxStateIdx still
         // reads back as 2.
         var->SetTxtCount(2);
         var->SetStateTxt(0, "Hand");
         var->SetStateTxt(2, "Auto");
         var->SetWidth(4);
         prj.InsVar(std::unique_ptr<CPrjVar>(var));
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "STATE,   1, \"\"\r\nSTATE,   2, \"Auto\"")) << a.w1;
         const CPrjVar* mode = a.read->Prj().GetVarList()->FindByName(std::string_view("Mode"));
         ASSERT_NE(mode, nullptr);
         EXPECT_EQ(mode->MaxStateIdx(), 2);
     }},
    {"DeleteMode5WrittenAs4On43", 43,
     [](CPrjData& prj) {
         AddText(prj, TextKind::Msg, 3, "m", {});
         // On the 43 the mode is written as 4 and read back as 4.
         static_cast<CMsgTxt*>(prj.GetMsgTxtList()->ItemAt(0))->SetDelMode(5);
     },
     1,
     [](const Agreement& a) {
         EXPECT_EQ(static_cast<const CMsgTxt*>(a.read->Prj().GetMsgTxtList()->ItemAt(0))->GetDelMode(), 4);
     }},
    // The one known loss: the ALT font has no place for the arrows and the
    // sign 0x9D in a source file.
    {"AltArrowsAreTheKnownLoss", 47,
     [](CPrjData& prj) {
         // The three bytes vanish and the text reads back as "abcd". leftOut stays 0, so this loss
         // is not counted.
         OpRow(prj,
               "a\x1A"
               "b\x1B"
               "c\x9D"
               "d",
               {});
     },
     0,
     [](const Agreement& a) {
         ASSERT_NE(OpRowOf(*a.read), nullptr);
         EXPECT_EQ(OpRowOf(*a.read)->GetText(), "abcd");
     }},
    {"LongDescriptionSurvives", 43,
     [](CPrjData& prj) {
         std::string descr;
         for (int i = 0; i < 30; ++i)
             descr += std::string(38, static_cast<char>('A' + i % 26)) + "%d\r\n";
         prj.SetDescr(descr);
     },
     0,
     [](const Agreement& a) {
         EXPECT_EQ(a.read->Prj().GetDescr().size(), 1260u);
         EXPECT_EQ(a.read->Prj().GetDescr().substr(0, 42), std::string(38, 'A') + "%d\r\n");
     }},
    {"HelpTextsOfOtherKindsLeftOutOn706", 706,
     [](CPrjData& prj) {
         AddText(prj, TextKind::Hlp1, 3, "menu", {});
         // On the 706 Hlp1 is written as HLP_TEXT MENU, while Hlp2 is left out and counted.
         AddText(prj, TextKind::Hlp2, 2, "info", {});
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "HLP_TEXT, MENU   ,   3\r\n"));
         EXPECT_FALSE(Has(a.w1, "INFO"));
         EXPECT_EQ(TextCount(a.read->Prj(), TextKind::Hlp1), 1);
     }},
    {"InternalVariablesOn706", 706,
     [](CPrjData& prj) {
         // These variables come with the project RoundTripProject builds. An address of -1 writes
         // no address.
         prj.GetVarList()->FindByName(std::string_view("[Z018]"))->SetAdr(-1);
         // Z085 is given address 40, yet its line names none.
         prj.GetVarList()->FindByName(std::string_view("[Z085]"))->SetAdr(40);
     },
     0,
     [](const Agreement& a) {
         // Without a data word no address; a softkey row never names one.
         EXPECT_TRUE(Has(a.w1, "INTERN_VAR, [Z018]\r\nSTATE,   0, \"S0\"")) << a.w1;
         EXPECT_TRUE(Has(a.w1, "INTERN_VAR, [Z085]\r\n")) << a.w1;
         // A firmware value written in $-pairs, as in the layout test.
         EXPECT_TRUE(Has(a.w1, "INTERN_VAR, [Z078], \"$1B$45\"\r\n")) << a.w1;
     }},
    {"MenuNodesWithoutOperatorTextLeftOut", 43,
     [](CPrjData& prj) {
         AddText(prj, TextKind::Op, 1, "eins", {});
         auto* op1 = static_cast<CPrjOpTxt*>(prj.GetOpTxtList()->FindByNum(1));
         auto* main = new CPrjMnu(1, "Haupt", prj.GetMnuOptMask());
         main->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, op1, 1));
         // A node without text is left out, but node 1 still names 2 as its next node.
         main->InsNode(new CPrjMnuNode(2, 1, 0, 0, 0, nullptr, 0));
         prj.InsMnu(std::unique_ptr<CPrjMnu>(main));
         auto* empty = new CPrjMnu(2, "Leer", prj.GetMnuOptMask());
         // Leer's only node has no text, so the menu goes as well. Its node and the menu, with
         // node 2, make the three counted.
         empty->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, nullptr, 1));
         prj.InsMnu(std::unique_ptr<CPrjMnu>(empty));
     },
     3,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "MENU, Haupt           ,   1\r\nNODE,   1,   0,   2,   0,   0,   1\r\n\r\n")) << a.w1;
         EXPECT_FALSE(Has(a.w1, "Leer"));
         EXPECT_EQ(a.read->Prj().GetMnuList()->GetCount(), 1);
     }},
    {"RowlessOperatorTextShownByANode", 43,
     [](CPrjData& prj) {
         // Text 4 has no rows. It is written with one empty TEXT line and counted, and the menu
         // that shows it reads back.
         auto* op = new CPrjOpTxt(4);
         prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(op));
         auto* menu = new CPrjMnu(1, "Haupt", prj.GetMnuOptMask());
         menu->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, op, 1));
         prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "OP_TEXT,   4\r\nTEXT, \"\"\r\n")) << a.w1;
         EXPECT_EQ(a.read->Prj().GetMnuList()->GetCount(), 1);
     }},
    {"FormularValueFormsOn163", 163,
     [](CPrjData& prj) {
         auto* sstr = new CPrjVarString("Auswahl", 30, 2, 42, prj.GetTextPool());
         sstr->SetTxtCount(1);
         sstr->SetStateTxt(0, "a");
         sstr->SetStateTxt(1, "b");
         sstr->SetWidth(1);
         prj.InsVar(std::unique_ptr<CPrjVar>(sstr));
         auto* word = new CPrjVarWord("Wort", 31, 2, 32, 7);
         word->SetWidth(16);
         prj.InsVar(std::unique_ptr<CPrjVar>(word));
         // The first value (1) picks Auswahl's state "b". The second (5) is written in binary, as
         // b0000000000000101.
         AddText(prj, TextKind::Rcp, 1, "# ################", {{sstr, 0}, {word, 2}});
         CPrjVarValList& values = prj.GetRcpTxtList()->RcpAt(0)->GetValList();
         values.GetAt(0)->SetValue(1);
         values.GetAt(1)->SetValue(5);
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "FORMULAR   1 ,   1, b0000000000000101\r\n")) << a.w1;
         const CPrjVarValList& values = a.read->Prj().GetRcpTxtList()->RcpAt(0)->GetValList();
         ASSERT_EQ(values.GetCount(), 2);
         EXPECT_EQ(values.GetAt(0)->GetValue(), 1u);
         EXPECT_EQ(values.GetAt(1)->GetValue(), 5u);
     }},
    {"OperationOfUnknownFormatWrittenInDecimal", 43,
     [](CPrjData& prj) {
         auto* act = new CPrjSkAct(1, nullptr);
         // Format 0 is written as the decimal 12 and counted.
         act->SetOperation(0, CPrjSkAct::kOpWrite, 30, 12, 0);
         prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
     },
     1, [](const Agreement& a) { EXPECT_TRUE(Has(a.w1, "WRITE,  30, 12\r\n")) << a.w1; }},
    {"DateModeAndNineFieldPrinterModeOn163", 163,
     [](CPrjData& prj) {
         prj.SetDateMode(2);
         prj.SetPrnBaud(0);
     },
     0,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "DMODE, MIL\r\n"));
         // On the 163, printer baud 0 appears as 1200 in a nine-field PRMODE line.
         EXPECT_TRUE(Has(a.w1, "PRMODE, RS232, 1200, EVEN, 7, 2, RTS, 1TO32, 1\r\n")) << a.w1;
         EXPECT_EQ(a.read->Prj().GetDateMode(), 2);
         EXPECT_EQ(a.read->Prj().GetPrnBaud(), 0);
     }},
    {"FiveFieldPrinterModeOn706", 706, [](CPrjData& prj) { prj.SetPrnBaud(4); }, 0,
     [](const Agreement& a) {
         // On the 706, baud 4 appears as 19200 and only five fields are written.
         EXPECT_TRUE(Has(a.w1, "PRMODE, RS232, 19200, EVEN, 7, 2\r\n")) << a.w1;
         EXPECT_EQ(a.read->Prj().GetPrnBaud(), 4);
     }},
    {"EmptyPrinterInitReadsBack", 163, [](CPrjData& prj) { prj.SetPrnInit(""); }, 0,
     [](const Agreement& a) {
         // An empty init string is still written, as "", and reads back empty.
         EXPECT_TRUE(Has(a.w1, "PRINIT, \"\"\r\n")) << a.w1;
         EXPECT_EQ(a.read->Prj().GetPrnInit(), "");
     }},
    {"OddPrinterInitKeepsWholePairs", 47, [](CPrjData& prj) { prj.SetPrnInit("1B4"); }, 1,
     [](const Agreement& a) { EXPECT_EQ(a.read->Prj().GetPrnInit(), "1B"); }},
    // A project taken over from a 706: what a 43 does not read stays out.
    {"TextsThePanelDoesNotRead", 43,
     [](CPrjData& prj) {
         AddText(prj, TextKind::Op, 1, "eins", {});
         // Text 200, the history text, the printer text and message 500 are the four losses. Only
         // operator text 1 reads back.
         AddText(prj, TextKind::Op, 200, "zweihundert", {});
         AddText(prj, TextKind::Hist, 1, "h", {});
         AddText(prj, TextKind::OpPrn, 1, "p", {});
         AddText(prj, TextKind::Msg, 500, "m", {});
     },
     4,
     [](const Agreement& a) {
         EXPECT_EQ(TextCount(a.read->Prj(), TextKind::Op), 1);
         EXPECT_FALSE(Has(a.w1, "HIST_TEXT") || Has(a.w1, "PRNTEXT") || Has(a.w1, "MSG_TEXT")) << a.w1;
     }},
    {"OperatorTextRowsBeyondThePanel", 43,
     [](CPrjData& prj) {
         auto* op = new CPrjOpTxt(1);
         // Three rows on the 43: z1 and z2 are written and the third is counted.
         op->SetRowCount(3);
         for (uint8_t r = 1; r <= 3; ++r)
             op->SetRow(std::make_unique<CPrjTxtRow>(r, "z" + std::to_string(r), nullptr));
         prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(op));
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "OP_TEXT,   1\r\nTEXT, \"z1\"\r\nTEXT, \"z2\"\r\n\r\n")) << a.w1;
     }},
    // Outside the 706 family an ASCII field stands alone in its row; the
    // second field stays as its frame and is counted.
    {"AsciiFieldSharingARowOn43", 43,
     [](CPrjData& prj) {
         CPrjVar* a = WriterReaderAgreementBin(prj, "A", 30);
         auto* s = new CPrjVarAscii("S", 32, 1, 34, 2);
         prj.InsVar(std::unique_ptr<CPrjVar>(s));
         // S is the ASCII field in slot 0, so on the 43 A's frame stays as plain text and A is
         // counted.
         OpRow(prj, "####  ####", {{0, {s, 0}}, {1, {a, 6}}});
     },
     1,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "TEXT, \"@S@  ")) << a.w1;
         EXPECT_FALSE(Has(a.w1, "@A@")) << a.w1;
         ASSERT_NE(OpRowOf(*a.read), nullptr);
         EXPECT_EQ(OpRowOf(*a.read)->GetFilledCount(), 1);
     }},
    {"AsciiFieldSharingARowOn706", 706,
     [](CPrjData& prj) {
         CPrjVar* a = WriterReaderAgreementBin(prj, "A", 30);
         auto* s = new CPrjVarAscii("S", 32, 1, 34, 2);
         prj.InsVar(std::unique_ptr<CPrjVar>(s));
         // The same row on the 706 keeps both fields.
         OpRow(prj, "####  ####", {{0, {s, 0}}, {1, {a, 6}}});
     },
     0,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "TEXT, \"@S@  @A@\"")) << a.w1;
         ASSERT_NE(OpRowOf(*a.read), nullptr);
         EXPECT_EQ(OpRowOf(*a.read)->GetFilledCount(), 2);
     }},
    // The narrow panels show 20 columns; the reader refuses a longer row, so
    // its end and a field that crosses the edge are left out.
    {"RowBeyondTheColumnsOfANarrowPanel", 14,
     [](CPrjData& prj) {
         CPrjVar* a = WriterReaderAgreementBin(prj, "A", 30);
         CPrjVar* b = WriterReaderAgreementBin(prj, "B", 31);
         // B sits at column 18 with width 4 and so crosses column 20. "tail" lies beyond it. These
         // two are the counted losses.
         OpRow(prj, "x ####          ####  tail", {{0, {a, 2}}, {1, {b, 18}}});
     },
     2,
     [](const Agreement& a) {
         EXPECT_TRUE(Has(a.w1, "TEXT, \"x @A@          ")) << a.w1;
         EXPECT_FALSE(Has(a.w1, "@B@") || Has(a.w1, "tail")) << a.w1;
         ASSERT_NE(OpRowOf(*a.read), nullptr);
         EXPECT_EQ(OpRowOf(*a.read)->GetFilledCount(), 1);
     }},
    {"TimeSwitchNameOf16Characters", 43,
     [](CPrjData& prj) {
         auto* timer = new CPrjTimer(3, "Beleuchtung_Hof1");
         // From 06:00 to 22:00 on the first day, in seconds.
         timer->AddTimeVal(new CTimeVal(6 * 3600, 22 * 3600));
         prj.InsTimer(std::unique_ptr<CPrjTimer>(timer));
     },
     0,
     [](const Agreement& a) {
         ASSERT_EQ(a.read->Prj().GetTimerList()->GetCount(), 1);
         EXPECT_EQ(a.read->Prj().GetTimerList()->TimerAt(0)->GetName(), "Beleuchtung_Hof1");
     }},
};

// The case names become test names, so each must be unique.
INSTANTIATE_TEST_SUITE_P(WriterReaderAgreementTest, WriterReaderAgreementTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
