/*
 * Builds each small dialog on a project world that holds a softkey action, a softkey text, a
 * message text and a value list, and checks the named controls and German texts of each. Later
 * tests edit through keystrokes and clicks, then read back the project parts, the project's mod
 * count and the message box ids the fixture records. TypeText feeds characters as event text, and
 * ClickOk presses the Ok button of the dialog's button box. Runner tests register a handler with
 * OnModalDialog before the blocking run call, and the handler answers the dialog.
 */
#include "dialogs/DialogKit.h"
#include "dialogs/KeptDialogs.h"
#include "dialogs/QtText.h"
#include "dialogs/SkActionDialog.h"
#include "dialogs/SmallDialogs.h"
#include "DialogTestKit.h"
#include "model/core/FrameState.h"
#include "model/project/MsgTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/VarValList.h"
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
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

namespace {

// Types characters that QTest's key table does not hold.
void TypeText(QWidget& widget, const QString& text)
{
    // Iterates UTF-16 code units: one press and one release per unit, sent synchronously with
    // Key_unknown and the character as the event text. Widgets that insert an event's text then
    // receive "ä" or "€" as if typed.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

void ClickOk(QDialog& dialog)
{
    // Takes the first button box found anywhere in the dialog. A failing ASSERT returns only from
    // this helper, so the calling test carries on.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// A project with a softkey action, a softkey text and a message text.
struct SmallDialogsWorld {
    SmallDialogsWorld()
    {
        // The description is stored with CRLF line breaks, and the description dialog must show
        // them as plain newlines.
        world.prj->SetDescr("Zeile 1\r\nZeile 2");
        // Starts the project unmodified, so the checks that follow see only what the dialogs
        // change.
        world.prj->SetModified(false);
    }

    // Member order matters: home reads f.dir, world takes f.bundle and parts takes the project
    // that world holds.
    FrameFixture f;
    // The program's INI file goes to the fixture's directory.
    ScopedEnv home{"ORVTOOL_HOME", f.dir.Path().c_str()};
    ProjectWorld world{World(118), f.bundle};
    SmallDialogParts parts{*world.prj};
};

TEST(dialogs_small, EachDialogOpensWithItsNamedControlsAndGermanTexts)
{
    SmallDialogsWorld w;
    // The source hands the dialogs the current project through a callback and reports the panel
    // kind as Plus.
    const KeptDialogSource source{[&w] { return w.world.prj.get(); }, [] { return PanelKind::Plus; }};
    using Case = DialogTexts;
    // Each case gives a window title, a factory for a fresh dialog, and control ids with their
    // expected texts. Literals are split as "\xDC" "bertragung" because a following hex digit such
    // as b or c would otherwise join the escape.
    const Case cases[] = {
        {"Softkey-Aktion",
         [&w] { return std::make_unique<CDlgSkAction>(*w.parts.act, w.world.prj.get()); },
         {{2047, ""}, {2052, ""}, {2053, ""}, {2054, ""}, {2055, ""}, {2122, ""}, {2125, ""}}},
        {"Wert \xE4ndern", [] { return std::make_unique<CDlgValue>(5, 1); }, {{1933, ""}, {1927, ""}}},
        {"Treiberparameter", [] { return std::make_unique<CDlgDrvPar>(); }, {}},
        {"Schnittstellen",
         [] { return std::make_unique<CDlgComPorts>(nullptr); },
         {{1929, "\xDC"
                 "bertragung"},
          {1902, "Com1"},
          {1903, "Com2"},
          {1930, "Simulation"},
          {1904, "Com1"},
          {1905, "Com2"}}},
        {"Optionen Sprachauswahl",
         [&w] { return std::make_unique<CDlgLang>(w.f.frame, nullptr, nullptr); },
         {{1904, "Deutsch"},
          {1905, "Englisch"},
          {1906, "D\xE4nisch"},
          {1907, "Franz\xF6sisch"},
          {1908, "Niederl\xE4ndisch"},
          {1909, "Italienisch"},
          {1910, "Spanisch"}}},
        {"Programm-Optionen", [] { return std::make_unique<CDlgPrgOpt>(); }, {{2165, "FIFO-Warnung anzeigen"}}},
        {"Projekt-Optionen",
         [&source] { return std::make_unique<CDlgPrjOpt>(source); },
         {{2166, "skalierbare Dopplewortvariable"}}},
        {"Optionen Hilfstext zu Anzeigepriorit\xE4t Men\xFC",
         [] { return std::make_unique<CDlgHlpOpt>(); },
         {{1954, "Zugeordneter Bedientext"}, {1927, ""}}},
        {"Optionen Meldetext",
         [&w] { return std::make_unique<CDlgMsgOpt>(*w.parts.msg, w.world.prj.get(), PanelKind::Midi); },
         {{1949, "Hinweis"},
          {1951, "Warnung"},
          {1950, "St\xF6rung"},
          {1952, "Alarmkontakt schliessen"},
          {1953, "1..Anzeige solange Bit gesetzt ist"},
          {1957, "5..Anzeige solange Bit gesetzt, blinkt bis Quit"}}},
        {"Beschreibung", [&source] { return std::make_unique<CDlgDescr>(source); }, {{1901, ""}}},
        {"Rezeptdaten",
         [&w] { return std::make_unique<CDlgRcpData>(w.parts.values, w.world.prj.get()); },
         {{1927, ""}, {1928, ""}, {2156, ""}}},
        {"Umbenennen/Umnummerieren", [] { return std::make_unique<CDlgRename>(); }, {{2170, ""}, {2168, ""}}},
        {"Umnummerieren",
         [] { return std::make_unique<CDlgRenumber>(1, std::nullopt); },
         {{1909, ""}, {1903, ""}, {1902, ""}}},
        {"Softkeys",
         [&w] {
             // Twenty softkeys, so the key labels run from F1 at id 1984 to F20 at id 2003.
             return std::make_unique<CDlgSoftkeys>(*w.parts.skTxt, *w.world.prj->GetSkActList(), 20, w.world.prj.get());
         },
         {{1982, "dr\xFC"
                 "cken"},
          {1983, "loslassen"},
          {1984, "F1"},
          {2003, "F20"},
          {2004, ""},
          {2043, ""},
          {2044, "dr\xFC"
                 "cken"},
          {2045, "loslassen"}}},
    };
    for (const Case& c : cases)
        ExpectShows(c);
}

TEST(dialogs_small, SkActionRerendersOnFormatSwitchAndRefusesAValueThatDoesNotRead)
{
    SmallDialogsWorld w;
    CDlgSkAction dialog(*w.parts.act, w.world.prj.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Format combo 2054 switches the value edit 2055 from decimal to hex to binary. The value 255
    // shows as "255", then "00FF", then "00000000 11111111".
    auto* fmt = FindControl<QComboBox>(dialog, 2054);
    auto* value = FindControl<QLineEdit>(dialog, 2055);
    EXPECT_EQ(value->text(), QStringLiteral("255"));
    // The edit's pixels before the switch, to prove that the redraw reaches the screen.
    const QImage decimal = value->grab().toImage();
    fmt->setFocus();
    QTest::keyClick(fmt, Qt::Key_Down);
    EXPECT_EQ(value->text(), QStringLiteral("00FF"));
    // What the user sees changes with the text.
    EXPECT_NE(value->grab().toImage(), decimal);
    QTest::keyClick(fmt, Qt::Key_Down);
    EXPECT_EQ(value->text(), QStringLiteral("00000000 11111111"));
    QTest::keyClick(fmt, Qt::Key_Up);
    QTest::keyClick(fmt, Qt::Key_Up);
    EXPECT_EQ(value->text(), QStringLiteral("255"));

    value->selectAll();
    // With everything selected, "12x" replaces "255". Ok then refuses the text: box 15031 appears,
    // the text stays selected in the focused edit and the action keeps 255.
    QTest::keyClicks(value, "12x");
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
    EXPECT_TRUE(value->hasFocus());
    EXPECT_EQ(value->selectedText(), QStringLiteral("12x"));
    EXPECT_EQ(w.parts.act->GetValue(0), 255);

    // The refused text is still selected, so typing "300" replaces it and Ok now accepts.
    QTest::keyClicks(value, "300");
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(w.parts.act->GetValue(0), 300);
    // The accepted dialog counts as a single modification.
    EXPECT_EQ(w.world.prj->GetModCount(), 1);
}

TEST(dialogs_small, SkActionCommentTakesOnlyPanelCharacters)
{
    SmallDialogsWorld w;
    CDlgSkAction dialog(*w.parts.act, w.world.prj.get());
    dialog.show();
    auto* comment = FindControl<QLineEdit>(dialog, 2047);
    comment->clear();
    TypeText(*comment, QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"
                                         "b"));
    // "ä" is in the panel's code page, the euro sign is not.
    EXPECT_EQ(comment->text(), QString::fromUtf8("\xC3\xA4"
                                                 "b"));
    ClickOk(dialog);
    // The stored name is in code page 437, where ä is byte 0x84. The literal is split so that the
    // b stays out of the escape.
    EXPECT_STREQ(w.parts.act->GetName(), "\x84"
                                         "b");
}

TEST(dialogs_small, SoftkeysHideTheUpperKeysOnAnEightKeyPanel)
{
    SmallDialogsWorld w;
    CDlgSoftkeys dialog(*w.parts.skTxt, *w.world.prj->GetSkActList(), 8, w.world.prj.get());
    dialog.show();
    for (int key = 1; key <= 20; ++key) {
        SCOPED_TRACE(key);
        // Key k uses combos 2002+2k and 2003+2k and label 1983+k; for key 9 these are 2020, 2021
        // and 1992. All three are hidden above key 8.
        EXPECT_EQ(FindControl<QComboBox>(dialog, 2002 + 2 * key)->isHidden(), key > 8);
        EXPECT_EQ(FindControl<QComboBox>(dialog, 2003 + 2 * key)->isHidden(), key > 8);
        EXPECT_EQ(FindControl<QLabel>(dialog, 1983 + key)->isHidden(), key > 8);
    }
    EXPECT_TRUE(FindControl<QLabel>(dialog, 2044)->isHidden());
    EXPECT_TRUE(FindControl<QLabel>(dialog, 2045)->isHidden());

    auto* press1 = FindControl<QComboBox>(dialog, 2004);
    press1->setFocus();
    // Down on key 1's press combo picks the action. The test expects key 9's press slot to get the
    // same action too, which brings the action's use count to 2.
    QTest::keyClick(press1, Qt::Key_Down);
    ClickOk(dialog);
    EXPECT_EQ(w.parts.skTxt->GetPressAct(1), w.parts.act);
    EXPECT_EQ(w.parts.skTxt->GetPressAct(9), w.parts.act);
    EXPECT_EQ(w.parts.act->GetUseCount(), 2);
}

TEST(dialogs_small, RecipeValueOutsideItsRangeIsRefusedAndPutBack)
{
    SmallDialogsWorld w;
    {
        CDlgRcpData dialog(w.parts.values, w.world.prj.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* edit = FindControl<QLineEdit>(dialog, 2156);
        // Combo 1928 is hidden for this value.
        EXPECT_TRUE(FindControl<QComboBox>(dialog, 1928)->isHidden());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "42");
        EXPECT_EQ(w.parts.values.GetAt(0)->GetValue(), 42u);
        edit->selectAll();
        // "1", "10", "100" and "1000" each pass and are stored; "10000" is refused, and Return
        // then brings up box 15031.
        QTest::keyClicks(edit, "10000");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(w.f.ui.BoxIds(), std::vector<int>{15031});
        // Each keystroke stores what passes: "1000" was the last.
        EXPECT_EQ(edit->text(), QStringLiteral("1000"));
        EXPECT_EQ(w.parts.values.GetAt(0)->GetValue(), 1000u);
    }
    // The dialog is gone once the block closes. Its storing keystrokes add up to one modification.
    EXPECT_EQ(w.world.prj->GetModCount(), 1);
}

TEST(dialogs_small, RunnerOpensTheSoftkeyActionDialogOnTheGivenAction)
{
    RunnerFrame rf;
    CFrameCore& core = rf.core;
    CQtDlgRunner& runner = rf.runner;
    ASSERT_NE(core.GetPrjMgr(), nullptr);
    CPrjData& prj = *core.GetPrjMgr()->GetPrjData();
    prj.InsSkAct(std::make_unique<CPrjSkAct>(1, "Eins"));
    prj.InsSkAct(std::make_unique<CPrjSkAct>(2, "Zwei"));
    prj.SetModified(false);

    // The argument acts as a list position: 1 opens the second action, "Zwei", while 2 names no
    // action, so nothing opens and the call returns false.
    EXPECT_FALSE(runner.RunSkAction(2));
    QString shown;
    // The handler runs once the dialog is modal. It reads the comment field, renames the action
    // and accepts with Ok, which lets RunSkAction return true.
    OnModalDialog([&shown](QDialog& dialog) {
        ASSERT_NE(dynamic_cast<CDlgSkAction*>(&dialog), nullptr);
        shown = FindControl<QLineEdit>(dialog, 2047)->text();
        FindControl<QLineEdit>(dialog, 2047)->setText(QStringLiteral("Zwei neu"));
        ClickOk(dialog);
    });
    EXPECT_TRUE(runner.RunSkAction(1));
    EXPECT_EQ(shown, QStringLiteral("Zwei"));
    EXPECT_STREQ(prj.GetSkActList()->FindByNum(2)->GetName(), "Zwei neu");
    EXPECT_EQ(prj.GetModCount(), 1);
    runner.SetKept(nullptr);
}

TEST(dialogs_small, DescriptionIsShownReadOnly)
{
    SmallDialogsWorld w;
    // The source gives only the project callback and leaves the panel kind callback empty.
    CDlgDescr dialog({[&w] { return w.world.prj.get(); }, {}});
    dialog.show();
    auto* edit = FindControl<QPlainTextEdit>(dialog, 1901);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    // Keys typed into the viewport leave the read-only text unchanged.
    QTest::keyClicks(edit->viewport(), "xyz");
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST(dialogs_small, LanguagesWithoutAnActionAreGreyedAndAClickApplies)
{
    SmallDialogsWorld w;
    CDlgLang dialog(w.f.frame, nullptr, nullptr);
    dialog.show();
    for (int id = 1904; id <= 1910; ++id) {
        SCOPED_TRACE(id);
        // Only 1904, 1905 and 1907 have a language action behind them; the rest are greyed out.
        const bool hasAction = id == 1904 || id == 1905 || id == 1907;
        EXPECT_EQ(FindControl<QRadioButton>(dialog, id)->isEnabled(), hasAction);
    }
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, 1904)->isChecked());
    // The click applies the language at once, without Ok, and the frame's language id becomes 2.
    QTest::mouseClick(FindControl<QRadioButton>(dialog, 1907), Qt::LeftButton);
    EXPECT_EQ(w.f.frame.GetLangId(), 2);
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, 1907)->isChecked());
}

} // namespace

} // namespace orv
