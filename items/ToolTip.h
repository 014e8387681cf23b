// The one tooltip window shared by every skin; never destroyed by the library.
#pragma once

#include <windows.h>

extern HWND g_hToolTip;

// Registers a tool rectangle of the window with the shared tooltip window.
void AddToolTip(HWND owner, const RECT& rect, const char* text);
