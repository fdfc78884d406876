// The start-selection queries over real SQLite databases: found and unknown
// keys, damaged and missing databases, column names and text bytes.
#include "workspace/startsel/StartSelFixture.h"

#include "workspace/startsel/SelQueries.h"

#include <gtest/gtest.h>

using namespace orv;

using orv::CSelQueries;

namespace {

// The message for console 999, which has no entry for ORVPRO.
const std::string k9007 = "Invalid combination (no DB-entry): App ORVPRO, Console 999";

} // namespace

// Each test starts with the fixture database already open, and Queries builds a fresh query set
// over it.
class StartSelDb : public StartSelFixture, public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open()); }
    CSelQueries Queries() const { return CSelQueries(&sel.Db()); }
};

// Device 14 is the first ORVPRO row in the fixture, so -1 adopts id 14 and its 20 display columns
// without showing any message.
TEST_F(StartSelDb, NegativeIdTakesFirstRowAndAdoptsItsId)
{
    CSelQueries q = Queries();
    q.RunApp("ORVPRO");
    EXPECT_EQ(q.app.GetRow(), 1);
    q.RunDev(-1);
    EXPECT_EQ(q.devId, 14);
    EXPECT_EQ(q.dev.Record().displayCols, 20);
    EXPECT_TRUE(Boxes().empty());
}

// After 755 has been held, asking for 999 shows one message. The held id becomes 999 as asked, but
// the record is that of row 0, device 14, not the earlier 755.
TEST_F(StartSelDb, UnknownDeviceReportsByNumberAndKeepsHeldId)
{
    CSelQueries q = Queries();
    q.RunApp("ORVPRO");
    q.RunDev(755);
    q.RunDev(999);
    EXPECT_EQ(Boxes(), std::vector<std::string>{k9007});
    EXPECT_EQ(q.dev.GetRow(), 0);
    EXPECT_EQ(q.devId, 999);
    EXPECT_EQ(q.dev.Record().devId, 14);
}

// TEQPRO has no devices, so asking for 755 under it reports the combination, while the record
// stays the 755 read before.
TEST_F(StartSelDb, ApplicationWithoutDevicesKeepsPreviousDevice)
{
    CSelQueries q = Queries();
    q.RunApp("ORVPRO");
    q.RunDev(755);
    q.RunApp("TEQPRO");
    q.RunDev(755);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Invalid combination (no DB-entry): App TEQPRO, Console 755"});
    EXPECT_EQ(q.dev.GetRow(), 0);
    EXPECT_EQ(q.dev.Record().devId, 755);
}

// The quote reaches both messages unchanged, and the query does not fail as SQL; one message is
// for the application and one for the combination.
TEST_F(StartSelDb, QuoteInApplicationNameIsAValueNotSql)
{
    CSelQueries q = Queries();
    q.RunApp("O'Brien");
    q.RunDev(-1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Invalid Application (no DB-entry): O'Brien",
                                                 "Invalid combination (no DB-entry): App O'Brien, Console -1"}));
}

// Device 14 is a mini, and mini pairs PLC types 33, 20 and 9. S33 has four drivers, yet each name
// appears once. Type 9's drivers sort without regard to case as A13, b11, c74, so -1 adopts 13.
TEST_F(StartSelDb, PlcTypeWithThreeDriversListedOnceAndNamesOrderedWithoutCase)
{
    CSelQueries q = Queries();
    q.RunApp("ORVPRO");
    q.RunDev(14);
    q.RunSps(9);
    EXPECT_EQ(q.sps.Names(), (std::vector<std::string>{"S09", "S20", "S33"}));
    EXPECT_EQ(q.sps.GetRow(), 0);
    q.RunDrv(-1);
    EXPECT_EQ(q.drv.Names(), (std::vector<std::string>{"A13", "b11", "c74"}));
    EXPECT_EQ(q.drvId, 13);
}

TEST_F(StartSelDb, DriverSuppliesParametersButKeepsCaptionWhenItsIsEmpty)
{
    // A second database: the PLC type leaves its words to the driver.
    TempDir other;
    {
        // The writer goes out of scope before CStartSel opens the same file.
        orv::CSelDb fill;
        StartSelRows rows(fill, other.File("startsel.db"));
        rows.App("ORVPRO").DevTyp("ORVPRO", "mini").Device({});
        StartSelSpsRow sps{4, "S4", StartSelSpsRow::Neutral()};
        sps.dw.wordCaption = "MW";
        // -1 on the PLC type lets the driver's 12 stand. The driver's empty caption does not
        // replace "MW", and its wordMax 99 is taken.
        sps.dw.firstWordDefault = -1;
        rows.Sps(sps).Driver(8, "D8").Pair("mini", 4, 8);
        orv::DwParams dw = StartSelSpsRow::Neutral();
        dw.wordCaption = "";
        dw.firstWordDefault = 12;
        dw.wordMax = 99;
        rows.DrvPar("ORVPRO", 4, 8, dw);
    }
    orv::CStartSel s;
    ASSERT_TRUE(s.OpenDb(other.Path()));
    CSelQueries q(&s.Db());
    q.RunApp("ORVPRO");
    q.RunDev(-1);
    q.RunSps(4);
    q.RunDrv(8);
    EXPECT_EQ(q.sps.Params().wordCaption, "MW");
    EXPECT_EQ(q.sps.Params().firstWordDefault, 12);
    EXPECT_EQ(q.sps.Params().wordMax, 99);
}

