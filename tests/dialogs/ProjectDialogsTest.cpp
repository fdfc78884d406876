/*
 * Drives the project's Qt dialogs with real mouse and key events under gtest, then checks what
 * they show and what they store in the project. Each test builds a PdtWorld or PdtFieldsWorld,
 * whose project starts with fixed values and its change counter at zero. It opens a dialog on that
 * world through a KeptDialogSource or a project pointer, types or clicks, and presses OK. It then
 * reads the project, its change counter and the message ids that the fixture's fake UI recorded.
 * PdtControlText, PdtLayoutText and PdtTabText turn a shown dialog into one string of controls,
 * nested layouts and tab order, which is compared with fixed CP1252 texts. A world must outlive
 * every dialog made on it, because the dialog's source reads the project through the world.
 */
#include "dialogs/DialogKit.h"
#include "DialogTestKit.h"
#include "dialogs/EditControls.h"
#include "dialogs/KeptDialogs.h"
#include "dialogs/ProjectDialogs.h"
#include "dialogs/QtText.h"
#include "dialogs/SkActionDialog.h"
#include "dialogs/SmallDialogs.h"
#include "model/project/DrvCfg.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "support/ConfigKit.h"
#include "support/FrameFakes.h"
#include "support/FrameFixture.h"
#include "support/ProjectWorld.h"
#include "support/ScopedEnv.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace orv {

namespace {

// Presses the dialog's OK button with a real mouse click, so the dialog's own accept path runs as
// it would for a user, including any refusal. A failed ASSERT_NE here ends only this helper, not
// the calling test, which then fails on its own later checks.
void PdtClickOk(QDialog& dialog)
{
    // findChild returns the first QDialogButtonBox in the dialog's tree; each dialog in these
    // tests is expected to have exactly one.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Clicks the radio's indicator: a wide layout cell leaves its middle outside
// the part that takes clicks.
void PdtClickRadio(QDialog& dialog, int id)
{
    auto* radio = FindControl<QRadioButton>(dialog, id);
    ASSERT_NE(radio, nullptr);
    // x = 6 lands on the indicator at the left edge, and y is the vertical middle, e.g. 10 for a
    // radio 20 pixels high.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
}

// Replaces an edit's text through key events. Select-all plus Delete empties the edit, then each
// character is sent as a key press, so any validator or mask on the edit sees the text as typed.
// An empty text leaves the field empty.
void PdtRetype(QLineEdit& edit, const char* text)
{
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// A panel-14 project on PLC type 33 with VAR items on the words 30..79 and
// the clock/date block on word 40.
struct PdtWorld {
    // devType picks the panel; tests pass 118, 473, 706 or 47 to get that panel's form of a
    // dialog, and 14 is the default.
    explicit PdtWorld(uint16_t devType = 14)
    {
        SpsParBuilder sps;
        // w < 80 gives the 50 words 30..79; the block addresses used in this file (40, 50, 60) lie
        // inside this span.
        for (uint16_t w = 30; w < 80; ++w)
            sps.Var(w);
        // f is declared before world, so world is destroyed before the fixture whose bundle it was
        // built with.
        world = std::make_unique<ProjectWorld>(World(devType).Sps(sps), f.bundle);
        // Created with new and handed to the project as a unique_ptr two lines down, so the
        // project owns it. Its word 40 is what the Times dialog shows in edit 2227.
        auto* clock = new CPrjIntVarNum("[Z24]", 0x40000000u, 0, 200, 0, 0, 3, 0, 0, 255);
        clock->SetAdr(40);
        prj().InsVar(std::unique_ptr<CPrjVar>(clock));
        // Called with the clock block's word 40, the word that the Times dialog then reports.
        prj().MakeDateTimeVars(40, 0);
        // 10 is the rolling time the Times dialog shows, and the value the refusal tests check is
        // left unchanged.
        prj().SetCycleTime(10);
        // Zeroed after all setup, so a test's GetModCount counts only what the dialog under test
        // stored.
        prj().SetModCount(0);
    }
    CPrjData& prj() const { return *world->prj; }
    // The source reads the project through this object on every call and always reports
    // PanelKind::Plus. The lambda captures this, so the PdtWorld must stay in place and outlive
    // every dialog made from it.
    KeptDialogSource Source() const
    {
        return {[this] { return world->prj.get(); }, [] { return PanelKind::Plus; }};
    }

    FrameFixture f;
    std::unique_ptr<ProjectWorld> world;
};

// A fixed day, 5 March 2024 (tm_mon counts from 0, tm_year from 1900), so the date-format radios
// always read e.g. "EU  05.03.24", whatever the clock says.
std::tm PdtDay()
{
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 2;
    t.tm_year = 124;
    return t;
}

TEST(dialogs_project, ControlsCarryTheirIdsAndGermanTexts)
{
    // Default panel 14; the Times dialog here gets no format source and so shows "Von DW" on label
    // 2228.
    PdtWorld w;
    // A menu made with 0x303F, the same value that the menu-option defaults store in
    // MenuOptionGridChecksOneRadioPerOption.
    CPrjMnu menu(1, "M", 0x303F);
    using Case = DialogTexts;
    // Each case pairs a window title with a dialog factory and control id/text pairs. The texts
    // are written as CP1252 byte escapes, the encoding that ToCp1252 and FromCp1252 convert to and
    // from.
    const Case cases[] = {
        {"Druckerparameter",
         [&w] { return std::make_unique<CDlgPrnPar>(w.Source()); },
         {{2171, "RS232"},
          {2172, "TTY"},
          {2199, "- kein -"},
          {2201, "RTS / CTS"},
          {2174, "1200 Baud"},
          {2187, "NONE"},
          {2189, "ODD"},
          {2185, "7"},
          {2184, "2"},
          {2203, "abw\xE4rts (1 -> 32)"},
          {2204, "aufw\xE4rts (32 -> 1)"},
          {2205, ""},
          {2206, ""},
          {2211, ""},
          {1908, ""},
          {2222, ""},
          {2229, ""},
          {2234, ""}}},
        {"ORV-Speicheraufteilung",
         [&w] { return std::make_unique<CDlgMemPartition>(w.Source()); },
         {{1963, "gro\xDF"},
          {1964, "klein"},
          {1965, "gemeinsame (gro\xDF"
                 "e) Rezeptur"},
          {1966, "getrennte (kleine) Rezeptur"}}},
        {"Men\xFCoptionen (Behandlung von Sollwerten)",
         [&w, &menu] { return std::make_unique<CDlgMnuOpt>(&w.prj(), &menu); },
         {{2237, ""}, {2238, ""}, {1980, ""}, {2254, ""}, {2236, "Default Optionen"}}},
        {"Zeiten",
         [&w] { return std::make_unique<CDlgTimes>(w.Source(), PdtDay, nullptr); },
         {{2223, ""}, {2231, ""}, {2227, ""}, {2228, "Von DW"}}},
        {"Meldetext-Optionen",
         [] { return std::make_unique<CDlgMsgTxtOpt>(); },
         {{2152, "Aktive Meldungen bleiben gespeichert"}}},
        {"Hinweis",
         [] { return std::make_unique<CDlgHint>("Achtung", 3, nullptr); },
         {{1979, "Achtung"}, {1980, "Diesen Hinweis immer anzeigen"}}},
    };
    // Each case runs in turn with the same world and menu; the factories capture both by
    // reference.
    for (const Case& c : cases)
        ExpectShows(c);
}

TEST(dialogs_project, TimesShowsItsControlsAndRefusesARollingTimeOf61)
{
    // A panel whose project file holds the date format.
    PdtWorld w(118);
    // The third argument supplies the text after "Von", here "DB"; with nullptr, as in the other
    // tests, the label reads "Von DW".
    CDlgTimes dialog(w.Source(), PdtDay, [] { return std::string("DB"); });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zeiten"));
    EXPECT_EQ(FindControl<QLabel>(dialog, 2228)->text(), QStringLiteral("Von DB"));
    // The date texts come from PdtDay: EU day.month.year, US month/day/year, MIL year-month-day.
    EXPECT_EQ(FindControl<QRadioButton>(dialog, 2229)->text(), QStringLiteral("EU  05.03.24"));
    EXPECT_EQ(FindControl<QRadioButton>(dialog, 1965)->text(), QStringLiteral("US  03/05/24"));
    EXPECT_EQ(FindControl<QRadioButton>(dialog, 1966)->text(), QStringLiteral("MIL 24-03-05"));
    // EU, the first of the three radios, is the checked one for the fresh project.
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, 2229)->isChecked());
    // 40 is the clock block's word set up in PdtWorld.
    EXPECT_EQ(FindControl<QLineEdit>(dialog, 2227)->text(), QStringLiteral("40"));
    // Edit 2231 starts greyed on this panel.
    EXPECT_FALSE(FindControl<QLineEdit>(dialog, 2231)->isEnabled());
    // grab() renders the shown dialog; a null image would mean nothing could be painted.
    EXPECT_FALSE(dialog.grab().isNull());

    auto* roll = FindControl<QLineEdit>(dialog, 2223);
    // The test's name marks 61 as out of range for the rolling time.
    PdtRetype(*roll, "61");
    PdtClickOk(dialog);
    // A refused OK keeps the dialog open and puts the focus on the bad edit with its text
    // selected. It raises exactly one message box, id 15031, and writes nothing, so the cycle time
    // is still 10.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), roll);
    EXPECT_EQ(roll->selectedText(), QStringLiteral("61"));
    EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
    EXPECT_EQ(w.prj().GetCycleTime(), 10);

    // A valid value plus a date-format change, both stored by a single OK:
    PdtRetype(*roll, "30");
    PdtClickRadio(dialog, 1966);
    PdtClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(w.prj().GetCycleTime(), 30);
    // MIL is the third radio (2229, 1965, 1966) and is stored as date mode 2.
    EXPECT_EQ(w.prj().GetDateMode(), 2);
    // Two changed settings still count as one modification, because one OK stored them.
    EXPECT_EQ(w.prj().GetModCount(), 1);
}

// A project with something for every dialog that takes input to edit: the
// recipe block, a driver variable, a menu and its node, a softkey action and
// text, a message text and recipe values.
struct PdtFieldsWorld {
    // Members are built in declaration order before this body runs: w builds the base project,
    // home sets ORVTOOL_HOME, menu and node are allocated, and parts is built on prj().
    explicit PdtFieldsWorld(uint16_t devType) : w(devType)
    {
        // A second block, [Z25] at word 50, the address the recipe-address dialog opens with.
        auto* block = new CPrjIntVarNum("[Z25]", 0x40000000u, 0, 200, 0, 0, 3, 0, 0, 255);
        block->SetAdr(50);
        prj().InsVar(std::unique_ptr<CPrjVar>(block));
        // The driver variable "AA" becomes entry 0, the index the driver-variable dialog is opened
        // with.
        cfg().AddPar6(new CPrjIntVarNum("AA", 0, 1, 140, 0, 25, 3, 0, 1, 30));
        // The project takes ownership of menu through the unique_ptr; the member keeps the raw
        // pointer for the menu dialogs.
        prj().InsMnu(std::unique_ptr<CPrjMnu>(menu));
        // node goes into the menu, and the member keeps its pointer for CDlgMnuNode.
        menu->InsNode(node);
        // Both counters are zeroed after every insert above, so the later checks of 0 see only
        // what the dialog wrote.
        prj().SetModCount(0);
        cfg().SetModCount(0);
    }
    CPrjData& prj() const { return w.prj(); }
    CDrvCfg& cfg() const { return *w.world->drvCfg; }

