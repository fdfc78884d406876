/*
 * Tests the smaller option and data dialogs against fakes that record frame, window, tree and
 * message-box calls, with one group of tests per dialog. Most forms are built from a model object,
 * changed through setters and closed with Ok, after which the test reads the model back. Refused
 * input shows up as box ids recorded by the fixture. The last test checks each editing dialog
 * against the project's change counter, which must move by one for a real change and stay at 0
 * otherwise.
 */
#include "workspace/forms/OptionForms.h"
#include "workspace/forms/RcpDataForm.h"
#include "workspace/forms/SoftkeysForm.h"

#include "model/core/ProgramIni.h"
#include "model/project/DrvParItem.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/VarValList.h"
#include "support/FrameFakes.h"
#include "support/FrameFixture.h"
#include "support/ProjectWorld.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

namespace {

// --- Value ----------------------------------------------------------------

TEST(workspace_small_dialog_forms, ValueFormatComesFromTheFlagBits)
{
    FrameFixture f;
    struct Case {
        uint8_t flags;
        int index; // 0 BIN, 1 HEX, 2 DEC
        const char* text;
    };
    // Flag 1 shows BIN, 2 shows HEX and 4 shows DEC. 0x41 carries the BIN bit and shows BIN, while
    // 8, 16 and no flags fall back to DEC.
    const Case cases[] = {
        {1, 0, "00000000 00000101"},    {2, 1, "0005"}, {4, 2, "5"}, {8, 2, "5"},
        {0x41, 0, "00000000 00000101"}, {16, 2, "5"},   {0, 2, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        CDrvParVarItem item(20, 3);
        item.SetValue(5);
        item.SetSimFmt(c.flags);
        CDlgValueForm form(item.GetValue(), item.GetSimFmt());
        EXPECT_EQ(form.FormatIndex(), c.index);
        EXPECT_EQ(form.Text(), c.text);
        EXPECT_EQ(form.Ok(), std::optional<uint16_t>(5));
        // The form reads the flags but does not write them back to the item.
        EXPECT_EQ(item.GetSimFmt(), c.flags);
    }
}

TEST(workspace_small_dialog_forms, ValueSwitchesFormatsAndRefusesWhatDoesNotRead)
{
    FrameFixture f;
    CDlgValueForm form(5, 1);
    // Flags 1 open the form in BIN; switching to HEX rewrites 5 as "0005".
    form.SetFormat(1);
    EXPECT_EQ(form.Text(), "0005");
    form.SetText("ffff");
    EXPECT_EQ(form.Ok(), std::optional<uint16_t>(65535));
    form.SetFormat(2);
    // 65536 is past the 16-bit range and "12x" does not read as a number. Each refusal returns
    // nullopt and shows box 15031.
    form.SetText("65536");
    EXPECT_EQ(form.Ok(), std::nullopt);
    form.SetText("12x");
    EXPECT_EQ(form.Ok(), std::nullopt);
    EXPECT_EQ(f.ui.BoxIds(), (std::vector<int>{15031, 15031}));
}

// --- Serial ports ---------------------------------------------------------

class RecordingPorts final : public IComPorts {
public:
    int GetLinkPort() const override { return link; }
    int GetSimPort() const override { return sim; }
    void SetLinkPort(int index) override { calls.push_back("link " + std::to_string(index)); }
    void SetSimPort(int index) override { calls.push_back("sim " + std::to_string(index)); }
    int link = 1;
    int sim = 0;
    std::vector<std::string> calls;
};

TEST(workspace_small_dialog_forms, ComPortsHandBothIndexesToTheManager)
{
    // With no port manager both indexes read 0, and Ok has nothing to call.
    CDlgComPortsForm none(nullptr);
    EXPECT_EQ(none.LinkIndex(), 0);
    EXPECT_EQ(none.SimIndex(), 0);
    none.SetLinkIndex(1);
    none.Ok();

    RecordingPorts ports;
    CDlgComPortsForm form(&ports);
    EXPECT_EQ(form.LinkIndex(), 1);
    EXPECT_EQ(form.SimIndex(), 0);
    form.SetSimIndex(1);
    form.Ok();
    // Ok hands both indexes over, link first, including the link index that was not changed.
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"link 1", "sim 1"}));
}

