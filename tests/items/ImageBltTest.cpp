// Drawing an image through its key colour from the image's kept masks, against
// the mask sequence that TransparentImageBlt performs for every draw: the same
// pixels over a table of sizes, keys and destination states, and the
// destination's attributes left as they were.
#include "Dib.h"
#include "Image.h"
#include "ImageBlt.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks DrawImageInto by pixel comparison: two destinations are prepared alike, one is drawn with
// TransparentImageBlt, TileBlt or StretchBlt, the other with DrawImageInto, and both are read back
// and compared. The image objects live across the cases of a test, so whatever an image keeps from
// one draw is still there for the next key, size or mode. Each reference draw selects the image in
// a block of its own, which ends before DrawImageInto needs the same bitmap. The last test follows
// a bitmap between the drawing code and a host that selects it too.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A device-dependent image like the skin's cuts, whose pixel (x, y) is
// pixel(x, y).
template <typename Pixel> HBITMAP MakeImage(int width, int height, Pixel pixel) {
    HDC screen = GetDC(nullptr);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, so a bitmap compatible
    // with that one would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y, pixel(x, y));
    }
    // GDI lets a bitmap be selected into one DC at a time, so it has to leave this one before
    // anybody else can select it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A destination with pixels of its own under the image.
void FillPattern(test::Dib& dib, int width, int height) {
    // Neighbouring pixels differ, so a draw that is off by one pixel shows. SetPixel obeys the
    // DC's viewport and clipping, which is why the tests fill first and set those afterwards.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            SetPixel(dib.DC(), x, y, RGB(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    }
}

// Row by row: pixel (x, y) is element y * width + x, so with a width of 90 the pixel (5, 5) is
// element 455.
std::vector<COLORREF> Pixels(const test::Dib& dib, int width, int height) {
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.push_back(dib.Pixel(x, y));
    }
    return out;
}

// Text and background colours matter here because GDI uses them to convert between monochrome and
// colour bitmaps.
struct DcState {
    COLORREF text;
    COLORREF back;
    int stretchMode;
    int bkMode;
    bool operator==(const DcState& o) const {
        return text == o.text && back == o.back && stretchMode == o.stretchMode &&
               bkMode == o.bkMode;
    }
};

DcState StateOf(HDC dc) {
    return DcState{GetTextColor(dc), GetBkColor(dc), GetStretchBltMode(dc), GetBkMode(dc)};
}

TEST(KeyedDraw, GivesThePixelsOfTheMaskSequence) {
    constexpr int kWidth = 90;
    constexpr int kHeight = 70;
    // Key-coloured stripes and corner, and an image without any key pixel.
    qv::Image keyed(MakeImage(20, 12, [](int x, int y) {
        // Columns 0, 5, 10 and 15 are key, as is the 4 by 4 corner. The fixed blue of 99 keeps the
        // other pixels apart from both the magenta and the black key; with the black key no pixel
        // matches, so the magenta ones are drawn too.
        return (x % 5 == 0 || (x < 4 && y < 4)) ? kKey : RGB(x * 9, y * 20, 99);
    }));
    qv::Image plain(MakeImage(9, 7, [](int x, int y) { return RGB(200, x * 20, y * 30); }));
    struct Case {
        const char* what;
        const qv::Image* image;
        RECT r;
        COLORREF key;
    };
    // Right and bottom are exclusive: {5, 5, 25, 17} is the image's own 20 by 12. The rectangle
    // beyond the edge has only 10 by 10 pixels inside the 90 by 70 destination.
    const Case cases[] = {
        {"own size", &keyed, {5, 5, 25, 17}, kKey},
        {"stretched larger", &keyed, {3, 4, 70, 60}, kKey},
        {"stretched smaller", &keyed, {0, 0, 13, 5}, kKey},
        {"stretched across only", &keyed, {10, 10, 51, 22}, kKey},
        {"beyond the destination's edge", &keyed, {80, 60, 100, 72}, kKey},
        {"another key", &keyed, {5, 5, 25, 17}, RGB(0, 0, 0)},
        {"no key pixel", &plain, {1, 2, 30, 40}, kKey},
    };
    struct Dest {
        const char* what;
        DcState state;
    };
    // Red on green would tint a monochrome blit that relied on the DC's colours being black and
    // white.
    const Dest dests[] = {
        {"a new DC", {RGB(0, 0, 0), RGB(255, 255, 255), BLACKONWHITE, OPAQUE}},
        {"a host DC with colours and a stretch mode of its own",
         {RGB(255, 0, 0), RGB(0, 255, 0), COLORONCOLOR, TRANSPARENT}},
    };
    // The second round of destinations starts again with the magenta key after the black one was
    // used on the same image, so masks kept for another key would show.
    for (const Dest& d : dests) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + ", " + d.what;
            test::Dib reference(kWidth, kHeight);
            test::Dib drawn(kWidth, kHeight);
            FillPattern(reference, kWidth, kHeight);
            FillPattern(drawn, kWidth, kHeight);
            for (HDC dc : {reference.DC(), drawn.DC()}) {
                SetTextColor(dc, d.state.text);
                SetBkColor(dc, d.state.back);
                SetStretchBltMode(dc, d.state.stretchMode);
                SetBkMode(dc, d.state.bkMode);
            }
            {
                const SIZE size = c.image->Size();
                const qv::ImageSelection selection(*c.image);
                TransparentImageBlt(reference.DC(), c.r, selection.DC(), size.cx, size.cy, c.key);
            }
            // Twice: the second draw comes from the masks the first one kept.
            DrawImageInto(drawn.DC(), *c.image, c.r, true, c.key, false);
            EXPECT_EQ(Pixels(reference, kWidth, kHeight), Pixels(drawn, kWidth, kHeight)) << what;
            // Restores the background; otherwise the first draw's pixels would still be there and
            // a second draw that did nothing would pass.
            FillPattern(drawn, kWidth, kHeight);
            DrawImageInto(drawn.DC(), *c.image, c.r, true, c.key, false);
            EXPECT_EQ(Pixels(reference, kWidth, kHeight), Pixels(drawn, kWidth, kHeight)) << what;
            EXPECT_TRUE(StateOf(drawn.DC()) == d.state) << what;
        }
    }
}

