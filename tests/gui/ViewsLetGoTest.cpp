// Every step that empties or replaces the project, run in the whole window
// while each view holds a place in the project: whatever question, message or
// progress step comes up meanwhile paints every view, and afterwards the views
// show the project as it now stands.
#include "GuiTestSupport.h"

#include "gui/ViewDc.h"
#include "gui/ViewLog.h"
#include "gui/ViewLst.h"
#include "gui/ViewTree.h"
#include "support/ConfigKit.h"
#include "support/EmuLinkFixture.h"
#include "support/ScopedEnv.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/views/DspGeometry.h"
#include "workspace/views/ObjNav.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace orv;

namespace {

std::string LetGoRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sample with one typo in a variable's format.
std::string SampleWithTypo()
{
    std::string text = LetGoRead(ORV_SAMPLE_PROJECT);
    const size_t at = text.find("BCD-1");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, 5, "BCDX-1");
    return text;
}

// Paints every view of the window, as an event loop would.
void PaintViews(CMainFrame& frame)
{
    for (QWidget* view : {static_cast<QWidget*>(frame.GetViewDc()), static_cast<QWidget*>(frame.GetViewLst()),
                          static_cast<QWidget*>(frame.GetViewTree()), static_cast<QWidget*>(frame.GetViewLog())})
        if (view != nullptr)
            static_cast<void>(view->grab());
}

// The window's own user interface, except that every question, message and
// progress step first paints every view, questions are answered as the row
// says, and a read may be stopped at its nth ask.
class PaintingUi final : public UiServices {
public:
    CMainFrame* frame = nullptr;
    bool syntaxYes = false;
    int cancelAtAsk = 0;
    int paints = 0;
    std::vector<std::string> texts;

    void Paint()
    {
        if (frame == nullptr)
            return;
        PaintViews(*frame);
        ++paints;
    }
    int MessageBox(MsgKind, std::string_view, std::string_view text, int) override
    {
        Paint();
        texts.emplace_back(text);
        return kBoxOk;
    }
    bool AskYesNo(std::string_view text, int) override
    {
        Paint();
        texts.emplace_back(text);
        return text.rfind("Syntaxfehler", 0) == 0 ? syntaxYes : true;
    }
    bool HintBox(std::string_view, int) override
    {
        Paint();
        return true;
    }
    bool LoadCancelRequested(int) override
    {
        Paint();
        return cancelAtAsk != 0 && ++m_asks >= cancelAtAsk;
    }
    std::unique_ptr<CProgressBar> CreateProgressBar(std::string_view label, int sizePercent, int rangeMax, bool smooth,
                                                    int pane) override
    {
        return std::make_unique<Bar>(*this, m_qt.CreateProgressBar(label, sizePercent, rangeMax, smooth, pane));
    }
    void SetStatusText(std::string_view text) override { m_qt.SetStatusText(text); }
    void AppendLog(std::string_view line) override { m_qt.AppendLog(line); }
    void ClearLog() override { m_qt.ClearLog(); }
    int OpenHelpPage(const std::string&) override { return 0; }
    void LoadSourceEditor(std::string_view text, int line, int column) override
    {
        m_qt.LoadSourceEditor(text, line, column);
    }
    bool GetSourceEditorText(std::string& text, SourceRead read) override
    {
        return m_qt.GetSourceEditorText(text, read);
    }

private:
    class Bar final : public CProgressBar {
    public:
        Bar(PaintingUi& ui, std::unique_ptr<CProgressBar> bar) : m_ui(ui), m_bar(std::move(bar)) {}
        void SetText(std::string_view label) override { m_bar->SetText(label); }
        void SetPos(int pos) override
        {
            m_bar->SetPos(pos);
            m_ui.Paint();
        }
        void SetRange(int lower, int upper, int step) override { m_bar->SetRange(lower, upper, step); }
        void SetStep(int step) override
        {
            m_bar->SetStep(step);
            m_ui.Paint();
        }
        void Clear() override { m_bar->Clear(); }

