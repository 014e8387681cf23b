// Quorva viewer: a small host program that shows a skin file on a window.
// Its options and keys are listed in kUsage.
#include "AccessibleReader.h"
#include "CodePage.h"
#include "Dib.h"
#include "Handles.h"
#include "Quorva.h"
#include "SkinLint.h"
#include "WicImage.h"

#include <windows.h>
#include <objbase.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr char kDefaultSkin[] = "samples\\default\\skin.xml";
constexpr UINT_PTR kScreenshotTimer = 1;
constexpr UINT_PTR kReloadTimer = 3;
// A change in the skin's folder reloads once the writes have settled.
constexpr UINT kReloadDelayMs = 200;

struct Options {
    std::string skin = kDefaultSkin;
    int width = 460;
    int height = 400;
    std::string screenshot;
    int showLayout = -1;
    // 0: the window's own DPI; else the DPI the window is told of at the start.
    int dpi = 0;
    bool dumpAccessible = false;
    bool quitAfterReload = false;
    bool help = false;
};

DWORD g_skin = 0;
Options g_options;
bool g_layoutShown[3] = {true, false, false};
// The skin asked for a layered window when it loaded.
bool g_layeredSkin = false;
int g_exitCode = 0;
// What the window shows instead of the skin while the last load failed.
std::string g_loadFailure;

// ---- Options and usage text ----

constexpr char kUsage[] =
    "usage: viewer [skin.xml] [--size WxH] [--show-layout N] [--screenshot out.png]\n"
    "              [--dpi N] [--dump-accessible] [--quit-after-reload]\n"
    "\n"
    "  skin.xml           the skin file to show; of several, the last one\n"
    "                     (default samples\\default\\skin.xml)\n"
    "  --size WxH         the window's client size in pixels (default 460x400)\n"
    "  --show-layout N    show the items of layout N (0, 1 or 2) at the start\n"
    "  --screenshot FILE  save the shaped window as a PNG once painted, then exit\n"
    "  --dpi N            tell the skin the display has N DPI (a skin with\n"
    "                     scale=\"auto\" scales to it; 96 is 100 %, 192 is 200 %)\n"
    "  --dump-accessible  print the accessible tree once shown, then exit\n"
    "  --quit-after-reload  exit after the first reload that a change of a file in\n"
    "                     the skin's folder brought (for scripts)\n"
    "  --help             print this text\n"
    "\n"
    "keys:\n"
    "  1, 2   show or hide the items of Layout1, Layout2 (hidden at the start)\n"
    "  F5     reload the skin file (a change of a file in its folder reloads it too)\n"
    "  S      sort the playlist by title (Shift+S: the other way)\n"
    "  F2     print the accessible tree: role, name, value, state, rectangle\n"
    "  L      (with a skin that asks for a layered window) switch between the\n"
    "         layered window and the window shaped by the skin's border items\n"
    "  Tab    (with a skin that takes the keyboard) move the focus; Space, Enter,\n"
    "         the arrows, Page Up/Down, Home and End work the focused control\n"
    "  Esc    quit\n"
    "The window is dragged by the title bar of the skin's frame and sized by its\n"
    "resize areas, down to its minimum size; without a frame, any point that no\n"
    "item takes drags it. An edit control sits over the skin's \"editor\" item.\n"
    "The playlist: a double-click plays a row (its title scrolls in the display).\n"
    "At every load the skin linter's findings are printed; a failed load shows its\n"
    "text over the window.\n";

