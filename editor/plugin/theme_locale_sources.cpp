/*
 * Keeps the open project's theme, strings and its catalogues of tokens, assets and fonts in step
 * with the manifest, the selected configuration and the data folders. The refreshes work out the
 * source files and hand them to two controllers in the project's own scope; what those publish
 * leads back into the theme catalogue rebuild. Rebuilds can overlap, so each takes a number and
 * gives up after a wait once a newer one has begun or the owner has gone. A finished rebuild swaps
 * in a new immutable catalogue and asks for a sweep only if the content differs.
 */
#include "editor/plugin/theme_locale_sources.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/files/file_error.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/text/ascii.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/plugin/editor_data_loader.h"
#include "editor/plugin/theme_tokens_kit_view.h"
#include "editor/services/design_system/build_theme_catalog.h"
#include "editor/services/design_system/design_system_controller.h"
#include "editor/services/design_system/project_asset_catalogs.h"
#include "editor/services/design_system/theme_layer_leaves.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "project/brandkit/brand_kit_theme_layers.h"
#include "project/design/tovik_colors.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "render/components/fonts/tovik_icon_font_registrar.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

// A theme file named by the manifest, made absolute; none when the name climbs out of the
// project or leads out through a link, so such a file is neither read nor written.
std::optional<std::string> themeFileInside(const std::string& root, const std::string& relative) {
  // Only a FileError counts as a refusal; other exceptions pass on to the caller.
  try {
    return base::resolveInsideRoot(root, relative);
  } catch (const base::FileError& error) {
    std::cerr << "[ThemeLocaleSources] theme file refused: " << error.what() << std::endl;
    return std::nullopt;
  }
}

// Builds the layer that lies under the project's and the kit's theme files, so a theme has a
// brightness, colors and fonts even when the project supplies no file.
language::TovikMapPtr baseThemeDocument(const std::string& mode, const project::TovikColors& palette) {
  auto document = std::make_shared<language::TovikMap>();
  document->set("brightness", mode);
  auto colors = std::make_shared<language::TovikMap>();
  for (const auto& [token, value] : palette.toTokenMap()) colors->set(token, value);
  document->set("colors", language::TovikValue(colors));
  auto typography = std::make_shared<language::TovikMap>();
  typography->set("fontFamily", "packages/tovik_design_tokens/Inter");
  typography->set("fontFamilyMono", "monospace");
  document->set("typography", language::TovikValue(typography));
  return document;
}

// A configuration's own section hides the manifest's, even when it names only one mode.
template <class Section>
std::optional<Section> sectionInForce(const std::optional<project::ProjectManifest>& manifest,
                                      const std::optional<project::BuildConfiguration>& configuration,
                                      std::optional<Section> project::BuildConfiguration::*ofConfiguration,
                                      std::optional<Section> project::ProjectManifest::*ofManifest) {
  // The member pointers let themes and locales share this one rule. If the configuration names
  // only a light theme, the manifest's dark one is not merged in. A manifest without the section
  // gives the same empty result as no manifest.
  if (configuration && (*configuration).*ofConfiguration) return (*configuration).*ofConfiguration;
  if (manifest) return (*manifest).*ofManifest;
  return std::nullopt;
}

// Lists the string keys that go into the theme catalogue. A missing controller, nothing published
// yet or a value that is not a map all give an empty list, so the catalogue can be built before
// any strings have arrived.
std::vector<std::string> themeSourcesStringKeys(
    const std::shared_ptr<render::TovikStringsController>& strings) {
  std::vector<std::string> keys;
  if (!strings || !strings->published()) return keys;
  const language::TovikValue value = strings->published()->value();
  if (!value.isMap() || !value.asMap()) return keys;
  for (const auto& [key, entry] : value.asMap()->entries()) {
    // Callable entries are left out, so only plain values are offered as strings.
    if (isCallableThemeValue(entry)) continue;
    keys.push_back(key.isText() ? key.asText() : language::tovikTextForm(key));
  }
  return keys;
}

}  // namespace

