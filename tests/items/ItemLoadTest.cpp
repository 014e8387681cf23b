// Loading an item element, and the texts of its failures.
#include "ItemFixture.h"
#include "XmlNode.h"

namespace {

using namespace itemtest;

// Finds no image under any name. Loading still succeeds with it, since the element used here names
// no bitmap.
struct NoImages : CSkinImageSource {
    qv::Image* Lookup(const char*) const override { return nullptr; }
    unsigned Generation() const override { return 1; }
};

// Each case first loads an item successfully and then makes the same object fail, so values left
// over from the first load would show.
TEST_F(ItemTest, LoadFailuresLeaveTheirTextAndAResetItem) {
    XmlParseInfo info;
    XmlNode named;
    // Name, type and visibility all differ from the values expected after a reset; otherwise the
    // checks below could pass without one.
    named.Parse("<Item name='old' type='odd'><Position left='0' top='0' width='1' height='1' "
                "show='false'/></Item>",
                info);
    XmlNode unnamed;
    unnamed.Parse("<Item type='odd'/>", info);
    const qv::Window owner(host.Handle());
    const NoImages images;
    // The handle has to be read before the delete, which leaves "gone" referring to a window that
    // no longer exists.
    test::HostWindow* closed = new test::HostWindow(10, 10);
    const qv::Window gone(closed->Handle());
    delete closed;

    const std::string invalidWindow = test::Ansi("윈도우가 유효하지 않습니다.");
    const std::string invalidList = test::Ansi("스킨 비트맵 리스트 정보가 유효하지 않습니다.");
    struct Case {
        const qv::Window* owner;
        const CSkinImageSource* images;
        const XmlNode* element;
        std::string text;
        // Only a missing name comes after the layout index is stored.
        int layout;
    };
    // Rows with several bad arguments fix the order of the checks: window first, then image list,
    // then element.
    const Case cases[] = {
        {nullptr, &images, &named, invalidWindow, 0},
        {&gone, &images, &named, invalidWindow, 0},
        {nullptr, nullptr, nullptr, invalidWindow, 0},
        {&owner, nullptr, &named, invalidList, 0},
        {&owner, nullptr, nullptr, invalidList, 0},
        {&owner, &images, nullptr, test::Ansi("노드 정보가 유효하지 않습니다."), 0},
        {&owner, &images, &unnamed, test::Ansi("<Item>에는 Name 속성이 필요합니다."), 2},
    };
    for (const Case& c : cases) {
        CSkinItem item;
        // Loaded with layout 1, so a later 0 proves the reset and a 2 proves that the failing call
        // stored its own index.
        ASSERT_TRUE(item.Load(&owner, &images, &named, 1));
        ASSERT_EQ("old", item.Name());
        // Cleared so that the text compared below can only come from the failing call.
        g_strErrorDetail.clear();
        EXPECT_FALSE(item.Load(c.owner, c.images, c.element, 2));
        EXPECT_EQ(c.text, g_strErrorDetail);
        EXPECT_EQ("", item.Name());
        EXPECT_EQ("bitmap", item.Type());
        EXPECT_TRUE(item.IsVisible());
        EXPECT_EQ(c.layout, item.Layout());
    }
}

} // namespace
