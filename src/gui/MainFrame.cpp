// Builds the main window's menus, tool bar, status bar and panes, and answers
// the frame state's questions from them.
#include "gui/MainFrame.h"

#include "dialogs/DlgSearch.h"
#include "dialogs/QtText.h"
#include "gui/DlgAbout.h"
#include "gui/Icons.h"
#include "gui/LockPanes.h"
#include "gui/PrintView.h"
#include "gui/QtLanguage.h"
#include "gui/ViewDc.h"
#include "gui/ViewLog.h"
#include "gui/ViewLogSearch.h"
#include "gui/ViewLst.h"
#include "gui/ViewTree.h"
#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Log.h"
#include "model/core/ProgramIni.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/CommandLine.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/frame/FrameTitle.h"
#include "workspace/frame/MenuLanguage.h"
#include "workspace/frame/WindowPlacement.h"
#include "workspace/views/ObjNav.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

namespace orv {

namespace {

// Returns the primary screen's work area. When there is no screen, a 1024 by 768 area at the
// origin is used, so placement and pane sizing still have numbers to work with.
QRect AvailableScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The simulation's poll step runs this often while the user works.
constexpr int kSimPollMs = 50;

// Tool bar resource 128: commands in order, 0 a separator; the last three
// places hold the selection fields.
constexpr std::array<uint32_t, 17> kToolBarButtons = {kCmdFileNew,
                                                      kCmdFileOpen,
                                                      kCmdFileSave,
                                                      0,
                                                      kCmdCut,
                                                      kCmdCopy,
                                                      kCmdPaste,
                                                      0,
                                                      kCmdFilePrint,
                                                      0,
                                                      kCmdStyleIcon,
                                                      kCmdStyleSmallIcon,
                                                      kCmdStyleList,
                                                      kCmdStyleReport,
                                                      0,
                                                      kCmdAbout,
                                                      0};

// One selection field: the id stored on its tool bar place, and its fixed width in pixels.
struct ToolBarField {
    uint32_t id;
    int width;
};
// The three fields are listed in the order SetSelectionFields fills them: panel, plc, driver. The
// first is 80 pixels wide and the other two are 180.
constexpr std::array<ToolBarField, 3> kFields = {{{33224, 80}, {32776, 180}, {33225, 180}}};

struct ButtonIcon {
    uint32_t id;
    const char* file;
};
// Picture names for the tool bar's twelve commands, one for each place in kToolBarButtons that is
// not a separator. IconOf gives a null icon for any id not listed here.
constexpr std::array<ButtonIcon, 12> kIcons = {{{kCmdFileNew, "new"},
                                                {kCmdFileOpen, "open"},
                                                {kCmdFileSave, "save"},
                                                {kCmdCut, "cut"},
                                                {kCmdCopy, "copy"},
                                                {kCmdPaste, "paste"},
                                                {kCmdFilePrint, "print"},
                                                {kCmdStyleIcon, "view-icons"},
                                                {kCmdStyleSmallIcon, "view-small"},
                                                {kCmdStyleList, "view-list"},
                                                {kCmdStyleReport, "view-details"},
                                                {kCmdAbout, "about"}}};

// Menu texts are held as std::string and read as UTF-8 by fromStdString.
QString MenuText(const orv::MenuEntry& entry)
{
    return QString::fromStdString(entry.text);
}

QIcon IconOf(uint32_t id)
{
    for (const ButtonIcon& icon : kIcons)
        if (icon.id == id)
            return BuiltInIcon(icon.file);
    return {};
}

} // namespace

// The order of setup matters. The log level and language come from the stored keys before anything
// is built, the registration exists before the core, and the search dialog reaches the runner only
// as a function, so it is built on first use. The sim timer gets its interval here but runs only
// after SetSimPolling(true); each tick steps the core and refreshes the command states.
CMainFrame::CMainFrame(KeptDialogFactory dialogFactory) : m_dialogFactory(std::move(dialogFactory))
{
    const GuiKeyValues keys = ReadGuiKeys();
    SetLogLevel(KeyValue(keys, GuiKey::LogLevel));
    const QRect screen = AvailableScreen();
    m_screenWidth = static_cast<float>(screen.width());
    m_screenHeight = static_cast<float>(screen.height());
    InitLangId(KeyValue(keys, GuiKey::LangId));
    ApplyQtLanguage(GetLangId());
    m_registration.emplace(*this);
    m_core = std::make_unique<CFrameCore>(*this, *this, m_dlgRunner, m_filePrompt);
    m_core->SetNavFactory(MakeObjNav);
    m_dlgRunner.SetSearch([this] { return SearchDialog(); });
    m_simTimer.setInterval(kSimPollMs);
    connect(&m_simTimer, &QTimer::timeout, this, [this] {
        m_core->PollSimStep();
        UpdateCommandStates();
    });
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(BuiltInIcon("orvtool"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

CMainFrame::~CMainFrame()
{
    // Nothing may reach this frame while its parts go.
    m_registration.reset();
    // Drops every connection from the application to this frame, including the focusChanged one
    // made in WireCommands. Without this, a focus change during teardown would call OnFocusChanged
    // while the panes are going away.
    disconnect(qApp, nullptr, this, nullptr);
    // The views and the dialogs before the core (navigator, then project
    // manager) whose data they show; the link library last.
    m_simTimer.stop();
    // The display editor's rows are registered with the core: it goes first.
    SetPrintView(nullptr);
    // The display view is deleted only after SetPrintView(nullptr) has removed it from the core,
    // so the core never points at a deleted view.
    delete m_viewDc;
    m_viewDc = nullptr;
    // The tree and the list view are registered too; the tree uses the list.
    delete m_viewTree;
    m_viewTree = nullptr;
    delete m_viewLst;
    m_viewLst = nullptr;
    // The search dialog and its editor work through the core.
    m_dlgRunner.SetSearch(nullptr);
    m_search.reset();
    m_core->SetSearchEditor(nullptr);
    m_logSearch.reset();
    // The kept dialogs reach the project through the core: they go first,
    // even while one of them is still open.
    m_dlgRunner.SetKept(nullptr);
    m_kept.reset();
    // The core goes only now, after every view, dialog and editor registered with it has already
    // been removed.
    m_core.reset();
    // This pairs with BindSerLink at the top of Create, which runs even when Create then returns
    // false.
    orv::UnbindSerLink();
}

CDlgSearch* CMainFrame::SearchDialog()
{
    // Made on first use: its editable combo boxes cost the start-up more
    // than the rest of the window.
    if (!m_search)
        m_search = std::make_unique<CDlgSearch>(*m_core, this);
    return m_search.get();
}

// The steps depend on each other. The menus create the actions the tool bar reuses, the OVR pane
// must exist before BuildClient hands it to the display view, and WireCommands needs the log view
// and the tool bar. Returns false, with nothing built, when the command line does not allow a
// start; the link library is bound either way.
bool CMainFrame::Create(const std::vector<std::string>& args)
{
    orv::BindSerLink();
    if (!orv::CommandLineAllowsStart(args))
        return false;
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildClient();
    WireCommands();
    UpdateTitle();
    LogLineId(kLogInfo, msg::kWillkommenZumORVtoolBetriebssystem, "Linux");
    orv::LogSerLinkEmulation();
    // Starting the core may load a project and change the path and state flags, so the title is
    // renewed a second time afterwards.
    m_core->Start();
    // The first load of the last project set the path before it marked the
    // project loaded.
    UpdateTitle();
    ShowStartedProject();
    m_kept = std::make_unique<CKeptDialogs>(m_dialogFactory, *m_core);
    m_dlgRunner.SetKept(m_kept.get());
    // Final refresh of every table command's enabled and checked state, once the start has
    // finished.
    UpdateCommandStates();
    return true;
}

// Reads the stored main-window keys and fits them into the screen's work area through
// ComputeMainPlacement.
void CMainFrame::PlaceAndShow()
{
    const GuiKeyValues stored = ReadGuiKeys();
    const orv::MainPlacementKeys keys{KeyValue(stored, GuiKey::MainLeft), KeyValue(stored, GuiKey::MainTop),
                                      KeyValue(stored, GuiKey::MainWidth), KeyValue(stored, GuiKey::MainHeight)};
    const QRect avail = AvailableScreen();
    const orv::WindowRect r = orv::ComputeMainPlacement(keys, {avail.x(), avail.y(), avail.width(), avail.height()});
    // The keys place the outer frame, title bar and borders included: the
    // position is the frame's, and the size loses the borders once the window
    // system has drawn them.
    move(r.x, r.y);
    resize(std::max(1, r.w), std::max(1, r.h));
    // The window is shown before the size correction, because the frame's borders are only known
    // once the window system has put the window up.
    show();
    // Example: asked for 1000 by 700, a frame of 1010 by 730 around a 1000 by 700 client gives
    // extras of 10 and 30. The window is then resized to 990 by 670, so the outer frame matches
    // the keys.
    const int extraW = frameGeometry().width() - geometry().width();
    const int extraH = frameGeometry().height() - geometry().height();
    if (extraW > 0 || extraH > 0)
        resize(std::max(1, r.w - extraW), std::max(1, r.h - extraH));
    // Forces the layout now, so the splitters have their real sizes before SizePanes divides them.
    if (layout() != nullptr)
        layout()->activate();
    SizePanes(stored);
}

// The title shows the project path, so every change of path renews it.
void CMainFrame::SetPrjPath(const std::string& path)
{
    CFrameState::SetPrjPath(path);
    UpdateTitle();
}

// The log view switches between showing the log and the source, and the edit actions are
// re-evaluated, because undo, cut and paste depend on this mode.
void CMainFrame::SetSourceEditMode(bool on)
{
    CFrameState::SetSourceEditMode(on);
    if (m_log != nullptr)
        m_log->SetSourceMode(on);
    OnFocusChanged();
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(orv::MakeFrameTitle(GetPrjPath(), GetStateFlags())));
}

// Order: the Qt texts change first, then the menu model is rebuilt, then each action recorded in
// m_menuTexts reads its text from its entry in m_menu.
void CMainFrame::RebuildMenuTexts()
{
    ApplyQtLanguage(GetLangId());
    orv::RebuildMenuTexts(m_menu);
    ApplyMenuTexts();
}

// Pane 1 is the display view set by BuildClient; before that, nothing is repainted.
void CMainFrame::RepaintDisplay()
{
    if (m_panes[1] != nullptr)
        m_panes[1]->update();
}

void CMainFrame::RequestClose()
{
    // After the command that asked has returned.
    QTimer::singleShot(0, this, &QWidget::close);
}

void CMainFrame::SetSimPolling(bool on)
{
    if (on)
        m_simTimer.start();
    else
        m_simTimer.stop();
}

// The core is given the same view, so the frame and the core always agree on it; null removes it
// from both.
void CMainFrame::SetPrintView(IQtPrintView* view)
{
    m_printView = view;
    m_core->SetViewPrint(view);
    UpdateCommandStates();
}

// Returns null while the print service has no jobs object.
QPrinter* CMainFrame::Printer()
{
    IPrintJobs* jobs = m_print.Jobs();
    return jobs ? &jobs->Printer() : nullptr;
}

void CMainFrame::Print(int job)
{
    // Print setup works without a view. Every other job needs one and is dropped without a message
    // when there is none.
    if (job != kPrintSetup && m_printView == nullptr)
        return;
    if (IPrintJobs* jobs = m_print.Jobs())
        jobs->Run(job, this, m_printView);
}

// Each command-table row that has an action gets its enabled state. The checked state is set only
// on checkable actions, so a command that turns uncheckable keeps its last check mark.
void CMainFrame::UpdateCommandStates()
{
    const FrameSnapshot snapshot = m_core->Snapshot();
    for (const CommandRow* row = CommandRowsBegin(); row != CommandRowsEnd(); ++row) {
        QAction* action = Action(row->id);
        if (action == nullptr)
            continue;
        const CommandState state = EvalCommand(*row, snapshot);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        if (state.checkable)
            action->setChecked(state.checked);
    }
}

// The frame state is stored first. The fields show the texts only once BuildToolBar has made them,
// and FromCp1252 converts each text for display.
void CMainFrame::SetSelectionFields(std::string_view panel, std::string_view plc, std::string_view driver)
{
    CFrameState::SetSelectionFields(panel, plc, driver);
    const std::array<std::string_view, 3> texts = {panel, plc, driver};
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i] != nullptr)
            m_fields[i]->setText(FromCp1252(texts[i]));
}

// 0 is the message pane and 1 the OVR pane; any other number gives null.
QLabel* CMainFrame::PaneLabel(int pane) const
{
    switch (pane) {
    case 0:
        return m_pane0;
    case 1:
        return m_ovr;
    default:
        return nullptr;
    }
}

void CMainFrame::SetPaneText(const QString& text)
{
    if (m_pane0 == nullptr)
        return;
    m_pane0->setText(text);
    // repaint draws at once instead of waiting for the event loop, so the text shows even while a
    // long command holds the GUI thread.
    m_pane0->repaint();
}

// Returns null for an id that neither the menus, the extra accelerators nor the tool bar created.
QAction* CMainFrame::Action(uint32_t id) const
{
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A close called off, or a save that failed, keeps the window and the
    // edits it shows.
    if (!m_core->Close()) {
        event->ignore();
        UpdateCommandStates();
        return;
    }
    event->accept();
}

// All four panes are redrawn; a slot is skipped only while it is still null, before BuildClient
// has run.
void CMainFrame::OnScreenFontChanged()
{
    for (QWidget* pane : m_panes)
        if (pane != nullptr)
            pane->update();
}

// Builds the menu bar from the loaded menu model. m_menuTexts keeps each action with a pointer
// into m_menu, so ApplyMenuTexts can redo every text after a language change.
void CMainFrame::BuildMenus()
{
    m_menu = orv::LoadMainMenu();
    // Each text is given as its item is made: a text changed on an item that
    // a menu already holds makes the menu and the bar lay themselves out anew.
    orv::ApplyStartLanguage(m_menu, GetLangId());
    for (const orv::MenuEntry& popup : m_menu.Bar()) {
        QMenu* menu = menuBar()->addMenu(MenuText(popup));
        m_menuTexts.emplace_back(menu->menuAction(), &popup);
        for (const orv::MenuEntry& entry : popup.children)
            BuildMenu(menu, entry);
    }
    // Accelerators that have no menu item get a textless action on the window, so their keys can
    // still trigger the command.
    for (const orv::MenuAccel& accel : m_menu.ExtraAccels()) {
        auto* action = new QAction(this);
        action->setData(accel.id);
        addAction(action);
        m_actions[accel.id] = action;
        AddAccelerator(accel.id, accel.keys);
    }
}

// Works recursively: popups nest, and each command gets an action stored under its id in
// m_actions. A later entry with the same id replaces the earlier one in the map.
void CMainFrame::BuildMenu(QMenu* parent, const orv::MenuEntry& entry)
{
    switch (entry.kind) {
    case orv::MenuEntry::Kind::Separator:
        parent->addSeparator();
        break;
    case orv::MenuEntry::Kind::Popup: {
        QMenu* sub = parent->addMenu(MenuText(entry));
        m_menuTexts.emplace_back(sub->menuAction(), &entry);
        for (const orv::MenuEntry& child : entry.children)
            BuildMenu(sub, child);
        break;
    }
    case orv::MenuEntry::Kind::Command: {
        auto* action = new QAction(MenuText(entry), this);
        action->setData(entry.id);
        action->setEnabled(false); // until a handler is wired
        parent->addAction(action);
        m_actions[entry.id] = action;
        m_menuTexts.emplace_back(action, &entry);
        // The state of the commands is brought up to date when a menu opens.
        connect(parent, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates, Qt::UniqueConnection);
        AddAccelerator(entry.id, entry.keys);
        break;
    }
    }
}

// Keys are parsed as portable text such as "Ctrl+S"; an entry with no keys leaves the action
// without a shortcut. The action must already be in m_actions, since at() throws for an absent id;
// both callers store it first.
void CMainFrame::AddAccelerator(uint32_t id, const std::vector<std::string>& keys)
{
    QList<QKeySequence> sequences;
    for (const std::string& key : keys)
        sequences.append(QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText));
    if (sequences.isEmpty())
        return;
    QAction* action = m_actions.at(id);
    action->setShortcuts(sequences);
    // The window context lets the keys work anywhere in the main window, not only inside an open
    // menu.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action); // keys work while the menu bar is hidden too
}

