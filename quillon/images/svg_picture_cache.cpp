#include "quillon/images/svg_picture_cache.h"

namespace quillon {

std::optional<SvgPicture> SvgPictureCache::lookup(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void SvgPictureCache::put(const std::string& key, const SvgPicture& picture) { entries_.insert_or_assign(key, picture); }

SvgPictureCache& SvgPictureCache::shared() {
  static SvgPictureCache cache;
  return cache;
}

}  // namespace quillon
