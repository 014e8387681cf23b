// The List item: a multi-column text list drawn one row per line inside the
// item's rectangle, filled and driven by the host's commands, with numbering,
// a current row in a colour of its own, selection by click, Shift and Ctrl,
// reordering of the selected rows by dragging, per-row tooltips and sorting.
// Its font and text colour come from the static text it derives from.
#pragma once

#include "ListData.h"
#include "SkinStatic.h"

#include <string>
#include <vector>

class CSkinList : public CSkinStatic {
  public:
    CSkinList();

    int Command(const char* command, DWORD a1, DWORD a2) override;
    bool Load(const qv::Window* owner, const CSkinImageSource* images, const XmlNode* element,
              int layout) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void Draw(HDC dc) override;
    void OnPressEnd() override;

    const CSkinListData& Data() const { return m_data; }
    int TopIndex() const { return m_nTopIndex; }
    int LineHeight() const;
    int LinesPerPage() const;
    int MaxTopIndex() const;
    // The row whose line holds the host-window y, or -1.
    int RowFromY(int y) const;
    // The row number put before the first column: right-aligned in a field as
    // wide as the row count has digits, then ". ".
    std::string NumberPrefix(int row) const;
    // Selects the row as a press on it with those modifier keys does (MK_SHIFT,
    // MK_CONTROL), with the same notification.
    void SelectRow(int row, UINT keys);
    // Makes the row the current one, scrolled into view.
    void MakeCurrentRow(int row) { ShowCurrentRow(row); }
    // Makes the row the current one, scrolled into view, and selects it as a
    // press on it does.
    void MoveCurrentRow(int row);

  private:
    void ResetListState();
    void ReadColumns(const XmlNode& element, int column);
    int RowCommand(const char* command, DWORD a1, DWORD a2);
    int ViewCommand(const char* command, DWORD a1, DWORD a2);

    // Digits of the row count, the width of the numbering.
    int NumberDigits() const;
    // Whether any of the rows first..last is in view.
    bool RowsInView(int first, int last) const;
    // What the view shows is due at the next paint; a hidden List asks none,
    // nor one that asked since it was last drawn.
    void InvalidateView();
    // After a change to the rows from that row on: the view is drawn again at
    // the next paint when the change reaches into it, or when it changed the
    // numbering's width or the top row; otherwise the pixels stay as they are.
    void RowsChanged(int firstRow, int digitsBefore, int topBefore);

    void SetTopIndex(int index);
    void ScrollRows(int n);
    void ShowCurrentRow(int row);

    bool IsInside(int x, int y) const;
    void OnButtonDown(UINT button, WPARAM keys, int x, int y);
    void OnLeftButtonUp(int y);
    void ForgetPressPoint();
    void OnDoubleClick(int x, int y);
    void OnMouseMove(int x, int y);
    void ShowRowToolTip(int x, int y);
    void ClickRow(int row, UINT keys);
    void MoveSelectedRows(int n);

    // A column's cell on every line: its extent across and its format.
    struct CellColumn {
        int column;
        LONG left;
        LONG right;
        UINT format;
    };
    // The columns whose cells show something in the view, left to right.
    std::vector<CellColumn> ColumnsInView() const;
    void DrawRow(HDC dc, int row, int lineTop, int currentRow,
                 const std::vector<CellColumn>& columns);

    CSkinListData m_data;
    int m_nTopIndex = 0;
    int m_bNumbering = 1;
    int m_nPressX = 0;
    int m_nPressY = 0;
    UINT m_uPressKeys = 0;
    COLORREF m_crSelectedBg = RGB(0, 0, 255);
    COLORREF m_crCurrent = RGB(255, 255, 255);
    int m_nLastDragRow = -1;
    // The List asked for a paint and has not been drawn since.
    bool m_bViewInvalid = false;
};
