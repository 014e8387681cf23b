// The Custom item: named values, images handed to the host, a hosted window
// kept over the item's rectangle, reloads that replace the values, and hosted
// windows whose handlers call back into the library while they are moved.
#include "Quorva.h"
#include "SkinItem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Red and green come from images.bmp and blue from other.bmp alone, so the colour also tells which
// file an image was loaded from.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using test::Arg;
using test::Describe;

// images.bmp holds "red" (4 x 3) and "9tile" (5 x 2, green); other.bmp holds
// another "red": 6 x 5 and blue.
constexpr char kBitmaps[] = "<Bitmap><File src='images.bmp'>"
                            "<Image Name='red' left='0' top='0' width='4' height='3'/>"
                            "<Image Name='9tile' left='4' top='0' width='5' height='2'/>"
                            "</File></Bitmap>";
// The same name with another size and colour: after a reload to this file, an image kept from the
// old one is easy to recognise.
constexpr char kOtherBitmaps[] = "<Bitmap><File src='other.bmp'>"
                                 "<Image Name='red' left='0' top='0' width='6' height='5'/>"
                                 "</File></Bitmap>";

// What the host can see of an image the library hands out.
std::string DescribeImage(const QuorvaImage* image) {
    // GetObjectA returns 0 for a handle that is no longer a bitmap, so a deleted image reads as
    // "no bitmap" as well.
    BITMAP header{};
    if (image == nullptr || GetObjectA(image->hBitmap, sizeof header, &header) == 0)
        return "no bitmap";
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Pixels can be read only while the bitmap is selected into a device context. It is selected
    // out again before the context goes, and the bitmap itself is not deleted, since it belongs to
    // the library.
    HGDIOBJ previous = SelectObject(dc, image->hBitmap);
    const COLORREF corner = GetPixel(dc, 0, 0);
    // The corner and the opposite pixel together catch an image cut from the wrong place. For 4 x
    // 3 this reads (3, 2). A COLORREF prints as blue, green, red, so pure red shows as "0000FF".
    const COLORREF last = GetPixel(dc, header.bmWidth - 1, header.bmHeight - 1);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    char text[64];
    std::snprintf(text, sizeof text, "%ldx%ld %06lX %06lX", static_cast<long>(header.bmWidth),
                  static_cast<long>(header.bmHeight), static_cast<unsigned long>(corner),
                  static_cast<unsigned long>(last));
    return text;
}

// The text DescribeImage gives for an image of a single colour; the two formats must stay the
// same.
std::string Colors(int width, int height, COLORREF color) {
    const auto c = static_cast<unsigned long>(color);
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d %06lX %06lX", width, height, c, c);
    return text;
}

// A child window of the host, handed to the library as a host window object,
// that counts its messages and runs a hook on each.
class HostedChild {
  public:
    using Hook = std::function<void(UINT)>;

