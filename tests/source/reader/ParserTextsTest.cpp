/*
 * Tests how the project file parser handles text entries: operator, message, recipe, help, history
 * and printer texts, and their rows. Each test builds a fresh ProjectWorld for one device type
 * through Use, sometimes adds variables, and feeds ParseInto a source text built by Source: a
 * header, BEGIN, the given statements and END. It then checks the ParseOutcome, or the texts,
 * variables and driver items left in the project. Refusal tables go through ExpectErrors, which
 * checks error 16, the xerror, and the line and column of the refused statement. Use replaces p,
 * so any pointer read from the project is valid only until the next Use or Run.
 */
#include "support/ParseRun.h"

#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/RcpTxt.h"
#include "model/project/TxtRow.h"
#include "support/SourceTextBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orv;

namespace {

std::string Source(uint16_t srcType, const std::vector<std::string>& statements)
{
    SourceTextBuilder b;
    b.Header(srcType).Begin();
    for (const auto& s : statements)
        b.Line(s);
    return b.End().Build();
}

// Gives n copies of line, used to push an entry past its row limit.
std::vector<std::string> Repeat(const std::string& line, int n)
{
    return std::vector<std::string>(static_cast<size_t>(n), line);
}

// Takes a by value, so the caller's vector is left untouched. For example, Join({op}, Repeat(row,
// 3)) gives op and then three rows, with the third row at index 3.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only panels outside this set of device types get the firmware state variables in Use.
bool IsFamily043(uint16_t t)
{
    return t == 14 || t == 36 || t == 43 || t == 47 || t == 755;
}

class ParserTextsTest : public ::testing::Test {
protected:
    // A srcType of 0 means the source file has the panel's own type. When sps is given, it is
    // handed to the recipe before the world is built.
    void Use(uint16_t devType, uint16_t srcType = 0, const SpsParBuilder* sps = nullptr)
    {
        WorldRecipe b = ParserWorld(devType);
        b.Src(srcType != 0 ? srcType : devType);
        if (sps != nullptr)
            b.Sps(*sps);
        // The old world is released before the next one is built, so two worlds never exist at
        // once.
        p.reset();
        p = b.Build();
        if (!IsFamily043(devType))
            AddFirmwareStateVars(*p->prj);
    }

    // Rebuilds the world, so anything read from p before a Run is stale afterwards. The source
    // header uses the same srcType default as Use.
    ParseOutcome Run(uint16_t devType, const std::vector<std::string>& statements, uint16_t srcType = 0)
    {
        Use(devType, srcType);
        return ParseInto(*p, dir, Source(srcType != 0 ? srcType : devType, statements));
    }

    // A word variable of 4 places (KH) on word w.
    CPrjVar* AddWord(const char* name, int16_t w, uint32_t flags = CPrjVar::kPlcFlags)
    {
        // Type 33 is also the type code the variables tests expect for the WORD format. InsVar
        // takes ownership, so the returned pointer stays owned by the project and lives only as
        // long as the world.
        auto* var = new CPrjVarWord(name, w, 1, 33, 1);
        var->SetFlags(flags);
        p->prj->InsVar(std::unique_ptr<CPrjVar>(var));
        return var;
    }

