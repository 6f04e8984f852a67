#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tovik::guesthost {

using BridgePayload = std::vector<uint8_t>;

// Payload sizes a frame may announce; a payload of exactly the maximum is allowed.
inline constexpr uint32_t kBridgeMinPayload = 1;
inline constexpr uint32_t kBridgeMaxPayload = 64u * 1024u * 1024u;
// A message larger than one frame travels as several: every frame but its last has this bit set
// in its length. A message of exactly the maximum is allowed.
inline constexpr uint32_t kBridgeMorePartsBit = 0x80000000u;
inline constexpr size_t kBridgeMaxMessage = size_t(1024) * 1024 * 1024;
// A payload's buffer starts at most this large and doubles as bytes arrive, so an announced
// length costs nothing until the bytes are there.
inline constexpr size_t kBridgeFirstPayloadChunk = 64 * 1024;

// Splits the bridge's byte stream into payloads. Each frame is a 4-byte little-endian length
// followed by that many bytes; a payload larger than a frame comes in several, joined here. The
// caller reads straight into `space()`, so a payload is received into its own buffer without a
// copy.
class BridgeFrameReader {
 public:
  enum class Status { needMore, payloadReady, badLength };

  // Frames announcing more than `maxPayload` (at most kBridgeMaxPayload), and parts adding up to
  // more than `maxMessage`, are bad lengths.
  explicit BridgeFrameReader(uint32_t maxPayload = kBridgeMaxPayload, size_t maxMessage = kBridgeMaxMessage);

  // Where the next received bytes go: the rest of the header or of the payload. Empty after a
  // bad length, when nothing more may be read.
  std::span<uint8_t> space();
  // Accounts for `count` bytes written into `space()`.
  Status commit(size_t count);
  // The finished payload, after `commit` said `payloadReady`.
  BridgePayload takePayload();
  bool failed() const { return failed_; }

 private:
  uint32_t maxPayload_;
  size_t maxMessage_;
  std::array<uint8_t, 4> header_{};
  size_t headerFilled_ = 0;
  bool inPayload_ = false;
  bool ready_ = false;
  bool failed_ = false;
  BridgePayload payload_;
  size_t payloadFilled_ = 0;
  // Where in the payload the frame being read ends, and whether more frames of it follow.
  size_t partEnd_ = 0;
  bool moreParts_ = false;
};

// The 4-byte header of one frame (of one part, followed by more, when `moreParts`); the size
// must be a valid one.
BridgePayload bridgeFrameHeader(size_t payloadSize, bool moreParts = false);

}  // namespace tovik::guesthost
