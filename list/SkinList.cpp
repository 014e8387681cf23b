#include "SkinList.h"

#include "AttrReaders.h"
#include "ErrorDetail.h"
#include "FitText.h"
#include "ImageBlt.h"
#include "ToolTip.h"
#include "Wrapping.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kEllipsis[] = "...";
// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX draws an ampersand as it is
// instead of underlining the next letter.
constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

template <typename T> T* Out(DWORD address) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(address));
}

const char* TextArg(DWORD address) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address));
}

bool Is(const char* command, const char* name) {
    return MbsICmp(command, name) == 0;
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

CSkinList::CSkinList() {
    ResetListState();
}

void CSkinList::ResetListState() {
    m_nTopIndex = 0;
    m_bNumbering = 1;
    ForgetPressPoint();
    m_crSelectedBg = RGB(0, 0, 255);
    m_crCurrent = RGB(255, 255, 255);
    m_nLastDragRow = -1;
}

bool CSkinList::Load(const qv::Window* owner, const CSkinImageSource* images,
                     const XmlNode* element, int layout) {
    if (!CSkinStatic::Load(owner, images, element, layout))
        return false;
    ResetListState();
    const int children = static_cast<int>(element->ChildCount());
    for (int k = 0; k < children; ++k) {
        const XmlNode& child = element->Child(static_cast<std::size_t>(k));
        if (MbsEqualNoCase(child.Name(), "Current"))
            m_crCurrent = ReadColor(child, "Color");
        else if (MbsEqualNoCase(child.Name(), "Selected"))
            m_crSelectedBg = ReadColor(child, "BgColor");
        // The child's position doubles as the column number to look for: three children cause
        // searches for column, column1 and column2, wherever those stand among them, and none for
        // column3.
        ReadColumns(*element, k);
    }
    return true;
}

// Every child of that name is applied in turn, so a later one can override an earlier one. This
// doesn't raise the column count; only stored cell text does, so a column set up here is drawn
// once some cell at or beyond it has been set.
void CSkinList::ReadColumns(const XmlNode& element, int column) {
    const std::string name = column == 0 ? std::string("column") : FormatText("column%d", column);
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const XmlNode& child = element.Child(i);
        if (!MbsEqualNoCase(child.Name(), name.c_str()))
            continue;
        CSkinListColumn* target = m_data.GetColumn(column);
        GetAttrInt(child, "width", target->m_nWidth);
        std::string align;
        if (GetAttr(child, "align", align)) {
            if (MbsEqualNoCase(align, "center"))
                target->m_nAlign = DT_CENTER;
            else if (MbsEqualNoCase(align, "right"))
                target->m_nAlign = DT_RIGHT;
        }
    }
}

// ---- geometry -------------------------------------------------------------

int CSkinList::LineHeight() const {
    return Scaled(qv::AddWrapping(FontSize(), 2));
}

int CSkinList::LinesPerPage() const {
    // A font size of -2 or less gives no line height: the view holds no line.
    const int height = LineHeight();
    if (height < 1)
        return 0;
    const long long room = static_cast<long long>(m_rcLayout.bottom) - m_rcLayout.top;
    return room > 0 ? static_cast<int>(room / height) : 0;
}

int CSkinList::MaxTopIndex() const {
    return std::max(0, m_data.RowCount() - LinesPerPage());
}

int CSkinList::RowFromY(int y) const {
    const int height = LineHeight();
    if (height < 1)
        return -1;
    // Division rounds toward zero, so a y less than one line above the top still gives the top
    // row; GetIndexFromPos therefore tests the top edge itself. With the top edge at 10, lines of
    // 14, m_nTopIndex 5 and y 40, the row is 5 + 30 / 14 = 7.
    const long long r =
        m_nTopIndex + (static_cast<long long>(y) - m_rcLayout.top) / static_cast<long long>(height);
    // The last test includes one line past the whole ones, so a partly visible line at the bottom
    // can be hit although Draw leaves it out.
    if (r < 0 || r > m_data.RowCount() - 1 ||
        r > static_cast<long long>(m_nTopIndex) + LinesPerPage())
        return -1;
    return static_cast<int>(r);
}

int CSkinList::NumberDigits() const {
    int digits = 0;
    for (int count = m_data.RowCount(); digits == 0 || count != 0; count /= 10)
        ++digits;
    return digits;
}

std::string CSkinList::NumberPrefix(int row) const {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%*d. ", NumberDigits(), row + 1);
    return prefix;
}