    TempDir dir;
    std::unique_ptr<ProjectWorld> p;
};

// at is the 0-based index into statements of the line the parser must stop on. anchor is a
// substring of that line whose column the error must report.
struct ErrorCase {
    uint16_t devType;
    std::vector<std::string> statements;
    uint16_t xerror;
    size_t at;
    std::string anchor; // empty: column 1
};

void ExpectErrors(const std::vector<ErrorCase>& cases, const std::function<ParseOutcome(const ErrorCase&)>& run)
{
    for (const ErrorCase& c : cases) {
        const ParseOutcome out = run(c);
        const std::string& line = c.statements[c.at];
        const std::string name = line.substr(0, 60) + " on " + std::to_string(c.devType);
        EXPECT_EQ(out.error, 16) << name;
        EXPECT_EQ(out.xerror, c.xerror) << name;
        EXPECT_EQ(out.line, 3 + c.at) << name;
        EXPECT_EQ(out.column, c.anchor.empty() ? 1 : ColumnOf(line, c.anchor)) << name;
    }
}

// Each statement is tried alone on every listed panel, and the table pairs a device type with the
// xerror it refuses with. Only xerror, line and column are checked; column 1 means the whole
// statement is refused, not one argument. The same code may cover different panels per statement:
// DEF_MSG_TEXT gives 506 on both 47 and 755, while DEF_OP_TEXT gives 507 on 755.
TEST_F(ParserTextsTest, EntryStatementsRefusedByPanel)
{
    struct Case {
        std::string statement;
        std::vector<std::pair<uint16_t, uint16_t>> refusals;
    };
    const std::vector<Case> cases{
        {"DEF_OP_TEXT, 0, 10",
         {{14, 503}, {36, 504}, {43, 505}, {47, 506}, {755, 507}, {118, 313}, {163, 313}, {167, 313}}},
        {"DEF_MSG_TEXT, 0, 10, INFO, 1", {{14, 503}, {36, 504}, {43, 505}, {47, 506}, {755, 506}, {163, 313}}},
        {"DEF_REC_TEXT, 0, 10", {{43, 505}, {755, 506}, {118, 313}}},
        {"HIST_TEXT, 1", {{14, 539}, {36, 540}, {43, 541}, {47, 542}, {755, 542}, {118, 546}, {473, 544}, {477, 544}}},
        {"DEF_HIST_TEXT, 0, 10", {{43, 541}, {167, 546}, {477, 544}}},
        {"OP_PRNTEXT, 1", {{14, 550}, {36, 551}, {43, 552}, {47, 553}, {755, 553}, {118, 555}}},
        {"DEF_OP_PRNTEXT, 1, 10", {{43, 552}, {163, 555}}},
        {"MSG_PRNTEXT, 1, 01", {{36, 551}, {167, 555}}},
        {"DEF_MSG_PRNTEXT, 1, 10, 01", {{755, 553}}},
        {"HTEXT, \"x\"", {{14, 539}, {36, 540}, {43, 541}, {47, 542}, {755, 543}, {118, 546}, {473, 544}, {477, 545}}},
        {"FORMULAR 1", {{14, 623}, {36, 623}, {43, 623}, {47, 623}, {473, 623}, {477, 623}, {706, 623}}},
    };
    for (const Case& c : cases) {
        for (const auto& [devType, xerror] : c.refusals) {
            const ParseOutcome out = Run(devType, {c.statement});
            EXPECT_EQ(out.xerror, xerror) << c.statement << " on " << devType;
            EXPECT_EQ(out.line, 3) << c.statement << " on " << devType;
            EXPECT_EQ(out.column, 1) << c.statement << " on " << devType;
        }
    }
}

// A duplicate needs an entry closed by a row in between, so the repeated statement sits at index
// 2. Number limits differ per panel: OP_TEXT 128 is refused on 43 with 499, but on 706 only 256
// is, with 500. A range whose lower bound is above the upper, as in DEF_OP_TEXT, 10, 5, is
// anchored at the upper bound. MSG_PRNTEXT accepts 01 and 07 elsewhere, while 08 and the single
// digit 1 are both refused with 562.
TEST_F(ParserTextsTest, NumberRangesAndDuplicates)
{
    const std::string row = "TEXT, \"x\"";
    const std::string prn = "PRNTEXT, \"x\"";
    const std::vector<ErrorCase> cases{
        {43, {"OP_TEXT, 128"}, 499, 0, "128"},
        {706, {"OP_TEXT, 256"}, 500, 0, "256"},
        {43, {"OP_TEXT, 1", row, "OP_TEXT, 1"}, 502, 2, "1"},
        {706, {"DEF_OP_TEXT, 0, 256"}, 500, 0, "256"},
        {706, {"DEF_OP_TEXT, 10, 5"}, 501, 0, "5"},
        {706, {"DEF_OP_TEXT, 0, 5", row, "DEF_OP_TEXT, 0, 5"}, 508, 2, "5"},
        {43, {"MSG_TEXT, 128, INFO, 1"}, 523, 0, "128"},
        {706, {"MSG_TEXT, 1024, INFO, 1"}, 524, 0, "1024"},
        {43, {"MSG_TEXT, 1, INFO, 1", row, "MSG_TEXT, 1, INFO, 1"}, 526, 2, "1, INFO"},
        {43, {"MSG_TEXT, 1, ALARM, 1"}, 528, 0, "ALARM"},
        {43, {"MSG_TEXT, 1, INFO, 5"}, 529, 0, "5"},
        {706, {"MSG_TEXT, 1, INFO, 6"}, 530, 0, "6"},
        {706, {"DEF_MSG_TEXT, 0, 1024, INFO, 1"}, 524, 0, "1024"},
        {706, {"DEF_MSG_TEXT, 0, 5, INFO, 6"}, 530, 0, "6"},
        {706, {"DEF_MSG_TEXT, 0, 5, INFO, 1", row, "DEF_MSG_TEXT, 0, 5, INFO, 1"}, 531, 2, "5, INFO"},
        {43, {"REC_TEXT, 1", row, "REC_TEXT, 1"}, 527, 2, "1"},
        {706, {"DEF_REC_TEXT, 0, 5", row, "DEF_REC_TEXT, 0, 5"}, 532, 2, "5"},
        {706, {"HIST_TEXT, 1024"}, 547, 0, "1024"},
        {706, {"HIST_TEXT, 1", "HTEXT, \"x\"", "HIST_TEXT, 1"}, 548, 2, "1"},
        {706, {"DEF_HIST_TEXT, 0, 5", "HTEXT, \"x\"", "DEF_HIST_TEXT, 0, 5"}, 549, 2, "5"},
        {706, {"OP_PRNTEXT, 0"}, 556, 0, "0"},
        {706, {"OP_PRNTEXT, 1", prn, "OP_PRNTEXT, 1"}, 557, 2, "1"},
        {706, {"DEF_OP_PRNTEXT, 1, 5", prn, "DEF_OP_PRNTEXT, 1, 5"}, 558, 2, "5"},
        {706, {"MSG_PRNTEXT, 1024, 01"}, 559, 0, "1024"},
        {706, {"MSG_PRNTEXT, 1, 01", prn, "MSG_PRNTEXT, 1, 01"}, 560, 2, "1, 01"},
        {706, {"MSG_PRNTEXT, 1, 08"}, 562, 0, "08"},
        {706, {"MSG_PRNTEXT, 1, 1"}, 562, 0, "1"},
        {706, {"DEF_MSG_PRNTEXT, 1, 5, 01", prn, "DEF_MSG_PRNTEXT, 1, 5, 01"}, 561, 2, "5, 01"},
    };
    ExpectErrors(cases, [this](const ErrorCase& c) { return Run(c.devType, c.statements); });
}

// The refusal text is checked against resource 525 formatted with 127 and against the literal
// message, so a change to either the resource or the formatting shows here. On 163 both 0 and 128
// get this text, and on 706 so does an upper bound of 128 in DEF_REC_TEXT.
TEST_F(ParserTextsTest, RecipeNumberRangeIsAFormattedText)
{
    const std::vector<std::pair<uint16_t, std::string>> cases{
        {163, "REC_TEXT, 0"}, {163, "REC_TEXT, 128"}, {706, "DEF_REC_TEXT, 0, 128"}};
    for (const auto& [devType, statement] : cases) {
        const ParseOutcome out = Run(devType, {statement});
        EXPECT_EQ(out.error, CParsOrv::ErrSyntax) << statement;
        EXPECT_EQ(out.errorText, CheckedFormat(resErrorText(525), 127)) << statement;
        EXPECT_EQ(out.errorText, "Rezepttextnummer (1..127) erwartet!") << statement;
    }
}

TEST_F(ParserTextsTest, MessageAttributesByPanel)
{
    // One 706 file holds a numbered message, the message template and a printer message. Each
    // entry is closed by its row before the next starts.
    ASSERT_EQ(Run(706, {"MSG_TEXT, 900, FAULT, 5, ALARM", "TEXT, \"x\"", "DEF_MSG_TEXT, 0, 9, WARNING, 5, ALARM",
                        "TEXT, \"y\"", "MSG_PRNTEXT, 3, 07", "PRNTEXT, \"p\""})
                  .error,
              0);
    const CMsgTxt* msg = static_cast<const CMsgTxt*>(p->prj->GetMsgTxtList()->FindByNum(900));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetPrio(), CMsgTxt::PrioFault);
    EXPECT_EQ(msg->GetDelMode(), 5);
    EXPECT_EQ(msg->IsAlarm(), 1);
    // DEF_MSG_TEXT fills the list's template, not a numbered entry.
    const CMsgTxt* def = static_cast<const CMsgTxt*>(p->prj->GetMsgTxtList()->GetTemplate());
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetPrio(), CMsgTxt::PrioWarning);
    EXPECT_EQ(def->IsAlarm(), 1);
    const auto* prn = static_cast<const CMsgPrnTxt*>(p->prj->GetMsgPrnTxtList()->FindByNum(3));
    ASSERT_NE(prn, nullptr);
    // The printer value 07 is stored as the number 7.
    EXPECT_EQ(prn->GetValue(), 7);
    EXPECT_EQ(prn->GetRowCount(), 1);

    // Run rebuilds the world, so msg is looked up again in the new project. On 43 the statement
    // has no ALARM word, and IsAlarm reads 0.
    ASSERT_EQ(Run(43, {"MSG_TEXT, 5, WARNING, 4", "TEXT, \"x\""}).error, 0);
    msg = static_cast<const CMsgTxt*>(p->prj->GetMsgTxtList()->FindByNum(5));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetDelMode(), 4);
    EXPECT_EQ(msg->IsAlarm(), 0);
    EXPECT_EQ(msg->GetRowCount(), 1);
}

