#pragma once

#include "project/pictures/png_codec.h"
#include "project/pictures/rgba_image.h"

namespace tovik::project {

// Reduces the picture to at most 256 colours (alpha included), with dithering.
PalettedImage quantizeToPalette(const RgbaImage& image);

}  // namespace tovik::project
