#include "render/components/fonts/tovik_font_registrar.h"

#include <set>

#include "base/json/json.h"
#include "render/components/fonts/font_file_reads.h"

namespace tovik::render {
namespace {

std::set<std::string>& loadedFamilies() {
  static std::set<std::string> families;
  return families;
}

}  // namespace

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

bool TovikFontRegistrar::isLoaded(const std::string& family) { return loadedFamilies().count(family) > 0; }

base::Future<void> TovikFontRegistrar::registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                                      TovikFontProblemReport report) {
  std::optional<FontFileReaders> readers = fontFileReadersOf(loader);
  if (!readers) co_return;
  base::Future<void> done =
      registerFonts(std::move(readers->loadBytes), std::move(readers->loadString), std::move(report));
  co_await done;
}

base::Future<void> TovikFontRegistrar::registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                                 TovikFontProblemReport report) {
  const std::string manifestPath = "data/fonts/fonts.json";
  base::Future<std::optional<std::string>> readManifest = readFontManifest(loadString, manifestPath);
  const std::optional<std::string> manifest = co_await readManifest;
  if (!manifest) co_return;
  reportUnusableFontManifest(manifest, manifestPath, report);
  for (const auto& [family, path] : parseManifest(manifest)) {
    if (isLoaded(family)) continue;
    base::Future<bool> registered = registerFontFileOf(loadBytes, path, family, "font \"" + family + "\"", report);
    if (co_await registered) loadedFamilies().insert(family);
  }
}

}  // namespace tovik::render
