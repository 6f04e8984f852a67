#pragma once

#include <cstddef>

#include "quillon/foundation/geometry.h"
#include "scroll/geometry/index_range.h"

namespace tovik::scroll {

// What the render box lays out and paints.
struct ScrollState {
  int focusedIndex = -1;
  IndexRange activeRange = IndexRange::empty();
  quillon::Size viewportSize;
  double scrollOffset = 0.0;
  double totalContentSize = 0.0;
  bool operator==(const ScrollState&) const = default;
};

struct ScrollStateHash {
  std::size_t operator()(const ScrollState& s) const;
};

}  // namespace tovik::scroll
