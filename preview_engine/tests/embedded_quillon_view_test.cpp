#include "preview_engine/embedded_quillon/view/embedded_quillon_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/key_mapping.h"
#include "quillon/keys/key_event.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/views/layout_views.h"

namespace tovik::preview_engine {
namespace embedded_quillon_view_test {

using quillon::EncodableValue;

// A view at (10, 20) of 300 × 200 in a window, the guest host's end recording the calls.
class EmbeddedViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    EmbeddedQuillonChannel::install(toolkit);
    native = std::make_unique<quillon::MethodChannel>(plugin, "embedded_quillon");
    native->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      calls.push_back(call);
      respond(quillon::MethodResult::ok({}));
    });
    setGuestTextureRegistrar(&textures);
  }
  void TearDown() override {
    host.setRootView(nullptr);
    host.pump();
    setGuestTextureRegistrar(nullptr);
  }

  void show(std::shared_ptr<EmbeddedQuillonEngine> engine, quillon::Size size, bool hidden = false) {
    auto view = std::make_shared<EmbeddedQuillonView>(std::move(engine), [this] { ++shown; });
    view->hidden = hidden;
    view->onTapAt = [this](quillon::Offset at) { taps.push_back(at); };
    host.setRootView(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(10, 20, 0, 0),
        quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                          quillon::makeView<quillon::SizedBox>(size.width, size.height, view))));
    settle();
  }
  void settle() {
    host.pump();
    loop.runUntilIdle();
    host.pump();
    loop.runUntilIdle();
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& call : calls) out.push_back(call.method);
    return out;
  }
  const EncodableValue& arg(size_t call, const char* key) const { return *calls.at(call).arguments.find(key); }

  base::EventLoop loop;
  quillon::HeadlessHost host{{400, 300}, 1.0};
  quillon::TextureRegistrar textures;
  std::unique_ptr<quillon::MethodChannel> native;
  std::vector<quillon::MethodCall> calls;
  std::vector<quillon::Offset> taps;
  int shown = 0;
  std::shared_ptr<EmbeddedQuillonEngine> texture = std::make_shared<EmbeddedQuillonEngine>(1, int64_t(5), false);
  std::shared_ptr<EmbeddedQuillonEngine> nativeChild = std::make_shared<EmbeddedQuillonEngine>(2, std::nullopt, true);
};

TEST_F(EmbeddedViewFixture, ATextureSendsItsRectangleOnceAndRelaysPointerInput) {
  show(texture, {300, 200});
  ASSERT_EQ(methods(), std::vector<std::string>{"resize"});
  EXPECT_EQ(arg(0, "xPx"), EncodableValue(10));
  EXPECT_EQ(arg(0, "yPx"), EncodableValue(20));
  EXPECT_EQ(arg(0, "widthPx"), EncodableValue(300));
  host.pump();
  loop.runUntilIdle();
  EXPECT_EQ(calls.size(), 1u);
  calls.clear();
  host.sendPointer(quillon::PointerChange::down, {60, 70});
  host.sendPointer(quillon::PointerChange::up, {60, 70});
  loop.runUntilIdle();
  ASSERT_GE(calls.size(), 2u);
  const auto down = std::find_if(calls.begin(), calls.end(), [](const quillon::MethodCall& call) {
    return call.method == "sendPointer" && *call.arguments.find("kind") == EncodableValue("down");
  });
  ASSERT_NE(down, calls.end());
  EXPECT_EQ(*down->arguments.find("x"), EncodableValue(50.0));
  EXPECT_EQ(*down->arguments.find("y"), EncodableValue(50.0));
  EXPECT_EQ(*down->arguments.find("buttons"), EncodableValue(1));
  EXPECT_TRUE(taps.empty());
}

TEST_F(EmbeddedViewFixture, KeysOnATextureFollowTheTableAndPlainReleasesSendNothing) {
  show(texture, {300, 200});
  host.tap({60, 70});
  loop.runUntilIdle();
  calls.clear();
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::shiftLeft);
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::shiftLeft);
  loop.runUntilIdle();
  ASSERT_EQ(methods(), (std::vector<std::string>{"sendKey", "sendKey"}));
  EXPECT_EQ(arg(0, "type"), EncodableValue("down"));
  EXPECT_EQ(arg(0, "virtualKey"), EncodableValue(160));
  EXPECT_EQ(arg(1, "type"), EncodableValue("up"));
}

// The window gives a key press and, apart from it, the text the press typed: a letter comes both
// ways and goes once, digits and punctuation come only as text, and a chord types nothing.
TEST_F(EmbeddedViewFixture, TypedTextReachesTheGuestOnceAndChordsTypeNothing) {
  show(texture, {300, 200});
  host.tap({60, 70});
  loop.runUntilIdle();
  calls.clear();
  const auto sent = [this] {
    loop.runUntilIdle();
    std::vector<std::string> out;
    for (const auto& call : calls) {
      const EncodableValue* character = call.arguments.find("character");
      const auto* text = character ? character->get<std::string>() : nullptr;
      out.push_back(*call.arguments.find("type")->get<std::string>() + " " +
                    (text && !text->empty() ? *text : std::to_string(*call.arguments.find("virtualKey")->get<int32_t>())));
    }
    calls.clear();
    return out;
  };
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
  host.sendText("a");
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
  EXPECT_EQ(sent(), (std::vector<std::string>{"down a"}));
  host.sendKey(quillon::KeyEventKind::down, quillon::characterKey('1'));
  host.sendText("1");
  host.sendKey(quillon::KeyEventKind::up, quillon::characterKey('1'));
  host.sendText(",\xC3\xA9");
  EXPECT_EQ(sent(), (std::vector<std::string>{"down 1", "down ,\xC3\xA9"}));
  // Under Caps Lock the window's text has the other case of the press's letter.
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('b'), std::string("b"));
  host.sendText("B");
  EXPECT_EQ(sent(), (std::vector<std::string>{"down b"}));
  // The same letter typed twice still goes twice.
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
  host.sendText("a");
  host.sendText("a");
  EXPECT_EQ(sent(), (std::vector<std::string>{"down a", "down a"}));
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  host.sendKey(quillon::KeyEventKind::down, quillon::characterKey('1'));
  host.sendText("1");
  host.sendKey(quillon::KeyEventKind::up, quillon::characterKey('1'));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
  EXPECT_EQ(sent(), (std::vector<std::string>{"down 162", "down 49", "up 49", "up 162"}));
}

