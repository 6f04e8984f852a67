/*
 * Drives CommonAppWidget on a headless host with a fake clock and checks what its set-up leaves in
 * the shared hooks, what the frames show and when the run counts as healthy. show() mounts the
 * view, frames() moves loop, host and clock on together, and texts() reads the result out of the
 * element tree. Much of the state belongs to the process and not to the fixture, so it is reset
 * before and after each test. A test that wants its own loader or development folder sets it
 * before show().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "app/content/app_content_source.h"
#include "app/content/dev_content_source.h"
#include "app/content/directory_data_loader.h"
#include "app/content/revision_content_reader.h"
#include "app/content/runtime_ambient.h"
#include "app/content/tovik_content_source.h"
#include "app/device/info_plugin.h"
#include "app/device/linux_device_info.h"
#include "app/http/common_http_headers.h"
#include "app/http/mock_tovik_http_client.h"
#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "app/root/common_app_widget.h"
#include "app/host/tovik_app_host.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/routing/url_router.h"
#include "quillon/theme/theme.h"
#include "quillon/views/element.h"
#include "quillon/views/text_views.h"
#include "render/components/fonts/tovik_icon_font_registrar.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

using namespace std::chrono_literals;

namespace tovik::app {
namespace {

class StudioRootTest : public ::testing::Test {
 protected:
  // The reset comes first, so that it cannot undo what isolateContentRuntime() puts into the
  // content host.
  void SetUp() override {
    initializeAppLogger();
    reset();
    isolateContentRuntime();
  }
  // The installed interface is signed and its key lies beside the test program: the runtime
  // attaches, so it gets a support folder of its own and a content service that refuses at once.
  void isolateContentRuntime() {
    ContentRuntimeHost& content = AppContentSource::host();
    // The callback holds a copy of the path, because the content host it is stored in does not
    // belong to this fixture.
    content.supportFolder = [folder = support.path()] { return folder; };
    content.settings = [](TableKeys key) -> std::optional<std::string> {
      // Only the base address is replaced; every other key still comes from the built-in table.
      if (key == TableKeys::contentBaseUrl) return "http://127.0.0.1:9";
      return RuntimeContentConfig::fromTable(key);
    };
  }
  void TearDown() override {
    // The view is removed and a frame pumped while the loop, the binding and the hooks still
    // stand; only then is the shared state cleared.
    host.setRootView(nullptr);
    host.pump();
    reset();
  }
  static void reset() {
    resetRuntimeAmbientForTesting();
    DevContentSource::resetForTesting();
    AppContentSource::resetForTesting();
    // The set-up leaves a loader alone that is already in place, so one left over from an earlier
    // test would be used by the next.
    render::tovikRenderHost().services.defaultDataLoader = nullptr;
    render::tovikRenderHost().services.defaultViewFactory = nullptr;
  }
  void show() {
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::light(), quillon::makeView<CommonAppWidget>("desktop", [] {
          return base::makeReadyFuture(std::optional<std::string>());
        })));
  }
  // Loop work runs before the pump, so that what it finished can show in the same frame. The clock
  // moves last, so timers that fall due run in the next round. Six frames make 96 ms of fake time,
  // thirty make 480 ms.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      loop.runUntilIdle();
      host.pump();
      clock.advance(16ms);
    }
  }
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    // The walk calls itself through the std::function it is stored in, so it captures by
    // reference; a parent's text is noted before those of its children.
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (const auto* text = dynamic_cast<const quillon::Text*>(&element.view())) found.push_back(text->data);
      element.visitChildren(walk);
    };
    if (quillon::Element* top = host.binding().rootElement(host.viewId())) walk(*top);
    return found;
  }
  // The whole text has to be equal; a part of a longer text does not count.
  bool shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  // Order matters from here on: the scope needs the host above it, the loop the clock, and the
  // binding the loop. Destruction runs the other way round, so each goes before what it was built
  // on.
  TovikAppHost appHost;
  const TovikAppHostScope appHostInScope{appHost};
  base::TempDir support{"tovik-root-support"};
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{1280, 800}};
};

TEST_F(StudioRootTest, FirstFrameIsBlackThenTheShellShowsItsFirstRouteAndTheRunIsHealthy) {
  show();
  // The loop draws the frame the root view asked for: black, however quickly the project loads.
  loop.runUntilIdle();
  // The middle of the 1280 by 800 view, read before the host was pumped even once.
  EXPECT_EQ(host.frame().pixelAt(640, 400), quillon::Color(0xFF000000));
  EXPECT_FALSE(AppContentSource::notedHealthy());
  frames(6);
  // The screens and their frame are the product window's elements, which the program adds above
  // this layer; here the shell only has to stand on its first route.
  EXPECT_TRUE(AppContentSource::notedHealthy());
  EXPECT_TRUE(render::tovikRenderHost().services.defaultViewFactory);
  EXPECT_TRUE(render::tovikRenderHost().services.defaultDataLoader);
  ASSERT_TRUE(appHost.shell.activeRouter);
  EXPECT_EQ(appHost.shell.initialRoutePath, "/home");
}

TEST_F(StudioRootTest, AfterTheSetUpTheHooksHoldTheMockClientTheHeadersAndTheStores) {
  // The process's information plug-in, registered here unless the registrant already did.
  std::shared_ptr<InfoPlugin> info = InfoPlugin::instance();
  // Remembers whether this very object was already registered. Only a registration made here is
  // taken back at the end, so the registry of the process is left as it was found.
  const bool registered = PluginManager::instance().getFirst<InfoInterface>() == info;
  if (!registered) PluginManager::instance().registerPlugin(info);
  base::waitFor(info->initialize());
  show();
  frames(2);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<MockTovikHttpClient>(render::tovikRenderHost().services.defaultHttpClient));
  EXPECT_TRUE(render::tovikRenderHost().services.defaultHttpHeaders);
  EXPECT_TRUE(render::tovikRenderHost().services.defaultCache);
  EXPECT_TRUE(render::tovikRenderHost().services.defaultRecordStore);
  ASSERT_TRUE(appHost.services.httpHeaders);
  std::string userAgent;
  for (const auto& [name, value] : appHost.services.httpHeaders->getHeaders()) {
    if (name == "User-Agent") userAgent = value;
  }
  // rfind with position 0 looks only at the start, so this checks a prefix and leaves the rest of
  // the text open.
  EXPECT_EQ(userAgent.rfind("Tovik-Client/0.1.0 DESKTOP Linux", 0), 0u) << userAgent;
  if (!registered) PluginManager::instance().registry().unregister(*info);
}

TEST_F(StudioRootTest, ANavigationToARouteOfTheInterfaceMovesTheRouter) {
  show();
  frames(6);
  ASSERT_TRUE(render::tovikRenderHost().navigation.routeHook);
  // The hook is called directly, as an action in the interface would reach it; the frames after it
  // give the router time to settle on the new path.
  render::tovikRenderHost().navigation.routeHook("/settings", {});
  frames(30);
  EXPECT_EQ(appHost.shell.activeRouter->state().path, "/settings");
}

TEST_F(StudioRootTest, ALoaderSetBeforeTheSetUpStaysInPlace) {
  auto own = std::make_shared<DirectoryDataLoader>("/nowhere");
  render::tovikRenderHost().services.defaultDataLoader = own;
  show();
  frames(2);
  EXPECT_EQ(render::tovikRenderHost().services.defaultDataLoader, own);
}

// The open project's loader, given before the set-up as the editor gives it: every read is noted.
class NotingProjectLoader : public render::TovikDataLoaderInterface,
                            public render::TovikBytesLoaderInterface {
 public:
  // The path is noted and the answer is an empty optional, so nothing the studio shows or loads
  // can have come from this loader.
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    read.push_back(path);
    return base::makeReadyFuture(std::optional<std::string>());
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    read.push_back(path);
    return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
  }
  std::vector<std::string> read;
};

// A project's fonts, icon fonts or record schema never stand in for the studio's own.
TEST_F(StudioRootTest, TheStudiosFontsIconsAndRecordsAreReadFromItsOwnContent) {
  auto project = std::make_shared<NotingProjectLoader>();
  render::tovikRenderHost().services.defaultDataLoader = project;
  show();
  frames(6);
  // Without this the loop below could pass merely because the set-up stopped before it read
  // anything.
  ASSERT_TRUE(AppContentSource::notedHealthy());
  for (const std::string& path : project->read) {
    EXPECT_NE(path.rfind("data/fonts/", 0), 0u) << path;
    EXPECT_NE(path.rfind("data/icons/", 0), 0u) << path;
    EXPECT_NE(path.rfind("data/records/", 0), 0u) << path;
  }
  // The project's loader gave no content at all, so a loaded icon font proves another source.
  EXPECT_TRUE(render::TovikIconFontRegistrar::isLoaded("lucide"));
  EXPECT_EQ(render::tovikRenderHost().services.defaultDataLoader, project);
}

TEST_F(StudioRootTest, ARootViewRemovedWhileResolvingIsNeverMarkedHealthy) {
  show();
  // The view goes before any frame has run, so whatever the set-up still resolves finds it gone.
  host.setRootView(nullptr);
  frames(4);
  EXPECT_FALSE(AppContentSource::notedHealthy());
}

TEST_F(StudioRootTest, AMissingEntryViewInTheDevelopmentFolderSaysSoAndASaveReloadsIt) {
  base::TempDir dir("shell-dir");
  // Has to be set before show(), since the set-up picks its content source from it.
  DevContentSource::environment() = {{"TOVIK_SHELL_DIR", dir.path()}};
  show();
  frames(6);
  EXPECT_TRUE(shows("View not loaded: /main"));

  base::makeDirectories(dir.file("tovik"));
  {
    std::ofstream out(dir.file("tovik/main.tovik"));
    out << "Text \"Edited shell\"\n";
  }
  // The watch is real: wait on the real clock for the settle time while the fake one drives frames.
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  // Each round moves the fake clock by 166 ms (16 in frames() and 150 here), while the real clock
  // only limits the wait to 3 seconds. Advancing the fake clock alone could not bring the file
  // notice any sooner.
  while (!shows("Edited shell") && std::chrono::steady_clock::now() < deadline) {
    frames(1);
    clock.advance(150ms);
    loop.runUntilIdle();
  }
  EXPECT_TRUE(shows("Edited shell"));
  // At least 1 and not exactly 1: making the folder and writing the file are separate changes and
  // may cause more than one reload.
  EXPECT_GE(AppContentSource::generation()->value(), 1);
}

}  // namespace
}  // namespace tovik::app
