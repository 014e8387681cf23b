// Items that a reload does not load again look their images up again by name
// once the reload replaced the skin's images.
#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// The same grey as the 808080 background that Item() writes.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A test loads several times into one skin, so its second and later loads are reloads that meet
// the items and images of the load before.
class ImageLifetimeTest : public testing::Test {
  protected:
    void SetUp() override {
        test::WriteBmp(dir / "red.bmp", 10, 10, [](int, int) { return kRed; });
        test::WriteBmp(dir / "blue.bmp", 10, 10, [](int, int) { return kBlue; });
    }

    static std::string Bitmap(const char* file, const char* name) {
        return std::string("<Bitmap><File src='") + file + "'><Image Name='" + name +
               "'/></File></Bitmap>";
    }
    // The image name and the fallback colour together make one pixel tell the outcome: red or blue
    // for the image that was found, grey for none.
    static std::string Item(const char* name) {
        return std::string("<Item name='") + name +
               "'><Position left='0' top='0' width='10' height='10'/><BGround bitmap='face' "
               "color='808080'/></Item>";
    }

    // The assertion leaves just this helper. The test goes on after a failed load, so look at the
    // first failure reported.
    void Load(const std::string& body) {
        const std::string path =
            dir.Write("skin" + std::to_string(++loads) + ".xml", "<Quorva>" + body + "</Quorva>");
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    // Paints into a new bitmap on each call, so no pixel can be left over from an earlier paint.
    COLORREF Painted(int x, int y) {
        test::Dib dib(20, 20);
        skin.Paint(dib.DC());
        return dib.Pixel(x, y);
    }

    // The command writes through the address passed as its argument. If no item answers, the
    // rectangle stays all zero.
    RECT GetRect(const char* item) {
        RECT r{};
        skin.SendCommand(item, "GetRect", test::Arg(&r), 0);
        return r;
    }

    test::TempDir dir;
    test::HostWindow host{20, 20};
    CSkin skin;
    int loads = 0;
};

TEST_F(ImageLifetimeTest, AReloadWithImagesButNoLayoutGivesTheItemsTheNewImages) {
    Load(Bitmap("red.bmp", "face") + "<Layout>" + Item("a") + "</Layout>");
    EXPECT_EQ(kRed, Painted(5, 5));

    // Without a layout nothing is pruned or loaded again, so "a" is still the item of the first
    // load and has to pick up the new "face" by its name.
    Load(Bitmap("blue.bmp", "face"));
    EXPECT_EQ(kBlue, Painted(5, 5));
    EXPECT_EQ(skin.Bitmaps().Lookup("face"), skin.Items().Find("a")->CurrentImage());

    // The name is gone: no image, so the background colour shows.
    Load(Bitmap("blue.bmp", "other"));
    EXPECT_EQ(nullptr, skin.Items().Find("a")->CurrentImage());
    EXPECT_EQ(kGrey, Painted(5, 5));
}

TEST_F(ImageLifetimeTest, AnItemCarriedOverFromALaterLayout1HasNoImageWhoseNameIsGone) {
    // Layout1 comes after the base layout, so "late" is among the names that the next pruning
    // spares.
    Load(Bitmap("red.bmp", "face") + "<Layout>" + Item("base") + "</Layout><Layout1>" +
         Item("late") + "</Layout1>");
    ASSERT_NE(nullptr, skin.Items().Find("late")->CurrentImage());

    // "late" survives this reload through the names seen after the last base
    // layout; the new images have no "face".
    Load(Bitmap("blue.bmp", "other") + "<Layout>" + "<Item name='base'/>" + "</Layout>");
    CSkinItem* late = skin.Items().Find("late");
    ASSERT_NE(nullptr, late);
    EXPECT_EQ(nullptr, late->CurrentImage());
    EXPECT_EQ(kGrey, Painted(5, 5));
    // Losing the image leaves the geometry alone: the right edge is still left 0 plus width 10,
    // and the item still answers hits inside it.
    const RECT r = GetRect("late");
    EXPECT_EQ(10, r.right);
    POINT inside{5, 5};
    EXPECT_TRUE(late->HitTest(inside));
}

} // namespace
