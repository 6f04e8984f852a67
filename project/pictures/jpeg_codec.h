#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

// With a minimum size, the decoder may scale down by 2, 4 or 8 while decoding (in the DCT,
// which averages), as long as the picture stays at least that large. Throws ImageDecodeError.
RgbaImage decodeJpeg(std::span<const uint8_t> bytes, int minWidth = 0, int minHeight = 0);

// Baseline JPEG of the colour channels at the given quality (1 to 100); alpha is dropped.
std::vector<uint8_t> encodeJpeg(const RgbaImage& image, int quality);

}  // namespace tovik::project
