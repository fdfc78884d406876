// The list view's decisions over a loaded project: the mode switch, the
// context menus, label edits, drags and the variable commands.

#include "workspace/views/ViewKit.h"

#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsPar.h"
#include "support/PrjBuilder.h"
#include "workspace/views/ObjNav.h"
#include "workspace/views/ViewLstCore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>

namespace orv {
namespace {

// Holds one LvWorld per test. Table tests call Fresh so that each case starts from an untouched
// project and view.
class workspace_list_view : public testing::Test {
protected:
    // A fresh world per case of a table.
    LvWorld& Fresh()
    {
        // One project root at a time: the old one goes first.
        world.reset();
        world = std::make_unique<LvWorld>();
        return *world;
    }

    // Tests without a case table use this first world directly through *world.
    std::unique_ptr<LvWorld> world = std::make_unique<LvWorld>();
};

TEST_F(workspace_list_view, SetListModeDropsTheRowsAndTheVariablesSlotTakesTheKindsProvider)
{
    // Switching to characters must deactivate the variables provider and empty the shared table,
    // its row index and the selection.
    LvWorld& w = *world;
    ASSERT_NE(w.AddVar("Alt", 10), nullptr);
    w.ShowVars(0);
    ASSERT_GT(w.view.Table().GetRowCount(), 0);
    EXPECT_EQ(w.view.Table().GetRowIndexCount(), w.view.Table().GetRowCount());
    w.view.SelectRow(0);

    w.view.SetListMode(IViewLst::kModeChars);
    EXPECT_FALSE(w.view.Provider(IViewLst::kModeVars)->IsActive());
    EXPECT_EQ(w.view.Table().GetRowCount(), 0);
    EXPECT_EQ(w.view.Table().GetRowIndexCount(), 0);
    EXPECT_EQ(w.view.GetSelRow(), -1);
    EXPECT_EQ(w.view.GetListMode(), IViewLst::kModeChars);

    // Kind 2 puts the driver-code provider into the variables slot. Kind 1 replaces it with
    // another provider, and GetVarKind reads back the kind last set.
    w.view.SetVarProvider(2);
    EXPECT_NE(dynamic_cast<CLstProvDrvCode*>(w.view.Provider(IViewLst::kModeVars)), nullptr);
    EXPECT_EQ(w.view.GetVarKind(), 2);
    w.view.SetVarProvider(1);
    EXPECT_EQ(dynamic_cast<CLstProvDrvCode*>(w.view.Provider(IViewLst::kModeVars)), nullptr);
    EXPECT_EQ(w.view.GetVarKind(), 1);
}

TEST_F(workspace_list_view, ContextMenusFollowModeKindSelectionAndFlags)
{
    struct Case {
        const char* name;
        LstMenuFacts facts;
        const char* menu;
    };
    // Every dialog flag starts true, so each row switches off only the flag it tests.
    const auto f = [](int mode, int kind, bool sel) {
        LstMenuFacts facts;
        facts.mode = mode;
        facts.kind = kind;
        facts.rowSelected = sel;
        facts.varDlg = facts.drvVarDlg = facts.valueDlg = facts.charEditDlg = true;
        return facts;
    };
    // facts arrives as a copy, so the change leaves f's result for the other rows untouched.
    const auto with = [](LstMenuFacts facts, const std::function<void(LstMenuFacts&)>& change) {
        change(facts);
        return facts;
    };
    const Case cases[] = {
        {"variables, nothing selected", f(0, 0, false), "9100+ 9101- | 9102- 9103- 9104- | 9106-"},
        {"variables, selected", f(0, 0, true), "9100+ 9101+ | 9102+ 9103+ 9104+ | 9106-"},
        {"without the variable dialog", with(f(0, 0, true), [](auto& x) { x.varDlg = false; }),
         "9100- 9101- | 9102+ 9103+ 9104+ | 9106-"},
        {"internal variable with bit 31", with(f(0, 1, true), [](auto& x) { x.intVarEditable = true; }),
         "9100- 9101+ | 9102- 9103- 9104- | 9106-"},
        {"internal variable without bit 31", f(0, 1, true), "9100- 9101- | 9102- 9103- 9104- | 9106-"},
        {"driver code", f(0, 2, true), "9100- 9101+ | 9102- 9103- 9104- | 9106-"},
        {"driver code without its dialog", with(f(0, 2, true), [](auto& x) { x.drvVarDlg = false; }),
         "9100- 9101- | 9102- 9103- 9104- | 9106-"},
        {"texts, nothing selected", f(1, 0, false), "9100+ 9101- 9102- 9103- | 9237- 9105-"},
        {"operator text used in a menu",
         with(f(1, 0, true),
              [](auto& x) {
                  x.listType = 2;
                  x.opTxtInMenu = true;
                  x.curNumValid = true;
              }),
         "9100+ 9101+ 9102+ 9103- | 9237- 9105+"},
        {"message text",
         with(f(1, 0, true),
              [](auto& x) {
                  x.listType = 3;
                  x.opTxtInMenu = true;
                  x.curNumValid = true;
              }),
         "9100+ 9101+ 9102+ 9103+ | 9237+ 9105+"},
        {"DEF", with(f(1, 0, true), [](auto& x) { x.listType = 2; }), "9100+ 9101+ 9102+ 9103+ | 9237- 9105-"},
        {"menu nodes", f(2, 0, false), "9118+ | 9101+ 9119+ 9103+ 9105+ 9120+"},
        {"softkey actions", f(3, 0, false), "9100+ 9101- 9103- 9102- 9105-"},
        {"softkey actions, selected", f(3, 0, true), "9100+ 9101+ 9103+ 9102+ 9105+"},
        {"softkey texts, selected", f(4, 0, true), "9100+ 9101+ 9103+ 9102+ 9240- 9105+"},
        {"transfer area without simulation", f(5, 0, true), "9121- 9122- 9123- | 9124+"},
        {"transfer area in simulation", with(f(5, 0, true), [](auto& x) { x.simRunning = true; }),
         "9121+ 9122- 9123- | 9124+"},
        {"user character", with(f(6, 0, true), [](auto& x) { x.defChar = x.validChar = true; }), "9101+ 9300+"},
        {"fixed character", with(f(6, 0, true), [](auto& x) { x.validChar = true; }), "9101- 9300+"},
        {"character the panel lacks", f(6, 0, true), "9101- 9300-"},
    };
    // Each expected menu is compared as the text LvMenuText makes of LstContextMenu's result, so a
    // row checks every entry at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LvMenuText(LstContextMenu(c.facts)), c.menu);
    }
}

TEST_F(workspace_list_view, MenuFactsAreReadFromTheSelectedRowAndTheNavigator)
{
    LvWorld& w = *world;
    // [A01] is added with 0x80000000, which has bit 31 set, and [A02] with 0; only the first makes
    // intVarEditable true.
    ASSERT_NE(w.AddIntVar("[A01]", 0x80000000u), nullptr);
    ASSERT_NE(w.AddIntVar("[A02]", 0), nullptr);
    w.ShowVars(1);
    w.SelectVar("[A01]");
    EXPECT_TRUE(w.view.MenuFacts().intVarEditable);
    w.SelectVar("[A02]");
    EXPECT_FALSE(w.view.MenuFacts().intVarEditable);

    // The template of the operator texts has a negative number.
    w.kit.AddTexts(2, {-1, 4});
    // Opening the list selects row 0, the text numbered -1, so the current number is invalid until
    // the text numbered 4 is selected.
    w.kit.core.OnTextList(2);
    EXPECT_EQ(w.view.GetSelRow(), 0);
    EXPECT_FALSE(w.view.MenuFacts().curNumValid);
    w.view.ItemChanged(1);
    EXPECT_TRUE(w.view.MenuFacts().curNumValid);
}

TEST_F(workspace_list_view, VariableLabelsPassTheNameFilter)
{
    struct Case {
        const char32_t* typed;
        const char* name;
        const char* box;
    };
    // The typed name is cut at the first character a name may not hold, and to 16 characters.
    // "Motor.1" keeps "Motor", and the 20 letters keep A to P. When nothing is left, as with ".x",
    // the old name stays.
    const Case cases[] = {
        {U"Motor.1", "Motor", nullptr},
        {U".x", "Alt", nullptr},
        {U"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", nullptr},
        {U"a\u00A7b", "a", nullptr},
        {U"\u20ACx", "Alt", nullptr},
        // Only what a project source holds in a name: a blank or an accent
        // would make the saved project fail to load.
        {U"Neu Name", "Neu", nullptr},
        {U"Caf\u00E9", "Caf", nullptr},
        {U"M\u00FCller_[2]", "M\x81ller_", nullptr},
        {U"Alt", "Alt", nullptr},
        {U"Belegt", "Alt", "Variablen-Name schon vergeben: Belegt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        LvWorld& w = Fresh();
        CPrjVar* var = w.AddVar("Alt", 10);
        ASSERT_NE(w.AddVar("Belegt", 11), nullptr);
        w.ShowVars(0);
        w.SelectVar("Alt");
        ASSERT_TRUE(w.view.MayEditLabel(w.view.GetSelRow()));
        // The mod count and the journal are taken right before the edit, so only the rename itself
        // is measured.
        const uint16_t mods = w.kit.ModCount();
        w.kit.journal.clear();
        w.view.EndLabelEdit(c.typed);
        EXPECT_EQ(var->GetName(), c.name);
        // Only a name other than Alt counts as a rename. An unchanged name, an empty cut or a
        // taken name leaves both the count and the redraw alone.
        const bool renamed = std::string(c.name) != "Alt";
        EXPECT_EQ(w.kit.ModCount(), renamed ? mods + 1 : mods);
        // The display editor shows the new name on the variable's box.
        const bool redrawn =
            std::find(w.kit.journal.begin(), w.kit.journal.end(), "dc RedrawParts 3") != w.kit.journal.end();
        EXPECT_EQ(redrawn, renamed);
        EXPECT_EQ(w.RowOf(c.name) >= 0, true);
        // A taken name is refused with a message box that names it; no other case shows a box.
        EXPECT_EQ(w.kit.Boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

TEST_F(workspace_list_view, InternalVariablesAndDriverCodesKeepTheirLabels)
{
    LvWorld& w = *world;
    ASSERT_NE(w.AddIntVar("[A01]", 0x80000000u), nullptr);
    w.AddDrvCode("AB");
    w.ShowVars(1);
    ASSERT_GT(w.view.Table().GetRowCount(), 0);
    // Rows of internal variables (kind 1) and of driver codes (kind 2) refuse the label editor.
    EXPECT_FALSE(w.view.MayEditLabel(0));
    w.ShowVars(2);
    ASSERT_GT(w.view.Table().GetRowCount(), 0);
    EXPECT_FALSE(w.view.MayEditLabel(0));
    // Even a label edit that reaches the view renames nothing.
    w.view.SelectRow(0);
    const std::string code = w.view.Table().Text(0, 0);
    // The view must ignore the edit even past MayEditLabel: no variable named Motor appears, and
    // the code shown stays.
    w.view.EndLabelEdit(U"Motor");
    EXPECT_FALSE(w.HasVar("Motor"));
    EXPECT_EQ(w.view.Table().Text(0, 0), code);
}

TEST_F(workspace_list_view, TextLabelsRenumberOnlyByLeadingDigits)
{
    struct Case {
        const char32_t* typed;
        std::vector<int32_t> nums;
    };
    // Only leading digits set the new number. "12abc" renumbers text 5 to 12, and the list reads
    // 7, 12. "abc" has no digits and "5" is the number the text already has, so both leave 5, 7.
    const Case cases[] = {
        {U"12abc", {7, 12}},
        {U"abc", {5, 7}},
        {U"5", {5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.nums));
        LvWorld& w = Fresh();
        w.kit.AddTexts(2, {5, 7});
        w.kit.core.OnTextList(2);
        ASSERT_EQ(w.view.GetSelRow(), 0);
        ASSERT_TRUE(w.view.MayEditLabel(0));
        w.view.EndLabelEdit(c.typed);
        EXPECT_EQ(w.kit.Nums(2), c.nums);
        // Renumbering keeps the texts list shown, with both rows.
        EXPECT_EQ(w.view.GetListMode(), IViewLst::kModeTexts);
        EXPECT_EQ(w.view.Table().GetRowCount(), 2);
    }
}

TEST_F(workspace_list_view, SoftkeyLabelsReachTheProvidersRenumber)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(CPrjData&)> add;
        std::function<std::vector<int32_t>(CPrjData&)> nums;
    };
    // Generic over both softkey lists, reading each item's number in list order.
    const auto numsOf = [](const auto& list) {
        std::vector<int32_t> nums;
        for (int i = 0; i < list.GetCount(); ++i)
            nums.push_back(list.ItemAt(i)->GetNum());
        return nums;
    };
    const Case cases[] = {
        {"softkey actions", IViewLst::kModeSkActions,
         [](CPrjData& prj) {
             for (int32_t n : {1, 2})
                 prj.GetSkActList()->Adopt(std::make_unique<CPrjSkAct>(n, "A"));
         },
         [&](CPrjData& prj) { return numsOf(*prj.GetSkActList()); }},
        {"softkey texts", IViewLst::kModeSkTexts,
         [](CPrjData& prj) {
             for (int32_t n : {1, 2})
                 prj.GetSkTxtList()->Adopt(std::make_unique<CPrjSkTxt>(n));
         },
         [&](CPrjData& prj) { return numsOf(*prj.GetSkTxtList()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LvWorld& w = Fresh();
        c.add(w.Prj());
        w.kit.core.OnListMode(c.mode);
        w.view.SelectRow(0);
        ASSERT_TRUE(w.view.MayEditLabel(0));
        // Without leading digits nothing changes. "9x" then moves the item numbered 1 to 9, which
        // puts it after 2.
        w.view.EndLabelEdit(U"abc");
        EXPECT_EQ(c.nums(w.Prj()), (std::vector<int32_t>{1, 2}));
        w.view.SelectRow(0);
        w.view.EndLabelEdit(U"9x");
        EXPECT_EQ(c.nums(w.Prj()), (std::vector<int32_t>{2, 9}));
    }
}

TEST_F(workspace_list_view, DragsCarryVariablesAndShowableCharacters)
{
    LvWorld& w = *world;
    ASSERT_NE(w.AddVar("Alt", 10), nullptr);
    ASSERT_NE(w.AddIntVar("[A01]", 0), nullptr);
    w.AddDrvCode("AB");
    const CStartSel& sel = w.kit.core.GetStartSel();
    int valid = -1;
    int invalid = -1;
    // Scans codes 1 to 127 for the first code the start selection accepts and the first it
    // rejects. first binds to whichever of the two matches this code and is still unset.
    for (int code = 1; code < 128; ++code) {
        int& first = sel.IsValidChar(code) ? valid : invalid;
        if (first < 0)
            first = code;
    }
    ASSERT_GE(valid, 0);
    ASSERT_GE(invalid, 0);

    struct Case {
        const char* name;
        std::function<void()> show;
        int row;
        LstDrag drag;
    };
    const auto vars = [&w](int kind) { return [&w, kind] { w.ShowVars(kind); }; };
    const auto chars = [&w] { w.kit.core.OnListMode(IViewLst::kModeChars); };
    // No drag without a current text.
    w.ShowVars(0);
    EXPECT_EQ(w.view.DragOf(w.RowOf("Alt")), LstDrag{});

    // A text is opened so that the remaining cases have a current text to drop into.
    w.kit.AddTexts(2, {1});
    w.kit.Open(2);
    // In character mode the cases use the character code as the row. Driver codes and characters
    // the panel lacks give an empty drag.
    const Case cases[] = {
        {"external variable", vars(0), -1, {LstDrag::Kind::Var, w.Vars().IndexOf(w.Vars().FindByName("Alt"))}},
        {"internal variable", vars(1), -2, {LstDrag::Kind::Var, w.Vars().IndexOf(w.Vars().FindByName("[A01]"))}},
        {"driver code", vars(2), 0, {}},
        {"showable character", chars, valid, {LstDrag::Kind::Chr, valid}},
        {"character the panel lacks", chars, invalid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Row -1 means Alt's row and -2 the row of [A01]. Both are looked up after show, because
        // each kind fills the table with its own rows.
        const int row = c.row == -1 ? w.RowOf("Alt") : c.row == -2 ? w.RowOf("[A01]") : c.row;
        EXPECT_EQ(w.view.DragOf(row), c.drag);
    }
}

TEST_F(workspace_list_view, NewVariableHandsTheDialogABitVariableAndFreesIt)
{
    // Runs once with OK and once with Cancel, each in a fresh world.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        LvWorld& w = Fresh();
        ASSERT_NE(w.AddVar("001", 10), nullptr);
        w.ShowVars(0);
        const int rows = w.view.Table().GetRowCount();
        w.kit.dialogs.answerOk = ok;
        std::string handed;
        // Records what the view hands the dialog. With 001 taken the proposal is 002, type 12, bit
        // 2, setpoint kind 2, the sps area's next free item number as its address, and mode 1.
        w.kit.dialogs.onVar = [&](const CPrjVar& var, int mode) {
            handed = var.GetName() + " type " + std::to_string(var.GetType()) + " bit " +
                     std::to_string(var.GetExtByte0()) + " setp " + std::to_string(var.GetSetpKind()) + " adr " +
                     std::to_string(var.GetAdr()) + " mode " + std::to_string(mode);
            // The dialog inserts a variable of its own on OK.
            if (ok) {
                // The project gets a clone, so the variable handed to the dialog is never inserted
                // itself.
                ASSERT_GE(w.Prj().InsVar(var.Clone(var.GetName())), 0);
            }
        };
        w.view.RunCommand(kCmdNewEntry);
        EXPECT_EQ(handed, "002 type 12 bit 2 setp 2 adr " + std::to_string(w.kit.fw.sps.GetFreeItemNo()) + " mode 1");
        EXPECT_EQ(w.HasVar("002"), ok);
        // The table gains a row only when the dialog inserted a variable.
        EXPECT_EQ(w.view.Table().GetRowCount(), ok ? rows + 1 : rows);
    }
}

TEST_F(workspace_list_view, RenameAndRenumberStartTheLabelEditor)
{
    LvWorld& w = *world;
    ASSERT_NE(w.AddVar("Alt", 10), nullptr);
    w.ShowVars(0);
    // No row is selected yet, so the command starts no label edit.
    w.view.RunCommand(kCmdRenameEntry);
    EXPECT_TRUE(w.view.labelEdits.empty()) << "no row selected";
    w.SelectVar("Alt");
    const int altRow = w.view.GetSelRow();
    w.view.RunCommand(kCmdRenameEntry);
    w.Prj().GetSkActList()->Adopt(std::make_unique<CPrjSkAct>(1, "A"));
    w.kit.core.OnListMode(IViewLst::kModeSkActions);
    w.view.SelectRow(0);
    w.view.RunCommand(kCmdRenumber);
    // labelEdits records the row of each edit started, in order: the rename on Alt's row, then the
    // renumber on softkey row 0.
    EXPECT_EQ(w.view.labelEdits, (std::vector<int>{altRow, 0}));
}

TEST_F(workspace_list_view, CopyTakesTheNextFreeCopyName)
{
    LvWorld& w = *world;
    // Kopie_001 and Kopie_002 are taken, so the copy gets the next free number, 003, and keeps the
    // source's address 10.
    for (const char* name : {"Alt", "Kopie_001", "Kopie_002"})
        ASSERT_NE(w.AddVar(name, 10), nullptr);
    w.ShowVars(0);
    w.SelectVar("Alt");
    const uint16_t mods = w.kit.ModCount();
    w.view.RunCommand(kCmdCopyEntry);
    const CPrjVar* copy = w.Vars().FindByName(std::string_view("Kopie_003"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAdr(), 10);
    EXPECT_GE(w.RowOf("Kopie_003"), 0);
    EXPECT_EQ(w.kit.ModCount(), mods + 1);
}

TEST_F(workspace_list_view, DeleteRefusesAUsedVariable)
{
    LvWorld& w = *world;
    CPrjVar* used = w.AddVar("Belegt", 10);
    ASSERT_NE(used, nullptr);
    // IncUse gives the variable a use, and the delete must refuse a variable in use.
    used->IncUse();
    ASSERT_NE(w.AddVar("Frei", 11), nullptr);
    w.ShowVars(0);
    const int rows = w.view.Table().GetRowCount();
    const uint16_t mods = w.kit.ModCount();

    w.SelectVar("Belegt");
    w.view.RunCommand(kCmdDeleteEntry);
    EXPECT_TRUE(w.HasVar("Belegt"));
    EXPECT_EQ(w.kit.Boxes(), std::vector<std::string>{"Diese Variable wird in mind. einem Text verwendet, und kann "
                                                      "daher nicht gel\xF6scht werden"});
    // The refusal changes nothing, so the mod count holds.
    EXPECT_EQ(w.kit.ModCount(), mods);

    w.SelectVar("Frei");
    w.view.RunCommand(kCmdDeleteEntry);
    EXPECT_FALSE(w.HasVar("Frei"));
    // Deleting a free variable also removes its row and counts as one change.
    EXPECT_EQ(w.view.Table().GetRowCount(), rows - 1);
    EXPECT_EQ(w.RowOf("Frei"), -1);
    EXPECT_EQ(w.kit.ModCount(), mods + 1);
}

TEST_F(workspace_list_view, EditVariableByKind)
{
    LvWorld& w = *world;
    ASSERT_NE(w.AddIntVar("[A01]", 0), nullptr);
    ASSERT_NE(w.AddIntVar("[A02]", 0x80000000u), nullptr);
    w.AddDrvCode("AB");
    w.ShowVars(1);
    w.SelectVar("[A01]");
    // [A01] lacks bit 31, so it gets a message box and no dialog.
    w.view.EditVar();
    EXPECT_EQ(w.kit.Boxes(), std::vector<std::string>{"Diese interne Variable kann nicht editiert werden"});
    EXPECT_TRUE(w.kit.dialogs.runs.empty());
    w.SelectVar("[A02]");
    w.view.EditVar();
    // With bit 31 set, the variable dialog runs for [A02].
    EXPECT_EQ(w.kit.dialogs.runs, std::vector<std::string>{"var [A02] 0"});

    w.ShowVars(2);
    w.view.SelectRow(0);
    w.view.EditVar();
    // A driver code opens its own dialog.
    EXPECT_EQ(w.kit.dialogs.runs.back(), "drvvar 0");
}

TEST_F(workspace_list_view, ChangeValueWritesTheSimulatedWord)
{
    struct Case {
        const char* name;
        std::optional<uint16_t> answer;
        bool written;
    };
    // The dialog answers 77, or the current 5, or cancels; only a value that differs from the
    // current one is written.
    const Case cases[] = {{"changed", 77, true}, {"unchanged", 5, false}, {"cancelled", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LvWorld& w = Fresh();
        // Item 1 gets format 4 and value 5 so that row 1 of the transfer area shows it.
        CDrvParItem& item = *w.kit.fw.sps.GetItems().ItemAt(1);
        item.SetSimFmt(4);
        item.SetValue(5);
        // Simulation is on, so the change-value command may run.
        w.view.sim = true;
        w.kit.core.OnListMode(IViewLst::kModePlcArea);
        w.view.SelectRow(1);
        w.kit.dialogs.values.push_back(c.answer);
        w.view.RunCommand(kCmdChangeValue);
        // The dialog runs once in every case, even when nothing is written.
        EXPECT_EQ(w.kit.dialogs.runs.size(), 1u);
        if (c.written) {
            // The write goes to the simulation as the item's number and the new value; the item
            // then holds 77, and column 2 of its row shows it.
            EXPECT_EQ(w.view.simWrites, (std::vector<std::pair<uint16_t, uint16_t>>{{item.GetNumber(), 77}}));
            EXPECT_EQ(item.GetValue(), 77);
            EXPECT_EQ(w.view.Table().Text(1, 2), "77");
        } else {
            EXPECT_TRUE(w.view.simWrites.empty());
            EXPECT_EQ(item.GetValue(), 5);
        }
    }
    // Without a simulation the command is greyed and runs nothing.
    LvWorld& w = Fresh();
    w.kit.core.OnListMode(IViewLst::kModePlcArea);
    w.view.SelectRow(0);
    // Without simulation the same command opens no dialog.
    w.view.RunCommand(kCmdChangeValue);
    EXPECT_TRUE(w.kit.dialogs.runs.empty());
}

// The providers share the view's one table: a row refreshed for a list
// that is not shown leaves the rows that are alone.
TEST_F(workspace_list_view, ARefreshedRowReachesOnlyTheListShown)
{
    LvWorld& w = *world;
    ASSERT_NE(w.AddVar("Alt", 10), nullptr);
    CDrvParItem& item = *w.kit.fw.sps.GetItems().ItemAt(0);
    item.SetSimFmt(4);
    const auto rowText = [&w](int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < w.view.Table().GetColumnCount(); ++c)
            cells.push_back(w.view.Table().Text(row, c));
        return cells;
    };
    // Variables are shown, so a refresh addressed to the transfer area must leave row 0 as it was.
    w.ShowVars(0);
    const std::vector<std::string> shown = rowText(0);
    item.SetValue(123);
    w.view.RefreshRow(IViewLst::kModePlcArea, 0);
    EXPECT_EQ(rowText(0), shown);

    // Once the transfer area is shown, the same refresh writes the new value into column 2.
    w.kit.core.OnListMode(IViewLst::kModePlcArea);
    item.SetValue(124);
    w.view.RefreshRow(IViewLst::kModePlcArea, 0);
    EXPECT_EQ(w.view.Table().Text(0, 2), "124");
}

// The simulation's poll refreshes the rows of changed words many times a
// second: a row put back in its place is drawn alone, a refresh that takes a
// row away draws the table.
TEST_F(workspace_list_view, RefreshedRowIsDrawnAloneWhileTheRowsStay)
{
    struct Case {
        const char* name;
        bool itemGoes;
    };
    for (const Case c : {Case{"in place", false}, Case{"row gone", true}}) {
        SCOPED_TRACE(c.name);
        LvWorld& w = Fresh();
        CDrvParColl& items = w.kit.fw.sps.GetItems();
        w.kit.core.OnListMode(IViewLst::kModePlcArea);
        const int rows = w.view.Table().GetRowCount();
        ASSERT_GE(rows, 2);
        const int row = rows - 1;
        // Freeing the last item makes its row vanish on refresh; otherwise only its value changes,
        // to 77.
        if (c.itemGoes) {
            items.Free(items.ItemAt(row));
        } else {
            items.ItemAt(row)->SetSimFmt(4);
            items.ItemAt(row)->SetValue(77);
        }
        // The draw count is taken just before the refresh, so only the refresh's own drawing is
        // counted.
        const int tableDraws = w.view.tableDraws;
        w.view.RefreshRow(IViewLst::kModePlcArea, row);
        if (c.itemGoes) {
            // A row that is gone redraws the whole table once and draws no single row.
            EXPECT_EQ(w.view.tableDraws, tableDraws + 1);
            EXPECT_TRUE(w.view.rowDraws.empty());
            EXPECT_EQ(w.view.Table().GetRowCount(), rows - 1);
        } else {
            // A row that stays is drawn alone, with its new value.
            EXPECT_EQ(w.view.tableDraws, tableDraws);
            EXPECT_EQ(w.view.rowDraws, std::vector<int>{row});
            EXPECT_EQ(w.view.Table().Text(row, 2), "77");
        }
    }
}

TEST_F(workspace_list_view, DoubleClickActsByMode)
{
    struct Case {
        const char* name;
        int mode;
        int row;
        std::vector<std::string> runs;
        std::vector<std::string> journal;
    };
    // Only variables open a dialog, and only characters insert at the display editor's caret.
    // Texts and the transfer area do nothing on a double-click.
    const Case cases[] = {
        {"variables", IViewLst::kModeVars, 0, {"var Alt 0"}, {}},
        {"texts", IViewLst::kModeTexts, 0, {}, {}},
        {"transfer area", IViewLst::kModePlcArea, 0, {}, {}},
        {"characters", IViewLst::kModeChars, 65, {}, {"dc InsChrAtCaret 65"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LvWorld& w = Fresh();
        ASSERT_NE(w.AddVar("Alt", 10), nullptr);
        w.kit.AddTexts(2, {1, 2});
        if (c.mode == IViewLst::kModeVars)
            w.ShowVars(0);
        else if (c.mode == IViewLst::kModeTexts)
            w.kit.core.OnTextList(2);
        else
            w.kit.core.OnListMode(c.mode);
        w.kit.journal.clear();
        const uint16_t mods = w.kit.ModCount();
        // In every mode the clicked row becomes the selection, and the project's mod count stays.
        w.view.DoubleClick(c.row);
        EXPECT_EQ(w.view.GetSelRow(), c.row);
        EXPECT_EQ(w.kit.dialogs.runs, c.runs);
        EXPECT_EQ(w.kit.journal, c.journal);
        EXPECT_EQ(w.kit.ModCount(), mods);
    }
}

TEST_F(workspace_list_view, ItemChangeActivatesTheTextOrShowsTheCode)
{
    LvWorld& w = *world;
    w.kit.AddTexts(2, {1, 2, 3});
    w.kit.core.OnTextList(2);
    w.kit.journal.clear();
    // In the texts list the changed row becomes the navigator's active text.
    w.view.ItemChanged(2);
    EXPECT_EQ(w.kit.Nav()->GetActiveIdx(), 2);

    w.kit.core.OnListMode(IViewLst::kModeChars);
    w.view.ItemChanged(65);
    // 65 is 0x41, so the status shows the code in both bases.
    EXPECT_EQ(w.kit.LastStatus(), "Dec 65, Hex 41");
}

TEST_F(workspace_list_view, HelpPageAndActivation)
{
    LvWorld& w = *world;
    // Goes through every mode below kModeCount: only the transfer area has help page 1, and every
    // other mode gives 0.
    for (int mode = 0; mode < CViewLstCore::kModeCount; ++mode) {
        w.view.SetListMode(mode);
        EXPECT_EQ(w.view.HelpPage(), mode == IViewLst::kModePlcArea ? 1 : 0) << mode;
    }
    w.kit.journal.clear();
    w.view.Activated();
    // Activation saves the display editor's text rows and then restores them, in that order.
    EXPECT_EQ(w.kit.journal, (std::vector<std::string>{"dc SavTxtRows", "dc RstTxtRows"}));
}

} // namespace
} // namespace orv
