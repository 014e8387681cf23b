/*
 * Drives a skin through a real host window so that the control tests can act as a mouse and look
 * at the result. SetUp starts the library and has the window forward its messages to the skin in
 * handle; Load builds a skin file from the swatches, root attributes and layout, then creates or
 * reloads that skin and paints it. The mouse helpers send messages along that path, and tests read
 * back recorded notifications or single pixels. Swatches and root attributes must be set before
 * the Load that is to use them.
 */
#include "ControlFixture.h"

#include "SkinMenuButton.h"

#include <algorithm>

namespace test {

namespace {

// Where the test windows stand: on top and away from the corner where the
// windows of other test programs appear. The pointer rests off every window,
// so that no real mouse message reaches the skin unasked.
constexpr int kWindowLeft = 700;
constexpr int kWindowTop = 500;
constexpr POINT kPointerRest{1270, 1010};

} // namespace

// A plain colour becomes a function that ignores its coordinates, so SetSwatches has one kind of
// swatch to draw.
Swatch::Swatch(std::string n, int w, int h, COLORREF color)
    : name(std::move(n)), width(w), height(h), pixel([color](int, int) { return color; }) {}

Swatch::Swatch(std::string n, int w, int h, std::function<COLORREF(int, int)> p)
    : name(std::move(n)), width(w), height(h), pixel(std::move(p)) {}

// The arguments go into the XML unescaped, so a name or type must not contain an apostrophe or
// markup.
std::string ItemXml(const std::string& name, const std::string& type, int left, int top, int width,
                    int height, const std::string& content) {
    return "<Item name='" + name + "' type='" + type + "'><Position left='" + std::to_string(left) +
           "' top='" + std::to_string(top) + "' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "'/>" + content + "</Item>";
}

void PumpFor(DWORD ms, const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    while (GetTickCount() - start < ms) {
        if (done && done())
            return;
        // Sleeps until a message arrives, but no longer than 10 ms, so that done and the deadline
        // are still checked while the queue is quiet.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
}

ControlTest::ControlTest() = default;

void ControlTest::SetUp() {
    QuorvaInitialize();
    // This global outlives a single test, so a name left by the previous one has to go.
    g_strActiveMenuButton.clear();
    SetCursorPos(kPointerRest.x, kPointerRest.y);
    SetWindowPos(host.Handle(), HWND_TOPMOST, kWindowLeft, kWindowTop, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Reads handle anew for each message. While it is 0, which includes the time inside the first
    // QuorvaCreate, nothing is forwarded.
    host.SetForward([this](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        return handle != 0 ? QuorvaWindowProc(handle, m, w, l, r) : 0;
    });
    PumpMessages();
}

void ControlTest::TearDown() {
    QuorvaFinalize();
    // The host window is a member and is destroyed after TearDown; with handle at 0 its last
    // messages no longer reach the finalized library.
    handle = 0;
}

// Packs the swatches left to right into one bitmap and keeps the matching <Image> elements for
// WriteSkin. Widths 20, 20 and 20 give lefts 0, 20 and 40 in a bitmap 60 wide.
void ControlTest::SetSwatches(const std::vector<Swatch>& swatches) {
    int width = 0;
    int height = 1;
    for (const Swatch& s : swatches) {
        width += s.width;
        height = std::max(height, s.height);
    }
    std::vector<int> lefts;
    std::string images;
    int left = 0;
    for (const Swatch& s : swatches) {
        lefts.push_back(left);
        images += "<Image Name='" + s.name + "' left='" + std::to_string(left) +
                  "' top='0' width='" + std::to_string(s.width) + "' height='" +
                  std::to_string(s.height) + "'/>";
        left += s.width;
    }
    // An empty list still gives a 1 x 1 file. A pixel at x = 25 belongs to the second 20-wide
    // swatch and asks it for its own x = 5.
    WriteBmp(dir / "swatches.bmp", std::max(width, 1), height, [&](int x, int y) {
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            const Swatch& s = swatches[i];
            if (x >= lefts[i] && x < lefts[i] + s.width && y < s.height)
                return s.pixel(x - lefts[i], y);
        }
        return RGB(0, 0, 0);
    });
    m_bitmaps = "<Bitmap><File src='swatches.bmp'>" + images + "</File></Bitmap>";
}

std::string ControlTest::WriteSkin(const std::string& file, const std::string& layout,
                                   const std::string& more) const {
    return dir.Write(file, "<Quorva" + m_rootAttributes + ">" + m_bitmaps + "<Layout>" + layout +
                               "</Layout>" + more + "</Quorva>");
}

void ControlTest::Load(const std::string& layout, const std::string& more) {
    const std::string path = WriteSkin("skin.xml", layout, more);
    if (handle == 0) {
        handle = QuorvaCreate(host.Handle(), path.c_str());
        // A failed ASSERT leaves only Load, not the test that called it.
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
    } else {
        ASSERT_EQ(1, QuorvaReload(handle, path.c_str())) << QuorvaLastErrorMessage();
    }
    Paint();
}

void ControlTest::Paint() const {
    // Handed straight to the library without waiting for a paint message, so Pixel sees the
    // current look at once.
    LRESULT result = 0;
    QuorvaWindowProc(handle, WM_PAINT, 0, 0, &result);
}

void ControlTest::Down(int x, int y, UINT keys) const {
    host.Send(WM_LBUTTONDOWN, keys, MAKELPARAM(x, y));
}

void ControlTest::Up(int x, int y, UINT keys) const {
    host.Send(WM_LBUTTONUP, keys, MAKELPARAM(x, y));
}

void ControlTest::Move(int x, int y, UINT keys) const {
    host.Send(WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
}

void ControlTest::Leave() const {
    host.Send(WM_MOUSELEAVE);
}

int ControlTest::Command(const char* item, const char* command, DWORD a, DWORD b) const {
    return QuorvaSendCommand(handle, item, command, a, b);
}

int ControlTest::Query(const char* item, const char* command) const {
    // An unlikely start value: it comes back if the command reports success but writes nothing.
    int value = -12345;
    EXPECT_EQ(1, Command(item, command, Arg(&value))) << item << " " << command;
    return value;
}

UINT_PTR ControlTest::ItemId(const char* item) const {
    void* address = nullptr;
    // The result is ignored on purpose: the address tells whether the item was found, and it stays
    // null, hence id 0, when it was not.
    Command(item, "QueryInterface", Arg(&address));
    return reinterpret_cast<UINT_PTR>(address);
}

COLORREF ControlTest::Pixel(int x, int y) const {
    Dib dib(1, 1);
    HDC dc = GetDC(host.Handle());
    BitBlt(dib.DC(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
    ReleaseDC(host.Handle(), dc);
    return dib.Pixel(0, 0);
}

std::string Event(const std::string& item, const std::string& event, long a, long b) {
    return item + "." + event + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

std::vector<std::string> ControlTest::Events() const {
    std::vector<std::string> events;
    // The casts make the arguments signed, so 0xFFFFFFFF is listed as -1.
    for (const Notification& n : host.Notifications())
        events.push_back(Event(n.item, n.event, static_cast<LONG>(n.a), static_cast<LONG>(n.b)));
    return events;
}

int ControlTest::Count(const std::string& event) const {
    const std::vector<std::string> events = Events();
    // The whole text has to match, arguments included: "rep.OnClick(0,0)" does not count a click
    // with other values.
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

} // namespace test
