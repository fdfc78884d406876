/*
 * Tests that a compile replaces the output image only when it succeeds, once for each of four
 * image families. A failure from a memory limit one byte short, a missing driver, a refused
 * variable, a capped write or a missing output folder must leave the old image in place and leave
 * no other files behind. An image that fits its limit exactly must replace the old one. FitExactly
 * finds the smallest limit that still compiles, and OneByteShort then pushes it one byte over.
 * Reset runs before every case because the cases share one workspace and one folder.
 */
#include "CompWorld.h"
#include "image/codec/ImgLayout.h"
#include "image/compile/Compile.h"
#include "model/project/FrmCfg.h"
#include "model/project/PrjVarKinds.h"
#include "model/core/WorkspaceState.h"
#include "support/FileSizeCap.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace orv;

namespace {

// One image a compile writes: its compiler, the figure of the workspace
// that limits it (none for the 043 family, whose limit is fixed), and the driver
// file it reads (none where the family takes none).
struct Image {
    const char* name;
    uint16_t devType;
    // A pointer to the CMemInfo member that the compile is checked against. It is null for the 043
    // family, so Reset, FitExactly and OneByteShort work through the driver file there instead.
    uint32_t CMemInfo::*limit;
    // When false, Compile passes an empty driver path.
    bool takesDriver;
};

// gtest uses this to print the parameter in failure messages, and it shows only the name.
void PrintTo(const Image& i, std::ostream* os)
{
    *os << i.name;
}

// Two entries share device type 118 and differ only in their limit member. Compile and the tests
// send the one whose limit is freeRecipe to CompileRecipeImage.
const Image kImages[] = {
    {"A43", 43, nullptr, true},
    {"B118", 118, &CMemInfo::freeData, true},
    {"B118Recipes", 118, &CMemInfo::freeRecipe, false},
    {"C706", 706, &CMemInfo::freeData, false},
};

// The explicit length of 22 keeps the embedded zero byte and the two bytes after it, which a
// constructor stopping at the first NUL would drop. Comparisons therefore also catch a truncated
// binary image.
const std::string kOld = std::string("the last good image\0\x01\x02", 22);

class CompReplace : public ::testing::TestWithParam<Image>, public CompWorld {
public:
    // The CompWorld base is built for the parameter's device type before the body runs, so every
    // member used below already belongs to that family.
    CompReplace() : CompWorld(World(GetParam().devType).CharSet().Frm())
    {
        frm.SetFrmId(GetParam().devType == 706 ? "FW706ABCDEFG" : "FW118");
        prj.SetPath(dir.File("P.ORV"));
        Reset();
    }

    // Room to spare and a small driver file.
    void Reset()
    {
        // Only families with a workspace limit get 0x40000 of room. Rewriting the 100-byte driver
        // also undoes the padding that FitExactly or OneByteShort added in an earlier case.
        if (GetParam().limit)
            workspace.MemInfo().*GetParam().limit = 0x40000;
        dir.Write("P.DRV", std::string(100, 'D'));
    }

    // Compiles into name; the error the compile ended with.
    uint16_t Compile(const std::string& name = "P.BIN", const std::string& drv = "P.DRV")
    {
        // The returned image is discarded; only the error code that the job ended with is given
        // back.
        const std::string out = dir.File(name);
        // An empty driver path is passed for families that take no driver.
        const std::string drvPath = GetParam().takesDriver ? dir.File(drv) : std::string();
        CompileJob job(workspace, out, drvPath);
        if (GetParam().limit == &CMemInfo::freeRecipe)
            static_cast<void>(CompileRecipeImage(bundle, job));
        else
            static_cast<void>(CompileImage(bundle, job));
        return job.error.Code();
    }

    // Makes the image fit exactly: the smallest limit that still compiles,
    // or for the 043 family a driver file that brings the image just below the
    // fixed limit. Gives the limit.
    uint32_t FitExactly()
    {
        // A scratch compile under Reset's room measures the unconstrained image length without
        // touching P.BIN.
        EXPECT_EQ(Compile("SCRATCH.BIN"), 0);
        const auto length = static_cast<uint32_t>(dir.Read("SCRATCH.BIN").size());
        if (!GetParam().limit) {
            // The driver grows by kMemLimit043 - 1 - length bytes, so the image is expected to
            // come out one byte below the fixed limit. ImageThatFitsExactlyReplacesTheOldOne
            // checks this size.
            dir.Write("P.DRV", std::string(100 + imglayout::kMemLimit043 - 1 - length, 'D'));
            return imglayout::kMemLimit043;
        }
        // Names and the description give way to a tighter limit.
        uint32_t need = length + 1;
        // The loop walks downward until a compile fails. For example, with a 500-byte scratch
        // image the limits 500, 499 and so on are tried; if 497 fails, need is 498 and the limit
        // is set back to 498.
        for (;; --need) {
            workspace.MemInfo().*GetParam().limit = need - 1;
            if (Compile("SCRATCH.BIN") != 0)
                break;
        }
        workspace.MemInfo().*GetParam().limit = need;
        return need;
    }

    // The limit one byte too small for what FitExactly prepared.
    void OneByteShort()
    {
        // The 043 limit cannot move, so one extra driver byte makes the image one byte too long
        // instead.
        if (GetParam().limit)
            --(workspace.MemInfo().*GetParam().limit);
        else
            dir.Write("P.DRV", dir.Read("P.DRV") + "D");
    }