TEST_F(ParserTextsTest, HelpTextsFollowTheFileFamily)
{
    // On 43 the WARNING kind lands in help list 3. On 706 a MENU help text takes a number, here 12
    // in list 1.
    ASSERT_EQ(Run(43, {"HLP_TEXT, WARNING, 0", "TEXT, \"x\""}).error, 0);
    EXPECT_NE(p->prj->GetHlpTxtList(3)->GetTemplate(), nullptr);

    ASSERT_EQ(Run(706, {"HLP_TEXT, MENU, 12", "TEXT, \"x\""}).error, 0);
    EXPECT_NE(p->prj->GetHlpTxtList(1)->FindByNum(12), nullptr);

    // A file that names no panel family carries no help texts.
    Use(43);
    // Setting the source device type to 0 after Use leaves the file without a family. The file is
    // written by hand with CRLF line ends and parsed directly, not through ParseInto.
    p->prj->SetSrcDevType(0);
    dir.Write("P.ORV", "ORV724_PARAMETER\r\nBEGIN\r\nHLP_TEXT, ANY\r\nEND\r\n");
    {
        // The parser lives in this block, so it is destroyed before the lists are counted.
        CParsOrvLoad parser(dir.File("P.ORV"), true, p->bundle);
        parser.ReadDescription();
        parser.Parse();
        EXPECT_FALSE(parser.HasError());
    }
    // All seven help lists, indices 0 to 6, must stay empty.
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(p->prj->GetHlpTxtList(kind)->GetCount(), 0) << kind;

    // Kinds differ per family: OTHER and HISTORY are refused on 43 with 533, and RECIPE as a
    // template on 706 with 534. Numbers are refused from 1 for INFO on 43 and at 256 for MENU on
    // 706.
    const std::vector<ErrorCase> cases{
        {43, {"HLP_TEXT, OTHER, 0"}, 533, 0, "OTHER"},
        {43, {"HLP_TEXT, INFO, 1"}, 535, 0, "1"},
        {43, {"HLP_TEXT, INFO, 0", "TEXT, \"x\"", "HLP_TEXT, INFO, 0"}, 537, 2, "0"},
        {706, {"HLP_TEXT, MENU, 256"}, 536, 0, "256"},
        {706, {"HLP_TEXT, MENU, 1", "TEXT, \"x\"", "HLP_TEXT, MENU, 1"}, 537, 2, "1"},
        {43, {"DEF_HLP_TEXT, HISTORY"}, 533, 0, "HISTORY"},
        {706, {"DEF_HLP_TEXT, RECIPE"}, 534, 0, "RECIPE"},
        {706, {"DEF_HLP_TEXT, MENU", "TEXT, \"x\"", "DEF_HLP_TEXT, MENU"}, 538, 2, "MENU"},
    };
    ExpectErrors(cases, [this](const ErrorCase& c) { return Run(c.devType, c.statements); });

    // On 706, INFO with a number is a syntax error whose text puts the quoted word MENU between
    // resource texts 634 and 635.
    const ParseOutcome notMenu = Run(706, {"HLP_TEXT, INFO, 1"});
    EXPECT_EQ(notMenu.error, CParsOrv::ErrSyntax);
    EXPECT_EQ(notMenu.errorText, FormatText("%s '%s' %s", resErrorText(634), "MENU", resErrorText(635)));
}

