/*
 * dynamic-host: a host that loads Quorva.dll at run time, with LoadLibrary and
 * GetProcAddress through the header's function-pointer types, and so starts,
 * and says why, when the library is missing. It loads a skin onto a window of
 * 400 x 300 pixels and prints where the skin places the items named.
 *
 *   dynamic-host skin.xml [item ...]
 *
 * Exit status: 0 when the skin loaded and every item named exists.
 */
#include "Quorva.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

enum { kWidth = 400, kHeight = 300 };

/* The library's entry points, looked up by their plain export names. */
typedef struct QuorvaLibrary {
    HMODULE module;
    PFN_QuorvaInitialize Initialize;
    PFN_QuorvaFinalize Finalize;
    PFN_QuorvaCreate Create;
    PFN_QuorvaDestroy Destroy;
    PFN_QuorvaReload Reload;
    PFN_QuorvaWindowProc WindowProc;
    PFN_QuorvaSendCommand SendCommand;
    PFN_QuorvaShowLayout ShowLayout;
    PFN_QuorvaLastErrorMessage LastErrorMessage;
} QuorvaLibrary;

static QuorvaLibrary g_quorva;
static DWORD g_skin;

/* GetProcAddress answers a generic function pointer; the cast through
 * void (*)(void) tells the compiler that the type is known to be right. */
#define QUORVA_RESOLVE(lib, name)                                                                  \
    ((lib)->name =                                                                                 \
         (PFN_Quorva##name)(void (*)(void))GetProcAddress((lib)->module, "Quorva" #name)) != NULL

static int LoadQuorva(QuorvaLibrary* lib) {
    lib->module = LoadLibraryA("Quorva.dll");
    if (lib->module == NULL) {
        fprintf(stderr, "cannot load Quorva.dll (error %lu)\n", (unsigned long)GetLastError());
        return 0;
    }
    if (QUORVA_RESOLVE(lib, Initialize) && QUORVA_RESOLVE(lib, Finalize) &&
        QUORVA_RESOLVE(lib, Create) && QUORVA_RESOLVE(lib, Destroy) &&
        QUORVA_RESOLVE(lib, Reload) && QUORVA_RESOLVE(lib, WindowProc) &&
        QUORVA_RESOLVE(lib, SendCommand) && QUORVA_RESOLVE(lib, ShowLayout) &&
        QUORVA_RESOLVE(lib, LastErrorMessage))
        return 1;
    fprintf(stderr, "Quorva.dll lacks an export: not a Quorva library\n");
    FreeLibrary(lib->module);
    lib->module = NULL;
    return 0;
}

static void PrintLastError(const char* what) {
    WCHAR wide[1024];
    char utf8[1024];
    if (MultiByteToWideChar(CP_ACP, 0, g_quorva.LastErrorMessage(), -1, wide, 1024) == 0 ||
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, NULL, NULL) == 0)
        utf8[0] = '\0';
    fprintf(stderr, "%s: %s\n", what, utf8);
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (message == WM_PAINT && g_skin != 0) {
        PAINTSTRUCT ps;
        QuorvaHostDC dc = {NULL, NULL, NULL, FALSE};
        dc.hDC = dc.hAttribDC = BeginPaint(hwnd, &ps);
        g_quorva.WindowProc(g_skin, message, (WPARAM)&dc, 0, &result);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message != WM_SKINNOTIFY && g_skin != 0 &&
        g_quorva.WindowProc(g_skin, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static int ReportItems(int count, char** names) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        RECT rect;
        if (g_quorva.SendCommand(g_skin, names[i], "GetRect", (DWORD)(UINT_PTR)&rect, 0)) {
            printf("%s: %ld,%ld-%ld,%ld\n", names[i], (long)rect.left, (long)rect.top,
                   (long)rect.right, (long)rect.bottom);
        } else {
            printf("%s: no item of that name\n", names[i]);
            status = 1;
        }
    }
    return status;
}

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        fprintf(stderr, "usage: dynamic-host skin.xml [item ...]\n");
        return 2;
    }
    if (!LoadQuorva(&g_quorva))
        return 1;
    g_quorva.Initialize();

    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "QuorvaDynamicHost";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Quorva dynamic host", WS_POPUP, 0, 0, kWidth,
                                kHeight, NULL, NULL, wc.hInstance, NULL);

    int status = 1;
    g_skin = hwnd != NULL ? g_quorva.Create(hwnd, argv[1]) : 0;
    if (g_skin != 0) {
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
        status = ReportItems(argc - 2, argv + 2);
        g_quorva.Destroy(g_skin);
        g_skin = 0;
    } else {
        PrintLastError("skin failed to load");
    }
    if (hwnd != NULL)
        DestroyWindow(hwnd);
    g_quorva.Finalize();
    FreeLibrary(g_quorva.module);
    return status;
}
