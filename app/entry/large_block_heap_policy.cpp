#include "app/entry/large_block_heap_policy.h"

#include <malloc.h>

namespace tovik::app {

void returnLargeBlocksToTheSystem() {
  // A fixed threshold also stops the allocator from raising it.
  constexpr int kLargeBlockBytes = 16 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace tovik::app