    PdtWorld w;
    // The program's INI file goes to the fixture's directory.
    ScopedEnv home{"ORVTOOL_HOME", w.f.dir.Path().c_str()};
    CPrjMnu* menu = new CPrjMnu(1, "M", 0x303F);
    CPrjMnuNode* node = new CPrjMnuNode(1, 0, 0, 0, 0, nullptr, 0);
    // Supplies the msg, skTxt, act and values objects that the message, softkey, action and
    // recipe-data dialogs edit.
    SmallDialogParts parts{prj()};
};

// Every dialog that takes input, opened on the project. OK without a change
// loses nothing in the copy from form to controls and back: the dialog
// closes, stores nothing, asks nothing. A text typed into a numeric field
// outside its range is refused as typed, never wrapped into range: the dialog
// stays with the edit selected, the range message is shown, the project is
// unchanged. The Times rows lead: their texts are the ones 16-bit copies broke.
TEST(dialogs_project, EveryDialogKeepsItsFormAndRefusesTypedValuesOutOfRange)
{
    using Make = std::function<std::unique_ptr<QDialog>(PdtFieldsWorld&)>;
    // Each factory builds its dialog on the PdtFieldsWorld it is given; the loop below passes a
    // fresh one per case, so no case sees another's changes.
    const Make times = [](PdtFieldsWorld& x) { return std::make_unique<CDlgTimes>(x.w.Source(), PdtDay, nullptr); };
    const Make prnPar = [](PdtFieldsWorld& x) { return std::make_unique<CDlgPrnPar>(x.w.Source()); };
    const Make rcpAdr = [](PdtFieldsWorld& x) { return std::make_unique<CDlgRcpAdr>(&x.prj()); };
    const Make drvVar = [](PdtFieldsWorld& x) { return std::make_unique<CDlgDrvVar>(x.cfg(), 0); };
    const Make value = [](PdtFieldsWorld&) { return std::make_unique<CDlgValue>(5, 0); };
    const Make rename = [](PdtFieldsWorld&) {
        auto dialog = std::make_unique<CDlgRename>();
        dialog->SetObject(7, "Haupt");
        return dialog;
    };
    const Make renumber = [](PdtFieldsWorld&) {
        return std::make_unique<CDlgRenumber>(CDlgRunner::kRenumberTexts, CDlgRunner::RenumberNums{12, 12, 40});
    };
    const Make skAction = [](PdtFieldsWorld& x) { return std::make_unique<CDlgSkAction>(*x.parts.act, &x.prj()); };
    // One row of the table: a name for SCOPED_TRACE, the panel type, the factory, the edit to
    // retype with its text, and the message id expected on refusal.
    struct Case {
        std::string name;
        uint16_t dev;
        Make make;
        int edit = 0; // 0: OK without a change
        const char* text = "";
        // Every refusal case in this table keeps this default id.
        int box = 15031;
    };
    // The Times rows: the rolling time and the low address part.
    std::vector<Case> cases;
    // Both Times fields get the same six inputs, each expected to be refused: the 16-bit maximum
    // 65535, the two values just past it, a negative number, an empty field, and digits followed
    // by letters.
    for (const auto& [edit, field] : {std::pair{CDlgTimesForm::kIdRoll, "roll"}, {CDlgTimesForm::kIdLow, "low"}}) {
        for (const char* text : {"65535", "65536", "65537", "-1", "", "12abc"})
            cases.push_back({std::string("times ") + field + " " + text, 118, times, edit, text});
    }
    // 65566 is 65536 + 30, so a value cut to 16 bits would become 30, an in-range word; refusing
    // it shows that the typed number is checked whole. The driver-variable row uses the same
    // number, and 65536 would become 0.
    cases.insert(
        cases.end(),
        {
            {"times low 65566", 118, times, CDlgTimesForm::kIdLow, "65566"},
            {"times", 118, times},
            {"printer status 255", 473, prnPar, CDlgPrnParForm::kIdStatus, "255"},
            {"printer status x", 473, prnPar, CDlgPrnParForm::kIdStatus, "x"},
            {"printer timeout 65536", 706, prnPar, CDlgPrnParForm::kIdTimeout, "65536"},
            {"printer timeout -1", 706, prnPar, CDlgPrnParForm::kIdTimeout, "-1"},
            {"printer 473", 473, prnPar},
            {"printer 706", 706, prnPar},
            {"memory partition", 118,
             [](PdtFieldsWorld& x) { return std::make_unique<CDlgMemPartition>(x.w.Source()); }},
            {"menu options", 118, [](PdtFieldsWorld& x) { return std::make_unique<CDlgMnuOpt>(&x.prj(), x.menu); }},
            {"menu node", 118,
             [](PdtFieldsWorld& x) { return std::make_unique<CDlgMnuNode>(&x.prj(), *x.menu, *x.node); }},
            {"recipe address 5", 118, rcpAdr, CDlgRcpAdrForm::kIdAdr, "5"},
            {"recipe address 65536", 118, rcpAdr, CDlgRcpAdrForm::kIdAdr, "65536"},
            {"recipe address", 118, rcpAdr},
            {"driver variable 301", 118, drvVar, CDlgDrvVarForm::kIdValue, "301"},
            {"driver variable 65566", 118, drvVar, CDlgDrvVarForm::kIdValue, "65566"},
            {"driver variable", 118, drvVar},
            {"value 65536", 118, value, CDlgValueForm::kIdValue, "65536"},
            {"value 12x", 118, value, CDlgValueForm::kIdValue, "12x"},
            {"value", 118, value},
            {"rename 65536", 118, rename, CDlgRenameForm::kIdNumber, "65536"},
            {"rename", 118, rename},
            {"renumber", 118, renumber},
            {"softkey action", 118, skAction},
            {"ports", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgComPorts>(nullptr); }},
            {"program options", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgPrgOpt>(); }},
            {"project options", 118, [](PdtFieldsWorld& x) { return std::make_unique<CDlgPrjOpt>(x.w.Source()); }},
            {"message options", 118,
             [](PdtFieldsWorld& x) { return std::make_unique<CDlgMsgOpt>(*x.parts.msg, &x.prj(), PanelKind::Plus); }},
            {"softkeys", 118,
             [](PdtFieldsWorld& x) {
                 // A count of 16: the layout test shows F17 to F20 hidden with this count.
                 return std::make_unique<CDlgSoftkeys>(*x.parts.skTxt, *x.prj().GetSkActList(), 16, &x.prj());
             }},
            {"recipe data", 118,
             [](PdtFieldsWorld& x) { return std::make_unique<CDlgRcpData>(x.parts.values, &x.prj()); }},
            // The dialogs that only tell: OK closes them and changes nothing.
            {"description", 118, [](PdtFieldsWorld& x) { return std::make_unique<CDlgDescr>(x.w.Source()); }},
            {"time switches", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgTimeSw>(); }},
            {"message text options", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgMsgTxtOpt>(); }},
            {"driver parameters", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgDrvPar>(); }},
            {"help text options", 118, [](PdtFieldsWorld&) { return std::make_unique<CDlgHlpOpt>(); }},
        });
    // Each case gets a fresh world, so the checks at the end see the base values 10, 40 and 50 and
    // both counters at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // dev selects the panel, which changes which fields a dialog offers, e.g. the printer
        // status on 473 and the timeout on 706.
        PdtFieldsWorld x(c.dev);
        const std::unique_ptr<QDialog> dialog = c.make(x);
        dialog->show();
        // The edit is looked up only for input cases; the ASSERT ends the whole test, not just
        // this case, if a listed edit id is missing.
        auto* edit = c.edit != 0 ? FindControl<QLineEdit>(*dialog, c.edit) : nullptr;
        if (c.edit != 0) {
            ASSERT_NE(edit, nullptr);
            PdtRetype(*edit, c.text);
        }
        PdtClickOk(*dialog);
        if (c.edit != 0) {
            // Refused: the dialog stays open, the focus is on the retyped edit, and exactly one
            // message box with c.box is shown.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->focusWidget(), edit);
            EXPECT_EQ(x.w.f.ui.BoxIds(), std::vector<int>{c.box});
        } else {
            // Unchanged OK: the dialog is accepted and closed, and no message appears at all.
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(x.w.f.ui.BoxIds(), std::vector<int>{});
        }
        // Both branches must end with nothing stored: both counters at 0, the cycle time still 10,
        // and both block addresses as set up.
        EXPECT_EQ(x.prj().GetModCount(), 0);
        EXPECT_EQ(x.cfg().GetModCount(), 0);
        EXPECT_EQ(x.prj().GetCycleTime(), 10);
        EXPECT_EQ(x.prj().GetVarList()->FindByName(std::string_view("[Z24]"))->GetAdr(), 40);
        EXPECT_EQ(x.prj().GetVarList()->FindByName(std::string_view("[Z25]"))->GetAdr(), 50);
    }
}

