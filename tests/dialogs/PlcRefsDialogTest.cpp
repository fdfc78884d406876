/*
 * Drives the PLC definitions dialog and the address cross-reference dialog with real clicks and
 * key presses on a PlcFormWorld that holds two PLCs. The tests check control ids and German texts,
 * the lines the lists show, which edits appear for each area, which box ids the fake UI records
 * when input is refused, and what ends up in the driver tables. The fixture sets two parameter
 * entries before each test: entry 0 is a DB reference and entry 1 an MW reference. Controls are
 * found by the object name "c" followed by their numeric id. The last test opens both dialogs
 * through the kept-dialog runner, with zero-delay timers doing the clicks inside their modal
 * loops.
 */
#include "dialogs/DlgAdrRef.h"
#include "dialogs/DlgSpsDef.h"
#include "dialogs/KeptDialogs.h"

#include "model/project/DrvTab.h"
#include "model/project/SpsDef.h"
#include "support/FrameFakes.h"
#include "support/PlcFormWorld.h"
#include "workspace/frame/FrameCore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {

namespace {

using RefForm = CDlgAdrRefForm;

template <class W = QWidget>
W* PlcCtl(const QWidget& dialog, int id)
{
    // For example, id 2129 looks for "c2129". The result is null if no such child exists or it is
    // not a W.
    return dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
}

void PlcClickLine(QListWidget& list, int row)
{
    // Scrolling comes first because visualItemRect of an item outside the viewport lies outside it
    // too, and the click would miss.
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Clicks a radio or check box on its indicator, which takes the click
// wherever the layout stretched the widget to.
void PlcClickIndicator(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Whether the image holds a dark pixel, as text drawn on a light ground does.
bool PlcHasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return true;
    return false;
}

// Whether every character of `shown` takes one advance in `font` at its
// size, as the list's columns need. A face that fontconfig does not flag as
// fixed pitch may still hold; a proportional one never does.
::testing::AssertionResult OneAdvance(const QFont& font, const QString& shown)
{
    const QFontMetricsF fm(font);
    const qreal advance = fm.horizontalAdvance(shown.front());
    // Each character's advance is compared exactly with the first character's, so even a
    // fractional difference fails.
    for (const QChar c : shown)
        if (fm.horizontalAdvance(c) != advance)
            return ::testing::AssertionFailure()
                   << QFontInfo(font).family().toStdString() << ": '" << QString(c).toStdString() << "' advances "
                   << fm.horizontalAdvance(c) << ", '" << QString(shown.front()).toStdString() << "' " << advance;
    return ::testing::AssertionSuccess();
}

// What the PLC lists show: numbers, area names, blanks, their separators,
// and an umlaut of a German caption.
const QString kPlcListChars = QString::fromUtf8("0123456789 |,-ABDEMPSTWaeilmw\u00c4\u00f6\u00fc\u00df");

class dialogs_plc_refs : public ::testing::Test {
protected:
    dialogs_plc_refs()
    {
        // Entry 0 is area DB, block 5, word 12, which row 0 shows as "DB 05 , DBW 12". Entry 1 is
        // area MW, word 40, byte 2.
        auto& e = *w.Drv().GetParItems();
        e.ItemAt(0)->SetVal1(RefForm::kAreaDb);
        e.ItemAt(0)->SetVal2(5);
        e.ItemAt(0)->SetVal3(12);
        e.ItemAt(1)->SetVal1(RefForm::kAreaMw);
        e.ItemAt(1)->SetVal3(40);
        e.ItemAt(1)->SetByte(2);
    }
    void Show(QDialog& dialog)
    {
        dialog.show();
        // Later focus checks need the dialog to be the active window, so the helper makes it
        // active and waits for that.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Each PLC is listed as number, address, slot and a fourth value, which the definitions list
    // shows as "SPS2 20 3 4".
    PlcFormWorld w{PlcDrv({{1, 10, 1, 2}, {2, 20, 3, 4}})};
    FakeDlgRunner runner;
};

TEST_F(dialogs_plc_refs, ControlsCarryTheirIdsAndGermanTexts)
{
    // The dialogs get a function that returns the table, so they read w.Drv() each time they call
    // it.
    CDlgSpsDef spsDef([this] { return &w.Drv(); });
    CDlgAdrRef adrRef(runner, [this] { return &w.Drv(); });
    EXPECT_EQ(spsDef.windowTitle(), "SPS-Definitionen");
    EXPECT_EQ(adrRef.windowTitle(), "Adressverweise");
    struct Case {
        const QDialog* dialog;
        int id;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {&spsDef, 2164, "SPS"},
        {&spsDef, 2163, "Adr"},
        {&spsDef, 2160, "Steckpl"},
        {&spsDef, 2161, "Rack"},
        {&spsDef, 2142, "<--"},
        {&spsDef, 2140, "Neu"},
        {&spsDef, 2147, "l\u00f6schen"},
        {&spsDef, 2141, "Hilfe"},
        {&spsDef, 1, "OK"},
        {&spsDef, 2, "Cancel"},
        {&adrRef, 2129, "DB"},
        {&adrRef, 2131, "MW"},
        {&adrRef, 2130, "EW"},
        {&adrRef, 2132, "AW"},
        {&adrRef, 2133, "TW"},
        {&adrRef, 2135, "Datenworte"},
        {&adrRef, 2136, "SPS-Nummer"},
        {&adrRef, 1, "Schliessen"},
        {&adrRef, 2162, "\u00fcbernehmen"},
        {&adrRef, 2134, "SPS-DEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QWidget* widget = PlcCtl(*c.dialog, c.id);
        ASSERT_NE(widget, nullptr);
        // Reading the "text" property works the same for buttons, labels, radios and check boxes.
        // A widget without that property yields an empty string and fails the comparison.
        const QVariant text = widget->property("text");
        EXPECT_EQ(text.toString(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(PlcCtl<QGroupBox>(adrRef, 2151)->title(), "Folgeaddressierung");
    EXPECT_FALSE(PlcCtl(spsDef, 2141)->isEnabled());
    // These ids are only checked to exist as line edits. Their texts are not compared.
    for (const int id : {2146, 1903, 1902})
        EXPECT_NE(PlcCtl<QLineEdit>(spsDef, id), nullptr) << id;
    for (const int id : RefForm::kEdits)
        EXPECT_NE(PlcCtl<QLineEdit>(adrRef, id), nullptr) << id;
    for (const QDialog* d : {static_cast<const QDialog*>(&spsDef), static_cast<const QDialog*>(&adrRef)}) {
        auto* list = d->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // Both lists must use one advance per character and an 8-point font, and stay unsorted so
        // row order follows the table.
        EXPECT_TRUE(OneAdvance(list->font(), kPlcListChars));
        EXPECT_EQ(list->font().pointSize(), 8);
        EXPECT_FALSE(list->isSortingEnabled());
    }
}

TEST_F(dialogs_plc_refs, CrossReferencesFollowTheUsersClicksAndRefuseAnOddWord)
{
    CDlgAdrRef dialog(runner, [this] { return &w.Drv(); });
    Show(dialog);
    auto& list = *PlcCtl<QListWidget>(dialog, RefForm::kList);
    // Row n shows entry n, as row 1 showing entry 1's MW word bears out.
    ASSERT_EQ(list.count(), 256);
    EXPECT_EQ(list.item(0)->text(), "0  |  000  |  DB 05 , DBW 12");
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_TRUE(PlcCtl<QRadioButton>(dialog, RefForm::kRadioDb)->isChecked());
    EXPECT_EQ(PlcCtl<QLineEdit>(dialog, RefForm::kEditDbw)->text(), "12");
    EXPECT_EQ(PlcCtl<QLabel>(dialog, RefForm::kHeadLeft)->text(), "SPS");

    // A line shows its area's radio and edit.
    PlcClickLine(list, 1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(PlcCtl<QRadioButton>(dialog, RefForm::kRadioMw)->isChecked());
    EXPECT_FALSE(PlcCtl<QRadioButton>(dialog, RefForm::kRadioDb)->isChecked());
    auto& mw = *PlcCtl<QLineEdit>(dialog, RefForm::kEditMw);
    EXPECT_FALSE(mw.isHidden());
    EXPECT_TRUE(PlcCtl(dialog, RefForm::kEditDb)->isHidden());
    EXPECT_EQ(mw.text(), "40");

    // The DB radio brings back the remembered block and word and focuses
    // the block.
    PlcClickIndicator(PlcCtl(dialog, RefForm::kRadioDb));
    EXPECT_TRUE(mw.isHidden());
    auto& block = *PlcCtl<QLineEdit>(dialog, RefForm::kEditDb);
    EXPECT_EQ(block.text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), &block);
    EXPECT_EQ(PlcCtl<QLabel>(dialog, RefForm::kLabelDb)->text(), "DBW");

    // MW 13 is refused and its edit focused with the text selected.
    PlcClickIndicator(PlcCtl(dialog, RefForm::kRadioMw));
    mw.clear();
    QTest::keyClicks(&mw, "13");
    // Word 13 is odd, which the test name gives as the reason for refusing it. The table keeps 40
    // and box 16400 is recorded.
    QTest::mouseClick(PlcCtl(dialog, RefForm::kTake), Qt::LeftButton);
    EXPECT_EQ(w.Ui().BoxIds(), (std::vector<int>{16400}));
    EXPECT_EQ(QApplication::focusWidget(), &mw);
    EXPECT_EQ(mw.selectedText(), "13");
    EXPECT_EQ(w.Drv().GetParItems()->ItemAt(1)->GetVal3(), 40);
    const QImage before = list.grab().toImage();

    // "13" is still selected, so typing replaces it and the edit holds "12".
    QTest::keyClicks(&mw, "12");
    QTest::mouseClick(PlcCtl(dialog, RefForm::kTake), Qt::LeftButton);
    // The count stays at one, so the accepted word raised no second box.
    EXPECT_EQ(w.Ui().BoxIds().size(), 1u);
    EXPECT_EQ(w.Drv().GetParItems()->ItemAt(1)->GetVal3(), 12);
    EXPECT_EQ(list.item(1)->text(), "2  |  001  |  MW 12");
    EXPECT_EQ(list.currentRow(), 1);
    // What the list shows changed with the line, and it shows text.
    const QImage after = list.grab().toImage();
    EXPECT_TRUE(PlcHasInk(after));
    // The grabbed list must differ from the one taken before the change and still show dark text.
    EXPECT_NE(before, after);
}

TEST_F(dialogs_plc_refs, WithoutMultiAccessThePlcControlsAreOff)
{
    // With multi-PLC access cleared, lines lose their PLC column and the left heading reads "DW".
    w.Drv().SetFlag(CDrvCfg::kFlagMultiPlc, 0);
    CDlgAdrRef dialog(runner, [this] { return &w.Drv(); });
    Show(dialog);
    EXPECT_TRUE(PlcCtl(dialog, RefForm::kSpsDef)->isHidden());
    EXPECT_FALSE(PlcCtl(dialog, RefForm::kCheckPlc)->isEnabled());
    EXPECT_EQ(PlcCtl<QLabel>(dialog, RefForm::kHeadLeft)->text(), "DW");
    EXPECT_EQ(PlcCtl<QListWidget>(dialog, RefForm::kList)->item(0)->text(), "000   |   DB 05 , DBW 12");
    // "Datenworte" shows its count edit.
    auto& words = *PlcCtl<QLineEdit>(dialog, RefForm::kEditWords);
    EXPECT_TRUE(words.isHidden());
    PlcClickIndicator(PlcCtl(dialog, RefForm::kCheckWords));
    EXPECT_FALSE(words.isHidden());
    // The word count edit appears holding "0" and takes focus.
    EXPECT_EQ(words.text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), &words);
}

TEST_F(dialogs_plc_refs, PlcDefinitionsAreEditedByClicks)
{
    CDlgSpsDef dialog([this] { return &w.Drv(); });
    // The current entry names PLC 2, so the dialog opens on its address, 20.
    CDrvTabEntry5 entry(2, 0, 0, 0, 0);
    dialog.SetCurEntry(&entry);
    Show(dialog);
    auto& list = *PlcCtl<QListWidget>(dialog, CDlgSpsDefForm::kList);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "SPS2 20 3 4");
    auto& adr = *PlcCtl<QLineEdit>(dialog, CDlgSpsDefForm::kAdr);
    EXPECT_EQ(adr.text(), "20");

    PlcClickLine(list, 1);
    auto& slot = *PlcCtl<QLineEdit>(dialog, CDlgSpsDefForm::kSlot);
    slot.clear();
    QTest::keyClicks(&slot, "19");
    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kTake), Qt::LeftButton);
    // Slot 19 is refused with box 15031 and focus returns to the slot edit. Slot 9 is then
    // accepted into both the list and the table.
    EXPECT_EQ(w.Ui().BoxIds(), (std::vector<int>{15031}));
    EXPECT_EQ(QApplication::focusWidget(), &slot);
    slot.clear();
    QTest::keyClicks(&slot, "9");
    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kTake), Qt::LeftButton);
    EXPECT_EQ(list.item(1)->text(), "SPS2 20 9 4");
    EXPECT_EQ(w.Drv().GetParItems3()->FindByNum(2)->GetSlot(), 9);

    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kNew), Qt::LeftButton);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), "SPS3 0 0 0");
    EXPECT_EQ(list.currentRow(), 2);
    // The new, unused PLC 3 is deleted at once, without a box.
    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kDelete), Qt::LeftButton);
    EXPECT_EQ(list.count(), 2);
    // PLC 2 holds entry 1; PLC 1 can go.
    PlcClickLine(list, 1);
    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kDelete), Qt::LeftButton);
    // PLC 2 is refused with box 16405 because entry 1 uses it.
    EXPECT_EQ(w.Ui().BoxIds(), (std::vector<int>{15031, 16405}));
    PlcClickLine(list, 0);
    QTest::mouseClick(PlcCtl(dialog, CDlgSpsDefForm::kDelete), Qt::LeftButton);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "SPS2 20 9 4");
    // Once only one PLC is left, the delete button is hidden.
    EXPECT_TRUE(PlcCtl(dialog, CDlgSpsDefForm::kDelete)->isHidden());
}