TEST_F(ParserTextsTest, TemplateHelpTextKindsPerFamily)
{
    struct Case {
        uint16_t devType;
        const char* kind;
        int kindNo;
    };
    // Together with the previous test this gives the list index per kind: DEFAULT 0, MENU 1,
    // WARNING 3, FAULT 4, HISTORY 5, RECIPE 6.
    for (const Case& c :
         {Case{43, "RECIPE", 6}, Case{118, "FAULT", 4}, Case{706, "HISTORY", 5}, Case{706, "DEFAULT", 0}}) {
        ASSERT_EQ(Run(c.devType, {std::string("DEF_HLP_TEXT, ") + c.kind, "TEXT, \"x\""}).error, 0) << c.kind;
        EXPECT_NE(p->prj->GetHlpTxtList(c.kindNo)->GetTemplate(), nullptr) << c.kind;
    }
}

TEST_F(ParserTextsTest, HistoryTemplateReplacesTheBuiltInOnceAFile)
{
    Use(706);
    // A built-in range of 0..1023 is inserted only when the world brings no template, so the test
    // always starts from one.
    if (p->prj->GetHistTxtList()->GetTemplate() == nullptr)
        p->prj->InsHistTxt(std::make_unique<CHistTxtRange>(0, 1023));
    ASSERT_NE(p->prj->GetHistTxtList()->GetTemplate(), nullptr);
    ASSERT_EQ(ParseInto(*p, dir, Source(706, {"DEF_HIST_TEXT, 3, 7", "HTEXT, \"x\""}), false).error, 0);
    // After the parse, the template holds the file's 3..7 range and the list still counts one
    // entry. The file's template therefore replaced the existing one instead of adding a second.
    const auto* hist = dynamic_cast<const CHistTxtRange*>(p->prj->GetHistTxtList()->GetTemplate());
    ASSERT_NE(hist, nullptr);
    EXPECT_EQ(hist->GetLowest(), 3);
    EXPECT_EQ(hist->GetHighest(), 7);
    EXPECT_EQ(p->prj->GetHistTxtList()->GetCount(), 1);
}