bool CSkinList::RowsInView(int first, int last) const {
    return last >= m_nTopIndex && first < static_cast<long long>(m_nTopIndex) + LinesPerPage();
}

void CSkinList::InvalidateView() {
    // Asking the window again before the paint changes nothing and costs a
    // round trip to the window system: a burst of changes asks once.
    if (m_bViewInvalid || !IsVisible() || IsRetired() || !OwnerIsValid())
        return;
    InvalidateRect(m_pOwner->Handle(), &m_rcLayout, FALSE);
    m_bViewInvalid = true;
}

void CSkinList::RowsChanged(int firstRow, int digitsBefore, int topBefore) {
    const bool reachesView = firstRow < static_cast<long long>(m_nTopIndex) + LinesPerPage();
    if (reachesView || NumberDigits() != digitsBefore || m_nTopIndex != topBefore)
        InvalidateView();
}

// ---- commands -------------------------------------------------------------

int CSkinList::Command(const char* command, DWORD a1, DWORD a2) {
    if (CSkinStatic::Command(command, a1, a2) != 0)
        return 1;
    if (command == nullptr)
        return 0;
    // RowCommand returns 0 for a row command that failed and -1 for one it doesn't know, so only
    // unknown commands reach ViewCommand.
    const int row = RowCommand(command, a1, a2);
    return row >= 0 ? row : ViewCommand(command, a1, a2);
}

// The commands on rows and cells; -1 for any other command.
int CSkinList::RowCommand(const char* command, DWORD a1, DWORD a2) {
    const int row = static_cast<int>(a1);
    if (Is(command, "DeleteItem")) {
        if (row < 0)
            return 0;
        const int digits = NumberDigits();
        const int top = m_nTopIndex;
        m_data.DeleteRow(row);
        m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
        RowsChanged(row, digits, top);
        return 1;
    }
    if (Is(command, "GetCurrentItem")) {
        if (a1 == 0)
            return 0;
        *Out<int>(a1) = m_data.GetCurrentRow();
        return 1;
    }
    if (Is(command, "GetData")) {
        if (a2 == 0 || !m_data.IsRow(row))
            return 0;
        const CSkinListRow* found = m_data.FindRow(row);
        *Out<DWORD>(a2) = found != nullptr ? found->m_data : 0;
        return 1;
    }
    if (Is(command, "GetItemTextLength")) {
        const int cellRow = static_cast<int>(a1 >> 16);
        const int cellColumn = static_cast<int>(a1 & 0xFFFF);
        if (!m_data.IsRow(cellRow) || cellColumn >= m_data.ColumnCount())
            return 0;
        return static_cast<int>(m_data.GetCellText(cellRow, cellColumn).size() + 1);
    }
    if (Is(command, "GetItemText")) {
        const int cellRow = static_cast<int>(a1 >> 16);
        const int cellColumn = static_cast<int>(a1 & 0xFFFF);
        if (!m_data.IsRow(cellRow) || cellColumn >= m_data.ColumnCount() || a2 == 0)
            return 0;
        const std::string& text = m_data.GetCellText(cellRow, cellColumn);
        std::memcpy(Out<char>(a2), text.c_str(), text.size() + 1);
        return 1;
    }
    if (Is(command, "InsertItem")) {
        const int digits = NumberDigits();
        if (!m_data.InsertRow(row, TextArg(a2)))
            return 0;
        RowsChanged(row, digits, m_nTopIndex);
        return 1;
    }
    if (Is(command, "IsSelected")) {
        if (a2 == 0 || !m_data.IsRow(row))
            return 0;
        *Out<int>(a2) = m_data.IsSelected(row);
        return 1;
    }
    if (Is(command, "Select")) {
        if (!m_data.IsRow(row))
            return 0;
        m_data.GetRow(row)->m_bSelected = static_cast<int>(a2);
        if (RowsInView(row, row))
            InvalidateView();
        return 1;
    }
    if (Is(command, "SetData")) {
        CSkinListRow* target = m_data.GetRow(row);
        if (target == nullptr)
            return 0;
        target->m_data = a2;
        return 1;
    }
    if (Is(command, "SetItemText")) {
        if (a2 != 0) {
            const int cellRow = static_cast<int>(a1 >> 16);
            const int digits = NumberDigits();
            const int count = m_data.RowCount();
            m_data.SetCellText(cellRow, static_cast<int>(a1 & 0xFFFF), TextArg(a2));
            // Rows made up to the cell show their numbers.
            const int first = m_data.RowCount() != count ? std::min(count, cellRow) : cellRow;
            if (RowsInView(first, cellRow) || NumberDigits() != digits)
                InvalidateView();
        }
        return 1;
    }
    if (Is(command, "SetItemTooltip")) {
        if (row < 0)
            return 0;
        if (m_data.IsRow(row))
            m_data.GetRow(row)->m_strToolTip = a2 != 0 ? TextArg(a2) : "";
        return 1;
    }
    return -1;
}

