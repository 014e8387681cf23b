#include "AllocationLog.h"
#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The order in which destroying node must destroy what it owns: each
// child's own subtree and then the child itself, and after all children the
// attributes. Each node and attribute is seen by the heap block of its name,
// which it frees when it is destroyed.
void ExpectedReleases(const XmlNode& node, std::vector<const void*>& order) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        ExpectedReleases(node.Child(i), order);
        order.push_back(node.Child(i).Name().data());
    }
    for (std::size_t i = 0; i < node.AttrCount(); ++i)
        order.push_back(node.Attr(i).Name().data());
}

// Releases of the watched addresses, in order; an address handed out again
// after its release is no longer watched.
std::vector<const void*> ObservedReleases(const std::vector<AllocationEvent>& events,
                                          const std::vector<const void*>& watched) {
    // Destroying a tree also frees strings and arrays. Filtering by the watched addresses leaves
    // just the nodes and attributes.
    std::set<const void*> live(watched.begin(), watched.end());
    std::vector<const void*> released;
    for (const AllocationEvent& event : events) {
        if (live.count(event.address) == 0)
            continue;
        if (event.released)
            released.push_back(event.address);
        // An address leaves the set at its first event, so memory that is reused and freed again
        // is not counted twice.
        live.erase(event.address);
    }
    return released;
}

TEST(XmlTree, LinksEveryChildToItsParent) {
    const ParsedText parsed(R"(<r a="1"><x><y b="2"/><z/></x><w/></r>)");
    EXPECT_EQ(parsed.root.Parent(), nullptr);
    EXPECT_EQ(CheckLinks(parsed.root), "");
    const XmlNode& x = parsed.root.Child(0);
    EXPECT_EQ(x.Parent(), &parsed.root);
    EXPECT_EQ(x.Child(1).Parent(), &x);
    EXPECT_EQ(x.Child(0).Attr(0).Owner(), &x.Child(0));
    EXPECT_EQ(Describe(parsed.root), "r[a=1](x(y[b=2] z) w)");
}

TEST(XmlTree, ReleasesChildrenBeforeTheAttributesOfTheirParent) {
    // Names too long to be kept inside their string, so that each has a heap block.
    ExactText text("<root-of-the-tree attribute-a-of-r=\"1\" attribute-b-of-r=\"2\">"
                   "<child-x-of-the-root attribute-c-of-x=\"3\">"
                   "<grandchild-y-of-x attribute-d-of-y=\"4\"/><grandchild-z-of-x/>"
                   "</child-x-of-the-root>"
                   "<child-w-of-the-root attribute-e-of-w=\"5\" attribute-f-of-w=\"6\"/>"
                   "</root-of-the-tree>");
    XmlParseInfo info;
    auto root = std::make_unique<XmlNode>();
    root->Parse(text.Data(), info);
    ASSERT_EQ(root->ChildCount(), 2u);
    ASSERT_EQ(root->Child(0).ChildCount(), 2u);
    ASSERT_EQ(root->Child(1).AttrCount(), 2u);
    std::vector<const void*> expected;
    ExpectedReleases(*root, expected);
    expected.push_back(root->Name().data());

    StartAllocationLog();
    root.reset();
    const std::vector<AllocationEvent> events = StopAllocationLog();

    EXPECT_EQ(ObservedReleases(events, expected), expected);
}

std::string Repeat(const std::string& piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Deep enough that a reader or destructor using a stack frame per level would need 100000 nested
// calls.
constexpr std::size_t kDeep = 100000;

TEST(XmlTree, ParsesAndDestroysDeepNesting) {
    struct DeepCase {
        const char* label;
        std::string input;
        std::size_t depth;
        std::size_t endOffset;
    };
    const std::string closed = Repeat("<a>", kDeep) + Repeat("</a>", kDeep);
    const std::string open = Repeat("<a b='1'>", kDeep);
    // The element after "< " gets no name and is dropped. The whole deep subtree must be read and
    // destroyed during the parse, which leaves r alone, so its depth is 1.
    const std::string dropped = "<r>< x>" + closed + "</r>";
    const std::vector<DeepCase> cases = {
        {"closed", closed, kDeep, closed.size()},
        {"left open", open, kDeep, open.size()},
        {"inside a dropped element", dropped, 1, dropped.size()},
    };
    for (const DeepCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto parsed = std::make_unique<ParsedText>(c.input);
        // The end must be the full length: 700000 bytes for the closed text, at 3 for a start tag
        // and 4 for an end tag per level.
        EXPECT_EQ(parsed->text.Offset(parsed->end), static_cast<std::ptrdiff_t>(c.endOffset));
        EXPECT_EQ(FirstChildDepth(parsed->root), c.depth);
        EXPECT_EQ(CheckLinks(parsed->root), "");
        // Destroying the tree is part of the case, so it is done explicitly while the trace still
        // names the case.
        parsed.reset();
    }
}

} // namespace
