/*
 * Checks how the program treats its command-line arguments at start-up. One group covers whether a
 * first argument holding a slash must name an existing file, and the single line that names a
 * refused path and says why. Another covers copying argv past the program name, and the one-line
 * hint shown when no display, Wayland socket or offscreen platform is set. Each test walks a table
 * of cases under SCOPED_TRACE, so a failing expectation names its input.
 */
#include "workspace/frame/CommandLine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(workspace_command_line, FirstArgumentWithSlashMustNameAFile)
{
    TempDir dir;
    // This is the only real file in the tables, so only the slash-bearing path to it is let
    // through; a bare name such as "missing.orv" has no slash and also comes up although no such
    // file exists.
    dir.Write("p.orv", "x");
    struct Case {
        std::vector<std::string> args;
        bool comesUp;
    } const cases[] = {
        {{"/x"}, false},
        {{"/"}, false},
        {{dir.Path()}, false},
        {{dir.File("missing.orv")}, false},
        {{dir.File("p.orv")}, true},
        {{"s"}, true},
        {{"missing.orv"}, true},
        {{"-platform", "offscreen"}, true},
        {{""}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        // An empty argument list traces as "(none)", since calling front() on an empty vector is
        // undefined.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        EXPECT_EQ(CommandLineAllowsStart(c.args), c.comesUp);
    }
}

// A refused path gets one line that names it and says what is wrong.
TEST(workspace_command_line, RefusedPathSaysWhy)
{
    TempDir dir;
    dir.Write("p.orv", "x");
    struct Case {
        std::string path;
        const char* why; // null: the program comes up
    } const cases[] = {
        {"/", "ist ein Verzeichnis"},
        {dir.Path(), "ist ein Verzeichnis"},
        {dir.File("missing.orv"), "Datei nicht gefunden"},
        {dir.File("p.orv"), nullptr},
        {"missing.orv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string line = CommandLineRefusal({c.path});
        if (c.why == nullptr) {
            // A path that is let through yields an empty string, not a message.
            EXPECT_EQ(line, "");
            continue;
        }
        // rfind with position 0 can only match at the very start, so this checks that the line
        // begins with the tool prefix and the path itself.
        EXPECT_EQ(line.rfind("orvtool: " + c.path, 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(workspace_command_line, CopiesArgumentsAfterTheProgramName)
{
    char prog[] = "orvtool", a[] = "/x", b[] = "-platform";
    char* argv[] = {prog, a, b, nullptr};
    // An argc of 3 skips argv[0] and stops before the terminating null; an argc of 1 leaves
    // nothing to copy.
    EXPECT_EQ(CopyArguments(3, argv), (std::vector<std::string>{"/x", "-platform"}));
    EXPECT_TRUE(CopyArguments(1, argv).empty());
}

TEST(workspace_command_line, WithoutADisplayOneLineSaysHowToRun)
{
    struct Case {
        std::vector<std::string> args;
        const char* platform;
        const char* display;
        const char* wayland;
        bool message;
    } const cases[] = {
        {{}, nullptr, nullptr, nullptr, true},      {{}, "", "", "", true},
        {{}, nullptr, ":99", nullptr, false},       {{}, nullptr, nullptr, "wayland-0", false},
        {{}, "offscreen", nullptr, nullptr, false}, {{"-platform", "offscreen"}, nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-"));
        // A message appears only when none of the platform, display or Wayland variables is set
        // and no -platform argument is given; empty strings count as unset, as the second case
        // shows.
        const std::string text = MissingDisplayMessage(c.args, c.platform, c.display, c.wayland);
        EXPECT_EQ(!text.empty(), c.message);
        if (c.message) {
            // The hint must fit on one line and must name both ways to run without a display.
            EXPECT_EQ(text.find('\n'), std::string::npos);
            EXPECT_NE(text.find("xvfb-run"), std::string::npos);
            EXPECT_NE(text.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
        }
    }
}

} // namespace
} // namespace orv
