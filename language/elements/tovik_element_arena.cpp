#include "language/elements/tovik_element_arena.h"

#include <cstdlib>

namespace tovik::language {

namespace {

// A small document takes one small region; a large one grows to regions of this size.
constexpr std::size_t kFirstRegion = TovikElementArena::kSpanBytes;
constexpr std::size_t kMaxRegion = 2 * 1024 * 1024;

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
  }
  const std::uintptr_t span = spanEnd_;
  new (reinterpret_cast<void*>(span)) SpanHeader{this};
  spanEnd_ = span + kSpanBytes;
  const std::uintptr_t at = span + header;
  next_ = at + bytes;
  return reinterpret_cast<void*>(at);
}

}  // namespace tovik::language
