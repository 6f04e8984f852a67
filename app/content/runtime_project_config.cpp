#include "app/content/runtime_project_config.h"

#include "base/json/json.h"
#include "project/manifest/project_manifest.h"

namespace tovik::app {

RuntimeProjectConfig RuntimeProjectConfig::fromManifest(const std::optional<project::ProjectManifest>& manifest) {
  if (!manifest) return {};
  RuntimeProjectConfig config;
  config.designWidth = manifest->designWidth;
  config.entryView = entryViewOf(manifest->entry).value_or("/main");
  return config;
}

std::optional<std::string> RuntimeProjectConfig::entryViewOf(const std::optional<std::string>& entry) {
  if (!entry || entry->empty()) return std::nullopt;
  const std::size_t slash = entry->rfind('/');
  std::string last = slash == std::string::npos ? *entry : entry->substr(slash + 1);
  static const std::string kExtension = ".tovik";
  if (last.size() >= kExtension.size() && last.compare(last.size() - kExtension.size(), kExtension.size(), kExtension) == 0) {
    last.resize(last.size() - kExtension.size());
  }
  if (last.empty()) return std::nullopt;
  return "/" + last;
}

base::Future<std::optional<project::ProjectManifest>> RuntimeProjectConfig::loadBundledManifest(TovikTextLoader loader) {
  std::optional<std::string> text;
  try {
    base::Future<std::optional<std::string>> read = loader("project.json");
    text = co_await read;
  } catch (...) {
    co_return std::nullopt;
  }
  if (!text) co_return std::nullopt;
  try {
    const base::Json json = base::parseJson(*text);
    if (!json.is_object()) co_return std::nullopt;
    co_return project::ProjectManifest::fromJson(json);
  } catch (...) {
    co_return std::nullopt;
  }
}

std::string RuntimeProjectConfig::projectRoot() {
  const std::string folder = kInterfaceDocumentsFolder;
  const std::size_t slash = folder.rfind('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace tovik::app