// One control as the characterisation below writes it: its kind, its name
// (#id for a template id), its text, what it holds, whether it is hidden (-)
// or greyed (!), and checked (*).
QString PdtControlText(const QWidget& w)
{
    QString kind;
    QString text;
    // The casts are tried in order and the first match wins; a widget that matches none of them is
    // written as "Widget" with no text.
    if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        kind = QStringLiteral("Group");
        text = group->title();
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(&w)) {
        kind = QStringLiteral("Radio");
        text = radio->text();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(&w)) {
        kind = QStringLiteral("Check");
        text = check->text();
    } else if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        kind = QStringLiteral("Button");
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        kind = QStringLiteral("Label");
        text = label->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        // Edits are told apart by their dynamic type: CNumEdit gives Num, CHexEdit gives Hex, and
        // any other QLineEdit gives Edit.
        kind = dynamic_cast<const CNumEdit*>(&w) != nullptr   ? QStringLiteral("Num")
               : dynamic_cast<const CHexEdit*>(&w) != nullptr ? QStringLiteral("Hex")
                                                              : QStringLiteral("Edit");
        text = edit->text();
        // 32767 is QLineEdit's default maximum length, so only a set limit is shown, e.g. text
        // "20" with limit 2 gives "20/2".
        if (edit->maxLength() != 32767)
            text += QStringLiteral("/%1").arg(edit->maxLength());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
        kind = QStringLiteral("Combo");
        // A combo is written as its current text and entry count, e.g. "DEC/3"; an empty combo
        // gives "/0".
        text = QStringLiteral("%1/%2").arg(combo->currentText()).arg(combo->count());
    } else if (qobject_cast<const QDialogButtonBox*>(&w) != nullptr) {
        // The button box carries no text; its OK and Cancel show up in the tab list instead.
        kind = QStringLiteral("Buttons");
    } else {
        kind = QStringLiteral("Widget");
    }
    QString name = w.objectName();
    // A name of 'c' followed by a digit or '-' becomes '#' plus the rest, e.g. c2223 gives #2223
    // and c-1 gives #-1. Any other non-empty name is quoted, as 'buttons', and an empty name adds
    // nothing.
    if (name.startsWith(QLatin1Char('c')) && name.size() > 1 && (name[1].isDigit() || name[1] == QLatin1Char('-')))
        name = QLatin1Char('#') + name.mid(1);
    else if (!name.isEmpty())
        name = QLatin1Char('\'') + name + QLatin1Char('\'');
    // Any QAbstractButton, radios and checkboxes included, can add the "*".
    const auto* button = qobject_cast<const QAbstractButton*>(&w);
    // isHidden reports only the widget's own hidden flag, not a hidden parent, so controls inside
    // a hidden group carry no "-". Example: a greyed, unchecked radio c2172 with text TTY gives
    // !Radio#2172"TTY".
    return (w.isHidden() ? QStringLiteral("-") : QString()) + (w.isEnabled() ? QString() : QStringLiteral("!")) + kind +
           name + (text.isEmpty() ? QString() : QLatin1Char('"') + text + QLatin1Char('"')) +
           (button != nullptr && button->isChecked() ? QStringLiteral("*") : QString());
}

