/*
 * Loads the picture behind a provider through the image cache and builds the toolkit's decoration
 * layer from it. resolve calls load, and load asks cacheKey first: a provider without a key is not
 * readable here and ends as a missing result. The cache is the resolver's own if set, else the
 * shared one.
 */
#include "render/values/images/tovik_image_resolver.h"

#include <utility>

namespace tovik::render {
namespace {

quillon::ImageCache& cacheOf(const TovikImageResolver& r) { return r.cache ? *r.cache : quillon::ImageCache::shared(); }

std::string optionalText(const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : std::string(); }

// In-memory pictures carry no scale and count as 1.
double providerScale(const TovikImageProvider& provider) {
  if (auto* p = std::get_if<TovikProjectImage>(&provider)) return p->scale;
  if (auto* n = std::get_if<TovikNetworkImage>(&provider)) return n->scale;
  return 1;
}

}  // namespace

std::optional<std::string> TovikImageResolver::cacheKey(const TovikImageProvider& provider) const {
  if (auto* m = std::get_if<TovikMemoryImage>(&provider)) {
    if (!m->bytes) return std::nullopt;
    // The entry holds the buffer, so its address stays unique while the key is in the cache.
    return "memory:" + std::to_string(reinterpret_cast<std::uintptr_t>(m->bytes.get()));
  }
  if (auto* p = std::get_if<TovikProjectImage>(&provider)) {
    if (!projectLoader) return std::nullopt;
    // Lengths first, so no path or scope text can make two different sources share a key.
    const std::string scope = p->scopeId.value_or("");
    // Path `a/b.png` in scope `s1` with cacheWidth 100 and no height gives
    // `project:2:s1:7:a/b.png:100x`. The scale is left out, so providers that differ only in scale
    // share one entry; resolve applies the scale later.
    return "project:" + std::to_string(scope.size()) + ":" + scope + ":" + std::to_string(p->path.size()) + ":" +
           p->path + ":" + optionalText(p->cacheWidth) + "x" + optionalText(p->cacheHeight);
  }
  return std::nullopt;
}

quillon::ImageLoadResult TovikImageResolver::load(const TovikImageProvider& provider) const {
  const auto key = cacheKey(provider);
  if (!key) return {quillon::Image{}, quillon::ImageLoadStatus::missing, "source cannot be read synchronously"};
  if (auto* m = std::get_if<TovikMemoryImage>(&provider)) {
    auto bytes = m->bytes;
    // The last argument gives the cache the shared buffer, on which the address-based key relies.
    return cacheOf(*this).putIfAbsent(
        *key, [&] { return std::optional<std::vector<std::uint8_t>>(*bytes); }, bytes);
  }
  // cacheKey gives keys only to memory and project images, so after the branch above std::get
  // cannot throw. A new provider kind with a key needs its own branch here.
  const auto& project = std::get<TovikProjectImage>(provider);
  return cacheOf(*this).putIfAbsent(*key, [&] { return projectLoader(project); });
}

std::optional<quillon::DecorationImage> TovikImageResolver::resolve(const TovikDecorationImage& image,
                                                                    quillon::TextDirection direction) const {
  quillon::ImageLoadResult loaded = load(image.image);
  if (!loaded.ok()) return std::nullopt;
  quillon::DecorationImage out;
  out.image = std::move(loaded.image);
  out.colorFilter = image.colorFilter;
  out.fit = image.fit;
  out.alignment = image.alignment.resolve(direction);
  out.centerSlice = image.centerSlice;
  out.repeat = image.repeat;
  out.matchTextDirection = image.matchTextDirection;
  out.textDirection = direction;
  // Both scales apply: a layer scale of 2 on a project image of scale 1.5 gives 3.
  out.scale = image.scale * providerScale(image.image);
  out.opacity = image.opacity;
  out.filterQuality = image.filterQuality;
  out.invertColors = image.invertColors;
  out.isAntiAlias = image.isAntiAlias;
  return out;
}

}  // namespace tovik::render