    // The folder holds the old image and the inputs, and nothing else.
    void ExpectOldImageAlone()
    {
        EXPECT_EQ(dir.Read("P.BIN"), kOld);
        std::vector<std::string> names = {"P.BIN", "P.DRV"};
        // SCRATCH.BIN is expected only when a FitExactly run left one behind. Any other name, such
        // as a leftover temporary file, makes the name check fail.
        if (dir.Read("SCRATCH.BIN").size() > 0)
            names.push_back("SCRATCH.BIN");
        EXPECT_EQ(dir.Names(), names) << "no temporary file is left";
    }
};

TEST_P(CompReplace, FailedCompileLeavesTheOldImage)
{
    struct Case {
        const char* what;
        bool memory;
        bool missingDriver;
        bool refusedVariable;
        uint16_t error;
    } const cases[] = {
        {"memory limit one byte below the need", true, false, false, CompileJob::kErrMemory},
        {"missing driver file", false, true, false, CompileJob::kErrDriver},
        {"variable without a display span", false, false, true, CompileJob::kErrIncomplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset is needed because an earlier case may have lowered the limit or padded the driver.
        Reset();
        const bool recipes = GetParam().limit == &CMemInfo::freeRecipe;
        // Families without a driver cannot miss one, and the recipe image is not checked with the
        // refused variable.
        if ((c.missingDriver && !GetParam().takesDriver) || (c.refusedVariable && recipes))
            continue;
        if (c.memory) {
            FitExactly();
            dir.Write("P.BIN", kOld);
            OneByteShort();
        }
        if (c.refusedVariable)
            Add(new CPrjVarBin("Flat", 4, 1, 2, 4, 0, 7, 7, 0, 100));
        dir.Write("P.BIN", kOld);
        // The recipe image reports every failure as incomplete.
        const uint16_t error = recipes ? uint16_t{CompileJob::kErrIncomplete} : c.error;
        // NONE.DRV is never written, so the missing-driver case points at a file that does not
        // exist.
        EXPECT_EQ(Compile("P.BIN", c.missingDriver ? "NONE.DRV" : "P.DRV"), error);
        ExpectOldImageAlone();
    }
}

TEST_P(CompReplace, ImageThatFitsExactlyReplacesTheOldOne)
{
    const uint32_t limit = FitExactly();
    dir.Write("P.BIN", kOld);
    EXPECT_EQ(Compile(), 0);
    // The image written at the exact limit is one byte shorter than the limit, for every family.
    EXPECT_EQ(dir.Read("P.BIN").size(), limit - 1);
}

TEST_P(CompReplace, WriteFaultKeepsTheOldImage)
{
    dir.Write("P.BIN", kOld);
    {
        // The cap lives only inside the braces, so the folder check after them runs without it.
        const FileSizeCap cap(kOld.size());
        // While the cap is in scope, the compile is expected to end with kErrIncomplete.
        EXPECT_EQ(Compile(), CompileJob::kErrIncomplete);
    }
    ExpectOldImageAlone();
}

TEST_P(CompReplace, AnswerIsTheImageWritten)
{
    const bool recipes = GetParam().limit == &CMemInfo::freeRecipe;
    // The first pass writes into the folder. The second aims at a subfolder that does not exist,
    // so the output cannot be written there.
    for (const bool folderMissing : {false, true}) {
        SCOPED_TRACE(folderMissing ? "output folder missing" : "usable image");
        dir.Write("P.BIN", kOld);
        const std::string drvPath = GetParam().takesDriver ? dir.File("P.DRV") : std::string();
        CompileJob job(workspace, dir.File(folderMissing ? "missing/P.BIN" : "P.BIN"), drvPath);
        const std::optional<std::string> image = recipes ? CompileRecipeImage(bundle, job) : CompileImage(bundle, job);
        // An image comes back exactly when the job did not fail.
        EXPECT_EQ(image.has_value(), !job.error.Failed());
        if (image) {
            EXPECT_EQ(*image, dir.Read("P.BIN"));
            // job.length must match the size of the returned image.
            EXPECT_EQ(job.length, image->size());
        } else {
            // A missing output folder is reported as kErrOutput, and P.BIN next to it keeps the
            // old image.
            EXPECT_EQ(job.error.Code(), CompileJob::kErrOutput);
            EXPECT_EQ(dir.Read("P.BIN"), kOld);
        }
    }
}

// Test names take the family name, so a failure reads as, for example,
// Families/CompReplace.FailedCompileLeavesTheOldImage/A43.
INSTANTIATE_TEST_SUITE_P(Families, CompReplace, ::testing::ValuesIn(kImages),
                         [](const ::testing::TestParamInfo<Image>& i) { return std::string(i.param.name); });

// Uses CompWorld's default device type 43.
class CompileEntry : public ::testing::Test, public CompWorld {};

TEST_F(CompileEntry, ProjectOfNoFamilyWritesNothing)
{
    struct Case {
        const char* what;
        uint16_t devType;
        bool withRoot;
    } const cases[] = {
        {"panel outside the families", 1724, true},
        {"no project root", 43, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device type set here carries over into the second case, which sets it again to 43.
        prj.SetDevType(c.devType);
        // The second case removes the project root from the world.
        if (!c.withRoot)
            world.Unwire(WorldPart::Root);
        dir.Write("P.BIN", kOld);
        // This job is built without a driver path argument.
        CompileJob job(workspace, dir.File("P.BIN"));
        EXPECT_EQ(CompileImage(bundle, job), std::nullopt);
        EXPECT_EQ(job.error.Code(), CompileJob::kErrIncomplete);
        EXPECT_EQ(dir.Read("P.BIN"), kOld);
        // The root is wired again after each case so that the next case starts with it.
        world.Rewire(WorldPart::Root);
    }
}

} // namespace
