/*
 * Declares WebP decoding into RGBA, with empty and oversized pictures refused.
 */
#pragma once

#include <cstdint>
#include <span>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

RgbaImage decodeWebp(std::span<const uint8_t> bytes);  // throws ImageDecodeError

}  // namespace tovik::project
