/*
 * Tests of the display text editor CDspEdit. They cover loading text rows into a grid, caret keys
 * and paging, typing in overwrite and insert mode, dropping and dragging variables and characters,
 * row copies, context menus and the project's modified mark. Most tests drive a DspKit, which
 * holds the editor, a recording host, an operator text op, a recipe text rcp and the project
 * variables. The frame suite binds the editor through a CDspFrameHost to NavKit's frame core, so
 * that commands reach real navigators, lists and dialogs. Caret rows and columns are 1-based,
 * while variable slot columns are 0-based.
 */
#include "workspace/views/DspKit.h"
#include "workspace/views/NavKit.h"

#include "model/core/FrameState.h"
#include "model/project/CharSet.h"
#include "model/project/NumList.h"
#include "model/project/PrjVar.h"
#include "model/project/TxtRow.h"
#include "workspace/views/DspFrameHost.h"
#include "workspace/views/ObjNav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace orv {

namespace {

// The messages the editor is expected to log or show when it refuses a drop, a drag or a second
// ASCII variable in a row.
const std::string kMsgNoDrop = "Variable kann hier nicht gedropped werden.";
const std::string kMsgOverVar = "Variable kann nicht \xFC"
                                "ber andere Variable geschoben werden";
const std::string kMsgOneAscii = "Nur 1 ASCII-Variable pro Zeile erlaubt";

// Thin wrappers over DspKit. F(width) is the kit's placeholder for a variable of that width.
class workspace_dsp_edit : public ::testing::Test {
protected:
    std::string F(int width) const { return kit.F(width); }
    // Operator row 1 as loaded is twenty columns wide. It holds width-3 Tmp at columns 5 to 7, a
    // width-6 variable at 13 to 18, and a width-1 variable at 20.
    std::string OpRow1() const { return "AB  " + F(3) + "CD   " + F(6) + " " + F(1); }
    void Caret(int row, int col) { kit.Caret(row, col); }
    void Type(const std::string& text) { kit.Type(text); }
    void Click(int row, int col) { kit.Click(row, col); }
    void MoveTo(int row, int col) { kit.MoveTo(row, col); }
    void DropVar(const char* name, int row, int col) { kit.DropVar(name, row, col); }
    std::vector<std::string> Boxes() const { return kit.fx.ui.TextsOf(UiCall::Kind::Box); }

