#pragma once

#include "project/pictures/rgba_image.h"

namespace tovik::project {

// Shrinks by averaging every source pixel that falls into each target pixel (colours weighted
// by their alpha, so transparent pixels do not darken edges).
RgbaImage resizeAverage(const RgbaImage& source, int width, int height);

}  // namespace tovik::project
