#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::project {
struct ProjectManifest;
}

namespace tovik::app {

// Reads one project-relative file of the interface project as text; none when it is missing.
using TovikTextLoader = std::function<base::Future<std::optional<std::string>>(const std::string& path)>;

// What the root view needs from the interface project's manifest.
struct RuntimeProjectConfig {
  std::optional<double> designWidth;
  std::string entryView = "/main";

  static RuntimeProjectConfig fromManifest(const std::optional<project::ProjectManifest>& manifest);
  // The view path of a manifest entry: its last segment without ".tovik" (exact case), or none.
  static std::optional<std::string> entryViewOf(const std::optional<std::string>& entry);
  // project.json through the loader; none when it is missing or not a manifest object.
  static base::Future<std::optional<project::ProjectManifest>> loadBundledManifest(TovikTextLoader loader);
  // The asset key every project-relative path of the interface project lies below.
  static std::string projectRoot();

  bool operator==(const RuntimeProjectConfig&) const = default;
};

// The documents folder of the interface project among the program's assets.
inline constexpr const char* kInterfaceDocumentsFolder = "assets/sealed/editor_ui/tovik";

}  // namespace tovik::app
