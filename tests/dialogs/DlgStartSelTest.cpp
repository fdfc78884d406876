// The start-selection dialog driven as a user drives it: its controls, the
// form's state shown after each change, the leave checks, Escape, OK, help
// and the source editor closed before it opens.
#include "dialogs/DlgStartSel.h"
#include "dialogs/QtText.h"
#include "model/core/Log.h"
#include "workspace/frame/CloseSourceEdit.h"
#include "workspace/startsel/StartSelFixture.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Two devices; PLC type 33 (DbDft 0, DW from 10 up), 20 (hexadecimal, "00FF",
// DB 7) and 9 (decimal places, 15.5), whose driver 13 brings its own
// parameters with a DB.
class dialogs_start_sel : public StartSelFixture, public testing::Test {
protected:
    // The rows are written in an inner scope, so fill and rows no longer exist when OpenDb reads
    // the directory; Select then puts the held selection on device 14, type 33, driver 5 for every
    // test that does not pick its own.
    void SetUp() override
    {
        {
            CSelDb fill;
            StartSelRows rows(fill, dir.File("startsel.db"));
            rows.App("TEQPRO").App("ORVPRO");
            rows.DevTyp("ORVPRO", "mini", {TxtKind::Op}).DevTyp("ORVPRO", "midi", {TxtKind::Hst});
            rows.Device({"ORVPRO", "ORV 014", 0, 14, "mini", 4, 20, 8, "alt"});
            rows.Device({"ORVPRO", "ORV 706", 1, 706, "midi", 2, 40, 20, "706"});
            // Type 33's DW range starts at 10, and the leave check in
            // LeavingDwVonBelowMinimumSuggestsOnce reports exactly that lower bound.
            StartSelSpsRow s33{33, "S33", StartSelSpsRow::Neutral()};
            s33.dw.wordMin = 10;
            s33.dw.firstWordDefault = 10;
            // Type 20 shows its words in hexadecimal, so the first-word default 255 appears as
            // "00FF" in the edit.
            StartSelSpsRow s20{20, "S20", StartSelSpsRow::Neutral()};
            s20.dw.wordsInHex = true;
            s20.dw.firstWordDefault = 255;
            s20.dw.lastWordDefault = 1023;
            s20.dw.wordMax = 1023;
            s20.dw.blockDefault = 7;
            StartSelSpsRow s09{9, "S09", StartSelSpsRow::Neutral()};
            s09.dw.decimals = 2;
            s09.dw.decimalsEditable = true;
            s09.dw.lastWordDefault = 15.5f;
            rows.Sps(s33).Sps(s20).Sps(s09);
            rows.Driver(5, "Drv 5").Driver(11, "b11").Driver(13, "A13");
            // Each Pair offers a PLC type and driver on a device type. Every type offered on
            // "mini" has at least two drivers (33: 5 and 11, 20: 5 and 11, 9: 11 and 13), which
            // ShowsTheFormAfterOpeningAndAfterADriverChange needs in order to switch to another
            // driver.
            rows.Pair("mini", 33, 5).Pair("mini", 33, 11).Pair("mini", 20, 5).Pair("mini", 20, 11);
            rows.Pair("mini", 9, 11).Pair("mini", 9, 13).Pair("midi", 9, 13).Pair("midi", 33, 5);
            DwParams own = StartSelSpsRow::Neutral();
            own.wordCaption = "DBW";
            own.blockDefault = 3;
            own.drvSupplies = true;
            // Only the combination of type 9 and driver 13 on ORVPRO gets the driver's own
            // parameters: caption "DBW" and DB default 3.
            rows.DrvPar("ORVPRO", 9, 13, own);
        }
        ASSERT_TRUE(sel.OpenDb(dir.Path()));
        Select(33, 5);
    }

    // Sets ORVPRO device 14 with the given type and driver and DB 50, then clears the log, target
    // calls and ui calls, so a test sees only what the dialog itself does afterwards.
    void Select(int32_t sps, int32_t drv)
    {
        sel.SetOrvVals("ORVPRO", 14, sps, drv, 50, 0, 256);
        log.clear();
        target.ClearCalls();
        ui.ClearCalls();
    }

    // Controls carry the object name "c" followed by their id, so id 1911 is looked up as "c1911";
    // the result is null when no child has that name or it is not a W.
    template <class W>
    static W* Ctl(const QWidget& dialog, int id)
    {
        return dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    }

