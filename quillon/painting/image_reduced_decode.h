#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "quillon/painting/image.h"
#include "quillon/painting/image_cache.h"

namespace quillon {

// The picture decoded at a reduced size that still covers `atLeast` on both sides, reading only
// what that size needs where the format allows it: a JPEG through its scaled decoding, a still
// WebP through its decoder's scaler, a non-interlaced PNG a row at a time with whole blocks of
// pixels averaged. Nullopt when the
// format offers no such way (the caller then decodes the picture whole), when the picture is
// not larger than `atLeast`, or when it is unreadable or has more than `maxPixels`.
// Safe to call from any thread.
std::optional<Image> decodeImageReduced(std::span<const uint8_t> bytes, ImageDimensions atLeast,
                                        int64_t maxPixels = kMaxImagePixels);

}  // namespace quillon
