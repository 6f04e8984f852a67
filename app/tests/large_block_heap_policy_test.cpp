#include "app/entry/large_block_heap_policy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace tovik::app {
namespace large_block_heap_policy_test {

// A block the system mapped for it, counted while it lives.
bool blockIsMappedOnItsOwn(std::size_t bytes) {
  const std::size_t before = mallinfo2().hblks;
  // Kept out of the optimiser's reach: a block it can see unused is never allocated.
  void* volatile block = std::malloc(bytes);
  std::memset(block, 1, bytes);
  const bool mapped = mallinfo2().hblks == before + 1;
  std::free(block);
  return mapped;
}

TEST(LargeBlockHeapPolicy, ALargeBlockFreedLeavesTheNextOneMappedOnItsOwn) {
  returnLargeBlocksToTheSystem();
  constexpr std::size_t kBlock = 20 * 1024 * 1024;
  ASSERT_TRUE(blockIsMappedOnItsOwn(kBlock));
  // Without the policy, freeing that block raised the threshold and this one came from the heap.
  EXPECT_TRUE(blockIsMappedOnItsOwn(kBlock));
  EXPECT_FALSE(blockIsMappedOnItsOwn(4 * 1024 * 1024));
}

}  // namespace large_block_heap_policy_test
}  // namespace tovik::app