    explicit HostedChild(HWND parent) {
        // A window class can be registered only once under its name, so a static remembers the
        // result for all objects of this class in the process.
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &HostedChild::Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "QuorvaTestHosted";
            return RegisterClassA(&wc) != 0;
        }();
        if (!registered)
            throw std::runtime_error("cannot register the hosted window class");
        // Passes this object along for Proc to find. Messages arrive before the call returns,
        // while m_hwnd is still null; the counts and the hook are already constructed by then.
        m_hwnd = CreateWindowExA(0, "QuorvaTestHosted", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                 parent, nullptr, GetModuleHandleA(nullptr), this);
        if (m_hwnd == nullptr)
            throw std::runtime_error("cannot create the hosted window");
        // Only the handle is the library's business: the rest is junk.
        m_object.vtable = reinterpret_cast<const void*>(0x1234);
        for (BYTE& b : m_object.reserved)
            b = 0xCC;
        m_object.hWnd = m_hwnd;
    }
    // The window keeps the address of this object and the library that of m_object, so neither may
    // end up in a copy.
    HostedChild(const HostedChild&) = delete;
    HostedChild& operator=(const HostedChild&) = delete;
    ~HostedChild() { Destroy(); }

    HWND Handle() const { return m_hwnd; }
    // Gives out an address inside this object, so the object has to outlive the attachment or be
    // detached with SetWindow 0 first.
    DWORD Object() const { return Arg(&m_object); }
    void SetHook(Hook hook) { m_hook = std::move(hook); }
    // Looks the message up without inserting it, so one that never came counts as 0.
    int Count(UINT message) const {
        const auto found = m_counts.find(message);
        return found == m_counts.end() ? 0 : found->second;
    }
    void Destroy() {
        // m_hwnd keeps its value after the window is gone. IsWindow therefore lets a test destroy
        // the window early and the destructor call this again.
        if (m_hwnd != nullptr && IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    void Place(int x, int y, int cx, int cy) const {
        SetWindowPos(m_hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The window's rectangle in its parent's client coordinates.
    std::string Rect() const {
        RECT r{};
        GetWindowRect(m_hwnd, &r);
        // Treats the RECT as two points, hence the 2, and converts both from screen coordinates.
        MapWindowPoints(nullptr, GetParent(m_hwnd), reinterpret_cast<POINT*>(&r), 2);
        return Describe(r);
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // The first chance to tie the window to its object. A message that comes before this one
        // finds a null pointer below and gets the default handling only.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<HostedChild*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self != nullptr) {
            // Counted before the hook runs. The hook may call the library, which can move this
            // window and so enter Proc again before the outer call has finished.
            ++self->m_counts[message];
            if (self->m_hook)
                self->m_hook(message);
        }
        // BeginPaint marks the window as painted. Returning without it would leave the window
        // invalid, WM_PAINT would come again, and the paint counts would mean nothing.
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = nullptr;
    QuorvaHostWnd m_object{};
    Hook m_hook;
    // Totals since creation that are never reset, so tests take a count before and compare it
    // afterwards.
    std::map<UINT, int> m_counts;
};

// Sets up a shown host with two hosted windows and two sheets of images. Tests pass their messages
// straight to QuorvaWindowProc through Message, without sending them to the host, so the sizes
// they announce need not be the real size of the window.
class CustomTest : public testing::Test {
  protected:
    void SetUp() override {
        // Nine by three pixels: columns 0 to 3 are red, 4 to 8 green, matching the rectangles in
        // kBitmaps.
        test::WriteBmp(dir / "images.bmp", 9, 3, [](int x, int) { return x < 4 ? kRed : kGreen; });
        test::WriteBmp(dir / "other.bmp", 6, 5, [](int, int) { return kBlue; });
        // The cursor's hot spot is at x = 5, the value CursorAt returns when this cursor is set.
        test::WriteCursorFile(dir / "hand.cur", 5, 7);
        // Shown, so that the hosted windows can paint.
        ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
        test::PumpMessages();
    }
    // Runs before the members are destroyed, so the library shuts down while the host and the
    // hosted windows still exist.
    void TearDown() override { QuorvaFinalize(); }

    std::string Write(const std::string& name, const std::string& bitmaps,
                      const std::string& items) {
        return dir.Write(name, "<Quorva>" + bitmaps + "<Layout>" + items + "</Layout></Quorva>");
    }

    void Create(const std::string& items, const std::string& bitmaps = kBitmaps) {
        handle = QuorvaCreate(host.Handle(), Write("skin.xml", bitmaps, items).c_str());
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
    }

    // Writes to a file of its own, so skin.xml stays as Create left it.
    int Reload(const std::string& items, const std::string& bitmaps = kBitmaps) {
        return QuorvaReload(handle, Write("reload.xml", bitmaps, items).c_str());
    }

    int Command(const char* item, const char* command, DWORD a1, DWORD a2 = 0) {
        return QuorvaSendCommand(handle, item, command, a1, a2);
    }

    // Returns whether the library consumed the message; the LRESULT is dropped.
    int Message(UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        return QuorvaWindowProc(handle, message, wParam, lParam, &result);
    }

    // Only announces a size, with the width in the low word and the height in the high word. The
    // host window really stays 400 x 300, so the layout here follows the message.
    int Size(UINT type, int cx, int cy) { return Message(WM_SIZE, type, MAKELPARAM(cx, cy)); }

    std::string ItemRect(const char* item) {
        RECT r{};
        // The text stands for any failure of the command, so it also covers a skin that has been
        // destroyed.
        return Command(item, "GetRect", Arg(&r)) ? Describe(r) : "no item";
    }

    CSkinItem* Item(const char* name) {
        void* self = nullptr;
        // The result is not used, since this command returns 0 even when it fills in the address;
        // a null pointer means there is no such item.
        Command(name, "QueryInterface", Arg(&self));
        return static_cast<CSkinItem*>(self);
    }

    int Int(const char* item, const char* name, int& out) {
        return Command(item, "GetValueInt", Arg(name), Arg(&out));
    }
    int Color(const char* item, const char* name, COLORREF& out) {
        return Command(item, "GetValueColor", Arg(name), Arg(&out));
    }
    int Bitmap(const char* item, const char* name, QuorvaImage*& out) {
        return Command(item, "GetValueBitmap", Arg(name), Arg(&out));
    }

    // WM_SETCURSOR with the real pointer at that client point; the cursor's
    // hot spot x, or -1 when the message was not consumed.
    int CursorAt(int x, int y) {
        POINT screen{x, y};
        ClientToScreen(host.Handle(), &screen);
        // WM_SETCURSOR carries no position, so the real pointer has to be at the point in
        // question.
        SetCursorPos(screen.x, screen.y);
        const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
        // Starts from a known cursor, so that an unconsumed message can be shown to have left it
        // alone.
        SetCursor(arrow);
        if (!Message(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()), HTCLIENT)) {
            EXPECT_EQ(arrow, GetCursor());
            return -1;
        }
        const POINT hot = test::HotSpot(GetCursor());
        // A result of -2 marks a message that was consumed but left a cursor without a readable
        // hot spot, as distinct from the -1 above.
        return hot.x < 0 ? -2 : static_cast<int>(hot.x);
    }

    test::TempDir dir;
    test::HostWindow host{400, 300};
    // Declared after host and so destroyed before it: the child windows go while their parent
    // still exists.
    HostedChild child{host.Handle()};
    HostedChild second{host.Handle()};
    DWORD handle = 0;
};

TEST_F(CustomTest, ValuesAreFoundByNameTypeAndNumberedOrder) {
    // Sixteen children: Value15 is the last number that counts.
    Create("<Item name='vals' type='Custom'>"
           "<Value1 name='dup' type='int' value='11'/>"
           "<Value name='dup' type='int' value='10'/>"
           "<Value2 name='order' value='22'/>"
           "<VALUE1 name='order' value='12'/>"
           "<Value1 name='order' value='13'/>"
           "<Value name='gap' type='int' value='12'/>"
           "<value name='c' type='COLOR' value='00FF80'/>"
           "<Value name='short' type='color' value='FF00F'/>"
           "<Value name='hash' type='color' value='#FF8000'/>"
           "<Value name='zero' value='0'/>"
           "<Value name='black' type='color' value='000000'/>"
           "<Value name='text' value='abc'/>"
           "<Value name='mixed' type='color' value='12AB34'/>"
           "<Value0 name='v0' value='1'/>"
           "<Value16 name='past' value='16'/>"
           "<Value15 name='last' value='15'/>"
           "</Item>");
    struct Case {
        const char* command;
        const char* name;
        int result;
        DWORD out;
    };
    // The start value of every output: a lookup that fails must leave it as it was.
    constexpr DWORD kUntouched = 0xABCDEF;
    // Names match in any case, as "GAP" and "C" show. A COLORREF has red in the low byte, so
    // '00FF80' is expected as 0x80FF00 and '12AB34' as 0x34AB12. Read as a number, '12AB34' gives
    // its leading digits, 12. Value16 fails because the item has 16 children and numbers must stay
    // below that, and Value0 is no valid number.
    const Case cases[] = {
        {"GetValueInt", "GAP", 1, 12},
        {"GetValueInt", "dup", 1, 10},   // "Value" before "Value1"
        {"GetValueInt", "order", 1, 12}, // "Value1" before "Value2", then document order
        {"GetValueInt", "c", 1, 0},      // any type; "00FF80" reads as 0
        {"GetValueInt", "zero", 1, 0},
        {"GetValueInt", "text", 1, 0},
        {"GetValueInt", "mixed", 1, 12},
        {"GetValueInt", "last", 1, 15},
        {"GetValueInt", "past", 0, kUntouched},
        {"GetValueInt", "v0", 0, kUntouched},
        {"GetValueInt", "missing", 0, kUntouched},
        {"GetValueColor", "C", 1, 0x80FF00},
        {"GetValueColor", "gap", 0, kUntouched}, // not a colour
        {"GetValueColor", "short", 1, 0},        // five characters read as black
        {"GetValueColor", "hash", 1, 0x00F800},
        {"GetValueColor", "black", 1, 0},
        // Read as a number above: the colour is the colour all the same.
        {"GetValueColor", "mixed", 1, 0x34AB12},
    };
    // The second round answers from the caches (a cached 0 is computed again).
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            DWORD out = kUntouched;
            EXPECT_EQ(c.result, Command("vals", c.command, Arg(c.name), Arg(&out)))
                << c.command << " " << c.name << " round " << round;
            EXPECT_EQ(c.out, out) << c.command << " " << c.name << " round " << round;
        }
    }
    // Without caches the answers are the same.
    void* self = nullptr;
    // Returns 0 although it writes the address, so callers have to go by the pointer and not by
    // the result.
    EXPECT_EQ(0, Command("vals", "QueryInterface", Arg(&self)));
    EXPECT_EQ(Item("vals"), self);
    for (const Case& c : cases) {
        DWORD out = kUntouched;
        EXPECT_EQ(c.result, Command("vals", c.command, Arg(c.name), Arg(&out))) << c.name;
        EXPECT_EQ(c.out, out) << c.name;
    }
}

