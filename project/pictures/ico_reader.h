#pragma once

#include <cstdint>
#include <span>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

// The largest picture of an icon file; its entries hold PNG or BMP data.
RgbaImage decodeIco(std::span<const uint8_t> bytes);  // throws ImageDecodeError

}  // namespace tovik::project
