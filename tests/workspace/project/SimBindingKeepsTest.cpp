// A project opened, saved and compiled while the simulation driver is bound
// keeps its own PLC values and driver file for the next run without it, and
// its save question asks only about what the user changed.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/LangStrings.h"
#include "model/project/DrvCfg.h"
#include "model/project/PrjData.h"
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

// Under the binding the project's own driver is neither in memory nor
// written: the simulation driver taken from its library for want of its copy
// is nothing to ask about, a change the user made is.
TEST_F(SimBindingKeeps, TheSaveQuestionAsksOnlyAboutWhatWasChanged)
{
    const std::string path = OwnSample();
    enum class Step { Nothing, Project, Driver, Reselected, CopyWritten };
    const struct Case {
        const char* what;
        Step step;
        uint32_t reason; // 0: no question
    } cases[] = {
        {"opened, nothing changed", Step::Nothing, 0},
        {"the project changed", Step::Project, msg::kDatensatzWurdeVeraendert},
        {"a driver parameter changed", Step::Driver, msg::kTreiberParameterSindNochNicht},
        {"the start selection read the driver anew, then it changed", Step::Reselected,
         msg::kTreiberParameterSindNochNicht},
        {"the simulation driver's copy written, then it changed", Step::CopyWritten,
         msg::kTreiberParameterWurdenVeraendert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start(43));
        Mgr().Setup().SetSimDrvBound(true);
        ASSERT_TRUE(Mgr().Setup().Startselection());
        ASSERT_TRUE(Mgr().Loader().LoadPrj(path).loaded) << LogText();
        if (c.step == Step::Reselected) {
            ASSERT_TRUE(Mgr().Setup().Startselection());
        }
        if (c.step == Step::CopyWritten) {
            ASSERT_TRUE(SavedAgain()) << LogText();
        }
        if (c.step == Step::Project)
            Mgr().GetPrjData()->SetModified(true);
        else if (c.step != Step::Nothing)
            Mgr().GetDrvCfg()->SetModified(true);
        ui.ClearCalls();
        if (c.reason != 0)
            ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), false);
        EXPECT_EQ(Mgr().Loader().AskSaveChanges(),
                  c.reason != 0 ? CPrjLoad::SaveAnswer::Declined : CPrjLoad::SaveAnswer::Unchanged);
        std::vector<std::string> asked;
        if (c.reason != 0)
            asked.push_back("\n" + std::string(LoadLangString(c.reason)) + " Soll zuerst gespeichert werden ?");
        EXPECT_EQ(ui.TextsOf(UiCall::Kind::Question), asked);
    }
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
