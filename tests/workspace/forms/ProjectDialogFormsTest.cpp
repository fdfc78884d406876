/*
 * Tests the project settings forms for times, printer parameters, memory partition and menu
 * options, and the small dialogs for menu nodes, recipe address and driver variables. PdfWorld
 * builds a panel project with PLC items, clock and recipe block variables and eight hex
 * printer-control variables, then zeroes the counter. Each form loads its project values into
 * public working fields when constructed. The tests change those fields and call Ok, which checks
 * them, shows refusals as message boxes through the fixture's UI, and stores only real changes,
 * raising the counter by one.
 */
#include "workspace/forms/ProjectSettingsForms.h"
#include "workspace/forms/SmallProjectForms.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/project/DrvParColl.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "support/FrameFixture.h"
#include "support/PrjBuilder.h"
#include "support/ProjectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv {

namespace {

constexpr uint32_t kPdfIntFlags = 0x40000000u;

// 5 March 2024, as the panel shows today's date.
std::tm PdfFixedDay()
{
    // std::tm counts months from 0 and years from 1900.
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 2;
    t.tm_year = 124;
    return t;
}

// A project of a panel type whose PLC parameters offer VAR items on the
// words 30..79, a MSG item on 70 and a SYS item on 80, with the firmware's
// block variables "[Z24]" (clock/date on word 40, its interface variables
// placed there) and "[Z25]" (recipe block on word 50) and the printer's
// control sequences "[Z076]".."[Z083]".
struct PdfWorld {
    explicit PdfWorld(uint16_t devType, uint16_t spsType = 33, bool withBlocks = true)
    {
        SpsParBuilder sps;
        sps.Type(spsType);
        for (uint16_t w = 30; w < 80; ++w) {
            // 70 is skipped so it can become the MSG item.
            if (w != 70)
                sps.Var(w);
        }
        sps.Msg(70, 100).Sys(80);
        world = std::make_unique<ProjectWorld>(World(devType).Sps(sps), f.bundle);
        f.frame.SetLogLevel(3);
        CPrjData& p = prj();
        if (withBlocks) {
            // The block variables come first, then MakeDateTimeVars and MakeRcpNumVars place their
            // interface variables on words 40 and 50.
            p.InsVar(std::unique_ptr<CPrjVar>(Block("[Z24]", 40)));
            p.InsVar(std::unique_ptr<CPrjVar>(Block("[Z25]", 50)));
            p.MakeDateTimeVars(40, 0);
            p.MakeRcpNumVars(50, 0);
        }
        // [Z076] to [Z083], each holding the hex text "1B".
        for (int i = 0; i < 8; ++i)
            p.InsVar(std::make_unique<CPrjIntVarHex>(FormatText("[Z%03d]", 76 + i), kPdfIntFlags, 0, 249, 0, 0, "1B"));
        // Tests count only the stores their forms make.
        p.SetModCount(0);
    }
    static CPrjVar* Block(const char* name, int16_t word)
    {
        // Returned raw; the caller's unique_ptr takes ownership on insertion.
        auto* var = new CPrjIntVarNum(name, kPdfIntFlags, 0, 200, 0, 0, 3, 0, 0, 255);
        var->SetAdr(word);
        return var;
    }
    CPrjData& prj() const { return *world->prj; }
    int Adr(const char* name) const
    {
        const CPrjVar* var = prj().GetVarList()->FindByName(std::string_view(name));
        // -1 marks a missing variable, so tests can check absence.
        return var != nullptr ? var->GetAdr() : -1;
    }
    int KomAdr(uint16_t resId) const
    {
        // Looks in the interface variable list, by the name the resource text gives.
        const CPrjVar* var = prj().GetKomVarList()->FindByName(std::string_view(ResourceTXT(resId)));
        return var != nullptr ? var->GetAdr() : -1;
    }