    DspKit kit;
};

// Loaded rows are padded with blanks: OpRow1's 20 characters plus 20 blanks make 40. A row past
// the count reads empty. On save, the blank row 4 is dropped, making the count 3, and row 3 loses
// its trailing blanks. Row 2 stays, empty, because a row follows it.
TEST_F(workspace_dsp_edit, RowsAreLoadedPaddedAndSavedWithoutTrailingBlankRows)
{
    kit.Show(kit.op, 2, 4);
    EXPECT_EQ(4, kit.op->GetRowCount());
    ASSERT_NE(nullptr, kit.op->GetRow(4));
    EXPECT_EQ(kit.op->GetRow(1), kit.edit.RowObject(1));
    EXPECT_EQ(OpRow1() + std::string(20, ' '), kit.edit.RowText(1));
    EXPECT_EQ(std::string(40, ' '), kit.edit.RowText(4));
    EXPECT_EQ("", kit.edit.RowText(5));

    Caret(3, 2);
    Type("x");
    kit.edit.SavTxtRows();
    EXPECT_EQ(3, kit.op->GetRowCount());
    EXPECT_EQ(" x", kit.op->GetRow(3)->GetText());
    EXPECT_EQ("", kit.op->GetRow(2)->GetText());
    EXPECT_EQ(OpRow1(), kit.op->GetRow(1)->GetText());
    // The widths every variable may take follow the rows as saved.
    EXPECT_EQ(kit.Var("Tmp")->GetWidth() + 0, 3);
    EXPECT_GE(kit.Var("Tmp")->GetMaxWidth(), 3);

    // A text of only blank rows saves down to zero rows.
    CPrjOpTxt blank{9};
    blank.SetRowCount(2);
    kit.Show(&blank, 2, 4);
    kit.edit.SavTxtRows();
    EXPECT_EQ(0, blank.GetRowCount());
    kit.edit.Unload();
}

TEST_F(workspace_dsp_edit, KeysMoveTheCaretPageAndDelete)
{
    struct Case {
        const char* name;
        bool recipe;
        int page;
        int row;
        int col;
        const char* typed;
        std::vector<DspKey> keys;
        int wantPage;
        int wantRow;
        int wantCol;
        int checkRow; // absolute row whose text is checked, 0 none
        std::string wantText;
    };
    const std::string row1 = "AB  " + F(3) + "CD   " + F(6) + " " + F(1);
    // Page 2, row 1 is absolute row 5 with four rows to a page. Typing "XY" leaves the caret at
    // column 3, and Backspace then leaves "X" with the caret at 2.
    const Case cases[] = {
        {"Right jumps over a variable", false, 1, 1, 4, "", {DspKey::Right}, 1, 1, 8, 0, ""},
        {"Left jumps over it back", false, 1, 1, 8, "", {DspKey::Left}, 1, 1, 4, 0, ""},
        {"Right before a variable in the last column stays", false, 1, 1, 19, "", {DspKey::Right}, 1, 1, 19, 0, ""},
        {"Down on an operator text's last row", false, 1, 4, 3, "", {DspKey::Down}, 1, 4, 3, 0, ""},
        {"Down on the last row of the last page", true, 8, 4, 3, "", {DspKey::Down}, 8, 4, 3, 0, ""},
        {"Down on the last row of page 1", true, 1, 4, 3, "", {DspKey::Down}, 2, 1, 1, 0, ""},
        {"Up at row 1 of page 2", true, 2, 1, 5, "", {DspKey::Up}, 1, 1, 1, 0, ""},
        {"Backspace at column 1", false, 1, 1, 1, "", {DspKey::Backspace}, 1, 1, 1, 1, row1},
        {"Backspace on page 2", true, 2, 1, 1, "XY", {DspKey::Backspace}, 2, 1, 2, 5, "X"},
        {"End and Home", false, 1, 2, 3, "", {DspKey::End}, 1, 2, 20, 0, ""},
        {"Home", false, 1, 2, 9, "", {DspKey::Home}, 1, 2, 1, 0, ""},
        {"Enter", false, 1, 2, 9, "", {DspKey::Enter}, 1, 3, 1, 0, ""},
        {"Esc keeps the column", false, 1, 2, 9, "", {DspKey::Esc}, 1, 0, 9, 0, ""},
        {"Delete takes the variable at the caret",
         false,
         1,
         1,
         6,
         "",
         {DspKey::Delete},
         1,
         1,
         6,
         1,
         "AB  CD   " + F(6) + " " + F(1)},
        {"Delete takes a character",
         false,
         1,
         1,
         1,
         "",
         {DspKey::Delete},
         1,
         1,
         1,
         1,
         "B  " + F(3) + "CD   " + F(6) + " " + F(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recipe)
            kit.Show(kit.rcp, 6, 32);
        else
            kit.Show(kit.op, 2, 4);
        kit.edit.SetPage(c.page);
        Caret(c.row, 1);
        // Stepping Right from column 1 goes 4 and then 8, jumping over Tmp, so it could never stop
        // on column 6. A click is used to land there instead.
        if (c.name == std::string("Delete takes the variable at the caret")) {
            Click(c.row, c.col);
            kit.edit.OnLButtonUp();
        } else {
            while (kit.edit.CaretCol() < c.col)
                kit.edit.OnKey(DspKey::Right, false);
        }
        ASSERT_EQ(c.col, kit.edit.CaretCol());
        Type(c.typed);
        for (DspKey key : c.keys)
            kit.edit.OnKey(key, false);
        EXPECT_EQ(c.wantPage, kit.edit.Page());
        EXPECT_EQ(c.wantRow, kit.edit.CaretRow());
        EXPECT_EQ(c.wantCol, kit.edit.CaretCol());
        if (c.checkRow > 0) {
            EXPECT_EQ(c.wantText, kit.Row(c.checkRow));
        }
        // The Delete cases change row 1, so each case restores it and unloads, giving the next
        // case the same text.
        kit.edit.Unload();
        kit.op->GetRow(1)->SetText(row1);
    }
}

// A character chosen in the list view lands at the caret, but in overwrite
// mode never on a variable's placeholder, as a typed one does not.
TEST_F(workspace_dsp_edit, ChosenCharacterNeverOverwritesAVariable)
{
    // The click lands on Tmp at column 6, so 'A' is refused and the caret stays. At column 1, 'x'
    // overwrites the 'A' of "AB".
    kit.Show(kit.op, 2, 4);
    Caret(1, 1);
    Click(1, 6);
    kit.edit.OnLButtonUp();
    ASSERT_EQ(6, kit.edit.CaretCol());
    kit.edit.InsChrAtCaret('A');
    EXPECT_EQ(OpRow1(), kit.Row(1));
    EXPECT_EQ(6, kit.edit.CaretCol());
    Caret(1, 1);
    kit.edit.InsChrAtCaret('x');
    EXPECT_EQ("xB  " + F(3) + "CD   " + F(6) + " " + F(1), kit.Row(1));
}

TEST_F(workspace_dsp_edit, TypedCharactersByModeAndCode)
{
    kit.Show(kit.op, 2, 4);
    // Overwrite at the last column replaces it and the caret stays.
    Caret(2, 1);
    // End goes to column 20, the last column. The Z replaces that cell and the caret stays at 20.
    kit.edit.OnKey(DspKey::End, false);
    Type("Z");
    EXPECT_EQ(std::string(19, ' ') + "Z", kit.Row(2));
    EXPECT_EQ(20, kit.edit.CaretCol());

    // Insert mode on a full row.
    Caret(3, 1);
    // Row 3 is filled to all twenty columns, so an insert at column 5 would push a character off
    // the end. It is refused and logged, leaving the row unchanged.
    Type("abcdefghijklmnopqrst");
    kit.fx.frame.SetInsertMode(true);
    kit.edit.CaretHome();
    Caret(3, 5);
    Type("!");
    EXPECT_TRUE(kit.Logged("Kein Platz mehr zum Einf\xFCgen. Col=5"));
    EXPECT_EQ("abcdefghijklmnopqrst", kit.Row(3));
    kit.fx.frame.SetInsertMode(false);

    // What code page 437 cannot hold, and what the panel refuses.
    Caret(4, 1);
    // Code 8364 arrives with no one-byte code, and 127 arrives with one. Both are logged as
    // illegal, the 0x0A is not written either, and row 4 stays empty with the caret at 1.
    kit.edit.OnChar(0x20AC, std::nullopt);
    kit.edit.OnChar(0x7F, 0x7F);
    kit.edit.OnChar(0x0A, 0x0A);
    EXPECT_TRUE(kit.Logged("illegal character for this console. code=8364"));
    EXPECT_TRUE(kit.Logged("illegal character for this console. code=127"));
    EXPECT_EQ("", kit.Row(4));
    EXPECT_EQ(1, kit.edit.CaretCol());

    // Ctrl+F3 puts user character 10, except on the 706 set.
    kit.edit.OnKey(DspKey::F3, true);
    EXPECT_EQ("\x0A", kit.Row(4));
    // On the 706 record, Ctrl+F3 only logs the key. Cell 1 still holds the 0x0A put there before,
    // and the caret does not move.
    kit.host.dev = Dsp706Record();
    kit.fx.startSel.dspWidth = 40;
    kit.edit.CaretHome();
    kit.edit.OnKey(DspKey::F3, true);
    EXPECT_EQ("\x0A", kit.Row(4).substr(0, 1));
    EXPECT_EQ(1, kit.edit.CaretCol());
    EXPECT_TRUE(kit.Logged("Strg-key pressed"));
}

TEST_F(workspace_dsp_edit, DroppedVariablesMustFitAndMustNotLandOnAnother)
{
    kit.Show(kit.op, 2, 4);
    // Pos is six wide. Dropped at column 16 it would end at 21, past column 20, so it is refused.
    // At 15 it ends at 20 and fits, and slot column 14 is the 0-based form of 15.
    DropVar("Pos", 2, 16);
    EXPECT_TRUE(kit.Logged(kMsgNoDrop));
    EXPECT_EQ("", kit.Row(2));
    DropVar("Pos", 2, 15);
    EXPECT_EQ(std::string(14, ' ') + F(6), kit.Row(2));
    EXPECT_EQ(kit.Var("Pos"), kit.op->GetRow(2)->GetVarSlot(0).var);
    EXPECT_EQ(14, kit.op->GetRow(2)->GetVarSlot(0).col);

    kit.fx.ui.ClearCalls();
    // Dropping Lvl onto Tmp at column 6 logs the refusal exactly once and leaves row 1 unchanged.
    DropVar("Lvl", 1, 6);
    const std::vector<std::string> logs = kit.Logs();
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), kMsgNoDrop));
    EXPECT_EQ(OpRow1(), kit.Row(1));

    // A refusal of the row rules shows its message, then the trace.
    kit.fx.ui.ClearCalls();
    // The second drop is refused by the row rules. The next UI call after the box is the trace
    // naming the failed VarIns, and row 3 keeps its Name.
    DropVar("Name", 3, 1);
    DropVar("Name", 1, 10);
    EXPECT_EQ(std::vector<std::string>{kMsgOneAscii}, Boxes());
    const auto& calls = kit.fx.ui.Calls();
    const auto box =
        std::find_if(calls.begin(), calls.end(), [](const UiCall& c) { return c.kind == UiCall::Kind::Box; });
    ASSERT_NE(box, calls.end());
    ASSERT_NE(box + 1, calls.end());
    EXPECT_EQ("CViewDc::DrpVar called CPrjTxtLin::VarIns which failed.", (box + 1)->text);
    EXPECT_EQ(F(5), kit.Row(3));
}

