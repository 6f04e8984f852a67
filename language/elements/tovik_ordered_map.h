#pragma once

// Insertion-ordered map for element parameters. Small maps (the usual case) are searched
// linearly; a hash index is kept once a map grows, so hostile lines with thousands of keys
// stay linear.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovik::language {

template <class K, class V, class Hash = std::hash<K>>
class TovikOrderedMap {
 public:
  using Entry = std::pair<K, V>;

  TovikOrderedMap() = default;
  TovikOrderedMap(const TovikOrderedMap& other) : entries_(other.entries_) { rebuildIndex(); }
  TovikOrderedMap& operator=(const TovikOrderedMap& other) {
    if (this != &other) {
      entries_ = other.entries_;
      rebuildIndex();
    }
    return *this;
  }
  TovikOrderedMap(TovikOrderedMap&&) noexcept = default;
  TovikOrderedMap& operator=(TovikOrderedMap&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

  const V* find(const K& key) const {
    std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
  }
  V* find(const K& key) {
    std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
  }
  bool contains(const K& key) const { return indexOf(key) >= 0; }

  // An existing key keeps its position; a new key goes last.
  void set(const K& key, V value) {
    if (V* existing = find(key)) {
      *existing = std::move(value);
      return;
    }
    // Elements usually carry a few parameters: one allocation instead of three growths.
    if (entries_.capacity() == 0) entries_.reserve(kFirstCapacity);
    entries_.emplace_back(key, std::move(value));
    if (index_) {
      index_->emplace(key, entries_.size() - 1);
    } else if (entries_.size() > kLinearLimit) {
      rebuildIndex();
    }
  }

  bool erase(const K& key) {
    std::ptrdiff_t i = indexOf(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    if (index_) rebuildIndex();
    return true;
  }

  void clear() {
    entries_.clear();
    index_.reset();
  }

 private:
  static constexpr std::size_t kLinearLimit = 16;
  static constexpr std::size_t kFirstCapacity = 4;

  std::ptrdiff_t indexOf(const K& key) const {
    if (index_) {
      auto it = index_->find(key);
      return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }

  void rebuildIndex() {
    index_.reset();
    if (entries_.size() <= kLinearLimit) return;
    index_ = std::make_unique<std::unordered_map<K, std::size_t, Hash>>();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
  }

  std::vector<Entry> entries_;
  // Made only once the map outgrows a linear search.
  std::unique_ptr<std::unordered_map<K, std::size_t, Hash>> index_;
};

}  // namespace tovik::language
