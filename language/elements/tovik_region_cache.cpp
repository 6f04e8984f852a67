#include "language/elements/tovik_region_cache.h"

#include <sys/mman.h>

namespace tovik::language {

TovikRegionCache& TovikRegionCache::shared() {
  // Never destroyed: documents may still drop while the process exits.
  static auto* cache = new TovikRegionCache();
  return *cache;
}

std::byte* TovikRegionCache::take() {
  std::lock_guard lock(mutex_);
  if (regions_.empty()) return nullptr;
  std::byte* region = regions_.back();
  regions_.pop_back();
  return region;
}

std::size_t TovikRegionCache::heldBytes() {
  std::lock_guard lock(mutex_);
  return regions_.size() * kRegionBytes;
}

bool TovikRegionCache::keep(std::byte* region) {
  {
    std::lock_guard lock(mutex_);
    if (!hasRoom()) return false;
  }
  // Marked before another thread can take it: a mark after its next use began could let the
  // kernel drop what that use wrote. Until the system needs the pages they stay mapped for the
  // next parse; what it takes reads back as zeroes, and an arena writes before it reads.
  ::madvise(region, kRegionBytes, MADV_FREE);
  std::lock_guard lock(mutex_);
  if (!hasRoom()) return false;
  regions_.push_back(region);
  return true;
}

}  // namespace tovik::language
