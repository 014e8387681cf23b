// The List's row store: rows with their texts by column, selected flag, data
// value, tooltip and id, the column widths and alignments, and the anchor and
// current row. Platform-free, so it builds and is tested natively too.
//
// Rows are made on demand: addressing a row beyond the last one makes the row
// count reach it, and the rows in between exist as empty rows. They take no
// memory of their own until something is stored in them; reading them never
// makes them. Row indexes below 0 or at kMaxRows and above address no row:
// the operations that take one refuse it.
#pragma once

#include "DpiScale.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSkinListRow {
  public:
    explicit CSkinListRow(int id) : m_nId(id) {}
    CSkinListRow(const CSkinListRow&) = delete;
    CSkinListRow& operator=(const CSkinListRow&) = delete;
    virtual ~CSkinListRow() = default;

    // Given when the row is made; the anchor and the current row follow it.
    int Id() const { return m_nId; }
    // "" for a cell without text.
    const std::string& Text(unsigned column) const;
    void SetText(unsigned column, std::string text) { m_texts[column] = std::move(text); }

    int m_bSelected = 0;
    std::uint32_t m_data = 0;
    std::string m_strToolTip;

  private:
    int m_nId;
    std::map<unsigned, std::string> m_texts;
};

class CSkinListColumn {
  public:
    CSkinListColumn() = default;
    virtual ~CSkinListColumn() = default;

    // Pixels when above 0; otherwise the List's width plus this.
    int m_nWidth = 150;
    // 0 left, 1 centred, 2 right, as the horizontal DrawText flags.
    int m_nAlign = 0;
};

// Where a column lies in a List of some width: its left edge's offset from
// the List's left edge, and its width.
struct CSkinListColumnSpan {
    int left;
    int width;
};

class CSkinListData {
  public:
    // No list holds more rows: addressing row kMaxRows or beyond is refused.
    static constexpr int kMaxRows = 1 << 24;
    // A cell address carries 16 bits of column.
    static constexpr int kMaxColumns = 1 << 16;

    CSkinListData() = default;
    CSkinListData(const CSkinListData&) = delete;
    CSkinListData& operator=(const CSkinListData&) = delete;
    virtual ~CSkinListData();

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return m_nColumnCount; }
    // 0 <= index < kMaxRows.
    static bool IsAddressable(int index) { return index >= 0 && index < kMaxRows; }
    bool IsRow(int index) const { return index >= 0 && index < RowCount(); }

    // The row at the index, made when missing (the row count then reaches
    // index + 1); null when the index addresses no row.
    CSkinListRow* GetRow(int index);
    // The row at the index when it holds anything, else null; makes nothing.
    const CSkinListRow* FindRow(int index) const;
    // The column at the index, made with the defaults when missing; null for
    // a negative index.
    CSkinListColumn* GetColumn(int index);
    // The column's settings, the defaults when it was never made.
    const CSkinListColumn& ColumnAt(int index) const;

    // False, changing nothing, when the row addresses no row or the column
    // is negative or not below kMaxColumns. A null text stores "". The column count reaches column
    // + 1.
    bool SetCellText(int row, int column, const char* text);
    // "" for a cell without text, a row that holds nothing and any index
    // outside the list.
    const std::string& GetCellText(int row, int column) const;

    // The two rows change places; nothing unless both are rows.
    void SwapRows(int a, int b);
    // The row goes to `to` and the rows between shift by one toward `from`,
    // within the rows that exist: a target beyond either end stops at it.
    void MoveRow(int from, int to);
    // A new row at index (0 <= index <= row count) whose first cell is the
    // text; false, changing nothing, for any other index or a full list.
    bool InsertRow(int index, const char* text);
    // Removes the row; the rows after it move up. An anchor or current row
    // that named it becomes none. False when index is not a row.
    bool DeleteRow(int index);

    // The selected flag of every row. Clearing makes no rows.
    void SetAllSelected(int value);
    // Rows a through b (only a when b is -1) get the value; indexes that are
    // not rows are left out.
    void SelectRange(int value, int a, int b);
    // Lowest and highest selected row, -1 when none.
    int FirstSelected() const;
    int LastSelected() const;
    int IsSelected(int row) const;

    // Lowest index of the row with that id, -1 when none.
    int FindRowById(int id) const;
    // An index that is not a row makes them none.
    void SetAnchorRow(int index);
    int GetAnchorRow() const { return FindRowById(m_nAnchorId); }
    void SetCurrentRow(int index);
    int GetCurrentRow() const { return FindRowById(m_nCurrentId); }

    // Offset of the column's left edge from the List's left edge, and its
    // width, for a List that wide (columns past the last one drawn count as
    // the last one).
    int ColumnLeft(int column, int listWidth) const;
    int ColumnWidth(int column, int listWidth) const;
    // ColumnLeft and ColumnWidth of every column, in one pass; at another
    // DPI than 96 each width written for 96 DPI is scaled to it first.
    std::vector<CSkinListColumnSpan> ColumnSpans(int listWidth, int dpi = qv::kBaseDpi) const;

    // Orders the rows by the texts of the column, compared as _mbscmp does,
    // ascending or descending. Rows of equal text end exactly where an
    // exchange sort that compares every pair (i < j, exchanging when row i
    // sorts after row j) puts them.
    void Sort(int column, bool descending);

  private:
    // A new row with the next id: 1 + the highest id present.
    std::unique_ptr<CSkinListRow> MakeRow();
    void ForgetId(int id);
    // The row id at the index, 0 (none) when it is not a row.
    int IdAt(int index);

    // Null entries are rows that hold nothing yet.
    std::vector<std::unique_ptr<CSkinListRow>> m_rows;
    std::map<int, std::unique_ptr<CSkinListColumn>> m_columns;
    int m_nColumnCount = 0;
    int m_nAnchorId = 0;
    int m_nCurrentId = 0;
    // Which ids rows hold, and the highest of them, for new ids.
    std::vector<bool> m_idInUse;
    int m_nMaxId = 0;
};
