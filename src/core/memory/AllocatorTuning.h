#pragma once

// Process-wide allocator settings of the console, set once at start-up
// before any thread starts.
namespace AllocatorTuning {

// glibc's fast bins defer merging freed small blocks until some later
// allocation, which then merges them all at once: after a large answer of
// many small values is freed, that one allocation on the interface thread
// took 90 ms. Without fast bins, blocks merge as they are freed, a cost
// spread over the frees.
void keepFreesFromStallingLaterAllocations();

} // namespace AllocatorTuning