    FrameFixture f;
    std::unique_ptr<ProjectWorld> world;
};

CDlgTimesForm TimesOf(PdfWorld& w, PanelKind kind = PanelKind::Plus)
{
    // A fixed day keeps the date texts stable; "DW" becomes the low label's prefix, "Von DW".
    return CDlgTimesForm(&w.prj(), PdfFixedDay, "DW", kind);
}

// --- Address split --------------------------------------------------------

TEST(workspace_times_form, OpeningSplitsTheClockAddressByPlcType)
{
    struct Case {
        uint16_t type;
        AdrParts shown;
        bool highEnabled;
    };
    // All cases store word 40. Type 0 shows it as block 5, word 0 and enables the high edit; types
    // 45 and 24 show 80 in the low edit; type 33 shows 40.
    const Case cases[] = {
        {0, {5, 0}, true},    // byte address 80: block 5, word 0
        {45, {0, 80}, false}, // byte address 80 in one byte
        {24, {0, 80}, false}, // the doubled word
        {33, {0, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PdfWorld w(14, c.type);
        CDlgTimesForm form = TimesOf(w);
        EXPECT_EQ(form.adr, c.shown);
        EXPECT_EQ(form.HighEnabled(), c.highEnabled);
        EXPECT_EQ(form.LowLabel(), "Von DW");
        // Joining the shown parts gives the word back.
        EXPECT_EQ(WordOfParts(*w.world->sps, form.adr), 40);
    }
}

TEST(workspace_times_form, DateTextsAndEnabling)
{
    PdfWorld w(14);
    CDlgTimesForm form = TimesOf(w);
    EXPECT_EQ(form.DateText(0), "EU  05.03.24");
    EXPECT_EQ(form.DateText(1), "US  03/05/24");
    EXPECT_EQ(form.DateText(2), "MIL 24-03-05");
    // Plus panels enable the low edit and the date modes; Mini panels, checked next, grey both.
    EXPECT_TRUE(form.LowEnabled());
    EXPECT_TRUE(form.DateModesEnabled());
    CDlgTimesForm mini = TimesOf(w, PanelKind::Mini);
    EXPECT_FALSE(mini.LowEnabled());
    EXPECT_FALSE(mini.DateModesEnabled());
    PdfWorld w706(706, 3);
    CDlgTimesForm panel706 = TimesOf(w706);
    EXPECT_FALSE(panel706.LowEnabled());
    // A 706 panel on PLC type 3 greys the low edit but enables the high one.
    EXPECT_TRUE(panel706.HighEnabled());
}

TEST(workspace_times_form, ValidateRefusesWhatTheSourceCannotTakeBack)
{
    struct Case {
        const char* name;
        uint16_t type;
        int16_t roll;
        AdrParts adr;
        std::vector<int> boxes;
        CDlgTimesForm::Field failed;
    };
    using F = CDlgTimesForm::Field;
    // The clock block spans four words. Thus 48 covers 48 to 51 and hits the recipe block at 50,
    // and 78 reaches the SYS item on 80. Also 68 covers the MSG item on 70, which only brings
    // notice 16306 while Ok still succeeds. Below 30 there are no VAR items. Index 0 is accepted
    // without further checks.
    const Case cases[] = {
        {"roll 0", 33, 0, {0, 40}, {15031}, F::Roll},
        {"roll 1", 33, 1, {0, 40}, {}, F::None},
        {"roll 60", 33, 60, {0, 40}, {}, F::None},
        {"roll 61", 33, 61, {0, 40}, {15031}, F::Roll},
        {"bit type low above 15", 0, 10, {5, 16}, {15031}, F::Low},
        {"last words of the window", 33, 10, {0, 297}, {15031}, F::Low},
        {"odd byte address", 24, 10, {0, 81}, {16300}, F::Low},
        {"index 0 at once", 33, 10, {0, 0}, {}, F::None},
        {"below the block words", 33, 10, {0, 29}, {16301}, F::Low},
        {"above what the source takes", 33, 10, {0, 253}, {15031}, F::Low},
        {"free words", 33, 10, {0, 30}, {}, F::None},
        {"words the block holds itself", 33, 10, {0, 42}, {}, F::None},
        {"the recipe block's words", 33, 10, {0, 48}, {16301}, F::Low},
        {"a message word, then the notice", 33, 10, {0, 68}, {16306}, F::None},
        {"a SYS word", 33, 10, {0, 78}, {16301}, F::Low},
        // Type 45 checks the address it stores: 256 x 1 + 40 lies beyond
        // the window although 40 alone would pass.
        {"type 45 joined address", 45, 10, {1, 80}, {15031}, F::Low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfWorld w(14, c.type);
        // A window longer than the source's positions for type 33.
        w.world->sps->SetLength(c.type == 33 ? 300 : 128);
        CDlgTimesForm form = TimesOf(w);
        form.roll = c.roll;
        form.adr = c.adr;
        // Ok succeeds exactly when no field is named as failed.
        EXPECT_EQ(form.Ok(), c.failed == F::None);
        EXPECT_EQ(form.FailedField(), c.failed);
        EXPECT_EQ(w.f.ui.BoxIds(), c.boxes);
    }
}

// Every numeric edit of the dialog, read as typed: a text beyond the field's
// 16 bits is refused with the range message, never wrapped into range.
TEST(workspace_times_form, TypedTextsAreCheckedBeforeNarrowing)
{
    using F = CDlgTimesForm::Field;
    struct Case {
        F field;
        const char* text;
        int stored; // -1: refused with the message box
        int box = 15031;
    };
    const Case cases[] = {
        {F::Roll, "12", 12},
        {F::Roll, "65535", -1},
        {F::Roll, "65536", -1},
        {F::Roll, "65537", -1},
        {F::Roll, "-1", -1},
        {F::Roll, "", -1},
        {F::Roll, "12abc", -1},
        {F::High, "5", 40},
        // Block 65535 holds no data word the clock may take.
        {F::High, "65535", -1, 16301},
        {F::High, "65536", -1},
        {F::High, "65537", -1},
        {F::High, "-1", -1},
        {F::High, "", -1},
        {F::High, "12abc", -1},
        {F::Low, "30", 30},
        {F::Low, "65535", -1},
        {F::Low, "65536", -1},
        {F::Low, "65537", -1},
        {F::Low, "65566", -1},
        {F::Low, "-1", -1},
        {F::Low, "", -1},
        {F::Low, "12abc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field == F::Roll ? "roll " : c.field == F::High ? "high " : "low ") + c.text);
        // The high part is a block only on the bit-block PLC types.
        PdfWorld w(14, c.field == F::High ? 0 : 33);
        CDlgTimesForm form = TimesOf(w);
        // Only the tested field gets the case text; the others keep valid defaults.
        const std::string roll = c.field == F::Roll ? c.text : "10";
        const std::string high = c.field == F::High ? c.text : std::to_string(form.adr.high);
        const std::string low = c.field == F::Low ? c.text : std::to_string(form.adr.low);
        const bool ok = form.OkTyped(roll, high, low);
        EXPECT_EQ(ok, c.stored >= 0);
        if (c.stored < 0) {
            EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{c.box});
            EXPECT_NE(form.FailedField(), F::None);
            // A refusal leaves the cycle time at its loaded 10 and [Z24] at 40.
            EXPECT_EQ(w.prj().GetCycleTime(), 10);
            EXPECT_EQ(w.Adr("[Z24]"), 40);
        } else if (c.field == F::Roll) {
            EXPECT_EQ(w.prj().GetCycleTime(), c.stored);
        } else {
            EXPECT_EQ(w.Adr("[Z24]"), c.stored);
        }
    }
}

TEST(workspace_times_form, ClockWordsUsedByOthersAreRefused)
{
    PdfWorld w(14);
    PrjBuilder(w.prj()).AddNumVar("Druck", 46);
    // Marks word 46 used by another variable; clock words 43 to 46 reach it.
    w.world->sps->UseItem(*w.prj().GetVarList()->FindByName(std::string_view("Druck")));
    CDlgTimesForm form = TimesOf(w);
    form.adr = {0, 43};
    EXPECT_FALSE(form.Ok());
    ASSERT_EQ(w.f.ui.BoxIds(), std::vector<int>{16301});
    // The box text names the word in conflict.
    EXPECT_NE(w.f.ui.Calls().back().text.find("46"), std::string::npos);
    form.adr = {0, 41}; // 41..44: its own words only
    EXPECT_TRUE(form.Ok());
}

TEST(workspace_times_form, ApplyStoresOnlyAChangeAndMovesTheBlock)
{
    // A panel whose project file holds the date format.
    PdfWorld w(118);
    CDlgTimesForm form = TimesOf(w);
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetModCount(), 0);
    // An unchanged Ok counts nothing and logs the NOT-changed line.
    EXPECT_TRUE(w.f.ui.HasLogLine("DEBUG-> Zeiten NOT changed !"));

    form.roll = 30;
    form.dateMode = 2;
    form.adr = {0, 30};
    ASSERT_TRUE(form.Ok());
    EXPECT_TRUE(w.f.ui.HasLogLine("DEBUG-> Zeiten changed !"));
    // Three values changed, yet the counter rises once.
    EXPECT_EQ(w.prj().GetModCount(), 1);
    EXPECT_EQ(w.prj().GetCycleTime(), 30);
    EXPECT_EQ(w.prj().GetDateMode(), 2);
    EXPECT_EQ(w.Adr("[Z24]"), 30);
    EXPECT_EQ(w.KomAdr(res::kDatum), 30);
    // The interface variables follow the block: date on 30, time on 32.
    EXPECT_EQ(w.KomAdr(res::kUhrzeit), 32);
    // The old words are free again.
    EXPECT_FALSE(w.world->sps->GetItems().FindItem(40)->IsUsed());
    EXPECT_TRUE(w.world->sps->GetItems().FindItem(30)->IsUsed());
}

TEST(workspace_times_form, WithoutTheClockVariableTheRestIsStored)
{
    PdfWorld w(14, 33, false);
    CDlgTimesForm form = TimesOf(w);
    form.roll = 20;
    form.adr = {0, 30};
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetCycleTime(), 20);
    // Without the clock block no date interface variable exists, yet the cycle time is still
    // stored.
    EXPECT_EQ(w.KomAdr(res::kDatum), -1);
    EXPECT_EQ(w.prj().GetModCount(), 1);
}

// --- Printer parameters -----------------------------------------------------

TEST(workspace_prn_par_form, LayoutByPanelType)
{
    struct Case {
        uint16_t dev;
        bool tty;
        bool status;
        bool subst;
        int timeoutLen;
    };
    const Case cases[] = {
        {706, true, false, false, 0},
        {47, true, false, true, 3},
        {473, true, true, false, 0},
        {118, false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dev);
        const auto layout = CDlgPrnParForm::LayoutOf(c.dev);
        EXPECT_EQ(layout.ttyEnabled, c.tty);
        EXPECT_EQ(layout.statusShown, c.status);
        EXPECT_EQ(layout.substShown, c.subst);
        EXPECT_EQ(layout.timeoutLen, c.timeoutLen);
        // The initialisation sequence is 16 long on every panel type listed.
        EXPECT_EQ(layout.initLen, 16);
    }
}

TEST(workspace_prn_par_form, RadiosChangeOnlyTheWorkingValuesAndUnchangedOkStoresNothing)
{
    PdfWorld w(473);
    w.prj().SetPrnStatusPos(40);
    w.prj().SetModCount(0);
    {
        // Scoped and never confirmed: changing working values leaves the project's baud 3 and
        // interface 0 untouched.
        CDlgPrnParForm form(&w.prj());
        form.values.baud = 4;
        form.values.ifc = 1;
        EXPECT_EQ(w.prj().GetPrnBaud(), 3);
        EXPECT_EQ(w.prj().GetPrnIfc(), 0);
    } // Cancel
    CDlgPrnParForm form(&w.prj());
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetModCount(), 0);
    EXPECT_FALSE(w.f.ui.HasLogLine("PrnPar changed"));
}

TEST(workspace_prn_par_form, StatusAddressChecksAndRoundTrip)
{
    struct Case {
        const char* status;
        int box;
    };
    // Out of range or not a number: each is refused with the range box, naming the status edit.
    const Case refused[] = {{"255", 15031}, {"20", 15031}, {"x", 15031}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.status);
        PdfWorld w(473);
        CDlgPrnParForm form(&w.prj());
        form.status = c.status;
        EXPECT_FALSE(form.Ok());
        EXPECT_EQ(form.FailedId(), CDlgPrnParForm::kIdStatus);
        EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{c.box});
    }
    for (uint16_t type : {0, 1, 24, 45, 33}) {
        SCOPED_TRACE(type);
        PdfWorld w(473, type);
        // Each PLC type takes status 57 back unchanged while the baud change is stored.
        w.prj().SetPrnStatusPos(57);
        w.prj().SetModCount(0);
        CDlgPrnParForm form(&w.prj());
        form.values.baud = 1;
        ASSERT_TRUE(form.Ok());
        EXPECT_EQ(w.prj().GetPrnStatusPos(), 57);
        EXPECT_EQ(w.prj().GetPrnBaud(), 1);
        EXPECT_EQ(w.prj().GetModCount(), 1);
        EXPECT_TRUE(w.f.ui.HasLogLine("PrnPar changed"));
    }
}

