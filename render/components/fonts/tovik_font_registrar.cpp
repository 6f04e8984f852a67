#include "render/components/fonts/tovik_font_registrar.h"

#include <set>

#include "base/json/json.h"
#include "quillon/painting/font_registry.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {
namespace {

std::set<std::string>& loaded() {
  static std::set<std::string> families;
  return families;
}

}  // namespace

bool tovikIsNonBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

TovikFontRegistrar::Manifest TovikFontRegistrar::parseManifest(const std::optional<std::string>& text) {
  Manifest out;
  if (!text || !tovikIsNonBlank(*text)) return out;
  std::optional<base::Json> json = base::tryParseJson(*text);
  if (!json || !json->is_object()) return out;
  for (const auto& [family, path] : json->items()) {
    if (!path.is_string()) continue;
    const std::string value = path.get<std::string>();
    if (!tovikIsNonBlank(family) || !tovikIsNonBlank(value)) continue;
    out.emplace_back(family, value);
  }
  return out;
}

bool TovikFontRegistrar::isLoaded(const std::string& family) { return loaded().count(family) > 0; }

base::Future<void> TovikFontRegistrar::registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader) {
  auto bytesLoader = std::dynamic_pointer_cast<TovikBytesLoaderInterface>(loader);
  if (!loader || !bytesLoader) co_return;
  // Named first: temporaries inside a co_await expression are not safe with this compiler.
  TovikLoadBytes loadBytes = [bytesLoader](const std::string& path) { return bytesLoader->loadBytes(path); };
  TovikLoadString loadString = [loader](const std::string& path) { return loader->loadString(path); };
  base::Future<void> done = registerFonts(std::move(loadBytes), std::move(loadString));
  co_await done;
}

base::Future<void> TovikFontRegistrar::registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString) {
  std::optional<std::string> manifest;
  try {
    const std::string manifestPath = "data/fonts/fonts.json";
    base::Future<std::optional<std::string>> read = loadString(manifestPath);
    manifest = co_await read;
  } catch (...) {
    manifest.reset();
  }
  if (!manifest) co_return;
  for (const auto& [family, path] : parseManifest(manifest)) {
    if (isLoaded(family)) continue;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
      base::Future<std::optional<std::vector<std::uint8_t>>> read = loadBytes(path);
      bytes = co_await read;
    } catch (...) {
      bytes.reset();
    }
    if (!bytes || bytes->empty()) continue;
    if (!quillon::FontRegistry::registerFontBytes(*bytes, family)) continue;
    loaded().insert(family);
  }
}

}  // namespace tovik::render
