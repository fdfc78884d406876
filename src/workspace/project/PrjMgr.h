// The project session: owns the project bundle, the panel fonts, the paths
// and the services that load, compile, link and simulate the project; binds
// the start selection's choice and keeps the tool configuration file up to
// date.
#pragma once

#include "link/LinkContext.h"
#include "model/core/ErrorSlot.h"
#include "model/core/WorkspaceState.h"
#include "model/project/PrjBundle.h"
#include "source/config/CfgChoice.h"
#include "workspace/startsel/StartSelTarget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace orv {

class CCharSet;
class CPrjCompile;
class CDrvCfg;
class CFktCfg;
class CFirmwareVarSource;
class CFon;
class CFrameState;
class CFrmCfg;
class CPrjData;
class CPrjLink;
class CPrjLoad;
class CPrjSim;
class CSpsPar;
class CStartSel;
struct PanelRow;

// The project manager's error answers for the last command alone: a
// command's error replaces what an earlier command left, as the frame reads
// it after each command.
inline void SetCommandError(ErrorSlot& slot, uint16_t code)
{
    slot.Clear();
    slot.Set(code);
}

class CPrjMgr : public CStartSelTarget {
public:
    // Start-selection abort codes.
    static constexpr uint16_t kAbortNone = 0;
    static constexpr uint16_t kAbortCombination = 2;
    static constexpr uint16_t kAbortDriver = 3;
    static constexpr uint16_t kAbortForm = 4;
    // Init's answers.
    static constexpr int kInitDone = 1;
    static constexpr int kInitFailed = 255;
    // The last error of a special-function file that is missing or damaged.
    static constexpr uint16_t kErrFktFile = 7;

    // Registers its workspace state with the frame for its lifetime.
    CPrjMgr(CFrameState& frame, CStartSel& startSel);
    // On the given program and state directories, each ending in '/'.
    CPrjMgr(CFrameState& frame, CStartSel& startSel, std::string programDir, std::string stateDir);
    ~CPrjMgr() override;
    CPrjMgr(const CPrjMgr&) = delete;
    CPrjMgr& operator=(const CPrjMgr&) = delete;

    // Loads the fonts, builds the bundle, reads the tool configuration and
    // applies the start selection; kInitFailed leaves no bundle behind.
    int Init();
    bool IsBuilt() const;
    bool CheckCfgFiles() const;

    // The start selection's setters and its application.
    void SetPanelType(int32_t devType) override { m_choice.devType = static_cast<uint16_t>(devType); }
    void SetPlcType(int32_t spsType) override { m_choice.spsType = static_cast<uint16_t>(spsType); }
    void SetDrvNum(int32_t drvNo) override { m_choice.drvNo = static_cast<uint16_t>(drvNo); }
    void SetIntlDisplay(int32_t intl) override { m_intl = intl != 0; }
    void SetSimDrvBound(bool bound) override;
    void SetDbNum(int32_t db) override { m_choice.db = static_cast<uint16_t>(db); }
    void SetDwOffset(int32_t offset) override { m_choice.offset = static_cast<uint16_t>(offset); }
    void SetDwLength(int32_t length) override { m_choice.length = static_cast<uint16_t>(length); }
    bool Startselection() override;
    // The selection's driver library and standard special-function file
    // read anew into the emptied project.
    void ReadSelectedFiles();
    // The start selection this session is the target of.
    CStartSel& StartSel() { return m_startSel; }

    uint16_t GetPanelType() const { return m_choice.devType; }
    const CfgChoice& GetChoice() const { return m_choice; }
    bool IsIntlDisplay() const { return m_intl; }
    bool IsSimDrvBound() const { return m_ws.IsSimDrvBound(); }
    uint16_t GetAbortCode() const { return m_abort; }
    bool IsCfgUnreadable() const { return m_cfgUnreadable; }
    bool IsInitialLoadDone() const { return m_initialLoadDone; }
    void SetInitialLoadDone(bool done) { m_initialLoadDone = done; }
    // The last error of a step the frame reports: each step replaces what
    // the one before left.
    ErrorSlot& Error() { return m_error; }
    CFrameState& Frame() { return m_frame; }
    uint16_t GetLastError() const { return m_error.Code(); }
    void SetLastError(uint16_t error) { SetCommandError(m_error, error); }

    // The program's one link context over the bound serial link library,
    // made at its first use and made again when the binding changed.
    CLinkContext& LinkContext();
    // Every pause of the link goes through this from now on.
    void SetLinkSleep(SleepFn sleep);

    // Program close: the last project into ENVIRONMENT.
    void SaveCfg();
    void LogFirmware() const;
    // The panel font of the selected device into the state directory, then
    // the frame's screen font from it; false before Init succeeded.
    bool WriteFontFile();

    // State flags the services set besides the frame's "project loaded".
    static constexpr uint32_t kStateNewPrj = 0x01;
    static constexpr uint32_t kStateCompiled = 0x04;