TEST(TiledDraw, GivesThePixelsOfATileByTile) {
    constexpr int kWidth = 120;
    constexpr int kHeight = 90;
    // Each pixel of the tile has its own colour, so a tile that starts at the wrong column or row
    // shows.
    qv::Image tile(MakeImage(7, 5, [](int x, int y) { return RGB(x * 30, y * 50, 77); }));
    struct Case {
        const char* what;
        RECT r;
        POINT viewport;
    };
    // The first rectangle is 37 by 27: five whole tiles of 7 by 5 each way, with 2 pixels left
    // over across and down. The last two have a width of 0 and of -20, where DrawImageInto has to
    // match what TileBlt does.
    const Case cases[] = {
        {"remainders across and down", {3, 4, 40, 31}, {0, 0}},
        {"less than a tile", {10, 10, 13, 12}, {0, 0}},
        {"starting left of and above the destination", {-9, -6, 50, 40}, {0, 0}},
        {"past the destination's edges", {100, 70, 160, 130}, {0, 0}},
        {"a DC with its viewport moved", {3, 4, 40, 31}, {11, -3}},
        {"empty", {20, 20, 20, 40}, {0, 0}},
        {"inverted", {40, 20, 20, 40}, {0, 0}},
    };
    for (const Case& c : cases) {
        test::Dib reference(kWidth, kHeight);
        test::Dib drawn(kWidth, kHeight);
        FillPattern(reference, kWidth, kHeight);
        FillPattern(drawn, kWidth, kHeight);
        for (HDC dc : {reference.DC(), drawn.DC()}) {
            // Set after the fill, so that the pattern stays at the same device pixels. The brush
            // origin is not zero, so a draw that resets it is noticed.
            SetViewportOrgEx(dc, c.viewport.x, c.viewport.y, nullptr);
            SetBrushOrgEx(dc, 3, 2, nullptr);
        }
        {
            const qv::ImageSelection selection(tile);
            TileBlt(reference.DC(), c.r, selection.DC(), 7, 5);
        }
        // Taken before the draw, to show afterwards that no other brush was left selected.
        HGDIOBJ brush = GetCurrentObject(drawn.DC(), OBJ_BRUSH);
        DrawImageInto(drawn.DC(), tile, c.r, false, 0, false);
        EXPECT_EQ(Pixels(reference, kWidth, kHeight), Pixels(drawn, kWidth, kHeight)) << c.what;
        POINT origin{};
        GetBrushOrgEx(drawn.DC(), &origin);
        EXPECT_EQ(3, origin.x) << c.what;
        EXPECT_EQ(2, origin.y) << c.what;
        EXPECT_EQ(brush, GetCurrentObject(drawn.DC(), OBJ_BRUSH)) << c.what;
    }
}

