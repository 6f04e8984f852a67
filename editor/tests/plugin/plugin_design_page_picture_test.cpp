/*
 * Shows the design panel over a project's own theme files in a headless window, then checks both
 * its texts and a stored picture, in light and in dark. The fixture files go into a temporary
 * project, ThemeLocaleSources reads them back, and DesignPageWindow mounts the panel and runs fake
 * time until it settles. The files must be written before show(), because the panel loads the
 * theme while that time runs. The last test draws nothing and reads the loaded view directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/plugin/theme_locale_sources.h"
#include "editor/plugin/theme_tokens_kit_view.h"
#include "editor_ui/design_system/design_system_panel.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "project/manifest/project_manifest.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/text_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace plugin_design_page_picture_test {

// Writes a fixture file, making its folders first.
void designPageWrite(const std::string& path, const std::string& text) {
  base::makeDirectories(base::parentPath(path));
  base::writeFileAtomically(path, text);
}

using namespace std::chrono_literals;
namespace qt = quillon::testing;

// A project whose own theme sets a few colours, two text styles and a spacing per size class.
void designPageProjectFiles(const base::TempDir& project) {
  // surfaceTint is set only in the dark file and accent only in the light one, so the page has to
  // list tokens from both files whichever theme is showing.
  designPageWrite(project.file("data/theme/light.json"),
                  R"({"brightness":"light","colors":{"primary":"#FF3949AB","accent":"#FF00897B"},)"
                  R"("textStyle":{"heading":{"fontSize":26,"fontWeight":700},"body":{"fontSize":14}},)"
                  R"("spacing":{"gutter":{"compact":8,"medium":12,"expanded":16}},"radii":{"card":10}})");
  designPageWrite(project.file("data/theme/dark.json"),
                  R"({"brightness":"dark","colors":{"primary":"#FF9FA8DA","surfaceTint":"#FF263238"}})");
}

// The design page of the studio: the panel over the project's theme in a 360×900 window.
struct DesignPageWindow {
  // The order matters: the loop takes the clock, the binding takes the loop, and the hooks in
  // sources read project and manifest, so each stands after what it uses.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{360, 900}};
  base::TempDir project{"design-page"};
  std::optional<project::ProjectManifest> manifest = project::ProjectManifest{};
  // The hooks are called at load time, so a manifest changed after construction counts in the next
  // loadThemeView().
  ThemeLocaleSources sources{ThemeLocaleSourcesContext{
      [this] { return std::optional<std::string>(project.path()); }, [this] { return manifest; },
      [] { return std::optional<project::BuildConfiguration>(); }, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr}};

  // Only the theme loader is real; the other callbacks answer at once with nothing, or with false.
  // The navigator's route shares ownership of the panel, so it outlives this call.
  void show(const project::TovikEditorTheme& theme) {
    auto panel = std::make_shared<editor_ui::DesignSystemPanel>(
        [] { return base::makeReadyFuture(std::vector<editor_ui::BrandKitOption>{}); },
        [this] { return sources.loadThemeView(); },
        [](const std::string&) { return base::makeReadyFuture(); }, [] { return base::makeReadyFuture(); },
        [] { return base::makeReadyFuture(false); }, [] { return base::makeReadyFuture(); });
    auto navigator = std::make_shared<quillon::Navigator>([panel](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([panel](quillon::BuildContext&) { return panel; });
    });
    host.setRootView(quillon::makeView<quillon::Theme>(
        theme.toThemeData(), quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                 editor_ui::lookupEditorLocalizations({"en", ""}), navigator)));
    // Time moves in 32 steps of 16 ms, 512 ms in all, rather than in one jump, so that timed work
    // and frames can follow one another before anything is checked.
    for (auto t = 0ms; t < 500ms; t += 16ms) clock.advance(16ms);
  }
  // Matches the whole text of a Text view, so "primary" is not found inside a longer label.
  bool shows(const std::string& data) {
    for (auto* e : qt::elementsOf<quillon::Text>(*host.binding().rootElement(host.viewId())))
      if (static_cast<const quillon::Text&>(e->view()).data == data) return true;
    return false;
  }
};

TEST(PluginDesignPage, TheProjectsOwnTokensShowInLightAndDark) {
  {
    DesignPageWindow window;
    designPageProjectFiles(window.project);
    window.show(project::TovikEditorTheme::light());
    // The page shows values in its own form: "#FF3949AB" loses its alpha, font size and weight
    // join as 26px · 700, and the three gutter sizes join as 8·12·16px. shadow-drawer is in
    // neither project file and must still be listed.
    for (const char* shown : {"Choose Brand Kit", "primary", "#3949AB", "accent", "surfaceTint", "heading",
                              "26px \u00B7 700", "gutter", "8\u00B712\u00B716px", "card", "shadow-drawer"})
      EXPECT_TRUE(window.shows(shown)) << shown;
    EXPECT_FALSE(window.shows("backgroundPage"));  // the studio palette gives way to the project's
    EXPECT_TRUE(render::testing::matchesReviewedPicture(window.host.frame(),
                                                        "pictures/design_page_project_light.png"));
  }
  {
    DesignPageWindow window;
    designPageProjectFiles(window.project);
    window.show(project::TovikEditorTheme::dark());
    // This is the dark file's primary. The light value must be gone, which shows that one theme's
    // values are drawn at a time.
    EXPECT_TRUE(window.shows("#9FA8DA"));
    EXPECT_FALSE(window.shows("#3949AB"));
    EXPECT_TRUE(render::testing::matchesReviewedPicture(window.host.frame(),
                                                        "pictures/design_page_project_dark.png"));
  }
}

TEST(PluginDesignPage, AProjectWithoutThemeTokensKeepsTheStudioTokensAndAKitIsNamedByItsUid) {
  DesignPageWindow window;
  // The manifest names no kit and the project has no theme files, so there is nothing of its own
  // to show and the answer is nullopt.
  base::Future<std::optional<editor_ui::BrandKitView>> none = window.sources.loadThemeView();
  window.loop.runUntilIdle();
  EXPECT_EQ(none.get(), std::nullopt);

  designPageWrite(window.project.file("data/theme/brandkit/light.json"),
                  R"({"colors":{"brand":"#FF0066FF"}})");
  // The kit's tokens sit in their own brandkit folder, and the manifest must name the kit before
  // the second load. Nothing here supplies a display name, so the view is named by the uid.
  window.manifest->brandKit = project::ArtifactRef{"bk_1234abcd"};
  base::Future<std::optional<editor_ui::BrandKitView>> kit = window.sources.loadThemeView();
  window.loop.runUntilIdle();
  ASSERT_TRUE(kit.get());
  EXPECT_EQ(kit.get()->name, "bk_1234abcd");
  ASSERT_EQ(kit.get()->colors.size(), 1u);
  EXPECT_EQ(kit.get()->colors[0].token, "brand");
  // The loaded view keeps the alpha as written in the file; it is dropped only when the panel
  // shows the colour.
  EXPECT_EQ(kit.get()->colors[0].light, "#FF0066FF");
}

}  // namespace plugin_design_page_picture_test
}  // namespace tovik::editor
