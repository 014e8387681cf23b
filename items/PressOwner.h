// The presses and drags of one skin's items, and the mouse capture they hold.
//
// An item that takes the mouse begins its press here at its button-down and
// takes it back at its own button-up, where it reports the end itself. Every
// other end goes through the owner, which tells the item once
// (CSkinItem::OnPressEnd): the capture lost (WM_CAPTURECHANGED, or
// WM_CANCELMODE, which disabling the window sends), a mouse message that shows
// the button no longer held, the button released where the item did not take
// it, and WM_MOUSELEAVE for presses begun to end there. The press of an item
// that is reloaded or retired ends without a word (Take).
//
// The first press takes the capture of the skin's window when no window holds
// it; the owner gives back only a capture it took, when its last press ends.
#pragma once

#include "Window.h"

#include <windows.h>

#include <vector>

class CSkinItem;

class CPressOwner {
  public:
    explicit CPressOwner(const qv::Window& window) : m_window(window) {}
    CPressOwner(const CPressOwner&) = delete;
    CPressOwner& operator=(const CPressOwner&) = delete;

    // button: MK_LBUTTON or MK_RBUTTON, the button that holds the press. A
    // press the item holds already is replaced.
    void Begin(CSkinItem& item, UINT button, bool endsOnLeave);
    bool IsPressed(const CSkinItem& item) const;
    // Ends the item's press without telling it; false when it held none.
    bool Take(const CSkinItem& item);
    // Ends every press without telling the items: the skin is emptied.
    void Clear();

    // Ends the presses that the message shows to be over, before the items
    // see it.
    void BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends the presses of the released button that no item took.
    void AfterMessage(UINT message);

  private:
    struct Press {
        CSkinItem* item;
        UINT button;
        bool endsOnLeave;
    };

    // Whether the message shows that the press is over.
    bool Ends(const Press& press, UINT message, WPARAM wParam) const;
    // Ends the presses that the test picks and then tells their items, which
    // may run host code that changes the presses again.
    template <typename Picks> void EndWhere(Picks picks);
    void ReleaseTakenCapture();

    const qv::Window& m_window;
    std::vector<Press> m_presses;
    bool m_bTookCapture = false;
};
