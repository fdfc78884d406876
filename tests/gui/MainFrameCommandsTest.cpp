#include "GuiTestSupport.h"

#include "gui/ViewLog.h"

#include "link/RecordChooser.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;

namespace {

std::vector<std::string> g_keptTrace;

// A kept dialog that records its creation, its runs and its deletion, and
// accepts when run.
class FakeKeptDialog : public QDialog {
public:
    explicit FakeKeptDialog(DlgId slot) : m_slot(static_cast<int>(slot))
    {
        g_keptTrace.push_back("new " + std::to_string(m_slot));
    }
    ~FakeKeptDialog() override { g_keptTrace.push_back("delete " + std::to_string(m_slot)); }
    int exec() override
    {
        g_keptTrace.push_back("exec " + std::to_string(m_slot));
        return QDialog::Accepted;
    }

protected:
    int m_slot;
};

// The record dialog, which chooses records for the link.
class FakeRecordDialog final : public FakeKeptDialog, public IRecordChooser {
public:
    FakeRecordDialog() : FakeKeptDialog(DlgId::RecordSel) {}
    ~FakeRecordDialog() override
    {
        g_keptTrace.push_back(&GetRecordChooser() == this ? "still the chooser" : "no longer the chooser");
    }
    CRecordSelForm& Form() override { return m_form; }
    bool Run() override { return false; }

private:
    CRecordSelForm m_form;
};

std::unique_ptr<QDialog> FakeKeptFactory(DlgId slot, CFrameCore&)
{
    if (slot == DlgId::RecordSel)
        return std::make_unique<FakeRecordDialog>();
    return std::make_unique<FakeKeptDialog>(slot);
}

TEST(gui_main_frame_commands, ComesUpOnTheShippedDirectory)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    ASSERT_TRUE(frame.Core().IsBundleReady());
    EXPECT_EQ(frame.Core().GetListType(), 2);
    const auto& fields = frame.GetSelectionFields();
    const std::array<const char*, 3> names = {"field33224", "field32776", "field33225"};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        auto* field = frame.findChild<QLineEdit*>(QString::fromLatin1(names[i]));
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(fields[i].empty());
        EXPECT_EQ(field->text().toStdString(), fields[i]);
    }
    // A dialog not built yet greys its command, as do the recent-file list
    // and the commands without a handler; the small dialogs exist.
    for (uint32_t id : {57616u, 33240u, 33250u})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    for (uint32_t id : {32794u, 32795u, 32805u, 32797u, 33102u, 33237u, 33100u, 33272u, 33271u, 32784u, 32785u, 33101u})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame.Action(59411)->isEnabled()) << "the list view takes its styles";
}

