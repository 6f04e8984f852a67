#pragma once

#include <unordered_map>

#include "language/elements/tovik_element.h"

namespace tovik::analysis {

template <typename Sequence>
std::vector<ChildGroup> groupByParent(const Sequence& elements) {
  std::vector<ChildGroup> groups;
  std::unordered_map<const language::TovikElement*, std::size_t> indexOf;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const language::TovikElement& element = *elements[i].first;
    if (element.parent == nullptr || !countsAsChild(element)) continue;
    const auto [it, added] = indexOf.emplace(element.parent, groups.size());
    if (added) groups.push_back(ChildGroup{element.parent, {}});
    groups[it->second].children.push_back(i);
  }
  return groups;
}

}  // namespace tovik::analysis