// --- Language -------------------------------------------------------------

struct LangWorld {
    // The log clear is recorded by the fixture's UI, not in the journal, so Steps inserts it at
    // position 2, between the title update and the tree step. This needs at least two journal
    // entries whenever the log was cleared.
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps = journal;
        if (!f.ui.CallsOf(UiCall::Kind::LogClear).empty())
            steps.insert(steps.begin() + 2, "log cleared");
        return steps;
    }

    // f is declared first because home is built from the fixture's directory path.
    FrameFixture f;
    // The program's INI file goes to the fixture's directory.
    ScopedEnv home{"ORVTOOL_HOME", f.dir.Path().c_str()};
    Journal journal;
    FakeFrameWindow window{journal};
    FakeViewTree tree{journal};
};

TEST(workspace_small_dialog_forms, GermanAndEnglishSwitchMenusTitleLogAndTree)
{
    LangWorld w;
    CDlgLangForm form(w.f.frame, &w.window, &w.tree);
    EXPECT_EQ(form.CheckedId(), CDlgLangForm::kIdGerman);
    EXPECT_EQ(form.Caption(), "Optionen Sprachauswahl");
    // Choosing English sets language id 1 and stores it under LangId in the INI file. It then
    // rebuilds the menu texts, updates the title, clears the log and builds the tree, in that
    // order.
    form.Choose(CDlgLangForm::kIdEnglish);
    EXPECT_EQ(w.f.frame.GetLangId(), 1);
    // The default of -1 makes a missing key fail the check.
    EXPECT_EQ(ReadIniInt("LangId", -1), 1);
    EXPECT_EQ(w.Steps(), (std::vector<std::string>{"window RebuildMenuTexts", "window UpdateTitle", "log cleared",
                                                   "tree BuildTree"}));
    EXPECT_EQ(form.CheckedId(), CDlgLangForm::kIdEnglish);
    EXPECT_EQ(form.Caption(), "Options Language");
    // Radio labels follow the chosen language: "French" in English and "Deutsch" in German.
    EXPECT_EQ(form.RadioText(CDlgLangForm::kIdFrench), "French");

    form.Choose(CDlgLangForm::kIdGerman);
    EXPECT_EQ(ReadIniInt("LangId", -1), 0);
    EXPECT_EQ(form.RadioText(CDlgLangForm::kIdGerman), "Deutsch");

    // With a project loaded the tree keeps its file name and its menus.
    w.f.frame.SetPrjPath("/p/demo043.orv");
    w.f.frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    w.journal.clear();
    form.Choose(CDlgLangForm::kIdEnglish);
    // Only the file name, without its directory, is passed to RebuildTree.
    EXPECT_EQ(w.journal.back(), "tree RebuildTree demo043.orv");
}

TEST(workspace_small_dialog_forms, FrenchSetsTheIdAndLeavesTheMenus)
{
    LangWorld w;
    CDlgLangForm form(w.f.frame, &w.window, &w.tree);
    form.Choose(CDlgLangForm::kIdFrench);
    // French stores id 2 but calls neither the window nor the tree and leaves the log alone.
    EXPECT_EQ(w.f.frame.GetLangId(), 2);
    EXPECT_EQ(form.CheckedId(), CDlgLangForm::kIdFrench);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_TRUE(w.f.ui.CallsOf(UiCall::Kind::LogClear).empty());
    // French has no catalogue texts of its own.
    EXPECT_EQ(form.Caption(), "Optionen Sprachauswahl");
    EXPECT_FALSE(CDlgLangForm::HasAction(1906));
    EXPECT_TRUE(CDlgLangForm::HasAction(1907));
}

