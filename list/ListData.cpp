/*
 * Stores the List's rows, columns and selection and works out where the columns lie. Rows live in
 * a vector of owning pointers, where null stands for a row with nothing stored: GetRow fills such
 * a place, FindRow leaves it. Moving, inserting and sorting shift only the pointers, so a row
 * keeps its address and its id. The anchor and the current row are held as ids and looked up by a
 * scan, which finds them wherever their rows have gone.
 */
#include "ListData.h"

#include "ListSort.h"
#include "Wrapping.h"

#include <algorithm>

namespace {

// Lookups return references to these when nothing is stored, so they must outlive the call.
const std::string kEmpty;
const CSkinListColumn kDefaultColumn;

// At the base DPI in a List 300 wide, a width of -20 gives 280 and a width of 0 gives 300.
int ResolvedWidth(const CSkinListColumn& column, int listWidth, int dpi = qv::kBaseDpi) {
    const int width = qv::ScaleForDpi(column.m_nWidth, dpi);
    return width > 0 ? width : qv::AddWrapping(width, listWidth);
}

} // namespace

const std::string& CSkinListRow::Text(unsigned column) const {
    const auto found = m_texts.find(column);
    return found == m_texts.end() ? kEmpty : found->second;
}

CSkinListData::~CSkinListData() = default;

std::unique_ptr<CSkinListRow> CSkinListData::MakeRow() {
    // Ids start at 1, which leaves 0 free to mean no row.
    const int id = m_nMaxId + 1;
    auto row = std::make_unique<CSkinListRow>(id);
    if (m_idInUse.size() <= static_cast<std::size_t>(id))
        m_idInUse.resize(static_cast<std::size_t>(id) + 1, false);
    m_idInUse[static_cast<std::size_t>(id)] = true;
    m_nMaxId = id;
    return row;
}

// With ids 1 to 4, forgetting 3 leaves the highest at 4; forgetting 4 then walks down past 3 to 2,
// and the next new row gets 3.
void CSkinListData::ForgetId(int id) {
    m_idInUse[static_cast<std::size_t>(id)] = false;
    // Each id passed here was given once, so the walk down costs no more than
    // the ids given.
    while (m_nMaxId > 0 && !m_idInUse[static_cast<std::size_t>(m_nMaxId)])
        --m_nMaxId;
    m_idInUse.resize(static_cast<std::size_t>(m_nMaxId) + 1);
}

CSkinListRow* CSkinListData::GetRow(int index) {
    if (!IsAddressable(index))
        return nullptr;
    // The added places are null: asking for row 9 of an empty list makes the count 10 but creates
    // one row object.
    if (index >= RowCount())
        m_rows.resize(static_cast<std::size_t>(index) + 1);
    std::unique_ptr<CSkinListRow>& row = m_rows[static_cast<std::size_t>(index)];
    if (!row)
        row = MakeRow();
    return row.get();
}

const CSkinListRow* CSkinListData::FindRow(int index) const {
    return IsRow(index) ? m_rows[static_cast<std::size_t>(index)].get() : nullptr;
}

CSkinListColumn* CSkinListData::GetColumn(int index) {
    if (index < 0)
        return nullptr;
    // Making a column does not raise the column count; SetCellText does, so settings can be given
    // ahead of the texts.
    std::unique_ptr<CSkinListColumn>& column = m_columns[index];
    if (!column)
        column = std::make_unique<CSkinListColumn>();
    return column.get();
}

const CSkinListColumn& CSkinListData::ColumnAt(int index) const {
    const auto found = m_columns.find(index);
    return found == m_columns.end() ? kDefaultColumn : *found->second;
}

bool CSkinListData::SetCellText(int row, int column, const char* text) {
    // Checked before GetRow, so a refused column makes no row and GetRow cannot return null below.
    if (!IsAddressable(row) || column < 0 || column >= kMaxColumns)
        return false;
    GetRow(row)->SetText(static_cast<unsigned>(column), text != nullptr ? text : "");
    m_nColumnCount = std::max(m_nColumnCount, column + 1);
    return true;
}

const std::string& CSkinListData::GetCellText(int row, int column) const {
    const CSkinListRow* found = FindRow(row);
    return found != nullptr && column >= 0 ? found->Text(static_cast<unsigned>(column)) : kEmpty;
}

void CSkinListData::SwapRows(int a, int b) {
    if (IsRow(a) && IsRow(b))
        std::swap(m_rows[static_cast<std::size_t>(a)], m_rows[static_cast<std::size_t>(b)]);
}

void CSkinListData::MoveRow(int from, int to) {
    // The exchanges of neighbours that a move is made of, where both are rows.
    const auto at = [this](int index) { return m_rows.begin() + index; };
    // On rows A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        const int first = std::max(from, 0);
        const int last = std::min(to, RowCount() - 1);
        if (first < last)
            std::rotate(at(first), at(first + 1), at(last + 1));
    } else if (to < from) {
        const int first = std::max(to, 0);
        const int last = std::min(from, RowCount() - 1);
        if (first < last)
            std::rotate(at(first), at(last), at(last + 1));
    }
}

bool CSkinListData::InsertRow(int index, const char* text) {
    // At kMaxRows rows the list is full, since an insertion would push its last row to an index
    // that is not addressable.
    if (index < 0 || index > RowCount() || !IsAddressable(RowCount()))
        return false;
    m_rows.insert(m_rows.begin() + index, MakeRow());
    SetCellText(index, 0, text);
    return true;
}

