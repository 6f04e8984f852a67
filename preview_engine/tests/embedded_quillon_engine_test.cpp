#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/embedded_quillon/platform_channel/embedded_quillon_channel.h"
#include "preview_engine/embedded_quillon/view/guest_window_rect.h"
#include "preview_engine/embedded_quillon/view/windows_virtual_key.h"
#include "quillon/services/binary_messenger.h"

namespace tovik::preview_engine {
namespace embedded_quillon_engine_test {

using quillon::EncodableMap;
using quillon::EncodableValue;

// The guest host's side of the channel: records every call and answers with `answer`.
class EngineChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    pluginEnd = plugin;
    EmbeddedQuillonChannel::install(toolkit);
    attachHost();
  }
  void attachHost() {
    native = std::make_unique<quillon::MethodChannel>(pluginEnd, "embedded_quillon");
    native->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      calls.push_back(call);
      respond(answer);
    });
  }
  template <class T>
  T wait(base::Future<T> future) {
    loop.runUntilIdle();
    return future.get();
  }
  const EncodableValue& sent(const char* key) const { return *calls.back().arguments.find(key); }

  base::EventLoop loop;
  std::shared_ptr<quillon::BinaryMessenger> pluginEnd;
  std::unique_ptr<quillon::MethodChannel> native;
  std::vector<quillon::MethodCall> calls;
  quillon::MethodResult answer = quillon::MethodResult::ok({});
};

TEST_F(EngineChannelTest, CreateAlwaysAsksFor800By600AtRatioOne) {
  answer = quillon::MethodResult::ok(EncodableMap{{"engineHandle", 3}, {"textureId", int64_t(9)}});
  const auto engine = wait(EmbeddedQuillonEngine::create(EngineConfig{{"--preview", "/p/main.tovik"}}));
  EXPECT_EQ(calls.back().method, "createEngine");
  EXPECT_EQ(sent("width"), EncodableValue(800.0));
  EXPECT_EQ(sent("height"), EncodableValue(600.0));
  EXPECT_EQ(sent("dpr"), EncodableValue(1.0));
  EXPECT_EQ(sent("guestArgs"), EncodableValue(quillon::EncodableList{"--preview", "/p/main.tovik"}));
  EXPECT_EQ(engine->engineHandle, 3);
  EXPECT_EQ(engine->textureId, 9);
  EXPECT_FALSE(engine->nativeChild);
}

TEST_F(EngineChannelTest, CreateAnswersAreReadStrictly) {
  const auto native = engineFromCreateAnswer(EncodableMap{{"engineHandle", 1}, {"textureId", 2}, {"nativeChild", true}});
  EXPECT_TRUE(native->nativeChild);
  const auto bare = engineFromCreateAnswer(EncodableMap{{"engineHandle", 1}});
  EXPECT_FALSE(bare->textureId);
  EXPECT_FALSE(bare->nativeChild);
  EXPECT_THROW(engineFromCreateAnswer(EncodableMap{{"engineHandle", "1"}}), std::invalid_argument);
  EXPECT_THROW(engineFromCreateAnswer(EncodableValue()), std::invalid_argument);
}

TEST_F(EngineChannelTest, CallsCarryTheirArgumentsAsTheHostReadsThem) {
  const EmbeddedQuillonEngine engine(4, 0, false);
  wait(engine.sendPointer({10.5, 20}, 1, "down", 1.5, 100));
  EXPECT_EQ(sent("x"), EncodableValue(15.75));
  EXPECT_EQ(sent("y"), EncodableValue(30.0));
  EXPECT_EQ(sent("scroll"), EncodableValue(100.0));
  EXPECT_EQ(sent("buttons"), EncodableValue(int32_t(1)));

  wait(engine.sendKey(std::nullopt, "down", 67));
  EXPECT_EQ(sent("character"), EncodableValue(""));
  wait(engine.sendMessage("reloadDocument"));
  EXPECT_TRUE(sent("args").isNull());

  wait(engine.resize({100.5, 50}, 1.25, guestWindowRect({100.5, 50}, {10.2, 5.5}, 1.25)));
  EXPECT_EQ(sent("xPx"), EncodableValue(int32_t(12)));
  EXPECT_EQ(sent("widthPx"), EncodableValue(int32_t(127)));

  const size_t before = calls.size();
  wait(engine.setVisible(false));
  EXPECT_EQ(calls.size(), before);
}

