/*
 * Lets a folder on disk take the place of the interface project during development. The state sits
 * in one process-wide object, and directory() picks the folder from it and the environment, so
 * loaders that were handed out earlier follow a later change. install() reads the stored folder,
 * has rewatch() fit the watch to the result, and then fills the render host's hooks. Change
 * signals run from the watch through controllers that stay in place when the watch is replaced.
 */
#include "app/content/dev_content_source.h"

#include <unistd.h>

#include "app/content/directory_data_loader.h"
#include "app/content/tovik_content_watch.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
#include "language/values/tovik_value.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

// POSIX leaves it to the program to declare this array, which ends with a null pointer.
extern char** environ;

namespace tovik::app {
namespace {

// Reads the folder named by the current directory on each call.
class CurrentDirectoryLoader : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    const std::string directory = DevContentSource::directory();
    if (directory.empty()) return base::makeReadyFuture(std::optional<std::string>());
    // The loader can be a local because DirectoryDataLoader finishes reading before it returns its
    // future. If its methods became coroutines, they would refer to a destroyed object.
    DirectoryDataLoader loader(directory);
    return loader.loadString(path);
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override {
    const std::string directory = DevContentSource::directory();
    if (directory.empty()) return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    DirectoryDataLoader loader(directory);
    return loader.loadBytes(path);
  }
};

// Members are destroyed in reverse order: the subscriptions go before the watch they listen to,
// and the watch before the controllers it feeds. Assignment runs in declaration order instead, so
// resetForTesting() cancels and disposes before it assigns.
struct DevSlots {
  std::optional<std::map<std::string, std::string>> environment;
  std::string storedDirectory;
  std::shared_ptr<CurrentDirectoryLoader> loader;
  std::shared_ptr<render::TovikDevContentTarget> target;
  base::StreamController<render::TovikContentSignal> markupChanged;
  base::StreamController<render::TovikContentSignal> dataChanged;
  // The folder last asked for, kept even when no watch could be made for it.
  std::optional<std::string> watchedDirectory;
  std::unique_ptr<TovikContentWatch> watch;
  base::StreamSubscription markup, data, assets;
};

DevSlots& devSlots() {
  static DevSlots instance;
  return instance;
}

// The stored folder sits in the storage that interface documents write: a release build ignores
// it, so no document can point the studio's interface at a folder of its choosing. The
// environment, set only by whoever starts the program, still does.
#ifdef NDEBUG
constexpr bool kHonourStoredDirectory = false;
#else
constexpr bool kHonourStoredDirectory = true;
#endif

}  // namespace

