// The numbered text entries with their rows that every text list of the project
// model is made of.
#pragma once

#include "model/core/Obj.h"
#include "model/project/TxtRow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace orv {

class CPrjVar;

// A numbered text: its number and its rows at places 1..row count, each
// place holding a row or nothing. The number -1 marks a list's template.
// Destroying the entry destroys its rows, which release their variables.
template <class Row, int MaxRows>
class CRowEntry : public CObj {
public:
    static constexpr int kMaxRows = MaxRows;

    explicit CRowEntry(int32_t num) : m_num(num) {}

    int32_t GetNum() const { return m_num; }
    // While the entry is in a list, only the list's Renumber changes it.
    void SetNum(int32_t num) { m_num = num; }
    const int32_t& NumKey() const { return m_num; }

    int GetRowCount() const { return m_rowCount; }
    // Capped at the maximum; rows at places above n are destroyed, places
    // added stay empty.
    void SetRowCount(int n)
    {
        n = std::clamp(n, 0, kMaxRows);
        for (int i = n; i < m_filledEnd; ++i)
            m_rows[static_cast<size_t>(i)].reset();
        m_filledEnd = std::min(m_filledEnd, n);
        m_rowCount = n;
    }
    void ClearRows() { SetRowCount(0); }

    // Null for place 0, a place above the count or an empty place.
    Row* GetRow(int i) const
    {
        if (i < 1 || i > GetRowCount())
            return nullptr;
        return m_rows[static_cast<size_t>(i - 1)].get();
    }
    // Stores the row at the place of its own number, destroying the row that
    // was there. A number of 0 or above the count is refused: the row is
    // destroyed and the result is null.
    Row* SetRow(std::unique_ptr<Row> row)
    {
        if (!row || row->GetNum() < 1 || row->GetNum() > GetRowCount())
            return nullptr;
        const int index = row->GetNum() - 1;
        auto& place = m_rows[static_cast<size_t>(index)];
        place = std::move(row);
        m_filledEnd = std::max(m_filledEnd, index + 1);
        return place.get();
    }

    // Gives the destination the same places with a copy of every row.
    void CopyRowsTo(CRowEntry* dest) const
    {
        if (!dest || dest == this || m_rowCount == 0)
            return;
        dest->SetRowCount(0);
        dest->SetRowCount(GetRowCount());
        for (size_t i = 0; i < static_cast<size_t>(m_filledEnd); ++i)
            if (m_rows[i])
                dest->m_rows[i] = m_rows[i]->Clone();
        dest->m_filledEnd = m_filledEnd;
    }

    void ReplaceVar(const VarReplaceReq& req)
    {
        for (auto& row : Places())
            if (row)
                row->ReplaceVar(req);
    }
    void FitVarWidths()
    {
        for (auto& row : Places())
            if (row)
                row->FitVarWidths();
    }
    bool HasVarWithOthers(const CPrjVar* var) const
    {
        const auto places = Places();
        return std::any_of(places.begin(), places.end(),
                           [var](const auto& row) { return row && row->HasVarWithOthers(var); });
    }

private:
    // The places that may hold a row.
    std::span<std::unique_ptr<Row>> Places() { return {m_rows.data(), static_cast<size_t>(m_filledEnd)}; }
    std::span<const std::unique_ptr<Row>> Places() const
    {
        return {m_rows.data(), static_cast<size_t>(m_filledEnd)};
    }

    int32_t m_num;
    // The places live in the entry, and those from the count on hold no
    // row: the parser opens every text at the most rows and closes it at
    // the rows it read, which a heap array would pay for with an
    // allocation and a clearing per text. Places from m_filledEnd on have
    // held no row since, so closing a text looks only at the rows it read.
    int m_rowCount = 0;
    int m_filledEnd = 0;
    std::array<std::unique_ptr<Row>, MaxRows> m_rows{};
};

// The base of every numbered display text: up to 32 rows.
class CPrjNumEntry : public CRowEntry<CPrjTxtRow, 32> {
public:
    using CRowEntry::CRowEntry;
};

// The valid number range that a list's template carries.
class CNumRange {
public:
    CNumRange(int32_t lowest, int32_t highest) : m_lowest(lowest), m_highest(highest) {}

    int32_t GetLowest() const { return m_lowest; }
    int32_t GetHighest() const { return m_highest; }

private:
    int32_t m_lowest;
    int32_t m_highest;
};

} // namespace orv
