/*
 * Drives the search and replace dialog through its controls, found by the object name "c" plus a
 * numeric id, on a frame core whose search editor is a fake over "abc xyz abc". Each test starts a
 * run with Open, types into the combo boxes' line edits and clicks buttons. It then reads back the
 * fake editor's selection and text, the message boxes the fixture records and the combo histories.
 * Entries and flags carried from one run show only after the next Open. The last test opens the
 * dialog modally through the Qt runner and closes it from a zero-delay timer.
 */
#include "dialogs/DlgSearch.h"
#include "dialogs/KeptDialogs.h"
#include "support/FakeSearchEditor.h"
#include "support/FrameFakes.h"
#include "support/FrameFixture.h"
#include "workspace/frame/FrameCore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using SearchTexts = std::vector<std::string>;

// The dialog on a frame core whose editor is a fake over a plain text.
class dialogs_search : public ::testing::Test {
protected:
    dialogs_search()
    {
        // Links the core to the fake editor whose selection and text the tests read back after
        // each find or replace.
        core.SetSearchEditor(&editor);
        // Only the dialog's own boxes count.
        fx.ui.ClearCalls();
    }
    // Hides the dialog before the members are torn down in reverse order, with dlg going first.
    ~dialogs_search() override { dlg.hide(); }

    // Looks a control up by name, e.g. id 1927 gives "c1927"; the result is null when no child has
    // that name.
    QWidget* Control(int id) const { return dlg.findChild<QWidget*>(QStringLiteral("c%1").arg(id)); }
    // qobject_cast yields null when the control is missing or is not a combo box.
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
    QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }
    // Starts a run of the dialog in a mode, as the command does.
    void Open(int mode)
    {
        // Hiding first makes show start a fresh run even when the dialog is already visible, and
        // SetMode sits between the two so the new run opens in that mode.
        dlg.hide();
        dlg.SetMode(mode);
        dlg.show();
        // Lets the events queued by show run before the test inspects the controls.
        QApplication::processEvents();
    }
    void Type(int comboId, const QString& text)
    {
        QLineEdit* edit = Combo(comboId)->lineEdit();
        // Select and delete clears the old text, so the keystrokes replace it. An empty text
        // leaves the box empty, as the replace test uses it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
    // Texts of every box the fixture's UI recorded since the constructor cleared it.
    SearchTexts Boxes() const { return fx.ui.TextsOf(UiCall::Kind::Box); }
    QStringList Items(int comboId) const
    {
        QStringList items;
        for (int i = 0; i < Combo(comboId)->count(); ++i)
            items << Combo(comboId)->itemText(i);
        return items;
    }

    FrameFixture fx;
    Journal journal;
    FakeFrameWindow window{journal};
    FakeDlgRunner runner;
    FakeFilePrompt files;
    // Built from the fakes declared above it and destroyed before them; dlg comes last because it
    // takes the core.
    CFrameCore core{fx.frame, window, runner, files};
    FakeSearchEditor editor{"abc xyz abc"};
    CDlgSearch dlg{core};
};

} // namespace

// Reads each control's text according to its widget type: a button's text, a label's text or a
// group box's title.
TEST_F(dialogs_search, ControlsOfTheTemplateWithTheirTexts)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {1, "nächstes"},
        {2, "Abbrechen"},
        {3, "Ersetzen"},
        {4, "Alle ersetzen"},
        {1940, "Finden"},
        {1941, "Ganze Worte"},
        {1942, "Gross/Kleinschreibung"},
        {1943, "Richtung"},
        {1944, "rück"},
        {1945, "vor"},
        {1946, "Ersetzen mit"},
    };
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Suchen / Ersetzen"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* w = Control(c.id);
        ASSERT_NE(w, nullptr);
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    ASSERT_NE(Combo(1927), nullptr);
    ASSERT_NE(Combo(1928), nullptr);
    // As the dialog's default button, "nächstes" answers the Return key.
    EXPECT_TRUE(qobject_cast<QPushButton*>(Button(1))->isDefault());
}

