/*
 * Reads a project's folder to list its data files and to work out which writing scripts its fonts
 * cover and its locales need. The two catalogue builders return futures and do their disk work on
 * a worker, while the locale functions run on the caller's thread. The font catalogue joins both
 * halves: coverage comes from the font files, the needed scripts from the locales in
 * "project.json". Unreadable input mostly shrinks the result instead of failing, and paths are
 * checked against the project root before files are read.
 */
#include "editor/services/design_system/project_asset_catalogs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "analysis/catalog/font_coverage.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "base/text/ascii.h"

namespace tovik::editor {
namespace {

namespace fs = std::filesystem;

// Tests each segment, not just the last, so "data/.cache/a.png" is hidden because of its folder.
bool assetCatalogHidden(const fs::path& relative) {
  for (const fs::path& segment : relative) {
    if (segment.native().starts_with(".")) return true;
  }
  return false;
}

// A project file's text; none when it is missing, leads out of the project, or is no regular
// file (a FIFO would block the UI thread) or too large.
std::optional<std::string> assetCatalogReadText(const std::string& root, const std::string& relative) {
  try {
    return base::readFile(base::resolveInsideRoot(root, relative));
  } catch (const base::FileError&) {
    return std::nullopt;
  }
}

// Coverage reads at most a font's worth of bytes: a larger file is no font the project ships.
constexpr std::uint64_t kFontCoverageReadLimit = std::uint64_t{32} << 20;

// The limit is 32 * 2^20 = 33554432 bytes. A file error is logged and gives none, so one bad font
// costs its own coverage and not the whole catalogue.
std::optional<std::vector<std::uint8_t>> fontCatalogReadBytes(const std::string& path) {
  try {
    return base::readFileBytes(path, kFontCoverageReadLimit);
  } catch (const base::FileError& error) {
    std::cerr << "[FontCatalog] skipped " << error.what() << std::endl;
    return std::nullopt;
  }
}

// Keeps the order of first appearance; scriptsForLocales uses it for scripts as well.
void addLocaleOnce(std::vector<std::string>& locales, std::string locale) {
  if (std::find(locales.begin(), locales.end(), locale) == locales.end())
    locales.push_back(std::move(locale));
}

// Accepts a string, an array or an object holding either: {"default": "en", "supported": ["en",
// "de"]} gives "en", "de". Array items are not searched further; one that is neither string nor
// null is added as its JSON text.
void collectManifestLocales(const base::Json& value, std::vector<std::string>& locales) {
  if (value.is_string()) {
    addLocaleOnce(locales, value.get<std::string>());
  } else if (value.is_array()) {
    for (const base::Json& item : value) {
      if (item.is_string()) {
        addLocaleOnce(locales, item.get<std::string>());
      } else if (!item.is_null()) {
        addLocaleOnce(locales, item.dump());
      }
    }
  } else if (value.is_object()) {
    // This order puts the default locale ahead of the others.
    for (const char* key : {"default", "supported", "available"}) {
      const auto found = value.find(key);
      if (found != value.end()) collectManifestLocales(*found, locales);
    }
  }
}

// Expects a lowercase language code without region, as scriptsForLocales passes it. Languages not
// listed count as "latin".
std::string_view scriptOfLanguage(const std::string& language) {
  static constexpr std::array<std::string_view, 10> kCyrillic = {"ru", "uk", "be", "bg", "sr",
                                                                 "mk", "kk", "ky", "tg", "mn"};
  if (std::find(kCyrillic.begin(), kCyrillic.end(), language) != kCyrillic.end()) return "cyrillic";
  if (language == "el") return "greek";
  if (language == "ar" || language == "fa" || language == "ur") return "arabic";
  if (language == "he" || language == "yi") return "hebrew";
  if (language == "zh" || language == "ja" || language == "ko") return "cjk";
  return "latin";
}

analysis::TovikFontCatalog readFontCatalog(const std::string& root) {
  analysis::TovikFontCatalog catalog;
  const std::optional<std::string> text = assetCatalogReadText(root, "data/fonts/fonts.json");
  if (!text) return {};
  const std::optional<base::Json> manifest = base::tryParseJson(*text);
  if (!manifest || !manifest->is_object()) return {};
  for (const auto& [family, value] : manifest->items()) {
    // Recorded before the file is looked at, so a family stays known even when its file is missing
    // and it has no coverage.
    catalog.families.insert(family);
    if (!value.is_string()) continue;
    std::string relative = value.get<std::string>();
    // Paths may be written from the project root: "/data/fonts/a.ttf" becomes "data/fonts/a.ttf".
    if (relative.starts_with("/")) relative.erase(0, 1);
    const std::string file = root + "/" + relative;
    // Fonts load only from inside the project, so a file elsewhere covers nothing here either.
    std::error_code error;
    // Must come before the read: a path that is no regular file, such as a FIFO, could block it.
    if (!fs::is_regular_file(file, error) || !base::isInsideRoot(root, file)) continue;
    const std::optional<std::vector<std::uint8_t>> bytes = fontCatalogReadBytes(file);
    if (!bytes) continue;
    // Without a result the family gets no coverage entry at all, which differs from an entry with
    // no scripts.
    if (std::optional<std::vector<std::string>> scripts = analysis::FontCoverage::scriptsOf(*bytes))
      catalog.coverage[family] = std::move(*scripts);
  }
  catalog.writingScripts = scriptsForLocales(projectLocales(root));
  return catalog;
}

}  // namespace

namespace {

// `abandoned` may be null, which means the walk cannot be stopped early.
analysis::TovikAssetCatalog assetCatalogOf(const std::string& projectRoot, const std::atomic<bool>* abandoned) {
  analysis::TovikAssetCatalog catalog;
  const fs::path root(projectRoot);
  std::error_code error;
  if (!fs::is_directory(root / "data", error)) return catalog;
  // The walk starts by following "data": a link out of the project would list the user's files.
  if (!base::isInsideRoot(projectRoot, (root / "data").string())) return catalog;
  // The error_code forms keep a disk error from throwing; a failed start or step ends the loop and
  // the paths found so far are returned.
  fs::recursive_directory_iterator walk(root / "data", fs::directory_options::skip_permission_denied, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (abandoned && abandoned->load(std::memory_order_relaxed)) break;
    const fs::directory_entry& entry = *walk;
    // Compares the path text without touching the disk; results start with "data/".
    const fs::path relative = entry.path().lexically_relative(root);
    if (assetCatalogHidden(relative)) {
      // Keeps the walk out of a hidden folder, whose files would all be rejected anyway.
      if (entry.is_directory(error)) walk.disable_recursion_pending();
      continue;
    }
    // The link test is needed because is_regular_file follows links and would accept one pointing
    // at a file.
    if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
    catalog.paths.insert(relative.generic_string());
  }
  return catalog;
}

}  // namespace

// Both read the disk only, on a worker: a data folder of tens of thousands of files or a large
// font would hold the loop while the project opens.
base::Future<analysis::TovikAssetCatalog> buildAssetCatalog(std::optional<std::string> projectRoot,
                                                            std::shared_ptr<const std::atomic<bool>> abandoned) {
  if (!projectRoot || projectRoot->empty()) return base::makeReadyFuture(analysis::TovikAssetCatalog{});
  // The task owns the root and shares ownership of the flag, so the raw pointer handed on stays
  // valid while the walk runs.
  return base::runOnWorker([root = std::move(*projectRoot), abandoned = std::move(abandoned)] {
    return assetCatalogOf(root, abandoned.get());
  });
}

base::Future<analysis::TovikFontCatalog> buildFontCatalog(std::optional<std::string> projectRoot) {
  if (!projectRoot || projectRoot->empty()) return base::makeReadyFuture(analysis::TovikFontCatalog{});
  return base::runOnWorker([root = std::move(*projectRoot)] {
    // Turns any exception into an empty catalogue, so the future does not carry a failure.
    try {
      return readFontCatalog(root);
    } catch (...) {
      return analysis::TovikFontCatalog{};
    }
  });
}

std::vector<std::string> scriptsForLocales(const std::vector<std::string>& locales) {
  std::vector<std::string> scripts;
  for (const std::string& locale : locales) {
    // "pt-BR" and "zh_CN" become "pt" and "zh"; without a separator the whole locale is used.
    const std::string language = base::asciiLowercase(locale.substr(0, locale.find_first_of("-_")));
    addLocaleOnce(scripts, std::string(scriptOfLanguage(language)));
  }
  return scripts;
}

std::vector<std::string> projectLocales(const std::string& projectRoot) {
  const std::vector<std::string> fallback = {"en"};
  const std::optional<std::string> text = assetCatalogReadText(projectRoot, "project.json");
  if (!text) return fallback;
  const std::optional<base::Json> manifest = base::tryParseJson(*text);
  if (!manifest || !manifest->is_object()) return fallback;
  std::vector<std::string> locales;
  // Converting JSON values can throw; locales gathered up to then are dropped in favour of the
  // fallback.
  try {
    if (const auto found = manifest->find("locales"); found != manifest->end())
      collectManifestLocales(*found, locales);
    // Locales of the configurations follow the top-level ones; duplicates are dropped.
    if (const auto configurations = manifest->find("configurations");
        configurations != manifest->end() && configurations->is_array()) {
      for (const base::Json& configuration : *configurations) {
        if (!configuration.is_object()) continue;
        if (const auto found = configuration.find("locales"); found != configuration.end())
          collectManifestLocales(*found, locales);
      }
    }
  } catch (...) {
    return fallback;
  }
  return locales.empty() ? fallback : locales;
}

}  // namespace tovik::editor
