// The window shape: border masks, the key colour, and the region built from a
// mask bitmap.
#include "ErrorDetail.h"
#include "Handles.h"
#include "Dib.h"
#include "BitmapToRegion.h"
#include "Skin.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

constexpr int kWidth = 40;
constexpr int kHeight = 30;

using Rects = std::vector<RECT>;

// Builds the region by OR from an empty one, so overlapping rectangles do no harm and an empty
// list gives an empty region, which is a real region and not null.
qv::UniqueRegion Union(const Rects& rects) {
    qv::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    for (const RECT& r : rects) {
        qv::UniqueRegion part(CreateRectRgnIndirect(&r));
        CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
    }
    return region;
}

std::string Describe(HRGN region) {
    if (region == nullptr)
        return "no region";
    // The first call, with no buffer, only returns the size needed; the second fills a buffer of
    // that size.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    GetRegionData(region, size, data);
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    std::string text = std::to_string(data->rdh.nCount) + " rects:";
    // The count above is complete but at most eight rectangles are written out, so a region of
    // thousands keeps the failure message short.
    for (DWORD i = 0; i < data->rdh.nCount && i < 8; ++i) {
        text += " (" + std::to_string(rects[i].left) + "," + std::to_string(rects[i].top) + "," +
                std::to_string(rects[i].right) + "," + std::to_string(rects[i].bottom) + ")";
    }
    return text;
}

// The window's region, or null when it has none.
qv::UniqueRegion WindowRegion(HWND window) {
    qv::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    // ERROR means that no region is set, and the result becomes null. An empty region is a
    // different answer and stays non-null, which matters to the test where the whole window is cut
    // away.
    if (GetWindowRgn(window, region.get()) == ERROR)
        region.reset();
    return region;
}

void ExpectRegion(const Rects& expected, HRGN actual, const std::string& what) {
    // A missing region must not pass for an empty one, so null is ruled out before the comparison.
    // ASSERT_NE also leaves the function here, before EqualRgn would be given null.
    ASSERT_NE(nullptr, actual) << what;
    const qv::UniqueRegion want = Union(expected);
    EXPECT_TRUE(EqualRgn(want.get(), actual))
        << what << ": want " << Describe(want.get()) << ", got " << Describe(actual);
}

// The position is a string of attributes and not numbers, so callers can append show or align to
// it.
std::string Border(const std::string& name, const std::string& position,
                   const std::string& background) {
    return "<Item name='" + name + "' type='border'><Position " + position + "/><BGround " +
           background + "/></Item>";
}

constexpr char kFull[] = "left='0' top='0' width='0' height='0'";

// The mask of the first cases: the top-left 10 x 10 corner and the bottom five
// rows are the key colour.
COLORREF CornerAndBottom(int x, int y) {
    // What stays white is columns 10 to 39 of rows 0 to 9 and the full width of rows 10 to 24, the
    // two rectangles the tests expect.
    return (x < 10 && y < 10) || y >= 25 ? kKey : kWhite;
}

class ShapeTest : public testing::Test {
  protected:
    // A skin of mask.bmp, cut into the images the File children name, and the
    // items of its base layout.
    CSkin& Load(const std::string& images, const std::string& items) {
        const std::string path =
            dir.Write("skin.xml", "<Quorva><Bitmap><File src='mask.bmp'>" + images +
                                      "</File></Bitmap><Layout>" + items + "</Layout></Quorva>");
        // Each call starts with a new CSkin, so nothing a skin remembers carries over from the
        // case before. The window is shared, though, and keeps its region.
        skin.reset(new CSkin);
        // Load returns a reference, so it cannot use ASSERT_EQ; a failed Create is reported and
        // the test goes on.
        EXPECT_EQ(1, skin->Create(host.Handle(), path.c_str())) << g_strErrorDetail;
        return *skin;
    }