TEST_F(CustomTest, NumberedValuesCountBelowTheNumberOfChildren) {
    Create("<Item name='few' type='Custom'><Value2 name='a' value='2'/><Value1 name='b' value='1'/>"
           "</Item>");
    int out = -1;
    // With two children only number 1 is below the limit, so Value2 is not found although it
    // stands first in the document.
    EXPECT_EQ(0, Int("few", "a", out));
    EXPECT_EQ(1, Int("few", "b", out));
    EXPECT_EQ(1, out);
}

TEST_F(CustomTest, GetValueBitmapHandsOutTheSkinsImage) {
    Create("<Item name='pics' type='Custom'>"
           "<Value name='red' type='bitmap' value='red'/>"
           "<Value name='tile' type='BITMAP' value='9tile'/>"
           "<Value name='gone' type='bitmap' value='nothing'/>"
           "<Value name='num' type='int' value='red'/>"
           "</Item>");
    // Read as a number first ("9tile" gives 9): the image is still the image.
    int number = 0;
    // The number is asked for before and after the image, so that an answer remembered for one
    // type would show up if it were given for the other.
    EXPECT_EQ(1, Int("pics", "tile", number));
    EXPECT_EQ(9, number);

    QuorvaImage* image = nullptr;
    EXPECT_EQ(1, Bitmap("pics", "tile", image));
    EXPECT_EQ(Colors(5, 2, kGreen), DescribeImage(image));
    EXPECT_EQ(1, Int("pics", "tile", number));
    EXPECT_EQ(9, number);
    QuorvaImage* red = nullptr;
    EXPECT_EQ(1, Bitmap("pics", "RED", red));
    EXPECT_EQ(Colors(4, 3, kRed), DescribeImage(red));
    QuorvaImage* again = nullptr;
    EXPECT_EQ(1, Bitmap("pics", "red", again));
    // The same pointer both times: the caller gets the skin's own image, not a copy to free.
    EXPECT_EQ(red, again);

    // A made-up address that is only compared, never followed. It separates "null was written"
    // from "nothing was written".
    auto* const sentinel = reinterpret_cast<QuorvaImage*>(0x40);
    QuorvaImage* out = sentinel;
    // A bitmap value that names no image fails and sets the output to null, whereas a value of
    // another type, below, fails and leaves the output alone.
    EXPECT_EQ(0, Bitmap("pics", "gone", out));
    EXPECT_EQ(nullptr, out);
    out = sentinel;
    EXPECT_EQ(0, Bitmap("pics", "num", out)); // not of type bitmap
    EXPECT_EQ(sentinel, out);
    // A null name or a null output is refused before anything is written.
    EXPECT_EQ(0, Command("pics", "GetValueBitmap", 0, Arg(&out)));
    EXPECT_EQ(0, Command("pics", "GetValueBitmap", Arg("red"), 0));
    EXPECT_EQ(sentinel, out);
}

