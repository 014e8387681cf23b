// The nine exported functions. Each one validates its handle against the
// registry first and lets no exception cross into the host.
#include "Quorva.h"

#include "ErrorDetail.h"
#include "LastError.h"
#include "Messages.h"
#include "Registry.h"
#include "Skin.h"

#include <memory>

namespace {

// Holds addresses only, so erasing an entry frees nothing. Each skin is owned through its
// registered handle until DestroySkin takes it out.
SkinRegistry g_skins;

CSkin* LookUp(DWORD handle) {
    CSkin* skin = g_skins.Find(handle);
    if (skin == nullptr)
        SetLastErrorText(msg::kUnknownSkinId);
    return skin;
}

// Unregisters first, so the handle is refused from here on even if the object lives a while
// longer. A skin that is inside a call, as when a notification handler destroys it, goes to
// DestroyWhenIdle instead, because frames further up the stack still use it.
void DestroySkin(CSkin* skin) {
    g_skins.Erase(skin);
    if (skin->InCall()) {
        skin->DestroyWhenIdle();
        return;
    }
    skin->Destroy();
    delete skin;
}

// Runs call on the registered skin of that handle, inside one call scope.
template <typename Call> int CallSkin(DWORD handle, Call&& call) {
    try {
        CSkin* skin = LookUp(handle);
        if (skin == nullptr)
            return 0;
        // Opened only after the lookup succeeded, and closed on return as well as when call
        // throws.
        CSkinCallScope scope(skin);
        return call(*skin);
    } catch (...) {
        return 0;
    }
}

// A cheap bit test that lets through more than the skin handles. WM_SIZE (0x0005) and WM_PAINT
// (0x000F) pass by bit 0x01, WM_SETCURSOR (0x0020) by 0x20 and WM_MOUSEMOVE (0x0200) by 0x200,
// while WM_ERASEBKGND (0x0014) has none of these bits and is dropped.
bool PassesMessageFilter(UINT message) {
    return (message & 0x21) != 0 || (message & 0x200) != 0;
}

// The messages of keyboard operation, which the filter above drops: they
// reach only a skin that takes the keyboard, and an unknown handle gets no
// error text for them.
bool IsKeyboardMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KILLFOCUS;
}

int KeyboardMessage(DWORD handle, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    try {
        CSkin* skin = g_skins.Find(handle);
        if (skin == nullptr || !skin->Keyboard().KeyboardOn())
            return 0;
        CSkinCallScope scope(skin);
        return skin->OnMessage(message, wParam, lParam, result);
    } catch (...) {
        return 0;
    }
}

} // namespace

extern "C" {

int WINAPI QuorvaInitialize(void) {
    g_szLastError[0] = 0;
    return 1;
}

void WINAPI QuorvaFinalize(void) {
    try {
        // Asks for the first skin anew each round, since DestroySkin erases it from the set. That
        // erasure is also what ends the loop.
        while (CSkin* skin = g_skins.First())
            DestroySkin(skin);
    } catch (...) {
    }
}

DWORD WINAPI QuorvaCreate(HWND window, const char* skinPath) {
    try {
        if (window == nullptr || !IsWindow(window)) {
            SetLastErrorText(msg::kInvalidWindow);
            return 0;
        }
        if (skinPath == nullptr) {
            SetLastErrorText(msg::kInvalidFileName);
            return 0;
        }
        auto skin = std::make_unique<CSkin>();
        if (!skin->Create(window, skinPath)) {
            SetLastErrorText(g_strErrorDetail.c_str());
            return 0;
        }
        // Inserted while the unique_ptr still owns the skin, so it is freed if the insertion
        // throws.
        g_skins.Insert(skin.get());
        // The handle is the object's address, which fits a DWORD in a 32-bit process.
        return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(skin.release()));
    } catch (...) {
        return 0;
    }
}

int WINAPI QuorvaDestroy(DWORD handle) {
    try {
        CSkin* skin = LookUp(handle);
        if (skin == nullptr)
            return 0;
        DestroySkin(skin);
        return 1;
    } catch (...) {
        return 0;
    }
}

int WINAPI QuorvaReload(DWORD handle, const char* skinPath) {
    return CallSkin(handle, [&](CSkin& skin) {
        if (skin.Load(skinPath))
            return 1;
        SetLastErrorText(g_strErrorDetail.c_str());
        return 0;
    });
}

int WINAPI QuorvaWindowProc(DWORD handle, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result) {
    // Must precede the filter, which would drop WM_KEYDOWN (0x0100) and WM_KILLFOCUS (0x0008).
    if (IsKeyboardMessage(message))
        return KeyboardMessage(handle, message, wParam, lParam, result);
    // Dropped before the lookup, so these messages leave the last error text alone even when the
    // handle is stale.
    if (!PassesMessageFilter(message))
        return 0;
    return CallSkin(handle,
                    [&](CSkin& skin) { return skin.OnMessage(message, wParam, lParam, result); });
}

int WINAPI QuorvaSendCommand(DWORD handle, const char* item, const char* command, DWORD a,
                             DWORD b) {
    return CallSkin(handle, [&](CSkin& skin) { return skin.SendCommand(item, command, a, b); });
}

int WINAPI QuorvaShowLayout(DWORD handle, int layout, int show) {
    return CallSkin(handle, [&](CSkin& skin) { return skin.ShowLayout(layout, show); });
}

const char* WINAPI QuorvaLastErrorMessage(void) {
    // Hands out the shared buffer itself, so a later error or QuorvaInitialize changes the text
    // behind a pointer the host kept.
    return g_szLastError;
}

} // extern "C"
