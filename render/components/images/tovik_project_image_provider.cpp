/*
 * Loads project pictures, scales them down while decoding and lets cached images be dropped when
 * files change. Providers are immutable, and what changes lives in one process-wide state. A
 * provider made by current() carries the generation of its path, obtainKey() puts that number into
 * the cache key and records the key, and load() reads the bytes or marks the path as missing.
 * Evictions use the recorded keys to empty the image cache, then raise the revision so that
 * listeners rebuild.
 */
#include "render/components/images/tovik_project_image_provider.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "quillon/images/svg_picture_cache.h"
#include "render/components/images/tovik_asset_missing_exception.h"
#include "render/components/images/tovik_project_file_reader.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

struct ProviderState {
  // Keyed by scoped path; a path without an entry counts as 0.
  std::map<std::string, std::int64_t> generations;
  std::int64_t globalGeneration = 0;
  // Cache keys handed out per scoped path, so an eviction finds every decoded size of the file.
  std::map<std::string, std::set<std::string>> issued;
  // Scoped paths whose load found no bytes. Eviction removes them; a later successful load does
  // not.
  std::set<std::string> reported;
  std::shared_ptr<quillon::ValueNotifier<std::int64_t>> revision =
      std::make_shared<quillon::ValueNotifier<std::int64_t>>(0);
};

ProviderState& state() {
  static ProviderState s;
  return s;
}

void bumpRevision() {
  auto& revision = state().revision;
  revision->setValue(revision->value() + 1);
}

