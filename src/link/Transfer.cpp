// Runs the family's transfer or read-back session for the job and leaves its
// outcome in the job: the message of its error is shown before it answers.
#include "link/Transfer.h"

#include "link/Receive043.h"
#include "link/Receive706.h"
#include "link/Transmit043.h"
#include "link/Transmit706.h"
#include "model/project/PanelTable.h"

namespace orv {

namespace {

bool Is706Family(uint16_t panelType)
{
    const PanelRow* row = FindPanel(panelType);
    return row && row->family == Family::F706;
}

// Runs the family's session over its input. The session's report clears
// the error it showed; the job keeps it, for a caller that asks which error
// the run met.
template <class Session, class Input>
StepResult RunSession(LinkJob& job, const Input& input)
{
    Session session(job, input);
    const StepResult run = session.Run();
    if constexpr (requires { session.GetRecord(); })
        job.record = session.GetRecord();
    if constexpr (requires { session.Received(); })
        job.received = session.Received();
    const uint16_t met = session.GetError();
    session.ReportResult();
    session.Close();
    return run == StepResult::Done ? StepResult::Done : job.error.Fail(met);
}

} // namespace

StepResult Transfer(LinkJob& job, const TransferFiles& files)
{
    return Is706Family(job.panelType) ? RunSession<CTransmit706>(job, files) : RunSession<CTransmit043>(job, files);
}

StepResult ReadBack(LinkJob& job, const ReadBackTarget& target)
{
    return Is706Family(job.panelType) ? RunSession<CReceive706>(job, target) : RunSession<CReceive043>(job, target);
}

} // namespace orv
