/*
 * Tests how a project's source path maps to its companion files, such as backup, image and driver.
 * It also tests how a name read back from a 12-character panel is completed to a source name, and
 * the guards that stop a source from being named like one of its own companions. Companion lookup
 * runs against real files in a temporary directory. An existing companion whose name differs only
 * in case is used as found on disk, while a missing one gets the tag in the configured spelling.
 * InDir moves the working directory for the tests that use folder-less names.
 */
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
    // The current directory is saved before the change so the destructor can restore it even when
    // an expectation fails. Copying is deleted so that a copy can never restore the same path a
    // second time.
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
    // Every tag is replaced, to show that MakePrjFiles takes each companion's tag from the
    // FileTags it is given. plain keeps the defaults the first case expects: OR$, BIN, DRV, FKT,
    // REC and DBG.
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
        // Held by reference to own or plain, which outlive the cases array.
        const FileTags& tags;
        PrjFiles want;
    };
    const std::string d = dir.Path();
    // In the case-different case, only the image and the driver exist on disk, and they come back
    // in the disk's spelling (ANLAGE.bin, Anlage.Drv). The other companions keep the tag's
    // spelling. An empty source gives an all-empty PrjFiles.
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
    // The found image comes back with a ./ prefix and the missing driver without one; the
    // expectations pin both forms.
    const PrjFiles files = MakePrjFiles("demo.orv", FileTags{});
    EXPECT_EQ(files.source, "demo.orv");
    EXPECT_EQ(files.image, "./DEMO.bin") << "found beside the source";
    EXPECT_EQ(files.driver, "demo.DRV") << "a missing companion keeps the folder-less form";
}

TEST(PrjFiles, TheShownNameFollowsTheRuleWhateverTheDiskHolds)
{
    TempDir dir;
    dir.Write("ANLAGE.bin", "old image");
    // CompanionName ignores the disk: although ANLAGE.bin exists, it yields Anlage.BIN without the
    // folder. For p.x.orv only the last extension is replaced.
    EXPECT_EQ(CompanionName(dir.File("Anlage.orv"), "BIN"), "Anlage.BIN");
    EXPECT_EQ(CompanionName("p.x.orv", "ORV"), "p.x.ORV");
}

TEST(PrjFiles, AReadBackNameEndsInTheSourceTag)
{
    // A long name may be cut at the panel's width. When the text after the last dot is a
    // case-blind prefix of the tag, as anlage118.or is of anlage118.orv, the full name is rebuilt.
    // Otherwise the whole text becomes the stem and the tag is appended in lower case. For
    // example, demo.teq with ORV gives demo.teq.orv.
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

// The guards of the rule: whatever name the user gives, the source is none
// of its own companions.
TEST(PrjFilesGuards, AGivenNameBecomesASourceOfItsOwn)
{
    // SourceFileFor keeps a name only when its extension equals the tag, ignoring case. Any other
    // extension, whether a companion's, a partial tag or one longer than the tag, stays in the
    // stem and the tag is appended. Each result is then checked against all six companions that
    // MakePrjFiles gives it, and against HasCompanionTag.
    const struct Case {
        const char* given;
        const char* tag;
        const char* source;
    } cases[] = {
        {"/d/abc.BIN", "ORV", "/d/abc.BIN.orv"},
        {"/d/abc.OR$", "ORV", "/d/abc.OR$.orv"},
        {"/d/Test.Teil", "ORV", "/d/Test.Teil.orv"},
        {"/d/demo043.orvX", "ORV", "/d/demo043.orvX.orv"},
        {"/d/abc.or", "ORV", "/d/abc.or.orv"},
        {"/d/abc", "ORV", "/d/abc.orv"},
        {"/d.orv/abc", "ORV", "/d.orv/abc.orv"},
        // Either case of the tag stays as typed.
        {"/d/ANLAGE043.ORV", "ORV", "/d/ANLAGE043.ORV"},
        {"/d/anlage.Orv", "ORV", "/d/anlage.Orv"},
        // The configuration's tag.
        {"/d/demo.teq", "TEQ", "/d/demo.teq"},
        {"/d/demo.orv", "TEQ", "/d/demo.orv.teq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string source = SourceFileFor(c.given, c.tag);
        EXPECT_EQ(source, c.source);
        FileTags tags;
        tags.source = c.tag;
        const PrjFiles files = MakePrjFiles(source, tags);
        // Pointers to the six companion fields let one loop compare each of them with the source.
        for (const std::string* companion :
             {&files.backup, &files.image, &files.driver, &files.function, &files.recipe, &files.trace})
            EXPECT_NE(*companion, source);
        EXPECT_FALSE(HasCompanionTag(source, tags));
    }
}

TEST(PrjFilesGuards, ASourceDifferingInCaseAloneSharesTheCompanions)
{
    TempDir dir;
    dir.Write("X.ORV", "a source");
    dir.Write("x.orv", "another source");
    // X.ORV, x.orv and Z.orv are files, while Y.ORV is a directory.
    dir.Write("Z.orv", "a third source");
    std::filesystem::create_directory(dir.File("Y.ORV"));
    // other is the existing file whose name differs from source only in case, never source itself;
    // an empty string means there is none. X.orv gets X.ORV because upper-case letters sort before
    // lower-case ones in byte order. z.ORV finds Z.orv even though z.ORV itself does not exist.
    const struct Case {
        const char* source;
        const char* other;
    } cases[] = {
        {"X.orv", "X.ORV"}, // the first in byte order
        {"X.ORV", "x.orv"}, // not itself
        {"Z.orv", ""},      // only itself
        {"z.ORV", "Z.orv"}, // not there yet
        {"Y.orv", ""},      // a directory shares nothing
        {"neu.orv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // *c.other tests for an empty string; a non-empty other is compared as a full path in dir.
        EXPECT_EQ(SourceSharingCompanions(dir.File(c.source)), *c.other ? dir.File(c.other) : "");
    }
    const InDir in(dir.Path());
    EXPECT_EQ(SourceSharingCompanions("z.orv"), "./Z.orv") << "a folder-less source, in the working directory";
}

TEST(PrjFilesGuards, ACompanionsTagNamesNoSource)
{
    FileTags own;
    own.compile = "IMG";
    const FileTags plain;
    // The match ignores case (abc.bin and abc.Fkt count) and looks only at the whole last
    // extension of the file name. Folders, earlier extensions and longer extensions such as BINX
    // do not count. OLD and PRN count as companion tags too. With own, IMG counts and BIN no
    // longer does.
    const struct Case {
        const char* path;
        const FileTags& tags;
        bool companion;
    } cases[] = {
        {"/d/abc.BIN", plain, true},   {"/d/abc.bin", plain, true}, {"/d/abc.DRV", plain, true},
        {"/d/abc.Fkt", plain, true},   {"/d/abc.REC", plain, true}, {"/d/abc.dbg", plain, true},
        {"/d/abc.OR$", plain, true},   {"/d/abc.OLD", plain, true}, {"/d/abc.prn", plain, true},
        {"/d/abc.orv", plain, false},  {"/d/abc", plain, false},    {"/d/abc.BIN.orv", plain, false},
        {"/d.BIN/abc", plain, false},  {"/d/abc.IMG", own, true},   {"/d/abc.BIN", own, false},
        {"/d/abc.BINX", plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HasCompanionTag(c.path, c.tags), c.companion);
    }
}

} // namespace
