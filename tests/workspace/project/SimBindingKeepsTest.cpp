// A project opened, saved and compiled while the simulation driver is bound
// keeps its own PLC values and driver file for the next run without it.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/project/DrvCfg.h"
#include "model/project/SpsPar.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orv {
namespace {

namespace fs = std::filesystem;

class SimBindingKeeps : public testing::Test, public PrjMgrLinkKit {
protected:
    // The sample with PLC values of its own, none of them the start
    // selection's.
    std::string OwnSample()
    {
        std::string text = FileBytes(ORV_SAMPLE_PROJECT);
        const std::string from = "DB=0, OFFS=0, LEN=256";
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        text.replace(at, from.size(), kOwnValues);
        const std::string path = dirA.File("demo043.orv");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    struct PlcValues {
        unsigned drv, sps, db, offset, length;
        bool operator==(const PlcValues&) const = default;
    };
    PlcValues Held()
    {
        const CSpsPar& sps = *Mgr().GetSpsPar();
        return {Mgr().GetDrvCfg()->GetDrvNo(), sps.GetSpsType(), sps.GetDataBlock(), sps.GetOffset(), sps.GetLength()};
    }
    bool SavedAgain()
    {
        Mgr().GetPrjData()->SetModified(true);
        return Mgr().Loader().SavePrj();
    }

    static constexpr const char* kOwnValues = "DB=12, OFFS=4, LEN=200";
};

TEST_F(SimBindingKeeps, ThePlcValuesAndTheDriverFileOutlastTheBinding)
{
    const std::string path = OwnSample();
    const std::string drvPath = dirA.File("demo043.DRV");
    ASSERT_TRUE(Start(43));
    ASSERT_TRUE(Mgr().Loader().LoadPrj(path).loaded) << LogText();
    const PlcValues own = Held();
    EXPECT_EQ(own, (PlcValues{5, 33, 12, 4, 200}));
    ASSERT_TRUE(SavedAgain()) << LogText();
    const std::string source = FileBytes(path);
    const std::string driver = FileBytes(drvPath);
    ASSERT_NE(source.find(std::string("DRV=5, SPS=33, ") + kOwnValues), std::string::npos);
    ASSERT_FALSE(driver.empty());

    // Bound: no question about replacing the project's driver, and neither
    // the save nor the compile writes the simulation driver into its files.
    ASSERT_TRUE(Start(43));
    Mgr().Setup().SetSimDrvBound(true);
    ASSERT_TRUE(Mgr().Setup().Startselection());
    ASSERT_TRUE(Mgr().Loader().LoadPrj(path).loaded) << LogText();
    EXPECT_NE(Mgr().GetDrvCfg()->GetDrvNo(), own.drv) << "the simulation driver stands in";
    ASSERT_TRUE(SavedAgain()) << LogText();
    EXPECT_EQ(FileBytes(path), source);
    EXPECT_TRUE(Mgr().Compiler().Compile()) << LogText();
    EXPECT_EQ(FileBytes(drvPath), driver);
    EXPECT_NE(Mgr().GetDrvCfg()->GetDrvPath(), drvPath);

    // Without the binding, on the start selection's own DB and range.
    ASSERT_TRUE(Start(43));
    ASSERT_TRUE(Mgr().Loader().LoadPrj(path).loaded) << LogText();
    EXPECT_EQ(Held(), own);
    EXPECT_TRUE(Mgr().GetDrvCfg()->IsDrvLoaded());
    ASSERT_TRUE(SavedAgain()) << LogText();
    EXPECT_EQ(FileBytes(path), source);
    EXPECT_EQ(FileBytes(drvPath), driver);
    EXPECT_TRUE(BoxIds().empty()) << LogText();
}

// The PLC the user chose in the start selection before binding is what a
// new project's source names.
TEST_F(SimBindingKeeps, ANewProjectNamesThePlcChosenBeforeTheBinding)
{
    ASSERT_TRUE(Start(43));
    Mgr().Setup().SetSimDrvBound(true);
    ASSERT_TRUE(Mgr().Setup().Startselection());
    const std::string path = dirA.File("new043.orv");
    frame.SetPrjPath(path);
    ASSERT_TRUE(SavedAgain()) << LogText();
    EXPECT_NE(FileBytes(path).find("ORV043_PARAMETER, Q32r11000, DRV=5, SPS=33, "), std::string::npos)
        << FileBytes(path).substr(0, 80);
    EXPECT_FALSE(fs::exists(dirA.File("new043.DRV")));
}

} // namespace
} // namespace orv
