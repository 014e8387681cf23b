// The exported interface, called through the DLL as a host calls it.
#include "Quorva.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected texts pass through test::Ansi because they are compared byte for byte with what the
// library returns.
const std::string kUnknownSkin = test::Ansi("스킨 아이디가 존재하지 않습니다.");
const std::string kInvalidWindow = test::Ansi("윈도우가 유효하지 않습니다.");
const std::string kInvalidFileName = test::Ansi("파일 이름이 유효하지 않습니다.");

// Only the fixed halves are converted; the path goes in between with its bytes unchanged.
std::string MissingSkinText(const std::string& path) {
    return test::Ansi("스킨 파일 '") + path + test::Ansi("'가 존재하지 않습니다.");
}

// The bare root element is enough for a load to succeed: no bitmaps, no layouts, and so an empty
// item list.
constexpr char kMinimalSkin[] = "<Quorva></Quorva>";

// A handle that no skin has: the address of a local, which no CSkin occupies.
DWORD MadeUpHandle() {
    // Static, so the address stays taken for the whole run and no skin can be allocated there.
    static int somewhere;
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(&somewhere));
}

class ApiTest : public testing::Test {
  protected:
    void SetUp() override { QuorvaInitialize(); }
    // Runs before the fixture's members are destroyed, so skins that a failed test left behind go
    // while their window and folder still exist.
    void TearDown() override { QuorvaFinalize(); }

    test::TempDir dir;
    test::HostWindow host{200, 100};
};

// The return value is 0 either way, so the last error tells the cases apart: a message that gets
// through the filter fails on the made-up handle and leaves the unknown-skin text, while a
// filtered one leaves no text.
TEST_F(ApiTest, FilteredMessagesSkipTheHandleLookup) {
    struct Case {
        UINT message;
        bool reachesLookup;
    };
    const Case cases[] = {
        {WM_SIZE, true},      {WM_PAINT, true},      {WM_SETCURSOR, true},   {WM_TIMER, true},
        {WM_ENTERIDLE, true}, {WM_MOUSEMOVE, true},  {WM_LBUTTONDOWN, true}, {WM_MOUSELEAVE, true},
        {0x3FF, true},        {WM_NCHITTEST, false}, {WM_ERASEBKGND, false}, {WM_KEYDOWN, false},
        {WM_CHAR, false},     {WM_NULL, false},      {WM_KILLFOCUS, false},
    };
    for (const Case& c : cases) {
        // Clears the text of the previous case, which would otherwise hide a message that was
        // filtered.
        QuorvaInitialize();
        LRESULT result = 0;
        EXPECT_EQ(0, QuorvaWindowProc(MadeUpHandle(), c.message, 0, 0, &result)) << c.message;
        EXPECT_EQ(c.reachesLookup ? kUnknownSkin : std::string(), QuorvaLastErrorMessage())
            << "message 0x" << std::hex << c.message;
    }
}

TEST_F(ApiTest, FilteredMessageLeavesTheLastErrorAsItWas) {
    // Two failures in this order leave the invalid-window text. A message that reached the lookup
    // would replace it with the unknown-skin text, so the two must differ for the test to show
    // anything.
    QuorvaDestroy(MadeUpHandle());
    QuorvaCreate(nullptr, "x");
    LRESULT result = 0;
    EXPECT_EQ(0, QuorvaWindowProc(MadeUpHandle(), WM_NCHITTEST, 0, 0, &result));
    EXPECT_EQ(kInvalidWindow, QuorvaLastErrorMessage());
}

TEST_F(ApiTest, CreateRefusesBadArguments) {
    // The file is valid, so only the window can be the reason for the first two refusals.
    const std::string path = dir.Write("skin.xml", kMinimalSkin);
    EXPECT_EQ(0u, QuorvaCreate(nullptr, path.c_str()));
    EXPECT_EQ(kInvalidWindow, QuorvaLastErrorMessage());

    // Gives a handle that is not null but no longer names a window.
    HWND gone =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(0u, QuorvaCreate(gone, path.c_str()));
    EXPECT_EQ(kInvalidWindow, QuorvaLastErrorMessage());

    EXPECT_EQ(0u, QuorvaCreate(host.Handle(), nullptr));
    EXPECT_EQ(kInvalidFileName, QuorvaLastErrorMessage());
}

