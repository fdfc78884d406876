// The statements of the start selection and how each query finds, loads and
// reports its row. Every value is bound, never pasted into the statement.
#include "workspace/startsel/SelQueries.h"

#include "model/core/CatalogueIds.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PanelTable.h"

#include <cmath>

namespace orv {

namespace {

// One flag column per TxtKind, in the enum's order, kTxtKindCount entries: TxtKindColumn and
// CDevQuery::Load index this array by the enum's value, so a new kind needs its column at the same
// position.
constexpr std::array<const char*, kTxtKindCount> kTxtColumns{
    "TxtSts",    "TxtDft",    "TxtOp",     "TxtMsg",    "TxtHst",       "TxtRcpMgr", "TxtRcp",    "TxtSys",
    "TxtPrtOp",  "TxtPrtMsg", "TxtPrtRcp", "TxtHlpDft", "TxtHlpMnu",    "TxtHlpInf", "TxtHlpWrn", "TxtHlpFlt",
    "TxtHlpMsg", "TxtHlpRcp", "TxtHlpOp",  "TxtHlpHst", "TxtHlpRcpDlg", "TxtHlpPwd", "TxtRcpDlg",
};

const std::string kAppStatement = "SELECT Name FROM Apps ORDER BY rowid";

// Each column keeps a bare name so the recordset finds it by that name. DevTyps.Name becomes
// DevTyp so that "Name" still finds the device's own name, since Field returns the first column
// that matches.
std::string DevStatement()
{
    std::string sql =
        "SELECT Devices.Name,\tDevices.ZeroBasedId,\tDevices.DevId,\tDevices.NumDspRows,\tDevices.NumDspCols,"
        "\tDevices.NumSK,\tDevices.DspLft,\tDevices.DspTop,\tDevices.DspWid,\tDevices.DspHei,\tDevices.BmpWid,"
        "\tDevices.BmpHei,\tDevices.FntNam,\tDevTyps.Name AS DevTyp";
    // Each flag column is aliased to itself, so GetFieldBool(kTxtColumns[i]) in CDevQuery::Load
    // finds exactly that column.
    for (const char* column : kTxtColumns)
        sql += std::string(",\tDevTyps.") + column + " AS " + column;
    // One parameter, the application name; rows come in ZeroBasedId order, which is the order of
    // the device combo's entries.
    sql += " FROM DevTyps INNER JOIN Devices ON DevTyps.App = Devices.App AND DevTyps.Name = Devices.Typ"
           " WHERE Devices.App = ? ORDER BY Devices.ZeroBasedId";
    return sql;
}

// The data-word columns that a PLC type and a driver row share.
constexpr std::array<const char*, 16> kDwColumns{
    "DwVonDft", "DwVonDsp", "DwVonEdt", "DwBisDft", "DwBisDsp", "DwDecNum", "DwDecEdt", "DwIsHex",
    "DbDft",    "DwMin",    "DwMax",    "DwDifMin", "DwDifMax", "DwBisMax", "DbMin",    "DbMax",
};

// SQLite has no First(): DISTINCT drops the rows of a PLC type that a device
// type pairs with several drivers.
std::string SpsStatement()
{
    // _SpsID is CSpsQuery's IdColumn. The second sort key keeps PLC types with equal names in a
    // fixed order.
    std::string sql = "SELECT DISTINCT SPSDrvOfDevTyps.spsID AS _SpsID, SPSTyps.Name, SPSTyps.DwCpt";
    for (const char* column : kDwColumns)
        sql += std::string(", SPSTyps.") + column;
    sql += " FROM SPSTyps INNER JOIN SPSDrvOfDevTyps ON SPSTyps.spsID = SPSDrvOfDevTyps.spsID"
           " WHERE SPSDrvOfDevTyps.DevTyp = ? ORDER BY SPSTyps.Name COLLATE NOCASE, _SpsID";
    return sql;
}

// Two parameters in order: the device type's name and the PLC type's id. DrvId is CDrvQuery's
// IdColumn.
const std::string kDrvStatement =
    "SELECT DISTINCT SPSDrvOfDevTyps.DrvId, Drivers.Name FROM Drivers INNER JOIN SPSDrvOfDevTyps"
    " ON Drivers.drvID = SPSDrvOfDevTyps.DrvId WHERE SPSDrvOfDevTyps.DevTyp = ? AND SPSDrvOfDevTyps.SpsId = ?"
    " ORDER BY Drivers.Name COLLATE NOCASE, SPSDrvOfDevTyps.DrvId";

// SELECT * so that LoadDw and the DwCpt read in CDrvQuery::Load find the driver row's columns by
// name. Three parameters: application, PLC id, driver id.
const std::string kDrvParStatement =
    "SELECT * FROM DrvOfSpsTyps WHERE DrvOfSpsTyps.App = ? AND DrvOfSpsTyps.SpsId = ? AND DrvOfSpsTyps.DrvId = ?";

// Without a database the result is an empty recordset, so Run reports the key as not found.
CSelRecordset Query(const CSelQueries& owner, const std::string& sql, const std::vector<SelParam>& params)
{
    return owner.Db() ? owner.Db()->Query(sql, params) : CSelRecordset();
}

// The data-word parameters of a PLC type or driver row.
void LoadDw(const CSelRecordset& rs, DwParams& dw)
{
    dw.firstWordDefault = rs.GetFieldLong("DwVonDft");
    dw.firstWordShown = rs.GetFieldBool("DwVonDsp");
    dw.firstWordEditable = rs.GetFieldBool("DwVonEdt");
    // The only data-word value read as a float; the others are read as 32-bit integers.
    dw.lastWordDefault = rs.GetFieldFloat("DwBisDft");
    dw.lastWordShown = rs.GetFieldBool("DwBisDsp");
    dw.decimals = rs.GetFieldLong("DwDecNum");
    dw.decimalsEditable = rs.GetFieldBool("DwDecEdt");
    dw.wordsInHex = rs.GetFieldBool("DwIsHex");
    dw.blockDefault = rs.GetFieldLong("DbDft");
    dw.wordMin = rs.GetFieldLong("DwMin");
    dw.wordMax = rs.GetFieldLong("DwMax");
    dw.rangeLengthMin = rs.GetFieldLong("DwDifMin");
    dw.rangeLengthMax = rs.GetFieldLong("DwDifMax");
    dw.lastWordMax = rs.GetFieldLong("DwBisMax");
    dw.blockMin = rs.GetFieldLong("DbMin");
    dw.blockMax = rs.GetFieldLong("DbMax");
}

} // namespace

// The comparison is exact and case-sensitive: "Mini" gives PanelKind::Other.
PanelKind PanelKindOf(std::string_view typeName)
{
    if (typeName == "mini")
        return PanelKind::Mini;
    if (typeName == "midi")
        return PanelKind::Midi;
    if (typeName == "plus")
        return PanelKind::Plus;
    return PanelKind::Other;
}

const char* TxtKindColumn(TxtKind kind)
{
    // There is no range check; the index comes from the enum, whose values run 0 to 22.
    return kTxtColumns[static_cast<size_t>(kind)];
}

DevRecord DevRecord::Fallback()
{
    // Kept equal to the shipped "ORV 014" row; a test compares the two.
    DevRecord dev;
    dev.name = "ORV 014";
    dev.devId = 14;
    dev.kindName = "mini";
    dev.fontName = "alt";
    // These nine flags are set; every other flag stays false from the value-initialised array.
    for (TxtKind kind : {TxtKind::Op, TxtKind::Msg, TxtKind::Rcp, TxtKind::HlpDft, TxtKind::HlpMnu, TxtKind::HlpInf,
                         TxtKind::HlpWrn, TxtKind::HlpFlt, TxtKind::HlpRcp})
        dev.txt[static_cast<size_t>(kind)] = true;
    dev.displayRows = 4;
    dev.displayCols = 20;
    dev.softkeyCount = 8;
    dev.displayLeft = 80;
    dev.displayTop = 90;
    dev.displayWidth = 240;
    dev.displayHeight = 60;
    dev.pictureWidth = 400;
    dev.pictureHeight = 600;
    return dev;
}

// When the result is empty nothing is loaded, so the query keeps the values it loaded before, for
// a device the Fallback row. When the key is unknown, the first row is loaded, but the held key
// keeps its unknown value.
int CSelQuery::Run(CSelQueries& owner)
{
    m_row = 0;
    Open(owner);
    if (IsEmpty()) {
        ReportNotFound(owner);
        return 0;
    }
    m_row = FindRow(owner);
    if (m_row >= 0)
        return m_row;
    ReportNotFound(owner);
    SelectFirst(owner);
    return 0;
}

// Loads row 0 without touching the held key.
void CSelQuery::SelectFirst(CSelQueries& owner)
{
    m_row = 0;
    m_rs.SetAbsolutePosition(0);
    if (!m_rs.IsEof())
        Load(owner);
}

std::vector<std::string> CSelQuery::Names() const
{
    // A copy, so that walking the rows leaves m_rs's current row alone; CurrentName and the Text
    // methods read that row.
    CSelRecordset rs = m_rs;
    std::vector<std::string> names;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        names.push_back(rs.GetFieldStr("Name"));
    return names;
}

std::string CSelQuery::CurrentName() const
{
    return m_rs.GetFieldStr("Name");
}

std::string CSelQuery::NameAt(int row) const
{
    CSelRecordset rs = m_rs;
    // A row outside the result puts the copy at its end, so GetFieldStr gives "".
    rs.SetAbsolutePosition(row);
    return rs.GetFieldStr("Name");
}

void CAppQuery::Open(const CSelQueries& owner)
{
    m_rs = Query(owner, kAppStatement, {});
}

int CAppQuery::FindRow(CSelQueries& owner)
{
    // Names must match exactly, including case. The application query loads nothing, since its
    // Load is empty.
    for (m_rs.MoveFirst(); !m_rs.IsEof(); m_rs.MoveNext())
        if (m_rs.GetFieldStr("Name") == owner.appName)
            return m_rs.GetAbsolutePosition();
    return -1;
}

void CAppQuery::ReportNotFound(const CSelQueries& owner) const
{
    ShowInternalError(msg::kUngueltigeApplikationKeinDBEintrag, owner.appName);
}

int CIdQuery::FindRow(CSelQueries& owner)
{
    // A reference to the key in the owner, so the id adopted below is written back there.
    int32_t& held = HeldId(owner);
    m_rs.MoveFirst();
    // Run has already ruled out an empty result, so row 0 exists. For example, devId -1 with a
    // first row whose DevId is 14 sets devId to 14 and gives row 0.
    if (held < 0) {
        held = m_rs.GetFieldLong(IdColumn());
        Load(owner);
        return 0;
    }
    // The first row carrying the held id wins.
    for (; !m_rs.IsEof(); m_rs.MoveNext()) {
        if (m_rs.GetFieldLong(IdColumn()) == held) {
            Load(owner);
            return m_rs.GetAbsolutePosition();
        }
    }
    return -1;
}

int32_t CIdQuery::IdAt(int row) const
{
    CSelRecordset rs = m_rs;
    rs.SetAbsolutePosition(row);
    // Outside the rows this gives -1; a NULL id in an existing row gives 0.
    return rs.IsEof() ? -1 : rs.GetFieldLong(IdColumn());
}

void CDevQuery::Open(const CSelQueries& owner)
{
    // Built on the first call and kept for the rest of the program.
    static const std::string statement = DevStatement();
    m_rs = Query(owner, statement, {owner.appName});
}

void CDevQuery::ReportNotFound(const CSelQueries& owner) const
{
    ShowInternalError(msg::kUngueltigeKombinationKeinDBEintrag_9007, owner.appName, owner.DevText());
}

void CDevQuery::Load(CSelQueries&)
{
    m_dev.name = m_rs.GetFieldStr("Name");
    m_dev.devId = m_rs.GetFieldLong("DevId");
    m_dev.kindName = m_rs.GetFieldStr("DevTyp");
    m_dev.fontName = m_rs.GetFieldStr("FntNam");
    for (size_t i = 0; i < kTxtKindCount; ++i)
        m_dev.txt[i] = m_rs.GetFieldBool(kTxtColumns[i]);
    // The 706 family's type offers history texts, which only the 706 reads.
    const PanelRow* row = FindPanel(static_cast<uint16_t>(m_dev.devId));
    if (!row || !row->histTexts)
        m_dev.txt[static_cast<size_t>(TxtKind::Hst)] = false;
    m_dev.displayRows = m_rs.GetFieldLong("NumDspRows");
    m_dev.displayCols = m_rs.GetFieldLong("NumDspCols");
    m_dev.softkeyCount = m_rs.GetFieldLong("NumSK");
    m_dev.displayLeft = m_rs.GetFieldLong("DspLft");
    m_dev.displayTop = m_rs.GetFieldLong("DspTop");
    m_dev.displayWidth = m_rs.GetFieldLong("DspWid");
    m_dev.displayHeight = m_rs.GetFieldLong("DspHei");
    m_dev.pictureWidth = m_rs.GetFieldLong("BmpWid");
    m_dev.pictureHeight = m_rs.GetFieldLong("BmpHei");
}

int32_t& CDevQuery::HeldId(CSelQueries& owner) const
{
    return owner.devId;
}

void CSpsQuery::Open(const CSelQueries& owner)
{
    static const std::string statement = SpsStatement();
    // The key is the loaded device's type name, so RunDev must come first. After a failed device
    // query this is the name of the previous or Fallback record.
    m_rs = Query(owner, statement, {owner.dev.Record().kindName});
}

void CSpsQuery::ReportNotFound(const CSelQueries& owner) const
{
    ShowInternalError(msg::kUngueltigeKombinationKeinDBEintrag_9008, owner.appName, owner.DevText(), owner.SpsText());
}

void CSpsQuery::Load(CSelQueries&)
{
    // The column is spelled DwCpt in the statement; Field matches names without regard to case.
    m_dw.wordCaption = m_rs.GetFieldStr("DWCpt");
    LoadDw(m_rs, m_dw);
    // A negative first-word default marks the type as leaving its data-word parameters to the
    // driver; CDrvQuery::Load acts only on this flag.
    m_dw.drvSupplies = m_dw.firstWordDefault < 0;
}

int32_t& CSpsQuery::HeldId(CSelQueries& owner) const
{
    return owner.spsId;
}

void CDrvQuery::Open(const CSelQueries& owner)
{
    // Uses the spsId that RunSps held or adopted, so RunSps must run first.
    m_rs = Query(owner, kDrvStatement, {owner.dev.Record().kindName, int64_t{owner.spsId}});
}

void CDrvQuery::ReportNotFound(const CSelQueries& owner) const
{
    ShowInternalError(msg::kUngueltigeKombinationKeinDBEintrag_9009, owner.appName, owner.DevText(), owner.SpsText(),
                      owner.DrvText());
}

void CDrvQuery::Load(CSelQueries& owner)
{
    // The driver writes into the PLC query's parameters in place. Only the next RunSps restores
    // the type's own values.
    DwParams& dw = owner.sps.Params();
    if (!dw.drvSupplies)
        return;
    const CSelRecordset par =
        Query(owner, kDrvParStatement, {owner.appName, int64_t{owner.spsId}, int64_t{m_rs.GetFieldLong("DrvId")}});
    // Without a driver row, the type's values stay, including its negative first-word default.
    if (par.IsEof())
        return;
    LoadDw(par, dw);
    // An empty driver caption keeps the type's caption.
    if (std::string caption = par.GetFieldStr("DwCpt"); !caption.empty())
        dw.wordCaption = std::move(caption);
}

int32_t& CDrvQuery::HeldId(CSelQueries& owner) const
{
    return owner.drvId;
}

void CSelQueries::RunApp(const std::string& name)
{
    appName = name;
    app.Run(*this);
}

void CSelQueries::RunDev(int32_t id)
{
    devId = id;
    dev.Run(*this);
}

void CSelQueries::RunSps(int32_t id)
{
    spsId = id;
    // Load overwrites the caption anyway; the reset matters when no row loads, so that a driver's
    // caption does not survive.
    sps.ResetCaption();
    sps.Run(*this);
}

void CSelQueries::RunDrv(int32_t id)
{
    drvId = id;
    drv.Run(*this);
}

namespace {

std::string NameOrId(const CSelQuery& query, int32_t id)
{
    // With no current row (empty result, or a query never run) the held id names the item instead.
    return query.Rows().IsEof() ? std::to_string(id) : query.CurrentName();
}

} // namespace

std::string CSelQueries::DevText() const
{
    return NameOrId(dev, devId);
}

std::string CSelQueries::SpsText() const
{
    return NameOrId(sps, spsId);
}

std::string CSelQueries::DrvText() const
{
    return NameOrId(drv, drvId);
}

} // namespace orv