TEST(workspace_prn_par_form, AChangedStatusMovesThePrinterTextVariables)
{
    PdfWorld w(473);
    CDlgPrnParForm form(&w.prj());
    form.status = "55";
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetPrnStatusPos(), 55);
    EXPECT_EQ(w.KomAdr(res::kDruckertexteAlt), 55);
    // The printer-text interface variables follow the status: old on 55, new on 56.
    EXPECT_EQ(w.KomAdr(res::kDruckertexteNeu), 56);
    EXPECT_EQ(w.prj().GetModCount(), 1);
}

TEST(workspace_prn_par_form, ReplacementBytesAndControlSequences)
{
    PdfWorld w(47);
    CDlgPrnParForm form(&w.prj());
    // Replacement bytes are hex texts: "ab" gives 0xAB, "7" gives 0x07, and empty gives 0.
    form.subst[0] = "ab";
    form.subst[1] = "7";
    form.subst[2] = "";
    form.init = "1b40";
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetPrnSubst(0), 0xAB);
    EXPECT_EQ(w.prj().GetPrnSubst(1), 0x07);
    EXPECT_EQ(w.prj().GetPrnSubst(2), 0);
    // Hex texts are stored in upper case.
    EXPECT_EQ(w.prj().GetPrnInit(), "1B40");

    PdfWorld w706(706);
    CDlgPrnParForm ctrl(&w706.prj());
    // On 706 the control edits start from the [Z076] to [Z083] variables.
    EXPECT_EQ(ctrl.ctrl[0], "1B");
    const uint8_t subst3 = w706.prj().GetPrnSubst(3);
    for (int i = 0; i < 8; ++i)
        ctrl.ctrl[i] = FormatText("1b%02d", i);
    ASSERT_TRUE(ctrl.Ok());
    for (int i = 0; i < 8; ++i) {
        const auto* var = dynamic_cast<const CPrjIntVarHex*>(
            w706.prj().GetVarList()->FindByName(std::string_view(FormatText("[Z%03d]", 76 + i))));
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(var->GetHexText(), FormatText("1B%02d", i));
    }
    // The hidden replacement bytes stay as they were.
    EXPECT_EQ(w706.prj().GetPrnSubst(3), subst3);
    // Eight variables changed in one Ok count once.
    EXPECT_EQ(w706.prj().GetModCount(), 1);
}

