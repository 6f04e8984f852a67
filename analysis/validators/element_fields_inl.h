/*
 * Groups element indexes by parent in a single pass. A map leads from each parent to its group's
 * place, so the children of one parent need not stand next to each other.
 */
#pragma once

#include <unordered_map>

#include "language/elements/tovik_element.h"

namespace tovik::analysis {

template <typename Sequence, typename Keep>
std::vector<ChildGroup> groupByParent(const Sequence& elements, Keep keep) {
  // Marks a parent that `keep` refused. The mark stays in the map, so later children of that
  // parent are skipped without asking again.
  constexpr std::size_t kDropped = static_cast<std::size_t>(-1);
  std::vector<ChildGroup> groups;
  std::unordered_map<const language::TovikElement*, std::size_t> indexOf;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const language::TovikElement& element = *elements.elementAt(i);
    if (element.parent == nullptr || !countsAsChild(element)) continue;
    const auto [it, added] = indexOf.emplace(element.parent, kDropped);
    if (added && keep(*element.parent)) {
      // An index stays right when `groups` grows and moves its storage; a pointer would not.
      it->second = groups.size();
      groups.push_back(ChildGroup{element.parent, {}});
    }
    if (it->second != kDropped) groups[it->second].children.push_back(i);
  }
  return groups;
}

template <typename Sequence>
std::vector<ChildGroup> groupByParent(const Sequence& elements) {
  return groupByParent(elements, [](const language::TovikElement&) { return true; });
}

}  // namespace tovik::analysis
