// "Speichern unter" as the user types a name into the file dialog: the
// question before a file is replaced names the source the program writes,
// which a name that does not end in the source extension is not.
#include "GuiTestSupport.h"

#include "workspace/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace orv;

namespace {

TEST(gui_save_as, TheQuestionNamesTheFileWrittenNotTheOneTyped)
{
    FrameHarness h;
    const std::string sample = h.UseSampleAsLastProject();
    CMainFrame& frame = h.Start();
    ASSERT_EQ(frame.GetPrjPath(), sample);
    // Saved with its driver, so that nothing asks to save it again.
    frame.Action(kCmdFileSave)->trigger();
    const std::string dir = std::filesystem::path(sample).parent_path().string() + "/";
    h.home.Write("data/abc.BIN", "another project's image");
    h.home.Write("data/abc.BIN.orv", "an older abc.BIN.orv\r\n");

    // Every box while the command runs is answered Yes, and kept.
    ModalBoxAnswers boxes;
    OnNextModal([dir](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog->selectFile(QString::fromStdString(dir + "abc.BIN"));
        ASSERT_EQ(name->text(), QStringLiteral("abc.BIN"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    frame.Action(kCmdFileSaveAs)->trigger();
    QApplication::processEvents();

    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Die Datei abc.BIN.orv existiert bereits!\nSoll sie "
                                                    "\u00FCberschrieben werden?"});
    EXPECT_EQ(frame.GetPrjPath(), dir + "abc.BIN.orv");
    EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("abc.BIN.orv"))) << frame.windowTitle().toStdString();
    EXPECT_EQ(h.home.Read("data/abc.BIN"), "another project's image");
    EXPECT_EQ(h.home.Read("data/abc.BIN.orv"), h.home.Read("data/demo043.orv"));
}

} // namespace