    // Paths, kept as given.
    CWorkspaceState& Workspace() { return m_ws; }
    const CWorkspaceState& Workspace() const { return m_ws; }
    void SetPrjFile(const std::string& path) { m_ws.SetPrjFile(path); }
    const std::string& GetPrjFile() const { return m_ws.GetPrjFile(); }
    std::string GetCfgFile() const { return m_ws.GetCfgFile(); }
    std::string GetTmpFile() const { return m_ws.GetTmpFile(); }
    std::string GetIniFile() const { return m_ws.GetIniFile(); }
    std::string GetCfgDir() const { return m_ws.GetCfgDir(); }
    void SetImageFile(const std::string& path) { m_ws.SetImageFile(path); }
    const std::string& GetImageFile() const { return m_ws.GetImageFile(); }
    void SetDrvFile(const std::string& path) { m_ws.SetDrvFile(path); }
    const std::string& GetDrvFile() const { return m_ws.GetDrvFile(); }
    void SetRecipeFile(const std::string& path) { m_ws.SetRecipeFile(path); }
    void SetRcvAuxFile(const std::string& path) { m_ws.SetRcvAuxFile(path); }
    const std::string& GetRcvAuxFile() const { return m_ws.GetRcvAuxFile(); }
    void SetFormFile(const std::string& path) { m_ws.SetFormFile(path); }
    const std::string& GetFormFile() const { return m_ws.GetFormFile(); }
    void SetPrjDir(const std::string& path) { m_ws.SetPrjDir(path); }
    const std::string& GetPrjDir() const { return m_ws.GetPrjDir(); }
    void SetLinkPort(uint16_t port) { m_ws.Env().linkCom = port; }
    uint16_t GetLinkPort() const { return m_ws.Env().linkCom; }
    void SetSimPort(int16_t port) { m_ws.Env().simCom = port; }
    int16_t GetSimPort() const { return m_ws.Env().simCom; }
    void SetLinkErrors(uint32_t count) { m_ws.SetLinkErrors(count); }
    uint32_t GetLinkErrors() const { return m_ws.GetLinkErrors(); }
    void IncLinkErrors() { m_ws.IncLinkErrors(); }

    // The bundle; its members are null until Init has succeeded.
    PrjBundle& Bundle() { return m_bundle; }
    CPrjData* GetPrjData() const { return m_bundle.prjData; }
    CSpsPar* GetSpsPar() const { return m_bundle.spsPar; }
    CDrvCfg* GetDrvCfg() const { return m_bundle.drvCfg; }
    CFktCfg* GetFktCfg() const { return m_bundle.fktCfg; }
    CFrmCfg* GetFrmCfg() const { return m_bundle.frmCfg; }
    CCharSet* GetCharSet() const { return m_bundle.charSet; }

    // What the services share of the project in memory.
    // The panel row of the project's panel type; null without a bundle.
    const PanelRow* PrjPanel() const;
    // No project: the bundle emptied, no path, not loaded.
    void DropProject();
    // Every step that empties or replaces the project calls this before the
    // first of its objects goes: the frame's views let go of the project
    // there. Repeated calls within one step are harmless.
    void BeforeProjectGoes() const;
    void SetBeforeProjectGoes(std::function<void()> hook) { m_beforeProjectGoes = std::move(hook); }

    static bool IsFile(const std::string& path);
    // Deletes with the log line "Delete %s".
    static void DeleteLogged(const std::string& path);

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
    bool LoadFonts();
    void BuildMembers();
    void ReadToolCfg();
    void ChooseSimDriver();
    void RewriteConfiguration();
    void ReadCfgSections();
    void SelFormFile();
    void SelDevType();
    void SelSpsPar();
    void SelDrvFile();
    void SelFktFile();
    bool Aborted() const { return m_abort != kAbortNone; }
    // Frees the members in the order their clearing reaches each other.
    void DestroyBundle();
    std::string CfgDirFile(const std::string& name) const;

    CFrameState& m_frame;
    CStartSel& m_startSel;
    CWorkspaceState m_ws;
    PrjBundle m_bundle;
    std::unique_ptr<CPrjData> m_prjData;
    std::unique_ptr<CSpsPar> m_spsPar;
    std::unique_ptr<CDrvCfg> m_drvCfg;
    std::unique_ptr<CFktCfg> m_fktCfg;
    std::unique_ptr<CFrmCfg> m_frmCfg;
    std::unique_ptr<CCharSet> m_charSet;
    std::unique_ptr<CFirmwareVarSource> m_fwSource;
    // alt, 706, int.
    std::array<std::unique_ptr<CFon>, 3> m_fons;
    // The program's one link context and the sleep of its pauses.
    std::unique_ptr<CLinkContext> m_link;
    SleepFn m_linkSleep;
    CfgChoice m_choice;
    bool m_intl = false;
    uint16_t m_abort = kAbortNone;
    bool m_cfgUnreadable = false;
    bool m_initialLoadDone = false;
    ErrorSlot m_error;
    std::function<void()> m_beforeProjectGoes;

    // Last: it is freed first, while the bundle it reads is still there.
    std::unique_ptr<CPrjLoad> m_load;
    std::unique_ptr<CPrjCompile> m_compile;
    std::unique_ptr<CPrjSim> m_sim;
    std::unique_ptr<CPrjLink> m_linkService;
};

} // namespace orv