    private:
        PaintingUi& m_ui;
        std::unique_ptr<CProgressBar> m_bar;
    };

    CQtUiServices m_qt;
    int m_asks = 0;
};

std::vector<std::vector<std::string>> LetGoTable(const CLstTable& table)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        rows.emplace_back();
        for (const LstCell& cell : table.Row(r).cells)
            rows.back().push_back(cell.text);
    }
    return rows;
}

// The views show what the project now holds: the display the navigator's
// text, the list and the tree's menus what filling them anew gives; without
// a loaded project they show nothing of it.
void ExpectViewsShowTheProject(CMainFrame& frame, bool projectShown)
{
    CFrameCore& core = frame.Core();
    const CDspEdit& edit = frame.GetViewDc()->Edit();
    CViewLstCore& lst = frame.GetViewLst()->Core();
    CViewTreeCore& tree = frame.GetViewTree()->Core();
    EXPECT_EQ(projectShown,
              (frame.GetStateFlags() & CFrameState::kStateProjectLoaded) != 0 && !frame.GetPrjPath().empty());
    if (!projectShown) {
        EXPECT_EQ(edit.LoadedText(), nullptr);
        EXPECT_EQ(lst.Table().GetRowCount(), 0);
        EXPECT_TRUE(tree.MenuTexts().empty());
        return;
    }
    ASSERT_NE(core.GetCurNav(), nullptr);
    EXPECT_NE(edit.LoadedText(), nullptr);
    EXPECT_EQ(edit.LoadedText(), core.GetCurNav()->GetCurrent());
    const auto shown = LetGoTable(lst.Table());
    const std::vector<std::string> menus = tree.MenuTexts();
    lst.DeactivateProvider(lst.GetListMode());
    lst.ActivateProvider(lst.GetListMode());
    tree.FillMenus();
    EXPECT_EQ(shown, LetGoTable(lst.Table()));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(menus, tree.MenuTexts());
}

// The window on the sample as its last project, on the emulated 043 panel,
// with the painting user interface.
class ViewsLetGoWindow {
public:
    ViewsLetGoWindow()
    {
        sample = h.UseSampleAsLastProject();
        ConfigKit::ReplacePlaceholdersIn(h.home.Path());
        h.WriteIni("FifoWarn=0\r\n");
        typo = h.home.File("typo.orv");
        h.home.Write("typo.orv", SampleWithTypo());
        copy = h.home.File("copy.orv");
        h.home.Write("copy.orv", LetGoRead(ORV_SAMPLE_PROJECT));
    }

    CMainFrame& Start(const std::vector<std::string>& faults = {})
    {
        emu.Reset(EmuScenario(43, faults));
        CMainFrame& frame = h.Start();
        if (CPrjMgr* mgr = frame.Core().GetPrjMgr())
            mgr->SetLinkSleep([this](uint32_t ms) { emu.Panel().AddWait(ms); });
        return frame;
    }

    // The 'R' commands the panel received.
    int Reads() const
    {
        int reads = 0;
        for (const std::string& command : emu.Commands())
            reads += command.rfind('R', 0) == 0 ? 1 : 0;
        return reads;
    }

    FrameHarness h;
    ScopedEnv serlink{"ORVTOOL_SERLINK", ORV_SERLINK_EMU};
    EmuLinkFixture emu;
    std::string sample;
    std::string typo;
    std::string copy;
};

// A click on the first variable of the display, as the mouse gives it; the
// cell's row and column.
std::pair<int, int> ClickOnAVariable(CMainFrame& frame)
{
    CViewDc& view = *frame.GetViewDc();
    const CDspGeometry geo(frame.Core().GetStartSel().Dev(), view.width(), view.height());
    for (int r = 1; r <= geo.Rows(); ++r)
        for (int c = 1; c <= geo.Cols(); ++c)
            if (view.Edit().FindVar(view.Edit().AbsRow(r), c)) {
                const DspRect cell = geo.CellRect(r, c);
                QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                                  QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
                return {r, c};
            }
    ADD_FAILURE() << "the display shows no variable";
    return {0, 0};
}

