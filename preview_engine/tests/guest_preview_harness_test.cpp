// Plays the studio's end: the real guest host library starts the real program as a guest,
// and the test speaks to it through the engine channel as the studio's client will.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "preview_engine/native_host/native_plugin_host.h"
#include "quillon/painting/image.h"
#include "quillon/services/binary_messenger.h"
#include "quillon/services/method_channel.h"
#include "quillon/services/texture_registrar.h"

namespace tovik::preview_engine {
namespace guest_preview_harness_test {

using namespace std::chrono_literals;
using quillon::EncodableMap;
using quillon::EncodableValue;

struct GuestEvent {
  std::string method;
  EncodableValue data;
};

// A document whose box grows when it is tapped.
constexpr char kTapDocument[] =
    "Align alignment: topLeft @w: 100\n"
    "  GestureDetector onTap: (){ w = 400 }\n"
    "    Container width: $w height: 300 color: \"#FFFF0000\"\n";

class GuestPreviewHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    auto [toolkit, plugin] = quillon::BinaryMessenger::createPair();
    toolkitEnd = toolkit;
    plugins = std::make_unique<NativePluginHost>(
        NativePluginHost::Setup{plugin, &textures, &loop, {}, true, TOVIK_STUDIO_PROGRAM});
    std::string error;
    ASSERT_TRUE(plugins->load(TOVIK_GUESTHOST_LIBRARY, "EmbeddedQuillonPluginRegisterWithRegistrar", error)) << error;
    engine = std::make_unique<quillon::MethodChannel>(toolkitEnd, "embedded_quillon");
    engine->setMethodCallHandler([this](const quillon::MethodCall& call, quillon::MethodChannel::Responder respond) {
      if (call.method == "guestEvent") {
        events.push_back({*call.arguments.find("method")->get<std::string>(), *call.arguments.find("data")});
      }
      respond(quillon::MethodResult::ok({}));
    });
    quillon::MethodResult created;
    engine->invokeMethod("createEngine", EncodableMap{{"width", 800.0}, {"height", 600.0}, {"dpr", 1.0}},
                         [&](const quillon::MethodResult& result, bool) { created = result; });
    ASSERT_TRUE(created.success) << created.errorCode;
    handle = *created.value.find("engineHandle")->get<int32_t>();
    textureId = *created.value.find("textureId")->get<int64_t>();
  }

  void TearDown() override {
    if (engine) engine->invokeMethod("shutdownAll", {});
    plugins.reset();
  }

  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      base::EventLoop* running = &loop;
      loop.startTimer(5ms, [running] { running->stop(); });
      loop.run();
    }
    return true;
  }

  const GuestEvent* eventAfter(size_t from, const std::string& method) const {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].method == method) return &events[i];
    return nullptr;
  }

  void send(const std::string& method, EncodableValue args = EncodableMap{}) {
    engine->invokeMethod("sendToGuest", EncodableMap{{"engineHandle", handle}, {"method", method}, {"args", args}});
  }

  void renderPreview(const std::string& text) {
    const std::string path = "/tmp/tovik-harness/main.tovik";
    send("renderPreview", EncodableMap{{"entryPath", path}, {"overrides", EncodableMap{{path, text}}}});
  }

  quillon::Image frame() const { return textures.frameOf(textureId, 0, 0); }

  base::EventLoop loop;
  std::shared_ptr<quillon::BinaryMessenger> toolkitEnd;
  quillon::TextureRegistrar textures;
  std::unique_ptr<NativePluginHost> plugins;
  std::unique_ptr<quillon::MethodChannel> engine;
  std::vector<GuestEvent> events;
  int32_t handle = 0;
  int64_t textureId = -1;
};

TEST_F(GuestPreviewHarness, TheGuestIsReadyThenRendersAndReportsAClearedError) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  EXPECT_EQ(events.front().method, "ready");
  const size_t before = events.size();
  renderPreview("Container width: 10 height: 10 color: \"#FF00FF00\"\n");
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "error") != nullptr; }));
  const GuestEvent* warning = eventAfter(before, "warning");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(*warning->data.find("file"), EncodableValue("/tmp/tovik-harness/main.tovik"));
  EXPECT_EQ(*eventAfter(before, "error")->data.find("clear"), EncodableValue(true));
}

TEST_F(GuestPreviewHarness, ALaterRenderWinsAndItsFrameIsShown) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  renderPreview("Container color: \"#FF0000FF\"\n");
  renderPreview("Container color: \"#FF00FF00\"\n");
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(5, 5) == quillon::Color(0xFF00FF00);
  }));
  EXPECT_EQ(frame().width(), 800);
}

TEST_F(GuestPreviewHarness, AClickChangesTheDocumentAndTheNextFrameShowsIt) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  renderPreview(kTapDocument);
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.pixelAt(50, 50) == quillon::Color(0xFFFF0000);
  }));
  EXPECT_NE(frame().pixelAt(300, 50), quillon::Color(0xFFFF0000));
  for (const char* kind : {"down", "up"}) {
    engine->invokeMethod("sendPointer", EncodableMap{{"engineHandle", handle}, {"kind", kind}, {"x", 50.0},
                                                     {"y", 50.0}, {"buttons", kind[0] == 'd' ? 1 : 0}});
  }
  EXPECT_TRUE(runUntil([&] { return frame().pixelAt(300, 50) == quillon::Color(0xFFFF0000); }));
}

TEST_F(GuestPreviewHarness, AScreenshotAtRatioTwoHasTwiceTheRootSize) {
  ASSERT_TRUE(runUntil([&] { return eventAfter(0, "ready") != nullptr; }));
  engine->invokeMethod("resize", EncodableMap{{"engineHandle", handle}, {"widthPx", 400}, {"heightPx", 300},
                                              {"dpr", 1.0}});
  renderPreview("Container color: \"#FF00FF00\"\n");
  ASSERT_TRUE(runUntil([&] {
    const quillon::Image shown = frame();
    return !shown.isNull() && shown.width() == 400;
  }));
  const size_t before = events.size();
  send("captureScreenshot", EncodableMap{{"requestId", 7}, {"pixelRatio", 2.0}});
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "screenshot") != nullptr; }));
  const GuestEvent& shot = *eventAfter(before, "screenshot");
  EXPECT_EQ(*shot.data.find("requestId"), EncodableValue(7));
  const auto* png = shot.data.find("png");
  ASSERT_NE(png, nullptr);
  const std::string text = *png->get<std::string>();
  // The PNG header's width and height, after base64: decode the first 32 bytes.
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int bits = 0;
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (char c : text.substr(0, 44)) {
    buffer = buffer << 6 | uint32_t(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(uint8_t(buffer >> bits));
    }
  }
  ASSERT_GE(bytes.size(), 24u);
  const auto be32 = [&](size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 600u);
}

}  // namespace guest_preview_harness_test
}  // namespace tovik::preview_engine