// A printer row of that many 0x0F bytes as the writer escapes them.
std::string Escaped(size_t bytes)
{
    // For example, Escaped(2) is "$0F$0F". Each byte costs three source characters, so
    // Escaped(132) is a 396-character row holding only 132 bytes.
    std::string text;
    for (size_t i = 0; i < bytes; ++i)
        text += "$0F";
    return text;
}

TEST_F(ParserTextsTest, RowErrors)
{
    const std::string op = "OP_TEXT, 1";
    const std::string big(41, 'a');
    // The groups are: rows with no entry before them (491, 493, 497), variable fields between @
    // signs, row length, $ escapes, per-entry row limits, and entries left without a row. 37
    // characters plus W1's four places make 41, the length at which 41 plain characters are
    // refused with 616. The index each limit case is refused at shows that 2 rows fit on 43, 4 on
    // 47, 32 on 706 and 126 printer rows.
    const std::vector<ErrorCase> cases{
        {43, {"TEXT, \"x\""}, 491, 0, ""},
        {706, {"HTEXT, \"x\""}, 493, 0, ""},
        {706, {"PRNTEXT, \"x\""}, 497, 0, ""},
        {43, {op, "TEXT, \"@NOPE@\""}, 606, 1, "NOPE@"},
        {706, {"HIST_TEXT, 1", "HTEXT, \"@[Z084]@\""}, 607, 1, "[Z084]@"},
        {43, {op, "TEXT, \"@W0@\""}, 608, 1, "W0@"},
        {43, {op, "TEXT, \"@W1@@W2@@W3@@W4@@W5@\""}, 609, 1, "W5@"},
        {43, {op, "TEXT, \"@S@@W1@\""}, 609, 1, "W1@"},
        {706, {op, "TEXT, \"@W1@@W2@@W3@@W4@@W5@@W6@@W7@@W8@@W1@\""}, 610, 1, "W1@\""},
        {706, {"MSG_PRNTEXT, 1, 01", "PRNTEXT, \"@[Z084]@\""}, 611, 1, "[Z084]@"},
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"@W0@\""}, 612, 1, "W0@"},
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"@W1@@W2@@W3@@W4@@W5@@W6@@W7@@W8@@W1@\""}, 613, 1, "W1@\""},
        {43, {op, "TEXT, \"" + std::string(37, 'a') + "@W1@\""}, 614, 1, "W1@"},
        {43, {op, "TEXT, \"@W1 \""}, 615, 1, "W1 "},
        {43, {op, "TEXT, \"" + big + "\""}, 616, 1, "a\""},
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"" + std::string(133, 'a') + "\""}, 617, 1, "a\""},
        {43, {op, "TEXT, \"ab$4\""}, 618, 1, "$4"},
        {43, {op, "TEXT, \"ab$G1\""}, 618, 1, "$G1"},
        {43, {op, "TEXT, \"ab$01\""}, 619, 1, "$01"},
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"ab$00\""}, 620, 1, "$00"},
        // A printer row line is read whole; the lines after it keep their numbers.
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"" + Escaped(132) + "\"", "PRNTEXT, \"ab$00\""}, 620, 2, "$00"},
        {706, {"OP_PRNTEXT, 1", "PRNTEXT, \"" + Escaped(133) + "\""}, 617, 1, "$0F"},
        // Row limits.
        {43, Join({op}, Repeat("TEXT, \"x\"", 3)), 485, 3, "\"x\""},
        {47, Join({op}, Repeat("TEXT, \"x\"", 5)), 486, 5, "\"x\""},
        {706, Join({"MSG_TEXT, 1, INFO, 1"}, Repeat("TEXT, \"x\"", 33)), 487, 33, "\"x\""},
        {706, Join({"REC_TEXT, 1"}, Repeat("TEXT, \"x\"", 33)), 488, 33, "\"x\""},
        {706, Join({"DEF_HLP_TEXT, INFO"}, Repeat("TEXT, \"x\"", 33)), 489, 33, "\"x\""},
        {706, Join({"HIST_TEXT, 1"}, Repeat("HTEXT, \"x\"", 33)), 490, 33, "\"x\""},
        {706, Join({"OP_PRNTEXT, 1"}, Repeat("PRNTEXT, \"x\"", 127)), 495, 127, "\"x\""},
        // An entry without its first row, noticed on the next line.
        {43, {op, "END"}, 480, 1, ""},
        // Whatever the next line is: a statement tried after the text rows,
        // one tried by its first letter, a word no statement has, a line
        // that starts with a tab (the column stands after it).
        {43, {op, "NODE, 1"}, 480, 1, ""},
        {43, {op, "VAR, V, 10, ACTUAL, WORD"}, 480, 1, ""},
        {43, {op, "VARX"}, 480, 1, ""},
        {43, {op, "\tEND"}, 480, 1, "END"},
        {43, {"MSG_TEXT, 1, INFO, 1", "OP_TEXT, 2"}, 481, 1, ""},
        {43, {"REC_TEXT, 1", "END"}, 482, 1, ""},
        {43, {"DEF_HLP_TEXT, INFO", "END"}, 483, 1, ""},
        {706, {"HIST_TEXT, 1", "END"}, 484, 1, ""},
        {706, {"OP_PRNTEXT, 1", "END"}, 494, 1, ""},
    };
    // Every case gets a fresh world with W0..W8 and S, so earlier cases leave nothing behind.
    ExpectErrors(cases, [this](const ErrorCase& c) {
        Use(c.devType);
        // W0 carries no flags, and that is the variable @W0@ is refused on with 608 and 612.
        // W1..W8 keep the default PLC flags.
        AddWord("W0", 10, 0);
        // i % 10 leaves 1..8 unchanged, so W1..W8 sit on words 11..18.
        for (int i = 1; i <= 8; ++i)
            AddWord(("W" + std::to_string(i)).c_str(), static_cast<int16_t>(10 + i % 10));
        // S is an ASCII variable. With it first, @S@@W1@ is already refused at W1 on 43, while
        // four word variables pass and only W5 is refused.
        p->prj->InsVar(std::make_unique<CPrjVarAscii>("S", 19, 1, 34, 2));
        return ParseInto(*p, dir, Source(c.devType, c.statements));
    });
}

