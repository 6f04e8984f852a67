#pragma once

#include <cstdint>

namespace quillon {

// Gaussian blur (three box passes) of premultiplied 32-bit pixels, in place.
void blurPixels(uint32_t* pixels, int width, int height, int stridePixels, double sigma);
// The same with its own deviation along each axis.
void blurPixels(uint32_t* pixels, int width, int height, int stridePixels, double sigmaX, double sigmaY);

}  // namespace quillon