// The commands on the view: counts, scrolling, numbering and sorting.
int CSkinList::ViewCommand(const char* command, DWORD a1, DWORD a2) {
    const int value = static_cast<int>(a1);
    if (Is(command, "GetCountPerPage") || Is(command, "GetItemCount") || Is(command, "GetPos")) {
        if (a1 == 0)
            return 0;
        *Out<int>(a1) = Is(command, "GetPos")         ? m_nTopIndex
                        : Is(command, "GetItemCount") ? m_data.RowCount()
                                                      : LinesPerPage();
        return 1;
    }
    if (Is(command, "GetIndexFromPos")) {
        if (a2 == 0)
            return 0;
        // Above the List no line lies under y.
        *Out<int>(a2) = value < m_rcLayout.top ? -1 : RowFromY(value);
        return 1;
    }
    if (Is(command, "ScrollPage")) {
        // The argument counts rows, not pages: 3 scrolls three rows down, -3 three up.
        ScrollRows(value);
        return 1;
    }
    if (Is(command, "SetCurrentItem")) {
        // The value -1 is let through: it leaves no current row and, being above the view, scrolls
        // the list to the top.
        if (value < -1)
            return 0;
        ShowCurrentRow(value);
        return 1;
    }
    if (Is(command, "SetNumbering")) {
        m_bNumbering = value;
        Redraw();
        return 1;
    }
    if (Is(command, "SetPos")) {
        SetTopIndex(value);
        return 1;
    }
    if (Is(command, "Sort") || Is(command, "ReverseSort")) {
        if (value < m_data.ColumnCount()) {
            m_data.Sort(value, Is(command, "ReverseSort"));
            Redraw();
        }
        return 1;
    }
    return 0;
}

// Negative values and lists shorter than a page both end at 0. Notify runs only for a real change,
// but the redraw always happens, because ShowCurrentRow relies on it to show the new current row.
void CSkinList::SetTopIndex(int index) {
    const int old = m_nTopIndex;
    m_nTopIndex = std::min(index, MaxTopIndex());
    if (m_nTopIndex < 1)
        m_nTopIndex = 0;
    if (m_nTopIndex != old)
        Notify("OnPosChanged", static_cast<DWORD>(m_nTopIndex), 0);
    Redraw();
}

void CSkinList::ScrollRows(int n) {
    SetTopIndex(ClampToInt(static_cast<long long>(m_nTopIndex) + n));
}

// A row already in view leaves the scroll position alone; any other is brought to the middle. With
// 7 lines, row 20 gives a top of 17, as far as the list's end allows.
void CSkinList::ShowCurrentRow(int row) {
    m_data.SetCurrentRow(row);
    const int lines = LinesPerPage();
    if (m_nTopIndex <= row && row < static_cast<long long>(m_nTopIndex) + lines)
        Redraw();
    else
        SetTopIndex(row - lines / 2);
}

// ---- mouse ----------------------------------------------------------------

int CSkinList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message < WM_MOUSEMOVE || message > WM_RBUTTONUP)
        return CSkinItem::OnMessage(message, wParam, lParam, result);
    if (!OwnerIsValid())
        return 0;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(MK_LBUTTON, wParam, x, y);
        break;
    case WM_RBUTTONDOWN:
        OnButtonDown(MK_RBUTTON, wParam, x, y);
        break;
    case WM_LBUTTONUP:
        OnLeftButtonUp(y);
        break;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(x, y);
        break;
    case WM_RBUTTONUP:
        if (TakePress())
            ForgetPressPoint();
        break;
    default:
        break;
    }
    // Mouse messages are never consumed: every item sees them.
    return 0;
}

bool CSkinList::IsInside(int x, int y) const {
    const POINT point{x, y};
    return PtInRect(&m_rcLayout, point) != 0;
}