// A layout as nested brackets: H[..] and V[..] for boxes, G[..] for a grid
// with each item's cell, ~ for a stretch; a widget with a layout of its own
// is followed by it.
QString PdtLayoutText(const QLayout& layout)
{
    // A QGridLayout is not a QBoxLayout. A box in any direction other than LeftToRight, or any
    // other layout class, is written as V.
    const auto* grid = qobject_cast<const QGridLayout*>(&layout);
    const auto* box = qobject_cast<const QBoxLayout*>(&layout);
    QString out = grid != nullptr                                                 ? QStringLiteral("G[")
                  : box != nullptr && box->direction() == QBoxLayout::LeftToRight ? QStringLiteral("H[")
                                                                                  : QStringLiteral("V[");
    // Items are written in index order, separated by a single space.
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (i > 0)
            out += QLatin1Char(' ');
        if (grid != nullptr) {
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            // getItemPosition takes the same index i as itemAt; only row and column are written,
            // and the spans are read and dropped.
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            out += QStringLiteral("%1,%2:").arg(row).arg(column);
        }
        // The widget's own text comes first and its layout follows directly, e.g.
        // Group"Baudrate"V[...].
        if (QWidget* w = item->widget()) {
            out += PdtControlText(*w);
            // The button box's internal layout is skipped, since Qt arranges those buttons itself,
            // so the box appears only as Buttons'buttons'.
            if (w->layout() != nullptr && qobject_cast<QDialogButtonBox*>(w) == nullptr)
                out += PdtLayoutText(*w->layout());
        } else if (QLayout* inner = item->layout()) {
            out += PdtLayoutText(*inner);
        } else {
            // An item with neither a widget nor a layout, such as a stretch or spacer, is written
            // as ~.
            out += QLatin1Char('~');
        }
    }
    return out + QLatin1Char(']');
}

