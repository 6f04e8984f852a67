#include "scroll/config/scroll_config.h"

#include <algorithm>
#include <cmath>

namespace tovik::scroll {

namespace {
constexpr int kScrollMaxItemsPerLine = 9999;
}

ScrollConfig ScrollConfig::copyWith(std::optional<bool> newEnableDragScroll, std::optional<bool> newShrinkWrap) const {
  ScrollConfig copy = *this;
  if (newEnableDragScroll) copy.enableDragScroll = *newEnableDragScroll;
  if (newShrinkWrap) copy.shrinkWrap = newShrinkWrap;
  return copy;
}

int scrollCrossAxisCount(const ScrollGridDelegate& delegate, double availableCross) {
  if (!(availableCross > 0)) return 1;
  if (const auto* fixed = std::get_if<FixedCountDelegate>(&delegate)) return std::max(1, fixed->crossAxisCount);
  if (const auto* maxExtent = std::get_if<MaxExtentDelegate>(&delegate)) {
    const double extent = maxExtent->maxCrossAxisExtent;
    if (!std::isfinite(extent) || !(extent > 0)) return 1;
    const double n = std::ceil(availableCross / extent);
    return int(std::clamp(n, 1.0, double(kScrollMaxItemsPerLine)));
  }
  return 1;
}

double scrollItemCrossExtent(const ScrollGridDelegate& delegate, int count, double availableCross,
                             double crossSpacing) {
  const bool grid = !std::holds_alternative<SingleAxisDelegate>(delegate);
  if (grid && count > 1) return (availableCross - crossSpacing * (count - 1)) / count;
  return availableCross;
}

}  // namespace tovik::scroll
