// The project session with its services: makes each service over the shared
// part and hands it the siblings it drives.
#include "workspace/project/PrjMgr.h"

#include "platform/ProgramDirs.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"

#include <utility>

namespace orv {

CPrjMgr::CPrjMgr(CFrameState& frame, CStartSel& startSel)
    : CPrjMgr(frame, startSel, orv::GetProgramDir(), orv::GetStateDir())
{}

CPrjMgr::CPrjMgr(CFrameState& frame, CStartSel& startSel, std::string programDir, std::string stateDir)
    : CPrjSession(frame, std::move(programDir), std::move(stateDir))
{
    m_setup = std::make_unique<CPrjSetup>(*this, startSel);
    m_load = std::make_unique<CPrjLoad>(*this, *m_setup);
    m_compile = std::make_unique<CPrjCompile>(*this, *m_load);
    m_sim = std::make_unique<CPrjSim>(*this, *m_setup);
    m_linkService = std::make_unique<CPrjLink>(*this, *m_load, *m_compile, *m_setup);
    // The set-up and the load drive services made after them: the only
    // references bound late.
    m_setup->BindLoad(*m_load);
    m_load->BindCompile(*m_compile);
}

CPrjMgr::~CPrjMgr()
{
    // The frame lets go of what is freed here before anything goes: the
    // set-up takes its fonts and the start selection's binding along.
    m_setup.reset();
}

} // namespace orv
