// The real program refuses a path it cannot start with: one line on standard
// error names the path and the reason, and the exit status is 1.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

TEST(gui_command_line, RefusedPathGivesItsLineAndStatus)
{
    const std::string missing = (std::filesystem::temp_directory_path() / "orvtool-no-such-project.orv").string();
    struct Case {
        std::string path;
        const char* after; // the line after the path
    } const cases[] = {
        {"/", " ist ein Verzeichnis, keine Projektdatei"},
        {missing, ": Datei nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Standard output goes nowhere: only the error line is read.
        const std::string command =
            "QT_QPA_PLATFORM=offscreen '" ORV_BUILD_DIR "/src/gui/orvtool' '" + c.path + "' 2>&1 >/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            output += buffer.data();
        const int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(output, "orvtool: " + c.path + c.after + "\n");
    }
}

} // namespace
