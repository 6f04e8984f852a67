#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/loop/event_loop.h"
#include "quillon/embedding/window_host.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "scroll/view/tovik_scroll_view.h"
#include "scroll/view/tovik_scroll_view_state.h"

namespace tovik::scroll {
namespace scroll_window_test {

TovikScrollViewState* findScrollState(quillon::Element& root) {
  TovikScrollViewState* found = nullptr;
  std::function<void(quillon::Element&)> walk = [&](quillon::Element& e) {
    if (!found) found = dynamic_cast<TovikScrollViewState*>(e.stateOrNull());
    e.visitChildren(walk);
  };
  walk(root);
  return found;
}

constexpr uint32_t kFocusedColour = 0xFFFF9800;

void pushKey(SDL_Keycode key, SDL_Scancode code, uint32_t windowId) {
  for (uint32_t type : {uint32_t(SDL_KEYDOWN), uint32_t(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
  }
}

// Runs a shell command on the test's display; true when it succeeded.
bool runOnDisplay(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool haveXdotool() { return runOnDisplay("command -v xdotool"); }

// The top of the focused item's colour band down the middle of the window, or -1.
int focusedBandTop(const quillon::Image& pixels) {
  for (int y = 0; y < pixels.height(); ++y)
    if (pixels.pixelAt(pixels.width() / 2, y).value == kFocusedColour) return y;
  return -1;
}

// Handles events and shows frames for `ms` of real time, recording the band top of each frame
// the window host showed.
std::vector<int> showFrames(quillon::WindowHost& host, int ms) {
  std::vector<int> tops;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    host.processEvents();
    if (host.pumpFrame()) tops.push_back(focusedBandTop(host.windowPixels()));
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
  }
  return tops;
}

// Frames until `done` holds or two seconds pass.
bool showFramesUntil(quillon::WindowHost& host, const std::function<bool()>& done) {
  for (int i = 0; i < 250 && !done(); ++i) showFrames(host, 8);
  return done();
}

}  // namespace scroll_window_test

// Real X input: the keys and the wheel go through the X server to the window, and the checks
// read the frames the window host showed.
TEST(TovikScrollWindow, ARealWindowAnimatesTheFocusOnArrowKeysAndScrollsOnTheWheel) {
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (!scroll_window_test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  // As in the studio: frames are stamped by the loop's clock and drawn when the host pumps them.
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding(&loop);
  binding.scheduler().onScheduleFrame = [] {};
  std::string error;
  auto host = quillon::WindowHost::open({"Scroll demo", {200, 300}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  auto view = std::make_shared<TovikScrollView>();
  view->itemCount = 30;
  view->autofocus = true;
  view->itemBuilder = std::make_shared<ScrollItemBuilder>([](quillon::BuildContext&, int index, bool focused) {
    const quillon::Color color(focused ? scroll_window_test::kFocusedColour
                                       : (index % 2 ? 0xFF90CAF9 : 0xFF1565C0));
    return quillon::makeView<quillon::SizedBox>(std::nullopt, 100.0, quillon::makeView<quillon::ColoredBox>(color));
  });
  // The pointer leaves the window (a new server puts it in the middle of the screen, where the
  // window is): a hover would move the focus.
  ASSERT_TRUE(scroll_window_test::runOnDisplay("xdotool search --sync --name '^Scroll demo$' mousemove 0 0"));
  scroll_window_test::showFrames(*host, 50);
  host->setRootView(view);
  scroll_window_test::showFrames(*host, 100);
  quillon::Element* root = host->binding().rootElement(host->viewId());
  ASSERT_NE(root, nullptr);
  TovikScrollViewState* state = scroll_window_test::findScrollState(*root);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(state->focusNode().hasPrimaryFocus());
  ASSERT_TRUE(scroll_window_test::runOnDisplay(
      "xdotool search --sync --name '^Scroll demo$' windowfocus --sync"));
  scroll_window_test::showFrames(*host, 100);
  EXPECT_EQ(scroll_window_test::focusedBandTop(host->windowPixels()), 0);

  // Item 1 is centred where it stands; item 2 scrolls the list by 100 px over the animation.
  ASSERT_TRUE(scroll_window_test::runOnDisplay("xdotool key Down"));
  ASSERT_TRUE(scroll_window_test::showFramesUntil(*host, [&] { return state->focusedIndex() == 1; }));
  scroll_window_test::showFrames(*host, 100);
  EXPECT_EQ(scroll_window_test::focusedBandTop(host->windowPixels()), 100);
  ASSERT_TRUE(scroll_window_test::runOnDisplay("xdotool key Down"));
  ASSERT_TRUE(scroll_window_test::showFramesUntil(*host, [&] { return state->focusedIndex() == 2; }));
  const std::vector<int> tops = scroll_window_test::showFrames(*host, 700);
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.back(), 100);
  EXPECT_DOUBLE_EQ(state->currentOffset(), 100);
  int between = 0;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    EXPECT_GE(tops[i], 100);
    EXPECT_LE(tops[i], 200);
    if (i > 0) {
      EXPECT_LE(tops[i], tops[i - 1]) << "the band moves one way only";
    }
    if (tops[i] > 100 && tops[i] < 200) ++between;
  }
  EXPECT_GE(between, 3) << "the scroll is animated across frames, not a jump";

  // A wheel notch under the pointer scrolls without animation and the focus follows the pointer.
  ASSERT_TRUE(scroll_window_test::runOnDisplay(
      "xdotool search --name '^Scroll demo$' mousemove --window %1 100 250 click 5"));
  ASSERT_TRUE(scroll_window_test::showFramesUntil(*host, [&] { return state->currentOffset() > 100; }));
  scroll_window_test::showFrames(*host, 50);
  const double offset = state->currentOffset();
  const int focused = state->focusedIndex();
  EXPECT_EQ(focused, int((250 + offset) / 100));
  EXPECT_EQ(scroll_window_test::focusedBandTop(host->windowPixels()), int(std::lround(focused * 100 - offset)));

  host.reset();
  SDL_Quit();
}

TEST(TovikScrollWindow, ARealWindowAnswersArrowKeysAndTheMouseWheel) {
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto host = quillon::WindowHost::open({"Scroll demo", {200, 300}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  auto view = std::make_shared<TovikScrollView>();
  view->itemCount = 30;
  view->autofocus = true;
  view->itemBuilder = std::make_shared<ScrollItemBuilder>([](quillon::BuildContext&, int index, bool focused) {
    const quillon::Color color(focused ? 0xFFFF9800 : (index % 2 ? 0xFF90CAF9 : 0xFF1565C0));
    return quillon::makeView<quillon::SizedBox>(std::nullopt, 100.0, quillon::makeView<quillon::ColoredBox>(color));
  });
  host->setRootView(view);
  for (int i = 0; i < 3; ++i) host->processEvents(), host->pumpFrame();
  quillon::Element* root = host->binding().rootElement(host->viewId());
  ASSERT_NE(root, nullptr);
  TovikScrollViewState* state = scroll_window_test::findScrollState(*root);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(state->focusNode().hasPrimaryFocus());

  const int before = state->focusedIndex();
  scroll_window_test::pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, host->windowId());
  host->processEvents();
  EXPECT_GT(state->focusedIndex(), before);
  host->pumpFrame();
  const double offset = state->currentOffset();

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = host->windowId();
  wheel.wheel.y = -3;
  SDL_PushEvent(&wheel);
  host->processEvents();
  EXPECT_NEAR(state->currentOffset(), offset + 120, 1e-6);
  host->pumpFrame();

  host.reset();
  SDL_Quit();
}

}  // namespace tovik::scroll
