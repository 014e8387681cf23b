#include "ItemTimer.h"

#include "SkinCalls.h"
#include "SkinItem.h"

#include <map>

namespace {

// The running item timers by id; one id (an item's address) is one timer.
std::map<UINT_PTR, CItemTimer*>& RunningTimers() {
    static std::map<UINT_PTR, CItemTimer*> timers;
    return timers;
}

} // namespace

CItemTimer::CItemTimer(const CSkinItem& item, std::function<void()> tick)
    : m_item(item), m_tick(std::move(tick)) {}

bool CItemTimer::Start(HWND window, UINT elapse) {
    Stop();
    if (window == nullptr || !IsWindow(window))
        return false;
    if (SetTimer(window, Id(), elapse, &CItemTimer::TimerProc) == 0)
        return false;
    m_window = window;
    RunningTimers()[Id()] = this;
    return true;
}

void CItemTimer::Stop() {
    if (m_window == nullptr)
        return;
    if (IsWindow(m_window))
        KillTimer(m_window, Id());
    m_window = nullptr;
    auto& timers = RunningTimers();
    auto found = timers.find(Id());
    if (found != timers.end() && found->second == this)
        timers.erase(found);
}

void CALLBACK CItemTimer::TimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    auto& timers = RunningTimers();
    auto found = timers.find(id);
    if (found == timers.end() || found->second->m_window != window) {
        KillTimer(window, id);
        return;
    }
    CItemTimer* timer = found->second;
    try {
        CSkinCallScope scope(timer->m_item.SkinCalls());
        timer->m_tick();
    } catch (...) {
        // A timer callback returns into the host's message loop: nothing may
        // escape it.
    }
}