// The runner runs the kept cross-reference dialog for the command and the
// tree item, and the dialog's "SPS-DEF" runs the kept PLC definitions
// dialog on the current entry.
TEST_F(dialogs_plc_refs, TheRunnerOpensBothKeptDialogs)
{
    Journal journal;
    FakeFrameWindow window{journal};
    FakeFilePrompt files;
    CQtDlgRunner qtRunner;
    // The fakes supply just enough of a frame for CFrameCore to hand out the dialog runner.
    CFrameCore core{w.frame, window, qtRunner, files};
    {
        // The program's factory fills both slots.
        EXPECT_NE(dynamic_cast<CDlgAdrRef*>(MakeKeptDialog(DlgId::AdrRef, core).get()), nullptr);
        EXPECT_NE(dynamic_cast<CDlgSpsDef*>(MakeKeptDialog(DlgId::SpsDef, core).get()), nullptr);
    }
    // Builds both dialogs on this test's driver table and returns null for any other slot.
    const KeptDialogFactory factory = [this](DlgId slot, CFrameCore& c) -> std::unique_ptr<QDialog> {
        if (slot == DlgId::AdrRef)
            return std::make_unique<CDlgAdrRef>(c.GetDlgRunner(), [this] { return &w.Drv(); });
        if (slot == DlgId::SpsDef)
            return std::make_unique<CDlgSpsDef>([this] { return &w.Drv(); });
        return nullptr;
    };
    CKeptDialogs kept(factory, core);
    // The runner takes its dialogs from the kept set, so Run and Get below work with the same
    // instances.
    qtRunner.SetKept(&kept);
    ASSERT_TRUE(qtRunner.IsAvailable(DlgId::AdrRef));

    QWidget* refsSeen = nullptr;
    QWidget* defsSeen = nullptr;
    QString defsAdr;
    // This fires once Run has entered the cross-reference dialog's modal loop, so the active modal
    // widget is that dialog.
    QTimer::singleShot(0, [&] {
        refsSeen = QApplication::activeModalWidget();
        if (refsSeen == nullptr)
            return;
        PlcClickLine(*PlcCtl<QListWidget>(*refsSeen, RefForm::kList), 1);
        // Queued before the SPS-DEF click, because that click blocks in the definitions dialog's
        // own modal loop. Without this timer, nothing would close that dialog. It reads the
        // address, then clicks the button with id 2.
        QTimer::singleShot(0, [&] {
            defsSeen = QApplication::activeModalWidget();
            if (defsSeen != nullptr && defsSeen != refsSeen) {
                defsAdr = PlcCtl<QLineEdit>(*defsSeen, CDlgSpsDefForm::kAdr)->text();
                QTest::mouseClick(PlcCtl(*defsSeen, 2), Qt::LeftButton);
            }
        });
        QTest::mouseClick(PlcCtl(*refsSeen, RefForm::kSpsDef), Qt::LeftButton);
        // After the definitions dialog returns, the button with id 1 ("Schliessen") closes the
        // cross-reference dialog and Run returns.
        QTest::mouseClick(PlcCtl(*refsSeen, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(qtRunner.Run(DlgId::AdrRef));
    // The dialogs seen inside the modal loops are the instances the kept set holds.
    EXPECT_EQ(refsSeen, kept.Get(DlgId::AdrRef));
    EXPECT_EQ(defsSeen, kept.Get(DlgId::SpsDef));
    // Entry 1 belongs to PLC 2, at address 20.
    EXPECT_EQ(defsAdr, "20");
}

} // namespace

} // namespace orv
