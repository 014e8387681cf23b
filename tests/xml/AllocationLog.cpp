/*
 * Collects heap events in static storage between a start and a stop, through the observer that the
 * replacement heap calls.
 */
#include "AllocationLog.h"

#include <gtest/gtest.h>

namespace {

// A fixed array: the log must not allocate while it records.
constexpr std::size_t kMaxEvents = 1 << 16;
AllocationEvent events[kMaxEvents];
std::size_t eventCount = 0;
bool overflowed = false;
bool logging = false;

void Log(const void* address, bool released) {
    if (!logging || address == nullptr)
        return;
    if (eventCount == kMaxEvents) {
        overflowed = true;
        return;
    }
    events[eventCount++] = {address, released};
}

} // namespace

void StartAllocationLog() {
    eventCount = 0;
    overflowed = false;
    logging = true;
    // Installed last, when the log is already reset.
    SetAllocationObserver(&Log);
}

std::vector<AllocationEvent> StopAllocationLog() {
    // Detached before the result vector is built, whose own allocation would otherwise be
    // reported.
    SetAllocationObserver(nullptr);
    logging = false;
    EXPECT_FALSE(overflowed) << "allocation log full";
    return std::vector<AllocationEvent>(events, events + eventCount);
}
