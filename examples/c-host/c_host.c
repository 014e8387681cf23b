/*
 * c-host: a complete Quorva host in C99. It makes a window, loads a skin onto
 * it, forwards the window's messages to the library and logs the
 * notifications that the skin's items send.
 *
 *   c-host skin.xml [--screenshot file.bmp]
 *
 * F5 reloads the skin, Esc quits, and the window is dragged by any point that
 * no item takes. With --screenshot the host renders the skin into a bitmap of
 * its own, saves it as a BMP file and exits without showing the window.
 */
#include "Quorva.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWidth = 400, kHeight = 300 };

static DWORD g_skin;
static const char* g_skinPath;

/* The library's texts are in the ANSI code page; the console gets UTF-8. A
 * Unicode window would show the UTF-16 text (MessageBoxW) instead. */
static const char* ToUtf8(const char* ansi, char* out, int size) {
    WCHAR wide[1024];
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, 1024) == 0 ||
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, size, NULL, NULL) == 0)
        out[0] = '\0';
    return out;
}

static void PrintLastError(const char* what) {
    char text[1024];
    fprintf(stderr, "%s: %s\n", what, ToUtf8(QuorvaLastErrorMessage(), text, sizeof text));
}

/* The window's shape and the items placed against its edges follow WM_SIZE,
 * so the host sends one whenever a (re)load is done. */
static void SendSize(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

static void Reload(HWND hwnd) {
    if (QuorvaReload(g_skin, g_skinPath)) {
        printf("reloaded %s\n", g_skinPath);
        SendSize(hwnd);
    } else {
        PrintLastError("reload failed");
    }
    InvalidateRect(hwnd, NULL, FALSE);
}

static void OnSkinNotify(HWND hwnd, const char* item, const SkinNotifyInfo* info) {
    char name[256];
    printf("%s: %s (%lu, %lu)\n", ToUtf8(item, name, sizeof name), info->event,
           (unsigned long)info->a, (unsigned long)info->b);
    fflush(stdout);
    /* The handler may call back into the library, even destroy the skin. */
    if (strcmp(info->event, "OnClick") == 0 && lstrcmpiA(item, "close") == 0)
        DestroyWindow(hwnd);
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_SKINNOTIFY) {
        /* The library's message to the host: handled here, never forwarded. */
        OnSkinNotify(hwnd, (const char*)wParam, (const SkinNotifyInfo*)lParam);
        return 0;
    }
    if (message == WM_PAINT && g_skin != 0) {
        /* The library paints; the host validates the window. */
        PAINTSTRUCT ps;
        QuorvaHostDC dc = {NULL, NULL, NULL, FALSE};
        dc.hDC = dc.hAttribDC = BeginPaint(hwnd, &ps);
        QuorvaWindowProc(g_skin, message, (WPARAM)&dc, 0, &result);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (g_skin != 0 && QuorvaWindowProc(g_skin, message, wParam, lParam, &result))
        return result;

    switch (message) {
    case WM_NCHITTEST: {
        LRESULT hit = DefWindowProcA(hwnd, message, wParam, lParam);
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_KEYDOWN:
        if (wParam == VK_F5)
            Reload(hwnd);
        else if (wParam == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; /* the library paints every pixel */
    case WM_DESTROY:
        if (g_skin != 0)
            QuorvaDestroy(g_skin);
        g_skin = 0;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

/* A 32-bit BMP file: the file header, the bitmap's own header, the pixels. */
static int WriteBmp(const char* path, const BITMAPINFOHEADER* header, const void* bits) {
    const DWORD size = (DWORD)header->biWidth * 4 * (DWORD)abs(header->biHeight);
    BITMAPFILEHEADER file;
    memset(&file, 0, sizeof file);
    file.bfType = 0x4D42; /* "BM" */
    file.bfOffBits = sizeof file + sizeof *header;
    file.bfSize = file.bfOffBits + size;
    FILE* out = fopen(path, "wb");
    if (out == NULL)
        return 0;
    const int ok = fwrite(&file, sizeof file, 1, out) == 1 &&
                   fwrite(header, sizeof *header, 1, out) == 1 &&
                   fwrite(bits, 1, size, out) == size;
    return fclose(out) == 0 && ok;
}

/* The screenshot idiom: the library paints into any DC handed to it as
 * WM_PAINT's QuorvaHostDC, here a DIB section of the host's own. */
static int SaveScreenshot(HWND hwnd, const char* path) {
    RECT client;
    GetClientRect(hwnd, &client);
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; /* top-down rows */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = NULL;
    HBITMAP dib = CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC memDC = CreateCompatibleDC(NULL);
    int ok = 0;
    if (dib != NULL && memDC != NULL) {
        HGDIOBJ previous = SelectObject(memDC, dib);
        QuorvaHostDC dc = {NULL, NULL, NULL, FALSE};
        LRESULT result = 0;
        dc.hDC = dc.hAttribDC = memDC;
        QuorvaWindowProc(g_skin, WM_PAINT, (WPARAM)&dc, 0, &result);
        GdiFlush();
        ok = WriteBmp(path, &info.bmiHeader, bits);
        SelectObject(memDC, previous);
    }
    if (memDC != NULL)
        DeleteDC(memDC);
    if (dib != NULL)
        DeleteObject(dib);
    return ok;
}

static int ParseArguments(int argc, char** argv, const char** screenshot) {
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            *screenshot = argv[++i];
        else if (argv[i][0] != '-' && g_skinPath == NULL)
            g_skinPath = argv[i];
        else
            return 0;
    }
    return g_skinPath != NULL;
}

int main(int argc, char** argv) {
    const char* screenshot = NULL;
    if (!ParseArguments(argc, argv, &screenshot)) {
        fprintf(stderr, "usage: c-host skin.xml [--screenshot file.bmp]\n");
        return 2;
    }
    SetConsoleOutputCP(CP_UTF8);
    QuorvaInitialize();

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = "QuorvaCHost";
    RegisterClassA(&wc);
    /* A popup window: its client area is the whole window, which is what the
     * skin's border items shape. */
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Quorva C host", WS_POPUP, 100, 100, kWidth,
                                kHeight, NULL, NULL, wc.hInstance, NULL);
    if (hwnd == NULL) {
        fprintf(stderr, "cannot create the window\n");
        return 1;
    }

    g_skin = QuorvaCreate(hwnd, g_skinPath);
    if (g_skin == 0) {
        PrintLastError("skin failed to load");
        DestroyWindow(hwnd);
        return 1;
    }
    printf("skin loaded: %s\n", g_skinPath);
    SendSize(hwnd);

    if (screenshot != NULL) {
        const int ok = SaveScreenshot(hwnd, screenshot);
        printf(ok ? "screenshot saved to %s\n" : "could not save the screenshot to %s\n",
               screenshot);
        DestroyWindow(hwnd);
        QuorvaFinalize();
        return ok ? 0 : 1;
    }

    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    QuorvaFinalize();
    return 0;
}