TEST_F(ParserTextsTest, StoredRowHoldsFrameCharactersAtTheSlots)
{
    struct Case {
        uint16_t devType;
        std::string frame; // frame characters 2, 3, 3, 4 of the group
    };
    // The four stored frame bytes differ per panel, and the row is compared byte for byte.
    for (const Case& c : {Case{43, "\xD6\xD2\xD2\xB7"}, Case{163, "\x02\x03\x03\x04"}}) {
        Use(c.devType);
        AddWord("W", 10);
        ASSERT_EQ(ParseInto(*p, dir, Source(c.devType, {"OP_TEXT, 1", "TEXT, \"ab@W@cd  \""})).error, 0);
        const auto* op = static_cast<const CPrjOpTxt*>(p->prj->GetOpTxtList()->FindByNum(1));
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->GetRowCount(), 1);
        const CPrjTxtRow* row = op->GetRow(1);
        ASSERT_NE(row, nullptr);
        // The @W@ field is stored as four frame bytes, matching W's four places, and the two
        // trailing blanks are dropped.
        EXPECT_EQ(row->GetText(), "ab" + c.frame + "cd") << c.devType;
        const TxtVarSlot slot = row->GetVarSlot(0);
        EXPECT_EQ(slot.var, p->Var("W"));
        // The slot records W and column 2, the 0-based position right after "ab".
        EXPECT_EQ(slot.col, 2);
    }
}

