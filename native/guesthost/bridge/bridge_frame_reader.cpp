#include "native/guesthost/bridge/bridge_frame_reader.h"

#include <algorithm>
#include <utility>

namespace tovik::guesthost {

BridgeFrameReader::BridgeFrameReader(uint32_t maxPayload, size_t maxMessage)
    : maxPayload_(std::min(maxPayload, kBridgeMaxPayload)), maxMessage_(std::min(maxMessage, kBridgeMaxMessage)) {}

std::span<uint8_t> BridgeFrameReader::space() {
  if (failed_ || ready_) return {};
  if (!inPayload_) return std::span<uint8_t>(header_).subspan(headerFilled_);
  return std::span<uint8_t>(payload_).subspan(payloadFilled_, std::min(payload_.size(), partEnd_) - payloadFilled_);
}

BridgeFrameReader::Status BridgeFrameReader::commit(size_t count) {
  if (failed_) return Status::badLength;
  if (!inPayload_) {
    headerFilled_ += count;
    if (headerFilled_ < header_.size()) return Status::needMore;
    const uint32_t word = uint32_t(header_[0]) | uint32_t(header_[1]) << 8 | uint32_t(header_[2]) << 16 |
                          uint32_t(header_[3]) << 24;
    const uint32_t length = word & ~kBridgeMorePartsBit;
    headerFilled_ = 0;
    if (length < kBridgeMinPayload || length > maxPayload_ || payloadFilled_ + length > maxMessage_) {
      failed_ = true;
      return Status::badLength;
    }
    partEnd_ = payloadFilled_ + length;
    moreParts_ = (word & kBridgeMorePartsBit) != 0;
    // The buffer grows with the bytes that came, never by what a header only announced.
    payload_.resize(std::max(payload_.size(), std::min(partEnd_, payloadFilled_ + kBridgeFirstPayloadChunk)));
    inPayload_ = true;
    return Status::needMore;
  }
  payloadFilled_ += count;
  if (payloadFilled_ < partEnd_) {
    if (payloadFilled_ == payload_.size()) payload_.resize(std::min(partEnd_, payload_.size() * 2));
    return Status::needMore;
  }
  inPayload_ = false;
  if (moreParts_) return Status::needMore;
  ready_ = true;
  return Status::payloadReady;
}

BridgePayload BridgeFrameReader::takePayload() {
  ready_ = false;
  payloadFilled_ = 0;
  partEnd_ = 0;
  return std::exchange(payload_, {});
}

BridgePayload bridgeFrameHeader(size_t payloadSize, bool moreParts) {
  const auto length = uint32_t(payloadSize) | (moreParts ? kBridgeMorePartsBit : 0u);
  return {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
}

}  // namespace tovik::guesthost