TEST_F(ApiTest, EmptyPathFailsAsAMissingFile) {
    // Unlike a null path, which is an invalid file name, this one goes on to the existence check
    // and is quoted in the missing-file text.
    EXPECT_EQ(0u, QuorvaCreate(host.Handle(), ""));
    EXPECT_EQ(MissingSkinText(""), QuorvaLastErrorMessage());
}

TEST_F(ApiTest, DestroyTwiceRefusesTheSecondTime) {
    const DWORD skin = QuorvaCreate(host.Handle(), dir.Write("skin.xml", kMinimalSkin).c_str());
    ASSERT_NE(0u, skin) << QuorvaLastErrorMessage();
    // Starts from an empty text, so the check after the destruction shows that success reports
    // nothing.
    QuorvaInitialize();
    EXPECT_EQ(1, QuorvaDestroy(skin));
    EXPECT_STREQ("", QuorvaLastErrorMessage());
    // The handle now names a deleted skin; it has to be refused by the lookup, without being
    // dereferenced.
    EXPECT_EQ(0, QuorvaDestroy(skin));
    EXPECT_EQ(kUnknownSkin, QuorvaLastErrorMessage());
}

TEST_F(ApiTest, EveryHandleTakingExportRefusesAnUnknownHandle) {
    LRESULT result = 0;
    const DWORD bogus = MadeUpHandle();
    // The export has already run when its result arrives here. The text is read before the reset,
    // and the reset makes the next export produce the text itself instead of inheriting it.
    const auto refused = [](int returned) {
        const bool ok = returned == 0 && kUnknownSkin == QuorvaLastErrorMessage();
        QuorvaInitialize();
        return ok;
    };
    EXPECT_TRUE(refused(QuorvaDestroy(bogus)));
    EXPECT_TRUE(refused(QuorvaReload(bogus, "skin.xml")));
    // WM_MOUSEMOVE is one of the messages that pass the filter; a filtered one would leave no
    // text.
    EXPECT_TRUE(refused(QuorvaWindowProc(bogus, WM_MOUSEMOVE, 0, 0, &result)));
    EXPECT_TRUE(refused(QuorvaSendCommand(bogus, "item", "Show", 1, 0)));
    EXPECT_TRUE(refused(QuorvaShowLayout(bogus, 0, 1)));
}

TEST_F(ApiTest, FinalizeDestroysEverySkinOnce) {
    test::HostWindow second(50, 50);
    test::HostWindow third(50, 50);
    const std::string path = dir.Write("skin.xml", kMinimalSkin);
    const DWORD skins[] = {QuorvaCreate(host.Handle(), path.c_str()),
                           QuorvaCreate(second.Handle(), path.c_str()),
                           QuorvaCreate(third.Handle(), path.c_str())};
    for (DWORD skin : skins)
        ASSERT_NE(0u, skin);

    QuorvaFinalize();
    for (DWORD skin : skins) {
        EXPECT_EQ(0, QuorvaDestroy(skin));
        EXPECT_EQ(kUnknownSkin, QuorvaLastErrorMessage());
    }
    // A second round with no skins left must neither destroy anything again nor leave an error.
    QuorvaInitialize();
    QuorvaFinalize();
    EXPECT_STREQ("", QuorvaLastErrorMessage());
}

