// Every project setting the dialogs' forms take survives a save and reload,
// or the form refuses it and says why.
#include "workspace/forms/ProjectSettingsForms.h"
#include "workspace/forms/SmallProjectForms.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "support/PrjBuilder.h"
#include "support/SourceRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace orv {

namespace {

// The block variable the firmware gives, added where the panel's built-in
// content lacks it.
void EnsureBlockVar(CPrjData& prj, const char* name, int16_t word)
{
    // Returning early when the name is already present keeps the helper idempotent, so calling it
    // on every panel never adds a second variable of the same name.
    if (prj.GetVarList()->FindByName(std::string_view(name)) != nullptr)
        return;
    // The variable is given its word before it is inserted, and ownership passes to the project
    // through the unique_ptr on the next lines.
    auto* var = new CPrjIntVarNum(name, 0x40000000u, 0, 200, 0, 0, 3, 0, 0, 255);
    var->SetAdr(word);
    prj.InsVar(std::unique_ptr<CPrjVar>(var));
}

// The first word of an interface block; the read project has no firmware
// that would give it the block variable itself.
int ReloadBlockOf(const CPrjData& prj, uint16_t groupName)
{
    // This searches the Kom variable list, not the general one. It returns -1 when the group's
    // name is absent, so an EXPECT_EQ against 100 or 140 fails cleanly instead of dereferencing
    // null.
    const CPrjVar* var = prj.GetKomVarList()->FindByName(std::string_view(ResourceTXT(groupName)));
    return var != nullptr ? var->GetAdr() : -1;
}

// What the panel's source takes: the date format and the printer's time-out
// only where its printer line has them.
struct ReloadCase {
    uint16_t panel;
    uint16_t dateMode;
    const char* timeout;
    uint16_t statusPos;
};

// Each form here is built on the same project, so it sees the edits of the forms before it. The
// ASSERT_TRUE calls inside this void helper only leave the helper on failure; the calling test
// still goes on to the reload.
void EditThroughTheForms(CPrjData& prj, const ReloadCase& c)
{
    // Both block variables are added before any form runs, so every panel starts from the same set
    // of them whatever its built-in content holds.
    EnsureBlockVar(prj, "[Z24]", 0);
    EnsureBlockVar(prj, "[Z25]", 0);

    // The clock source given to the form is a value-initialised std::tm, so all its fields are
    // zero and the form's result does not depend on the time the test runs.
    CDlgTimesForm times(
        &prj, [] { return std::tm{}; }, "DW", PanelKind::Plus);
    times.roll = 25;
    times.dateMode = c.dateMode;
    // Only the second member is checked after reload: ReloadBlockOf for the date group must come
    // back as 100.
    times.adr = {0, 100};
    ASSERT_TRUE(times.Ok());

    CDlgPrnParForm printer(&prj);
    printer.values.baud = 4;
    printer.values.parity = 2;
    // The status is always typed as 120, but it only comes back where the panel keeps it. Panel
    // 473 reloads 120, while panel 118 reloads 0, as the cases' statusPos says.
    printer.status = "120";
    // The reload compares std::to_string of the stored number with this text, so the time-out must
    // be plain decimal with no leading zeros or spaces.
    printer.timeout = c.timeout;
    ASSERT_TRUE(printer.Ok());

    CDlgRcpAdrForm recipe(&prj);
    recipe.text = "140";
    ASSERT_TRUE(recipe.Ok());

    // Menu 1 gets two op texts, numbered 2 and 3. Both nodes start on the first text, OpTxtAt(0).
    // The node form is then asked to repoint node 1, and the reload expects left 2, right 2 and
    // the text numbered 3, the second one added.
    auto* menu = new CPrjMnu(1, "Haupt", prj.GetMnuOptMask());
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    AddText(prj, TextKind::Op, 2, "Eins", {});
    AddText(prj, TextKind::Op, 3, "Zwei", {});
    CPrjOpTxt* text = prj.GetOpTxtList()->OpTxtAt(0);
    auto* first = new CPrjMnuNode(1, 0, 0, 0, 0, text, 1);
    menu->InsNode(first);
    menu->InsNode(new CPrjMnuNode(2, 0, 0, 0, 0, text, 0));
    CDlgMnuNodeForm node(&prj, *menu, *first);
    ASSERT_TRUE(node.Ok({"2", "2", "0", "0"}, 1));
}

TEST(workspace_project_dialogs_reload, EditsSurviveSaveAndLoad)
{
    // The two cases differ in panel, date format and time-out: 473 keeps date mode 0, time-out 1
    // and status 120, while 118 keeps date mode 2, time-out 7 and status 0.
    const ReloadCase cases[] = {
        {473, 0, "1", 120},
        {118, 2, "7", 0},
    };
    for (const ReloadCase& c : cases) {
        // Each failure in the loop is labelled with the panel number it came from.
        SCOPED_TRACE(c.panel);
        RoundTripProject built(c.panel);
        EditThroughTheForms(built.Prj(), c);
        // The save, the reload and the count of what was left out happen inside CheckAgreement.
        // a.w1 is streamed into the message when anything was left out.
        const Agreement a = CheckAgreement(built);
        EXPECT_EQ(a.leftOut, 0) << a.w1;
        // This assertion guards the dereference of a.read on the next line; without it a failed
        // read would crash instead of failing.
        ASSERT_TRUE(a.read);
        const CPrjData& prj = a.read->Prj();

        EXPECT_EQ(prj.GetCycleTime(), 25);
        EXPECT_EQ(prj.GetDateMode(), c.dateMode);
        EXPECT_EQ(ReloadBlockOf(prj, res::kDatum), 100);
        EXPECT_EQ(ReloadBlockOf(prj, res::kRezeptnummerIST), 140);
        EXPECT_EQ(prj.GetPrnStatusPos(), c.statusPos);
        EXPECT_EQ(prj.GetPrnBaud(), 4);
        EXPECT_EQ(prj.GetPrnParity(), 2);
        EXPECT_EQ(std::to_string(prj.GetPrnTimeout()), c.timeout);
        const CPrjMnu* menu = prj.GetMnuList()->FindByNum(1);
        ASSERT_NE(menu, nullptr);
        const CPrjMnuNode* node = menu->GetSubList()->FindByNum(1);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetLeft(), 2);
        EXPECT_EQ(node->GetRight(), 2);
        ASSERT_NE(node->GetOpTxt(), nullptr);
        EXPECT_EQ(node->GetOpTxt()->GetNum(), 3);
    }
}

