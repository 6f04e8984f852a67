#include "app/entry/window_loop_wait.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>

#include "base/loop/event_loop.h"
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
    // Past the short polling that follows the opening's events. Once that polling ends an idle
    // window sleeps until something has work for it, so the settling ends by a timer of its own.
    bool settled = false;
    base::Timer settle(600ms, [&] {
      settled = true;
      wait->wake();
    });
    while (!settled) turn();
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

TEST(WindowLoopWait, TheTerminateSignalClosesASleepingWindow) {
  IdleWindow window;
  ASSERT_TRUE(window.open()) << "the test's own Xvfb or its window did not start";
  base::Timer terminate(100ms, [] { ::kill(::getpid(), SIGTERM); });
  window.guardFor(10s);
  bool open = true;
  while (open && !window.guardFired) open = window.turn();
  EXPECT_FALSE(window.guardFired);
  EXPECT_FALSE(open) << "the window stayed open after SIGTERM";
}

TEST(WindowLoopWait, AFrameAskedForAfterAKeyIsDueAtOnceWhereOthersWaitTheirInterval) {
  IdleWindow window;
  ASSERT_TRUE(window.open()) << "the test's own Xvfb or its window did not start";
  // An interval no run reaches: a frame due before it is due for the key alone.
  window.wait = std::make_unique<tovik::app::WindowLoopWait>(
      window.loop, *window.host, tovik::app::WindowLoopWait::Options{std::chrono::seconds(60)});
  quillon::Scheduler& scheduler = window.host->binding().scheduler();
  scheduler.scheduleFrame();
  ASSERT_TRUE(window.wait->frameDue()) << "the first frame waits for nothing";
  ASSERT_TRUE(window.host->pumpFrame());
  window.wait->frameShown();

  scheduler.scheduleFrame();
  EXPECT_FALSE(window.wait->frameDue()) << "a frame right after another waits for the interval";
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window.host->windowId();
  key.key.keysym.sym = SDLK_x;
  key.key.keysym.scancode = SDL_SCANCODE_X;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_TRUE(window.host->processEvents());
  EXPECT_TRUE(window.wait->frameDue()) << "the frame that shows a key waited for the interval";
  ASSERT_TRUE(window.host->pumpFrame());
  window.wait->frameShown();

  scheduler.scheduleFrame();
  EXPECT_FALSE(window.wait->frameDue()) << "the key's frame is drawn: the next waits again";
}
