#include <gtest/gtest.h>

#include <filesystem>

#include "app/build_settings/build_private_key.h"
#include "app/content/app_content_source.h"
#include "app/content/app_update_source.h"
#include "app/content/dev_content_source.h"
#include "app/content/revision_content_reader.h"
#include "app/content/revision_store.h"
#include "app/content/runtime_ambient.h"
#include "app/content/tovik_content_source.h"
#include "app/logging/app_logger.h"
#include "app/root/common_app_widget.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/chrome/chrome_asset_loader.h"
#include "editor/tests/guest_panels_fixture.h"
#include "product_ui/screens/product_screen_builder.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/tests/scoped_builders.h"
#include "tools/content_signer/revision_signer.h"
#include "tools/content_signer/signer_key_folder.h"

namespace tovik::product_ui {
namespace {

using namespace std::chrono_literals;

// The studio program's folder in this build tree, where the signed interface is installed.
std::string programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/app";
}

// The installed interface signed again by this build tree's keys, as a stored revision whose
// shell opens on the settings screen.
void storeInterfaceRevision(const std::string& support, const std::string& id, std::int64_t number) {
  content_signer::RevisionSigner signer;
  content_signer::useKeyFolder(signer, programFolder() + "/../content_keys");
  const std::string interface = programFolder() + "/assets/sealed/editor_ui";
  std::vector<content_signer::RevisionFile> files;
  for (const base::DirectoryEntry& entry : base::listDirectory(interface, base::Recursion::recursive)) {
    if (entry.type != base::FileType::file || entry.path == ".manifest.json" ||
        entry.path == "runtime_content.json") {
      continue;
    }
    files.push_back({entry.path, base::readFile(interface + "/" + entry.path)});
    if (entry.path == "tovik/main.tovik")
      files.back().content =
          "AppMainBuilder title: \"Tovik Studio\"\n  @Shell id: shell\n    AppContent\n"
          "  AppRoute \"/settings\"\n";
  }
  const content_signer::BuiltRevision built = signer.build("tovik-studio", id, number, files);
  app::RevisionStore store("tovik-studio", support);
  app::RevisionStaging staging = store.begin(id);
  for (const auto& [path, blob] : built.blobs) staging.write(path, blob);
  staging.writeManifest(built.manifestText());
  staging.commit(number);
}

// The studio's root over the content runtime, attached to a support folder of its own and a
// content service that refuses at once; the settings screen is the product window's, its
// document read through the chrome loader as the studio reads it.
class InterfaceRevisionSettingsTest : public ::testing::Test {
  // First, so that it puts the names back after everything the builders hold is gone.
  render::testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    app::initializeAppLogger();
    reset();
    app::ContentRuntimeHost& content = app::AppContentSource::host();
    content.supportFolder = [folder = support.path()] { return folder; };
    content.environment = std::map<std::string, std::string>{};
    content.settings = [](app::TableKeys key) -> std::optional<std::string> {
      if (key == app::TableKeys::contentBaseUrl) return "http://127.0.0.1:9";
      if (key == app::TableKeys::buildPrivateKey)
        return app::BuildPrivateKey::read(programFolder() + "/build_private_key");
      return app::RuntimeContentConfig::fromTable(key);
    };
    // The loader is made at the first document, once the runtime published the generation it
    // follows.
    auto chrome = std::make_shared<std::shared_ptr<editor::ChromeAssetLoader>>();
    MarkupLoader load = [chrome](const std::string& name) {
      if (!*chrome)
        *chrome = std::make_shared<editor::ChromeAssetLoader>(
            [](const std::string&) { return base::makeReadyFuture(editor::ChromeBytes()); });
      return (*chrome)->loadMarkup(name);
    };
    scopedBuilders_.add(
        {std::make_shared<ProductScreenBuilder>("AiSettings", "chrome/settings", load)});
  }
  void TearDown() override {
    host.setRootView(nullptr);
    host.pump();
    reset();
  }
  static void reset() {
    app::resetRuntimeAmbientForTesting();
    app::DevContentSource::resetForTesting();
    app::AppContentSource::resetForTesting();
    render::tovikRenderHost().services.defaultDataLoader = nullptr;
    render::tovikRenderHost().services.defaultViewFactory = nullptr;
  }
  void show() {
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(), quillon::makeView<app::CommonAppWidget>("desktop", [] {
          return base::makeReadyFuture(std::optional<std::string>());
        })));
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      loop.runUntilIdle();
      host.pump();
      clock.advance(16ms);
    }
  }
  bool shows(const std::string& text) {
    return editor::guest_panels_fixture::shownText(host, text).has_value();
  }

  base::TempDir support{"tovik-settings-support"};
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{1280, 800}};
};

// Applying raises the content generation: the outgoing shell fades out beside the new one, and
// the two must not take the capture boundary's key from each other.
TEST_F(InterfaceRevisionSettingsTest, ARevisionThatArrivesWhileAnotherIsShownIsAppliedFromTheSettings) {
  storeInterfaceRevision(support.path(), "r4", 4);
  show();
  frames(30);
  ASSERT_TRUE(shows("Interface revision: r4"));
  EXPECT_FALSE(shows("Apply the waiting revision"));

  storeInterfaceRevision(support.path(), "r5", 5);
  base::waitFor(app::AppContentSource::updateSource()->refresh());
  frames(10);
  EXPECT_TRUE(shows("Interface revision: r5"));
  const auto apply = editor::guest_panels_fixture::shownText(host, "Apply the waiting revision");
  ASSERT_TRUE(apply);
  host.tap(apply->rect.center());
  frames(40);
  EXPECT_EQ(app::AppContentSource::install()->storedReader->openedId(), "r5");
  EXPECT_EQ(app::AppContentSource::generation()->value(), 1);
  EXPECT_TRUE(shows("Interface revision: r5"));
  EXPECT_FALSE(shows("Apply the waiting revision"));
}

}  // namespace
}  // namespace tovik::product_ui
