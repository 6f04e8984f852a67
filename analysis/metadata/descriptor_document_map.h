#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovik::analysis {

// The descriptor documents of one load, by the names imports may use. A later document set
// under a name already held replaces the earlier one and keeps its place.
class DescriptorDocumentMap {
 public:
  void set(const std::string& key, const std::string& text);
  // The text stored under exactly `key`, or null.
  [[nodiscard]] const std::string* find(const std::string& key) const;
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tovik::analysis
