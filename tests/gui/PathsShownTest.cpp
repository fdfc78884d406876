// A project's path with an umlaut reads in the log pane and in a message box
// as in the title bar: the Qt text holds the character, not two wrong ones.
#include "GuiTestSupport.h"

#include "gui/ViewLog.h"
#include "workspace/CommandIds.h"

#include <QAction>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace orv;

namespace {

TEST(gui_paths_shown, LogPaneAndBoxShowTheUmlaut)
{
    FrameHarness h;
    const std::string sample = h.UseSampleAsLastProject();
    const std::string named = h.home.Path() + "data/Prüf.orv";
    std::filesystem::rename(sample, named);
    std::string ini = h.home.Read("CFG/ORV/ORVPRO.INI");
    const size_t at = ini.find(sample);
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, sample.size(), named);
    h.home.Write("CFG/ORV/ORVPRO.INI", ini);

    CMainFrame& frame = h.Start();
    ASSERT_EQ(frame.GetPrjPath(), named);
    const QString shown = QString::fromUtf8(named.c_str());
    ASSERT_TRUE(shown.endsWith(QStringLiteral("/data/Pr\u00FCf.orv")));
    EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("Pr\u00FCf.orv"))) << frame.windowTitle().toStdString();

    // Saved with its driver, so that nothing asks to save it again, and
    // compiled.
    frame.Action(kCmdFileSave)->trigger();
    frame.Action(kCmdCompile)->trigger();
    EXPECT_TRUE(frame.GetViewLog()->toPlainText().contains(QStringLiteral("Projekt wurde compiliert: ") + shown))
        << frame.GetViewLog()->toPlainText().toStdString();

    // "Projektsource" of the file, gone since.
    ASSERT_TRUE(std::filesystem::remove(named));
    QString boxText;
    OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxText = box->text();
            box->accept();
        }
    });
    frame.Action(kCmdPrjSource)->trigger();
    EXPECT_EQ(boxText, QStringLiteral("Datei ") + shown + QStringLiteral(" kann nicht ge\u00F6ffnet werden"))
        << boxText.toStdString();
}

} // namespace
