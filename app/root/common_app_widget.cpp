/*
 * Starts the studio's interface: it wires the services of the renderer and the HTTP stack, loads
 * the interface's content and builds the view tree from the result. initState finishes
 * setupDependencies before it starts resolveProjectConfig, which reads the storage put in place
 * there. The load is a coroutine that can outlast the state object, so the two meet in a
 * reference-counted Shared block whose back pointer is cleared on disposal. build shows black, an
 * error message or the interface, according to what the load has left in that block. Locale
 * changes reach the HTTP headers through refreshAcceptLanguage.
 */
#include "app/root/common_app_widget.h"

#include <cstdio>
#include <exception>

#include "app/content/app_content_source.h"
#include "base/async/stream_subscription.h"
#include "base/loop/event_loop.h"
#include "app/content/dev_content_source.h"
#include "app/content/runtime_ambient.h"
#include "app/content/tovik_content_source.h"
#include "app/build_settings/table_data.h"
#include "app/build_settings/studio_service_urls.h"
#include "app/device/system_info.h"
#include "app/handover/hand_over_file.h"
#include "app/http/accept_language.h"
#include "app/http/adapter_tovik_http_client.h"
#include "app/http/adapter_tovik_http_headers.h"
#include "app/http/common_http_client.h"
#include "app/http/common_http_headers.h"
#include "app/http/http_mock_store.h"
#include "app/http/mock_tovik_http_client.h"
#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "app/root/app_utils.h"
#include "app/host/tovik_app_host.h"
#include "app/storage/adapter_tovik_storage.h"
#include "app/storage/application_support.h"
#include "app/storage/hive_tovik_cache.h"
#include "app/storage/hive_tovik_record_store.h"
#include "render/components/navigator/tovik_file_controller.h"
#include "app/shell/tovik_app_builders.h"
#include "app/update/running_build.h"
#include "app/shell/tovik_app_builders_plugin.h"
#include "app/views/content_generation_view.h"
#include "app/views/default_tovik_view_factory.h"
#include "app/views/tovik_view_widget.h"
#include "language/variables/tovik_listenable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "project/manifest/project_manifest.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/components/fonts/tovik_font_registrar.h"
#include "render/components/fonts/tovik_icon_font_registrar.h"
#include "render/components/images/asset_tovik_data_loader.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/scaling/design_scale_scope.h"
#include "render/components/records/tovik_records_controller.h"
#include "app/storage/secret_service_credential_store.h"

