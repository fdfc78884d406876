// Compiling the project on a copy of the shipped directory: memory sizes, the
// save before a compile, the images of each family, the report, and the
// decision whether an image is out of date.
#include "workspace/project/PrjSetup.h"
#include "workspace/project/WorkspaceKit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/FrameState.h"
#include "model/project/DrvCfg.h"
#include "model/project/FktCfg.h"
#include "model/project/FrmCfg.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjCompile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// Fixture for the compile command: the tests drive the manager `mgr`, the frame state `frame` and
// the scripted UI `ui`, and each test works in its own copy of the shipped directory.
class CompileCommand : public WorkspaceKit {
protected:
    // A saved project of the panel in DATA/, loaded flag set.
    void SavedProject(int devId)
    {
        // An ASSERT here only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test when the selection or the save fails.
        ASSERT_TRUE(SelectFirst(devId));
        // The path is set first so that SavePrj writes DEMO.orv into DATA/, where later checks and
        // file removals look for it.
        frame.SetPrjPath(Data("DEMO.orv"));
        ASSERT_TRUE(mgr.Loader().SavePrj());
        // The loaded flag is set after the save; the compile tests later expect exactly this flag
        // plus kStateCompiled.
        frame.SetStateFlags(CFrameState::kStateProjectLoaded);
        // Clearing the recorded calls leaves only those of the command under test for the log, box
        // and question checks.
        ui.ClearCalls();
    }
    CPrjData& Prj() { return *mgr.GetPrjData(); }
};

// ResetMemInfo, case by case: the free data and recipe figures follow the family and the data and
// recipe size settings, and the reserve follows the driver and special-function files.
TEST_F(CompileCommand, ResetMemInfoByFamilyAndFormat)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    // A 300-byte driver and a 40-byte special-function file make the reserve readable: 300 with
    // the special functions unused, 300 + 40 = 340 with them in use.
    WriteFile(Data("P.DRV"), std::string(300, 'd'));
    WriteFile(Data("P.FKT"), std::string(40, 'f'));
    mgr.GetDrvCfg()->SetDrvPath(Data("P.DRV"));
    mgr.GetFktCfg()->SetPath(Data("P.FKT"));
    const struct {
        uint16_t devType;
        uint16_t dataSize;
        uint16_t rcpSize;
        bool fktUsed;
        uint32_t freeData;
        uint32_t freeRecipe;
        uint32_t reserve; // 7 where the family leaves the figure alone
    } cases[] = {
        {14, 0, 0, false, 32766, 4096, 300},   {47, 1, 1, true, 32766, 4096, 340},
        {118, 0, 0, true, 65535, 8190, 340},   {118, 1, 0, false, 32766, 8190, 300},
        {163, 1, 1, false, 32766, 4094, 300},  {118, 0, 1, false, 65535, 8190, 300},
        {167, 0, 0, false, 65535, 32766, 300}, {167, 0, 1, false, 65535, 10238, 300},
        {167, 1, 1, false, 32766, 4094, 300},  {706, 0, 0, true, 131070, 4096, 7},
        {1724, 0, 0, true, 131070, 4096, 7},
    };
    // Free data is 32766 where the data size is 1 or the family is 14 or 47, 65535 for 118 and 167
    // with data size 0, and 131070 for 706 and 1724. Free recipe memory depends on both sizes,
    // e.g. 167 gives 32766, 10238 or 4094.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.devType << " data " << c.dataSize << " rcp " << c.rcpSize);
        Prj().SetDevType(c.devType);
        Prj().SetDataSize(c.dataSize);
        Prj().SetRcpSize(c.rcpSize);
        mgr.GetFktCfg()->SetUsed(c.fktUsed);
        // The reserve is preset to 7 so that families 706 and 1724, which leave it alone, are told
        // apart from those that recompute it.
        mgr.Workspace().SetDrvFktReserve(7);
        // A nonzero count before the reset shows that ResetMemInfo zeroes the counts.
        mgr.Workspace().MemInfo().counts.vars = 5;
        mgr.Compiler().ResetMemInfo();
        const CMemInfo& info = mgr.Workspace().MemInfo();
        EXPECT_EQ(info.devType, c.devType);
        EXPECT_EQ(info.counts.vars, 0);
        EXPECT_EQ(info.compiling, 0);
        EXPECT_EQ(info.freeData, c.freeData);
        EXPECT_EQ(info.freeRecipe, c.freeRecipe);
        EXPECT_EQ(mgr.Workspace().GetDrvFktReserve(), c.reserve);
    }
}