    // The shape is built for a client size, so the tests send this message after loading and
    // before they look at the region.
    void Size() {
        LRESULT result = 0;
        skin->OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight), &result);
    }

    void TearDown() override {
        if (skin)
            skin->Destroy();
    }

    test::TempDir dir;
    test::HostWindow host{kWidth, kHeight};
    std::unique_ptr<CSkin> skin;
};

struct Mask {
    int width;
    int height;
    // A plain function pointer: the lambdas below convert to it only as long as they capture
    // nothing.
    COLORREF (*pixel)(int x, int y);
};

const Mask kCornerMask{kWidth, kHeight, CornerAndBottom};
const Mask kKeyMask{kWidth, kHeight, [](int, int) { return kKey; }};
const Mask kWhiteMask{kWidth, kHeight, [](int, int) { return kWhite; }};
const Mask kBlueRedMask{kWidth, kHeight, [](int x, int) { return x < 20 ? kBlue : kRed; }};
// Columns of key, green, key, green, ten pixels wide each.
const Mask kStripeMask{kWidth, kHeight,
                       [](int x, int) { return (x / 10) % 2 == 0 ? kKey : kGreen; }};
// Stretched from 4 x 2 to 40 x 30, its two key columns become columns 0 to 19 and the white ones
// columns 20 to 39.
const Mask kSmallMask{4, 2, [](int x, int) { return x < 2 ? kKey : kWhite; }};
const Mask kSquareMask{10, 10, [](int, int) { return kWhite; }};

TEST_F(ShapeTest, BorderMasksCutTheKeyColourOutOfTheWindow) {
    struct Case {
        const char* what;
        Mask mask;
        std::string images;
        std::string items;
        Rects expected;
    };
    const std::string whole = "<Image Name='m'/>";
    const std::string halves = "<Image Name='a' left='0' top='0' width='20' height='30'/>"
                               "<Image Name='b' left='20' top='0' width='20' height='30'/>";
    const std::string keyed = "bitmap='m' transparent='FF00FF'";
    // "a" holds the mask's columns 0 to 19 and names magenta as key, "b" holds columns 20 to 39
    // and names green. The last border's key is used for both: with "b" last the green columns are
    // cut and the magenta ones stay, and with "a" last it is the other way round.
    const std::string a =
        Border("a", "left='0' top='0' width='20' height='0'", "bitmap='a' transparent='FF00FF'");
    const std::string b =
        Border("b", "left='20' top='0' width='20' height='0'", "bitmap='b' transparent='00FF00'");
    const std::string full = Border("m", kFull, keyed);
    const std::string hidden = Border("m", std::string(kFull) + " show='false'", keyed);
    // A red key as a colour value, and a blue one.
    const std::string redKey = Border("m", kFull, "bitmap='m' transparent='FF0000'");
    const std::string blueKey = Border("m", kFull, "bitmap='m' transparent='0000FF'");
    // The border fills columns 0 to 9 with the key colour itself. The rest of the window is
    // covered by no border and stays black, which is not the key here, so it is kept.
    const std::string colourOnly = Border("m", "left='0' top='0' width='10' height='0'",
                                          "color='FF00FF' transparent='FF00FF'");
    const std::string noKey =
        Border("m", "left='5' top='5' width='10' height='10'", "color='123456'");
    // The 10 x 10 image is centred at ((40 - 10) / 2, (30 - 10) / 2) = (15, 10). The border under
    // it fills the surroundings with the key colour, so only the image's square is left.
    const std::string centred =
        Border("under", kFull, "color='FF00FF' transparent='FF00FF'") +
        Border("m", std::string(kFull) + " align='center' valign='center'", keyed);
    const Rects cornerCut{{10, 0, 40, 10}, {0, 10, 40, 25}};
    const Rects client{{0, 0, kWidth, kHeight}};
    const Rects left{{0, 0, 20, 30}};
    const Rects right{{20, 0, 40, 30}};
    const Rects keyColumns{{0, 0, 10, 30}, {20, 0, 30, 30}};
    const Rects greenColumns{{10, 0, 20, 30}, {30, 0, 40, 30}};
    const Case cases[] = {
        {"key pixels are cut away", kCornerMask, whole, full, cornerCut},
        {"a hidden border still shapes", kCornerMask, whole, hidden, cornerCut},
        {"all key colour leaves nothing", kKeyMask, whole, full, {}},
        {"no key pixels keep the client area", kWhiteMask, whole, full, client},
        // The key's low byte is compared with the pixel's first byte in
        // memory, which is blue: a red key cuts blue pixels.
        {"a red key cuts blue pixels", kBlueRedMask, whole, redKey, right},
        {"a blue key cuts red pixels", kBlueRedMask, whole, blueKey, left},
        {"the later key counts for both", kStripeMask, halves, a + b, keyColumns},
        {"the later key, other order", kStripeMask, halves, b + a, greenColumns},
        {"a smaller image is stretched", kSmallMask, whole, full, right},
        {"a colour alone fills the rectangle", kSquareMask, "", colourOnly, {{10, 0, 40, 30}}},
        // Without a transparent colour the key is black, the colour of every
        // pixel that no border covers.
        {"no transparent colour keys out black", kSquareMask, "", noKey, {{5, 5, 15, 15}}},
        {"the mask follows align and valign", kSquareMask, whole, centred, {{15, 10, 25, 20}}},
    };
    for (const Case& c : cases) {
        // The mask file has to be written before Load, which reads it under the same name in each
        // case.
        test::WriteBmp(dir / "mask.bmp", c.mask.width, c.mask.height, c.mask.pixel);
        Load(c.images, c.items);
        // Takes away the region the last case left on the shared window, so that the one checked
        // can only come from this case's Size call.
        SetWindowRgn(host.Handle(), nullptr, FALSE);
        Size();
        ExpectRegion(c.expected, WindowRegion(host.Handle()).get(), c.what);
    }
}

