/*
 * Runs WindowHost against a real X display provided by Xvfb and compares what the window shows
 * with what was drawn. A test starts a server, points SDL at it, opens a window and sets a small
 * demo view, then alternates event processing with frame pumping. The demo states write into
 * variables borrowed from the test, either results or a pointer to themselves, so those variables
 * have to outlive the host. Input is pushed into SDL's queue as synthetic events. Each test tears
 * down in a fixed order: host, SDL, then the server as it goes out of scope.
 */
#include "quillon/embedding/window_host.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"

using namespace quillon;

namespace {

// Red until released upon, then green, with the device kind of each release appended to the test's
// vector.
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
      // The kind is recorded at once, while the colour changes with the next frame, because
      // setState only schedules the rebuild.
      view().kinds->push_back(e.kind);
      setState([this] { ++clicks; });
    };
    // The 20 pixel margin stays unpainted and gives the test a spot that shows the window's
    // background.
    return makeView<Padding>(EdgeInsets::all(20), listener);
  }
};

std::unique_ptr<State> ClickDemo::createState() const { return std::make_unique<ClickDemoState>(); }

// Three bands whose colours follow a step the test sets: the first step changes a small band, the
// next two large ones.
class BandsDemoState;
// The state is created by the framework, so the test cannot hold it from the start. It passes the
// address of its own pointer, which the state fills in.
class BandsDemo : public StatefulView {
 public:
  explicit BandsDemo(BandsDemoState** state) : state(state) {}
  BandsDemoState** state;  // where the state makes itself known, borrowed
  std::unique_ptr<State> createState() const override;
};

class BandsDemoState : public StateOf<BandsDemo> {
 public:
  int step = 0;
  // Runs when the view is first built, so the test's pointer is null until the first frame has
  // been pumped.
  void initState() override { *view().state = this; }
  ViewRef build(BuildContext&) override {
    const auto band = [](double height, uint32_t color) {
      return makeView<SizedBox>(90.0, height, makeView<ColoredBox>(Color(color)));
    };
    // The comparisons use >=, so earlier changes persist: at step 2 the first two bands have their
    // new colours. The heights add up to 120, which leaves 20 rows of the 140 pixel window
    // uncovered.
    return makeView<Column>(ViewList{band(10, step >= 1 ? 0xFF2962FF : 0xFFD50000),
                                     band(60, step >= 2 ? 0xFF00C853 : 0xFFFFAB00),
                                     band(50, step >= 3 ? 0xFF6200EA : 0xFF00B8D4)});
  }
};

std::unique_ptr<State> BandsDemo::createState() const { return std::make_unique<BandsDemoState>(); }

// A box whose state, when its element is unmounted, reads what the window shows at (5, 5).
class ShownAtDispose : public StatefulView {
 public:
  ShownAtDispose(const WindowHost* host, std::optional<Color>* seen) : host(host), seen(seen) {}
  const WindowHost* host;        // borrowed
  std::optional<Color>* seen;    // what the window showed, borrowed
  std::unique_ptr<State> createState() const override;
};

class ShownAtDisposeState : public StateOf<ShownAtDispose> {
 public:
  // Reads the window itself and not the last frame, so the result tells whether the new frame had
  // reached the screen before this state was disposed.
  void dispose() override { *view().seen = view().host->windowPixels().pixelAt(5, 5); }
  ViewRef build(BuildContext&) override { return makeView<ColoredBox>(Color(0xFFD50000)); }
};

std::unique_ptr<State> ShownAtDispose::createState() const { return std::make_unique<ShownAtDisposeState>(); }

// The box above until the test takes it out, then a green one.
class SwapDemoState;
// Passes host and seen through to ShownAtDispose and publishes its own state, so the test can
// trigger the swap.
class SwapDemo : public StatefulView {
 public:
  SwapDemo(const WindowHost* host, std::optional<Color>* seen, SwapDemoState** state)
      : host(host), seen(seen), state(state) {}
  const WindowHost* host;
  std::optional<Color>* seen;
  SwapDemoState** state;
  std::unique_ptr<State> createState() const override;
};

class SwapDemoState : public StateOf<SwapDemo> {
 public:
  bool swapped = false;
  void initState() override { *view().state = this; }
  ViewRef build(BuildContext&) override {
    // A view of another kind takes the place of ShownAtDispose, which unmounts the old element and
    // so triggers its dispose.
    if (swapped) return makeView<ColoredBox>(Color(0xFF00C853));
    return makeView<ShownAtDispose>(view().host, view().seen);
  }
};

