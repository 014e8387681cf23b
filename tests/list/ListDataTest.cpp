// The List's row store: rows on demand, insertion, deletion, moves, columns,
// selection, the anchor and the current row, and the refusals at the bounds.
#include "ListData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store whose rows hold the given first-column texts.
void Fill(CSkinListData& data, const std::vector<std::string>& texts) {
    // ASSERT_TRUE leaves only this helper when it fails, not the calling test, which goes on with
    // the rows stored so far.
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(data.SetCellText(static_cast<int>(i), 0, texts[i].c_str()));
}

// Joins the first column with commas. A row that holds nothing reads as empty text, so an empty
// middle row shows as "p,,q".
std::string Texts(const CSkinListData& data) {
    std::string out;
    for (int i = 0; i < data.RowCount(); ++i)
        out += (i ? "," : "") + data.GetCellText(i, 0);
    return out;
}

// The id of the row at the index; the row must hold something.
int IdOf(CSkinListData& data, int index) {
    return data.GetRow(index)->Id();
}

TEST(ListData, RowsAreMadeOnDemandAndReadAsEmpty) {
    CSkinListData data;
    // Row 5 and column 2 are the highest indexes stored, which gives 5 + 1 rows and 2 + 1 columns.
    EXPECT_TRUE(data.SetCellText(5, 2, "x"));
    EXPECT_EQ(6, data.RowCount());
    EXPECT_EQ(3, data.ColumnCount());
    // Rows 0 to 4 are counted but hold nothing: FindRow answers null for them, while reading their
    // text still gives "".
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(nullptr, data.FindRow(r)) << r;
        EXPECT_EQ("", data.GetCellText(r, 0)) << r;
    }
    EXPECT_EQ("x", data.GetCellText(5, 2));
    EXPECT_EQ("", data.GetCellText(5, 1));
    EXPECT_EQ("", data.GetCellText(9, 0));
    EXPECT_EQ(6, data.RowCount()) << "reading makes no rows";

    // Addressing a row beyond the end makes the count reach it; a null text is "".
    CSkinListRow* row = data.GetRow(10);
    // GetRow makes the row it is asked for, unlike FindRow, so the count goes from 6 to 11 here.
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(11, data.RowCount());
    EXPECT_EQ(3, data.ColumnCount()) << "only stored texts raise the column count";
    EXPECT_TRUE(data.SetCellText(10, 0, nullptr));
    EXPECT_EQ("", data.GetCellText(10, 0));
}

TEST(ListData, EditsOfTheRowOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        void (*edit)(CSkinListData&);
        const char* expected;
    };
    // Insertion accepts 0 up to the row count, so in two rows index 2 appends and 3 is refused. A
    // move needs an existing source row but clamps its target: 7 becomes the last row and -4 the
    // first. A swap needs both rows to exist.
    const Case cases[] = {
        {"insert at 0", {"p", "q"}, [](CSkinListData& d) { d.InsertRow(0, "a"); }, "a,p,q"},
        {"insert at the end", {"p", "q"}, [](CSkinListData& d) { d.InsertRow(2, "a"); }, "p,q,a"},
        {"insert in the middle",
         {"p", "q"},
         [](CSkinListData& d) { d.InsertRow(1, nullptr); },
         "p,,q"},
        {"insert past the end", {"p", "q"}, [](CSkinListData& d) { d.InsertRow(3, "a"); }, "p,q"},
        {"insert before 0", {"p", "q"}, [](CSkinListData& d) { d.InsertRow(-1, "a"); }, "p,q"},
        {"delete", {"a", "b", "c"}, [](CSkinListData& d) { d.DeleteRow(1); }, "a,c"},
        {"delete the last", {"a", "b", "c"}, [](CSkinListData& d) { d.DeleteRow(2); }, "a,b"},
        {"delete past the end", {"a", "b"}, [](CSkinListData& d) { d.DeleteRow(2); }, "a,b"},
        {"delete before 0", {"a", "b"}, [](CSkinListData& d) { d.DeleteRow(-1); }, "a,b"},
        {"move down", {"a", "b", "c"}, [](CSkinListData& d) { d.MoveRow(0, 2); }, "b,c,a"},
        {"move up", {"a", "b", "c"}, [](CSkinListData& d) { d.MoveRow(2, 0); }, "c,a,b"},
        {"move down past the end",
         {"a", "b", "c"},
         [](CSkinListData& d) { d.MoveRow(0, 7); },
         "b,c,a"},
        {"move up past the start",
         {"a", "b", "c"},
         [](CSkinListData& d) { d.MoveRow(1, -4); },
         "b,a,c"},
        {"move of no row", {"a", "b", "c"}, [](CSkinListData& d) { d.MoveRow(5, 9); }, "a,b,c"},
        {"swap", {"a", "b", "c"}, [](CSkinListData& d) { d.SwapRows(0, 2); }, "c,b,a"},
        {"swap with no row", {"a", "b", "c"}, [](CSkinListData& d) { d.SwapRows(0, 3); }, "a,b,c"},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that no edit builds on the one before.
        CSkinListData data;
        Fill(data, c.rows);
        c.edit(data);
        EXPECT_EQ(c.expected, Texts(data)) << c.what;
    }
}

