// The display editor's editing rules over its working copy of a text's rows.
// The copy belongs to the text it was loaded from and is written back into
// that text only, whatever the navigator holds by then.
#include "workspace/views/DspEdit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/HelpPage.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/CharSet.h"
#include "model/project/NumEntry.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/TxtRow.h"
#include "workspace/views/DspGeometry.h"

#include <algorithm>
#include <memory>

namespace orv {

namespace {

constexpr int kRedrawCells = 2;
constexpr int kRedrawCaret = 4;
// Ctrl+F1 .. Ctrl+F8 put the user-definable characters 8 .. 15.
constexpr int kCtrlFnToChar = 104;
constexpr const char* kMsgNoRoom = "Kein Platz mehr zum Einf\xFCgen. Col=%d";
constexpr const char* kMsgIllegalChar = "illegal character for this console. code=%d";

// Only trailing spaces are dropped, so a row of nothing but spaces becomes empty, which SavTxtRows
// counts as blank.
std::string DspTrimmed(const std::string& text)
{
    const size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// The text is cut or padded with spaces to exactly kRowLen, so every loaded edit row has the same
// length.
std::string DspPadded(const std::string& text)
{
    std::string row = text.substr(0, CDspEdit::kRowLen);
    row.resize(CDspEdit::kRowLen, ' ');
    return row;
}

// The rows need only a display whose rows and columns the editor can hold;
// its sizes matter to the painting alone.
bool DspEditRowsUsable(const DevRecord* dev)
{
    // When this fails, Rows() and Cols() both give 0, which makes CaretValid false and stops every
    // edit that checks it.
    return dev != nullptr && dev->displayRows >= 1 && dev->displayRows <= CDspGeometry::kMaxRows &&
           dev->displayCols >= 1 && dev->displayCols <= CDspGeometry::kMaxCols;
}

} // namespace

CDspEdit::CDspEdit(CDspHost& host) : m_host(host)
{
    // There is one line per absolute row, and row n is held at index n-1.
    m_lins.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        m_lins.emplace_back(*this);
}

CDspEdit::~CDspEdit() = default;

int CDspEdit::Rows() const
{
    const DevRecord* dev = m_host.Device();
    return DspEditRowsUsable(dev) ? dev->displayRows : 0;
}

int CDspEdit::Cols() const
{
    const DevRecord* dev = m_host.Device();
    return DspEditRowsUsable(dev) ? dev->displayCols : 0;
}

int CDspEdit::LastPage() const
{
    // This is integer division, so rows past the last whole page cannot be paged to. Without a
    // usable display there is one page.
    return Rows() > 0 ? kRows / Rows() : 1;
}

int CDspEdit::AbsRow(int pageRow) const
{
    // A 1-based row on the current page maps to a 1-based row of the text: with 4 display rows,
    // row 2 of page 3 is row 10.
    return pageRow + Rows() * (m_page - 1);
}

const std::string& CDspEdit::RowText(int absRow) const
{
    // A shared empty string lets rows out of range still return a reference.
    static const std::string none;
    if (absRow < 1 || absRow > kRows)
        return none;
    return m_lins[static_cast<size_t>(absRow - 1)].GetText();
}

CPrjTxtRow* CDspEdit::RowObject(int absRow) const
{
    if (absRow < 1 || absRow > kRows)
        return nullptr;
    return m_lins[static_cast<size_t>(absRow - 1)].GetStoredRow();
}

bool CDspEdit::CaretValid() const
{
    const int abs = AbsRow(m_row);
    // The caret must lie on the shown page, inside the display, and within the kRows rows the
    // editor holds.
    return m_loaded != nullptr && m_row >= 1 && m_row <= Rows() && m_col >= 1 && m_col <= Cols() && abs <= kRows;
}

void CDspEdit::RstTxtRows()
{
    // The editor binds to whatever text the host has active at this moment, and with none active
    // the editor is emptied.
    CPrjNumEntry* text = m_host.ActiveText();
    if (text == nullptr) {
        Unload();
        return;
    }
    m_loaded = text;
    m_loadedType = m_host.ListType();
    m_drag = false;
    const int rows = std::clamp(m_host.RowsPerText(), 0, kRows);
    // Every line is cleared and unbound first, so rows past RowsPerText stay empty and unbound.
    for (int n = 1; n <= kRows; ++n) {
        CPrjTxtLin& lin = Lin(n);
        lin.SetText(std::string());
        lin.SetStoredRow(nullptr);
        lin.SetRowIdx(n - 1);
        if (n > rows)
            continue;
        // Loading can lengthen the text: a missing row up to RowsPerText is created empty and the
        // row count grows to reach it.
        if (text->GetRowCount() < n) {
            text->SetRowCount(n);
            text->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(n), "", nullptr));
        }
        CPrjTxtRow* row = text->GetRow(n);
        // If the count already covers n but there is no row object, this is reported and the line
        // is left empty.
        if (row == nullptr) {
            ShowInternalErrorText(fixedmsg::kRstTxtRowMissing, text->GetNum(), n, text->GetRowCount());
            continue;
        }
        lin.SetText(DspPadded(row->GetText()));
        lin.SetStoredRow(row);
    }
    LogLine(kLogDebug, "%d", text->GetRowCount());
}

