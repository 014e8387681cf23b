/*
 * A host as Visual C++ builds it: compiled for the MSVC ABI and linked against
 * Quorva.lib with the SDK's header alone. It uses Win32 only, no C runtime, so
 * it links without one. Run in the sample skin's folder, it loads skin.xml onto
 * a window, paints it into a bitmap of its own, clicks the "prev" button and
 * prints one line for each step:
 *
 *   version 0.1.0
 *   pixel X Y RRGGBB      (for each point that main asks for)
 *   notify ITEM EVENT A B (for each notification)
 *
 * It exits with 0 when every call of the library succeeded.
 */
#include "Quorva.h"

enum { kWidth = 460, kHeight = 400 };

static DWORD g_skin;

static void Print(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)lstrlenA(text), &written, NULL);
}

static int Fail(const char* what) {
    char line[400];
    wsprintfA(line, "failed: %s: %s\n", what, QuorvaLastErrorMessage());
    Print(line);
    return 1;
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_SKINNOTIFY) {
        const SkinNotifyInfo* info = (const SkinNotifyInfo*)lParam;
        char line[300];
        wsprintfA(line, "notify %s %s %lu %lu\n", (const char*)wParam, info->event, info->a,
                  info->b);
        Print(line);
        return 0;
    }
    if (g_skin != 0 && QuorvaWindowProc(g_skin, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static HWND MakeWindow(void) {
    WNDCLASSA windowClass;
    windowClass.style = 0;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hIcon = NULL;
    windowClass.hCursor = NULL;
    windowClass.hbrBackground = NULL;
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = "QuorvaMsvcHost";
    if (!RegisterClassA(&windowClass))
        return NULL;
    return CreateWindowExA(0, windowClass.lpszClassName, "Quorva", WS_POPUP, 0, 0, kWidth, kHeight,
                           NULL, NULL, windowClass.hInstance, NULL);
}

/* Paints the skin into a memory DC and prints the pixels asked for. */
static void PrintPixels(const POINT* points, int count) {
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    QuorvaHostDC dc;
    LRESULT result = 0;
    int i;
    dc.vtable = NULL;
    dc.hDC = dc.hAttribDC = memory;
    dc.printing = FALSE;
    QuorvaWindowProc(g_skin, WM_PAINT, (WPARAM)&dc, 0, &result);
    for (i = 0; i < count; ++i) {
        const COLORREF color = GetPixel(memory, points[i].x, points[i].y);
        char line[64];
        wsprintfA(line, "pixel %d %d %02X%02X%02X\n", points[i].x, points[i].y, GetRValue(color),
                  GetGValue(color), GetBValue(color));
        Print(line);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
}

/* A left click at the client point, as the window would receive it. */
static void Click(HWND hwnd, int x, int y) {
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

static int Run(void) {
    /* The "display" item's lcd tile, and the "prev" button 10 pixels from the
     * left and 56 from the bottom. */
    static const POINT points[] = {{52, 32}, {60, 40}, {14, kHeight - 52}, {30, kHeight - 40}};
    HWND hwnd;
    Print("version " QUORVA_VERSION_STRING "\n");
    if (QuorvaInitialize() != 1)
        return Fail("QuorvaInitialize");
    hwnd = MakeWindow();
    if (hwnd == NULL)
        return Fail("CreateWindowExA");
    g_skin = QuorvaCreate(hwnd, "skin.xml");
    if (g_skin == 0)
        return Fail("QuorvaCreate");
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
    PrintPixels(points, sizeof points / sizeof points[0]);
    Click(hwnd, 20, kHeight - 44);
    if (!QuorvaDestroy(g_skin))
        return Fail("QuorvaDestroy");
    g_skin = 0;
    DestroyWindow(hwnd);
    QuorvaFinalize();
    return 0;
}

/* The entry point, named to the linker with /entry. */
void __cdecl HostMain(void) {
    ExitProcess((UINT)Run());
}