TEST_F(ParserTextsTest, EscapesAndCharacterConversion)
{
    struct Case {
        const char* name;
        uint16_t devType;
        uint16_t srcType;
        std::string quoted;
        uint16_t xerror;
        std::string stored;
    };
    // The source type can differ from the panel, and the same escape is then judged by the file's
    // type. $1A is stored from a 47 file but refused with 619 from a 43 file on the same 47 panel.
    // A raw 0x1A byte typed into the text is refused with the same 619.
    const std::vector<Case> cases{
        {"$41 is A", 43, 43, "$41B", 0, "AB"},
        {"$40 is the character @", 43, 43, "a$40b", 0, "a@b"},
        {"$24 and $22 between runs", 43, 43, "ab$24cd$22e", 0, "ab$cd\"e"},
        {"a refused byte behind a run", 47, 43, "ab\x1A", 619, ""},
        {"arrows and A5 from a 47 file", 47, 47, "$1A$1B$A5", 0, "\x1A\x1B\x9D"},
        {"arrows from a 43 file", 47, 43, "$1A", 619, ""},
        {"sign mapping of a 14 file", 118, 14, "a\\b", 0,
         "a\xA5"
         "b"},
    };
    for (const Case& c : cases) {
        Use(c.devType, c.srcType);
        const ParseOutcome out = ParseInto(*p, dir, Source(c.srcType, {"OP_TEXT, 1", "TEXT, \"" + c.quoted + "\""}));
        EXPECT_EQ(out.xerror, c.xerror) << c.name;
        // For refused cases only the xerror is checked, and the stored row only for accepted text.
        if (c.xerror != 0)
            continue;
        const auto* op = p->prj->GetOpTxtList()->FindByNum(1);
        ASSERT_NE(op, nullptr) << c.name;
        ASSERT_NE(op->GetRow(1), nullptr) << c.name;
        EXPECT_EQ(op->GetRow(1)->GetText(), c.stored) << c.name;
        // No case has a variable field, so no slots are filled.
        EXPECT_EQ(op->GetRow(1)->GetFilledCount(), 0) << c.name;
    }
}

