#include "SkinDispatch.h"

#include "Quorva.h"

namespace {

// Messages about the pointer, which hidden items are not offered.
bool IsPointerMessage(UINT message) {
    return (message >= 0x0200 && message <= 0x020E) || message == WM_MOUSELEAVE ||
           message == WM_ENTERIDLE;
}

// The button messages, which only items that take the mouse are offered.
bool IsButtonMessage(UINT message) {
    return message > WM_MOUSEMOVE && message <= 0x020D && message != WM_MOUSEWHEEL;
}

bool IsOfferedTo(const CSkinItem& item, UINT message) {
    if (IsPointerMessage(message) && !item.IsVisible())
        return false;
    return !IsButtonMessage(message) || item.Traits().takesMouse;
}

constexpr int kWalkCut = -1;

} // namespace

int CSkinDispatcher::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                               bool hasBorder) {
    if (!m_window.IsValid())
        return 0;
    if (message == WM_PAINT) {
        const auto* hostDC = reinterpret_cast<const QuorvaHostDC*>(wParam);
        m_painter.Paint(hostDC != nullptr ? hostDC->hDC : nullptr);
        return 0;
    }
    m_presses.BeforeMessage(message, wParam, lParam);
    const int walked = Walk(message, wParam, lParam, result);
    m_presses.AfterMessage(message);
    if (walked != 0)
        return walked > 0 ? 1 : 0;
    // A minimized window keeps its shape: its client area is empty then.
    if (message == WM_SIZE && hasBorder && (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED))
        m_painter.UpdateShape();
    return 0;
}

int CSkinDispatcher::Walk(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const unsigned generation = m_items.Generation();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        if (!IsOfferedTo(*item, message))
            continue;
        if (item->OnMessage(message, wParam, lParam, result) != 0)
            return 1;
        // A notification handler reloaded or destroyed the skin: the items
        // this walk was offering the message to are gone.
        if (m_items.Generation() != generation)
            return kWalkCut;
    }
    return 0;
}

void CSkinDispatcher::Click(const CSkinItem& item) {
    const RECT r = item.DrawnRect();
    const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const struct {
        UINT message;
        WPARAM keys;
        LPARAM point;
    } clicks[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, centre}, {WM_LBUTTONUP, 0, centre}, {WM_MOUSELEAVE, 0, 0}};
    const unsigned generation = m_items.Generation();
    for (const auto& click : clicks) {
        LRESULT result = 0;
        // None of these messages changes the window's shape.
        OnMessage(click.message, click.keys, click.point, &result, false);
        // A notification handler reloaded or destroyed the skin.
        if (m_items.Generation() != generation)
            return;
    }
}

int CSkinDispatcher::SendCommand(const char* item, const char* command, DWORD a, DWORD b) {
    if (command == nullptr)
        return 0;
    CSkinItem* target = m_items.Find(item);
    return target != nullptr ? target->Command(command, a, b) : 0;
}

int CSkinDispatcher::ShowLayout(int index, int show) {
    const unsigned generation = m_items.Generation();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        if (item->Layout() == index)
            item->Command("Show", static_cast<DWORD>(show), 0);
        if (m_items.Generation() != generation)
            break;
    }
    if (m_window.IsValid())
        InvalidateRect(m_window.Handle(), nullptr, TRUE);
    return 1;
}