TEST_F(CustomTest, CommandsCheckTheirArgumentsAndTheBaseAnswersFirst) {
    Create("<Item name='box' type='Custom'><Position left='10' top='20' width='30' height='40'/>"
           "<Value name='n' value='5'/><Value name='c' type='color' value='FFFFFF'/></Item>");
    int n = -1;
    COLORREF c = 1;
    EXPECT_EQ(0, Command("box", "GetValueInt", 0, Arg(&n)));
    EXPECT_EQ(0, Command("box", "GetValueInt", Arg("n"), 0));
    EXPECT_EQ(0, Command("box", "GetValueColor", 0, Arg(&c)));
    EXPECT_EQ(0, Command("box", "GetValueColor", Arg("c"), 0));
    // The refused calls have left both variables at their start values.
    EXPECT_EQ(-1, n);
    EXPECT_EQ(1u, c);
    // The command and the value name are both matched without regard to case.
    EXPECT_EQ(1, Command("box", "getvalueint", Arg("N"), Arg(&n)));
    EXPECT_EQ(5, n);

    RECT r{};
    EXPECT_EQ(1, Command("box", "GetRect", Arg(&r)));
    // Left 10 plus width 30 gives 40, and top 20 plus height 40 gives 60.
    EXPECT_EQ("10,20,40,60", Describe(r));
    EXPECT_EQ(1, Command("box", "SetSplitterPos", 0, 0));
    EXPECT_EQ(0, Command("box", "NoSuchCommand", Arg(&r)));
}