// The catalogues start empty rather than null, because the rebuilds dereference the previous one
// to compare it with the new one.
ThemeLocaleSources::ThemeLocaleSources(ThemeLocaleSourcesContext context)
    : context_(std::move(context)),
      themeCatalog_(std::make_shared<const analysis::TovikThemeCatalog>()),
      assetCatalog_(std::make_shared<const analysis::TovikAssetCatalog>()),
      fontCatalog_(std::make_shared<const analysis::TovikFontCatalog>()) {
  if (!context_.files) context_.files = LocalEditorFileSystem::shared();
}

ThemeLocaleSources::~ThemeLocaleSources() {
  // Ended before anything else, so a rebuild that resumes later finds its token ended and returns
  // before it uses the members.
  alive_.end();
  // The flag is shared with the running asset walk and tells it that its result is no longer
  // wanted.
  assetWalkAbandoned_->store(true);
  // The entry is emptied rather than erased: at exit the table of scopes may already be gone.
  if (runtimeScope_) {
    // The global table holds this same object, so emptying it lets go of the project's scope and
    // loader there too.
    runtimeScope_->ambientScope.reset();
    runtimeScope_->dataLoader.reset();
  }
  // Both listeners capture `this`, and others may keep the controllers alive, so they have to be
  // taken off the published values here.
  if (themeController_ && themeListener_) themeController_->published()->removeListener(themeListener_);
  if (stringsController_ && stringsListener_)
    stringsController_->published()->removeListener(stringsListener_);
}

// May be called again: the scope and each controller are made only once, while both refreshes run
// on every call. The scope must come first, because the controllers' options take it.
void ThemeLocaleSources::installControllers(std::shared_ptr<render::TovikStorageInterface> storage) {
  // The project's theme lives in a scope of its own, so it never takes the place of the
  // studio's chrome theme in the default scope.
  auto loader = std::make_shared<EditorDataLoader>(context_.projectRoot);
  if (!scope_) {
    scope_ = std::make_shared<render::TovikAmbientScope>();
    // The project's documents the studio draws itself (the design board) resolve here.
    runtimeScope_ = std::make_shared<render::TovikRuntimeScope>(
        render::TovikRuntimeScope{render::kTovikOpenProjectScopeKey, loader, scope_});
    render::TovikRegister::scopes()[render::kTovikOpenProjectScopeKey] = runtimeScope_;
  }
  if (!themeController_) {
    render::TovikThemeControllerOptions options;
    options.scope = scope_;
    options.storage = storage;
    options.storageKey = "tovikThemeSelection";
    // The controller starts with the built-in documents alone; the project's layers reach it
    // through refreshThemeSources below.
    themeController_ =
        render::TovikThemeController::create("system", loader, baseThemeDocuments(), std::move(options));
    themeListener_ = language::makeTovikListener([this] { (void)rebuildThemeCatalog(); });
    // Added before the refresh, so a theme published because of the new layers is heard too.
    themeController_->published()->addListener(themeListener_);
  }
  (void)refreshThemeSources();
  if (!stringsController_) {
    render::TovikStringsControllerOptions options;
    options.scope = scope_;
    options.storage = storage;
    stringsController_ = render::TovikStringsController::create("system", loader, std::move(options));
    // A change of strings rebuilds the theme catalogue because that catalogue also carries the
    // string keys.
    stringsListener_ = language::makeTovikListener([this] { (void)rebuildThemeCatalog(); });
    stringsController_->published()->addListener(stringsListener_);
  }
  (void)refreshLocaleSources();
}

// New documents are built on each call, so the controller, the recipe and the token editor do not
// share mutable maps.
render::TovikThemeDocuments ThemeLocaleSources::baseThemeDocuments() {
  render::TovikThemeDocuments documents;
  documents.set("light", baseThemeDocument("light", project::TovikColors::light));
  documents.set("dark", baseThemeDocument("dark", project::TovikColors::dark));
  return documents;
}

