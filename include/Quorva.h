/*
 * Quorva: skin engine for Windows applications. Public interface of Quorva.dll.
 *
 * The host hands the library one of its windows and a skin file; the library
 * paints the window's client area from the skin's items, shapes the window,
 * answers the mouse and reports what the user does with WM_SKINNOTIFY. The
 * host drives the items by name with commands. The host guide
 * (share/quorva/host-guide.md in the SDK) walks through a complete host; this
 * header states the contract.
 *
 * Linking. Quorva.dll is a 32-bit DLL. Its nine functions use the WINAPI
 * (stdcall) convention and are exported under their plain names
 * ("QuorvaCreate", not "_QuorvaCreate@8"). Link the import library
 * lib/Quorva.lib (Visual C++: it maps the decorated names the compiler emits
 * to the plain exports) or libQuorva.dll.a (MinGW, or CMake's Quorva::Quorva),
 * or load the DLL at run time: GetProcAddress with the plain name, cast to the
 * PFN_ typedefs below. This header compiles as C89 and later and as C++98 and later.
 *
 * Call order. QuorvaInitialize once; QuorvaCreate for each window to skin;
 * QuorvaWindowProc from that window's procedure for its messages; commands,
 * layouts and reloads as needed; QuorvaDestroy before the window goes;
 * QuorvaFinalize before unloading the library. After a call that returned 0,
 * QuorvaLastErrorMessage says why.
 *
 * One thread. Every call, every forwarded message and every timer of the
 * library runs on the thread that owns the host windows; the library creates
 * no threads and takes no locks. Its timers (button repeat, text marquee) run
 * only while the host's message loop dispatches messages.
 *
 * Texts. Every text that crosses this interface (paths, item names, commands,
 * events, item texts, error texts) is a NUL-terminated byte string in the
 * process's ANSI code page (CP_ACP); the library's own error texts are Korean
 * text of code page 949. Convert them with MultiByteToWideChar(CP_ACP, ...)
 * before showing them through a Unicode interface.
 *
 * Paths. A relative skin path is resolved against the host's current
 * directory at the time of the call; file names inside the skin (images,
 * cursors) are resolved against the skin file's folder. While a load runs the
 * process's current directory is that folder; it is restored before the call
 * returns.
 *
 * Forwarding messages. From the skinned window's procedure, before its own
 * handling, pass every message on:
 *
 *     LRESULT result = 0;
 *     if (QuorvaWindowProc(skin, message, wParam, lParam, &result))
 *         return result;
 *
 * The library looks at WM_SIZE, WM_PAINT, WM_SETCURSOR, WM_TIMER, WM_ENTERIDLE,
 * WM_EXITMENULOOP, WM_CAPTURECHANGED, WM_CANCELMODE, WM_DPICHANGED,
 * WM_STYLECHANGED and the client-area mouse
 * messages (WM_MOUSEMOVE to WM_MOUSELAST, WM_MOUSELEAVE) and returns 0 at once
 * for others, so forwarding everything is cheap. A nonzero answer means that an item consumed the message and *result
 * holds the answer to return from the window procedure (WM_SETCURSOR over an
 * item with a cursor, for instance). 0 means: handle the message as usual.
 * Mouse messages are never consumed, so every item and the host see them all.
 * result must point at a variable of the host's. Do not forward WM_SKINNOTIFY:
 * it is the library's message to the host.
 *
 * Accessibility. WM_GETOBJECT for OBJID_CLIENT is consumed with the skin's
 * accessible object (IAccessible, through LresultFromObject; oleacc is loaded
 * at the first request): its children are the skin's controls, which screen
 * readers then read and press. Other object ids are left to the host. The
 * thread must have initialized COM. A skin whose root element has the
 * attribute keyboard="on" ("1" and "true" count too) also takes WM_KEYDOWN,
 * WM_SETFOCUS and WM_KILLFOCUS: Tab and Shift+Tab move a focus through its
 * controls, Space and Enter press, the arrows, Page Up/Down, Home and End move
 * a slider or the List; the keys it handles are consumed. For other skins, and
 * for a handle that is not a live skin, WM_KEYDOWN and WM_KILLFOCUS are
 * answered 0 without an error text.
 *
 * The mouse. While the left button is held on a button, toggle, menu button or
 * slider, or a button on a List, the library holds the window's mouse capture,
 * unless a window (the host's own included) held it already; it releases only
 * a capture it took. A press or drag ends, once, at the release, and also when
 * the capture goes elsewhere (WM_CAPTURECHANGED, WM_CANCELMODE, which
 * disabling the window sends), when a mouse message shows the button up, when
 * the item is hidden, and (all but a List's drag) at WM_MOUSELEAVE; each item
 * reports such an end as it reports a release (a slider's "OnPosChanged" and
 * "OnMouseUp"), but a button or toggle clicks only at a release on it. Hidden
 * items, and the items of hidden layouts, take no mouse input.
 *
 * WM_PAINT. The library paints the whole client area and answers 0, but it
 * does not validate the window: the host calls BeginPaint, passes a
 * QuorvaHostDC holding the paint DC as wParam, then calls EndPaint. With
 * wParam 0 the library paints through the window's own DC; the host must still
 * validate (BeginPaint and EndPaint, or ValidateRect), or WM_PAINT comes back
 * at once. The same call with a memory DC of the host's renders the skin into
 * a bitmap (a screenshot). Answering WM_ERASEBKGND with 1 avoids flicker.
 *
 * WM_SIZE. The window's shape (its region, from the skin's "border" items) is
 * built when a WM_SIZE with SIZE_RESTORED or SIZE_MAXIMIZED reaches the
 * library, and items placed relative to the right or bottom edge follow the
 * new size then. The WM_SIZE that CreateWindow sends comes before QuorvaCreate,
 * so send one with the client size after QuorvaCreate, and after QuorvaReload
 * when the new skin's border differs:
 *
 *     SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
 *
 * High DPI and layered windows (opt-in per skin; see the host guide). A skin
 * whose root says scale="auto" scales to the window's DPI, read at load and
 * taken from WM_DPICHANGED, which it consumes (result 0) after moving the
 * window to the suggested rectangle; a DPI-unaware host is told 96 DPI by the
 * system and gets no scaling. A skin whose root says layered="1" gets
 * WS_EX_LAYERED and is shown with UpdateLayeredWindow from WM_PAINT, unless it
 * has a Custom item; a host that takes WS_EX_LAYERED off the window (with
 * WM_STYLECHANGED forwarded) puts it back on its border items' shape.
 *
 * Notifications. Items report user actions with WM_SKINNOTIFY, sent with
 * SendMessage to the host window while the library handles a forwarded
 * message, a command (a List's "SetPos" reports "OnPosChanged") or one of its
 * timers, so always on the host's thread. The handler may call back into
 * the library: any export, QuorvaReload and QuorvaDestroy of the notifying
 * skin included. A command it sends acts at once (a toggle's "SetIndex" in
 * answer to its "OnClick" redraws the toggle before the handler returns).
 * Nothing the library deletes meanwhile is freed before the outermost call
 * into the library returns; when the handler reloads or destroys the skin, the
 * message that led to the notification is offered to no further item, and the
 * library answers 0 for it. Hidden items send no notifications, and nothing
 * comes from an item once a reload dropped it or its skin was destroyed: its
 * timers, its press and its tooltip end with the call that dropped it.
 */
