#include "app/entry/large_block_heap_policy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

class LargeBlockHeapPolicy : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address checker's allocator stands in for the C library's heap, whose policy this is";
#endif
  }
};

TEST_F(LargeBlockHeapPolicy, ALargeBlockFreedLeavesTheNextOneMappedOnItsOwn) {
  returnLargeBlocksToTheSystem();
  constexpr std::size_t kBlock = 20 * 1024 * 1024;
  ASSERT_TRUE(blockIsMappedOnItsOwn(kBlock));
  // Without the policy, freeing that block raised the threshold and this one came from the heap.
  EXPECT_TRUE(blockIsMappedOnItsOwn(kBlock));
  EXPECT_FALSE(blockIsMappedOnItsOwn(4 * 1024 * 1024));
}

// The process's resident bytes, as the system counts them.
std::size_t residentBytes() {
  std::size_t pages = 0;
  std::size_t resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%zu %zu", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(LargeBlockHeapPolicy, FreedRoomBelowTheHeapsTopGoesBackToTheSystem) {
  constexpr std::size_t kBlock = 4096;
  constexpr std::size_t kBlocks = 64 * 256;  // 64 MB
  std::vector<void*> blocks(kBlocks);
  for (void*& block : blocks) {
    block = std::malloc(kBlock);
    std::memset(block, 1, kBlock);
  }
  // One block kept above the rest: the allocator alone gives back only the heap's top.
  void* volatile top = std::malloc(kBlock);
  std::memset(top, 1, kBlock);
  for (void* block : blocks) std::free(block);
  const std::size_t before = residentBytes();
  FreedHeapReturner().check();
  const std::size_t after = residentBytes();
  std::free(top);
  EXPECT_LT(after + 32 * 1024 * 1024, before) << before << " -> " << after;
}

// Room returned, then used and freed again before the next look (work while keys came, between
// looks that wait for quiet): the heap's free room is as large as at the last return, but its
// pages are resident again, and they go back too.
TEST_F(LargeBlockHeapPolicy, RoomUsedAgainBetweenTwoLooksGoesBackAgain) {
  constexpr std::size_t kBlock = 4096;
  constexpr std::size_t kBlocks = 64 * 256;  // 64 MB
  std::vector<void*> blocks(kBlocks);
  void* volatile top = nullptr;
  const auto useAndFree = [&] {
    for (void*& block : blocks) {
      block = std::malloc(kBlock);
      std::memset(block, 1, kBlock);
    }
    if (!top) {
      top = std::malloc(kBlock);
      std::memset(top, 1, kBlock);
    }
    for (void* block : blocks) std::free(block);
  };
  FreedHeapReturner returner;
  useAndFree();
  returner.check();
  useAndFree();
  const std::size_t before = residentBytes();
  returner.check();
  const std::size_t after = residentBytes();
  std::free(top);
  EXPECT_LT(after + 32 * 1024 * 1024, before) << before << " -> " << after;
}

}  // namespace large_block_heap_policy_test
}  // namespace tovik::app
