// Holds the program-wide start selection, runs its queries when it is set and
// tells the frame and the project manager what was chosen.
#include "workspace/startsel/StartSel.h"

#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "platform/FileLookup.h"
#include "workspace/startsel/StartSelTarget.h"

#include <array>

namespace orv {

namespace {

// One font's character ranges, which SetCharRanges picks when the device's font name equals font.
struct RangeRow {
    const char* font;
    CharRanges ranges;
};

// Each row's numbers fill CharRanges in declaration order: first and last valid, first and last
// definable, first and last excluded, then preselected. A font name that matches no row leaves the
// ranges as they were.
constexpr std::array<RangeRow, 3> kRanges{{
    {"alt", {8, 127, 8, 15, 16, 31, 33}},
    {"706", {16, 255, 128, 255, 255, 0, 16}},
    {"int", {8, 255, 8, 15, 255, 0, 16}},
}};

} // namespace

CStartSel::CStartSel()
{
    // The queries read through this pointer, and Commit sets it again on every copy it takes over.
    m_sel.q.SetDb(&m_db);
}

CStartSel::~CStartSel() = default;

bool CStartSel::OpenDb(const std::string& dir)
{
    std::string base = dir;
    // A separator is added unless the directory already ends in one, so "data" and "data/" both
    // look for data/startsel.db.
    if (!base.empty() && base.back() != '/')
        base += '/';
    if (const auto found = FindPathNoCase(base, kDbFileName))
        return m_db.Open(*found);
    // The message names the full path that was looked for.
    ShowDbNotOpened(base + kDbFileName, fixedmsg::kDbFileMissing);
    return false;
}

void CStartSel::CloseDb()
{
    m_db.Close();
}

bool CStartSel::SetOrvVals(const std::string& app, int32_t devId, int32_t spsId, int32_t drvId, int32_t db,
                           int32_t offset, int32_t length)
{
    m_sel.dbNum = db;
    m_sel.firstDw = offset;
    // The end is inclusive, so an offset of 100 with a length of 10 gives 109 as the last word.
    m_sel.lastDw = offset + length - 1;
    m_sel.dwLength = length;
    CSelQueries& q = m_sel.q;
    // The queries run in the order app, device, PLC type, driver, all before anything below reads
    // Dev().
    q.RunApp(app);
    q.RunDev(devId);
    q.RunSps(spsId);
    // Driver 50 serves three offsets under three ids of its own.
    if (drvId == 50)
        drvId = offset == 2000 ? 5002 : offset == 3000 ? 5003 : 5001;
    // Any other offset under driver 50 runs as 5001, and other drivers pass through unchanged.
    q.RunDrv(drvId);
    // This is marked valid before the font read below, because GetFntNam refuses an unset
    // selection.
    m_sel.valid = true;
    ShowSelInFrame();
    if (m_target)
        m_target->SetIntlDisplay(IsFont706OrInt());
    if (CFrameState* frame = GetMainFrame())
        frame->LoadFon(GetFntNam(), false);
    // It reads Dev().fontName, so it must come after RunDev.
    SetCharRanges();
    return true;
}

std::string CStartSel::GetFntNam() const
{
    if (!m_sel.valid) {
        LogAppend(kLogErrors, kFatalLogLine);
        FatalStartSelNotSet();
        return {};
    }
    return Dev().fontName;
}

int CStartSel::IsFont706OrInt() const
{
    const std::string& name = Dev().fontName;
    // This reads the device record without checking valid, unlike GetFntNam.
    return name == "int" || name == "706" ? 1 : 0;
}

void CStartSel::SetCharRanges()
{
    for (const RangeRow& row : kRanges)
        if (Dev().fontName == row.font)
            m_sel.ranges = row.ranges;
}

bool CStartSel::IsDefChar(int code) const
{
    return m_sel.ranges.firstDef <= code && code <= m_sel.ranges.lastDef;
}

bool CStartSel::IsValidChar(int code) const
{
    const CharRanges& r = m_sel.ranges;
    return r.firstValid <= code && code <= r.lastValid && !(r.firstExcl <= code && code <= r.lastExcl);
}

void CStartSel::Commit(const Selection& sel)
{
    m_sel = sel;
    // The copy may have been made before the database was opened again.
    m_sel.q.SetDb(&m_db);
}

void CStartSel::ShowSelInFrame() const
{
    if (CFrameState* frame = GetMainFrame())
        frame->SetSelectionFields(m_sel.q.dev.CurrentName(), m_sel.q.sps.CurrentName(), m_sel.q.drv.CurrentName());
}

void FatalStartSelNotSet()
{
    MsgBoxOk(CStartSel::kFatalNotSet);
}

} // namespace orv
