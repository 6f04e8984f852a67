/*
 * Holds finished blur pictures in a list ordered by use: a hit moves to the front, an insert
 * enters there, and eviction releases pictures from the back.
 */
#include "quillon/painting/blurred_shape_cache.h"

#include <cairo.h>

namespace quillon {

BlurredShapeCache::~BlurredShapeCache() {
  for (auto& entry : entries_) cairo_surface_destroy(entry.second);
}

cairo_surface_t* BlurredShapeCache::find(const BlurredShapeKey& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first != key) continue;
    // Splicing relinks the node in place, so the surface's reference count does not change.
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().second;
  }
  return nullptr;
}

void BlurredShapeCache::insert(const BlurredShapeKey& key, cairo_surface_t* surface) {
  entries_.emplace_front(key, surface);
  while (entries_.size() > kCapacity) {
    cairo_surface_destroy(entries_.back().second);
    entries_.pop_back();
  }
}

BlurredShapeCache& BlurredShapeCache::shared() {
  static BlurredShapeCache cache;
  return cache;
}

}  // namespace quillon
