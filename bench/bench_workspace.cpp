// What the user waits for at start and after each OK of the start selection:
// the workspace built and a start selection applied on the shipped directory;
// and an open, a save and a compile of a large project.
#include "BenchProject.h"

#include "model/core/FrameState.h"
#include "model/core/UiServices.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "source/reader/ParsOrvFile.h"
#include "source/reader/ParsOrvLoad.h"
#include "support/ConfigKit.h"
#include "support/ScriptedUi.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLoad.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/startsel/StartSel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace orv;

namespace {

// Bytes of the configuration directory, which start-up reads at least once.
uint64_t WorkspaceBenchCfgBytes(const ConfigKit& kit)
{
    uint64_t bytes = 0;
    // Only the files directly in CFG/ORV are summed; subdirectories add nothing.
    for (const auto& entry : std::filesystem::directory_iterator(kit.Home() + "CFG/ORV"))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

void BM_WorkspaceInit(benchmark::State& state)
{
    ScriptedUi ui;
    ScopedUiServices uiReg(ui);
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg(frame);
    CStartSel sel;
    sel.OpenDb(kit.Home());
    frame.SetStartSel(&sel);
    // The plain side moves as many bytes as the configuration directory holds, so Init is reported
    // against raw I/O of that size.
    PlainIo plain(kit.Home() + "PLAIN.BIN", WorkspaceBenchCfgBytes(kit));
    SideBySide pair;
    for (auto _ : state)
        pair.Round(state, plain, [&] {
            // A new manager per round, so each Init starts from nothing. The frame and the
            // selection outlive it.
            CPrjMgr mgr(frame, sel);
            benchmark::DoNotOptimize(mgr.Setup().Init());
        });
    pair.Report(state);
}
BENCHMARK(BM_WorkspaceInit)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WorkspaceStartselection(benchmark::State& state)
{
    ScriptedUi ui;
    ScopedUiServices uiReg(ui);
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg(frame);
    CStartSel sel;
    sel.OpenDb(kit.Home());
    frame.SetStartSel(&sel);
    CPrjMgr mgr(frame, sel);
    // The start selection needs a workspace that has been initialised once; without it the
    // benchmark stops before timing.
    if (mgr.Setup().Init() != StepResult::Done) {
        state.SkipWithError("the workspace did not start");
        return;
    }
    PlainIo plain(kit.Home() + "PLAIN.BIN", WorkspaceBenchCfgBytes(kit));
    SideBySide pair;
    for (auto _ : state)
        pair.Round(state, plain, [&] { benchmark::DoNotOptimize(mgr.Setup().Startselection()); });
    pair.Report(state);
}
BENCHMARK(BM_WorkspaceStartselection)->UseManualTime()->Unit(benchmark::kMillisecond);

// The size the source benchmark reads: 2,000 variables and 1,000 message
// texts, each showing two of the variables in one row (two rows each would
// not fit the 706 panel's memory).
constexpr int kWorkspaceBenchVars = 2000;
constexpr int kWorkspaceBenchTexts = 1000;

std::string WorkspaceBenchSource()
{
    std::string text = "ORV706_PARAMETER, Q32r11000\r\nBEGIN\r\n\r\n";
    char line[160];
    for (int i = 0; i < kWorkspaceBenchVars; ++i) {
        // The second field cycles from 30 to 229: Var0250 gets 80.
        std::snprintf(line, sizeof line, "VAR, Var%04d, %4d, ACTUAL, BIN-1, 4, 0, 0, 9999, 0, 9999\r\n", i,
                      30 + i % 200);
        text += line;
    }
    for (int t = 0; t < kWorkspaceBenchTexts; ++t) {
        std::snprintf(line, sizeof line, "MSG_TEXT, %4d, INFO, 1\r\n", t);
        text += line;
        // One row per message: text 999 shows variables 1998 and 998, because 2998 wraps past
        // 2000.
        std::snprintf(line, sizeof line, "TEXT, \"@Var%04d@ @Var%04d@\"\r\n", (t * 2) % kWorkspaceBenchVars,
                      (t * 3 + 1) % kWorkspaceBenchVars);
        text += line;
    }
    return text + "END\r\n";
}

// A started workspace on the shipped directory with the large project in
// DATA/BIG.ORV, loaded once.
struct WorkspaceBenchWorld {
    // Each step runs even when an earlier one failed; ok records whether every step succeeded.
    WorkspaceBenchWorld()
    {
        sel.OpenDb(kit.Home());
        frame.SetStartSel(&sel);
        std::filesystem::create_directories(kit.Home() + "DATA");
        path = kit.Home() + "DATA/BIG.ORV";
        std::ofstream(path, std::ios::binary) << WorkspaceBenchSource();
        sel.SetKeepSettings(true);
        ok = mgr.Setup().Init() == StepResult::Done;
        // The first PLC type and driver the shipped database offers the 706.
        CSelQueries q(&sel.Db());
        q.RunApp("ORVPRO");
        q.RunDev(706);
        q.RunSps(-1);
        q.RunSps(q.sps.IdAt(0));
        q.RunDrv(-1);
        mgr.Setup().SetPanelType(706);
        mgr.Setup().SetPlcType(q.spsId);
        // Driver ids of 1000 or more are divided by 100, so 1203 becomes 12; smaller ids are used
        // as they are.
        mgr.Setup().SetDrvNum(q.drv.IdAt(0) >= 1000 ? q.drv.IdAt(0) / 100 : q.drv.IdAt(0));
        ok = ok && mgr.Setup().Startselection() && mgr.Loader().LoadPrj(path).loaded &&
             mgr.GetPrjData()->GetVarList()->GetCount() >= kWorkspaceBenchVars;
    }

    // Members are initialised in declaration order, so the UI services and the frame are
    // registered before the manager is built on the frame and the selection.
    ScriptedUi ui;
    ScopedUiServices uiReg{ui};
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg{frame};
    CStartSel sel;
    CPrjMgr mgr{frame, sel};
    std::string path;
    bool ok = false;
};

// Against the parse alone: the load also writes the safety copy first.
void BM_WorkspaceLoadPrj(benchmark::State& state)
{
    WorkspaceBenchWorld world;
    if (!world.ok) {
        state.SkipWithError("the large project did not load");
        return;
    }
    // The comparison side parses the same file into an emptied project of the file's model,
    // without the rest of the load.
    const auto parse = [&] {
        CParsOrvFile file(world.path, world.mgr.Bundle());
        file.EmptyProjectFor(file.GetModel());
        CParsOrvLoad parser(world.path, true, world.mgr.Bundle());
        parser.ReadDescription();
        parser.Parse();
    };
    SideBySide pair;
    for (auto _ : state)
        pair.Round(state, parse, [&] {
            // Reload mode loads the project that is already open again, each round.
            benchmark::DoNotOptimize(world.mgr.Loader().LoadPrj(world.path, CPrjLoad::LoadMode::Reload).loaded);
        });
    pair.Report(state);
}
BENCHMARK(BM_WorkspaceLoadPrj)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WorkspaceSavePrj(benchmark::State& state)
{
    WorkspaceBenchWorld world;
    if (!world.ok) {
        state.SkipWithError("the large project did not load");
        return;
    }
    // The plain side moves as many bytes as the project source, so the save is compared with raw
    // I/O of that size.
    PlainIo plain(world.kit.Home() + "PLAIN.BIN", std::filesystem::file_size(world.path));
    SideBySide pair;
    for (auto _ : state)
        pair.Round(state, plain, [&] { benchmark::DoNotOptimize(world.mgr.Loader().SavePrj()); });
    pair.Report(state);
}
BENCHMARK(BM_WorkspaceSavePrj)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WorkspaceCompile(benchmark::State& state)
{
    WorkspaceBenchWorld world;
    // One save and one compile before timing produce the image file whose size the plain side
    // uses.
    if (!world.ok || !world.mgr.Loader().SavePrj() || !world.mgr.Compiler().Compile()) {
        state.SkipWithError("the large project did not compile");
        return;
    }
    PlainIo plain(world.kit.Home() + "PLAIN.BIN", std::filesystem::file_size(world.mgr.Files().image));
    SideBySide pair;
    for (auto _ : state)
        pair.Round(state, plain, [&] { benchmark::DoNotOptimize(world.mgr.Compiler().Compile()); });
    pair.Report(state);
}
BENCHMARK(BM_WorkspaceCompile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
