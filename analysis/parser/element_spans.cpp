/*
 * Finds an element's entry through a hash map while spans are being added and through a sorted
 * index list once sealed. Only one of the two is filled at a time, and adding to sealed spans
 * switches back to the map first.
 */
#include "analysis/parser/element_spans.h"

#include <algorithm>
#include <functional>

namespace tovik::analysis {

bool ElementSpans::addIfAbsent(language::TovikElement& element, std::int64_t start, std::int64_t end) {
  unseal();
  // Maps the element to the position its entry is about to take, so the push must follow directly.
  if (!index_.emplace(&element, entries_.size()).second) return false;
  entries_.push_back(Entry{&element, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)});
  return true;
}

const ElementSpans::Entry* ElementSpans::find(const language::TovikElement& element) const {
  if (!sorted_.empty()) {
    const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), &element,
                                        [&](std::uint32_t index, const language::TovikElement* key) {
                                          // std::less orders unrelated pointers consistently,
                                          // which a plain < does not promise. The order must match
                                          // the sort in seal().
                                          return std::less<>()(entries_[index].element, key);
                                        });
    return found == sorted_.end() || entries_[*found].element != &element ? nullptr : &entries_[*found];
  }
  const auto found = index_.find(&element);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

void ElementSpans::seal() {
  if (index_.empty()) return;
  entries_.shrink_to_fit();
  sorted_.resize(entries_.size());
  for (std::size_t index = 0; index < entries_.size(); ++index) sorted_[index] = static_cast<std::uint32_t>(index);
  std::sort(sorted_.begin(), sorted_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::less<>()(entries_[a].element, entries_[b].element);
  });
  // Swapping with a temporary releases the buckets too; clear() may keep them.
  std::unordered_map<const language::TovikElement*, std::size_t>().swap(index_);
}

void ElementSpans::unseal() {
  if (sorted_.empty()) return;
  for (const std::uint32_t index : sorted_) index_.emplace(entries_[index].element, index);
  std::vector<std::uint32_t>().swap(sorted_);
}

void ParamLineOwners::set(std::int64_t offset, language::TovikElement& element) {
  const auto [found, inserted] = index_.emplace(offset, entries_.size());
  if (!inserted) {
    // The later element takes over the offset, but the entry keeps its place in the list.
    entries_[found->second].second = &element;
    return;
  }
  entries_.emplace_back(offset, &element);
}

}  // namespace tovik::analysis