void CMainFrame::ApplyMenuTexts()
{
    for (const auto& [action, entry] : m_menuTexts)
        action->setText(MenuText(*entry));
}

// Menu actions are reused, so a button and its menu item share their enabled and checked state. An
// id with no menu item gets a new, disabled action.
void CMainFrame::BuildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("ORVtool"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 15));
    for (uint32_t id : kToolBarButtons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        if (action == nullptr) {
            action = new QAction(this);
            action->setData(id);
            action->setEnabled(false);
            m_actions[id] = action;
        }
        action->setIcon(IconOf(id));
        m_toolBar->addAction(action);
    }
    // Separators go only between fields, because kToolBarButtons already ends with one before the
    // first field.
    for (size_t i = 0; i < kFields.size(); ++i) {
        if (i > 0)
            m_toolBar->addSeparator();
        auto* field = new QLineEdit(m_toolBar);
        field->setObjectName(QStringLiteral("field%1").arg(kFields[i].id));
        field->setFixedWidth(kFields[i].width);
        QAction* place = m_toolBar->addWidget(field);
        place->setData(kFields[i].id);
        place->setEnabled(false); // the tool bar enables a field with its place
        m_fields[i] = field;
    }
}

void CMainFrame::BuildStatusBar()
{
    // The message pane stretches to take the free width. The lock panes follow it, and the OVR
    // pane ends the row, greyed at first; BuildClient hands it to the display view.
    m_pane0 = new QLabel(LangText(msg::kBereit));
    m_pane0->setObjectName(QStringLiteral("pane0"));
    m_pane0->setMinimumWidth(1);
    m_ovr = new QLabel(QStringLiteral("OVR"));
    m_ovr->setObjectName(QStringLiteral("paneOvr"));
    m_ovr->setEnabled(false);
    // Permanent widgets: a temporary message would hide the progress bar.
    statusBar()->addPermanentWidget(m_pane0, 1);
    m_lockPanes = new CLockPanes(statusBar(), MakeLockStateSource());
    statusBar()->addPermanentWidget(m_ovr);
}

