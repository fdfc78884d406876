/*
 * Tests the list providers, which fill one shared CLstTable with columns and rows from the project
 * held by a NavKit fixture and edit that project through OnNew, OnCopy, OnRenumber, OnDelete and
 * OnMakeStart. Each test sets up project data, activates a provider, and checks the results
 * through table texts, project list numbers and the message boxes and questions recorded by the
 * fixture's UI. The fixture helpers read table columns and rows back as strings and add menus,
 * menu nodes, softkey actions and softkey texts straight into the project, so a provider only sees
 * them after activation or Refresh. Deactivation is expected to leave the table with no columns
 * and no rows.
 */
#include "workspace/views/NavKit.h"

#include "model/core/CatalogueIds.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsPar.h"
#include "workspace/views/LstProv.h"
#include "workspace/views/ObjNav.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv {
namespace {

using ProvTexts = std::vector<std::string>;

// The kit owns the project, the driver and the recorded UI calls. The table is shared by every
// provider in a test, so one provider is deactivated before the next one fills it.
class workspace_list_providers : public testing::Test {
protected:
    // The texts of a column, row by row.
    ProvTexts ColumnTexts(int column) const
    {
        ProvTexts texts;
        for (int r = 0; r < table.GetRowCount(); ++r)
            texts.push_back(table.Text(r, column));
        return texts;
    }
    ProvTexts Labels() const { return ColumnTexts(0); }
    ProvTexts RowTexts(int row) const
    {
        ProvTexts texts;
        // Reads the raw cells of one row, so every column is included, even those a provider
        // leaves empty.
        for (const LstCell& cell : table.Row(row).cells)
            texts.push_back(cell.text);
        return texts;
    }
    // Adds a menu to the project and returns a reference to the object the project now holds.
    CPrjMnu& AddMenu()
    {
        auto menu = std::make_unique<CPrjMnu>(1, "Haupt", 0);
        CPrjMnu* raw = menu.get();
        // InsMnu gets its own unique_ptr over the same raw pointer. The release below drops the
        // local ownership, so the menu is not deleted twice.
        EXPECT_GE(kit.fw.prj.InsMnu(std::unique_ptr<CPrjMnu>(raw)), 0);
        menu.release();
        return *raw;
    }
    // Links default to 0 and the start flag defaults to 0. Each node refers to the first operator
    // text, which is null when the project has none.
    CPrjMnuNode* AddNode(CPrjMnu& menu, uint8_t num, uint8_t left = 0, uint8_t right = 0, uint8_t start = 0)
    {
        auto node = std::make_unique<CPrjMnuNode>(num, left, right, 0, 0, FirstOpTxt(), start);
        // If the menu refuses the node, the unique_ptr still owns it and frees it on return. On
        // success ownership is released to the menu.
        if (!menu.InsNode(node.get()))
            return nullptr;
        return node.release();
    }
    // Returns null when the operator text list is empty.
    CPrjOpTxt* FirstOpTxt() const
    {
        const CPrjOpTxtList& texts = *kit.fw.prj.GetOpTxtList();
        return texts.GetCount() > 0 ? texts.OpTxtAt(0) : nullptr;
    }
    CPrjSkAct* AddAct(int32_t num) { return kit.fw.prj.GetSkActList()->Adopt(std::make_unique<CPrjSkAct>(num, "A")); }
    CPrjSkTxt* AddSkTxt(int32_t num)
    {
        // Adopt returns the list's base pointer. The cast is sound because the object was created
        // as a CPrjSkTxt.
        return static_cast<CPrjSkTxt*>(kit.fw.prj.GetSkTxtList()->Adopt(std::make_unique<CPrjSkTxt>(num)));
    }
    // Works for any list that offers GetCount, ItemAt and GetNum, and yields the numbers in list
    // order.
    template <class List>
    static std::vector<int32_t> NumsOf(const List& list)
    {
        std::vector<int32_t> nums;
        for (int i = 0; i < list.GetCount(); ++i)
            nums.push_back(list.ItemAt(i)->GetNum());
        return nums;
    }
    std::vector<int32_t> ActNums() const { return NumsOf(*kit.fw.prj.GetSkActList()); }
    std::vector<int32_t> SkTxtNums() const { return NumsOf(*kit.fw.prj.GetSkTxtList()); }