void CSkinList::OnButtonDown(UINT button, WPARAM keys, int x, int y) {
    ForgetPressPoint();
    if (!IsInside(x, y))
        return;
    const int row = RowFromY(y);
    ClickRow(row, static_cast<UINT>(keys));
    // A drag reorders the rows while the button is held, also outside the
    // List, but not after the pointer left the window.
    if (!BeginPress(button, false))
        return;
    m_nPressX = x;
    m_nPressY = y;
    m_nLastDragRow = row;
    m_uPressKeys = static_cast<UINT>(keys);
    Redraw();
}

void CSkinList::OnLeftButtonUp(int y) {
    if (!IsPressed())
        return;
    // A release where the press was reduces a kept multi-selection to the
    // row; a drag keeps it.
    if (std::abs(y - m_nPressY) < 3 && (m_uPressKeys & (MK_SHIFT | MK_CONTROL)) == 0) {
        m_data.SetAllSelected(0);
        ClickRow(RowFromY(y), m_uPressKeys);
        Redraw();
    }
    TakePress();
    ForgetPressPoint();
}

void CSkinList::OnPressEnd() {
    ForgetPressPoint();
}

void CSkinList::ForgetPressPoint() {
    m_nPressX = 0;
    m_nPressY = 0;
}

void CSkinList::OnDoubleClick(int x, int y) {
    if (!IsInside(x, y))
        return;
    const int row = RowFromY(y);
    if (row != -1)
        Notify("OnDblClk", static_cast<DWORD>(row), 0);
}

void CSkinList::OnMouseMove(int x, int y) {
    if (IsPressed()) {
        if (IsInside(x, y)) {
            const int row = RowFromY(y);
            if (row > -1 && m_nLastDragRow > -1 && row != m_nLastDragRow)
                MoveSelectedRows(row - m_nLastDragRow);
            m_nLastDragRow = row;
        } else if (y > m_rcLayout.bottom) {
            MoveSelectedRows(1);
            ScrollRows(1);
            m_nLastDragRow = -1;
        } else if (y < m_rcLayout.top) {
            MoveSelectedRows(-1);
            ScrollRows(-1);
            m_nLastDragRow = -1;
        }
        Redraw();
    }
    ShowRowToolTip(x, y);
}

void CSkinList::ShowRowToolTip(int x, int y) {
    if (g_hToolTip == nullptr || !IsWindow(g_hToolTip) || !IsVisible() || !IsInside(x, y) ||
        !OwnerIsValid())
        return;
    const int row = RowFromY(y);
    if (row == -1 || m_data.RowCount() <= 0)
        return;
    const CSkinListRow* found = m_data.FindRow(row);
    const std::string& text = found != nullptr && !found->m_strToolTip.empty()
                                  ? found->m_strToolTip
                                  : m_data.GetCellText(row, 0);
    const RECT tool{x, y, x + (m_rcLayout.right - m_rcLayout.left), y + LineHeight()};
    ShowToolTip(tool, text.c_str());
}