// ReportCompile writes its lines into the log; the special-function line appears only while that
// file is in use.
TEST_F(CompileCommand, ReportLinesWithAndWithoutSpecialFunctionFile)
{
    ASSERT_EQ(mgr.Setup().Init(), StepResult::Done);
    Prj().SetPath(Data("Demo.orv"));
    mgr.GetDrvCfg()->SetDrvFile("DRV005");
    mgr.GetDrvCfg()->SetDrvVersion("V1.23");
    mgr.GetFktCfg()->SetFile("STD047");
    mgr.GetFktCfg()->SetVersion("2.01");
    for (const bool used : {true, false}) {
        SCOPED_TRACE(used);
        ui.ClearCalls();
        mgr.GetFktCfg()->SetUsed(used);
        // The reset comes before the counts are filled, because it zeroes them.
        mgr.Compiler().ResetMemInfo();
        CMemInfo& info = mgr.Workspace().MemInfo();
        // Each count gets the next number, 1 to 22, in report order, so each report line shows its
        // own pair: vars 1 and varTexts 2 give "Variable: 1 2".
        uint16_t n = 1;
        for (uint16_t* count :
             {&info.counts.vars,       &info.counts.varTexts,  &info.counts.opTexts,      &info.counts.opRows,
              &info.counts.msgTexts,   &info.counts.msgRows,   &info.counts.histTexts,    &info.counts.histRows,
              &info.counts.hlpTexts,   &info.counts.hlpRows,   &info.counts.rcpTexts,     &info.counts.rcpRows,
              &info.counts.opPrnTexts, &info.counts.opPrnRows, &info.counts.msgPrnTexts,  &info.counts.msgPrnRows,
              &info.counts.menus,      &info.counts.menuNodes, &info.counts.timeSwitches, &info.counts.timeValues,
              &info.counts.skTexts,    &info.counts.skActions})
            *count = n++;
        // Free memory figures the report prints right-aligned in the last two lines.
        info.freeData = 12345;
        info.freeRecipe = 678;
        mgr.Compiler().ReportCompile();
        // The report writes the project's extension as upper case, "Demo.orv" becoming "Demo.ORV",
        // and names the target "Demo.BIN".
        std::vector<std::string> expected = {"Datensatz: Demo.ORV", "Treiber: DRV005 V1.23"};
        if (used)
            expected.push_back("      Sonderfunktion:   STD047 V 2.01");
        // The literals are split right after each hex escape so that the escape cannot take the
        // letters that follow into its value.
        const std::vector<std::string> rest = {
            "Zieldatei: Demo.BIN",
            "             Variable:     1     2 Auspr\xE4"
            "gungen",
            "          Bedientexte:     3     4 Zeilen",
            "           Meldetexte:     5     6 Zeilen",
            "         Historytexte:     7     8 Zeilen",
            "           Hilfstexte:     9    10 Zeilen",
            "          Rezepttexte:    11    12 Zeilen",
            "   Bediendruckertexte:    13    14 Zeilen",
            "    Meldedruckertexte:    15    16 Zeilen",
            "                Men\xFC"
            "s:    17    18 Knoten",
            "      Zeitschaltuhren:    19    20 Nocken",
            "             Softkeys:    21    22 Aktionen",
            "        freier ORV-Speicher  12345 Byte",
            "        freier REC-Speicher    678 Byte",
        };
        expected.insert(expected.end(), rest.begin(), rest.end());
        // The whole log is compared in order, so an extra, missing or moved line fails the case.
        EXPECT_EQ(ui.TextsOf(UiCall::Kind::LogAppend), expected);
    }
}