    // Opened, shown and made active, so that focus moves as under a user's
    // hands.
    static void OpenActive(DlgStartSel& dialog)
    {
        ASSERT_TRUE(dialog.Open());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Selecting all first makes the typed text replace the edit's content instead of being added
    // to it.
    static void TypeInto(QLineEdit* edit, const char* text)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    // The dialog must show exactly what the form holds: each combo's items and current row, and
    // each control's visibility, enabled state and text.
    static void ExpectMirrors(const DlgStartSel& dialog, const CStartSelForm& form)
    {
        struct Combo {
            int id;
            std::vector<std::string> names;
            int row;
        };
        // Ids 1911 to 1914 list the form's application, device, PLC type and driver names in that
        // order.
        const Combo combos[] = {{1911, form.AppNames(), form.AppRow()},
                                {1912, form.DevNames(), form.DevRow()},
                                {1913, form.SpsNames(), form.SpsRow()},
                                {1914, form.DrvNames(), form.DrvRow()}};
        for (const Combo& c : combos) {
            SCOPED_TRACE(c.id);
            auto* combo = Ctl<QComboBox>(dialog, c.id);
            ASSERT_NE(combo, nullptr);
            // The count is asserted so that the item loop never indexes past the form's names.
            ASSERT_EQ(combo->count(), static_cast<int>(c.names.size()));
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_EQ(combo->itemText(i), FromCp1252(c.names[static_cast<size_t>(i)]));
            EXPECT_EQ(combo->currentIndex(), c.row);
        }
        const StartSelControls& s = form.Controls();
        struct Widget {
            int id;
            bool shown;
            bool enabled;
            const char* text; // null: not compared
        };
        // Each row gives the expected shown and enabled state and the text. Label 1920 and combo
        // 1911 are expected hidden, and 1911 disabled as well. The rows with a null text skip the
        // text comparison.
        const Widget widgets[] = {
            {1916, s.dbLabelShown, true, "DB"},
            {1903, s.dbEditShown, true, s.dbText.c_str()},
            {1917, s.vonLabelShown, true, s.dwCaption.c_str()},
            {1926, s.vonShown, s.vonEnabled, s.vonText.c_str()},
            {1958, s.vonDecLabelShown, true, "."},
            {1956, s.vonDecShown, s.vonDecEnabled, nullptr},
            {1919, s.bisLabelShown, true, "-"},
            {1902, s.bisShown, true, s.bisText.c_str()},
            {1957, s.bisDecLabelShown, true, "."},
            {1955, s.bisDecShown, s.bisDecEnabled, s.bisDecText.c_str()},
            {1928, true, s.intlEnabled, nullptr},
            {1920, false, true, nullptr},
            {1911, false, false, nullptr},
        };
        for (const Widget& w : widgets) {
            SCOPED_TRACE(w.id);
            auto* widget = Ctl<QWidget>(dialog, w.id);
            ASSERT_NE(widget, nullptr);
            // isHidden reflects an explicit hide even before the dialog is shown, so this also
            // works in ShowsTheFormAfterOpeningAndAfterADriverChange, which never calls show.
            EXPECT_EQ(!widget->isHidden(), w.shown);
            EXPECT_EQ(widget->isEnabled(), w.enabled);
            if (w.text == nullptr)
                continue;
            // Any control that is not a line edit is read as a label. Every row with a text is
            // either an edit or a label.
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                EXPECT_EQ(edit->text(), FromCp1252(w.text));
            else
                EXPECT_EQ(static_cast<QLabel*>(widget)->text(), FromCp1252(w.text));
        }
        // The table checks only visibility and enabled state, so the check states of the three
        // check boxes are compared here.
        EXPECT_EQ(Ctl<QCheckBox>(dialog, 1928)->isChecked(), s.intlChecked);
        EXPECT_EQ(Ctl<QCheckBox>(dialog, 1931)->isChecked(), s.simDrv);
        EXPECT_EQ(Ctl<QCheckBox>(dialog, 1977)->isChecked(), s.keepSettings);
    }

    // Pixels of the rectangle that differ from the dialog's background.
    static int Painted(const QImage& image, const QRect& rect, QColor background)
    {
        int painted = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                painted += image.pixelColor(x, y) != background ? 1 : 0;
        return painted;
    }

    // Compares the selection field by field, including the row each device, type and driver query
    // stands on, so a moved row counts as a change even when the ids match.
    bool SelEquals(const Selection& before) const
    {
        const Selection& now = sel.GetSelection();
        return now.q.appName == before.q.appName && now.q.devId == before.q.devId && now.q.spsId == before.q.spsId &&
               now.q.drvId == before.q.drvId && now.dbNum == before.dbNum && now.firstDw == before.firstDw &&
               now.lastDw == before.lastDw && now.simDrv == before.simDrv && now.keepSettings == before.keepSettings &&
               now.q.dev.GetRow() == before.q.dev.GetRow() && now.q.sps.GetRow() == before.q.sps.GetRow() &&
               now.q.drv.GetRow() == before.q.drv.GetRow();
    }
};

// Every control is found by its id with the expected class. Labels, check boxes and buttons must
// show their text, and combos must not be editable. The texts listed for combos and edits are not
// compared.
TEST_F(dialogs_start_sel, EveryControlWithItsKindAndText)
{
    enum class Kind { Label, Combo, Edit, Check, Button };
    struct Case {
        int id;
        Kind kind;
        const char* text; // cp1252
    };
    const Case cases[] = {
        {1, Kind::Button, "OK"},
        {1915, Kind::Button, "INFO"},
        {1920, Kind::Label, "ORV/TEQ"},
        {1911, Kind::Combo, ""},
        {1921, Kind::Label, "Konsole"},
        {1912, Kind::Combo, ""},
        {1922, Kind::Label, "SPS"},
        {1913, Kind::Combo, ""},
        {1923, Kind::Label, "Kommunikation"},
        {1914, Kind::Combo, ""},
        {1916, Kind::Label, "DB"},
        {1903, Kind::Edit, ""},
        {1917, Kind::Label, "DW"},
        {1926, Kind::Edit, ""},
        {1958, Kind::Label, "."},
        {1956, Kind::Edit, ""},
        {1919, Kind::Label, "-"},
        {1902, Kind::Edit, ""},
        {1957, Kind::Label, "."},
        {1955, Kind::Edit, ""},
        {1928, Kind::Check, "Internationales Display"},
        {1931, Kind::Check, "Simulationstreiber binden"},
        {1977, Kind::Check,
         "Diese Einstellungen \xFC"
         "bernehmen"},
    };
    DlgStartSel dialog(sel);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Startauswahl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* w = Ctl<QWidget>(dialog, c.id);
        ASSERT_NE(w, nullptr);
        // The expected texts are held in cp1252 and converted the same way the dialog's combo
        // names are in ExpectMirrors.
        const QString text = FromCp1252(c.text);
        switch (c.kind) {
        case Kind::Label:
            ASSERT_NE(qobject_cast<QLabel*>(w), nullptr);
            EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), text);
            break;
        case Kind::Combo:
            ASSERT_NE(qobject_cast<QComboBox*>(w), nullptr);
            EXPECT_FALSE(qobject_cast<QComboBox*>(w)->isEditable());
            break;
        case Kind::Edit:
            EXPECT_NE(qobject_cast<QLineEdit*>(w), nullptr);
            break;
        case Kind::Check:
            ASSERT_NE(qobject_cast<QCheckBox*>(w), nullptr);
            EXPECT_EQ(qobject_cast<QCheckBox*>(w)->text(), text);
            break;
        case Kind::Button:
            ASSERT_NE(qobject_cast<QPushButton*>(w), nullptr);
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), text);
            break;
        }
    }
    // No control has id 2.
    EXPECT_EQ(Ctl<QWidget>(dialog, 2), nullptr) << "the template has no Cancel button";
}

