#pragma once

#include <cstdint>
#include <span>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

enum class BmpContainer { file, icon };

// Uncompressed and bit-field BMP pictures of 1, 4, 8, 16, 24 and 32 bits per pixel. An icon's
// picture has no file header, a doubled height and an AND mask after the colours.
RgbaImage decodeBmp(std::span<const uint8_t> bytes, BmpContainer container = BmpContainer::file);

}  // namespace tovik::project
