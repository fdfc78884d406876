// The list view's table: positions from outside are clamped or ignored, so
// that a stale row number from a view never reaches past the rows.
#include "workspace/views/LstTable.h"

#include <algorithm>

namespace orv {

void CLstTable::AddColumn(std::string header, int width, LstColumn::Align align)
{
    m_columns.push_back({std::move(header), width, align});
    Changed();
}

void CLstTable::DeleteAllColumns()
{
    m_columns.clear();
    Changed();
}

int CLstTable::InsertRow(int pos, LstCell label, int image)
{
    // A negative position becomes 0, and one past the end appends the row.
    pos = std::clamp(pos, 0, GetRowCount());
    LstRow row;
    row.cells.push_back(std::move(label));
    row.image = image;
    m_rows.insert(m_rows.begin() + pos, std::move(row));
    // The selection stays on its row.
    if (m_selected >= pos)
        ++m_selected;
    Changed();
    return pos;
}

void CLstTable::SetCell(int row, int column, LstCell cell)
{
    if (row < 0 || row >= GetRowCount() || column < 0)
        return;
    std::vector<LstCell>& cells = m_rows[static_cast<size_t>(row)].cells;
    // Missing cells are added empty, so a row's columns may be set in any order.
    if (static_cast<size_t>(column) >= cells.size())
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = std::move(cell);
    Changed();
}

void CLstTable::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    // Deleting the selected row clears the selection. A selection below the deleted row moves up
    // by one.
    if (m_selected == row)
        m_selected = -1;
    else if (m_selected > row)
        --m_selected;
    Changed();
}

void CLstTable::DeleteAllRows()
{
    m_rows.clear();
    // The row-to-index table is cleared together with the rows. The columns stay.
    m_rowIndex.clear();
    m_selected = -1;
    Changed();
}

std::string CLstTable::Text(int row, int column) const
{
    if (row < 0 || row >= GetRowCount() || column < 0)
        return {};
    const std::vector<LstCell>& cells = m_rows[static_cast<size_t>(row)].cells;
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)].text : std::string();
}

int CLstTable::RowToIndex(int row) const
{
    // Returns -1 for any row past the index table, including every row of a provider that appended
    // no indexes.
    return row >= 0 && row < GetRowIndexCount() ? m_rowIndex[static_cast<size_t>(row)] : -1;
}

void CLstTable::SetStyle(Style style, int iconSpacing)
{
    m_style = style;
    m_iconSpacing = iconSpacing;
    Changed();
}

} // namespace orv