std::string lengthPrefixed(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

std::string optionalNumber(const std::optional<std::int64_t>& value) { return value ? std::to_string(*value) : "-"; }

// A whole number gets ".0", so 1 becomes "1.0"; 1.5 and exponent forms such as "1e+06" stay as the
// stream wrote them.
std::string formatScale(double scale) {
  std::ostringstream out;
  out << scale;
  std::string text = out.str();
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Halves away from zero, clamped to 1..limit.
int roundedSide(double value, int limit) {
  const double rounded = std::round(value);
  return int(std::clamp(rounded, 1.0, double(limit)));
}

}  // namespace

TovikProjectImageProvider::TovikProjectImageProvider(std::string path, std::optional<std::string> scopeKey,
                                                     double scale, std::optional<std::int64_t> cacheWidth,
                                                     std::optional<std::int64_t> cacheHeight, std::int64_t generation)
    : path_(std::move(path)),
      scopeKey_(std::move(scopeKey)),
      scale_(scale),
      cacheWidth_(cacheWidth),
      cacheHeight_(cacheHeight),
      generation_(generation) {}

TovikProjectImageProviderPtr TovikProjectImageProvider::current(const std::string& path, const Options& options) {
  return std::make_shared<TovikProjectImageProvider>(path, options.scopeId, options.scale, options.cacheWidth,
                                                     options.cacheHeight, generationOf(path, options.scopeId));
}

std::int64_t TovikProjectImageProvider::generationOf(const std::string& path,
                                                     const std::optional<std::string>& scopeKey) {
  const auto& generations = state().generations;
  auto it = generations.find(tovikScopedKey(scopeKey, path));
  // The global count is added to the path's own, so 2 evictions of the path and a global count of
  // 1 give 3.
  return (it == generations.end() ? 0 : it->second) + state().globalGeneration;
}

std::optional<std::int64_t> TovikProjectImageProvider::decodeTarget(std::optional<double> size) {
  if (!size || !std::isfinite(*size) || *size <= 0) return std::nullopt;
  return std::int64_t(std::ceil(*size));
}

std::optional<quillon::ImageDimensions> TovikProjectImageProvider::targetSize(int w, int h) const {
  if (w <= 0 || h <= 0) return std::nullopt;
  if (!cacheWidth_ && !cacheHeight_) return std::nullopt;
  std::optional<double> rw, rh;
  if (cacheWidth_) rw = double(*cacheWidth_) / w;
  if (cacheHeight_) rh = double(*cacheHeight_) / h;
  // The larger ratio wins so that both requested sides are covered: a 4000 × 3000 image asked for
  // at 400 × 600 has ratios 0.1 and 0.2, and decodes at 800 × 600. With one side requested, that
  // side alone sets the ratio.
  const double f = rw && rh ? std::max(*rw, *rh) : (rw ? *rw : *rh);
  // The image is no larger than requested, and enlarging it would add no detail.
  if (f >= 1) return std::nullopt;
  // The lower clamp matters for thin images: 1000 × 1 asked for at width 100 would round to height
  // 0, and becomes 100 × 1.
  return quillon::ImageDimensions{roundedSide(w * f, w), roundedSide(h * f, h)};
}

std::string TovikProjectImageProvider::scopedPath() const { return tovikScopedKey(scopeKey_, path_); }

// For "a.png" without a scope, at scale 1, width 200 and generation 0, the key is
// "project:0:5:a.png:1.0:200x-#0". The "s" before a scope keeps an empty scope key ("1:s")
// distinct from none ("0:").
std::string TovikProjectImageProvider::obtainKey() const {
  const std::string scoped = scopedPath();
  const std::string key = "project:" + lengthPrefixed(scopeKey_ ? "s" + *scopeKey_ : "") + lengthPrefixed(path_) +
                          ":" + formatScale(scale_) + ":" + optionalNumber(cacheWidth_) + "x" +
                          optionalNumber(cacheHeight_) + "#" + std::to_string(generation_);
  // evictPath can drop just the keys recorded here, so an image cached under a key built any other
  // way would survive it.
  state().issued[scoped].insert(key);
  return key;
}

base::Future<quillon::ImageLoadResult> TovikProjectImageProvider::load() const {
  // Copies, so the coroutine does not depend on the provider's lifetime.
  const std::string path = path_;
  const std::string scoped = scopedPath();
  TovikProjectImageProvider target = *this;
  base::Future<std::optional<std::vector<std::uint8_t>>> read =
      tovikReadProjectBytes(scopeKey_, path, TovikRemoteFetch::allowed);
  std::optional<std::vector<std::uint8_t>> bytes = co_await read;
  if (!bytes || bytes->empty()) {
    // Recorded before the throw, so wasReportedMissing already answers true when the error reaches
    // the caller.
    state().reported.insert(scoped);
    throw TovikAssetMissingException(path);
  }
  // The target size depends on the image's own dimensions, known only once decoding has begun,
  // hence a callback. It holds its own copy of the provider.
  co_return quillon::decodeImageWithinLimits(
      *bytes, [target](quillon::ImageDimensions d) { return target.targetSize(d.width, d.height); });
}

std::vector<std::string> TovikProjectImageProvider::informationLines() const { return {"Путь в проекте: " + path_}; }

// Expects the scoped path, as scopedPath() returns it, not the bare project path. One file may
// have several keys, one for each scale, decode size and generation asked for, and all recorded
// ones are evicted.
void TovikProjectImageProvider::evictPath(const std::string& scopedPath) {
  ProviderState& s = state();
  s.reported.erase(scopedPath);
  if (auto it = s.issued.find(scopedPath); it != s.issued.end()) {
    for (const std::string& key : it->second) quillon::ImageCache::shared().evict(key);
    s.issued.erase(it);
  }
  ++s.generations[scopedPath];
  // SVG keys are not recorded per path, so the whole SVG cache goes.
  quillon::SvgPictureCache::shared().clear();
  // Comes last, so a listener that rebuilds at once finds the new generation and the emptied
  // caches.
  bumpRevision();
}

// Clears the caches whole, so the recorded keys need no walk. The revision is again raised last.
void TovikProjectImageProvider::evictAll() {
  ProviderState& s = state();
  s.issued.clear();
  s.reported.clear();
  s.generations.clear();
  ++s.globalGeneration;
  quillon::ImageCache::shared().clear();
  quillon::SvgPictureCache::shared().clear();
  bumpRevision();
}

// The notifier is created once and only its value changes, so listeners stay attached through
// evictions.
const std::shared_ptr<quillon::ValueNotifier<std::int64_t>>& TovikProjectImageProvider::revision() {
  return state().revision;
}

bool TovikProjectImageProvider::wasReportedMissing(const std::string& scopedPath) {
  return state().reported.count(scopedPath) > 0;
}

bool TovikProjectImageProvider::operator==(const TovikProjectImageProvider& other) const {
  return path_ == other.path_ && scopeKey_ == other.scopeKey_ && scale_ == other.scale_ &&
         cacheWidth_ == other.cacheWidth_ && cacheHeight_ == other.cacheHeight_ && generation_ == other.generation_;
}

// Covers the same six fields as operator==, so equal providers hash alike; a field added to one
// belongs in the other. The shifts make the order of mixing count, so swapping width and height
// normally changes the hash.
std::size_t TovikProjectImageProvider::hashCode() const {
  std::size_t h = std::hash<std::string>{}(path_);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(scopeKey_ ? std::hash<std::string>{}(*scopeKey_) : 0);
  mix(std::hash<double>{}(scale_));
  mix(cacheWidth_ ? std::hash<std::int64_t>{}(*cacheWidth_) : 1);
  mix(cacheHeight_ ? std::hash<std::int64_t>{}(*cacheHeight_) : 1);
  mix(std::hash<std::int64_t>{}(generation_));
  return h;
}

std::string TovikProjectImageProvider::toString() const {
  return "TovikProjectImageProvider(\"" + path_ + "\", scope: " + (scopeKey_ ? *scopeKey_ : "null") +
         ", scale: " + formatScale(scale_) + ")";
}

}  // namespace tovik::render
