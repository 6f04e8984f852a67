#pragma once

#include <cstdint>

namespace quillon {

// Gaussian blur (three box passes) of premultiplied 32-bit pixels, in place.
void blurPixels(uint32_t* pixels, int width, int height, int stridePixels, double sigma);

}  // namespace quillon