bool CDspEdit::EnsureRow(int absRow)
{
    // A line is bound to its stored row only when needed, growing the text's row count and
    // creating an empty row as required. The result is false when nothing is loaded, the row is
    // out of range, or no row could be made.
    if (m_loaded == nullptr || absRow < 1 || absRow > kRows)
        return false;
    CPrjTxtLin& lin = Lin(absRow);
    if (lin.GetStoredRow() != nullptr)
        return true;
    if (m_loaded->GetRowCount() < absRow)
        m_loaded->SetRowCount(absRow);
    CPrjTxtRow* row = m_loaded->GetRow(absRow);
    if (row == nullptr)
        row = m_loaded->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(absRow), "", nullptr));
    lin.SetStoredRow(row);
    lin.SetRowIdx(absRow - 1);
    return row != nullptr;
}

void CDspEdit::SavTxtRows()
{
    if (m_loaded == nullptr)
        return;
    // The scan runs up from the last row and stops at the first row that isn't blank. With text in
    // rows 1 and 3 only, keep is 3 and row 2 is stored empty; with every row blank, the text keeps
    // no rows.
    int keep = 0;
    for (int n = kRows; n >= 1 && keep == 0; --n)
        if (!DspTrimmed(Lin(n).GetText()).empty())
            keep = n;
    LogLine(kLogDebug, "going to save %d lines", keep);
    for (int n = 1; n <= keep; ++n) {
        if (!EnsureRow(n)) {
            ShowInternalErrorText(fixedmsg::kSavTxtRowMissing, m_loaded->GetNum(), n, m_loaded->GetRowCount());
            continue;
        }
        // Stored rows carry no trailing spaces, and RstTxtRows pads them again on load.
        const std::string text = DspTrimmed(Lin(n).GetText());
        LogLine(kLogDebug, "%02d %s", n, text.c_str());
        Lin(n).GetStoredRow()->SetText(text);
    }
    // The rows after the last written one go with the text's row count.
    m_loaded->SetRowCount(keep);
    for (int n = keep + 1; n <= kRows; ++n)
        Lin(n).SetStoredRow(nullptr);
    // CalcVarMaxWidths runs after every save that has a loaded text, even one that keeps no rows.
    if (CPrjData* prj = GetPrjData())
        prj->CalcVarMaxWidths();
}

void CDspEdit::Unload()
{
    // This clears the text, caret, drag and found variable, but leaves the page number as it was.
    m_loaded = nullptr;
    m_loadedType = 0;
    for (CPrjTxtLin& lin : m_lins) {
        lin.SetText(std::string());
        lin.SetStoredRow(nullptr);
    }
    m_found = {};
    m_dragVar = {};
    m_drag = false;
    m_row = m_col = m_prevRow = m_prevCol = 0;
}

void CDspEdit::SetPage(int page)
{
    m_page = std::clamp(page, 1, LastPage());
}

void CDspEdit::RedrawParts(int /*parts*/)
{
    if (m_repaint)
        m_repaint();
}

void CDspEdit::CaretHome()
{
    m_row = 1;
    m_col = 1;
    RedrawParts(kRedrawCells);
}

