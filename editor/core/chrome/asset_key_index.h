#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tovik::editor {

// The installed asset keys, indexed once so that finding the first key that ends with a
// "/"-led suffix is one lookup instead of a scan.
class AssetKeyIndex {
 public:
  AssetKeyIndex() = default;
  explicit AssetKeyIndex(std::vector<std::string> keys);

  bool contains(const std::string& key) const { return keys_.count(key) != 0; }
  // The first key in list order that ends with `suffix`.
  std::optional<std::string> firstEndingWith(std::string_view suffix) const;
  // The key for a suffix: under `root` when that key exists, else the first key ending with it.
  std::optional<std::string> keyFor(const std::string& root, const std::string& suffix) const;
  std::size_t size() const { return ordered_.size(); }

 private:
  std::vector<std::string> ordered_;
  std::unordered_set<std::string> keys_;
  // Every suffix of a key that starts at a "/", to the index of the first key ending so.
  std::unordered_map<std::string, std::size_t> bySlashSuffix_;
};

}  // namespace tovik::editor
