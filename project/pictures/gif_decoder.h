#pragma once

#include <cstdint>
#include <span>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

// The first frame of a GIF on its logical screen.
RgbaImage decodeGif(std::span<const uint8_t> bytes);  // throws ImageDecodeError

// True when the GIF holds more than one frame or declares looping (a NETSCAPE2.0 block).
// Frames are counted by walking the file's blocks, so data bytes that happen to equal the
// image separator do not count.
bool isAnimatedGif(std::span<const uint8_t> bytes);

}  // namespace tovik::project
