/*
 * Switches a project between a website and an app configuration and checks that the preview
 * server, its address and its backend appear and vanish together. The fixture supplies the panel,
 * and the project is opened from a manifest that holds both configurations.
 */
#include "editor/preview/built_in_preview_backends.h"
#include "editor/preview/web_backend.h"
#include "editor/services/web_preview/web_preview_server.h"
#include "editor/tests/preview_panel_fixture.h"

namespace tovik::editor::preview_panel_fixture {
namespace {

// The test picks configurations by `name`; `target` and `kind` are what set the two apart.
constexpr const char* kSiteManifest = R"({"entry": "tovik/main.tovik", "configurations": [
  {"name": "site", "target": "web", "kind": "website"},
  {"name": "phone", "target": "android", "kind": "app"}]})";

class PreviewPanelWebsiteTest : public PreviewPanelFixture {
 protected:
  // Sockets are real: the loop is given the moments they need.
  void settle() {
    // Twenty rounds let one step queue the next, with a rebuild between them. The fake clock
    // stands still, so no timer falls due here.
    for (int i = 0; i < 20; ++i) {
      loop.runUntilIdle();
      host->pump();
    }
  }
};

TEST_F(PreviewPanelWebsiteTest, AWebsiteConfigurationRunsTheServerAndAnAppOneStopsIt) {
  // Done before the panel is shown, so the backends are registered by the time it needs one.
  registerBuiltInPreviewBackends();
  openProject(kSiteManifest);
  show();
  panel().selectPreviewConfig(std::string("site"));
  settle();
  // Both are asserted because the next line dereferences them.
  ASSERT_TRUE(panel().webServer());
  ASSERT_TRUE(panel().webUrl());
  EXPECT_EQ(*panel().webUrl(), "http://localhost:" + std::to_string(panel().webServer()->port()) + "/");
  EXPECT_TRUE(panel().runningWebBackend());
  EXPECT_EQ(panel().webTargetUrl(), panel().webUrl()) << "a chosen configuration targets the site's root";
  // The cast to the shared base type makes both sides comparable as pointers to the same object.
  EXPECT_EQ(panel().currentBackend(), static_cast<LivePreviewBackend*>(panel().runningWebBackend()));
  EXPECT_TRUE(panel().toolbarFacts().website);

  panel().selectPreviewConfig(std::string("phone"));
  settle();
  EXPECT_FALSE(panel().webServer());
  EXPECT_FALSE(panel().webUrl());
  EXPECT_FALSE(panel().runningWebBackend());
  EXPECT_FALSE(panel().toolbarFacts().website);
}

}  // namespace
}  // namespace tovik::editor::preview_panel_fixture
