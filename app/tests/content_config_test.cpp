/*
 * Checks how the program derives its start view, manifest, status text, strings and themes from an
 * interface project. The pure parts are called directly with tables of cases. The loading parts
 * return futures, so each test owns an event loop, starts the work, runs the loop until it is idle
 * and then takes the result. Manifest loading gets its text from a function passed in, while asset
 * discovery reads the project installed beside the test program.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/content/content_status.h"
#include "app/content/runtime_ambient.h"
#include "app/content/runtime_project_config.h"
#include "base/loop/event_loop.h"
#include "project/manifest/project_manifest.h"

namespace tovik::app {
namespace {

// The view is a slash and the text after the last slash, less a trailing .tovik. The extension is
// matched by case, so Main.TOVIK keeps it, and an empty last segment, as in "tovik/", gives no
// view.
TEST(RuntimeProjectConfig, EntryViewIsTheLastSegmentWithoutItsExactExtension) {
  struct Case {
    std::optional<std::string> entry;
    std::optional<std::string> view;
  };
  const Case cases[] = {
      {"tovik/main.tovik", "/main"},     {"main", "/main"},          {"tovik/screens/home.tovik", "/home"},
      {"screens/start.tovik", "/start"}, {"Main.TOVIK", "/Main.TOVIK"}, {"", std::nullopt},
      {"/", std::nullopt},               {"tovik/", std::nullopt},   {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RuntimeProjectConfig::entryViewOf(c.entry), c.view) << c.entry.value_or("none");

  EXPECT_EQ(RuntimeProjectConfig::fromManifest(std::nullopt), RuntimeProjectConfig{});
  project::ProjectManifest manifest;
  // An entry that yields no view falls back to /main, while the other manifest values are still
  // taken over.
  manifest.entry = "tovik/";
  manifest.designWidth = 1280;
  const RuntimeProjectConfig config = RuntimeProjectConfig::fromManifest(manifest);
  EXPECT_EQ(config.entryView, "/main");
  EXPECT_EQ(config.designWidth, 1280);
  EXPECT_EQ(RuntimeProjectConfig::projectRoot(), "assets/sealed/editor_ui");
}

TEST(RuntimeProjectConfig, ManifestThatIsMissingOrNotAnObjectGivesNone) {
  base::EventLoop loop;
  auto load = [&](std::optional<std::string> text) {
    auto future = RuntimeProjectConfig::loadBundledManifest(
        [text](const std::string&) { return base::makeReadyFuture(std::optional<std::string>(text)); });
    // The loop runs before the future is read, so that steps queued on it are finished by then.
    loop.runUntilIdle();
    return future.get();
  };
  // A missing text, valid JSON that is an array and text that does not parse end alike: no
  // manifest and no exception.
  EXPECT_FALSE(load(std::nullopt));
  EXPECT_FALSE(load("[1, 2]"));
  EXPECT_FALSE(load("{ not json"));
  const auto manifest = load(R"({"schemaVersion": 1, "title": "T", "entry": "tovik/start.tovik"})");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->entry, "tovik/start.tovik");
}

TEST(ContentStatus, TextFormNamesEveryFieldWithItsPlaceholder) {
  EXPECT_EQ(ContentStatus{}.toString(),
            "ContentStatus(project: -, revision: seed, previous: -, rejected: 0, failedStarts: 0, lastCheck: -)");
  // The set of two rejected identifiers is printed as its size, and the number 7 appears as (v7)
  // behind the revision.
  ContentStatus status{"studio", "r7", 7, "r6", {"r5", "r4"}, 1, "upToDate"};
  EXPECT_EQ(status.toString(),
            "ContentStatus(project: studio, revision: r7 (v7), previous: r6, rejected: 2, failedStarts: 1, "
            "lastCheck: upToDate)");
}

// The installed interface project beside the test program is the asset list read here.
TEST(RuntimeAmbient, DiscoveryListsDirectFilesOfThePackagedFolderByKey) {
  base::EventLoop loop;
  // Files are keyed by their name without the extension, so en.arb is found under "en", and the
  // paths are relative to the project root. A folder with no matching files gives an empty list,
  // not an error.
  auto strings = discoverProjectAssets(RuntimeProjectConfig::projectRoot(), "data/strings", {"arb", "json"});
  auto themes = themeSourceLayers(std::nullopt, RuntimeProjectConfig::projectRoot());
  auto nothing = discoverProjectAssets(RuntimeProjectConfig::projectRoot(), "data/none", {"json"});
  loop.runUntilIdle();
  const render::TovikStringSources found = strings.get();
  ASSERT_TRUE(found.find("en"));
  EXPECT_EQ(*found.find("en"), "data/strings/en.arb");
  EXPECT_EQ(*found.find("de"), "data/strings/de.arb");
  const render::TovikThemeLayers layers = themes.get();
  ASSERT_TRUE(layers.find("dark"));
  EXPECT_EQ(*layers.find("dark"), std::vector<std::string>{"data/theme/dark.json"});
  EXPECT_TRUE(nothing.get().empty());

  project::ProjectManifest darkOnly;
  darkOnly.theme = project::ProjectTheme{};
  // A theme section in the manifest replaces discovery altogether: with just dark named, the
  // result has one layer holding that path, and data/theme/dark.json is not added to it.
  darkOnly.theme->dark = "custom/dark.json";
  auto named = themeSourceLayers(darkOnly, RuntimeProjectConfig::projectRoot());
  loop.runUntilIdle();
  const render::TovikThemeLayers only = named.get();
  EXPECT_EQ(only.size(), 1u);
  EXPECT_EQ(*only.find("dark"), std::vector<std::string>{"custom/dark.json"});
}

}  // namespace
}  // namespace tovik::app