namespace tovik::app {

// What the load and the callbacks use after initState has returned. The load holds it strongly,
// the locale listener and the post-frame callback weakly; each tests `state` before it touches the
// object.
struct CommonAppState::Shared {
  CommonAppState* state = nullptr;  // null once disposed
  RuntimeProjectConfig config;
  bool ready = false;
  std::optional<std::string> failure;
  language::TovikSubscribeVariablePtr subscribedLocale;
  language::TovikListener localeListener;
  int acceptLanguageRefreshes = 0;
  base::StreamSubscription markupChanges;
};

CommonAppState::CommonAppState() : shared_(std::make_shared<Shared>()) { shared_->state = this; }

// Covers a state destroyed without dispose; after dispose the pointer is already null.
CommonAppState::~CommonAppState() { shared_->state = nullptr; }

std::unique_ptr<quillon::State> CommonAppWidget::createState() const { return std::make_unique<CommonAppState>(); }

bool CommonAppState::ready() const { return shared_->ready; }
const RuntimeProjectConfig& CommonAppState::config() const { return shared_->config; }
const std::optional<std::string>& CommonAppState::failure() const { return shared_->failure; }
int CommonAppState::acceptLanguageRefreshes() const { return shared_->acceptLanguageRefreshes; }

void CommonAppState::initState() {
  quillon::AppLifecycle::addObserver(this);
  setupDependencies();
  (void)resolveProjectConfig(shared_);
}

void CommonAppState::dispose() {
  quillon::AppLifecycle::removeObserver(this);
  // The variable is held by shared pointer and can outlive this state, so the listener is taken
  // off it explicitly.
  if (shared_->subscribedLocale && shared_->localeListener) {
    shared_->subscribedLocale->removeListener(shared_->localeListener);
  }
  shared_->subscribedLocale = nullptr;
  shared_->markupChanges.cancel();
  // From here on a load still in progress finds no state and records its result without a rebuild.
  shared_->state = nullptr;
}

namespace {

// The mock store reads below the project folder; the root view's provider names the mock folder.
HttpMockStore::ProjectProvider projectOfMockFolder(HttpMockDirectoryProvider mocks) {
  return [mocks]() -> base::Future<std::optional<std::string>> {
    if (!mocks) return base::makeReadyFuture(std::optional<std::string>());
    return mocks().then([](std::optional<std::string> folder) {
      const std::string suffix = std::string("/") + HttpMockStore::kMockFolder;
      // With the mock folder below "/work/demo", this cuts the path back to "/work/demo". A folder
      // without that ending passes through unchanged, and so does one that is nothing but the
      // ending, so the result is not cut to an empty path.
      if (folder && folder->size() > suffix.size() &&
          folder->compare(folder->size() - suffix.size(), suffix.size(), suffix) == 0) {
        folder->resize(folder->size() - suffix.size());
      }
      return folder;
    });
  };
}

base::Future<std::string> applicationSupport() { return base::makeReadyFuture(applicationSupportDirectory()); }

}  // namespace

// Fills the render host's default services and hooks. The order matters: the headers come before
// the HTTP clients built on them, and the content source before the loader and the records
// controller that use it.
void CommonAppState::setupDependencies() {
  PluginManager& plugins = PluginManager::instance();
  // Without an initialised information plug-in (a test's bare process) the HTTP stack is left out.
  std::optional<SystemInfo> info;
  // getInfo throws when the plug-in is absent or not initialised; `info` then stays empty and no
  // headers are created here.
  try {
    info = plugins.getInfo();
  } catch (const std::exception&) {
  }
  StudioServices& studio = tovikAppHost().services;
  if (info) {
    studio.httpHeaders = std::make_shared<CommonHttpHeaders>(
        info->deviceId, AppUtils::generateUserAgent(*info), acceptLanguageHeader(osLocales()));
  }
  if (studio.keyValueStorage) {
    render::tovikRenderHost().services.defaultStorage =
        std::make_shared<AdapterTovikStorage>(studio.keyValueStorage);
  }
  // Tests the headers, not `info`, so headers that were already in the services bring in the HTTP
  // clients too.
  if (studio.httpHeaders) {
    auto adapter =
        std::make_shared<AdapterTovikHttpClient>(studio.httpHeaders, std::make_shared<CommonHttpClient>());
    render::tovikRenderHost().services.defaultHttpClient = adapter;
    // The mock client wraps the real adapter and becomes the renderer's default; its store finds
    // the project folder through the root view's provider.
    render::tovikRenderHost().services.defaultHttpClient = std::make_shared<MockTovikHttpClient>(
        adapter, std::make_shared<HttpMockStore>(projectOfMockFolder(view().httpMockDirectory)),
        studioServiceUrls(TableData::instance()));
    render::tovikRenderHost().services.defaultHttpHeaders =
        std::make_shared<AdapterTovikHttpHeaders>(studio.httpHeaders);
  }
  render::tovikRenderHost().services.defaultViewFactory = std::make_shared<DefaultTovikViewFactory>();
  (void)DevContentSource::install();
  // A saved document in the development folder reloads the whole interface.
  if (render::tovikRenderHost().content.markupChanged) {
    // The subscription is kept in Shared so that dispose can cancel it.
    shared_->markupChanges = render::tovikRenderHost().content.markupChanged->listen(
        [](const auto&) { AppContentSource::reloadContent(); });
  }
  // The studio's own interface reads its own content; the open project's files are the default
  // loader's only where the program gave one (the editor's loader over the open project).
  const std::shared_ptr<render::TovikDataLoaderInterface> studioContent =
      AppContentSource::install()->dataLoader();
  if (!render::tovikRenderHost().services.defaultDataLoader) {
    render::tovikRenderHost().services.defaultDataLoader = studioContent;
  }
  // The cache and the record store receive a function that yields the support folder; the
  // credential store below receives a finished path.
  render::tovikRenderHost().services.defaultCache = std::make_shared<HiveTovikCache>(applicationSupport);
  render::tovikRenderHost().services.defaultRecordStore =
      std::make_shared<HiveTovikRecordStore>(applicationSupport);
  render::tovikRenderHost().services.defaultCredentialStore =
      makeCredentialStore(applicationSupportDirectory() + "/credentials");
  // The interface's record schema shapes the collections from their first load on.
  if (auto records = render::TovikRegister::recordsController()) (void)records->attachProject(studioContent);
  render::tovikRenderHost().navigation.handOverHook = [](render::TovikFileRequest request) {
    return FileHandOver::handOverFile(std::move(request));
  };
  plugins.registerTovikBuilders();
  // A process whose registrant did not run (tests) still knows the app shell.
  if (!plugins.getFirst<TovikAppBuildersPlugin>()) registerTovikAppBuilders();
  subscribeLocale();
  refreshAcceptLanguage();
}

namespace {

// Completes once the next frame has been drawn, so that the first frame is black however quickly
// the interface loads.
base::Future<void> afterNextFrame() {
  // The callback shares ownership of the promise, which must live on after this function has
  // returned.
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    binding->scheduler().addPostFrameCallback([promise](auto&&...) { promise->setValue(); });
    // Asks for a frame explicitly: with nothing else to draw, the callback might otherwise wait
    // and hold up the whole load.
    binding->scheduler().scheduleFrame();
  } else {
    // Without a binding there is no frame to wait for, so a microtask completes the future.
    base::EventLoop::current().scheduleMicrotask([promise] { promise->setValue(); });
  }
  return done;
}

}  // namespace

