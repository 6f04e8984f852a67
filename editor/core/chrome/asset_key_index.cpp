/*
 * Answers suffix queries over a fixed key list from tables filled once in the constructor. List
 * order decides between several matches, so it is kept beside the hash tables.
 */
#include "editor/core/chrome/asset_key_index.h"

namespace tovik::editor {

AssetKeyIndex::AssetKeyIndex(std::vector<std::string> keys) : ordered_(std::move(keys)) {
  for (std::size_t i = 0; i < ordered_.size(); ++i) {
    const std::string& key = ordered_[i];
    keys_.insert(key);
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
      // emplace leaves an existing entry alone, so the earliest key wins. "a/b/c.png" is entered
      // under "/b/c.png" and "/c.png".
      bySlashSuffix_.emplace(key.substr(slash), i);
    }
  }
}

std::optional<std::string> AssetKeyIndex::firstEndingWith(std::string_view suffix) const {
  if (!suffix.empty() && suffix.front() == '/') {
    auto found = bySlashSuffix_.find(std::string(suffix));
    // Every suffix starting at a slash was indexed, so a miss here is final and needs no scan.
    if (found == bySlashSuffix_.end()) return std::nullopt;
    return ordered_[found->second];
  }
  for (const std::string& key : ordered_) {
    if (std::string_view(key).ends_with(suffix)) return key;
  }
  return std::nullopt;
}

std::optional<std::string> AssetKeyIndex::keyFor(const std::string& root, const std::string& suffix) const {
  if (!root.empty()) {
    // Adds a slash only when the suffix lacks one.
    const std::string underRoot =
        !suffix.empty() && suffix.front() == '/' ? root + suffix : root + "/" + suffix;
    if (contains(underRoot)) return underRoot;
  }
  return firstEndingWith(suffix);
}

}  // namespace tovik::editor
