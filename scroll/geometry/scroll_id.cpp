/*
 * Prints a ScrollId and hashes it from both fields, the two that equality compares, so equal ids
 * hash alike.
 */
#include "scroll/geometry/scroll_id.h"

#include <functional>

namespace tovik::scroll {

std::string ScrollId::toString() const {
  return "ScrollId(coordinator: " + std::to_string(coordinator) + ", parent: " + std::to_string(parent) + ")";
}

std::size_t ScrollIdHash::operator()(const ScrollId& id) const {
  return std::hash<long long>{}(id.coordinator) * 31 + std::hash<int>{}(id.parent);
}

}  // namespace tovik::scroll
