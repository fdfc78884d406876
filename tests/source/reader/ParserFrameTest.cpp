/*
 * Tests the frame of the ORV source parser: the prescan of the header model and of the parameter
 * line, the mapping from panel ids to codes, and `EmptyProjectFor`. They also cover the
 * description block, errors in the header, BEGIN and END, comma sign errors, separator lines, and
 * what `Finish` does after success, failure or cancelling. Loading goes through `CParsOrvLoad` in
 * the order `ReadDescription`, `Parse`, `Finish`, and the outcome is read from the parser or from
 * the calls the fake UI records. `ParseInto` runs the same sequence on a text written to the
 * temporary directory.
 */
#include "support/ParseRun.h"

#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FrameState.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "source/reader/OrvModels.h"
#include "source/reader/ParsOrvFile.h"
#include "support/SourceTextBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace orv;

namespace {

std::string KeywordErrorText(const char* keyword)
{
    // Expected text of a keyword error: error texts 634 and 635 from the resource table, with the
    // quoted keyword between them.
    return FormatText("%s '%s' %s", resErrorText(634), keyword, resErrorText(635));
}

std::string SignErrorText(char c)
{
    // Expected text of a sign error, built like the keyword text but with error text 633 and the
    // quoted character.
    return FormatText("%s '%c' %s", resErrorText(633), c, resErrorText(635));
}

class ParserFrameTest : public ::testing::Test {
protected:
    // Resets before building, so the previous world is gone before the new one is created.
    void Use(uint16_t devType)
    {
        p.reset();
        p = ParserWorld(devType).Build();
    }

