/*
 * Checks how values, method calls and textures pass between the toolkit and its plugins. The codec
 * is held to exact bytes as well as to a round trip, and the channel tests join two messengers in
 * one process so that a call and its reply can be followed from end to end. The texture test
 * writes into a pixel buffer that it shares with the view, and shows that a new frame is drawn
 * only after it has been announced.
 */
#include <gtest/gtest.h>

#include "quillon/embedding/headless_host.h"
#include "quillon/embedding/plugin_registrar.h"
#include "quillon/services/method_channel.h"
#include "quillon/services/standard_message_codec.h"
#include "quillon/services/texture_registrar.h"
#include "quillon/views/texture_view.h"
#include "test_printers.h"

using namespace quillon;

TEST(StandardMessageCodec, EncodesTheWireFormat) {
  struct Case {
    EncodableValue value;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {EncodableValue(), {0}},
      {true, {1}},
      {false, {2}},
      {int32_t(-2), {3, 0xfe, 0xff, 0xff, 0xff}},
      {int64_t(1) << 40, {4, 0, 0, 0, 0, 0, 1, 0, 0}},
      {std::string("hi"), {7, 2, 'h', 'i'}},
      // A double is aligned to 8 bytes from the start of the message.
      {1.0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
      {EncodableList{1, "a"}, {12, 2, 3, 1, 0, 0, 0, 7, 1, 'a'}},
      {EncodableMap{{"k", true}}, {13, 1, 7, 1, 'k', 1}},
      {std::vector<uint8_t>{9, 8}, {8, 2, 9, 8}},
  };
  // Comparing the bytes as well as the round trip matters: a mistake made alike in both directions
  // would cancel out in the round trip alone.
  for (const Case& c : cases) {
    EXPECT_EQ(StandardMessageCodec::encode(c.value), c.bytes);
    EXPECT_EQ(StandardMessageCodec::decode(c.bytes), c.value);
  }
  // Sizes of 254 and more take extra bytes.
  const std::string longText(300, 'x');
  const auto encoded = StandardMessageCodec::encode(longText);
  // A length of 300 does not fit one size byte, so 254 announces two more: 1 type byte, 3 for the
  // size and 300 letters make 304.
  EXPECT_EQ(encoded[1], 254);
  EXPECT_EQ(encoded.size(), 1 + 3 + 300u);
  EXPECT_EQ(StandardMessageCodec::decode(encoded), EncodableValue(longText));
  // The text claims five bytes but one follows.
  EXPECT_THROW(StandardMessageCodec::decode({7, 5, 'a'}), CodecError);
  EXPECT_THROW(StandardMessageCodec::decode({99}), CodecError);
  // The size claims 0x7fffffff elements with no data behind it. It must end in a CodecError and
  // not in an attempt to make room for them.
  EXPECT_THROW(StandardMessageCodec::decode({9, 255, 0xff, 0xff, 0xff, 0x7f}), CodecError);
}

TEST(MethodChannel, CallsResultsErrorsAndMissingMethods) {
  auto [toolkit, plugins] = BinaryMessenger::createPair();
  MethodChannel native(plugins, "tovik/window");
  native.setMethodCallHandler([](const MethodCall& call, MethodChannel::Responder respond) {
    if (call.method == "setTitle") {
      // get() gives null when the argument is of another type, and the reply is then 0.
      const auto* title = call.arguments.get<std::string>();
      respond(MethodResult::ok(EncodableValue(int32_t(title ? title->size() : 0))));
    } else if (call.method == "fail") {
      respond(MethodResult::error("bad", "it failed", EncodableValue(int32_t(7))));
    } else {
      // An empty reply means the method is not implemented, and reaches the caller as the flag and
      // not as an error.
      respond(std::nullopt);
    }
  });
  MethodChannel channel(toolkit, "tovik/window");
  MethodResult got;
  // Starts as true so that the check below proves the callback ran and cleared it.
  bool missing = true;
  // The callback writes to locals that are checked on the next lines, so the reply has to arrive
  // before invokeMethod returns.
  channel.invokeMethod("setTitle", std::string("Studio"), [&](const MethodResult& r, bool notImplemented) {
    got = r;
    missing = notImplemented;
  });
  EXPECT_FALSE(missing);
  EXPECT_EQ(got, MethodResult::ok(int32_t(6)));
  channel.invokeMethod("fail", {}, [&](const MethodResult& r, bool) { got = r; });
  EXPECT_EQ(got, MethodResult::error("bad", "it failed", EncodableValue(int32_t(7))));
  channel.invokeMethod("other", {}, [&](const MethodResult&, bool notImplemented) { missing = notImplemented; });
  EXPECT_TRUE(missing);
  bool noHandler = false;
  // Nothing listens on this channel, which the caller sees in the same way as an unknown method.
  MethodChannel(toolkit, "nobody").invokeMethod("x", {}, [&](const MethodResult&, bool n) { noHandler = n; });
  EXPECT_TRUE(noHandler);
}

TEST(TextureRegistrar, TextureViewShowsPixelBuffersAndRepaintsOnNewFrames) {
  TextureRegistrar textures;
  auto [toolkit, plugins] = BinaryMessenger::createPair();
  PluginRegistrar registrar(plugins, textures);
  std::vector<uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  // The buffer points into the vector, so later writes show through it. The vector must not be
  // resized while the texture is in use.
  PixelBuffer buffer{pixels.data(), 2, 2};
  const int64_t id = registrar.textureRegistrar().registerTexture(
      std::make_shared<PixelBufferTexture>([&](size_t, size_t) { return &buffer; }));
  HeadlessHost host({20, 20});
  EXPECT_EQ(host.render(makeView<Texture>(textures, id)).pixelAt(10, 10), Color(0xFFFF0000));
  // Each pixel has four bytes; clearing the first and filling the third turns red to blue.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 0;
    pixels[i + 2] = 255;
  }
  // Changing the pixels schedules nothing by itself; marking the frame does.
  EXPECT_FALSE(host.binding().scheduler().hasScheduledFrame());
  EXPECT_TRUE(textures.markTextureFrameAvailable(id));
  EXPECT_TRUE(host.binding().scheduler().hasScheduledFrame());
  host.pump();
  EXPECT_EQ(host.frame().pixelAt(10, 10), Color(0xFF0000FF));
  EXPECT_TRUE(textures.unregisterTexture(id));
  EXPECT_FALSE(textures.markTextureFrameAvailable(id));
}
