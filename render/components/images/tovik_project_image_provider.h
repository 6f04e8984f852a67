#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillon/foundation/change_notifier.h"
#include "quillon/images/image_provider.h"

namespace tovik::render {

class TovikProjectImageProvider;
using TovikProjectImageProviderPtr = std::shared_ptr<const TovikProjectImageProvider>;

// A picture file of the open project, read through the data loaders and decoded no larger than asked. The
// provider is its own cache key: the path's generation is part of it, so a provider made after the path was
// evicted never finds the old image.
class TovikProjectImageProvider : public quillon::ImageProvider {
 public:
  struct Options {
    std::optional<std::int64_t> cacheHeight;
    std::optional<std::int64_t> cacheWidth;
    double scale = 1;
    std::optional<std::string> scopeId;
  };

  TovikProjectImageProvider(std::string path, std::optional<std::string> scopeKey, double scale,
                            std::optional<std::int64_t> cacheWidth, std::optional<std::int64_t> cacheHeight,
                            std::int64_t generation);

  // The provider every user makes: with the path's current generation.
  static TovikProjectImageProviderPtr current(const std::string& path, const Options& options);
  static TovikProjectImageProviderPtr current(const std::string& path) { return current(path, Options{}); }
  static std::int64_t generationOf(const std::string& path, const std::optional<std::string>& scopeKey);
  // A logical size as a decode size: rounded up; none for an absent, infinite, NaN or non-positive size.
  static std::optional<std::int64_t> decodeTarget(std::optional<double> size);
  // The decode size for an image of w × h pixels: the smallest that covers both requested sides, never
  // above the image's own size; none to decode at the intrinsic size.
  std::optional<quillon::ImageDimensions> targetSize(int w, int h) const;

  static void evictPath(const std::string& scopedPath);
  static void evictAll();
  // Grows by one on every eviction; views of project pictures rebuild when it changes.
  static const std::shared_ptr<quillon::ValueNotifier<std::int64_t>>& revision();
  // Whether the scoped path was reported missing since it was last evicted.
  static bool wasReportedMissing(const std::string& scopedPath);

  std::string obtainKey() const override;
  base::Future<quillon::ImageLoadResult> load() const override;
  double scale() const override { return scale_; }
  std::vector<std::string> informationLines() const override;

  const std::string& path() const { return path_; }
  const std::optional<std::string>& scopeKey() const { return scopeKey_; }
  const std::optional<std::int64_t>& cacheWidth() const { return cacheWidth_; }
  const std::optional<std::int64_t>& cacheHeight() const { return cacheHeight_; }
  std::int64_t generation() const { return generation_; }
  std::string scopedPath() const;

  bool operator==(const TovikProjectImageProvider& other) const;
  std::size_t hashCode() const;
  std::string toString() const;

 private:
  std::string path_;
  std::optional<std::string> scopeKey_;
  double scale_ = 1;
  std::optional<std::int64_t> cacheWidth_;
  std::optional<std::int64_t> cacheHeight_;
  std::int64_t generation_ = 0;
};

}  // namespace tovik::render