TEST(workspace_small_dialog_forms, SourceEditModeKeepsTheLogAndNoTreeIsSkipped)
{
    LangWorld w;
    w.f.frame.SetSourceEditMode(true);
    // A null tree is allowed: the window steps still run and the tree step is skipped.
    CDlgLangForm form(w.f.frame, &w.window, nullptr);
    form.Choose(CDlgLangForm::kIdEnglish);
    // In source edit mode the log is kept.
    EXPECT_TRUE(w.f.ui.CallsOf(UiCall::Kind::LogClear).empty());
    EXPECT_EQ(w.journal, (std::vector<std::string>{"window RebuildMenuTexts", "window UpdateTitle"}));
}

// --- Program and project options -----------------------------------------

TEST(workspace_small_dialog_forms, FifoWarningTickedWithoutKeyAndWrittenOnOk)
{
    FrameFixture f;
    ScopedEnv home("ORVTOOL_HOME", f.dir.Path().c_str());
    CDlgPrgOptForm form;
    // The box is ticked while the INI file has no FifoWarn key.
    EXPECT_TRUE(form.Ticked());
    form.Ok(false);
    // The default of 7 tells a written 0 apart from a missing key.
    EXPECT_EQ(ReadIniInt("FifoWarn", 7), 0);
    EXPECT_FALSE(form.Ticked());
}

TEST(workspace_small_dialog_forms, ProjectOptionOnPlusPanelsOnly)
{
    FrameFixture f;
    ProjectWorld world(World(118), f.bundle);
    CDlgPrjOptForm midi(*world.prj, PanelKind::Midi);
    // On a Midi panel the option is disabled, and Ok(true) leaves the project's setting at 0.
    EXPECT_FALSE(midi.Enabled());
    midi.Ok(true);
    EXPECT_EQ(world.prj->GetDWordVars(), 0);

    CDlgPrjOptForm plus(*world.prj, PanelKind::Plus);
    EXPECT_TRUE(plus.Enabled());
    EXPECT_FALSE(plus.Ticked());
    plus.Ok(true);
    // On a Plus panel, Ok(true) sets DWordVars to 1.
    EXPECT_EQ(world.prj->GetDWordVars(), 1);
}

// --- Message options ------------------------------------------------------

TEST(workspace_small_dialog_forms, MessageOptionsMapRadiosBothWays)
{
    struct Case {
        uint8_t prio;
        int prioRadio;
    };
    // Priorities map to radio ids out of numeric order: 2 to 1949, 4 to 1950 and 3 to 1951.
    // Priority 7 has no radio and reads 0.
    const Case prios[] = {{2, 1949}, {3, 1951}, {4, 1950}, {7, 0}};
    for (const Case& c : prios) {
        SCOPED_TRACE(static_cast<int>(c.prio));
        CMsgTxt text(1, c.prio, 1, 0);
        CDlgMsgOptForm form(text, nullptr, PanelKind::Midi);
        EXPECT_EQ(form.PrioRadio(), c.prioRadio);
        // Each mapped radio is fed back through Ok to a text of priority 0 to check the reverse
        // mapping.
        if (c.prioRadio != 0) {
            CMsgTxt other(2, 0, 1, 0);
            CDlgMsgOptForm back(other, nullptr, PanelKind::Midi);
            back.Ok(c.prioRadio, 0, false);
            EXPECT_EQ(other.GetPrio(), c.prio);
        }
    }
    for (int mode = 1; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        CMsgTxt text(1, 2, static_cast<uint8_t>(mode), 0);
        CDlgMsgOptForm form(text, nullptr, PanelKind::Midi);
        // Delete mode m maps to radio 1952 + m for modes 1 to 5, so mode 3 gives 1955.
        EXPECT_EQ(form.DelModeRadio(), 1952 + mode);
        CMsgTxt other(2, 2, 1, 0);
        CDlgMsgOptForm back(other, nullptr, PanelKind::Midi);
        // The third argument of Ok sets the alarm flag.
        back.Ok(1949, 1952 + mode, true);
        EXPECT_EQ(other.GetDelMode(), mode);
        EXPECT_EQ(other.IsAlarm(), 1);
    }
}

