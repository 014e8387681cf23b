#include "SkinMenuButton.h"

#include "mbstring.h"

std::string g_strActiveMenuButton;

namespace {

// A left press and release at the pointer, as real input. Without
// MOUSEEVENTF_MOVE the coordinates do not move the pointer.
void ClickAtPointer(POINT screen) {
    mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, static_cast<DWORD>(screen.x),
                static_cast<DWORD>(screen.y), 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, static_cast<DWORD>(screen.x),
                static_cast<DWORD>(screen.y), 0, 0);
}

} // namespace

int CSkinMenuButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        OnEnterIdle();
    else if (message == WM_EXITMENULOOP)
        g_strActiveMenuButton.clear();
    else if (message == WM_LBUTTONDOWN)
        OnLButtonDown(LOWORD(lParam), HIWORD(lParam));
    return CSkinButton::OnMessage(message, wParam, lParam, result);
}

void CSkinMenuButton::OnEnterIdle() {
    if (!OwnerIsValid())
        return;
    POINT screen{};
    GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(m_pOwner->Handle(), &client);
    if (!g_strActiveMenuButton.empty() &&
        MbsCmp(g_strActiveMenuButton.c_str(), m_strName.c_str()) != 0) {
        if (HitTest(client))
            ClickAtPointer(screen);
        return;
    }
    CSkinButton::OnMouseMove(0, client.x, client.y);
}

void CSkinMenuButton::OnLButtonDown(int x, int y) {
    POINT point{x, y};
    if (HitTest(point)) {
        g_strActiveMenuButton = m_strName;
    } else if (MbsCmp(m_strName.c_str(), g_strActiveMenuButton.c_str()) == 0) {
        // Uses x and y because HitTest may have changed point. Only the named button clears the
        // name, so pressing B after A leaves B active whichever gets the message first.
        CSkinButton::OnMouseMove(0, x, y);
        g_strActiveMenuButton.clear();
    }
}
