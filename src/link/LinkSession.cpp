// Starts, uses and ends the link for one transfer or read-back; the link is
// ended once for every start, whichever step failed.
#include "link/LinkSession.h"
#include "link/LinkCodes.h"
#include "link/LinkCommands.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Log.h"
#include "model/core/WorkspaceState.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int kVersionTries = 5;

} // namespace

CLinkSession::CLinkSession(CLinkContext& ctx, CWorkspaceState& workspace, uint16_t panelType, uint16_t port,
                           uint8_t traceSel, ExchangeMode mode)
    : m_ctx(ctx),
      m_ws(workspace),
      m_panelType(panelType),
      m_port(port),
      m_mode(mode),
      m_traceSel(traceSel),
      m_traceValue(traceSel ? 160 : 25)
{
    // The shared command and answer buffers are emptied when the session is built, before any step
    // uses them.
    m_ctx.ClearBuffers();
}

CLinkSession::~CLinkSession()
{
    // EndLink returns at once when the link is not started, so a session that failed, and was
    // already ended by Fail, does not end it again here.
    EndLink();
}

StepResult CLinkSession::LinkConnect(size_t minAnswer)
{
    const SerLinkApi* api = m_ctx.Api();
    if (!api)
        return Fail(kErrNoPanel);
    const bool transfer = m_mode == ExchangeMode::Transfer;
    const bool simulation = m_mode == ExchangeMode::Simulation;
    bool answered = false;
    const std::array<uint16_t, 2> rates = m_ctx.Rates();
    // The loop stops at the first rate that answered or once an error is set. For example, with
    // two rates where the first stays silent for all five tries, the second rate is started; a
    // start that fails returns at once without trying further rates.
    for (size_t position = 0; position < rates.size() && !answered && !Failed(); ++position) {
        const uint16_t rate = rates[position];
        if (position > 0)
            EndLink();
        if (transfer)
            m_trace.Write("\nPORT ini : COM%u  BIndex : %u", m_port + 1u, static_cast<unsigned>(rate));
        LogLineId(kLogInfo, msg::kVerbindungsaufbauCOM, m_port + 1,
                  rate == CLinkContext::kFast ? "115kBaud" : "38400 Baud");
        // The flag is set before the start call so that Fail after a failed start still calls the
        // end.
        m_linkStarted = true;
        if (api->start(m_port, rate) != 0) {
            if (transfer || simulation)
                LogLine(simulation ? kLogInfo : kLogDebug, "DEBUG -> Error orvlink_start");
            return Fail(kErrNoPanel);
        }
        for (int attempt = 0; attempt < kVersionTries && !answered; ++attempt) {
            m_ctx.SetCommand("V");
            if (transfer) {
                LogLine(kLogDebug, "MONITOR_LESE_VERSION Anfrage%d", attempt);
                m_trace.Write("\nRE #%u >%s<", static_cast<unsigned>(attempt), "V");
            }
            const uint16_t result = api->rec(m_ctx.CommandBuffer(), m_ctx.AnswerBuffer());
            if (result != 0)
                LogLine(simulation ? kLogDebug : kLogErrors, "Ubertragungsfehler:%d", result);
            const std::string answer = m_ctx.Answer();
            if (transfer)
                m_trace.Write("\nANS %u : >%s<", static_cast<unsigned>(result), answer.c_str());
            // An answer counts only with result 0, when it is non-empty, does not begin with '?'
            // and has at least minAnswer characters. For example, with minAnswer 4 an answer "AB"
            // counts as none and the next "V" is sent.
            answered = result == 0 && !answer.empty() && answer[0] != '?' && answer.size() >= minAnswer;
        }
        if (answered)
            m_ctx.PreferRate(rate);
    }
    return answered ? StepResult::Done : Fail(kErrNoPanel);
}

uint16_t CLinkSession::ExchangeError(const ExchangeOutcome& outcome)
{
    // In a read-back every exhausted exchange is counted in the workspace's link errors and gives
    // kErrReadBack, whatever the panel answered.
    if (m_mode == ExchangeMode::ReadBack) {
        m_ws.IncLinkErrors();
        return kErrReadBack;
    }
    // Only the exact answers "?11" and "?12" map to the not-programmable error; any other answer
    // is a transfer error.
    const bool notProgrammable = outcome.answer == "?11" || outcome.answer == "?12";
    return notProgrammable ? kErrNotProgrammable : kErrTransfer;
}