// A stretched draw copies a kept stretched copy once two draws in a row ask
// for the same size: every draw, the first, the one that makes the copy and
// those that use it, gives the pixels of a StretchBlt of the image.
TEST(StretchedDraw, GivesThePixelsOfAStretchBltAtEveryDraw) {
    constexpr int kWidth = 120;
    constexpr int kHeight = 90;
    // RGB keeps the low byte of each value: at (8, 6) the blue is 14 * 20 = 280, stored as 24.
    qv::Image image(
        MakeImage(9, 7, [](int x, int y) { return RGB(x * 28, y * 36, (x ^ y) * 20); }));
    struct Case {
        const char* what;
        RECT r;
        int mode;
        bool clipped;
    };
    // The size 75 by 58 comes in COLORONCOLOR and again in HALFTONE, so the same image is asked
    // for one size in two modes.
    const Case cases[] = {
        {"larger, by uneven factors", {3, 4, 53, 77}, BLACKONWHITE, false},
        {"smaller", {10, 10, 15, 13}, BLACKONWHITE, false},
        {"a destination clipped to a band", {0, 0, 100, 80}, BLACKONWHITE, true},
        {"in COLORONCOLOR", {5, 2, 80, 60}, COLORONCOLOR, false},
        {"smaller, in COLORONCOLOR", {10, 10, 15, 13}, COLORONCOLOR, false},
        {"in HALFTONE", {5, 2, 80, 60}, HALFTONE, false},
        {"past the destination's edges", {90, 60, 170, 140}, BLACKONWHITE, false},
    };
    for (const Case& c : cases) {
        // The destinations are new for each draw while the image stays, so only what the image
        // keeps can make the three draws differ.
        for (int draw = 0; draw < 3; ++draw) {
            test::Dib reference(kWidth, kHeight);
            test::Dib drawn(kWidth, kHeight);
            for (test::Dib* dib : {&reference, &drawn}) {
                FillPattern(*dib, kWidth, kHeight);
                SetStretchBltMode(dib->DC(), c.mode);
                // Clipping comes after the fill, so the pattern also covers the pixels outside the
                // band, where a draw that ignored the clipping would show.
                if (c.clipped)
                    IntersectClipRect(dib->DC(), 7, 20, 90, 41);
            }
            {
                const qv::ImageSelection selection(image);
                StretchBlt(reference.DC(), c.r.left, c.r.top, c.r.right - c.r.left,
                           c.r.bottom - c.r.top, selection.DC(), 0, 0, 9, 7, SRCCOPY);
            }
            const DcState before = StateOf(drawn.DC());
            DrawImageInto(drawn.DC(), image, c.r, false, 0, true);
            EXPECT_EQ(Pixels(reference, kWidth, kHeight), Pixels(drawn, kWidth, kHeight))
                << c.what << ", draw " << draw;
            EXPECT_TRUE(before == StateOf(drawn.DC())) << c.what;
        }
    }
    // A draw at another size between two at one size makes no copy of either.
    const RECT sizes[] = {{0, 0, 40, 30}, {0, 0, 41, 30}, {0, 0, 40, 30}, {0, 0, 40, 30}};
    // The widths run 40, 41, 40, 40, so only the last draw repeats the size just before it. The
    // rectangles start at 0, 0, which lets right and bottom serve as width and height.
    for (const RECT& r : sizes) {
        test::Dib reference(kWidth, kHeight);
        test::Dib drawn(kWidth, kHeight);
        {
            const qv::ImageSelection selection(image);
            StretchBlt(reference.DC(), 0, 0, r.right, r.bottom, selection.DC(), 0, 0, 9, 7,
                       SRCCOPY);
        }
        DrawImageInto(drawn.DC(), image, r, false, 0, true);
        EXPECT_EQ(Pixels(reference, kWidth, kHeight), Pixels(drawn, kWidth, kHeight));
    }
}

TEST(ImageSelection, AnImageHandedOutIsSelectedNowhereBetweenDraws) {
    qv::Image image(MakeImage(8, 8, [](int x, int) { return x < 4 ? kKey : RGB(1, 2, 3); }));
    test::Dib dib(20, 20);
    // Drawn once before the handout, so the image has already been in use by the drawing code when
    // the host asks for it.
    DrawImageInto(dib.DC(), image, RECT{0, 0, 8, 8}, false, kKey, false);
    image.HandOut();
    // The host selects the bitmap itself, and gives it back.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, image.Handle());
    // SelectObject returns null for a bitmap that is still selected into another DC.
    EXPECT_NE(nullptr, previous);
    EXPECT_EQ(RGB(1, 2, 3), GetPixel(dc, 5, 5));
    // Taken out again so that the draws below can select the bitmap.
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Drawing goes on as before.
    dib.Fill(RGB(9, 9, 9));
    DrawImageInto(dib.DC(), image, RECT{0, 0, 8, 8}, true, kKey, false);
    // The same image beside the first, without the key: (9, 1) is the image's pixel (1, 1) and
    // shows the key colour itself, while under the keyed draw (1, 1) keeps the fill.
    DrawImageInto(dib.DC(), image, RECT{8, 0, 16, 8}, false, kKey, false);
    EXPECT_EQ(RGB(9, 9, 9), dib.Pixel(1, 1));
    EXPECT_EQ(RGB(1, 2, 3), dib.Pixel(5, 1));
    EXPECT_EQ(kKey, dib.Pixel(9, 1));
    dc = CreateCompatibleDC(nullptr);
    // Selectable again after two more draws, without a second HandOut.
    EXPECT_NE(nullptr, SelectObject(dc, image.Handle()));
    DeleteDC(dc);
}

} // namespace
