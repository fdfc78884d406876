/*
 * Builds a small project in memory and edits its recipe values, a softkey action, a softkey text's
 * key bindings and a message's options through the dialog forms. It then writes the project out
 * and reads it back with CheckAgreement, and checks every edit only on the reloaded copy. A second
 * test runs the project option form with and without a scaled double-word variable. It checks both
 * the message box the scripted UI records and the double-word count read back.
 */
#include "workspace/forms/OptionForms.h"
#include "workspace/forms/RcpDataForm.h"
#include "workspace/forms/SkActionForm.h"
#include "workspace/forms/SoftkeysForm.h"

#include "model/core/FixedMessages.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/VarValList.h"
#include "support/PrjBuilder.h"
#include "model/core/UiServices.h"
#include "model/project/VarType.h"
#include "support/ScriptedUi.h"
#include "support/SourceRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orv {

namespace {

// Sets the width before the project takes ownership through the unique_ptr. The same pointer comes
// back as a CPrjVar* so it can be placed in a text's field list.
template <class Var>
CPrjVar* AddReloadVar(CPrjData& prj, Var* var, uint8_t width)
{
    var->SetWidth(width);
    prj.InsVar(std::unique_ptr<CPrjVar>(var));
    return var;
}

// Builds a recipe over six kinds, a softkey action on a softkey text and a
// message text, then edits each through its dialog's form.
void BuildAndEdit(CPrjData& prj)
{
    CTextPool* pool = prj.GetTextPool();
    // Each width matches its run of '#' in recipe 1: 8 at column 0, 5 at column 9 and 4 at column
    // 15.
    CPrjVar* bcd = AddReloadVar(prj, new CPrjVarBcd("Menge", 30, 2, 16, 8, 0, 99999999, 0), 8);
    CPrjVar* vbin = AddReloadVar(prj, new CPrjVarVbin("Temp", 32, 2, 18, 4, 0, -999, 999, -999, 999), 5);
    CPrjVar* word = AddReloadVar(prj, new CPrjVarWord("Wort", 33, 2, 32, 1), 4);
    CPrjVar* ascii = AddReloadVar(prj, new CPrjVarAscii("Name", 34, 2, 34, 2), 4);
    // Two state texts for the bit and four for the timer; ChooseState(3) below relies on the timer
    // having an index 3.
    auto* bit = new CPrjVarBit("Pumpe", 36, 2, 12, 0, pool);
    bit->SetStateTxt(0, "Aus");
    bit->SetStateTxt(1, "Ein");
    AddReloadVar(prj, bit, 3);
    auto* timer = new CPrjVarTimer("Zeit", 37, 2, 36, pool);
    for (int i = 0; i < 4; ++i)
        timer->SetStateTxt(i, "s");
    AddReloadVar(prj, timer, 5);
    // A recipe row holds 20 characters on this panel, and an ASCII field
    // stands alone in its row.
    AddText(prj, TextKind::Rcp, 1, "######## ##### ####", {{bcd, 0}, {vbin, 9}, {word, 15}});
    // The ASCII variable's width is 4, so the six characters typed below come back as "abcd".
    AddText(prj, TextKind::Rcp, 2, "####", {{ascii, 0}});
    AddText(prj, TextKind::Rcp, 3, "### #####", {{bit, 0}, {timer, 4}});

    auto* act = new CPrjSkAct(1, "Start");
    prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
    auto* skTxt = new CPrjSkTxt(0);
    prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(skTxt));
    AddText(prj, TextKind::Msg, 4, "Pumpe aus", {});
    // The message just added is the only one, so it sits at index 0.
    CMsgTxt* msg = prj.GetMsgTxtList()->MsgAt(0);

    {
        // Each recipe form lives in its own block, so it is gone before the next one opens.
        CDlgRcpDataForm numbers(prj.GetRcpTxtList()->RcpAt(0)->GetValList(), &prj);
        // One text per numeric field in row order; LeaveEdit must accept each one.
        const char* typed[] = {"99999999", "-999", "48879"};
        for (int i = 0; i < 3; ++i) {
            numbers.Select(i);
            numbers.EditChanged(typed[i]);
            EXPECT_TRUE(numbers.LeaveEdit());
        }
    }
    {
        CDlgRcpDataForm text(prj.GetRcpTxtList()->RcpAt(1)->GetValList(), &prj);
        text.EditChanged("abcdef");
    }
    {
        CDlgRcpDataForm states(prj.GetRcpTxtList()->RcpAt(2)->GetValList(), &prj);
        // Without a Select the choice goes to field 0, the bit; the reload expects 1 there and 3
        // on the timer.
        states.ChooseState(1);
        states.Select(1);
        states.ChooseState(3);
    }
    CDlgSkActionForm action(*act, &prj);
    action.SetComment("Pumpe an");
    action.SetCmd(0, CPrjSkAct::kOpOr);
    action.SetAdr(0, "40");
    // Format 1 is expected back as kFmtHex, so "ffff" is read as 65535.
    action.SetFormat(0, 1);
    action.SetValue(0, "ffff");
    // The action form reports acceptance with 0.
    ASSERT_EQ(action.Ok(), 0);
    CDlgSoftkeysForm keys(*skTxt, *prj.GetSkActList(), 8, &prj);
    // Key 3 gets selection 1 for both press and release; the reload expects both to resolve to the
    // action numbered 1.
    keys.SetPressSel(3, 1);
    keys.SetReleaseSel(3, 1);
    keys.Ok();
    CDlgMsgOptForm options(*msg, &prj, PanelKind::Midi);
    // kIdDelMode1 + 2 comes back as delete mode 3, so the mode ids count from 1 at kIdDelMode1.
    options.Ok(CDlgMsgOptForm::kIdFault, CDlgMsgOptForm::kIdDelMode1 + 2, false);
}

