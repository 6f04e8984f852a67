/*
 * Registers the text fonts listed in a project's manifest, one after another, and remembers which
 * names succeeded. registerFromLoader splits a loader into two readers and hands over to
 * registerFonts, which reads, parses and registers. The set of loaded names is shared by the whole
 * process and also decides what projectFamilyInStudio answers.
 */
#include "render/components/fonts/tovik_font_registrar.h"

#include <set>

#include "base/json/json.h"
#include "render/components/fonts/font_file_reads.h"

namespace tovik::render {
namespace {

// Holds names as registered, so "Brand" and "tovik-project:Brand" are separate entries.
std::set<std::string>& loadedFamilies() {
  static std::set<std::string> families;
  return families;
}

// The studio draws with no family of this prefix, so a project's font under it replaces none.
std::string scopedName(const std::string& family) { return "tovik-project:" + family; }

}  // namespace

TovikFontRegistrar::Manifest TovikFontRegistrar::parseManifest(const std::optional<std::string>& text) {
  Manifest out;
  if (!text || !tovikIsNonBlank(*text)) return out;
  std::optional<base::Json> json = base::tryParseJson(*text);
  if (!json || !json->is_object()) return out;
  for (const auto& [family, path] : json->items()) {
    // A bad entry is skipped on its own: {"A": 5, "B": "b.ttf"} still gives B.
    if (!path.is_string()) continue;
    const std::string value = path.get<std::string>();
    if (!tovikIsNonBlank(family) || !tovikIsNonBlank(value)) continue;
    out.emplace_back(family, value);
  }
  return out;
}

bool TovikFontRegistrar::isLoaded(const std::string& family) { return loadedFamilies().count(family) > 0; }

// The answer can change over time: "Brand" comes back unchanged until its scoped registration has
// succeeded, so a result taken earlier should not be kept.
std::string TovikFontRegistrar::projectFamilyInStudio(const std::string& family) {
  const std::string scoped = scopedName(family);
  return isLoaded(scoped) ? scoped : family;
}

base::Future<void> TovikFontRegistrar::registerFromLoader(std::shared_ptr<TovikDataLoaderInterface> loader,
                                                      TovikFontProblemReport report, TovikFontScope scope) {
  std::optional<FontFileReaders> readers = fontFileReadersOf(loader);
  if (!readers) co_return;
  base::Future<void> done =
      registerFonts(std::move(readers->loadBytes), std::move(readers->loadString), std::move(report), scope);
  co_await done;
}

base::Future<void> TovikFontRegistrar::registerFonts(TovikLoadBytes loadBytes, TovikLoadString loadString,
                                                 TovikFontProblemReport report, TovikFontScope scope) {
  const std::string manifestPath = "data/fonts/fonts.json";
  base::Future<std::optional<std::string>> readManifest = readFontManifest(loadString, manifestPath);
  const std::optional<std::string> manifest = co_await readManifest;
  if (!manifest) co_return;
  reportUnusableFontManifest(manifest, manifestPath, report);
  for (const auto& [family, path] : parseManifest(manifest)) {
    const std::string name = scope == TovikFontScope::projectInStudio ? scopedName(family) : family;
    // A name already loaded is skipped before its file is read, even if the manifest now gives
    // another path.
    if (isLoaded(name)) continue;
    // The report names the family as the manifest writes it, without the scope prefix.
    base::Future<bool> registered = registerFontFileOf(loadBytes, path, name, "font \"" + family + "\"", report);
    // Marked only after success, so a font that failed is tried again on the next call.
    if (co_await registered) loadedFamilies().insert(name);
  }
}

}  // namespace tovik::render
