#include "Skin.h"

#include "ToolTip.h"

CSkin::CSkin() = default;

CSkin::~CSkin() {
    m_items.DeleteAll();
    m_bitmaps.Clear();
    m_painter.Release();
}

int CSkin::Create(HWND hostWindow, const char* path) {
    m_window = qv::Window(hostWindow);
    m_bitmaps.SetOwner(&m_window);
    CreateSharedToolTip();
    m_painter.Create();
    return Load(path);
}

void CSkin::Destroy() {
    m_loader.Cancel();
    m_bitmaps.Clear();
    m_items.DeleteAll();
    m_dispatcher.Presses().Clear();
    m_painter.Release();
    RemoveToolTips(m_window.Handle());
}

void CSkin::DestroyWhenIdle() {
    Destroy();
    m_bDestroyPending = true;
}

void CSkin::LeaveCall() {
    m_deferred.Leave();
    if (m_deferred.InCall() || !m_bDestroyPending)
        return;
    Destroy();
    delete this;
}
