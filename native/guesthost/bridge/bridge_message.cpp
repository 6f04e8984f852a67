#include "native/guesthost/bridge/bridge_message.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

namespace tovik::guesthost {

bool isReservedBridgeMethod(std::string_view method) { return method.starts_with(kBridgeReservedPrefix); }

BridgePayload encodeBridgeCall(const std::string& method, const quillon::EncodableValue& arguments) {
  quillon::MethodCall call{method,
                           arguments.isNull() ? quillon::EncodableValue(quillon::EncodableMap{}) : arguments};
  return quillon::StandardMethodCodec::encodeMethodCall(call);
}

std::optional<quillon::MethodCall> decodeBridgeCall(const BridgePayload& payload) {
  try {
    quillon::MethodCall call = quillon::StandardMethodCodec::decodeMethodCall(payload);
    if (!call.arguments.isNull() && !call.arguments.get<quillon::EncodableMap>()) return std::nullopt;
    return call;
  } catch (const quillon::CodecError&) {
    return std::nullopt;
  }
}

std::optional<std::string_view> encodedMapCallMethod(std::span<const uint8_t> message) {
  // The message codec's tags of a text and a map, and its sizes: one byte below 254, else 254
  // and two bytes or 255 and four.
  constexpr uint8_t kText = 7;
  constexpr uint8_t kMap = 13;
  if (message.size() < 2 || message[0] != kText) return std::nullopt;
  size_t at = 2;
  size_t length = message[1];
  if (length >= 254) {
    const size_t width = length == 254 ? 2 : 4;
    if (message.size() < at + width) return std::nullopt;
    length = 0;
    for (size_t i = 0; i < width; ++i) length |= size_t(message[at + i]) << (8 * i);
    at += width;
  }
  if (message.size() <= at + length || message[at + length] != kMap) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(message.data() + at), length);
}

BridgePayload bridgeHello(const std::string& token) {
  return encodeBridgeCall(kBridgeHelloMethod, quillon::EncodableMap{{"token", token}});
}

std::string makeBridgeToken() {
  std::array<unsigned char, 24> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    filled += size_t(got);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    token.push_back(kDigits[byte >> 4]);
    token.push_back(kDigits[byte & 15]);
  }
  return token;
}

}  // namespace tovik::guesthost
