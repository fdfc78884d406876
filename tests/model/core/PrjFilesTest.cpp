#include "model/core/PrjFiles.h"
#include "model/core/WorkspaceState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace orv;

namespace {

// Folder-less sources are named relative to the working directory; the
// test runs them inside its own folder and leaves the directory as it was.
class InDir {
public:
    explicit InDir(const std::string& dir) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDir() { std::filesystem::current_path(m_old); }
    InDir(const InDir&) = delete;
    InDir& operator=(const InDir&) = delete;

private:
    std::filesystem::path m_old;
};

TEST(PrjFiles, EveryCompanionFollowsTheOneRule)
{
    TempDir dir;
    // A companion written on a case-blind system, and a folder holding the
    // same name in the exact case, which wins.
    dir.Write("ANLAGE.bin", "old image");
    dir.Write("Anlage.Drv", "driver");
    std::filesystem::create_directory(dir.File("exact"));
    dir.Write("exact/demo.BIN", "image");
    dir.Write("exact/DEMO.BIN", "other image");
    FileTags own;
    own.backup = "BAK";
    own.compile = "IMG";
    own.driver = "PLC";
    own.function = "SPF";
    own.recipe = "RCP";
    own.debug = "TRC";
    const FileTags plain;
    struct Case {
        const char* name;
        std::string source;
        const FileTags& tags;
        PrjFiles want;
    };
    const std::string d = dir.Path();
    const Case cases[] = {
        {"standard tags",
         d + "exact/demo.orv",
         plain,
         {d + "exact/demo.orv", d + "exact/demo.OR$", d + "exact/demo.BIN", d + "exact/demo.DRV", d + "exact/demo.FKT",
          d + "exact/demo.REC", d + "exact/demo.DBG"}},
        {"the configuration's tags",
         d + "p.x.orv",
         own,
         {d + "p.x.orv", d + "p.x.BAK", d + "p.x.IMG", d + "p.x.PLC", d + "p.x.SPF", d + "p.x.RCP", d + "p.x.TRC"}},
        {"case-different companions",
         d + "Anlage.ORV",
         plain,
         {d + "Anlage.ORV", d + "Anlage.OR$", d + "ANLAGE.bin", d + "Anlage.Drv", d + "Anlage.FKT", d + "Anlage.REC",
          d + "Anlage.DBG"}},
        {"no source", "", plain, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakePrjFiles(c.source, c.tags), c.want);
    }
}

TEST(PrjFiles, AFolderLessSourceNamesItsCompanionsInTheWorkingDirectory)
{
    TempDir dir;
    dir.Write("DEMO.bin", "image");
    const InDir in(dir.Path());
    const PrjFiles files = MakePrjFiles("demo.orv", FileTags{});
    EXPECT_EQ(files.source, "demo.orv");
    EXPECT_EQ(files.image, "./DEMO.bin") << "found beside the source";
    EXPECT_EQ(files.driver, "demo.DRV") << "a missing companion keeps the folder-less form";
}

TEST(PrjFiles, TheShownNameFollowsTheRuleWhateverTheDiskHolds)
{
    TempDir dir;
    dir.Write("ANLAGE.bin", "old image");
    EXPECT_EQ(CompanionName(dir.File("Anlage.orv"), "BIN"), "Anlage.BIN");
    EXPECT_EQ(CompanionName("p.x.orv", "ORV"), "p.x.ORV");
}

TEST(PrjFiles, AReadBackNameEndsInTheSourceTag)
{
    const struct Case {
        const char* panel; // the panel's 12 characters
        const char* tag;
        const char* source;
    } cases[] = {
        // Names that fit stay as they are, in either case.
        {"demo043.orv", "ORV", "demo043.orv"},
        {"DEMO.ORV", "ORV", "DEMO.ORV"},
        // Cut inside the extension, or right after its dot.
        {"anlage118.or", "ORV", "anlage118.orv"},
        {"anlage1181.O", "ORV", "anlage1181.orv"},
        {"anlage11812.", "ORV", "anlage11812.orv"},
        // Cut before the extension, or none: the whole name is the stem.
        {"foerderband_", "ORV", "foerderband_.orv"},
        {"anlage", "ORV", "anlage.orv"},
        {"p.x", "ORV", "p.x.orv"},
        {"demo.teq", "ORV", "demo.teq.orv"},
        // The configuration's tag.
        {"demo.te", "TEQ", "demo.teq"},
        {"demo.orv", "TEQ", "demo.orv.teq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(ReadBackSourceName(c.panel, c.tag), c.source);
    }
}

} // namespace
