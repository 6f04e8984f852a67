#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "editor/services/design_system/theme_token_editor.h"
#include "editor/services/git/ambient_recipe.h"
#include "editor_ui/design_system/brand_kit_view.h"
#include "language/variables/tovik_listenable.h"
#include "project/manifest/project_manifest.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::render {
class TovikAmbientScope;
struct TovikRuntimeScope;
class TovikStorageInterface;
}  // namespace tovik::render

namespace tovik::editor {

class DesignSystemController;
class LocalEditorFileSystem;

// What the theme and locale sources read of the rest of the editor.
struct ThemeLocaleSourcesContext {
  std::function<std::optional<std::string>()> projectRoot;
  std::function<std::optional<project::ProjectManifest>()> manifest;
  std::function<std::optional<project::BuildConfiguration>()> selectedConfiguration;
  std::shared_ptr<LocalEditorFileSystem> files;
  // Asked when the theme's tokens changed, so theme-token diagnostics follow; may be empty.
  std::function<void()> scheduleSweep;
  // Where the project's fonts and icon fonts are registered from; none skips that step.
  std::shared_ptr<render::TovikDataLoaderInterface> dataLoader;
  // The brand kit library's answers; absent ones answer no kits, no applied kit, not stale.
  std::function<base::Future<std::vector<editor_ui::BrandKitOption>>()> kitOptions;
  std::function<base::Future<std::optional<std::string>>()> appliedKitName;
  std::function<base::Future<bool>()> isAppliedKitStale;
};

// Feeds the editor's theme and strings controllers from the open project's theme and strings
// files, and keeps the catalogues of its theme tokens, assets and fonts that the analysis reads.
// Everything is replaced whole at each refresh, so a reader always gets a complete catalogue.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class ThemeLocaleSources {
 public:
  explicit ThemeLocaleSources(ThemeLocaleSourcesContext context);
  ~ThemeLocaleSources();
  ThemeLocaleSources(const ThemeLocaleSources&) = delete;
  ThemeLocaleSources& operator=(const ThemeLocaleSources&) = delete;

  // Creates the studio's theme and strings controllers over the open project's files (once),
  // follows their published values, and refreshes both sources.
  void installControllers(std::shared_ptr<render::TovikStorageInterface> storage);
  const std::shared_ptr<render::TovikThemeController>& themeController() const { return themeController_; }
  const std::shared_ptr<render::TovikStringsController>& stringsController() const {
    return stringsController_;
  }

  base::Future<void> refreshThemeSources();
  base::Future<void> refreshLocaleSources();
  // Rebuilds that overlap keep the newest one's catalogue: an older one that ends later, as it
  // may for the previous project's larger folder, is dropped (and its walk abandoned).
  base::Future<void> rebuildThemeCatalog();
  base::Future<void> rebuildAssetCatalog();
  // At exit: the rebuilds still running are abandoned and apply nothing, so none asks for a sweep.
  void abandonRebuilds();

  // The studio's own light and dark palettes, under every project theme; built anew each call.
  static render::TovikThemeDocuments baseThemeDocuments();
  // Whether two catalogues give analysis the same answers (their groups are not compared).
  static bool sameCatalog(const analysis::TovikThemeCatalog& a, const analysis::TovikThemeCatalog& b);

  // The kit's and the project's layer files of a mode, as absolute paths.
  base::Future<ThemeLayerPaths> themeLayerPaths(std::string mode) const;
  // The token paths a layer file defines; empty when it is missing or unreadable.
  base::Future<std::set<std::string>> themeFileLeaves(std::optional<std::string> path) const;
  // The json and arb files directly in a project folder, keyed by their stem after its last "_".
  base::Future<render::TovikStringSources> scanDataDir(std::string folder) const;

  std::shared_ptr<const analysis::TovikThemeCatalog> themeCatalogSnapshot() const { return themeCatalog_; }
  std::shared_ptr<const analysis::TovikAssetCatalog> assetCatalogSnapshot() const { return assetCatalog_; }
  std::shared_ptr<const analysis::TovikFontCatalog> fontCatalogSnapshot() const { return fontCatalog_; }
  const render::TovikThemeLayers& themeSourceLayers() const { return themeSourceLayers_; }
  const render::TovikStringSources& stringsSources() const { return stringsSources_; }
  const std::optional<std::string>& fallbackLocale() const { return fallbackLocale_; }
  // How the open project is rendered now: the studio's palettes under its theme layers, its
  // strings, and the mode and locale in effect.
  AmbientRecipe ambientRecipe() const;

  // The design page's controller, made on first read.
  DesignSystemController& designSystem();
  // The open project's theme as the design-system panel shows it (see theme_tokens_kit_view.h);
  // none without an open project or when its layers define no such tokens.
  base::Future<std::optional<editor_ui::BrandKitView>> loadThemeView();

 private:
  // The theme file of each mode, before any kit layer is added.
  base::Future<project::OrderedEntries<std::string>> themeModeFiles_() const;

  ThemeLocaleSourcesContext context_;
  std::shared_ptr<render::TovikAmbientScope> scope_;
  // Registered under the open project's scope key; emptied when these sources go.
  std::shared_ptr<render::TovikRuntimeScope> runtimeScope_;
  std::shared_ptr<render::TovikThemeController> themeController_;
  std::shared_ptr<render::TovikStringsController> stringsController_;
  language::TovikListener themeListener_;
  language::TovikListener stringsListener_;
  render::TovikThemeLayers themeSourceLayers_;
  render::TovikStringSources stringsSources_;
  std::optional<std::string> fallbackLocale_;
  std::shared_ptr<const analysis::TovikThemeCatalog> themeCatalog_;
  std::shared_ptr<const analysis::TovikAssetCatalog> assetCatalog_;
  std::shared_ptr<const analysis::TovikFontCatalog> fontCatalog_;
  std::unique_ptr<DesignSystemController> designSystem_;
  std::uint64_t themeRebuilds_ = 0;
  std::uint64_t assetRebuilds_ = 0;
  // Set once the running walk of the data folder is of no use; read by its worker.
  std::shared_ptr<std::atomic<bool>> assetWalkAbandoned_ = std::make_shared<std::atomic<bool>>(false);
  base::Lifetime alive_;
};

}  // namespace tovik::editor