// Takes Shared by value, so the coroutine's frame keeps it alive across every wait even if the
// state is gone. Each step is awaited before the next begins, and the first exception skips the
// remaining ones.
base::Future<void> CommonAppState::resolveProjectConfig(std::shared_ptr<Shared> shared) {
  RuntimeProjectConfig config;
  try {
    base::Future<void> firstFrame = afterNextFrame();
    co_await firstFrame;
    base::Future<void> icons = render::TovikIconFontRegistrar::registerDefault();
    co_await icons;
    base::Future<void> attached = AppContentSource::attach();
    co_await attached;
    std::shared_ptr<TovikContentSource> source = AppContentSource::install();
    base::Future<std::optional<project::ProjectManifest>> manifestRead = RuntimeProjectConfig::loadBundledManifest(
        [source](const std::string& path) { return source->loadString(path); });
    // An absent manifest is no error here: the empty optional goes on to the ambient set-up and to
    // fromManifest.
    const std::optional<project::ProjectManifest> manifest = co_await manifestRead;
    base::Future<void> ambient = setupRuntimeAmbient(manifest, RuntimeProjectConfig::projectRoot(),
                                                     render::tovikRenderHost().services.defaultStorage);
    co_await ambient;
    // The studio's fonts and icon fonts are its interface's, never a project's of the same name.
    base::Future<void> fonts = render::TovikFontRegistrar::registerFromLoader(source->dataLoader());
    co_await fonts;
    // Icon fonts also come from the project root's assets, then from the studio's own content.
    base::Future<void> assetIcons = render::TovikIconFontRegistrar::registerFromLoader(
        std::make_shared<render::AssetTovikDataLoader>(RuntimeProjectConfig::projectRoot()));
    co_await assetIcons;
    base::Future<void> loaderIcons = render::TovikIconFontRegistrar::registerFromLoader(source->dataLoader());
    co_await loaderIcons;
    // Assigned last, so a load that failed earlier leaves `config` at its default values.
    config = RuntimeProjectConfig::fromManifest(manifest);
  } catch (const std::exception& error) {
    // A black window that never says why is worse than a message: print and show it.
    shared->failure = error.what();
  } catch (...) {
    shared->failure = "unknown error";
  }
  if (shared->failure) std::fprintf(stderr, "The studio's interface did not load: %s\n", shared->failure->c_str());

  // Read after the waits, not before, because the state may have been disposed during any of them.
  CommonAppState* state = shared->state;
  if (!state || !state->mounted()) {
    // An unmounted state must not be asked to rebuild, so the result is stored directly.
    shared->config = config;
    shared->ready = true;
    co_return;
  }
  // Both fields change within one setState, so the rebuild sees the configuration together with
  // `ready`.
  state->setState([&] {
    shared->config = config;
    shared->ready = true;
  });
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    std::weak_ptr<Shared> weak = shared;
    // The state may go away before the frame is drawn, so the callback looks again. After a failed
    // load afterFirstFrame is not run, and neither the content nor the running build is confirmed.
    binding->scheduler().addPostFrameCallback([weak](auto&&...) {
      auto alive = weak.lock();
      if (alive && alive->state && !alive->failure) alive->state->afterFirstFrame();
    });
  }
  // The strings controller may not have existed during setupDependencies, so the subscription and
  // the header are brought up to date now.
  state->subscribeLocale();
  state->refreshAcceptLanguage();
}

