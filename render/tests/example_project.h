#pragma once

// Opens a project folder as a renderer host does: the manifest names the entry document and the
// theme files, the strings files are found under data/strings, project files are read through an
// asset data loader over the folder, and the theme and strings controllers live in the host's own
// ambient scope. Shared by the example's tests and its benchmark.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_json.h"
#include "project/brandkit/brand_kit_theme_layers.h"
#include "project/manifest/manifest_io.h"
#include "project/manifest/project_manifest.h"
#include "render/components/images/asset_tovik_data_loader.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::render::testing {

// Files directly in `folder` of the project whose lower-cased extension is one of `extensions`,
// keyed by the file name's stem after its last "_" (strings_en.arb and en.json both give en);
// a later file of the same key wins, in name order.
inline TovikStringSources discoverProjectFiles(const std::filesystem::path& root, const std::string& folder,
                                               const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  TovikStringSources found;
  for (const std::string& name : names) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    const std::string stem = name.substr(0, dot);
    const std::size_t underscore = stem.rfind('_');
    found.set(underscore == std::string::npos ? stem : stem.substr(underscore + 1), folder + "/" + name);
  }
  return found;
}

class ExampleProjectHost {
 public:
  // Throws when the folder holds no readable project or entry document.
  explicit ExampleProjectHost(std::filesystem::path folder)
      : folder_(std::move(folder)), previousBundle_(tovikRenderHost().services.contentBundle) {
    std::optional<project::ProjectManifest> read = project::readManifestFile(folder_.string());
    if (!read) throw std::runtime_error("no project.json in " + folder_.string());
    manifest_ = std::move(*read);

    // Every project file, theme and strings included, is read through the content bundle.
    tovikRenderHost().services.contentBundle = std::make_shared<TovikFileAssetBundle>(folder_);
    loader_ = std::make_shared<AssetTovikDataLoader>();

    project::OrderedEntries<std::string> themeFiles;
    if (manifest_.theme && (manifest_.theme->light || manifest_.theme->dark)) {
      if (manifest_.theme->light) themeFiles.emplace_back("light", *manifest_.theme->light);
      if (manifest_.theme->dark) themeFiles.emplace_back("dark", *manifest_.theme->dark);
    } else {
      for (const auto& [mode, path] : discoverProjectFiles(folder_, "data/theme", {"json"})) {
        themeFiles.emplace_back(mode, path);
      }
    }
    TovikThemeControllerOptions themeOptions;
    themeOptions.scope = scope_;
    for (auto& [mode, paths] : project::brandKitThemeLayers(
             themeFiles, manifest_.brandKit ? project::BrandKitPresence::present : project::BrandKitPresence::absent)) {
      themeOptions.sourceLayers.set(mode, paths);
    }
    TovikThemeDocuments builtIn;
    if (themeOptions.sourceLayers.empty()) {
      builtIn.set("light", language::tovikJsonDecode(R"({"brightness":"light","colors":{}})").value.asMap());
    }
    theme_ = TovikThemeController::create("system", loader_, builtIn, std::move(themeOptions));

    TovikStringsControllerOptions stringsOptions;
    stringsOptions.scope = scope_;
    stringsOptions.sources = discoverProjectFiles(folder_, "data/strings", {"arb", "json"});
    if (manifest_.locales) stringsOptions.fallbackLocale = manifest_.locales->defaultLocale;
    strings_ = TovikStringsController::create("system", loader_, std::move(stringsOptions));

    entryText_ = readText(folder_ / manifest_.entry.value_or(std::string(project::kDefaultEntry)));
  }

  ~ExampleProjectHost() {
    strings_->dispose();
    theme_->dispose();
    tovikRenderHost().services.contentBundle = previousBundle_;
  }
  ExampleProjectHost(const ExampleProjectHost&) = delete;
  ExampleProjectHost& operator=(const ExampleProjectHost&) = delete;

  // A fresh tree of the entry document whose ambient names resolve in the host's scope.
  language::TovikRootElementPtr parseEntry() const {
    language::TovikRootElementPtr root = language::TovikElementParser::fromString(entryText_);
    bindTovikRootToScope(*root, scope_);
    return root;
  }

  const project::ProjectManifest& manifest() const { return manifest_; }
  const std::string& entryText() const { return entryText_; }
  const std::shared_ptr<TovikAmbientScope>& scope() const { return scope_; }
  TovikThemeController& theme() const { return *theme_; }
  TovikStringsController& strings() const { return *strings_; }

 private:
  static std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::shared_ptr<TovikAssetBundle> previousBundle_;
  project::ProjectManifest manifest_;
  std::shared_ptr<AssetTovikDataLoader> loader_;
  std::shared_ptr<TovikAmbientScope> scope_ = std::make_shared<TovikAmbientScope>();
  std::shared_ptr<TovikThemeController> theme_;
  std::shared_ptr<TovikStringsController> strings_;
  std::string entryText_;
};

}  // namespace tovik::render::testing
