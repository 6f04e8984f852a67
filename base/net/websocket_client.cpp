#include "base/net/websocket_client.h"

#include <fcntl.h>
#include <openssl/rand.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <deque>

#include "base/async/stream_controller.h"
#include "base/loop/event_loop_asio.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"
#include "base/net/websocket_frame.h"
#include "base/text/ascii.h"
#include "base/text/base64.h"

namespace base {

// Named, not anonymous: unity builds put this file beside others with helpers of the same names.
namespace websocket_client_internal {

// Bounds the buffer for the server's answer: async_read_until fails once it is full without a
// blank line.
constexpr std::size_t kMaxHandshakeBytes = 16 * 1024;

// The host is kept without IPv6 brackets, for the resolver; hostHeader keeps the authority as
// written, brackets and port included.
struct WebSocketAddress {
  std::string host;
  std::string port;
  std::string target;
  std::string hostHeader;
};

WebSocketAddress parseWebSocketAddress(const std::string& url) {
  constexpr std::string_view scheme = "ws://";
  if (url.size() <= scheme.size() || asciiLowercase(url.substr(0, scheme.size())) != scheme) {
    throw WebSocketError("websocket: not a ws:// address: " + url);
  }
  std::string rest = url.substr(scheme.size());
  const std::size_t slash = rest.find_first_of("/?");
  WebSocketAddress address;
  std::string authority = rest.substr(0, slash);
  address.target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (address.target.front() == '?') address.target.insert(0, "/");
  address.hostHeader = authority;
  // The authority is copied into the Host header, so spaces and line breaks in it are refused, as
  // are user names.
  if (authority.empty() || authority.find('@') != std::string::npos ||
      authority.find_first_of(" \t\r\n") != std::string::npos) {
    throw WebSocketError("websocket: bad address: " + url);
  }
  std::string portText;
  // In "[::1]:9000" the colons inside the brackets belong to the host: it becomes "::1" and the
  // port "9000".
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) throw WebSocketError("websocket: bad address: " + url);
    address.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') throw WebSocketError("websocket: bad address: " + url);
      portText = authority.substr(close + 2);
    }
  } else {
    const std::size_t colon = authority.rfind(':');
    address.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  if (address.host.empty()) throw WebSocketError("websocket: bad address: " + url);
  // Also covers an authority that ends in a colon, such as "host:".
  if (portText.empty()) portText = "80";
  for (char c : portText) {
    if (c < '0' || c > '9') throw WebSocketError("websocket: bad port in " + url);
  }
  // The length is tested first: five digits are at most 99999, so std::stoi stays in range.
  if (portText.size() > 5 || std::stoi(portText) > 65535 || std::stoi(portText) == 0) {
    throw WebSocketError("websocket: bad port in " + url);
  }
  address.port = portText;
  return address;
}

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw WebSocketError("websocket: no random bytes for the handshake");
  }
  return bytes;
}

websocket::MaskKey randomMask() {
  const std::string bytes = randomBytes(4);
  websocket::MaskKey mask{};
  for (std::size_t i = 0; i < 4; ++i) mask[i] = static_cast<std::uint8_t>(bytes[i]);
  return mask;
}

// The value of one header of a response head (the first of that name), trimmed.
std::optional<std::string> headerValue(const std::string& head, std::string_view name) {
  // Starting at the first line break skips the status line. On each turn "at" is the line break
  // before the line to read. The name must be given in lower case, as only the header's own name
  // is lowered.
  std::size_t at = head.find("\r\n");
  while (at != std::string::npos && at + 2 < head.size()) {
    const std::size_t start = at + 2;
    const std::size_t end = head.find("\r\n", start);
    const std::string line = head.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && asciiLowercase(line.substr(0, colon)) == name) {
      std::string value = line.substr(colon + 1);
      const std::size_t first = value.find_first_not_of(" \t");
      const std::size_t last = value.find_last_not_of(" \t");
      return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    at = end;
  }
  return std::nullopt;
}

// Looks for one element of a comma-separated header, so "keep-alive, Upgrade" contains "upgrade".
// The token must be in lower case and has to equal a whole element, not a part of one.
bool hasToken(const std::string& value, std::string_view token) {
  std::size_t start = 0;
  const std::string lower = asciiLowercase(value);
  while (start <= lower.size()) {
    std::size_t comma = lower.find(',', start);
    if (comma == std::string::npos) comma = lower.size();
    std::string part = lower.substr(start, comma - start);
    const std::size_t first = part.find_first_not_of(" \t");
    const std::size_t last = part.find_last_not_of(" \t");
    if (first != std::string::npos && part.substr(first, last - first + 1) == token) return true;
    start = comma + 1;
  }
  return false;
}