TEST(workspace_small_dialog_forms, AlarmAndDeleteModeFiveOnlyWhereThePanelTakesThem)
{
    CMsgTxt text(3, 2, 1, 0);
    CDlgMsgOptForm mini(text, nullptr, PanelKind::Mini);
    EXPECT_FALSE(mini.AlarmEnabled());
    EXPECT_TRUE(mini.DelModeEnabled(4));
    EXPECT_FALSE(mini.DelModeEnabled(5));
    // The Mini form ignores the mode 5 radio, 1957, and the alarm, so delete mode stays 1 and
    // alarm stays 0.
    mini.Ok(1949, 1957, true);
    EXPECT_EQ(text.GetDelMode(), 1);
    EXPECT_EQ(text.IsAlarm(), 0);

    // A text numbered -1 gets delete mode 5 even on a Mini panel.
    CMsgTxt templ(-1, 2, 1, 0);
    CDlgMsgOptForm forTemplate(templ, nullptr, PanelKind::Mini);
    EXPECT_TRUE(forTemplate.DelModeEnabled(5));

    CDlgMsgOptForm midi(text, nullptr, PanelKind::Midi);
    EXPECT_TRUE(midi.AlarmEnabled());
    EXPECT_TRUE(midi.DelModeEnabled(5));
}

// --- Recipe data ----------------------------------------------------------

// A recipe's values over a BCD-2, a BCD-1, a VBIN-1, a Word, an ASCII, a Bit
// and a Timer variable.
struct RcpWorld {
    // The world is built before the bit and timer variables, which take its text pool. The list is
    // given raw pointers into vars, in the order the enum below follows.
    RcpWorld()
    {
        vars.push_back(std::make_unique<CPrjVarBcd>("Bcd2", 30, 1, 16, 8, 0, 99999999, 0));
        vars.push_back(std::make_unique<CPrjVarBcd>("Bcd1", 31, 1, 0, 4, 0, 9999, 0));
        vars.push_back(std::make_unique<CPrjVarVbin>("Vbin", 32, 1, 18, 4, 0, -100, 100, -100, 100));
        vars.push_back(std::make_unique<CPrjVarWord>("Wort", 33, 1, 33, 1));
        vars.push_back(std::make_unique<CPrjVarAscii>("Text", 34, 1, 34, 2));
        auto bit = std::make_unique<CPrjVarBit>("Bit", 35, 1, 12, 0, world.prj->GetTextPool());
        bit->SetStateTxt(0, "Aus");
        bit->SetStateTxt(1, "Ein");
        vars.push_back(std::move(bit));
        vars.push_back(std::make_unique<CPrjVarTimer>("Zeit", 36, 1, 36, world.prj->GetTextPool()));
        for (auto& var : vars)
            values.InsertPair(var.get(), values.GetCount());
        // The timer's value is ten times the time plus a base index: 123 * 10 + 2 is time 123 with
        // base 2, which the form shows as state index 2.
        values.GetAt(kTimer)->SetValue(123 * 10 + 2);
        world.prj->SetModified(false);
    }

    enum { kBcd2, kBcd1, kVbin, kWord, kAscii, kBit, kTimer };

    FrameFixture f;
    ProjectWorld world{World(118), f.bundle};
    std::vector<std::unique_ptr<CPrjVar>> vars;
    // values is destroyed before vars, whose pointers it was given.
    CPrjVarValList values{20, 4};
};

