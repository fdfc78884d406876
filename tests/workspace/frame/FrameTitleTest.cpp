/*
 * Checks that the frame title is the project path or an untitled text, followed by " - ORVtool
 * 1.10.00", with the untitled text taken from the frame's current language.
 */
#include "workspace/frame/FrameTitle.h"

#include "support/FrameFixture.h"
#include "support/ScopedEnv.h"
#include "workspace/frame/MenuLanguage.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class workspace_frame_title : public ::testing::Test {
protected:
    FrameFixture f;
    // Members initialize in declaration order, so the fixture's directory exists before
    // ORVTOOL_HOME points at it.
    ScopedEnv home{"ORVTOOL_HOME", f.dir.Path().c_str()};
};

TEST_F(workspace_frame_title, PathOnlyWhileAProjectIsLoaded)
{
    // Only a non-empty path with bit 0x10 set in flags shows the path; otherwise the given
    // untitled text is used.
    struct Case {
        const char* path;
        uint32_t flags;
        const char* expected;
    } const cases[] = {
        {"", 0x10, "<untitled> - ORVtool 1.10.00"},         {"/p/a.orv", 0x00, "<untitled> - ORVtool 1.10.00"},
        {"/p/a.orv", 0x80, "<untitled> - ORVtool 1.10.00"}, {"/p/a.orv", 0x10, "/p/a.orv - ORVtool 1.10.00"},
        {"/p/a.orv", 0x90, "/p/a.orv - ORVtool 1.10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ComposeFrameTitle(c.path, c.flags, "<untitled>"), c.expected);
    }
}

TEST_F(workspace_frame_title, UntitledTextInTheCurrentLanguage)
{
    struct Case {
        int langId;
        const char* expected;
    } const cases[] = {
        {0, "<unbenanntes Projekt> - ORVtool 1.10.00"},
        {1, "<untitled project> - ORVtool 1.10.00"},
    };
    for (const Case& c : cases) {
        f.frame.SetLangId(c.langId);
        // With 0x80 the path is dropped, so the text follows the language just set.
        EXPECT_EQ(MakeFrameTitle("/p/a.orv", 0x80), c.expected);
    }
    EXPECT_EQ(MakeFrameTitle("/p/a.orv", 0x10), "/p/a.orv - ORVtool 1.10.00");
}

} // namespace
} // namespace orv
