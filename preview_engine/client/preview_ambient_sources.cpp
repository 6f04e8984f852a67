#include "preview_engine/client/preview_ambient_sources.h"

#include <algorithm>
#include <filesystem>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/ascii.h"
#include "project/brandkit/brand_kit_theme_layers.h"
#include "project/manifest/project_manifest.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::preview_engine {

project::OrderedEntries<std::string> scanDataDir(const std::string& projectDir, const std::string& relativeFolder) {
  project::OrderedEntries<std::string> out;
  const std::filesystem::path folder = std::filesystem::path(projectDir) / relativeFolder;
  std::error_code failed;
  if (!std::filesystem::is_directory(folder, failed)) return out;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (entry.is_regular_file(failed)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    const std::string extension = base::asciiLowercase(name.substr(dot + 1));
    if (extension != "arb" && extension != "json") continue;
    std::string key = name.substr(0, dot);
    if (const size_t underscore = key.rfind('_'); underscore != std::string::npos) key = key.substr(underscore + 1);
    const std::string value = relativeFolder + "/" + name;
    const auto existing = std::find_if(out.begin(), out.end(), [&](const auto& entry) { return entry.first == key; });
    if (existing != out.end()) {
      existing->second = value;
    } else {
      out.emplace_back(key, value);
    }
  }
  return out;
}

bool hasBrandKit(const std::string& projectDir) {
  try {
    const base::Json json = base::parseJson(base::readFile(projectDir + "/project.json"));
    if (!json.is_object()) return false;
    return project::ProjectManifest::fromJson(json).brandKit.has_value();
  } catch (...) {
    return false;
  }
}

void applyPreviewAmbientSources(const std::string& projectDir) {
  if (const auto theme = render::TovikThemeController::current()) {
    const auto layers = project::brandKitThemeLayers(
        scanDataDir(projectDir, "data/theme"),
        hasBrandKit(projectDir) ? project::BrandKitPresence::present : project::BrandKitPresence::absent);
    render::TovikThemeLayers sourceLayers;
    for (const auto& [mode, files] : layers) sourceLayers.set(mode, files);
    theme->setSourceLayers(std::move(sourceLayers));
  }
  if (const auto strings = render::TovikStringsController::current()) {
    render::TovikStringSources sources;
    for (const auto& [locale, file] : scanDataDir(projectDir, "data/strings")) sources.set(locale, file);
    strings->setSources(std::move(sources));
  }
}

}  // namespace tovik::preview_engine
