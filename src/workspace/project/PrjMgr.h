// The project session: holds the project in memory, its files and state, and
// the services that set the program up and load, compile, link and simulate
// the project.
#pragma once

#include "workspace/project/PrjSession.h"

#include <memory>
#include <string>

namespace orv {

class CFrameState;
class CPrjCompile;
class CPrjLink;
class CPrjLoad;
class CPrjSetup;
class CPrjSim;
class CStartSel;

// What the services share, and one of each service over it.
class CPrjMgr : public CPrjSession {
public:
    CPrjMgr(CFrameState& frame, CStartSel& startSel);
    // On the given program and state directories, each ending in '/'.
    CPrjMgr(CFrameState& frame, CStartSel& startSel, std::string programDir, std::string stateDir);
    ~CPrjMgr();
    CPrjMgr(const CPrjMgr&) = delete;
    CPrjMgr& operator=(const CPrjMgr&) = delete;

    // The set-up service of this session: fonts, tool configuration, start
    // selection and start-up.
    CPrjSetup& Setup() { return *m_setup; }
    // The load service of this session.
    CPrjLoad& Loader() { return *m_load; }
    // The compile service of this session.
    CPrjCompile& Compiler() { return *m_compile; }
    // The link service of this session.
    CPrjLink& Link() { return *m_linkService; }
    // The simulation service of this session.
    CPrjSim& Sim() { return *m_sim; }
    const CPrjSim& Sim() const { return *m_sim; }

private:
    // Freed before the session's bundle, which they read.
    std::unique_ptr<CPrjSetup> m_setup;
    std::unique_ptr<CPrjLoad> m_load;
    std::unique_ptr<CPrjCompile> m_compile;
    std::unique_ptr<CPrjSim> m_sim;
    std::unique_ptr<CPrjLink> m_linkService;
};

} // namespace orv
