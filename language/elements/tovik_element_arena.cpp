#include "language/elements/tovik_element_arena.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tovik::language {

namespace {

// A small document takes one small region; a large one grows to regions of this size.
constexpr std::size_t kFirstRegion = TovikElementArena::kSpanBytes;
constexpr std::size_t kMaxRegion = 2 * 1024 * 1024;

// Past the first regions the arena makes its pages this many bytes ahead of use, in one call
// rather than a fault per page: a fault costs several times the page's clearing in a virtual
// machine, and a large document takes tens of thousands of pages.
constexpr std::size_t kMakeAheadFrom = 256 * 1024;
constexpr std::size_t kMakeAhead = 256 * 1024;

std::size_t roundUp(std::size_t bytes, std::size_t step) { return (bytes + step - 1) / step * step; }

}  // namespace

std::shared_ptr<TovikElementArena> TovikElementArena::make() {
  return std::shared_ptr<TovikElementArena>(new TovikElementArena(),
                                            [](TovikElementArena* arena) { arena->dropOwners(); });
}

TovikElementArena::~TovikElementArena() {
  for (std::byte* region : regions_) std::free(region);
}

std::byte* TovikElementArena::addRegion(std::size_t bytes) {
  void* memory = std::aligned_alloc(kSpanBytes, bytes);
  if (!memory) throw std::bad_alloc();
  regions_.push_back(static_cast<std::byte*>(memory));
  return static_cast<std::byte*>(memory);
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
    regionBytes_ = regionBytes_ ? std::min(regionBytes_ * 2, kMaxRegion) : kFirstRegion;
    const auto region = reinterpret_cast<std::uintptr_t>(addRegion(regionBytes_));
    spanEnd_ = region;
    regionEnd_ = region + regionBytes_;
    madeAhead_ = regionBytes_ >= kMakeAheadFrom ? region : regionEnd_;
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
