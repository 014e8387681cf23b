// Why the places can be worked out without running the exchanges.
//
// Pass i of the exchange sort carries the element at i to the right: when it
// meets a strictly smaller element the two change places and the smaller one
// is carried on. The pass thus moves the strict running minima from i, each
// to the place of the next one, and the last of them (the first occurrence of
// the smallest rank) lands at i.
//
// Take the elements of rank v, a group of K, and c, the number of elements
// of smaller ranks. Number the places that hold ranks up to v, in position
// order, as slots; only those elements decide where the group's members go.
// Every pass takes away the first remaining slot: pass t ends slot t, either
// by landing its element at place t or by putting a larger rank in it. So at
// pass t the element in slot t, when it has rank v and smaller ranks are left
// (t < c), is carried to the slot of the t-th smaller element, which is slot
// t + w(t), with w(t) the number of group members that have at most t smaller
// elements before them. From t = c on, slot t's member lands at place t.
//
// A member starting in slot x therefore ends at the first of x, x + w(x), ...
// that reaches c. w is a step function with K steps, so the walk goes from
// step to step with one division each; a member visits at most K steps, and
// in lists with a few large groups far fewer.
#include "ListSort.h"

#include "mbstring.h"

#include <algorithm>
#include <numeric>

namespace {

// Counts of the ranks added so far, by rank.
class RankCounts {
  public:
    explicit RankCounts(int ranks) : m_tree(static_cast<std::size_t>(ranks) + 1, 0) {}

    void Add(int rank) {
        for (std::size_t i = static_cast<std::size_t>(rank) + 1; i < m_tree.size(); i += i & -i)
            ++m_tree[i];
    }
    // How many of the added ranks are below rank.
    int Below(int rank) const {
        int sum = 0;
        for (std::size_t i = static_cast<std::size_t>(rank); i > 0; i -= i & -i)
            sum += m_tree[i];
        return sum;
    }

  private:
    std::vector<int> m_tree;
};

// The number of entries of the ascending steps that are at most x, knowing
// that the first `known` of them are.
int StepsAtMost(const std::vector<int>& steps, int known, int x) {
    const int count = static_cast<int>(steps.size());
    int low = known;
    int stride = 1;
    while (low + stride - 1 < count && steps[static_cast<std::size_t>(low + stride - 1)] <= x) {
        low += stride;
        stride *= 2;
    }
    const int high = std::min(low + stride - 1, count);
    return static_cast<int>(std::upper_bound(steps.begin() + low, steps.begin() + high, x) -
                            steps.begin());
}

// The slot where a group member starting in slot x lands; steps are the
// counts of smaller elements before each member, in position order, and the
// first `known` of them are at most x.
int LandingSlot(const std::vector<int>& steps, int smaller, int x, int known) {
    const int count = static_cast<int>(steps.size());
    int w = known;
    while (x < smaller) {
        w = StepsAtMost(steps, w, x);
        const int next =
            w < count ? std::min(steps[static_cast<std::size_t>(w)], smaller) : smaller;
        x += (next - x + w - 1) / w * w;
    }
    return x;
}

} // namespace

std::vector<int> TextRanks(const std::vector<const std::string*>& texts, bool descending) {
    const std::size_t n = texts.size();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto text = [&texts](int i) { return texts[static_cast<std::size_t>(i)]->c_str(); };
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return MbsCmp(text(a), text(b)) < 0; });
    std::vector<int> ranks(n);
    int rank = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == 0 || MbsCmp(text(order[k - 1]), text(order[k])) != 0)
            ++rank;
        ranks[static_cast<std::size_t>(order[k])] = rank;
    }
    if (descending) {
        for (int& r : ranks)
            r = rank - r;
    }
    return ranks;
}

std::vector<int> ExchangeSortPlaces(const std::vector<int>& ranks) {
    const std::size_t n = ranks.size();
    const int rankCount = n == 0 ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;

    // first[r]: how many elements rank below r, which is where rank r starts.
    std::vector<int> first(static_cast<std::size_t>(rankCount) + 1, 0);
    for (int r : ranks)
        ++first[static_cast<std::size_t>(r) + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());

    // The members of each rank in position order, with the number of smaller
    // elements before each.
    std::vector<int> members(n);
    std::vector<int> smallerBefore(n);
    std::vector<int> fill(first.begin(), first.end() - 1);
    RankCounts seen(rankCount);
    for (std::size_t p = 0; p < n; ++p) {
        const int r = ranks[p];
        const int k = fill[static_cast<std::size_t>(r)]++;
        members[static_cast<std::size_t>(k)] = static_cast<int>(p);
        smallerBefore[static_cast<std::size_t>(k)] = seen.Below(r);
        seen.Add(r);
    }

    std::vector<int> places(n);
    std::vector<int> steps;
    for (int r = 0; r < rankCount; ++r) {
        const int begin = first[static_cast<std::size_t>(r)];
        const int end = first[static_cast<std::size_t>(r) + 1];
        steps.assign(smallerBefore.begin() + begin, smallerBefore.begin() + end);
        for (int j = 0; j < end - begin; ++j) {
            const int slot = steps[static_cast<std::size_t>(j)] + j;
            places[static_cast<std::size_t>(members[static_cast<std::size_t>(begin + j)])] =
                LandingSlot(steps, begin, slot, j + 1);
        }
    }
    return places;
}