TEST_F(workspace_dsp_edit, DragsMoveAColumnAtATimeAndStopAtAnotherVariable)
{
    kit.Show(kit.op, 2, 4);
    // A character beside Pos travels round it as it moves three columns.
    Caret(1, 12);
    Type("X");
    Click(1, 18);
    ASSERT_TRUE(kit.edit.IsDragging());
    EXPECT_EQ(std::vector<const CPrjVar*>{kit.Var("Pos")}, kit.host.reported);
    MoveTo(1, 15);
    EXPECT_EQ("AB  " + F(3) + "CD" + F(6) + "  X " + F(1), kit.Row(1));
    EXPECT_EQ(15, kit.edit.CaretCol());
    kit.edit.OnLButtonUp();
    EXPECT_FALSE(kit.edit.IsDragging());

    // The first step onto another variable is refused: nothing changes.
    DropVar("Tmp", 2, 1);
    DropVar("Lvl", 2, 4);
    const std::string row2 = kit.Row(2);
    kit.fx.ui.ClearCalls();
    Click(2, 1);
    MoveTo(2, 2);
    EXPECT_EQ(std::vector<std::string>{kMsgOverVar}, Boxes());
    EXPECT_FALSE(kit.edit.IsDragging());
    EXPECT_EQ(row2, kit.Row(2));
    EXPECT_EQ(0, kit.op->GetRow(2)->GetVarSlot(0).col);
}

