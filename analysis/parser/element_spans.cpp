#include "analysis/parser/element_spans.h"

namespace tovik::analysis {

bool ElementSpans::addIfAbsent(language::TovikElement& element, std::int64_t start, std::int64_t end) {
  if (!index_.emplace(&element, entries_.size()).second) return false;
  entries_.push_back(Entry{&element, start, end});
  return true;
}

const ElementSpans::Entry* ElementSpans::find(const language::TovikElement& element) const {
  const auto found = index_.find(&element);
  return found == index_.end() ? nullptr : &entries_[found->second];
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