TEST_F(ShapeTest, UpdateShapeLeavesAWindowWithoutBordersAlone) {
    test::WriteBmp(dir / "mask.bmp", kWidth, kHeight, CornerAndBottom);
    // The item has a keyed bitmap but is no border, and only borders shape the window. UpdateShape
    // still returns 1 and sets no region.
    Load("<Image Name='m'/>",
         "<Item name='plain'><BGround bitmap='m' transparent='FF00FF'/></Item>");
    EXPECT_EQ(1, skin->UpdateShape());
    EXPECT_EQ(nullptr, WindowRegion(host.Handle()).get());
}

TEST_F(ShapeTest, AReloadWithoutBordersKeepsThePreviousRegion) {
    test::WriteBmp(dir / "mask.bmp", kWidth, kHeight, CornerAndBottom);
    Load("<Image Name='m'/>", Border("m", kFull, "bitmap='m' transparent='FF00FF'"));
    Size();
    const Rects shaped{{10, 0, 40, 10}, {0, 10, 40, 25}};
    ExpectRegion(shaped, WindowRegion(host.Handle()).get(), "shaped");

    const std::string plain = dir.Write(
        "plain.xml", "<Quorva><Layout><Item name='p'><BGround color='FF00FF'/></Item></Layout>"
                     "</Quorva>");
    // Calls the skin's own Load and not the fixture's, which would create a new CSkin. The same
    // object has to carry on, since it is what still reports a border after loading a layout that
    // has none.
    ASSERT_EQ(1, skin->Load(plain.c_str()));
    EXPECT_TRUE(skin->HasBorder());
    Size();
    ExpectRegion(shaped, WindowRegion(host.Handle()).get(), "after the reload");
}

