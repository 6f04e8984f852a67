#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillon/painting/image.h"

namespace quillon {

enum class ImageLoadStatus { loaded, missing, undecodable, tooLarge };

// A decoded image, or why there is none (the image is then null and painting draws nothing).
struct ImageLoadResult {
  Image image;
  ImageLoadStatus status = ImageLoadStatus::missing;
  std::string error;
  bool ok() const { return status == ImageLoadStatus::loaded; }
};

struct ImageDimensions {
  int width = 0;
  int height = 0;
  bool operator==(const ImageDimensions&) const = default;
};

// Width and height from the file header alone, without decoding; nullopt for an unknown or cut-off header.
std::optional<ImageDimensions> readImageDimensions(std::span<const uint8_t> bytes);

struct ImageCacheLimits {
  // An image with more pixels than this is refused before it is decoded.
  int64_t maxImagePixels = kMaxImagePixels;
  // Decoded bytes kept; the least recently used images go first.
  int64_t maxBytes = int64_t(100) << 20;
  bool operator==(const ImageCacheLimits&) const = default;
};

// Decoded images shared by source key, so every box showing one picture decodes it once.
class ImageCache {
 public:
  using BytesLoader = std::function<std::optional<std::vector<uint8_t>>()>;

  explicit ImageCache(ImageCacheLimits limits = {});

  // The cached result for `key`, else loads and decodes the bytes. A missing file is not remembered, so it
  // can appear later; refused and unreadable images are, until evicted. `keepAlive` is held with the entry
  // (for a key made from the address of an in-memory buffer, so that address cannot be reused meanwhile).
  ImageLoadResult putIfAbsent(const std::string& key, const BytesLoader& load,
                              std::shared_ptr<const void> keepAlive = nullptr);
  // Decodes without caching, within the same pixel limit.
  ImageLoadResult decode(std::span<const uint8_t> bytes) const;
  // The cached result for `key`, if any (counts as a use).
  std::optional<ImageLoadResult> lookup(const std::string& key);
  // Keeps an image decoded elsewhere (loaded asynchronously, or at a reduced size) under `key`.
  void put(const std::string& key, const ImageLoadResult& result);

  bool evict(const std::string& key);
  void clear();
  bool contains(const std::string& key) const { return entries_.count(key) > 0; }
  size_t count() const { return entries_.size(); }
  int64_t currentBytes() const { return currentBytes_; }
  const ImageCacheLimits& limits() const { return limits_; }
  void setLimits(ImageCacheLimits limits);

  // The toolkit's process-wide cache.
  static ImageCache& shared();

 private:
  struct Entry {
    ImageLoadResult result;
    int64_t bytes = 0;
    std::shared_ptr<const void> keepAlive;
    std::list<std::string>::iterator use;
  };
  void trim();

  ImageCacheLimits limits_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
  int64_t currentBytes_ = 0;
};

}  // namespace quillon
