// The program's set-up over the project session: the panel fonts, the tool
// configuration file, the start selection's choice bound to one panel, PLC
// and driver and checked against the installed files, and the start-up.
#pragma once

#include "model/core/StepResult.h"
#include "source/config/CfgChoice.h"
#include "workspace/startsel/StartSelTarget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace orv {

class CFon;
class CPrjLoad;
class CPrjSession;
class CStartSel;
class CWorkspaceState;
struct PrjBundle;

// The start selection's target: keeps the choice, the fonts and what the
// configuration file's reads left between calls.
class CPrjSetup : public CStartSelTarget {
public:
    // Start-selection abort codes.
    static constexpr uint16_t kAbortNone = 0;
    static constexpr uint16_t kAbortCombination = 2;
    static constexpr uint16_t kAbortDriver = 3;
    static constexpr uint16_t kAbortForm = 4;
    // The last error of a special-function file that is missing or damaged.
    static constexpr uint16_t kErrFktFile = 7;

    CPrjSetup(CPrjSession& session, CStartSel& startSel);
    ~CPrjSetup() override;
    CPrjSetup(const CPrjSetup&) = delete;
    CPrjSetup& operator=(const CPrjSetup&) = delete;
    // The load service is made after the set-up, which hands it the first
    // load after a start selection; the manager binds it once both exist.
    void BindLoad(CPrjLoad& load) { m_load = &load; }

    // Loads the fonts, builds the bundle, reads the tool configuration and
    // applies the start selection; a failure leaves no bundle behind.
    StepResult Init();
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
    // The start selection this set-up is the target of.
    CStartSel& StartSel() { return m_startSel; }

    uint16_t GetPanelType() const { return m_choice.devType; }
    const CfgChoice& GetChoice() const { return m_choice; }
    bool IsIntlDisplay() const { return m_intl; }
    uint16_t GetAbortCode() const { return m_abort; }
    bool IsCfgUnreadable() const { return m_cfgUnreadable; }
    bool IsInitialLoadDone() const { return m_initialLoadDone; }
    void SetInitialLoadDone(bool done) { m_initialLoadDone = done; }

    // Program close: the last project into ENVIRONMENT.
    void SaveCfg();
    void LogFirmware() const;
    // The panel font of the selected device into the state directory, then
    // the frame's screen font from it; false before Init succeeded.
    bool WriteFontFile();

private:
    bool LoadFonts();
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
    std::string CfgDirFile(const std::string& name) const;

    CPrjSession& m_session;
    // Bound late by the manager, null until then.
    CPrjLoad* m_load = nullptr;
    CWorkspaceState& m_ws;
    PrjBundle& m_bundle;
    CStartSel& m_startSel;
    // alt, 706, int.
    std::array<std::unique_ptr<CFon>, 3> m_fons;
    CfgChoice m_choice;
    bool m_intl = false;
    uint16_t m_abort = kAbortNone;
    bool m_cfgUnreadable = false;
    bool m_initialLoadDone = false;
};

} // namespace orv
