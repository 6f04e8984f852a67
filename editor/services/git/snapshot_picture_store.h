#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovik::editor {

// PNG pictures by key in the order they were first stored, at most `limit` of them: storing past
// the limit drops the earliest; storing again under a held key keeps its place.
class SnapshotPictureStore {
 public:
  static constexpr std::size_t kLimit = 48;

  void remember(const std::string& key, std::vector<std::uint8_t> bytes);
  std::optional<std::vector<std::uint8_t>> bytes(const std::string& key) const;
  std::size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, std::vector<std::uint8_t>> pictures_;
  std::vector<std::string> order_;
};

}  // namespace tovik::editor