void CDspEdit::CopyCurTxt()
{
    if (m_loaded == nullptr)
        return;
    // The copy is made of the stored rows: the typing goes into them first.
    SavTxtRows();
    m_host.CopyActiveText();
}

void CDspEdit::MarkModified()
{
    if (CPrjData* prj = GetPrjData())
        prj->SetModified(true);
}

void CDspEdit::Remember()
{
    m_prevRow = m_row;
    m_prevCol = m_col;
}

std::optional<DspFoundVar> CDspEdit::FindVar(int absRow, int col) const
{
    // The search covers the stored row's variable slots, not the edit text. Slot columns are
    // 0-based and caret columns 1-based, so a slot at 4 with width 3 covers caret columns 5 to 7.
    // Empty slots are skipped and the first match wins.
    const CPrjTxtRow* row = m_loaded != nullptr ? RowObject(absRow) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    for (int i = 0; i < row->GetVarCount(); ++i) {
        const TxtVarSlot slot = row->GetVarSlot(i);
        if (slot.var == nullptr)
            continue;
        const int width = slot.var->GetWidth();
        if (col - 1 >= slot.col && col - 1 <= slot.col + width - 1)
            return DspFoundVar{slot.var, i, slot.col, width};
    }
    return std::nullopt;
}

bool CDspEdit::VarOnPos(int absRow, int col)
{
    // On a miss, m_found stays cleared with startCol at kNoCol, so no earlier find carries over
    // into DelAtCaret or a drag.
    m_found = {};
    m_found.startCol = TxtVarSlot::kNoCol;
    const std::optional<DspFoundVar> found = FindVar(absRow, col);
    if (!found)
        return false;
    m_found = *found;
    LogLine(kLogDebugExt, "VarOnPos:OnVar:%s, nCol-1=%d, m_nVarStartCol=%d, DarstLen=%d", found->var->GetName().c_str(),
            col - 1, found->startCol, found->width);
    return true;
}

void CDspEdit::CaretRight()
{
    // Every column a variable covers is skipped: a caret at 4 with a variable over 5..7 lands on
    // 8. If only variables remain up to the last column, the caret stays put.
    int c = m_col + 1;
    while (c <= Cols() && FindVar(AbsRow(m_row), c))
        ++c;
    if (c <= Cols())
        m_col = c;
}

void CDspEdit::CaretLeft()
{
    // The same walk runs to the left, and if nothing lies to the left but variables, the caret
    // stays where it was.
    int c = m_col - 1;
    while (c >= 1 && FindVar(AbsRow(m_row), c))
        --c;
    if (c >= 1)
        m_col = c;
}

void CDspEdit::PageBy(int delta)
{
    // No bounds are checked here, because every caller tests the page against 1 or LastPage first.
    m_page += delta;
    m_row = 1;
    m_col = 1;
    RedrawParts(kRedrawCells);
}

void CDspEdit::CaretDown()
{
    if (m_row < Rows()) {
        Remember();
        ++m_row;
        RedrawParts(kRedrawCaret);
    } else if (m_page < LastPage() && m_host.ListType() != kListOpTxt) {
        PageBy(1);
    }
}

void CDspEdit::InsChrAtCaret(int code)
{
    if (!CaretValid())
        return;
    const int abs = AbsRow(m_row);
    const CFrameState* mode = GetMainFrame();
    // Overwriting would replace a placeholder of the variable and leave the
    // variable over a character the user never sees; typing refuses it too.
    if ((mode == nullptr || !mode->IsInsertMode()) && FindVar(abs, m_col))
        return;
    // ChrIns refuses when the row has no room, and in that case nothing is marked modified.
    if (!Lin(abs).ChrIns(m_col, static_cast<char>(code))) {
        LogLine(kLogInfo, kMsgNoRoom, m_col);
        return;
    }
    MarkModified();
    Remember();
    CaretRight();
    const CFrameState* frame = GetMainFrame();
    RedrawParts(frame != nullptr && frame->IsInsertMode() ? kRedrawCells : kRedrawCaret);
}

