#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quillon {

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Two pictures of `width` × `height` words, each row `stride` words after the last.
struct PixelRows {
  const std::uint32_t* pixels = nullptr;
  std::size_t stride = 0;
};
struct WritablePixelRows {
  std::uint32_t* pixels = nullptr;
  std::size_t stride = 0;
};

// Makes `shown` equal to `frame` inside `painted` (clipped to width × height), copying only the
// runs of pixels that differ, in one pass over both; returns the smallest rectangle holding every
// pixel it changed, none when the two were alike there. What lies outside `painted` is left as it is.
std::optional<PixelRect> copyChangedPixels(PixelRows frame, WritablePixelRows shown, int width, int height,
                                           PixelRect painted);

}  // namespace quillon