void CSkinList::ClickRow(int row, UINT keys) {
    // The button bits go, so that a left and a right press select alike. Shift and Control held
    // together match no branch: the selection stays and just the anchor moves.
    const UINT modifiers = keys & ~static_cast<UINT>(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    const bool isRow = m_data.IsRow(row);
    int anchor = row;
    if (modifiers == 0) {
        if (isRow && m_data.IsSelected(row) != 0 &&
            m_data.FirstSelected() != m_data.LastSelected()) {
            // A press in a multi-selection keeps it, so that it can be dragged.
            m_data.SetAnchorRow(row);
            Notify("OnSelectedChanged", 0, 0);
            return;
        }
        m_data.SetAllSelected(0);
        if (isRow)
            m_data.GetRow(row)->m_bSelected = 1;
    } else if (modifiers == MK_SHIFT) {
        m_data.SetAllSelected(0);
        if (isRow) {
            // The old anchor is set again below, so repeated Shift clicks extend from one place:
            // with the anchor at 2, clicks at 5 and then 0 select 2 to 5 and then 0 to 2. Without
            // an anchor it is -1, which SelectRange takes as this row alone.
            anchor = m_data.GetAnchorRow();
            m_data.SelectRange(1, row, anchor);
        }
    } else if (modifiers == MK_CONTROL) {
        if (isRow) {
            CSkinListRow* target = m_data.GetRow(row);
            target->m_bSelected = target->m_bSelected == 0 ? 1 : 0;
        }
    }
    m_data.SetAnchorRow(anchor);
    Notify("OnSelectedChanged", 0, 0);
}

void CSkinList::SelectRow(int row, UINT keys) {
    ClickRow(row, keys);
    Redraw();
}

void CSkinList::MoveCurrentRow(int row) {
    if (!m_data.IsRow(row))
        return;
    MakeCurrentRow(row);
    SelectRow(row, 0);
}

void CSkinList::MoveSelectedRows(int n) {
    const int count = m_data.RowCount();
    if (n < 0) {
        const int first = m_data.FirstSelected();
        if (first == -1)
            return;
        // The step is cut so that the first selected row stops at 0 and the spacing is kept: rows
        // 1 and 3 moved by -4 go by -1, to 0 and 2.
        n = std::max(n, -first);
        if (n == 0 || count == 0)
            return;
        for (int i = 0; i < count; ++i) {
            if (m_data.IsSelected(i) != 0)
                m_data.MoveRow(i, i + n);
        }
    } else if (n > 0) {
        const int last = m_data.LastSelected();
        if (last == -1)
            return;
        n = std::min(n, count - 1 - last);
        if (n == 0)
            return;
        // Runs from the end backwards, because a moved row lands further down; walking forwards
        // would meet it again and move it twice. The loop for upward moves runs forwards for the
        // same reason.
        for (int i = count - 1; i >= 0; --i) {
            if (m_data.IsSelected(i) != 0)
                m_data.MoveRow(i, i + n);
        }
    }
}

// ---- drawing --------------------------------------------------------------

void CSkinList::Draw(HDC dc) {
    m_bViewInvalid = false;
    CSkinItem::Draw(dc);
    if (FontSize() == 0 || !IsVisible() || dc == nullptr || LineHeight() < 1)
        return;
    qv::SelectionScope selectFont(dc, TextFont());
    const COLORREF oldColor = SetTextColor(dc, TextColor());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (m_nTopIndex > MaxTopIndex())
        m_nTopIndex = MaxTopIndex();
    const int currentRow = m_data.GetCurrentRow();
    const int height = LineHeight();
    const std::vector<CellColumn> columns = ColumnsInView();
    for (int row = m_nTopIndex; row < m_data.RowCount(); ++row) {
        const long long lineTop =
            m_rcLayout.top + static_cast<long long>(row - m_nTopIndex) * height;
        // Only whole lines are drawn.
        if (lineTop + height > m_rcLayout.bottom)
            break;
        DrawRow(dc, row, static_cast<int>(lineTop), currentRow, columns);
    }
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

std::vector<CSkinList::CellColumn> CSkinList::ColumnsInView() const {
    const int width = m_rcLayout.right - m_rcLayout.left;
    const std::vector<CSkinListColumnSpan> spans = m_data.ColumnSpans(width, Dpi());
    std::vector<CellColumn> columns;
    for (int column = 0; column < static_cast<int>(spans.size()); ++column) {
        const CSkinListColumnSpan& span = spans[static_cast<std::size_t>(column)];
        const int left = qv::AddWrapping(m_rcLayout.left, span.left);
        // Two pixels stay free at the right of every column.
        const long long right = static_cast<long long>(left) + span.width - 2;
        const LONG clipped = static_cast<LONG>(std::min<long long>(right, m_rcLayout.right));
        // Text is clipped to its cell: a cell without width shows nothing.
        if (clipped <= left)
            continue;
        const UINT format = static_cast<UINT>(m_data.ColumnAt(column).m_nAlign) | kCellFormat;
        columns.push_back(CellColumn{column, left, clipped, format});
    }
    return columns;
}

void CSkinList::DrawRow(HDC dc, int row, int lineTop, int currentRow,
                        const std::vector<CellColumn>& columns) {
    const int lineBottom = lineTop + LineHeight();
    if (m_data.IsSelected(row) != 0)
        FillSolidRect(dc, RECT{m_rcLayout.left, lineTop, m_rcLayout.right, lineBottom},
                      m_crSelectedBg);
    SetTextColor(dc, row == currentRow ? m_crCurrent : TextColor());
    for (const CellColumn& column : columns) {
        RECT cell{column.left, lineTop, column.right, lineBottom};
        std::string text = m_data.GetCellText(row, column.column);
        if (column.column == 0 && m_bNumbering)
            text = NumberPrefix(row) + text;
        text = FitTextWithEllipsis(dc, cell.right - cell.left, text, kEllipsis);
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell, column.format);
    }
}