void CMainFrame::ShowStartedProject()
{
    // The tree's first update: it shows the project the start loaded, and
    // the list view its variables, as after a load.
    if ((GetStateFlags() & kStateProjectLoaded) == 0) {
        // Without a loaded project, only BuildTree runs and the list view is left as it is.
        m_viewTree->Core().BuildTree();
        return;
    }
    // The tree's root takes the project's file name: a path "/p/a.prj" gives "a.prj".
    m_viewTree->Core().RebuildTree(std::filesystem::path(GetPrjPath()).filename().string());
    CViewLstCore& lst = m_viewLst->Core();
    lst.SetListMode(IViewLst::kModeVars);
    lst.SetVarProvider(0);
    lst.ActivateProvider(IViewLst::kModeVars);
}

// Layout: the outer vertical splitter holds the left-right splitter above the log. That splitter
// holds the tree beside a vertical splitter with the display above the list. m_panes lists them as
// tree, display, list, log, which is the order CyclePaneFocus walks.
void CMainFrame::BuildClient()
{
    m_outer = new QSplitter(Qt::Vertical, this);
    m_outer->setObjectName(QStringLiteral("outerSplitter"));
    m_leftRight = new QSplitter(Qt::Horizontal, m_outer);
    m_leftRight->setObjectName(QStringLiteral("leftRightSplitter"));
    // The tree reaches the list view's providers: the list view comes first.
    m_viewLst = new CViewLst(*m_core);
    m_viewTree = new CViewTree(*m_core, m_viewLst->Core());
    m_panes[0] = m_viewTree;
    m_leftRight->addWidget(m_panes[0]);
    m_right = new QSplitter(Qt::Vertical, m_leftRight);
    m_right->setObjectName(QStringLiteral("rightSplitter"));
    // The OVR pane made in BuildStatusBar goes to the display view, which is why the status bar
    // must be built first.
    m_viewDc = new CViewDc(*m_core, m_ovr);
    m_panes[1] = m_viewDc;
    // The display becomes the print view at once, so printing has a target from the start.
    SetPrintView(m_viewDc);
    m_panes[2] = m_viewLst;
    m_right->addWidget(m_panes[1]);
    m_right->addWidget(m_panes[2]);
    m_log = new CViewLog;
    m_panes[3] = m_log;
    m_logSearch = std::make_unique<CViewLogSearch>(*m_log);
    m_core->SetSearchEditor(m_logSearch.get());
    m_outer->addWidget(m_log);
    for (QSplitter* s : {m_outer, m_leftRight, m_right})
        s->setChildrenCollapsible(true);
    // The widget at index 1 of each splitter takes the extra space when the window grows.
    m_leftRight->setStretchFactor(1, 1);
    m_right->setStretchFactor(1, 1);
    m_outer->setStretchFactor(1, 1);
    setCentralWidget(m_outer);
}

