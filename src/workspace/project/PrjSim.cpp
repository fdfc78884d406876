// The simulation service over the project session: the panel checks, the
// start and stop of the worker, the panel's set-up after it.
#include "workspace/project/PrjSim.h"

#include "link/LinkCommands.h"
#include "model/core/CatalogueIds.h"
#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/core/PrjFiles.h"
#include "model/core/UiServices.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "platform/FileLookup.h"
#include "workspace/project/PrjSession.h"
#include "workspace/project/PrjSetup.h"

#include <algorithm>
#include <cstdlib>

namespace orv {

namespace {

// The panel takes a second to settle between the link and the simulation.
constexpr uint32_t kSimSettleMs = 1000;
// The first version digit sits at 5 of the identification.
constexpr size_t kSimIdentChars = 8;
// The one byte read here during the terminal check carries the module bits that SimCheckTerminal
// tests.
constexpr uint16_t kSimTerminalAddress = 0x8040;
// The "CR" answer is cut to this many bytes, and it must equal a read of the same length at
// address 0.
constexpr uint8_t kSimChecksumBytes = 2;
// The panel's name of its project file: twelve bytes from this address, decoded and compared in
// SimNameMatches.
constexpr uint16_t kSimNameAddress = 5;
constexpr uint8_t kSimNameBytes = 12;
// This bank is activated before the driver name is read from the address below.
constexpr uint16_t kSimDriverBank = 0x20;
constexpr uint16_t kSimDriverNameAddress = 0x21;
// These BIOS bytes are read only so that they can be logged.
constexpr uint16_t kSimBiosAddress = 0xA000;
constexpr uint8_t kSimBiosBytes = 15;
// The project file's name the panel keeps.
constexpr size_t kSimNameChars = 12;
// Codes of the log line of a failed step of the memory set-up.
constexpr int kSimStepBios = 9085;
// Each code ends up in a log line through SimConnectionLine, as in "SIM ERROR Connection 9110".
constexpr int kSimStepWord = 9110;
constexpr int kSimStepX = 9135;
constexpr int kSimStepMemory = 9154;

// Data words the library reads at every start and stop.
struct SimPreset {
    uint16_t word;
    uint16_t value;
};
// ToggleSimulation writes all three presets before it either starts or stops the simulation.
constexpr SimPreset kSimPresets[] = {{4, 0}, {13, 0x0FC8}, {14, 0}};

std::string SimConnectionLine(int step)
{
    return FormatText("SIM ERROR Connection %d", step);
}

bool SimStartsWith(const std::string& text, std::string_view prefix)
{
    // rfind from position 0 matches only at the start, so an empty prefix always matches.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

// Holds both references for its whole lifetime, so the session and the set-up must outlive it.
CPrjSim::CPrjSim(CPrjSession& session, const CPrjSetup& setup) : m_session(session), m_setup(setup) {}

// When a handler is set, EndApplication calls it instead of std::_Exit once the bound has passed
// without the worker ending.
void CPrjSim::SetSimProcessEnd(std::function<void(int)> processEnd, std::chrono::milliseconds bound)
{
    m_simProcessEnd = std::move(processEnd);
    m_simEndBound = bound;
}

void CPrjSim::SetSimWord(uint16_t index, uint16_t value)
{
    // The word is written even when no simulation is active.
    m_simBridge.SetWord(index, value);
}

uint16_t CPrjSim::GetSimWord(uint16_t index)
{
    // Returns 0 while inactive. Each read while active moves the bar to the bridge's cycle count.
    if (!m_simActive)
        return 0;
    if (m_simBar)
        m_simBar->SetPos(static_cast<int>(m_simBridge.GetCycle()));
    return m_simBridge.GetWord(index);
}

bool CPrjSim::SimLinkConnect()
{
    // Each connect replaces the previous link session. On failure, the link error replaces
    // whatever error the last command left.
    m_simSession = std::make_unique<CSimLinkSession>(m_session.LinkContext(), m_session.Workspace(),
                                                     m_setup.GetPanelType(), m_session.Workspace().Env().linkCom);
    if (m_simSession->Connect(kSimIdentChars) == StepResult::Done)
        return true;
    SetCommandError(m_session.Error(), kErrSimLink);
    return false;
}

StepResult CPrjSim::SimExchange(std::string_view command, size_t minBytes)
{
    // Every caller connected first; without a session nothing was sent.
    return m_simSession ? m_simSession->Exchange(command, minBytes) : StepResult::Failed;
}

StepResult CPrjSim::SimReadBlock(uint16_t address, uint8_t count)
{
    // The answer must hold at least count bytes, one for each byte asked for.
    if (SimExchange(ReadMemoryCommand(address, count), count) == StepResult::Done)
        return StepResult::Done;
    LogLine(kLogInfo, "SIM ERROR ReadStatusBlock");
    return StepResult::Failed;
}

bool CPrjSim::SimReadStatus(std::array<uint8_t, 16>& status)
{
    // With no session, this fails as if the read had failed. SimFail also ends any open link.
    if (!m_simSession || m_simSession->ReadStatus(status) == StepResult::Failed)
        return SimFail("SIM ERROR ReadStatusBlock");
    return true;
}

// Every failed step ends the link after its pause and tells the log why.
bool CPrjSim::SimFail(const std::string& line, uint16_t error)
{
    // An error of 0 leaves the slot untouched, and an empty line writes no log entry; the link is
    // ended in either case.
    if (error != 0)
        SetCommandError(m_session.Error(), error);
    if (m_simSession)
        m_simSession->End();
    if (!line.empty())
        LogLine(kLogInfo, "%s", line.c_str());
    return false;
}

bool CPrjSim::SimCheckPanel()
{
    // Fails if the connect failed or if an error is already in the slot.
    bool fits = SimLinkConnect() && !m_session.Error().Failed();
    if (!fits)
        SimFail("Simulation Error Connection", kErrSimLink);
    // The answer is read even after a failed connect, but every check below requires fits.
    const std::string ident = m_session.LinkContext().Answer();
    const uint16_t panelType = m_setup.GetPanelType();
    const PanelRow* row = FindPanel(panelType);
    const char* firmwareId = row ? FirmwareIdOf043(row->base) : nullptr;
    // The panel's identification must begin with the firmware id of its base type, when that type
    // has one.
    if (fits && firmwareId && !SimStartsWith(ident, firmwareId))
        fits = SimFail("Simulation errEPROMSign", kErrSimFirmware);
    const bool hasTerminal = row && row->simTerminal;
    // Identifications starting "OG014" skip the terminal check.
    if (fits && hasTerminal && !SimStartsWith(ident, "OG014"))
        fits = SimCheckTerminal(ident);
    // Panels with a terminal are only logged here. Only family F118 runs SimStartNew.
    if (fits && hasTerminal) {
        LogLine(kLogDebug, "fueher startOLDsim ->now ??");
    } else if (fits && row && row->family == Family::F118) {
        LogLine(kLogDebug, "SIM StartNEWSim");
        fits = SimStartNew();
    }
    // Ended in every case: the worker takes the port next.
    m_simSession.reset();
    return fits;
}

bool CPrjSim::SimCheckTerminal(const std::string& ident)
{
    if (SimExchange(ReadMemoryCommand(kSimTerminalAddress, 1), 1) == StepResult::Failed)
        return SimFail("Simulation Error Connection", kErrSimLink);
    const std::string answer = m_session.LinkContext().Answer();
    // The first two hex characters of the answer form the module byte. For example, "81" gives
    // 0x81, whose bit 7 makes OG036 or OG043 fit. Those two also fit when the version digit at
    // index 5 is below '2'. OG047 needs bit 0, and any other identification does not fit.
    const uint8_t module = HexPairToByte(answer[0], answer[1]);
    bool fits = false;
    if (SimStartsWith(ident, "OG036") || SimStartsWith(ident, "OG043"))
        fits = (module & 0x80) != 0 || ident[5] < '2';
    else if (SimStartsWith(ident, "OG047"))
        fits = (module & 0x01) != 0;
    // SimFail runs only when the check fails, and its false becomes the result.
    return fits || SimFail("Simulation Error Terminal", kErrSimTerminal);
}

bool CPrjSim::SimStartNew()
{
    std::array<uint8_t, 16> status{};
    if (!SimReadStatus(status))
        return false;
    LogLine(kLogDebug, "SIM ReadStatusBlock");
    if ((status[1] & 0x80) != 0)
        return SimFail("SIM ERROR ReadStatusBlock", kErrSimTerminal);

    // With bit 0 of status[2] set, the page is status[7] itself; otherwise it is doubled. For
    // example, status[7] = 3 gives page 3 or page 6.
    const uint16_t page = (status[2] & 0x01) != 0 ? status[7] : static_cast<uint16_t>(status[7] * 2);
    LogLine(kLogDebug, "SIM Monitor aktiviere Page %d", page);
    if (SimExchange(BankCommand(page), 0) == StepResult::Failed)
        return SimFail("SIM ERROR activate Page");

    LogLine(kLogDebug, "SIM Checksum lesen");
    if (SimExchange("CR", kSimChecksumBytes) == StepResult::Failed)
        return SimFail("SIM ERROR Checksum");
    // The first four hex characters, two bytes, are compared with a read of the same length at
    // address 0.
    const std::string checksum = m_session.LinkContext().Answer().substr(0, 2 * kSimChecksumBytes);
    // SimReadBlock has already logged the failure, so SimFail only ends the link.
    if (SimReadBlock(0, kSimChecksumBytes) == StepResult::Failed)
        return SimFail("");
    if (m_session.LinkContext().Answer().substr(0, 2 * kSimChecksumBytes) != checksum)
        return SimFail("SIM Checksum ERROR", kErrSimChecksum);
    LogLine(kLogDebug, "SIM Checksum OK");

    LogLine(kLogDebug, "SIM Dateiname lesen");
    if (SimReadBlock(kSimNameAddress, kSimNameBytes) == StepResult::Failed)
        return SimFail("");
    const std::string name = PanelFileName(*DecodeHexBytes(m_session.LinkContext().Answer(), kSimNameBytes));
    LogLine(kLogDebug, "SIM Dateiname: %s", ShownPath(name).c_str());

    if (SimExchange(BankCommand(kSimDriverBank), 0) == StepResult::Failed)
        return SimFail("SIM ERROR activate Page");
    LogLine(kLogDebug, "SIM Monitor aktiviere Page 0x20");
    LogLine(kLogDebug, "SIM Orginal-Treibername auslesen");
    if (SimReadBlock(kSimDriverNameAddress, kSimNameBytes) == StepResult::Failed)
        return SimFail("SIM ERROR ReadORVBlock");
    const std::string driver = PanelText(*DecodeHexBytes(m_session.LinkContext().Answer(), kSimNameBytes));
    LogLine(kLogDebug, "SIM Orginal-Treibername: %s", driver.c_str());

    // A name mismatch shows a warning and ends the link, but sets no error code.
    if (!SimNameMatches(name)) {
        ShowBox(MsgKind::Warning,
                FormatText(fixedmsg::kTwoTexts, LoadLangString(msg::kDatensatzInDerORVBesitzt),
                           LoadLangString(msg::kDargestellteBelegungDerSPSWorte)),
                msg::kDatensatzInDerORVBesitzt);
        return SimFail("");
    }

    if (SimExchange(ReadMemoryCommand(kSimBiosAddress, kSimBiosBytes), kSimBiosBytes) == StepResult::Failed)
        return SimFail(SimConnectionLine(kSimStepBios), kErrSimLink);
    const auto bios = *DecodeHexBytes(m_session.LinkContext().Answer(), kSimBiosBytes);
    LogLine(kLogDebug, "BIOS:%s", std::string(bios.begin(), bios.end()).c_str());

    if (SimExchange(kSetupRead043, kSetupRead043Bytes) == StepResult::Failed)
        return SimFail(SimConnectionLine(kSimStepWord), kErrSimLink);
    // The word is decoded big-endian. The value two below it goes into the memory set-up as four
    // hex digits; for example, 0x1234 gives "1232".
    const uint32_t word = BigEndianValue(*DecodeHexBytes(m_session.LinkContext().Answer(), kSetupRead043Bytes));
    if (SimExchange("X", kMinMemoryAnswer043 / 2) == StepResult::Failed)
        return SimFail(SimConnectionLine(kSimStepX), kErrSimLink);
    const uint16_t below = static_cast<uint16_t>(word - 2);
    const auto setup =
        MemorySetupCommand043(m_session.LinkContext().Answer(), FormatText("%02X%02X", below >> 8, below & 0xFF));
    if (!setup || SimExchange(*setup, 0) == StepResult::Failed)
        return SimFail(SimConnectionLine(kSimStepMemory), kErrSimLink);
    // On success the link is ended here; SimCheckPanel then drops the session.
    m_simSession->End();
    return true;
}

// The panel keeps the project file's name with the source tag, cut to its
// twelve places, in its own spelling.
bool CPrjSim::SimNameMatches(const std::string& panelName) const
{
    const CPrjData* root = m_session.GetPrjData();
    // With no root, or a root without a path, there is nothing to compare, so any name counts as a
    // match.
    if (root == nullptr || root->GetPath().empty())
        return true;
    const std::string expected =
        CompanionName(root->GetPath(), m_session.Workspace().Tags().source).substr(0, kSimNameChars);
    return EqualNoCase(expected, panelName);
}

bool CPrjSim::SimResetPanel()
{
    // If an error is already in the slot, the reset is skipped and still reports success.
    if (m_session.Error().Failed())
        return true;
    bool ok = SimLinkConnect() && SimExchange(kSetupRead043, kSetupRead043Bytes) == StepResult::Done;
    // The set-up word is kept as the answer text and passed back unchanged. SimStartNew, by
    // contrast, passed the word less two.
    const std::string kept = ok ? m_session.LinkContext().Answer() : std::string();
    ok = ok && SimExchange("X", kMinMemoryAnswer043 / 2) == StepResult::Done;
    const auto setup = ok ? MemorySetupCommand043(m_session.LinkContext().Answer(), kept) : std::nullopt;
    ok = setup && SimExchange(*setup, 0) == StepResult::Done;
    if (!ok)
        SimFail("Simulation Connection Error", kErrSimLink);
    // The session is dropped whatever the outcome.
    m_simSession.reset();
    return ok;
}

void CPrjSim::ClearSimBar()
{
    if (!m_simBar)
        return;
    m_simBar->SetPos(0);
    m_simBar->Clear();
}

void CPrjSim::ToggleSimulation()
{
    for (const SimPreset& preset : kSimPresets)
        m_simBridge.SetWord(preset.word, preset.value);
    // While a simulation runs, the toggle stops it.
    if (!m_simIdle) {
        SimStopPath();
        return;
    }
    // A new bar is made before the running check, so it is made even when the bridge is already
    // running.
    m_simBar = GetUiServices().CreateProgressBar("", 20, 100, false, 0);
    if (m_simBridge.IsRunning())
        return;
    // A stale transfer error must neither block the start nor skip the
    // panel's reset at the next stop.
    m_session.Error().Clear();
    const std::string libPath = EmulPath(m_session.Workspace().GetProgramDir());
    // If the emulator library cannot be loaded, the start stops here with no panel contact.
    if (!CSimBridge::CanLoad(libPath)) {
        ClearSimBar();
        LogLine(kLogInfo, "Simulation failed");
        return;
    }
    // With the simulation driver bound, the panel checks over the link are skipped.
    if (!m_session.Workspace().IsSimDrvBound() && !SimCheckPanel()) {
        ClearSimBar();
        LogLine(kLogInfo, "Simulation failed");
        return;
    }
    m_session.LinkContext().Sleep(kSimSettleMs);
    // The stop request of the last run is cleared before the new worker starts.
    m_simBridge.ClearStop();
    const uint32_t threadId = m_simBridge.StartSimThread(libPath, m_session.Workspace().Env().simCom);
    LogLine(kLogDebug, "Simulation started ThreadID:%X", threadId);
    // Both flags change only after the worker has started.
    m_simActive = true;
    m_simIdle = false;
    m_simBar->SetText(LoadLangString(msg::kSimulationLaeuft));
}

void CPrjSim::SimStopPath()
{
    StopSimulation();
    m_simIdle = true;
    // The panel is reset over the link only when no simulation driver is bound, and only after the
    // settle pause.
    if (!m_session.Workspace().IsSimDrvBound()) {
        m_session.LinkContext().Sleep(kSimSettleMs);
        SimResetPanel();
    }
    // Also with the simulation driver bound: the bar must not keep saying
    // that the simulation runs.
    ClearSimBar();
    LogLine(kLogDebug, "Simulation stopped");
}

void CPrjSim::StopSimulation()
{
    m_simBridge.RequestStop();
    m_simActive = false;
}

bool CPrjSim::PollSimulation()
{
    // Read before the notices, so that everything the ended worker queued is
    // shown now.
    const bool workerEnded = !m_simBridge.IsRunning();
    m_simBridge.ShowNotices();
    // A worker that ended on its own while the simulation was active goes through the same stop
    // path as a toggle.
    if (m_simActive && workerEnded) {
        SimStopPath();
        return false;
    }
    return m_simActive;
}

// The block cannot be freed under a running library, and exit handlers must
// not run under it either: a worker that does not end in time ends the
// process at once.
void CPrjSim::EndApplication()
{
    StopSimulation();
    // Returns normally once the worker ends within the bound. Otherwise it ends the process with
    // code 0, through the handler if one is set and else through std::_Exit, which skips exit
    // handlers.
    if (m_simBridge.WaitEnded(m_simEndBound))
        return;
    if (m_simProcessEnd)
        m_simProcessEnd(0);
    else
        std::_Exit(0);
}

} // namespace orv
