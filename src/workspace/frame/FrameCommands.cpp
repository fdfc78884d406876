// The command table of the main frame: which handler each menu, key and tool
// bar command reaches, and when it is enabled and checked.
#include "workspace/frame/FrameCommands.h"

#include "model/project/PanelTable.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/seams/FrameWindow.h"

#include <algorithm>
#include <iterator>

namespace orv {

namespace {

// The spsId for which CmdAdrRefPlc enables the address-reference dialog.
constexpr int32_t kAdrRefPlc = 42;

// In source-edit mode a save writes the editor's file back.
bool CmdCanSave(const FrameSnapshot& s)
{
    // Outside source-edit mode a save needs a project path.
    return s.sourceEdit ? s.editorHoldsFile : s.hasPrjPath;
}
bool CmdSourceEdit(const FrameSnapshot& s)
{
    return s.sourceEdit;
}
bool CmdTxtHst(const FrameSnapshot& s)
{
    return s.txtHst;
}
bool CmdTxtRcp(const FrameSnapshot& s)
{
    return s.txtRcp;
}
// The selected panel's row; none for an id that names no panel.
const PanelRow* CmdPanel(const FrameSnapshot& s)
{
    // FindPanel takes a 16-bit id, so wider ids are filtered out first; otherwise 0x10001 would
    // find panel 1.
    return s.devId >= 0 && s.devId <= 0xFFFF ? FindPanel(static_cast<uint16_t>(s.devId)) : nullptr;
}
bool CmdTimeSwPanel(const FrameSnapshot& s)
{
    const PanelRow* row = CmdPanel(s);
    return row != nullptr && row->timeSwitches;
}
bool CmdNotMini(const FrameSnapshot& s)
{
    return s.kind != PanelKind::Mini;
}
bool CmdPrnPar(const FrameSnapshot& s)
{
    // A "mini" device keeps them open only where the panel drives a printer.
    const PanelRow* row = CmdPanel(s);
    return s.kind != PanelKind::Mini || (row != nullptr && row->printer);
}
bool CmdPlus(const FrameSnapshot& s)
{
    return s.kind == PanelKind::Plus;
}
bool CmdAdrRefPlc(const FrameSnapshot& s)
{
    return s.spsId == kAdrRefPlc;
}
bool CmdSimBound(const FrameSnapshot& s)
{
    return s.simDrvBound;
}
bool CmdSimAvailable(const FrameSnapshot& s)
{
    // A Plus panel offers simulation without a bound driver. Test mode has no enable test and is
    // only checked when a driver is bound.
    return s.simDrvBound || s.kind == PanelKind::Plus;
}
bool CmdSimRunning(const FrameSnapshot& s)
{
    return s.simRunning;
}
bool CmdPrintable(const FrameSnapshot& s)
{
    return s.printableView;
}
bool CmdListView(const FrameSnapshot& s)
{
    return s.hasListView;
}
// One checked test per style button: the button matching the list view's current style shows
// checked, and none does without a list view.
template <int Style>
bool CmdStyleIs(const FrameSnapshot& s)
{
    return s.hasListView && s.listStyle == Style;
}

// Each row holds the command id, the handler and its argument, a flag, an optional dialog, an
// enable test and a check test. Handlers such as OnPrint, OnTextList and OnDialog tell their
// commands apart by the argument. A null enable test adds no condition, and a null check test
// makes the command uncheckable. FindCommandRow stops at the first row with an id, so a later
// duplicate would never be reached.
const CommandRow kCommandRows[] = {
    // File
    {kCmdFileNew, &CFrameCore::OnNew, 0, false, {}, nullptr, nullptr},
    {kCmdFileOpen, &CFrameCore::OnOpen, 0, true, {}, nullptr, nullptr},
    {kCmdFileAppend, &CFrameCore::OnAppend, 0, true, {}, nullptr, nullptr},
    {kCmdFileSave, &CFrameCore::OnSave, 0, true, {}, CmdCanSave, nullptr},
    {kCmdFileSaveAs, &CFrameCore::OnSaveAs, 0, true, {}, nullptr, nullptr},
    {kCmdFilePrint, &CFrameCore::OnPrint, IFrameWindow::kPrint, false, {}, CmdPrintable, nullptr},
    {kCmdFilePreview, &CFrameCore::OnPrint, IFrameWindow::kPreview, false, {}, CmdPrintable, nullptr},
    {kCmdFilePrintSetup, &CFrameCore::OnPrint, IFrameWindow::kPrintSetup, false, {}, nullptr, nullptr},
    {kCmdStartSel, &CFrameCore::OnStartSel, 0, false, {DlgId::StartSel}, nullptr, nullptr},
    // Edit
    {kCmdFind, &CFrameCore::OnSearch, CDlgRunner::kSearchFind, false, {DlgId::Search}, CmdSourceEdit, nullptr},
    {kCmdReplace, &CFrameCore::OnSearch, CDlgRunner::kSearchReplace, false, {DlgId::Search}, CmdSourceEdit, nullptr},
    {kCmdExtVars, &CFrameCore::OnVarList, 0, true, {}, nullptr, nullptr},
    {kCmdIntVars, &CFrameCore::OnVarList, 1, true, {}, nullptr, nullptr},
    {kCmdDrvVars, &CFrameCore::OnVarList, 2, true, {}, nullptr, nullptr},
    // Texts
    {kCmdOpTexts, &CFrameCore::OnTextList, 2, true, {}, nullptr, nullptr},
    {kCmdMsgTexts, &CFrameCore::OnTextList, 3, true, {}, nullptr, nullptr},
    {kCmdHstTexts, &CFrameCore::OnTextList, 4, true, {}, CmdTxtHst, nullptr},
    {kCmdRcpTexts, &CFrameCore::OnTextList, 6, true, {}, CmdTxtRcp, nullptr},
    {kCmdHlpDftTexts, &CFrameCore::OnTextList, 11, true, {}, nullptr, nullptr},
    {kCmdHlpMnuTexts, &CFrameCore::OnTextList, 12, true, {}, nullptr, nullptr},
    {kCmdHlpNoteTexts, &CFrameCore::OnTextList, 13, true, {}, nullptr, nullptr},
    {kCmdHlpWarnTexts, &CFrameCore::OnTextList, 14, true, {}, nullptr, nullptr},
    {kCmdHlpFaultTexts, &CFrameCore::OnTextList, 15, true, {}, nullptr, nullptr},
    {kCmdHlpRcpTexts, &CFrameCore::OnTextList, 17, true, {}, nullptr, nullptr},
    {kCmdHlpOpTexts, &CFrameCore::OnTextList, 18, true, {}, nullptr, nullptr},
    {kCmdHlpHstTexts, &CFrameCore::OnTextList, 19, true, {}, nullptr, nullptr},
    {kCmdHlpRcpDialogs, &CFrameCore::OnTextList, 20, true, {}, nullptr, nullptr},
    {kCmdMenus, &CFrameCore::OnMenus, 0, true, {}, nullptr, nullptr},
    {kCmdSkTexts, &CFrameCore::OnListMode, IViewLst::kModeSkTexts, true, {}, nullptr, nullptr},
    {kCmdSkActions, &CFrameCore::OnListMode, IViewLst::kModeSkActions, true, {}, nullptr, nullptr},
    {kCmdTimeSwitches,
     &CFrameCore::OnDialog,
     static_cast<int>(DlgId::TimeSw),
     true,
     {DlgId::TimeSw},
     CmdTimeSwPanel,
     nullptr},
    {kCmdChars, &CFrameCore::OnListMode, IViewLst::kModeChars, true, {}, nullptr, nullptr},
    {kCmdPrjSource, &CFrameCore::OnPrjSource, 0, true, {}, nullptr, nullptr},
    // Transfer
    {kCmdCompile, &CFrameCore::OnCompile, 0, true, {}, nullptr, nullptr},
    {kCmdTransmit, &CFrameCore::OnTransmit, 0, true, {}, nullptr, nullptr},
    {kCmdReceive, &CFrameCore::OnReceive, 0, true, {}, nullptr, nullptr},
    {kCmdTestMode, &CFrameCore::OnTestMode, 0, false, {}, nullptr, CmdSimBound},
    {kCmdSimulation, &CFrameCore::OnSimulation, 0, true, {}, CmdSimAvailable, CmdSimRunning},
    // Project
    {kCmdPrjDescr, &CFrameCore::OnDialog, static_cast<int>(DlgId::Descr), true, {DlgId::Descr}, nullptr, nullptr},
    {kCmdPrjTimes, &CFrameCore::OnDialog, static_cast<int>(DlgId::Times), true, {DlgId::Times}, nullptr, nullptr},
    {kCmdPlcArea, &CFrameCore::OnListMode, IViewLst::kModePlcArea, true, {}, nullptr, nullptr},
    {kCmdAdrRefs, &CFrameCore::OnDialog, static_cast<int>(DlgId::AdrRef), true, {DlgId::AdrRef}, CmdAdrRefPlc, nullptr},
    {kCmdFirmware, &CFrameCore::OnFirmware, 0, true, {}, CmdNotMini, nullptr},
    {kCmdPrnParams, &CFrameCore::OnDialog, static_cast<int>(DlgId::PrnPar), true, {DlgId::PrnPar}, CmdPrnPar, nullptr},
    {kCmdMemPartition,
     &CFrameCore::OnDialog,
     static_cast<int>(DlgId::MemPartition),
     true,
     {DlgId::MemPartition},
     CmdPlus,
     nullptr},
    {kCmdPrjOptions, &CFrameCore::OnDialog, static_cast<int>(DlgId::PrjOpt), true, {DlgId::PrjOpt}, nullptr, nullptr},
    // Neither has a menu item or a key: the driver parameters' dialog only
    // points to where they are edited, and the notice is the link's own.
    {kCmdDrvParams, &CFrameCore::OnDialog, static_cast<int>(DlgId::DrvPar), true, {DlgId::DrvPar}, nullptr, nullptr},
    {kCmdFifoWarning, &CFrameCore::OnFifoHint, 0, false, {}, nullptr, nullptr},
    // Options
    {kCmdLanguage, &CFrameCore::OnLanguage, 0, false, {DlgId::Lang}, nullptr, nullptr},
    {kCmdPorts, &CFrameCore::OnDialog, static_cast<int>(DlgId::Ports), false, {DlgId::Ports}, nullptr, nullptr},
    {kCmdPrgOptions, &CFrameCore::OnDialog, static_cast<int>(DlgId::PrgOpt), false, {DlgId::PrgOpt}, nullptr, nullptr},
    // The list view's style buttons: a radio group.
    {kCmdStyleIcon,
     &CFrameCore::OnListStyle,
     IViewLst::kStyleIcon,
     false,
     {},
     CmdListView,
     CmdStyleIs<IViewLst::kStyleIcon>},
    {kCmdStyleSmallIcon,
     &CFrameCore::OnListStyle,
     IViewLst::kStyleSmallIcon,
     false,
     {},
     CmdListView,
     CmdStyleIs<IViewLst::kStyleSmallIcon>},
    {kCmdStyleList,
     &CFrameCore::OnListStyle,
     IViewLst::kStyleList,
     false,
     {},
     CmdListView,
     CmdStyleIs<IViewLst::kStyleList>},
    {kCmdStyleReport,
     &CFrameCore::OnListStyle,
     IViewLst::kStyleReport,
     false,
     {},
     CmdListView,
     CmdStyleIs<IViewLst::kStyleReport>},
};
}

// Linear search over the table; an unknown id gives nullptr.
const CommandRow* FindCommandRow(uint32_t id)
{
    const auto it = std::find_if(std::begin(kCommandRows), std::end(kCommandRows),
                                 [id](const CommandRow& row) { return row.id == id; });
    return it != std::end(kCommandRows) ? it : nullptr;
}

// Begin and end of the table, so callers can visit every row, for example to build menus or
// refresh all states.
const CommandRow* CommandRowsBegin()
{
    return std::begin(kCommandRows);
}
const CommandRow* CommandRowsEnd()
{
    return std::end(kCommandRows);
}

CommandState EvalCommand(const CommandRow& row, const FrameSnapshot& s)
{
    CommandState state;
    // Every part must hold: a handler, a ready bundle where the flag asks for one, the dialog's
    // bit in s.dialogs where a dialog is named, and the enable test. For example, Find outside
    // source-edit mode is disabled by CmdSourceEdit.
    state.enabled = row.handler != nullptr && (!row.needsBundle || s.bundleReady) &&
                    (!row.dialog || s.dialogs.test(DlgIndex(*row.dialog))) && (row.enable == nullptr || row.enable(s));
    state.checkable = row.check != nullptr;
    // Only a checkable row can be checked. Simulation on a Plus panel is enabled and shows checked
    // while the simulation runs.
    state.checked = state.checkable && row.check(s);
    return state;
}

CommandState CommandStateOf(uint32_t id, const FrameSnapshot& s)
{
    const CommandRow* row = FindCommandRow(id);
    // An unknown id gives a default-constructed CommandState.
    return row != nullptr ? EvalCommand(*row, s) : CommandState{};
}

}