TEST(workspace_small_dialog_forms, EachKindShowsItsControl)
{
    RcpWorld w;
    using Shown = CDlgRcpDataForm::Shown;
    CDlgRcpDataForm form(w.values, w.world.prj.get());
    // The form opens on the first entry.
    EXPECT_EQ(form.Current(), 0);
    EXPECT_EQ(form.VarNames().size(), 7u);
    // Numeric and text kinds are edited in a text box, while Bit and Timer offer a state list.
    const Shown shown[] = {Shown::Edit, Shown::Edit,   Shown::Edit,  Shown::Edit,
                           Shown::Edit, Shown::States, Shown::States};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(form.VarNames()[static_cast<size_t>(i)]);
        form.Select(i);
        EXPECT_EQ(form.GetShown(), shown[i]);
    }
    form.Select(RcpWorld::kBit);
    EXPECT_EQ(form.States(), (std::vector<std::string>{"Aus", "Ein"}));
    form.Select(RcpWorld::kTimer);
    // The timer offers four bases, and its value 1232 shows base 2.
    EXPECT_EQ(form.States().size(), 4u);
    EXPECT_EQ(form.StateIndex(), 2);
}

TEST(workspace_small_dialog_forms, StoresOnlyValuesTheSourceTakesBack)
{
    RcpWorld w;
    struct Case {
        int entry;
        const char* text;
        bool accepted;
        uint32_t stored; // the entry's value afterwards
    };
    const Case cases[] = {
        {RcpWorld::kBcd2, "99999999", true, 99999999u},
        {RcpWorld::kBcd2, "100000000", false, 99999999u},
        {RcpWorld::kBcd1, "10000", false, 0},
        {RcpWorld::kBcd1, "9999", true, 9999},
        {RcpWorld::kVbin, "-100", true, static_cast<uint32_t>(-100)},
        {RcpWorld::kVbin, "-101", false, static_cast<uint32_t>(-100)},
        {RcpWorld::kVbin, "100", true, 100},
        {RcpWorld::kWord, "65535", true, 65535},
        {RcpWorld::kWord, "65536", false, 65535},
        {RcpWorld::kWord, "12x", false, 65535},
    };
    // One form runs all cases in order, so a refused text leaves whatever the last accepted text
    // for that entry stored. For example, Bcd2 keeps 99999999 after "100000000" is refused.
    CDlgRcpDataForm form(w.values, w.world.prj.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + w.vars[static_cast<size_t>(c.entry)]->GetName());
        w.f.ui.ClearCalls();
        form.Select(c.entry);
        form.EditChanged(c.text);
        EXPECT_EQ(form.LeaveEdit(), c.accepted);
        EXPECT_EQ(w.values.GetAt(c.entry)->GetValue(), c.stored);
        if (!c.accepted) {
            EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
            // After a refusal the edit box shows the stored value again as a signed decimal, for
            // example "-100" for the VBIN entry.
            EXPECT_EQ(form.EditText(), std::to_string(static_cast<int32_t>(c.stored)));
        }
    }
}

TEST(workspace_small_dialog_forms, AsciiTextIsCutToTwiceTheWords)
{
    RcpWorld w;
    CDlgRcpDataForm form(w.values, w.world.prj.get());
    form.Select(RcpWorld::kAscii);
    // Two words give four characters.
    EXPECT_EQ(form.EditMaxLength(), 4u);
    // The text is stored as it is typed, cut to four characters, before the edit is left.
    form.EditChanged("abcdef");
    EXPECT_STREQ(w.values.GetAt(RcpWorld::kAscii)->GetText(), "abcd");
    EXPECT_TRUE(form.LeaveEdit());
}

TEST(workspace_small_dialog_forms, TimerBaseKeepsTheTimeAndStatesStoreTheIndex)
{
    RcpWorld w;
    {
        CDlgRcpDataForm form(w.values, w.world.prj.get());
        form.Select(RcpWorld::kTimer);
        // Choosing base 3 replaces the last digit: 1232 becomes 1233 and the time 123 stays.
        form.ChooseState(3);
        EXPECT_EQ(w.values.GetAt(RcpWorld::kTimer)->GetValue(), 1233u);
        form.Select(RcpWorld::kBit);
        form.ChooseState(1);
        EXPECT_EQ(w.values.GetAt(RcpWorld::kBit)->GetValue(), 1u);
        // Changes made while the dialog is open leave the counter alone; the project is marked
        // once, when the form is destroyed.
        EXPECT_EQ(w.world.prj->GetModCount(), 0);
    }
    // Marked once, when the dialog goes.
    EXPECT_EQ(w.world.prj->GetModCount(), 1);
}

