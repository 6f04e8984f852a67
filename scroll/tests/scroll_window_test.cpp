#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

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

}  // namespace scroll_window_test

TEST(TovikScrollWindow, ARealWindowAnswersArrowKeysAndTheMouseWheel) {
  quillon::testing::XvfbServer server;
  if (server.display().empty()) GTEST_SKIP() << "Xvfb could not start";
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
