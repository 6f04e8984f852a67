#include "app/entry/large_block_heap_policy.h"

#include <malloc.h>

#include <cstddef>

namespace tovik::app {

void returnLargeBlocksToTheSystem() {
  // A fixed threshold also stops the allocator from raising it.
  constexpr int kLargeBlockBytes = 16 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

bool FreedHeapReturner::check() {
  // Below this the walk over the heap is not worth it: frames reuse that much again at once.
  constexpr std::size_t kWorthReturningBytes = 16 * 1024 * 1024;
  constexpr std::size_t kGrownBytes = 4 * 1024 * 1024;
  constexpr std::size_t kMovedBytes = 1024 * 1024;
  const std::size_t free = mallinfo2().fordblks;
  const bool moved = free > lastSeen_ + kMovedBytes || free + kMovedBytes < lastSeen_;
  lastSeen_ = free;
  // Returned pages stay counted as free room, so only growth since then is new.
  if (free < freeAtLastReturn_) {
    freeAtLastReturn_ = free;
  } else if (free >= kWorthReturningBytes && free >= freeAtLastReturn_ + kGrownBytes) {
    malloc_trim(0);
    freeAtLastReturn_ = free;
  }
  return moved;
}

}  // namespace tovik::app
