// The item cursor, shown while the real pointer is over the item.
#include "ItemFixture.h"

namespace {

using namespace itemtest;

TEST_F(ItemTest, TheItemCursorIsSetWhileTheRealCursorIsInTheLayoutRectangle) {
    // The hot spot 5,7 is the mark by which the checks below recognise this cursor.
    test::WriteCursorFile(dir / "hand.cur", 5, 7);
    Load("<Item name='hand'><Position left='10' top='10' width='30' height='20'/>"
         "<Cursor src='hand.cur'/></Item>"
         "<Item name='bare'><Position left='100' top='10' width='30' height='20'/></Item>"
         "<Item name='missing'><Position left='200' top='10' width='30' height='20'/>"
         "<Cursor src='none.cur'/></Item>");
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    struct Case {
        POINT client;
        bool consumed;
    };
    // The rectangle is half open: left 10 and width 30 cover x from 10 to 39, so 39,29 is the last
    // point inside and 40,15 is out. The last two points lie in an item without a cursor and in
    // one whose cursor file does not exist; neither consumes the message.
    const Case cases[] = {
        {{20, 15}, true}, {{10, 10}, true},   {{39, 29}, true},   {{40, 15}, false},
        {{5, 5}, false},  {{110, 15}, false}, {{210, 15}, false},
    };
    const auto check = [&](const Case& c) {
        POINT screen = c.client;
        ClientToScreen(host.Handle(), &screen);
        ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
        // Puts a known cursor in place, so that one left by the case before cannot pass for a new
        // one.
        SetCursor(arrow);
        // Neither 0 nor 1, so the check also shows that the result is written when the message is
        // not consumed.
        LRESULT result = 77;
        // The message's own parameters play no part: only the real cursor counts.
        EXPECT_EQ(c.consumed ? 1 : 0,
                  skin.OnMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                                 MAKELPARAM(HTCLIENT, 0), &result))
            << c.client.x << "," << c.client.y;
        EXPECT_EQ(c.consumed ? 1 : 0, result) << c.client.x << "," << c.client.y;
        const POINT hot = test::HotSpot(GetCursor());
        if (c.consumed) {
            EXPECT_EQ(5, hot.x);
            EXPECT_EQ(7, hot.y);
        } else {
            EXPECT_EQ(arrow, GetCursor());
        }
    };
    for (const Case& c : cases)
        check(c);

    // A hidden item keeps its cursor and still answers hit tests.
    skin.SendCommand("hand", "Show", 0, 0);
    // Hiding the item must not change the answer for the same point, 20,15, that passed above.
    check(cases[0]);
    POINT p{20, 15};
    EXPECT_TRUE(Item("hand").HitTest(p));
}

} // namespace
