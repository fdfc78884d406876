// Builds, registers and deletes the kept dialogs in their fixed order.
#include "dialogs/KeptDialogs.h"

#include "dialogs/DlgAdrRef.h"
#include "dialogs/DlgCharEdit.h"
#include "dialogs/DlgCharSel.h"
#include "dialogs/DlgRecordSel.h"
#include "dialogs/DlgSearch.h"
#include "dialogs/DlgSpsDef.h"
#include "dialogs/DlgStartSel.h"
#include "dialogs/DlgVar.h"
#include "dialogs/ProjectDialogs.h"
#include "dialogs/SkActionDialog.h"
#include "dialogs/SmallDialogs.h"
#include "image/codec/DosStamp.h"
#include "model/core/FrameState.h"
#include "model/project/DrvParItem.h"
#include "model/project/Mnu.h"
#include "model/project/PrjData.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/startsel/StartSel.h"

#include <QApplication>

namespace orv {

namespace {

// The driver configuration of the project the frame holds at the moment.
std::function<CDrvCfg*()> FrameDriver(CFrameCore& core)
{
    // Captures the core by reference and asks it for the project manager at every call, not once,
    // so the function stays valid across project changes; it yields null while the core has no
    // manager. The core must outlive every dialog that keeps the function.
    return [&core]() -> CDrvCfg* { return core.GetPrjMgr() != nullptr ? core.GetPrjMgr()->GetDrvCfg() : nullptr; };
}

// Null when the core has no project manager; otherwise whatever the manager returns, which the
// callers still test for null.
CPrjData* CoreProject(CFrameCore& core)
{
    return core.GetPrjMgr() != nullptr ? core.GetPrjMgr()->GetPrjData() : nullptr;
}

// Both functions read the core at each call, the project through CoreProject and the device kind
// from the current start selection, so a dialog built from this source never holds a project
// pointer that a later open replaced.
KeptDialogSource SourceOf(CFrameCore& core)
{
    return {[&core] { return CoreProject(core); }, [&core] { return core.GetStartSel().Dev().Kind(); }};
}

// The editor reads the family, the font and the project when it is used,
// since a new selection or a new project replaces them.
CharEditSource CharEditSourceOf(CFrameCore& core)
{
    CharEditSource source;
    source.project = [&core] { return CoreProject(core); };
    // While the start selection is not valid the editor gets family 1 instead of a value from the
    // selection.
    source.family = [&core] { return core.GetStartSel().IsValid() ? core.GetStartSel().GetFontFamily() : 1; };
    source.font = [&core](int family) { return core.Frame().GetFon(family); };
    // False without a project manager; otherwise the project setup decides.
    source.writeFont = [&core] { return core.GetPrjMgr() != nullptr && core.GetPrjMgr()->Setup().WriteFontFile(); };
    return source;
}

} // namespace

// Each slot's dialog is built with only what it reads; the sources above defer every lookup to the
// moment of use. A slot without a case, including any per-run id, yields null, and Get then
// records that slot as made and never asks again.
std::unique_ptr<QDialog> MakeKeptDialog(DlgId slot, CFrameCore& core)
{
    switch (slot) {
    case DlgId::RecordSel:
        return std::make_unique<CDlgRecordSel>();
    case DlgId::PrjOpt:
        return std::make_unique<CDlgPrjOpt>(SourceOf(core));
    case DlgId::DrvPar:
        return std::make_unique<CDlgDrvPar>();
    case DlgId::Descr:
        return std::make_unique<CDlgDescr>(SourceOf(core));
    case DlgId::PrgOpt:
        return std::make_unique<CDlgPrgOpt>();
    case DlgId::Rename:
        return std::make_unique<CDlgRename>();
    case DlgId::AdrRef:
        // The address-reference and character-selection dialogs also get the core's runner, so
        // they can open further dialogs of their own.
        return std::make_unique<CDlgAdrRef>(core.GetDlgRunner(), FrameDriver(core));
    case DlgId::SpsDef:
        return std::make_unique<CDlgSpsDef>(FrameDriver(core));
    case DlgId::CharSel:
        return std::make_unique<CDlgCharSel>(core.GetDlgRunner(), [&core] { return core.Frame().GetScreenFon(); });
    case DlgId::CharEdit:
        return std::make_unique<CDlgCharEdit>(CharEditSourceOf(core));
    case DlgId::MemPartition:
        return std::make_unique<CDlgMemPartition>(SourceOf(core));
    case DlgId::PrnPar:
        return std::make_unique<CDlgPrnPar>(SourceOf(core));
    case DlgId::Times:
        // The word caption is read from the start selection when the dialog asks, not when it is
        // built.
        return std::make_unique<CDlgTimes>(SourceOf(core), SystemLocalClock(),
                                           [&core] { return core.GetStartSel().Dw().wordCaption; });
    case DlgId::TimeSw:
        return std::make_unique<CDlgTimeSw>();
    default:
        return nullptr;
    }
}

// Get runs in the body, after every member including m_made is initialized, so the record dialog
// is made through the same lazy path as any later call. When the factory gives null, or a dialog
// that does not implement IRecordChooser, no chooser is registered.
CKeptDialogs::CKeptDialogs(KeptDialogFactory factory, CFrameCore& core) : m_factory(std::move(factory)), m_core(core)
{
    if (auto* chooser = dynamic_cast<IRecordChooser*>(Get(DlgId::RecordSel)))
        m_chooser.emplace(*chooser);
}

CKeptDialogs::~CKeptDialogs()
{
    // The link must not reach the record dialog while it goes.
    m_chooser.reset();
    // Resetting each element fixes deletion to index order; left to the array's own destructor,
    // the elements would go in reverse order.
    for (auto& dialog : m_dialogs)
        dialog.reset();
}

QDialog* CKeptDialogs::Get(DlgId slot) const
{
    // An id at or past kKeptDlgCount has no slot here and gets null without reaching the factory.
    const size_t i = DlgIndex(slot);
    if (i >= m_dialogs.size())
        return nullptr;
    // Once, even when the factory has no dialog for the slot.
    if (!m_made[i] && m_factory) {
        // The flag is set before the factory runs and stays set when it returns null, so a missing
        // dialog is not retried and a Get for the same slot during construction returns null
        // instead of recursing. With an empty factory nothing is made and the flag stays false.
        m_made[i] = true;
        m_dialogs[i] = m_factory(slot, m_core);
    }
    return m_dialogs[i].get();
}

namespace {

// The one place a dialog runs modally; true when the user confirmed it.
bool RunModal(QDialog& dialog)
{
    // exec blocks in a local event loop until the dialog closes; any result other than Accepted
    // counts as not confirmed.
    return dialog.exec() == QDialog::Accepted;
}

// Makes a dialog for one run and runs it; what read takes from it after OK,
// an empty answer after Cancel.
template <class Dialog, class Read, class... Args>
auto RunModalRead(Read read, Args&&... args)
{
    // The dialog lives on this stack frame only; read runs after OK while it still exists. After
    // Cancel the answer is a value-initialized Answer, an empty optional or false for the readers
    // used here.
    Dialog dialog(std::forward<Args>(args)...);
    using Answer = decltype(read(dialog));
    return RunModal(dialog) ? read(dialog) : Answer{};
}

// The caller learns only whether the user confirmed.
template <class Dialog, class... Args>
bool RunModalNew(Args&&... args)
{
    Dialog dialog(std::forward<Args>(args)...);
    return RunModal(dialog);
}

} // namespace

// A table entry out of range or not offered is never available. For Search only the provider
// function must be set; the core is not checked. A needs value outside the switch falls through to
// false.
bool CQtDlgRunner::IsAvailable(DlgId id) const
{
    const size_t i = DlgIndex(id);
    if (i >= kDlgTable.size() || !kDlgTable[i].offered)
        return false;
    switch (kDlgTable[i].needs) {
    case DlgNeeds::Frame:
        return Core() != nullptr;
    case DlgNeeds::Project:
        return Project() != nullptr;
    case DlgNeeds::PrjMgr:
        return Core() != nullptr && Core()->GetPrjMgr() != nullptr;
    case DlgNeeds::Search:
        return static_cast<bool>(m_search);
    }
    return false;
}

template <class Dialog>
Dialog* CQtDlgRunner::Kept(DlgId id) const
{
    // Availability is checked first, so a dialog whose needs are unmet is never built; the cast
    // gives null when the slot's dialog is not the requested type.
    return IsAvailable(id) && m_kept != nullptr ? dynamic_cast<Dialog*>(m_kept->Get(id)) : nullptr;
}

bool CQtDlgRunner::Run(DlgId id)
{
    if (!IsAvailable(id))
        return false;
    // Kept dialogs run through the kept table; each other id is built here per run.
    if (kDlgTable[DlgIndex(id)].life == DlgLife::Kept) {
        QDialog* dialog = Kept<QDialog>(id);
        return dialog != nullptr && RunModal(*dialog);
    }
    // The dialogs made per run without a thing handed in; each needs the core.
    CFrameCore& core = *Core();
    switch (id) {
    case DlgId::StartSel: {
        // The selection the start-selection dialog edits lives in the core.
        DlgStartSel dialog(core.GetStartSel(), QApplication::activeWindow());
        return dialog.Run();
    }
    case DlgId::Lang:
        return RunModalNew<CDlgLang>(core.Frame(), &core.Window(), core.GetViewTree());
    case DlgId::Ports: {
        // Without a project manager the dialog gets null; the optional keeps the ports wrapper
        // alive on this frame for the whole run.
        std::optional<CPrjMgrPorts> ports;
        if (core.GetPrjMgr() != nullptr)
            ports.emplace(*core.GetPrjMgr());
        return RunModalNew<CDlgComPorts>(ports ? &*ports : nullptr);
    }
    default:
        return false;
    }
}

CPrjData* CQtDlgRunner::Project() const
{
    return Core() != nullptr ? CoreProject(*Core()) : nullptr;
}

// Unavailable and cancelled both give nullopt, so the caller cannot tell them apart.
std::optional<CDlgRunner::RenumberNums> CQtDlgRunner::RunRenumber(int mode, std::optional<RenumberNums> start)
{
    if (!IsAvailable(DlgId::Renumber))
        return std::nullopt;
    return RunModalRead<CDlgRenumber>([](CDlgRenumber& d) { return d.Result(); }, mode, start);
}

bool CQtDlgRunner::RunMsgOptions(CMsgTxt& text)
{
    // The && short-circuits, so Core is dereferenced only after IsAvailable returned true.
    return IsAvailable(DlgId::MsgOpt) && RunModalNew<CDlgMsgOpt>(text, Project(), Core()->GetStartSel().Dev().Kind());
}

bool CQtDlgRunner::RunHlpOptions(CPrjNumEntry&)
{
    return IsAvailable(DlgId::HlpOpt) && RunModalNew<CDlgHlpOpt>();
}

bool CQtDlgRunner::RunRcpData(CPrjRcpTxt& text)
{
    return IsAvailable(DlgId::RcpData) && RunModalNew<CDlgRcpData>(text.GetValList(), Project());
}

bool CQtDlgRunner::RunSkAction(int index)
{
    CPrjData* prj = IsAvailable(DlgId::SkAction) ? Project() : nullptr;
    const CPrjSkActList* acts = prj != nullptr ? prj->GetSkActList() : nullptr;
    // An index outside [0, count) leaves act null, and nothing runs.
    CPrjSkAct* act = acts != nullptr && index >= 0 && index < acts->GetCount() ? acts->ItemAt(index) : nullptr;
    return act != nullptr && RunModalNew<CDlgSkAction>(*act, prj);
}

bool CQtDlgRunner::RunSoftkeys(int index)
{
    CPrjData* prj = IsAvailable(DlgId::Softkeys) ? Project() : nullptr;
    const CPrjSkTxtList* texts = prj != nullptr ? prj->GetSkTxtList() : nullptr;
    CPrjSkTxt* text = texts != nullptr && index >= 0 && index < texts->GetCount() ? texts->SkTxtAt(index) : nullptr;
    return text != nullptr &&
           RunModalNew<CDlgSoftkeys>(*text, *prj->GetSkActList(), Core()->GetStartSel().Dev().softkeyCount, prj);
}

std::optional<uint16_t> CQtDlgRunner::RunValue(const CDrvParItem& item)
{
    if (!IsAvailable(DlgId::Value))
        return std::nullopt;
    // The dialog starts from the item's current value and its format; nullopt after Cancel.
    return RunModalRead<CDlgValue>([](CDlgValue& d) { return d.Value(); }, item.GetValue(), item.GetSimFmt());
}

bool CQtDlgRunner::HasEditDlg(EditDlg dlg) const
{
    return IsAvailable(IdOf(dlg));
}

std::optional<CDlgRunner::RenameResult> CQtDlgRunner::RunRename(uint16_t number, std::string_view name)
{
    auto* dialog = Kept<CDlgRename>(DlgId::Rename);
    if (dialog == nullptr)
        return std::nullopt;
    // The same instance serves every rename, so the object is set anew before each run; the name
    // is copied into a std::string for the dialog.
    dialog->SetObject(number, std::string(name));
    return RunModal(*dialog) ? dialog->Result() : std::nullopt;
}

bool CQtDlgRunner::RunSearch(int mode)
{
    // The provider is called only while Search is available; it may still return null.
    CDlgSearch* search = IsAvailable(DlgId::Search) ? m_search() : nullptr;
    if (search == nullptr)
        return false;
    search->SetMode(mode);
    return RunModal(*search);
}

bool CQtDlgRunner::RunSpsDef(const CDrvTabEntry5* entry)
{
    auto* dialog = Kept<CDlgSpsDef>(DlgId::SpsDef);
    if (dialog == nullptr)
        return false;
    // The kept dialog holds the entry of its previous run until this call replaces it.
    dialog->SetCurEntry(entry);
    return RunModal(*dialog);
}

bool CQtDlgRunner::RunVar(const CPrjVar& var, int mode)
{
    if (!IsAvailable(DlgId::Var))
        return false;
    CFrameCore& core = *Core();
    CDlgVar dialog;
    dialog.SetVar(&var, mode);
    // The dialog is opened with the project bundle, the word caption, the view's drawing context
    // and this runner.
    dialog.Open(&core.GetPrjMgr()->Bundle(), core.GetStartSel().Dw().wordCaption, core.GetViewDc(), this);
    return RunModal(dialog);
}

bool CQtDlgRunner::RunCharEdit(uint16_t code)
{
    auto* dialog = Kept<CDlgCharEdit>(DlgId::CharEdit);
    if (dialog == nullptr)
        return false;
    dialog->SetChar(code);
    return RunModal(*dialog);
}

bool CQtDlgRunner::RunCharSel(std::function<void(uint16_t code)> receiver)
{
    auto* dialog = Kept<CDlgCharSel>(DlgId::CharSel);
    if (dialog == nullptr)
        return false;
    // The ranges are refreshed from the start selection before every run.
    dialog->SetRanges(Core()->GetStartSel().Ranges());
    dialog->SetReceiver(std::move(receiver));
    // The run's result is dropped; characters reach the caller through the receiver while the
    // table is open.
    RunModal(*dialog);
    // The receiver may belong to a dialog that closes after this run.
    dialog->SetReceiver({});
    return true;
}

bool CQtDlgRunner::RunMnuNode(CPrjMnu& menu, CPrjMnuNode& node)
{
    if (!IsAvailable(DlgId::MnuNode))
        return false;
    // The dialog marks the project itself; the caller only shows a change.
    return RunModalRead<CDlgMnuNode>([](CDlgMnuNode& d) { return d.Changed(); }, Project(), menu, node);
}

bool CQtDlgRunner::RunMnuOpt(CPrjMnu& menu)
{
    if (!IsAvailable(DlgId::MnuOpt))
        return false;
    return RunModalRead<CDlgMnuOpt>([](CDlgMnuOpt& d) { return d.Changed(); }, Project(), &menu);
}

bool CQtDlgRunner::RunMsgTxtOpt()
{
    return IsAvailable(DlgId::MsgTxtOpt) && RunModalNew<CDlgMsgTxtOpt>();
}

bool CQtDlgRunner::RunRcpAdr()
{
    return IsAvailable(DlgId::RcpAdr) && RunModalNew<CDlgRcpAdr>(Project());
}

bool CQtDlgRunner::RunDrvVar(int index)
{
    // The driver function is built and called at once; no driver configuration means false without
    // a run.
    CDrvCfg* cfg = IsAvailable(DlgId::DrvVar) ? FrameDriver(*Core())() : nullptr;
    return cfg != nullptr && RunModalNew<CDlgDrvVar>(*cfg, index);
}

} // namespace orv