TEST_F(workspace_dsp_edit, ARecipeVariableDraggedToAnotherRowKeepsItsValue)
{
    // In the recipe text, Set at row 1 column 3 is dragged down a row. The drag ends, "S=" stays
    // behind, and the value list still holds one entry, for Set, with value 77.
    kit.Show(kit.rcp, 6, 32);
    Click(1, 3);
    ASSERT_TRUE(kit.edit.IsDragging());
    MoveTo(2, 3);
    EXPECT_FALSE(kit.edit.IsDragging());
    EXPECT_EQ("S=", kit.Row(1));
    EXPECT_EQ("  " + F(3), kit.Row(2));
    ASSERT_EQ(1, kit.rcp->GetValList().GetCount());
    EXPECT_EQ(kit.Var("Set"), kit.rcp->GetValList().GetAt(0)->GetVar());
    EXPECT_EQ(77u, kit.rcp->GetValList().GetAt(0)->GetValue());
    EXPECT_EQ(2, kit.edit.CaretRow());
}

TEST_F(workspace_dsp_edit, DroppedCharactersLandOnlyInFreeCells)
{
    kit.Show(kit.op, 2, 4);
    const uint16_t before = kit.ModCount();
    // A point at the origin and one on a variable leave both the row and the modification count
    // unchanged. Only the free cell at row 2, column 3 takes the Q.
    kit.edit.DrpChr(kit.Geo(), 'Q', 0, 0);
    const DspPoint onVar = kit.CellPoint(1, 6);
    kit.edit.DrpChr(kit.Geo(), 'Q', onVar.x, onVar.y);
    EXPECT_EQ(OpRow1(), kit.Row(1));
    EXPECT_EQ(before, kit.ModCount());
    const DspPoint free = kit.CellPoint(2, 3);
    kit.edit.DrpChr(kit.Geo(), 'Q', free.x, free.y);
    EXPECT_EQ("  Q", kit.Row(2));
    EXPECT_NE(before, kit.ModCount());
}