// False, with the reason in error, for arguments the viewer does not take.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--size" && hasValue) {
            const std::string value = argv[++i];
            char rest = 0;
            const int read =
                std::sscanf(value.c_str(), "%dx%d%c", &options.width, &options.height, &rest);
            if (read != 2 || options.width <= 0 || options.height <= 0) {
                error = "--size takes a size such as 400x300, not " + value;
                return false;
            }
        } else if (arg == "--show-layout" && hasValue) {
            const std::string value = argv[++i];
            if (value != "0" && value != "1" && value != "2") {
                error = "--show-layout takes 0, 1 or 2, not " + value;
                return false;
            }
            options.showLayout = value[0] - '0';
        } else if (arg == "--dpi" && hasValue) {
            const std::string value = argv[++i];
            char rest = 0;
            if (std::sscanf(value.c_str(), "%d%c", &options.dpi, &rest) != 1 || options.dpi < 48 ||
                options.dpi > 480) {
                error = "--dpi takes a DPI from 48 to 480, such as 144, not " + value;
                return false;
            }
        } else if (arg == "--dump-accessible") {
            options.dumpAccessible = true;
        } else if (arg == "--quit-after-reload") {
            options.quitAfterReload = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            options.skin = arg;
        } else {
            error = "unknown option, or an option without its value: " + arg;
            return false;
        }
    }
    return true;
}

// ---- End of options and usage text ----

// The skin's accessible tree, read as a screen reader reads it.
void PrintAccessibleTree(HWND hwnd) {
    const acc::Object client = acc::ClientObject(hwnd);
    if (!client) {
        std::printf("no accessible object\n");
        return;
    }
    std::printf("%s", Utf8FromAnsi(acc::Format(acc::ReadTree(client)).c_str()).c_str());
    std::fflush(stdout);
}

// What the system sends a per-monitor-aware window moved to a display of that
// DPI: the DPI and the window's rectangle scaled to it from 96 DPI.
void SendDpiChange(HWND hwnd, int dpi) {
    RECT window;
    GetWindowRect(hwnd, &window);
    RECT suggested{window.left, window.top,
                   window.left + MulDiv(window.right - window.left, dpi, 96),
                   window.top + MulDiv(window.bottom - window.top, dpi, 96)};
    SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Layered mode on a skin that asks for it: taking WS_EX_LAYERED off the window
// puts the skin on its border items' shape, setting it again brings the
// layered window back.
void ToggleLayered(HWND hwnd) {
    if (!g_layeredSkin) {
        std::printf("the skin does not ask for a layered window\n");
        std::fflush(stdout);
        return;
    }
    const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, style ^ WS_EX_LAYERED);
    std::printf("layered window %s\n", (style & WS_EX_LAYERED) != 0 ? "off" : "on");
    std::fflush(stdout);
}

// The window's DPI, where the system tells it per window; 96 elsewhere.
int WindowDpi(HWND hwnd) {
    using GetDpi = UINT(WINAPI*)(HWND);
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto get = user32 != nullptr ? reinterpret_cast<GetDpi>(reinterpret_cast<void*>(
                                             GetProcAddress(user32, "GetDpiForWindow")))
                                       : nullptr;
    const UINT dpi = get != nullptr ? get(hwnd) : 0;
    return dpi != 0 ? static_cast<int>(dpi) : 96;
}

// Declares per-monitor (v2) DPI awareness where the system has it, so that the
// skin reads the display's DPI and the window hears WM_DPICHANGED.
void DeclareDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto set = user32 != nullptr
                         ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                               GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                         : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set != nullptr)
        set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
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

// ---- Frame and editor: moving and sizing by the skin's frame, the hosted edit control ----

constexpr char kFrameItem[] = "frame";
constexpr char kEditorItem[] = "editor";
// How near an edge a point of a resize area must be to move that edge.
constexpr int kSizingGrip = 24;