// For each PLC type, the freshly opened dialog must match a separately initialised form. After the
// driver combo moves, it must match the same form after OnDrvChanged.
TEST_F(dialogs_start_sel, ShowsTheFormAfterOpeningAndAfterADriverChange)
{
    struct Case {
        int32_t sps;
        int32_t drv;
        const char* von; // as the edit shows it on opening
        bool db;
        bool decimals;
    };
    const Case cases[] = {
        {20, 5, "00FF", false, false}, // hexadecimal, DbDft 7 (the type's rule runs last)
        {33, 5, "10", true, false},    // DbDft 0, shown for type 33
        {9, 11, "0", false, true},     // decimal places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sps);
        Select(c.sps, c.drv);
        DlgStartSel dialog(sel);
        ASSERT_TRUE(dialog.Open());
        // The expected form is built from the same selection, so it starts from the same values
        // the dialog read.
        CStartSelForm expected(sel);
        ASSERT_TRUE(expected.Init());
        ExpectMirrors(dialog, expected);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, 1926)->text(), QString::fromLatin1(c.von));
        EXPECT_EQ(!Ctl<QLineEdit>(dialog, 1903)->isHidden(), c.db);
        EXPECT_EQ(!Ctl<QLineEdit>(dialog, 1956)->isHidden(), c.decimals);
        EXPECT_EQ(!Ctl<QLineEdit>(dialog, 1955)->isHidden(), c.decimals);

        auto* drv = Ctl<QComboBox>(dialog, 1914);
        ASSERT_GE(drv->count(), 2);
        // This is the next driver row, wrapping round: with two drivers, row 0 goes to 1 and row 1
        // goes back to 0.
        const int other = (drv->currentIndex() + 1) % drv->count();
        drv->setCurrentIndex(other);
        expected.OnDrvChanged(other);
        ExpectMirrors(dialog, expected);
    }
    // No case presses OK, so nothing may reach the target.
    EXPECT_TRUE(target.Calls().empty());
}