TEST_F(CustomTest, ANullWindowDetachesTheHostsObject) {
    Create("<Item name='box' type='Custom'><Position left='10' top='20' width='30' height='40'/>"
           "</Item>");
    // Detaching is accepted even when nothing is attached.
    EXPECT_EQ(1, Command("box", "SetWindow", 0));
    EXPECT_EQ(1, Command("box", "SetWindow", child.Object()));
    // SetWindow does not move the window by itself, so it takes a size message to place it over
    // the item.
    Size(SIZE_RESTORED, 400, 300);
    EXPECT_EQ("10,20,40,60", child.Rect());

    // Once detached, the object may be freed: the item moves no window and
    // its window commands have nothing to act on.
    EXPECT_EQ(1, Command("box", "SetWindow", 0));
    // Put somewhere the item would never place it, so that any later move by the library shows in
    // the final check.
    SetWindowPos(child.Handle(), nullptr, 0, 0, 5, 5, SWP_NOZORDER);
    // A reload to a new rectangle and a size message both move an attached window; after the
    // detach neither may touch this one.
    EXPECT_EQ(1, Reload("<Item name='box' type='Custom'><Position left='50' top='20' "
                        "width='30' height='40'/></Item>"));
    Size(SIZE_RESTORED, 400, 300);
    EXPECT_EQ("0,0,5,5", child.Rect());
    // Both commands report 0 once no window is attached.
    EXPECT_EQ(0, Command("box", "SetSize", 0, 0));
    EXPECT_EQ(0, Command("box", "Show", 1));
}

TEST_F(CustomTest, TheHostedWindowFollowsTheRectangleOnEverySize) {
    Create("<Item name='box' type='Custom'>"
           "<Position left='-110' top='10' width='100' height='-20'/></Item>");
    ASSERT_EQ(1, Command("box", "SetWindow", child.Object()));
    EXPECT_EQ("0,0,1,1", child.Rect()); // attached, not yet moved
    // The size message moves the window and is still reported as not consumed.
    EXPECT_EQ(0, Size(SIZE_RESTORED, 400, 300));
    // Negative values count from the client size. At 400 x 300 the left is 400 - 110 = 290 and the
    // height 300 - 20 = 280, so the bottom is 10 + 280 = 290.
    EXPECT_EQ("290,10,390,290", child.Rect());
    EXPECT_EQ(0, Size(SIZE_MAXIMIZED, 600, 200));
    // At 600 x 200 the left is 600 - 110 = 490 and the height 200 - 20 = 180, which gives a bottom
    // of 190.
    EXPECT_EQ("490,10,590,190", child.Rect());
    EXPECT_EQ("490,10,590,190", ItemRect("box"));
    // Minimized: the rectangle stays and the window is put back over it.
    child.Place(0, 0, 5, 5);
    EXPECT_EQ(0, Size(SIZE_MINIMIZED, 0, 0));
    EXPECT_EQ("490,10,590,190", ItemRect("box"));
    EXPECT_EQ("490,10,590,190", child.Rect());
}

TEST_F(CustomTest, WithoutALiveHostedWindowNoMessageIsHandled) {
    Create("<Item name='box' type='Custom' tooltip='tip'>"
           "<Position left='-110' top='10' width='100' height='-20'/>"
           "<Cursor src='hand.cur'/></Item>");
    // Not attached yet: no resize, no cursor.
    Size(SIZE_RESTORED, 600, 200);
    // Still the rectangle for 400 x 300; at 600 x 200 it would have been 490,10,590,190.
    EXPECT_EQ("290,10,390,290", ItemRect("box"));
    // The point (300, 50) is inside the rectangle, so the message is refused for want of a hosted
    // window and not because of the position.
    EXPECT_EQ(-1, CursorAt(300, 50));

    ASSERT_EQ(1, Command("box", "SetWindow", child.Object()));
    EXPECT_EQ(5, CursorAt(300, 50));
    Size(SIZE_RESTORED, 400, 300);
    EXPECT_EQ("290,10,390,290", child.Rect());

    // The hosted window is gone: nothing is handled any more.
    child.Destroy();
    Size(SIZE_RESTORED, 600, 200);
    EXPECT_EQ("290,10,390,290", ItemRect("box"));
    EXPECT_EQ(-1, CursorAt(300, 50));
}