// --- Memory partition ---------------------------------------------------------

TEST(workspace_mem_partition_form, RecipeChoiceByPanelType)
{
    PdfWorld w167(167);
    CDlgMemPartitionForm form167(&w167.prj());
    form167.large = true;
    // On 167 the recipe choice stays enabled whatever large holds.
    EXPECT_TRUE(form167.RecipeEnabled());
    form167.large = false;
    EXPECT_TRUE(form167.RecipeEnabled());

    PdfWorld w(118);
    w.prj().SetDataSize(1);
    w.prj().SetRcpSize(0);
    CDlgMemPartitionForm form(&w.prj());
    form.Ok();
    // Ok without changes leaves the counter at 0.
    EXPECT_EQ(w.prj().GetModCount(), 0);
    EXPECT_TRUE(form.RecipeEnabled());
    form.shared = false;
    form.large = true; // "groß" greys the choice but keeps it
    EXPECT_FALSE(form.RecipeEnabled());
    form.Ok();
    EXPECT_EQ(w.prj().GetDataSize(), 0);
    // The sizes were 1 and 0 before, so Ok stored the swapped values.
    EXPECT_EQ(w.prj().GetRcpSize(), 1);
    EXPECT_EQ(w.prj().GetModCount(), 1);
}

// --- Menu options -------------------------------------------------------------

