/*
 * Tests editing the project source as plain text. LoadSrcEdit reads the file, clears the log view,
 * gives the editor the text with LF line ends and the caret position, and enters source-edit mode.
 * SaveSrcEdit reads the editor back, writes it with CRLF line ends, keeps the previous file as the
 * backup, clears the view and leaves the mode. The tests cover blank text, an unreadable file, a
 * failed write, an editor that refuses its text, a path changed between load and save, and a save
 * outside the mode.
 */
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/SourceEdit.h"
#include "support/FrameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;

namespace {

using SourceEditKind = UiCall::Kind;

class SourceEdit : public ::testing::Test {
protected:
    // f and path are built in declaration order before this body runs, so f.dir exists when path
    // is formed. Each test writes the file itself.
    SourceEdit() { f.frame.SetPrjPath(path); }

    FrameFixture f;
    const std::string path = f.dir.File("prj/p.orv");
};

TEST_F(SourceEdit, LoadAndSaveKeepEachLineWithOneLineEnd)
{
    // A 2000-character line checks that long lines pass whole through load and save.
    const std::string longLine(2000, 'L');
    f.dir.Write("prj/p.orv", "A\r\n\r\n" + longLine + "\r\nlast\r\n");
    ASSERT_TRUE(LoadSrcEdit(3, 7));
    EXPECT_TRUE(f.frame.IsSourceEditMode());
    const auto loads = f.ui.CallsOf(SourceEditKind::LoadSource);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].text, "A\n\n" + longLine + "\nlast\n");
    EXPECT_EQ(loads[0].line, 3);
    EXPECT_EQ(loads[0].column, 7);
    EXPECT_EQ(f.ui.Calls().front().kind, SourceEditKind::LogClear) << "the view is cleared first";

    // The editor gets back exactly what was loaded, so the save must reproduce the original file
    // byte for byte.
    f.ui.SetSourceEditorText(loads[0].text);
    f.ui.ClearCalls();
    ASSERT_TRUE(SaveSrcEdit());
    EXPECT_EQ(f.dir.Read("prj/p.orv"), "A\r\n\r\n" + longLine + "\r\nlast\r\n");
    EXPECT_FALSE(f.frame.IsSourceEditMode());
    EXPECT_EQ(f.ui.CallsOf(SourceEditKind::LogClear).size(), 1u);
    EXPECT_TRUE(f.ui.CallsOf(SourceEditKind::Box).empty());
}

// A missing final line end is added, existing CRLF pairs are not doubled, and an empty last line
// stays a line of its own.
TEST_F(SourceEdit, LineEndsAreNormalisedToCrLf)
{
    struct {
        std::string editor;
        std::string file;
    } cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\n\n", "a\r\n\r\n"},
    };
    f.dir.Write("prj/p.orv", "x\n");
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadSrcEdit(1, 1));
        // Each round reloads the same x file, so the editor always receives that text unchanged.
        EXPECT_EQ(f.ui.CallsOf(SourceEditKind::LoadSource).back().text, "x\n");
        f.ui.SetSourceEditorText(c.editor);
        ASSERT_TRUE(SaveSrcEdit());
        EXPECT_EQ(f.dir.Read("prj/p.orv"), c.file);
        f.dir.Write("prj/p.orv", "x\n");
    }
}

// A text of nothing but blanks and line ends would leave no project: refused
// with its message, the file and its backup untouched, the mode kept.
TEST_F(SourceEdit, BlankTextIsRefused)
{
    for (const char* blank : {"", "\n", "\r\n", "  \n\t\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(blank)));
        f.dir.Write("prj/p.orv", "keep\r\n");
        ASSERT_TRUE(LoadSrcEdit(1, 1));
        f.ui.SetSourceEditorText(blank);
        f.ui.ClearCalls();
        EXPECT_FALSE(SaveSrcEdit());
        EXPECT_TRUE(f.frame.IsSourceEditMode());
        EXPECT_EQ(f.dir.Read("prj/p.orv"), "keep\r\n");
        // No backup is made either: the refusal happens before anything is written.
        EXPECT_FALSE(std::filesystem::exists(f.dir.File("prj/p.OR$")));
        const auto boxes = f.ui.CallsOf(SourceEditKind::Box);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, fixedmsg::kEmptySourceRefused);
        EXPECT_TRUE(f.ui.CallsOf(SourceEditKind::LogClear).empty());
    }
}