void CDspEdit::DelAtCaret()
{
    if (!CaretValid())
        return;
    const int abs = AbsRow(m_row);
    // On a variable, the whole variable is deleted, located by its 0-based start turned 1-based;
    // elsewhere only the single character is deleted.
    if (VarOnPos(abs, m_col))
        Lin(abs).VarDel(m_found.startCol + 1, m_found.var, m_found.slot);
    else
        Lin(abs).ChrDel(m_col);
    MarkModified();
    RedrawParts(kRedrawCells);
}

void CDspEdit::OnKey(DspKey key, bool ctrl)
{
    const int code = static_cast<int>(key);
    LogLine(kLogDebug, "key down char=%d", code);
    switch (key) {
    case DspKey::Backspace: {
        if (m_col <= 1 || !CaretValid())
            break;
        Remember();
        const int before = m_col;
        CaretLeft();
        if (m_col == before)
            break;
        Lin(AbsRow(m_row)).ChrDel(m_col);
        MarkModified();
        RedrawParts(kRedrawCells);
        break;
    }
    case DspKey::Enter:
        CaretDown();
        // The column returns to 1 even when CaretDown could not move.
        m_col = 1;
        break;
    case DspKey::Esc:
        // Row 0 takes the caret off the display, and CaretValid fails until a click sets it again.
        m_row = 0;
        RedrawParts(kRedrawCells);
        break;
    case DspKey::End:
        Remember();
        m_col = Cols();
        break;
    case DspKey::Home:
        Remember();
        m_col = 1;
        break;
    case DspKey::Left:
        if (m_col > 1) {
            Remember();
            CaretLeft();
        }
        break;
    case DspKey::Up:
        if (m_row > 1) {
            Remember();
            --m_row;
        } else if (m_page > 1 && m_host.ListType() != kListOpTxt) {
            PageBy(-1);
            // PageBy has already redrawn the whole page, so the caret log and redraw below are
            // skipped.
            return;
        }
        break;
    case DspKey::Right:
        if (m_col < Cols()) {
            Remember();
            CaretRight();
        }
        break;
    case DspKey::Down:
        CaretDown();
        break;
    case DspKey::Insert:
        if (CFrameState* frame = GetMainFrame())
            frame->SetInsertMode(!frame->IsInsertMode());
        break;
    case DspKey::Delete:
        DelAtCaret();
        break;
    default:
        if (ctrl) {
            LogLine(kLogDebug, "Strg-key pressed");
            const DevRecord* dev = m_host.Device();
            // Fonts named 706 take no Ctrl-key characters.
            if (dev != nullptr && dev->fontName != "706")
                InsChrAtCaret(code - kCtrlFnToChar);
        } else if (key == DspKey::F1) {
            ShowHelpPage(0, 0);
        }
        break;
    }
    LogLine(kLogDebug, "old=%d,%d, new=%d,%d", m_prevRow, m_prevCol, m_row, m_col);
    RedrawParts(kRedrawCaret);
}

void CDspEdit::OnChar(uint32_t codePoint, std::optional<unsigned char> byte)
{
    LogLine(kLogDebug, "OnChar nChar=%u", codePoint);
    // The code point must have a single-byte form above the control range that the host accepts
    // for this panel, and the caret must be valid and not on a variable.
    const bool taken =
        CaretValid() && !FindVar(AbsRow(m_row), m_col) && byte && *byte > 31 && m_host.IsValidChar(*byte);
    if (!taken) {
        LogLine(kLogDebug, kMsgIllegalChar, static_cast<int>(codePoint));
        return;
    }
    LogLine(kLogDebug, "nChar.AnsiToOem=%u", static_cast<unsigned>(*byte));
    InsChrAtCaret(*byte);
}

void CDspEdit::FillVarFrame(int absRow, int startCol, int width, bool blank)
{
    if (absRow < 1 || absRow > kRows)
        return;
    // startCol is 0-based. With blank set, spaces are written; otherwise the field text for this
    // width comes from the character set, or spaces when the project has none.
    std::string field(static_cast<size_t>(std::max(width, 0)), ' ');
    const CPrjData* prj = GetPrjData();
    if (!blank && prj != nullptr && prj->GetOwner() != nullptr && prj->GetOwner()->charSet != nullptr)
        field = prj->GetOwner()->charSet->FieldText(width);
    std::string text = Lin(absRow).GetText();
    for (int i = 0; i < static_cast<int>(field.size()); ++i) {
        const int col = startCol + i;
        // Columns outside the row are skipped, and the text is grown to reach the others.
        if (col < 0 || col >= kRowLen)
            continue;
        if (static_cast<int>(text.size()) <= col)
            text.resize(static_cast<size_t>(col) + 1, ' ');
        text[static_cast<size_t>(col)] = field[static_cast<size_t>(i)];
    }
    Lin(absRow).SetText(std::move(text));
}

