// The main frame's commands and view resets, kept free of the window system so
// that tests drive them with fake views and dialogs.
#include "workspace/frame/FrameCore.h"

#include "model/core/CatalogueIds.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/SourceEdit.h"
#include "model/core/UiServices.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/SpsPar.h"
#include "platform/ProgramDirs.h"
#include "workspace/frame/CloseSourceEdit.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"
#include "workspace/seams/DlgRunner.h"
#include "workspace/seams/FilePrompt.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/FrameWindow.h"
#include "workspace/views/ObjNav.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace orv {

namespace {

// The list types that have a navigator; the others leave the frame without.
constexpr std::array<int, 11> kCoreNavListTypes = {2, 3, 4, 6, 11, 12, 13, 14, 15, 17, 19};
// The display editor's parts redrawn when the operator texts open.
constexpr int kCoreRedrawOpTexts = 3;
// The order in which the reset takes the list's providers out.
constexpr std::array<int, 7> kCoreDeactivateOrder = {
    IViewLst::kModeVars,    IViewLst::kModeMenuNodes, IViewLst::kModeTexts,    IViewLst::kModeChars,
    IViewLst::kModePlcArea, IViewLst::kModeSkTexts,   IViewLst::kModeSkActions};
// The FIFO notice of the command that has no menu item: its key of the
// program's INI file and its help page.
constexpr const char* kCoreFifoHintKey = "test";
constexpr int kCoreFifoHintHelp = 3;

// The open dialog's offer per application row: the sample beside the program
// and the filter with both cases of the extension.
struct CoreAppFiles {
    const char* sample;
    const char* filter;
    const char* suffix;
};
constexpr std::array<CoreAppFiles, 2> kCoreAppFiles = {{
    {"data/teq_260.teq", "TEQ Files (*.teq *.TEQ)", "teq"},
    {"data/demo043.orv", "ORV Files (*.orv *.ORV)", "orv"},
}};

// Save as offers both kinds of project file, either case of the extension.
constexpr const char* kCoreSaveAsFilter = "ORV Files (*.orv *.ORV);;TEQ Files (*.teq *.TEQ)";
constexpr const char* kCoreSaveAsSuffix = "orv";

bool CoreHasNavigator(int listType)
{
    return std::find(kCoreNavListTypes.begin(), kCoreNavListTypes.end(), listType) != kCoreNavListTypes.end();
}

// The file can be opened for reading.
bool CoreFileReadable(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

} // namespace

CFrameCore::CFrameCore(CFrameState& frame, IFrameWindow& window, CDlgRunner& dialogs, CFilePrompt& files)
    : m_frame(frame), m_window(window), m_dialogs(dialogs), m_files(files)
{
    m_startSel.OpenDb(GetProgramDir());
    m_frame.SetStartSel(&m_startSel);
}

CFrameCore::~CFrameCore()
{
    // The worker reads the project: it is stopped and joined before any of
    // it goes.
    if (m_prjMgr && m_prjMgr->Sim().IsSimRunning())
        m_prjMgr->Sim().EndApplication();
    m_curNav.reset();
    m_dropped.clear();
    m_prjMgr.reset();
    if (m_frame.GetStartSel() == &m_startSel)
        m_frame.SetStartSel(nullptr);
    m_startSel.CloseDb();
}

void CFrameCore::Start()
{
    m_prjMgr = std::make_unique<CPrjMgr>(m_frame, m_startSel);
    // A failed start has shown its messages; the frame stays without a
    // project, and what needs the bundle is greyed.
    if (m_prjMgr->Setup().Init() != StepResult::Done || !IsBundleReady())
        return;
    // The views hold nothing of a project before the start showed one.
    m_prjMgr->SetBeforeProjectGoes([this] { LetGoOfProject(); });
    // "Ja" to saving a project without a file runs "Speichern unter".
    m_prjMgr->Loader().SetSaveUnnamed([this] { return SaveUnderChosenName(); });
    SetListType(2, 0);
}

bool CFrameCore::IsBundleReady() const
{
    return m_prjMgr && m_prjMgr->IsBuilt();
}

bool CFrameCore::Close()
{
    FlushDisplay();
    // Yes saves and No gives the edits up; "Abbrechen", or a save that
    // failed, keeps the program with the project as it was. The source
    // editor asks first; once the project's own source is saved from it,
    // the project in memory was given up for it (asked where it had
    // changed), and nothing of it is offered for saving. An appended file
    // replaces nothing: the project's own question still comes.
    const bool appended = m_frame.IsSrcEditAppended();
    const SourceEditEnd source = EndSourceEdit([this] { return MayReplaceProject(); });
    if (source == SourceEditEnd::Stay)
        return false;
    const bool projectTaken = source == SourceEditEnd::Saved && !appended;
    if (!projectTaken && IsBundleReady() && !m_prjMgr->Loader().AskSaveBeforeClose())
        return false;
    // Closing ends the simulation without its closing line.
    m_simPolling = false;
    m_window.SetSimPolling(false);
    if (m_prjMgr)
        m_prjMgr->Setup().SaveCfg();
    m_frame.UnloadFon();
    m_startSel.CloseDb();
    return true;
}

void CFrameCore::FlushDisplay()
{
    if (m_viewDc != nullptr)
        m_viewDc->SavTxtRows();
}

void CFrameCore::DropCurNav()
{
    if (m_curNav)
        m_dropped.push_back(std::move(m_curNav));
}

void CFrameCore::FreeDropped()
{
    m_dropped.clear();
}

void CFrameCore::SetListType(int listType, int startIdx)
{
    // The typed rows belong to the text of the navigator being replaced.
    FlushDisplay();
    m_listType = listType;
    DropCurNav();
    if (CoreHasNavigator(listType) && m_navFactory)
        m_curNav = m_navFactory(listType, *this);
    if (m_curNav)
        m_curNav->SetActive(startIdx, false);
    m_window.RepaintDisplay();
}

void CFrameCore::LetGoOfProject()
{
    if (m_projectLetGo)
        return;
    m_projectLetGo = true;
    if (m_viewDc != nullptr)
        m_viewDc->Unload();
    // The navigator that may be running the command stays alive until it
    // returned, but leaves the frame.
    DropCurNav();
    if (m_viewLst != nullptr)
        m_viewLst->ForgetProject();
    if (m_viewTree != nullptr)
        m_viewTree->ForgetProject();
    m_window.RepaintDisplay();
}

void CFrameCore::ResetViews()
{
    // The rows' text went with the project.
    if (m_viewDc != nullptr)
        m_viewDc->Unload();
    m_projectLetGo = false;
    SetListType(0, -1);
    m_window.RepaintDisplay();
    LogLine(kLogInfo, "Projekt wurde entladen: %s", ShownPath(m_frame.GetPrjPath()).c_str());
    LogLine(kLogInfo, "Es ist kein Projekt geladen");
    if (m_viewLst != nullptr)
        for (int mode : kCoreDeactivateOrder)
            m_viewLst->DeactivateProvider(mode);
    m_frame.SetPrjPath("");
    if (m_viewTree != nullptr)
        m_viewTree->BuildTree();
}

void CFrameCore::RefreshAfterLoad()
{
    RefreshViews(true);
}

void CFrameCore::RefreshViews(bool announceLoad)
{
    // The rows' text went with the previous project.
    if (m_viewDc != nullptr)
        m_viewDc->Unload();
    DropCurNav();
    m_projectLetGo = false;
    if ((m_frame.GetStateFlags() & CFrameState::kStateProjectLoaded) == 0) {
        // A failed read-back emptied the project: no list and no display
        // may go on showing what it held.
        m_window.RepaintDisplay();
        if (m_viewLst != nullptr)
            for (int mode : kCoreDeactivateOrder)
                m_viewLst->DeactivateProvider(mode);
        if (m_viewTree != nullptr)
            m_viewTree->BuildTree();
        return;
    }
    // The root shows the project's own file name; the open dialog's last
    // title is stale after a read-back.
    if (m_viewTree != nullptr)
        m_viewTree->RebuildTree(std::filesystem::path(m_frame.GetPrjPath()).filename().string());
    OpenOpTexts();
    if (m_viewLst != nullptr) {
        m_viewLst->SetListMode(IViewLst::kModeVars);
        m_viewLst->SetVarProvider(0);
        m_viewLst->ActivateProvider(IViewLst::kModeVars);
    }
    if (announceLoad)
        LogLineId(kLogInfo, msg::kProjektWurdeGeladen, ShownPath(m_frame.GetPrjPath()));
}

void CFrameCore::OpenOpTexts()
{
    SetListType(2, 0);
    if (m_viewDc != nullptr)
        m_viewDc->RedrawParts(kCoreRedrawOpTexts);
}

FileAsk ProjectFileAsk(int appRow, const std::string& lastFilePath, const std::string& programDir)
{
    FileAsk ask;
    std::string sample;
    if (appRow >= 0 && static_cast<size_t>(appRow) < kCoreAppFiles.size()) {
        const CoreAppFiles& files = kCoreAppFiles[static_cast<size_t>(appRow)];
        sample = files.sample;
        ask.filter = files.filter;
        ask.defSuffix = files.suffix;
    }
    ask.initial = lastFilePath.empty() ? programDir + sample : lastFilePath;
    return ask;
}

std::string CFrameCore::ChooseProjectFile()
{
    const FileAsk ask = ProjectFileAsk(m_startSel.GetAppIdx(), m_lastFilePath, GetProgramDir());
    std::string path;
    do {
        path = m_files.OpenFile(ask);
        if (path.empty())
            return {};
    } while (!CoreFileReadable(path));
    m_lastFilePath = path;
    m_lastFileTitle = std::filesystem::path(path).filename().string();
    return path;
}

FrameSnapshot CFrameCore::Snapshot() const
{
    FrameSnapshot s;
    s.hasPrjPath = !m_frame.GetPrjPath().empty();
    s.sourceEdit = m_frame.IsSourceEditMode();
    s.editorHoldsFile = !m_frame.GetSrcEditPath().empty();
    s.simDrvBound = m_prjMgr && m_prjMgr->Workspace().IsSimDrvBound();
    s.simRunning = m_prjMgr && m_prjMgr->Sim().IsSimRunning();
    s.devId = m_startSel.GetDevId();
    s.kind = m_startSel.Dev().Kind();
    s.spsId = m_startSel.GetSpsId();
    s.txtHst = m_startSel.Dev().Offers(TxtKind::Hst);
    s.txtRcp = m_startSel.Dev().Offers(TxtKind::Rcp);
    s.bundleReady = IsBundleReady();
    s.hasListView = m_viewLst != nullptr;
    s.listStyle = m_viewLst != nullptr ? m_viewLst->GetStyle() : 0;
    s.printableView = m_viewPrint != nullptr && m_viewPrint->CanPrint();
    for (size_t i = 0; i < kDlgIdCount; ++i)
        s.dialogs.set(i, m_dialogs.IsAvailable(static_cast<DlgId>(i)));
    return s;
}

CommandState CFrameCore::StateOf(uint32_t id) const
{
    return CommandStateOf(id, Snapshot());
}

bool CFrameCore::Execute(uint32_t id)
{
    const CommandRow* row = FindCommandRow(id);
    if (row == nullptr || !EvalCommand(*row, Snapshot()).enabled)
        return false;
    (this->*row->handler)(row->arg);
    // A step that let go of the project and did not show what it left
    // shows it now, before anything paints the views again.
    if (m_projectLetGo)
        RefreshViews(false);
    // A navigator replaced during the command may have been the caller.
    FreeDropped();
    return true;
}

void CFrameCore::OnTextList(int listType)
{
    if (m_viewLst != nullptr)
        m_viewLst->SetListMode(IViewLst::kModeTexts);
    SetListType(listType, 0);
    if (m_viewLst != nullptr)
        m_viewLst->ActivateProvider(IViewLst::kModeTexts);
}

void CFrameCore::OnVarList(int kind)
{
    if (m_viewLst == nullptr)
        return;
    m_viewLst->SetListMode(IViewLst::kModeVars);
    m_viewLst->SetVarProvider(kind);
    m_viewLst->ActivateProvider(IViewLst::kModeVars);
}

void CFrameCore::OnListMode(int mode)
{
    if (m_viewLst == nullptr)
        return;
    m_viewLst->SetListMode(mode);
    m_viewLst->ActivateProvider(mode);
}

void CFrameCore::OnMenus(int)
{
    if (m_viewTree != nullptr)
        m_viewTree->MnuSelectedFirst();
}

void CFrameCore::OnDialog(int dlg)
{
    m_dialogs.Run(static_cast<DlgId>(dlg));
}

void CFrameCore::OnSearch(int mode)
{
    m_dialogs.RunSearch(mode);
}

void CFrameCore::OnLanguage(int)
{
    // The dialog applies a language on the click, menus included; French
    // leaves the menus as they are, so OK must not rebuild them.
    m_dialogs.Run(DlgId::Lang);
}

void CFrameCore::OnFirmware(int)
{
    m_prjMgr->Setup().LogFirmware();
}

void CFrameCore::OnTestMode(int)
{
    // Shows the binding as its check mark and changes nothing.
}

void CFrameCore::OnFifoHint(int)
{
    // Under its own key, so switching it off leaves the transfer's notice on.
    GetUiServices().ShowHint(kCoreFifoHintKey, msg::kWarnungFIFOMussAusgeschaltenSein, kCoreFifoHintHelp);
}

void CFrameCore::OnListStyle(int style)
{
    if (m_viewLst != nullptr)
        m_viewLst->SetStyle(style);
}

bool CFrameCore::StartSelUnset()
{
    if (m_startSel.IsValid())
        return false;
    FatalStartSelNotSet();
    m_window.RequestClose();
    return true;
}

bool CFrameCore::SaveQuestionPassed()
{
    // The typed rows belong to what the question offers to save.
    FlushDisplay();
    return !IsBundleReady() || m_prjMgr->Loader().AskSaveChanges() != CPrjLoad::SaveAnswer::Declined;
}

bool CFrameCore::LeaveSourceEdit()
{
    // The path SaveSrcEdit writes, taken before the mode is left.
    const std::string path = m_frame.GetSrcEditPath().empty() ? m_frame.GetPrjPath() : m_frame.GetSrcEditPath();
    const bool appended = m_frame.IsSrcEditAppended();
    switch (EndSourceEdit([this] { return MayReplaceProject(); })) {
    case SourceEditEnd::Stay:
        return false;
    case SourceEditEnd::Left:
        return true;
    case SourceEditEnd::Saved:
        break;
    }
    if (IsBundleReady())
        TakeEditedSource(path, appended);
    // A syntax error the user chose to edit opened the editor again.
    return !m_frame.IsSourceEditMode();
}

bool CFrameCore::MayReplaceProject()
{
    // An appended file goes into the project and replaces nothing.
    if (m_frame.IsSrcEditAppended())
        return true;
    // The typed rows are a change in memory as any other.
    FlushDisplay();
    if (!IsBundleReady() || !m_prjMgr->Loader().HoldsUnsavedChanges())
        return true;
    return AskQuestion(fixedmsg::kAskGiveUpMemoryChanges, 0);
}

void CFrameCore::TakeEditedSource(const std::string& path, bool appended)
{
    if (appended) {
        // The project stays; the file that failed to go into it goes in now.
        if (m_prjMgr->Loader().AppendPrj(path) != CPrjLoad::AppendEnd::Refused)
            RefreshViews(false);
        return;
    }
    m_prjMgr->Loader().NewPrj(false);
    const CPrjLoad::LoadOutcome outcome = m_prjMgr->Loader().LoadPrj(path, CPrjLoad::LoadMode::Reload);
    if (!outcome.loaded && !outcome.unchanged)
        m_frame.SetStateFlags(m_frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
    m_window.UpdateTitle();
    RefreshAfterLoad();
}

void CFrameCore::OnNew(int)
{
    if (StartSelUnset() || !LeaveSourceEdit() || !SaveQuestionPassed())
        return;
    if (IsBundleReady())
        m_prjMgr->Loader().NewPrj(true);
    DropCurNav();
    m_dialogs.Run(DlgId::StartSel);
    ResetViews();
}

void CFrameCore::OnStartSel(int)
{
    if (StartSelUnset() || !LeaveSourceEdit() || !SaveQuestionPassed())
        return;
    // Escape keeps the project and its views.
    if (m_dialogs.Run(DlgId::StartSel))
        ResetViews();
}

void CFrameCore::OnOpen(int)
{
    const std::string path = ChooseProjectFile();
    if (path.empty())
        return;
    if (m_startSel.GetAppIdx() == 0) {
        LogLine(kLogErrors, "TEQ Project Datei laden - noch nicht implementiert");
        return;
    }
    if (!LeaveSourceEdit())
        return;
    FlushDisplay();
    const CPrjLoad::LoadOutcome outcome = m_prjMgr->Loader().LoadPrj(path);
    if (outcome.loaded) {
        m_window.UpdateTitle();
        RefreshAfterLoad();
    } else if (outcome.unchanged) {
        m_window.UpdateTitle();
    } else {
        // The project in memory is no longer the old file's: a save must
        // not write it over that file.
        m_frame.SetStateFlags(m_frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
        ResetViews();
        m_window.UpdateTitle();
    }
}

void CFrameCore::OnAppend(int)
{
    const std::string path = ChooseProjectFile();
    if (path.empty() || !LeaveSourceEdit())
        return;
    FlushDisplay();
    // The tree's items point into the menus the append replaced, also
    // when a failed append read the project back from its safety copy.
    if (m_prjMgr->Loader().AppendPrj(path) != CPrjLoad::AppendEnd::Refused)
        RefreshViews(false);
}

void CFrameCore::OnSave(int)
{
    if (!m_frame.IsSourceEditMode()) {
        FlushDisplay();
        m_prjMgr->Loader().SavePrj();
        return;
    }
    // The file just written is the project now, whatever the frame's path
    // said before (a failed open cleared it), or goes into it when it was
    // appended. Replacing the project gives up what changed in memory
    // meanwhile, so that is asked before anything is written.
    const std::string path = m_frame.GetSrcEditPath();
    const bool appended = m_frame.IsSrcEditAppended();
    if (!MayReplaceProject() || !SaveSrcEdit())
        return;
    TakeEditedSource(path, appended);
}

void CFrameCore::OnSaveAs(int)
{
    // The typed text is saved and taken, or given up, first: the new file
    // holds the project as loaded then.
    if (!LeaveSourceEdit())
        return;
    FlushDisplay();
    SaveUnderChosenName();
}

bool CFrameCore::SaveUnderChosenName()
{
    FileAsk ask;
    ask.initial = m_frame.GetPrjPath();
    ask.filter = kCoreSaveAsFilter;
    ask.defSuffix = kCoreSaveAsSuffix;
    const std::string given = m_files.SaveFile(ask);
    if (given.empty())
        return false;
    // The frame names the new file only once it holds the project: a failed
    // or refused save leaves the title, the tree and the path on the old
    // file, and a plain save writes there.
    const CPrjLoad::NamedSave save = m_prjMgr->Loader().SavePrjUnderName(given);
    const std::string& path = save.source;
    if (save.end == CPrjLoad::NamedSave::End::Failed) {
        const int error = m_prjMgr->Loader().LastSaveError();
        LogLine(kLogErrors, "Projekt wurde nicht gespeichert: %s (%s)", ShownPath(path).c_str(),
                error != 0 ? std::strerror(error) : "Schreibfehler");
    }
    if (save.end != CPrjLoad::NamedSave::End::Saved)
        return false;
    // The project now has its file: the title and the tree name it and the
    // exit remembers it.
    m_frame.SetPrjPath(path);
    m_frame.SetStateFlags(m_frame.GetStateFlags() | CFrameState::kStateProjectLoaded);
    if (m_viewTree != nullptr)
        m_viewTree->RebuildTree(std::filesystem::path(path).filename().string());
    m_window.UpdateTitle();
    return true;
}

void CFrameCore::OnPrjSource(int)
{
    // Shown anew from the file: typed text is saved or given up first.
    if (!LeaveSourceEdit())
        return;
    if (m_frame.GetPrjPath().empty()) {
        ShowMessageText(fixedmsg::kNoSourceChosen);
        return;
    }
    // The editor shows the file, not the changes in memory.
    if (!SaveQuestionPassed())
        return;
    LoadSrcEdit(1, 1);
}

void CFrameCore::OnCompile(int)
{
    // The typed text is saved and taken, or given up, first: the compile
    // goes on with the project as loaded then.
    if (!LeaveSourceEdit())
        return;
    if (m_frame.GetPrjPath().empty()) {
        ShowMessageText(fixedmsg::kCompileNeedsProject);
        return;
    }
    FlushDisplay();
    if (m_prjMgr->Compiler().Compile())
        LogLine(kLogErrors, "Projekt wurde compiliert: %s", ShownPath(m_frame.GetPrjPath()).c_str());
    m_window.UpdateTitle();
}

void CFrameCore::OnTransmit(int)
{
    // As the compile: the image sent is made from the project as loaded.
    if (!LeaveSourceEdit())
        return;
    if (m_frame.GetPrjPath().empty()) {
        ShowMessageText(fixedmsg::kTransmitNeedsProject);
        return;
    }
    FlushDisplay();
    // The transfer shows its own messages; the frame only redraws.
    static_cast<void>(m_prjMgr->Link().Transmit());
    m_window.UpdateTitle();
}

void CFrameCore::OnReceive(int)
{
    if (!LeaveSourceEdit())
        return;
    FlushDisplay();
    // The read-back shows its own messages as well.
    static_cast<void>(m_prjMgr->Link().Receive());
    m_window.UpdateTitle();
    // A read-back the user declined changed nothing; a failed one read the
    // project back from its safety copy. The workspace has said what was
    // read and written: the views announce no load of a file.
    if (m_prjMgr->Link().ReceiveRebuilt())
        RefreshViews(false);
}

void CFrameCore::OnSimulation(int)
{
    if (!m_prjMgr->Workspace().IsSimDrvBound() && m_startSel.Dev().Kind() != PanelKind::Plus) {
        ShowMessageText(fixedmsg::kBindSimDriverFirst);
        return;
    }
    if (!m_prjMgr->Sim().IsSimRunning() && m_viewTree != nullptr)
        m_viewTree->ShowTransferArea();
    m_prjMgr->Sim().ToggleSimulation();
    if (!m_prjMgr->Sim().IsSimRunning()) {
        if (m_simPolling)
            EndSimPolling();
        return;
    }
    LogLine(kLogInfo, "Simulationsmodus wurde gestartet");
    m_simPolling = true;
    m_window.SetSimPolling(true);
}

void CFrameCore::OnPrint(int job)
{
    m_window.Print(job);
}

bool CFrameCore::PollSimStep()
{
    const bool running = m_simSource.poll ? m_simSource.poll() : m_prjMgr->Sim().PollSimulation();
    if (!running) {
        EndSimPolling();
        return false;
    }
    CSpsPar* spsPar = m_prjMgr ? m_prjMgr->GetSpsPar() : nullptr;
    if (spsPar == nullptr)
        return true;
    CDrvParColl& items = spsPar->GetItems();
    // The count is read anew after every item: a refreshed row may change
    // the list.
    for (int i = 0; i < items.GetCount(); ++i) {
        CDrvParItem* item = items.ItemAt(i);
        const uint16_t value =
            m_simSource.word ? m_simSource.word(item->GetNumber()) : m_prjMgr->Sim().GetSimWord(item->GetNumber());
        if (value == item->GetValue())
            continue;
        item->SetValue(value);
        if (m_viewLst != nullptr)
            m_viewLst->RefreshRow(IViewLst::kModePlcArea, i);
    }
    return true;
}

void CFrameCore::EndSimPolling()
{
    m_simPolling = false;
    m_window.SetSimPolling(false);
    LogLine(kLogInfo, "Simulationsmodus wurde beendet");
}

} // namespace orv
