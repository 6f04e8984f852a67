/*
 * Supplies an SVG view with a project file's bytes and with the key its picture is cached under.
 * Reads go through the same project reader as pictures, with the remote step switched off.
 */
#include "render/components/images/tovik_project_svg_loader.h"

#include <functional>

#include "render/components/images/tovik_project_file_reader.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {

base::Future<std::optional<std::vector<std::uint8_t>>> TovikProjectSvgLoader::prepareMessage() const {
  return tovikReadProjectBytes(scopeKey_, path_, TovikRemoteFetch::never);
}

// Unlike a project picture's key, this one carries no generation. A changed file relies on the
// evictions of TovikProjectImageProvider, which clear the whole SVG picture cache.
std::string TovikProjectSvgLoader::cacheKey() const {
  const std::string scoped = tovikScopedKey(scopeKey_, path_);
  std::string key = "project-svg:" + std::to_string(scoped.size()) + ":" + scoped;
  // Without a colour nothing is added, so the plain and the coloured drawing have separate keys.
  if (theme_.currentColor) key += ":" + std::to_string(theme_.currentColor->value);
  return key;
}

std::size_t TovikProjectSvgLoader::hashCode() const {
  std::size_t h = std::hash<std::string>{}(path_);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(scopeKey_ ? std::hash<std::string>{}(*scopeKey_) : 0);
  mix(theme_.currentColor ? std::hash<std::uint32_t>{}(theme_.currentColor->value) : 1);
  mix(std::hash<double>{}(theme_.fontSize));
  mix(std::hash<double>{}(theme_.xHeight));
  return h;
}

std::string TovikProjectSvgLoader::toString() const {
  return "TovikProjectSvgLoader(\"" + path_ + "\", scope: " + (scopeKey_ ? *scopeKey_ : "null") + ")";
}

}  // namespace tovik::render