#ifndef QUORVA_H
#define QUORVA_H

/* QUORVA_VERSION_MAJOR, QUORVA_VERSION_MINOR, QUORVA_VERSION_PATCH and
 * QUORVA_VERSION_STRING: the SDK's version, the one in Quorva.dll's version
 * resource too. */
#include "QuorvaVersion.h"

#include <windows.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Sent to the host window when the user acts on an item. wParam: the item's
 * name (const char*), as written in the skin; lParam: a SkinNotifyInfo*. Both
 * are valid only during the call; copy what you keep. The return value is
 * ignored. */
#define WM_SKINNOTIFY 0xBFFF

typedef struct SkinNotifyInfo {
    const char* event; /* "OnClick", "OnPosChanged", ... */
    DWORD a;           /* meaning defined by the event */
    DWORD b;
} SkinNotifyInfo;

/*
 * Host objects that cross the boundary keep the 32-bit layout of the class
 * library that hosts typically use (CDC, CWnd, CBitmap), so its objects can be
 * passed unchanged. The library reads only the handle member and never calls
 * through the vtable pointer. Hosts without that library fill these structs
 * themselves.
 */

/* Device context: WM_PAINT's wParam, 0 meaning the window's own DC. */
typedef struct QuorvaHostDC {
    const void* vtable;
    HDC hDC; /* offset 4 */
    HDC hAttribDC;
    BOOL printing;
} QuorvaHostDC;

