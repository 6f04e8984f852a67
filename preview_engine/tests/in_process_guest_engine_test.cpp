// The guest inside the studio process: the real guest host library serves "createEngine" with
// an in-process engine when TOVIK_PREVIEW_PROCESS is "0" (its own CTest entry sets it; the
// plain run skips). The guest renders, answers its commands and takes clicks as a guest
// process does, and the studio's renderer keeps its own slots throughout.
#include "preview_engine/client/in_process_guest_engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/loop/event_loop.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/popup_guest_engines.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/view/embedded_quillon_host_view.h"
#include "preview_engine/embedded_quillon/view/windows_virtual_key.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "preview_engine/tests/sdl_left_click.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/embedding/window_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/painting/image.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/tests/xvfb_server.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::preview_engine {
namespace in_process_guest_engine_test {

using namespace std::chrono_literals;

// One call of the guest's placement callback: the rectangle asked for and whether the guest is to
// be visible there.
struct Placement {
  int32_t x, y, width, height;
  bool shown;
};

class InProcessGuestEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* mode = std::getenv("TOVIK_PREVIEW_PROCESS");
    // A skip ends SetUp here but TearDown still runs, so TearDown has to cope with a fixture in
    // which nothing was made.
    if (!mode || std::string(mode) != "0") GTEST_SKIP() << "runs with TOVIK_PREVIEW_PROCESS=0";
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    EmbeddedQuillonChannel::install(toolkit);
    NativePluginHost::Setup setup{plugin, &textures, &loop, {}, true, {}};
    // The callbacks take the place of a real popup. Each frame replaces lastFrame and each
    // placement is added to a list, so tests can look at pixels and positions without a window
    // server.
    InProcessGuestEngineFactory factory = inProcessGuestEngineFactory([this] {
      return InProcessGuestEngine::Options{
          &loop, [this](const quillon::Image& frame) { lastFrame = frame; },
          [this](int32_t x, int32_t y, int32_t w, int32_t h, bool shown) { placements.push_back({x, y, w, h, shown}); }};
    });
    // The real factory is wrapped for two reasons: a test can make it fail as if no window could
    // be had, and the fixture can keep a pointer to the engine it makes. The flag is read on each
    // call, so a test may set it after SetUp.
    setup.createGuestEngine = [this, factory](uint32_t width, uint32_t height,
                                              const std::vector<std::string>& args) {
      if (refuseWindow) throw GuestWindowUnavailable("refused");
      std::unique_ptr<InProcessGuestEngineHost> made = factory(width, height, args);
      // Ownership leaves with the returned pointer, so `guest` only observes. It must not be used
      // once the engine has been disposed or shut down.
      guest = dynamic_cast<InProcessGuestEngine*>(made.get());
      return made;
    };
    plugins = std::make_unique<NativePluginHost>(std::move(setup));
    std::string error;
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error)) << error;
    folder = std::filesystem::temp_directory_path() / ("tovik-in-process-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Taken down from the listener inwards: the subscription, whose callback writes to this
    // fixture, then the bridge it listened to, then the engines. The loop runs once more to finish
    // what the shutdown queued before the plugin host goes.
    subscription.reset();
    if (bridge) bridge->dispose();
    bridge.reset();
    if (plugins) {
      (void)EmbeddedQuillonEngine::shutdownAll();
      loop.runUntilIdle();
    }
    plugins.reset();
    // The path is still empty when SetUp was skipped or failed before choosing a folder.
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // No window is drawn here, so a pass is just 5 ms of the loop. The guest lives in this
      // process and shares this loop, so it makes progress only while the loop is being run.
      base::EventLoop* running = &loop;
      loop.startTimer(5ms, [running] { running->stop(); });
      loop.run();
    }
    return true;
  }
  template <class T>
  std::optional<T> await(base::Future<T> future) {
    // An empty result means the time ran out. A future that failed is ready too, and get() then
    // throws its error to the caller, which the refused window test relies on.
    if (!pumpUntil([&] { return future.isReady(); })) return std::nullopt;
    return future.get();
  }
  bool await(base::Future<void> future) {
    if (!pumpUntil([&] { return future.isReady(); })) return false;
    future.get();
    return true;
  }
  bool sawEvent(BridgeEventType type) const {
    // This looks through everything received since the start. A test that needs a new event has to
    // remember the count and search from there.
    for (const BridgeEvent& event : events)
      if (event.type == type) return true;
    return false;
  }
  quillon::Color shownAt(int x, int y) const { return lastFrame.pixelAt(x, y); }

  // As the studio's host view does: listens as soon as the engine is there.
  base::Future<void> attach(EngineConfig config) {
    // The bridge is made and listened to straight after the engine arrives, with no further wait
    // in between. A pause here would give the guest time to send "ready" before anyone listens.
    engine = co_await EmbeddedQuillonEngine::create(std::move(config));
    bridge = std::make_unique<EmbeddedQuillonBridge>(engine);
    subscription = bridge->events().listen([this](const BridgeEvent& event) { events.push_back(event); });
  }

  // Starts the guest on `text`, listens to it and lays it over (12, 6) at 400 × 300.
  void startGuest(const std::string& text) {
    const std::string entry = (folder / "main.tovik").string();
    std::ofstream(entry) << text;
    ASSERT_TRUE(await(attach(EngineConfig{{"--preview", entry}})));
    ASSERT_TRUE(pumpUntil([&] { return sawEvent(BridgeEventType::ready); }));
    // The size sets what the guest lays out and the rectangle says where it is shown. They agree
    // at 400 by 300 with a ratio of 1.0, so positions in a document, in a frame and in a pointer
    // event are the same numbers.
    ASSERT_TRUE(await(engine->resize({400, 300}, 1.0, GuestWindowRect{12, 6, 400, 300})));
  }

  // The loop and the textures are declared before the plugin host, which holds their addresses,
  // and so are destroyed after it.
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<NativePluginHost> plugins;
  std::filesystem::path folder;
  std::shared_ptr<EmbeddedQuillonEngine> engine;
  std::unique_ptr<EmbeddedQuillonBridge> bridge;
  std::optional<base::StreamSubscription> subscription;
  std::vector<BridgeEvent> events;
  quillon::Image lastFrame;
  std::vector<Placement> placements;
  InProcessGuestEngine* guest = nullptr;
  bool refuseWindow = false;
};

