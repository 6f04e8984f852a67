#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

// Where each element's first line stands, keyed by element identity, in first-seen order.
// Offsets are UTF-16 units. Elements are borrowed from the tree the analysis keeps.
class ElementSpans {
 public:
  struct Entry {
    language::TovikElement* element = nullptr;
    std::int32_t start = 0;
    std::int32_t end = 0;
  };

  // Keeps the first span of an element; returns false when the element already had one.
  bool addIfAbsent(language::TovikElement& element, std::int64_t start, std::int64_t end);
  [[nodiscard]] const Entry* find(const language::TovikElement& element) const;
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  // The parse is done: the room left from growing goes, and elements are found in one sorted
  // list instead of a map with a node each, as the spans live as long as the analysis.
  void seal();

 private:
  void unseal();

  std::vector<Entry> entries_;
  // While spans are added.
  std::unordered_map<const language::TovikElement*, std::size_t> index_;
  // Once sealed: the entries' indexes, ordered by their element. An index alone, as the element
  // is read from its entry: a quarter of the room of element and index side by side.
  std::vector<std::uint32_t> sorted_;
};

// Start offsets of further parameter lines to the element they belong to, in the order seen.
class ParamLineOwners {
 public:
  void set(std::int64_t offset, language::TovikElement& element);
  [[nodiscard]] const std::vector<std::pair<std::int64_t, language::TovikElement*>>& entries() const {
    return entries_;
  }
  [[nodiscard]] bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::int64_t, language::TovikElement*>> entries_;
  std::unordered_map<std::int64_t, std::size_t> index_;
};

}  // namespace tovik::analysis