// SaveBeforeCompile asks its question only when a counter is nonzero, or when the special
// functions are in use and changed. Yes saves only with a path; No, or Yes without a path, returns
// false.
TEST_F(CompileCommand, SaveBeforeCompile)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject(43));
    const struct {
        const char* name;
        uint16_t bundleCount;
        uint16_t rootCount;
        uint16_t drvCount;
        bool fktUsed;
        bool fktChanged;
        bool xref;
        int answer; // -1 no question expected, 0 No, 1 Yes
        bool withPath;
        bool result;
        bool saved;
    } cases[] = {
        {"nothing changed", 0, 0, 0, true, false, false, -1, true, 1, false},
        {"nothing changed, cross reference flag", 0, 0, 0, true, false, true, -1, true, 1, false},
        {"bundle counter", 3, 0, 0, true, false, false, 1, true, 1, true},
        {"root counter", 0, 1, 0, true, false, false, 1, true, 1, true},
        {"driver counter", 0, 0, 2, true, false, false, 1, true, 1, true},
        {"special functions in use", 0, 0, 0, true, true, false, 1, true, 1, true},
        {"special functions not in use", 0, 0, 0, false, true, false, -1, true, 1, false},
        {"No", 0, 1, 0, true, false, false, 0, true, 0, false},
        {"Yes without a path", 0, 1, 0, true, false, false, 1, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearCalls();
        // Both files are removed so that their presence after the call shows what this case wrote.
        fs::remove(Data("DEMO.orv"));
        fs::remove(Data("DEMO.DRV"));
        // Without a path, both the frame and the project hold an empty path; a Yes then saves
        // nothing and fails.
        frame.SetPrjPath(c.withPath ? Data("DEMO.orv") : "");
        Prj().SetPath(c.withPath ? Data("DEMO.orv") : "");
        mgr.GetFktCfg()->SetUsed(c.fktUsed);
        if (c.fktChanged)
            mgr.GetFktCfg()->SetModified(true);
        else
            mgr.GetFktCfg()->SetModified(false);
        Prj().SetModCount(c.rootCount);
        mgr.GetDrvCfg()->SetModCount(c.drvCount);
        mgr.GetDrvCfg()->SetFlag(CDrvCfg::kFlagXref, c.xref ? 1 : 0);
        mgr.Bundle().modCount = c.bundleCount;
        if (c.answer >= 0)
            ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), c.answer == 1);
        EXPECT_EQ(mgr.Compiler().SaveBeforeCompile(), c.result);
        EXPECT_EQ(QuestionIds().size(), c.answer >= 0 ? 1u : 0u);
        EXPECT_EQ(fs::exists(Data("DEMO.orv")), c.saved);
        // The cross-reference flag alone writes the project's driver file.
        EXPECT_EQ(fs::exists(Data("DEMO.DRV")), c.saved || c.xref);
        // Leaves the special-function file unused and unchanged once the table is done.
        mgr.GetFktCfg()->SetUsed(false);
        mgr.GetFktCfg()->SetModified(false);
    }
}