TEST_F(ApiTest, ReloadOfAMissingFileKeepsTheSkinRegistered) {
    const DWORD skin = QuorvaCreate(host.Handle(), dir.Write("skin.xml", kMinimalSkin).c_str());
    ASSERT_NE(0u, skin);
    const std::string missing = dir / "gone.xml";
    // The failed load empties the skin's bitmaps and items but not its registration. ShowLayout
    // returns 1 even for an empty item list, so the call below shows only that the handle is still
    // known; the reload after it shows that the skin can still be filled.
    EXPECT_EQ(0, QuorvaReload(skin, missing.c_str()));
    EXPECT_EQ(MissingSkinText(missing), QuorvaLastErrorMessage());

    EXPECT_EQ(1, QuorvaShowLayout(skin, 0, 1));
    EXPECT_EQ(1, QuorvaReload(skin, (dir / "skin.xml").c_str()));
    EXPECT_EQ(1, QuorvaDestroy(skin));
}

TEST_F(ApiTest, ReloadWithANullPathFails) {
    const DWORD skin = QuorvaCreate(host.Handle(), dir.Write("skin.xml", kMinimalSkin).c_str());
    ASSERT_NE(0u, skin);
    EXPECT_EQ(0, QuorvaReload(skin, nullptr));
    EXPECT_EQ(kInvalidFileName, QuorvaLastErrorMessage());
    EXPECT_EQ(1, QuorvaDestroy(skin));
}

TEST_F(ApiTest, LongErrorTextIsCutAt260BytesWithoutSplittingACharacter) {
    // The missing-file text starts with 11 bytes before the path; the path
    // starts "C:\" and some ASCII, then double-byte characters only.
    const std::string prefix = test::Ansi("스킨 파일 '");
    ASSERT_EQ(11u, prefix.size());
    std::string korean;
    // 150 characters of two bytes each make 300 bytes, enough to pass the limit of 260 whatever
    // the prefix.
    for (int i = 0; i < 150; ++i)
        korean += test::Ansi("가");

    // With one ASCII byte the characters start after 11 + 3 + 1 = 15 bytes; 122 of them end at
    // byte 259, and the next would need bytes 260 and 261, so 259 are kept. With two they start
    // after 16 bytes, and 122 of them end exactly at 260.
    struct Case {
        std::size_t ascii;  // ASCII bytes after "C:\"
        std::size_t length; // length of the stored text
    };
    // With an odd count byte 260 is the lead byte of a character: it is dropped.
    for (const Case c : {Case{1, 259}, Case{2, 260}}) {
        const std::string path = "C:\\" + std::string(c.ascii, 'a') + korean;
        EXPECT_EQ(0u, QuorvaCreate(host.Handle(), path.c_str()));
        const std::string full = MissingSkinText(path);
        ASSERT_GT(full.size(), 260u);
        EXPECT_EQ(full.substr(0, c.length), QuorvaLastErrorMessage()) << c.ascii;
    }

    // A short text after a long one must replace it whole, with no remains of the longer text.
    EXPECT_EQ(0, QuorvaDestroy(MadeUpHandle()));
    EXPECT_EQ(kUnknownSkin, QuorvaLastErrorMessage());
}

TEST_F(ApiTest, PaintThroughTheHostDCReadsItsHandle) {
    const DWORD skin = QuorvaCreate(host.Handle(), dir.Write("skin.xml", kMinimalSkin).c_str());
    ASSERT_NE(0u, skin);
    test::Dib dib(200, 100);
    // Any colour but black will do: the black pixels below then prove that the painting reached
    // this bitmap.
    dib.Fill(RGB(10, 200, 30));
    QuorvaHostDC dc{nullptr, dib.DC(), dib.DC(), FALSE};
    LRESULT result = 0;
    // wParam carries the address of the structure, not a DC. Painting returns 0 even when it
    // succeeds, so the pixels are the real check.
    EXPECT_EQ(0, QuorvaWindowProc(skin, WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0, &result));
    // A skin without items paints its whole client area black.
    EXPECT_EQ(RGB(0, 0, 0), dib.Pixel(0, 0));
    // The last pixel of the 200 by 100 area, so that together with the first one it shows the full
    // extent was copied.
    EXPECT_EQ(RGB(0, 0, 0), dib.Pixel(199, 99));
}

} // namespace