// The save keeps one generation, as the normal save does: the file before
// this save, whatever an earlier one left.
TEST_F(SourceEdit, SaveKeepsTheOldFileAsTheBackup)
{
    // An older backup already exists. The save replaces it with first, the file as it stood before
    // this save.
    f.dir.Write("prj/p.orv", "first\r\n");
    f.dir.Write("prj/p.OR$", "older\r\n");
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    f.ui.SetSourceEditorText("second\n");
    ASSERT_TRUE(SaveSrcEdit());
    EXPECT_EQ(f.dir.Read("prj/p.orv"), "second\r\n");
    EXPECT_EQ(f.dir.Read("prj/p.OR$"), "first\r\n");
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    f.ui.SetSourceEditorText("third\n");
    ASSERT_TRUE(SaveSrcEdit());
    EXPECT_EQ(f.dir.Read("prj/p.OR$"), "second\r\n");
}

TEST_F(SourceEdit, UnreadableFileChangesNothing)
{
    // No file was written in this test, so the load fails with box 15025, which names the path.
    EXPECT_FALSE(LoadSrcEdit(1, 1));
    EXPECT_FALSE(f.frame.IsSourceEditMode());
    const auto calls = f.ui.Calls();
    ASSERT_EQ(calls.size(), 1u) << "no clear, no load of the editor";
    EXPECT_EQ(calls[0].kind, SourceEditKind::Box);
    EXPECT_EQ(calls[0].id, 15025);
    EXPECT_NE(calls[0].text.find(path), std::string::npos);
}

TEST_F(SourceEdit, FailedSaveKeepsTextAndMode)
{
    f.dir.Write("prj/p.orv", "old\r\n");
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    f.ui.SetSourceEditorText("edited\n");
    // Removing the whole folder makes the write fail. The editor text must still be there for
    // another try.
    std::filesystem::remove_all(f.dir.File("prj"));
    f.ui.ClearCalls();
    EXPECT_FALSE(SaveSrcEdit());
    EXPECT_TRUE(f.frame.IsSourceEditMode());
    const auto boxes = f.ui.CallsOf(SourceEditKind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 15025);
    EXPECT_NE(boxes[0].text.find(path), std::string::npos);
    EXPECT_TRUE(f.ui.CallsOf(SourceEditKind::LogClear).empty());
    std::string kept;
    EXPECT_TRUE(f.ui.GetSourceEditorText(kept, SourceRead::Take));
    EXPECT_EQ(kept, "edited\n");
}

TEST_F(SourceEdit, RefusedTextWritesNothingAndStaysInTheMode)
{
    f.dir.Write("prj/p.orv", "old\r\n");
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    f.ui.SetSourceEditorText("new\n");
    // An editor that reports its text as not savable stops the save before anything is written.
    f.ui.SetSourceEditorSavable(false);
    f.ui.ClearCalls();
    EXPECT_FALSE(SaveSrcEdit());
    EXPECT_TRUE(f.frame.IsSourceEditMode());
    EXPECT_EQ(f.dir.Read("prj/p.orv"), "old\r\n");
    EXPECT_TRUE(f.ui.CallsOf(SourceEditKind::LogClear).empty());
}

TEST_F(SourceEdit, SaveWritesTheFileThatWasLoaded)
{
    f.dir.Write("prj/p.orv", "mine\r\n");
    f.dir.Write("prj/other.orv", "OTHER\r\n");
    ASSERT_TRUE(LoadSrcEdit(1, 1));
    f.frame.SetPrjPath(f.dir.File("prj/other.orv")); // e.g. restored after a failed open
    f.ui.SetSourceEditorText("mine edited\n");
    ASSERT_TRUE(SaveSrcEdit());
    EXPECT_EQ(f.dir.Read("prj/p.orv"), "mine edited\r\n");
    EXPECT_EQ(f.dir.Read("prj/other.orv"), "OTHER\r\n");
}

TEST_F(SourceEdit, SaveOutsideSourceEditWritesNothing)
{
    f.dir.Write("prj/p.orv", "keep\r\n");
    f.ui.SetSourceEditorText("log text\n");
    // Without a prior load the mode is off, so the save returns false and the file keeps its text.
    EXPECT_FALSE(SaveSrcEdit());
    EXPECT_EQ(f.dir.Read("prj/p.orv"), "keep\r\n");
}

} // namespace
