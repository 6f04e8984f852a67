#pragma once

// A WebSocket client (ws:// only) on the loop's sockets: the opening handshake with its accept-key
// check, masked frames out, fragmented messages joined on the way in, pings answered, and the
// closing handshake with its code. It sends no Origin header: it is a program, not a page.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/loop/clock.h"
#include "base/net/websocket_frame.h"

namespace base {

class EventLoop;

class WebSocketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WebSocketCloseStatus {
  // 1006 when the connection ended without a close frame, 1005 when the close frame had no code.
  std::uint16_t code = 1006;
  std::string reason;
  // Whether the peer sent the close frame (else we closed, or the connection broke).
  bool byPeer = false;
};

struct WebSocketClientOptions {
  // A message (all its fragments) over this size ends the connection with close code 1009.
  std::size_t maxMessageBytes = 64 * 1024 * 1024;
  // For the TCP connection and the opening handshake together.
  Duration handshakeTimeout = std::chrono::seconds(10);
  // How long `close` waits for the peer's close frame before dropping the connection.
  Duration closeTimeout = std::chrono::seconds(2);
};

class WebSocketClient {
 public:
  // Connects to a ws:// address. Fails with WebSocketError when the address is not ws://, the
  // connection is refused, the handshake is not a valid upgrade, or it takes too long.
  static Future<std::shared_ptr<WebSocketClient>> connect(EventLoop& loop, std::string url,
                                                          WebSocketClientOptions options = {});

  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Whole messages as they arrive; the stream closes when the connection ends, after which
  // `closeStatus` tells how.
  [[nodiscard]] Stream<WebSocketMessage> messages() const;
  [[nodiscard]] std::optional<WebSocketCloseStatus> closeStatus() const;
  [[nodiscard]] bool isOpen() const;

  // False once the connection is closing or closed (nothing is sent then).
  bool sendText(std::string text);
  bool sendBinary(std::string bytes);
  // At most 125 bytes of payload.
  bool ping(std::string payload = {});
  // Starts the closing handshake; the connection ends when the peer answers or after the close
  // time-out. Closing again does nothing.
  void close(std::uint16_t code = 1000, std::string reason = {});

  struct State;

 private:
  explicit WebSocketClient(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace base
