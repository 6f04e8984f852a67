/*
 * Checks the frame encoder, the incremental FrameReader and the close-payload helpers on byte
 * strings in memory, with no sockets. Most tests encode or spell out wire bytes, append them to a
 * reader and drain it with next(). The reader keeps its state between calls, so the order of
 * appends matters, and a close or a failure ends what it will deliver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/net/websocket_frame.h"

namespace base::websocket {
namespace net_websocket_frame_test {

// Payload byte i is XORed with key byte i % 4: 'H' is 0x48, and 0x48 ^ 0x37 gives the 0x7f
// expected below. The fifth byte starts the key again.
const MaskKey kMask{0x37, 0xfa, 0x21, 0x3d};

// Built byte by byte, so zero bytes inside a frame are kept.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Stops when the reader needs more input or reaches a close or failure. That last item is
// included, so callers can look for it at the back.
std::vector<Incoming> readAll(FrameReader& reader) {
  std::vector<Incoming> out;
  for (;;) {
    Incoming in = reader.next();
    if (in.kind == Incoming::Kind::None) return out;
    out.push_back(in);
    if (in.kind == Incoming::Kind::Failure || in.kind == Incoming::Kind::Close) return out;
  }
}

TEST(WebSocketFrame, EncodesTheProtocolsOwnExamples) {
  EXPECT_EQ(encodeFrame(Opcode::Text, "Hello", std::nullopt), bytes({0x81, 0x05, 'H', 'e', 'l', 'l', 'o'}));
  // 0x85 is the mask bit 0x80 plus the length 5; the four key bytes follow, then the masked text.
  EXPECT_EQ(encodeFrame(Opcode::Text, "Hello", kMask),
            bytes({0x81, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58}));
  EXPECT_EQ(encodeFrame(Frame{false, Opcode::Text, "Hel"}, std::nullopt), bytes({0x01, 0x03, 'H', 'e', 'l'}));
  EXPECT_EQ(encodeFrame(Opcode::Ping, "Hello", std::nullopt), bytes({0x89, 0x05, 'H', 'e', 'l', 'l', 'o'}));
  // Lengths above 125 do not fit the short form: 0x7E announces two length bytes, and 0x01 0x00 is
  // 256. At 65536 the marker becomes 0x7F with eight bytes.
  EXPECT_EQ(encodeFrame(Opcode::Binary, std::string(256, 'x'), std::nullopt).substr(0, 4), bytes({0x82, 0x7E, 0x01, 0x00}));
  EXPECT_EQ(encodeFrame(Opcode::Binary, std::string(65536, 'x'), std::nullopt).substr(0, 10),
            bytes({0x82, 0x7F, 0, 0, 0, 0, 0, 1, 0, 0}));
  // Control frames carry at most 125 bytes, so 126 is the smallest payload that must be refused.
  EXPECT_THROW(encodeFrame(Opcode::Ping, std::string(126, 'x'), std::nullopt), std::invalid_argument);
}

TEST(WebSocketFrame, AcceptKeyMatchesTheProtocolsExample) {
  // The client tests build the peer's answer with this same function, so this fixed pair checks it
  // against a value it did not produce.
  EXPECT_EQ(acceptKeyFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketFrame, RoundTripsEveryLengthFormByteByByte) {
  // The sizes sit on both sides of each change of length form: 125 to 126, and 65535 to 65536.
  for (std::size_t size : {0u, 1u, 125u, 126u, 65535u, 65536u, 70000u}) {
    std::string payload(size, '\0');
    for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<char>(i * 7);
    for (Role role : {Role::Client, Role::Server}) {
      FrameReader reader(role, 1 << 20);
      // Only frames sent to a server are masked, so the mask follows the reader's role.
      const std::string wire =
          encodeFrame(Opcode::Binary, payload, role == Role::Server ? std::optional(kMask) : std::nullopt);
      // Small frames a byte at a time, to cover every cut inside the header.
      const std::size_t step = size < 200 ? 1 : 4096;
      Incoming in;
      for (std::size_t at = 0; at < wire.size(); at += step) {
        // Asked before each append, so every incomplete prefix must yield None, including the one
        // just short of the whole frame.
        EXPECT_EQ(reader.next().kind, Incoming::Kind::None) << size;
        reader.append(std::string_view(wire).substr(at, step));
      }
      in = reader.next();
      ASSERT_EQ(in.kind, Incoming::Kind::Message) << size;
      EXPECT_EQ(in.opcode, Opcode::Binary);
      EXPECT_EQ(in.payload, payload) << size;
      EXPECT_EQ(reader.buffered(), 0u);
    }
  }
}

TEST(WebSocketFrame, JoinsFragmentsAndPassesControlFramesBetweenThem) {
  FrameReader reader(Role::Server, 1024);
  reader.append(encodeFrame(Frame{false, Opcode::Text, "Hé"}, kMask));
  reader.append(encodeFrame(Opcode::Ping, "p", kMask));
  reader.append(encodeFrame(Frame{false, Opcode::Continuation, "l"}, kMask));
  reader.append(encodeFrame(Frame{true, Opcode::Continuation, "lo"}, kMask));
  reader.append(encodeFragmented(Opcode::Binary, "abcdefg", 3, kMask));
  reader.append(encodeFrame(Opcode::Close, closePayload(close_code::kGoingAway, "bye"), kMask));
  reader.append(encodeFrame(Opcode::Text, "after close", kMask));
  auto all = readAll(reader);
  // The ping comes out first, although it was sent second, because the text is delivered only when
  // its last fragment arrives. The frame after the close is not delivered.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].kind, Incoming::Kind::Ping);
  EXPECT_EQ(all[0].payload, "p");
  EXPECT_EQ(all[1].kind, Incoming::Kind::Message);
  EXPECT_EQ(all[1].payload, "Héllo");
  EXPECT_EQ(all[2].opcode, Opcode::Binary);
  EXPECT_EQ(all[2].payload, "abcdefg");
  EXPECT_EQ(all[3].kind, Incoming::Kind::Close);
  EXPECT_EQ(all[3].closeCode, close_code::kGoingAway);
  EXPECT_EQ(all[3].reason, "bye");
  EXPECT_EQ(reader.next().kind, Incoming::Kind::None);
}

TEST(WebSocketFrame, ProtocolBreachesFailWithTheirCloseCode) {
  struct Case {
    const char* name;
    Role role;
    std::string wire;
    std::uint16_t code;
  };
  const std::string masked3 = encodeFrame(Opcode::Text, "abc", kMask);
  // Some of the bytes decoded: 0xC1 is the final bit, a reserved bit and the text opcode; 0x7E
  // 0x00 0x7E declares 126 bytes; 0x03 0xED is 1005; 0xC3 opens a two-byte character that 0x28
  // cannot continue.
  const std::vector<Case> cases = {
      {"unmasked to a server", Role::Server, encodeFrame(Opcode::Text, "abc", std::nullopt), close_code::kProtocolError},
      {"masked to a client", Role::Client, masked3, close_code::kProtocolError},
      {"reserved bit", Role::Client, bytes({0xC1, 0x00}), close_code::kProtocolError},
      {"unknown opcode", Role::Client, bytes({0x83, 0x00}), close_code::kProtocolError},
      {"fragmented ping", Role::Client, bytes({0x09, 0x00}), close_code::kProtocolError},
      {"long ping", Role::Client, bytes({0x89, 0x7E, 0x00, 0x7E}), close_code::kProtocolError},
      {"stray continuation", Role::Client, bytes({0x80, 0x00}), close_code::kProtocolError},
      {"message inside a message", Role::Client, bytes({0x01, 0x01, 'a', 0x81, 0x01, 'b'}), close_code::kProtocolError},
      {"top length bit", Role::Client, bytes({0x82, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 1}), close_code::kProtocolError},
      {"one-byte close", Role::Client, bytes({0x88, 0x01, 0x03}), close_code::kProtocolError},
      {"close 1005 on the wire", Role::Client, bytes({0x88, 0x02, 0x03, 0xED}), close_code::kProtocolError},
      {"close reason not UTF-8", Role::Client, bytes({0x88, 0x03, 0x03, 0xE8, 0xFF}), close_code::kProtocolError},
      {"text not UTF-8", Role::Client, bytes({0x81, 0x02, 0xC3, 0x28}), close_code::kInvalidPayload},
      {"over the bound", Role::Client, encodeFrame(Opcode::Binary, std::string(101, 'x'), std::nullopt),
       close_code::kMessageTooBig},
      {"fragments over the bound", Role::Client,
       encodeFragmented(Opcode::Binary, std::string(101, 'x'), 60, std::nullopt), close_code::kMessageTooBig},
  };
  for (const Case& c : cases) {
    // With a bound of 100, both oversized cases exceed it by one byte; the fragmented one does so
    // as 60 + 41.
    FrameReader reader(c.role, 100);
    reader.append(c.wire);
    auto all = readAll(reader);
    ASSERT_FALSE(all.empty()) << c.name;
    EXPECT_EQ(all.back().kind, Incoming::Kind::Failure) << c.name;
    EXPECT_EQ(all.back().closeCode, c.code) << c.name;
    // A failure is final: even a further whole frame yields nothing.
    reader.append(encodeFrame(Opcode::Text, "more", std::nullopt));
    EXPECT_EQ(reader.next().kind, Incoming::Kind::None) << c.name;
  }
}

TEST(WebSocketFrame, OversizedMessageFailsOnItsHeaderAlone) {
  FrameReader reader(Role::Client, 64 * 1024 * 1024);
  // Only the header of a 100 MiB frame: the reader refuses before buffering the body.
  reader.append(bytes({0x82, 0x7F, 0, 0, 0, 0, 0x06, 0x40, 0, 0}));
  // The length bytes 0x06400000 are 104857600, above the bound of 67108864, so the header is
  // enough to decide.
  Incoming in = reader.next();
  EXPECT_EQ(in.kind, Incoming::Kind::Failure);
  EXPECT_EQ(in.closeCode, close_code::kMessageTooBig);
}

TEST(WebSocketFrame, ClosePayloads) {
  EXPECT_EQ(closePayload(1000, ""), bytes({0x03, 0xE8}));
  // These two codes only describe a close locally and must not be sent, so the payload is empty
  // and the reason is dropped.
  EXPECT_EQ(closePayload(close_code::kNoStatus, "x"), "");
  EXPECT_EQ(closePayload(close_code::kAbnormal, "x"), "");
  // A reason cut to fit never splits a character.
  const std::string reason = std::string(122, 'a') + "é";
  // A payload of 125 bytes leaves 123 for the reason after the two-byte code. The reason has 124,
  // and cutting at 123 would halve the "é", so 122 remain and the total is 124.
  const std::string cut = closePayload(4000, reason);
  EXPECT_EQ(cut.size(), 124u);
  ASSERT_TRUE(parseClosePayload(cut));
  EXPECT_EQ(parseClosePayload(cut)->reason, std::string(122, 'a'));
  // An empty payload is a valid close without a code, not a parse failure.
  EXPECT_EQ(parseClosePayload("")->code, close_code::kNoStatus);
  for (std::uint16_t code : {999, 1004, 1005, 1006, 1015, 2999, 5000}) {
    EXPECT_FALSE(isValidCloseCode(code)) << code;
  }
  for (std::uint16_t code : {1000, 1001, 1002, 1003, 1007, 1008, 1009, 1010, 1011, 3000, 4999}) {
    EXPECT_TRUE(isValidCloseCode(code)) << code;
  }
}

}  // namespace net_websocket_frame_test
}  // namespace base::websocket