// The splits are based on the screen's work area, not the window: each stored key is scaled
// against the screen height or width saved in the constructor, then clamped into the splitter.
void CMainFrame::SizePanes(const GuiKeyValues& stored)
{
    const int h = static_cast<int>(m_screenHeight);
    const int w = static_cast<int>(m_screenWidth);
    auto split = [](QSplitter* s, int first) {
        // The handle width is taken off first. Example: a splitter 800 high with a 5 pixel handle
        // has 795 to share, so asking 900 for the first part gives 795 and 0.
        const int total = (s->orientation() == Qt::Vertical ? s->height() : s->width()) - s->handleWidth();
        const int clamped = std::clamp(first, 0, std::max(0, total));
        s->setSizes({clamped, std::max(0, total - clamped)});
    };
    split(m_outer, orv::ScaleThousandths(KeyValue(stored, GuiKey::TextListHeight), h));
    // The outer split is applied and laid out first, so the inner splitters have their new size
    // before they are divided.
    if (layout() != nullptr)
        layout()->activate();
    split(m_leftRight, orv::ScaleThousandths(KeyValue(stored, GuiKey::TextWidth), w));
    split(m_right, orv::ScaleThousandths(KeyValue(stored, GuiKey::TextHeight), h));
}

// Wires the frame's own commands. Every id used here must already have an action, since wire and
// the direct Action calls use it without a null check.
void CMainFrame::WireCommands()
{
    // Enables each action as it is connected, because the menus create command actions disabled
    // until a handler is wired.
    auto wire = [this](uint32_t id, auto handler) {
        QAction* action = Action(id);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    wire(kCmdAbout, [this] {
        CDlgAbout dlg(this);
        dlg.exec();
    });
    wire(kCmdExit, [this] { close(); });
    // In source-edit mode the view holds the project source, not the log:
    // clearing it would make the next save empty the project.
    wire(kCmdClearLog, [this] {
        if (!IsSourceEditMode())
            m_log->ClearText();
    });
    wire(kCmdNextPane, [this] { CyclePaneFocus(1); });
    wire(kCmdPrevPane, [this] { CyclePaneFocus(-1); });

    // The edit commands always act on the log view; OnFocusChanged enables them only while that
    // view holds the focus.
    wire(kCmdUndo, [this] { m_log->undo(); });
    wire(kCmdCut, [this] { m_log->cut(); });
    wire(kCmdCopy, [this] { m_log->copy(); });
    wire(kCmdPaste, [this] { m_log->paste(); });
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::OnFocusChanged);
    OnFocusChanged();

    QAction* toolBar = Action(kCmdToolBar);
    toolBar->setEnabled(true);
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    // The tool bar's check mark follows the bar in both directions, including when its visibility
    // changes some other way. The status bar action only drives the bar.
    connect(toolBar, &QAction::triggered, m_toolBar, &QWidget::setVisible);
    connect(m_toolBar, &QToolBar::visibilityChanged, toolBar, &QAction::setChecked);
    QAction* status = Action(kCmdStatusBar);
    status->setEnabled(true);
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::triggered, statusBar(), &QWidget::setVisible);

    // The exclusive group keeps one level checked. The index into levels is the number passed to
    // ChooseLogLevel: 0 for errors up to 3 for extended debug.
    m_logLevels = new QActionGroup(this);
    m_logLevels->setExclusive(true);
    const std::array<uint32_t, 4> levels = {kCmdLogErrors, kCmdLogInfo, kCmdLogDebug, kCmdLogDebugExt};
    for (size_t level = 0; level < levels.size(); ++level) {
        QAction* action = Action(levels[level]);
        action->setEnabled(true);
        action->setCheckable(true);
        m_logLevels->addAction(action);
        connect(action, &QAction::triggered, this, [this, level] { ChooseLogLevel(static_cast<int>(level)); });
    }
    CheckLogLevel();
    WireTableCommands();
}