TEST_F(dialogs_start_sel, DbEditPaintedOnlyWhileShown)
{
    DlgStartSel dialog(sel);
    ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
    auto* db = Ctl<QLineEdit>(dialog, 1903);
    ASSERT_FALSE(db->isHidden()) << "PLC type 33 shows the DB whatever its DbDft";
    // The geometry is taken while the edit is shown and reused after it hides, so both grabs count
    // pixels over the same rectangle.
    const QRect rect = db->geometry();
    const QColor background = dialog.palette().color(QPalette::Window);
    EXPECT_GT(Painted(dialog.grab().toImage(), rect, background), 0);

    auto* sps = Ctl<QComboBox>(dialog, 1913);
    sps->setCurrentIndex(sps->findText(QStringLiteral("S09")));
    auto* drv = Ctl<QComboBox>(dialog, 1914);
    drv->setCurrentIndex(drv->findText(QStringLiteral("b11")));
    // The form's working driver confirms that the combo change reached the form before the hiding
    // is checked. Type 9 with driver 11 shows no DB, as in the cases of the previous test.
    ASSERT_EQ(dialog.Form()->Working().q.drvId, 11);
    ASSERT_TRUE(db->isHidden());
    EXPECT_EQ(Painted(dialog.grab().toImage(), rect, background), 0);
}

// Debug logging is needed for the "SetFocus Dev" line to be written. A single Down key must leave
// the dialog where one OnDevChanged(1) leaves a fresh form.
TEST_F(dialogs_start_sel, DeviceKeysRefillBelowWithoutRunningHandlersTwice)
{
    frame.SetLogLevel(kLogDebug);
    DlgStartSel dialog(sel);
    ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
    auto* dev = Ctl<QComboBox>(dialog, 1912);
    dev->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), dev);
    EXPECT_TRUE(ui.HasLogLine("SetFocus Dev"));
    QTest::keyClick(dev, Qt::Key_Down);
    ASSERT_EQ(dev->currentIndex(), 1);
    CStartSelForm expected(sel);
    ASSERT_TRUE(expected.Init());
    expected.OnDevChanged(1);
    EXPECT_EQ(expected.Working().q.devId, 706);
    ExpectMirrors(dialog, expected);
    // The PLC type combo is refilled for device 706, and its first item is the form's first type
    // name.
    EXPECT_EQ(Ctl<QComboBox>(dialog, 1913)->itemText(0), FromCp1252(expected.SpsNames()[0]));
}