// Three failures to open or read: a missing table, no file at all, and a file that holds no
// database.
TEST(StartSelDbFile, DamagedAndMissingDatabases)
{
    ScriptedUi ui;
    ScopedUiServices reg(ui);
    TempDir dir;
    {
        // A PLC-type table missing: one message with the statement, no crash.
        orv::CSelDb fill;
        // The file is written in capitals; OpenDb on the directory still finds it.
        StartSelRows rows(fill, dir.File("STARTSEL.DB"));
        rows.App("ORVPRO").DevTyp("ORVPRO", "mini").Device({}).Exec("DROP TABLE SPSTyps");
    }
    orv::CStartSel sel;
    ASSERT_TRUE(sel.OpenDb(dir.Path())); // found without regard to case
    CSelQueries q(&sel.Db());
    q.RunApp("ORVPRO");
    q.RunDev(-1);
    // Calls are cleared here so that only the messages of RunSps are counted.
    ui.ClearCalls();
    q.RunSps(33);
    const auto boxes = ui.TextsOf(UiCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    // rfind with position 0 tests for a prefix: the first message starts with the failed
    // statement.
    EXPECT_EQ(boxes[0].rfind("Invalid query:SELECT DISTINCT", 0), 0u) << boxes[0];
    EXPECT_TRUE(q.sps.Names().empty());

    // No file: one message with the path; every query empty; the record is
    // the fallback, so nothing divides by zero.
    ui.ClearCalls();
    TempDir empty;
    orv::CStartSel none;
    EXPECT_FALSE(none.OpenDb(empty.Path()));
    const auto open = ui.TextsOf(UiCall::Kind::Box);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], "Could not open database " + empty.Path() + "startsel.db: no such file");
    CSelQueries n(&none.Db());
    n.RunApp("ORVPRO");
    n.RunDev(14);
    EXPECT_TRUE(n.app.Names().empty());
    // An unopened database yields the fallback record, whose rows and columns are both above zero.
    EXPECT_EQ(n.dev.Record(), orv::DevRecord::Fallback());
    EXPECT_GT(n.dev.Record().displayRows, 0);
    EXPECT_GT(n.dev.Record().displayCols, 0);

    // A file that is no database: one message with the path and SQLite's
    // reason, whole.
    ui.ClearCalls();
    TempDir junk;
    // Plain text under the database's name.
    junk.Write("startsel.db", "no database");
    orv::CStartSel broken;
    EXPECT_FALSE(broken.OpenDb(junk.Path()));
    EXPECT_EQ(
        ui.TextsOf(UiCall::Kind::Box),
        std::vector<std::string>{"Could not open database " + junk.File("startsel.db") + ": file is not a database"});
}

// Column names are matched without regard to case, and text is read as single bytes.
TEST(StartSelDbFile, ColumnCaseAndCp1252Text)
{
    ScriptedUi ui;
    ScopedUiServices reg(ui);
    TempDir dir;
    {
        // A database whose PLC-type id column is spelt _SpsId: read by name
        // without regard to case.
        orv::CSelDb fill;
        StartSelRows rows(fill, dir.File("startsel.db"));
        rows.App("ORVPRO").DevTyp("ORVPRO", "mini").Device({});
        rows.Sps({12,
                  "S\xC3\xBC"
                  "d",
                  StartSelSpsRow::Neutral()})
            .Driver(5, "x")
            .Pair("mini", 12, 5);
    }
    orv::CSelDb db;
    ASSERT_TRUE(db.Open(dir.File("startsel.db")));
    // The aliases respell the columns. The lookups below use yet other spellings, "_SpsID" and
    // "dwcpt", and still find them.
    const orv::CSelRecordset rs = db.Query("SELECT spsID AS _SpsId, Name, DwCpt AS DWCpt FROM SPSTyps", {});
    EXPECT_EQ(rs.GetFieldLong("_SpsID"), 12);
    // "DW" is the caption that the neutral PLC-type parameters wrote.
    EXPECT_EQ(rs.GetFieldStr("dwcpt"), "DW");
    // The name was written as a two-byte UTF-8 sequence and is expected back as one byte, the
    // Cp1252 form the test name refers to.
    EXPECT_EQ(rs.GetFieldStr("Name"), "S\xFC"
                                      "d");
    // Read-only: nothing writes the shipped file.
    EXPECT_FALSE(db.ExecScript("DELETE FROM Apps"));
    EXPECT_TRUE(ui.TextsOf(UiCall::Kind::Box).empty());
}