// Keeps each state it is told, in order, so a test can compare the whole sequence and notice extra
// or missing calls.
struct LifecycleRecorder : quillon::AppLifecycleObserver {
  std::vector<quillon::AppLifecycleState> seen;
  void didChangeAppLifecycleState(quillon::AppLifecycleState state) override { seen.push_back(state); }
};

TEST_F(InProcessGuestEngineTest, TheGuestRendersAnswersAndTakesClicksInsideTheStudio) {
  startGuest(
      "Align alignment: topLeft @w: 100\n"
      "  GestureDetector onTap: (){ w = 300 }\n"
      "    Container width: $w height: 200 color: \"#FFFF0000\"\n");
  // An in-process guest is shown as a native child, so it has no texture for the studio to paint.
  EXPECT_TRUE(engine->nativeChild);
  EXPECT_FALSE(engine->textureId);

  // A guest may draw before the resize reaches it, so the frame must be 400 wide as well as red at
  // (50, 50). The box is 100 wide at first, which leaves x = 200 outside it until the tap sets w
  // to 300.
  ASSERT_TRUE(pumpUntil([&] { return !lastFrame.isNull() && lastFrame.width() == 400 && shownAt(50, 50) == quillon::Color(0xFFFF0000); }));
  EXPECT_NE(shownAt(200, 50), quillon::Color(0xFFFF0000));
  // Shown over the preview rectangle once it has drawn and has a rectangle.
  ASSERT_TRUE(pumpUntil([&] { return !placements.empty() && placements.back().shown; }));
  EXPECT_EQ(placements.back().x, 12);
  EXPECT_EQ(placements.back().y, 6);
  EXPECT_EQ(placements.back().width, 400);
  EXPECT_EQ(placements.back().height, 300);

  const auto tree = await(bridge->inspectTree());
  // There are two layers of optional: the outer one is empty when the wait ran out, the inner one
  // when the bridge had no tree to give.
  ASSERT_TRUE(tree && *tree);
  const quillon::EncodableValue reply(**tree);
  const quillon::EncodableValue* nodes = reply.find("tree");
  ASSERT_TRUE(nodes && nodes->get<quillon::EncodableList>());
  ASSERT_FALSE(nodes->get<quillon::EncodableList>()->empty());
  EXPECT_EQ(*nodes->get<quillon::EncodableList>()->front().find("id"), quillon::EncodableValue("e0"));
  EXPECT_EQ(*reply.find("root"), quillon::EncodableValue(quillon::EncodableMap{{"width", 400.0}, {"height", 300.0}}));

  ASSERT_TRUE(await(engine->sendPointer({50, 50}, 1, "down", 1.0)));
  ASSERT_TRUE(await(engine->sendPointer({50, 50}, 0, "up", 1.0)));
  EXPECT_TRUE(pumpUntil([&] { return shownAt(200, 50) == quillon::Color(0xFFFF0000); }));

  ASSERT_TRUE(await(engine->setVisible(false)));
  // There is no further wait after the reply, so the placement callback must already have run when
  // setVisible completes.
  EXPECT_FALSE(placements.back().shown);
  ASSERT_TRUE(await(engine->setVisible(true)));
  EXPECT_TRUE(placements.back().shown);
}

