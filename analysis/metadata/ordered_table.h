#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovik::analysis {

// A text-keyed table in first-insertion order; storing under an existing key replaces the
// value and leaves the key where it was first inserted.
template <class V>
class OrderedTable {
 public:
  void set(const std::string& key, V value) {
    const auto found = index_.find(key);
    if (found != index_.end()) {
      entries_[found->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  [[nodiscard]] const V* find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }

  [[nodiscard]] const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }

  friend bool operator==(const OrderedTable& a, const OrderedTable& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<std::pair<std::string, V>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tovik::analysis