TEST_F(workspace_dsp_edit, RowsBelongToTheTextTheyCameFrom)
{
    kit.Show(kit.op, 2, 4);
    Caret(2, 1);
    Type("typed");
    // The navigator was replaced by one without a text before the flush.
    kit.host.text = nullptr;
    kit.host.listType = 6;
    kit.edit.SavTxtRows();
    EXPECT_EQ("typed", kit.op->GetRow(2)->GetText());

    // A text freed after the editor let go of it is never touched again.
    auto gone = std::make_unique<CPrjOpTxt>(5);
    kit.Show(gone.get(), 2, 4);
    Caret(1, 3);
    kit.edit.Unload();
    gone.reset();
    kit.edit.OnKey(DspKey::Delete, false);
    kit.edit.OnKey(DspKey::Backspace, false);
    kit.edit.InsChrAtCaret('A');
    kit.edit.SavTxtRows();
    EXPECT_EQ("", kit.edit.RowText(1));

    // Without a caret row the commands do nothing.
    kit.Show(kit.op, 2, 4);
    Caret(1, 3);
    // Esc clears the caret row, so the Delete, Backspace and insert that follow leave row 1 as
    // loaded.
    kit.edit.OnKey(DspKey::Esc, false);
    kit.edit.OnKey(DspKey::Delete, false);
    kit.edit.OnKey(DspKey::Backspace, false);
    kit.edit.InsChrAtCaret('A');
    EXPECT_EQ(OpRow1(), kit.Row(1));

    // A click on the display's left edge, which rounds to column 0.
    const CDspGeometry geo = kit.Geo();
    // A click at the left edge rounds to column 0 and is taken as column 1.
    kit.edit.OnLButtonDown(geo, static_cast<int>(geo.OrgX()), kit.CellPoint(2, 1).y);
    EXPECT_EQ(2, kit.edit.CaretRow());
    EXPECT_EQ(1, kit.edit.CaretCol());
}