// Every command-table row that has an action runs through the core, then refreshes all command
// states.
void CMainFrame::WireTableCommands()
{
    for (const CommandRow* row = CommandRowsBegin(); row != CommandRowsEnd(); ++row) {
        QAction* action = Action(row->id);
        if (action == nullptr)
            continue;
        const uint32_t id = row->id;
        connect(action, &QAction::triggered, this, [this, id] {
            m_core->Execute(id);
            // The tool bar's buttons follow every command.
            UpdateCommandStates();
        });
    }
}

void CMainFrame::OnFocusChanged()
{
    // Does nothing until BuildClient has made the log view.
    if (m_log == nullptr)
        return;
    // The menu bar takes the focus while it is worked from the keyboard, not
    // from the mouse: its commands are for the pane that had the focus.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus) == nullptr && qobject_cast<QMenu*>(focus) == nullptr)
        m_paneFocus = focus;
    // Copy needs only the log's focus; undo, cut and paste also need source-edit mode, the only
    // mode in which the log view holds editable text.
    const bool logFocused = m_paneFocus == m_log;
    const bool editable = logFocused && IsSourceEditMode();
    Action(kCmdCopy)->setEnabled(logFocused);
    Action(kCmdUndo)->setEnabled(editable);
    Action(kCmdCut)->setEnabled(editable);
    Action(kCmdPaste)->setEnabled(editable);
}

