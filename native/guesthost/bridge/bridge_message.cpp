#include "native/guesthost/bridge/bridge_message.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

namespace tovik::guesthost {

bool isReservedBridgeMethod(std::string_view method) { return method.starts_with(kBridgeReservedPrefix); }

BridgePayload encodeBridgeCall(const std::string& method, const quillon::EncodableValue& arguments) {
  quillon::MethodCall call{method, arguments.isNull() ? quillon::EncodableValue(quillon::EncodableMap{}) : arguments};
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
