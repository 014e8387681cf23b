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