TEST_F(InProcessGuestEngineTest, AGuestWhoseWindowCannotBeMadeIsRefusedAsSuch) {
  // Set before create, as the engine is made during that call.
  refuseWindow = true;
  try {
    (void)await(EmbeddedQuillonEngine::create(EngineConfig{{"--preview", (folder / "main.tovik").string()}}));
    // Reached when create succeeds and also when it never completes, because await then returns
    // empty instead of throwing.
    ADD_FAILURE() << "create succeeded";
  } catch (const EmbeddedQuillonPlatformError& error) {
    EXPECT_EQ(error.code, "NO_WINDOW");
    EXPECT_EQ(error.message, "Could not create a window for the preview");
  }
  // The wrapper throws before it stores the pointer, so a null here shows that no engine was made.
  EXPECT_EQ(guest, nullptr);
}

TEST_F(InProcessGuestEngineTest, TheStudiosRendererKeepsItsOwnSlots) {
  // The unknown element makes the guest report an error, which shows that its own error hooks are
  // at work. The same element is rendered by the studio further down to see whose hooks answer.
  startGuest("Column\n  Mystery\n  Container width: 10 height: 10\n");
  ASSERT_TRUE(pumpUntil([&] { return sawEvent(BridgeEventType::error); }));
  // value_or folds the two optionals into one, so a wait that ran out and a missing tree both fail
  // here.
  ASSERT_TRUE(await(bridge->inspectTree()).value_or(std::nullopt));
  // A render with unsaved texts gives the guest's interface documents the project to read.
  const size_t before = events.size();
  (void)bridge->renderPreview((folder / "main.tovik").string(), {});
  // The warning goes out after a build, so a new one means that this render has been through.
  // Counting from `before` keeps the warnings of the first render out.
  ASSERT_TRUE(pumpUntil([&] {
    for (size_t i = before; i < events.size(); ++i)
      if (events[i].type == BridgeEventType::warning) return true;
    return false;
  }));

  // While the guest lives, and after it has rendered, the studio's slots hold nothing of it.
  EXPECT_FALSE(render::tovikRenderHost().content.devViewLoader)
      << "the studio's documents would load the previewed project";
  // These checks run outside guest->enter, so they read the studio's slots. The fixture fills none
  // of them, and a value in any would have to come from the guest.
  EXPECT_FALSE(render::tovikRenderHost().content.markupChanged);
  EXPECT_FALSE(render::tovikRenderHost().services.defaultStorage);
  EXPECT_FALSE(render::tovikRenderHost().services.defaultRecordStore);
  EXPECT_FALSE(render::tovikRenderHost().services.defaultHttpClient);
  EXPECT_FALSE(render::tovikRenderHost().services.defaultDataLoader);
  EXPECT_FALSE(render::tovikRenderHost().build.inspectorRegistry);
  EXPECT_FALSE(render::tovikRenderHost().build.errorViewBuilder);
  EXPECT_FALSE(render::tovikRenderHost().build.onParamCoerced);
  EXPECT_FALSE(render::TovikRegister::storageController());
  EXPECT_TRUE(render::TovikAmbient::scope().resolve("storage").isNone());

  // A studio render of an unknown element shows the studio's own error view.
  std::vector<std::string> errors;
  // The handler holds a reference to the local `errors`, so it has to be cleared before this test
  // returns. A null view is enough because only the message is of interest.
  render::tovikRenderHost().build.errorViewBuilder =
      [&errors](const render::TovikErrorInfo& info) -> quillon::ViewRef {
    errors.push_back(info.message);
    return nullptr;
  };
  {
    // The inner block ends the studio's host while the handler is still in place, and the handler
    // is cleared after it.
    quillon::HeadlessHost studio({200, 100});
    studio.render(quillon::makeView<render::TovikBuilder>(language::TovikElementParser::fromString("Mystery\n")));
  }
  render::tovikRenderHost().build.errorViewBuilder = nullptr;
  // The list must hold exactly one message. The guest is still alive with the same unknown element
  // in its document, so a second entry would mean that its errors had reached the studio's
  // handler.
  EXPECT_EQ(errors, (std::vector<std::string>{"Unknown builder: Mystery"}));

  // Disposal is a second chance for a mix-up, as the guest then gives up its own slots. The
  // studio's must still be empty afterwards, and the last placement must be a hidden one.
  ASSERT_TRUE(await(engine->dispose()));
  ASSERT_FALSE(placements.empty());
  EXPECT_FALSE(placements.back().shown);
  EXPECT_FALSE(render::tovikRenderHost().build.onError);
  EXPECT_FALSE(render::tovikRenderHost().build.errorViewBuilder);
}

