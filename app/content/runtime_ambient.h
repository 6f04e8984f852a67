#pragma once

// The theme, strings, navigator, file and input controllers of the interface project, and the
// action that re-reads its theme and strings files when the content changes.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::project {
struct ProjectManifest;
}

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::app {

// The program's list of every packaged asset key, in packaging order.
inline constexpr const char* kAssetManifestKey = "AssetManifest.json";

// Files directly in `folder` below `root` among the packaged assets whose lower-cased extension is
// in `extensions`, keyed by the stem after its last "_"; a later duplicate key wins.
base::Future<render::TovikStringSources> discoverProjectAssets(std::string root, std::string folder,
                                                               std::set<std::string> extensions);
base::Future<render::TovikThemeLayers> themeSourceLayers(std::optional<project::ProjectManifest> manifest,
                                                         std::string root);

base::Future<void> setupRuntimeAmbient(std::optional<project::ProjectManifest> manifest, std::string root,
                                       std::shared_ptr<render::TovikStorageInterface> storage);

void installDevAmbientReload(base::Stream<render::TovikContentSignal> changes, render::TovikStringSources sources,
                             std::shared_ptr<render::TovikStringsController> strings,
                             std::shared_ptr<render::TovikThemeController> theme, render::TovikThemeLayers layers);
// Runs the installed reload action, if any.
void reloadAmbientData();

// Disposes what the set-up made (tests).
void resetRuntimeAmbientForTesting();

}  // namespace tovik::app