TEST(workspace_mnu_opt_form, PackUnpackDefaultAndChange)
{
    struct Case {
        CDlgMnuOptForm::Options options;
        uint16_t word;
    };
    // Two bits per option, with option i at bits 2*(7-i). Option 4 going from 0 to 3 adds 0xC0,
    // turning 0x303F into 0x30FF. Option 1 at 3 gives the 0x3000.
    const Case cases[] = {{{0, 3, 0, 0, 0, 3, 3, 3}, 0x303F}, {{0, 3, 0, 0, 3, 3, 3, 3}, 0x30FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(CDlgMnuOptForm::Pack(c.options), c.word);
        EXPECT_EQ(CDlgMnuOptForm::Unpack(c.word), c.options);
    }
    // Without a project the form starts from the default word 0x303F.
    EXPECT_EQ(CDlgMnuOptForm(nullptr).options, CDlgMnuOptForm::Unpack(0x303F));

    PdfWorld w(706);
    CPrjMnu menu(1, "M", 0xFFFF);
    CDlgMnuOptForm form(&w.prj());
    form.LoadFromMenu(&menu);
    form.Default();
    EXPECT_EQ(form.options, (CDlgMnuOptForm::Options{0, 3, 0, 0, 0, 3, 3, 3}));
    form.LoadFromMenu(&menu); // every option back to its loaded value
    // Reloading brought back 0xFFFF, so Ok finds no change and returns false.
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(menu.GetMnuOpt(), 0xFFFF);
    EXPECT_EQ(w.prj().GetModCount(), 0);
    EXPECT_TRUE(w.f.ui.HasLogLine("DEBUG-> MnuOpt NOT changed !"));
    form.options[7] = 0;
    EXPECT_TRUE(form.Ok());
    // Option 7 set to 0 clears the two low bits: 0xFFFF becomes 0xFFFC.
    EXPECT_EQ(menu.GetMnuOpt(), 0xFFFC);
    EXPECT_EQ(w.prj().GetModCount(), 1);
    EXPECT_TRUE(w.f.ui.HasLogLine("DEBUG-> MnuOpt changed !"));
}

// --- Small project dialogs ----------------------------------------------------

struct PdfMenu {
    // Menu options 0x303F, operator texts -1, 0, 3 and 7, and nodes 1, 2 and 5.
    explicit PdfMenu(CPrjData& prj) : menu(new CPrjMnu(1, "M", 0x303F))
    {
        prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
        for (int32_t num : {-1, 0, 3, 7}) {
            auto* text = new CPrjOpTxt(num);
            prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(text));
            texts.push_back(text);
        }
        for (uint8_t num : {1, 2, 5}) {
            auto* node = new CPrjMnuNode(num, 0, 0, 0, 0, nullptr, 0);
            menu->InsNode(node);
            nodes.push_back(node);
        }
        // Node 1 links to node 5, links to 9 outside the menu, and uses text 3.
        nodes[0]->SetRight(5);
        nodes[0]->SetUp(9); // not a node of the menu
        nodes[0]->SetOpTxt(texts[2]);
        prj.SetModCount(0);
    }
    CPrjMnu* menu;
    std::vector<CPrjOpTxt*> texts;
    std::vector<CPrjMnuNode*> nodes;
};

