#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

// Decodes a picture of a probed raster kind ("png", "gif", "webp", "bmp", "ico", "jpeg").
RgbaImage decodeImage(std::span<const uint8_t> bytes, std::string_view kind);  // throws ImageDecodeError

}  // namespace tovik::project
