/*
 * Quorva: skin engine for Windows applications. Public interface of Quorva.dll.
 *
 * Call order: QuorvaInitialize once; QuorvaCreate for each window to skin;
 * QuorvaWindowProc from that window's procedure for its messages; commands,
 * layouts and reloads as needed; QuorvaDestroy before the window goes;
 * QuorvaFinalize before unloading the library. Everything runs on the thread
 * that owns the host windows. A WM_SKINNOTIFY handler may call any export,
 * QuorvaReload and QuorvaDestroy of the notifying skin included. Texts are
 * byte strings in the process's ANSI code page; the library's own messages are
 * Korean text of code page 949.
 */
#ifndef QUORVA_H
#define QUORVA_H

#include <windows.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sent to the host window when the user acts on an item. wParam: the item's
 * name (const char*); lParam: a SkinNotifyInfo*. Both are valid only during the
 * call; the return value is ignored. */
#define WM_SKINNOTIFY 0xBFFF

typedef struct SkinNotifyInfo {
    const char* event; /* "OnClick", "OnPosChanged", ... */
    DWORD a;           /* meaning defined by the event */
    DWORD b;
} SkinNotifyInfo;

/*
 * Host objects that cross the boundary keep the 32-bit layout of the class
 * library that hosts typically use, so its objects can be passed unchanged.
 * The library reads only the handle member and never calls through the
 * vtable pointer. Hosts without that library fill these structs themselves.
 */

/* Device context: WM_PAINT's wParam, 0 meaning the window's own DC. */
typedef struct QuorvaHostDC {
    const void* vtable;
    HDC hDC; /* offset 4 */
    HDC hAttribDC;
    BOOL printing;
} QuorvaHostDC;

/* Window: what a Custom item's "SetWindow" command takes. */
typedef struct QuorvaHostWnd {
    const void* vtable;
    BYTE reserved[0x18];
    HWND hWnd; /* offset 0x1C */
} QuorvaHostWnd;

/* Image handed out by the library ("GetValueBitmap"); owned by the library. */
typedef struct QuorvaImage {
    const void* vtable;
    HBITMAP hBitmap; /* offset 4 */
} QuorvaImage;

#if defined(_WIN32) && !defined(_WIN64)
#ifdef __cplusplus
static_assert(offsetof(QuorvaHostDC, hDC) == 4, "host DC handle at offset 4");
static_assert(offsetof(QuorvaHostWnd, hWnd) == 0x1C, "host window handle at offset 0x1C");
static_assert(offsetof(QuorvaImage, hBitmap) == 4, "image handle at offset 4");
#else
_Static_assert(offsetof(QuorvaHostDC, hDC) == 4, "host DC handle at offset 4");
_Static_assert(offsetof(QuorvaHostWnd, hWnd) == 0x1C, "host window handle at offset 0x1C");
_Static_assert(offsetof(QuorvaImage, hBitmap) == 4, "image handle at offset 4");
#endif
#endif

/* Empties the last error text. Returns 1. Optional. */
int WINAPI QuorvaInitialize(void);

/* Destroys every skin still alive, as QuorvaDestroy does. */
void WINAPI QuorvaFinalize(void);

/* Loads the skin file onto the window. Returns the skin's handle, or 0 with
 * the reason in QuorvaLastErrorMessage. */
DWORD WINAPI QuorvaCreate(HWND window, const char* skinPath);

/* Destroys the skin. Returns 1, or 0 for an unknown handle. */
int WINAPI QuorvaDestroy(DWORD skin);

/* Loads another skin file into a live skin; items named again keep their
 * state. Returns 1, or 0 (the skin stays alive, without items). */
int WINAPI QuorvaReload(DWORD skin, const char* skinPath);

/* Forward every message of the skinned window. Returns nonzero when an item
 * consumed the message; the answer to it is then in *result. For WM_PAINT,
 * wParam is a QuorvaHostDC* to paint into, or 0 for the window's DC. */
int WINAPI QuorvaWindowProc(DWORD skin, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result);

/* Sends a command to the item of that name (case-insensitive). Returns the
 * command's result, or 0 when no item has that name. */
/* A List's "GetItemText" has no buffer size: the host's buffer must hold the whole cell text. */
int WINAPI QuorvaSendCommand(DWORD skin, const char* item, const char* command, DWORD a,
                             DWORD b);

/* Sends "Show" with the flag to every item of the layout (0, 1 or 2) and
 * invalidates the window. Returns 1, or 0 for an unknown handle. */
int WINAPI QuorvaShowLayout(DWORD skin, int layout, int show);

/* The text of the last error; valid until the next failing call. */
const char* WINAPI QuorvaLastErrorMessage(void);

#ifdef __cplusplus
}
#endif

#endif /* QUORVA_H */
