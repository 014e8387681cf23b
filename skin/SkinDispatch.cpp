#include "SkinDispatch.h"

#include "Quorva.h"

int CSkinDispatcher::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                               bool hasBorder) {
    if (!m_window.IsValid())
        return 0;
    if (message == WM_PAINT) {
        const auto* hostDC = reinterpret_cast<const QuorvaHostDC*>(wParam);
        m_painter.Paint(hostDC != nullptr ? hostDC->hDC : nullptr);
        return 0;
    }
    const unsigned generation = m_items.Generation();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (m_items.GetAt(i)->OnMessage(message, wParam, lParam, result) != 0)
            return 1;
        // A notification handler reloaded or destroyed the skin: the items
        // this walk was offering the message to are gone.
        if (m_items.Generation() != generation)
            return 0;
    }
    if (message == WM_SIZE && hasBorder)
        m_painter.UpdateShape();
    return 0;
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
