/*
 * Registers icon fonts from two sources: a project's manifest and the built-in sets in the asset
 * bundle. Either way the font bytes go to the toolkit first, and IconFontRegistry is changed only
 * after that succeeded. Project sets are remembered by name for the life of the process, while the
 * built-in ones are guarded by a single flag.
 */
#include "render/components/fonts/tovik_icon_font_registrar.h"

#include <set>

#include "base/json/json.h"
#include "quillon/painting/font_registry.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/components/fonts/font_file_reads.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::render {
namespace {

// Holds only sets that came from a manifest. registerDefault() does not add to it, so a project
// can still supply its own "material" set after the built-in one was loaded.
std::set<std::string>& loadedIconSets() {
  static std::set<std::string> sets;
  return sets;
}

base::Future<std::optional<std::vector<std::uint8_t>>> loadFromBundle(std::string key) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    // The local pointer keeps the bundle alive while the read is suspended. Fetching the root
    // inside the try also turns a failure there into "no bytes".
    std::shared_ptr<TovikFileAssetBundle> bundle = TovikFileAssetBundle::root();
    base::Future<std::optional<std::vector<std::uint8_t>>> read = bundle->load(key);
    bytes = co_await read;
  } catch (...) {
    bytes.reset();
  }
  if (bytes && bytes->empty()) bytes.reset();
  co_return bytes;
}

}  // namespace

TovikIconFontRegistrar::Manifest TovikIconFontRegistrar::parseManifest(const std::optional<std::string>& text) {
  Manifest out;
  if (!text || !tovikIsNonBlank(*text)) return out;
  std::optional<base::Json> json = base::tryParseJson(*text);
  if (!json || !json->is_object()) return out;
  for (const auto& [setName, value] : json->items()) {
    if (!tovikIsNonBlank(setName) || !value.is_object()) continue;
    const std::optional<std::string> family = base::getString(value, "family");
    const std::optional<std::string> path = base::getString(value, "path");
    // Both family and path are required; an entry lacking either is dropped while the others are
    // kept.
    if (!family || !path || !tovikIsNonBlank(*family) || !tovikIsNonBlank(*path)) continue;
    const auto styled = value.find("styled");
    // Anything but a JSON boolean true counts as not styled, including the text "true".
    out.emplace_back(setName, IconManifestEntry{*family, *path, styled != value.end() && styled->is_boolean() &&
                                                                    styled->get<bool>()});
  }
  return out;
}

bool TovikIconFontRegistrar::isLoaded(const std::string& setName) { return loadedIconSets().count(setName) > 0; }

base::Future<void> TovikIconFontRegistrar::registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                                          TovikFontProblemReport report) {
  std::optional<FontFileReaders> readers = fontFileReadersOf(loader);
  if (!readers) co_return;
  base::Future<void> done =
      registerFonts(std::move(readers->loadBytes), std::move(readers->loadString), std::move(report));
  co_await done;
}

base::Future<void> TovikIconFontRegistrar::registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                                     TovikFontProblemReport report) {
  const std::string manifestPath = "data/icons/icons.json";
  base::Future<std::optional<std::string>> readManifest = readFontManifest(loadString, manifestPath);
  const std::optional<std::string> manifest = co_await readManifest;
  if (!manifest) co_return;
  reportUnusableFontManifest(manifest, manifestPath, report);
  for (const auto& [setName, entry] : parseManifest(manifest)) {
    // Keyed by set name, unlike the text fonts: two sets may name the same family, and each is
    // still registered.
    if (isLoaded(setName)) continue;
    base::Future<bool> registered =
        registerFontFileOf(loadBytes, entry.path, entry.family, "icon font \"" + setName + "\"", report);
    // On failure an earlier description of the set stays in use, and the set stays unmarked, so a
    // later call tries it again.
    if (!co_await registered) continue;
    IconFontRegistry::instance().registerSpec(setName, IconFontSpec{entry.family, entry.styled});
    loadedIconSets().insert(setName);
  }
}

base::Future<void> TovikIconFontRegistrar::registerDefault() {
  static bool started = false;
  if (started) co_return;
  // Set before the first co_await, so an overlapping call does not start the same work. It is not
  // cleared on failure: a built-in font that could not be loaded is not tried again by this
  // function.
  started = true;
  for (const IconFontDefault& set : IconFontDefault::all()) {
    std::string key = "packages/tovik_quillon_render/assets/icons/" + set.fileName;
    base::Future<std::optional<std::vector<std::uint8_t>>> first = loadFromBundle(key);
    std::optional<std::vector<std::uint8_t>> bytes = co_await first;
    if (!bytes) {
      // `key` is overwritten, not just tried, because the isSystemFile question below must be
      // about the file the bytes came from.
      key = "assets/icons/" + set.fileName;
      base::Future<std::optional<std::vector<std::uint8_t>>> second = loadFromBundle(key);
      bytes = co_await second;
    }
    // Skipped without a report; the description from the registry's constructor stays, and the
    // loop goes on to the next set.
    if (!bytes) continue;
    if (!quillon::FontRegistry::registerFontBytes(*bytes, set.family)) continue;
    // The system's icon font names its glyphs without a style suffix, so suffixed names would draw as text.
    if (set.styled && TovikFileAssetBundle::root()->isSystemFile(key)) {
      // After this "arrowBack" is drawn as "arrow_back" instead of "arrow_back_baseline". Sets
      // that were unstyled from the start need no change.
      IconFontRegistry::instance().registerSpec(set.setName, IconFontSpec{set.family, false});
    }
  }
}

}  // namespace tovik::render