// A project's parameter line set the selection: the dialog opens on its DB,
// and picking its panel again brings back its PLC type and driver rather
// than the first rows, so that OK hands the project's values over. A
// project's DB 0 (no data block) is kept too, though the type's DB range
// starts at 1.
TEST_F(dialogs_start_sel, OpensOnTheProjectsValuesAndKeepsThemForItsPanel)
{
    // DB 9 and DB 0 both take the project's path. Type 20's own default DB is 7, so a shown 9 or 0
    // can only come from the project.
    for (const int32_t projectDb : {9, 0}) {
        SCOPED_TRACE(projectDb);
        const QString shown = QString::number(projectDb);
        const std::string handed = "SetDbNum " + std::to_string(projectDb);
        sel.SetOrvVals("ORVPRO", 14, 20, 11, projectDb, 0, 256);
        target.ClearCalls();
        ui.ClearCalls();
        DlgStartSel dialog(sel);
        ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
        auto* dev = Ctl<QComboBox>(dialog, 1912);
        auto* sps = Ctl<QComboBox>(dialog, 1913);
        auto* drv = Ctl<QComboBox>(dialog, 1914);
        auto* db = Ctl<QLineEdit>(dialog, 1903);
        EXPECT_EQ(db->text(), shown) << "not the type's default 7";
        EXPECT_EQ(sps->currentText(), QStringLiteral("S20"));
        EXPECT_EQ(drv->currentText(), QStringLiteral("b11"));

        // Moving to device 706 and back to 14 must restore the project's type 20, driver b11 and
        // DB, matching a form replaying the same two changes.
        dev->setCurrentIndex(1);
        ASSERT_EQ(dialog.Form()->Working().q.devId, 706);
        dev->setCurrentIndex(0);
        EXPECT_EQ(dialog.Form()->Working().q.devId, 14);
        EXPECT_EQ(sps->currentText(), QStringLiteral("S20"));
        EXPECT_EQ(drv->currentText(), QStringLiteral("b11"));
        EXPECT_EQ(db->text(), shown);
        CStartSelForm expected(sel);
        ASSERT_TRUE(expected.Init());
        expected.OnDevChanged(1);
        expected.OnDevChanged(0);
        ExpectMirrors(dialog, expected);

        // OK must close the dialog without a box and hand the project's type, driver and DB over.
        // Each call is searched for separately, so their order is not checked.
        QTest::mouseClick(Ctl<QPushButton>(dialog, 1), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(Boxes().empty());
        const std::vector<std::string> calls = target.Calls();
        for (const std::string& call : {std::string("SetPlcType 20"), std::string("SetDrvNum 11"), handed})
            EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
        EXPECT_EQ(sel.GetSelection().dbNum, projectDb);
    }
}

// "5" lies below type 33's minimum of 10. Leaving by Tab and leaving by a click on OK must both
// give one report, reset the edit to 10 with its text selected and focused, and keep the dialog
// open.
TEST_F(dialogs_start_sel, LeavingDwVonBelowMinimumSuggestsOnce)
{
    for (const bool byOk : {false, true}) {
        SCOPED_TRACE(byOk ? "left by a click on OK" : "left by Tab");
        Select(33, 5);
        DlgStartSel dialog(sel);
        ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
        auto* von = Ctl<QLineEdit>(dialog, 1926);
        auto* ok = Ctl<QPushButton>(dialog, 1);
        TypeInto(von, "5");
        if (byOk)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(von, Qt::Key_Tab);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Wert 'DW von' muss zwischen 10 und 65535 liegen"});
        EXPECT_EQ(von->text(), QStringLiteral("10"));
        EXPECT_EQ(QApplication::focusWidget(), von);
        EXPECT_TRUE(von->hasSelectedText());
        EXPECT_TRUE(dialog.isVisible()) << "the click that left the field must not apply the dialog";
        EXPECT_TRUE(target.Calls().empty());
        if (byOk) {
            // OK's own checks run on the next click, and pass with the suggestion.
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(target.Calls().back(), "Startselection");
        } else {
            // The report cleared the check flag: further wrong values wait for OK.
            TypeInto(von, "3");
            QTest::keyClick(von, Qt::Key_Tab);
            TypeInto(Ctl<QLineEdit>(dialog, 1902), "1");
            QTest::keyClick(Ctl<QLineEdit>(dialog, 1902), Qt::Key_Tab);
        }
        // In both branches the whole run shows only the one report.
        EXPECT_EQ(Boxes().size(), 1u);
    }
}

// Both the device and the driver are moved before Escape. The dialog rejects, and the held
// selection is unchanged in every field and row.
TEST_F(dialogs_start_sel, EscapeKeepsTheHeldSelection)
{
    const Selection before = sel.GetSelection();
    DlgStartSel dialog(sel);
    ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
    auto* dev = Ctl<QComboBox>(dialog, 1912);
    dev->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dev, Qt::Key_Down);
    auto* drv = Ctl<QComboBox>(dialog, 1914);
    drv->setFocus(Qt::TabFocusReason);
    QTest::keyClick(drv, Qt::Key_Down);
    ASSERT_EQ(dialog.Form()->Working().q.devId, 706);
    QTest::keyClick(drv, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(SelEquals(before));
    EXPECT_TRUE(target.Calls().empty());
}

// The dialog closes only when the range checks pass and Startselection answers true. A failing
// check shows one box and hands nothing over; a refusal hands over without a box and stays open.
TEST_F(dialogs_start_sel, OkClosesExactlyWhenTheSelectionWasApplied)
{
    struct Case {
        const char* name;
        const char* von; // typed, then Enter
        bool applies;    // Startselection's answer
        bool closes;
        size_t boxes;
        bool handedOver;
    };
    const Case cases[] = {
        {"range check fails", "5", true, false, 1, false},
        {"accepted", "20", true, true, 0, true},
        {"refused by the project manager", "20", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(33, 5);
        // Only a hand-over uses the answer; one left over would answer the
        // next case.
        if (c.handedOver)
            target.AnswerStartselection(c.applies);
        DlgStartSel dialog(sel);
        ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
        auto* von = Ctl<QLineEdit>(dialog, 1926);
        TypeInto(von, c.von);
        // Enter presses OK without leaving the field.
        QTest::keyClick(von, Qt::Key_Return);
        EXPECT_EQ(!dialog.isVisible(), c.closes);
        EXPECT_EQ(Boxes().size(), c.boxes);
        EXPECT_EQ(!target.Calls().empty(), c.handedOver);
        if (c.boxes > 0) {
            EXPECT_EQ(QApplication::focusWidget(), von);
            // After the failing check, the edit holds the suggested minimum 10, selected.
            EXPECT_EQ(von->selectedText(), QStringLiteral("10"));
        }
        if (c.handedOver) {
            EXPECT_EQ(target.Calls().back(), "Startselection");
        }
        // Reject closes whatever the case left open, so the next case opens its own dialog.
        dialog.reject();
        target.ClearCalls();
    }
}

// Source edit mode is on with editor text that differs from the file on disk, and the save
// question is answered no.
TEST_F(dialogs_start_sel, SourceEditQuestionComesBeforeTheDialogShows)
{
    home.Write("src.orv", "OLD\r\n");
    frame.SetSrcEditPath(home.File("src.orv"));
    frame.SetSourceEditMode(true);
    ui.SetSourceEditorText("NEW\n");
    ui.AnswerQuestionText(kAskSaveSourceEdits, false);
    DlgStartSel dialog(sel);
    std::vector<UiCall> atShow;
    // The zero timer fires only once Run's event loop is running, so it records the ui calls made
    // before that point and then rejects, making Run return false.
    QTimer::singleShot(0, &dialog, [&] {
        atShow = ui.Calls();
        dialog.reject();
    });
    EXPECT_FALSE(dialog.Run());
    ASSERT_FALSE(atShow.empty());
    // The question is asked exactly once in the whole run, and the check below finds it among the
    // calls made before the timer fired.
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::Question).size(), 1u);
    bool asked = false;
    for (const UiCall& call : atShow)
        asked = asked || call.kind == UiCall::Kind::Question;
    EXPECT_TRUE(asked);
    // Source edit mode has ended by the time Run returns.
    EXPECT_FALSE(frame.IsSourceEditMode());
}

// The INFO button and F1 must each open one help page for the PLC type selected in SetUp, making
// two pages in all.
TEST_F(dialogs_start_sel, InfoAndF1OpenThePlcTypesHelpPage)
{
    DlgStartSel dialog(sel);
    ASSERT_NO_FATAL_FAILURE(OpenActive(dialog));
    QTest::mouseClick(Ctl<QPushButton>(dialog, 1915), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_F1);
    const std::vector<std::string> pages = ui.TextsOf(UiCall::Kind::HelpPage);
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages)
        EXPECT_TRUE(page.ends_with("/hlp/s033.htm")) << page;
}

// A default-constructed CStartSel: Open fails and shows the fatal "not set" box.
TEST_F(dialogs_start_sel, UnsetSelectionDoesNotOpen)
{
    CStartSel unset;
    DlgStartSel dialog(unset);
    EXPECT_FALSE(dialog.Open());
    EXPECT_EQ(Boxes(), std::vector<std::string>{CStartSel::kFatalNotSet});
}

} // namespace
