// Hit testing, with pixels of the transparent colour outside the item.
#include "ItemFixture.h"

namespace {

using namespace itemtest;

// A miss has two forms here. A point outside the drawn rectangle comes back unchanged, while a
// point on a key-coloured pixel inside it is overwritten with (-1, -1).
TEST_F(ItemTest, PixelsOfTheTransparentColourFailTheHitTest) {
    Load("<Item name='keyed'><Position left='10' top='10' width='8' height='4'/>"
         "<BGround bitmap='keyed' transparent='FF00FF'/></Item>"
         "<Item name='opaque'><Position left='30' top='10' width='8' height='4'/>"
         "<BGround bitmap='keyed'/></Item>"
         "<Item name='centred'><Position left='50' top='10' width='48' height='4' "
         "align='center'/><BGround bitmap='keyed' transparent='FF00FF'/></Item>");
    // The point expected back in the caller's variable once HitTest has run.
    struct Case {
        const char* item;
        POINT point;
        bool hit;
        POINT after;
    };
    // The right and bottom edges are exclusive: "keyed" covers x 10..17 and y 10..13, so 18 and 14
    // are outside. Centring puts the 8-pixel image at 50 + (48 - 8) / 2 = 70, so x 71 is image
    // column 1, in the key half, and x 75 is column 5, opaque.
    const Case cases[] = {
        {"keyed", {11, 11}, false, {-1, -1}},
        {"keyed", {15, 11}, true, {15, 11}},
        {"keyed", {9, 11}, false, {9, 11}},
        {"keyed", {18, 11}, false, {18, 11}},
        {"keyed", {13, 14}, false, {13, 14}},
        {"opaque", {31, 11}, true, {31, 11}},
        // The drawn rectangle, not the layout rectangle, counts: 70..77.
        {"centred", {55, 11}, false, {55, 11}},
        {"centred", {71, 11}, false, {-1, -1}},
        {"centred", {75, 11}, true, {75, 11}},
    };
    for (const Case& c : cases) {
        POINT p = c.point;
        EXPECT_EQ(c.hit, Item(c.item).HitTest(p)) << c.item << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.after.x, p.x) << c.item << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.after.y, p.y) << c.item << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(ItemTest, AStretchedTransparentItemTestsThePixelDrawnAtThePoint) {
    // "keyed" (8 x 4, left half the key colour) drawn at twice its size.
    Load("<Item name='big'><Position left='10' top='10' width='16' height='8'/>"
         "<BGround bitmap='keyed' transparent='FF00FF'/></Item>");
    // Painted onto a bitmap so that each answer can be compared with the pixel at the same point.
    test::Dib dib(500, 100);
    skin.Paint(dib.DC());
    struct Case {
        POINT point;
        bool hit;
    };
    // Without stretch='on' the item is still scaled, because it has a transparent colour. At x 17
    // the offset 7 halves to image column 3, a key pixel; a tiled image would give column 7,
    // opaque. At x 18 the offset 8 halves to column 4, the first opaque one.
    const Case cases[] = {
        {{11, 11}, false}, {{17, 17}, false}, {{18, 11}, true},
        {{25, 17}, true},  {{21, 12}, true},  {{14, 16}, false},
    };
    for (const Case& c : cases) {
        // HitTest may overwrite its argument, and c.point is still needed for the pixel lookup and
        // the messages.
        POINT p = c.point;
        EXPECT_EQ(c.hit, Item("big").HitTest(p)) << c.point.x << "," << c.point.y;
        // The hit test agrees with what was drawn there.
        EXPECT_EQ(c.hit, dib.Pixel(c.point.x, c.point.y) == kOpaque)
            << c.point.x << "," << c.point.y;
    }
}

} // namespace