void CDspEdit::OnLButtonDown(const CDspGeometry& geo, int x, int y)
{
    const bool paged = m_host.ListType() != kListOpTxt;
    // The page buttons are tested first, and only in paged lists.
    if (paged && m_page > 1 && geo.InPageUp(x, y)) {
        --m_page;
        RedrawParts(kRedrawCells);
        return;
    }
    if (paged && m_page < LastPage() && geo.InPageDown(x, y)) {
        ++m_page;
        RedrawParts(kRedrawCells);
        return;
    }
    if (geo.InHotChrArea(x, y)) {
        LogLine(kLogDebug, "InHotChrArea");
        Remember();
        m_row = geo.HotRowAt(y);
        m_col = geo.HotColAt(x);
        if (VarOnPos(AbsRow(m_row), m_col)) {
            m_dragVar = m_found;
            m_host.ReportVar(m_found.var);
            m_drag = true;
            // This is the 1-based place of the click within the variable: a variable starting at
            // 0-based 4 and clicked at column 6 gives 2, so m_col - m_dragOffset gives back its
            // start.
            m_dragOffset = m_col - m_found.startCol;
            RedrawParts(kRedrawCells);
            return;
        }
        RedrawParts(kRedrawCaret);
        LogLine(kLogDebug, "edit text row=%d, col=%d", m_row, m_col);
        return;
    }
    // A click outside the text area takes the caret off the display.
    if (m_row != 0) {
        m_row = 0;
        m_col = 0;
        RedrawParts(kRedrawCells);
    }
}

// One column at a time: each step is a checked move, and the first refused
// one ends the walk with the variable where the last good step put it.
void CDspEdit::DragAlongRow(int r, int c)
{
    const int abs = AbsRow(r);
    const int width = m_dragVar.width;
    // Both are 0-based starts of the variable: where it is now, and where the pointer would put
    // it.
    const int from = m_col - m_dragOffset;
    const int to = c - m_dragOffset;
    // The old field is blanked before the move and drawn again where the walk ended, even when it
    // ended where it began.
    FillVarFrame(abs, from, width, true);
    int at = from;
    while (at != to) {
        const int step = to > at ? 1 : -1;
        if (!Lin(abs).VarMov(at + 1, at + 1 + step, m_dragVar.var, m_dragVar.slot))
            break;
        at += step;
    }
    FillVarFrame(abs, at, width, false);
    if (at == from)
        return;
    MarkModified();
    // The slot and offset are refreshed from the variable's new start.
    if (VarOnPos(abs, at + 1)) {
        m_dragVar = m_found;
        m_dragOffset = c - m_found.startCol;
    }
    m_col = at + m_dragOffset;
    LogLine(kLogDebug, "CViewDc:MouseMove: drag var=%s, nOffset=%d, nCol=%d", m_dragVar.var->GetName().c_str(),
            m_dragOffset, m_col);
}

void CDspEdit::DragToRow(int r, int c)
{
    const int absNew = AbsRow(r);
    const int absOld = AbsRow(m_row);
    if (FindVar(absNew, c)) {
        // The drag goes on; the caret stays with the variable it drags.
        LogLine(kLogInfo, "Variable kann nicht hierher verschoben werden.");
        return;
    }
    // From here on the drag ends whether or not the insert below succeeds, and the caret moves to
    // the pointer either way.
    m_drag = false;
    if (!EnsureRow(absNew))
        return;
    const int oldStart = m_col - m_dragOffset;
    const int newStart = c - m_dragOffset;
    // The variable is inserted in the new row before it is deleted from the old one, so a failed
    // insert leaves it where it was.
    if (Lin(absNew).VarIns(newStart + 1, m_dragVar.var, -1, true)) {
        FillVarFrame(absNew, newStart, m_dragVar.width, false);
        FillVarFrame(absOld, oldStart, m_dragVar.width, true);
        Lin(absOld).VarDel(oldStart + 1, m_dragVar.var, m_dragVar.slot);
        MarkModified();
        const CPrjTxtRow* row = RowObject(absNew);
        // The variable is taken to occupy the last slot of the new row.
        m_dragVar.slot = row != nullptr ? row->GetVarCount() - 1 : 0;
        m_dragVar.startCol = newStart;
    }
    m_row = r;
    m_col = c;
}