// Control with a digit or punctuation, as the studio's engine view relays it, reaches the guest's
// keyboard through the guest host with Control still held.
TEST_F(InProcessGuestEngineTest, ControlWithDigitsAndPunctuationReachesTheGuestsKeyboard) {
  startGuest("Container width: 10 height: 10\n");
  // An ASSERT that fails inside startGuest ends only that helper, so the pointer is checked here
  // before it is used.
  ASSERT_NE(guest, nullptr);
  std::vector<std::pair<std::string, bool>> seen;
  int handler = 0;
  // Inside enter the guest's state is the current one, so instance() gives the guest's binding.
  // The same line outside would not reach the guest's keyboard.
  guest->enter([&] {
    quillon::HardwareKeyboard& keyboard = quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard();
    // Only key presses are recorded, each with whether Control counted as held at that moment.
    // Returning false leaves the event unhandled, so the guest treats it as it would without the
    // test.
    handler = keyboard.addHandler([&seen, &keyboard](const quillon::KeyEvent& event) {
      if (event.kind == quillon::KeyEventKind::down) seen.emplace_back(event.logicalKey.keyLabel, keyboard.isControlPressed());
      return false;
    });
  });
  // Each event takes the studio's full path: relayedKey turns it into the character, type and
  // virtual key, and sendKey carries these through the guest host. Every send is awaited, which
  // keeps the keys in order.
  const auto relay = [&](const quillon::LogicalKeyboardKey& key, quillon::KeyEventKind kind) {
    quillon::KeyEvent event;
    event.kind = kind;
    event.logicalKey = key;
    const std::optional<RelayedKey> relayed = relayedKey(event, true);
    ASSERT_TRUE(relayed) << key.keyLabel;
    ASSERT_TRUE(await(engine->sendKey(relayed->character, relayed->type, relayed->virtualKey)));
  };
  for (const char typed : {'1', ','}) {
    relay(quillon::keys::controlLeft, quillon::KeyEventKind::down);
    relay(quillon::characterKey(typed), quillon::KeyEventKind::down);
    relay(quillon::characterKey(typed), quillon::KeyEventKind::up);
    relay(quillon::keys::controlLeft, quillon::KeyEventKind::up);
  }
  // Each of the two characters gives two presses, Control and the key itself, so four entries are
  // expected. The four releases are not recorded.
  ASSERT_TRUE(pumpUntil([&] { return seen.size() >= 4; }));
  // The handler refers to the local `seen`, so it has to be gone before the test ends. It was
  // added to the guest's keyboard, so it is removed inside enter too.
  guest->enter([&] {
    quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard().removeHandler(handler);
  });
  // Control's own press already reads as held, because the keyboard updates its state before it
  // calls the handlers. Control is released after the "1" and pressed again for the comma, hence
  // its second entry.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                      {"Control Left", true}, {"1", true}, {"Control Left", true}, {",", true}}));
}

