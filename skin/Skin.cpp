/*
 * Ties the skin's lifetime together: Create binds the window and loads the file, Destroy empties
 * the skin, and LeaveCall finishes a destruction that was asked for during a call.
 */
#include "Skin.h"

#include "ToolTip.h"

CSkin::CSkin() = default;

CSkin::~CSkin() {
    m_items.DeleteAll();
    m_bitmaps.Clear();
    m_surface.Release();
}

int CSkin::Create(HWND hostWindow, const char* path) {
    m_window = qv::Window(hostWindow);
    m_bitmaps.SetOwner(&m_window);
    CreateSharedToolTip();
    // Comes before Load, which hands the memory DC to new items only if it exists.
    m_surface.Create(hostWindow);
    return Load(path);
}

void CSkin::DeleteAllItems() {
    m_items.DeleteAll();
}

void CSkin::Destroy() {
    m_bitmaps.Clear();
    DeleteAllItems();
    m_surface.Release();
    RemoveToolTips(m_window.Handle());
}

void CSkin::LeaveCall() {
    m_deferred.Leave();
    if (m_deferred.InCall() || !m_bDestroyPending)
        return;
    Destroy();
    // No member may be touched after this.
    delete this;
}
