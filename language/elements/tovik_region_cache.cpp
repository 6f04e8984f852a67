#include "language/elements/tovik_region_cache.h"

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
  std::lock_guard lock(mutex_);
  if (!hasRoom()) return false;
  regions_.push_back(region);
  return true;
}

}  // namespace tovik::language
