#include "app/entry/window_loop_wait.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>

#include "base/loop/event_loop.h"
#include "base/loop/loop_wake_count.h"
#include "base/loop/timer.h"
#include "quillon/embedding/window_host.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/views/paint_views.h"

namespace {

using namespace std::chrono_literals;

// A window of its own display, settled: its first frame shown and the events of its opening
// handled, so that the waits below start from an idle window.
struct IdleWindow {
  quillon::testing::XvfbServer server;
  base::EventLoop loop;
  std::unique_ptr<quillon::WindowHost> host;
  std::unique_ptr<tovik::app::WindowLoopWait> wait;
  // Ends a wait that nothing else ends, so that a fault shows as a failure and not as a hang.
  bool guardFired = false;
  base::Timer guard;

  bool open() {
    if (server.display().empty()) return false;
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    host = quillon::WindowHost::open({"Loop wait", {160, 100}, 1, false});
    if (!host) return false;
    wait = std::make_unique<tovik::app::WindowLoopWait>(loop, *host, tovik::app::WindowLoopWait::Options{});
    host->binding().scheduler().onScheduleFrame = [this] { wait->frameScheduled(); };
    host->setRootView(quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF204060)));
    // Past the short polling that follows the opening's events.
    const auto settled = loop.now() + 600ms;
    while (loop.now() < settled) turn();
    return true;
  }
  ~IdleWindow() {
    if (!host) return;
    host->binding().scheduler().onScheduleFrame = [] {};
    host->setRootView(nullptr);
    wait.reset();
    host.reset();
    SDL_Quit();
  }
  // One turn of the window's loop as the studio runs it, which ends after a frame it drew
  // rather than waiting on after it.
  bool turn() {
    if (!host->processEvents()) return false;
    if (wait->frameDue() && host->pumpFrame()) {
      wait->frameShown();
      return true;
    }
    wait->waitForWork();
    return true;
  }
  void guardFor(base::Duration limit) {
    guard = base::Timer(limit, [this] {
      guardFired = true;
      wait->wake();
    });
  }
};

}  // namespace

TEST(WindowLoopWait, AnIdleWindowSleepsUntilTheFrameItWasAskedForThenDrawsIt) {
  IdleWindow window;
  if (!window.open()) GTEST_SKIP() << "no window under Xvfb";
  const int framesBefore = window.host->binding().scheduler().frameCount();
  base::Timer ask(300ms, [&] { window.host->binding().scheduler().scheduleFrame(); });
  window.guardFor(10s);
  const std::uint64_t wakesBefore = base::loopWakeCount();
  int turns = 0;
  while (window.host->binding().scheduler().frameCount() == framesBefore && !window.guardFired) {
    ASSERT_TRUE(window.turn());
    ++turns;
  }
  EXPECT_FALSE(window.guardFired);
  // A loop that polled at the frame rate would have turned about twenty times by then.
  EXPECT_LE(turns, 3);
  EXPECT_LE(base::loopWakeCount() - wakesBefore, 4u);
}

TEST(WindowLoopWait, AnEventFromTheDisplayEndsTheWait) {
  IdleWindow window;
  if (!window.open()) GTEST_SKIP() << "no window under Xvfb";
  SDL_Window* native = SDL_GetWindowFromID(window.host->windowId());
  ASSERT_NE(native, nullptr);
  // The pointer moved into the window by the display server: its motion comes as display traffic.
  base::Timer move(100ms, [native] { SDL_WarpMouseInWindow(native, 40, 30); });
  window.guardFor(10s);
  const std::uint64_t eventsBefore = window.host->eventsHandled();
  while (window.host->eventsHandled() == eventsBefore && !window.guardFired) ASSERT_TRUE(window.turn());
  EXPECT_FALSE(window.guardFired) << "the wait did not end for the display's event";
}

TEST(WindowLoopWait, TheTerminateSignalClosesASleepingWindow) {
  IdleWindow window;
  if (!window.open()) GTEST_SKIP() << "no window under Xvfb";
  base::Timer terminate(100ms, [] { ::kill(::getpid(), SIGTERM); });
  window.guardFor(10s);
  bool open = true;
  while (open && !window.guardFired) open = window.turn();
  EXPECT_FALSE(window.guardFired);
  EXPECT_FALSE(open) << "the window stayed open after SIGTERM";
}
