// After every command the user knows what happened: a refusal names its cause,
// a failure is followed by no success line, one figure stays one figure, and a
// failed read-back leaves the project as it was. Each case runs a command on
// the workspace with scripted answers and looks at the boxes in order, the log
// lines, the project shown and the files afterwards.
#include "workspace/project/PrjMgrLinkKit.h"

#include "image/drv/Placeholder.h"
#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/core/HelpPage.h"
#include "model/core/LangStrings.h"
#include "model/project/DrvCfg.h"
#include "model/project/PrjData.h"
#include "support/ScopedEnv.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace orv {
namespace {

namespace fs = std::filesystem;

std::string Golden043()
{
    return GoldenSource("rt043.orv");
}

// The cases' steps reach the fixture through its public face.
class TruthfulOutcomes : public testing::Test, public PrjMgrLinkKit {
public:
    // The 043 golden as dir/name, saved, so that nothing is left to save.
    void Saved(const std::string& dir, const std::string& name, uint16_t drv = 5)
    {
        // ASSERT_TRUE inside a void helper returns only from Saved, not from the calling case, so
        // after a failed step the case goes on running with whatever state the earlier steps left
        // behind.
        ASSERT_TRUE(Start(43, drv));
        ASSERT_TRUE(Parse(dir, name, Golden043()));
        ASSERT_TRUE(Mgr().Loader().SavePrj());
    }
    // The catalogue text of id with its arguments, as a box or log shows it.
    template <class... Args>
    static std::string Text(uint32_t id, const Args&... args)
    {
        // CheckedFormat fills the loaded catalogue string's placeholders with args. Boxes are
        // compared as whole texts, so a different argument or argument count makes the expected
        // text differ.
        return CheckedFormat(LoadLangString(id), args...);
    }
    // Box texts the scripted UI recorded since the last ClearCalls, in call order. Logs below does
    // the same for log lines.
    std::vector<std::string> Boxes() const { return ui.TextsOf(UiCall::Kind::Box); }
    std::vector<std::string> Logs() const { return ui.TextsOf(UiCall::Kind::LogAppend); }
    // The figure of "freier ORV-Speicher" in the last memory report.
    long FreeFigure() const
    {
        // The label comes from the catalogue, so the search follows whatever text the catalogue
        // holds for that id.
        const std::string label = LoadLangString(msg::kFreierORVSpeicher);
        const std::vector<std::string> logs = Logs();
        // Walks the log lines from newest to oldest, so a later memory report wins over an earlier
        // one in the same run.
        for (auto it = logs.rbegin(); it != logs.rend(); ++it) {
            const size_t at = it->find(label);
            if (at != std::string::npos)
                return std::stol(it->substr(at + label.size()));
        }
        // No report was logged. Case 4's EXPECT_GT(compiled, 0) turns this into a failure.
        return -1;
    }
    bool Shown(const std::string& path)
    {
        // The frame's path, the project data's path and the loaded flag must all agree; any one of
        // them alone passes for a half-finished load or save.
        return frame.GetPrjPath() == path && Mgr().GetPrjData()->GetPath() == path &&
               (frame.GetStateFlags() & CFrameState::kStateProjectLoaded) != 0;
    }
};

// What a case expects: the boxes in order (whole texts), log lines that must
// come in this order, lines that must not come, the project shown after
// (empty: none), files that must and must not be there.
struct Expected {
    // Compared whole and in order with Boxes(); empty means the command showed no box at all.
    std::vector<std::string> boxes;
    // Prefixes checked by InOrder; other lines may come between them.
    std::vector<std::string> logs;
    // Prefixes that no log line may start with, checked against every line.
    std::vector<std::string> never;
    // Empty requires the frame's loaded flag to be clear; otherwise Shown(project) must hold.
    std::string project;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

struct Case {
    // Trace label for SCOPED_TRACE; only the text shows up in failure output.
    const char* what;
    // Sets up, runs the command and answers what it expects; then checks
    // what only this case can see.
    std::function<Expected(TruthfulOutcomes&)> run;
};

// Each wanted line opens one of the lines, in this order.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    // The search for each wanted prefix resumes just after the previous match, so two wanted
    // entries never match the same line. For lines {"A1","B","A2"}, wanted {"A","A"} matches index
    // 0 then index 2 and gives true, while {"B","A1"} finds B at 1 but nothing starting "A1" after
    // it and gives false. An empty wanted list is always true.
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        // rfind(line, 0) == 0 is a prefix test: it only looks for line at position 0.
        at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
        if (at == lines.end())
            return false;
        ++at;
    }
    return true;
}