// Every family compiles to DEMO.BIN and records it as the image. Only the 118 family, here 118 and
// 167, keeps a recipe file, and every other compile removes the stale one.
TEST_F(CompileCommand, EachFamilyWritesItsImages)
{
    for (const int devId : {43, 755, 118, 167, 706}) {
        SCOPED_TRACE(devId);
        // The files of the previous device are removed so each device starts from its own save.
        for (const char* name : {"DEMO.orv", "DEMO.DRV", "DEMO.FKT", "DEMO.BIN", "DEMO.REC"})
            fs::remove(Data(name));
        ASSERT_NO_FATAL_FAILURE(SavedProject(devId));
        const bool family118 = devId == 118 || devId == 167;
        // A 118 family compile appends no driver: without the file it still
        // succeeds.
        if (family118)
            fs::remove(Data("DEMO.DRV"));
        // A stale recipe file that the compile must overwrite (118 family) or delete (the others).
        WriteFile(Data("DEMO.REC"), "stale");
        ASSERT_TRUE(mgr.Compiler().Compile());
        EXPECT_TRUE(fs::exists(Data("DEMO.BIN")));
        EXPECT_EQ(mgr.Files().image, Data("DEMO.BIN"));
        EXPECT_EQ(fs::exists(Data("DEMO.REC")), family118);
        EXPECT_TRUE(Logged("Zieldatei geschrieben: " + Data("DEMO.BIN")));
        EXPECT_TRUE(Logged("Zieldatei: DEMO.BIN"));
        // The project is still the loaded one.
        EXPECT_EQ(frame.GetStateFlags(), CFrameState::kStateProjectLoaded | CPrjMgr::kStateCompiled);
        // After a successful compile the compiling marker is back to 0 and no message box was
        // shown.
        EXPECT_EQ(mgr.Workspace().MemInfo().compiling, 0);
        EXPECT_TRUE(BoxIds().empty());
    }
}

// A project from a case-blind system keeps its image's name: the compile
// writes the image the transfer sends, not a second one beside a stale one.
TEST_F(CompileCommand, AnImageUnderACaseDifferentNameIsCompiledInPlace)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject(706));
    const std::string stale = "stale image";
    // A stale image under a lower-case name; the compile must write into it rather than create
    // DEMO.BIN.
    WriteFile(Data("demo.bin"), stale);
    ASSERT_TRUE(mgr.Compiler().Compile());
    EXPECT_FALSE(fs::exists(Data("DEMO.BIN")));
    // Growing past the stale text shows that the compile wrote its image into the lower-case file.
    EXPECT_GT(fs::file_size(Data("demo.bin")), stale.size());
    EXPECT_TRUE(Logged("Zieldatei geschrieben: " + Data("demo.bin")));
}

TEST_F(CompileCommand, RefusedCompileLeavesNoImage)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject(43));
    // The 043 family appends the project's special-function file; without
    // it the compiler refuses.
    mgr.GetFktCfg()->SetUsed(1);
    fs::remove(Data("DEMO.FKT"));
    WriteFile(Data("DEMO.BIN"), "old image");
    WriteFile(Data("DEMO.REC"), "old recipes");
    EXPECT_FALSE(mgr.Compiler().Compile());
    EXPECT_FALSE(fs::exists(Data("DEMO.BIN")));
    EXPECT_FALSE(fs::exists(Data("DEMO.REC")));
    EXPECT_FALSE(BoxIds().empty());
    // The log records the image's deletion twice and then the recipe file's, in this order.
    EXPECT_EQ(LogsStarting({"Delete "}),
              (std::vector<std::string>{"Delete " + Data("DEMO.BIN"), "Delete " + Data("DEMO.BIN"),
                                        "Delete " + Data("DEMO.REC")}));
    EXPECT_FALSE(Logged("Zieldatei: DEMO.BIN"));
    // A refused compile sets no compiled flag.
    EXPECT_EQ(frame.GetStateFlags(), CFrameState::kStateProjectLoaded);
}

// A device type no family handles fails the compile and removes the old image, but shows no box,
// unlike a refused compile.
TEST_F(CompileCommand, TypeOutsideTheFamiliesDeletesTheOldImage)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject(43));
    WriteFile(Data("DEMO.BIN"), "old image");
    Prj().SetDevType(1724);
    EXPECT_FALSE(mgr.Compiler().Compile());
    EXPECT_FALSE(fs::exists(Data("DEMO.BIN")));
    EXPECT_FALSE(Logged("Zieldatei: DEMO.BIN"));
    EXPECT_TRUE(BoxIds().empty());
}

