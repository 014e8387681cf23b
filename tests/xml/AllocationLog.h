// Records the program's heap allocations and releases between a start and a
// stop. The global allocation functions are replaced for the test program
// (PlainHeap.cpp natively, the poisoning heap under Wine), so that what a tree
// gives back can be watched without any hook in the tree.
#pragma once

#include <vector>

struct AllocationEvent {
    const void* address;
    bool released;
};

void StartAllocationLog();

// The events since StartAllocationLog, oldest first. Fails the running test
// when more events came than the log holds.
std::vector<AllocationEvent> StopAllocationLog();

// Provided by the replacement heap: observer is called at every allocation and
// release (never while it runs itself); null stops the calls.
using AllocationObserver = void (*)(const void* address, bool released);
void SetAllocationObserver(AllocationObserver observer);
