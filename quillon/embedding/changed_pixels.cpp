/*
 * Compares two pictures row by row, copies over what differs and grows a bounding box around the
 * changes.
 */
#include "quillon/embedding/changed_pixels.h"

#include <algorithm>
#include <cstring>

namespace quillon {

std::optional<PixelRect> copyChangedPixels(PixelRows frame, WritablePixelRows shown, int width, int height,
                                           PixelRect painted) {
  const int x0 = std::max(0, painted.x), y0 = std::max(0, painted.y);
  const int x1 = std::min(width, painted.x + painted.w), y1 = std::min(height, painted.y + painted.h);
  if (x0 >= x1 || y0 >= y1) return std::nullopt;
  const std::size_t rowBytes = std::size_t(x1 - x0) * sizeof(std::uint32_t);
  // The box starts out inside out, so the first differing row is scanned over its full width from
  // both sides.
  int top = -1, bottom = -1, left = x1, right = x0 - 1;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* from = frame.pixels + std::size_t(y) * frame.stride;
    std::uint32_t* to = shown.pixels + std::size_t(y) * shown.stride;
    if (std::memcmp(from + x0, to + x0, rowBytes) == 0) continue;
    // Within the columns already changed the row is copied as it is, without a look at each pixel.
    int first = x0;
    while (first < left && from[first] == to[first]) ++first;
    // With columns 10 to 20 already changed, a row that differs only at 15 stops the scans at 10
    // and 20 and is copied between them. The memcmp above ensures that some pixel differs, so
    // first never passes last.
    int last = x1 - 1;
    while (last > right && from[last] == to[last]) --last;
    std::memcpy(to + first, from + first, std::size_t(last - first + 1) * sizeof(std::uint32_t));
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return std::nullopt;
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace quillon