TEST_F(CompileCommand, RootWithoutPathTouchesNothing)
{
    ASSERT_TRUE(SelectFirst(43));
    Prj().SetPath("");
    // The cross-reference flag would write a driver file; without a path, even that must not
    // create ".DRV".
    mgr.GetDrvCfg()->SetFlag(CDrvCfg::kFlagXref, 1);
    ui.ClearCalls();
    EXPECT_FALSE(mgr.Compiler().Compile());
    EXPECT_TRUE(LogsStarting({"Delete "}).empty());
    // With an empty project path every derived name is only an extension, so any such file would
    // appear in the current directory.
    EXPECT_FALSE(fs::exists(".BIN"));
    EXPECT_FALSE(fs::exists(".DRV"));
    // The second image step also fails without a path and creates no recipe file.
    EXPECT_EQ(mgr.Compiler().CompileImg2(), StepResult::Failed);
    EXPECT_FALSE(fs::exists(".REC"));
}

// Fixture that sets file times relative to one fixed base, so each case can make a file older,
// newer or as new as the image.
class NeedsCompileTable : public CompileCommand {
protected:
    void SetAge(const std::string& name, int seconds)
    {
        // last_write_time throws on a missing file, so every file named here must exist.
        fs::last_write_time(Data(name), m_base + std::chrono::seconds(seconds));
    }

