#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/net/websocket_frame.h"

namespace base {

// One open WebSocket as its user sees it: whole messages in, text or binary messages out.
class WebSocketConnection {
 public:
  virtual ~WebSocketConnection() = default;
  // False (nothing sent) once the connection is closing or closed.
  virtual bool sendText(std::string_view text) = 0;
  virtual bool sendBinary(std::string_view bytes) = 0;
  // Sends a close frame and ends the connection.
  virtual void close(std::uint16_t code = websocket::close_code::kNormal, std::string_view reason = {}) = 0;
  [[nodiscard]] virtual bool isOpen() const = 0;
  virtual void onMessage(std::function<void(const WebSocketMessage&)> callback) = 0;
  // Runs once with the close code (websocket::close_code::kAbnormal when the peer just went); at once
  // when the connection has already ended.
  virtual void onClosed(std::function<void(std::uint16_t code)> callback) = 0;
};

}  // namespace base
