// Quorva viewer: a small host program that shows a skin file on a window.
//
//   viewer [skin.xml] [--size WxH] [--show-layout N] [--screenshot out.png]
//
// Keys: 1 and 2 show and hide the items of Layout1 and Layout2 (taken as
// hidden at the start), F5 reloads the skin, Esc quits. The window is dragged
// by any point outside the controls that the user operates. Every
// notification is logged to standard output; the sample skin's controls are
// answered as a small media player would. With --screenshot the viewer saves
// the shaped window as a PNG once it has been painted, and exits.
#include "Dib.h"
#include "PngWriter.h"
#include "Quorva.h"

#include <windows.h>
#include <windowsx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kDefaultSkin[] = "samples\\default\\skin.xml";
constexpr UINT_PTR kScreenshotTimer = 1;

struct Options {
    std::string skin = kDefaultSkin;
    int width = 400;
    int height = 300;
    std::string screenshot;
    int showLayout = -1;
};

DWORD g_skin = 0;
Options g_options;
bool g_layoutShown[3] = {true, false, false};
int g_exitCode = 0;

// The library's texts are in the ANSI code page; the terminal wants UTF-8.
std::string ToUtf8(const char* ansi) {
    const int wide = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, &w[0], wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(bytes) - 1);
    return out;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2)
                return false;
        } else if (arg == "--show-layout" && i + 1 < argc) {
            options.showLayout = std::atoi(argv[++i]);
            if (options.showLayout < 0 || options.showLayout > 2)
                return false;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            options.skin = arg;
        } else {
            return false;
        }
    }
    return true;
}

// The window as it stands on the screen; pixels that its region cuts away
// are shown as a grey checkerboard.
bool SaveScreenshot(HWND hwnd, const std::string& path) {
    RECT window;
    GetWindowRect(hwnd, &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memDC = CreateCompatibleDC(screen);
    qv::UniqueBitmap dib = qv::CreateDib32(w, -h, &bits);
    HGDIOBJ previous = SelectObject(memDC, dib.get());
    BitBlt(memDC, 0, 0, w, h, screen, window.left, window.top, SRCCOPY);
    GdiFlush();

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, region) != ERROR) {
        auto* pixels = static_cast<DWORD*>(bits);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!PtInRegion(region, x, y))
                    pixels[y * w + x] = ((x / 8 + y / 8) % 2) ? 0xC8C8C8 : 0xF0F0F0;
            }
        }
    }
    DeleteObject(region);

    const bool ok = WritePng(path, w, h, static_cast<const std::uint8_t*>(bits), w * 4);
    SelectObject(memDC, previous);
    DeleteDC(memDC);
    ReleaseDC(nullptr, screen);
    return ok;
}

void ShowLayout(int index, bool show) {
    g_layoutShown[index] = show;
    QuorvaShowLayout(g_skin, index, show ? 1 : 0);
    std::printf("layout %d %s\n", index, show ? "shown" : "hidden");
}

void Reload(HWND hwnd) {
    const int ok = QuorvaReload(g_skin, g_options.skin.c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
    if (ok) {
        std::printf("reloaded %s\n", g_options.skin.c_str());
        g_layoutShown[1] = g_layoutShown[2] = false;
    } else {
        std::printf("reload failed: %s\n", ToUtf8(QuorvaLastErrorMessage()).c_str());
    }
}

// ---- Media-player controls of the sample skin -----------------------------------------
// The viewer is the host of the sample skin's controls: it gives the sliders their ranges,
// answers the play/pause toggle's click with its next state, seeks from the previous and
// next buttons, and opens a real popup menu for each menu button of the menu bar (moving
// along the bar with a menu open hands the menu over to the next one).

// The controls that the user operates: the pointer over one of them is not the caption.
constexpr const char* kControls[] = {"prev", "play",     "next",     "seek",    "volume",
                                     "bass", "menuFile", "menuView", "menuHelp"};
constexpr int kSeekEnd = 1000;
constexpr int kSeekStep = 20;

enum MenuCommand : UINT {
    kReloadCommand = 1,
    kExitCommand,
    kLayout1Command,
    kLayout2Command,
    kAboutCommand
};

DWORD Arg(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

void SetUpControls() {
    QuorvaSendCommand(g_skin, "seek", "SetRange", 0, kSeekEnd);
    QuorvaSendCommand(g_skin, "seek", "SetPos", 250, 0);
    QuorvaSendCommand(g_skin, "seek", "SetProgressPos", 600, 0);
    QuorvaSendCommand(g_skin, "volume", "SetRange", 0, 100);
    QuorvaSendCommand(g_skin, "volume", "SetPos", 70, 0);
    QuorvaSendCommand(g_skin, "bass", "SetRange", 0, 10);
    QuorvaSendCommand(g_skin, "bass", "SetPos", 4, 0);
}

bool IsOverControl(POINT client) {
    for (const char* name : kControls) {
        RECT r{};
        if (QuorvaSendCommand(g_skin, name, "GetRect", Arg(&r), 0) && PtInRect(&r, client))
            return true;
    }
    return false;
}

void SeekBy(int delta) {
    int pos = 0;
    QuorvaSendCommand(g_skin, "seek", "GetPos", Arg(&pos), 0);
    QuorvaSendCommand(g_skin, "seek", "SetPos", static_cast<DWORD>(pos + delta), 0);
}

HMENU MenuOf(const std::string& item) {
    HMENU menu = CreatePopupMenu();
    if (item == "menuFile") {
        AppendMenuA(menu, MF_STRING, kReloadCommand, "&Reload skin\tF5");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kExitCommand, "E&xit\tEsc");
    } else if (item == "menuView") {
        AppendMenuA(menu, MF_STRING | (g_layoutShown[1] ? MF_CHECKED : 0), kLayout1Command,
                    "Layout &1\t1");
        AppendMenuA(menu, MF_STRING | (g_layoutShown[2] ? MF_CHECKED : 0), kLayout2Command,
                    "Layout &2\t2");
    } else {
        AppendMenuA(menu, MF_STRING, kAboutCommand, "&About the viewer");
    }
    return menu;
}

// Shows the menu under its menu button until the user chooses or dismisses it, and carries
// the choice out. The menu's modal loop sends WM_ENTERIDLE, which reaches the skin.
void OpenMenu(HWND hwnd, const std::string& item) {
    RECT r{};
    QuorvaSendCommand(g_skin, item.c_str(), "GetRect", Arg(&r), 0);
    POINT at{r.left, r.bottom};
    ClientToScreen(hwnd, &at);
    HMENU menu = MenuOf(item);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case kReloadCommand:
        Reload(hwnd);
        break;
    case kExitCommand:
        DestroyWindow(hwnd);
        break;
    case kLayout1Command:
    case kLayout2Command: {
        const int index = chosen == kLayout1Command ? 1 : 2;
        ShowLayout(index, !g_layoutShown[index]);
        break;
    }
    case kAboutCommand:
        MessageBoxA(hwnd, "Quorva viewer: shows a skin file on a window.", "About", MB_OK);
        break;
    default:
        break;
    }
}

