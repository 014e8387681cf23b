// The replacement heap of the native xml tests: malloc and free, watched by
// the allocation log.
#include "AllocationLog.h"

#include <cstdlib>
#include <new>

namespace {

AllocationObserver g_observer = nullptr;

void Notify(void* address, bool released) {
    if (g_observer != nullptr && address != nullptr)
        g_observer(address, released);
}

void* Allocate(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    Notify(p, false);
    return p;
}

void Release(void* p) noexcept {
    Notify(p, true);
    std::free(p);
}

} // namespace

void SetAllocationObserver(AllocationObserver observer) {
    g_observer = observer;
}

#include "../support/GlobalOperators.inc"