// Copies what the last refreshes stored and reads no files, so it is only as fresh as they are.
// Mode and locale keep the recipe's own defaults until the controllers exist.
AmbientRecipe ThemeLocaleSources::ambientRecipe() const {
  AmbientRecipe recipe;
  recipe.themeDocuments = baseThemeDocuments();
  recipe.themeLayers = themeSourceLayers_;
  recipe.stringSources = stringsSources_;
  if (themeController_) recipe.themeMode = themeController_->effectiveMode();
  if (stringsController_) recipe.locale = stringsController_->effectiveLocale();
  recipe.fallbackLocale = fallbackLocale_;
  return recipe;
}

// Maps the part of each file name after the last underscore to the file's path relative to the
// project: "app_en.json" in "data/strings" gives "en" with "data/strings/app_en.json". No open
// project or a missing folder gives an empty result.
base::Future<render::TovikStringSources> ThemeLocaleSources::scanDataDir(std::string folder) const {
  render::TovikStringSources found;
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  if (!root || root->empty()) co_return found;
  namespace fs = std::filesystem;
  // A "data" folder that is a link out of the project would list, and then feed, the user's files.
  if (!base::isInsideRoot(*root, base::joinPath(*root, folder))) {
    std::cerr << "[ThemeLocaleSources] " << folder
              << " leads out of the project through a symbolic link: not read" << std::endl;
    co_return found;
  }
  std::error_code error;
  std::vector<std::string> names;
  // The error code forms report a missing or unreadable folder without throwing; an error ends the
  // loop with the names found so far.
  for (fs::directory_iterator it(fs::path(*root) / folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    if (it->is_directory(error)) continue;
    names.push_back(it->path().filename().string());
  }
  // The listing's order is the file system's; names give every run the same answer.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::size_t dot = name.rfind('.');
    // Skips names without an extension, and ones like ".json" that would leave no stem to take a
    // key from.
    if (dot == std::string::npos || dot == 0) continue;
    // Lowercased first, so "dark.JSON" is accepted as well.
    const std::string extension = base::asciiLowercase(name.substr(dot + 1));
    if (extension != "json" && extension != "arb") continue;
    const std::string stem = name.substr(0, dot);
    const std::size_t underscore = stem.rfind('_');
    // A name without an underscore is its own key: "dark.json" gives "dark".
    found.set(underscore == std::string::npos ? stem : stem.substr(underscore + 1), folder + "/" + name);
  }
  co_return found;
}

// Decides which file serves each theme mode, before kit layers are added. Files named in the
// section in force win; the "data/theme" folder is scanned only when that section names none.
base::Future<project::OrderedEntries<std::string>> ThemeLocaleSources::themeModeFiles_() const {
  const std::optional<project::ProjectManifest> manifest =
      context_.manifest ? context_.manifest() : std::nullopt;
  const std::optional<project::BuildConfiguration> configuration =
      context_.selectedConfiguration ? context_.selectedConfiguration() : std::nullopt;
  const std::optional<project::ProjectTheme> theme = sectionInForce<project::ProjectTheme>(
      manifest, configuration, &project::BuildConfiguration::theme, &project::ProjectManifest::theme);
  project::OrderedEntries<std::string> files;
  // A theme section that is present but names neither mode counts as no section, so the folder is
  // still read.
  if (!theme || (!theme->light && !theme->dark)) {
    base::Future<render::TovikStringSources> scanning = scanDataDir("data/theme");
    const render::TovikStringSources scanned = co_await scanning;
    for (const auto& [mode, path] : scanned) files.emplace_back(mode, path);
    co_return files;
  }
  // One named mode is enough to skip the scan, and the other then has no file of its own. Only
  // light and dark can be named here, while a scan can also find further modes: "theme_sepia.json"
  // gives "sepia".
  if (theme->light) files.emplace_back("light", *theme->light);
  if (theme->dark) files.emplace_back("dark", *theme->dark);
  co_return files;
}

