/*
 * Combines the fields that ScrollState equality compares into one hash; each step depends on the
 * running value, so swapped width and height normally hash differently.
 */
#include "scroll/geometry/scroll_state.h"

#include <functional>

namespace tovik::scroll {

std::size_t ScrollStateHash::operator()(const ScrollState& s) const {
  std::size_t h = std::hash<int>{}(s.focusedIndex);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(IndexRangeHash{}(s.activeRange));
  mix(std::hash<double>{}(s.viewportSize.width));
  mix(std::hash<double>{}(s.viewportSize.height));
  mix(std::hash<double>{}(s.scrollOffset));
  mix(std::hash<double>{}(s.totalContentSize));
  return h;
}

}  // namespace tovik::scroll