TEST(ListData, RowsKeepTheirIdsAndNewRowsTakeOneAboveTheHighest) {
    CSkinListData data;
    Fill(data, {"p", "q"});
    const int p = IdOf(data, 0);
    const int q = IdOf(data, 1);
    EXPECT_TRUE(data.InsertRow(0, "a"));
    // The new row's id comes from the highest id in the store, not from its position, so inserting
    // at 0 leaves the ids of "p" and "q" alone.
    EXPECT_EQ(std::max(p, q) + 1, IdOf(data, 0));
    EXPECT_EQ(p, IdOf(data, 1));
    EXPECT_EQ(q, IdOf(data, 2));

    // Deleting a row below the highest id leaves the next id as it was.
    const int a = IdOf(data, 0);
    // The order is a, p, q, so index 1 removes "p". "q" moves up to index 1, and the row inserted
    // at 2 takes the id after that of "a", still the highest.
    data.DeleteRow(1);
    data.InsertRow(2, "b");
    EXPECT_EQ(a + 1, IdOf(data, 2));
    EXPECT_EQ(1, data.FindRowById(q));
    EXPECT_EQ(-1, data.FindRowById(p));
}

TEST(ListData, DeletingTheAnchorOrTheCurrentRowMakesItNone) {
    // The deleted row holds the highest id, which the next new row takes again.
    CSkinListData data;
    Fill(data, {"a", "b", "c"});
    data.SetCurrentRow(2);
    data.SetAnchorRow(2);
    // Kept to show that the id really is used again. If the marks were left on the deleted id, "d"
    // would become current and anchor by taking it.
    const int deleted = IdOf(data, 2);
    EXPECT_TRUE(data.DeleteRow(2));
    EXPECT_EQ(-1, data.GetCurrentRow());
    EXPECT_EQ(-1, data.GetAnchorRow());
    EXPECT_TRUE(data.InsertRow(2, "d"));
    EXPECT_EQ(deleted, IdOf(data, 2));
    EXPECT_EQ(-1, data.GetCurrentRow());
    EXPECT_EQ(-1, data.GetAnchorRow());

    // Rows that stay keep the anchor and the current row as they move.
    data.SetCurrentRow(0);
    // The current row is "a" and the anchor "b". Deleting "d" and inserting "z" gives z, a, b, so
    // they stand at 1 and 2; moving row 1 to 2 gives z, b, a and exchanges the two indexes.
    data.SetAnchorRow(1);
    data.DeleteRow(2);
    data.InsertRow(0, "z");
    EXPECT_EQ(1, data.GetCurrentRow());
    EXPECT_EQ(2, data.GetAnchorRow());
    data.MoveRow(1, 2);
    EXPECT_EQ(2, data.GetCurrentRow());
    EXPECT_EQ(1, data.GetAnchorRow());
}

