#pragma once

// The server's end of one WebSocket after the handshake: it reads the client's frames from the
// bytes it is given, answers pings, joins fragments into messages and closes with the code
// that fits a fault. Client frames must be masked (else 1002), a message may not grow past the
// bound (else 1009), text must be UTF-8 (else 1007), and a connection that sends nothing for
// the idle time is closed (1001).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/loop/timer.h"
#include "base/net/websocket_connection.h"
#include "base/net/websocket_frame.h"

namespace base {

// How the session reaches its socket.
struct WebSocketTransport {
  // Queues bytes for the peer.
  std::function<void(std::string bytes)> write;
  // Ends the connection once the queued bytes are out.
  std::function<void()> end;
};

class WebSocketServerSession final : public WebSocketConnection,
                                     public std::enable_shared_from_this<WebSocketServerSession> {
 public:
  static constexpr std::size_t kDefaultMaxMessageBytes = 4 * 1024 * 1024;
  static constexpr std::chrono::seconds kDefaultIdleTimeout{60};

  struct Limits {
    std::size_t maxMessageBytes = kDefaultMaxMessageBytes;
    std::chrono::milliseconds idleTimeout = kDefaultIdleTimeout;
  };

  WebSocketServerSession(WebSocketTransport transport, Limits limits);
  explicit WebSocketServerSession(WebSocketTransport transport) : WebSocketServerSession(std::move(transport), Limits{}) {}

  // Starts the idle clock; call once the 101 head is queued.
  void start();
  // Bytes read from the socket.
  void receive(std::string_view bytes);
  // The socket is gone (the peer left or the server closed it).
  void transportEnded();

  bool sendText(std::string_view text) override;
  bool sendBinary(std::string_view bytes) override;
  void close(std::uint16_t code, std::string_view reason) override;
  bool isOpen() const override { return state_ == State::open; }
  void onMessage(std::function<void(const WebSocketMessage&)> callback) override;
  void onClosed(std::function<void(std::uint16_t code)> callback) override;

 private:
  enum class State { open, closing, ended };

  void handleFrames();
  void handleClose(std::uint16_t code);
  void restartIdle();

  WebSocketTransport transport_;
  Limits limits_;
  State state_ = State::open;
  websocket::FrameReader reader_;
  Timer idle_;
  std::function<void(const WebSocketMessage&)> onMessage_;
  std::function<void(std::uint16_t)> onClosed_;
  std::uint16_t closeCode_ = websocket::close_code::kAbnormal;
};

}  // namespace base
