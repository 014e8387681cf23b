/*
 * Turns key messages into focus moves and item actions. OnMessage hands a key press to OnKeyDown,
 * which moves the focus for Tab and otherwise looks up the focused item's kind to click it or step
 * its value. The focus is a bare pointer that counts only while FocusedItem finds it among the
 * elements exposed at that moment, so a focus on a vanished item acts like none. Changes to the
 * focus only invalidate its rectangle; DrawFocus draws it after the window was painted.
 */
#include "Keyboard.h"

#include "SkinList.h"
#include "SkinSlider.h"

#include <algorithm>

namespace {

// The focus rectangle lies just outside the item, where the item's own
// redraws do not reach.
RECT FocusRect(const CSkinItem& item) {
    RECT r = item.DrawnRect();
    InflateRect(&r, 1, 1);
    return r;
}

bool IsPressKey(WPARAM key) {
    return key == VK_SPACE || key == VK_RETURN;
}

// The value the key moves to from value within [low, high], by line and page
// steps; false for a key that moves nothing.
bool Stepped(WPARAM key, long long value, long long low, long long high, long long line,
             long long page, long long& out) {
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        out = value - line;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        out = value + line;
        break;
    case VK_PRIOR:
        out = value - page;
        break;
    case VK_NEXT:
        out = value + page;
        break;
    case VK_HOME:
        out = low;
        break;
    case VK_END:
        out = high;
        break;
    default:
        return false;
    }
    // Steps past an end stop there: from 95 in 0..100 with a page of 10, VK_NEXT gives 105,
    // clamped to 100. The sums are in long long, so that int values near their limits cannot
    // overflow first. The clamp needs low <= high.
    out = std::clamp(out, low, high);
    return true;
}

} // namespace

void CSkinKeyboard::SetOn(bool on) {
    // Set before the test below: FocusedItem answers null while the keyboard is off, so turning it
    // off drops the focus as well.
    m_bOn = on;
    // A focus on an item that the load dropped is forgotten before another
    // item could take its address.
    if (FocusedItem() == nullptr)
        m_focus = nullptr;
}

std::vector<AccessibleElement> CSkinKeyboard::Focusable() const {
    std::vector<AccessibleElement> focusable;
    for (const AccessibleElement& e : ExposedElements(m_items)) {
        if (IsFocusable(e.kind))
            focusable.push_back(e);
    }
    return focusable;
}

CSkinItem* CSkinKeyboard::FocusedItem() const {
    if (!m_bOn || m_focus == nullptr)
        return nullptr;
    for (const AccessibleElement& e : Focusable()) {
        if (e.item == m_focus)
            return e.item;
    }
    return nullptr;
}

bool CSkinKeyboard::FocusItem(CSkinItem& item) {
    if (!m_bOn)
        return false;
    for (const AccessibleElement& e : Focusable()) {
        if (e.item == &item) {
            // The rectangle shows only while the window has the keyboard focus, so the window
            // takes that too, unless it has it already.
            if (m_window.IsValid() && GetFocus() != m_window.Handle())
                SetFocus(m_window.Handle());
            SetFocusTo(&item);
            return true;
        }
    }
    return false;
}

int CSkinKeyboard::OnMessage(UINT message, WPARAM wParam, LRESULT* result) {
    if (!m_bOn || !m_window.IsValid())
        return 0;
    // Only the rectangle's visibility depends on these two, so its area is repainted and the
    // message is reported as unhandled.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        InvalidateFocus();
        return 0;
    }
    if (message != WM_KEYDOWN)
        return 0;
    // Any key reveals the rectangle, even one that turns out to do nothing.
    const bool wasShown = m_bShown;
    m_bShown = true;
    if (!wasShown)
        InvalidateFocus();
    if (!OnKeyDown(wParam))
        return 0;
    if (result != nullptr)
        *result = 0;
    return 1;
}