TEST(ListData, AnchorAndCurrentRowOutsideTheRowsAreNone) {
    CSkinListData data;
    Fill(data, {"a", "b"});
    for (int index : {-1, 2, 100}) {
        // Both marks are first put on a real row, so that -1 afterwards shows that the bad index
        // cleared them and was not just ignored.
        data.SetCurrentRow(0);
        data.SetAnchorRow(0);
        data.SetCurrentRow(index);
        data.SetAnchorRow(index);
        EXPECT_EQ(-1, data.GetCurrentRow()) << index;
        EXPECT_EQ(-1, data.GetAnchorRow()) << index;
        // Marking a row past the end must not make the list longer, as GetRow would.
        EXPECT_EQ(2, data.RowCount()) << index;
    }
    // A row that holds nothing yet is made to carry the mark.
    data.GetRow(4);
    // The list now has five rows, of which index 3 holds nothing until it is marked.
    data.SetCurrentRow(3);
    EXPECT_EQ(3, data.GetCurrentRow());
}

TEST(ListData, SelectionOverRanges) {
    struct Case {
        int a;
        int b;
        const char* expected;
    };
    // The ends may come in either order, and parts outside the rows are cut off: -3 to 1 selects
    // rows 0 and 1. A second end of -1 means the first row alone, so {3, -1} selects only row 3,
    // and {9, -1} selects nothing in eight rows.
    const Case cases[] = {
        {2, 5, "..xxxx.."},  {5, 2, "..xxxx.."},  {3, -1, "...x...."},
        {-3, 1, "xx......"}, {6, 20, "......xx"}, {9, -1, "........"},
    };
    for (const Case& c : cases) {
        CSkinListData data;
        // Addressing row 7 makes the list eight rows long, one for each character of the expected
        // flags.
        data.GetRow(7);
        data.SelectRange(1, c.a, c.b);
        std::string flags;
        for (int i = 0; i < data.RowCount(); ++i)
            flags += data.IsSelected(i) ? 'x' : '.';
        EXPECT_EQ(c.expected, flags) << c.a << ".." << c.b;
        EXPECT_EQ(8, data.RowCount());
    }

    CSkinListData data;
    data.GetRow(7);
    EXPECT_EQ(-1, data.FirstSelected());
    EXPECT_EQ(-1, data.LastSelected());
    // Rows 2 to 4 get the value 5, then row 3 alone is cleared. The first and last selected rows
    // are found at 2 and 4 across that gap.
    data.SelectRange(5, 2, 4);
    data.SelectRange(0, 3, -1);
    EXPECT_EQ(2, data.FirstSelected());
    EXPECT_EQ(4, data.LastSelected());
    EXPECT_EQ(5, data.IsSelected(2)) << "the value is stored as given";
    data.SetAllSelected(0);
    EXPECT_EQ(-1, data.FirstSelected());
    data.SetAllSelected(1);
    EXPECT_EQ(0, data.FirstSelected());
    EXPECT_EQ(7, data.LastSelected());
}

TEST(ListData, ColumnsResolveTheirWidthsAgainstTheList) {
    CSkinListData data;
    // The three kinds of width: a positive one is taken as it is, 0 means the whole width of the
    // list, and a negative one means that width less the given amount.
    data.GetColumn(0)->m_nWidth = 100;
    data.GetColumn(1)->m_nWidth = 0;
    data.GetColumn(2)->m_nWidth = -20;
    EXPECT_EQ(nullptr, data.GetColumn(-1));
    EXPECT_EQ(0, data.ColumnCount()) << "columns from the skin are not counted";
    // Storing a text in column 3 makes the column count 4. Column 3 was never set up, so it has
    // the default width.
    data.SetCellText(0, 3, "x");
    struct Case {
        int column;
        int left;
        int width;
    };
    // In a List 200 wide: 100, 200, 180 and the default 150.
    const Case cases[] = {
        {0, 0, 100}, {1, 100, 200}, {2, 300, 180}, {3, 480, 150}, {9, 480, 150},
    };
    // Each left edge is the sum of the widths before it: 0, 100, 100 + 200 and 300 + 180. Column 9
    // is past the four counted columns and gives the same answers as column 3.
    for (const Case& c : cases) {
        EXPECT_EQ(c.left, data.ColumnLeft(c.column, 200)) << c.column;
        EXPECT_EQ(c.width, data.ColumnWidth(c.column, 200)) << c.column;
    }
    EXPECT_EQ(0, data.ColumnAt(7).m_nAlign);
    EXPECT_EQ(150, data.ColumnAt(7).m_nWidth);
}

