/*
 * Runs the server's side of an open WebSocket as a state machine that only moves forward through
 * open, closing and ended. Socket bytes go through the frame reader; what it yields restarts the
 * idle clock and is delivered, answered or turned into a close. Closing writes one close frame and
 * ends the transport, and transportEnded then reports the stored code. The session must be owned
 * by a shared_ptr, because it takes shared and weak pointers to itself.
 */
#include "base/net/websocket_server_session.h"

namespace base {

WebSocketServerSession::WebSocketServerSession(WebSocketTransport transport, Limits limits)
    : transport_(std::move(transport)),
      limits_(limits),
      reader_(websocket::Role::Server, limits.maxMessageBytes) {}

void WebSocketServerSession::start() { restartIdle(); }

void WebSocketServerSession::restartIdle() {
  if (state_ != State::open) return;
  std::weak_ptr<WebSocketServerSession> weak = weak_from_this();
  // A weak pointer, since the session owns the timer: a shared one would keep the session alive
  // until the timer fired.
  idle_ = Timer(limits_.idleTimeout, [weak] {
    if (auto self = weak.lock()) self->close(websocket::close_code::kGoingAway, "idle");
  });
}

void WebSocketServerSession::receive(std::string_view bytes) {
  if (state_ != State::open) return;
  // A message callback may drop the last outside reference; this one keeps the session alive until
  // the loop is done.
  auto keep = shared_from_this();
  reader_.append(bytes);
  handleFrames();
}

void WebSocketServerSession::handleFrames() {
  using Kind = websocket::Incoming::Kind;
  // Tested again for each frame, because a message callback may call close, after which the frames
  // left are not delivered.
  while (state_ == State::open) {
    websocket::Incoming incoming = reader_.next();
    if (incoming.kind == Kind::None) return;
    restartIdle();
    switch (incoming.kind) {
      case Kind::Message:
        if (onMessage_) onMessage_(WebSocketMessage{incoming.opcode == websocket::Opcode::Binary, std::move(incoming.payload)});
        break;
      case Kind::Ping:
        transport_.write(websocket::encodeFrame(websocket::Opcode::Pong, incoming.payload, std::nullopt));
        break;
      case Kind::Pong:
        break;
      case Kind::Close:
        return handleClose(incoming.closeCode);
      case Kind::Failure:
        return close(incoming.closeCode, incoming.reason);
      case Kind::None:
        return;
    }
  }
}

// The peer's close is answered with its own code (or none when it gave none), then the
// connection ends.
void WebSocketServerSession::handleClose(std::uint16_t code) {
  // Leaving the open state before the write makes later sends and closes do nothing, so no second
  // close frame follows.
  state_ = State::closing;
  closeCode_ = code;
  idle_.cancel();
  transport_.write(websocket::encodeFrame(websocket::Opcode::Close, websocket::closePayload(code, {}), std::nullopt));
  transport_.end();
}

bool WebSocketServerSession::sendText(std::string_view text) {
  if (state_ != State::open) return false;
  transport_.write(websocket::encodeFrame(websocket::Opcode::Text, text, std::nullopt));
  return true;
}

bool WebSocketServerSession::sendBinary(std::string_view bytes) {
  if (state_ != State::open) return false;
  transport_.write(websocket::encodeFrame(websocket::Opcode::Binary, bytes, std::nullopt));
  return true;
}

void WebSocketServerSession::close(std::uint16_t code, std::string_view reason) {
  if (state_ != State::open) return;
  state_ = State::closing;
  closeCode_ = code;
  idle_.cancel();
  auto keep = shared_from_this();
  transport_.write(websocket::encodeFrame(websocket::Opcode::Close, websocket::closePayload(code, reason), std::nullopt));
  transport_.end();
}

void WebSocketServerSession::transportEnded() {
  if (state_ == State::ended) return;
  state_ = State::ended;
  idle_.cancel();
  onMessage_ = nullptr;
  auto callback = std::move(onClosed_);
  if (callback) callback(closeCode_);
}

void WebSocketServerSession::onMessage(std::function<void(const WebSocketMessage&)> callback) {
  onMessage_ = std::move(callback);
}

void WebSocketServerSession::onClosed(std::function<void(std::uint16_t)> callback) {
  // A callback set after the end is called at once with the stored code.
  if (state_ == State::ended) {
    if (callback) callback(closeCode_);
    return;
  }
  onClosed_ = std::move(callback);
}

}  // namespace base
