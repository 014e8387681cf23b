// The List's sort gives exactly the order of an exchange sort that compares
// every pair of rows, ties included.
#include "ListData.h"
#include "ListSort.h"
#include "mbstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Texts with many ties: ASCII of both cases, prefixes of each other, the
// empty text and Korean syllables (code page 949 bytes: 가 나 다 각).
const std::vector<std::string> kAlphabet = {
    "",
    "a",
    "B",
    "b",
    "ab",
    "a b",
    "\xB0\xA1",
    "\xB3\xAA",
    "\xB4\xD9",
    "\xB0\xA2",
    "\xB0\xA1"
    "a",
    "Z",
    "\xB0\xA1\xB3\xAA",
    "~",
    "A",
    "aB",
};

// The exchange sort itself, on the texts, carrying each row's start index.
std::vector<std::uint32_t> PlainExchangeSort(std::vector<std::string> texts, bool descending) {
    std::vector<std::uint32_t> rows(texts.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint32_t>(i);
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const int order = MbsCmp(texts[i].c_str(), texts[j].c_str());
            if (descending ? order < 0 : order > 0) {
                std::swap(texts[i], texts[j]);
                std::swap(rows[i], rows[j]);
            }
        }
    }
    return rows;
}

// The store's sort, with each row's start index as its data value. Rows of
// empty text at even indexes are left holding nothing, as rows between filled
// ones do.
std::vector<std::uint32_t> StoreSort(const std::vector<std::string>& texts, bool descending,
                                     int column) {
    CSkinListData data;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty() && i % 2 == 0)
            continue;
        data.SetCellText(static_cast<int>(i), column, texts[i].c_str());
        data.SetCellText(static_cast<int>(i), column + 1, "other");
        data.GetRow(static_cast<int>(i))->m_data = static_cast<std::uint32_t>(i);
    }
    const int last = static_cast<int>(texts.size()) - 1;
    data.GetRow(last)->m_data = static_cast<std::uint32_t>(last);
    data.Sort(column, descending);
    std::vector<std::uint32_t> rows;
    for (int i = 0; i < data.RowCount(); ++i) {
        const CSkinListRow* row = data.FindRow(i);
        rows.push_back(row != nullptr ? row->m_data : UINT32_MAX);
    }
    return rows;
}

// Rows that hold nothing have no identity: compare them as one kind.
std::vector<std::uint32_t> Blur(std::vector<std::uint32_t> rows,
                                const std::vector<std::string>& texts) {
    for (std::uint32_t& r : rows) {
        if (r != UINT32_MAX && texts[r].empty() && r % 2 == 0)
            r = UINT32_MAX;
    }
    return rows;
}

std::string Show(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += "[" + t + "]";
    return out;
}

TEST(ListSort, MatchesThePlainExchangeSortOnRandomListsWithTies) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        const int size = 2 + static_cast<int>(random() % 40);
        // Fewer distinct texts make more ties.
        const std::size_t kinds = 1 + random() % kAlphabet.size();
        std::vector<std::string> texts;
        for (int i = 0; i < size; ++i)
            texts.push_back(kAlphabet[random() % kinds]);
        for (bool descending : {false, true}) {
            const auto expected = Blur(PlainExchangeSort(texts, descending), texts);
            ASSERT_EQ(expected, Blur(StoreSort(texts, descending, round % 3), texts))
                << (descending ? "descending " : "ascending ") << Show(texts);
        }
    }
}

TEST(ListSort, MatchesThePlainExchangeSortOnLongerLists) {
    std::mt19937 random(7);
    // 3000 rows of 2 kinds make groups large enough for the tree-kept queue.
    for (int size : {300, 1000, 3000}) {
        for (std::size_t kinds : {std::size_t{2}, std::size_t{5}, kAlphabet.size()}) {
            std::vector<std::string> texts;
            for (int i = 0; i < size; ++i)
                texts.push_back(kAlphabet[random() % kinds] + kAlphabet[random() % kinds]);
            for (bool descending : {false, true}) {
                ASSERT_EQ(Blur(PlainExchangeSort(texts, descending), texts),
                          Blur(StoreSort(texts, descending, 0), texts))
                    << size << " rows of " << kinds << " kinds, "
                    << (descending ? "descending" : "ascending");
            }
        }
    }
}

TEST(ListSort, EqualTextsLandWhereTheExchangesPutThem) {
    // [B1, B2, A] sorts to [A, B2, B1]; upper case sorts before lower case.
    EXPECT_EQ((std::vector<int>{2, 1, 0}), ExchangeSortPlaces({1, 1, 0}));
    const std::string b = "b";
    const std::string a = "a";
    const std::string upper = "B";
    EXPECT_EQ((std::vector<int>{2, 1, 0}), TextRanks({&b, &a, &upper}, false));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), TextRanks({&b, &a, &upper}, true));

    CSkinListData data;
    for (const char* text : {"b", "a", "B"})
        data.InsertRow(data.RowCount(), text);
    data.SetCurrentRow(0);
    data.SetAnchorRow(2);
    data.Sort(0, false);
    EXPECT_EQ("B", data.GetCellText(0, 0));
    EXPECT_EQ("a", data.GetCellText(1, 0));
    EXPECT_EQ("b", data.GetCellText(2, 0));
    EXPECT_EQ(2, data.GetCurrentRow()) << "the current row moves with its row";
    EXPECT_EQ(0, data.GetAnchorRow());
    data.Sort(0, true);
    EXPECT_EQ("b", data.GetCellText(0, 0));
    EXPECT_EQ("a", data.GetCellText(1, 0));
    EXPECT_EQ("B", data.GetCellText(2, 0));
}

} // namespace