// Each case gets a fresh kit with the modified mark cleared. A case modifies exactly when the
// count is non-zero afterwards.
TEST(workspace_dsp_edit_marks, EveryChangeMarksTheProjectAndNoRefusalDoes)
{
    struct Case {
        const char* name;
        std::function<void(DspKit&)> act;
        bool modifies;
    };
    const Case cases[] = {
        {"typed character",
         [](DspKit& k) {
             k.Caret(2, 1);
             k.Type("a");
         },
         true},
        {"refused character",
         [](DspKit& k) {
             k.Click(1, 6);
             k.edit.OnLButtonUp();
             k.Type("a");
         },
         false},
        {"Delete",
         [](DspKit& k) {
             k.Caret(1, 1);
             k.edit.OnKey(DspKey::Delete, false);
         },
         true},
        {"Delete without a caret", [](DspKit& k) { k.edit.OnKey(DspKey::Delete, false); }, false},
        {"Backspace",
         [](DspKit& k) {
             k.Caret(1, 2);
             k.edit.OnKey(DspKey::Backspace, false);
         },
         true},
        {"Backspace at column 1",
         [](DspKit& k) {
             k.Caret(1, 1);
             k.edit.OnKey(DspKey::Backspace, false);
         },
         false},
        {"dropped variable", [](DspKit& k) { k.DropVar("Tmp", 3, 1); }, true},
        {"refused variable", [](DspKit& k) { k.DropVar("Pos", 3, 16); }, false},
        {"dropped character", [](DspKit& k) { k.DropChr('c', 3, 3); }, true},
        {"character onto a variable", [](DspKit& k) { k.DropChr('c', 1, 5); }, false},
        {"drag step",
         [](DspKit& k) {
             k.Click(1, 5);
             k.MoveTo(1, 6);
         },
         true},
        {"refused drag step",
         [](DspKit& k) {
             k.DropVar("Tmp", 2, 1);
             k.DropVar("Lvl", 2, 4);
             // The mark is cleared after the two setup drops so that only the drag step is
             // counted.
             k.Prj().SetModified(false);
             k.Click(2, 1);
             k.MoveTo(2, 2);
         },
         false},
        {"variable dragged to another row",
         [](DspKit& k) {
             k.Click(1, 5);
             k.MoveTo(2, 5);
         },
         true},
        {"copied row",
         [](DspKit& k) {
             // Answer 3 names a valid target row. Answer 0 is refused, and without any answer set
             // the copy is cancelled.
             k.host.copyRowAnswer = 3;
             k.Caret(1, 1);
             k.edit.OnMenuCommand(kCmdCopyRow);
         },
         true},
        {"refused row copy",
         [](DspKit& k) {
             k.host.copyRowAnswer = 0;
             k.Caret(1, 1);
             k.edit.OnMenuCommand(kCmdCopyRow);
         },
         false},
        {"cancelled row copy",
         [](DspKit& k) {
             k.Caret(1, 1);
             k.edit.OnMenuCommand(kCmdCopyRow);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DspKit kit;
        kit.Show(kit.op, 2, 4);
        kit.Prj().SetModified(false);
        c.act(kit);
        EXPECT_EQ(c.modifies, kit.ModCount() != 0);
    }
}

// CopyCurTxt first writes the typed "new" into rcp's row 3, then sends kCmdCopyEntry to the host.
TEST_F(workspace_dsp_edit, CopyOfTheTextIsMadeOfTheTypedRows)
{
    kit.Show(kit.rcp, 6, 32);
    Caret(3, 1);
    Type("new");
    kit.host.commands.clear();
    kit.edit.CopyCurTxt();
    EXPECT_EQ(std::vector<int>{kCmdCopyEntry}, kit.host.commands);
    ASSERT_NE(nullptr, kit.rcp->GetRow(3));
    EXPECT_EQ("new", kit.rcp->GetRow(3)->GetText());
}

// Row 1 with the typed Z is copied to row 3. The copy becomes the editor's row object for row 3
// and carries three variable slots at the same columns.
TEST_F(workspace_dsp_edit, CopiedRowHoldsTheTypingAndIsTheEditRowsNewObject)
{
    kit.Show(kit.op, 2, 4);
    Caret(1, 10);
    Type("Z");
    kit.host.copyRowAnswer = 3;
    kit.edit.OnMenuCommand(kCmdCopyRow);
    const CPrjTxtRow* copy = kit.op->GetRow(3);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("AB  " + F(3) + "CDZ  " + F(6) + " " + F(1), copy->GetText());
    EXPECT_EQ(copy, kit.edit.RowObject(3));
    EXPECT_EQ(3, copy->GetFilledCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kit.op->GetRow(1)->GetVarSlot(i).col, copy->GetVarSlot(i).col) << i;
    EXPECT_EQ(kit.Row(1), kit.Row(3));

    struct Case {
        int number;
    };
    // 0, 33 and 5 fall outside the four rows of the text. Each shows box 15031 with the range 1 to
    // 4.
    for (const Case c : {Case{0}, Case{33}, Case{5}}) {
        SCOPED_TRACE(c.number);
        kit.fx.ui.ClearCalls();
        kit.host.copyRowAnswer = c.number;
        kit.edit.OnMenuCommand(kCmdCopyRow);
        EXPECT_EQ(std::vector<int>{15031}, kit.fx.ui.BoxIds());
        EXPECT_EQ(std::vector<std::string>{"Eingabewert mu\xDF zwischen 1 und 4 liegen !"}, Boxes());
    }
}

TEST_F(workspace_dsp_edit, ContextMenuItemsFollowTheCaret)
{
    const std::vector<DspMenuItem> noCaret = {{kCmdNewText},     {kCmdEditEntry}, {0}, {kCmdCopyEntry},
                                              {kCmdDeleteEntry}, {kCmdRenumber},  {0}, {kCmdNextText},
                                              {kCmdPrevText}};
    // Only delete-variable takes its flag from onVar and the form item from form; the items given
    // false keep it for every case.
    auto inRow = [](bool onVar, bool form) {
        return std::vector<DspMenuItem>{{kCmdInsVar},
                                        {kCmdDelVar, onVar},
                                        {kCmdInsChr, false},
                                        {0},
                                        {kCmdCopyRow},
                                        {kCmdInsRow, false},
                                        {kCmdDelRow, false},
                                        {kCmdCenterRow, false},
                                        {0},
                                        {kCmdForm, form},
                                        {0},
                                        {kCmdNextText},
                                        {kCmdPrevText}};
    };
    struct Case {
        const char* name;
        bool recipe;
        int row;
        int col;
        std::vector<DspMenuItem> items;
    };
    const Case cases[] = {
        {"no caret", false, 0, 0, noCaret},
        {"caret in a row", false, 1, 2, inRow(false, false)},
        {"caret on a variable", false, 1, 6, inRow(true, false)},
        {"recipe text", true, 2, 2, inRow(false, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit.edit.Unload();
        if (c.recipe)
            kit.Show(kit.rcp, 6, 32);
        else
            kit.Show(kit.op, 2, 4);
        if (c.row > 0)
            Click(c.row, c.col);
        // The button release comes in every case, including those without a click.
        kit.edit.OnLButtonUp();
        EXPECT_EQ(c.items, kit.edit.MenuItems());
    }
    // An unloaded editor offers no menu items.
    kit.edit.Unload();
    EXPECT_TRUE(kit.edit.MenuItems().empty());
    kit.Show(kit.op, 2, 4);
    // InsVar and Form are passed on to the host in the order given.
    kit.edit.OnMenuCommand(kCmdInsVar);
    kit.edit.OnMenuCommand(kCmdForm);
    EXPECT_EQ((std::vector<int>{kCmdInsVar, kCmdForm}), kit.host.commands);
}

} // namespace

} // namespace orv

namespace orv {

namespace {

// The editor bound to a frame core and its real navigators.
class workspace_dsp_edit_frame : public ::testing::Test {
protected:
    // The editor is bound to the core, and the UI calls made during setup are cleared.
    workspace_dsp_edit_frame()
    {
        kit.core.SetViewDc(&edit);
        kit.fw.ui.ClearCalls();
    }
    // Members are destroyed after this body runs, edit before kit, so unbinding first keeps the
    // core from holding a pointer to a destroyed editor.
    ~workspace_dsp_edit_frame() override { kit.core.SetViewDc(nullptr); }

    // The order of declaration matters: host takes kit.core and edit takes host.
    NavKit kit;
    CDspFrameHost host{kit.core};
    CDspEdit edit{host};
};

TEST_F(workspace_dsp_edit_frame, CopiesOfRecipeTextsTakeTheirRangeAndTheTyping)
{
    // The recipe list, 6, holds texts 1 and 2. The copy of text 1 takes the next number, 3, and
    // its row 1 carries the typed Q. Copying text 2 then adds 4.
    kit.AddTexts(6, {1, 2});
    kit.Open(6, 0);
    ASSERT_EQ(kit.Nav()->GetCurrent(), edit.LoadedText());
    edit.CaretHome();
    edit.OnChar('Q', 'Q');
    edit.CopyCurTxt();
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), kit.Nums(6));
    EXPECT_EQ("Q1", kit.List(6).ItemAt(2)->GetRow(1)->GetText());
    kit.Open(6, 1);
    edit.CopyCurTxt();
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), kit.Nums(6));
}

