/*
 * Keeps the bytes in a map and the keys in a list by arrival; both must hold the same keys,
 * because eviction takes the list's front.
 */
#include "editor/services/git/snapshot_picture_store.h"

#include <algorithm>

namespace tovik::editor {

void SnapshotPictureStore::remember(const std::string& key, std::vector<std::uint8_t> bytes) {
  // Checked before the assignment below, which adds the key.
  if (!pictures_.contains(key)) order_.push_back(key);
  pictures_[key] = std::move(bytes);
  while (pictures_.size() > kLimit) {
    pictures_.erase(order_.front());
    order_.erase(order_.begin());
  }
}

std::optional<std::vector<std::uint8_t>> SnapshotPictureStore::bytes(const std::string& key) const {
  auto found = pictures_.find(key);
  if (found == pictures_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tovik::editor
