// The accessible tree of a skin read in the skin's own process: roles, names,
// values, states and rectangles, locations after a move and a resize, hit
// testing, default actions against real clicks, List rows and their
// selection, and the objects cut off by a reload, a destroy and a layout
// switch.
#include "AccessibleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::AccessibleTest;
using test::Event;

// RECT has no equality operator, so rectangles are compared as text, which also makes a failure
// readable.
std::string Text(const RECT& r) {
    return test::Describe(r);
}

// Ids other than OBJID_CLIENT must come back as not handled, so the window's own parts are left to
// the default handling.
TEST_F(AccessibleTest, OnlyTheClientObjectIsAnswered) {
    LoadControls();
    LRESULT result = 0;
    for (const LONG id : {OBJID_WINDOW, OBJID_CARET, OBJID_VSCROLL, 1L})
        EXPECT_EQ(0, QuorvaWindowProc(handle, WM_GETOBJECT, 0, static_cast<LPARAM>(id), &result))
            << id;
    EXPECT_EQ(
        1, QuorvaWindowProc(handle, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), &result));
    // A failure would be a negative HRESULT in the result, so a positive one stands for an object.
    EXPECT_GT(result, 0);
}

// The skin also holds edge, frame, back and hidden, which must take no child id: the size check
// fails if one of them shows up in the tree.
TEST_F(AccessibleTest, TheTreeHasTheExposedItemsInPaintOrder) {
    LoadControls();
    const acc::Node tree = acc::ReadTree(Client());
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, tree.role);
    EXPECT_EQ(Text(OnScreen(RECT{0, 0, kWidth, kHeight})), Text(tree.location));
    struct Expected {
        long id;
        long role;
        const char* name;
        const char* value;
        // In client coordinates, as left, top, right and bottom; OnScreen converts it before the
        // comparison.
        RECT rect;
    };
    const Expected expected[] = {
        {test::kLogo, ROLE_SYSTEM_GRAPHIC, "Logo", "", {0, 0, 20, 20}},
        {test::kBadge, ROLE_SYSTEM_GRAPHIC, "Badge", "", {20, 0, 40, 20}},
        {test::kOk, ROLE_SYSTEM_PUSHBUTTON, "Confirm", "", {40, 0, 70, 20}},
        {test::kMode, ROLE_SYSTEM_CHECKBUTTON, "mode", "0", {70, 0, 90, 20}},
        {test::kVolume, ROLE_SYSTEM_SLIDER, "vol", "20", {0, 30, 100, 40}},
        {test::kCaption, ROLE_SYSTEM_STATICTEXT, "Now playing", "", {0, 50, 100, 65}},
        {test::kMenu, ROLE_SYSTEM_MENUITEM, "File", "", {100, 0, 130, 16}},
        {test::kSongs, ROLE_SYSTEM_LIST, "songs", "", {110, 30, 200, 90}},
    };
    // Stops the test on a wrong count, since the loop below indexes the children by id.
    ASSERT_EQ(std::size(expected), tree.children.size()) << acc::Format(tree);
    for (const Expected& e : expected) {
        // Child ids start at 1 and the vector at 0, so kSongs, which is 8, is children[7].
        const acc::Node& node = tree.children[static_cast<std::size_t>(e.id - 1)];
        EXPECT_EQ(e.id, node.id) << e.name;
        EXPECT_EQ(e.role, node.role) << e.name;
        EXPECT_EQ(e.name, node.name) << e.name;
        EXPECT_EQ(e.value, node.value) << e.name;
        EXPECT_EQ(Text(OnScreen(e.rect)), Text(node.location)) << e.name;
        EXPECT_EQ(0, node.state & STATE_SYSTEM_INVISIBLE) << e.name;
    }
    const acc::Node& songs = tree.children[test::kSongs - 1];
    // The rows are read as children of the List's node, not of the client, and their names join
    // both columns.
    ASSERT_EQ(3u, songs.children.size());
    EXPECT_EQ("Intro, 1:00", songs.children[0].name);
    EXPECT_EQ("Outro, 2:15", songs.children[2].name);
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, songs.children[1].role);
}

