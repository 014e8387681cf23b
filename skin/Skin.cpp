/*
 * Binds the parts of a skin to one window and routes each message to them. Create sets up the
 * window, tooltip and painter before the first Load, which cuts off the old accessible objects,
 * loads, and then adapts the keyboard and the layered mode to the result. Calls are bracketed by
 * EnterCall and LeaveCall; when the outermost one leaves, accessibility events go out and a skin
 * marked for destruction deletes itself.
 */
#include "Skin.h"

#include "SkinCustom.h"
#include "ToolTip.h"

CSkin::CSkin() = default;

CSkin::~CSkin() {
    // Needed because the list's own destructor frees only its array, not the items.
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

int CSkin::Load(const char* path) {
    m_access.DisconnectAll();
    const int loaded = m_loader.Load(path);
    m_keyboard.SetOn(m_loader.KeyboardOn());
    ChooseLayered();
    return loaded;
}

int CSkin::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_GETOBJECT && m_access.AnswerGetObject(wParam, lParam, result))
        return 1;
    if (message == WM_DPICHANGED)
        return OnDpiChanged(wParam, lParam, result);
    if (message == WM_STYLECHANGED)
        OnStyleChanged(wParam, lParam);
    if (message == WM_KEYDOWN || message == WM_KILLFOCUS)
        return m_keyboard.OnMessage(message, wParam, result);
    const int consumed =
        m_dispatcher.OnMessage(message, wParam, lParam, result, m_loader.HasBorder());
    // The dispatcher's answer stands; the keyboard only has the focus rectangle repainted.
    if (message == WM_SETFOCUS)
        m_keyboard.OnMessage(message, wParam, result);
    // Drawn after the dispatcher's turn, so that the painting does not cover the rectangle.
    if (message == WM_PAINT)
        DrawFocus(reinterpret_cast<const QuorvaHostDC*>(wParam));
    // A layered window is composed at its new size by the next paint.
    if (message == WM_SIZE && m_painter.IsLayered())
        InvalidateRect(m_window.Handle(), nullptr, FALSE);
    return consumed;
}

bool CSkin::HostsWindows() const {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (dynamic_cast<const CSkinCustom*>(m_items.GetAt(i)) != nullptr)
            return true;
    }
    return false;
}

void CSkin::ChooseLayered() {
    // m_bLayeredRefused is not reset by a load, so a reload does not bring back a style that the
    // host took off.
    const bool layered =
        m_loader.LayeredOn() && !m_bLayeredRefused && !HostsWindows() && m_window.IsValid();
    if (layered == m_painter.IsLayered())
        return;
    // The shape that border items gave the window goes with the layered
    // window, and comes back from them without it.
    if (layered && m_loader.HasBorder())
        SetWindowRgn(m_window.Handle(), nullptr, TRUE);
    m_painter.SetLayered(layered);
    if (!layered && m_loader.HasBorder())
        m_painter.UpdateShape();
    InvalidateRect(m_window.Handle(), nullptr, FALSE);
}

void CSkin::OnStyleChanged(WPARAM which, LPARAM styles) {
    // Changes the painter makes itself are skipped; otherwise its own removal of WS_EX_LAYERED
    // would count as the host's refusal.
    const auto* change = reinterpret_cast<const STYLESTRUCT*>(styles);
    if (static_cast<int>(which) != GWL_EXSTYLE || change == nullptr || !m_loader.LayeredOn() ||
        m_painter.IsSettingStyle())
        return;
    const bool was = (change->styleOld & WS_EX_LAYERED) != 0;
    const bool is = (change->styleNew & WS_EX_LAYERED) != 0;
    if (was == is)
        return;
    m_bLayeredRefused = !is;
    ChooseLayered();
}

int CSkin::OnDpiChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!m_loader.ScalesToDpi() || !m_window.IsValid())
        return 0;
    // The DPI and the images change before the window moves, because SetWindowPos may send a
    // WM_SIZE that already places the items at the new scale.
    m_window.SetDpi(LOWORD(wParam));
    m_bitmaps.Rescale();
    const unsigned generation = m_items.Generation();
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam))
        SetWindowPos(m_window.Handle(), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // The move sent WM_SIZE only when the size changed; the items are placed
    // at the new scale either way, unless the host reloaded or destroyed the
    // skin meanwhile.
    if (m_items.Generation() == generation && m_window.IsValid()) {
        // A client rectangle starts at 0,0, so right and bottom are the width and height that
        // WM_SIZE carries.
        const RECT client = m_window.ClientRect();
        LRESULT sized = 0;
        m_dispatcher.OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom),
                               &sized, m_loader.HasBorder());
        InvalidateRect(m_window.Handle(), nullptr, FALSE);
    }
    if (result != nullptr)
        *result = 0;
    return 1;
}

void CSkin::DrawFocus(const QuorvaHostDC* hostDC) const {
    if (!m_keyboard.ShowsFocus())
        return;
    if (hostDC != nullptr) {
        m_keyboard.DrawFocus(hostDC->hDC);
        return;
    }
    qv::WindowDC windowDC(m_window.Handle());
    m_keyboard.DrawFocus(windowDC.get());
}

void CSkin::Destroy() {
    m_access.DisconnectAll();
    m_keyboard.SetOn(false);
    m_loader.Cancel();
    m_bitmaps.Clear();
    m_items.DeleteAll();
    m_dispatcher.Presses().Clear();
    m_painter.Release();
    RemoveToolTips(m_window.Handle());
}

void CSkin::DestroyWhenIdle() {
    Destroy();
    // LeaveCall does the deleting, so this is to be called between EnterCall and LeaveCall.
    m_bDestroyPending = true;
}

void CSkin::LeaveCall() {
    m_deferred.Leave();
    if (m_deferred.InCall())
        return;
    if (!m_bDestroyPending)
        AfterCall();
    // Tested again because the events sent by AfterCall may have led the host to destroy the skin.
    if (!m_bDestroyPending)
        return;
    // Empties the skin once more, as the rest of the call may have filled it since
    // DestroyWhenIdle. Nothing of the object may be touched after the delete.
    Destroy();
    delete this;
}

void CSkin::AfterCall() {
    if (m_bAfterCall)
        return;
    // A hook that the events run may call into the skin, even destroy it:
    // inside this call the skin stays alive.
    m_bAfterCall = true;
    m_deferred.Enter();
    m_access.AfterCall();
    // Leaves the scope directly, not through LeaveCall, which would start over. The flag is still
    // set here, so a destructor's message that enters and leaves the skin again sends no second
    // round of events.
    m_deferred.Leave();
    m_bAfterCall = false;
}
