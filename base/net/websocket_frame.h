#pragma once

// The WebSocket wire format (RFC 6455) with no sockets: frames written and read, fragments
// joined into messages, control frames and close codes. Both ends use it: a client masks what it
// sends and reads unmasked frames, a server the other way round. The caller bounds how large a
// message may grow; a peer that breaks the rules gets the close code the protocol names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base::websocket {

enum class Opcode : std::uint8_t {
  Continuation = 0x0,
  Text = 0x1,
  Binary = 0x2,
  Close = 0x8,
  Ping = 0x9,
  Pong = 0xA,
};

bool isControl(Opcode opcode);

namespace close_code {
inline constexpr std::uint16_t kNormal = 1000;
inline constexpr std::uint16_t kGoingAway = 1001;
inline constexpr std::uint16_t kProtocolError = 1002;
inline constexpr std::uint16_t kUnsupportedData = 1003;
// Never on the wire: a close frame without a code.
inline constexpr std::uint16_t kNoStatus = 1005;
// Never on the wire: the connection ended without a close frame.
inline constexpr std::uint16_t kAbnormal = 1006;
inline constexpr std::uint16_t kInvalidPayload = 1007;
inline constexpr std::uint16_t kPolicyViolation = 1008;
inline constexpr std::uint16_t kMessageTooBig = 1009;
inline constexpr std::uint16_t kMandatoryExtension = 1010;
inline constexpr std::uint16_t kInternalError = 1011;
}  // namespace close_code

// Whether a peer may send this code in a close frame.
bool isValidCloseCode(std::uint16_t code);

// Control frames carry at most this much payload; a close reason so 123 bytes.
inline constexpr std::size_t kMaxControlPayload = 125;

using MaskKey = std::array<std::uint8_t, 4>;

struct Frame {
  bool fin = true;
  Opcode opcode = Opcode::Text;
  std::string payload;
};

// One frame on the wire; masked with the key when there is one (clients must mask).
std::string encodeFrame(const Frame& frame, const std::optional<MaskKey>& mask);
std::string encodeFrame(Opcode opcode, std::string_view payload, const std::optional<MaskKey>& mask);

// A message split into frames of at most `fragmentBytes` payload each (at least one frame, even
// for an empty message).
std::string encodeFragmented(Opcode opcode, std::string_view payload, std::size_t fragmentBytes,
                             const std::optional<MaskKey>& mask);

// Applies (or removes) the mask in place; `offset` is where `bytes` starts in the payload.
void applyMask(std::string& bytes, const MaskKey& mask, std::size_t offset = 0);

// The payload of a close frame: the code and a reason cut to fit (on a UTF-8 boundary). A
// code that may not be sent (1005, 1006) gives an empty payload.
std::string closePayload(std::uint16_t code, std::string_view reason);

struct ClosePayload {
  std::uint16_t code = close_code::kNoStatus;
  std::string reason;
};
// None when the payload is malformed: one byte, a code no peer may send, a reason not UTF-8.
std::optional<ClosePayload> parseClosePayload(std::string_view payload);

// The Sec-WebSocket-Accept value for a Sec-WebSocket-Key.
std::string acceptKeyFor(std::string_view secWebSocketKey);

enum class Role {
  // Reads what a server sends: frames must not be masked.
  Client,
  // Reads what a client sends: frames must be masked.
  Server,
};

// What the reader found in the bytes so far.
struct Incoming {
  enum class Kind {
    // No whole message or control frame yet.
    None,
    // A whole text or binary message (`opcode` tells which), fragments joined.
    Message,
    Ping,
    Pong,
    // The peer's close frame; `closeCode` is kNoStatus when it gave none.
    Close,
    // The peer broke the protocol; answer with a close of `closeCode` and drop the connection.
    Failure,
  };
  Kind kind = Kind::None;
  Opcode opcode = Opcode::Text;
  std::string payload;
  std::uint16_t closeCode = close_code::kNoStatus;
  std::string reason;
};

// Reads frames from a byte stream as it arrives. A message (all its fragments together) of more
// than `maxMessageBytes` fails with 1009 as soon as its length is known, before its bytes come.
// After a Failure or a Close, the reader reads nothing more.
class FrameReader {
 public:
  FrameReader(Role role, std::size_t maxMessageBytes);

  void append(std::string_view bytes);
  // The next message or control frame, or None until more bytes arrive.
  Incoming next();
  // Bytes appended but not yet read.
  [[nodiscard]] std::size_t buffered() const { return buffer_.size() - consumed_; }

 private:
  struct Header {
    bool fin = false;
    Opcode opcode = Opcode::Continuation;
    bool masked = false;
    MaskKey mask{};
    std::uint64_t length = 0;
    std::size_t headerBytes = 0;
  };
  // None when the header is not whole yet; a Failure is reported through `failure`.
  std::optional<Header> readHeader(Incoming& failure);
  Incoming fail(std::uint16_t code, std::string reason);
  Incoming control(Opcode opcode, std::string payload);
  void compact();

  Role role_;
  std::size_t maxMessageBytes_;
  std::string buffer_;
  std::size_t consumed_ = 0;
  bool done_ = false;
  // The message whose fragments are still arriving.
  std::optional<Opcode> partialOpcode_;
  std::string partial_;
};

}  // namespace base::websocket

namespace base {

// One whole message of a WebSocket, as the client and the server hand it to their users.
struct WebSocketMessage {
  bool binary = false;
  std::string data;
};

}  // namespace base