// Resolves the files behind one mode to absolute paths, split into the kit's and the project's.
// Both are none when no project is open or the mode has no layers, and either one is none when its
// name is refused by themeFileInside.
base::Future<ThemeLayerPaths> ThemeLocaleSources::themeLayerPaths(std::string mode) const {
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  if (!root || root->empty()) co_return ThemeLayerPaths{};
  base::Future<project::OrderedEntries<std::string>> reading = themeModeFiles_();
  const project::OrderedEntries<std::string> files = co_await reading;
  const std::optional<project::ProjectManifest> manifest =
      context_.manifest ? context_.manifest() : std::nullopt;
  const auto presence =
      manifest && manifest->brandKit ? project::BrandKitPresence::present : project::BrandKitPresence::absent;
  const project::OrderedEntries<std::vector<std::string>> layers =
      project::brandKitThemeLayers(files, presence);
  const std::vector<std::string>* ofMode = project::findEntry(layers, mode);
  if (!ofMode || ofMode->empty()) co_return ThemeLayerPaths{};
  ThemeLayerPaths paths;
  // The project's layer is the last and the kit's the first. With a single layer front and back
  // are the same file, so the size test keeps the project's file from passing as the kit's.
  paths.projectPath = themeFileInside(*root, ofMode->back());
  if (ofMode->size() >= 2) paths.kitPath = themeFileInside(*root, ofMode->front());
  co_return paths;
}

// Gives the set of leaves one theme file defines. No path, a missing file and a file that cannot
// be read or parsed all yield the empty set, so one broken layer does not stop the rebuild of the
// whole catalogue.
base::Future<std::set<std::string>> ThemeLocaleSources::themeFileLeaves(
    std::optional<std::string> path) const {
  if (!path) co_return std::set<std::string>{};
  try {
    base::Future<bool> present = context_.files->exists(*path);
    if (!co_await present) co_return std::set<std::string>{};
    base::Future<std::string> reading = context_.files->readFile(*path);
    co_return themeLayerLeaves(co_await reading);
  } catch (...) {
    co_return std::set<std::string>{};
  }
}

// Recomputes the theme layers and passes them to the controller. The returned future does not wait
// for the catalogue rebuilds or the font registrations started at the end, so their results may
// come after it is done.
base::Future<void> ThemeLocaleSources::refreshThemeSources() {
  base::Future<project::OrderedEntries<std::string>> reading = themeModeFiles_();
  const project::OrderedEntries<std::string> files = co_await reading;
  const std::optional<project::ProjectManifest> manifest =
      context_.manifest ? context_.manifest() : std::nullopt;
  const auto presence =
      manifest && manifest->brandKit ? project::BrandKitPresence::present : project::BrandKitPresence::absent;
  render::TovikThemeLayers layers;
  for (const auto& [mode, paths] : project::brandKitThemeLayers(files, presence)) layers.set(mode, paths);
  // Kept even without a controller, since ambientRecipe reads it; the controller then gets the
  // local copy by move.
  themeSourceLayers_ = layers;
  if (themeController_) themeController_->setSourceLayers(std::move(layers));
  (void)rebuildThemeCatalog();
  (void)rebuildAssetCatalog();
  // Registers the project's fonts and icon fonts through the context's loader on every refresh, so
  // fonts named by a changed manifest are picked up.
  if (context_.dataLoader) {
    (void)render::TovikFontRegistrar::registerFromLoader(context_.dataLoader, {},
                                                         render::TovikFontScope::projectInStudio);
    (void)render::TovikIconFontRegistrar::registerFromLoader(context_.dataLoader);
  }
}

// Recomputes the fallback locale and the string files. The fallback is set before the folder scan
// is awaited, so it is already in force when the new sources arrive.
base::Future<void> ThemeLocaleSources::refreshLocaleSources() {
  const std::optional<project::ProjectManifest> manifest =
      context_.manifest ? context_.manifest() : std::nullopt;
  const std::optional<project::BuildConfiguration> configuration =
      context_.selectedConfiguration ? context_.selectedConfiguration() : std::nullopt;
  const std::optional<project::ProjectLocales> locales = sectionInForce<project::ProjectLocales>(
      manifest, configuration, &project::BuildConfiguration::locales, &project::ProjectManifest::locales);
  // Without a locales section the old fallback is cleared, so it cannot linger from an earlier
  // manifest or configuration.
  fallbackLocale_ = locales ? std::optional<std::string>(locales->defaultLocale) : std::nullopt;
  if (stringsController_) stringsController_->setFallbackLocale(fallbackLocale_);
  base::Future<render::TovikStringSources> scanning = scanDataDir("data/strings");
  render::TovikStringSources sources = co_await scanning;
  // The copy serves ambientRecipe, as themeSourceLayers_ does for themes.
  stringsSources_ = sources;
  if (stringsController_) stringsController_->setSources(std::move(sources));
}