// The last project of "ORVPRO.INI" comes up loaded, and the title says so:
// the first load sets the path before it marks the project loaded.
TEST(gui_main_frame_commands, ComesUpWithTheLastProjectNamedInTheTitle)
{
    FrameHarness h;
    const std::string sample = h.UseSampleAsLastProject();

    CMainFrame& frame = h.Start();
    ASSERT_TRUE(frame.Core().IsBundleReady());
    EXPECT_EQ(frame.GetPrjPath(), sample);
    EXPECT_NE(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
    EXPECT_NE(frame.windowTitle().toStdString().find("demo043.orv"), std::string::npos)
        << frame.windowTitle().toStdString();
}

// The start makes only the record dialog, the link's chooser; every other
// kept dialog is made on its first show and kept; the end deletes those made
// in table order.
TEST(gui_main_frame_commands, KeptDialogsInTableOrderAndTheRecordChooser)
{
    g_keptTrace.clear();
    FrameHarness h;
    CMainFrame& frame = h.Start(FakeKeptFactory);
    EXPECT_EQ(g_keptTrace, std::vector<std::string>{"new 4"});
    EXPECT_EQ(static_cast<QDialog*>(dynamic_cast<FakeRecordDialog*>(&GetRecordChooser())),
              frame.KeptDialogs()->Get(DlgId::RecordSel));

    // The menu reaches the handler, which makes the dialog once and runs it.
    g_keptTrace.clear();
    QAction* options = frame.Action(33271);
    ASSERT_TRUE(options->isEnabled());
    options->trigger();
    options->trigger();
    EXPECT_EQ(g_keptTrace, (std::vector<std::string>{"new 12", "exec 12", "exec 12"}));
    // The driver parameters' command has no item: its id reaches the dialog
    // through the command table alone.
    g_keptTrace.clear();
    EXPECT_EQ(frame.Action(33104), nullptr);
    EXPECT_TRUE(frame.Core().StateOf(33104).enabled);
    EXPECT_TRUE(frame.Core().Execute(33104));
    EXPECT_EQ(g_keptTrace, (std::vector<std::string>{"new 6", "exec 6"}));
    g_keptTrace.clear();
    ASSERT_NE(frame.KeptDialogs()->Get(DlgId::CharSel), nullptr);
    EXPECT_EQ(g_keptTrace, std::vector<std::string>{"new 0"});

    g_keptTrace.clear();
    h.Stop();
    EXPECT_EQ(g_keptTrace,
              (std::vector<std::string>{"delete 0", "no longer the chooser", "delete 4", "delete 6", "delete 12"}));
}

// A kept dialog that looks at the project through the core whenever it goes,
// as a dialog that writes back what it shows would.
class CoreReadingDialog final : public QDialog {
public:
    explicit CoreReadingDialog(CFrameCore& core) : m_core(core) {}
    ~CoreReadingDialog() override { g_keptTrace.push_back(m_core.GetPrjMgr() != nullptr ? "core there" : "no core"); }

private:
    CFrameCore& m_core;
};

// The user quits while a kept dialog is open, by closing the window or by
// ending the program: the dialogs go before the core they reach, in either
// way (the sanitizer tree sees a dialog that reached a core already gone).
TEST(gui_main_frame_commands, QuitWithAKeptDialogOpen)
{
    struct Case {
        const char* name;
        bool closeWindowFirst;
    };
    const Case cases[] = {{"program ends", false}, {"window closed, then the program ends", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_keptTrace.clear();
        FrameHarness h;
        CMainFrame& frame = h.Start([](DlgId slot, CFrameCore& core) -> std::unique_ptr<QDialog> {
            if (slot == DlgId::Descr)
                return std::make_unique<CoreReadingDialog>(core);
            return nullptr;
        });
        QDialog* dialog = frame.KeptDialogs()->Get(DlgId::Descr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        QApplication::processEvents();
        if (c.closeWindowFirst) {
            ModalBoxAnswers answers;
            frame.close();
            QApplication::processEvents();
        }
        h.Stop();
        EXPECT_EQ(g_keptTrace, std::vector<std::string>{"core there"});
    }
}

TEST(gui_main_frame_commands, MenuActionsReachTheirHandlers)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    frame.Action(32795)->trigger();
    EXPECT_EQ(frame.Core().GetListType(), 3);
    frame.Action(33244)->trigger();
    EXPECT_EQ(frame.Core().GetListType(), 18);
    EXPECT_EQ(frame.Core().GetCurNav(), nullptr);
}

TEST(gui_main_frame_commands, MissingFontGreysTheProjectCommands)
{
    FrameHarness h;
    std::filesystem::remove(h.home.File("CFG/ORV/ALT.FON"));
    QString shown;
    OnNextModal([&](QWidget* w) {
        for (QLabel* label : w->findChildren<QLabel*>())
            shown += label->text();
        static_cast<QDialog*>(w)->accept();
    });
    CMainFrame& frame = h.Start();
    EXPECT_TRUE(shown.contains(QString::fromStdString(h.home.File("CFG/ORV/ALT.FON")))) << shown.toStdString();
    EXPECT_FALSE(frame.Core().IsBundleReady());
    for (uint32_t id : {32794u, 32805u, 32797u, 32800u, 33102u, 33264u})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame.Action(33237)->isEnabled());
    EXPECT_TRUE(frame.Action(57665)->isEnabled()) << "Beenden";
    frame.close();
}

// "Compilieren" from the menu builds the sample's image beside it, and the
// title keeps naming the project.
TEST(gui_main_frame_commands, CompileFromTheMenuWritesTheImage)
{
    FrameHarness h;
    const std::string sample = h.UseSampleAsLastProject();
    CMainFrame& frame = h.Start();
    ASSERT_EQ(frame.GetPrjPath(), sample);
    const std::filesystem::path image = std::filesystem::path(sample).replace_extension(".BIN");
    ASSERT_FALSE(std::filesystem::exists(image));

    QAction* compile = frame.Action(32782);
    ASSERT_TRUE(compile->isEnabled());
    // The sample has no driver file beside it yet: the compile saves first.
    ModalBoxAnswers answers;
    compile->trigger();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0].rfind("Datensatz wird nun", 0), 0u) << answers.texts[0];
    EXPECT_GT(std::filesystem::file_size(image), 0u) << image;
    EXPECT_TRUE(
        frame.GetViewLog()->toPlainText().contains(QString::fromStdString("Projekt wurde compiliert: " + sample)))
        << frame.GetViewLog()->toPlainText().toStdString();
    EXPECT_NE(frame.windowTitle().toStdString().find("demo043.orv"), std::string::npos)
        << frame.windowTitle().toStdString();
}

// "Bearbeiten > Projektsource" while no project has a file: the box's text,
// kept in code page 1252 below the window, reaches the screen with its
// umlaut.
TEST(gui_main_frame_commands, PrjSourceWithoutAProjectShowsItsUmlaut)
{
    FrameHarness h;
    CMainFrame& frame = h.Start();
    ASSERT_TRUE(frame.GetPrjPath().empty());
    QAction* prjSource = nullptr;
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->text() == QStringLiteral("&Bearbeiten"))
            for (QAction* item : menu->menu()->actions())
                if (item->text().startsWith(QStringLiteral("Projektsource")))
                    prjSource = item;
    ASSERT_NE(prjSource, nullptr);
    ASSERT_TRUE(prjSource->isEnabled());

    QString shown;
    OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    prjSource->trigger();
    EXPECT_TRUE(shown == QStringLiteral("Kein Projekt Source File ausgewählt")) << shown.toStdString();
    EXPECT_FALSE(frame.IsSourceEditMode());
}

} // namespace
