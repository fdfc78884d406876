// What a transfer and a read-back share: the link start at the better rate,
// the exchange with its error code, the link's single end, the trace file
// and the progress bar.
#pragma once

#include "link/LinkContext.h"
#include "link/LinkExchange.h"
#include "link/LinkTrace.h"
#include "model/core/ErrorSlot.h"
#include "model/core/ProgressBar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class CWorkspaceState;

// One link session. The first failure sets the error and ends the link;
// every later step is skipped, and the link is ended exactly once, however
// the session ends.
class CLinkSession {
public:
    CLinkSession(const CLinkSession&) = delete;
    CLinkSession& operator=(const CLinkSession&) = delete;

    uint16_t GetError() const { return m_error.Code(); }
    uint16_t GetPanelType() const { return m_panelType; }

protected:
    // Link errors of a session.
    static constexpr uint16_t kErrNoPanel = 29;
    static constexpr uint32_t kEndPauseMs = 10;

    CLinkSession(CLinkContext& ctx, CWorkspaceState& workspace, uint16_t panelType, uint16_t port, uint8_t traceSel,
                 ExchangeMode mode);
    ~CLinkSession();

    // Starts the link at the rates of the preference table, each tried with
    // up to five "V", and moves the rate that answered to the front. Done
    // when a panel answered; its identification is then in the answer
    // buffer and the link stays open. A failed start or a panel silent at
    // every rate fails with error 29 and ends the link. An identification
    // shorter than minAnswer counts as no answer.
    StepResult LinkConnect(size_t minAnswer = 1);
    // Sends the command in the buffer. Done, or Failed with the session's
    // error set and the link ended.
    StepResult Exchange(size_t minBytes = 0);
    // Puts the command into the buffer and exchanges it; a command that does
    // not fit the buffer fails as an exchange would.
    StepResult Send(std::string_view command, size_t minBytes = 0);
    // Exchanges a command whose failure the sequence does not look at: no
    // error is set and the link stays as it is.
    void SendUnchecked(std::string_view command);
    // The memory set-up: the fixed read, "X", then the command built from
    // both answers. A set-up that cannot be built fails with failCode.
    using SetupBuilder = std::optional<std::string> (*)(std::string_view xAnswer, std::string_view readAnswer);
    StepResult SendMemorySetup(std::string_view read, uint8_t readBytes, size_t minXAnswer, SetupBuilder build,
                               uint16_t failCode);
    // "EP0" under the command trace value.
    StepResult StartProgramming();
    // The panel's status block, read with "SR".
    static constexpr size_t kStatusSize = 16;
    using StatusBlock = std::array<uint8_t, kStatusSize>;
    StepResult ReadStatus(StatusBlock& block);
    // Sets the error (the first wins), ends the link and answers the
    // failure, all in one expression.
    StepResult Fail(uint16_t code);
    // A 10 ms pause and orvlink_end, once for every start.
    void EndLink();
    bool Failed() const { return m_error.Failed(); }

    // The percentage of done against total, shown when it changed; nothing
    // while the total is below 1.
    void UpdateProgress(int64_t done, int64_t total);

    void SetTraceValue(uint16_t value) { m_traceValue = value; }
    void RestoreTraceValue() { m_traceValue = m_traceSel ? 160 : 25; }

    CLinkContext& m_ctx;
    CWorkspaceState& m_ws;
    uint16_t m_panelType;
    uint16_t m_port;
    ErrorSlot m_error;
    CLinkTrace m_trace;
    std::unique_ptr<CProgressBar> m_bar;

private:
    // The error an exhausted exchange leaves.
    uint16_t ExchangeError(const ExchangeOutcome& outcome);

    ExchangeMode m_mode;
    uint8_t m_traceSel;
    uint16_t m_traceValue;
    bool m_linkStarted = false;
};

} // namespace orv
