#include "PressOwner.h"

#include "SkinItem.h"

#include <algorithm>

namespace {

// WM_MOUSEMOVE through WM_MOUSEHWHEEL, whose wParam holds the buttons down.
bool IsClientMouseMessage(UINT message) {
    return message >= 0x0200 && message <= 0x020E;
}

// The up message of the button that holds a press.
UINT UpMessageOf(UINT button) {
    return button == MK_RBUTTON ? WM_RBUTTONUP : WM_LBUTTONUP;
}

} // namespace

void CPressOwner::Begin(CSkinItem& item, UINT button, bool endsOnLeave) {
    Take(item);
    if (m_presses.empty() && GetCapture() == nullptr && m_window.IsValid()) {
        SetCapture(m_window.Handle());
        m_bTookCapture = GetCapture() == m_window.Handle();
    }
    m_presses.push_back(Press{&item, button, endsOnLeave});
}

bool CPressOwner::IsPressed(const CSkinItem& item) const {
    return std::any_of(m_presses.begin(), m_presses.end(),
                       [&](const Press& press) { return press.item == &item; });
}

bool CPressOwner::Take(const CSkinItem& item) {
    const auto found = std::find_if(m_presses.begin(), m_presses.end(),
                                    [&](const Press& press) { return press.item == &item; });
    if (found == m_presses.end())
        return false;
    m_presses.erase(found);
    if (m_presses.empty())
        ReleaseTakenCapture();
    return true;
}

void CPressOwner::Clear() {
    m_presses.clear();
    ReleaseTakenCapture();
}

void CPressOwner::ReleaseTakenCapture() {
    if (!m_bTookCapture)
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED, which comes back here: the
    // owner must already hold nothing then.
    m_bTookCapture = false;
    if (m_window.IsValid() && GetCapture() == m_window.Handle())
        ReleaseCapture();
}

bool CPressOwner::Ends(const Press& press, UINT message, WPARAM wParam) const {
    if (message == WM_CANCELMODE)
        return true;
    if (message == WM_MOUSELEAVE)
        return press.endsOnLeave;
    if (!IsClientMouseMessage(message) || message == UpMessageOf(press.button))
        return false;
    return (LOWORD(wParam) & press.button) == 0;
}

template <typename Picks> void CPressOwner::EndWhere(Picks picks) {
    std::vector<CSkinItem*> ended;
    for (auto it = m_presses.begin(); it != m_presses.end();) {
        if (picks(*it)) {
            ended.push_back(it->item);
            it = m_presses.erase(it);
        } else {
            ++it;
        }
    }
    if (ended.empty())
        return;
    if (m_presses.empty())
        ReleaseTakenCapture();
    // Items stay alive until the outermost call returns, also when an earlier
    // item's handler retired them; a retired item ignores the call.
    for (CSkinItem* item : ended)
        item->OnPressEnd();
}

void CPressOwner::BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_presses.empty())
        return;
    if (message == WM_CAPTURECHANGED) {
        if (reinterpret_cast<HWND>(lParam) == m_window.Handle())
            return;
        // The capture is someone else's now: nothing is left to give back.
        m_bTookCapture = false;
        EndWhere([](const Press&) { return true; });
        return;
    }
    EndWhere([&](const Press& press) { return Ends(press, message, wParam); });
}

void CPressOwner::AfterMessage(UINT message) {
    if (message != WM_LBUTTONUP && message != WM_RBUTTONUP)
        return;
    EndWhere([&](const Press& press) { return UpMessageOf(press.button) == message; });
}
