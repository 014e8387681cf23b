// Shared helpers of the tests that run under Wine: real windows, real files,
// real pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// A UTF-8 text as bytes of the ANSI code page (949 under the test runner).
std::string Ansi(const char* utf8);

// A pointer as the 32-bit command argument that carries it.
DWORD Arg(const void* p);

// The rectangle as "left,top,right,bottom".
std::string Describe(const RECT& r);

// A folder of its own under the temp folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& Path() const { return m_path; }
    // path joined with the relative name, with '\' as separator.
    std::string operator/(const std::string& name) const;
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string MakeDir(const std::string& name) const;

  private:
    std::string m_path;
};

// Writes a 24-bit BMP whose pixel (x, y) is pixel(x, y).
void WriteBmp(const std::string& path, int width, int height,
              const std::function<COLORREF(int, int)>& pixel);

// A colour with straight alpha: a COLORREF with the alpha in its top byte.
constexpr DWORD WithAlpha(COLORREF color, unsigned alpha) {
    return (color & 0xFFFFFF) | static_cast<DWORD>(alpha) << 24;
}

// Writes a 32-bit BMP whose fourth byte is the alpha of pixel(x, y).
void WriteBmp32(const std::string& path, int width, int height,
                const std::function<DWORD(int, int)>& pixel);

// Writes an RGBA PNG file whose pixel (x, y) is pixel(x, y).
void WritePng(const std::string& path, int width, int height,
              const std::function<DWORD(int, int)>& pixel);

// Writes a 32 x 32 monochrome cursor file with its hot spot at (hx, hy).
void WriteCursorFile(const std::string& path, int hx = 0, int hy = 0);

struct Notification {
    std::string item;
    std::string event;
    DWORD a;
    DWORD b;
};

// A popup window whose procedure forwards to a message handler (the library's
// window procedure, as a host would call it) and records the notifications
// the library sends it.
class HostWindow {
  public:
    // Returns nonzero when the message was consumed; *result is its answer.
    using Forward = std::function<int(UINT, WPARAM, LPARAM, LRESULT*)>;
    using OnNotify = std::function<void(const Notification&)>;

    HostWindow(int clientWidth, int clientHeight);
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    HWND Handle() const { return m_hwnd; }
    void SetForward(Forward forward) { m_forward = std::move(forward); }
    void SetOnNotify(OnNotify onNotify) { m_onNotify = std::move(onNotify); }
    const std::vector<Notification>& Notifications() const { return m_notifications; }
    void ClearNotifications() { m_notifications.clear(); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(m_hwnd, message, wParam, lParam);
    }
    LRESULT MouseAt(UINT message, int x, int y) const { return Send(message, 0, MAKELPARAM(x, y)); }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    Forward m_forward;
    OnNotify m_onNotify;
    std::vector<Notification> m_notifications;
};

// A 32-bit top-down DIB section selected into a memory DC of its own.
class Dib {
  public:
    Dib(int width, int height);
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    ~Dib();

    HDC DC() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    // The pixel as a COLORREF (red in the low byte).
    COLORREF Pixel(int x, int y) const;
    void Fill(COLORREF color);

  private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const DWORD* m_bits = nullptr;
};

// COM on the calling thread for the scope's life, when the thread had none.
class ComApartment {
  public:
    ComApartment() : m_entered(SUCCEEDED(CoInitialize(nullptr))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (m_entered)
            CoUninitialize();
    }

  private:
    bool m_entered;
};

// Pumps the thread's pending messages (timers, posted paints).
void PumpMessages();

// The GDI objects the process holds: the system's count where it keeps one;
// under Wine, which counts none, the live handles found by probing every
// handle index (Wine takes an index without its generation as the handle).
int CountGdiObjects();

// The hot spot of a cursor, which tells the file it came from; (-1, -1) when
// the handle is no live cursor.
POINT HotSpot(HCURSOR cursor);

// A tool that a window registered with a tooltip window.
struct Tool {
    std::string text;
    RECT rect;
};

// Takes the tool with id 0 that the window registered with the tooltip window
// off it, so that the next look starts afresh; false when there is none.
bool TakeTool(HWND toolTip, HWND window, Tool& tool);

} // namespace test