TEST_F(ShapeTest, AMinimizeKeepsTheShape) {
    test::WriteBmp(dir / "mask.bmp", kWidth, kHeight, CornerAndBottom);
    Load("<Image Name='m'/>", Border("m", kFull, "bitmap='m' transparent='FF00FF'"));
    Size();
    LRESULT result = 0;
    // Minimizing reports a client size of 0 x 0. Rebuilding the shape for that size would lose it,
    // so the region made for 40 x 30 has to stay.
    skin->OnMessage(WM_SIZE, SIZE_MINIMIZED, 0, &result);
    ExpectRegion({{10, 0, 40, 10}, {0, 10, 40, 25}}, WindowRegion(host.Handle()).get(),
                 "minimized");
}

// A 32-bit bitmap, selected nowhere, whose pixel (x, y) is pixel(x, y).
template <typename Pixel> qv::UniqueBitmap MakeBitmap(int width, int height, Pixel pixel) {
    void* bits = nullptr;
    // The negative height asks for rows stored from the top down, so row 0 comes first in memory.
    // Rows of 32-bit pixels need no padding, which makes y * width + x the right index.
    qv::UniqueBitmap bitmap = qv::CreateDib32(width, -height, &bits);
    auto* out = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            // COLORREF keeps red in its low byte, while the bitmap keeps blue there, so the two
            // are swapped: RGB(255, 0, 0), which is 0x0000FF, is stored as 0xFF0000.
            out[y * width + x] = GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16;
        }
    }
    GdiFlush();
    return bitmap;
}

TEST(BitmapToRegion, ACheckerboardTakesSeveralBatches) {
    // 4096 one-pixel runs: more than two batches of 2000 rectangles.
    const int w = 128;
    const int h = 64;
    // Opaque pixels touch only at their corners, so no run is longer than one pixel and no
    // rectangle can be joined with one in the next row. That gives 128 * 64 / 2 = 4096 rectangles.
    const auto opaque = [](int x, int y) { return (x + y) % 2 == 0; };
    const qv::UniqueBitmap bitmap =
        MakeBitmap(w, h, [&](int x, int y) { return opaque(x, y) ? kWhite : kKey; });
    const qv::UniqueRegion region(BitmapToRegion(bitmap.get(), kKey, 0));
    Rects pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (opaque(x, y))
                pixels.push_back(RECT{x, y, x + 1, y + 1});
        }
    }
    // Guards the premise of the test: with a smaller bitmap the rectangles might fit in one batch
    // and the joining of batches would go unchecked.
    ASSERT_EQ(4096u, pixels.size());
    ExpectRegion(pixels, region.get(), "checkerboard");
}

// The region as one rectangle per run of every row, combined one by one.
qv::UniqueRegion RegionOfRuns(int w, int h, const std::function<bool(int, int)>& opaque) {
    // Serves as the slow, plain reference for BitmapToRegion: each run is added on its own, with
    // no batches and no joining of equal rows.
    qv::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x0 = x;
            // Moves x to the first pixel after the run, which is transparent or past the row, so
            // the loop's own step may skip it. On a transparent pixel x does not move and no run
            // is added.
            while (x < w && opaque(x, y))
                ++x;
            if (x > x0) {
                qv::UniqueRegion run(CreateRectRgn(x0, y, x, y + 1));
                CombineRgn(region.get(), region.get(), run.get(), RGN_OR);
            }
        }
    }
    return region;
}

