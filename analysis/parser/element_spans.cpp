#include "analysis/parser/element_spans.h"

#include <algorithm>

namespace tovik::analysis {

bool ElementSpans::addIfAbsent(language::TovikElement& element, std::int64_t start, std::int64_t end) {
  unseal();
  if (!index_.emplace(&element, entries_.size()).second) return false;
  entries_.push_back(Entry{&element, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)});
  return true;
}

const ElementSpans::Entry* ElementSpans::find(const language::TovikElement& element) const {
  if (!sorted_.empty()) {
    const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), &element,
                                        [](const auto& item, const language::TovikElement* key) { return item.first < key; });
    return found == sorted_.end() || found->first != &element ? nullptr : &entries_[found->second];
  }
  const auto found = index_.find(&element);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

void ElementSpans::seal() {
  if (index_.empty()) return;
  entries_.shrink_to_fit();
  sorted_.assign(index_.begin(), index_.end());
  std::sort(sorted_.begin(), sorted_.end());
  std::unordered_map<const language::TovikElement*, std::size_t>().swap(index_);
}

void ElementSpans::unseal() {
  if (sorted_.empty()) return;
  index_.insert(sorted_.begin(), sorted_.end());
  std::vector<std::pair<const language::TovikElement*, std::size_t>>().swap(sorted_);
}

void ParamLineOwners::set(std::int64_t offset, language::TovikElement& element) {
  const auto [found, inserted] = index_.emplace(offset, entries_.size());
  if (!inserted) {
    entries_[found->second].second = &element;
    return;
  }
  entries_.emplace_back(offset, &element);
}

}  // namespace tovik::analysis