DWORD Arg(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

// The edit control that the skin's editor item hosts, and the look the
// item's values give it.
struct Editor {
    HWND hwnd = nullptr;
    // What "SetWindow" takes: a host window object, of which the library
    // reads only the handle.
    QuorvaHostWnd object{};
    COLORREF textColor = RGB(0, 0, 0);
    qv::UniqueBrush background;
};

Editor g_editor;

// The sizing code of a point in a resize area: the edges within the grip of
// it, or the nearest edge when none is that near.
LRESULT SizingCode(const RECT& client, POINT p) {
    const int toLeft = p.x - client.left;
    const int toRight = client.right - 1 - p.x;
    const int toTop = p.y - client.top;
    const int toBottom = client.bottom - 1 - p.y;
    bool left = toLeft < kSizingGrip;
    bool right = !left && toRight < kSizingGrip;
    bool top = toTop < kSizingGrip;
    bool bottom = !top && toBottom < kSizingGrip;
    if (!left && !right && !top && !bottom) {
        const int nearest = std::min(std::min(toLeft, toRight), std::min(toTop, toBottom));
        left = nearest == toLeft;
        right = !left && nearest == toRight;
        top = !left && !right && nearest == toTop;
        bottom = !left && !right && !top;
    }
    if (top)
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom)
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

// A sizing code in the frame's resize areas, HTCAPTION in its title bar,
// HTCLIENT elsewhere; 0 when the skin has no frame.
LRESULT FrameHitTest(HWND hwnd, LPARAM lParam) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(hwnd, &p);
    int inResize = 0;
    if (!QuorvaSendCommand(g_skin, kFrameItem, "PtInResize", Arg(&p), Arg(&inResize)))
        return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    if (inResize)
        return SizingCode(client, p);
    RECT titleBar;
    if (QuorvaSendCommand(g_skin, kFrameItem, "GetTitleBarRect", Arg(&titleBar), 0) &&
        PtInRect(&titleBar, p))
        return HTCAPTION;
    return HTCLIENT;
}

// The frame's minimum size, a client size, as the window's minimum tracking size.
void ApplyMinSize(HWND hwnd, MINMAXINFO* info) {
    SIZE minimum{};
    if (!QuorvaSendCommand(g_skin, kFrameItem, "GetMinSize", Arg(&minimum), 0))
        return;
    RECT r{0, 0, minimum.cx, minimum.cy};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    info->ptMinTrackSize = POINT{r.right - r.left, r.bottom - r.top};
}

void CreateEditor(HWND parent) {
    constexpr char kText[] = "Type here: the skin's editor item hosts this edit control";
    g_editor.hwnd = CreateWindowExA(0, "EDIT", kText, WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, parent,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
    if (g_editor.hwnd == nullptr)
        return;
    SendMessageA(g_editor.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    g_editor.object.hWnd = g_editor.hwnd;
}

// Attaches the edit control to the skin's editor item, places it over the
// item and takes its look from the item's values; hides it when the skin has
// no editor. Runs after every load, which may have made the item anew and
// replaced the images the values name.
void AttachEditor() {
    const HWND edit = g_editor.hwnd;
    if (edit == nullptr)
        return;
    RECT r{};
    if (!QuorvaSendCommand(g_skin, kEditorItem, "SetWindow", Arg(&g_editor.object), 0) ||
        !QuorvaSendCommand(g_skin, kEditorItem, "GetRect", Arg(&r), 0)) {
        ShowWindow(edit, SW_HIDE);
        return;
    }
    COLORREF color = RGB(0, 0, 0);
    QuorvaSendCommand(g_skin, kEditorItem, "GetValueColor", Arg("textColor"), Arg(&color));
    g_editor.textColor = color;
    int margin = 0;
    QuorvaSendCommand(g_skin, kEditorItem, "GetValueInt", Arg("margin"), Arg(&margin));
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
    QuorvaImage* image = nullptr;
    const bool hasImage =
        QuorvaSendCommand(g_skin, kEditorItem, "GetValueBitmap", Arg("background"), Arg(&image));
    // The brush keeps its own copy of the pattern: the image itself is the
    // library's and is valid only until the next load.
    g_editor.background.reset(hasImage ? CreatePatternBrush(image->hBitmap) : nullptr);
    SetWindowPos(edit, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(edit, nullptr, TRUE);
}

// WM_CTLCOLOREDIT: the editor in the skin's text colour on its background;
// null for other controls.
HBRUSH EditorColors(HDC dc, HWND control) {
    if (control != g_editor.hwnd || !g_editor.background)
        return nullptr;
    SetTextColor(dc, g_editor.textColor);
    SetBkMode(dc, TRANSPARENT);
    return g_editor.background.get();
}

// ---- end of frame and editor ----

void ShowLayout(int index, bool show) {
    g_layoutShown[index] = show;
    // Layout1 is a second look that covers the whole base layout: the base
    // items are hidden meanwhile, so that those that redraw themselves (the
    // marquee, the controls) do not draw over it.
    if (index == 1) {
        QuorvaShowLayout(g_skin, 0, show ? 0 : 1);
        if (g_editor.hwnd != nullptr)
            ShowWindow(g_editor.hwnd, show ? SW_HIDE : SW_SHOWNA);
    }
    QuorvaShowLayout(g_skin, index, show ? 1 : 0);
    std::printf("layout %d %s\n", index, show ? "shown" : "hidden");
}

// ---- Live preview: the linter's findings, a failed load's text, reloads on changes ----

std::vector<Finding> g_findings;

// Lints the skin file as the window's size has it and prints the findings.
void LintSkin(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    LintOptions options;
    options.windowWidth = client.right;
    options.windowHeight = client.bottom;
    g_findings = LintSkinFile(g_options.skin, options);
    std::printf("%s", Utf8FromAnsi(FormatFindings(g_findings).c_str()).c_str());
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const Finding& f : g_findings) {
        errors += f.kind == FindingKind::Error;
        warnings += f.kind == FindingKind::Warning;
    }
    std::printf("lint: %u errors, %u warnings\n", static_cast<unsigned>(errors),
                static_cast<unsigned>(warnings));
    std::fflush(stdout);
}

// The failure text with the findings below it, over the whole client area.
void PaintLoadFailure(HWND hwnd, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const qv::UniqueBrush background(CreateSolidBrush(RGB(40, 16, 16)));
    FillRect(dc, &client, background.get());
    std::string text = "The skin failed to load:\r\n" + g_loadFailure + "\r\n";
    for (const Finding& f : g_findings) {
        text += "\r\n" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
                KindName(f.kind) + ": " + f.text;
    }
    RECT r{client.left + 8, client.top + 8, client.right - 8, client.bottom - 8};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 220, 200));
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
}