// Why the upgrade answer is not acceptable, or empty when it is.
std::string handshakeProblem(const std::string& head, const std::string& key) {
  const std::size_t lineEnd = head.find("\r\n");
  const std::string statusLine = head.substr(0, lineEnd);
  // rfind with position 0 is a prefix test: it looks at the start of the line and nowhere else.
  if (statusLine.rfind("HTTP/1.1 101", 0) != 0) return "the server did not switch protocols: " + statusLine;
  const auto upgrade = headerValue(head, "upgrade");
  if (!upgrade || asciiLowercase(*upgrade) != "websocket") return "the answer has no Upgrade: websocket";
  const auto connection = headerValue(head, "connection");
  if (!connection || !hasToken(*connection, "upgrade")) return "the answer has no Connection: Upgrade";
  const auto accept = headerValue(head, "sec-websocket-accept");
  // The expected value is computed from the key sent in this request, so an answer that was not
  // made for it is refused.
  if (!accept || *accept != websocket::acceptKeyFor(key)) return "the answer's Sec-WebSocket-Accept does not match";
  // The request offers no extensions, so one in the answer would give frames a meaning both sides
  // have not agreed on.
  if (headerValue(head, "sec-websocket-extensions")) return "the server chose an extension that was not offered";
  return {};
}

// Without the flag, a program started by this process would inherit the descriptor and could keep
// the connection open after it is closed here.
void closeOnExec(int descriptor) {
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0) ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

}  // namespace websocket_client_internal

using namespace websocket_client_internal;

// Pending socket handlers hold this object by shared_ptr, so it can outlive the client. Callbacks
// stored in its own members, the timer and the stream's listen hook, hold it weakly, because a
// strong pointer there would be a cycle.
struct WebSocketClient::State : std::enable_shared_from_this<WebSocketClient::State> {
  State(EventLoop& loop, WebSocketClientOptions options)
      : loop(loop),
        options(options),
        socket(std::in_place, ioContextOf(loop)),
        resolver(std::in_place, ioContextOf(loop)),
        reader(websocket::Role::Client, options.maxMessageBytes),
        loopEnd(loop, [this] { endWithLoop(); }) {}

  EventLoop& loop;
  WebSocketClientOptions options;
  // Optional so that endWithLoop can destroy them while this object lives on; handlers therefore
  // test the socket before they use it.
  std::optional<asio::ip::tcp::socket> socket;
  std::optional<asio::ip::tcp::resolver> resolver;
  asio::streambuf handshakeBuffer{kMaxHandshakeBytes};
  std::string request;
  std::string key;
  Promise<void> connected;
  Timer deadline;
  websocket::FrameReader reader;
  std::array<char, 64 * 1024> readBuffer{};
  std::deque<std::string> pending;
  // The frame being sent. It must stay unchanged until its write completes, since asio::buffer
  // only refers to it.
  std::string writing;
  // True from the start of a write until the queue runs empty. Two async_write calls on one socket
  // must not overlap, or their bytes could mix.
  bool writeInProgress = false;
  bool open = false;
  // Set as soon as a Close frame is queued; no data, ping or pong may follow it.
  bool closeSent = false;
  // Stops reading and new sends. It can be set while the last queued writes are still going out.
  bool ended = false;
  std::optional<WebSocketCloseStatus> status;
  StreamController<WebSocketMessage> messages;
  // What arrived before the caller could listen (frames can come with the handshake's answer,
  // before the connect's continuation runs): handed to the first listener, with the end if it came.
  std::deque<WebSocketMessage> unheard;
  bool heard = false;
  bool endUnheard = false;
  LoopEndWatch loopEnd;

  void deliver(WebSocketMessage message) {
    if (messages.isClosed()) return;
    // Messages are held back only before the first listener. Once there has been one, they go to
    // the stream even if it has left.
    if (!heard && !messages.hasListeners()) {
      unheard.push_back(std::move(message));
      return;
    }
    messages.add(message);
  }

