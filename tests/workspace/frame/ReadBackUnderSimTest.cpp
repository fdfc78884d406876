// "Rücklesen" while the simulation runs on the stand-in library with the
// simulation driver bound, driven through the frame's commands: the frame
// core with the real list view and project tree over the workspace, and the
// emulated panel of `make emulated` holding the sample under its PLC's driver.
#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "PanelScenario.h"
#include "support/EmuLinkFixture.h"
#include "support/ScopedEnv.h"
#include "workspace/frame/FrameCoreKit.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"
#include "workspace/views/ViewLstCore.h"
#include "workspace/views/ViewTreeCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kUnderSimBound = 10s;
constexpr int kUnderSimOpen = 32810;
constexpr int kUnderSimSave = 32812;
constexpr int kUnderSimReceive = 32783;
constexpr int kUnderSimToggle = 32790;

using UnderSimRows = std::vector<std::vector<std::string>>;

class ReadBackUnderSim : public testing::Test, public FrameCoreKit {
protected:
    ReadBackUnderSim()
    {
        core.SetViewLst(&list);
        core.SetViewTree(&projectTree);
    }
    ~ReadBackUnderSim() override
    {
        core.SetViewTree(&tree);
        core.SetViewLst(&lst);
    }

    CPrjMgr& Mgr() { return *core.GetPrjMgr(); }
    UnderSimRows Shown() const
    {
        UnderSimRows rows;
        const CLstTable& table = list.Table();
        for (int r = 0; r < table.GetRowCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < table.GetColumnCount(); ++c)
                rows.back().push_back(table.Text(r, c));
        }
        return rows;
    }
    // The library has moved data word 0 past seen.
    bool WordMoved(uint16_t seen)
    {
        const auto deadline = std::chrono::steady_clock::now() + kUnderSimBound;
        while (Mgr().Sim().GetSimWord(0) == seen && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return Mgr().Sim().GetSimWord(0) != seen;
    }
    std::string LogText() const
    {
        std::string text;
        for (const std::string& line : Logs())
            text += line + "\n";
        return text;
    }

    ScopedEnv serlink{"ORVTOOL_SERLINK", ORV_SERLINK_EMU};
    EmuLinkFixture emu;
    // The views under test in place of the kit's fakes.
    CViewLstCore list{core};
    CViewTreeCore projectTree{core, list};
};

// The unchanged sample is not asked about, the refusal names the binding,
// and the transfer area's words do not reach the variables shown after it.
TEST_F(ReadBackUnderSim, TheUnchangedSampleIsRefusedForTheBindingAndItsVariablesStay)
{
    panelemu::PanelScenario scenario;
    std::string error;
    ASSERT_TRUE(panelemu::LoadScenario(ORV_SAMPLE_SCENARIO, scenario, error)) << error;
    emu.Reset(scenario);
    ASSERT_TRUE(BindSerLink());
    fs::copy_file(ORV_EMUL_STAND_IN, kit.Home() + "libemul.so");
    const std::string sample = Sample();
    core.Start();
    ASSERT_NE(core.GetPrjMgr(), nullptr);
    Mgr().SetLinkSleep([this](uint32_t ms) { emu.Panel().AddWait(ms); });

    // The panel holds the sample under its PLC's own driver.
    files.answers = {sample};
    ASSERT_TRUE(core.Execute(kUnderSimOpen));
    ASSERT_TRUE(core.Execute(kUnderSimSave));
    ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
    const std::string panelDriver = Mgr().GetDrvCfg()->GetDrvFileName();

    // "Startauswahl" with "Simulationstreiber binden", which empties the
    // project, and the sample opened again under the binding.
    Mgr().Setup().SetSimDrvBound(true);
    ASSERT_TRUE(Mgr().Setup().Startselection());
    files.answers = {sample};
    ASSERT_TRUE(core.Execute(kUnderSimOpen));
    ASSERT_EQ(frame.GetPrjPath(), sample) << LogText();
    const std::string simDriver = Mgr().GetDrvCfg()->GetDrvFileName();
    ASSERT_NE(simDriver, panelDriver);

    ASSERT_TRUE(core.Execute(kUnderSimToggle));
    ASSERT_TRUE(Mgr().Sim().IsSimRunning()) << LogText();
    ASSERT_EQ(list.GetListMode(), IViewLst::kModePlcArea);
    ASSERT_TRUE(WordMoved(0));
    ASSERT_TRUE(core.PollSimStep());

    ui.ClearCalls();
    ASSERT_TRUE(core.Execute(kUnderSimReceive));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Question).empty()) << "the unchanged sample is not asked about";
    EXPECT_EQ(ui.BoxIds(), std::vector<int>{static_cast<int>(msg::kStartauswahlVorDemRuecklesenAuf)}) << LogText();
    EXPECT_TRUE(ui.HasLogLine(FormatText(fixedmsg::kReadBackSimDrvBound, simDriver.c_str(), panelDriver.c_str())))
        << LogText();
    EXPECT_EQ(frame.GetPrjPath(), sample);
    ASSERT_TRUE(Mgr().Sim().IsSimRunning());

    // The project's variables, each row its variable's, over several polls
    // that each see the library's words move.
    ASSERT_EQ(list.GetListMode(), IViewLst::kModeVars);
    const UnderSimRows shown = Shown();
    const CPrjVarList& vars = *Mgr().GetPrjData()->GetVarList();
    ASSERT_FALSE(shown.empty());
    for (size_t r = 0; r < shown.size(); ++r)
        EXPECT_EQ(shown[r][0], vars.VarAt(list.Table().RowToIndex(static_cast<int>(r)))->GetName()) << r;
    // The transfer area's item of the word the library counts up.
    const CDrvParItem* counted = nullptr;
    const CDrvParColl& area = Mgr().GetSpsPar()->GetItems();
    for (int i = 0; i < area.GetCount() && !counted; ++i)
        if (area.ItemAt(i)->GetNumber() == 0)
            counted = area.ItemAt(i);
    ASSERT_NE(counted, nullptr);
    for (int poll = 0; poll < 3; ++poll) {
        SCOPED_TRACE(poll);
        const uint16_t seen = counted->GetValue();
        ASSERT_TRUE(WordMoved(seen));
        ASSERT_TRUE(core.PollSimStep());
        EXPECT_NE(counted->GetValue(), seen) << "the poll took the moved word";
        EXPECT_EQ(Shown(), shown);
    }

    ASSERT_TRUE(core.Execute(kUnderSimToggle));
    EXPECT_TRUE(Mgr().Sim().SimBridge().WaitEnded(kUnderSimBound));
}

} // namespace
} // namespace orv