// Every code the guest was told is down is let go: a chord's key released after its modifier,
// and every key still down when the window or the view loses the keyboard.
TEST_F(EmbeddedViewFixture, EveryPressTheGuestGotGetsItsRelease) {
  show(texture, {300, 200});
  host.tap({60, 70});
  loop.runUntilIdle();
  const auto sent = [this] {
    loop.runUntilIdle();
    std::vector<std::string> out;
    for (const auto& call : calls)
      if (call.method == "sendKey")
        out.push_back(*call.arguments.find("type")->get<std::string>() + " " +
                      std::to_string(*call.arguments.find("virtualKey")->get<int32_t>()));
    calls.clear();
    return out;
  };
  calls.clear();
  using quillon::KeyEventKind;
  for (const quillon::LogicalKeyboardKey& key : {quillon::characterKey('1'), quillon::keys::letter('a')}) {
    host.sendKey(KeyEventKind::down, quillon::keys::controlLeft);
    host.sendKey(KeyEventKind::down, key, key.keyLabel);
    host.sendKey(KeyEventKind::up, quillon::keys::controlLeft);
    host.sendKey(KeyEventKind::up, key);
    const std::string code = std::to_string(key == quillon::keys::letter('a') ? 65 : 49);
    EXPECT_EQ(sent(), (std::vector<std::string>{"down 162", "down " + code, "up 162", "up " + code}))
        << key.keyLabel;
  }
  // The window loses the keyboard with Control+A held: both go up, the last pressed first.
  host.sendKey(KeyEventKind::down, quillon::keys::controlLeft);
  host.sendKey(KeyEventKind::down, quillon::keys::letter('a'));
  quillon::AppLifecycle::handleAppLifecycleState(quillon::AppLifecycleState::inactive);
  EXPECT_EQ(sent(), (std::vector<std::string>{"down 162", "down 65", "up 65", "up 162"}));
  // Their releases come later from the window: nothing more goes.
  host.sendKey(KeyEventKind::up, quillon::keys::letter('a'));
  host.sendKey(KeyEventKind::up, quillon::keys::controlLeft);
  EXPECT_EQ(sent(), std::vector<std::string>{});
  quillon::AppLifecycle::handleAppLifecycleState(quillon::AppLifecycleState::resumed);
  // The view goes away with Shift held.
  host.sendKey(KeyEventKind::down, quillon::keys::shiftLeft);
  host.setRootView(nullptr);
  host.pump();
  EXPECT_EQ(sent(), (std::vector<std::string>{"down 160", "up 160"}));
  host.sendKey(KeyEventKind::up, quillon::keys::shiftLeft);
}

TEST_F(EmbeddedViewFixture, TextGoesNowhereOnANativeChild) {
  show(nativeChild, {300, 200});
  host.tap({60, 70});
  loop.runUntilIdle();
  calls.clear();
  EXPECT_FALSE(host.sendText("1"));
  loop.runUntilIdle();
  const std::vector<std::string> called = methods();
  EXPECT_EQ(std::count(called.begin(), called.end(), "sendKey"), 0);
}

TEST_F(EmbeddedViewFixture, ANativeChildIsShownOnlyWithASizeAndHiddenHidesItAtOnce) {
  show(nativeChild, {0, 0});
  ASSERT_EQ(methods(), (std::vector<std::string>{"resize", "setVisible"}));
  EXPECT_EQ(arg(0, "widthPx"), EncodableValue(0));
  EXPECT_EQ(arg(1, "visible"), EncodableValue(false));
  calls.clear();
  show(nativeChild, {300, 200});
  ASSERT_EQ(methods(), (std::vector<std::string>{"resize", "setVisible"}));
  EXPECT_EQ(arg(1, "visible"), EncodableValue(true));
  EXPECT_EQ(shown, 1);
  calls.clear();
  show(nativeChild, {300, 200}, true);
  ASSERT_EQ(methods(), std::vector<std::string>{"setVisible"});
  EXPECT_EQ(arg(0, "visible"), EncodableValue(false));
  // A tap over a native child that is not covering the view reaches the selection.
  host.tap({60, 70});
  loop.runUntilIdle();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], quillon::Offset(50, 50));
}

TEST_F(EmbeddedViewFixture, AnotherEngineGetsTheUnchangedRectangleAgain) {
  show(texture, {300, 200});
  calls.clear();
  show(std::make_shared<EmbeddedQuillonEngine>(3, int64_t(6), false), {300, 200});
  ASSERT_EQ(methods(), std::vector<std::string>{"resize"});
  EXPECT_EQ(arg(0, "engineHandle"), EncodableValue(3));
}

}  // namespace embedded_quillon_view_test
}  // namespace tovik::preview_engine
