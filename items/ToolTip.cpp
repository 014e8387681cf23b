#include "ToolTip.h"

#include <commctrl.h>

HWND g_hToolTip = nullptr;

void AddToolTip(HWND owner, const RECT& rect, const char* text) {
    if (g_hToolTip == nullptr || !IsWindow(g_hToolTip))
        return;
    // The 44-byte TOOLINFO (through lParam), which every version of the control accepts.
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = 0;
    info.rect = rect;
    info.lpszText = const_cast<char*>(text);
    SendMessageA(g_hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}