StepResult CLinkSession::Exchange(size_t minBytes)
{
    // The workspace is handed to the exchange only in transfer mode; the other modes pass null.
    const ExchangeSinks sinks{&m_trace, m_traceValue, m_mode == ExchangeMode::Transfer ? &m_ws : nullptr};
    const ExchangeOutcome outcome = ExchangeCommand(m_ctx, m_mode, minBytes, sinks);
    if (outcome.ok)
        return StepResult::Done;
    return Fail(ExchangeError(outcome));
}

StepResult CLinkSession::Send(std::string_view command, size_t minBytes)
{
    // A command that SetCommand refuses is never exchanged and fails with the mode's error code,
    // as an exhausted exchange would.
    if (!m_ctx.SetCommand(command))
        return Fail(m_mode == ExchangeMode::ReadBack ? kErrReadBack : kErrTransfer);
    return Exchange(minBytes);
}

void CLinkSession::SendUnchecked(std::string_view command)
{
    // A refused command is dropped silently: no error, no exchange.
    if (!m_ctx.SetCommand(command))
        return;
    const ExchangeSinks sinks{&m_trace, m_traceValue, m_mode == ExchangeMode::Transfer ? &m_ws : nullptr};
    // The outcome is discarded, so a failed exchange here neither sets the error nor ends the
    // link.
    ExchangeCommand(m_ctx, m_mode, 0, sinks);
}

StepResult CLinkSession::Fail(uint16_t code)
{
    m_error.Set(code);
    EndLink();
    return StepResult::Failed;
}

void CLinkSession::EndLink()
{
    if (!m_linkStarted)
        return;
    // The flag is cleared before the pause and the end call, so the rate loop, Fail and the
    // destructor can all call this safely in any order.
    m_linkStarted = false;
    m_ctx.Sleep(kEndPauseMs);
    if (const SerLinkApi* api = m_ctx.Api())
        api->end();
}

void CLinkSession::UpdateProgress(int64_t done, int64_t total)
{
    // A total below 1 is ignored, which also keeps the division below from dividing by zero.
    if (total < 1)
        return;
    // Integer division truncates, for example done 3 of total 7 gives 300 / 7 = 42.
    const int percent = static_cast<int>(done * 100 / total);
    // The last percentage lives in the context, so the bar is touched only when the whole-number
    // value changes.
    if (percent == m_ctx.LastPercent())
        return;
    m_ctx.SetLastPercent(percent);
    if (m_bar) {
        m_bar->SetPos(percent);
        m_bar->SetText(FormatText("%d%% complete", percent));
    }
}

StepResult CLinkSession::SendMemorySetup(std::string_view read, uint8_t readBytes, size_t minXAnswer,
                                         SetupBuilder build, uint16_t failCode)
{
    ORV_TRY(Send(read, readBytes));
    // The read's answer is copied into a string here because the "X" exchange that follows
    // overwrites the answer buffer.
    const std::string readAnswer = m_ctx.Answer();
    // Half of minXAnswer is passed as the byte minimum, for example 9 becomes 4.
    ORV_TRY(Send("X", minXAnswer / 2));
    const auto setup = build(m_ctx.Answer(), readAnswer);
    // A builder that returns no command fails the set-up with the caller's failCode, without
    // sending anything further.
    if (!setup)
        return Fail(failCode);
    return Send(*setup);
}

StepResult CLinkSession::ReadStatus(StatusBlock& block)
{
    ORV_TRY(Send("SR", kStatusSize));
    // The exchange took only an answer of the block's length.
    const auto bytes = DecodeHexBytes(m_ctx.Answer(), kStatusSize);
    std::copy(bytes->begin(), bytes->end(), block.begin());
    return StepResult::Done;
}

StepResult CLinkSession::StartProgramming()
{
    // The command trace value applies to "EP0" alone and is restored afterwards, whether the send
    // succeeded or failed.
    SetTraceValue(kCommandTraceValue);
    const StepResult sent = Send("EP0");
    RestoreTraceValue();
    return sent;
}

} // namespace orv
