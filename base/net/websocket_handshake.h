#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/net/http_server_request.h"
#include "base/net/websocket_connection.h"

namespace base {

// A GET that asks for a version 13 WebSocket with a well-formed key.
[[nodiscard]] bool isWebSocketUpgrade(const HttpServerRequest& request);
// The Sec-WebSocket-Accept value for a client's key.
[[nodiscard]] std::string webSocketAcceptKey(const std::string& clientKey);
// The 101 answer to an upgrade request; the server hands the opened connection to `onOpen`.
// The request must pass isWebSocketUpgrade.
[[nodiscard]] HttpServerResponse webSocketUpgradeResponse(
    const HttpServerRequest& request, std::function<void(std::shared_ptr<WebSocketConnection>)> onOpen);

}  // namespace base