std::unique_ptr<State> SwapDemo::createState() const { return std::make_unique<SwapDemoState>(); }

// The frame as the window shows it: composed over black, every pixel opaque.
Image shownFrame(const Image& frame) {
  // Setting the alpha bits is enough here, as the bands are opaque and the rest is empty: an
  // uncovered 0x00000000 becomes 0xFF000000, the black the window shows.
  Image out = Image::create(frame.width(), frame.height());
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      out.pixels()[y * out.width() + x] = frame.pixels()[y * frame.width() + x] | 0xFF000000u;
  return out;
}

// A box that has the keys until Control+K opens a second one, which takes them once its first
// frame is drawn, as a panel a shortcut opens does; each records the letters it was given.
class ShortcutDemo : public StatefulView {
 public:
  ShortcutDemo(std::string* first, std::string* opened) : first(first), opened(opened) {}
  std::string* first;   // borrowed
  std::string* opened;  // borrowed
  std::unique_ptr<State> createState() const override;
};

class ShortcutDemoState : public StateOf<ShortcutDemo> {
 public:
  void initState() override {
    // Focus is requested after the first frame, because the node is attached to the tree by the
    // Focus view that this frame builds.
    WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([this](FrameDuration) {
      firstNode_->requestFocus();
    });
  }
  ViewRef build(BuildContext&) override {
    auto first = std::make_shared<Focus>(makeView<SizedBox>(20.0, 20.0));
    first->focusNode = firstNode_.get();
    first->onKeyEvent = [this](FocusNode&, const KeyEvent& event) {
      // A press sends a down and an up event; ignoring the up keeps one press from being counted
      // twice.
      if (event.kind != KeyEventKind::down) return KeyEventResult::ignored;
      if (event.logicalKey == keys::letter('k')) {
        setState([this] { open_ = true; });
        // Registered before the frame that setState asks for, so it runs at the end of that frame,
        // when the second box exists and can take the focus.
        WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([this](FrameDuration) {
          openedNode_->requestFocus();
        });
      } else {
        *view().first += event.logicalKey == keys::letter('a') ? "a" : "?";
      }
      return KeyEventResult::handled;
    };
    ViewList boxes{first};
    if (open_) {
      auto opened = std::make_shared<Focus>(makeView<SizedBox>(20.0, 20.0));
      opened->focusNode = openedNode_.get();
      opened->onKeyEvent = [this](FocusNode&, const KeyEvent& event) {
        if (event.kind == KeyEventKind::down) *view().opened += event.logicalKey == keys::letter('a') ? "a" : "?";
        return KeyEventResult::handled;
      };
      boxes.push_back(opened);
    }
    return makeView<Column>(boxes);
  }

 private:
  bool open_ = false;
  // The state owns both nodes and the Focus views get raw pointers, so the nodes stay the same
  // across rebuilds. The second one exists before its box is opened.
  std::shared_ptr<FocusNode> firstNode_ = std::make_shared<FocusNode>();
  std::shared_ptr<FocusNode> openedNode_ = std::make_shared<FocusNode>();
};

std::unique_ptr<State> ShortcutDemo::createState() const { return std::make_unique<ShortcutDemoState>(); }

