#include "language/elements/tovik_element_arena.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tovik::language {

namespace {

// A document past this size gets its room in huge-page blocks: far fewer page faults on a
// fresh heap, and a small document does not pay for a page it cannot fill.
constexpr std::size_t kHugeAfter = 4 * 1024 * 1024;
constexpr std::size_t kHugeBlock = 2 * 1024 * 1024;

// Aligned room that the kernel may back by huge pages. It comes from the allocator, so a
// process that parses again reuses the room instead of faulting in fresh pages.
std::byte* hugeAligned(std::size_t bytes) {
  void* memory = std::aligned_alloc(kHugeBlock, bytes);
  if (!memory) throw std::bad_alloc();
  ::madvise(memory, bytes, MADV_HUGEPAGE);
  return static_cast<std::byte*>(memory);
}

}  // namespace

std::shared_ptr<TovikElementArena> TovikElementArena::make() {
  return std::shared_ptr<TovikElementArena>(new TovikElementArena(),
                                            [](TovikElementArena* arena) { arena->dropOwners(); });
}

TovikElementArena::~TovikElementArena() {
  for (const Block& block : blocks_) {
    std::free(block.memory);
  }
}

void TovikElementArena::addBlock(std::size_t atLeast) {
  if (madeBytes_ >= kHugeAfter) {
    capacity_ = (std::max(atLeast, kHugeBlock) + kHugeBlock - 1) & ~(kHugeBlock - 1);
    blocks_.push_back(Block{hugeAligned(capacity_), capacity_});
  } else {
    capacity_ = std::max(atLeast, capacity_ < kMaxBlock ? capacity_ * 2 + kFirstBlock : kMaxBlock);
    auto* memory = static_cast<std::byte*>(std::malloc(capacity_));
    if (!memory) throw std::bad_alloc();
    blocks_.push_back(Block{memory, capacity_});
  }
  madeBytes_ += capacity_;
}

}  // namespace tovik::language
