/*
 * Checks the shipped sample project: its bytes match the copy beside the program, every line ends
 * in CR LF, and it parses without an error. Through the frame's open, save and compile commands,
 * it then loads without a box, saves back to identical bytes and compiles to an image.
 */
#include "model/core/FrameState.h"
#include "support/ConfigKit.h"
#include "support/FrameFakes.h"
#include "support/ParseRun.h"
#include "support/ScriptedUi.h"
#include "support/SpsParBuilder.h"
#include "support/TempDir.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orv {
namespace {

std::string SampleBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A default-constructed iterator marks the end of the stream; a file that cannot be opened
    // yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(workspace_sample_project, ShipsBesideTheProgramAndReadsWithoutAnError)
{
    const std::string sample = SampleBytes(ORV_SAMPLE_PROJECT);
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(SampleBytes(std::string(ORV_SHIPPED_DIR) + "/data/demo043.orv"), sample);
    // The writer's form: every line ends in CR LF.
    for (size_t at = sample.find('\n'); at != std::string::npos; at = sample.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && sample[at - 1] == '\r') << "line end at " << at;

    // The sample's variables lie on data words 30 to 55, both directions.
    SpsParBuilder sps;
    // Declares a variable for each data word from 30 to 60, so every word the sample names is
    // known to the parser.
    for (uint16_t word = 30; word <= 60; ++word)
        sps.Var(word);
    TempDir dir;
    auto p = ParserWorld(43).Sps(sps).Build();
    const ParseOutcome out = ParseInto(*p, dir, sample);
    EXPECT_EQ(out.error, 0) << out.errorText << " xerror " << out.xerror << " line " << out.line;
}

// As a user meets it: opened, saved and compiled through the frame's
// commands on the shipped configuration.
TEST(workspace_sample_project, LoadsSavesToTheSameBytesAndCompiles)
{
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
    core.Start();
    ASSERT_TRUE(core.IsBundleReady());
    const std::string path = kit.Home() + "/demo043.orv";
    std::filesystem::copy_file(ORV_SAMPLE_PROJECT, path);
    files.answers = {path};
    ASSERT_TRUE(core.Execute(32810));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
    EXPECT_TRUE(ui.HasLogLine("Projekt wurde geladen: " + path));

    // Removing the copy first means the bytes compared can only come from the save.
    std::filesystem::remove(path);
    ASSERT_TRUE(core.Execute(32812));
    EXPECT_EQ(SampleBytes(path), SampleBytes(ORV_SAMPLE_PROJECT));

    ASSERT_TRUE(core.Execute(32782));
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::Box).empty());
    EXPECT_TRUE(ui.HasLogLine("Projekt wurde compiliert: " + path));
    // The image path is taken from the project manager's files after the compile.
    EXPECT_TRUE(std::filesystem::exists(core.GetPrjMgr()->Files().image));
}

} // namespace
} // namespace orv