// The controls that take the focus with Tab, in the focus chain's order.
QString PdtTabText(const QWidget& dialog)
{
    QString out;
    // The walk starts at the widget after the dialog and stops when the chain returns to the
    // dialog, so each widget in the chain is visited once.
    for (const QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
        // Only widgets whose focus policy includes Tab are listed. Hidden or greyed widgets are
        // not filtered out, so the printer's hidden c2234 and the Times dialog's greyed c2231
        // still appear.
        if ((w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        out += QLatin1Char(' ');
        // A named control shows its object name, an unnamed button such as the box's OK or Cancel
        // its text, and anything else its class name. Every entry starts with a space, which gives
        // the space after "tab:".
        out += !w->objectName().isEmpty() ? w->objectName()
               : button != nullptr        ? button->text()
                                          : QString::fromLatin1(w->metaObject()->className());
    }
    return out;
}

// The dialogs laid out control by control, as they stand: every control's
// kind, name, text and place, and the tab order. A layout made from rows must
// give the same.
TEST(dialogs_project, FixedLayoutsKeepEveryControlItsPlaceAndTabOrder)
{
    // One world serves every case here, because these dialogs are only shown and never confirmed.
    PdtFieldsWorld x(118);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        // The expected text is in CP1252 and is compared after ToCp1252 of the built string.
        const char* layout;
    };
    // clang-format off
    const Case cases[] = {
        {"times",
         [&x] { return std::make_unique<CDlgTimes>(x.w.Source(), PdtDay, nullptr); },
         "V[H[Label\"Rollierzeit\" Edit#2223\"10\" Label\"Sekunden\"] H[Label#2228\"Von DW\" !Edit#2231\"0\" "
         "Edit#2227\"40\"] Group\"Datumsformat\"V[Radio#2229\"EU  05.03.24\"* Radio#1965\"US  03/05/24\" "
         "Radio#1966\"MIL 24-03-05\"] Buttons'buttons']\ntab: c2223 c2231 c2227 c2229 c1965 c1966 OK Cancel"},
        {"printer",
         [&x] { return std::make_unique<CDlgPrnPar>(x.w.Source()); },
         "V[H[V[Group\"Schnittstelle\"V[Radio#2171\"RS232\"* !Radio#2172\"TTY\"] "
         "H[-Label'statusLabel'\"Druckerstatus (2 Worte)\" -Label'statusFromLabel'\"von DxW\" -Edit#2234\"0/3\"] "
         "Group'handshakeGroup'\"Handshake\"V[Radio#2199\"- kein -\" Radio#2200\"XON / XOFF\" Radio#2201\"RTS / "
         "CTS\"*] Group\"Baudrate\"V[Radio#2174\"1200 Baud\" Radio#2175\"2400 Baud\" Radio#2176\"4800 Baud\" "
         "Radio#2177\"9600 Baud\"* Radio#2178\"19200 Baud\"] ~] V[Group\"Parit\xE4t\"V[Radio#2187\"NONE\" "
         "Radio#2188\"EVEN\"* Radio#2189\"ODD\"] Group\"Datenbits\"V[Radio#2185\"7\"* Radio#2186\"8\"] "
         "Group\"Stopbits\"V[Radio#2183\"1\" Radio#2184\"2\"*] Group\"Druckrichtung\"V[Radio#2203\"abw\xE4rts (1 "
         "-> 32)\"* Radio#2204\"aufw\xE4rts (32 -> 1)\"] H[Label\"Timeout\" Edit#2205\"1/3\" Label\"Sekunden\"] "
         "H[Label\"Initialisierung\" Hex#2206\"0D0A/16\"] ~] V[Group'substGroup'\"Ersatz f\xFCr definierbare "
         "Zeichen\"V[H[Label\"1  *  hex\" Hex#2211\"20/2\"] H[Label\"2  *  hex\" Hex#1902\"20/2\"] H[Label\"3  *  "
         "hex\" Hex#1903\"20/2\"] H[Label\"4  *  hex\" Hex#1904\"20/2\"] H[Label\"5  *  hex\" Hex#1905\"20/2\"] "
         "H[Label\"6  *  hex\" Hex#1906\"20/2\"] H[Label\"7  *  hex\" Hex#1907\"20/2\"] H[Label\"8  *  hex\" "
         "Hex#1908\"20/2\"]] -Group'ctrlGroup'\"Drucker Steuersequenzen\"V[H[Label\"1 <TAB> hex\" Hex#2222\"/16\"] "
         "H[Label\"2 <ESC> hex\" Hex#2223\"/16\"] H[Label\"3 <LF> hex\" Hex#2224\"/16\"] H[Label\"4 <FF> hex\" "
         "Hex#2225\"/16\"] H[Label\"5 <Fe+> hex\" Hex#2226\"/16\"] H[Label\"6 <Fe-> hex\" Hex#2227\"/16\"] "
         "H[Label\"7 <Un+> hex\" Hex#2228\"/16\"] H[Label\"8 <Un-> hex\" Hex#2229\"/16\"]] ~]] "
         "Buttons'buttons']\ntab: c2171 c2172 c2234 c2199 c2200 c2201 c2174 c2175 c2176 c2177 c2178 c2187 c2188 "
         "c2189 c2185 c2186 c2183 c2184 c2203 c2204 c2205 c2206 c2211 c2222 c1902 c2223 c1903 c2224 c1904 c2225 "
         "c1905 c2226 c1906 c2227 c1907 c2228 c1908 c2229 OK Cancel"},
        {"memory partition",
         [&x] { return std::make_unique<CDlgMemPartition>(x.w.Source()); },
         "V[Group\"Datensatzformat\"V[Radio#1963\"gro\xDF\"* Radio#1964\"klein\"] "
         "Group\"Rezepturformat\"V[!Radio#1965\"gemeinsame (gro\xDF" "e) Rezeptur\"* !Radio#1966\"getrennte "
         "(kleine) Rezeptur\"] Buttons'buttons']\ntab: c1963 c1964 c1965 c1966 OK Cancel"},
        {"menu options",
         [&x] { return std::make_unique<CDlgMnuOpt>(&x.prj(), x.menu); },
         "V[Group\"Behandlung unver\xE4nderter Sollwerte\"G[0,0:Label\"bei\" "
         "0,1:Label\"nicht\nr\xFC" "ckschreiben\" 0,2:Label\"einfaches\nr\xFC" "ckschreiben\" "
         "0,3:Label\"r\xFC" "ckschreiben\nmit warten\" 0,4:Label\"r\xFC" "ckschreiben\nmit r\xFC" "cklesen\" "
         "1,0:Label\"Soll-P 1 -> 0\" 1,1:Radio#2237* 1,2:Radio#1965 1,3:Radio#1966 1,4:Radio#2238 "
         "2,0:Label\"Men\xFC" "ende\" 2,1:Radio#2241 2,2:Radio#1967 2,3:Radio#1968 2,4:Radio#2242* "
         "3,0:Label\"Cursortasten\" 3,1:Radio#2243* 3,2:Radio#1969 3,3:Radio#1970 3,4:Radio#2244 "
         "4,0:Label\"ENTER-Taste\" 4,1:Radio#2245* 4,2:Radio#1971 4,3:Radio#1972 4,4:Radio#2246] Group\"Behandlung "
         "ge\xE4nderter Sollwerte\"G[0,0:Label\"bei\" 0,1:Label\"nicht\nr\xFC" "ckschreiben\" "
         "0,2:Label\"einfaches\nr\xFC" "ckschreiben\" 0,3:Label\"r\xFC" "ckschreiben\nmit warten\" "
         "0,4:Label\"r\xFC" "ckschreiben\nmit r\xFC" "cklesen\" 1,0:Label\"Soll-P 1 -> 0\" 1,1:Radio#2247* "
         "1,2:Radio#1973 1,3:Radio#1974 1,4:Radio#2248 2,0:Label\"Men\xFC" "ende\" 2,1:Radio#2249 2,2:Radio#1975 "
         "2,3:Radio#1976 2,4:Radio#2250* 3,0:Label\"Cursortasten\" 3,1:Radio#2251 3,2:Radio#1977 3,3:Radio#1978 "
         "3,4:Radio#2252* 4,0:Label\"ENTER-Taste\" 4,1:Radio#2253 4,2:Radio#1979 4,3:Radio#1980 4,4:Radio#2254*] "
         "Button#2236\"Default Optionen\" Buttons'buttons']\ntab: c2237 c1965 c1966 c2238 c2241 c1967 c1968 c2242 "
         "c2243 c1969 c1970 c2244 c2245 c1971 c1972 c2246 c2247 c1973 c1974 c2248 c2249 c1975 c1976 c2250 c2251 "
         "c1977 c1978 c2252 c2253 c1979 c1980 c2254 c2236 OK Cancel"},
        {"recipe address",
         [&x] { return std::make_unique<CDlgRcpAdr>(&x.prj()); },
         "V[Label\"Rezeptblock (3 Worte) von Adresse\" Num#2282\"50\" Buttons'buttons']\ntab: c2282 OK Cancel"},
        {"driver variable",
         [&x] { return std::make_unique<CDlgDrvVar>(x.cfg(), 0); },
         "V[Label#2155\"Timeout\" Num#2156\"250\" -Combo#1927\"/0\" Buttons'buttons']\ntab: c2156 c1927 OK Cancel"},
        {"value",
         [] { return std::make_unique<CDlgValue>(5, 0); },
         "V[H[Label#-1\"neuer Wert\" Edit#1933\"5\"] H[Label#-1\"Format\" Combo#1927\"DEC/3\"] "
         "Buttons'buttons']\ntab: c1933 c1927 OK Cancel"},
        {"message options",
         [&x] { return std::make_unique<CDlgMsgOpt>(*x.parts.msg, &x.prj(), PanelKind::Plus); },
         "V[Widget'prio'V[Radio#1949\"Hinweis\" Radio#1951\"Warnung\"* Radio#1950\"St\xF6rung\"] "
         "Widget'modes'V[Radio#1953\"1..Anzeige solange Bit gesetzt ist\" Radio#1954\"2..Anzeige bit Quit, Bit "
         "wird r\xFC" "ckgesetzt\"* Radio#1955\"3..Anzeige bis Quit, Bit bleibt\" Radio#1956\"4..Quit erst nach "
         "R\xFC" "cknahme durch SPS m\xF6glich\" !Radio#1957\"5..Anzeige solange Bit gesetzt, blinkt bis Quit\"] "
         "!Check#1952\"Alarmkontakt schliessen\" Buttons'buttons']\ntab: c1949 c1951 c1950 c1953 c1954 c1955 c1956 "
         "c1957 c1952 OK Cancel"},
        {"softkeys",
         [&x] { return std::make_unique<CDlgSoftkeys>(*x.parts.skTxt, *x.prj().GetSkActList(), 16, &x.prj()); },
         "V[H[V[H[Label#-1 Label#1982\"dr\xFC" "cken\" Label#1983\"loslassen\"] H[Label#1984\"F1\" "
         "Combo#2004\"<>/2\" Combo#2005\"<>/2\"] H[Label#1985\"F2\" Combo#2006\"<>/2\" Combo#2007\"<>/2\"] "
         "H[Label#1986\"F3\" Combo#2008\"<>/2\" Combo#2009\"<>/2\"] H[Label#1987\"F4\" Combo#2010\"<>/2\" "
         "Combo#2011\"<>/2\"] H[Label#1988\"F5\" Combo#2012\"<>/2\" Combo#2013\"<>/2\"] H[Label#1989\"F6\" "
         "Combo#2014\"<>/2\" Combo#2015\"<>/2\"] H[Label#1990\"F7\" Combo#2016\"<>/2\" Combo#2017\"<>/2\"] "
         "H[Label#1991\"F8\" Combo#2018\"<>/2\" Combo#2019\"<>/2\"] H[Label#1992\"F9\" Combo#2020\"1/2\" "
         "Combo#2021\"<>/2\"] H[Label#1993\"F10\" Combo#2022\"<>/2\" Combo#2023\"<>/2\"]] V[H[Label#-1 "
         "Label#2044\"dr\xFC" "cken\" Label#2045\"loslassen\"] H[Label#1994\"F11\" Combo#2024\"<>/2\" "
         "Combo#2025\"<>/2\"] H[Label#1995\"F12\" Combo#2026\"<>/2\" Combo#2027\"<>/2\"] H[Label#1996\"F13\" "
         "Combo#2028\"<>/2\" Combo#2029\"<>/2\"] H[Label#1997\"F14\" Combo#2030\"<>/2\" Combo#2031\"<>/2\"] "
         "H[Label#1998\"F15\" Combo#2032\"<>/2\" Combo#2033\"<>/2\"] H[Label#1999\"F16\" Combo#2034\"<>/2\" "
         "Combo#2035\"<>/2\"] H[-Label#2000\"F17\" -Combo#2036\"<>/2\" -Combo#2037\"<>/2\"] H[-Label#2001\"F18\" "
         "-Combo#2038\"<>/2\" -Combo#2039\"<>/2\"] H[-Label#2002\"F19\" -Combo#2040\"<>/2\" -Combo#2041\"<>/2\"] "
         "H[-Label#2003\"F20\" -Combo#2042\"<>/2\" -Combo#2043\"<>/2\"]]] Buttons'buttons']\ntab: c2004 c2005 "
         "c2006 c2007 c2008 c2009 c2010 c2011 c2012 c2013 c2014 c2015 c2016 c2017 c2018 c2019 c2020 c2021 c2022 "
         "c2023 c2024 c2025 c2026 c2027 c2028 c2029 c2030 c2031 c2032 c2033 c2034 c2035 c2036 c2037 c2038 c2039 "
         "c2040 c2041 c2042 c2043 OK Cancel"},
        {"softkey action",
         [&x] { return std::make_unique<CDlgSkAction>(*x.parts.act, &x.prj()); },
         "V[H[Label#-1\"Kommentar\" Edit#2047\"Start\"] H[Label#-1\"Befehl\" Label#-1\"Adresse\" "
         "Label#-1\"Format\" Label#-1\"Wert\"] H[Combo#2052\"WRITE/4\" Edit#2053\"30\" Combo#2054\"DEC/3\" "
         "Edit#2055\"255\"] H[Combo#2062\"kein/4\" Edit#2063\"10\" Combo#2064\"BIN/3\" Edit#2065\"00000000 "
         "00000000\"] H[Combo#2072\"kein/4\" Edit#2073\"10\" Combo#2074\"BIN/3\" Edit#2075\"00000000 00000000\"] "
         "H[Combo#2082\"kein/4\" Edit#2083\"10\" Combo#2084\"BIN/3\" Edit#2085\"00000000 00000000\"] "
         "H[Combo#2092\"kein/4\" Edit#2093\"10\" Combo#2094\"BIN/3\" Edit#2095\"00000000 00000000\"] "
         "H[Combo#2102\"kein/4\" Edit#2103\"10\" Combo#2104\"BIN/3\" Edit#2105\"00000000 00000000\"] "
         "H[Combo#2112\"kein/4\" Edit#2113\"10\" Combo#2114\"BIN/3\" Edit#2115\"00000000 00000000\"] "
         "H[Combo#2122\"kein/4\" Edit#2123\"10\" Combo#2124\"BIN/3\" Edit#2125\"00000000 00000000\"] "
         "Buttons'buttons']\ntab: c2047 c2052 c2053 c2054 c2055 c2062 c2063 c2064 c2065 c2072 c2073 c2074 c2075 "
         "c2082 c2083 c2084 c2085 c2092 c2093 c2094 c2095 c2102 c2103 c2104 c2105 c2112 c2113 c2114 c2115 c2122 "
         "c2123 c2124 c2125 OK Cancel"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        // The layout tree, then the tab order, joined the same way as in the expected strings.
        const QString shown = PdtLayoutText(*dialog->layout()) + QStringLiteral("\ntab:") + PdtTabText(*dialog);
        EXPECT_EQ(ToCp1252(shown), c.layout);
    }
}

TEST(dialogs_project, PrinterLayoutFollowsThePanelAndRadiosWaitForOk)
{
    struct Case {
        uint16_t dev;
        // subst says whether the panel shows the substitution and handshake groups instead of the
        // control-sequence group.
        bool subst;
    };
    // Panel 706 shows the control sequences; panel 47 shows the substitution and handshake groups.
    for (const Case c : {Case{706, false}, Case{47, true}}) {
        SCOPED_TRACE(c.dev);
        PdtWorld w(c.dev);
        CDlgPrnPar dialog(w.Source());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckerparameter"));
        // OK and Cancel stay on a 1280 x 1024 screen.
        EXPECT_LT(dialog.height(), 800);
        EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("substGroup"))->isVisible(), c.subst);
        EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("handshakeGroup"))->isVisible(), c.subst);
        EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("ctrlGroup"))->isVisible(), !c.subst);
        // Edit 2234 stays hidden on both panels.
        EXPECT_FALSE(FindControl<QLineEdit>(dialog, 2234)->isVisible());
        EXPECT_EQ(FindControl<QRadioButton>(dialog, 2178)->text(), QStringLiteral("19200 Baud"));
        // Picking 19200, the fifth baud radio, leaves the project untouched while the dialog is
        // open: the baud is still 3.
        PdtClickRadio(dialog, 2178);
        EXPECT_EQ(w.prj().GetPrnBaud(), 3);
        PdtClickOk(dialog);
        // Only OK stores the choice, as index 4 (2174..2178 map to 0..4), counted as a single
        // change.
        EXPECT_EQ(w.prj().GetPrnBaud(), 4);
        EXPECT_EQ(w.prj().GetModCount(), 1);
    }
}