// Compares content, not pointers: each rebuild makes a new object, and a pointer test would ask
// for a sweep every time.
bool ThemeLocaleSources::sameCatalog(const analysis::TovikThemeCatalog& a,
                                     const analysis::TovikThemeCatalog& b) {
  return a.strings == b.strings && a.tokens == b.tokens;
}

// Reads the leaves of the kit's and the project's layers, then joins them with the published theme
// and the string keys into a new catalogue. After each wait it checks whether it is still the
// newest rebuild.
base::Future<void> ThemeLocaleSources::rebuildThemeCatalog() {
  // If rebuild 5 is waiting for a file when a listener starts rebuild 6, the counter reads 6, and
  // 5 returns at its next check without storing its older result.
  const std::uint64_t rebuild = ++themeRebuilds_;
  // The number has already been raised, so rebuilds still waiting cannot overwrite this empty
  // catalogue.
  if (!themeController_) {
    themeCatalog_ = std::make_shared<const analysis::TovikThemeCatalog>();
    co_return;
  }
  const base::LifetimeToken alive = alive_.token();
  // The token is tested first, and the short circuit keeps the counter from being read after the
  // owner has gone.
  const auto overtaken = [&] { return alive.ended() || rebuild != themeRebuilds_; };
  base::Future<ThemeLayerPaths> resolving = themeLayerPaths(themeController_->effectiveMode());
  const ThemeLayerPaths paths = co_await resolving;
  if (overtaken()) co_return;
  base::Future<std::set<std::string>> kitReading = themeFileLeaves(paths.kitPath);
  const std::set<std::string> kitLeaves = co_await kitReading;
  if (overtaken()) co_return;
  base::Future<std::set<std::string>> projectReading = themeFileLeaves(paths.projectPath);
  const std::set<std::string> projectLeaves = co_await projectReading;
  if (overtaken() || !themeController_) co_return;
  // Taken after the last wait, so the catalogue is built from the theme published now, not from
  // the one at the start. A value that is not a map gives an empty catalogue.
  const language::TovikValue theme = themeController_->published()->value();
  auto rebuilt = std::make_shared<const analysis::TovikThemeCatalog>(
      theme.isMap()
          ? buildThemeCatalog(theme, kitLeaves, projectLeaves, themeSourcesStringKeys(stringsController_))
          : analysis::TovikThemeCatalog{});
  // The new catalogue is in place before the sweep is asked for, so the sweep finds the new
  // content.
  const std::shared_ptr<const analysis::TovikThemeCatalog> previous = std::exchange(themeCatalog_, rebuilt);
  if (!sameCatalog(*previous, *rebuilt) && context_.scheduleSweep) context_.scheduleSweep();
  // Told after every completed rebuild, even when the catalogue came out equal.
  if (designSystem_) designSystem_->themeChanged();
}

// Raising both counters makes every waiting rebuild count as overtaken, and the flag tells the
// asset walk to give up. The current catalogues stay as they are, and the next rebuild starts
// normally with a new number.
void ThemeLocaleSources::abandonRebuilds() {
  ++themeRebuilds_;
  ++assetRebuilds_;
  assetWalkAbandoned_->store(true);
}