  void closeMessages() {
    if (messages.isClosed()) return;
    // Closing now would lose the held messages, so the end is only noted and firstListener closes
    // the stream after handing them over.
    if (!heard && !unheard.empty()) {
      endUnheard = true;
      return;
    }
    messages.close();
  }

  void firstListener() {
    if (heard) return;
    // Set before the hand-over, so that a message delivered meanwhile is not put back into the
    // held queue.
    heard = true;
    std::deque<WebSocketMessage> held = std::move(unheard);
    unheard.clear();
    for (WebSocketMessage& message : held) {
      // Tested on each turn, as the stream may be closed while the held messages are handed out.
      if (messages.isClosed()) return;
      messages.add(message);
    }
    if (endUnheard) messages.close();
  }

  void start(const WebSocketAddress& address) {
    std::weak_ptr<State> listening = weak_from_this();
    messages.setOnListen([listening] {
      if (auto self = listening.lock()) self->firstListener();
    });
    // The key is kept as a member because the server's answer is checked against it.
    key = encodeBase64(randomBytes(16));
    request = "GET " + address.target + " HTTP/1.1\r\nHost: " + address.hostHeader +
              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
              "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    std::weak_ptr<State> weak = weak_from_this();
    // One timer covers resolving, connecting and the handshake together; readHandshake cancels it
    // once the answer is accepted.
    deadline = Timer(options.handshakeTimeout, [weak] {
      if (auto self = weak.lock()) self->failConnect("websocket: the handshake took too long");
    });
    resolver->async_resolve(address.host, address.port,
                            [self = shared_from_this()](const asio::error_code& error,
                                                        asio::ip::tcp::resolver::results_type results) {
                              // The deadline may have failed the connect already; a late result
                              // must not carry on with it.
                              if (self->connected.isCompleted()) return;
                              if (error) return self->failConnect("websocket: cannot resolve: " + error.message());
                              self->connectTo(results);
                            });
  }

  void connectTo(const asio::ip::tcp::resolver::results_type& results) {
    asio::async_connect(*socket, results,
                        [self = shared_from_this()](const asio::error_code& error, const asio::ip::tcp::endpoint&) {
                          if (self->connected.isCompleted() || !self->socket) return;
                          if (error) return self->failConnect("websocket: cannot connect: " + error.message());
                          // Done only now because async_connect opens a new socket for each
                          // endpoint it tries, so the descriptor is settled only on success.
                          closeOnExec(self->socket->native_handle());
                          asio::error_code ignored;
                          // Small frames go out without waiting for earlier ones to be
                          // acknowledged. A failure costs only speed, so it is ignored.
                          self->socket->set_option(asio::ip::tcp::no_delay(true), ignored);
                          self->sendHandshake();
                        });
  }

  void sendHandshake() {
    // The request is a member because the buffer refers to it until the write has finished.
    asio::async_write(*socket, asio::buffer(request), [self = shared_from_this()](const asio::error_code& error, std::size_t) {
      if (self->connected.isCompleted() || !self->socket) return;
      if (error) return self->failConnect("websocket: cannot send the handshake: " + error.message());
      self->readHandshake();
    });
  }

  void readHandshake() {
    asio::async_read_until(
        *socket, handshakeBuffer, "\r\n\r\n",
        [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
          if (self->connected.isCompleted() || !self->socket) return;
          if (error) return self->failConnect("websocket: no handshake answer: " + error.message());
          const auto begin = asio::buffers_begin(self->handshakeBuffer.data());
          // The size counts up to and including the blank line, but the buffer may hold more: what
          // follows it is already frames. Both parts are copied out before consume, which makes
          // the iterators invalid.
          const std::string head(begin, begin + static_cast<std::ptrdiff_t>(size));
          const std::string rest(begin + static_cast<std::ptrdiff_t>(size), asio::buffers_end(self->handshakeBuffer.data()));
          self->handshakeBuffer.consume(self->handshakeBuffer.size());
          if (std::string problem = handshakeProblem(head, self->key); !problem.empty()) {
            return self->failConnect("websocket: " + problem);
          }
          self->deadline.cancel();
          // Set before the promise completes, so that the caller can send as soon as it has the
          // client.
          self->open = true;
          self->reader.append(rest);
          self->connected.setValue();
          // Frames that came with the answer are read once the caller holds the client.
          self->loop.post([self] {
            self->drainFrames();
            self->readFrames();
          });
        });
  }

