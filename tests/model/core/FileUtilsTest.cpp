/*
 * Tests the file helpers copyfile and TouchFile against a temporary directory, and tests the
 * number helpers HexToInt, HexByte and ReduceFraction by table. For each test the fixture
 * registers a recording trace sink, a scripted UI and a frame state. Log lines that copyfile sends
 * through the frame therefore arrive as the UI's LogAppend calls, where they can be searched. The
 * copy cases check the exact bytes, that no extra file is left in the directory, and that the
 * debug note appears only at log level 2.
 */
#include "model/core/FileUtils.h"
#include "model/core/FrameState.h"
#include "support/RecordingTraceSink.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

using namespace orv;

namespace {

class FileUtils : public ::testing::Test {
protected:
    // Counts every directory entry. Tests compare this count with the files they wrote to show
    // that copyfile leaves no stray file behind.
    size_t EntriesInDir() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
            ++n;
        return n;
    }

    // True when any text the UI received as a log append equals the line exactly.
    bool Logged(const std::string& line) const
    {
        for (const std::string& text : ui.TextsOf(UiCall::Kind::LogAppend))
            if (text == line)
                return true;
        return false;
    }

    // Declaration order matters: each Scoped registration comes after the object it registers, so
    // that object outlives its registration when members are destroyed in reverse order.
    TempDir dir;
    RecordingTraceSink trace;
    ScopedTraceSink reg{trace};
    ScriptedUi ui;
    ScopedUiServices uiReg{ui};
    CFrameState frame;
    ScopedMainFrame frameReg{frame};
};

struct CopyCase {
    const char* name;
    std::string source;
    bool targetExists;
    std::string oldTarget;
};

