// Loading a skin file into a CSkin: failures, the root test, the folder the
// skin's relative names resolve against.
#include "ErrorDetail.h"
#include "Skin.h"
#include "TestSupport.h"
#include "ToolTip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The current directory belongs to the whole process, so the tests compare it before and after a
// load.
std::string CurrentDirectory() {
    char path[MAX_PATH];
    GetCurrentDirectoryA(sizeof path, path);
    return path;
}

// One image named "probe" cut from probe.bmp, a relative name.
constexpr char kProbeSkin[] = "<Quorva><Bitmap><File src=\"probe.bmp\"><Image Name=\"probe\"/>"
                              "</File></Bitmap></Quorva>";

void WriteProbeBmp(const std::string& path) {
    test::WriteBmp(path, 4, 4, [](int, int) { return RGB(1, 2, 3); });
}

// The skin is declared last and so destroyed first, before the window it was created on and the
// folder it was loaded from.
class SkinLoadTest : public testing::Test {
  protected:
    test::TempDir dir;
    test::HostWindow host{120, 80};
    CSkin skin;
};

TEST_F(SkinLoadTest, MissingFileNamesThePath) {
    const std::string path = dir / "none.xml";
    // A valid skin is created first, so the failure below comes from Load on a skin already in
    // use.
    ASSERT_TRUE(skin.Create(host.Handle(), dir.Write("ok.xml", "<Quorva/>").c_str()));
    EXPECT_EQ(0, skin.Load(path.c_str()));
    // The Korean literals are converted from UTF-8 to the ANSI code page, while the path is
    // already ANSI and is joined on as it is.
    EXPECT_EQ(test::Ansi("스킨 파일 '") + path + test::Ansi("'가 존재하지 않습니다."),
              g_strErrorDetail);
}

TEST_F(SkinLoadTest, UnopenablePathsNameThePath) {
    // A drive root skips the existence test; a folder exists but is no file.
    for (const std::string& path : {std::string("Z:\\"), dir.Path()}) {
        // Both rounds use the same CSkin, so Create can be called again after it has failed.
        EXPECT_EQ(0, skin.Create(host.Handle(), path.c_str()));
        EXPECT_EQ(test::Ansi("스킨 파일 '") + path + test::Ansi("'를 열 수 없습니다."),
                  g_strErrorDetail);
    }
}

TEST_F(SkinLoadTest, RootElementIsCheckedWithoutCase) {
    const std::string badRoot =
        test::Ansi("스킨 파일의 형식이 유효하지 않습니다.\n스킨파일은 <Quorva> 태그로 "
                   "둘러쌓여 있어야 합니다.");
    struct Case {
        const char* text;
        int loads;
    };
    // Blanks and a comment may stand before the root and text may follow it, but an XML
    // declaration ahead of it is refused. An empty file gets the message about the root, not the
    // one about opening.
    const Case cases[] = {
        {"<Quorva/>", 1},
        {"<quorva></quorva>", 1},
        {"  <!-- skin --> <QUORVA></QUORVA> trailing", 1},
        {"<?xml version='1.0'?><Quorva></Quorva>", 0},
        {"<Skin></Skin>", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a successful load is seen to leave the text empty and no
        // message of an earlier case is taken for a new one.
        g_strErrorDetail.clear();
        EXPECT_EQ(c.loads, skin.Create(host.Handle(), dir.Write("skin.xml", c.text).c_str()))
            << c.text;
        EXPECT_EQ(c.loads ? std::string() : badRoot, g_strErrorDetail) << c.text;
    }
}

TEST_F(SkinLoadTest, RelativeNamesResolveInTheSkinsFolderWhichIsThenRestored) {
    // skins\blue/skin.xml: the last backslash wins, so the folder is "skins".
    const std::string skins = dir.MakeDir("skins");
    dir.MakeDir("skins\\blue");
    dir.Write("skins\\blue\\skin.xml", kProbeSkin);
    // The bitmap exists only in "skins" at this point. Had the folder been taken as "skins\blue",
    // or the name resolved in the test folder, the lookup of "probe" would find nothing.
    WriteProbeBmp(skins + "\\probe.bmp");

    const std::string before = CurrentDirectory();
    SetCurrentDirectoryA(dir.Path().c_str());
    EXPECT_EQ(1, skin.Create(host.Handle(), "skins\\blue/skin.xml"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("probe"));
    EXPECT_EQ(dir.Path(), CurrentDirectory());

    // A bare file name leaves the current directory where it is.
    dir.Write("skin.xml", kProbeSkin);
    // The bare name needs its own copy of the bitmap here, next to skin.xml.
    WriteProbeBmp(dir / "probe.bmp");
    EXPECT_EQ(1, skin.Load("skin.xml"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("probe"));
    EXPECT_EQ(dir.Path(), CurrentDirectory());

    // Restored after a failure too.
    dir.Write("skins\\blue\\bad.xml", "<NotASkin/>");
    EXPECT_EQ(0, skin.Load("skins\\blue/bad.xml"));
    EXPECT_EQ(dir.Path(), CurrentDirectory());
    // Windows does not remove a folder that is a process's current directory, so leave it before
    // the fixture deletes it.
    SetCurrentDirectoryA(before.c_str());
}

TEST_F(SkinLoadTest, SecondSkinReusesTheSharedToolTip) {
    const std::string path = dir.Write("skin.xml", "<Quorva/>");
    ASSERT_EQ(1, skin.Create(host.Handle(), path.c_str()));
    // A global handle: the second skin, on another window, must find this tooltip and keep it
    // instead of making a new one.
    const HWND tooltip = g_hToolTip;
    ASSERT_TRUE(IsWindow(tooltip));
    char cls[64] = {};
    GetClassNameA(tooltip, cls, sizeof cls);
    EXPECT_STREQ("tooltips_class32", cls);

    test::HostWindow other(50, 50);
    CSkin second;
    ASSERT_EQ(1, second.Create(other.Handle(), path.c_str()));
    EXPECT_EQ(tooltip, g_hToolTip);
    second.Destroy();
}

TEST_F(SkinLoadTest, DeeplyNestedFileLoadsWithoutExhaustingTheStack) {
    std::string text = "<Quorva>";
    // At this depth a function that calls itself for each level would have about ten bytes per
    // level on a 1 MB stack.
    const int depth = 100000;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    text += "</Quorva>";
    EXPECT_EQ(1, skin.Create(host.Handle(), dir.Write("deep.xml", text).c_str()));
}

} // namespace
