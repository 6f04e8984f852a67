#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/decoration_image.h"
#include "quillon/painting/image_cache.h"
#include "render/values/images/tovik_decoration_image.h"
#include "render/values/images/tovik_image_provider.h"

namespace tovik::render {

// Reads the bytes of a project file now; nullopt when it is missing or unreadable.
using TovikProjectImageLoader = std::function<std::optional<std::vector<std::uint8_t>>(const TovikProjectImage&)>;

// Turns image providers into decoded images through the toolkit's image cache. Only sources that can be read
// at once are shown: in-memory images, and project images when a loader is given. Network images need an
// asynchronous fetch and stay unresolved here.
struct TovikImageResolver {
  quillon::ImageCache* cache = nullptr;  // the shared cache when null
  TovikProjectImageLoader projectLoader;

  // The cache key of a provider; nullopt for a source this resolver cannot read.
  std::optional<std::string> cacheKey(const TovikImageProvider& provider) const;
  quillon::ImageLoadResult load(const TovikImageProvider& provider) const;
  // The toolkit image layer, or nullopt when the picture cannot be shown now.
  std::optional<quillon::DecorationImage> resolve(const TovikDecorationImage& image,
                                                  quillon::TextDirection direction) const;
};

}  // namespace tovik::render