TEST(ListData, ColumnWidthsWrittenFor96DpiAreScaled) {
    CSkinListData data;
    data.GetColumn(0)->m_nWidth = 33;
    data.GetColumn(1)->m_nWidth = 0;
    data.GetColumn(2)->m_nWidth = -21;
    data.SetCellText(0, 3, "x");
    // At 144 DPI in a List 300 wide: 33 becomes 49.5, rounded up as MulDiv
    // rounds; 0 is the List's width; -21 becomes -31.5, so 300 - 32; the
    // default 150 becomes 225. Each column starts where the one before ends.
    const std::vector<CSkinListColumnSpan> spans = data.ColumnSpans(300, 144);
    // Three columns were set up, but the text in column 3 is what makes the count four.
    ASSERT_EQ(4u, spans.size());
    const int widths[] = {50, 300, 268, 225};
    int left = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(left, spans[i].left) << i;
        EXPECT_EQ(widths[i], spans[i].width) << i;
        left += spans[i].width;
    }
    // At 96 DPI the spans are those of the unscaled columns.
    const std::vector<CSkinListColumnSpan> plain = data.ColumnSpans(300);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(data.ColumnLeft(column, 300), plain[static_cast<std::size_t>(column)].left);
        EXPECT_EQ(data.ColumnWidth(column, 300), plain[static_cast<std::size_t>(column)].width);
    }
}

TEST(ListData, IndexesOutsideTheBoundAddressNoRow) {
    CSkinListData data;
    const int max = CSkinListData::kMaxRows;
    EXPECT_EQ(nullptr, data.GetRow(-1));
    EXPECT_EQ(nullptr, data.GetRow(max));
    // A refused call must leave nothing behind. That includes a good row with a bad column, which
    // must not make row 0: both counts are still 0 below.
    EXPECT_FALSE(data.SetCellText(-1, 0, "x"));
    EXPECT_FALSE(data.SetCellText(max, 0, "x"));
    EXPECT_FALSE(data.SetCellText(0, -1, "x"));
    EXPECT_FALSE(data.SetCellText(0, CSkinListData::kMaxColumns, "x"));
    EXPECT_EQ(0, data.RowCount());
    EXPECT_EQ(0, data.ColumnCount());

    // The last row that the bound allows fills the list: no row can be added.
    EXPECT_TRUE(data.SetCellText(max - 1, 0, "last"));
    EXPECT_EQ(max, data.RowCount());
    // Refused at either end, and the last row must keep its place and its text.
    EXPECT_FALSE(data.InsertRow(0, "x"));
    EXPECT_FALSE(data.InsertRow(max, "x"));
    EXPECT_EQ(max, data.RowCount());
    EXPECT_EQ("last", data.GetCellText(max - 1, 0));
}

TEST(ListData, WalksOverRowsMakeNoRows) {
    // Rows that a walk made would take ids above the far row's.
    CSkinListData data;
    ASSERT_TRUE(data.SetCellText(100000, 0, "far"));
    // Only row 100000 holds anything. Its id is compared at the end with that of a newly inserted
    // row, which would be higher if a walk had made rows on its way.
    const int far = IdOf(data, 100000);
    data.SetAllSelected(0);
    data.SelectRange(0, 0, 99999);
    EXPECT_EQ(-1, data.FirstSelected());
    // Empty texts sort before "far", so ascending order leaves it last and descending order brings
    // it to the front.
    data.Sort(0, false);
    EXPECT_EQ("far", data.GetCellText(100000, 0));
    data.Sort(0, true);
    EXPECT_EQ("far", data.GetCellText(0, 0));
    data.MoveRow(0, 50000);
    EXPECT_EQ(100001, data.RowCount());
    // Inserting at 0 pushes the far row from 50000 to 50001. The new id being just one above shows
    // that clearing, sorting and moving made no rows.
    ASSERT_TRUE(data.InsertRow(0, "new"));
    EXPECT_EQ(far + 1, IdOf(data, 0));
    EXPECT_EQ(50001, data.FindRowById(far));
}

} // namespace
