/*
 * Keeps one tooltip control and the tools in it, each found by its window and id.
 * CreateSharedToolTip must run first, as the other calls do nothing while the control does not
 * exist. The holder's address travels in the tool's lParam, which SetToolTip writes and
 * WithdrawToolTip compares.
 */
#include "ToolTip.h"

#include <commctrl.h>

HWND g_hToolTip = nullptr;

namespace {

bool ToolTipExists() {
    // The handle can outlast its window; a stale one counts as none, so CreateSharedToolTip makes
    // a new control.
    return g_hToolTip != nullptr && IsWindow(g_hToolTip);
}

// The 44-byte TOOLINFO (through lParam), which every version of the control accepts.
TTTOOLINFOA ToolInfo(HWND owner, UINT_PTR id) {
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = owner;
    info.uId = id;
    return info;
}

} // namespace

void CreateSharedToolTip() {
    if (ToolTipExists())
        return;
    // The tooltip class exists only once the common controls are registered.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    g_hToolTip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (g_hToolTip == nullptr)
        return;
    // Tips first appear after 100 ms, and text wider than 260 pixels wraps onto further lines.
    SendMessageA(g_hToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    SendMessageA(g_hToolTip, TTM_SETMAXTIPWIDTH, 0, 260);
}

void SetToolTip(HWND owner, UINT_PTR id, const RECT& rect, const char* text, const void* holder) {
    if (!ToolTipExists())
        return;
    TTTOOLINFOA info = ToolInfo(owner, id);
    const bool registered =
        SendMessageA(g_hToolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    // The query may have filled the structure with the old tool's data, so it is built afresh.
    info = ToolInfo(owner, id);
    info.uFlags = TTF_SUBCLASS;
    info.rect = rect;
    info.lpszText = const_cast<char*>(text);
    info.lParam = reinterpret_cast<LPARAM>(holder);
    SendMessageA(g_hToolTip, registered ? TTM_SETTOOLINFOA : TTM_ADDTOOLA, 0,
                 reinterpret_cast<LPARAM>(&info));
}

void WithdrawToolTip(HWND owner, UINT_PTR id, const void* holder) {
    if (!ToolTipExists())
        return;
    TTTOOLINFOA info = ToolInfo(owner, id);
    // If item B has set the same tool since item A did, lParam names B and A's withdrawal leaves
    // the tool alone.
    if (!SendMessageA(g_hToolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) ||
        info.lParam != reinterpret_cast<LPARAM>(holder))
        return;
    TTTOOLINFOA gone = ToolInfo(owner, id);
    SendMessageA(g_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&gone));
}

void RemoveToolTips(HWND owner) {
    if (!ToolTipExists())
        return;
    const auto count = static_cast<UINT>(SendMessageA(g_hToolTip, TTM_GETTOOLCOUNT, 0, 0));
    // From the last tool down, so removing one leaves the indexes below it.
    for (UINT i = count; i-- > 0;) {
        // Enumeration goes by index, so window and id start empty and the control fills them in.
        TTTOOLINFOA info = ToolInfo(nullptr, 0);
        if (!SendMessageA(g_hToolTip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info)))
            continue;
        if (info.hwnd != owner && IsWindow(info.hwnd))
            continue;
        TTTOOLINFOA gone = ToolInfo(info.hwnd, info.uId);
        SendMessageA(g_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&gone));
    }
}