TEST(workspace_small_project_forms, MnuNodeListsAndStore)
{
    PdfWorld w(706);
    PdfMenu m(w.prj());
    CPrjMnuNode& node = *m.nodes[0];
    CDlgMnuNodeForm form(&w.prj(), *m.menu, node);
    // "0", then the menu's other nodes; node 1 does not list itself.
    EXPECT_EQ(form.LinkEntries(), (std::vector<std::string>{"0", "2", "5"}));
    // The link to 5 shows as index 2, while the link to 9, absent from the list, falls back to
    // index 0.
    EXPECT_EQ(form.LinkSelection(), (std::array<int, 4>{0, 2, 0, 0}));
    // Text -1 is left out; text 3 is at index 1.
    EXPECT_EQ(form.OpTxtEntries(), (std::vector<std::string>{"0", "3", "7"}));
    EXPECT_EQ(form.OpTxtSelection(), 1);

    // Link "9" names no node, so nothing is stored.
    EXPECT_FALSE(form.Ok({"0", "5", "0", "9"}, 1));
    EXPECT_EQ(w.prj().GetModCount(), 0);
    ASSERT_TRUE(form.Ok({"2", "5", "0", "0"}, 2));
    // Index 2 picks text 7, and the use counts move from text 3 to text 7.
    EXPECT_EQ(node.GetLinks(), (std::array<uint8_t, 4>{2, 5, 0, 0}));
    EXPECT_EQ(node.GetOpTxt(), m.texts[3]);
    EXPECT_EQ(m.texts[2]->GetUseCount(), 0);
    EXPECT_EQ(m.texts[3]->GetUseCount(), 1);
    EXPECT_EQ(w.prj().GetModCount(), 1);
    // No selection keeps the text.
    ASSERT_TRUE(form.Ok({"0", "0", "0", "0"}, -1));
    EXPECT_EQ(node.GetOpTxt(), m.texts[3]);
}

