// A window timer of an item, set on the host window with the item's address
// as its id.
//
// Every running timer is in one process-wide table, and the timer procedure
// looks the id up there before it touches anything: a stray or late WM_TIMER
// (after Stop, after the item is gone, or a timer of someone else's with the
// same id) never reaches freed memory. The tick runs inside the item's skin
// call scope, so a host that destroys, reloads or finalizes the skin from a
// notification sent by the tick finds the item alive until the tick returns.
// The item owns its CItemTimer as a member; its destruction stops the timer.
#pragma once

#include <windows.h>

#include <functional>

class CSkinItem;

class CItemTimer {
  public:
    CItemTimer(const CSkinItem& item, std::function<void()> tick);
    CItemTimer(const CItemTimer&) = delete;
    CItemTimer& operator=(const CItemTimer&) = delete;
    ~CItemTimer() { Stop(); }

    // (Re)starts the timer on the window with that interval; false when the
    // window refuses it.
    bool Start(HWND window, UINT elapse);
    void Stop();
    bool IsRunning() const { return m_window != nullptr; }

  private:
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(&m_item); }

    const CSkinItem& m_item;
    std::function<void()> m_tick;
    HWND m_window = nullptr;
};