void CDspEdit::OnMouseMove(const CDspGeometry& geo, int x, int y)
{
    if (!m_drag || m_loaded == nullptr || m_dragVar.var == nullptr)
        return;
    const int r = geo.RowAt(y);
    const int c = geo.ColAt(x);
    const int start = m_col - m_dragOffset;
    // The move goes ahead only when the pointer is inside the display, has moved, keeps the
    // variable fully within the columns, and still falls on the columns the variable covers now.
    // So one event moves it by at most width - 1 columns.
    const bool acted = r >= 1 && r <= Rows() && (r != m_row || c != m_col) && c - m_dragOffset >= 0 &&
                       c - m_dragOffset + m_dragVar.width <= Cols() && c >= start + 1 && c <= start + m_dragVar.width &&
                       AbsRow(r) <= kRows;
    if (!acted)
        return;
    LogLine(kLogDebug, "CViewDc:MouseMove: drag var=%s, nOffset=%d, nCol=%d", m_dragVar.var->GetName().c_str(),
            m_dragOffset, c);
    if (r == m_row)
        DragAlongRow(r, c);
    else
        DragToRow(r, c);
    RedrawParts(kRedrawCells);
}

void CDspEdit::OnLButtonUp()
{
    if (!m_drag)
        return;
    m_drag = false;
    RedrawParts(kRedrawCells);
}

void CDspEdit::OnDblClk()
{
    m_row = 1;
    m_col = 1;
    RedrawParts(kRedrawCells);
}

void CDspEdit::DrpVar(const CDspGeometry& geo, int varIdx, int x, int y)
{
    const int r = geo.RowAt(y);
    const int c = geo.ColAt(x);
    LogLine(kLogDebug, "CViewDc::DrpVar: trying to drop nDrgCollIdx=%d, nRow=%d, nCol=%d", varIdx, r, c);
    const CPrjData* prj = GetPrjData();
    CPrjVar* var = prj != nullptr && prj->GetVarList() != nullptr ? prj->GetVarList()->VarAt(varIdx) : nullptr;
    if (var == nullptr || m_loaded == nullptr)
        return;
    const int abs = AbsRow(r);
    const int width = var->GetWidth();
    // The whole field must fit: with 20 columns and a width of 5, the latest start column is 16.
    // The start must not fall on a variable.
    if (r < 1 || r > Rows() || c < 1 || c > Cols() - width + 1 || abs > kRows || FindVar(abs, c)) {
        LogLine(kLogInfo, "Variable kann hier nicht gedropped werden.");
        return;
    }
    if (EnsureRow(abs) && Lin(abs).VarIns(c, var, -1, false)) {
        // VarIns takes the 1-based column and FillVarFrame the 0-based one.
        FillVarFrame(abs, c - 1, width, false);
        LogLine(kLogDebug, "Text=%s, NumVars=%d", Lin(abs).GetText().c_str(), RowObject(abs)->GetVarCount());
        MarkModified();
    } else {
        LogLine(kLogDebug, "CViewDc::DrpVar called CPrjTxtLin::VarIns which failed.");
    }
    RedrawParts(kRedrawCells);
}