// Each item lacks one more source of a name than the one before it: a has both attributes, b has
// no tooltip, c has neither. The ids here follow this small skin and not AccessibleId.
TEST_F(AccessibleTest, NamesFollowTheTooltipThenTheAccNameThenTheItemName) {
    Load("<Item name='a' tooltip='Tip' accname='Acc'><Position left='0' top='0' width='5' "
         "height='5'/></Item>"
         "<Item name='b' type='button' accname='Acc'><Position left='5' top='0' width='5' "
         "height='5'/><BGround bitmap='btn'/></Item>"
         "<Item name='c' type='button'><Position left='10' top='0' width='5' height='5'/>"
         "<BGround bitmap='btn'/></Item>" +
         test::ItemXml("d", "static", 15, 0, 20, 5, ""));
    EXPECT_EQ("Tip", Read(1).name);
    EXPECT_EQ("Acc", Read(2).name);
    EXPECT_EQ("c", Read(3).name);
    // A static text without text is named like the rest.
    EXPECT_EQ("d", Read(4).name);
    // The name is read afresh from the item, so a tooltip set after loading wins over the item
    // name used until then.
    Command("c", "SetToolTip", test::Arg("Later"));
    EXPECT_EQ("Later", Read(3).name);
}

// A negative position counts from the right and bottom edges. In the 200 by 100 client area, -20
// gives 180 and 80; at 300 by 150 it gives 280 and 130, while the button placed from the top left
// stays put.
TEST_F(AccessibleTest, LocationsFollowAMoveAndAResize) {
    LoadControls(test::ItemXml("corner", "button", -20, -20, 20, 20, "<BGround bitmap='btn'/>"));
    // The added item follows the hidden button in the skin, but that one has no id, so the new one
    // gets 9.
    const long corner = test::kExposedCount + 1;
    EXPECT_EQ(Text(OnScreen(RECT{180, 80, 200, 100})), Text(Read(corner).location));
    // Away from the windows of the other test programs.
    SetWindowPos(host.Handle(), nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // OnScreen uses the moved window's origin, so a location cached before the move would fail
    // here.
    EXPECT_EQ(Text(OnScreen(RECT{40, 0, 70, 20})), Text(Read(test::kOk).location));
    EXPECT_EQ(Text(OnScreen(RECT{180, 80, 200, 100})), Text(Read(corner).location));
    host.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 150));
    EXPECT_EQ(Text(OnScreen(RECT{280, 130, 300, 150})), Text(Read(corner).location));
    EXPECT_EQ(Text(OnScreen(RECT{40, 0, 70, 20})), Text(Read(test::kOk).location));
}