TEST(workspace_small_project_forms, RcpAdrStoresOnlyAChangeTheSourceTakes)
{
    PdfWorld w(14);
    CDlgRcpAdrForm form(&w.prj());
    // Loaded from [Z25]'s word 50.
    EXPECT_EQ(form.text, "50");
    EXPECT_TRUE(form.Ok());
    EXPECT_EQ(w.prj().GetModCount(), 0);
    form.text = "5";
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
    form.text = "54";
    EXPECT_TRUE(form.Ok());
    EXPECT_EQ(w.Adr("[Z25]"), 54);
    // The recipe block and its interface variable both move to 54.
    EXPECT_EQ(w.KomAdr(res::kRezeptnummerIST), 54);
    EXPECT_EQ(w.prj().GetModCount(), 1);

    PdfWorld none(14, 33, false);
    CDlgRcpAdrForm empty(&none.prj());
    // Without a recipe block the text is empty, and Ok stores nothing.
    EXPECT_EQ(empty.text, "");
    empty.text = "40";
    EXPECT_TRUE(empty.Ok());
    EXPECT_EQ(none.prj().GetModCount(), 0);
}

TEST(workspace_small_project_forms, DrvVarScalesChecksAndMarksTheDriver)
{
    PdfWorld w(14);
    CDrvCfg& cfg = *w.world->drvCfg;
    // A numeric driver variable whose stored 25 is shown as 250.
    auto* timeout = new CPrjIntVarNum("AA", 0, 1, 140, 0, 25, 3, 0, 1, 30);
    ASSERT_TRUE(cfg.AddPar6(timeout));
    auto* choice = new CPrjIntVarStr("AK", 0, 1, 142, 0, 1, cfg.GetParList16());
    choice->SetTxtCount(1);
    choice->SetStateTxt(0, "AUS");
    choice->SetStateTxt(1, "EIN");
    ASSERT_TRUE(cfg.AddPar6(choice));
    cfg.SetModCount(0);

    CDlgDrvVarForm num(cfg, 0);
    EXPECT_FALSE(num.IsChoice());
    // The shown value is ten times the stored one.
    EXPECT_EQ(num.text, "250");
    EXPECT_EQ(num.Caption(), "Timeout");
    EXPECT_TRUE(num.Ok(-1));
    EXPECT_EQ(cfg.GetModCount(), 0);
    num.text = "301";
    EXPECT_FALSE(num.Ok(-1));
    EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
    // The refusal text names the upper limit 300.
    EXPECT_NE(w.f.ui.Calls().back().text.find("300"), std::string::npos);
    num.text = "255";
    EXPECT_TRUE(num.Ok(-1));
    EXPECT_EQ(timeout->GetExtWord1(), 25);
    // "255" stores 25, the value already there, so no change is counted.
    EXPECT_EQ(cfg.GetModCount(), 0);
    num.text = "100";
    EXPECT_TRUE(num.Ok(-1));
    // "100" stores 10, a real change.
    EXPECT_EQ(timeout->GetExtWord1(), 10);
    EXPECT_EQ(cfg.GetModCount(), 1);

    CDlgDrvVarForm pick(cfg, 1);
    ASSERT_TRUE(pick.IsChoice());
    EXPECT_EQ(pick.Choices(), (std::vector<std::string>{"AUS", "EIN"}));
    // Index 1 matches the stored state, EIN.
    EXPECT_EQ(pick.ChoiceIndex(), 1);
    EXPECT_TRUE(pick.Ok(0));
    EXPECT_EQ(choice->GetExtWord1(), 0);
    EXPECT_EQ(cfg.GetModCount(), 2);
    // Index 2 names no driver variable.
    EXPECT_FALSE(CDlgDrvVarForm(cfg, 2).Exists());
}

} // namespace

} // namespace orv
