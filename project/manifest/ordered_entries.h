#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovik::project {

// A map that keeps its document order; keys are unique because documents are read through
// the JSON reader, which keeps one value per key.
template <class T>
using OrderedEntries = std::vector<std::pair<std::string, T>>;

template <class T>
const T* findEntry(const OrderedEntries<T>& entries, std::string_view key) {
  for (const auto& [entryKey, value] : entries) {
    if (entryKey == key) return &value;
  }
  return nullptr;
}

}  // namespace tovik::project