// The caret on a variable, the list on the variables with one selected, the
// tree open on the texts.
void HoldPlaces(CMainFrame& frame)
{
    const auto [row, col] = ClickOnAVariable(frame);
    EXPECT_EQ(frame.GetViewDc()->Edit().CaretRow(), row);
    EXPECT_EQ(frame.GetViewDc()->Edit().CaretCol(), col);
    frame.Action(kCmdExtVars)->trigger();
    CViewLst& lst = *frame.GetViewLst();
    ASSERT_GT(lst.Model()->rowCount(), 1);
    lst.ReportView()->setCurrentIndex(lst.Model()->index(1, 0));
    EXPECT_EQ(lst.Core().GetSelRow(), 1);
    CViewTree& tree = *frame.GetViewTree();
    tree.expandItem(tree.ItemOf(TreeNode::Texts));
    tree.setCurrentItem(tree.ItemOf(TreeNode::OpTxt));
    PaintViews(frame);
}

// Runs the next modal dialog's answer once it is up, after painting every
// view under it.
void AnswerNextDialog(std::function<void()> paint, std::function<void(QWidget*)> answer)
{
    OnNextModal([paint = std::move(paint), answer = std::move(answer)](QWidget* w) {
        paint();
        answer(w);
    });
}

void ChooseFile(std::function<void()> paint, const std::string& path)
{
    AnswerNextDialog(std::move(paint), [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The start selection's OK, as it stands.
void ConfirmStartSel(std::function<void()> paint)
{
    AnswerNextDialog(std::move(paint), [](QWidget* w) {
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>())
            if (button->text() == QStringLiteral("OK")) {
                button->click();
                return;
            }
        ADD_FAILURE() << "the start selection has no OK";
        static_cast<QDialog*>(w)->reject();
    });
}

enum class ReadBack { None, Done, FailsFirst, FailsMiddle };

struct LetGoCase {
    const char* name;
    uint32_t command;
    // The file the open or append dialog is given: the sample's copy or the
    // one with the typo.
    bool typoFile;
    bool syntaxYes;
    int cancelAtAsk;
    ReadBack readBack;
    // The source editor is open on the project and saved with the typo.
    bool sourceEdit;
    // Afterwards the window shows a project, as it did before the views
    // let go of it.
    bool projectShown;
};

class ViewsLetGo : public testing::TestWithParam<LetGoCase> {};

TEST_P(ViewsLetGo, ViewsPaintNothingGoneAndShowWhatIsLeft)
{
    const LetGoCase& c = GetParam();
    ViewsLetGoWindow w;
    PaintingUi ui;
    ScopedUiServices uiReg(ui);
    std::vector<std::string> faults;
    if (c.readBack == ReadBack::FailsFirst || c.readBack == ReadBack::FailsMiddle) {
        // The transfer before the read-back reads from the panel too: a run
        // without faults counts the reads of both, so that the fault strikes
        // the read-back's first read or one halfway through its reads.
        CMainFrame& dry = w.Start();
        dry.Action(kCmdTransmit)->trigger();
        const int sent = w.Reads();
        dry.Action(kCmdReceive)->trigger();
        const int skip = sent + (c.readBack == ReadBack::FailsMiddle ? (w.Reads() - sent) / 2 : 0);
        faults.push_back("R,40,?13," + std::to_string(skip));
    }
    CMainFrame& frame = w.Start(faults);
    ASSERT_EQ(frame.GetPrjPath(), w.sample);
    if (c.readBack != ReadBack::None)
        frame.Action(kCmdTransmit)->trigger();
    if (c.sourceEdit) {
        frame.Action(kCmdPrjSource)->trigger();
        ASSERT_TRUE(frame.IsSourceEditMode());
        frame.GetViewLog()->LoadSource(SampleWithTypo(), 1, 1);
    }
    HoldPlaces(frame);
    ui.frame = &frame;
    ui.syntaxYes = c.syntaxYes;
    ui.cancelAtAsk = c.cancelAtAsk;
    const auto paint = [&ui] { ui.Paint(); };
    if (c.command == kCmdFileOpen || c.command == kCmdFileAppend)
        ChooseFile(paint, c.typoFile ? w.typo : w.copy);
    if (c.command == kCmdFileNew || c.command == kCmdStartSel)
        ConfirmStartSel(paint);
    QAction* action = frame.Action(c.command);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    QApplication::processEvents();
    EXPECT_GT(ui.paints, 0) << "nothing painted during the step";
    const bool syntaxAsked = std::any_of(ui.texts.begin(), ui.texts.end(),
                                         [](const std::string& text) { return text.rfind("Syntaxfehler", 0) == 0; });
    EXPECT_TRUE(syntaxAsked || !(c.typoFile || c.sourceEdit));
    PaintViews(frame);
    ExpectViewsShowTheProject(frame, c.projectShown);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewsLetGo,
    testing::Values(
        LetGoCase{"OpenRead", kCmdFileOpen, false, false, 0, ReadBack::None, false, true},
        LetGoCase{"OpenSyntaxErrorYes", kCmdFileOpen, true, true, 0, ReadBack::None, false, false},
        LetGoCase{"OpenSyntaxErrorNo", kCmdFileOpen, true, false, 0, ReadBack::None, false, false},
        LetGoCase{"OpenStopped", kCmdFileOpen, false, false, 2, ReadBack::None, false, false},
        LetGoCase{"AppendRead", kCmdFileAppend, false, false, 0, ReadBack::None, false, true},
        LetGoCase{"AppendSyntaxErrorNo", kCmdFileAppend, true, false, 0, ReadBack::None, false, true},
        LetGoCase{"New", kCmdFileNew, false, false, 0, ReadBack::None, false, false},
        LetGoCase{"StartSelection", kCmdStartSel, false, false, 0, ReadBack::None, false, false},
        LetGoCase{"ReadBackDone", kCmdReceive, false, false, 0, ReadBack::Done, false, true},
        LetGoCase{"ReadBackFailsAtFirstFrame", kCmdReceive, false, false, 0, ReadBack::FailsFirst, false, true},
        LetGoCase{"ReadBackFailsAtMiddleFrame", kCmdReceive, false, false, 0, ReadBack::FailsMiddle, false, true},
        LetGoCase{"SourceEditSaveWithTypo", kCmdFileSave, false, false, 0, ReadBack::None, true, false}),
    [](const testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.name); });

// The two ways users met the fault, by real events in the window with its
// own message boxes: a click on the display, then the read-back; the sample
// open, then the open command on its copy with a typo.
TEST(ViewsLetGoByEvents, ClickOnTheDisplayThenReadBack)
{
    ViewsLetGoWindow w;
    CMainFrame& frame = w.Start();
    ModalBoxAnswers boxes;
    frame.Action(kCmdTransmit)->trigger();
    ClickOnAVariable(frame);
    frame.Action(kCmdReceive)->trigger();
    QApplication::processEvents();
    ExpectViewsShowTheProject(frame, true);
}

TEST(ViewsLetGoByEvents, OpenTheSamplesCopyWithATypo)
{
    ViewsLetGoWindow w;
    CMainFrame& frame = w.Start();
    ModalBoxAnswers boxes;
    ClickOnAVariable(frame);
    ChooseFile([&frame] { PaintViews(frame); }, w.typo);
    frame.Action(kCmdFileOpen)->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back().rfind("Syntaxfehler", 0), 0u) << boxes.texts.back();
    // "Ja" shows the file in the editor pane.
    EXPECT_TRUE(frame.GetViewLog()->toPlainText().contains(QStringLiteral("BCDX-1")));
    ExpectViewsShowTheProject(frame, false);
}

} // namespace
