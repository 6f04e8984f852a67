// The bridge's frame reader and message decoder on arbitrary bytes from a peer: no crash, no
// hang, and no payload outside the size limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "native/guesthost/bridge/bridge_frame_reader.h"
#include "native/guesthost/bridge/bridge_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks how the stream is split, as recv might split it.
  const size_t step = size_t(data[0] % 16) + 1;
  ++data;
  --size;
  tovik::guesthost::BridgeFrameReader reader;
  size_t at = 0;
  while (at < size) {
    std::span<uint8_t> space = reader.space();
    if (space.empty()) break;
    const size_t n = std::min({space.size(), step, size - at});
    std::copy_n(data + at, n, space.begin());
    at += n;
    const auto status = reader.commit(n);
    if (status == tovik::guesthost::BridgeFrameReader::Status::badLength) break;
    if (status == tovik::guesthost::BridgeFrameReader::Status::payloadReady) {
      const tovik::guesthost::BridgePayload payload = reader.takePayload();
      if (payload.empty() || payload.size() > tovik::guesthost::kBridgeMaxMessage) std::abort();
      (void)tovik::guesthost::decodeBridgeCall(payload);
    }
  }
  return 0;
}