TEST(workspace_small_dialogs_reload, EditsSurviveSaveAndLoad)
{
    RoundTripProject built(118);
    BuildAndEdit(built.Prj());
    // Stops here if editing already failed, so the reload checks do not repeat that failure.
    ASSERT_FALSE(testing::Test::HasFailure());
    const Agreement a = CheckAgreement(built);
    // Nothing may be left out of the written file; a.w1 is printed when something is.
    EXPECT_EQ(a.leftOut, 0) << a.w1;
    ASSERT_TRUE(a.read);
    const CPrjData& prj = a.read->Prj();

    ASSERT_EQ(prj.GetRcpTxtList()->GetCount(), 3);
    const CPrjVarValList& numbers = prj.GetRcpTxtList()->RcpAt(0)->GetValList();
    ASSERT_EQ(numbers.GetCount(), 3);
    EXPECT_EQ(numbers.GetAt(0)->GetValue(), 99999999u);
    // The -999 comes back in an unsigned value, so it is cast to int32_t before the comparison.
    EXPECT_EQ(static_cast<int32_t>(numbers.GetAt(1)->GetValue()), -999);
    EXPECT_EQ(numbers.GetAt(2)->GetValue(), 48879u);
    const CPrjVarValList& text = prj.GetRcpTxtList()->RcpAt(1)->GetValList();
    ASSERT_EQ(text.GetCount(), 1);
    ASSERT_NE(text.GetAt(0)->GetText(), nullptr);
    EXPECT_STREQ(text.GetAt(0)->GetText(), "abcd");
    const CPrjVarValList& states = prj.GetRcpTxtList()->RcpAt(2)->GetValList();
    ASSERT_EQ(states.GetCount(), 2);
    EXPECT_EQ(states.GetAt(0)->GetValue(), 1u);
    EXPECT_EQ(states.GetAt(1)->GetValue(), 3u);

    const CPrjSkAct* act = prj.GetSkActList()->FindByNum(1);
    ASSERT_NE(act, nullptr);
    EXPECT_STREQ(act->GetName(), "Pumpe an");
    EXPECT_EQ(act->GetOp(0), CPrjSkAct::kOpOr);
    EXPECT_EQ(act->GetAdr(0), 40);
    EXPECT_EQ(act->GetValue(0), 65535);
    EXPECT_EQ(act->GetFormat(0), CPrjSkAct::kFmtHex);

    ASSERT_EQ(prj.GetSkTxtList()->GetCount(), 1);
    const CPrjSkTxt* keys = prj.GetSkTxtList()->SkTxtAt(0);
    // Compares pointers: the reloaded bindings must resolve to the reloaded action found by number
    // 1.
    EXPECT_EQ(keys->GetPressAct(3), act);
    EXPECT_EQ(keys->GetReleaseAct(3), act);

    ASSERT_EQ(prj.GetMsgTxtList()->GetCount(), 1);
    const CMsgTxt* msg = prj.GetMsgTxtList()->MsgAt(0);
    EXPECT_EQ(msg->GetPrio(), CMsgTxt::PrioFault);
    EXPECT_EQ(msg->GetDelMode(), 3);
}

// The option comes back from the project file with a scaled double-word
// variable; without one the form says, when it is ticked, that it will not.
TEST(workspace_small_dialogs_reload, TheDoubleWordOptionComesBackOrTheFormSaysWhy)
{
    struct Case {
        const char* name;
        bool dwordVar;
    };
    const Case cases[] = {{"with a double-word variable", true}, {"without one", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundTripProject built(118);
        ScriptedUi ui;
        // Routes UI calls to the scripted UI for this iteration only.
        ScopedUiServices uiReg{ui};
        if (c.dwordVar)
            AddReloadVar(built.Prj(), new CPrjVarBin("Zaehler", 40, 2, vartype::kBin2, 9, 0, 0, 99999, 0, 99999), 9);
        // Ok(true) is the ticked option, so the form decides here whether the option can be held.
        CDlgPrjOptForm(built.Prj(), PanelKind::Plus).Ok(true);
        const std::vector<std::string> said = ui.TextsOf(UiCall::Kind::Box);
        // The fixed message appears exactly once without the variable and never with it.
        EXPECT_EQ(std::count(said.begin(), said.end(), std::string(fixedmsg::kDWordOptionNotHeld)), c.dwordVar ? 0 : 1);
        const Agreement a = CheckAgreement(built);
        ASSERT_TRUE(a.read);
        EXPECT_EQ(a.read->Prj().GetDWordVars(), c.dwordVar ? 1 : 0);
    }
}

} // namespace

} // namespace orv