TEST_F(workspace_dsp_edit_frame, MenuCommandsReachTheListViewAndTheCopyDialog)
{
    kit.AddTexts(2, {1});
    kit.Open(2, 0);
    edit.OnMenuCommand(kCmdInsVar);
    EXPECT_NE(std::find(kit.journal.begin(), kit.journal.end(), "lst SetVarProvider 0"), kit.journal.end());
    edit.OnMenuCommand(kCmdInsChr);
    EXPECT_NE(std::find(kit.journal.begin(), kit.journal.end(), "lst SetListMode 6"), kit.journal.end());

    // "Zeile kopieren": the renumber dialog in mode 2, its target the row.
    edit.CaretHome();
    // The renumber answer sets the target row 2. The dialog runs once, as "renumber 2 -", and row
    // 2 becomes the editor's new row object holding "T1".
    kit.dialogs.renumbers.push_back(CDlgRunner::RenumberNums{0, 0, 2});
    edit.OnMenuCommand(kCmdCopyRow);
    EXPECT_EQ(std::vector<std::string>{"renumber 2 -"}, kit.dialogs.runs);
    ASSERT_NE(nullptr, kit.List(2).ItemAt(0)->GetRow(2));
    EXPECT_EQ("T1", kit.List(2).ItemAt(0)->GetRow(2)->GetText());
    EXPECT_EQ(kit.List(2).ItemAt(0)->GetRow(2), edit.RowObject(2));
}

TEST_F(workspace_dsp_edit_frame, TypingStaysWithItsTextAcrossListChanges)
{
    kit.AddTexts(2, {1});
    kit.Open(2, 0);
    edit.CaretHome();
    edit.OnChar('Z', 'Z');
    // Switching the list type writes the typed Z into text 1 before the list changes.
    kit.core.SetListType(6, 0);
    EXPECT_EQ("Z1", kit.List(2).ItemAt(0)->GetRow(1)->GetText());
    // The project goes: the editor lets go of its rows.
    kit.core.ResetViews();
    EXPECT_EQ(nullptr, edit.LoadedText());
    edit.OnKey(DspKey::Delete, false);
    edit.InsChrAtCaret('A');
    EXPECT_EQ("", edit.RowText(1));
}

} // namespace

} // namespace orv