TEST_F(CustomTest, SetSizeAndShowNeedAHostedWindow) {
    Create("<Item name='box' type='Custom'>"
           "<Position left='-110' top='10' width='100' height='-20'/></Item>");
    EXPECT_EQ(0, Command("box", "SetSize", 300, 100));
    EXPECT_EQ("290,10,390,290", ItemRect("box"));
    // The command reports 0 without a window, yet the item's visibility changes all the same.
    EXPECT_EQ(0, Command("box", "Show", 0));
    EXPECT_FALSE(Item("box")->IsVisible());
    EXPECT_EQ(0, Command("box", "Show", 1));
    EXPECT_TRUE(Item("box")->IsVisible());

    ASSERT_EQ(1, Command("box", "SetWindow", child.Object()));
    Size(SIZE_RESTORED, 400, 300);
    // Lets the paints caused by placing the window finish, so they cannot slip into the counts
    // below.
    test::PumpMessages();
    // Resolved against the size given; the window is not moved.
    EXPECT_EQ(1, Command("box", "SetSize", 300, 100));
    // Left 300 - 110 = 190, right 190 + 100 = 290, and bottom 10 + (100 - 20) = 90.
    EXPECT_EQ("190,10,290,90", ItemRect("box"));
    EXPECT_EQ("290,10,390,290", child.Rect());

    // "Show" repaints the hosted window at once, and neither shows nor hides it.
    const int paints = child.Count(WM_PAINT);
    EXPECT_EQ(1, Command("box", "Show", 0));
    EXPECT_FALSE(Item("box")->IsVisible());
    EXPECT_EQ(paints + 1, child.Count(WM_PAINT));
    // Hiding the item leaves the window itself visible; what to draw is up to the host.
    EXPECT_TRUE(IsWindowVisible(child.Handle()));
    EXPECT_EQ(1, Command("box", "Show", 1));
    EXPECT_EQ(paints + 2, child.Count(WM_PAINT));
}

TEST_F(CustomTest, EachLoadReplacesTheValuesAndTheWindowStaysAttached) {
    Create("<Item name='box' type='Custom'>"
           "<Position left='-110' top='10' width='100' height='-20'/>"
           "<Value name='gap' value='12'/><Value name='old' value='1'/>"
           "<Value name='c' type='color' value='00FF80'/>"
           "<Value name='pic' type='bitmap' value='red'/></Item>");
    ASSERT_EQ(1, Command("box", "SetWindow", child.Object()));
    Size(SIZE_RESTORED, 400, 300);
    // Kept for comparison only: the reload has to reuse this very item.
    const CSkinItem* before = Item("box");
    int n = 0;
    COLORREF c = 0;
    QuorvaImage* image = nullptr;
    // All three values are read before the reload, so that an answer remembered from the old file
    // would be noticed afterwards.
    EXPECT_EQ(1, Int("box", "gap", n));
    EXPECT_EQ(1, Color("box", "c", c));
    EXPECT_EQ(1, Bitmap("box", "pic", image));
    EXPECT_EQ(Colors(4, 3, kRed), DescribeImage(image));

    // The same item from a file with other images, values and a rectangle.
    ASSERT_EQ(1, Reload("<Item name='box' type='Custom'>"
                        "<Position left='10' top='-60' width='-20' height='50'/>"
                        "<Value name='gap' value='34'/>"
                        "<Value name='c' type='color' value='FF0000'/>"
                        "<Value name='pic' type='bitmap' value='red'/></Item>",
                        kOtherBitmaps));
    EXPECT_EQ(before, Item("box"));
    // Width is 400 - 20 = 380, so the right edge is 390; top is 300 - 60 = 240, and 50 more gives
    // 290.
    EXPECT_EQ("10,240,390,290", child.Rect()); // moved over the new rectangle at once
    EXPECT_EQ(1, Int("box", "gap", n));
    EXPECT_EQ(34, n);
    // Reset so that the next check can tell a failed lookup from one that still writes the old
    // value.
    n = -1;
    EXPECT_EQ(0, Int("box", "old", n));
    EXPECT_EQ(-1, n);
    EXPECT_EQ(1, Color("box", "c", c));
    EXPECT_EQ(kRed, c);
    image = nullptr;
    EXPECT_EQ(1, Bitmap("box", "pic", image));
    EXPECT_EQ(Colors(6, 5, kBlue), DescribeImage(image));

    Size(SIZE_RESTORED, 600, 200);
    // The new rectangle still follows the size: 600 - 20 = 580 wide from left 10, and top 200 - 60
    // = 140.
    EXPECT_EQ("10,140,590,190", child.Rect());
}