/* Window: what a Custom item's "SetWindow" command takes. The item keeps the
 * struct's address, not a copy, and reads hWnd at every use: keep the struct
 * alive (not on the stack of the function that attaches it) until "SetWindow"
 * with NULL detaches it, a reload drops the item or the skin is destroyed. */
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
/* The layouts above, checked where they apply: an array of negative size fails
 * to compile in every language level. */
typedef char QuorvaLayoutCheckHostDC[offsetof(QuorvaHostDC, hDC) == 4 ? 1 : -1];
typedef char QuorvaLayoutCheckHostWnd[offsetof(QuorvaHostWnd, hWnd) == 0x1C ? 1 : -1];
typedef char QuorvaLayoutCheckImage[offsetof(QuorvaImage, hBitmap) == 4 ? 1 : -1];
#endif

/* Empties the last error text. Returns 1. The library works without it. */
int WINAPI QuorvaInitialize(void);

/* Destroys every skin still alive, each as QuorvaDestroy does. Call it before
 * unloading the library; skins alive at unload are never destroyed. */
void WINAPI QuorvaFinalize(void);

/* Loads the skin file onto the window (a window of the calling thread).
 * Returns the skin's handle, nonzero, or 0 with the reason in
 * QuorvaLastErrorMessage. The items are placed against the window's current
 * client size; send a WM_SIZE afterwards for the window's shape. */
DWORD WINAPI QuorvaCreate(HWND window, const char* skinPath);

/* Destroys the skin; the window keeps its region until the host changes it.
 * Returns 1, or 0 for a handle that is not a live skin. Call it before the
 * window is destroyed (at WM_DESTROY at the latest). */
int WINAPI QuorvaDestroy(DWORD skin);

/* Loads another skin file into a live skin while the window stays open; items
 * that the new file names again keep their identity and state. Returns 1, or 0
 * with the reason in QuorvaLastErrorMessage; a failed reload leaves the skin
 * alive under the same handle, without items. */
int WINAPI QuorvaReload(DWORD skin, const char* skinPath);

/* Forward every message of the skinned window (see "Forwarding messages").
 * Returns nonzero when an item consumed the message; the answer to it is then
 * in *result. For WM_PAINT, wParam is a QuorvaHostDC* to paint into, or 0 for
 * the window's own DC. */
int WINAPI QuorvaWindowProc(DWORD skin, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result);

/* Sends a command to the first item of that name (names compared without
 * regard to case). a and b are numbers or pointers, as the command defines
 * them (table below). Returns the command's result, or 0 when no item has
 * that name or the command is unknown to it. A List's "GetItemText" has no
 * buffer size: the host's buffer must hold the whole cell text. */
int WINAPI QuorvaSendCommand(DWORD skin, const char* item, const char* command, DWORD a, DWORD b);

/* Sends "Show" with the flag to every item of the layout (0 the base layout,
 * 1 or 2 the skin's Layout1 and Layout2) and invalidates the window. Returns 1,
 * or 0 for a handle that is not a live skin. */
int WINAPI QuorvaShowLayout(DWORD skin, int layout, int show);

/* The text of the last error (at most 260 bytes, ANSI code page); valid until
 * the next failing call. A successful call does not clear it. */
const char* WINAPI QuorvaLastErrorMessage(void);

/* The nine exports as function-pointer types, for hosts that load the library
 * with LoadLibrary and GetProcAddress(module, "QuorvaCreate") and so on. */