    // The base lies an hour back so that the +10 s ages still stay in the past.
    fs::file_time_type m_base = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(NeedsCompileTable, ByCountersTimesAndContents)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject(43));
    // Creates the special-function file whose age the table sets.
    WriteFile(Data("DEMO.FKT"), "functions");
    // The firmware id the 706 and 118 families compare against the id stored in the image.
    mgr.GetFrmCfg()->SetFrmId("FWID12345");
    // An image of 100 bytes: the firmware id at 22 names panel 47's variant
    // ("OG047427", as the compiler writes it) or its plain firmware
    // ("OG047202", whose other digits are 2s); a further firmware id at 64
    // (706 family) or 218 (118 family) where the image is long enough.
    auto image = [](size_t size, bool variant, size_t idAt, const std::string& id) {
        // Filler bytes with the firmware name at offset 22; a further id is written only if it
        // fits. E.g. the 70-byte image with an empty id at 64 carries no further id, so a compile
        // is needed.
        std::string bytes(size, 'x');
        bytes.replace(22, 8, variant ? "OG047427" : "OG047202");
        if (idAt + id.size() <= size)
            bytes.replace(idAt, id.size(), id);
        return bytes;
    };
    // Which of the three change markers a case sets; kNone leaves all of them clear.
    enum Count { kNone, kRoot, kDrv, kFkt };
    const struct {
        const char* name;
        uint16_t devType;
        bool variant;
        Count count;
        std::string image; // empty: no image
        int source;        // age against the image (0 equal); 99 missing
        int driver;        // 99 missing
        int fkt;
        bool fktUsed;
        bool needed;
        const char* logLine;
    } cases[] = {
        {"all older", 43, false, kNone, image(100, false, 0, ""), -10, -10, -10, true, false, nullptr},
        {"root counter", 43, false, kRoot, image(100, false, 0, ""), -10, -10, -10, true, true, nullptr},
        {"driver counter", 43, false, kDrv, image(100, false, 0, ""), -10, -10, -10, true, true, nullptr},
        {"function counter", 43, false, kFkt, image(100, false, 0, ""), -10, -10, -10, false, true, nullptr},
        {"image missing", 43, false, kNone, "", -10, -10, -10, true, true, nullptr},
        {"source newer", 43, false, kNone, image(100, false, 0, ""), 10, -10, -10, true, true, nullptr},
        {"source as new", 43, false, kNone, image(100, false, 0, ""), 0, -10, -10, true, true, nullptr},
        {"driver missing", 43, false, kNone, image(100, false, 0, ""), -10, 99, -10, true, true, nullptr},
        {"driver newer", 43, false, kNone, image(100, false, 0, ""), -10, 10, -10, true, true, nullptr},
        {"driver newer, 118 family", 118, false, kNone, image(300, false, 218, "FWID12345"), -10, 10, -10, true, false,
         nullptr},
        {"functions newer, in use", 43, false, kNone, image(100, false, 0, ""), -10, -10, 10, true, true, nullptr},
        {"functions newer, not in use", 43, false, kNone, image(100, false, 0, ""), -10, -10, 10, false, false,
         nullptr},
        {"source missing, driver newer", 43, false, kNone, image(100, false, 0, ""), 99, 10, 10, true, false, nullptr},
        {"47 variant image, no variant", 47, false, kNone, image(100, true, 0, ""), -10, -10, -10, true, true, nullptr},
        {"47 variant image, variant", 47, true, kNone, image(100, true, 0, ""), -10, -10, -10, true, false, nullptr},
        {"47 plain image, no variant", 47, false, kNone, image(100, false, 0, ""), -10, -10, -10, true, false, nullptr},
        {"47 plain image, variant", 47, true, kNone, image(100, false, 0, ""), -10, -10, -10, true, true, nullptr},
        {"118 same firmware", 163, false, kNone, image(300, false, 218, "FWID12345"), -10, -10, -10, true, false,
         nullptr},
        {"118 other firmware", 167, false, kNone, image(300, false, 218, "FWID99999"), -10, -10, -10, true, true,
         "FirmwareVersion:FWID99999"},
        {"706 same firmware", 706, false, kNone, image(100, false, 64, "FWID12345"), -10, -10, -10, true, false,
         nullptr},
        {"706 other firmware", 473, false, kNone, image(100, false, 64, "FWOLD0001"), -10, -10, -10, true, true,
         "FirmwareVersion:FWOLD0001"},
        {"short image", 706, false, kNone, image(70, false, 64, ""), -10, -10, -10, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearCalls();
        Prj().SetDevType(c.devType);
        Prj().SetVariant(c.variant);
        // Only the counter chosen by the case is nonzero, so each row tests one marker alone.
        Prj().SetModCount(c.count == kRoot ? 1 : 0);
        mgr.GetDrvCfg()->SetModCount(c.count == kDrv ? 1 : 0);
        mgr.GetFktCfg()->SetModified(c.count == kFkt);
        mgr.GetFktCfg()->SetUsed(c.fktUsed);
        // The image is removed each time; the "image missing" row writes none back.
        fs::remove(Data("DEMO.BIN"));
        if (!c.image.empty()) {
            WriteFile(Data("DEMO.BIN"), c.image);
            // The image sits at the base time; the other files are aged against it, and an equal
            // time ("source as new") still counts as out of date.
            SetAge("DEMO.BIN", 0);
        }
        const std::pair<const char*, int> others[] = {
            {"DEMO.orv", c.source}, {"DEMO.DRV", c.driver}, {"DEMO.FKT", c.fkt}};
        // Age 99 moves the file aside under a "~" name so it is missing for this case only.
        for (const auto& [name, age] : others) {
            if (age == 99) {
                fs::rename(Data(name), Data(std::string(name) + "~"));
                continue;
            }
            SetAge(name, age);
        }
        // The rows show the rules: the 118 family ignores a newer driver, an unused
        // special-function file is not compared, and a missing source means no compile.
        EXPECT_EQ(mgr.Compiler().NeedsCompile(), c.needed);
        // A firmware log line appears only on a mismatch and names the id found in the image.
        if (c.logLine)
            EXPECT_EQ(LogsStarting({"FirmwareVersion:"}), std::vector<std::string>{c.logLine});
        else
            EXPECT_TRUE(LogsStarting({"FirmwareVersion:"}).empty());
        // The files moved aside are restored so that later rows find them.
        for (const auto& [name, age] : others)
            if (age == 99)
                fs::rename(Data(std::string(name) + "~"), Data(name));
    }
}

} // namespace
} // namespace orv
