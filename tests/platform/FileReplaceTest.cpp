/*
 * Tests replacing a file through a temporary file made beside it and renamed over it, reading a
 * whole file back, and making the temporary path. Directory listings after each write show that no
 * temporary file is left behind.
 */
#include "platform/FileReplace.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

using namespace orv;

namespace {

// Sorted, so comparisons do not depend on the directory's iteration order.
std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileReplace, ReplacesWithExactBytesAndKeepsTheMode)
{
    TempDir dir;
    dir.Write("f.bin", "a much longer old content");
    ASSERT_EQ(::chmod(dir.File("f.bin").c_str(), 0640), 0);
    // NUL, CR LF and 0x1A must come back unchanged, and the new content is shorter than the old,
    // so the file must be truncated too.
    const std::string bytes("x\0\r\n\x1A", 5);
    ASSERT_TRUE(WriteFileReplacing(dir.File("f.bin"), bytes));

    std::string back;
    ASSERT_TRUE(ReadWholeFile(dir.File("f.bin"), back));
    EXPECT_EQ(back, bytes);
    struct stat st;
    ASSERT_EQ(::stat(dir.File("f.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Only f.bin remains, so the temporary file was renamed away.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"f.bin"});
}

TEST(FileReplace, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile)
{
    TempDir dir;
    // The target is a directory, so it cannot be replaced; its contents must survive.
    dir.Write("target/inside", "kept");
    EXPECT_FALSE(WriteFileReplacing(dir.File("target"), "new"));
    EXPECT_EQ(dir.Read("target/inside"), "kept");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"target"});
}

TEST(FileReplace, TempPathIsBesideTheTargetAndFree)
{
    TempDir dir;
    const std::string a = MakeTempPathBeside(dir.File("x.ini"));
    const std::string b = MakeTempPathBeside(dir.File("x.ini"));
    EXPECT_NE(a, b);
    // The last slash sits where the directory path ends, so the temporary file lies in the
    // target's own directory.
    EXPECT_EQ(a.rfind('/'), dir.Path().size() - 1);
    EXPECT_FALSE(std::filesystem::exists(a));
}

TEST(FileReplace, ReadWholeFileFailsOnMissingFileAndDirectory)
{
    TempDir dir;
    std::string bytes = "stale";
    EXPECT_FALSE(ReadWholeFile(dir.File("missing"), bytes));
    // A failed read empties the output instead of leaving the old contents.
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(ReadWholeFile(dir.Path(), bytes));
}
