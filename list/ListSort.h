// The order of the List's sort, worked out on ranks instead of by running it.
//
// The sort is an exchange sort: for i = 0 .. n-2 and j = i+1 .. n-1, rows i
// and j change places when row i sorts after row j. It is not stable, and
// hosts see where rows of equal text land, so that exact order is produced,
// in O(n log n), each group of equal texts placed as the queue it forms under
// the exchanges (see ListSort.cpp).
#pragma once

#include <string>
#include <vector>

// The rank of each text: 0 for the texts that sort first, equal texts equal
// ranks, compared as _mbscmp does; descending reverses the order.
std::vector<int> TextRanks(const std::vector<const std::string*>& texts, bool descending);

// Where the exchange sort on these ranks puts each position: places[i] is the
// final position of the element that starts at i.
std::vector<int> ExchangeSortPlaces(const std::vector<int>& ranks);
