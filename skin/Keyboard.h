// Keyboard operation of a skin whose root turns it on ("keyboard"): Tab and
// Shift+Tab move a focus through the focusable items in paint order, shown
// with a focus rectangle once a key was pressed; Space and Enter click the
// focused button, toggle or menu button; the arrow keys, Page Up and Down,
// Home and End move a slider or the List's current row. Each acts through
// the path the mouse takes, so the host gets the same notifications. A skin
// without "keyboard" handles no key message.
#pragma once

#include "Accessibility.h"
#include "ItemList.h"
#include "SkinDispatch.h"
#include "Window.h"

#include <windows.h>

#include <vector>

class CSkinKeyboard : public CSkinActions {
  public:
    CSkinKeyboard(const qv::Window& window, const CSkinItemList& items, CSkinDispatcher& dispatcher)
        : m_window(window), m_items(items), m_dispatcher(dispatcher) {}
    CSkinKeyboard(const CSkinKeyboard&) = delete;
    CSkinKeyboard& operator=(const CSkinKeyboard&) = delete;

    // Set at each load from the skin's root.
    void SetOn(bool on);
    // WM_KEYDOWN, WM_SETFOCUS and WM_KILLFOCUS; 1 when the key was handled.
    int OnMessage(UINT message, WPARAM wParam, LRESULT* result);
    // Whether a focus rectangle is to be drawn: a key was pressed, an item
    // holds the focus and the window has the keyboard focus.
    bool ShowsFocus() const;
    // Draws the focus rectangle, when shown, over a painted window.
    void DrawFocus(HDC dc) const;

    void Click(CSkinItem& item) override { m_dispatcher.Click(item); }
    CSkinItem* FocusedItem() const override;
    bool KeyboardOn() const override { return m_bOn; }
    bool FocusItem(CSkinItem& item) override;

  private:
    // The focusable items shown now, in paint order.
    std::vector<AccessibleElement> Focusable() const;
    bool OnKeyDown(WPARAM key);
    void MoveFocus(bool backwards);
    void SetFocusTo(CSkinItem* item);
    void InvalidateFocus() const;
    bool StepSlider(CSkinItem& item, WPARAM key) const;
    bool StepList(CSkinItem& item, WPARAM key) const;

    const qv::Window& m_window;
    const CSkinItemList& m_items;
    CSkinDispatcher& m_dispatcher;
    bool m_bOn = false;
    // Compared with the items shown, never followed before it is found among
    // them: the item may be gone.
    CSkinItem* m_focus = nullptr;
    // Hidden until the first key press.
    bool m_bShown = false;
};