void LoadFailed(HWND hwnd) {
    g_loadFailure = QuorvaLastErrorMessage();
    // A failure without a text of its own still shows that it failed.
    if (g_loadFailure.empty())
        g_loadFailure = "(no message)";
    std::printf("skin failed to load: %s\n", Utf8FromAnsi(g_loadFailure.c_str()).c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The folder whose changes reload the skin: that of the skin file.
std::string SkinFolder() {
    const std::size_t slash = g_options.skin.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : g_options.skin.substr(0, slash + 1);
}

HANDLE InvalidChangeHandle() {
    return INVALID_HANDLE_VALUE;
}

using UniqueChangeWatch =
    qv::UniqueHandle<HANDLE, FindCloseChangeNotification, InvalidChangeHandle>;

UniqueChangeWatch WatchSkinFolder() {
    return UniqueChangeWatch(FindFirstChangeNotificationA(
        SkinFolder().c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
}

// ---- end of live preview ----

void SetUpSkin(HWND hwnd);

// A reload, or a first load when the skin has not loaded yet.
void Reload(HWND hwnd) {
    LintSkin(hwnd);
    const bool first = g_skin == 0;
    if (first)
        g_skin = QuorvaCreate(hwnd, g_options.skin.c_str());
    const bool ok = first ? g_skin != 0 : QuorvaReload(g_skin, g_options.skin.c_str()) != 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (ok && first)
        SetUpSkin(hwnd);
    if (ok) {
        g_layeredSkin = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        std::printf("reloaded %s\n", g_options.skin.c_str());
        g_loadFailure.clear();
        g_exitCode = 0;
        g_layoutShown[1] = g_layoutShown[2] = false;
        AttachEditor();
        RECT client{};
        GetClientRect(hwnd, &client);
        // The shape follows the new masks.
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    } else {
        LoadFailed(hwnd);
    }
    std::fflush(stdout);
}

// ---- playlist -------------------------------------------------------------

constexpr UINT_PTR kClockTimer = 2;
constexpr char kPlaylist[] = "playlist";

struct Track {
    const char* artist; // UTF-8
    const char* title;
    int seconds;
};

const Track kTracks[] = {
    {"김현철", "춘천 가는 기차", 245},
    {"Nora Vale", "Glass Harbour", 212},
    {"이소라", "바람이 분다", 281},
    {"The Lantern Keepers", "Slow Boats Across a Winter Sea, Part One", 407},
    {"박효신", "눈의 꽃", 263},
    {"Mira Sol", "Northbound", 198},
    {"윤상", "달리기", 229},
    {"Copper Fields", "Evening Radio", 254},
    {"정재형", "Le Petit Piano", 176},
    {"Aster & Vine", "Paper Lanterns", 233},
    {"이적", "하늘을 달리다", 271},
    {"Hollow Pines", "Static Bloom", 305},
    {"자우림", "스물다섯, 스물하나", 286},
    {"Juniper Lane", "Tidewater", 221},
    {"김광석", "서른 즈음에", 285},
    {"Orin Bell", "Afterglow (Live at the Old Mill)", 362},
    {"검정치마", "Everything", 240},
    {"Silver Coast", "Low Tide", 187},
    {"아이유", "밤편지", 253},
    {"Fern & Flint", "Woodsmoke", 244},
    {"넬", "기억을 걷는 시간", 299},
    {"Pale Comet", "Satellites", 216},
    {"장범준", "흔들리는 꽃들 속에서 네 샴푸향이 느껴진거야", 236},
    {"Marrow Street", "Neon Rain", 209},
    {"델리스파이스", "고백", 254},
    {"Quiet Harbor", "Harbour Lights", 273},
    {"김동률", "기억의 습작", 288},
    {"Wren Halloway", "Kites", 191},
    {"015B", "텅 빈 거리에서", 262},
    {"Blue Orchard", "Orchard Road", 226},
    {"언니네 이발관", "가장 보통의 존재", 318},
    {"Cinder & Ash", "Embers", 247},
};

int g_currentTrack = -1;
int g_elapsed = 0;

std::string Minutes(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

DWORD TextArg(const std::string& text) {
    return Arg(text.c_str());
}

int SendPlaylist(const char* command, DWORD a = 0, DWORD b = 0) {
    return QuorvaSendCommand(g_skin, kPlaylist, command, a, b);
}

DWORD Cell(int row, int column) {
    return static_cast<DWORD>(row) << 16 | static_cast<DWORD>(column);
}

void FillPlaylist() {
    for (std::size_t i = 0; i < std::size(kTracks); ++i) {
        const Track& track = kTracks[i];
        const int row = static_cast<int>(i);
        const std::string title = AnsiFromUtf8(track.artist) + " - " + AnsiFromUtf8(track.title);
        SendPlaylist("InsertItem", static_cast<DWORD>(row), TextArg(title));
        SendPlaylist("SetItemText", Cell(row, 1), TextArg(Minutes(track.seconds)));
        // The data value says which track the row is, wherever it moves.
        SendPlaylist("SetData", static_cast<DWORD>(row), static_cast<DWORD>(i));
        const std::string tip = AnsiFromUtf8(track.title) + " (" + AnsiFromUtf8(track.artist) + ")";
        SendPlaylist("SetItemTooltip", static_cast<DWORD>(row), TextArg(tip));
    }
}

void ShowTime() {
    if (g_currentTrack < 0)
        return;
    const std::string text = Minutes(g_elapsed) + " / " + Minutes(kTracks[g_currentTrack].seconds);
    QuorvaSendCommand(g_skin, "time", "SetText", TextArg(text), 0);
}

// Makes the row current and shows its title scrolling in the display.
void PlayRow(int row) {
    DWORD track = 0;
    if (!SendPlaylist("GetData", static_cast<DWORD>(row), Arg(&track)))
        return;
    SendPlaylist("SetCurrentItem", static_cast<DWORD>(row));
    // Cell texts have no length limit: the buffer is sized for this one.
    const int size = SendPlaylist("GetItemTextLength", Cell(row, 0));
    if (size <= 0)
        return;
    std::string title(static_cast<std::size_t>(size), '\0');
    SendPlaylist("GetItemText", Cell(row, 0), Arg(title.data()));
    title.resize(static_cast<std::size_t>(size) - 1);
    QuorvaSendCommand(g_skin, "title", "SetText", TextArg(title), 0);
    // The skin starts the marquee; restart it with a trailer between the copies.
    static const std::string trailer = AnsiFromUtf8("   \xE2\x97\x86   ");
    QuorvaSendCommand(g_skin, "title", "EndScroll", 0, 0);
    QuorvaSendCommand(g_skin, "title", "StartScroll", MAKELONG(1, 40), TextArg(trailer));
    g_currentTrack = static_cast<int>(track);
    g_elapsed = 0;
    ShowTime();
    std::printf("playing row %d: %s\n", row, Utf8FromAnsi(title.c_str()).c_str());
}

void StartPlaylist(HWND hwnd) {
    FillPlaylist();
    // A title too long for the display, so that it scrolls; two rows
    // selected, so that the look of a selection shows at once.
    PlayRow(3);
    SendPlaylist("Select", 5, 1);
    SendPlaylist("Select", 6, 1);
    SetTimer(hwnd, kClockTimer, 1000, nullptr);
}

void OnPlaylistNotify(const char* item, const SkinNotifyInfo& info) {
    if (std::strcmp(item, kPlaylist) == 0 && std::strcmp(info.event, "OnDblClk") == 0)
        PlayRow(static_cast<int>(info.a));
}

void OnClockTick() {
    if (g_currentTrack < 0)
        return;
    if (++g_elapsed > kTracks[g_currentTrack].seconds)
        g_elapsed = 0;
    ShowTime();
}

// The playlist takes the mouse itself: over it, the window is not dragged.
bool IsOverPlaylist(HWND hwnd, LPARAM screenPoint) {
    RECT list{};
    if (!SendPlaylist("GetRect", Arg(&list)))
        return false;
    POINT point{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    ScreenToClient(hwnd, &point);
    return PtInRect(&list, point) != 0;
}

void SortPlaylist(bool reverse) {
    SendPlaylist(reverse ? "ReverseSort" : "Sort", 0);
    std::printf("playlist sorted by title%s\n", reverse ? ", descending" : "");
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
    if (message == WM_PAINT && !g_loadFailure.empty()) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        PaintLoadFailure(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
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
        std::printf("%s: %s (%lu, %lu)\n", Utf8FromAnsi(item).c_str(), info->event,
                    static_cast<unsigned long>(info->a), static_cast<unsigned long>(info->b));
        std::fflush(stdout);
        OnPlaylistNotify(item, *info);
        AnswerControl(hwnd, item, *info);
        return 0;
    }
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProcA(hwnd, message, wParam, lParam);
        if (hit != HTCLIENT)
            return hit;
        // The controls and the playlist take the mouse, also in the title bar.
        POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd, &client);
        if (IsOverControl(client) || IsOverPlaylist(hwnd, lParam))
            return HTCLIENT;
        const LRESULT framed = FrameHitTest(hwnd, lParam);
        return framed != 0 ? framed : HTCAPTION;
    }
    case WM_GETMINMAXINFO:
        if (g_skin != 0)
            ApplyMinSize(hwnd, reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_CTLCOLOREDIT: {
        const HBRUSH brush =
            EditorColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        if (brush != nullptr)
            return reinterpret_cast<LRESULT>(brush);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == '1' || wParam == '2')
            ShowLayout(static_cast<int>(wParam - '0'), !g_layoutShown[wParam - '0']);
        else if (wParam == VK_F5)
            Reload(hwnd);
        else if (wParam == VK_F2)
            PrintAccessibleTree(hwnd);
        else if (wParam == VK_ESCAPE)
            DestroyWindow(hwnd);
        else if (wParam == 'S')
            SortPlaylist(GetKeyState(VK_SHIFT) < 0);
        else if (wParam == 'L')
            ToggleLayered(hwnd);
        return 0;
    case WM_TIMER:
        if (wParam == kReloadTimer) {
            KillTimer(hwnd, kReloadTimer);
            std::printf("a file of the skin changed\n");
            Reload(hwnd);
            if (g_options.quitAfterReload)
                DestroyWindow(hwnd);
            return 0;
        }
        if (wParam == kClockTimer) {
            OnClockTick();
            return 0;
        }
        if (wParam == kScreenshotTimer) {
            KillTimer(hwnd, kScreenshotTimer);
            if (SaveScreenshot(hwnd, g_options.screenshot)) {
                std::printf("screenshot saved to %s\n", g_options.screenshot.c_str());
                std::printf("%s", Utf8FromAnsi(FormatFindings(g_findings).c_str()).c_str());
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

// What the viewer gives a skin once it has loaded: the edit control, the
// playlist's rows, the sliders' ranges.
void SetUpSkin(HWND hwnd) {
    g_layeredSkin = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (g_editor.hwnd == nullptr)
        CreateEditor(hwnd);
    AttachEditor();
    StartPlaylist(hwnd);
    SetUpControls();
}

// The message loop, which also reloads the skin when a file in its folder
// changes.
void RunMessageLoop(HWND hwnd, const UniqueChangeWatch& watch) {
    const HANDLE handle = watch.get();
    const DWORD handles = watch ? 1 : 0;
    if (!watch)
        std::printf("cannot watch the skin's folder: reload with F5\n");
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjects(handles, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (handles != 0 && woke == WAIT_OBJECT_0) {
            FindNextChangeNotification(handle);
            SetTimer(hwnd, kReloadTimer, kReloadDelayMs, nullptr);
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!ParseOptions(argc, argv, g_options, error)) {
        std::fprintf(stderr, "viewer: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (g_options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    DeclareDpiAwareness();
    QuorvaInitialize();
    // The accessible objects are handed out through COM.
    const bool com = SUCCEEDED(CoInitialize(nullptr));

    WNDCLASSA wc{};
    // The playlist answers double-clicks.
    wc.style = CS_DBLCLKS;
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

    // Watched from before the first load, so that no change after it is missed.
    const UniqueChangeWatch watch = WatchSkinFolder();
    LintSkin(hwnd);
    g_skin = QuorvaCreate(hwnd, g_options.skin.c_str());
    if (g_skin == 0) {
        LoadFailed(hwnd);
        // Shown with its text, the window waits for the file to be put right.
        g_exitCode = 1;
        if (g_options.dumpAccessible) {
            DestroyWindow(hwnd);
            QuorvaFinalize();
            return 1;
        }
    } else {
        std::printf("skin loaded: %s\n", g_options.skin.c_str());
        SetUpSkin(hwnd);
    }

    // The first WM_SIZE reaches the skin now, so its border items shape the window.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(g_options.width, g_options.height));
    // The window was made at its 96-DPI size: on a larger display it grows as
    // it would when moved there, and so does the skin when it scales.
    const int dpi = g_options.dpi != 0 ? g_options.dpi : WindowDpi(hwnd);
    if (dpi != 96)
        SendDpiChange(hwnd, dpi);
    if (g_options.showLayout >= 0)
        ShowLayout(g_options.showLayout, true);
    UpdateWindow(hwnd);
    if (!g_options.screenshot.empty())
        SetTimer(hwnd, kScreenshotTimer, 500, nullptr);
    if (g_options.dumpAccessible) {
        PrintAccessibleTree(hwnd);
        DestroyWindow(hwnd);
    }

    RunMessageLoop(hwnd, watch);
    QuorvaFinalize();
    if (com)
        CoUninitialize();
    return g_exitCode;
}
