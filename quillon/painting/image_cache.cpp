/*
 * Decodes encoded pictures under a pixel limit and keeps the results by key, dropping the least
 * recently used ones when their bytes pass a second limit. A miss runs the caller's loader,
 * measures the picture from its header, and decodes only if that size is allowed. Each map entry
 * holds an iterator to its own key in the recency list, so the map, the list and the byte total
 * have to change together. Failed decodes are kept like pictures, at a size of zero bytes.
 */
#include "quillon/painting/image_cache.h"

#include <webp/decode.h>

namespace quillon {
namespace {

// The caller checks that four bytes exist at `at`. Each byte is widened before its shift, since a
// top byte of 0x80 or more shifted as an int would reach the sign bit.
uint32_t be32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

std::optional<ImageDimensions> jpegDimensions(std::span<const uint8_t> b) {
  // Starts after the two-byte start-of-image marker.
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone: no length follows them, so reading one would misplace every later
    // segment.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    const size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
    if (length < 2) return std::nullopt;
    // Start-of-frame markers carry the size; C4, C8 and CC are tables, not frames.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Height comes before width here, after the length and one precision byte. Bytes 01 E0 02 80
      // at `i + 5` give 640x480.
      if (i + 9 > b.size()) return std::nullopt;
      return ImageDimensions{int(b[i + 7]) << 8 | b[i + 8], int(b[i + 5]) << 8 | b[i + 6]};
    }
    // The length counts its own two bytes but not the marker's two: a segment at 2 with length 16
    // puts the next at 20.
    i += 2 + length;
  }
  return std::nullopt;
}

std::string tooLargeMessage(int width, int height, int64_t limit) {
  return "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels exceeds the limit of " +
         std::to_string(limit) + " pixels";
}

}  // namespace

std::optional<ImageDimensions> readImageDimensions(std::span<const uint8_t> b) {
  switch (detectImageFormat(b)) {
    case ImageFormat::png:
      // Width and height are the first fields of the first chunk, after 8 signature bytes and 8 of
      // chunk length and type.
      if (b.size() < 24) return std::nullopt;
      if (be32(b, 16) > uint32_t(INT32_MAX) || be32(b, 20) > uint32_t(INT32_MAX)) return std::nullopt;
      return ImageDimensions{int(be32(b, 16)), int(be32(b, 20))};
    case ImageFormat::gif:
      if (b.size() < 10) return std::nullopt;
      // GIF stores its screen size low byte first: 40 01 is 320.
      return ImageDimensions{b[6] | b[7] << 8, b[8] | b[9] << 8};
    case ImageFormat::webp: {
      int w = 0, h = 0;
      if (!WebPGetInfo(b.data(), b.size(), &w, &h)) return std::nullopt;
      return ImageDimensions{w, h};
    }
    case ImageFormat::jpeg: return jpegDimensions(b);
    case ImageFormat::unknown: break;
  }
  return std::nullopt;
}

ImageCache::ImageCache(ImageCacheLimits limits) : limits_(limits) {}

ImageCache& ImageCache::shared() {
  static ImageCache cache;
  return cache;
}

ImageLoadResult ImageCache::decode(std::span<const uint8_t> bytes) const {
  ImageLoadResult result;
  const auto dims = readImageDimensions(bytes);
  // A zero side has to be caught here, because its product of 0 would pass the pixel limit.
  if (!dims || dims->width <= 0 || dims->height <= 0) {
    result.status = ImageLoadStatus::undecodable;
    result.error = "not a readable image";
    return result;
  }
  // Checked on the header, before any pixel memory is taken.
  if (int64_t(dims->width) * dims->height > limits_.maxImagePixels) {
    result.status = ImageLoadStatus::tooLarge;
    result.error = tooLargeMessage(dims->width, dims->height, limits_.maxImagePixels);
    return result;
  }
  auto image = decodeImage(bytes, limits_.maxImagePixels);
  if (!image || image->isNull()) {
    result.status = ImageLoadStatus::undecodable;
    result.error = "not a readable image";
    return result;
  }
  // The header may understate the decoded size (a GIF frame larger than its screen).
  if (int64_t(image->width()) * image->height() > limits_.maxImagePixels) {
    result.status = ImageLoadStatus::tooLarge;
    result.error = tooLargeMessage(image->width(), image->height(), limits_.maxImagePixels);
    return result;
  }
  result.image = *image;
  result.status = ImageLoadStatus::loaded;
  return result;
}

ImageLoadResult ImageCache::putIfAbsent(const std::string& key, const BytesLoader& load,
                                        std::shared_ptr<const void> keepAlive) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.result;
  }
  std::optional<std::vector<uint8_t>> bytes = load ? load() : std::nullopt;
  if (!bytes) return {Image{}, ImageLoadStatus::missing, "no bytes for " + key};
  ImageLoadResult result = decode(*bytes);
  const int64_t size = int64_t(result.image.width()) * result.image.height() * 4;
  if (size > limits_.maxBytes) return result;  // shown, but too big to keep
  uses_.push_front(key);
  entries_.emplace(key, Entry{result, size, std::move(keepAlive), uses_.begin()});
  currentBytes_ += size;
  // The new entry is at the front and fits the limit alone, so trimming stops before reaching it.
  // With a 100 MiB limit, a second 64 MiB picture pushes out the first.
  trim();
  return result;
}

std::optional<ImageLoadResult> ImageCache::lookup(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return it->second.result;
}

void ImageCache::put(const std::string& key, const ImageLoadResult& result) {
  // Removing the old entry first takes its bytes off the total and lets `emplace` succeed; it also
  // goes when the new result is too big to keep.
  evict(key);
  const int64_t size = int64_t(result.image.width()) * result.image.height() * 4;
  if (size > limits_.maxBytes) return;
  uses_.push_front(key);
  entries_.emplace(key, Entry{result, size, nullptr, uses_.begin()});
  currentBytes_ += size;
  trim();
}

void ImageCache::trim() {
  while (currentBytes_ > limits_.maxBytes && !uses_.empty()) evict(uses_.back());
}

bool ImageCache::evict(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  currentBytes_ -= it->second.bytes;
  // `trim` passes a reference to the key inside this list node, so `key` must not be read after
  // this erase.
  uses_.erase(it->second.use);
  entries_.erase(it);
  return true;
}

void ImageCache::clear() {
  entries_.clear();
  uses_.clear();
  currentBytes_ = 0;
}

void ImageCache::setLimits(ImageCacheLimits limits) {
  // A new pixel limit affects later decodes only: results already kept, refusals included, stay as
  // they are until evicted.
  limits_ = limits;
  trim();
}

}  // namespace quillon