void AnswerControl(HWND hwnd, const std::string& item, const SkinNotifyInfo& info) {
    if (std::strcmp(info.event, "OnClick") != 0)
        return;
    if (item == "play")
        QuorvaSendCommand(g_skin, "play", "SetIndex", info.a + 1, 0);
    else if (item == "prev")
        QuorvaSendCommand(g_skin, "seek", "SetPos", 0, 0);
    else if (item == "next")
        SeekBy(kSeekStep);
    else if (item.compare(0, 4, "menu") == 0)
        OpenMenu(hwnd, item);
}
// ---- end of the media-player controls ------------------------------------------------

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_skin != 0) {
        LRESULT result = 0;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            QuorvaHostDC dc{nullptr, ps.hdc, ps.hdc, FALSE};
            QuorvaWindowProc(g_skin, message, reinterpret_cast<WPARAM>(&dc), lParam, &result);
            EndPaint(hwnd, &ps);
            return 0;
        }
        if (QuorvaWindowProc(g_skin, message, wParam, lParam, &result))
            return result;
    }
    switch (message) {
    case WM_SKINNOTIFY: {
        const auto* info = reinterpret_cast<const SkinNotifyInfo*>(lParam);
        const char* item = reinterpret_cast<const char*>(wParam);
        std::printf("%s: %s (%lu, %lu)\n", ToUtf8(item).c_str(), info->event,
                    static_cast<unsigned long>(info->a), static_cast<unsigned long>(info->b));
        std::fflush(stdout);
        AnswerControl(hwnd, item, *info);
        return 0;
    }
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProcA(hwnd, message, wParam, lParam);
        POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd, &client);
        return hit == HTCLIENT && !IsOverControl(client) ? HTCAPTION : hit;
    }
    case WM_KEYDOWN:
        if (wParam == '1' || wParam == '2')
            ShowLayout(static_cast<int>(wParam - '0'), !g_layoutShown[wParam - '0']);
        else if (wParam == VK_F5)
            Reload(hwnd);
        else if (wParam == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_TIMER:
        if (wParam == kScreenshotTimer) {
            KillTimer(hwnd, kScreenshotTimer);
            if (SaveScreenshot(hwnd, g_options.screenshot)) {
                std::printf("screenshot saved to %s\n", g_options.screenshot.c_str());
            } else {
                std::printf("could not save the screenshot to %s\n", g_options.screenshot.c_str());
                g_exitCode = 1;
            }
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        if (g_skin != 0)
            QuorvaDestroy(g_skin);
        g_skin = 0;
        PostQuitMessage(g_exitCode);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    if (!ParseOptions(argc, argv, g_options)) {
        std::fprintf(stderr, "usage: viewer [skin.xml] [--size WxH] [--show-layout N] "
                             "[--screenshot out.png]\n");
        return 2;
    }
    QuorvaInitialize();

    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "QuorvaViewer";
    RegisterClassA(&wc);
    // A popup window: its client area is the whole window, which is what the
    // skin's border items shape.
    HWND hwnd =
        CreateWindowExA(0, wc.lpszClassName, "Quorva viewer", WS_POPUP, 100, 100, g_options.width,
                        g_options.height, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) {
        std::fprintf(stderr, "cannot create the window\n");
        return 1;
    }

    g_skin = QuorvaCreate(hwnd, g_options.skin.c_str());
    if (g_skin == 0) {
        std::printf("skin failed to load: %s\n", ToUtf8(QuorvaLastErrorMessage()).c_str());
        DestroyWindow(hwnd);
        QuorvaFinalize();
        return 1;
    }
    std::printf("skin loaded: %s\n", g_options.skin.c_str());
    SetUpControls();

    // The first WM_SIZE reaches the skin now, so its border items shape the window.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(g_options.width, g_options.height));
    if (g_options.showLayout >= 0)
        ShowLayout(g_options.showLayout, true);
    UpdateWindow(hwnd);
    if (!g_options.screenshot.empty())
        SetTimer(hwnd, kScreenshotTimer, 500, nullptr);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    QuorvaFinalize();
    return g_exitCode;
}
