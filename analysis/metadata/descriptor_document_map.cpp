/*
 * Stores texts in a vector in first-set order, with a hash index from key to vector position, so
 * positions must never shift.
 */
#include "analysis/metadata/descriptor_document_map.h"

namespace tovik::analysis {

void DescriptorDocumentMap::set(const std::string& key, const std::string& text) {
  // The current size is the slot a new entry will take.
  auto [found, added] = index_.emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, text);
  } else {
    entries_[found->second].second = text;
  }
}

const std::string* DescriptorDocumentMap::find(const std::string& key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

}  // namespace tovik::analysis