void CDspEdit::DrpChr(const CDspGeometry& geo, int code, int x, int y)
{
    const int r = geo.RowAt(y);
    const int c = geo.ColAt(x);
    LogLine(kLogDebug, "trying to drop coll_idx=%d, row=%d, col=%d", code, r, c);
    const int abs = AbsRow(r);
    if (m_loaded == nullptr || r < 1 || r > Rows() || c < 1 || c > Cols() || abs > kRows)
        return;
    // A variable's field is not a character: the drop is refused as typing is.
    if (FindVar(abs, c)) {
        LogLine(kLogDebug, kMsgIllegalChar, code);
        return;
    }
    // After a dropped character, the caret goes to the top-left.
    m_row = 1;
    m_col = 1;
    std::string text = Lin(abs).GetText();
    if (static_cast<int>(text.size()) < c)
        text.resize(static_cast<size_t>(c), ' ');
    // The cell at 1-based column c is overwritten, and the text grows to reach it if needed.
    text[static_cast<size_t>(c - 1)] = static_cast<char>(code);
    Lin(abs).SetText(std::move(text));
    MarkModified();
    RedrawParts(kRedrawCells);
}

std::vector<DspMenuItem> CDspEdit::MenuItems() const
{
    if (m_loaded == nullptr)
        return {};
    // With no caret column, as after Unload or a click beside the text, the menu offers only
    // text-level commands.
    if (m_col <= 0)
        return {{kCmdNewText}, {kCmdEditEntry}, {0},           {kCmdCopyEntry}, {kCmdDeleteEntry}, {kCmdRenumber},
                {0},           {kCmdNextText},  {kCmdPrevText}};
    // kCmdDelVar gets true only when the caret is on a variable, and kCmdForm only in recipe-text
    // lists.
    const bool onVar = m_row >= 1 && FindVar(AbsRow(m_row), m_col).has_value();
    return {{kCmdInsVar},
            {kCmdDelVar, onVar},
            {kCmdInsChr, false},
            {0},
            {kCmdCopyRow},
            {kCmdInsRow, false},
            {kCmdDelRow, false},
            {kCmdCenterRow, false},
            {0},
            {kCmdForm, m_loadedType == kListRcpTxt},
            {0},
            {kCmdNextText},
            {kCmdPrevText}};
}

void CDspEdit::CopyRow()
{
    if (!CaretValid())
        return;
    const int source = AbsRow(m_row);
    const std::optional<int> number = m_host.AskCopyRowNumber();
    if (!number)
        return;
    // Targets are limited to the rows a text has, with a minimum of 1.
    const int rows = std::clamp(m_host.RowsPerText(), 1, kRows);
    if (*number < 1 || *number > rows) {
        ShowMessage(msg::kEingabewertMussZwischenUndLiegen, 1, rows);
        return;
    }
    // The copy is made of the stored row, so the typing goes there first;
    // afterwards the edit rows are bound anew, the replaced row object gone.
    CPrjNumEntry* text = m_loaded;
    SavTxtRows();
    if (text->GetRowCount() < *number)
        text->SetRowCount(*number);
    const CPrjTxtRow* from = text->GetRow(source);
    // The source row is cloned under the new number, and a missing source gives an empty row
    // instead.
    text->SetRow(from != nullptr ? from->CloneAs(static_cast<uint8_t>(*number))
                                 : std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(*number), "", nullptr));
    MarkModified();
    // Lines past the text's rows are unbound and emptied.
    for (int n = 1; n <= kRows; ++n) {
        CPrjTxtLin& lin = Lin(n);
        CPrjTxtRow* row = n <= rows ? text->GetRow(n) : nullptr;
        lin.SetStoredRow(row);
        lin.SetText(n <= rows ? DspPadded(row != nullptr ? row->GetText() : std::string()) : std::string());
    }
    RedrawParts(kRedrawCells);
}

void CDspEdit::OnMenuCommand(int id)
{
    // Editing commands are handled here, the others go to the host's navigator, and unknown ids
    // are ignored.
    switch (id) {
    case kCmdEditEntry:
        CaretHome();
        break;
    case kCmdCopyEntry:
        CopyCurTxt();
        break;
    case kCmdDelVar:
        DelAtCaret();
        break;
    case kCmdCopyRow:
        CopyRow();
        break;
    case kCmdNewText:
    case kCmdDeleteEntry:
    case kCmdRenumber:
    case kCmdNextText:
    case kCmdPrevText:
    case kCmdInsVar:
    case kCmdInsChr:
    case kCmdForm:
        m_host.RunNavCommand(id);
        break;
    default:
        break;
    }
}

} // namespace orv
