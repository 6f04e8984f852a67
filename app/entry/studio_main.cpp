/*
 * Runs the studio from its arguments to its exit code. studioMain() hands "--preview" over to the
 * link; otherwise it parses the options, sets up the event loop, resolves the project and picks a
 * windowed or a headless host. common() then starts the logger, the plug-ins and the storage,
 * driving the loop itself until they are ready, and gives the root view to the host. Once the host
 * returns, the views, the editor and the loop's workers are ended in that order, the workers
 * within what is left of a fixed bound.
 */
#include "app/entry/studio_main.h"

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/entry/desktop_project_window_manager.h"
#include "app/entry/detached_views.h"
#include "app/entry/headless_studio_host.h"
#include "app/entry/studio_options.h"
#include "app/entry/window_studio_host.h"
#include "app/logging/app_logger.h"
#include "app/plugins/plugin_manager.h"
#include "app/root/common_app_widget.h"
#include "app/host/tovik_app_host.h"
#include "app/storage/common_app_storage.h"
#include "app/storage/shared_preferences_storage.h"
#include "base/loop/event_loop.h"
#include "base/process/end_now.h"
#include "quillon/painting/font_registry.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/theme/theme.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_theme.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"

namespace tovik::app {
namespace {

HttpMockDirectoryProvider editorMockDirectory(const StudioEditorLink& editor) {
  // Without a provider in the link, one that answers at once with no directory takes its place, so
  // the root widget gets a callable one either way.
  if (editor.mockDirectory) return editor.mockDirectory;
  return [] { return base::makeReadyFuture(std::optional<std::string>()); };
}

// The logger, the plug-ins and the preferences store, in that order, then the root view.
int common(quillon::ViewRef root, StudioHost& host, base::EventLoop& loop, const StudioEditorLink& editor) {
  initializeAppLogger();
  if (editor.installAgentRouter) editor.installAgentRouter(PluginManager::instance());
  base::Future<void> plugins = PluginManager::instance().initializeAll();
  auto storage = std::make_shared<SharedPreferencesStorage>();
  base::Future<void> opened = plugins.then([storage] { return storage->init(); });
  // No host runs the loop yet, so it is run here in slices of about 5 ms, each ended by the timer,
  // with the future looked at in between.
  while (!opened.isReady()) {
    base::EventLoop* running = &loop;
    loop.startTimer(std::chrono::milliseconds(5), [running] { running->stop(); });
    loop.run();
  }
  // A failing preferences store ends the start before the root view runs.
  opened.get();
  tovikAppHost().services.keyValueStorage = storage;
  tovikAppHost().services.commonAppStorage = std::make_shared<CommonAppStorage>();
  if (editor.startBeforeWindow) editor.startBeforeWindow();
  return host.runApp(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), std::move(root)));
}

// How long a closed window's process may take to end.
constexpr std::chrono::seconds kShutdownBound{2 * base::kEndSlowdown};

// Work left on a worker may still read what the destructors would free: the process ends here.
[[noreturn]] void endWithWorkLeft(int code) {
  // The process end below runs no destructors, so the temporary font folder has to be removed by
  // hand first.
  quillon::FontRegistry::removeTemporaryFolder();
  base::endProcessNow(code);
}

}  // namespace

base::Future<std::optional<std::string>> resolveWindowProjectPath(std::vector<std::string> arguments,
                                                                  const StudioEditorLink& editor) {
  std::optional<std::string> windowPath;
  if (std::optional<std::string> text = DesktopProjectWindowManager::currentWindowArguments()) {
    windowPath = DesktopProjectWindowManager::projectPathFromArguments(*text);
  }
  if (!editor.pickProjectPath) return base::makeReadyFuture(std::optional<std::string>());
  return base::makeReadyFuture(editor.pickProjectPath(arguments, windowPath));
}

int studioMain(const std::vector<std::string>& arguments, const StudioEditorLink& editor) {
  // The system's fonts load while the plug-ins start, not when the first text is laid out.
  const quillon::SystemFontsPreload fonts;
  // Looked for before the options are parsed: "--preview" at any place wins, a bad "--frames"
  // beside it is not refused here, and the preview gets the arguments unchanged.
  for (const std::string& argument : arguments) {
    if (argument != "--preview") continue;
    if (editor.runPreview) return editor.runPreview(arguments);
    std::fprintf(stderr, "tovik_studio: this program has no guest preview\n");
    return 2;
  }
  const StudioOptions options = StudioOptions::parse(arguments);
  if (options.error) {
    std::fprintf(stderr, "tovik_studio: %s\n", options.error->c_str());
    return 64;
  }
  // Declared before the host, which keeps a reference to it, so that it is destroyed after the
  // host.
  base::EventLoop loop;
  render::ScaledWidgetsQuillonBinding::ensureInitialized(&loop);
  // Documents follow the user's first preferred locale.
  render::tovikRenderHost().ambient.platformLocale = [] {
    const std::vector<std::string> locales = quillon::AppLifecycle::preferredLocales();
    return locales.empty() ? std::string("en-US") : locales.front();
  };

  base::Future<std::optional<std::string>> resolved = resolveWindowProjectPath(arguments, editor);
  loop.runUntilIdle();
  // A path still unresolved when the loop goes idle counts as no project instead of holding up the
  // start.
  const std::optional<std::string> projectPath = resolved.isReady() ? resolved.get() : std::nullopt;
  if (editor.installWindowManager) {
    editor.installWindowManager(std::make_unique<DesktopProjectWindowManager>(projectPath));
  }

  auto root = quillon::makeView<CommonAppWidget>("desktop", editorMockDirectory(editor));
  std::unique_ptr<StudioHost> host;
  // A headless folder wins over a screenshot, which only the window host is told about.
  if (options.headlessDirectory) {
    host = std::make_unique<HeadlessStudioHost>(loop, *options.headlessDirectory, options.frames);
  } else {
    host = std::make_unique<WindowStudioHost>(loop, options.screenshot, editor.loadWindowPlugins, arguments);
  }
  const int code = common(root, *host, loop, editor);
  // The window has closed: the process ends within the shutdown bound whatever a worker still does.
  const auto quitDeadline = std::chrono::steady_clock::now() + kShutdownBound;
  disposeDetachedViews();
  if (editor.shutdown) editor.shutdown();
  // The time the two steps above took comes off the bound: of 2 s, 0.5 s spent leaves 1.5 s for
  // the workers, and 3 s spent leaves zero, not a negative wait.
  const auto left = std::max<std::chrono::steady_clock::duration>(quitDeadline - std::chrono::steady_clock::now(),
                                                                  std::chrono::steady_clock::duration::zero());
  // The exit code is the same on both ways out; only the plain return destroys the loop, the host
  // and the views.
  if (!loop.endWorkers(left)) endWithWorkLeft(code);
  return code;
}

}  // namespace tovik::app