// The guest host's lifecycle states reach the guest's own observers, and neither they nor the
// guest's state reach the studio's.
TEST_F(InProcessGuestEngineTest, LifecycleStatesReachTheGuestAndNotTheStudio) {
  LifecycleRecorder studio;
  // Registered outside enter, this observer lands in the studio's record, while the one added
  // inside enter lands in the guest's. The studio's state is read before the guest starts, to be
  // compared at the end.
  quillon::AppLifecycle::addObserver(&studio);
  const std::optional<quillon::AppLifecycleState> studioState = quillon::AppLifecycle::state();
  startGuest("Container width: 10 height: 10\n");
  ASSERT_NE(guest, nullptr);
  LifecycleRecorder inGuest;
  std::optional<quillon::AppLifecycleState> guestState;
  guest->enter([&] {
    quillon::AppLifecycle::addObserver(&inGuest);
    guestState = quillon::AppLifecycle::state();
  });
  // Sent when the engine was made.
  EXPECT_EQ(guestState, quillon::AppLifecycleState::resumed);

  // The unknown name in the middle must still be answered, but it must not reach the observers.
  // The recorded list is therefore just paused and resumed.
  for (const char* state : {"paused", "no such state", "resumed"}) {
    ASSERT_TRUE(await(EmbeddedQuillonChannel::instance().invoke(
        "setLifecycleState",
        quillon::EncodableMap{{"engineHandle", engine->engineHandle}, {"state", std::string(state)}})));
  }
  // The guest is already resumed at this point, so activating its rendering must not announce that
  // state a second time.
  ASSERT_TRUE(await(engine->activateRendering()));
  EXPECT_EQ(inGuest.seen,
            (std::vector{quillon::AppLifecycleState::paused, quillon::AppLifecycleState::resumed}));
  EXPECT_TRUE(studio.seen.empty());
  EXPECT_EQ(quillon::AppLifecycle::state(), studioState);

  // Removed while the studio runs, the guest's observer still leaves the guest's record.
  quillon::AppLifecycle::removeObserver(&inGuest);
  // A third valid state is sent only to show that the removed observer stays silent: its count
  // remains 2.
  ASSERT_TRUE(await(EmbeddedQuillonChannel::instance().invoke(
      "setLifecycleState",
      quillon::EncodableMap{{"engineHandle", engine->engineHandle}, {"state", std::string("paused")}})));
  EXPECT_EQ(inGuest.seen.size(), 2u);
  // The recorder is a local, so it has to leave the studio's list of observers before it goes out
  // of scope.
  quillon::AppLifecycle::removeObserver(&studio);
}

