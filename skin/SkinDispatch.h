// Routing of the host's messages and commands to a skin's items: the message
// walk, commands by item name and the showing of layouts. The dispatcher owns
// the skin's presses: it tells the press owner what each message means for
// them before and after the items see it.
#pragma once

#include "ItemList.h"
#include "PressOwner.h"
#include "SkinPaint.h"
#include "Window.h"

#include <windows.h>

class CSkinDispatcher {
  public:
    CSkinDispatcher(const qv::Window& window, CSkinItemList& items, CSkinPainter& painter)
        : m_window(window), m_items(items), m_painter(painter), m_presses(window) {}
    CSkinDispatcher(const CSkinDispatcher&) = delete;
    CSkinDispatcher& operator=(const CSkinDispatcher&) = delete;

    // hasBorder: the skin ever made an item that shapes the window.
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, bool hasBorder);
    int SendCommand(const char* item, const char* command, DWORD a, DWORD b);
    int ShowLayout(int index, int show);
    // A click at the centre of the item, sent down the path of the mouse's
    // messages: the button pressed and released there, then the pointer gone.
    void Click(const CSkinItem& item);

    CPressOwner& Presses() { return m_presses; }

  private:
    // Offers the message to the items in order until one consumes it (1);
    // -1 when a nested call restructured the items meanwhile.
    int Walk(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    const qv::Window& m_window;
    CSkinItemList& m_items;
    CSkinPainter& m_painter;
    CPressOwner m_presses;
};
