#include "PoisonHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks carry their size in a header, so that a delete without a size can
// poison the whole block.
struct alignas(16) Header {
    std::size_t size;
    std::uint32_t magic;
};
constexpr std::uint32_t kLive = 0x51A11C0Cu;
constexpr std::uint32_t kFreed = 0xF4EED000u;

// Freed blocks wait here, oldest first, until more than kHeldBytes or
// kHeldBlocks were freed after them.
constexpr std::size_t kHeldBlocks = 1 << 16;
constexpr std::size_t kHeldBytes = 64u << 20;

struct Quarantine {
    Header* blocks[kHeldBlocks];
    std::size_t next = 0;
    std::size_t count = 0;
    std::size_t bytes = 0;
};

Quarantine& Held() {
    // Never destroyed: allocations may still be freed after static destruction.
    static Quarantine* held = new (std::malloc(sizeof(Quarantine))) Quarantine();
    return *held;
}

std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
std::atomic<std::size_t> g_liveBlocks{0};
AllocationObserver g_observer = nullptr;

void Notify(void* address, bool released) {
    if (g_observer != nullptr)
        g_observer(address, released);
}

class Lock {
  public:
    Lock() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
};

void* Allocate(std::size_t size) noexcept {
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + (size != 0 ? size : 1)));
    if (header == nullptr)
        return nullptr;
    header->size = size;
    header->magic = kLive;
    ++g_liveBlocks;
    Notify(header + 1, false);
    return header + 1;
}

void Release(void* p) noexcept {
    if (p == nullptr)
        return;
    Notify(p, true);
    Header* header = static_cast<Header*>(p) - 1;
    if (header->magic != kLive)
        std::abort(); // freed twice, or never ours
    header->magic = kFreed;
    --g_liveBlocks;
    std::memset(p, test::kFreedByte, header->size);

    Lock lock;
    Quarantine& held = Held();
    while (held.count == kHeldBlocks || (held.count > 0 && held.bytes > kHeldBytes)) {
        const std::size_t oldest = (held.next + kHeldBlocks - held.count) % kHeldBlocks;
        held.bytes -= held.blocks[oldest]->size;
        std::free(held.blocks[oldest]);
        --held.count;
    }
    held.blocks[held.next] = header;
    held.next = (held.next + 1) % kHeldBlocks;
    ++held.count;
    held.bytes += header->size;
}

} // namespace

namespace test {

bool FreedMemoryIsPoisoned() {
    auto* probe = new unsigned char[8];
    const Header* header = reinterpret_cast<Header*>(probe) - 1;
    const bool ours = header->magic == kLive;
    delete[] probe;
    return ours;
}

std::size_t LiveHeapBlocks() {
    return g_liveBlocks.load();
}

} // namespace test

void SetAllocationObserver(AllocationObserver observer) {
    g_observer = observer;
}

#include "GlobalOperators.inc"