// --- Renumber and rename --------------------------------------------------

// What the current navigator offers a renumber: its element twice and a
// free number.
struct FakeRenumberNav {
    int32_t current = 12;
    int32_t freeNum = 40;
    // The current element serves as both from and to, and freeNum as the target.
    CDlgRunner::RenumberNums Start() const { return {current, current, freeNum}; }
};

TEST(workspace_small_dialog_forms, RenumberStartsFromTheNavigatorOrEmpty)
{
    FrameFixture f;
    const FakeRenumberNav nav;
    CDlgRenumberForm texts(CDlgRunner::kRenumberTexts, nav.Start());
    EXPECT_STREQ(texts.Caption(), "Umnummerieren");
    EXPECT_EQ(texts.from, "12");
    EXPECT_EQ(texts.to, "12");
    EXPECT_EQ(texts.target, "40");

    CDlgRenumberForm copy(CDlgRunner::kRenumberCopyRow, nav.Start());
    EXPECT_STREQ(copy.Caption(), "Kopieren");
    // The copy form starts with empty fields, and Ok refuses them with box 15031.
    EXPECT_EQ(copy.from + copy.to + copy.target, "");
    EXPECT_EQ(copy.Ok(), std::nullopt);
    EXPECT_EQ(f.ui.BoxIds(), std::vector<int>{15031});

    copy.from = "3";
    copy.to = "-4";
    copy.target = "9";
    const auto nums = copy.Ok();
    ASSERT_TRUE(nums);
    EXPECT_EQ(nums->from, 3);
    // A negative number is accepted.
    EXPECT_EQ(nums->to, -4);
    EXPECT_EQ(nums->target, 9);
}

TEST(workspace_small_dialog_forms, RenameHandsNumberAndNameBack)
{
    FrameFixture f;
    CDlgRenameForm form(7, "Haupt");
    EXPECT_EQ(form.number, "7");
    form.number = "8";
    form.name = "Neu";
    const auto result = form.Ok();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->number, 8);
    EXPECT_EQ(result->name, "Neu");
    form.number = "65536";
    // 65536 is refused, and Ok returns nothing.
    EXPECT_EQ(form.Ok(), std::nullopt);
}

// --- Softkeys -------------------------------------------------------------

struct SoftkeysWorld {
    SoftkeysWorld()
    {
        // Actions 1, 2 and 7 become list entries 0, 1 and 2. The text then uses entry 0 on press
        // 1, entry 1 on press 9 and entry 2 on release 12.
        for (int num : {1, 2, 7}) {
            auto* act = new CPrjSkAct(num, nullptr);
            world.prj->InsSkAct(std::unique_ptr<CPrjSkAct>(act));
        }
        text->SetPressAct(1, Act(0));
        text->SetPressAct(9, Act(1));
        text->SetReleaseAct(12, Act(2));
        world.prj->InsSkTxt(std::unique_ptr<CPrjSkTxt>(text));
        world.prj->SetModified(false);
    }

    CPrjSkAct* Act(int index) const { return world.prj->GetSkActList()->ItemAt(index); }

    FrameFixture f;
    ProjectWorld world{World(118), f.bundle};
    CPrjSkTxt* text = new CPrjSkTxt(3);
};

