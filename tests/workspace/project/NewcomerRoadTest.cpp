// The README's road as a newcomer walks it after a fresh build: the shipped
// files with their placeholders, the emulated panel of the scenario that
// `make emulated` sets up, the sample sent and read back, and the simulation
// on the stand-in library that `make run` puts beside the program.
#include "workspace/project/PrjMgrLinkKit.h"

#include "image/drv/Placeholder.h"
#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "PanelScenario.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kNewcomerBound = 10s;

class NewcomerRoad : public testing::Test, public PrjMgrLinkKit {
protected:
    NewcomerRoad() : PrjMgrLinkKit(KitFiles::Shipped) {}

    // The emulated panel of the scenario `make emulated` writes, and the
    // program started on the shipped settings with the sample opened from
    // A, as the settings that script writes name it.
    void SampleOpened()
    {
        panelemu::PanelScenario scenario;
        std::string error;
        ASSERT_TRUE(panelemu::LoadScenario(ORV_SAMPLE_SCENARIO, scenario, error)) << error;
        emu.Reset(scenario);
        fs::copy_file(std::string(ORV_SHIPPED_DIR) + "/data/demo043.orv", dirA.File("demo043.orv"));
        ASSERT_TRUE(StartAsSet());
        ASSERT_TRUE(Mgr().Loader().LoadPrj(dirA.File("demo043.orv")).loaded) << LogText();
        ASSERT_EQ(Mgr().Setup().GetPanelType(), scenario.model) << "the scenario's panel is the sample's";
        ui.ClearCalls();
    }
    // Whether the panel's banks hold the placeholder mark anywhere.
    bool PanelHoldsPlaceholder() const
    {
        for (unsigned bank = 0; bank < 16; ++bank)
            if (HoldsPlaceholderMark(emu.Memory(static_cast<uint8_t>(bank), 0, 0x10000)))
                return true;
        return false;
    }
};

// Compilieren, Übertragen, Rücklesen, Speichern unter: the shipped
// placeholders go to the emulated panel, and what comes back is the sample.
TEST_F(NewcomerRoad, TheSampleComesBackFromTheEmulatedPanelByteForByte)
{
    // A fresh build ships placeholders, the driver the sample's image
    // carries among them.
    ASSERT_TRUE(IsPlaceholderFile(kit.CfgPath("ORV014.DRV")));
    EXPECT_TRUE(SerLinkEmulated());
    SampleOpened();
    const std::string sample = FileBytes(dirA.File("demo043.orv"));

    // The compile saves first, which gives the project its driver copy.
    ui.AnswerQuestion(msg::kDatensatzWirdNunZunaechstGespeichert, true);
    ASSERT_TRUE(Mgr().Compiler().Compile()) << LogText();
    ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
    EXPECT_EQ(Mgr().Workspace().GetLinkErrors(), 0u);
    EXPECT_TRUE(Logged(CheckedFormat(LoadLangString(msg::kDateiWurdeUebertragen), dirA.File("demo043.BIN"))))
        << LogText();
    EXPECT_TRUE(HoldsPlaceholderMark(FileBytes(dirA.File("demo043.BIN"))));
    EXPECT_TRUE(PanelHoldsPlaceholder());

    Mgr().Workspace().SetPrjDir(dirB.Path());
    ASSERT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
    EXPECT_EQ(frame.GetPrjPath(), dirB.File("demo043.orv"));

    frame.SetPrjPath(dirB.File("road043.orv"));
    ASSERT_TRUE(Mgr().Loader().SavePrj());
    EXPECT_EQ(FileBytes(dirB.File("road043.orv")), sample);
}

// "Simulation starten" on a fresh build, after "Simulationstreiber binden"
// in the start selection, which the menu needs for the 043 panel: the
// stand-in library beside the program moves its data words until the second
// click stops it.
TEST_F(NewcomerRoad, TheSimulationStartsAndStopsOnTheStandInLibrary)
{
    fs::copy_file(ORV_EMUL_STAND_IN, kit.Home() + "libemul.so");
    SampleOpened();
    Mgr().Setup().SetSimDrvBound(true);
    const uint16_t before = Mgr().Sim().SimBridge().GetWord(0);

    Mgr().Sim().ToggleSimulation();
    ASSERT_TRUE(Mgr().Sim().SimBridge().IsRunning()) << LogText();
    const std::vector<std::string> log = ui.TextsOf(UiCall::Kind::LogAppend);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("Simulation started ThreadID:", 0) == 0;
    })) << LogText();
    const auto deadline = std::chrono::steady_clock::now() + kNewcomerBound;
    while (Mgr().Sim().SimBridge().GetWord(0) == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_NE(Mgr().Sim().SimBridge().GetWord(0), before) << "the library ran";

    Mgr().Sim().ToggleSimulation();
    EXPECT_TRUE(Mgr().Sim().SimBridge().WaitEnded(kNewcomerBound));
    EXPECT_TRUE(Logged("Simulation stopped")) << LogText();
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty()) << LogText();
}

} // namespace
} // namespace orv
