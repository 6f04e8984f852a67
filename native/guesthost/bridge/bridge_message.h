#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "native/guesthost/bridge/bridge_frame_reader.h"
#include "quillon/services/standard_message_codec.h"

namespace tovik::guesthost {

// Methods of guesthost's own messages between its two ends. They never reach the guest
// program or the studio's event stream.
inline constexpr std::string_view kBridgeReservedPrefix = "guesthost.";
inline constexpr char kBridgeHelloMethod[] = "guesthost.hello";
inline constexpr char kBridgeFrameMethod[] = "guesthost.frame";
inline constexpr char kBridgeResizeMethod[] = "guesthost.resize";
inline constexpr char kBridgeInputMethod[] = "guesthost.input";
// The host's own event to the studio: the guest's connection ended. A guest cannot send it, as
// every reserved method from a guest is dropped.
inline constexpr char kBridgeEndedEvent[] = "guesthost.ended";

// The environment variable that carries the per-run token to the guest.
inline constexpr char kBridgeTokenVariable[] = "TOVIK_BRIDGE_TOKEN";

bool isReservedBridgeMethod(std::string_view method);

// One method call as a payload: the name, then the arguments (an empty map when none).
BridgePayload encodeBridgeCall(const std::string& method, const quillon::EncodableValue& arguments);
// None when the payload is not a method call whose arguments are a map or null.
std::optional<quillon::MethodCall> decodeBridgeCall(const BridgePayload& payload);

// The method of an encoded call whose arguments are a map, found without decoding them: such
// a call is already a payload. None for anything else.
std::optional<std::string_view> encodedMapCallMethod(std::span<const uint8_t> message);

// The guest's first frame, which proves to the studio that it was started by it.
BridgePayload bridgeHello(const std::string& token);
// A fresh random token for one guest; empty when the system has no randomness to give.
std::string makeBridgeToken();

}  // namespace tovik::guesthost
