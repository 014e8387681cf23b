// The one tooltip window shared by every skin; never destroyed by the library.
// It holds one tool per host window and id: moving over an item again updates
// that tool instead of adding another, and destroying a skin removes the tools
// of its window.
#pragma once

#include <windows.h>

extern HWND g_hToolTip;

// Makes the shared tooltip window unless it exists already.
void CreateSharedToolTip();

// Registers the tool (owner, id) with that rectangle and text, or updates it
// when it is registered already.
void SetToolTip(HWND owner, UINT_PTR id, const RECT& rect, const char* text);

// Removes every tool of the window, and those of windows that are gone.
void RemoveToolTips(HWND owner);