    NavKit kit;
    CLstTable table;
};

// Each expected column is encoded as "header width alignment". For example, "Code 50 L" means the
// header Code, a width of 50 and left alignment.
TEST_F(workspace_list_providers, EveryProviderSetsUpItsColumns)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CLstProv>()> make;
        ProvTexts columns;
    };
    const Case cases[] = {
        {"variables",
         [&] { return std::make_unique<CLstProvVar>(kit.core, table, 0); },
         {"Bezeichner 150 L", "Format 80 L", "Klasse 80 L", "SPS Rel Adr 80 R", "Laenge 80 R", "Max Laenge 80 R",
          "Verwendungen 80 R"}},
        {"driver codes",
         [&] { return std::make_unique<CLstProvDrvCode>(kit.core, table); },
         {"Code 50 L", "Text 150 L"}},
        {"texts",
         [&] { return std::make_unique<CLstProvTxt>(kit.core, table); },
         {"Nummer 100 L", "1. Zeile 300 L", "2. Zeile 300 L"}},
        {"menu nodes",
         [&] { return std::make_unique<CLstProvMnuNode>(kit.core, table); },
         {"Knoten 100 L", "links 100 R", "rechts 100 R", "unten 100 R", "oben 100 R", "Text-Nr 100 R", "Start 50 L"}},
        {"softkey actions",
         [&] { return std::make_unique<CLstProvSkAct>(kit.core, table); },
         {"Nr 100 L", "Kommentar 300 L"}},
        {"softkey texts",
         [&] { return std::make_unique<CLstProvSkTxt>(kit.core, table); },
         {"Nr 50 L", "1+ 50 L", "1- 50 L", "2+ 50 L", "2- 50 L", "3+ 50 L", "3- 50 L", "4+ 50 L", "4- 50 L"}},
        {"transfer area",
         [&] { return std::make_unique<CLstProvWordBits>(kit.core, table); },
         {"Wort 120 L", "Kom 100 L", "15.....8 7......0 200 L", "Belegung 300 L", "Vorbelegung 100 L",
          "Darstellung 100 L"}},
        {"characters",
         [&] { return std::make_unique<CLstProvChr>(kit.core, table); },
         {"Chr 50 L", "Dec 50 L", "Hex 50 L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prov = c.make();
        // Activation must create the columns. Deactivation below must then remove both the columns
        // and the rows.
        prov->ActivateListProvider();
        ProvTexts columns;
        for (int i = 0; i < table.GetColumnCount(); ++i) {
            const LstColumn& col = table.Column(i);
            columns.push_back(col.header + " " + std::to_string(col.width) + " " +
                              (col.align == LstColumn::Align::Right ? "R" : "L"));
        }
        EXPECT_EQ(columns, c.columns);
        prov->Deactivate();
        EXPECT_EQ(table.GetColumnCount(), 0);
        EXPECT_EQ(table.GetRowCount(), 0);
    }
}

// Texts 4, 5 and 6 go into list 3, and list 3 is opened with 1 as its second argument.
TEST_F(workspace_list_providers, ActivationFillsOnceAndSelectsTheActiveText)
{
    kit.AddTexts(3, {4, 5, 6});
    kit.Open(3, 1);
    kit.lst.SetListMode(IViewLst::kModeTexts);
    CLstProvTxt prov(kit.core, table);
    prov.ActivateListProvider();
    // The second activation must not load the rows again. The table ends up with three labels, not
    // six.
    prov.ActivateListProvider();
    EXPECT_EQ(Labels(), (ProvTexts{"4", "5", "6"}));
    // Row 1 is selected, matching the 1 passed to Open, because the list mode is texts.
    EXPECT_EQ(table.GetSelected(), 1);
    EXPECT_EQ(table.GetFont(), CLstTable::Font::Console);
    EXPECT_EQ(table.GetStyle(), CLstTable::Style::Report);
    // Cells of texts are the panel's bytes.
    EXPECT_EQ(table.Row(0).cells[1], PanelCell("T4"));
    prov.Deactivate();
    // Deactivating twice is harmless and leaves the provider inactive.
    prov.Deactivate();
    EXPECT_FALSE(prov.IsActive());
    EXPECT_EQ(table.GetRowCount(), 0);

    // Outside text mode the selection is left alone.
    kit.lst.SetListMode(IViewLst::kModeVars);
    prov.ActivateListProvider();
    EXPECT_EQ(table.GetSelected(), -1);
}

// A range object covering 0 to 255 with one row, adopted into list 2, is shown before the real
// texts.
TEST_F(workspace_list_providers, TextsShowTheTemplateAndMissingRows)
{
    CPrjNumList& list = kit.List(2);
    auto templ = std::make_unique<CPrjOpTxtRange>(0, 255);
    templ->SetRowCount(1);
    templ->SetRow(std::make_unique<CPrjTxtRow>(1, "Vorlage", nullptr));
    ASSERT_NE(list.Adopt(std::move(templ)), nullptr);
    kit.AddTexts(2, {7});
    kit.Open(2);
    CLstProvTxt prov(kit.core, table);
    prov.ActivateListProvider();
    ASSERT_EQ(table.GetRowCount(), 2);
    // The range row is labelled DEF and shows its row text. Its second line is empty because it
    // was given only one row.
    EXPECT_EQ(RowTexts(0), (ProvTexts{"DEF", "Vorlage", ""}));
    EXPECT_EQ(RowTexts(1), (ProvTexts{"7", "T7", ""}));
}

// Three ordinary variables and one variable whose type is at or above kFirstIntType are inserted.
// Provider argument 0 lists the ordinary ones, and argument 1 lists only the other.
TEST_F(workspace_list_providers, VariablesOfAKindWithTheirIndexes)
{
    CPrjVarList& vars = *kit.fw.prj.GetVarList();
    vars.FreeAll();
    struct Case {
        const char* name;
        uint8_t type;
        uint8_t setpKind;
    };
    const Case cases[] = {{"Ist1", 2, 1}, {"Soll1", 3, 2}, {"Int1", 134, 4}, {"SollP", 4, 3}};
    for (const Case& c : cases) {
        std::unique_ptr<CPrjVar> var;
        if (c.type >= CPrjVar::kFirstIntType) {
            auto intVar = std::make_unique<CPrjIntVar>(c.name, -2, 0, c.setpKind, c.type, 0, 0);
            intVar->SetOrigName("[Z001]");
            var = std::move(intVar);
        } else {
            var = std::make_unique<CPrjVar>(c.name, -2, 0, c.setpKind, c.type);
        }
        var->SetWidth(4);
        ASSERT_GE(kit.fw.prj.InsVar(std::move(var)), 0);
    }
    CLstProvVar plc(kit.core, table, 0);
    plc.ActivateListProvider();
    ASSERT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(Labels(), (ProvTexts{"Ist1", "Soll1", "SollP"}));
    EXPECT_EQ(ColumnTexts(2), (ProvTexts{"Ist", "Soll", "Soll-P"}));
    // The word is unsigned.
    EXPECT_EQ(ColumnTexts(3), (ProvTexts{"65534", "65534", "65534"}));
    // Rows map back to variable list positions through RowToIndex, and each mapped variable must
    // carry the row's name.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(vars.VarAt(table.RowToIndex(r))->GetName(), table.Text(r, 0));
    EXPECT_EQ(table.Row(0).cells[0].cp, LstCodePage::Cp437);

    // RefreshRow takes the list index and the row. Only the use count column changes, from nothing
    // to "1", and the name stays.
    vars.VarAt(table.RowToIndex(1))->IncUse();
    plc.RefreshRow(table.RowToIndex(1), 1);
    EXPECT_EQ(table.Text(1, 6), "1");
    EXPECT_EQ(table.Text(1, 0), "Soll1");
    plc.Deactivate();

    CLstProvVar internal(kit.core, table, 1);
    internal.ActivateListProvider();
    ASSERT_EQ(table.GetRowCount(), 1);
    // The internal variable is shown under its original name. GetName still returns the name it
    // was created with.
    EXPECT_EQ(RowTexts(0)[0], "[Z001]");
    EXPECT_EQ(RowTexts(0)[2], "") << "kind 4 has no name";
    EXPECT_EQ(vars.VarAt(table.RowToIndex(0))->GetName(), "Int1");
}

// Three driver parameters are added. The second column holds a caption that depends on the code:
// AA shows Timeout, BZ shows its own code, and XY is empty.
TEST_F(workspace_list_providers, DriverCodesShowTheirCaptions)
{
    for (const char* code : {"AA", "BZ", "XY"})
        ASSERT_TRUE(kit.fw.drv.AddPar6(new CPrjVar(code, 0, 0, 1, 32)));
    CLstProvDrvCode prov(kit.core, table);
    prov.ActivateListProvider();
    EXPECT_EQ(Labels(), (ProvTexts{"AA", "BZ", "XY"}));
    EXPECT_EQ(ColumnTexts(1), (ProvTexts{"Timeout", "BZ", ""}));
    EXPECT_EQ(table.Row(0).cells[1].cp, LstCodePage::Cp1252);
    // Rows keep the parameter order, so row 2 maps to index 2.
    EXPECT_EQ(table.RowToIndex(2), 2);
}

// Nodes 1 to 254 leave 255 as the only free number.
TEST_F(workspace_list_providers, MenuNodesGetTheLowestFreeNumber)
{
    kit.AddTexts(2, {3});
    CPrjMnu& menu = AddMenu();
    CLstProvMnuNode prov(kit.core, table);
    prov.SetMenu(&menu);
    for (int n = 1; n <= 254; ++n)
        ASSERT_NE(AddNode(menu, static_cast<uint8_t>(n)), nullptr);
    prov.ActivateListProvider();
    // The new node takes number 255 with all links at 0 and text number 3, taken from the first
    // operator text. Its start column is two blanks.
    prov.OnNew();
    ASSERT_EQ(table.GetRowCount(), 255);
    EXPECT_EQ(RowTexts(254), (ProvTexts{"255", "0", "0", "0", "0", "3", "  "}));

    // With all 255 numbers in use, OnNew shows a box and adds nothing.
    prov.OnNew();
    EXPECT_EQ(kit.Boxes(), (ProvTexts{"Bereits 255 Men\xFC-Knoten in diesem Men\xFC definiert"}));
    EXPECT_EQ(menu.GetSubList()->GetCount(), 255);
}

// With no operator texts, OnNew reports an internal error box and the menu stays empty.
TEST_F(workspace_list_providers, AMenuNodeNeedsAnOperatorText)
{
    CPrjMnu& menu = AddMenu();
    CLstProvMnuNode prov(kit.core, table);
    prov.SetMenu(&menu);
    prov.OnNew();
    const auto boxes = kit.fw.ui.CallsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Kein Bedientext definiert");
    EXPECT_EQ(boxes[0].box, MsgKind::InternalError);
    EXPECT_EQ(menu.GetSubList()->GetCount(), 0);
}

// Nodes 1 and 2 link to each other, and node 3 links left to 2 and right to 1. Node 1 is the start
// node.
TEST_F(workspace_list_providers, DeletingANodeClearsEveryRowsLinkToIt)
{
    kit.AddTexts(2, {0});
    CPrjMnu& menu = AddMenu();
    AddNode(menu, 1, 2, 2, 1);
    AddNode(menu, 2, 1, 3);
    AddNode(menu, 3, 2, 1);
    CLstProvMnuNode prov(kit.core, table);
    prov.SetMenu(&menu);
    prov.ActivateListProvider();
    kit.fw.ui.AnswerQuestion(msg::kMenueknotenNrLoeschen, false);
    // The question is declined, so all three rows remain.
    prov.OnDelete(1);
    EXPECT_EQ(table.GetRowCount(), 3);
    kit.fw.ui.AnswerQuestion(msg::kMenueknotenNrLoeschen, true);
    // Row 1 holds node 2. Once the deletion is confirmed, node 1's links to 2 become 0, node 3's
    // left link becomes 0, and its right link to 1 stays.
    prov.OnDelete(1);
    EXPECT_EQ(kit.fw.ui.TextsOf(UiCall::Kind::Question), (ProvTexts(2, "Men\xFCknoten Nr 2 l\xF6schen ?")));
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(RowTexts(0), (ProvTexts{"1", "0", "0", "0", "0", "0", "<-"}));
    EXPECT_EQ(RowTexts(1), (ProvTexts{"3", "0", "1", "0", "0", "0", "  "}));
}

TEST_F(workspace_list_providers, RenumberingANode)
{
    struct Case {
        const char* name;
        int num;
        ProvTexts labels;
        ProvTexts boxes;
    };
    const Case cases[] = {
        {"same", 2, {"2", "5"}, {}},
        {"zero", 0, {"2", "5"}, {"Nummer muss zwischen 1 und 255 liegen"}},
        {"256", 256, {"2", "5"}, {"Nummer muss zwischen 1 und 255 liegen"}},
        {"taken", 5, {"2", "5"}, {"Nummer 5 ist bereits vergeben. Operation abgebrochen."}},
        {"free", 9, {"5", "9"}, {}},
    };
    // Each case frees all menus and clears the recorded calls first. The boxes and labels are
    // therefore checked against that case alone.
    kit.AddTexts(2, {0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit.fw.prj.GetMnuList()->FreeAllMnus();
        kit.fw.ui.ClearCalls();
        CPrjMnu& menu = AddMenu();
        AddNode(menu, 2);
        AddNode(menu, 5, 2);
        CLstProvMnuNode prov(kit.core, table);
        prov.SetMenu(&menu);
        prov.ActivateListProvider();
        // Row 0 holds node 2, and node 5's left link points to it. Numbers outside 1 to 255 and
        // numbers already taken are refused with a box. Renumbering to the same number does
        // nothing and shows no box.
        prov.OnRenumber(0, c.num);
        // After renumbering to 9, the rows are sorted again, giving 5 and 9.
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(kit.Boxes(), c.boxes);
        // The link follows the node.
        EXPECT_EQ(menu.GetSubList()->FindByNum(5)->GetLeft(), c.num == 9 ? 9 : 2);
        prov.Deactivate();
    }
}

// Nodes 1 and 2 both start flagged. Making row 2 (node 3) the start node clears the flag on every
// other node.
TEST_F(workspace_list_providers, OneStartNode)
{
    kit.AddTexts(2, {0});
    CPrjMnu& menu = AddMenu();
    AddNode(menu, 1, 0, 0, 1);
    AddNode(menu, 2, 0, 0, 1);
    AddNode(menu, 3);
    CLstProvMnuNode prov(kit.core, table);
    prov.SetMenu(&menu);
    prov.ActivateListProvider();
    prov.OnMakeStart(2);
    EXPECT_EQ(ColumnTexts(6), (ProvTexts{"  ", "  ", "<-"}));
    EXPECT_EQ(menu.GetSubList()->FindStart()->GetNum(), 3);
}

TEST_F(workspace_list_providers, NewAndCopiedSoftkeyActions)
{
    for (int32_t n : {1, 2, 7})
        AddAct(n);
    CLstProvSkAct prov(kit.core, table);
    prov.ActivateListProvider();
    // A new action takes the highest number plus one, here 7 + 1 = 8. Its comment is that number
    // padded to three digits.
    prov.OnNew();
    EXPECT_EQ(Labels(), (ProvTexts{"1", "2", "7", "8"}));
    EXPECT_EQ(table.Text(3, 1), "008");
    // The copy of row 1 (action 2) takes the next number, 9, and a comment naming its source.
    prov.OnCopy(1);
    EXPECT_EQ(table.Text(4, 0), "9");
    EXPECT_EQ(table.Text(4, 1), "Kopie von Nr 2");
    EXPECT_TRUE(kit.Boxes().empty());

    // Past 255 the key would alias action 0.
    AddAct(255);
    // AddAct bypasses the provider, so Refresh reloads the rows before any row position is used.
    prov.Refresh();
    prov.OnNew();
    // With 255 in use, both a new action and a copy would need 256. Each is refused with its own
    // box, and the list is unchanged.
    prov.OnCopy(0);
    EXPECT_EQ(ActNums(), (std::vector<int32_t>{1, 2, 7, 8, 9, 255}));
    EXPECT_EQ(kit.Boxes(), (ProvTexts(2, "Nummer muss zwischen 1 und 255 liegen")));
}

TEST_F(workspace_list_providers, ASoftkeyActionInUseStays)
{
    CPrjSkAct* act = AddAct(3);
    CPrjSkTxt* text = AddSkTxt(0);
    // Linking the action to a softkey text makes it count as used.
    text->SetPressAct(1, act);
    CLstProvSkAct prov(kit.core, table);
    prov.ActivateListProvider();
    kit.fw.ui.AnswerQuestionText("Softkey-Aktion wirklich l\xF6schen?", true);
    // Even after the question is confirmed, the deletion is refused with a box while the link
    // exists.
    prov.OnDelete(0);
    EXPECT_EQ(kit.Boxes(), (ProvTexts{"Diese Softkeyaktion wird in mind. einem Softkeytext verwendet, und kann daher "
                                      "nicht gel\xF6scht werden"}));
    EXPECT_EQ(ActNums(), (std::vector<int32_t>{3}));

    text->SetPressAct(1, nullptr);
    kit.fw.ui.AnswerQuestionText("Softkey-Aktion wirklich l\xF6schen?", true);
    // Once the link is cleared, the confirmed deletion removes both the action and its row.
    prov.OnDelete(0);
    EXPECT_TRUE(ActNums().empty());
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST_F(workspace_list_providers, RenumberingASoftkeyAction)
{
    struct Case {
        const char* name;
        int num;
        std::vector<int32_t> nums;
        ProvTexts boxes;
    };
    const Case cases[] = {
        {"same", 2, {2, 4}, {}},
        {"zero", 0, {2, 4}, {"Nummer muss zwischen 1 und 255 liegen"}},
        {"256 aliases 0", 256, {2, 4}, {"Nummer muss zwischen 1 und 255 liegen"}},
        {"taken", 4, {2, 4}, {"Nummer 4 ist bereits vergeben. Operation abgebrochen."}},
        {"free", 9, {4, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from actions 2 and 4 with no recorded calls. Row 0 is action 2,
        // and the checks mirror the menu node renumbering rules.
        kit.fw.prj.GetSkActList()->FreeAllActs();
        kit.fw.ui.ClearCalls();
        AddAct(2);
        AddAct(4);
        CLstProvSkAct prov(kit.core, table);
        prov.ActivateListProvider();
        prov.OnRenumber(0, c.num);
        EXPECT_EQ(ActNums(), c.nums);
        EXPECT_EQ(kit.Boxes(), c.boxes);
        prov.Deactivate();
    }
}

TEST_F(workspace_list_providers, NewSoftkeyTextsStayInTheirRange)
{
    AddSkTxt(0);
    AddSkTxt(2);
    CLstProvSkTxt prov(kit.core, table);
    prov.ActivateListProvider();
    // OnNew adds nothing here and shows no box. The copy of row 0 then takes number 3.
    prov.OnNew();
    prov.OnCopy(0);
    EXPECT_EQ(SkTxtNums(), (std::vector<int32_t>{0, 2, 3})) << "2 is taken; the copy takes count + 1";
    EXPECT_TRUE(kit.Boxes().empty());

    kit.fw.prj.GetSkTxtList()->FreeAllSkTxt();
    // Numbers 0 to 127 fill the whole range, so both the new text and the copy are refused with a
    // range box and the count stays 128.
    for (int32_t n = 0; n <= 127; ++n)
        AddSkTxt(n);
    prov.Refresh();
    prov.OnNew();
    prov.OnCopy(0);
    EXPECT_EQ(kit.fw.prj.GetSkTxtList()->GetCount(), 128);
    EXPECT_EQ(kit.Boxes(), (ProvTexts(2, "Nummer muss zwischen 0 und 127 (255) liegen")));
}

TEST_F(workspace_list_providers, SoftkeyTextsShowTheirActionsAndRefuseBadNumbers)
{
    CPrjSkAct* act = AddAct(12);
    CPrjSkTxt* first = AddSkTxt(0);
    AddSkTxt(1);
    first->SetPressAct(2, act);
    first->SetReleaseAct(4, act);
    CLstProvSkTxt prov(kit.core, table);
    prov.ActivateListProvider();
    // The press link in slot 2 shows in the "2+" column and the release link in slot 4 shows in
    // the "4-" column. Empty slots show "<>".
    EXPECT_EQ(RowTexts(0), (ProvTexts{"0", "<>", "<>", "12", "<>", "<>", "<>", "<>", "12"}));

    // 128 is outside the range and 1 is already taken, so both renumbering attempts fail with
    // their boxes.
    prov.OnRenumber(0, 128);
    prov.OnRenumber(0, 1);
    EXPECT_EQ(SkTxtNums(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(kit.Boxes(), (ProvTexts{"Nummer muss zwischen 0 und 127 (255) liegen",
                                      "Nummer 1 ist bereits vergeben. Operation abgebrochen."}));

    // The two links count as two uses. Deleting the text drops both of them.
    EXPECT_EQ(act->GetUseCount(), 2);
    kit.fw.ui.AnswerQuestionText("Softkeytext wirklich l\xF6schen?", true);
    prov.OnDelete(0);
    EXPECT_EQ(SkTxtNums(), (std::vector<int32_t>{1}));
    EXPECT_EQ(act->GetUseCount(), 0);
}

// Direction 1, 2 and 3 show "<-", "->" and "<->", and 0 shows nothing. Formats 1, 2 and 4 show
// BIN, HEX and DEC. Format 8 shows the value in plain decimal with no format name.
TEST_F(workspace_list_providers, TransferAreaShowsEachItemInItsFormat)
{
    struct Case {
        uint8_t direction;
        uint8_t fmt;
        uint16_t value;
        ProvTexts cells; // "Kom", value, "Darstellung"
    };
    const Case cases[] = {
        {1, 1, 5, {"<-", "00000000 00000101", "BIN"}},
        {2, 2, 0xAB, {"->", "00AB", "HEX"}},
        {3, 4, 1234, {"<->", "1234", "DEC"}},
        {0, 8, 77, {"", "77", ""}},
    };
    CDrvParColl& items = kit.fw.sps.GetItems();
    ASSERT_GE(items.GetCount(), 4);
    for (size_t i = 0; i < std::size(cases); ++i) {
        CDrvParItem& item = *items.ItemAt(static_cast<int>(i));
        item.SetDirection(cases[i].direction);
        item.SetSimFmt(cases[i].fmt);
        item.SetValue(cases[i].value);
        // The simulation values 100, 101, ... appear in decimal in column 4, independent of the
        // format.
        item.SetSimValue(static_cast<uint16_t>(100 + i));
    }
    CLstProvWordBits prov(kit.core, table);
    prov.ActivateListProvider();
    ASSERT_EQ(table.GetRowCount(), items.GetCount());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>(i);
        const CDrvParItem& item = *items.ItemAt(row);
        // Column 0 must match the address formatting of the driver's own parameter area.
        EXPECT_EQ(table.Text(row, 0), kit.fw.sps.FmtAdr(kit.fw.sps.GetSpsAdr(item.GetNumber()), &item));
        EXPECT_EQ((ProvTexts{table.Text(row, 1), table.Text(row, 2), table.Text(row, 5)}), cases[i].cells);
        EXPECT_EQ(table.Text(row, 4), std::to_string(100 + i));
    }

    // A used item is named after its variables, an unused one by the
    // catalogue.
    CDrvParItem& used = *items.ItemAt(0);
    used.SetText("Pumpe");
    used.AddUse();
    used.SetValue(6);
    // Only row 0 is reloaded. Its name cell now holds the item text, and its value shows 6 in
    // binary with the high byte first.
    prov.RefreshRow(0);
    EXPECT_EQ(table.Row(0).cells[3], PanelCell("Pumpe"));
    EXPECT_EQ(table.Text(0, 2), "00000000 00000110");
    EXPECT_EQ(table.Row(1).cells[3].cp, LstCodePage::Cp1252);
    EXPECT_EQ(table.GetRowCount(), items.GetCount());
}

// With the default start selection, the table lists 128 codes in list style.
TEST_F(workspace_list_providers, CharactersByTheCharacterSet)
{
    CLstProvChr prov(kit.core, table);
    prov.ActivateListProvider();
    ASSERT_EQ(table.GetRowCount(), 128) << "\"alt\" ends at 127";
    EXPECT_EQ(table.GetStyle(), CLstTable::Style::List);
    EXPECT_EQ(table.GetIconSpacing(), 10);
    EXPECT_EQ(table.GetFont(), CLstTable::Font::Console);
    struct Case {
        int code;
        int image;
    };
    // Codes 0 to 7 and 16 to 31 use image 2, codes 8 to 15 use image 1, and code 32 uses image 0.
    for (const Case& c : {Case{0, 2}, Case{7, 2}, Case{8, 1}, Case{15, 1}, Case{16, 2}, Case{31, 2}, Case{32, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(table.Row(c.code).image, c.image);
    }
    // Row 0 has an empty character cell. The decimal and hex cells show the code.
    EXPECT_EQ(RowTexts(0), (ProvTexts{"", "0", "0"}));
    EXPECT_EQ(RowTexts(65), (ProvTexts{"A", "65", "41"}));
    EXPECT_EQ(table.Row(65).cells[0].cp, LstCodePage::Cp437);
    prov.Deactivate();

    for (int devId : {755, 706}) {
        SCOPED_TRACE(devId);
        // After changing the start selection, Refresh fills 256 rows, and the hex cell of 171 is
        // written in lower case.
        ASSERT_TRUE(kit.core.GetStartSel().SetOrvVals("ORVPRO", devId, 33, 5, 10, 0, 64));
        prov.Refresh();
        ASSERT_EQ(table.GetRowCount(), 256);
        EXPECT_EQ(table.Text(171, 2), "ab");
    }
}

// Row positions from a view may be stale: the table clamps or ignores them,
// and the selection stays on the row it was on.
TEST_F(workspace_list_providers, TheTableKeepsItsSelectionOnItsRow)
{
    table.InsertRow(0, SystemCell("a"));
    table.InsertRow(1, SystemCell("c"));
    // Inserting at row 1, above the selected row, moves the selection down to 2.
    table.SetSelected(1);
    EXPECT_EQ(table.InsertRow(1, SystemCell("b")), 1);
    EXPECT_EQ(table.GetSelected(), 2);
    // Position 99 is clamped to the end, so the row lands at 3. The out-of-range SetCell and
    // DeleteRow(-1) change nothing.
    EXPECT_EQ(table.InsertRow(99, SystemCell("d")), 3);
    table.SetCell(7, 1, SystemCell("x"));
    table.DeleteRow(-1);
    EXPECT_EQ(Labels(), (ProvTexts{"a", "b", "c", "d"}));
    // Deleting a row above the selection moves the selection from 2 to 1. Deleting the selected
    // row itself clears the selection to -1.
    table.DeleteRow(0);
    EXPECT_EQ(table.GetSelected(), 1);
    table.DeleteRow(1);
    EXPECT_EQ(table.GetSelected(), -1);
    // An out-of-range selection is ignored. Rows inserted without a provider map to index -1, and
    // a missing column reads as empty text.
    table.SetSelected(5);
    EXPECT_EQ(table.GetSelected(), -1);
    EXPECT_EQ(table.RowToIndex(0), -1);
    EXPECT_EQ(table.Text(0, 9), "");
}

} // namespace
} // namespace orv
