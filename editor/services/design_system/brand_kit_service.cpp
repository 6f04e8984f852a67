#include "editor/services/design_system/brand_kit_service.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <type_traits>
#include <optional>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/design_system/brand_import_wiring.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_compiler.h"
#include "project/brandkit/brand_kit_components_compiler.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

constexpr const char* kKitLayerFolder = "data/theme/brandkit";
constexpr const char* kBrandDocument = "tovik/_brand.tovik";
constexpr const char* kFontsFolder = "data/fonts";
constexpr const char* kIconsFolder = "data/icons";

// The segments of a relative path without "." and empty ones; none when it is absolute or
// climbs with "..".
std::optional<std::vector<std::string>> kitPathSegments(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return std::nullopt;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string segment = path.substr(start, end - start);
    if (segment == "..") return std::nullopt;
    if (!segment.empty() && segment != ".") segments.push_back(segment);
    start = end + 1;
  }
  if (segments.empty()) return std::nullopt;
  return segments;
}

std::string joinSegments(const std::string& root, const std::vector<std::string>& segments) {
  std::string path = root;
  for (const std::string& segment : segments) path = base::joinPath(path, segment);
  return path;
}

bool isRealDirectory(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A file of the kit, only where it stays inside the kit folder once links are followed.
std::optional<std::string> kitFile(const std::string& kitFolder, const std::string& relative) {
  const std::optional<std::vector<std::string>> segments = kitPathSegments(relative);
  if (!segments) return std::nullopt;
  const std::string path = joinSegments(kitFolder, *segments);
  if (!base::pathExists(path) || !base::isInsideRoot(base::absolutePath(kitFolder), path)) return std::nullopt;
  return path;
}

// A project file that a vendoring manifest names, only inside `folder` (data/fonts or
// data/icons) with no link on the way.
std::optional<std::string> vendoredFile(const std::string& project, const std::string& relative,
                                        const std::string& folder) {
  const std::optional<std::vector<std::string>> segments = kitPathSegments(relative);
  const std::optional<std::vector<std::string>> inside = kitPathSegments(folder);
  if (!segments || segments->size() <= inside->size()) return std::nullopt;
  if (!std::equal(inside->begin(), inside->end(), segments->begin())) return std::nullopt;
  std::string path = project;
  for (std::size_t i = 0; i + 1 < segments->size(); ++i) {
    path = base::joinPath(path, (*segments)[i]);
    if (!isRealDirectory(path)) return std::nullopt;
  }
  path = base::joinPath(path, segments->back());
  if (!base::statPath(path, base::FollowLinks::no)) return std::nullopt;
  return path;
}

std::string lastSegment(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string jsonText(const base::Json& value) { return base::writePrettyJson(value); }

// Runs the steps now: the file layer answers at once, so the future is ready on return.
template <class T, class F>
base::Future<T> brandKitResult(F steps) {
  base::Promise<T> promise;
  base::Future<T> result = promise.future();
  try {
    if constexpr (std::is_void_v<T>) {
      steps();
      promise.setValue();
    } else {
      promise.setValue(steps());
    }
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return result;
}

class KitWriter {
 public:
  KitWriter(const LocalEditorFileSystem& files, std::string project) : files_(files), project_(std::move(project)) {}

  std::string at(const std::string& relative) const { return base::joinPath(project_, relative); }
  bool exists(const std::string& relative) const { return base::pathExists(at(relative)); }
  void write(const std::string& relative, const std::string& text) const { files_.writeBytes(at(relative), text).get(); }
  void remove(const std::string& relative) const {
    if (base::statPath(at(relative), base::FollowLinks::no)) files_.deletePath(at(relative)).get();
  }
  std::optional<std::string> read(const std::string& relative) const {
    if (!exists(relative)) return std::nullopt;
    try {
      return files_.readFile(at(relative)).get();
    } catch (...) {
      return std::nullopt;
    }
  }
  std::optional<base::Json> readJson(const std::string& relative) const {
    const std::optional<std::string> text = read(relative);
    return text ? base::tryParseJson(*text) : std::nullopt;
  }

  std::optional<project::ProjectManifest> manifest() const {
    const std::optional<base::Json> object = readJson("project.json");
    if (!object || !object->is_object()) return std::nullopt;
    try {
      return project::ProjectManifest::fromJson(*object);
    } catch (...) {
      return std::nullopt;
    }
  }
  void writeManifest(const project::ProjectManifest& manifest) const { write("project.json", jsonText(manifest.toJson())); }

  void materialise(const project::BrandKit& kit) const {
    files_.createDirectory(at(kKitLayerFolder)).get();
    const base::Json theme = project::BrandKitCompiler::compileTheme(kit);
    for (const auto& [mode, document] : theme.items())
      write(std::string(kKitLayerFolder) + "/" + mode + ".json", jsonText(document));
    write(std::string(kKitLayerFolder) + "/README.md", brandKitReadme(kit.uid, kit.name));
  }

  std::string entryDocument() const {
    const std::optional<project::ProjectManifest> read = manifest();
    return read && read->entry ? *read->entry : std::string(project::kDefaultEntry);
  }

  void rewriteEntry(bool wire) const {
    const std::string entry = entryDocument();
    const std::optional<std::string> text = read(entry);
    if (!text) return;
    const std::string changed = wire ? wireBrandImport(*text, brandImportToken(entry)) : unwireBrandImport(*text);
    if (changed != *text) write(entry, changed);
  }

  void syncComponents(const project::BrandKit& kit) const {
    if (project::BrandKitComponentsCompiler::hasContent(kit)) {
      files_.createDirectory(at("tovik")).get();
      write(kBrandDocument, project::BrandKitComponentsCompiler::compile(kit) + "\n");
      rewriteEntry(true);
    } else {
      remove(kBrandDocument);
      rewriteEntry(false);
    }
  }

  void clearFonts() const {
    const std::string manifestPath = std::string(kFontsFolder) + "/fonts.json";
    if (!exists(manifestPath)) return;
    const std::optional<base::Json> fonts = readJson(manifestPath);
    if (fonts && fonts->is_object()) {
      for (const auto& [family, path] : fonts->items()) {
        if (!path.is_string() || path.get<std::string>().empty()) continue;
        if (const std::optional<std::string> file = vendoredFile(project_, path.get<std::string>(), kFontsFolder))
          files_.deletePath(*file).get();
      }
    }
    remove(manifestPath);
  }

  void copyFonts(const std::string& kitFolder, const project::BrandKit& kit) const {
    clearFonts();
    if (!kit.typography) return;
    base::Json record = base::Json::object();
    for (const auto& [family, source] : kit.typography->fontAssets) {
      const std::optional<std::string> file = kitFile(kitFolder, source);
      const std::string name = lastSegment(source);
      if (!file || name.empty()) continue;
      files_.createDirectory(at(kFontsFolder)).get();
      write(std::string(kFontsFolder) + "/" + name, files_.readBytes(*file).get());
      record[family] = std::string(kFontsFolder) + "/" + name;
    }
    if (!record.empty()) write(std::string(kFontsFolder) + "/fonts.json", jsonText(record));
  }

  void clearIcons() const {
    const std::string marker = std::string(kIconsFolder) + "/.brandkit_icons.json";
    const std::string manifestPath = std::string(kIconsFolder) + "/icons.json";
    if (!exists(marker)) return;
    const std::optional<base::Json> slugs = readJson(marker);
    std::optional<base::Json> icons = readJson(manifestPath);
    if (!icons || !icons->is_object()) icons = base::Json::object();
    if (slugs && slugs->is_array()) {
      for (const base::Json& slug : *slugs) {
        if (!slug.is_string() || !icons->contains(slug.get<std::string>())) continue;
        const base::Json removed = (*icons)[slug.get<std::string>()];
        icons->erase(slug.get<std::string>());
        const std::optional<std::string> path = base::getString(removed, "path");
        if (!path) continue;
        if (const std::optional<std::string> file = vendoredFile(project_, *path, kIconsFolder))
          files_.deletePath(*file).get();
      }
    }
    if (icons->empty()) {
      remove(manifestPath);
    } else {
      write(manifestPath, jsonText(*icons));
    }
    remove(marker);
  }

  void copyIcons(const std::string& kitFolder, const project::BrandKit& kit) const {
    clearIcons();
    if (kit.icons.empty()) return;
    const std::string manifestPath = std::string(kIconsFolder) + "/icons.json";
    std::optional<base::Json> icons = readJson(manifestPath);
    if (!icons || !icons->is_object()) icons = base::Json::object();
    base::Json added = base::Json::array();
    for (const project::BrandIconFont& font : kit.icons) {
      const std::optional<std::string> file = kitFile(kitFolder, font.path);
      const std::string name = lastSegment(font.path);
      if (!file || name.empty()) continue;
      files_.createDirectory(at(kIconsFolder)).get();
      write(std::string(kIconsFolder) + "/" + name, files_.readBytes(*file).get());
      base::Json entry = base::Json::object();
      entry["family"] = font.family;
      entry["path"] = std::string(kIconsFolder) + "/" + name;
      if (font.styled) entry["styled"] = true;
      (*icons)[font.slug] = std::move(entry);
      added.push_back(font.slug);
    }
    if (added.empty()) return;
    write(manifestPath, jsonText(*icons));
    write(std::string(kIconsFolder) + "/.brandkit_icons.json", jsonText(added));
  }

  void regenerate(const std::string& kitFolder, const project::BrandKit& kit) const {
    materialise(kit);
    syncComponents(kit);
    copyFonts(kitFolder, kit);
    copyIcons(kitFolder, kit);
  }

  // The project's own themes go to the trash rather than for good: they were the user's work.
  void retireOwnThemes() const {
    for (const char* mode : {"light", "dark"}) {
      const std::string path = at(std::string("data/theme/") + mode + ".json");
      if (base::statPath(path, base::FollowLinks::no)) (void)files_.moveToTrash(path).get();
    }
  }

 private:
  const LocalEditorFileSystem& files_;
  std::string project_;
};

}  // namespace

std::string brandKitReadme(const std::string& uid, const std::string& name) {
  std::string text = "# Generated — do not edit\n\nThese files are materialized from Brand Kit `" + uid + "`";
  if (!name.empty()) text += " (\"" + name + "\")";
  text +=
      " and are overwritten when the kit updates.\n\nTo override a token for THIS project only, set it in "
      "`../<mode>.json` (e.g. `../dark.json`) — those values win over the kit and are never touched here.\n";
  return text;
}

BrandKitService::BrandKitService(std::shared_ptr<LocalEditorFileSystem> files) : files_(std::move(files)) {}

base::Future<void> BrandKitService::apply(std::string project, project::BrandKit kit, std::string kitFolder) const {
  return brandKitResult<void>([&] {
    const KitWriter writer(*files_, project);
    const std::optional<project::ProjectManifest> manifest = writer.manifest();
    const bool hadKit = manifest && manifest->brandKit;
    writer.materialise(kit);
    if (!hadKit) writer.retireOwnThemes();
    writer.syncComponents(kit);
    writer.copyFonts(kitFolder, kit);
    writer.copyIcons(kitFolder, kit);
    writer.writeManifest(manifest.value_or(project::ProjectManifest{}).withBrandKit(project::ArtifactRef{.uid = kit.uid}));
  });
}

base::Future<void> BrandKitService::refresh(std::string project, project::BrandKit kit, std::string kitFolder) const {
  return brandKitResult<void>([&] { KitWriter(*files_, project).regenerate(kitFolder, kit); });
}

base::Future<void> BrandKitService::detach(std::string project) const {
  return brandKitResult<void>([&] {
    const KitWriter writer(*files_, project);
    writer.writeManifest(writer.manifest().value_or(project::ProjectManifest{}).withBrandKit(std::nullopt));
    if (writer.exists(kKitLayerFolder)) files_->deletePath(writer.at(kKitLayerFolder)).get();
    writer.remove(kBrandDocument);
    writer.clearFonts();
    writer.clearIcons();
    writer.rewriteEntry(false);
  });
}

base::Future<bool> BrandKitService::isStale(std::string project, project::BrandKit kit) const {
  return brandKitResult<bool>([&] {
    const KitWriter writer(*files_, project);
    const base::Json theme = project::BrandKitCompiler::compileTheme(kit);
    for (const auto& [mode, document] : theme.items())
      if (writer.read(std::string(kKitLayerFolder) + "/" + mode + ".json") != jsonText(document)) return true;
    if (project::BrandKitComponentsCompiler::hasContent(kit))
      return writer.read(kBrandDocument) != project::BrandKitComponentsCompiler::compile(kit) + "\n";
    return writer.exists(kBrandDocument);
  });
}

}  // namespace tovik::editor
