// The simulation's poll step, which runs every 50 ms while the user works:
// 4,096 driver parameter items read from a word source, all changed or all
// unchanged, against a plain compare-and-store loop over the same words.
#include "model/core/FrameState.h"
#include "model/core/UiServices.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/SpsPar.h"
#include "support/ConfigKit.h"
#include "support/FrameFakes.h"
#include "support/ScriptedUi.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace orv;

namespace {

// One driver parameter item for each word address from 0 to 4095.
constexpr uint16_t kSimPollItems = 4096;

// A list view that only counts the rows it was asked to show anew.
class SimPollCountingList final : public IViewLst {
public:
    void SetListMode(int) override {}
    // The mode is fixed and the setters are empty, so the frame's calls on the view do nothing but
    // reach RefreshRow.
    int GetListMode() const override { return kModePlcArea; }
    void SetVarProvider(int) override {}
    void ActivateProvider(int) override {}
    void DeactivateProvider(int) override {}
    void ForgetProject() override {}
    // Each row the poll step asks to refresh is counted here. Dividing by the iterations gives
    // rows_per_step.
    void RefreshRow(int, int) override { ++rows; }
    int GetStyle() const override { return 0; }
    void SetStyle(int) override {}

    uint64_t rows = 0;
};

// The same work without the frame: compare each word and store the changed.
double SimPollPlainSeconds(bool changed, int rounds)
{
    // The values and next both start at 0. Unchanged, no word is ever stored. Changed, next rises
    // every round, so all 4096 words are stored each round.
    std::vector<uint16_t> values(kSimPollItems, 0);
    uint16_t next = 0;
    uint64_t stored = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        if (changed)
            ++next;
        for (uint16_t& value : values) {
            const uint16_t word = next;
            // This keeps the word from being folded into a constant, so the compare is made for
            // each item.
            benchmark::DoNotOptimize(word);
            if (word != value) {
                value = word;
                ++stored;
            }
        }
        // This forces the stores out to memory each round, as the frame's items would keep them.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(stored);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_SimPollStep(benchmark::State& state)
{
    const bool changed = state.range(0) != 0;
    ScriptedUi ui;
    ScopedUiServices uiReg(ui);
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg(frame);
    Journal journal;
    FakeFrameWindow window(journal);
    FakeDlgRunner dialogs;
    FakeFilePrompt files;
    CFrameCore core(frame, window, dialogs, files);
    // The workspace must start before the items are built. Without a ready bundle the benchmark
    // skips.
    core.Start();
    if (!core.IsBundleReady()) {
        state.SkipWithError("the workspace did not start");
        return;
    }
    SimPollCountingList list;
    core.SetViewLst(&list);
    CDrvParColl& items = core.GetPrjMgr()->GetSpsPar()->GetItems();
    // The collection is emptied first, so the step polls exactly the 4096 items added below.
    items.FreeAll();
    for (uint16_t word = 0; word < kSimPollItems; ++word)
        items.Add(new CDrvParVarItem(word, CDrvParItem::DirToPanel));
    uint16_t next = 0;
    // When changed, the first function raises next each time it is called. The second answers
    // every word with next, so either all items see a new value or none do.
    core.SetSimSource({[&] {
                           if (changed)
                               ++next;
                           return true;
                       },
                       [&](uint16_t) { return next; }});

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(core.PollSimStep());
    const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["rows_per_step"] = static_cast<double>(list.rows) / static_cast<double>(state.iterations());
    // The ratio divides the per-step time by the plain loop's time averaged over 2000 rounds in
    // the same mode.
    state.counters["ratio"] = step / SimPollPlainSeconds(changed, 2000);
}
// Argument 1 runs with every word changing, 0 with none.
BENCHMARK(BM_SimPollStep)->Arg(1)->Arg(0)->ArgNames({"changed"})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