typedef int(WINAPI* PFN_QuorvaInitialize)(void);
typedef void(WINAPI* PFN_QuorvaFinalize)(void);
typedef DWORD(WINAPI* PFN_QuorvaCreate)(HWND window, const char* skinPath);
typedef int(WINAPI* PFN_QuorvaDestroy)(DWORD skin);
typedef int(WINAPI* PFN_QuorvaReload)(DWORD skin, const char* skinPath);
typedef int(WINAPI* PFN_QuorvaWindowProc)(DWORD skin, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result);
typedef int(WINAPI* PFN_QuorvaSendCommand)(DWORD skin, const char* item, const char* command,
                                           DWORD a, DWORD b);
typedef int(WINAPI* PFN_QuorvaShowLayout)(DWORD skin, int layout, int show);
typedef const char*(WINAPI* PFN_QuorvaLastErrorMessage)(void);

/* ==== Events and commands by item type ==========================================
 *
 * An item's "type" in the skin (compared without regard to case) decides the
 * events it sends (WM_SKINNOTIFY: event, a, b) and the commands it takes
 * (QuorvaSendCommand: command, a, b -> result). Every type takes the commands
 * of every item too. "out" is a pointer to a 32-bit variable that receives
 * the answer; a NULL out answers 0 and changes nothing. "-" is ignored.
 *
 * Every item: plain images ("bitmap", or any type not listed below)
 *   events: none
 *   "Show"            (flag, -)             -> 0  shows (nonzero) or hides the item, redraws
 *   "GetRect"         (RECT* out, -)        -> 1  the item's rectangle in client coordinates
 *                                                 (its image's when the image is centred)
 *   "SetToolTip"      (const char* text, -) -> 0  the tooltip; NULL leaves it
 *   "SetSplitterPos"  (left, right)         -> 1  moves the left and right edges; 0 keeps
 *                                                 an edge; shown at the next paint
 *   "QueryInterface"  (void** out, -)       -> 0  *out = the item object inside the library
 *
 * "border": the item's pixels that are not its transparent colour make up the
 *           window's shape (built at WM_SIZE); drawn like a plain image
 *   events: none              commands: those of every item
 *
 * "button"
 *   "OnClick" (0, 0)          the left button went down and up on the button;
 *                             with KeepEvent="TRUE" also every 100 ms while held
 *   commands: those of every item
 *
 * "MenuButton": a button that opens a menu of the host's
 *   "OnClick" (0, 0)          as a button; answer it with TrackPopupMenu and
 *                             forward WM_ENTERIDLE while the menu is open, so
 *                             that pointing at another MenuButton opens its menu
 *                             (only a menu's WM_ENTERIDLE, MSGF_MENU, counts; the
 *                             menu loop's WM_EXITMENULOOP ends the handover)
 *   commands: those of every item
 *
 * "toggle": one of several states, each with its own images
 *   "OnClick" (index, 0)      a click on the state shown; the state does not
 *                             change by itself: answer with "SetIndex"
 *   "SetIndex"        (index, -)            -> 1  shows that state
 *   "GetIndex"        (int* out, -)         -> 1  the state shown
 *
 * "slider": a track with a thumb; events carry the position after the step
 *   "OnMouseDown", "OnPosChanging" (pos, 0)   a press on the track starts a drag
 *   "OnPosChanging" (pos, 0)                  each mouse move while dragging
 *   "OnPosChanged", "OnMouseUp" (pos, 0)      the drag ended (see "The mouse")
 *   commands: those of "toggle", and
 *   "SetRange"        (low, high)           -> 1  the range of positions
 *   "SetPos"          (pos, -)              -> 1  the thumb's position (not while dragging)
 *   "SetProgressPos"  (pos, -)              -> 1  the progress fill's position
 *   "GetPos"          (int* out, -)         -> 1  the thumb's position
 *
 * "static": a line of text
 *   events: none
 *   "SetText"         (const char* text, -) -> 1  the text; 0 for NULL
 *   "Enable"          (flag, -)             -> 1  drawn in the text or the disabled colour
 *   "StartScroll"     (step | ms << 16, const char* trailer or NULL)
 *                                           -> 0  marquee: step pixels every ms
 *                                                 milliseconds; ends it when running
 *   "EndScroll"       (-, -)                -> 0  ends the marquee
 *   "FitSize"         (flag, -)             -> 0  shorten the text with "..." to the width
 *
 * "List": rows of cells with selection, drag reordering and scrolling by rows.
 * A cell is (row << 16 | column); rows and columns count from 0.
 *   "OnSelectedChanged" (0, 0)    after each press and release on a row
 *   "OnPosChanged" (top row, 0)   the first row shown changed (scrolling, dragging)
 *   "OnDblClk" (row, 0)           a double-click on a row
 *   commands: those of "static", and
 *   "InsertItem"      (row, const char* text or NULL)  -> 1  new row with that first
 *                                                 cell; 0 when row > the row count
 *   "DeleteItem"      (row, -)              -> 1  removes the row
 *   "SetItemText"     (cell, const char* text) -> 1  adds rows and columns as needed
 *   "GetItemText"     (cell, char* buffer)  -> 1  copies the cell's text with its NUL;
 *                                                 the buffer must hold it: size it
 *                                                 with "GetItemTextLength"; 0 outside
 *   "GetItemTextLength" (cell, -)           -> the bytes the cell's text needs with
 *                                                 its NUL; 0 outside the rows and columns
 *   "GetItemCount"    (int* out, -)         -> 1  the number of rows
 *   "GetCurrentItem"  (int* out, -)         -> 1  the current row, -1 for none
 *   "SetCurrentItem"  (row, -)              -> 1  and scrolls it into view
 *   "Select"          (row, flag)           -> 1  selects or deselects; 0 outside
 *   "IsSelected"      (row, int* out)       -> 1  the row's flag; 0 outside
 *   "SetData"         (row, value)          -> 1  a value of the host's kept with the row
 *   "GetData"         (row, int* out)       -> 1  that value; 0 outside
 *   "SetItemTooltip"  (row, const char* text) -> 1  the row's tooltip
 *   "GetPos"          (int* out, -)         -> 1  the first row shown
 *   "SetPos"          (row, -)              -> 1  scrolls to that first row
 *   "ScrollPage"      (rows, -)             -> 1  scrolls by that many rows (signed)
 *   "GetCountPerPage" (int* out, -)         -> 1  the rows that fit in the item
 *   "GetIndexFromPos" (y, int* out)         -> 1  the row at client y, -1 for none
 *   "SetNumbering"    (flag, -)             -> 1  row numbers before the first column's
 *                                                 texts (on after each load)
 *   "Sort"            (column, -)           -> 1  ascending by character code, so
 *                                                 case-sensitive
 *   "ReverseSort"     (column, -)           -> 1  descending
 *   "OnSelectedChanged" comes from the mouse only; "OnPosChanged" also from
 *   "SetPos", "ScrollPage" and "SetCurrentItem".
 *
 * "frame": the window's title bar, resize areas and minimum size, for a host
 * that moves and sizes its window itself
 *   events: none
 *   "GetTitleBarRect" (RECT* out, -)        -> 1  the title bar; 0 when the skin has none
 *   "PtInResize"      (POINT* pt, int* out) -> 1  *out = 1 when the client point lies
 *                                                 in a resize area, else 0
 *   "GetMinSize"      (SIZE* out, -)        -> 1  the skin's minimum size; 0 when none
 *   then those of every item
 *
 * "Custom": a child window of the host's kept over the item, and named values
 * of the skin for it ("Value" elements)
 *   events: none
 *   "SetWindow"       (QuorvaHostWnd*, -)   -> 1  attaches the child window; moved over
 *                                                 the item at each WM_SIZE; NULL
 *                                                 detaches it (the struct may go then)
 *   "Show"            (flag, -)             -> 1  as every item's "Show", then repaints
 *                                                 the child window; 0 without one
 *   "SetSize"         (width, height)       -> 1  places the item for that client size;
 *                                                 0 without a child window
 *   "GetValueInt"     (const char* name, int* out)      -> 1  found
 *   "GetValueColor"   (const char* name, COLORREF* out) -> 1  found (type "color")
 *   "GetValueBitmap"  (const char* name, QuorvaImage** out) -> 1  found (type "bitmap");
 *                                                 the image belongs to the library and
 *                                                 lives until the skin is reloaded
 *
 * ==== End of events and commands ================================================= */

#ifdef __cplusplus
}
#endif

#endif /* QUORVA_H */