std::map<std::string, std::string>& DevContentSource::environment() {
  DevSlots& s = devSlots();
  if (!s.environment) {
    s.environment.emplace();
    for (char** entry = environ; entry && *entry; ++entry) {
      const std::string pair = *entry;
      const std::size_t equals = pair.find('=');
      // The first "=" splits the pair, so "A=b=c" gives "A" and "b=c". Entries without one are
      // dropped, and a repeated name keeps its last value.
      if (equals != std::string::npos) (*s.environment)[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
  }
  return *s.environment;
}

std::string DevContentSource::directory() {
  const auto& env = environment();
  if (auto it = env.find(kEnvironmentKey); it != env.end() && !it->second.empty()) return it->second;
  return kHonourStoredDirectory ? devSlots().storedDirectory : std::string();
}

std::shared_ptr<render::TovikDataLoaderInterface> DevContentSource::dataLoader() {
  if (!enabled()) return nullptr;
  DevSlots& s = devSlots();
  if (!s.loader) s.loader = std::make_shared<CurrentDirectoryLoader>();
  return s.loader;
}

render::TovikViewLoader DevContentSource::viewLoader() {
  if (!enabled()) return nullptr;
  // The folder is looked up when a view is loaded, not when this loader is made. If it has become
  // empty by then, the view reads as none.
  return [](const std::string& viewPath) { return directoryViewLoader(directory())(viewPath); };
}

std::shared_ptr<render::TovikDevContentTarget> DevContentSource::target() {
  DevSlots& s = devSlots();
  if (!s.target) s.target = std::make_shared<render::TovikDevContentTarget>();
  return s.target;
}

const TovikContentWatch* DevContentSource::watch() { return devSlots().watch.get(); }

void DevContentSource::rewatch() {
  DevSlots& s = devSlots();
  const std::string current = directory();
  const std::optional<std::string> wanted = current.empty() ? std::nullopt : std::optional<std::string>(current);
  // Nothing changes when the wanted folder already has its watch, or when none is wanted and none
  // was set. The same folder without a watch goes on, so a watch that could not be made is tried
  // again.
  if (wanted == s.watchedDirectory && (s.watch || !wanted)) return;
  // The subscriptions end before their watch is disposed, so the old folder sends no more signals
  // through the slots.
  s.markup.cancel();
  s.data.cancel();
  s.assets.cancel();
  if (s.watch) (void)s.watch->dispose();
  s.watch.reset();
  s.watchedDirectory = wanted;
  if (!wanted) return;
  s.watch = watchContentDirectory(*wanted);
  if (!s.watch) return;
  // Passing the signal on through the slots' own controller lets the host keep one stream while
  // watches come and go.
  s.markup = s.watch->markup().listen([](const render::TovikContentSignal&) { devSlots().markupChanged.add({}); });
  s.data = s.watch->data().listen([](const render::TovikContentSignal&) { devSlots().dataChanged.add({}); });
  s.assets = s.watch->assets().listen([](const TovikContentWatch::AssetPaths& paths) {
    // Asset changes send neither signal; each changed path is evicted from the image provider
    // instead.
    for (const std::string& path : paths) render::TovikProjectImageProvider::evictPath(path);
  });
}

base::Future<void> DevContentSource::install() {
  if (kHonourStoredDirectory && render::tovikRenderHost().services.defaultStorage) {
    try {
      base::Future<language::TovikValue> read =
          render::tovikRenderHost().services.defaultStorage->getValue(kStorageKey);
      const language::TovikValue stored = co_await read;
      // A stored value that is not text counts as no folder. A failed read clears the value as
      // well, so a folder from an earlier install does not linger.
      devSlots().storedDirectory = stored.isText() ? stored.asText() : std::string();
    } catch (...) {
      devSlots().storedDirectory.clear();
    }
  }
  // This must follow the storage read, because directory() may answer with the value just stored.
  rewatch();
  DevSlots& s = devSlots();
  const bool on = enabled();
  render::tovikRenderHost().content.devViewLoader = viewLoader();
  render::tovikRenderHost().content.devDataLoader = dataLoader();
  render::tovikRenderHost().content.markupChanged =
      on ? std::optional<base::Stream<render::TovikContentSignal>>(s.markupChanged.stream()) : std::nullopt;
  render::tovikRenderHost().content.dataChanged =
      on ? std::optional<base::Stream<render::TovikContentSignal>>(s.dataChanged.stream()) : std::nullopt;
  // The target is set even when no folder is in use, whereas the four hooks above are then null or
  // empty.
  render::tovikRenderHost().content.devTarget = target();
}

void DevContentSource::resetForTesting() {
  DevSlots& s = devSlots();
  s.markup.cancel();
  s.data.cancel();
  s.assets.cancel();
  if (s.watch) (void)s.watch->dispose();
  // Fresh slots also drop the environment map, so replaced values are gone and the next use reads
  // the process environment again.
  s = DevSlots();
  render::tovikRenderHost().content.devViewLoader = nullptr;
  render::tovikRenderHost().content.devDataLoader = nullptr;
  render::tovikRenderHost().content.markupChanged.reset();
  render::tovikRenderHost().content.dataChanged.reset();
  render::tovikRenderHost().content.devTarget = nullptr;
}

}  // namespace tovik::app
