/*
 * Drives the theme and locale sources over a real temporary project folder. Root, manifest and
 * build configuration are plain optionals that the sources read through callbacks, so a test edits
 * the fields, asks for a refresh or rebuild, drains the loop and then looks at the result. The
 * tests go from the choice of layer and string files to the theme, asset and font catalogues built
 * from them, and end with a token written through the design page and read back from disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/services/design_system/design_system_controller.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace plugin_theme_sources_test {

// The sources hand out views of their entries; a copy compares by value.
template <class Entries>
auto listOf(const Entries& entries) {
  // Parentheses pick the range constructor and take the element type from the iterators; braces
  // would make a vector holding the two iterators themselves.
  return std::vector(entries.begin(), entries.end());
}

// Writes a fixture file, making its folders first.
void themeSourcesWrite(const std::string& path, const std::string& text) {
  base::makeDirectories(base::parentPath(path));
  base::writeFileAtomically(path, text);
}

// A project folder on disk with a manifest and a selected configuration the test sets by hand.
struct ThemeSourcesProject {
  // Declared first so that it is destroyed last: the sources below bring their results back on
  // this loop.
  base::EventLoop loop;
  base::TempDir folder{"theme-sources"};
  // Initialised from folder, so it has to stay declared after it. Resetting it stands for having
  // no project open.
  std::optional<std::string> root = folder.path();
  std::optional<project::ProjectManifest> manifest = project::ProjectManifest{};
  std::optional<project::BuildConfiguration> configuration;
  int sweeps = 0;
  // The callbacks capture this and return the fields as they are at the time of the call, so tests
  // may change them after construction, but the struct itself must not be copied or moved.
  ThemeLocaleSources sources{ThemeLocaleSourcesContext{
      [this] { return root; }, [this] { return manifest; }, [this] { return configuration; }, nullptr,
      [this] { ++sweeps; }, nullptr, nullptr, nullptr, nullptr}};

  void write(const std::string& relative, const std::string& text) {
    themeSourcesWrite(folder.file(relative), text);
  }
  void settle() { loop.runUntilIdle(); }
  // What a worker reads (the asset and font catalogues) comes back on the loop a moment later.
  template <class Done>
  void settleUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Drains the loop before the first check and again after each yield. Running out of time
    // returns quietly, so the caller has to assert the condition again afterwards.
    for (settle(); !done() && std::chrono::steady_clock::now() < deadline; settle()) std::this_thread::yield();
  }
  // Takes the answer after a single drain of the loop, with no wait for a worker as in
  // settleUntil.
  ThemeLayerPaths layerPaths(const std::string& mode) {
    base::Future<ThemeLayerPaths> paths = sources.themeLayerPaths(mode);
    settle();
    return paths.get();
  }
  // Joins to the fixture's own folder even after a test has pointed root somewhere else.
  std::string at(const std::string& relative) const { return folder.path() + "/" + relative; }
};

// Files within a mode go from the lowest layer to the top one, kit file before project file, and
// the comparison through listOf is sensitive to that order.
render::TovikThemeLayers themeSourcesLayers(
    std::vector<std::pair<std::string, std::vector<std::string>>> entries) {
  render::TovikThemeLayers layers;
  for (auto& [mode, files] : entries) layers.set(mode, files);
  return layers;
}

TEST(PluginThemeSources, LayersComeFromTheSectionInForceOrTheThemeFolder) {
  {
    ThemeSourcesProject project;
    // The section names a light file only, while the kit supplies one for each mode: light ends up
    // with two layers and dark with one. None of these files is written to disk here, so the
    // layers follow from the manifest alone.
    project.manifest->theme = project::ProjectTheme{"data/theme/mine.json", std::nullopt};
    project.manifest->brandKit = project::ArtifactRef{};
    (void)project.sources.refreshThemeSources();
    project.settle();
    EXPECT_EQ(listOf(project.sources.themeSourceLayers().entries()),
              listOf(themeSourcesLayers({{"light", {"data/theme/brandkit/light.json", "data/theme/mine.json"}},
                                         {"dark", {"data/theme/brandkit/dark.json"}}})
                         .entries()));
    // Without a project file of its own, the kit's file is the mode's top layer.
    EXPECT_EQ(project.layerPaths("dark"),
              (ThemeLayerPaths{std::nullopt, project.at("data/theme/brandkit/dark.json")}));
    // The first path is the layer below and the second the top one, so light fills both places.
    EXPECT_EQ(project.layerPaths("light"), (ThemeLayerPaths{project.at("data/theme/brandkit/light.json"),
                                                            project.at("data/theme/mine.json")}));
  }
  {
    ThemeSourcesProject project;
    project.manifest.reset();
    // Two of the five files become layers. The upper-case extension and the theme_ prefix are
    // accepted; the kit's subfolder, the text file and the name with nothing before .json give no
    // mode.
    for (const char* file : {"data/theme/light.json", "data/theme/theme_dark.JSON",
                             "data/theme/brandkit/light.json", "data/theme/notes.txt", "data/theme/.json"}) {
      project.write(file, "{}");
    }
    (void)project.sources.refreshThemeSources();
    project.settle();
    EXPECT_EQ(
        listOf(project.sources.themeSourceLayers().entries()),
        listOf(themeSourcesLayers({{"light", {"data/theme/light.json"}}, {"dark", {"data/theme/theme_dark.JSON"}}})
                   .entries()));
  }
  {
    ThemeSourcesProject project;
    project.manifest->theme = project::ProjectTheme{"data/theme/light.json", "data/theme/dark.json"};
    project.configuration = project::BuildConfiguration{};
    // The configuration's section replaces the manifest's as a whole and is not merged with it.
    // The manifest's light file therefore drops out, leaving night.json for dark and no layer for
    // light.
    project.configuration->theme = project::ProjectTheme{std::nullopt, "data/theme/night.json"};
    (void)project.sources.refreshThemeSources();
    project.settle();
    EXPECT_EQ(listOf(project.sources.themeSourceLayers().entries()),
              listOf(themeSourcesLayers({{"dark", {"data/theme/night.json"}}}).entries()));
    EXPECT_EQ(project.layerPaths("light"), ThemeLayerPaths{});
  }
}

TEST(PluginThemeSources, LocalesComeFromTheStringsFolderAndTheSectionInForce) {
  ThemeSourcesProject project;
  project.write("data/strings/app_ru.arb", "{}");
  project.write("data/strings/app_en.arb", "{}");
  // Not an .arb file, so it must not show up as a locale.
  project.write("data/strings/readme.md", "");
  project.manifest->locales = project::ProjectLocales{"en"};
  project.configuration = project::BuildConfiguration{};
  // Both sections name a fallback locale, and the configuration's ru has to win over the
  // manifest's en.
  project.configuration->locales = project::ProjectLocales{"ru"};
  (void)project.sources.refreshLocaleSources();
  project.settle();
  EXPECT_EQ(project.sources.fallbackLocale(), "ru");
  render::TovikStringSources expected;
  expected.set("en", "data/strings/app_en.arb");
  expected.set("ru", "data/strings/app_ru.arb");
  EXPECT_EQ(listOf(project.sources.stringsSources().entries()), listOf(expected.entries()));

  // With all three gone, the refresh has to clear the locale and files found above and not keep
  // the last good answer.
  project.manifest.reset();
  project.configuration.reset();
  project.root.reset();
  (void)project.sources.refreshLocaleSources();
  project.settle();
  EXPECT_EQ(project.sources.fallbackLocale(), std::nullopt);
  EXPECT_TRUE(project.sources.stringsSources().empty());
}

TEST(PluginThemeSources, ThemeFilesAndDataFoldersOutsideTheProjectAreNotRead) {
  base::TempDir home{"theme-sources-home"};
  themeSourcesWrite(home.file("strings/app_en.arb"), "{}");
  themeSourcesWrite(home.file("theme/light.json"), R"({"colors": {"primary": "#ff0000"}})");
  {
    ThemeSourcesProject project;
    // Goes one level up from the project and down into the outside folder by name, which reaches a
    // file that exists when both temporary folders share a parent.
    const std::string climbing = "../" + base::fileName(home.path()) + "/theme/light.json";
    std::filesystem::create_directories(project.at("data/theme"));
    // The link's own path lies inside the project; only resolving it shows that the file is
    // elsewhere.
    std::filesystem::create_symlink(home.file("theme/light.json"), project.at("data/theme/linked.json"));
    project.manifest->theme = project::ProjectTheme{climbing, "data/theme/linked.json"};
    EXPECT_EQ(project.layerPaths("light"), ThemeLayerPaths{});
    EXPECT_EQ(project.layerPaths("dark"), ThemeLayerPaths{});
  }
  {
    // "data" itself a link to the user's home: neither strings nor theme files are listed.
    ThemeSourcesProject project;
    std::filesystem::create_directory_symlink(home.path(), project.at("data"));
    // Without a manifest the layers would come from listing the theme folder, so this is the case
    // where a linked folder could let outside files in. Both linked subfolders do hold a matching
    // file, so an empty result is not for lack of files.
    project.manifest.reset();
    (void)project.sources.refreshLocaleSources();
    (void)project.sources.refreshThemeSources();
    project.settle();
    EXPECT_TRUE(project.sources.stringsSources().empty());
    EXPECT_TRUE(project.sources.themeSourceLayers().empty());
  }
}

TEST(PluginThemeSources, TheCatalogTracesEveryTokenToItsLayerAndFollowsTheMode) {
  ThemeSourcesProject project;
  project.manifest->theme = project::ProjectTheme{"data/theme/light.json", std::nullopt};
  project.manifest->brandKit = project::ArtifactRef{};
  // Both light files set primary, so the project's #FFFF0000 covers the kit's value. Accent is in
  // the kit's file alone and keeps the origin kit, and textPrimary is in neither, so it comes from
  // the base tokens.
  project.write("data/theme/brandkit/light.json",
                R"({"colors":{"primary":"#FF0000FF","accent":"#FF00FF00"}})");
  project.write("data/theme/light.json", R"({"brightness":"light","colors":{"primary":"#FFFF0000"}})");
  project.write("data/theme/brandkit/dark.json", R"({"colors":{"accent":"#FF111111"}})");
  project.write("data/strings/app_en.arb", R"({"hello":"Hello"})");
  project.write("data/images/logo.png", "png");
  // Has to come before the mode and locale are set, as both are set through the controllers it
  // installs.
  project.sources.installControllers(nullptr);
  project.settle();
  project.sources.themeController()->setMode("light");
  project.sources.stringsController()->setLocale("en");
  project.settle();

  std::shared_ptr<const analysis::TovikThemeCatalog> light = project.sources.themeCatalogSnapshot();
  ASSERT_NE(light->token("colors.primary"), nullptr);
  EXPECT_EQ(light->token("colors.primary")->value, "#FFFF0000");
  EXPECT_EQ(light->token("colors.primary")->origin, "project");
  EXPECT_EQ(light->token("colors.accent")->origin, "kit");
  EXPECT_EQ(light->token("colors.textPrimary")->origin, "base");
  EXPECT_EQ(light->token("typography.fontFamily")->value, "packages/tovik_design_tokens/Inter");
  EXPECT_EQ(light->token("brightness")->origin, "builtin");
  EXPECT_TRUE(light->hasString("hello"));
  // The asset walk runs on a worker, so one drain of the loop may be too early. The next line
  // repeats the condition because the wait can end by timeout.
  project.settleUntil([&] { return project.sources.assetCatalogSnapshot()->has("data/images/logo.png"); });
  EXPECT_TRUE(project.sources.assetCatalogSnapshot()->has("data/images/logo.png"));
  EXPECT_GT(project.sweeps, 0);

  // The dark mode has only the kit's file, which is then its top layer.
  int notified = 0;
  quillon::ListenerHandle listening = project.sources.designSystem().addListener([&] { ++notified; });
  const int sweepsBefore = project.sweeps;
  project.sources.themeController()->setMode("dark");
  project.settle();
  std::shared_ptr<const analysis::TovikThemeCatalog> dark = project.sources.themeCatalogSnapshot();
  EXPECT_EQ(dark->token("colors.accent")->value, "#FF111111");
  // The top layer is labelled project whichever file it came from, so the kit's accent reads kit
  // in light mode and project here.
  EXPECT_EQ(dark->token("colors.accent")->origin, "project");
  // The dark kit file says nothing about brightness; the value follows the mode.
  EXPECT_EQ(dark->token("brightness")->value, "dark");
  EXPECT_GT(project.sweeps, sweepsBefore);
  EXPECT_GT(notified, 0);

  // A rebuild that finds the same tokens asks for no sweep but still tells the design page.
  const int sweepsSettled = project.sweeps;
  const int notifiedSettled = notified;
  (void)project.sources.rebuildThemeCatalog();
  project.settle();
  EXPECT_EQ(project.sweeps, sweepsSettled);
  EXPECT_EQ(notified, notifiedSettled + 1);
}

// The previous project's data folder is large, so its walk on a worker ends after the walk of
// the project opened next: the catalogue shown is the newest project's, not the one that came last.
TEST(PluginThemeSources, OverlappingAssetRebuildsKeepTheNewestProjectsCatalog) {
  ThemeSourcesProject project;
  // Forty folders of 250 files give the older walk 10,000 entries, against a single file in the
  // project opened next.
  for (int folder = 0; folder < 40; ++folder) {
    const std::string under = project.at("data/old/" + std::to_string(folder));
    std::filesystem::create_directories(under);
    for (int file = 0; file < 250; ++file) std::ofstream(under + "/" + std::to_string(file) + ".png");
  }
  base::TempDir next{"theme-sources-next"};
  themeSourcesWrite(next.file("data/images/logo.png"), "png");

  base::Future<void> older = project.sources.rebuildAssetCatalog();
  // Switched between the two calls and before the loop runs again, so both rebuilds are under way
  // together with different roots.
  project.root = next.path();
  base::Future<void> newer = project.sources.rebuildAssetCatalog();
  project.settleUntil([&] { return older.isReady() && newer.isReady(); });
  // Both have to be finished: checking while the older walk still ran would miss a late result
  // replacing the newer one.
  ASSERT_TRUE(older.isReady() && newer.isReady());
  std::shared_ptr<const analysis::TovikAssetCatalog> shown = project.sources.assetCatalogSnapshot();
  EXPECT_TRUE(shown->has("data/images/logo.png"));
  EXPECT_FALSE(shown->has("data/old/0/0.png"));
  // Exactly one path also rules out a catalogue merged from both walks.
  EXPECT_EQ(shown->paths.size(), 1u);
}

TEST(PluginThemeSources, WithoutAProjectOnlyTheStudioTokensRemain) {
  ThemeSourcesProject project;
  // The file is really on disk, so the empty asset catalogue below comes from the missing root and
  // not from an empty folder.
  project.write("data/images/logo.png", "png");
  project.root.reset();
  project.manifest.reset();
  project.sources.installControllers(nullptr);
  project.settle();
  std::shared_ptr<const analysis::TovikThemeCatalog> catalog = project.sources.themeCatalogSnapshot();
  // Without this check an empty catalogue would pass the loop below without testing a token.
  ASSERT_FALSE(catalog->tokens.empty());
  for (const auto& [path, token] : catalog->tokens.entries()) {
    EXPECT_TRUE(token.origin == "base" || token.origin == "builtin") << path;
  }
  EXPECT_TRUE(project.sources.assetCatalogSnapshot()->isEmpty());
  EXPECT_TRUE(project.sources.fontCatalogSnapshot()->isEmpty());

  // The design page refuses writes while no project is open.
  DesignSystemController& page = project.sources.designSystem();
  (void)page.write("light", "colors.primary", "#FFFFFF");
  project.settle();
  // The Russian text says that no project is open, and it is compared word for word.
  EXPECT_EQ(page.errorText(), "Проект не открыт");
}

TEST(PluginThemeSources, ATokenWrittenFromTheDesignPageLandsInTheProjectAndTheCatalog) {
  ThemeSourcesProject project;
  project.sources.installControllers(nullptr);
  project.sources.themeController()->setMode("light");
  project.settle();
  DesignSystemController& page = project.sources.designSystem();
  (void)page.write("light", "colors.primary", "12ab34");
  project.settle();
  EXPECT_EQ(page.errorText(), "");
  const base::Json written = base::parseJson(base::readFile(project.at("data/theme/light.json")));
  // The typed 12ab34 is stored as #12AB34, and the newly made file also gets the brightness of its
  // mode. Parsing both sides keeps spacing out of the comparison.
  EXPECT_EQ(written, base::parseJson(R"({"brightness":"light","colors":{"primary":"#12AB34"}})"));
  // No refresh is asked for after the write, so the write itself has to bring the catalogue up to
  // date.
  std::shared_ptr<const analysis::TovikThemeCatalog> catalog = project.sources.themeCatalogSnapshot();
  ASSERT_NE(catalog->token("colors.primary"), nullptr);
  EXPECT_EQ(catalog->token("colors.primary")->value, "#12AB34");
  EXPECT_EQ(catalog->token("colors.primary")->origin, "project");
}

}  // namespace plugin_theme_sources_test
}  // namespace tovik::editor