// --- Every setting a dialog takes survives save and reload ------------------

// One setting changed through its dialog's form: set answers whether the
// form took it; kept checks the reloaded project for the value set.
struct Setting {
    // name only labels failure messages. set reports whether the form accepted the value, and kept
    // is run only for settings whose set returned true.
    const char* name;
    std::function<bool(CPrjData&)> set;
    std::function<bool(const CPrjData&)> kept;
    // Whether the panel type's dialog shows the field at all.
    std::function<bool(uint16_t)> offered = [](uint16_t) { return true; };
};

// The layout decides per panel whether the printer status field exists; settings that use it are
// skipped where it does not.
bool StatusShown(uint16_t panel)
{
    return CDlgPrnParForm::LayoutOf(panel).statusShown;
}
bool SubstShown(uint16_t panel)
{
    return CDlgPrnParForm::LayoutOf(panel).substShown;
}
// CtrlShown is the negation of SubstShown, so on each panel exactly one of character substitution
// and the control sequences is tried.
bool CtrlShown(uint16_t panel)
{
    return !SubstShown(panel);
}

// A fresh form is built for every call, so each printer setting starts from what the project holds
// after the earlier settings were applied.
bool PrinterOk(CPrjData& prj, const std::function<void(CDlgPrnParForm&)>& edit)
{
    CDlgPrnParForm form(&prj);
    edit(form);
    return form.Ok();
}

// This looks in the project's variables first and then in the firmware's list, if there is one.
// dynamic_cast yields null when the variable exists but is not a hex variable.
const CPrjIntVarHex* CtrlVarOf(const CPrjData& prj, const char* name)
{
    const CPrjVar* var = prj.GetVarList()->FindByName(std::string_view(name));
    if (var == nullptr && prj.GetFwVarList() != nullptr)
        var = prj.GetFwVarList()->FindByName(std::string_view(name));
    return dynamic_cast<const CPrjIntVarHex*>(var);
}

