#include "preview_engine/embedded_quillon/view/guest_window_rect.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tovik::preview_engine {

size_t GuestWindowRect::hashCode() const {
  size_t hash = 17;
  for (int32_t part : {xPx, yPx, widthPx, heightPx}) hash = hash * 31 + std::hash<int32_t>()(part);
  return hash;
}

std::string GuestWindowRect::toString() const {
  return "GuestWindowRect(" + std::to_string(xPx) + ", " + std::to_string(yPx) + ", " + std::to_string(widthPx) +
         " x " + std::to_string(heightPx) + ")";
}

GuestWindowRect guestWindowRect(quillon::Size size, quillon::Offset topLeft, double devicePixelRatio) {
  const double ratio = std::isnan(devicePixelRatio) || devicePixelRatio <= 0 ? 1.0 : devicePixelRatio;
  const double left = std::floor(topLeft.dx * ratio);
  const double top = std::floor(topLeft.dy * ratio);
  const double right = std::ceil((topLeft.dx + size.width) * ratio);
  const double bottom = std::ceil((topLeft.dy + size.height) * ratio);
  return {int32_t(left), int32_t(top), int32_t(std::max(0.0, right - left)), int32_t(std::max(0.0, bottom - top))};
}

}  // namespace tovik::preview_engine