TEST(dialogs_project, MemPartitionGreysTheRecipeOnALargeDataSet)
{
    PdtWorld w(118);
    // Set to 1 before opening; with this value, 1966 starts enabled.
    w.prj().SetDataSize(1);
    CDlgMemPartition dialog(w.Source());
    dialog.show();
    EXPECT_EQ(FindControl<QRadioButton>(dialog, 1963)->text(), FromCp1252("gro\xDF"));
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, 1966)->isEnabled());
    // 1966 is picked while still enabled; choosing 1963 afterwards greys it.
    PdtClickRadio(dialog, 1966);
    PdtClickRadio(dialog, 1963);
    EXPECT_FALSE(FindControl<QRadioButton>(dialog, 1966)->isEnabled());
    PdtClickOk(dialog);
    // 1963 stores data size 0, and the recipe choice made before the greying is still stored as 1.
    EXPECT_EQ(w.prj().GetDataSize(), 0);
    EXPECT_EQ(w.prj().GetRcpSize(), 1);
}

TEST(dialogs_project, MenuOptionGridChecksOneRadioPerOption)
{
    PdtWorld w(706);
    // 0x30FF yields the starting rows {0, 3, 0, 0, 3, 3, 3, 3} checked below.
    CPrjMnu menu(1, "M", 0x30FF);
    CDlgMnuOpt dialog(&w.prj(), &menu);
    dialog.show();
    // For each row of kIdRadios, gives the index of its single checked radio, or -1 when none or
    // more than one is checked, so a row that is not exclusive shows as -1.
    const auto checkedPerRow = [&dialog] {
        std::vector<int> values;
        for (const auto& row : CDlgMnuOptForm::kIdRadios) {
            int checked = 0;
            int value = -1;
            for (size_t v = 0; v < row.size(); ++v) {
                if (FindControl<QRadioButton>(dialog, row[v])->isChecked()) {
                    ++checked;
                    value = static_cast<int>(v);
                }
            }
            values.push_back(checked == 1 ? value : -1);
        }
        return values;
    };
    EXPECT_EQ(checkedPerRow(), (std::vector<int>{0, 3, 0, 0, 3, 3, 3, 3}));
    PdtClickRadio(dialog, 1975); // option 5, value 1
    EXPECT_EQ(checkedPerRow(), (std::vector<int>{0, 3, 0, 0, 3, 1, 3, 3}));
    // "Default Optionen" resets every row to its default: row 4 goes from 3 to 0 and row 5 goes
    // back to 3.
    QTest::mouseClick(FindControl<QPushButton>(dialog, 2236), Qt::LeftButton);
    EXPECT_EQ(checkedPerRow(), (std::vector<int>{0, 3, 0, 0, 0, 3, 3, 3}));
    PdtClickOk(dialog);
    // The defaults are stored as 0x303F, the value the other menus in this file are created with.
    EXPECT_EQ(menu.GetMnuOpt(), 0x303F);
    EXPECT_EQ(w.prj().GetModCount(), 1);
}