bool CSkinListData::DeleteRow(int index) {
    if (!IsRow(index))
        return false;
    // Taken out before the erase so that its id can still be read; an empty row has none to give
    // back.
    std::unique_ptr<CSkinListRow> row = std::move(m_rows[static_cast<std::size_t>(index)]);
    m_rows.erase(m_rows.begin() + index);
    if (row) {
        // The id may be given again to a new row, which must not become the
        // anchor or the current row in this one's place.
        if (m_nAnchorId == row->Id())
            m_nAnchorId = 0;
        if (m_nCurrentId == row->Id())
            m_nCurrentId = 0;
        ForgetId(row->Id());
    }
    return true;
}

void CSkinListData::SetAllSelected(int value) {
    for (int i = 0; i < RowCount(); ++i) {
        // Selecting turns empty rows into stored ones, because the flag needs a row object to hold
        // it.
        if (value != 0)
            GetRow(i)->m_bSelected = value;
        else if (CSkinListRow* row = m_rows[static_cast<std::size_t>(i)].get())
            row->m_bSelected = 0;
    }
}

void CSkinListData::SelectRange(int value, int a, int b) {
    // The ends may come in either order: 5 and 2 cover rows 2 to 5. Rows outside the range keep
    // their flags.
    const int first = b == -1 ? a : std::min(a, b);
    const int last = b == -1 ? a : std::max(a, b);
    for (int i = std::max(first, 0); i <= last && i < RowCount(); ++i) {
        if (value != 0)
            GetRow(i)->m_bSelected = value;
        else if (CSkinListRow* row = m_rows[static_cast<std::size_t>(i)].get())
            row->m_bSelected = 0;
    }
}

int CSkinListData::IsSelected(int row) const {
    const CSkinListRow* found = FindRow(row);
    return found != nullptr ? found->m_bSelected : 0;
}

int CSkinListData::FirstSelected() const {
    for (int i = 0; i < RowCount(); ++i) {
        if (IsSelected(i) != 0)
            return i;
    }
    return -1;
}

int CSkinListData::LastSelected() const {
    for (int i = RowCount() - 1; i >= 0; --i) {
        if (IsSelected(i) != 0)
            return i;
    }
    return -1;
}

int CSkinListData::FindRowById(int id) const {
    // Id 0 means none, so an anchor that was never set gives -1 without a scan.
    if (id <= 0)
        return -1;
    for (int i = 0; i < RowCount(); ++i) {
        const CSkinListRow* row = m_rows[static_cast<std::size_t>(i)].get();
        if (row != nullptr && row->Id() == id)
            return i;
    }
    return -1;
}

int CSkinListData::IdAt(int index) {
    // GetRow gives an empty row an object here, since only a made row has an id to follow.
    return IsRow(index) ? GetRow(index)->Id() : 0;
}

void CSkinListData::SetAnchorRow(int index) {
    m_nAnchorId = IdAt(index);
}

void CSkinListData::SetCurrentRow(int index) {
    m_nCurrentId = IdAt(index);
}

int CSkinListData::ColumnLeft(int column, int listWidth) const {
    // With three columns, column 7 counts as column 2, and the widths of 0 and 1 are summed.
    // Without columns k is -1 and the offset stays 0.
    const int k = std::min(column, m_nColumnCount - 1);
    int left = 0;
    for (int i = 0; i < k; ++i)
        left = qv::AddWrapping(left, ResolvedWidth(ColumnAt(i), listWidth));
    return left;
}

int CSkinListData::ColumnWidth(int column, int listWidth) const {
    // Without columns this looks up column -1, which GetColumn never makes, so the default width
    // applies.
    return ResolvedWidth(ColumnAt(std::min(column, m_nColumnCount - 1)), listWidth);
}

std::vector<CSkinListColumnSpan> CSkinListData::ColumnSpans(int listWidth, int dpi) const {
    std::vector<CSkinListColumnSpan> spans;
    spans.reserve(static_cast<std::size_t>(std::max(m_nColumnCount, 0)));
    int left = 0;
    for (int column = 0; column < m_nColumnCount; ++column) {
        // At the base DPI in a List 600 wide, widths 150 and -50 give a span at 0 of width 150 and
        // one at 150 of width 550.
        const int width = ResolvedWidth(ColumnAt(column), listWidth, dpi);
        spans.push_back(CSkinListColumnSpan{left, width});
        left = qv::AddWrapping(left, width);
    }
    return spans;
}

void CSkinListData::Sort(int column, bool descending) {
    const int n = RowCount();
    if (n < 2)
        return;
    // These point into the rows or at kEmpty, and stay valid because the rows move only after the
    // places are known.
    std::vector<const std::string*> texts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        texts[static_cast<std::size_t>(i)] = &GetCellText(i, column);
    // places[i] is where row i goes. Texts B, B, A have the ascending ranks 1, 1, 0 and get the
    // places 2, 1, 0, so the two equal rows change order.
    const std::vector<int> places = ExchangeSortPlaces(TextRanks(texts, descending));
    std::vector<std::unique_ptr<CSkinListRow>> sorted(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        sorted[static_cast<std::size_t>(places[i])] = std::move(m_rows[i]);
    m_rows.swap(sorted);
}
