#include "native/guesthost/bridge/bridge_frame_reader.h"

#include <algorithm>
#include <utility>

namespace tovik::guesthost {

BridgeFrameReader::BridgeFrameReader(uint32_t maxPayload)
    : maxPayload_(std::min(maxPayload, kBridgeMaxPayload)) {}

std::span<uint8_t> BridgeFrameReader::space() {
  if (failed_ || ready_) return {};
  if (!inPayload_) return std::span<uint8_t>(header_).subspan(headerFilled_);
  return std::span<uint8_t>(payload_).subspan(payloadFilled_);
}

BridgeFrameReader::Status BridgeFrameReader::commit(size_t count) {
  if (failed_) return Status::badLength;
  if (!inPayload_) {
    headerFilled_ += count;
    if (headerFilled_ < header_.size()) return Status::needMore;
    const uint32_t length = uint32_t(header_[0]) | uint32_t(header_[1]) << 8 | uint32_t(header_[2]) << 16 |
                            uint32_t(header_[3]) << 24;
    headerFilled_ = 0;
    if (length < kBridgeMinPayload || length > maxPayload_) {
      failed_ = true;
      return Status::badLength;
    }
    announced_ = length;
    payload_.assign(std::min(announced_, kBridgeFirstPayloadChunk), 0);
    payloadFilled_ = 0;
    inPayload_ = true;
    return Status::needMore;
  }
  payloadFilled_ += count;
  if (payloadFilled_ < announced_) {
    if (payloadFilled_ == payload_.size()) payload_.resize(std::min(announced_, payload_.size() * 2));
    return Status::needMore;
  }
  inPayload_ = false;
  ready_ = true;
  return Status::payloadReady;
}

BridgePayload BridgeFrameReader::takePayload() {
  ready_ = false;
  payloadFilled_ = 0;
  return std::exchange(payload_, {});
}

BridgePayload bridgeFrameHeader(size_t payloadSize) {
  const auto length = uint32_t(payloadSize);
  return {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
}

}  // namespace tovik::guesthost