// The added button covers 45 to 55 by 5 to 15, inside ok, and is painted later. So 50,10 finds it,
// while 60,10 still finds ok.
TEST_F(AccessibleTest, HitTestingFindsTheTopMostChild) {
    LoadControls(test::ItemXml("over", "button", 45, 5, 10, 10, "<BGround bitmap='btn'/>"));
    const acc::Object client = Client();
    struct Case {
        POINT at;
        VARTYPE type;
        long id;
    };
    const Case cases[] = {
        {{5, 5}, VT_I4, test::kLogo},
        {{60, 10}, VT_I4, test::kOk},
        {{50, 10}, VT_I4, test::kExposedCount + 1},
        {{50, 35}, VT_I4, test::kVolume},
        {{150, 95}, VT_I4, CHILDID_SELF},
        {{-5, 10}, VT_EMPTY, 0},
        {{kWidth + 5, 10}, VT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        const POINT screen = Screen(c.at.x, c.at.y);
        VARIANT hit;
        VariantInit(&hit);
        // The result code is left unchecked because the variant tells the cases apart: VT_I4 for a
        // hit, with CHILDID_SELF for bare client area, and VT_EMPTY for a point outside.
        client->accHitTest(screen.x, screen.y, &hit);
        EXPECT_EQ(c.type, hit.vt) << c.at.x << "," << c.at.y;
        if (hit.vt == VT_I4) {
            EXPECT_EQ(c.id, hit.lVal) << c.at.x << "," << c.at.y;
        }
        VariantClear(&hit);
    }
    // Over the List: its object, which finds the row.
    const POINT row = Screen(150, 30 + 14 + 3);
    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(S_OK, client->accHitTest(row.x, row.y, &hit));
    // The List answers with an object of its own instead of a number, so the caller has to ask
    // that object again for the row.
    ASSERT_EQ(VT_DISPATCH, hit.vt);
    acc::Object list(nullptr);
    {
        void* object = nullptr;
        // The query adds a reference of its own, so the List's object outlives the clearing of
        // hit. If it fails, the pointer is null and the assertion below stops the test.
        hit.pdispVal->QueryInterface(IID_IAccessible, &object);
        list = acc::Object(static_cast<IAccessible*>(object));
    }
    VariantClear(&hit);
    ASSERT_TRUE(list);
    VARIANT inList;
    VariantInit(&inList);
    ASSERT_EQ(S_OK, list->accHitTest(row.x, row.y, &inList));
    EXPECT_EQ(VT_I4, inList.vt);
    // Rows have child ids from 1 as well, so the second row is 2.
    EXPECT_EQ(2, inList.lVal);
}

// A real click is recorded first and then serves as the expected result: the default action must
// raise the same events with the same arguments.
TEST_F(AccessibleTest, TheDefaultActionClicksAsTheMouseDoes) {
    LoadControls();
    struct Case {
        long id;
        const char* item;
        const char* action;
    };
    const Case cases[] = {
        {test::kOk, "ok", "Press"}, {test::kMode, "mode", "Toggle"}, {test::kMenu, "menu", "Open"}};
    // With index 1 the toggle's OnClick has an argument other than 0, so an action that dropped
    // the index would be noticed.
    Command("mode", "SetIndex", 1);
    const acc::Object client = Client();
    for (const Case& c : cases) {
        // The click point comes from the item's current rectangle: ok spans 40 to 70 by 0 to 20,
        // which gives 55,10.
        RECT r{};
        Command(c.item, "GetRect", test::Arg(&r));
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        host.ClearNotifications();
        Down(x, y);
        Up(x, y);
        const std::vector<std::string> clicked = Events();
        const long index = c.id == test::kMode ? 1 : 0;
        ASSERT_EQ(std::vector<std::string>{Event(c.item, "OnClick", index)}, clicked);
        // Without this the mouse's events would still be in the list and the comparison below
        // would count them as well.
        host.ClearNotifications();
        BSTR action = nullptr;
        ASSERT_EQ(S_OK, client->get_accDefaultAction(acc::Child(c.id), &action));
        EXPECT_EQ(c.action, acc::TakeText(action));
        EXPECT_EQ(S_OK, client->accDoDefaultAction(acc::Child(c.id))) << c.item;
        EXPECT_EQ(clicked, Events()) << c.item;
        // The action must not leave the button looking held down, as a press without its release
        // would.
        EXPECT_EQ(0, Read(c.id).state & STATE_SYSTEM_PRESSED) << c.item;
    }
    host.ClearNotifications();
    // Items without a default action must refuse the call and also raise no event.
    for (const long id : {long{test::kVolume}, long{test::kCaption}, long{test::kLogo}})
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, client->accDoDefaultAction(acc::Child(id))) << id;
    EXPECT_TRUE(Events().empty());
}

