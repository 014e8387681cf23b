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
// So the members of the group that have entered (those with at most t
// smaller elements before them) always fill slots t, t + 1, ... without a
// gap, and pass t takes the first of them to the end: they form a queue that
// turns once a pass, and a member joins at its end at the pass equal to its
// count of smaller elements before it. At pass c the queue lies on places c,
// c + 1, ... in its order. Turning a queue by r is cutting it after its first
// r mod size members and joining the two parts the other way round, which a
// sequence kept as a balanced tree does in O(log K): a group of K costs
// O(K log K), whatever the positions of its members.
#include "ListSort.h"

#include <algorithm>
#include <numeric>
#include <string_view>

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

// A sequence of values that can be cut at a place and joined again in
// O(log n): a tree whose in-order walk is the sequence, balanced by random
// priorities. Nodes live in one array; 0 stands for no node.
class CutSequence {
  public:
    CutSequence() { m_nodes.push_back({}); }

    void Clear() {
        m_nodes.resize(1);
        m_root = 0;
    }

    int Size() const { return SizeOf(m_root); }

    void PushBack(int value) {
        m_nodes.push_back({value, NextPriority(), 0, 0, 1});
        m_root = Join(m_root, static_cast<int>(m_nodes.size() - 1));
    }

    // Moves the first r mod size values to the end.
    void Turn(long long r) {
        const int size = Size();
        if (size < 2)
            return;
        const int cut = static_cast<int>(r % size);
        if (cut == 0)
            return;
        int front = 0;
        int back = 0;
        Split(m_root, cut, front, back);
        m_root = Join(back, front);
    }

    // The values in sequence order.
    void Walk(std::vector<int>& out) const {
        std::vector<int> stack;
        int node = m_root;
        while (node != 0 || !stack.empty()) {
            while (node != 0) {
                stack.push_back(node);
                node = m_nodes[static_cast<std::size_t>(node)].left;
            }
            node = stack.back();
            stack.pop_back();
            out.push_back(m_nodes[static_cast<std::size_t>(node)].value);
            node = m_nodes[static_cast<std::size_t>(node)].right;
        }
    }

  private:
    struct Node {
        int value = 0;
        unsigned priority = 0;
        int left = 0;
        int right = 0;
        int size = 0;
    };

    int SizeOf(int node) const { return m_nodes[static_cast<std::size_t>(node)].size; }
    Node& At(int node) { return m_nodes[static_cast<std::size_t>(node)]; }
    void Resize(int node) { At(node).size = 1 + SizeOf(At(node).left) + SizeOf(At(node).right); }

    unsigned NextPriority() {
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 17;
        m_seed ^= m_seed << 5;
        return m_seed;
    }

    // The first `count` values of the tree at node into front, the rest
    // into back. The depth is that of the tree, which stays logarithmic.
    void Split(int node, int count, int& front, int& back) {
        if (node == 0) {
            front = back = 0;
            return;
        }
        if (SizeOf(At(node).left) < count) {
            Split(At(node).right, count - SizeOf(At(node).left) - 1, At(node).right, back);
            front = node;
        } else {
            Split(At(node).left, count, front, At(node).left);
            back = node;
        }
        Resize(node);
    }

    int Join(int front, int back) {
        if (front == 0 || back == 0)
            return front != 0 ? front : back;
        if (At(front).priority > At(back).priority) {
            At(front).right = Join(At(front).right, back);
            Resize(front);
            return front;
        }
        At(back).left = Join(front, At(back).left);
        Resize(back);
        return back;
    }

    std::vector<Node> m_nodes;
    int m_root = 0;
    unsigned m_seed = 2463534242u;
};

// Up to this size a group's queue is a plain array: turning it moves its
// members once, which costs less than cutting a tree.
constexpr int kSmallGroup = 256;

// The members of the group [begin, end) in the order of the queue at its
// last pass; members join in position order, so their counts never go down.
void PlaceSmallGroup(const std::vector<int>& members, const std::vector<int>& smallerBefore,
                     int begin, int end, std::vector<int>& order) {
    long long pass = smallerBefore[static_cast<std::size_t>(begin)];
    for (int k = begin; k < end; ++k) {
        const int joins = smallerBefore[static_cast<std::size_t>(k)];
        if (order.size() > 1) {
            const auto cut =
                static_cast<std::ptrdiff_t>((joins - pass) % static_cast<long long>(order.size()));
            std::rotate(order.begin(), order.begin() + cut, order.end());
        }
        pass = joins;
        order.push_back(members[static_cast<std::size_t>(k)]);
    }
    const auto cut =
        static_cast<std::ptrdiff_t>((begin - pass) % static_cast<long long>(order.size()));
    std::rotate(order.begin(), order.begin() + cut, order.end());
}

void PlaceGroup(const std::vector<int>& members, const std::vector<int>& smallerBefore, int begin,
                int end, CutSequence& queue, std::vector<int>& order) {
    queue.Clear();
    long long pass = smallerBefore[static_cast<std::size_t>(begin)];
    for (int k = begin; k < end; ++k) {
        const int joins = smallerBefore[static_cast<std::size_t>(k)];
        queue.Turn(joins - pass);
        pass = joins;
        queue.PushBack(members[static_cast<std::size_t>(k)]);
    }
    queue.Turn(begin - pass);
    queue.Walk(order);
}

} // namespace

std::vector<int> TextRanks(const std::vector<const std::string*>& texts, bool descending) {
    const std::size_t n = texts.size();
    // A C string compares as _mbscmp does by its bytes up to the first NUL,
    // unsigned, which is how a view of those bytes compares.
    struct Keyed {
        std::string_view text;
        int index;
    };
    std::vector<Keyed> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = {std::string_view(texts[i]->c_str()), static_cast<int>(i)};
    std::sort(order.begin(), order.end(),
              [](const Keyed& a, const Keyed& b) { return a.text < b.text; });
    std::vector<int> ranks(n);
    int rank = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == 0 || order[k - 1].text != order[k].text)
            ++rank;
        ranks[static_cast<std::size_t>(order[k].index)] = rank;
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
    std::vector<int> order;
    CutSequence queue;
    for (int r = 0; r < rankCount; ++r) {
        const int begin = first[static_cast<std::size_t>(r)];
        const int end = first[static_cast<std::size_t>(r) + 1];
        if (end - begin == 1) {
            places[static_cast<std::size_t>(members[static_cast<std::size_t>(begin)])] = begin;
            continue;
        }
        order.clear();
        if (end - begin <= kSmallGroup)
            PlaceSmallGroup(members, smallerBefore, begin, end, order);
        else
            PlaceGroup(members, smallerBefore, begin, end, queue, order);
        for (std::size_t i = 0; i < order.size(); ++i)
            places[static_cast<std::size_t>(order[i])] = begin + static_cast<int>(i);
    }
    return places;
}
