// What the project's services share: the project in memory with its members,
// the workspace state, the frame, the error slot of the last step and the link
// context. The services reach each other directly, not through this.
#pragma once

#include "link/LinkContext.h"
#include "model/core/ErrorSlot.h"
#include "model/core/PrjFiles.h"
#include "model/core/WorkspaceState.h"
#include "model/project/PrjBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace orv {

class CCharSet;
class CDrvCfg;
class CFktCfg;
class CFirmwareVarSource;
class CFrameState;
class CFrmCfg;
class CPrjData;
class CSpsPar;
struct PanelRow;

// The project manager's error answers for the last command alone: a
// command's error replaces what an earlier command left, as the frame reads
// it after each command.
inline void SetCommandError(ErrorSlot& slot, uint16_t code)
{
    slot.Clear();
    slot.Set(code);
}

class CPrjSession {
public:
    // State flags the services set besides the frame's "project loaded".
    static constexpr uint32_t kStateNewPrj = 0x01;
    static constexpr uint32_t kStateCompiled = 0x04;

    // Registers its workspace state with the frame for its lifetime; on the
    // given program and state directories, each ending in '/'.
    CPrjSession(CFrameState& frame, std::string programDir, std::string stateDir);
    ~CPrjSession();
    CPrjSession(const CPrjSession&) = delete;
    CPrjSession& operator=(const CPrjSession&) = delete;

    // The bundle's members, the character set first: the set-up's fonts fill
    // its glyph buffers before the others are made.
    bool IsBuilt() const;
    CCharSet& BuildCharSet();
    void BuildBundle();
    // Frees the members in the order their clearing reaches each other.
    void DestroyBundle();

    // The last error of a step the frame reports: each step replaces what
    // the one before left.
    ErrorSlot& Error() { return m_error; }
    CFrameState& Frame() { return m_frame; }

    // The program's one link context over the bound serial link library,
    // made at its first use and made again when the binding changed.
    CLinkContext& LinkContext();
    // Every pause of the link goes through this from now on.
    void SetLinkSleep(SleepFn sleep);

    // The paths, flags and figures the layers below read, kept as given.
    CWorkspaceState& Workspace() { return m_ws; }

    // The bundle; its members are null until Init has succeeded.
    PrjBundle& Bundle() { return m_bundle; }
    CPrjData* GetPrjData() const { return m_bundle.prjData; }
    CSpsPar* GetSpsPar() const { return m_bundle.spsPar; }
    CDrvCfg* GetDrvCfg() const { return m_bundle.drvCfg; }
    CFktCfg* GetFktCfg() const { return m_bundle.fktCfg; }
    CFrmCfg* GetFrmCfg() const { return m_bundle.frmCfg; }
    CCharSet* GetCharSet() const { return m_bundle.charSet; }

    // The files of the project in memory, named after its source; all empty
    // without a bundle or a source.
    PrjFiles Files() const;

    // The panel row of the project's panel type; null without a bundle.
    const PanelRow* PrjPanel() const;
    // No project: the bundle emptied, no path, not loaded.
    void DropProject();
    // Every step that empties or replaces the project calls this before the
    // first of its objects goes: the frame's views let go of the project
    // there. Repeated calls within one step are harmless.
    void BeforeProjectGoes() const;
    void SetBeforeProjectGoes(std::function<void()> hook) { m_beforeProjectGoes = std::move(hook); }

private:
    CFrameState& m_frame;
    CWorkspaceState m_ws;
    PrjBundle m_bundle;
    std::unique_ptr<CPrjData> m_prjData;
    std::unique_ptr<CSpsPar> m_spsPar;
    std::unique_ptr<CDrvCfg> m_drvCfg;
    std::unique_ptr<CFktCfg> m_fktCfg;
    std::unique_ptr<CFrmCfg> m_frmCfg;
    std::unique_ptr<CCharSet> m_charSet;
    std::unique_ptr<CFirmwareVarSource> m_fwSource;
    // The program's one link context and the sleep of its pauses.
    std::unique_ptr<CLinkContext> m_link;
    SleepFn m_linkSleep;
    ErrorSlot m_error;
    std::function<void()> m_beforeProjectGoes;
};

} // namespace orv