// The focused pane is found with hasFocus, so focus on a child inside a pane counts as no pane.
// Example with four panes: from 0, a step of -1 gives (0 - 1 + 4) % 4 = 3, the log. With no pane
// focused, a forward step starts at 0 and a backward one at 3.
void CMainFrame::CyclePaneFocus(int step)
{
    const int count = static_cast<int>(m_panes.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (m_panes[static_cast<size_t>(i)]->hasFocus())
            current = i;
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    m_panes[static_cast<size_t>(next)]->setFocus(Qt::OtherFocusReason);
}

// Applies the level, stores it in the GUI keys for the next start, then moves the check mark to
// match.
void CMainFrame::ChooseLogLevel(int level)
{
    SetLogLevel(level);
    WriteGuiKey(GuiKey::LogLevel, level);
    CheckLogLevel();
}

void CMainFrame::CheckLogLevel()
{
    const std::array<uint32_t, 4> levels = {kCmdLogErrors, kCmdLogInfo, kCmdLogDebug, kCmdLogDebugExt};
    const int level = GetLogLevel();
    // A level outside 0 to 3 checks no action, so the group keeps whatever it showed before.
    if (level >= 0 && level < 4)
        Action(levels[static_cast<size_t>(level)])->setChecked(true);
}

} // namespace orv