TEST_F(FileUtils, CopyfileGivesExactlyTheSourceBytes)
{
    // The length argument keeps the embedded NUL, which the plain C-string constructor would stop
    // at; the CR, LF and high bytes would show any text-mode change in the copy.
    const std::string binary("\x00\x01\r\n\x1A\xFF", 6);
    const CopyCase cases[] = {
        {"onto a missing target", binary, false, ""},
        {"onto a longer target", "short", true, std::string(4000, 'L')},
        {"onto a shorter target", binary + binary, true, "x"},
        {"from an empty source", "", true, "old bytes"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("src.bin", c.source);
        const std::string target = dir.File("dst.bin");
        ::unlink(target.c_str());
        if (c.targetExists)
            dir.Write("dst.bin", c.oldTarget);
        // Trace, UI calls and log level are reset for each case so that Logged sees only this
        // copy.
        trace.Clear();
        ui.ClearCalls();
        frame.SetLogLevel(2);
        EXPECT_TRUE(copyfile(dir.File("src.bin"), target));
        EXPECT_EQ(dir.Read("dst.bin"), c.source);
        // The two entries are src.bin and dst.bin.
        EXPECT_EQ(EntriesInDir(), 2u) << "no temporary file is left";
        // The removal of a missing target used to fail; that is still noted
        // in the log at the debug level.
        EXPECT_EQ(Logged("unlink in copyfile failed !"), !c.targetExists);
    }
}

// Both targets are missing, so the note is due on both copies; it must appear at level 2 and be
// suppressed at level 1.
TEST_F(FileUtils, CopyfileNoteIsADebugLine)
{
    dir.Write("src.bin", "data");
    frame.SetLogLevel(1);
    EXPECT_TRUE(copyfile(dir.File("src.bin"), dir.File("a.bin")));
    EXPECT_FALSE(Logged("unlink in copyfile failed !"));
    frame.SetLogLevel(2);
    EXPECT_TRUE(copyfile(dir.File("src.bin"), dir.File("b.bin")));
    EXPECT_TRUE(Logged("unlink in copyfile failed !"));
}

// A missing source and a target under a directory that does not exist both return false, and the
// existing target keeps its bytes.
TEST_F(FileUtils, CopyfileFailureLeavesTargetUntouched)
{
    dir.Write("dst.bin", "keep me");
    EXPECT_FALSE(copyfile(dir.File("missing.bin"), dir.File("dst.bin")));
    EXPECT_EQ(dir.Read("dst.bin"), "keep me");

    dir.Write("src.bin", "data");
    EXPECT_FALSE(copyfile(dir.File("src.bin"), dir.File("nodir/dst.bin")));
    // Only dst.bin from the first half and src.bin remain, so the failed copy created nothing.
    EXPECT_EQ(EntriesInDir(), 2u);
}

// TouchFile must raise the modification time without changing size or contents, and must fail on a
// missing path without creating it and fail on a directory.
TEST_F(FileUtils, TouchFileSetsTimeOnly)
{
    dir.Write("empty", "");
    const std::string path = dir.File("empty");
    // Both access and modification time are set to a fixed past second so that any later time can
    // be detected.
    const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    EXPECT_TRUE(TouchFile(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_GT(st.st_mtim.tv_sec, old[1].tv_sec);

    dir.Write("data", "abc");
    EXPECT_TRUE(TouchFile(dir.File("data")));
    EXPECT_EQ(dir.Read("data"), "abc");

    EXPECT_FALSE(TouchFile(dir.File("missing")));
    EXPECT_NE(::access(dir.File("missing").c_str(), F_OK), 0);
    EXPECT_FALSE(TouchFile(dir.Path()));
}

// The result builds four bits per counted position and wraps in 32 bits, so all eight F digits
// fill every bit and read back as -1.
TEST_F(FileUtils, HexToIntTable)
{
    struct Case {
        const char* text;
        int len;
        int value;
    } const cases[] = {
        {"1G", 2, 16}, // a non-digit counts 0 but still shifts
        {"ff", 2, 255},
        {"FF", 2, 255},
        {"a0", 2, 160},
        {"12", 1, 1},
        {"1", 3, 0x100}, // past the text's end counts as 0
        {"", 0, 0},
        {"zz", 2, 0},
        {"7FFFFFFF", 8, 0x7FFFFFFF},
        {"FFFFFFFF", 8, -1},
        {"123456789", 9, 0x23456789}, // the top digit shifts out
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToInt(c.text, c.len), c.value) << c.text << " len " << c.len;
}

// Two characters are read, and shorter text pads with 0, so "9" gives 0x90; extra characters are
// ignored, so "12345" gives 0x12.
TEST_F(FileUtils, HexByteTable)
{
    struct Case {
        const char* text;
        int value;
    } const cases[] = {
        {"a0", 0}, // lower case does not count
        {"A0", 0xA0}, {"0F", 0x0F}, {"FF", 0xFF}, {"G1", 0x01}, {"9", 0x90}, {"", 0}, {"12345", 0x12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexByte(c.text), c.value) << c.text;
}

// Both sides are divided in place by their greatest common divisor, e.g. 240/128 by 16 gives 15/8
// and 4294967295/65535 by 65535 gives 65537/1. A zero side turns the other side into 1, and 0/0
// stays as it is.
TEST_F(FileUtils, ReduceFractionTable)
{
    struct Case {
        uint32_t num, den, wantNum, wantDen;
    } const cases[] = {
        {12, 18, 2, 3},    {18, 12, 3, 2}, {0, 7, 0, 1},   {7, 0, 1, 0},
        {0, 0, 0, 0},      {5, 5, 1, 1},   {17, 4, 17, 4}, {4294967295u, 65535, 65537, 1},
        {240, 128, 15, 8},
    };
    for (const Case& c : cases) {
        uint32_t num = c.num;
        uint32_t den = c.den;
        ReduceFraction(num, den);
        EXPECT_EQ(num, c.wantNum) << c.num << "/" << c.den;
        EXPECT_EQ(den, c.wantDen) << c.num << "/" << c.den;
    }
}

} // namespace