    TempDir dir;
    // Built at construction, so tests that never call `Use` still have a device type 43 project.
    std::unique_ptr<ProjectWorld> p = ParserWorld(43).Build();
};

// --- Prescan ---------------------------------------------------------------

TEST_F(ParserFrameTest, GetModelFindsTheHeaderOutsideTheDescription)
{
    struct Case {
        const char* name;
        std::string text;
        uint16_t model;
    };
    // A header inside DESCRIPTION ... DESCRIPTIONEND is skipped, and leading tabs are passed over.
    // An "ORV724" header gives model 0, and so does text without a header; `CheckError` succeeds
    // in every case.
    const std::vector<Case> cases{
        {"header on line 1", "ORV043_PARAMETER, X\r\nBEGIN\r\nEND\r\n", 43},
        {"header after the description", "DESCRIPTION\r\nfree text\r\nDESCRIPTIONEND\r\nORV706_PARAMETER, X\r\n", 706},
        {"header inside the description is skipped",
         "DESCRIPTION\r\nORV043_PARAMETER\r\nDESCRIPTIONEND\r\nORV014_PARAMETER\r\n", 14},
        {"control characters before the header", "\t\tORV118_PARAMETER\r\n", 118},
        {"the file type 755", "ORV755_PARAMETER, X\r\n", 755},
        {"an old 724 header names no panel", "ORV724_PARAMETER, X\r\nBEGIN\r\n", 0},
        {"no header", "BEGIN\r\nEND\r\n", 0},
    };
    for (const Case& c : cases) {
        dir.Write("M.ORV", c.text);
        CParsOrvFile file(dir.File("M.ORV"), p->bundle);
        ASSERT_TRUE(file.CheckError()) << c.name;
        EXPECT_EQ(file.GetModel(), c.model) << c.name;
    }
}

TEST_F(ParserFrameTest, EmptyProjectForEmptiesTheProjectOnlyForAFoundPanel)
{
    struct Case {
        const char* name;
        std::string text;
        bool reset;
        bool cleared;
        bool pathSet;
    };
    // Only a found model combined with a reset empties the project. A reset with no model found
    // still sets the path, and without a reset the variable, message mode and old path all stay.
    const std::vector<Case> cases{
        {"found, reset", "ORV043_PARAMETER\r\n", true, true, true},
        {"not found, reset", "BEGIN\r\n", true, false, true},
        {"found, no reset", "ORV043_PARAMETER\r\n", false, false, false},
    };
    for (const Case& c : cases) {
        Use(43);
        // The variable, message mode 1 and old path are set first, so each one shows whether
        // `EmptyProjectFor` touched it.
        p->prj->InsVar(std::make_unique<CPrjVarWord>("KEEP", 10, 1, 33, 0));
        p->prj->SetMsgMode(1);
        p->prj->SetPath("OLD.ORV");
        dir.Write("M.ORV", c.text);
        CParsOrvFile file(dir.File("M.ORV"), p->bundle);
        const uint16_t model = file.GetModel();
        if (c.reset)
            file.EmptyProjectFor(model);
        EXPECT_EQ(p->Var("KEEP") == nullptr, c.cleared) << c.name;
        // A file without MSGMODE means mode 0, also after a project of mode 1.
        EXPECT_EQ(p->prj->GetMsgMode(), c.cleared ? 0 : 1) << c.name;
        EXPECT_EQ(p->prj->GetPath(), c.pathSet ? dir.File("M.ORV") : std::string("OLD.ORV")) << c.name;
    }
}

TEST(Prescan, ParameterLines)
{
    const TempDir dir;
    // The arguments appear in `rec` as devType, spsType, drvNo, db, offset and length; the tool
    // field reads "ORVPRO".
    const std::string complete = ParamLineText(43, 33, 5, 10, 20, 30);
    const std::string filler(100, '\n');
    const struct {
        const char* name;
        std::string text;
        bool found;
        ParamLine rec;
    } cases[] = {
        {"no parameter line", "BEGIN\r\nEND\r\n", false, {}},
        {"one complete line", complete + "\r\nBEGIN\r\n", true, {"ORVPRO", 43, 33, 5, 10, 20, 30}},
        {"the later complete line wins",
         complete + "\r\n" + ParamLineText(755, 8, 2, 1, 2, 3) + "\r\n",
         true,
         {"ORVPRO", 755, 8, 2, 1, 2, 3}},
        {"a line without LEN= ends the scan",
         complete + "\r\nORV047_PARAMETER, DRV=7, SPS=8, DB=9, OFFS=1\r\n" + ParamLineText(14, 1, 1) + "\r\n",
         true,
         {"ORVPRO", 43, 33, 5, 10, 20, 30}},
        {"a TEQ line after a complete one", complete + "\r\nTEQ_PARAMETER, X\r\n", false, {}},
        {"an ORVWIN line after a complete one", complete + "\r\nORVWIN_PARAMETER, DRV=1\r\n", false, {}},
        {"a complete line at line 100",
         std::string(99, '\n') + complete + "\r\n",
         true,
         {"ORVPRO", 43, 33, 5, 10, 20, 30}},
        {"a complete line at line 101", filler + complete + "\r\n", false, {}},
        {"a 300-character line",
         complete + std::string(300 - complete.size(), ' ') + "\r\n",
         true,
         {"ORVPRO", 43, 33, 5, 10, 20, 30}},
        {"keys beyond 255 characters",
         "ORV043_PARAMETER," + std::string(260, ' ') + complete.substr(16) + "\r\n",
         false,
         {}},
        {"an unknown panel id",
         "ORVXYZ_PARAMETER, DRV=1, SPS=2, DB=3, OFFS=4, LEN=5\r\n",
         true,
         {"ORVPRO", 0, 2, 1, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("P.ORV", c.text);
        ParamLine rec;
        ASSERT_EQ(PrescanParamLine(dir.File("P.ORV"), rec), c.found);
        // When nothing is found, `rec` is left unchecked.
        if (!c.found)
            continue;
        EXPECT_EQ(rec.tool, c.rec.tool);
        EXPECT_EQ(rec.devType, c.rec.devType);
        EXPECT_EQ(rec.spsType, c.rec.spsType);
        EXPECT_EQ(rec.drvNo, c.rec.drvNo);
        EXPECT_EQ(rec.db, c.rec.db);
        EXPECT_EQ(rec.offset, c.rec.offset);
        EXPECT_EQ(rec.length, c.rec.length);
    }
    ParamLine rec;
    EXPECT_FALSE(PrescanParamLine(dir.File("MISSING.ORV"), rec));
    // An installed sample is read-only; root may write anything, so the case
    // shows nothing there.
    if (geteuid() != 0) {
        dir.Write("RO.ORV", complete + "\r\n");
        ASSERT_EQ(chmod(dir.File("RO.ORV").c_str(), 0444), 0);
        EXPECT_TRUE(PrescanParamLine(dir.File("RO.ORV"), rec));
        EXPECT_EQ(rec.devType, 43);
    }
}

TEST(Prescan, PanelTypeOfId)
{
    const struct {
        const char* line;
        int32_t code;
    } cases[] = {{"ORV014_PARAMETER", 14},
                 {"ORV036", 36},
                 {"ORV043", 43},
                 {"ORV047", 47},
                 {"ORV755", 755},
                 {"ORV706", 706},
                 {"ORV724", 1724},
                 {"ORV473", 473},
                 {"ORV477", 477},
                 {"ORV753", 1753},
                 {"ORV753C", 1753},
                 {"ORV753E_PARAMETER", 1753},
                 {"ORV118", 118},
                 {"ORV163", 163},
                 {"ORV167", 167},
                 {"ORV7", 0},
                 {"TEQ043", 0},
                 {"", 0},
                 {" ORV043", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OrvModelOfId(c.line), c.code) << c.line;
}

TEST_F(ParserFrameTest, FileThatCannotBeOpenedShowsItsMessageOnce)
{
    CParsOrvFile file(dir.File("MISSING.ORV"), p->bundle);
    // The first check fails and shows one box (15105). The second check answers true and shows no
    // further box.
    EXPECT_FALSE(file.CheckError());
    EXPECT_TRUE(file.CheckError());
    const auto boxes = p->ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 15105);
}

TEST_F(ParserFrameTest, ReadOnlySourceFileIsRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    dir.Write("RO.ORV", ProjectSource(43, {}));
    ASSERT_EQ(chmod(dir.File("RO.ORV").c_str(), 0444), 0);
    CParsOrvFile file(dir.File("RO.ORV"), p->bundle);
    EXPECT_TRUE(file.CheckError());
    EXPECT_EQ(file.GetModel(), 43);
    // A loader opened on a read-only file also reaches `StateDone` without error.
    CParsOrvLoad parser(dir.File("RO.ORV"), true, p->bundle);
    parser.ReadDescription();
    parser.Parse();
    EXPECT_FALSE(parser.HasError());
    EXPECT_EQ(parser.GetState(), CParsOrv::StateDone);
}

// --- Description -----------------------------------------------------------

TEST_F(ParserFrameTest, DescriptionBlockIsReadWithItsLineBreaks)
{
    const std::string longLine(100, 'a');
    const std::string text = SourceTextBuilder()
                                 .Lines({"DESCRIPTION", "Line one", longLine, "DESCRIPTIONEND"})
                                 .Header(43)
                                 .Begin()
                                 .End()
                                 .Build();
    const ParseOutcome out = ParseInto(*p, dir, text);
    EXPECT_EQ(out.error, 0);
    // The 100-character line is stored as 77 plus 23 characters. Each stored line ends in CR LF,
    // including the last one.
    EXPECT_EQ(p->prj->GetDescr(), "Line one\r\n" + std::string(77, 'a') + "\r\n" + std::string(23, 'a') + "\r\n");
}

TEST_F(ParserFrameTest, LongDescriptionIsReadWhole)
{
    SourceTextBuilder b;
    b.Line("DESCRIPTION");
    std::string expected;
    // `i % 26` wraps the letters back to 'A' after 'Z'. Thirty lines of 40 characters plus CR LF
    // come to 30 * 42 = 1260.
    for (int i = 0; i < 30; ++i) {
        const std::string line(40, static_cast<char>('A' + i % 26));
        b.Line(line);
        expected += line + "\r\n";
    }
    ASSERT_EQ(expected.size(), 1260u);
    const ParseOutcome out = ParseInto(*p, dir, b.Line("DESCRIPTIONEND").Header(43).Begin().End().Build());
    EXPECT_EQ(out.error, 0);
    EXPECT_EQ(p->prj->GetDescr(), expected);
}

TEST_F(ParserFrameTest, FileEndingInsideTheDescriptionIsAKeywordError)
{
    const ParseOutcome out = ParseInto(*p, dir, SourceTextBuilder().Lines({"DESCRIPTION", "text"}).Build());
    EXPECT_EQ(out.error, CParsOrv::ErrSyntax);
    EXPECT_EQ(out.errorText, KeywordErrorText("DESCRIPTIONEND"));
    EXPECT_EQ(out.line, 3);
}

TEST_F(ParserFrameTest, WithoutDescriptionTheParseStartsAtLineOne)
{
    // The statement error is reported on the file's own line 3.
    const ParseOutcome out = ParseInto(*p, dir, ProjectSource(43, {"NONSENSE"}));
    EXPECT_EQ(out.xerror, 436);
    EXPECT_EQ(out.line, 3);
    EXPECT_EQ(out.column, 1);
    EXPECT_EQ(p->prj->GetDescr(), "");
}

// --- Header, BEGIN, END ------------------------------------------------------

TEST_F(ParserFrameTest, HeaderBeginAndEndErrors)
{
    struct Case {
        const char* name;
        uint16_t devType;
        std::string text;
        uint16_t error;
        uint16_t xerror;
        std::string errorText;
        uint16_t line;
        uint16_t column;
    };
    // A type 163 source loads on a 43 project without error. A missing header gives a different
    // xerror on 43, 755 and 706. Without END, the position is column 0 after a final CR LF, and
    // otherwise the length of the last line, 24 for the VAR statement. "VAR, A" is reported at its
    // last character, column 6.
    const std::vector<Case> cases{
        {"a 163 file on a 43 project", 43, ProjectSource(163, {}), 0, 0, "", 0, 0},
        {"no header on 43", 43, SourceTextBuilder().Lines({"BEGIN", "END"}).Build(), 16, 426, "", 1, 1},
        {"no header on 47.2", 755, SourceTextBuilder().Lines({"BEGIN", "END"}).Build(), 16, 428, "", 1, 1},
        {"no header on 706", 706, SourceTextBuilder().Lines({"BEGIN", "END"}).Build(), 16, 429, "", 1, 1},
        {"missing BEGIN", 43, SourceTextBuilder().Header(43).Line("END").Build(), 15, 0, KeywordErrorText("BEGIN"), 2,
         1},
        {"lower-case statement", 43, ProjectSource(43, {"end"}), 16, 436, "", 3, 1},
        {"missing END, final CR LF", 43, SourceTextBuilder().Header(43).Begin().Build(), 16, 436, "", 3, 0},
        {"missing END, no final line end", 43,
         SourceTextBuilder().Header(43).Begin().Line("VAR, X, 10, ACTUAL, WORD").NoFinalLineEnd().Build(), 16, 436, "",
         3, 24},
        {"missing field at the end of a line", 43, ProjectSource(43, {"VAR, A"}), 15, 0, SignErrorText(','), 3, 6},
    };
    for (const Case& c : cases) {
        Use(c.devType);
        const ParseOutcome out = ParseInto(*p, dir, c.text);
        EXPECT_EQ(out.error, c.error) << c.name;
        EXPECT_EQ(out.xerror, c.xerror) << c.name;
        // The error text is compared only for syntax errors, and the position only when there is
        // an error.
        if (c.error == CParsOrv::ErrSyntax) {
            EXPECT_EQ(out.errorText, c.errorText) << c.name;
        }
        if (c.error != 0) {
            EXPECT_EQ(out.line, c.line) << c.name;
            EXPECT_EQ(out.column, c.column) << c.name;
        }
    }
}

// A comma left out before a number or keyword field is the comma's sign
// error, where the field stands after its blanks and tabs; at the end of the
// line, at the line's last character.
TEST_F(ParserFrameTest, AMissingCommaBeforeAFieldIsASignErrorAtTheField)
{
    struct Case {
        std::string statement;
        std::string anchor; // empty: the line's last character
    };
    // A valid prefix up to the type field, so each case below breaks exactly one comma.
    const std::string x = "VAR, X, 10, ACTUAL, ";
    const std::vector<Case> cases{
        {"VAR, X 10, ACTUAL, WORD", "10, ACTUAL"},
        {x + "BIT 3", "3"},
        {x + "BIN-1, 2 0, 0, 9, 0, 9", "0, 0, 9, 0, 9"},
        {x + "BIN-1, 2, 0, 0, 9, 0 \t 9", "9"},
        {x + "BCD-1, 2, 0 99", "99"},
        {x + "BIN-1, 2, 0, 0, 9, 0", ""},
        {"VAR, X, 10 ACTUAL, WORD", "ACTUAL"},
        {"VAR, X, 10, ACTUAL\tWORD", "WORD"},
        {"MSG_TEXT 1, INFO, 1", "1, INFO"},
        {"MSG_TEXT, 1 INFO, 1", "INFO"},
        {"MSG_TEXT, 1, INFO 1", "1"},
        {"OP_TEXT", ""},
    };
    for (const Case& c : cases) {
        Use(43);
        const ParseOutcome out = ParseInto(*p, dir, ProjectSource(43, {c.statement}));
        EXPECT_EQ(out.error, CParsOrv::ErrSyntax) << c.statement;
        EXPECT_EQ(out.errorText, SignErrorText(',')) << c.statement;
        EXPECT_EQ(out.line, 3) << c.statement;
        const auto last = static_cast<uint16_t>(c.statement.size());
        // For example, "OP_TEXT" has nothing after the keyword, so its error is at column 7, the
        // statement's length.
        EXPECT_EQ(out.column, c.anchor.empty() ? last : ColumnOf(c.statement, c.anchor)) << c.statement;
    }
}

TEST_F(ParserFrameTest, SeparatorLinesAreSkippedEverywhere)
{
    // With LF line ends, the underscore lines, the empty line and the blank-led lines are all
    // skipped. The indented VAR line therefore creates no X, and the text after END is not read.
    const std::string text = SourceTextBuilder()
                                 .Lines({"____________", "ORV043_PARAMETER, X", "", " comment", "BEGIN", "_____",
                                         " VAR, X, 10, ACTUAL, WORD", "END", "anything after END"})
                                 .Ends(SourceTextBuilder::LineEnd::Lf)
                                 .Build();
    const ParseOutcome out = ParseInto(*p, dir, text);
    EXPECT_EQ(out.error, 0);
    EXPECT_EQ(p->Var("X"), nullptr);
}

// --- Finish ------------------------------------------------------------------

TEST_F(ParserFrameTest, FinishWithoutErrorMarksOnlyAnAppendAsModified)
{
    // A load leaves the modification count at 0, while an append (`load` false) makes it non-zero;
    // neither path makes any UI call.
    for (const bool load : {true, false}) {
        Use(43);
        p->prj->SetModCount(0);
        dir.Write("P.ORV", ProjectSource(43, {"VAR, X, 10, ACTUAL, WORD"}));
        CParsOrvLoad parser(dir.File("P.ORV"), load, p->bundle);
        parser.ReadDescription();
        parser.Parse();
        EXPECT_TRUE(parser.Finish());
        EXPECT_EQ(p->prj->GetModCount() != 0, !load) << load;
        EXPECT_NE(p->Var("X"), nullptr);
        EXPECT_TRUE(p->ui.Calls().empty());
    }
}

TEST_F(ParserFrameTest, FinishOfAnUnopenedFileShowsItsMessageAndAnswersFalse)
{
    CParsOrvLoad parser(dir.File("MISSING.ORV"), true, p->bundle);
    parser.ReadDescription();
    parser.Parse();
    // `Finish` answers false for a file it could not open, yet `HasError` stays false, and the
    // open message is shown once.
    EXPECT_FALSE(parser.Finish());
    EXPECT_FALSE(parser.HasError());
    const auto boxes = p->ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 15105);
}

TEST_F(ParserFrameTest, FinishAfterAnErrorEmptiesTheProjectAndOffersTheEditor)
{
    struct Case {
        const char* name;
        std::string statement;
        uint16_t error;
        uint16_t column;
        bool yes;
        bool load = true;
    };
    const std::vector<Case> cases{
        {"xerror, Yes", "VAR, X, 10, ACTUAL, WORD\r\nOOPS", 16, 1, true},
        {"xerror, No", "VAR, X, 10, ACTUAL, WORD\r\nOOPS", 16, 1, false},
        {"sign error, Yes", "VAR, X, 10, ACTUAL, WORD\r\nVAR, Y", 15, 6, true},
        {"sign error in an append, Yes", "VAR, X, 10, ACTUAL, WORD\r\nVAR, Y", 15, 6, true, false},
    };
    for (const Case& c : cases) {
        Use(43);
        // The editor offered is the source editor of the file read.
        CFrameState frame;
        // Registers `frame` for this scope, so the edit mode and the path set by `Finish` can be
        // read from it afterwards.
        ScopedMainFrame frameReg{frame};
        const std::string text = ProjectSource(43, {c.statement});
        dir.Write("P.ORV", text);
        // The answer for question 16201 must be given before `Finish` asks it.
        p->ui.AnswerQuestion(16201, c.yes);
        {
            CParsOrvLoad parser(dir.File("P.ORV"), c.load, p->bundle);
            parser.ReadDescription();
            parser.Parse();
            EXPECT_EQ(parser.GetError(), c.error) << c.name;
            // X exists after `Parse` and is gone once the parser's scope ends, so a failed load
            // leaves no variable behind.
            EXPECT_NE(p->Var("X"), nullptr) << c.name;
            EXPECT_TRUE(parser.Finish()) << c.name;
            EXPECT_TRUE(parser.HasError()) << c.name;
            if (c.error == CParsOrv::ErrXError) {
                EXPECT_EQ(parser.GetErrorText(), resErrorText(436)) << c.name;
            }
        }
        EXPECT_EQ(p->Var("X"), nullptr) << c.name;
        const auto questions = p->ui.CallsOf(UiCall::Kind::Question);
        ASSERT_EQ(questions.size(), 1u) << c.name;
        EXPECT_EQ(questions[0].text, FormatText("Syntaxfehler Zeile %d Zeichen %d\neditieren ?", 4, c.column));
        const auto loads = p->ui.CallsOf(UiCall::Kind::LoadSource);
        EXPECT_EQ(frame.IsSourceEditMode(), c.yes) << c.name;
        if (c.yes) {
            ASSERT_EQ(loads.size(), 1u) << c.name;
            // The editor holds lines, their CR LF ends as plain line ends.
            std::string lines = text;
            // The editor receives the text without CR characters, opened at the error's line and
            // column, and is marked as appended for a failed append.
            std::erase(lines, '\r');
            EXPECT_EQ(loads[0].text, lines) << c.name;
            EXPECT_EQ(loads[0].line, 4) << c.name;
            EXPECT_EQ(loads[0].column, c.column) << c.name;
            EXPECT_EQ(frame.GetSrcEditPath(), dir.File("P.ORV")) << c.name;
            EXPECT_EQ(frame.IsSrcEditAppended(), !c.load) << c.name;
        } else {
            EXPECT_TRUE(loads.empty()) << c.name;
        }
    }
}

TEST_F(ParserFrameTest, CancellingAtLineFortyEndsWithError45AndNoMessage)
{
    SourceTextBuilder b;
    b.Header(43).Begin().Line("VAR, X, 10, ACTUAL, WORD");
    for (int i = 0; i < 60; ++i)
        b.Line("_");
    dir.Write("P.ORV", b.End().Build());
    std::vector<int> polled;
    // The callback receives the current line number and cancels by returning true.
    CParsOrvLoad parser(dir.File("P.ORV"), true, p->bundle, [&](int line) {
        polled.push_back(line);
        return line == 40;
    });
    parser.ReadDescription();
    parser.Parse();
    EXPECT_EQ(parser.GetError(), CParsOrv::ErrCancelled);
    EXPECT_EQ(parser.GetLineNo(), 40);
    EXPECT_EQ(polled, (std::vector<int>{20, 40}));
    EXPECT_EQ(p->Var("X"), nullptr);
    EXPECT_TRUE(parser.Finish());
    EXPECT_FALSE(parser.HasError());
    EXPECT_TRUE(p->ui.Calls().empty());
}

TEST_F(ParserFrameTest, ConversionNoticesOnlyWithoutError)
{
    struct Case {
        const char* name;
        uint16_t devType;
        uint16_t srcType;
        std::vector<std::string> rows;
        bool fail;
        int notice;
    };
    const std::string longRow = "TEXT, \"Temperature of the oven\"";
    // Converted user characters are noted by the character statements.
    const std::vector<Case> cases{
        {"split", 14, 43, {longRow}, false, 15610},
        {"joined", 43, 14, {"TEXT, \"Start\"", "TEXT, \"Stop\""}, false, 15611},
        {"characters", 43, 43, {"TEXT, \"x\""}, false, 15609},
        {"split, then an error", 14, 43, {longRow, "OOPS"}, true, 0},
    };
    for (const Case& c : cases) {
        p.reset();
        p = ParserWorld(c.devType).Src(c.srcType).Build();
        SourceTextBuilder b;
        b.Header(c.srcType).Begin().Line("OP_TEXT, 1");
        for (const auto& row : c.rows)
            b.Line(row);
        dir.Write("P.ORV", b.End().Build());
        if (c.fail)
            p->ui.AnswerQuestion(16201, false);
        CParsOrvLoad parser(dir.File("P.ORV"), true, p->bundle);
        parser.ReadDescription();
        parser.Parse();
        EXPECT_EQ(parser.HasError(), c.fail) << c.name;
        if (c.notice == 15609 || c.fail)
            parser.NoteCharsConverted();
        parser.Finish();
        const auto boxes = p->ui.CallsOf(UiCall::Kind::Box);
        if (c.notice == 0) {
            EXPECT_TRUE(boxes.empty()) << c.name;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0].id, c.notice) << c.name;
        }
    }
}

} // namespace
