#include "app/entry/window_studio_host.h"
#include "app/entry/frame_interval.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>

#include "app/entry/detached_views.h"
#include "app/entry/display_lost.h"
#include "app/entry/display_retry.h"
#include "app/entry/start_display.h"
#include "app/entry/x_server_answer.h"
#include "app/window/studio_platform.h"
#include "app/entry/window_loop_wait.h"
#include "app/host/tovik_app_host.h"
#include "app/root/common_app_widget.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "quillon/embedding/window_host.h"

namespace tovik::app {
namespace {

// The entry view, images and fonts the first frame asked for get this long to arrive before the
// picture is taken; on a busy machine the view itself can take longer than a few hundred ms.
constexpr auto kScreenshotSettle = std::chrono::milliseconds(1500);
// A busy X server refuses a new client now and then (its clients' limit reached a moment, its
// queue full): the window is asked for again for a few seconds before the start gives up.
std::unique_ptr<quillon::WindowHost> openWindowOn(const StartDisplay& display, const quillon::WindowHost::Options& options,
                                                  std::string& error) {
  std::unique_ptr<quillon::WindowHost> window;
  DisplayTries tries;
  tries.open = [&](std::string& failure) {
    window = quillon::WindowHost::open(options, &failure);
    return window != nullptr;
  };
  tries.xDisplay = !display.x11.empty();
  if (isLocalXDisplay(display.x11)) tries.refusal = [&display] { return xServerRefusal(display.x11); };
  openRetryingTheDisplay(tries, error);
  return window;
}

bool saveScreenshot(quillon::WindowHost& host, const std::string& file) {
  try {
    const std::vector<std::uint8_t> png = host.windowPixels().encodePng();
    base::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    std::printf("Screenshot of the studio window: %s\n", file.c_str());
    return true;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tovik_studio: cannot write %s: %s\n", file.c_str(), failure.what());
    return false;
  }
}

}  // namespace

int WindowStudioHost::runApp(quillon::ViewRef root) {
  std::string error;
  const StartDisplay display = startDisplay();
  askVideoLayerForStartDisplay(display);
  endTheProcessWhenTheDisplayIsLost();
  std::unique_ptr<quillon::WindowHost> window = openWindowOn(display, {"TOVIK", {kWidth, kHeight}, 1, true}, error);
  if (!window) {
    std::fprintf(stderr, "tovik_studio: no window could be opened on the display %s: %s\n",
                 display.describe().c_str(), error.c_str());
    return 1;
  }
  // A video layer that opened its window somewhere no user sees would run without a word.
  if (!window->displayName()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::fprintf(stderr,
                 "tovik_studio: no window could be opened on the display %s: the video layer's \"%s\" "
                 "driver shows no window there\n",
                 display.describe().c_str(), driver ? driver : "?");
    window.reset();
    SDL_Quit();
    return 1;
  }
  // The window watches its connection now: losing it ends the studio as a close does, saving what
  // the user typed, with status 1.
  sayWhenTheDisplayIsLost();
  quillon::WindowHost* host = window.get();
  // Without the plug-ins nothing else in the program answers Control+C.
  WindowLoopWait wait(loop_, *host, {kFrameInterval, !loadPlugins_});
  // Frames are drawn by the loop below when one was asked for, never by the event loop on its own.
  host->binding().scheduler().onScheduleFrame = [&wait] { wait.frameScheduled(); };
  std::shared_ptr<void> plugins;
  if (loadPlugins_) {
    StudioWindowAccess access;
    access.setTitle = [host](const std::string& title) { host->setTitle(title); };
    access.maximize = [host] { host->maximize(); };
    access.close = [host, &wait] {
      host->requestClose();
      wait.wake();
    };
    access.arguments = arguments_;
    access.windowId = host->windowId();
    plugins = loadPlugins_(access);
  }
  // Without the window plug-in the program answers the window channel itself.
  if (!plugins) {
    StudioPlatform::installWindowChannel([host] { host->maximize(); },
                                         [host](const std::string& title) { host->setTitle(title); });
  }
  host->setRootView(std::move(root));

  // Frames are drawn between turns of the loop, never inside one of its callbacks: a frame runs
  // the loop's ready work itself. Between them the loop sleeps until the window has work.
  std::optional<base::TimePoint> shownAt;
  base::Timer screenshotDue;
  tovikAppHost().onInterfaceShown = [this, &shownAt, &screenshotDue, &wait] {
    shownAt = loop_.now();
    if (screenshot_) screenshotDue = base::Timer(kScreenshotSettle, [&wait] { wait.wake(); });
  };
  int exitCode = 0;
  while (host->processEvents()) {
    if (wait.frameDue() && host->pumpFrame()) wait.frameShown();
    if (screenshot_ && shownAt && loop_.now() - *shownAt >= kScreenshotSettle) {
      exitCode = saveScreenshot(*host, *screenshot_) ? 0 : 1;
      break;
    }
    wait.waitForWork();
  }
  const bool lost = host->connectionLost();
  if (lost) exitCode = 1;
  tovikAppHost().onInterfaceShown = nullptr;
  host->binding().scheduler().onScheduleFrame = [] {};
  host->setRootView(nullptr);
  // The views draw through the window's plug-ins (a web view registers its frames with their
  // textures): they go first.
  disposeDetachedViews();
  plugins.reset();
  window.reset();
  // The video layer's end destroys its windows, which waits on the display; a lost one never answers.
  if (!lost) SDL_Quit();
  return exitCode;
}

}  // namespace tovik::app