// The settings run in this order on one project. Later forms read what earlier ones stored, which
// is why each entry types back the current values of the fields it leaves alone.
std::vector<Setting> DialogSettings()
{
    using P = CDlgPrnParForm;
    return {
        {"rolling time",
         [](CPrjData& prj) {
             CDlgTimesForm f(
                 &prj, [] { return std::tm{}; }, "DW", PanelKind::Plus);
             // The clock address goes back unchanged as f.adr.low, so only the rolling time moves
             // to 25.
             return f.OkTyped("25", "0", std::to_string(f.adr.low));
         },
         [](const CPrjData& prj) { return prj.GetCycleTime() == 25; }},
        {"clock address",
         [](CPrjData& prj) {
             CDlgTimesForm f(
                 &prj, [] { return std::tm{}; }, "DW", PanelKind::Plus);
             // f.roll is read from the project, so the 25 stored by the previous entry is typed
             // back and not reset.
             return f.OkTyped(std::to_string(f.roll), "0", "100");
         },
         [](const CPrjData& prj) { return ReloadBlockOf(prj, res::kDatum) == 100; }},
        {"date format",
         [](CPrjData& prj) {
             CDlgTimesForm f(
                 &prj, [] { return std::tm{}; }, "DW", PanelKind::Plus);
             f.dateMode = 2;
             return f.Ok();
         },
         [](const CPrjData& prj) { return prj.GetDateMode() == 2; }},
        {"recipe address",
         [](CPrjData& prj) {
             CDlgRcpAdrForm f(&prj);
             f.text = "140";
             return f.Ok();
         },
         [](const CPrjData& prj) { return ReloadBlockOf(prj, res::kRezeptnummerIST) == 140; }},
        {"memory partition",
         [](CPrjData& prj) {
             CDlgMemPartitionForm f(&prj);
             // large false together with shared true should reload as data size 1 and recipe size
             // 0.
             f.large = false;
             f.shared = true;
             return f.Ok();
         },
         [](const CPrjData& prj) { return prj.GetDataSize() == 1 && prj.GetRcpSize() == 0; }},
        {"printer interface", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.ifc = 1; }); },
         [](const CPrjData& prj) { return prj.GetPrnIfc() == 1; }},
        {"printer baud", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.baud = 4; }); },
         [](const CPrjData& prj) { return prj.GetPrnBaud() == 4; }},
        {"printer parity", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.parity = 2; }); },
         [](const CPrjData& prj) { return prj.GetPrnParity() == 2; }},
        {"printer data bits", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.dataBits = 1; }); },
         [](const CPrjData& prj) { return prj.GetPrnDataBits() == 1; }},
        {"printer stop bits", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.stopBits = 0; }); },
         [](const CPrjData& prj) { return prj.GetPrnStopBits() == 0; }},
        {"printer handshake", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.handshake = 2; }); },
         [](const CPrjData& prj) { return prj.GetPrnHandshake() == 2; }},
        {"printer direction", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.values.direction = 0; }); },
         [](const CPrjData& prj) { return prj.GetPrnDirection() == 0; }},
        {"printer time-out", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.timeout = "7"; }); },
         [](const CPrjData& prj) { return prj.GetPrnTimeout() == 7; }},
        {"printer status", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.status = "120"; }); },
         [](const CPrjData& prj) { return prj.GetPrnStatusPos() == 120; }, StatusShown},
        {"printer init", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.init = "1B40"; }); },
         [](const CPrjData& prj) { return prj.GetPrnInit() == "1B40"; }},
        {"printer character", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.subst[2] = "41"; }); },
         [](const CPrjData& prj) { return prj.GetPrnSubst(2) == 0x41; }, SubstShown},
        {"control sequence held", [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.ctrl[2] = "1b21"; }); },
         [](const CPrjData& prj) {
             // [Z078] is expected to exist on the panels that offer control sequences, whether in
             // the project or in the firmware list, which CtrlVarOf also searches.
             const CPrjIntVarHex* var = CtrlVarOf(prj, "[Z078]");
             return var != nullptr && var->GetHexText() == "1B21";
         },
         CtrlShown},
        {"control sequence without its variable",
         [](CPrjData& prj) { return PrinterOk(prj, [](P& f) { f.ctrl[0] = "1b22"; }); },
         [](const CPrjData& prj) {
             // Where neither list has [Z076], the form refuses ctrl[0], so kept is never asked, as
             // the refusal test shows for panel 706.
             const CPrjIntVarHex* var = CtrlVarOf(prj, "[Z076]");
             return var != nullptr && var->GetHexText() == "1B22";
         },
         CtrlShown},
        {"softkey row of one state",
         [](CPrjData& prj) {
             // No form edits this row; the variable is changed directly. A missing variable, or
             // one that is not a string variable, makes set return false, so the setting counts as
             // refused.
             auto* row = dynamic_cast<CPrjIntVarStr*>(prj.GetVarList()->FindByName(std::string_view("[Z084]")));
             if (row == nullptr)
                 return false;
             // Freeing the texts and zeroing the count before adding state 0 leaves exactly one
             // state, which kept checks as MaxStateIdx 0.
             row->FreeTxts();
             row->SetTxtCount(0);
             row->SetStateTxt(0, "F1 An");
             return true;
         },
         [](const CPrjData& prj) {
             const CPrjVar* row = prj.GetVarList()->FindByName(std::string_view("[Z084]"));
             return row != nullptr && row->MaxStateIdx() == 0 && row->GetStateTxt(0) != nullptr &&
                    std::string(row->GetStateTxt(0)) == "F1 An";
         }},
    };
}

