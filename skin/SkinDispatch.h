// Routing of the host's messages and commands to a skin's items: the message
// walk, commands by item name and the showing of layouts.
#pragma once

#include "ItemList.h"
#include "SkinPaint.h"
#include "Window.h"

#include <windows.h>

class CSkinDispatcher {
  public:
    CSkinDispatcher(const qv::Window& window, CSkinItemList& items, CSkinPainter& painter)
        : m_window(window), m_items(items), m_painter(painter) {}
    CSkinDispatcher(const CSkinDispatcher&) = delete;
    CSkinDispatcher& operator=(const CSkinDispatcher&) = delete;

    // hasBorder: the skin ever made an item that shapes the window.
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, bool hasBorder);
    int SendCommand(const char* item, const char* command, DWORD a, DWORD b);
    int ShowLayout(int index, int show);

  private:
    const qv::Window& m_window;
    CSkinItemList& m_items;
    CSkinPainter& m_painter;
};
