// Test programs replace the global allocation functions (PoisonHeap.cpp):
// every freed block is filled with kFreedByte and held back from reuse until
// many more bytes have been freed after it. A use after free then reads
// poison, and a virtual call through a freed object jumps to a poisoned
// address, instead of passing by luck on memory that is still intact.
#pragma once

#include <cstddef>

namespace test {

constexpr unsigned char kFreedByte = 0xDD;

// Whether the allocation functions of this program are the poisoning ones.
bool FreedMemoryIsPoisoned();

// Blocks allocated with new and not yet deleted: a leak shows as growth.
std::size_t LiveHeapBlocks();

} // namespace test

// The observer is called at every allocation and release; null stops the calls.
using AllocationObserver = void (*)(const void* address, bool released);
void SetAllocationObserver(AllocationObserver observer);