// A key press as the display sends it.
void pushKey(const WindowHost& host, SDL_Keycode key, Uint16 modifiers) {
  // Down first, then up, with the same key and modifiers. The events are only queued here;
  // processEvents delivers them.
  for (uint32_t type : {uint32_t(SDL_KEYDOWN), uint32_t(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = host.windowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
  }
}

}  // namespace

TEST(WindowHost, DemoWindowOpensPaintsAndAnswersAClickUnderXvfb) {
  // Declared before the host, so the display outlives the window even when an assertion leaves the
  // test early.
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  // Both variables have to be set before the window is opened, since SDL reads them when its video
  // system starts.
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
  // A point in the padding, where nothing is painted, shows as opaque black.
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
  // One entry per release, in the order the events were pushed.
  EXPECT_EQ(kinds, (std::vector<PointerDeviceKind>{PointerDeviceKind::mouse, PointerDeviceKind::touch}));

  host->setClipboardText("copied");
  EXPECT_EQ(host->clipboardText().value_or(""), "copied");
  host->setCursor(MouseCursor::click);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A quit event makes processEvents return false, which is how a caller's loop learns to stop.
  EXPECT_FALSE(host->processEvents());
  // The window has to be destroyed while SDL is still running. SDL_Quit then drops the connection,
  // so the next test can start SDL on a new display.
  host.reset();
  SDL_Quit();
}

TEST(WindowHost, EachFrameSendsWhatChangedAndTheWindowShowsTheWholeFrame) {
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto host = WindowHost::open({"Quillon bands", {90, 140}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  BandsDemoState* state = nullptr;
  host->setRootView(makeView<BandsDemo>(&state));
  host->processEvents();
  ASSERT_TRUE(host->pumpFrame());
  ASSERT_TRUE(state);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    // The state pointer was filled in during the first frame, which is why that frame is pumped
    // and checked before this loop.
    state->setState([&] { state->step = step; });
    ASSERT_TRUE(host->pumpFrame());
    const Image shown = host->windowPixels();
    // The frame can have transparent pixels while the window has none, so it is made opaque before
    // comparing.
    const Image frame = shownFrame(host->binding().lastFrame(host->viewId()));
    ASSERT_EQ(shown.width(), frame.width());
    ASSERT_EQ(shown.height(), frame.height());
    // Compares the whole window and not just the changed band, so a partial update that spoiled or
    // missed another area would be caught.
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x)
        ASSERT_EQ(shown.pixelAt(x, y), frame.pixelAt(x, y)) << "at " << x << "," << y;
  }
  // This band last changed at step 1. Its colour is still there after two frames that changed
  // other bands.
  EXPECT_EQ(host->windowPixels().pixelAt(45, 5), Color(0xFF2962FF));
  // Row 130 is below the bands, which end at 120, so the background shows.
  EXPECT_EQ(host->windowPixels().pixelAt(45, 130), Color(0xFF000000));
  host.reset();
  SDL_Quit();
}

TEST(WindowHost, AFrameIsShownBeforeWhatItTookOutIsUnmountedAndItsPostFrameCallbacksRun) {
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto host = WindowHost::open({"Quillon swap", {40, 40}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  std::optional<Color> atDispose, atPostFrame;
  SwapDemoState* state = nullptr;
  host->setRootView(makeView<SwapDemo>(host.get(), &atDispose, &state));
  host->processEvents();
  ASSERT_TRUE(host->pumpFrame());
  ASSERT_TRUE(state);
  EXPECT_EQ(host->windowPixels().pixelAt(5, 5), Color(0xFFD50000));
  state->setState([&] { state->swapped = true; });
  // Registered before the pump, so it belongs to the same frame as the swap.
  host->binding().scheduler().addPostFrameCallback(
      [&](FrameDuration) { atPostFrame = host->windowPixels().pixelAt(5, 5); });
  ASSERT_TRUE(host->pumpFrame());
  // Both readings must already be green. Red would mean that the old box was unmounted, or the
  // callback run, before the new frame was put on screen.
  EXPECT_EQ(atDispose, Color(0xFF00C853));
  EXPECT_EQ(atPostFrame, Color(0xFF00C853));
  host.reset();
  SDL_Quit();
}

// Letters typed right after a shortcut, before the frame that shows what it opened, go to what it
// opened, not to what had the keys before.
TEST(WindowHost, KeysTypedAheadAfterAShortcutGoWhereItsFrameGivesTheFocus) {
  quillon::testing::XvfbServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb could not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto host = WindowHost::open({"Quillon shortcut", {60, 60}, 1, false}, &error);
  ASSERT_TRUE(host) << error;
  std::string first, opened;
  host->setRootView(makeView<ShortcutDemo>(&first, &opened));
  host->processEvents();
  ASSERT_TRUE(host->pumpFrame());
  // Four presses are queued together: a letter for the first box, the shortcut, then two letters
  // meant for the box it opens.
  pushKey(*host, SDLK_a, KMOD_NONE);
  pushKey(*host, SDLK_k, KMOD_LCTRL);
  pushKey(*host, SDLK_a, KMOD_NONE);
  pushKey(*host, SDLK_a, KMOD_NONE);
  // Until the frame, the letters behind the shortcut wait and are not reported waiting.
  host->processEvents();
  // The first letter and the shortcut are handled in this call. The first box still has the focus,
  // so delivering the rest now would give "aaa" here.
  EXPECT_EQ(first, "a");
  EXPECT_EQ(opened, "");
  EXPECT_FALSE(host->hasPendingEvents());
  ASSERT_TRUE(host->pumpFrame());
  // The frame has drawn the second box and its post-frame callback has moved the focus, so the
  // held letters are reported as pending again.
  EXPECT_TRUE(host->hasPendingEvents());
  host->processEvents();
  EXPECT_EQ(first, "a");
  // Both held letters arrive, in the second box, and the first one's record is unchanged.
  EXPECT_EQ(opened, "aa");
  host.reset();
  SDL_Quit();
}