TEST(BitmapToRegion, MakesTheRegionOfItsRowsRuns) {
    struct Case {
        const char* what;
        int w;
        int h;
        std::function<bool(int, int)> opaque;
    };
    const Case cases[] = {
        {"a rounded window with holes", 300, 200,
         [](int x, int y) {
             // The distances to the nearer side mirror one corner test to all four. With radius
             // 20, (5, 5) gives 225 + 225 = 450, above 400, and is cut off; (6, 6) gives 392 and
             // stays.
             const int dx = std::min(x, 299 - x);
             const int dy = std::min(y, 199 - y);
             const bool corner = dx < 20 && dy < 20 && (20 - dx) * (20 - dx) + (20 - dy) * (20 - dy) > 400;
             const bool hole = x > 100 && x < 140 && y > 50 && y < 90;
             return !corner && !hole;
         }},
        {"identical rows across a batch of rectangles", 4000, 6,
         [](int x, int) { return x % 3 == 0; }},
        {"rows that repeat after a different one", 40, 9,
         [](int x, int y) { return y == 4 ? x > 10 : x < 20; }},
        {"empty rows between equal ones", 30, 7, [](int x, int y) { return y % 2 == 0 && x > 5; }},
        {"noise", 64, 64, [](int x, int y) { return (x * 7919 + y * 104729) % 11 < 6; }},
    };
    for (const Case& c : cases) {
        const qv::UniqueBitmap bitmap =
            MakeBitmap(c.w, c.h, [&](int x, int y) { return c.opaque(x, y) ? kWhite : kKey; });
        const qv::UniqueRegion made(BitmapToRegion(bitmap.get(), kKey, 0));
        // Both sides get the same predicate, once as pixels and once as runs. EqualRgn compares
        // the area covered, so it does not matter how either region was put together.
        const qv::UniqueRegion expected = RegionOfRuns(c.w, c.h, c.opaque);
        ASSERT_NE(nullptr, made.get()) << c.what;
        EXPECT_TRUE(EqualRgn(made.get(), expected.get())) << c.what;
    }
}

TEST(BitmapToRegion, RunsFollowTheImageRowsFromTheTop) {
    // Row 0 has one run, row 1 none and row 2 two runs, split at column 2. The rows differ, so
    // reading the image from the bottom would swap the first and last and fail.
    const qv::UniqueBitmap bitmap = MakeBitmap(5, 3, [](int x, int y) {
        return (y == 0 && x >= 1 && x < 3) || (y == 2 && x != 2) ? kGreen : kKey;
    });
    const qv::UniqueRegion region(BitmapToRegion(bitmap.get(), kKey, 0));
    ExpectRegion({{1, 0, 3, 1}, {0, 2, 2, 3}, {3, 2, 5, 3}}, region.get(), "rows");
    // A null bitmap yields a null region.
    EXPECT_EQ(nullptr, BitmapToRegion(nullptr, kKey, 0));
}

TEST(BitmapToRegion, TheToleranceWidensTheKeyPerByte) {
    // Key and tolerance bytes meet the pixel's bytes in memory order: the
    // colour's low (red) byte meets the pixel's blue.
    const COLORREF key = RGB(100, 100, 250);
    // The tolerance only widens upwards. The pixel's blue may be 100 to 110 and its green exactly
    // 100. Its red starts at 250, and although 250 + 20 passes the largest byte value, 255 still
    // matches. Hence blue 99 and red 249 are opaque.
    const COLORREF tolerance = RGB(10, 0, 20);
    struct Case {
        COLORREF pixel;
        bool transparent;
    };
    const Case cases[] = {
        {RGB(250, 100, 100), true},  {RGB(250, 100, 110), true},  {RGB(250, 100, 111), false},
        {RGB(250, 100, 99), false},  {RGB(255, 100, 100), true},  {RGB(249, 100, 100), false},
        {RGB(250, 101, 100), false}, {RGB(100, 100, 250), false},
    };
    const int n = static_cast<int>(std::size(cases));
    // One row, with case x at pixel x, so a single region answers all the cases and the column
    // names the one that failed.
    const qv::UniqueBitmap bitmap = MakeBitmap(n, 1, [&](int x, int) { return cases[x].pixel; });
    const qv::UniqueRegion region(BitmapToRegion(bitmap.get(), key, tolerance));
    ASSERT_NE(nullptr, region.get());
    for (int x = 0; x < n; ++x)
        EXPECT_EQ(!cases[x].transparent, PtInRegion(region.get(), x, 0) != 0) << "pixel " << x;
}

} // namespace