// For each panel type (the source format differs inside a family), every
// setting the dialogs offer, set away from its default through the forms,
// then saved and loaded into a fresh workspace: it holds what was set, or
// its form refused it.
TEST(SaveReloadKeeps, EverySettingTheFormsTakeSurvives)
{
    for (const uint16_t panel : {706, 473, 477, 43, 47, 118}) {
        SCOPED_TRACE(panel);
        RoundTripProject built(panel);
        EnsureBlockVar(built.Prj(), "[Z24]", 0);
        EnsureBlockVar(built.Prj(), "[Z25]", 0);
        std::vector<const Setting*> taken;
        const std::vector<Setting> settings = DialogSettings();
        for (const Setting& s : settings) {
            // offered is tested first, and the && short-circuits, so set never runs for a field
            // the panel's dialog hides.
            if (s.offered(panel) && s.set(built.Prj()))
                taken.push_back(&s);
        }
        const Agreement a = CheckAgreement(built);
        EXPECT_EQ(a.leftOut, 0) << a.w1;
        ASSERT_TRUE(a.read);
        // Pointers into settings stay valid because the vector is neither resized nor destroyed
        // before this loop ends.
        for (const Setting* s : taken)
            EXPECT_TRUE(s->kept(a.read->Prj())) << s->name << " was taken but is lost:\n" << a.w1;
        // The settings that every panel's file holds are never refused.
        for (const char* always : {"rolling time", "clock address", "recipe address"}) {
            // Names are compared as std::string because the stored names are const char*, and
            // comparing those directly would compare addresses.
            EXPECT_NE(std::find_if(taken.begin(), taken.end(),
                                   [always](const Setting* s) { return std::string(s->name) == always; }),
                      taken.end())
                << always;
        }
    }
}

// Where the file cannot hold a value, the form says why and keeps the old one.
TEST(SaveReloadKeeps, RefusedSettingsSayWhyAndStoreNothing)
{
    RoundTripProject built(473);
    CDlgTimesForm times(
        &built.Prj(), [] { return std::tm{}; }, "DW", PanelKind::Plus);
    // Panel 473 refuses date mode 1. The form names DateMode as the failed field, and the project
    // keeps date mode 0.
    times.dateMode = 1;
    EXPECT_FALSE(times.Ok());
    EXPECT_EQ(times.FailedField(), CDlgTimesForm::Field::DateMode);
    EXPECT_EQ(built.Prj().GetDateMode(), 0);

    // The five-field printer line: the dialog shows what the file holds.
    CDlgPrnParForm printer(&built.Prj());
    // These values are what the form loads from panel 473's five-field printer line.
    EXPECT_EQ(printer.values.handshake, 1);
    EXPECT_EQ(printer.values.direction, 1);
    EXPECT_EQ(printer.timeout, "1");
    // The values are saved here so they can be restored after the refused edit.
    const CDlgPrnParForm::Values before = printer.values;
    const uint8_t handshake = built.Prj().GetPrnHandshake();
    // Changing the handshake away from what the line holds is refused, and the failure is reported
    // on the time-out field's id; the stored handshake stays as it was.
    printer.values.handshake = 2;
    EXPECT_FALSE(printer.Ok());
    EXPECT_EQ(printer.FailedId(), CDlgPrnParForm::kIdTimeout);
    EXPECT_EQ(built.Prj().GetPrnHandshake(), handshake);
    printer.values = before;
    // A time-out of 9 differs from the held 1 and is refused as well.
    printer.timeout = "9";
    EXPECT_FALSE(printer.Ok());
    // The values the file holds are taken with the rest.
    printer.timeout = "1";
    // With the held values restored, a baud change is accepted, and the handshake, direction and
    // time-out are stored unchanged.
    printer.values.baud = 1;
    EXPECT_TRUE(printer.Ok());
    EXPECT_EQ(built.Prj().GetPrnBaud(), 1);
    EXPECT_EQ(built.Prj().GetPrnHandshake(), 1);
    EXPECT_EQ(built.Prj().GetPrnDirection(), 1);
    EXPECT_EQ(built.Prj().GetPrnTimeout(), 1);

    // A control sequence whose variable the project lacks.
    RoundTripProject panel706(706);
    CDlgPrnParForm ctrl(&panel706.Prj());
    ctrl.ctrl[0] = "1B";
    EXPECT_FALSE(ctrl.Ok());
    // Panel 706 lacks the variable for the first control sequence, so the failure points at that
    // field's id.
    EXPECT_EQ(ctrl.FailedId(), CDlgPrnParForm::kIdCtrl[0]);
    // The firmware's own variable holds it.
    ctrl.ctrl[0] = "";
    ctrl.ctrl[2] = "1B21";
    EXPECT_TRUE(ctrl.Ok());
}

} // namespace

} // namespace orv