TEST_F(CustomTest, AnItemThatAReloadDoesNotLoadAgainHandsOutTheNewImages) {
    // An item of a Layout1 after the base layout survives one reload of a
    // file that does not name it, without being loaded again.
    handle = QuorvaCreate(host.Handle(),
                          dir.Write("skin.xml", std::string("<Quorva>") + kBitmaps +
                                                    "<Layout><Item name='base'/></Layout>"
                                                    "<Layout1><Item name='late' type='Custom'>"
                                                    "<Value name='pic' type='bitmap' value='red'/>"
                                                    "</Item></Layout1></Quorva>")
                              .c_str());
    ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
    QuorvaImage* image = nullptr;
    // Fetches the image once before the reload, so the item has had the chance to remember the old
    // one.
    EXPECT_EQ(1, Bitmap("late", "pic", image));
    EXPECT_EQ(Colors(4, 3, kRed), DescribeImage(image));

    ASSERT_EQ(1, Reload("<Item name='base'/>", kOtherBitmaps));
    image = nullptr;
    EXPECT_EQ(1, Bitmap("late", "pic", image));
    // The value still says "red", but that name now stands for the blue image of the new file.
    EXPECT_EQ(Colors(6, 5, kBlue), DescribeImage(image));
}

// Hosted windows whose handlers reload or destroy the skin while the library
// moves or repaints them.
TEST_F(CustomTest, AHostedWindowMayCallBackIntoTheLibraryWhileItIsMoved) {
    // The outer call that makes the library move or repaint the hosted window.
    enum class Trigger { Size, Reload, Show };
    // What the window's handler does to the skin in the middle of that call. Each action is tried
    // with all seven cases below.
    enum class Action { ReloadKeeping, ReloadDropping, Destroy };
    struct Case {
        Trigger trigger;
        UINT message;
    };
    const Case cases[] = {
        {Trigger::Size, WM_MOVE},
        {Trigger::Size, WM_SIZE},
        {Trigger::Size, WM_WINDOWPOSCHANGED},
        {Trigger::Reload, WM_MOVE},
        {Trigger::Reload, WM_SIZE},
        {Trigger::Reload, WM_WINDOWPOSCHANGED},
        {Trigger::Show, WM_PAINT},
    };
    // "box" and "after" move with the client size; "after" comes later in the
    // list, and any move of its window after the nested call shows that the
    // walk or the load went on with the old items.
    const std::string start =
        Write("start.xml", kBitmaps,
              "<Item name='box' type='Custom'>"
              "<Position left='-390' top='10' width='-300' height='50'/>"
              "<Value name='v' value='1'/></Item>"
              "<Item name='after' type='Custom'>"
              "<Position left='-200' top='100' width='50' height='50'/></Item>");
    // Changes position and size of "box" too, from 100 x 50 at (10, 10) to 120 x 60 at (20, 80),
    // so that all three messages fire on a reload.
    const std::string moved =
        Write("moved.xml", kBitmaps,
              "<Item name='box' type='Custom'>"
              "<Position left='20' top='80' width='120' height='60'/>"
              "<Value name='v' value='2'/></Item>"
              "<Item name='after' type='Custom'>"
              "<Position left='210' top='110' width='50' height='50'/></Item>");
    // The nested reload's file: "box" has a third rectangle and value, "after" is missing, and "x"
    // shows that this file was the one loaded.
    const std::string keeping = Write("keeping.xml", kOtherBitmaps,
                                      "<Item name='box' type='Custom'>"
                                      "<Position left='30' top='150' width='80' height='40'/>"
                                      "<Value name='v' value='3'/></Item><Item name='x'/>");
    const std::string dropping = Write("dropping.xml", kOtherBitmaps, "<Item name='x'/>");

    for (const Action action : {Action::ReloadKeeping, Action::ReloadDropping, Action::Destroy}) {
        for (const Case& c : cases) {
            // Labels a run as action/trigger/message, so "0/2/15" is ReloadKeeping during Show on
            // WM_PAINT, whose number is 15.
            const std::string what = std::to_string(static_cast<int>(action)) + "/" +
                                     std::to_string(static_cast<int>(c.trigger)) + "/" +
                                     std::to_string(c.message);
            // A new skin for every run, since each run ends with its skin destroyed. The two
            // hosted windows are reused.
            handle = QuorvaCreate(host.Handle(), start.c_str());
            ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
            ASSERT_EQ(1, Command("box", "SetWindow", child.Object()));
            ASSERT_EQ(1, Command("after", "SetWindow", second.Object()));
            Size(SIZE_RESTORED, 400, 300);
            test::PumpMessages();
            // Checks the starting place, since the triggers cause no move unless the window really
            // has to change.
            ASSERT_EQ("10,10,110,60", child.Rect()) << what;

            int nested = -1;
            bool fired = false;
            child.SetHook([&](UINT message) {
                // The hook acts only once per run. The nested reload can move this same window and
                // send the same message again, which would otherwise start another reload inside
                // it.
                if (message != c.message || fired)
                    return;
                // Set before the nested call, because the repeated message arrives while that call
                // is still running.
                fired = true;
                if (action == Action::Destroy)
                    nested = QuorvaDestroy(handle);
                else
                    nested = QuorvaReload(
                        handle, (action == Action::ReloadKeeping ? keeping : dropping).c_str());
            });
            // Taken after the setup has placed the second window, so only moves during the outer
            // call count.
            const int secondMoves = second.Count(WM_WINDOWPOSCHANGED);
            int outer = -1;
            switch (c.trigger) {
            case Trigger::Size:
                // A width of 500 gives "after" a new left of 300, so its window would move if the
                // walk carried on.
                outer = Size(SIZE_RESTORED, 500, 300);
                break;
            case Trigger::Reload:
                outer = QuorvaReload(handle, moved.c_str());
                break;
            case Trigger::Show:
                outer = Command("box", "Show", 1);
                break;
            }
            // The hook refers to local variables of this round, so it has to go before they do and
            // before the skin is destroyed below.
            child.SetHook(nullptr);

            EXPECT_TRUE(fired) << what;
            EXPECT_EQ(1, nested) << what;
            // A size message is never reported as consumed, and Show reports 1 even if its skin
            // was replaced or destroyed meanwhile. The outer reload reports 0 only when the skin
            // was destroyed under it.
            const int expectedOuter = c.trigger == Trigger::Size   ? 0
                                      : c.trigger == Trigger::Show ? 1
                                      : action == Action::Destroy  ? 0
                                                                   : 1;
            EXPECT_EQ(expectedOuter, outer) << what;
            // Nothing after the nested call went on with the old items.
            EXPECT_EQ(secondMoves, second.Count(WM_WINDOWPOSCHANGED)) << what;
            if (action == Action::Destroy) {
                // The handle answers no command any more, and destroying it a second time is
                // refused with 0.
                EXPECT_EQ("no item", ItemRect("box")) << what;
                EXPECT_EQ(0, QuorvaDestroy(handle)) << what;
                continue;
            }
            // The nested load has decided which items remain: "after" is in neither of its files,
            // while "x" is in both.
            EXPECT_EQ("no item", ItemRect("after")) << what;
            EXPECT_NE("no item", ItemRect("x")) << what;
            if (action == Action::ReloadKeeping) {
                // Exactly the nested file's rectangle, 30 + 80 = 110 and 150 + 40 = 190. The outer
                // reload's 20,80,140,140 must not replace it once it resumes.
                EXPECT_EQ("30,150,110,190", ItemRect("box")) << what;
                EXPECT_EQ("30,150,110,190", child.Rect()) << what;
                int v = 0;
                EXPECT_EQ(1, Int("box", "v", v)) << what;
                // The value 3 comes from the nested file; 2 would mean the interrupted load had
                // written its own values over it.
                EXPECT_EQ(3, v) << what;
            } else if (c.trigger == Trigger::Reload) {
                // Named by the load that was cut short, since the last pruning:
                // it survives, as that load left it.
                EXPECT_EQ("20,80,140,140", ItemRect("box")) << what;
            } else {
                // With Size and Show no outer load was under way to name "box", so the dropping
                // file removes it.
                EXPECT_EQ("no item", ItemRect("box")) << what;
            }
            // A result of 1 shows that the skin was still alive and could be destroyed in the
            // normal way after the nested calls.
            EXPECT_EQ(1, QuorvaDestroy(handle)) << what;
        }
    }
    // The last skin is already destroyed, so its handle must not be used again.
    handle = 0;
}

} // namespace