// The studio's window with a host view: the in-process guest shows in its popup over the
// preview rectangle, and a click in the popup reaches the guest's document. On an X server of its own.
class InProcessGuestWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is read once per process: its own CTest entry sets it.
    const char* mode = std::getenv("TOVIK_PREVIEW_PROCESS");
    if (!mode || std::string(mode) != "0") GTEST_SKIP() << "runs with TOVIK_PREVIEW_PROCESS=0";
    // Made here and not as a plain member, so a skipped run starts no X server.
    xvfb = std::make_unique<quillon::testing::XvfbServer>("1280x1024x24");
    ASSERT_TRUE(xvfb->useAsDisplay()) << "Xvfb could not start";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    window = quillon::WindowHost::open({"Tovik in-process preview check", {640, 480}, 1, false}, &error);
    ASSERT_TRUE(window) << error;
    window->binding().scheduler().onScheduleFrame = [] {};
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    EmbeddedQuillonChannel::install(toolkit);
    NativePluginHost::Setup setup{plugin, &textures, &loop, {}, true, {}};
    // The popup engines are tied to the studio window by its id, so that window has to be open
    // first.
    setup.createGuestEngine = popupGuestEngines(window->windowId(), &loop);
    plugins = std::make_unique<NativePluginHost>(std::move(setup));
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error)) << error;
    folder = std::filesystem::temp_directory_path() / ("tovik-in-process-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The window is null after a skip or an early failure, and then there is nothing to take down.
    if (!window) return;
    window->setRootView(nullptr);
    pumpFor(50ms);
    (void)EmbeddedQuillonEngine::shutdownAll();
    loop.runUntilIdle();
    plugins.reset();
    // The window closes before SDL is shut down, and the plugin host with its guest popup has gone
    // before both.
    window.reset();
    SDL_Quit();
    std::filesystem::remove_all(folder);
  }
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pumpFor(10ms);
    }
    return true;
  }
  void pumpFor(std::chrono::milliseconds time) {
    window->processEvents();
    window->pumpFrame();
    // The loop is emptied before and after the sleep: first to handle what the frame just drawn
    // has queued, then to run what came due in the meantime.
    loop.runUntilIdle();
    std::this_thread::sleep_for(time);
    loop.runUntilIdle();
  }
  // The guest's popup: the one other window, kept out of the window manager's hands.
  SDL_Window* popup() const {
    // SDL numbers its windows from 1 upwards, so a short scan finds the few that exist here. The
    // tooltip flag picks out the popup, and null is returned until the guest has made it.
    for (uint32_t id = 1; id < 64; ++id) {
      SDL_Window* found = SDL_GetWindowFromID(id);
      if (found && id != window->windowId() && (SDL_GetWindowFlags(found) & SDL_WINDOW_TOOLTIP)) return found;
    }
    return nullptr;
  }
  bool popupShows(int x, int y, uint32_t argb) const {
    SDL_Window* shown = popup();
    // A popup that is missing or still hidden, or a point beyond its right or bottom edge, counts
    // as not showing the colour. That lets pumpUntil call this from the very start. Negative
    // positions are not checked for, so callers must pass zero or more.
    if (!shown || !(SDL_GetWindowFlags(shown) & SDL_WINDOW_SHOWN)) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(shown);
    if (!surface || x >= surface->w || y >= surface->h) return false;
    uint32_t pixel = 0;
    // One pixel is converted from the window's own format to ARGB, so the comparison does not
    // depend on the display's channel order. Its address is y rows of `pitch` bytes plus four
    // bytes for each pixel before x.
    SDL_ConvertPixels(1, 1, surface->format->format,
                      static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4,
                      SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    // A window surface may carry no useful alpha, so it is forced to opaque. The colour asked for
    // must therefore have FF as its alpha or it can never match.
    return (pixel | 0xFF000000u) == argb;
  }
  void clickPopup(int x, int y) {
    // There must be a popup by now; the test makes sure of it by first waiting for its red pixel.
    sdl_test_input::leftClick(SDL_GetWindowID(popup()), x, y, [this] { pumpFor(20ms); });
  }

  std::unique_ptr<quillon::testing::XvfbServer> xvfb;
  base::EventLoop loop;
  quillon::TextureRegistrar textures;
  std::unique_ptr<quillon::WindowHost> window;
  std::unique_ptr<NativePluginHost> plugins;
  std::filesystem::path folder;
};

TEST_F(InProcessGuestWindow, ThePopupShowsTheGuestOverThePreviewAndTakesItsClicks) {
  const std::string entry = (folder / "main.tovik").string();
  std::ofstream(entry) << "Align alignment: topLeft @w: 100\n"
                          "  GestureDetector onTap: (){ w = 400 }\n"
                          "    Container width: $w height: 300 color: \"#FFFF0000\"\n";
  window->setRootView(quillon::makeView<EmbeddedQuillonHostView>(entry));
  // Red at (50, 50) means that the popup exists, is shown and holds the guest's first picture. The
  // box is 100 wide then, so (300, 50) stays another colour until the tap sets w to 400.
  ASSERT_TRUE(pumpUntil([&] { return popupShows(50, 50, 0xFFFF0000); }));
  EXPECT_FALSE(popupShows(300, 50, 0xFFFF0000));
  int width = 0, height = 0;
  SDL_GetWindowSize(popup(), &width, &height);
  // The host view is the window's root and fills it, so the popup must have the window's full 640
  // by 480.
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  clickPopup(50, 50);
  EXPECT_TRUE(pumpUntil([&] { return popupShows(300, 50, 0xFFFF0000); }));
}

}  // namespace in_process_guest_engine_test
}  // namespace tovik::preview_engine
