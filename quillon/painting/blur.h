#pragma once

#include <cstdint>

#include "quillon/painting/gradient.h"

namespace quillon {

// Gaussian blur (three box passes) of premultiplied 32-bit pixels, in place.
void blurPixels(uint32_t* pixels, int width, int height, int stridePixels, double sigma);
// The same with its own deviation along each axis; `edges` says what the blur reads beyond the
// pixels' edges: nothing (decal), the edge pixel (clamp), the pixels again or mirrored.
void blurPixels(uint32_t* pixels, int width, int height, int stridePixels, double sigmaX, double sigmaY,
                TileMode edges = TileMode::decal);

}  // namespace quillon
