/*
 * Resolves a provider to a decoded image by trying the cache, then a load already under way for
 * the same key, then a new load. A successful load is put in the cache before it leaves the
 * pending map. Failures become error results and are not cached here, so a later request tries
 * again.
 */
#include "quillon/images/image_provider.h"

#include <map>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "base/async/exception_text.h"

namespace quillon {
namespace {

// Pending loads by cache key.
std::map<std::string, base::Future<ImageLoadResult>>& pendingLoads() {
  static std::map<std::string, base::Future<ImageLoadResult>> pending;
  return pending;
}

// Provider and key are taken by value so that they live in the coroutine while it waits.
base::Future<ImageLoadResult> loadAndKeep(ImageProviderRef provider, std::string key, ImageCache* cache) {
  // survives-wait(cache): the process's image cache, never freed while a loop runs
  ImageLoadResult result;
  std::exception_ptr failure;
  try {
    // Called inside the try, so a provider that throws before returning a future is handled like
    // one whose future fails.
    base::Future<ImageLoadResult> load = provider->load();
    result = co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result = ImageLoadResult{Image{}, ImageLoadStatus::missing, base::exceptionText(failure)};
  }
  if (result.ok()) {
    cache->put(key, result);
  } else {
    for (const std::string& line : provider->informationLines()) result.error += "\n" + line;
  }
  pendingLoads().erase(key);
  co_return result;
}

}  // namespace

std::string MemoryImageProvider::obtainKey() const {
  // The provider holds the buffer, so its address names it while the provider lives.
  return "memory:" + std::to_string(reinterpret_cast<std::uintptr_t>(bytes_.get()));
}

base::Future<ImageLoadResult> MemoryImageProvider::load() const {
  if (!bytes_) return base::makeReadyFuture(ImageLoadResult{Image{}, ImageLoadStatus::missing, "no bytes"});
  return base::makeReadyFuture(decodeImageWithinLimits(*bytes_));
}

ImageLoadResult decodeImageWithinLimits(std::span<const uint8_t> bytes, const ImageDecodeTarget& target,
                                        const ImageCache& limitsFrom) {
  // The size is checked before any decoding; exactly 67108864 bytes still passes.
  if (int64_t(bytes.size()) > kMaxEncodedImageBytes) {
    return {Image{}, ImageLoadStatus::tooLarge,
            "encoded image of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                std::to_string(kMaxEncodedImageBytes) + " bytes"};
  }
  if (bytes.empty()) return {Image{}, ImageLoadStatus::missing, "no bytes"};
  ImageLoadResult result = limitsFrom.decode(bytes);
  if (!result.ok() || !target) return result;
  // The target is asked after decoding, with the real dimensions. No answer, a non-positive side
  // or the same size leaves the image as it is; a larger target enlarges it.
  const std::optional<ImageDimensions> size = target({result.image.width(), result.image.height()});
  if (size && size->width > 0 && size->height > 0 &&
      (size->width != result.image.width() || size->height != result.image.height())) {
    result.image = scaleImage(result.image, size->width, size->height);
  }
  return result;
}

Image scaleImage(const Image& image, int width, int height) {
  Image out = Image::create(width, height);
  // A null source still yields an image of the requested size, with nothing drawn on it.
  if (image.isNull() || width <= 0 || height <= 0) return out;
  Canvas canvas(out);
  Paint paint;
  paint.filterQuality = FilterQuality::high;
  canvas.drawImageRect(image, Rect::fromLTWH(0, 0, image.width(), image.height()), Rect::fromLTWH(0, 0, width, height),
                       paint);
  return out;
}

base::Future<ImageLoadResult> resolveImage(const ImageProviderRef& provider, ImageCache& cache) {
  if (!provider) return base::makeReadyFuture(ImageLoadResult{Image{}, ImageLoadStatus::missing, "no image"});
  std::string key = provider->obtainKey();
  if (std::optional<ImageLoadResult> cached = cache.lookup(key)) return base::makeReadyFuture(std::move(*cached));
  auto& pending = pendingLoads();
  // Later callers get the same future, so overlapping requests cause one fetch.
  if (auto it = pending.find(key); it != pending.end()) return it->second;
  base::Future<ImageLoadResult> load = loadAndKeep(provider, key, &cache);
  // A load that finished at once has already left the pending map.
  if (!load.isReady()) pending.emplace(key, load);
  return load;
}

}  // namespace quillon
