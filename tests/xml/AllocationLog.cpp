#include "AllocationLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// A fixed array: the log must not allocate while it records.
constexpr std::size_t kMaxEvents = 1 << 16;
AllocationEvent events[kMaxEvents];
std::size_t eventCount = 0;
bool overflowed = false;
bool logging = false;

void Log(void* address, bool released) {
    if (!logging || address == nullptr)
        return;
    if (eventCount == kMaxEvents) {
        overflowed = true;
        return;
    }
    events[eventCount++] = {address, released};
}

void* Allocate(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    Log(p, false);
    return p;
}

void Release(void* p) noexcept {
    Log(p, true);
    std::free(p);
}

} // namespace

void StartAllocationLog() {
    eventCount = 0;
    overflowed = false;
    logging = true;
}

std::vector<AllocationEvent> StopAllocationLog() {
    logging = false;
    EXPECT_FALSE(overflowed) << "allocation log full";
    return std::vector<AllocationEvent>(events, events + eventCount);
}

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