TEST(workspace_small_dialog_forms, EightKeysKeepTheUpperKeysAndHideTheirLabels)
{
    SoftkeysWorld w;
    CDlgSoftkeysForm form(*w.text, *w.world.prj->GetSkActList(), 8, w.world.prj.get());
    // "<>" at position 0 means no action, so selection n stands for list entry n - 1.
    EXPECT_EQ(form.Entries(), (std::vector<std::string>{"<>", "1", "2", "7"}));
    EXPECT_TRUE(form.KeyShown(8));
    // With eight keys only keys 1 to 8 are shown.
    EXPECT_FALSE(form.KeyShown(9));
    EXPECT_FALSE(form.UpperLabelsShown());
    EXPECT_EQ(form.PressSel(1), 1);

    form.SetPressSel(1, 0);
    form.SetReleaseSel(2, 3);
    // Key 9 is hidden, so this selection is ignored and its press action survives Ok.
    form.SetPressSel(9, 0);
    form.Ok();
    EXPECT_EQ(w.text->GetPressAct(1), nullptr);
    EXPECT_EQ(w.text->GetReleaseAct(2), w.Act(2));
    EXPECT_EQ(w.text->GetPressAct(9), w.Act(1));
    EXPECT_EQ(w.text->GetReleaseAct(12), w.Act(2));
    // Ok updates use counts: action 0 lost its only use, and action 2 is now used by release 2 and
    // release 12.
    EXPECT_EQ(w.Act(0)->GetUseCount(), 0);
    EXPECT_EQ(w.Act(2)->GetUseCount(), 2);

    CDlgSoftkeysForm twenty(*w.text, *w.world.prj->GetSkActList(), 20, w.world.prj.get());
    EXPECT_TRUE(twenty.UpperLabelsShown());
    // With twenty keys the upper labels show, and release 12 reads selection 3, which is list
    // entry 2.
    EXPECT_EQ(twenty.ReleaseSel(12), 3);
}

// --- Change counter over every editing dialog -----------------------------

TEST(workspace_small_dialog_forms, EveryEditingDialogMarksExactlyARealChange)
{
    struct Case {
        const char* name;
        std::function<void(ProjectWorld&, bool change)> run;
    };
    const Case cases[] = {
        {"message options",
         [](ProjectWorld& w, bool change) {
             auto* text = new CMsgTxt(5, 2, 1, 0);
             w.prj->InsMsgTxt(std::unique_ptr<CMsgTxt>(text));
             w.prj->SetModified(false);
             CDlgMsgOptForm form(*text, w.prj.get(), PanelKind::Midi);
             // 1950 is priority 4, different from the text's 2. Otherwise the form's own radios
             // are passed back unchanged.
             form.Ok(change ? 1950 : form.PrioRadio(), form.DelModeRadio(), form.Alarm());
         }},
        {"project options",
         [](ProjectWorld& w, bool change) {
             CDlgPrjOptForm form(*w.prj, PanelKind::Plus);
             // The tick is flipped only for a change; otherwise Ok gets the current state.
             form.Ok(change != form.Ticked());
         }},
        {"softkeys",
         [](ProjectWorld& w, bool change) {
             auto* act = new CPrjSkAct(1, nullptr);
             w.prj->InsSkAct(std::unique_ptr<CPrjSkAct>(act));
             auto* text = new CPrjSkTxt(0);
             w.prj->InsSkTxt(std::unique_ptr<CPrjSkTxt>(text));
             w.prj->SetModified(false);
             CDlgSoftkeysForm form(*text, *w.prj->GetSkActList(), 4, w.prj.get());
             if (change)
                 form.SetPressSel(2, 1);
             form.Ok();
         }},
        {"recipe data",
         [](ProjectWorld& w, bool change) {
             CPrjVarBcd var("Bcd", 30, 1, 0, 4, 0, 9999, 0);
             CPrjVarValList values(4, 4);
             values.InsertPair(&var, 0);
             CDlgRcpDataForm form(values, w.prj.get());
             // Writing "0" must count as no change and "17" as a change. The form is destroyed at
             // the end of the lambda, which is when the recipe dialog marks the project.
             form.EditChanged(change ? "17" : "0");
             form.LeaveEdit();
         }},
    };
    for (const Case& c : cases) {
        for (const bool change : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (change ? " changed" : " unchanged"));
            // Each run gets its own fixture and project, so counts do not carry over.
            FrameFixture f;
            ProjectWorld world(World(118), f.bundle);
            world.prj->SetModified(false);
            c.run(world, change);
            EXPECT_EQ(world.prj->GetModCount(), change ? 1 : 0);
        }
    }
}

} // namespace

} // namespace orv