TEST(dialogs_project, TimeSwitchTemplateTakesNoInput)
{
    CDlgTimeSw dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zeitschaltuhren"));
    // ControlName(id) gives the object name that findChild looks for; each of these controls must
    // exist and be greyed.
    for (int id : {2160, 2167, 2170, 2177, 2180, 2187, 2190, 2197}) {
        SCOPED_TRACE(id);
        auto* control = dialog.findChild<QWidget*>(ControlName(id));
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->isEnabled());
    }
}

TEST(dialogs_project, MenuNodeListsOnlyWhatTheSourceTakes)
{
    PdtWorld w(706);
    auto* menu = new CPrjMnu(1, "M", 0x303F);
    w.prj().InsMnu(std::unique_ptr<CPrjMnu>(menu));
    // Two operator texts, numbered -1 and 4; the dialog's text list takes only the second.
    auto* tmpl = new CPrjOpTxt(-1);
    auto* text = new CPrjOpTxt(4);
    w.prj().InsOpTxt(std::unique_ptr<CPrjOpTxt>(tmpl));
    w.prj().InsOpTxt(std::unique_ptr<CPrjOpTxt>(text));
    auto* node = new CPrjMnuNode(1, 0, 0, 0, 0, nullptr, 0);
    menu->InsNode(node);
    // A second node, number 2, so combo 1928 has two entries and the second one reads "2".
    menu->InsNode(new CPrjMnuNode(2, 0, 0, 0, 0, nullptr, 0));
    w.prj().SetModCount(0);
    CDlgMnuNode dialog(&w.prj(), *menu, *node);
    dialog.show();
    auto* right = FindControl<QComboBox>(dialog, 1928);
    ASSERT_EQ(right->count(), 2);
    EXPECT_EQ(right->itemText(1), QStringLiteral("2"));
    auto* texts = FindControl<QComboBox>(dialog, 1931);
    // Only text 4 is listed; the -1 text is left out.
    ASSERT_EQ(texts->count(), 1);
    // The node shows no text: none is selected, and OK keeps it so.
    EXPECT_EQ(texts->currentIndex(), -1);
    // Selects node 2 as the right neighbour.
    right->setCurrentIndex(1);
    PdtClickOk(dialog);
    // The right neighbour is stored, and the node's text stays null because no text entry was
    // selected.
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(node->GetRight(), 2);
    EXPECT_EQ(node->GetOpTxt(), nullptr);
    EXPECT_EQ(w.prj().GetModCount(), 1);

    // A second dialog on the same node: selecting entry 0 stores text, the only listed one, and
    // the counter rises to 2.
    CDlgMnuNode again(&w.prj(), *menu, *node);
    again.show();
    FindControl<QComboBox>(again, 1931)->setCurrentIndex(0);
    PdtClickOk(again);
    EXPECT_EQ(node->GetOpTxt(), text);
    EXPECT_EQ(w.prj().GetModCount(), 2);
}

