// The project's load service: open, append, save and new, the first load of
// the last project, and the project's companion files (its own driver and
// special-function files, its safety copy), over the project session.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace orv {

class CPrjCompile;
class CPrjSession;
class CPrjSetup;

// Keeps between calls the re-entry marks of its saves (a question's event
// loop can call the same save once more) and whether the bound simulation
// driver's library stood in for its copy.
class CPrjLoad {
public:
    // CheckPrjDriver's answers: go on, stop, go on and replace the
    // project's driver.
    enum class DrvCheck { GoOn, Stop, Replace };
    // The save question's answers.
    enum class SaveAnswer { Declined, Saved, Unchanged };
    // The append's answers. Failed: the file did not read; the project is
    // the one before, read back from its safety copy.
    enum class AppendEnd { Done, Refused, Failed };
    // The panel-type question's answers.
    enum class PanelCheck { GoOn, Stop };
    // A reload right after the user wrote the file skips the save question:
    // the project in memory is older than the file.
    enum class LoadMode { Open, Reload };
    // unchanged: the project in memory is the one before; the frame names
    // its file again.
    struct LoadOutcome {
        bool loaded = false;
        bool unchanged = true;
    };

    CPrjLoad(CPrjSession& session, CPrjSetup& setup);
    CPrjLoad(const CPrjLoad&) = delete;
    CPrjLoad& operator=(const CPrjLoad&) = delete;
    // The compile service is made after the load, which tells it what a save
    // wrote and when the project read back is gone; the manager binds it
    // once both exist.
    void BindCompile(CPrjCompile& compile) { m_compile = &compile; }
    // Saves a project that has no file yet under a name the user chooses:
    // false when none was chosen or the save failed (it said why). The
    // frame sets it; without it such a project is never saved.
    void SetSaveUnnamed(std::function<bool()> save) { m_saveUnnamed = std::move(save); }

    // Opening a project: save question, the parameter line's start
    // selection, the driver check, the read. The path is kept as given; the
    // frame names the file the outcome leaves the project under.
    LoadOutcome LoadPrj(const std::string& path, LoadMode mode = LoadMode::Open);
    AppendEnd AppendPrj(const std::string& path);
    // Writes the source under the frame's project path, then the project's
    // driver and special-function files; false when the source was not
    // written.
    bool SavePrj();
    // The same under another path, the frame's path left as it is: the
    // caller names the new file once it holds the project. A failure leaves
    // the project under its old file.
    bool SavePrjAs(const std::string& path);
    // How a save under a name the user gave ended, and the source the name
    // stands for.
    struct NamedSave {
        enum class End { Saved, Refused, Failed };
        End end = End::Refused;
        std::string source;
    };
    // Every save under a name the user gives (not empty) comes here: the
    // name becomes the source it stands for by the naming rule. Refused,
    // with nothing written: another source beside it would share its
    // companions (a message names that one), or the user keeps the file of
    // that name. Failed: the source was not written (LastSaveError).
    NamedSave SavePrjUnderName(const std::string& given);
    // The system's error number of the last save whose source was not
    // written; 0 when it gave none.
    int LastSaveError() const { return m_saveError; }
    void NewPrj(bool reset);
    // The save question before a command that empties or replaces the
    // project: No and a failed save answer declined, and the command stops.
    // Yes for a project without a file asks for its name first; no name
    // answers declined.
    SaveAnswer AskSaveChanges();
    // The same question, whose Yes saves under path instead of the frame's.
    SaveAnswer AskSaveChangesAs(const std::string& path);
    // The project in memory holds changes that no file holds: what the save
    // question asks about.
    bool HoldsUnsavedChanges() const;
    // The save question before the program ends, with "Abbrechen": Yes
    // saves (a project without a file under the name asked for), No gives
    // the changes up. False when the program must stay: "Abbrechen", no name
    // given, or a save that failed (its message shown).
    bool AskSaveBeforeClose();
    // True when the file was read; false leaves the project as it was or as
    // the safety copy gave it back.
    bool ReadPrj(const std::string& path, bool full);
    PanelCheck CheckPanelType(uint16_t model, bool first);
    // The last project, once per run, at the first start selection that
    // passes its checks.
    void FirstLoad();

    // The project's own driver and special-function files beside its
    // source. The saves return at once when called inside themselves.
    DrvCheck CheckPrjDriver(const std::string& srcPath);
    void LoadPrjDriver();
    void LoadPrjFkt();
    bool SavePrjDriver();
    bool SavePrjFkt();
    // The driver file the project compiles and sends with: its own beside
    // the source, or while the simulation driver is bound a copy of that
    // driver kept apart from the project's.
    std::string DriverFile() const;
    // A project's driver copy that is only the placeholder is taken anew
    // once the start selection's library is the panel maker's; true when
    // it was.
    bool RenewPlaceholderDriver();

    // The project's safety copy: complete, or false with the writer's
    // message.
    bool WriteTmpPrj();
    void DeleteTmpPrj();
    // The safety copy parsed into the emptied project.
    void ReadSafetyCopy();

private:
    // The save question's reason text for what changed; 0 when nothing did.
    uint32_t ChangeReason() const;
    // The save of a Yes: under path, or under the name asked for when the
    // project has no file.
    bool SaveAfterYes(const std::string& path);
    // True while the bound simulation driver's library stands in for its
    // missing copy and nothing else changed the driver: the project's own
    // driver is neither in memory nor written, so there is nothing to ask.
    bool SimDrvOnlyStandsIn() const;
    // How a read of a source file ended.
    enum class ReadEnd { Read, Untouched, Restored };
    ReadEnd ReadPrjFile(const std::string& path, bool full);
    // Model 0 (no parameter line), the project's own type, or 755 for a 47
    // with the variant.
    bool PanelTypeMatches(uint16_t model) const;
    bool WritePrj(const std::string& path);
    // The parameter line's start selection; true when it ran.
    bool PrescanSelection(const std::string& path);
    // The project's driver file; renewPlaceholder also takes a placeholder
    // copy anew.
    bool SaveDriverFile(bool renewPlaceholder);

    CPrjSession& m_session;
    CPrjSetup& m_setup;
    // Bound late by the manager, null until then.
    CPrjCompile* m_compile = nullptr;
    std::function<bool()> m_saveUnnamed;
    bool m_inSavePrjDriver = false;
    bool m_inSavePrjFkt = false;
    bool m_inWritePrj = false;
    int m_saveError = 0;
    // The driver's change count when the load took the bound simulation
    // driver from its library; 0 when it did not.
    uint16_t m_simDrvStandIn = 0;
};

} // namespace orv
