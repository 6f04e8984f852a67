#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "quillon/painting/image_cache.h"

namespace quillon {

// A source of one picture for image views: named by the key its decoded image is shared under in the
// image cache, and loaded asynchronously.
class ImageProvider {
 public:
  virtual ~ImageProvider() = default;
  // The cache key; a provider may note that it was asked for one (so it can be evicted later).
  virtual std::string obtainKey() const = 0;
  // Fetches and decodes the picture. A failure completes with an error result or throws.
  virtual base::Future<ImageLoadResult> load() const = 0;
  // Physical pixels per logical pixel of the decoded image.
  virtual double scale() const { return 1; }
  // Lines added to the report of a failed load, saying which picture it was.
  virtual std::vector<std::string> informationLines() const { return {}; }
};

using ImageProviderRef = std::shared_ptr<const ImageProvider>;

// An encoded picture already in memory.
class MemoryImageProvider : public ImageProvider {
 public:
  MemoryImageProvider(std::shared_ptr<const std::vector<uint8_t>> bytes, double scale = 1)
      : bytes_(std::move(bytes)), scale_(scale) {}
  std::string obtainKey() const override;
  base::Future<ImageLoadResult> load() const override;
  double scale() const override { return scale_; }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  double scale_;
};

// Encoded files larger than this are refused before decoding; the decoded size is bounded by the image
// cache's pixel limit.
inline constexpr int64_t kMaxEncodedImageBytes = int64_t(64) << 20;

// The decode size wanted for an image of the given intrinsic size; none decodes at that size.
using ImageDecodeTarget = std::function<std::optional<ImageDimensions>(ImageDimensions intrinsic)>;

// Decodes within the encoded-size and pixel limits, then scales down to the target size when one is given.
ImageLoadResult decodeImageWithinLimits(std::span<const uint8_t> bytes, const ImageDecodeTarget& target = {},
                                        const ImageCache& limitsFrom = ImageCache::shared());

// The image drawn at another size (bilinear; for shrinking decoded pictures).
Image scaleImage(const Image& image, int width, int height);

// The cached image of the provider's key, else its load, kept in the cache when it succeeds. Loads of one key
// that overlap share one fetch. A thrown failure becomes an error result with the provider's information lines.
base::Future<ImageLoadResult> resolveImage(const ImageProviderRef& provider,
                                           ImageCache& cache = ImageCache::shared());

}  // namespace quillon