TEST_F(EngineChannelTest, OnlyTearDownForgivesAMissingHost) {
  native.reset();
  pluginEnd->setMessageHandler("embedded_quillon", nullptr);
  const EmbeddedQuillonEngine engine(1, 0, false);
  EXPECT_NO_THROW(wait(engine.dispose()));
  EXPECT_NO_THROW(wait(EmbeddedQuillonEngine::shutdownAll()));
  EXPECT_THROW(wait(engine.activateRendering()), EmbeddedQuillonMissingPlugin);
  EXPECT_THROW(wait(EmbeddedQuillonEngine::create({})), EmbeddedQuillonMissingPlugin);

  attachHost();
  answer = quillon::MethodResult::error("NO_BRIDGE", "Could not open the preview bridge");
  try {
    wait(EmbeddedQuillonEngine::create({}));
    ADD_FAILURE() << "create succeeded";
  } catch (const EmbeddedQuillonPlatformError& error) {
    EXPECT_EQ(error.code, "NO_BRIDGE");
    EXPECT_EQ(error.message, "Could not open the preview bridge");
  }
  EXPECT_THROW(wait(engine.dispose()), EmbeddedQuillonPlatformError);
}

TEST(GuestWindowRect, CoversEveryDevicePixelTheViewTouches) {
  EXPECT_EQ(guestWindowRect({100.5, 50}, {10.2, 5.5}, 1.25), (GuestWindowRect{12, 6, 127, 64}));
  EXPECT_EQ(guestWindowRect({10, 10}, {1, 1}, 0), (GuestWindowRect{1, 1, 10, 10}));
  EXPECT_EQ(guestWindowRect({10, 10}, {1, 1}, std::nan("")), (GuestWindowRect{1, 1, 10, 10}));
  EXPECT_EQ((GuestWindowRect{10, 20, 300, 200}).toString(), "GuestWindowRect(10, 20, 300 x 200)");
}

TEST(WindowsVirtualKey, TableKeysAndModifiedLabelsGiveCodes) {
  namespace k = quillon::keys;
  EXPECT_EQ(windowsVirtualKey(k::shiftLeft), 160);
  EXPECT_EQ(windowsVirtualKey(k::arrowLeft), 37);
  EXPECT_EQ(windowsVirtualKey(k::numpadEnter), 13);
  EXPECT_EQ(windowsVirtualKey(k::function(12)), 123);
  EXPECT_EQ(windowsVirtualKey(k::letter('c')), 0);
  EXPECT_EQ(windowsVirtualKey(k::space), 0);

  quillon::KeyEvent ctrlC{quillon::KeyEventKind::down, {}, k::letter('c'), std::string("c")};
  EXPECT_EQ(relayedKey(ctrlC, true), (RelayedKey{std::nullopt, "down", 67}));
  ctrlC.kind = quillon::KeyEventKind::up;
  EXPECT_EQ(relayedKey(ctrlC, true), (RelayedKey{std::nullopt, "up", 67}));

  quillon::KeyEvent typed{quillon::KeyEventKind::repeat, {}, k::letter('e'), std::string("\xC3\xA9")};
  EXPECT_EQ(relayedKey(typed, false), (RelayedKey{std::string("\xC3\xA9"), "down", 0}));
  typed.kind = quillon::KeyEventKind::up;
  EXPECT_EQ(relayedKey(typed, false), std::nullopt);

  const quillon::KeyEvent shift{quillon::KeyEventKind::up, {}, k::shiftLeft, std::nullopt};
  EXPECT_EQ(relayedKey(shift, false), (RelayedKey{std::nullopt, "up", 160}));
}

}  // namespace embedded_quillon_engine_test
}  // namespace tovik::preview_engine
