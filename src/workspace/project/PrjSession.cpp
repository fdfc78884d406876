// What the project's services share: the project in memory with its members,
// its state and the link context; it sets up, loads, compiles, links and
// simulates nothing itself.
#include "workspace/project/PrjSession.h"

#include "image/drv/DrvLibScanner.h"
#include "image/firmware/FirmwareSource.h"
#include "link/SerLinkBinding.h"
#include "model/core/FrameState.h"
#include "model/project/CharSet.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/FrmCfg.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"

#include <utility>

namespace orv {

// The frame starts with no project path; the workspace state is pointed at this session's bundle
// and then handed to the frame, which keeps it until the destructor takes it back.
CPrjSession::CPrjSession(CFrameState& frame, std::string programDir, std::string stateDir)
    : m_frame(frame), m_ws(std::move(programDir), std::move(stateDir))
{
    m_frame.SetPrjPath("");
    m_ws.SetBundle(&m_bundle);
    m_frame.SetWorkspace(&m_ws);
}

CPrjSession::~CPrjSession()
{
    // The frame lets go of the workspace state only if it still holds this one, so a workspace
    // state it got from elsewhere stays in place.
    if (m_frame.GetWorkspace() == &m_ws)
        m_frame.SetWorkspace(nullptr);
    // The members go while the workspace state still names the bundle, and that pointer is dropped
    // only afterwards.
    DestroyBundle();
    m_ws.SetBundle(nullptr);
}
void CPrjSession::DestroyBundle()
{
    // The root's clearing reaches the other members, so it goes first.
    if (m_prjData)
        m_prjData->SetFwVarSource(nullptr);
    // The root goes first, once it no longer names the firmware variable source. That source is
    // freed last of the owners, after nothing shown here refers to it.
    m_prjData.reset();
    m_drvCfg.reset();
    m_spsPar.reset();
    m_fktCfg.reset();
    m_frmCfg.reset();
    m_charSet.reset();
    m_fwSource.reset();
    // The getters read the bundle's pointers rather than the owners, so the bundle is cleared
    // after all owners are gone.
    m_bundle.Clear();
}

bool CPrjSession::IsBuilt() const
{
    // The firmware source is not checked. After BuildCharSet alone, or after a failed Init that
    // destroyed the bundle, this is false.
    return m_prjData && m_spsPar && m_drvCfg && m_fktCfg && m_frmCfg && m_charSet;
}

CCharSet& CPrjSession::BuildCharSet()
{
    // A second call replaces the set; the old one is freed here, and the bundle's pointer is
    // updated on the next line.
    m_charSet = std::make_unique<CCharSet>(&m_bundle);
    m_bundle.charSet = m_charSet.get();
    return *m_charSet;
}

void CPrjSession::BuildBundle()
{
    // Each member's bundle pointer is set right after it is made, so later members see the earlier
    // ones through the bundle. The driver libraries are loaded only after the root, PLC parameters
    // and driver configuration are all in place.
    m_prjData = std::make_unique<CPrjData>(&m_bundle);
    m_bundle.prjData = m_prjData.get();
    m_fwSource = std::make_unique<CFirmwareVarSource>(m_ws);
    m_prjData->SetFwVarSource(m_fwSource.get());
    m_spsPar = std::make_unique<CSpsPar>(&m_bundle);
    m_bundle.spsPar = m_spsPar.get();
    m_drvCfg = std::make_unique<CDrvCfg>(&m_ws, &m_bundle);
    m_bundle.drvCfg = m_drvCfg.get();
    // The scanner lives only for this load.
    CDrvLibReaderScanner scanner(m_bundle);
    m_drvCfg->LoadDrvLibs(&scanner);
    m_fktCfg = std::make_unique<CFktCfg>(&m_bundle);
    m_bundle.fktCfg = m_fktCfg.get();
    m_fktCfg->Clear();
    m_frmCfg = std::make_unique<CFrmCfg>(&m_bundle);
    m_bundle.frmCfg = m_frmCfg.get();
}

CLinkContext& CPrjSession::LinkContext()
{
    // If the bound serial link library changed since the last call, a context built on the old
    // binding is replaced. The new one uses the current sleep.
    const SerLinkApi* api = GetSerLink();
    if (!m_link || m_link->Api() != api)
        m_link = std::make_unique<CLinkContext>(api, m_linkSleep);
    return *m_link;
}

void CPrjSession::SetLinkSleep(SleepFn sleep)
{
    m_linkSleep = std::move(sleep);
    // A context that already exists keeps its old sleep, so it is dropped here; the next
    // LinkContext call builds one with the new sleep.
    m_link.reset();
}

PrjFiles CPrjSession::Files() const
{
    // Without a root this yields default, empty file names.
    return m_prjData ? MakePrjFiles(m_prjData->GetPath(), m_ws.Tags()) : PrjFiles{};
}

const PanelRow* CPrjSession::PrjPanel() const
{
    // A root alone is not enough: the whole bundle must be built.
    return IsBuilt() ? FindPanel(m_prjData->GetDevType()) : nullptr;
}

void CPrjSession::DropProject()
{
    // The hook runs before the reset, so the frame's views let go of the objects first. The root
    // is dereferenced below, so this expects BuildBundle to have run.
    BeforeProjectGoes();
    m_bundle.Reset();
    m_prjData->SetPath("");
    m_frame.SetPrjPath("");
    // Only the loaded bit is cleared. Other flags, such as kStateNewPrj or kStateCompiled, stay as
    // they were.
    m_frame.SetStateFlags(m_frame.GetStateFlags() & ~CFrameState::kStateProjectLoaded);
}

void CPrjSession::BeforeProjectGoes() const
{
    // With no hook set, this does nothing.
    if (m_beforeProjectGoes)
        m_beforeProjectGoes();
}

} // namespace orv
