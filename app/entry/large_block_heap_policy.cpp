#include "app/entry/large_block_heap_policy.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace tovik::app {
namespace {

// The process's resident bytes as the system counts them; 0 when it cannot tell.
std::size_t residentBytes() {
  std::size_t pages = 0;
  std::size_t resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu %zu", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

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
  // Returned pages stay counted as free room, so only growth since then is new; and room used
  // and freed again between two looks (a burst of work while keys came) is as large as before
  // but resident again: the process's own growth tells that.
  const std::size_t resident = residentBytes();
  const bool residentAgain = resident >= residentAtLastReturn_ + kGrownBytes;
  if (free >= kWorthReturningBytes && (free >= freeAtLastReturn_ + kGrownBytes || residentAgain)) {
    malloc_trim(0);
    freeAtLastReturn_ = free;
    residentAtLastReturn_ = residentBytes();
  } else if (free < freeAtLastReturn_) {
    freeAtLastReturn_ = free;
  }
  return moved;
}

}  // namespace tovik::app