TEST_F(TruthfulOutcomes, EveryOutcomeIsToldAsItHappened)
{
    const std::string sample = std::string(ORV_SAMPLE_PROJECT);
    // The cases run in this order on one fixture. The loop below clears files, the emulator, the
    // frame and the UI between them, but setup and config changes carry over to later cases.
    const Case cases[] = {
        {"1: the sample opens with the simulation driver bound",
         [&](TruthfulOutcomes& t) {
             EXPECT_TRUE(t.Start(43));
             // Binding the simulation driver before Startselection makes it part of the selection
             // the load then meets.
             t.Mgr().Setup().SetSimDrvBound(true);
             EXPECT_TRUE(t.Mgr().Setup().Startselection());
             const std::string path = t.dirA.File("demo043.orv");
             fs::copy_file(sample, path);
             // Clearing here leaves only the load's own output for the loop to check.
             t.ui.ClearCalls();
             EXPECT_TRUE(t.Mgr().Loader().LoadPrj(path).loaded);
             EXPECT_TRUE(t.Mgr().Workspace().IsSimDrvBound());
             // The load must say the simulation driver stays bound and must not log the
             // driver-not-in-file line naming LTR.DRV and SIMMINI.DRV.
             return Expected{{},
                             {Text(msg::kSimulationstreiberBleibtGebundenSPSUnd, path)},
                             {Text(msg::kTreiberNichtInDateiEnthalten, "LTR.DRV", "SIMMINI.DRV")},
                             path,
                             {},
                             {}};
         }},
        {"2: a read-back from an empty panel leaves the project shown as it was",
         [&](TruthfulOutcomes& t) {
             t.Saved(t.dirA.Path(), "RT043.ORV");
             // The source of the project in memory is taken as text and its file removed, so dirB
             // is empty when the read-back starts.
             const std::string before = t.WriteSource(t.dirB.File("BEFORE.ORV"));
             fs::remove(t.dirB.File("BEFORE.ORV"));
             t.Mgr().Workspace().SetPrjDir(t.dirB.Path());
             // A freshly reset panel scenario is what the read-back reads from here.
             t.emu.Reset(EmuScenario(43));
             t.ui.ClearCalls();
             EXPECT_EQ(t.Mgr().Link().Receive(), StepResult::Failed);
             EXPECT_TRUE(t.Mgr().Link().ReceiveRebuilt());
             // The project in memory after the failed read-back must write the same source as
             // before, and dirB must stay without any file.
             EXPECT_EQ(t.WriteSource(t.dirA.File("AFTER.ORV")), before);
             fs::remove(t.dirA.File("AFTER.ORV"));
             EXPECT_TRUE(t.dirB.Names().empty());
             // The box is whole text, and the read-back-from-panel line for RT043 must not appear
             // after a failure.
             return Expected{{LoadLangString(msg::kAngeschlossenesBediengeraetEnthaelt)},
                             {},
                             {Text(msg::kProjektWurdeAusDemBediengeraet, t.dirA.File("RT043.ORV"))},
                             t.dirA.File("RT043.ORV"),
                             {t.dirA.File("RT043.ORV"), t.dirA.File("RT043.DRV")},
                             {}};
         }},
        {"3: a read-back over a local project of the same name says what it read and wrote",
         [&](TruthfulOutcomes& t) {
             t.Saved(t.dirA.Path(), "RT043.ORV");
             // Transmit puts the saved project onto the emulated panel, so Receive has a project
             // to read back.
             EXPECT_EQ(t.Mgr().Link().Transmit(), StepResult::Done) << t.LogText();
             // Receiving into dirA lands the read-back on the local RT043.ORV of the same name.
             t.Mgr().Workspace().SetPrjDir(t.dirA.Path());
             t.ui.ClearCalls();
             EXPECT_EQ(t.Mgr().Link().Receive(), StepResult::Done) << t.LogText();
             const std::string path = t.dirA.File("RT043.ORV");
             // First the line naming what was read, then the line listing the files written as
             // "RT043.BIN, RT043.DRV". The plain loaded line must not stand in for them.
             return Expected{{},
                             {Text(msg::kProjektWurdeAusDemBediengeraet, path),
                              Text(msg::kBeimRuecklesenGeschrieben, "RT043.BIN, RT043.DRV")},
                             {Text(msg::kProjektWurdeGeladen, path)},
                             path,
                             {t.dirA.File("RT043.BIN"), t.dirA.File("RT043.DRV")},
                             {}};
         }},
        {"4: free panel memory reads the same after compile and after read-back",
         [&](TruthfulOutcomes& t) {
             t.Saved(t.dirA.Path(), "RT043.ORV");
             t.ui.ClearCalls();
             EXPECT_TRUE(t.Mgr().Compiler().Compile());
             // The figure the compile reported; it must lie strictly between 0 and 32766.
             const long compiled = t.FreeFigure();
             EXPECT_GT(compiled, 0);
             EXPECT_LT(compiled, 32766);
             EXPECT_EQ(t.Mgr().Link().Transmit(), StepResult::Done) << t.LogText();
             // A new start selection between transmit and read-back, so the read-back's figure
             // comes from the panel and not from the compile's state.
             EXPECT_TRUE(t.Start(43));
             t.Mgr().Workspace().SetPrjDir(t.dirB.Path());
             t.ui.ClearCalls();
             EXPECT_EQ(t.Mgr().Link().Receive(), StepResult::Done) << t.LogText();
             // The read-back must report the same single figure the compile did.
             EXPECT_EQ(t.FreeFigure(), compiled);
             return Expected{{}, {}, {}, t.dirB.File("RT043.ORV"), {t.dirB.File("RT043.BIN")}, {}};
         }},
        {"5: 'Nein' to replacing the project's driver says why nothing was loaded",
         [&](TruthfulOutcomes& t) {
             // Beside the source lies the driver of another PLC's selection.
             EXPECT_TRUE(t.Start(43));
             // Selects PLC type 9 and driver 11 so that SavePrjDriver writes OTHER.DRV for that
             // selection.
             t.Mgr().Setup().SetPlcType(9);
             t.Mgr().Setup().SetDrvNum(11);
             EXPECT_TRUE(t.Mgr().Setup().Startselection());
             const std::string path = t.dirA.File("OTHER.ORV");
             t.Mgr().GetPrjData()->SetPath(path);
             EXPECT_TRUE(t.Mgr().Loader().SavePrjDriver());
             // The golden source is then written beside that driver under the same base name.
             t.dirA.Write("OTHER.ORV", Golden043());
             // Back to the 43 selection, so loading meets a driver that differs and asks whether
             // to replace it. The scripted answer is no.
             EXPECT_TRUE(t.Start(43));
             t.ui.ClearCalls();
             t.ui.AnswerQuestion(msg::kSollDerImProjektVerwendete, false);
             EXPECT_FALSE(t.Mgr().Loader().LoadPrj(path).loaded);
             // A log line starting with this literal prefix must explain the refusal. Nothing is
             // loaded, and both files stay on disk.
             return Expected{{},
                             {"Projekt wurde nicht geladen: der Treiber "},
                             {Text(msg::kProjektWurdeGeladen, path)},
                             "",
                             {path, t.dirA.File("OTHER.DRV")},
                             {}};
         }},
        {"5: the first compile plans with the driver file it writes",
         [&](TruthfulOutcomes& t) {
             EXPECT_TRUE(t.Start(43));
             EXPECT_TRUE(t.Parse(t.dirA.Path(), "FIRST.ORV", Golden043()));
             // Marking the project modified makes Compile ask first to save; the scripted yes lets
             // the save write FIRST.DRV.
             t.Mgr().GetPrjData()->SetModified(true);
             t.ui.ClearCalls();
             t.ui.AnswerQuestion(msg::kDatensatzWirdNunZunaechstGespeichert, true);
             EXPECT_TRUE(t.Mgr().Compiler().Compile());
             // The function reserve the compile planned with must equal the size of the driver
             // file just written.
             EXPECT_EQ(t.Mgr().Workspace().GetDrvFktReserve(), fs::file_size(t.dirA.File("FIRST.DRV")));
             return Expected{{},
                             {Text(msg::kZieldateiGeschrieben, t.dirA.File("FIRST.BIN"))},
                             {"Error ORV-Memory"},
                             t.dirA.File("FIRST.ORV"),
                             {t.dirA.File("FIRST.DRV"), t.dirA.File("FIRST.BIN")},
                             {}};
         }},
        {"6: appending the project to itself fails and says so",
         [&](TruthfulOutcomes& t) {
             t.Saved(t.dirA.Path(), "RT043.ORV");
             t.ui.ClearCalls();
             // The syntax-error question is scripted to no, so the append ends instead of opening
             // an editor.
             t.ui.AnswerQuestion(msg::kSyntaxfehlerZeileZeichenEditieren, false);
             const std::string path = t.dirA.File("RT043.ORV");
             EXPECT_EQ(t.Mgr().Loader().AppendPrj(path), CPrjLoad::AppendEnd::Failed);
             // The failure is logged with the path, and the project remains shown and on disk.
             return Expected{{}, {Text(msg::kProjektWurdeNichtAngehaengt, path)}, {}, path, {path}, {}};
         }},
        {"6: the simulation without its library does not start",
         [&](TruthfulOutcomes& t) {
             EXPECT_TRUE(t.Start(43));
             t.Mgr().Setup().SetSimDrvBound(true);
             EXPECT_TRUE(t.Mgr().Setup().Startselection());
             // For this lambda's scope, ORVTOOL_EMUL names a library that is not there.
             ScopedEnv missing("ORVTOOL_EMUL", "/nonexistent/libemul.so");
             t.ui.ClearCalls();
             t.Mgr().Sim().ToggleSimulation();
             // Neither the simulation flag nor its bridge may report running after the failed
             // start.
             EXPECT_FALSE(t.Mgr().Sim().IsSimRunning());
             EXPECT_FALSE(t.Mgr().Sim().SimBridge().IsRunning());
             return Expected{{"ERROR: Can't find the libemul.so in the \\SYSTEM dir or local dir"},
                             {"Simulation failed"},
                             {"Simulation started"},
                             "",
                             {},
                             {}};
         }},
        {"6: a save whose source is not written writes no driver file",
         [&](TruthfulOutcomes& t) {
             EXPECT_TRUE(t.Start(43));
             EXPECT_TRUE(t.Parse(t.dirA.Path(), "RT043.ORV", Golden043()));
             // Directories of the source's and the backup's names: neither
             // the backup nor the new source can take their place.
             const std::string path = t.dirA.File("BLOCKED.ORV");
             // Writing a file inside "BLOCKED.ORV/" and "BLOCKED.OR$/" turns those names into
             // directories.
             t.dirA.Write("BLOCKED.ORV/keep", "");
             t.dirA.Write("BLOCKED.OR$/keep", "");
             // The frame's path points the save at the blocked name while the project data keeps
             // RT043.ORV.
             t.frame.SetPrjPath(path);
             t.ui.ClearCalls();
             EXPECT_FALSE(t.Mgr().Loader().SavePrj());
             // A failed save must not move the project data to the new path.
             EXPECT_EQ(t.Mgr().GetPrjData()->GetPath(), t.dirA.File("RT043.ORV"));
             // The frame's path is restored so that the loop's Shown check sees RT043 again.
             t.frame.SetPrjPath(t.dirA.File("RT043.ORV"));
             return Expected{{LoadLangString(msg::kDatenKonntenNichtVollstaendigGeschrieben)},
                             {},
                             {},
                             t.dirA.File("RT043.ORV"),
                             {},
                             {t.dirA.File("BLOCKED.DRV")}};
         }},
        {"7: the refusal names the placeholder driver copy, which the maker's library renews",
         [&](TruthfulOutcomes& t) {
             // The shipped placeholder library, as a fresh install has it.
             fs::copy_file(std::string(ORV_SHIPPED_DIR) + "/CFG/ORV/ORV014.DRV", t.kit.CfgPath("ORV014.DRV"),
                           fs::copy_options::overwrite_existing);
             // Saving with the placeholder library in place writes PH.DRV as a placeholder, as the
             // next check confirms.
             t.Saved(t.dirA.Path(), "PH.ORV");
             const std::string drv = t.dirA.File("PH.DRV");
             EXPECT_TRUE(IsPlaceholderFile(drv));
             EXPECT_TRUE(t.Mgr().Compiler().Compile());
             t.ui.ClearCalls();
             {
                 // Only a real port refuses placeholders; the emulated panel
                 // takes them.
                 ScopedEnv realLink("ORVTOOL_SERLINK", ORV_SERLINK_REAL);
                 // With the real link bound, the transmit must refuse the placeholder driver.
                 EXPECT_TRUE(BindSerLink());
                 EXPECT_EQ(t.Mgr().Link().Transmit(), StepResult::Failed);
             }
             // Once realLink's scope ends, rebinding must fall back to the emulated link.
             EXPECT_TRUE(BindSerLink());
             EXPECT_TRUE(SerLinkEmulated());
             // The refusal's box is checked here, because ClearCalls below erases it before the
             // loop looks.
             EXPECT_EQ(t.Boxes(), std::vector<std::string>{Text(msg::kDateiIstNurEinPlatzhalter, drv)});
             // Renews the placeholder files, so the second transmit meets a real driver.
             t.kit.ReplacePlaceholders();
             t.ui.ClearCalls();
             EXPECT_EQ(t.Mgr().Link().Transmit(), StepResult::Done) << t.LogText();
             EXPECT_FALSE(IsPlaceholderFile(drv));
             // The transmit logs that the project driver was a placeholder and names the
             // workspace's driver file, then logs the transfer of PH.BIN.
             return Expected{{},
                             {Text(msg::kProjekttreiberWarEinPlatzhalterUnd, drv, t.Mgr().Workspace().GetDrvFile()),
                              Text(msg::kDateiWurdeUebertragen, t.dirA.File("PH.BIN"))},
                             {},
                             t.dirA.File("PH.ORV"),
                             {drv},
                             {}};
         }},
        {"8: help without its page says that none is installed",
         [&](TruthfulOutcomes& t) {
             EXPECT_TRUE(t.Start(43));
             // Scripts the help call's result; the lookup must then show the error text for a
             // missing page.
             t.ui.SetHelpResult(2);
             t.ui.ClearCalls();
             ShowHelpPage(2, 33);
             return Expected{{resErrorText(xerr::kZuDiesemThemaIstKeine)}, {}, {}, "", {}, {}};
         }},
        // Last: the standard special-function files stay named for every
        // panel from here on.
        {"5: a special-function file the 706 panel holds with size 0 is named as not taken",
         [&](TruthfulOutcomes& t) {
             t.kit.UseStdFktFiles();
             // The panel scenario is reset to 706 before Start(706), and again because the loop
             // resets it to 43 for every case.
             t.emu.Reset(EmuScenario(706));
             EXPECT_TRUE(t.Start(706));
             EXPECT_TRUE(t.Parse(t.dirA.Path(), "RT706.ORV", GoldenSource("rt706.orv")));
             EXPECT_TRUE(t.Mgr().Loader().SavePrj());
             EXPECT_EQ(t.Mgr().Link().Transmit(), StepResult::Done) << t.LogText();
             // The size word in front of the panel's special-function file.
             t.emu.Panel().Memory().Write(5, 0xA000, 0);
             t.emu.Panel().Memory().Write(5, 0xA001, 0);
             EXPECT_TRUE(t.Start(706));
             t.Mgr().Workspace().SetPrjDir(t.dirB.Path());
             t.ui.ClearCalls();
             EXPECT_EQ(t.Mgr().Link().Receive(), StepResult::Done) << t.LogText();
             // Logged as having come empty, and RT706.FKT is not written while BIN and DRV are.
             return Expected{{},
                             {Text(msg::kSonderfunktionsdateiKamLeerAusDem, t.dirB.File("RT706.FKT"))},
                             {},
                             t.dirB.File("RT706.ORV"),
                             {t.dirB.File("RT706.BIN"), t.dirB.File("RT706.DRV")},
                             {t.dirB.File("RT706.FKT")}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties both temp directories so that the present and absent checks see only this case's
        // files.
        for (const TempDir* dir : {&dirA, &dirB})
            for (const std::string& name : dir->Names())
                fs::remove_all(dir->File(name));
        // Every case starts on the 43 scenario; the 706 case resets it itself.
        emu.Reset(EmuScenario(43));
        frame.SetPrjPath("");
        // No project path and no state flags, so a case that loads nothing leaves the loaded flag
        // clear.
        frame.SetStateFlags(0);
        ui.ClearCalls();
        const Expected e = c.run(*this);
        // The boxes must match exactly, in count, order and text.
        EXPECT_EQ(Boxes(), e.boxes) << LogText();
        EXPECT_TRUE(InOrder(Logs(), e.logs)) << LogText();
        // Every never prefix is checked against every log line, not only the lines after a wanted
        // one.
        for (const std::string& line : e.never)
            for (const std::string& logged : Logs())
                EXPECT_EQ(logged.rfind(line, 0), std::string::npos) << logged;
        if (e.project.empty())
            EXPECT_EQ(frame.GetStateFlags() & CFrameState::kStateProjectLoaded, 0u);
        else
            EXPECT_TRUE(Shown(e.project)) << frame.GetPrjPath();
        for (const std::string& path : e.present)
            EXPECT_TRUE(fs::exists(path)) << path;
        for (const std::string& path : e.absent)
            EXPECT_FALSE(fs::exists(path)) << path;
    }
}

} // namespace
} // namespace orv
