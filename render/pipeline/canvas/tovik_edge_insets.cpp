/*
 * Shrinks box constraints by the insets without letting a maximum fall below its minimum: with
 * horizontal insets of 30, widths 50..100 become 20..70 and 20..25 become 0..0.
 */
#include "render/pipeline/canvas/tovik_edge_insets.h"

#include <algorithm>

namespace tovik::render {

const TovikEdgeInsets TovikEdgeInsets::zero{};

quillon::BoxConstraints TovikEdgeInsets::deflate(const quillon::BoxConstraints& c) const {
  const double minWidth = std::max(0.0, c.minWidth - horizontal());
  const double minHeight = std::max(0.0, c.minHeight - vertical());
  return {minWidth, std::max(minWidth, c.maxWidth - horizontal()), minHeight,
          std::max(minHeight, c.maxHeight - vertical())};
}

}  // namespace tovik::render
