/*
 * Tests how CSerLinkBinding loads a library by path and resolves orvlink_start, orvlink_end and
 * orvlink_rec, and which boxes and log lines it records through the FrameFixture's UI. It also
 * tests the program-wide SerLinkPath, BindSerLink, GetSerLink and UnbindSerLink, which take the
 * library from ORVTOOL_SERLINK. For an emulated library, SerLinkEmulated and LogSerLinkEmulation
 * are checked against the scenario named by ORVTOOL_PANEL_EMU. Each row builds its own fixture, so
 * the recorded calls start empty.
 */
#include "link/SerLinkBinding.h"

#include "support/FrameFixture.h"
#include "support/ScopedEnv.h"
#include "support/SerLinkStubs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using SerLinkBindingKind = UiCall::Kind;

// One row: the library to bind, whether Bind succeeds, and the exact box texts in order. An empty
// list means no box at all.
struct BindCase {
    const char* name;
    std::string path;
    bool bound;
    std::vector<std::string> boxes;
};

// The "none" row shows one box per missing symbol, in start, end, rec order. A single missing
// symbol, as in "no orvlink_rec", is enough to refuse the whole binding. A missing file gives one
// box worded differently.
TEST(link_serlink_binding, ReportsWhatIsMissingAndBindsOnlyAllThree)
{
    const BindCase cases[] = {
        {"all three", SerLinkStubFull(), true, {}},
        {"no orvlink_rec", SerLinkStubNoRec(), false, {"orvlink_rec not found in DLL\n"}},
        {"none",
         SerLinkStubNone(),
         false,
         {"orvlink_start not found in DLL\n", "orvlink_end not found in DLL\n", "orvlink_rec not found in DLL\n"}},
        {"missing file", "/nonexistent/dir/libserlink.so", false, {"int Error: libserlink.so not found"}},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row, so TextsOf sees only this row's calls.
        FrameFixture f;
        CSerLinkBinding binding;
        EXPECT_EQ(binding.Bind(c.path), c.bound);
        // Api is non-null exactly when Bind returned true, so a partial binding never hands out
        // entry points.
        EXPECT_EQ(binding.Api() != nullptr, c.bound);
        EXPECT_EQ(f.ui.TextsOf(SerLinkBindingKind::Box), c.boxes);
        // Every box carries the caption ORVtool, whatever it reports.
        for (const UiCall& box : f.ui.CallsOf(SerLinkBindingKind::Box))
            EXPECT_EQ(box.caption, "ORVtool");
    }
}

// For a file that cannot be loaded, exactly one log line is written and it contains the path as
// given. The recorded call order shows the box first.
TEST(link_serlink_binding, MissingFileLogsTheLoaderText)
{
    FrameFixture f;
    CSerLinkBinding binding;
    EXPECT_FALSE(binding.Bind("/nonexistent/dir/libserlink.so"));
    const std::vector<std::string> log = f.ui.TextsOf(SerLinkBindingKind::LogAppend);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("/nonexistent/dir/libserlink.so"), std::string::npos);
    // The box comes before the log line.
    ASSERT_GE(f.ui.Calls().size(), 2u);
    // Calls() keeps every recorded call in order, so index 0 being a Box proves the box precedes
    // the log line.
    EXPECT_EQ(f.ui.Calls()[0].kind, SerLinkBindingKind::Box);
}

// Calls through the bound table reach the full stub. start(2, 1) answers 105 here while start(0,
// 0) answers 100 below, so the arguments do arrive.
TEST(link_serlink_binding, BoundEntryPointsAreCalled)
{
    FrameFixture f;
    CSerLinkBinding binding;
    ASSERT_TRUE(binding.Bind(SerLinkStubFull()));
    const SerLinkApi* api = binding.Api();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->start(2, 1), 105);
    char command[] = "X";
    // The answer buffer is prefilled with "junk" so that an empty string afterwards proves rec
    // wrote into it.
    char answer[ORVLINK_BUFFER_SIZE] = "junk";
    EXPECT_EQ(api->rec(command, answer), 0);
    EXPECT_EQ(answer[0], '\0');
    EXPECT_EQ(api->end(), 0);

    // A failed rebind hands out nothing, not the entry points of before.
    EXPECT_FALSE(binding.Bind(SerLinkStubNoRec()));
    EXPECT_EQ(binding.Api(), nullptr);
    // Unbind on a binding that already holds nothing keeps Api null.
    binding.Unbind();
    EXPECT_EQ(binding.Api(), nullptr);
}