  void failConnect(const std::string& message) {
    if (connected.isCompleted()) return;
    deadline.cancel();
    // Handlers cancelled by this run later from the loop, find the promise completed and return.
    dropSocket();
    connected.setError(std::make_exception_ptr(WebSocketError(message)));
  }

  void readFrames() {
    // Ends the read loop: each read starts the next one, so there is a single read at a time on
    // the shared buffer.
    if (!socket || ended) return;
    socket->async_read_some(asio::buffer(readBuffer), [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
      if (!self->socket || self->ended) return;
      // This includes the peer hanging up without a Close frame. A read cancelled by finish does
      // not get here, as ended is set by then.
      if (error) return self->finish(WebSocketCloseStatus{websocket::close_code::kAbnormal, error.message(), false});
      self->reader.append(std::string_view(self->readBuffer.data(), size));
      self->drainFrames();
      self->readFrames();
    });
  }

  // Handles the complete frames the reader holds; one read may bring several, or only part of one.
  // None means more bytes are needed.
  void drainFrames() {
    using Kind = websocket::Incoming::Kind;
    while (!ended) {
      websocket::Incoming in = reader.next();
      switch (in.kind) {
        case Kind::None:
          return;
        case Kind::Message:
          deliver(WebSocketMessage{in.opcode == websocket::Opcode::Binary, std::move(in.payload)});
          break;
        case Kind::Ping:
          // The pong returns the ping's payload. After a Close was sent, sendFrame refuses it and
          // the ping stays unanswered.
          sendFrame(websocket::Opcode::Pong, in.payload);
          break;
        case Kind::Pong:
          break;
        case Kind::Close: {
          WebSocketCloseStatus closing{in.closeCode, in.reason, true};
          // If a Close was already sent, this frame is the peer's answer to it, and a second one
          // must not follow.
          if (!closeSent) {
            // Echo the peer's code (none when it gave none), then end once it is written.
            const std::uint16_t echo = websocket::isValidCloseCode(in.closeCode) ? in.closeCode : 0;
            queueClose(echo == 0 ? std::string() : websocket::closePayload(echo, ""));
          }
          finishAfterWrites(closing);
          return;
        }
        case Kind::Failure:
          // The reader's own code and reason tell the peer what was wrong before the connection
          // ends.
          if (!closeSent) queueClose(websocket::closePayload(in.closeCode, in.reason));
          finishAfterWrites(WebSocketCloseStatus{in.closeCode, in.reason, false});
          return;
      }
    }
  }

  void queueClose(std::string payload) {
    // Set first, so nothing can be queued behind the Close frame. Frames queued earlier still go
    // out ahead of it.
    closeSent = true;
    queue(websocket::encodeFrame(websocket::Opcode::Close, payload, randomMask()));
  }

  bool sendFrame(websocket::Opcode opcode, std::string_view payload) {
    if (!open || closeSent || ended) return false;
    // The protocol requires frames from a client to be masked, with a fresh random mask for each.
    queue(websocket::encodeFrame(opcode, payload, randomMask()));
    return true;
  }

  void queue(std::string bytes) {
    pending.push_back(std::move(bytes));
    // A running write picks up the new entry when it completes, so the chain is started only when
    // idle.
    if (!writeInProgress) writeNext();
  }

  void writeNext() {
    if (!socket) return;
    if (pending.empty()) {
      writeInProgress = false;
      // The queue is empty, so the Close frame has been written and an end that waited for it can
      // happen.
      if (endAfterWrites) finish(*endAfterWrites);
      return;
    }
    writeInProgress = true;
    writing = std::move(pending.front());
    pending.pop_front();
    asio::async_write(*socket, asio::buffer(writing), [self = shared_from_this()](const asio::error_code& error, std::size_t) {
      if (!self->socket) return;
      if (error) return self->finish(WebSocketCloseStatus{websocket::close_code::kAbnormal, error.message(), false});
      self->writeNext();
    });
  }

  std::optional<WebSocketCloseStatus> endAfterWrites;
  void finishAfterWrites(WebSocketCloseStatus closing) {
    // Stops the read loop and new sends at once, while writeNext, which does not look at ended,
    // still empties the queue.
    ended = true;
    endAfterWrites = std::move(closing);
    if (!writeInProgress) finish(*endAfterWrites);
  }