// Each state is read again through a new client object after the input or command that changes it.
TEST_F(AccessibleTest, ValuesAndStatesFollowTheMouseAndTheHost) {
    LoadControls();
    Down(50, 15);
    EXPECT_NE(0, Read(test::kOk).state & STATE_SYSTEM_PRESSED);
    Up(50, 15);
    EXPECT_EQ(0, Read(test::kOk).state & STATE_SYSTEM_PRESSED);

    // The thumb is 10 pixels wide on a track of 100, so its centre can run from 5 to 95. The drag
    // ends at the far end, which is the range's maximum of 50.
    Down(5, 35);
    Move(95, 35, MK_LBUTTON);
    Up(95, 35);
    EXPECT_EQ(std::to_string(Query("vol", "GetPos")), Read(test::kVolume).value);
    EXPECT_EQ("50", Read(test::kVolume).value);

    EXPECT_EQ(0, Read(test::kMode).state & STATE_SYSTEM_CHECKED);
    Down(80, 10);
    Up(80, 10);
    // The host sets the index here, and both the value and the checked state have to follow it.
    Command("mode", "SetIndex", 1);
    EXPECT_EQ("1", Read(test::kMode).value);
    EXPECT_NE(0, Read(test::kMode).state & STATE_SYSTEM_CHECKED);

    // A range of 5 to 5 leaves nothing to choose, so the slider counts as unavailable without
    // being disabled.
    Command("vol", "SetRange", 5, 5);
    EXPECT_NE(0, Read(test::kVolume).state & STATE_SYSTEM_UNAVAILABLE);
    Command("caption", "Enable", 0);
    EXPECT_NE(0, Read(test::kCaption).state & STATE_SYSTEM_UNAVAILABLE);
    Command("caption", "SetText", test::Arg("Paused"));
    EXPECT_EQ("Paused", Read(test::kCaption).name);
}

