// Builds start-selection databases for tests from the shipped schema, one
// bound insert per row.
#include "support/StartSelRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

namespace orv {

namespace {

using Value = std::variant<int64_t, double, std::string>;

// Builds the statement from the column names in the given order, with one "?" per column, and
// binds each value by its alternative; for {Name, App} on Apps the text is "INSERT INTO Apps
// (Name, App) VALUES (?, ?)". A failed prepare fails the test and returns from this helper only,
// so the caller's chain goes on.
void StartSelRowsInsert(orv::CSelDb& db, const std::string& table,
                        const std::vector<std::pair<std::string, Value>>& cols)
{
    std::string names;
    std::string marks;
    for (const auto& [name, value] : cols) {
        // The first name gets no separator, so the list never starts with a comma.
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.Handle());
    // SQLite numbers parameters from 1, in the order of the marks built above.
    int i = 1;
    for (const auto& [name, value] : cols) {
        // int64_t binds as an integer, double as a real, and the string alternative as text;
        // SQLITE_TRANSIENT makes SQLite copy the text before the call returns.
        if (const auto* n = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(stmt, i, *n);
        else if (const auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(stmt, i, *d);
        else
            sqlite3_bind_text(stmt, i, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
        ++i;
    }
    // An insert finishes in one step, so anything but SQLITE_DONE is a failed row; the statement
    // is finalized either way.
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db.Handle());
    sqlite3_finalize(stmt);
}

// The data-word columns shared by SPSTyps and DrvOfSpsTyps; booleans go in as 0 or 1, and only the
// last word's default is bound as a real.
std::vector<std::pair<std::string, Value>> DwColumns(const orv::DwParams& dw)
{
    return {{"DwCpt", dw.wordCaption},
            {"DwVonDft", int64_t{dw.firstWordDefault}},
            {"DwVonDsp", int64_t{dw.firstWordShown}},
            {"DwVonEdt", int64_t{dw.firstWordEditable}},
            {"DwBisDft", double{dw.lastWordDefault}},
            {"DwBisDsp", int64_t{dw.lastWordShown}},
            {"DwDecNum", int64_t{dw.decimals}},
            {"DwDecEdt", int64_t{dw.decimalsEditable}},
            {"DwIsHex", int64_t{dw.wordsInHex}},
            {"DbDft", int64_t{dw.blockDefault}},
            {"DwMin", int64_t{dw.wordMin}},
            {"DwMax", int64_t{dw.wordMax}},
            {"DwDifMin", int64_t{dw.rangeLengthMin}},
            {"DwDifMax", int64_t{dw.rangeLengthMax}},
            {"DwBisMax", int64_t{dw.lastWordMax}},
            {"DbMin", int64_t{dw.blockMin}},
            {"DbMax", int64_t{dw.blockMax}}};
}

} // namespace

// Sets the caption, the three shown and editable flags, 255 as the last word's default, and wide
// word, range-length and block limits; every other field keeps the DwParams default.
orv::DwParams StartSelSpsRow::Neutral()
{
    orv::DwParams dw;
    dw.wordCaption = "DW";
    dw.firstWordShown = dw.firstWordEditable = dw.lastWordShown = true;
    dw.lastWordDefault = 255.0f;
    dw.wordMax = 65535;
    dw.rangeLengthMax = 65535;
    dw.blockMin = 1;
    dw.blockMax = 255;
    return dw;
}

// Failures of Create or of the schema script are reported without stopping construction.
StartSelRows::StartSelRows(orv::CSelDb& db, const std::string& path, bool withSchema) : m_db(db)
{
    EXPECT_TRUE(m_db.Create(path));
    if (!withSchema)
        return;
    // The schema path comes from the ORV_STARTSEL_SCHEMA build definition, and its whole text runs
    // as one script.
    std::ifstream in(ORV_STARTSEL_SCHEMA);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(m_db.ExecScript(text.str(), &error)) << error;
}

StartSelRows& StartSelRows::App(const std::string& name)
{
    StartSelRowsInsert(m_db, "Apps", {{"Name", name}});
    return *this;
}

// Each flag sets its text-kind column, as named by TxtKindColumn, to 1; kinds not given keep the
// schema's default for the column.
StartSelRows& StartSelRows::DevTyp(const std::string& app, const std::string& name,
                                   std::initializer_list<orv::TxtKind> flags)
{
    std::vector<std::pair<std::string, Value>> cols{{"App", app}, {"Name", name}};
    for (orv::TxtKind kind : flags)
        cols.emplace_back(orv::TxtKindColumn(kind), int64_t{1});
    StartSelRowsInsert(m_db, "DevTyps", cols);
    return *this;
}

// The geometry reaches the device row through DevRowOf.
DevRecord DspAltRecord()
{
    DevRecord dev;
    dev.name = "Alt 4x20";
    dev.kindName = "mini";
    dev.fontName = "alt";
    dev.displayRows = 4;
    dev.displayCols = 20;
    dev.softkeyCount = 4;
    dev.displayLeft = 50;
    dev.displayTop = 80;
    dev.displayWidth = 300;
    dev.displayHeight = 120;
    dev.pictureWidth = 400;
    dev.pictureHeight = 600;
    return dev;
}

DevRecord Dsp706Record()
{
    // Starts from the alt panel, so the picture and display geometry and the soft keys are shared;
    // only the name, font and text grid differ.
    DevRecord dev = DspAltRecord();
    dev.name = "706 2x40";
    dev.fontName = "706";
    dev.displayRows = 2;
    dev.displayCols = 40;
    return dev;
}

StartSelDevRow DevRowOf(const DevRecord& dev, int zeroBasedId, int devId)
{
    // The braced list fills the first nine fields in declaration order, so it must follow
    // StartSelDevRow's layout. The app is always ORVPRO, and the geometry is copied afterwards.
    StartSelDevRow row{"ORVPRO",        dev.name,        zeroBasedId,      devId,       dev.kindName,
                       dev.displayRows, dev.displayCols, dev.softkeyCount, dev.fontName};
    row.displayLeft = dev.displayLeft;
    row.displayTop = dev.displayTop;
    row.displayWidth = dev.displayWidth;
    row.displayHeight = dev.displayHeight;
    row.pictureWidth = dev.pictureWidth;
    row.pictureHeight = dev.pictureHeight;
    return row;
}

StartSelRows& StartSelRows::Device(const StartSelDevRow& row)
{
    // Display geometry goes to DspLft, DspTop, DspWid and DspHei, and the picture size goes to
    // BmpWid and BmpHei.
    StartSelRowsInsert(m_db, "Devices",
                       {{"App", row.app},
                        {"Name", row.name},
                        {"ZeroBasedId", int64_t{row.zeroBasedId}},
                        {"DevId", int64_t{row.devId}},
                        {"Typ", row.typ},
                        {"NumDspRows", int64_t{row.displayRows}},
                        {"NumDspCols", int64_t{row.displayCols}},
                        {"NumSK", int64_t{row.softkeyCount}},
                        {"FntNam", row.fontName},
                        {"DspLft", int64_t{row.displayLeft}},
                        {"DspTop", int64_t{row.displayTop}},
                        {"DspWid", int64_t{row.displayWidth}},
                        {"DspHei", int64_t{row.displayHeight}},
                        {"BmpWid", int64_t{row.pictureWidth}},
                        {"BmpHei", int64_t{row.pictureHeight}}});
    return *this;
}

StartSelRows& StartSelRows::Sps(const StartSelSpsRow& row)
{
    auto cols = DwColumns(row.dw);
    // Prepends the id and name to the data-word columns; the order only shapes the statement's
    // text.
    cols.insert(cols.begin(), {{"spsID", int64_t{row.id}}, {"Name", row.name}});
    StartSelRowsInsert(m_db, "SPSTyps", cols);
    return *this;
}

StartSelRows& StartSelRows::Driver(int id, const std::string& name)
{
    StartSelRowsInsert(m_db, "Drivers", {{"drvID", int64_t{id}}, {"Name", name}});
    return *this;
}

StartSelRows& StartSelRows::Pair(const std::string& devTyp, int spsId, int drvId)
{
    // Links a device type to a PLC type and a driver by the type's name and their ids.
    StartSelRowsInsert(m_db, "SPSDrvOfDevTyps",
                       {{"DevTyp", devTyp}, {"spsID", int64_t{spsId}}, {"DrvId", int64_t{drvId}}});
    return *this;
}

StartSelRows& StartSelRows::DrvPar(const std::string& app, int spsId, int drvId, const orv::DwParams& dw)
{
    auto cols = DwColumns(dw);
    // The same data-word columns as Sps, keyed by application, PLC type and driver.
    cols.insert(cols.begin(), {{"App", app}, {"SpsId", int64_t{spsId}}, {"DrvId", int64_t{drvId}}});
    StartSelRowsInsert(m_db, "DrvOfSpsTyps", cols);
    return *this;
}

StartSelRows& StartSelRows::Exec(const std::string& sql)
{
    std::string error;
    // The whole text runs as one script, and its error message is shown with the failure.
    EXPECT_TRUE(m_db.ExecScript(sql, &error)) << error;
    return *this;
}

} // namespace orv
