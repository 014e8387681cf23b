// The one tooltip window shared by every skin; never destroyed by the library.
// It holds one tool per host window and id: moving over an item again updates
// that tool instead of adding another. The tool remembers the item that set it
// last, which withdraws it when it is hidden or retired; destroying a skin
// removes the tools of its window.
#pragma once

#include <windows.h>

extern HWND g_hToolTip;

// Makes the shared tooltip window unless it exists already.
void CreateSharedToolTip();

// Registers the tool (owner, id) with that rectangle and text for the holder
// (the item that shows it), or updates it when it is registered already.
void SetToolTip(HWND owner, UINT_PTR id, const RECT& rect, const char* text, const void* holder);

// Removes the tool (owner, id) when that holder set it last.
void WithdrawToolTip(HWND owner, UINT_PTR id, const void* holder);

// Removes every tool of the window, and those of windows that are gone.
void RemoveToolTips(HWND owner);
