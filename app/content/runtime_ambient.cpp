#include "app/content/runtime_ambient.h"

#include "app/content/app_content_source.h"

#include <functional>

#include "base/async/stream_subscription.h"
#include "base/json/json.h"
#include "language/values/tovik_json.h"
#include "project/brandkit/brand_kit_theme_layers.h"
#include "project/manifest/project_manifest.h"
#include "render/components/images/asset_tovik_data_loader.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/components/navigator/tovik_file_controller.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "base/text/ascii.h"

namespace tovik::app {
namespace {

struct AmbientSlots {
  std::function<void()> reload;
  base::StreamSubscription devSubscription;
  // What the set-up made lives until the process ends.
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;
  std::unique_ptr<render::TovikNavigatorController> navigator;
  std::unique_ptr<render::TovikFileController> files;
  std::unique_ptr<render::TovikInputController> input;
};

AmbientSlots& ambientSlots() {
  static AmbientSlots instance;
  return instance;
}

void bindReload(render::TovikStringSources sources, std::shared_ptr<render::TovikStringsController> strings,
                std::shared_ptr<render::TovikThemeController> theme, render::TovikThemeLayers layers) {
  ambientSlots().reload = [sources = std::move(sources), strings = std::move(strings), theme = std::move(theme),
                    layers = std::move(layers)] {
    if (!layers.empty()) theme->setSourceLayers(layers);
    if (!sources.empty()) strings->setSources(sources);
  };
}

}  // namespace

base::Future<render::TovikStringSources> discoverProjectAssets(std::string root, std::string folder,
                                                               std::set<std::string> extensions) {
  render::TovikStringSources found;
  std::optional<std::string> text;
  try {
    base::Future<std::optional<std::string>> read = render::TovikFileAssetBundle::root()->loadString(kAssetManifestKey);
    text = co_await read;
  } catch (...) {
    co_return found;
  }
  if (!text) co_return found;
  base::Json keys;
  try {
    keys = base::parseJson(*text);
  } catch (...) {
    co_return found;
  }
  if (!keys.is_array()) co_return found;
  const std::string prefix = root.empty() ? folder + "/" : root + "/" + folder + "/";
  for (const base::Json& entry : keys) {
    if (!entry.is_string()) continue;
    const std::string key = entry.get<std::string>();
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = key.substr(prefix.size());
    if (rest.empty() || rest.find('/') != std::string::npos) continue;
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    if (!extensions.count(base::asciiLowercase(rest.substr(dot + 1)))) continue;
    const std::string stem = rest.substr(0, dot);
    const std::size_t underscore = stem.rfind('_');
    const std::string name = underscore == std::string::npos ? stem : stem.substr(underscore + 1);
    found.set(name, folder + "/" + rest);
  }
  co_return found;
}

base::Future<render::TovikThemeLayers> themeSourceLayers(std::optional<project::ProjectManifest> manifest,
                                                         std::string root) {
  project::OrderedEntries<std::string> files;
  const bool named = manifest && manifest->theme && (manifest->theme->light || manifest->theme->dark);
  if (!named) {
    base::Future<render::TovikStringSources> discovered = discoverProjectAssets(root, "data/theme", {"json"});
    const render::TovikStringSources found = co_await discovered;
    for (const auto& [mode, path] : found) files.emplace_back(mode, path);
  } else {
    if (manifest->theme->light) files.emplace_back("light", *manifest->theme->light);
    if (manifest->theme->dark) files.emplace_back("dark", *manifest->theme->dark);
  }
  const auto presence =
      manifest && manifest->brandKit ? project::BrandKitPresence::present : project::BrandKitPresence::absent;
  render::TovikThemeLayers layers;
  for (auto& [mode, paths] : project::brandKitThemeLayers(files, presence)) layers.set(mode, paths);
  co_return layers;
}

base::Future<void> setupRuntimeAmbient(std::optional<project::ProjectManifest> manifest, std::string root,
                                       std::shared_ptr<render::TovikStorageInterface> storage) {
  const bool hostControlled = render::TovikThemeController::current() && render::TovikStringsController::current();
  if (hostControlled && render::tovikRenderHost().ambient.runtimeScope) co_return;
  if (!hostControlled && render::TovikThemeController::current()) co_return;

  std::shared_ptr<render::TovikAmbientScope> scope =
      hostControlled ? std::make_shared<render::TovikAmbientScope>() : nullptr;
  std::shared_ptr<render::TovikDataLoaderInterface> loader = render::tovikRenderHost().content.devDataLoader;
  if (!loader) loader = std::make_shared<render::AssetTovikDataLoader>(root);
  // Without a scope of their own the controllers serve the interface: they read its content, not
  // whatever project the renderer's slot reads for documents (the studio's open one).
  if (!scope) loader = AppContentSource::install()->dataLoader();

  base::Future<render::TovikThemeLayers> layersRead = themeSourceLayers(manifest, root);
  const render::TovikThemeLayers layers = co_await layersRead;
  base::Future<render::TovikStringSources> sourcesRead = discoverProjectAssets(root, "data/strings", {"arb", "json"});
  const render::TovikStringSources sources = co_await sourcesRead;

  render::TovikThemeDocuments builtIn;
  if (layers.empty()) {
    builtIn.set("light", language::tovikJsonDecode(R"({"brightness":"light","colors":{}})").value.asMap());
  }
  render::TovikThemeControllerOptions themeOptions;
  themeOptions.scope = scope;
  themeOptions.sourceLayers = layers;
  themeOptions.storage = storage;
  AmbientSlots& s = ambientSlots();
  s.theme = render::TovikThemeController::create("system", loader, builtIn, std::move(themeOptions));

  render::TovikStringsControllerOptions stringsOptions;
  stringsOptions.sources = sources;
  if (manifest && manifest->locales) stringsOptions.fallbackLocale = manifest->locales->defaultLocale;
  stringsOptions.storage = storage;
  stringsOptions.scope = scope;
  s.strings = render::TovikStringsController::create("system", loader, std::move(stringsOptions));

  if (scope) {
    s.navigator = std::make_unique<render::TovikNavigatorController>(scope.get());
    s.files = std::make_unique<render::TovikFileController>(scope.get());
    s.input = std::make_unique<render::TovikInputController>(scope.get());
  }
  if (!render::tovikRenderHost().content.devDataLoader || !render::tovikRenderHost().content.dataChanged) {
    s.devSubscription.cancel();
    bindReload(sources, s.strings, s.theme, layers);
  } else {
    installDevAmbientReload(*render::tovikRenderHost().content.dataChanged, sources, s.strings, s.theme,
                            layers);
  }
  if (scope) render::tovikRenderHost().ambient.runtimeScope = scope;
}

void installDevAmbientReload(base::Stream<render::TovikContentSignal> changes, render::TovikStringSources sources,
                             std::shared_ptr<render::TovikStringsController> strings,
                             std::shared_ptr<render::TovikThemeController> theme, render::TovikThemeLayers layers) {
  AmbientSlots& s = ambientSlots();
  s.devSubscription.cancel();
  bindReload(std::move(sources), std::move(strings), std::move(theme), std::move(layers));
  s.devSubscription = changes.listen([](const render::TovikContentSignal&) { reloadAmbientData(); });
}

void reloadAmbientData() {
  if (ambientSlots().reload) ambientSlots().reload();
}

void resetRuntimeAmbientForTesting() {
  AmbientSlots& s = ambientSlots();
  s.devSubscription.cancel();
  if (s.strings) s.strings->dispose();
  if (s.theme) s.theme->dispose();
  s = AmbientSlots{};
  render::tovikRenderHost().ambient.runtimeScope = nullptr;
}

}  // namespace tovik::app
