#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tovik::project {

struct PixelDiff {
  int width = 0;
  int height = 0;
  int diffCount = 0;           // differing pixels that are not anti-aliasing
  std::vector<uint8_t> image;  // RGBA difference picture of the same size
  bool operator==(const PixelDiff&) const = default;
};

// Compares two RGBA pictures (4 × width × height bytes each) with perceptual colour distance
// and anti-aliasing detection, threshold 0.1. Throws std::invalid_argument when a buffer has
// the wrong length.
PixelDiff pixelmatch(std::span<const uint8_t> first, std::span<const uint8_t> second, int width, int height);

}  // namespace tovik::project