TEST_F(ParserTextsTest, MessageBitsAreMarkedWhenTheParserGoes)
{
    // Item 10 and message items 15 and 16 are handed to Use, so the parse has message items to
    // mark.
    const SpsParBuilder sps = SpsParBuilder().Var(10).Msg(15, 0).Msg(16, 16);
    Use(43, 43, &sps);
    ASSERT_EQ(ParseInto(*p, dir,
                        Source(43, {"MSG_TEXT, 0, FAULT, 1", "TEXT, \"a\"", "MSG_TEXT, 1, WARNING, 1", "TEXT, \"b\"",
                                    "MSG_TEXT, 16, INFO, 1", "TEXT, \"c\""}))
                  .error,
              0);
    // The bit masks are read only after ParseInto has returned.
    const auto* item15 = dynamic_cast<const CDrvParMsgItem*>(p->sps->GetItems().FindItem(15));
    const auto* item16 = dynamic_cast<const CDrvParMsgItem*>(p->sps->GetItems().FindItem(16));
    ASSERT_NE(item15, nullptr);
    ASSERT_NE(item16, nullptr);
    EXPECT_EQ(item15->GetBitsA(), 0x0001);
    EXPECT_EQ(item15->GetBitsB(), 0x0003);
    EXPECT_EQ(item16->GetBitsA(), 0x0001);
    EXPECT_EQ(item16->GetBitsB(), 0x0000);
}

} // namespace

namespace {

TEST_F(ParserTextsTest, HistoryRefusalOfThe118FamilyNamesThePanel)
{
    const std::vector<std::pair<uint16_t, std::string>> cases{
        {118, "ORV 014plus"},
        {163, "ORV 163"},
        {167, "ORV 167"},
    };
    // Each of these panels refuses HIST_TEXT with 546, and the error text is resource 546
    // formatted with that panel's name.
    for (const auto& [devType, name] : cases) {
        Use(devType);
        dir.Write("P.ORV", Source(devType, {"HIST_TEXT, 1"}));
        // The answer to question 16201 is preset to false before the parser runs.
        p->ui.AnswerQuestion(16201, false);
        CParsOrvLoad parser(dir.File("P.ORV"), true, p->bundle);
        parser.ReadDescription();
        parser.Parse();
        // Finish runs before GetXError and GetErrorText are read.
        parser.Finish();
        EXPECT_EQ(parser.GetXError(), 546) << devType;
        EXPECT_EQ(parser.GetErrorText(), CheckedFormat(resErrorText(546), name)) << devType;
        // The panel name must appear in the text itself, not only match the formatted resource.
        EXPECT_NE(parser.GetErrorText().find(name), std::string::npos) << devType;
    }
}

} // namespace