// Runs after the frame that follows a successful load, which is the point where the content is
// noted as healthy and the running build is confirmed.
void CommonAppState::afterFirstFrame() {
  (void)AppContentSource::noteHealthy();
  const ContentRuntimeHost& content = AppContentSource::host();
  // The content host's support folder takes precedence; the application's own is used where the
  // host names none.
  update::confirmRunningBuild(content.supportFolder ? content.supportFolder() : applicationSupportDirectory());
  if (const std::function<void()>& shown = tovikAppHost().onInterfaceShown) shown();
  base::detach(AppContentSource::status().then([](const ContentStatus& status) {
    // appLogger throws when no logger was initialised; a status line is not worth a failure, so
    // the exception ends here.
    try {
      appLogger().info(status.toString());
    } catch (...) {
    }
  }));
}

quillon::ViewRef CommonAppState::build(quillon::BuildContext&) {
  // Tested before `failure`, so an error does not show until the load has finished with it.
  if (!shared_->ready) return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF000000));
  if (shared_->failure) {
    auto text = quillon::makeView<quillon::Text>("The studio's interface did not load: " + *shared_->failure,
                                                 quillon::TextStyle{.color = quillon::Color(0xFFFFFFFF)});
    return quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF000000), quillon::makeView<quillon::Center>(text));
  }
  const RuntimeProjectConfig config = shared_->config;
  // The builder may run after this build has returned, so it captures its own copy of the entry
  // view.
  auto content = quillon::makeView<ContentGenerationView>(
      AppContentSource::generation(),
      [entry = config.entryView](quillon::BuildContext&, int) { return quillon::makeView<TovikViewWidget>(entry); },
      kContentCrossFade);
  return quillon::makeView<render::TovikAmbientTheme>(
      quillon::makeView<render::DesignScaleScope>(config.designWidth, content),
      render::tovikRenderHost().ambient.runtimeScope);
}

// Every state other than `resumed` suspends the content source, not just a full stop.
void CommonAppState::didChangeAppLifecycleState(quillon::AppLifecycleState state) {
  if (state == quillon::AppLifecycleState::resumed) {
    AppContentSource::resume();
  } else {
    AppContentSource::suspend();
  }
}

void CommonAppState::didChangeLocales(const std::vector<std::string>&) { refreshAcceptLanguage(); }

std::vector<std::string> CommonAppState::osLocales() { return quillon::AppLifecycle::preferredLocales(); }

// Follows the strings controller's published locale variable. It can be called repeatedly: without
// a controller or a variable it does nothing, and a later call tries again.
void CommonAppState::subscribeLocale() {
  std::shared_ptr<render::TovikStringsController> strings = render::TovikStringsController::current();
  if (!strings) return;
  const language::TovikSubscribeVariablePtr& variable = strings->published();
  // Stopping at the variable already followed keeps the listener from being added to it twice.
  if (!variable || variable == shared_->subscribedLocale) return;
  if (!shared_->localeListener) {
    // Shared owns the listener, so a strong pointer in here would form a cycle and neither would
    // be freed.
    std::weak_ptr<Shared> weak = shared_;
    shared_->localeListener = language::makeTovikListener([weak] {
      if (auto alive = weak.lock(); alive && alive->state) alive->state->refreshAcceptLanguage();
    });
  }
  // One listener serves whichever variable is current, so it leaves the old one before it joins
  // the new one.
  if (shared_->subscribedLocale) shared_->subscribedLocale->removeListener(shared_->localeListener);
  variable->addListener(shared_->localeListener);
  shared_->subscribedLocale = variable;
}

// Recomputes the Accept-Language header from the system's locales and the interface's effective
// locale.
void CommonAppState::refreshAcceptLanguage() {
  // Counts calls, not changes: set-up makes one and a load that ends while mounted makes another,
  // so the count is 2 without any locale event, even where there are no headers.
  ++shared_->acceptLanguageRefreshes;
  const std::shared_ptr<CommonHttpHeaders>& headers = tovikAppHost().services.httpHeaders;
  if (!headers) return;
  // Stays empty without a strings controller, and the header then rests on the system's locales.
  std::optional<std::string> preferred;
  if (auto strings = render::TovikStringsController::current()) preferred = strings->effectiveLocale();
  headers->setLanguage(acceptLanguageHeader(osLocales(), preferred));
}

}  // namespace tovik::app