// Commands count rows from 0 and accessible children from 1, so child 2 here is row 1 in
// IsSelected.
TEST_F(AccessibleTest, ListRowsAreSelectedAsByTheMouse) {
    LoadControls();
    const acc::Object list = acc::ChildObject(Client(), test::kSongs);
    ASSERT_TRUE(list);
    long count = 0;
    ASSERT_EQ(S_OK, list->get_accChildCount(&count));
    EXPECT_EQ(3, count);
    IDispatch* parent = nullptr;
    ASSERT_EQ(S_OK, list->get_accParent(&parent));
    // The parent comes with a reference that belongs to the caller.
    parent->Release();
    EXPECT_EQ(ROLE_SYSTEM_LIST, acc::Read(list, CHILDID_SELF).role);

    host.ClearNotifications();
    ASSERT_EQ(S_OK, list->accSelect(SELFLAG_TAKESELECTION, acc::Child(2)));
    // Comparing the whole list also catches a second notification for the same selection.
    EXPECT_EQ(std::vector<std::string>{Event("songs", "OnSelectedChanged")}, Events());
    int selected = 0;
    Command("songs", "IsSelected", 1, test::Arg(&selected));
    EXPECT_EQ(1, selected);
    EXPECT_NE(0, acc::Read(list, 2).state & STATE_SYSTEM_SELECTED);
    EXPECT_EQ(0, acc::Read(list, 1).state & STATE_SYSTEM_SELECTED);

    // Adding keeps row 2 selected, unlike SELFLAG_TAKESELECTION, and removing it afterwards must
    // work on that row alone.
    ASSERT_EQ(S_OK, list->accSelect(SELFLAG_ADDSELECTION, acc::Child(3)));
    EXPECT_NE(0, acc::Read(list, 3).state & STATE_SYSTEM_SELECTED);
    EXPECT_NE(0, acc::Read(list, 2).state & STATE_SYSTEM_SELECTED);
    ASSERT_EQ(S_OK, list->accSelect(SELFLAG_REMOVESELECTION, acc::Child(2)));
    EXPECT_EQ(0, acc::Read(list, 2).state & STATE_SYSTEM_SELECTED);

    // The current item shows as the focused state, apart from the selection: index 2 is child 3.
    Command("songs", "SetCurrentItem", 2);
    EXPECT_NE(0, acc::Read(list, 3).state & STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(0, acc::Read(list, 1).state & STATE_SYSTEM_FOCUSED);
    // With three rows, 4 is the first id past the end.
    EXPECT_EQ(E_INVALIDARG, list->accSelect(SELFLAG_TAKESELECTION, acc::Child(4)));

    // Rows beyond the view are offscreen.
    for (DWORD row = 3; row < 10; ++row)
        Command("songs", "InsertItem", row, test::Arg("More"));
    EXPECT_EQ(0, acc::Read(list, 1).state & STATE_SYSTEM_OFFSCREEN);
    EXPECT_NE(0, acc::Read(list, 10).state & STATE_SYSTEM_OFFSCREEN);
}

// A screen reader may hold its objects longer than the skin lives. The references stay valid to
// call, but the calls must fail with CO_E_OBJNOTCONNECTED instead of reaching the old items.
TEST_F(AccessibleTest, AReloadADestroyOrTheFinalizeCutsTheObjectsOff) {
    enum class End { kReload, kDestroy, kFinalize };
    for (const End end : {End::kReload, End::kDestroy, End::kFinalize}) {
        // True for the finalize too, since neither of these two ends leaves a skin to read.
        const bool destroy = end != End::kReload;
        LoadControls();
        const acc::Object client = Client();
        const acc::Object list = acc::ChildObject(client, test::kSongs);
        ASSERT_TRUE(client);
        ASSERT_TRUE(list);
        long count = 0;
        // Shows that the object was connected before the end, so the errors below come from the
        // cut.
        ASSERT_EQ(S_OK, client->get_accChildCount(&count));
        if (end == End::kReload)
            LoadControls();
        else if (end == End::kDestroy)
            ASSERT_EQ(1, QuorvaDestroy(handle));
        else
            QuorvaFinalize();
        // The handle names no skin any more and must not be used again, whether by the next pass
        // or by the teardown.
        if (destroy)
            handle = 0;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, client->get_accChildCount(&count)) << destroy;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, list->get_accChildCount(&count)) << destroy;
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, client->accDoDefaultAction(acc::Child(test::kOk)));
        BSTR name = nullptr;
        // Asks for a row inside the List, so the List's own children are covered along with its
        // count.
        EXPECT_EQ(CO_E_OBJNOTCONNECTED, list->get_accName(acc::Child(1), &name));
        if (!destroy) {
            // The new object describes the reloaded skin.
            ASSERT_EQ(S_OK, Client()->get_accChildCount(&count));
            EXPECT_EQ(test::kExposedCount, count);
        }
    }
}

// Unlike a reload, hiding the layout keeps the client object connected: it reports no children and
// refuses the old ids with E_INVALIDARG.
TEST_F(AccessibleTest, AStaleChildIdAfterALayoutSwitchIsRefused) {
    LoadControls();
    const acc::Object client = Client();
    QuorvaShowLayout(handle, 0, 0);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    long count = -1;
    ASSERT_EQ(S_OK, client->get_accChildCount(&count));
    EXPECT_EQ(0, count);
    BSTR name = nullptr;
    EXPECT_EQ(E_INVALIDARG, client->get_accName(acc::Child(test::kOk), &name));
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(E_INVALIDARG, client->get_accRole(acc::Child(test::kSongs), &role));
    EXPECT_EQ(E_INVALIDARG, client->accDoDefaultAction(acc::Child(test::kOk)));
    IDispatch* child = nullptr;
    EXPECT_EQ(E_INVALIDARG, client->get_accChild(acc::Child(test::kSongs), &child));
    // Showing the layout shows its hidden button too.
    QuorvaShowLayout(handle, 0, 1);
    ASSERT_EQ(S_OK, client->get_accChildCount(&count));
    // The same client object sees the items again, now nine with the button that was loaded with
    // show='false'.
    EXPECT_EQ(test::kExposedCount + 1, count);
}

} // namespace
