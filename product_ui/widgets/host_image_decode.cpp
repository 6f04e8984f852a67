/*
 * Decodes an encoded picture to about the size it will be shown at, to save memory and time.
 * decodeHostImage first refuses by the declared pixel count, then tries a reduced decode, and
 * falls back to decoding the whole picture within the given limits. Both routes end in
 * shrinkHostImage, which brings the pixels to the exact size that hostImageDecodeSize worked out.
 * The functions share no state.
 */
#include "product_ui/widgets/host_image_decode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "quillon/images/image_provider.h"
#include "quillon/painting/image_reduced_decode.h"

namespace tovik::product_ui {
namespace {

// Each factor × factor block of premultiplied pixels becomes their mean.
quillon::Image boxReduced(const quillon::Image& image, int factor) {
  // Integer division counts whole blocks only: a width of 1001 with factor 3 gives 333 columns.
  const int width = image.width() / factor;
  const int height = image.height() / factor;
  quillon::Image out = quillon::Image::create(width, height);
  const std::uint32_t* source = image.pixels();
  std::uint32_t* target = out.pixels();
  const int stride = image.width();
  const std::uint32_t count = std::uint32_t(factor * factor);
  // Holds the four channel sums for one output row, so the source is read row by row in memory
  // order and the buffer is reused for each output row.
  std::vector<std::uint32_t> sums(std::size_t(width) * 4);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const std::uint32_t* row = source + std::size_t(y * factor + dy) * stride;
      for (int x = 0; x < width; ++x) {
        std::uint32_t* sum = &sums[std::size_t(x) * 4];
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint32_t pixel = row[x * factor + dx];
          sum[0] += pixel >> 24;
          sum[1] += (pixel >> 16) & 0xFF;
          sum[2] += (pixel >> 8) & 0xFF;
          sum[3] += pixel & 0xFF;
        }
      }
    }
    for (int x = 0; x < width; ++x) {
      const std::uint32_t* sum = &sums[std::size_t(x) * 4];
      // Each channel is averaged by itself, which works because the colours are premultiplied: a
      // transparent pixel adds no colour. The mean rounds down, so alphas 255, 255, 255 and 0 give
      // 765 / 4 = 191.
      target[std::size_t(y) * width + x] =
          ((sum[0] / count) << 24) | ((sum[1] / count) << 16) | ((sum[2] / count) << 8) | (sum[3] / count);
    }
  }
  return out;
}

quillon::ImageLoadResult loaded(quillon::Image image) {
  return {std::move(image), quillon::ImageLoadStatus::loaded, {}};
}

}  // namespace

// Whole blocks of pixels averaged first, so the smooth filter only ever halves at most: a
// filter over the whole reduction costs far more than the decoding.
quillon::Image shrinkHostImage(const quillon::Image& image, quillon::ImageDimensions target) {
  // The smaller ratio keeps both sides at or above the target. From 4000x3000 to 900x675 both
  // ratios are 4, so averaging gives 1000x750 and the filter does the rest. The target sides must
  // not be zero.
  const int factor = std::min(image.width() / target.width, image.height() / target.height);
  const quillon::Image reduced = factor >= 2 ? boxReduced(image, factor) : image;
  if (reduced.width() == target.width && reduced.height() == target.height) return reduced;
  return quillon::scaleImage(reduced, target.width, target.height);
}

std::optional<quillon::ImageDimensions> hostImageDecodeSize(quillon::ImageDimensions intrinsic,
                                                            HostImageTarget target) {
  if (intrinsic.width <= 0 || intrinsic.height <= 0 || (!target.width && !target.height)) return std::nullopt;
  std::optional<double> scale;
  if (target.width) scale = double(*target.width) / intrinsic.width;
  // The larger scale wins, so the result covers both requested sides: 4000x3000 for 400x400
  // compares 0.1 with 0.133 and gives 533x400.
  if (target.height) scale = std::max(scale.value_or(0), double(*target.height) / intrinsic.height);
  if (*scale >= 1) return std::nullopt;
  // A very thin picture could round to zero, so each side is kept at one pixel or more.
  auto side = [&](int full) { return std::max(1, int(std::lround(full * *scale))); };
  return quillon::ImageDimensions{side(intrinsic.width), side(intrinsic.height)};
}

std::optional<quillon::ImageDimensions> refusedHostImage(std::span<const std::uint8_t> bytes) {
  std::optional<quillon::ImageDimensions> declared = quillon::readImageDimensions(bytes);
  // Multiplies in 64 bits, as the product of two large sides can overflow an int. An unreadable
  // header is not refused here.
  if (declared && std::int64_t(declared->width) * declared->height > kHostImageMaxPixels) return declared;
  return std::nullopt;
}

quillon::ImageLoadResult decodeHostImage(std::span<const std::uint8_t> bytes, HostImageTarget target,
                                         const quillon::ImageCacheLimits& wholeDecodeLimits) {
  if (refusedHostImage(bytes))
    return {quillon::Image{}, quillon::ImageLoadStatus::tooLarge, "too many pixels"};
  const std::optional<quillon::ImageDimensions> declared = quillon::readImageDimensions(bytes);
  const std::optional<quillon::ImageDimensions> size =
      declared ? hostImageDecodeSize(*declared, target) : std::nullopt;
  if (size && std::int64_t(bytes.size()) <= quillon::kMaxEncodedImageBytes)
    if (std::optional<quillon::Image> reduced =
            quillon::decodeImageReduced(bytes, *size, kHostImageMaxPixels))
      return loaded(shrinkHostImage(*reduced, *size));
  const quillon::ImageCache limits(wholeDecodeLimits);
  quillon::ImageLoadResult whole = quillon::decodeImageWithinLimits(bytes, {}, limits);
  if (!whole.ok()) return whole;
  // Measures the decoded picture itself, so this also works when the header could not be read.
  if (std::optional<quillon::ImageDimensions> shown =
          hostImageDecodeSize({whole.image.width(), whole.image.height()}, target))
    whole.image = shrinkHostImage(whole.image, *shown);
  return whole;
}

}  // namespace tovik::product_ui
