/*
 * Checks the bridge's framing and message coding in memory, with no socket. Streams are built from
 * bridgeFrameHeader plus payload bytes and fed through readAll, which repeats the reader's cycle:
 * ask for space, fill it, commit, and take the payload once it is ready. Other tests drive that
 * cycle by hand to look at the space offered between commits. The remaining ones cover call
 * encoding, recognising a call by its bytes, tokens, and the port read from a command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native/guesthost/bridge/bridge_frame_reader.h"
#include "native/guesthost/bridge/bridge_message.h"
#include "native/guesthost/bridge/bridge_port_argument.h"

namespace tovik::guesthost {
namespace bridge_frame_test {

// Feeds `bytes` in pieces of `step` and returns the payloads; false in `ok` after a bad length.
std::vector<BridgePayload> readAll(const BridgePayload& bytes, size_t step, bool& ok,
                                   BridgeFrameReader reader = BridgeFrameReader()) {
  std::vector<BridgePayload> out;
  size_t at = 0;
  ok = true;
  while (at < bytes.size()) {
    std::span<uint8_t> space = reader.space();
    // The reader's own space caps each piece, so even a step of 1000 does not write past the
    // header or payload part being filled.
    const size_t n = std::min({space.size(), step, bytes.size() - at});
    std::copy_n(bytes.begin() + long(at), n, space.begin());
    at += n;
    const auto status = reader.commit(n);
    if (status == BridgeFrameReader::Status::badLength) {
      ok = false;
      return out;
    }
    // The payload is taken before the next space is asked for, so the following frame starts with
    // nothing pending.
    if (status == BridgeFrameReader::Status::payloadReady) out.push_back(reader.takePayload());
  }
  return out;
}

TEST(BridgeFrameReader, PayloadsComeOutWholeHoweverTheBytesAreSplit) {
  BridgePayload stream;
  for (const std::string text : {"first", "x", "third one"}) {
    BridgePayload header = bridgeFrameHeader(text.size());
    stream.insert(stream.end(), header.begin(), header.end());
    stream.insert(stream.end(), text.begin(), text.end());
  }
  // The stream is 27 bytes: three 4-byte headers and 15 bytes of text. Steps 1 and 3 both split
  // headers, while 1000 leaves the splitting to the reader's space.
  for (size_t step : {size_t(1), size_t(3), size_t(1000)}) {
    bool ok = false;
    const auto payloads = readAll(stream, step, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(payloads.size(), 3u) << step;
    EXPECT_EQ(std::string(payloads[2].begin(), payloads[2].end()), "third one");
  }
}

// Frames of (text, more parts follow), one after the other.
BridgePayload framesOf(const std::vector<std::pair<std::string, bool>>& parts) {
  BridgePayload stream;
  for (const auto& [text, more] : parts) {
    const BridgePayload header = bridgeFrameHeader(text.size(), more);
    stream.insert(stream.end(), header.begin(), header.end());
    stream.insert(stream.end(), text.begin(), text.end());
  }
  return stream;
}

std::string textOf(const BridgePayload& payload) { return std::string(payload.begin(), payload.end()); }

TEST(BridgeFrameReader, APayloadSentInPartsComesOutWholeAndItsTotalIsBounded) {
  // The frame holding f has no more parts after it, which closes the payload as abcdef; g is a
  // payload of its own.
  const BridgePayload stream = framesOf({{"ab", true}, {"cde", true}, {"f", false}, {"g", false}});
  for (size_t step : {size_t(1), size_t(2), size_t(1000)}) {
    bool ok = false;
    const auto payloads = readAll(stream, step, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(payloads.size(), 2u) << step;
    EXPECT_EQ(textOf(payloads[0]), "abcdef");
    EXPECT_EQ(textOf(payloads[1]), "g");
  }
  // A reader's bound on the whole holds across its parts: a stranger cannot grow a hello-sized
  // reader's buffer by sending it many small parts.
  struct Case {
    uint32_t maxFrame;
    size_t maxWhole;
    std::vector<std::pair<std::string, bool>> parts;
    bool allowed;
  };
  // Parts of 3 and 3 bytes just fill a whole of 6, and 3 and 4 pass it. In the third case 6 bytes
  // pass 5 although the last part says more will follow, and in the fourth a single part of 5
  // passes the frame limit of 4 while the whole has room.
  for (const Case& c : {Case{4, 6, {{"abc", true}, {"def", false}}, true},
                        Case{4, 6, {{"abc", true}, {"defg", false}}, false},
                        Case{5, 5, {{"abc", true}, {"abc", true}}, false},
                        Case{4, 100, {{"abcde", false}}, false}}) {
    bool ok = false;
    const auto payloads = readAll(framesOf(c.parts), 1, ok, BridgeFrameReader(c.maxFrame, c.maxWhole));
    EXPECT_EQ(ok, c.allowed) << c.maxFrame << "/" << c.maxWhole;
    EXPECT_EQ(payloads.size(), c.allowed ? 1u : 0u);
  }
}

TEST(BridgeFrameReader, LengthsOutsideTheLimitsStopTheReader) {
  struct Case {
    uint32_t length;
    bool allowed;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{kBridgeMaxPayload, true}, Case{kBridgeMaxPayload + 1, false},
                       Case{0xffffffffu, false}}) {
    BridgeFrameReader reader;
    const BridgePayload header = bridgeFrameHeader(c.length);
    // Only the header is written, so needMore afterwards means the announced length was accepted.
    std::copy(header.begin(), header.end(), reader.space().begin());
    const auto status = reader.commit(4);
    EXPECT_EQ(status == BridgeFrameReader::Status::needMore, c.allowed) << c.length;
    // A refused length leaves no space to write to. An accepted one offers the announced length up
    // to the first chunk, so a length of 1 offers one byte.
    EXPECT_EQ(reader.space().size(), c.allowed ? std::min(size_t(c.length), kBridgeFirstPayloadChunk) : 0u)
        << c.length;
  }
  BridgeFrameReader small(8);
  const BridgePayload header = bridgeFrameHeader(9);
  std::copy(header.begin(), header.end(), small.space().begin());
  EXPECT_EQ(small.commit(4), BridgeFrameReader::Status::badLength) << "a reader's own limit holds";
}

TEST(BridgeFrameReader, ThePayloadBufferGrowsWithTheBytesReceivedNotTheAnnouncedLength) {
  BridgeFrameReader reader;
  const BridgePayload header = bridgeFrameHeader(kBridgeMaxPayload);
  std::copy(header.begin(), header.end(), reader.space().begin());
  ASSERT_EQ(reader.commit(4), BridgeFrameReader::Status::needMore);
  size_t received = 0;
  while (received < 1024 * 1024) {
    std::span<uint8_t> space = reader.space();
    // An empty span would add nothing to received and the loop would not end.
    ASSERT_FALSE(space.empty());
    // Beyond the first chunk, the space offered may at most double what has arrived, so memory use
    // follows the bytes really sent.
    EXPECT_LE(received + space.size(), std::max(2 * received, kBridgeFirstPayloadChunk)) << received;
    std::fill(space.begin(), space.end(), uint8_t(received));
    received += space.size();
    ASSERT_EQ(reader.commit(space.size()), BridgeFrameReader::Status::needMore);
  }
}

TEST(BridgeMessage, CallsRoundTripAndGarbageDecodesToNothing) {
  const BridgePayload payload =
      encodeBridgeCall("renderPreview", quillon::EncodableMap{{"entryPath", "/p/main.tovik"}});
  const auto call = decodeBridgeCall(payload);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "renderPreview");
  EXPECT_EQ(*call->arguments.find("entryPath")->get<std::string>(), "/p/main.tovik");

  const auto empty = decodeBridgeCall(encodeBridgeCall("reloadDocument", {}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->arguments.get<quillon::EncodableMap>());

  EXPECT_FALSE(decodeBridgeCall(BridgePayload{0xff, 0x01, 0x02}));
  EXPECT_FALSE(decodeBridgeCall(BridgePayload{7, 200, 'a'}));
  // A well-formed call is refused too when its argument is the number 3 instead of a map.
  EXPECT_FALSE(decodeBridgeCall(quillon::StandardMethodCodec::encodeMethodCall({"m", quillon::EncodableValue(3)})));
}

TEST(BridgeMessage, ACallWithAMapIsRecognisedWithoutDecodingIt) {
  // At 300 characters the name's length does not fit in one byte, unlike that of the short names.
  const std::string longName(300, 'm');
  const quillon::EncodableMap tree{{"tree", quillon::EncodableList{quillon::EncodableMap{{"left", 1.5}}}}};
  struct Case {
    std::vector<uint8_t> message;
    std::optional<std::string> method;
  };
  const std::vector<Case> cases{
      {quillon::StandardMethodCodec::encodeMethodCall({"bounds", tree}), "bounds"},
      {quillon::StandardMethodCodec::encodeMethodCall({longName, tree}), longName},
      {quillon::StandardMethodCodec::encodeMethodCall({"m", quillon::EncodableValue(3)}), std::nullopt},
      {quillon::StandardMethodCodec::encodeMethodCall({"m", {}}), std::nullopt},
      {{7, 200, 'a', 13}, std::nullopt},
      {{7, 254, 1}, std::nullopt},
      {{3, 1, 0, 0, 0}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& each : cases) {
    const std::optional<std::string_view> method = encodedMapCallMethod(each.message);
    // The view is copied into a string so both sides have one type; the comparison then also fails
    // when only one of them holds a name.
    EXPECT_EQ(method ? std::optional<std::string>(*method) : std::nullopt, each.method) << each.message.size();
  }
}

TEST(BridgeMessage, OwnMethodsAreReservedAndTokensDiffer) {
  EXPECT_TRUE(isReservedBridgeMethod(kBridgeHelloMethod));
  EXPECT_TRUE(isReservedBridgeMethod(kBridgeFrameMethod));
  EXPECT_FALSE(isReservedBridgeMethod("renderPreview"));
  const std::string a = makeBridgeToken();
  EXPECT_EQ(a.size(), 48u);
  EXPECT_NE(a, makeBridgeToken());
  EXPECT_NE(bridgeHello(a), bridgeHello(makeBridgeToken()));
}

TEST(BridgePortArgument, OnlyPortsFromOneTo65535MakeAGuest) {
  struct Case {
    std::u16string commandLine;
    std::optional<uint16_t> port;
  };
  // 65536 must be refused, not cut to 16 bits, where it would become 0. Spaces before the digits
  // are skipped, the digits end at the first other character, and the first of two arguments wins.
  const std::vector<Case> cases = {
      {u"\"/usr/bin/tovik_studio\" --preview --bridge-port=43817", 43817},
      {u"studio --bridge-port=65535", 65535},
      {u"studio --bridge-port=  12x", 12},
      {u"studio --bridge-port=0", std::nullopt},
      {u"studio --bridge-port=65536", std::nullopt},
      {u"studio --bridge-port=", std::nullopt},
      {u"studio --preview", std::nullopt},
      {u"a --bridge-port=7 --bridge-port=9", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(bridgePortFromCommandLine(c.commandLine), c.port);
}

}  // namespace bridge_frame_test
}  // namespace tovik::guesthost
