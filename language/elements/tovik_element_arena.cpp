#include "language/elements/tovik_element_arena.h"

#include <sys/mman.h>

#include <cstdlib>

#include "language/elements/tovik_region_cache.h"

namespace tovik::language {

namespace {

// A small document takes one small region; a large one grows to regions of this size.
constexpr std::size_t kFirstRegion = TovikElementArena::kSpanBytes;
constexpr std::size_t kMaxRegion = TovikRegionCache::kRegionBytes;
static_assert(TovikRegionCache::kRegionAlignment % TovikElementArena::kSpanBytes == 0);

// Past the first regions the arena makes its pages this many bytes ahead of use, in one call
// rather than a fault per page: a fault costs several times the page's clearing in a virtual
// machine, and a large document takes tens of thousands of pages. The step is small enough that
// the pages made and not used, one step at most per arena, add up to little when several
// arenas fill at once.
constexpr std::size_t kMakeAheadFrom = 256 * 1024;
constexpr std::size_t kMakeAhead = 64 * 1024;

std::size_t roundUp(std::size_t bytes, std::size_t step) { return (bytes + step - 1) / step * step; }

}  // namespace

std::shared_ptr<TovikElementArena> TovikElementArena::make() {
  return std::shared_ptr<TovikElementArena>(new TovikElementArena(kFirstRegion),
                                            [](TovikElementArena* arena) { arena->dropOwners(); });
}

std::shared_ptr<TovikElementArena> TovikElementArena::makeLarge() {
  return std::shared_ptr<TovikElementArena>(new TovikElementArena(kMaxRegion),
                                            [](TovikElementArena* arena) { arena->dropOwners(); });
}

TovikElementArena::~TovikElementArena() {
  for (const Region& region : regions_) {
    if (region.bytes == kMaxRegion) {
      TovikRegionCache::shared().giveBack(region.memory);
    } else {
      std::free(region.memory);
    }
  }
}

std::byte* TovikElementArena::addRegion(std::size_t bytes, bool* pagesMade) {
  regions_.reserve(regions_.size() + 1);
  void* memory = nullptr;
  if (bytes == kMaxRegion) {
    memory = TovikRegionCache::shared().take(pagesMade);
  } else {
    if (pagesMade) *pagesMade = false;
    memory = std::aligned_alloc(kSpanBytes, bytes);
    if (!memory) throw std::bad_alloc();
  }
  regions_.push_back({static_cast<std::byte*>(memory), bytes});
  return static_cast<std::byte*>(memory);
}

namespace {

// The tally of the drop this thread works for, if any.
thread_local TovikElementArena::ReleaseTally* tCurrentTally = nullptr;

}  // namespace

TovikElementArena::TallyOnThisThread::TallyOnThisThread(ReleaseTally& tally) : previous_(tCurrentTally) {
  tCurrentTally = &tally;
}

TovikElementArena::TallyOnThisThread::~TallyOnThisThread() { tCurrentTally = previous_; }

bool TovikElementArena::ReleaseTally::add(TovikElementArena* arena, std::size_t bytes) {
  for (std::size_t i = 0; i < used_; ++i) {
    if (arenas_[i] == arena) {
      bytes_[i] += bytes;
      return true;
    }
  }
  if (used_ == kArenas) return false;
  arenas_[used_] = arena;
  bytes_[used_++] = bytes;
  return true;
}

void TovikElementArena::ReleaseTally::settle() {
  for (std::size_t i = 0; i < used_; ++i) arenas_[i]->held_ -= bytes_[i];
  used_ = 0;
}

void TovikElementArena::deallocateShared(void* memory, std::size_t bytes) noexcept {
  if (tCurrentTally && tCurrentTally->add(this, bytes)) return;
  while (locked_.exchange(true, std::memory_order_acquire)) {
    while (locked_.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
  held_ -= bytes;
  if (FreeRoom** head = freeListFor(bytes)) {
    auto* room = static_cast<FreeRoom*>(memory);
    room->next = *head;
    *head = room;
  }
  // The owners are still there while their drop runs, so this never ends the arena.
  locked_.store(false, std::memory_order_release);
}

void* TovikElementArena::allocateInNextSpan(std::size_t bytes, std::size_t alignment) {
  const std::size_t header = roundUp(sizeof(SpanHeader), std::max(alignment, alignof(std::max_align_t)));
  if (header + bytes > kSpanBytes) {
    // A span of its own, used up at once; the current span keeps its free part. The room
    // starts in the span's first kSpanBytes bytes, where its arena is found.
    std::byte* own = addRegion(roundUp(header + bytes, kSpanBytes));
    new (own) SpanHeader{this};
    return own + header;
  }
  if (spanEnd_ >= regionEnd_) {
    regionBytes_ = regionBytes_ ? std::min(regionBytes_ * 2, kMaxRegion) : firstRegionBytes_;
    bool pagesMade = false;
    const auto region = reinterpret_cast<std::uintptr_t>(addRegion(regionBytes_, &pagesMade));
    spanEnd_ = region;
    regionEnd_ = region + regionBytes_;
    // A kept region's pages are mostly still there; asking for them again costs a walk.
    madeAhead_ = regionBytes_ >= kMakeAheadFrom && !pagesMade ? region : regionEnd_;
  }
  const std::uintptr_t span = spanEnd_;
  if (span + kSpanBytes > madeAhead_ && madeAhead_ < regionEnd_) {
    const std::size_t ahead = std::min(kMakeAhead, regionEnd_ - madeAhead_);
    // Only a hint: where the kernel cannot, the pages come by faults as before.
    ::madvise(reinterpret_cast<void*>(madeAhead_), ahead, MADV_POPULATE_WRITE);
    madeAhead_ += ahead;
  }
  new (reinterpret_cast<void*>(span)) SpanHeader{this};
  spanEnd_ = span + kSpanBytes;
  const std::uintptr_t at = span + header;
  next_ = at + bytes;
  return reinterpret_cast<void*>(at);
}

}  // namespace tovik::language