// SerLinkPath gives an absolute path ending in /libserlink.so when the variable is unset, anchors
// a relative name at the working directory, and passes an absolute name through unchanged.
TEST(link_serlink_binding, ProgramBindingHonoursTheEnvironment)
{
    FrameFixture f;
    {
        // A null value unsets ORVTOOL_SERLINK for this block.
        ScopedEnv env("ORVTOOL_SERLINK", nullptr);
        const std::string path = SerLinkPath();
        const std::string suffix = "/libserlink.so";
        ASSERT_GT(path.size(), suffix.size());
        EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
        EXPECT_EQ(path.front(), '/');
    }
    {
        // dlopen would search its own path for a bare name; a relative name
        // counts from the working directory instead.
        ScopedEnv env("ORVTOOL_SERLINK", "emu/libserlink-emu.so");
        EXPECT_EQ(SerLinkPath(), std::filesystem::current_path().string() + "/emu/libserlink-emu.so");
    }
    {
        ScopedEnv env("ORVTOOL_SERLINK", SerLinkStubNoRec().c_str());
        EXPECT_EQ(SerLinkPath(), SerLinkStubNoRec());
        // BindSerLink binds the path from the environment. On failure GetSerLink stays null and
        // the same box as for a direct Bind is recorded.
        EXPECT_FALSE(BindSerLink());
        EXPECT_EQ(GetSerLink(), nullptr);
        EXPECT_EQ(f.ui.TextsOf(SerLinkBindingKind::Box), std::vector<std::string>{"orvlink_rec not found in DLL\n"});
    }
    {
        ScopedEnv env("ORVTOOL_SERLINK", SerLinkStubFull().c_str());
        EXPECT_TRUE(BindSerLink());
        ASSERT_NE(GetSerLink(), nullptr);
        // The full stub answers 100 for start(0, 0).
        EXPECT_EQ(GetSerLink()->start(0, 0), 100);
    }
    // Releases the program-wide binding set up in the block above.
    UnbindSerLink();
    EXPECT_EQ(GetSerLink(), nullptr);
}

// The emulated panel loads its scenario once per load of its library: each
// case binds it anew.
TEST(link_serlink_binding, TheEmulatedPanelSaysSoAndWhyItsScenarioDidNotLoad)
{
    // The temporary directory holds a valid scenario, one with an unknown model, and a directory
    // named folder.ini. The directory exists but cannot be read as a file.
    TempDir dir;
    dir.Write("good.ini", "[Panel]\nModel=043\n");
    dir.Write("bad.ini", "[Panel]\nModel=999\n");
    std::filesystem::create_directory(dir.File("folder.ini"));
    const struct {
        const char* name;
        std::string library;
        std::string scenario;
        bool emulated;
        std::vector<std::string> log;
    } cases[] = {
        {"a scenario",
         ORV_SERLINK_EMU,
         dir.File("good.ini"),
         true,
         {"Emulated panel: scenario " + dir.File("good.ini") + ", panel 43"}},
        {"none named",
         ORV_SERLINK_EMU,
         "",
         true,
         {"Emulated panel: default 706 panel, ORVTOOL_PANEL_EMU names no scenario"}},
        {"missing",
         ORV_SERLINK_EMU,
         dir.File("missing.ini"),
         true,
         {"Emulated panel: cannot read scenario " + dir.File("missing.ini")}},
        {"unreadable",
         ORV_SERLINK_EMU,
         dir.File("folder.ini"),
         true,
         {"Emulated panel: cannot read scenario " + dir.File("folder.ini")}},
        {"invalid",
         ORV_SERLINK_EMU,
         dir.File("bad.ini"),
         true,
         {"Emulated panel: " + dir.File("bad.ini") + ": unknown Model: 999"}},
        // A real link says nothing, whatever the environment names.
        {"a real link", SerLinkStubFull(), dir.File("good.ini"), false, {}},
    };
    // Model=043 is logged as "panel 43", without the leading zero. A missing file and an
    // unreadable one share the "cannot read" wording.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f;
        ScopedEnv library("ORVTOOL_SERLINK", c.library.c_str());
        ScopedEnv scenario("ORVTOOL_PANEL_EMU", c.scenario.c_str());
        // The bind succeeds even when the scenario cannot be read. Scenario trouble is only
        // reported through the log line.
        ASSERT_TRUE(BindSerLink());
        EXPECT_EQ(SerLinkEmulated(), c.emulated);
        // Writes exactly one line for the emulated library and none for the real stub.
        LogSerLinkEmulation();
        EXPECT_EQ(f.ui.TextsOf(SerLinkBindingKind::LogAppend), c.log);
        UnbindSerLink();
        // After UnbindSerLink the emulation flag reads false, so it does not carry over into the
        // next row.
        EXPECT_FALSE(SerLinkEmulated());
    }
}

} // namespace
} // namespace orv
