#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace tovik::editor {

// Texts in the order they were first added, each once.
class InsertionOrderedSet {
 public:
  // False when the text was already there (its place stays).
  bool insert(const std::string& text) {
    if (!index_.insert(text).second) return false;
    items_.push_back(text);
    return true;
  }
  bool contains(const std::string& text) const { return index_.count(text) != 0; }
  bool erase(const std::string& text) {
    if (index_.erase(text) == 0) return false;
    std::erase(items_, text);
    return true;
  }
  void clear() {
    items_.clear();
    index_.clear();
  }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const std::vector<std::string>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const InsertionOrderedSet& other) const { return items_ == other.items_; }

 private:
  std::vector<std::string> items_;
  std::unordered_set<std::string> index_;
};

}  // namespace tovik::editor