base::Future<void> ThemeLocaleSources::rebuildAssetCatalog() {
  const std::uint64_t rebuild = ++assetRebuilds_;
  // The old walk keeps the raised flag and the new one gets a flag of its own. Resetting a single
  // shared flag would let the abandoned walk go on.
  assetWalkAbandoned_->store(true);
  assetWalkAbandoned_ = std::make_shared<std::atomic<bool>>(false);
  const base::LifetimeToken alive = alive_.token();
  const auto overtaken = [&] { return alive.ended() || rebuild != assetRebuilds_; };
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  // Turns an empty root into none, so the builders see one form of having no project open.
  const std::optional<std::string> open = root && !root->empty() ? root : std::nullopt;
  base::Future<analysis::TovikAssetCatalog> assets = buildAssetCatalog(open, assetWalkAbandoned_);
  auto rebuiltAssets = std::make_shared<const analysis::TovikAssetCatalog>(co_await assets);
  if (overtaken()) co_return;
  base::Future<analysis::TovikFontCatalog> fonts = buildFontCatalog(open);
  auto rebuiltFonts = std::make_shared<const analysis::TovikFontCatalog>(co_await fonts);
  if (overtaken()) co_return;
  // Compared before the moves below, which replace the old catalogues and leave the new pointers
  // empty.
  const bool changed = *rebuiltAssets != *assetCatalog_ || *rebuiltFonts != *fontCatalog_;
  // Both are stored only after the second wait, so readers never see new assets beside fonts from
  // an earlier run.
  assetCatalog_ = std::move(rebuiltAssets);
  fontCatalog_ = std::move(rebuiltFonts);
  // The catalogues are read on workers: a sweep that started before they came is done again.
  if (changed && context_.scheduleSweep) context_.scheduleSweep();
}

// Made on first use. Its callbacks look up the controller and the context on each call, so they
// follow a later change of project, and absent context callbacks become ready, empty answers.
DesignSystemController& ThemeLocaleSources::designSystem() {
  if (designSystem_) return *designSystem_;
  DesignSystemSources sources;
  sources.currentMode = [this] {
    return themeController_ ? themeController_->effectiveMode() : std::string("light");
  };
  sources.appliedKitName = [this] {
    return context_.appliedKitName ? context_.appliedKitName()
                                   : base::makeReadyFuture(std::optional<std::string>());
  };
  // Each call makes an editor bound to the project root of that moment, or null with no project
  // open. Its layer paths are resolved by mode through themeLayerPaths, under the same rules as
  // the catalogue.
  sources.tokenEditor = [this]() -> std::unique_ptr<ThemeTokenEditor> {
    const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
    if (!root || root->empty()) return nullptr;
    return std::make_unique<ThemeTokenEditor>(
        context_.files, *root, baseThemeDocuments(),
        [this](const std::string& mode) { return themeLayerPaths(mode); });
  };
  sources.isStale = [this] {
    return context_.isAppliedKitStale ? context_.isAppliedKitStale() : base::makeReadyFuture(false);
  };
  sources.kitOptions = [this] {
    return context_.kitOptions ? context_.kitOptions()
                               : base::makeReadyFuture(std::vector<editor_ui::BrandKitOption>{});
  };
  sources.modes = [this] {
    // Before the controller exists, the answer names the two modes baseThemeDocuments supplies.
    return themeController_ ? themeController_->modes() : std::vector<std::string>{"light", "dark"};
  };
  sources.refreshThemeSources = [this] { return refreshThemeSources(); };
  designSystem_ = std::make_unique<DesignSystemController>(std::move(sources));
  return *designSystem_;
}

// Reads the catalogues of the modes through the design system controller, creating it if need be,
// and combines them with the name of the applied kit.
base::Future<std::optional<editor_ui::BrandKitView>> ThemeLocaleSources::loadThemeView() {
  base::Future<ThemeCatalogsByMode> reading = designSystem().read();
  const ThemeCatalogsByMode catalogs = co_await reading;
  const std::optional<project::ProjectManifest> manifest =
      context_.manifest ? context_.manifest() : std::nullopt;
  // The library knows the kit's name; a kit missing from it is named by its uid.
  std::string kitName = manifest && manifest->brandKit ? manifest->brandKit->uid : std::string();
  // An empty name means the manifest has no kit, so the library is not asked. Otherwise the uid
  // stays as the name when the library gives none or an empty one.
  if (!kitName.empty() && context_.appliedKitName) {
    base::Future<std::optional<std::string>> naming = context_.appliedKitName();
    if (std::optional<std::string> named = co_await naming; named && !named->empty()) kitName = *named;
  }
  co_return themeTokensKitView(catalogs, std::move(kitName));
}

}  // namespace tovik::editor