bool CSkinKeyboard::OnKeyDown(WPARAM key) {
    if (key == VK_TAB) {
        // GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
        // negative.
        MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    CSkinItem* focus = FocusedItem();
    if (focus == nullptr)
        return false;
    for (const AccessibleElement& e : Focusable()) {
        if (e.item != focus)
            continue;
        if (IsClickable(e.kind) && IsPressKey(key)) {
            Click(*focus);
            return true;
        }
        if (e.kind == AccessibleKind::Slider)
            return StepSlider(*focus, key);
        if (e.kind == AccessibleKind::List)
            return StepList(*focus, key);
    }
    return false;
}

void CSkinKeyboard::MoveFocus(bool backwards) {
    const std::vector<AccessibleElement> focusable = Focusable();
    if (focusable.empty())
        return;
    const long long count = static_cast<long long>(focusable.size());
    const CSkinItem* focus = FocusedItem();
    // With nothing focused, Tab starts at the first item and Shift+Tab at the last.
    long long index = backwards ? count - 1 : 0;
    for (long long i = 0; focus != nullptr && i < count; ++i) {
        // Wraps at both ends. Backwards adds count - 1 rather than subtracting 1, which keeps the
        // remainder from going negative: of 4 items, index 0 goes to (0 + 3) % 4 = 3, and forwards
        // index 3 goes to (3 + 1) % 4 = 0.
        if (focusable[static_cast<std::size_t>(i)].item == focus)
            index = (i + (backwards ? count - 1 : 1)) % count;
    }
    SetFocusTo(focusable[static_cast<std::size_t>(index)].item);
}

void CSkinKeyboard::SetFocusTo(CSkinItem* item) {
    if (FocusedItem() == item)
        return;
    // Called on both sides of the assignment, as it works on the current m_focus: first the old
    // rectangle is wiped, then the new one is drawn.
    InvalidateFocus();
    m_focus = item;
    InvalidateFocus();
}

void CSkinKeyboard::InvalidateFocus() const {
    const CSkinItem* focus = FocusedItem();
    if (focus == nullptr || !m_window.IsValid())
        return;
    const RECT r = FocusRect(*focus);
    InvalidateRect(m_window.Handle(), &r, FALSE);
}

bool CSkinKeyboard::ShowsFocus() const {
    return m_bShown && m_window.IsValid() && GetFocus() == m_window.Handle() &&
           FocusedItem() != nullptr;
}

void CSkinKeyboard::DrawFocus(HDC dc) const {
    if (dc == nullptr || !ShowsFocus())
        return;
    const RECT r = FocusRect(*FocusedItem());
    // DrawFocusRect combines by XOR, so a second call over the same pixels would erase the
    // rectangle; it belongs once over a fresh painting.
    DrawFocusRect(dc, &r);
}

bool CSkinKeyboard::StepSlider(CSkinItem& item, WPARAM key) const {
    auto& slider = static_cast<CSkinSlider&>(item);
    const long long low = slider.Min();
    const long long high = slider.Max();
    const long long range = high - low;
    long long next = 0;
    // A line is a hundredth of the range and a page a tenth, each at least 1: 0..250 steps by 2
    // and 25, while 0..50 steps by 1 (50 / 100 is 0) and 5.
    if (!slider.HasRange() || !Stepped(key, slider.Pos(), low, high, std::max(1LL, range / 100),
                                       std::max(1LL, range / 10), next))
        return false;
    slider.MoveTo(static_cast<int>(next));
    return true;
}

bool CSkinKeyboard::StepList(CSkinItem& item, WPARAM key) const {
    auto& list = static_cast<CSkinList&>(item);
    const int rows = list.Data().RowCount();
    if (rows <= 0)
        return false;
    // Without a current row the first step lands on the first row.
    const int current = list.Data().GetCurrentRow();
    // One line less than a full page, so that a row of the old page stays in view: 10 lines move
    // by 9. The minimum of 1 keeps the keys working in a list of one line or none.
    const long long page = std::max(1, list.LinesPerPage() - 1);
    long long next = 0;
    if (!Stepped(key, current, 0, rows - 1, 1, page, next))
        return false;
    list.MoveCurrentRow(static_cast<int>(next));
    return true;
}