TEST(dialogs_project, RecipeAddressDriverVariableAndMessageOptions)
{
    // Default panel 14; the [Z25] block at word 50 is added here, because PdtWorld has none.
    PdtWorld w;
    auto* block = new CPrjIntVarNum("[Z25]", 0x40000000u, 0, 200, 0, 0, 3, 0, 0, 255);
    block->SetAdr(50);
    w.prj().InsVar(std::unique_ptr<CPrjVar>(block));
    w.prj().SetModCount(0);
    CDlgRcpAdr rcp(&w.prj());
    rcp.show();
    EXPECT_EQ(rcp.windowTitle(), QStringLiteral("Rezeptblock-Adresse"));
    auto* adr = FindControl<QLineEdit>(rcp, 2282);
    EXPECT_EQ(adr->text(), QStringLiteral("50"));
    // 5 is refused: the dialog stays open with the text selected. 60 is then accepted and lands on
    // the block.
    PdtRetype(*adr, "5");
    PdtClickOk(rcp);
    EXPECT_TRUE(rcp.isVisible());
    EXPECT_EQ(adr->selectedText(), QStringLiteral("5"));
    PdtRetype(*adr, "60");
    PdtClickOk(rcp);
    EXPECT_FALSE(rcp.isVisible());
    EXPECT_EQ(block->GetAdr(), 60);

    CDrvCfg& cfg = *w.world->drvCfg;
    // The ASSERT stops the test if AddPar6 refuses the variable, since index 0 below must be this
    // one.
    ASSERT_TRUE(cfg.AddPar6(new CPrjIntVarNum("AA", 0, 1, 140, 0, 25, 3, 0, 1, 30)));
    CDlgDrvVar var(cfg, 0);
    var.show();
    EXPECT_EQ(var.windowTitle(), QStringLiteral("Treibervariable"));
    EXPECT_EQ(FindControl<QLabel>(var, 2155)->text(), QStringLiteral("Timeout"));
    // For this variable the number edit is shown and combo 1927 stays hidden.
    EXPECT_TRUE(FindControl<QLineEdit>(var, 2156)->isVisible());
    EXPECT_FALSE(FindControl<QComboBox>(var, 1927)->isVisible());
    EXPECT_EQ(FindControl<QLineEdit>(var, 2156)->text(), QStringLiteral("250"));

    CDlgMsgTxtOpt opt;
    opt.show();
    EXPECT_EQ(opt.windowTitle(), QStringLiteral("Meldetext-Optionen"));
    // CDlgMsgTxtOpt is built without a project; its option 2152 is greyed.
    EXPECT_EQ(FindControl<QRadioButton>(opt, 2153)->text(), FromCp1252("Aktive Meldungen werden gel\xF6scht"));
    EXPECT_FALSE(FindControl<QRadioButton>(opt, 2152)->isEnabled());
}

TEST(dialogs_project, RunnerOpensTheKeptTimesDialog)
{
    // The runner in a RunnerFrame, where each of these four dialog ids must be available.
    RunnerFrame rf;
    for (DlgId id : {DlgId::Times, DlgId::PrnPar, DlgId::MemPartition, DlgId::TimeSw})
        EXPECT_TRUE(rf.runner.IsAvailable(id));
    bool isTimes = false;
    // Each modal dialog the runner opens is passed here; the handler records whether it is a
    // CDlgTimes and rejects it, so Run returns.
    OnModalDialog([&isTimes](QDialog& dialog) {
        isTimes = dynamic_cast<CDlgTimes*>(&dialog) != nullptr;
        dialog.reject();
    });
    // Run returns false for the rejected dialog.
    EXPECT_FALSE(rf.runner.Run(DlgId::Times));
    EXPECT_TRUE(isTimes);
}

// The list view and the tree grey an item while its dialog is missing; once
// the frame made its dialogs, every one of them is offered.
TEST(dialogs_project_runner, TheViewsEditDialogsAreOfferedOnceTheFrameRuns)
{
    using E = CDlgRunner::EditDlg;
    // Every edit-dialog kind that the list view and the tree ask for.
    const E all[] = {E::Var, E::DrvVar, E::Value, E::MnuOpt, E::MsgTxtOpt, E::RcpAdr, E::CharEdit};
    CQtDlgRunner bare;
    RunnerFrame frame;
    for (E dlg : all) {
        SCOPED_TRACE(static_cast<int>(dlg));
        // A runner built alone has none of them, while the RunnerFrame's runner has every one.
        EXPECT_FALSE(bare.HasEditDlg(dlg));
        EXPECT_TRUE(frame.runner.HasEditDlg(dlg));
    }
}

} // namespace

} // namespace orv