  // Can run more than once, for instance when a write it cancelled reports its error. The status
  // set first stays, and closing a closed stream does nothing.
  void finish(WebSocketCloseStatus closing) {
    ended = true;
    open = false;
    deadline.cancel();
    dropSocket();
    // Recorded before the stream closes, so a listener told of the end can already read
    // closeStatus.
    if (!status) status = std::move(closing);
    closeMessages();
  }

  // May be called repeatedly and at any stage, even before a connection exists, hence the ignored
  // errors.
  void dropSocket() {
    if (resolver) resolver->cancel();
    if (socket) {
      asio::error_code ignored;
      socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket->close(ignored);
    }
  }

  void startClose(std::uint16_t code, std::string reason) {
    if (!open || closeSent || ended) return;
    // The payload is built before the reason is moved into the status below.
    queueClose(websocket::closePayload(code, reason));
    // Noted in advance, for the case that the peer never answers. A code that is not valid in a
    // Close frame is recorded as kNoStatus.
    status = WebSocketCloseStatus{websocket::isValidCloseCode(code) ? code : websocket::close_code::kNoStatus,
                                  std::move(reason), false};
    std::weak_ptr<State> weak = weak_from_this();
    // The handshake has ended by now, so its timer is free to bound the wait for the peer's Close.
    deadline = Timer(options.closeTimeout, [weak] {
      if (auto self = weak.lock(); self && !self->ended) self->finish(*self->status);
    });
  }

  // The socket and resolver belong to the loop's I/O context: they go before it does.
  void endWithLoop() {
    // Leaves the status and the message stream as they are. With the socket gone, handlers that
    // test it return without touching it.
    ended = true;
    open = false;
    dropSocket();
    socket.reset();
    resolver.reset();
  }
};

namespace {

// Holds the client while the connect is pending, since its destructor would end the connection. If
// the connect fails, co_await throws, the error passes to the caller's future and the client is
// released.
Future<std::shared_ptr<WebSocketClient>> awaitConnected(Future<void> connected, std::shared_ptr<WebSocketClient> client) {
  co_await connected;
  co_return client;
}

}  // namespace

Future<std::shared_ptr<WebSocketClient>> WebSocketClient::connect(EventLoop& loop, std::string url,
                                                                  WebSocketClientOptions options) {
  WebSocketAddress address;
  // A bad address is reported through the future like other connect errors, so callers have one
  // place to handle them.
  try {
    address = parseWebSocketAddress(url);
  } catch (...) {
    Promise<std::shared_ptr<WebSocketClient>> failed;
    failed.setError(std::current_exception());
    return failed.future();
  }
  auto state = std::make_shared<State>(loop, options);
  std::shared_ptr<WebSocketClient> client(new WebSocketClient(state));
  Future<void> connected = state->connected.future();
  state->start(address);
  return awaitConnected(std::move(connected), std::move(client));
}

WebSocketClient::WebSocketClient(std::shared_ptr<State> state) : state_(std::move(state)) {}

// The owner is gone: the connection just ends, with no one left to tell.
WebSocketClient::~WebSocketClient() {
  // Pending handlers may still hold the State; these flags make them stop instead of reading on.
  state_->ended = true;
  state_->open = false;
  state_->deadline.cancel();
  state_->dropSocket();
}

Stream<WebSocketMessage> WebSocketClient::messages() const { return state_->messages.stream(); }

std::optional<WebSocketCloseStatus> WebSocketClient::closeStatus() const {
  // startClose notes a status before the connection is over, so it is withheld until ended is set.
  return state_->ended ? state_->status : std::nullopt;
}

bool WebSocketClient::isOpen() const { return state_->open && !state_->closeSent && !state_->ended; }

bool WebSocketClient::sendText(std::string text) { return state_->sendFrame(websocket::Opcode::Text, text); }

bool WebSocketClient::sendBinary(std::string bytes) { return state_->sendFrame(websocket::Opcode::Binary, bytes); }

bool WebSocketClient::ping(std::string payload) {
  // Control frames have a small fixed limit in the protocol; a longer payload is refused, not cut.
  if (payload.size() > websocket::kMaxControlPayload) return false;
  return state_->sendFrame(websocket::Opcode::Ping, payload);
}

void WebSocketClient::close(std::uint16_t code, std::string reason) { state_->startClose(code, std::move(reason)); }

}  // namespace base