TEST_F(dialogs_search, ReplaceControlsFollowTheModeAndTheTexts)
{
    Open(0);
    for (int id : {1928, 1946, 3, 4})
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    EXPECT_FALSE(Button(1)->isEnabled()) << "nothing to find yet";
    EXPECT_TRUE(Button(1945)->isChecked()) << "downward at first";
    Type(1927, QStringLiteral("abc"));
    EXPECT_TRUE(Button(1)->isEnabled());
    // Button 4 as drawn while disabled, kept to compare its later pixels.
    const QImage greyed = Button(4)->grab().toImage();

    Open(1);
    EXPECT_TRUE(Control(1928)->isEnabled());
    EXPECT_TRUE(Control(1946)->isEnabled());
    EXPECT_FALSE(Button(3)->isEnabled()) << "no replacement yet";
    EXPECT_FALSE(Button(4)->isEnabled());
    Type(1928, QStringLiteral("X"));
    EXPECT_TRUE(Button(3)->isEnabled());
    EXPECT_TRUE(Button(4)->isEnabled());
    // Emptying the replacement disables "Alle ersetzen" again.
    Type(1928, QString());
    EXPECT_FALSE(Button(4)->isEnabled());
    Type(1928, QStringLiteral("X"));
    EXPECT_NE(Button(4)->grab().toImage(), greyed) << "the button shows that it is enabled";
}

TEST_F(dialogs_search, FindNextSelectsOrReportsAndKeepsTheSelection)
{
    // Selects the "x" at index 4, so the failed search can show that the selection is left alone.
    editor.selection = {4, 5};
    Open(0);
    Type(1927, QStringLiteral("qqq"));
    Click(1);
    EXPECT_EQ(Boxes(), (SearchTexts{"qqq: nicht gefunden"}));
    EXPECT_EQ(editor.selection, (TextRange{4, 5}));
    EXPECT_TRUE(dlg.isVisible()) << "the dialog stays for the next search";

    // "ABC" finds "abc" while 1942 is unchecked, and searching down from the selection at 4..5
    // reaches the match at 8..11. No second box appears.
    Type(1927, QStringLiteral("ABC"));
    Click(1);
    EXPECT_EQ(editor.selection, (TextRange{8, 11}));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(dialogs_search, HistoriesFlagsAndDirectionLastFromRunToRun)
{
    Open(1);
    Type(1927, QStringLiteral("abc"));
    // Checks the case flag, then chooses upward.
    Click(1942);
    Click(1944);
    Click(1);
    Type(1927, QStringLiteral("xyz"));
    Type(1928, QStringLiteral("X"));
    // "xyz" occurs once, so replacing all turns "abc xyz abc" into "abc X abc" and reports one
    // replacement.
    Click(4);
    EXPECT_EQ(editor.text, "abc X abc") << "upward from the selection, the one match before it";
    EXPECT_EQ(Boxes(), (SearchTexts{"1 Ersetzungen"}));
    EXPECT_EQ(Combo(1927)->count(), 0) << "new entries show from the next run on";

    Open(0);
    // The histories list the newest entry first.
    EXPECT_EQ(Items(1927), (QStringList{QStringLiteral("xyz"), QStringLiteral("abc")}));
    EXPECT_EQ(Combo(1927)->currentText(), QStringLiteral("xyz"));
    EXPECT_EQ(Items(1928), (QStringList{QStringLiteral("X")}));
    EXPECT_TRUE(Button(1942)->isChecked());
    EXPECT_FALSE(Button(1941)->isChecked());
    EXPECT_TRUE(Button(1944)->isChecked());
    EXPECT_FALSE(Button(1945)->isChecked());
    EXPECT_TRUE(Button(1)->isEnabled()) << "the newest entry is the text to find";
}

TEST_F(dialogs_search, RunnerOpensTheDialogInEachMode)
{
    CQtDlgRunner qtRunner;
    EXPECT_FALSE(qtRunner.IsAvailable(DlgId::Search));
    // Without a dialog factory the runner reports the search dialog as unavailable and RunSearch
    // returns false.
    EXPECT_FALSE(qtRunner.RunSearch(1)) << "no dialog, no run";
    qtRunner.SetSearch([this] { return &dlg; });
    EXPECT_TRUE(qtRunner.IsAvailable(DlgId::Search));
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        bool seen = false;
        // RunSearch blocks in the modal loop, so this zero-delay timer fires inside it. It checks
        // the modal widget and the mode's replace combo, then closes the dialog with Abbrechen.
        QTimer::singleShot(0, [&] {
            seen = QApplication::activeModalWidget() == &dlg;
            EXPECT_EQ(Control(1928)->isEnabled(), mode == 1);
            Click(2);
        });
        EXPECT_FALSE(qtRunner.RunSearch(mode)) << "Abbrechen closes it";
        EXPECT_TRUE(seen);
        // Even a cancelled run leaves its mode in the core's search form.
        EXPECT_EQ(core.GetSearchForm().GetMode(), mode);
    }
}
