#include "quillon/embedding/window_host.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quillon/tests/xvfb_server.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"

using namespace quillon;

namespace {

class ClickDemo : public StatefulView {
 public:
  explicit ClickDemo(std::vector<PointerDeviceKind>* kinds) : kinds(kinds) {}
  std::vector<PointerDeviceKind>* kinds;  // of each release, borrowed
  std::unique_ptr<State> createState() const override;
};

class ClickDemoState : public StateOf<ClickDemo> {
 public:
  int clicks = 0;
  ViewRef build(BuildContext&) override {
    auto listener = std::make_shared<Listener>(makeView<ColoredBox>(clicks ? Color(0xFF00C853) : Color(0xFFD50000)));
    listener->onPointerUp = [this](const PointerEvent& e) {
      view().kinds->push_back(e.kind);
      setState([this] { ++clicks; });
    };
    return makeView<Padding>(EdgeInsets::all(20), listener);
  }
};

std::unique_ptr<State> ClickDemo::createState() const { return std::make_unique<ClickDemoState>(); }

}  // namespace

TEST(WindowHost, DemoWindowOpensPaintsAndAnswersAClickUnderXvfb) {
  quillon::testing::XvfbServer server;
  if (server.display().empty()) GTEST_SKIP() << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto host = WindowHost::open({"Quillon demo", {200, 120}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  std::vector<PointerDeviceKind> kinds;
  host->setRootView(makeView<ClickDemo>(&kinds));
  host->processEvents();
  EXPECT_TRUE(host->pumpFrame());
  Image shown = host->windowPixels();
  ASSERT_EQ(shown.width(), 200);
  EXPECT_EQ(shown.pixelAt(100, 60), Color(0xFFD50000));
  EXPECT_EQ(shown.pixelAt(5, 5), Color(0xFF000000));

  // A synthetic click inside the listener, then a touch that SDL reported as a click.
  for (uint32_t which : {0u, uint32_t(SDL_TOUCH_MOUSEID)}) {
    for (uint32_t type : {uint32_t(SDL_MOUSEBUTTONDOWN), uint32_t(SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = host->windowId();
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = 100;
      e.button.y = 60;
      SDL_PushEvent(&e);
    }
  }
  EXPECT_TRUE(host->processEvents());
  EXPECT_TRUE(host->pumpFrame());
  EXPECT_EQ(host->windowPixels().pixelAt(100, 60), Color(0xFF00C853));
  EXPECT_EQ(kinds, (std::vector<PointerDeviceKind>{PointerDeviceKind::mouse, PointerDeviceKind::touch}));

  host->setClipboardText("copied");
  EXPECT_EQ(host->clipboardText().value_or(""), "copied");
  host->setCursor(MouseCursor::click);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(host->processEvents());
  host.reset();
  SDL_Quit();
}
