#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "quillon/painting/image.h"
#include "quillon/painting/image_cache.h"

namespace tovik::product_ui {

// Pictures whose header declares more pixels than this are refused before decoding.
inline constexpr std::int64_t kHostImageMaxPixels = 100'000'000;

// The physical pixels a picture is shown at; a side that is not given follows the picture's aspect.
struct HostImageTarget {
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  bool operator==(const HostImageTarget&) const = default;
};

// The size a picture of `intrinsic` pixels is decoded to for `target`: the smaller of the scales
// the given sides ask for keeps the aspect; none when nothing is given or it would enlarge.
std::optional<quillon::ImageDimensions> hostImageDecodeSize(quillon::ImageDimensions intrinsic,
                                                            HostImageTarget target);

// The whole picture at the size it is shown: whole blocks of pixels averaged, then smoothed.
quillon::Image shrinkHostImage(const quillon::Image& image, quillon::ImageDimensions size);

// The size the header declares when it is above the 100-megapixel refusal.
std::optional<quillon::ImageDimensions> refusedHostImage(std::span<const std::uint8_t> bytes);

// Decodes the picture at its shown size, reading no more of it than that size needs where the
// format allows; pictures decoded whole are bounded by `wholeDecodeLimits`. Any thread.
quillon::ImageLoadResult decodeHostImage(std::span<const std::uint8_t> bytes, HostImageTarget target,
                                         const quillon::ImageCacheLimits& wholeDecodeLimits);

}  // namespace tovik::product_ui
