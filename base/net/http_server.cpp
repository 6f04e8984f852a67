#include "base/net/http_server.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <cctype>
#include <cstdio>
#include <deque>
#include <list>
#include <optional>

#include "base/async/exception_text.h"
#include "base/loop/event_loop_asio.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"
#include "base/net/websocket_server_session.h"

namespace base {

namespace {

// Queued pieces are joined into one write up to about this size.
constexpr std::size_t kCoalescedWriteBytes = 256 * 1024;

std::string httpReasonPhrase(int status) {
  switch (status) {
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Content Too Large";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

bool containsWordIgnoringCase(std::string_view text, std::string_view lowerWord) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(lowerWord) != std::string::npos;
}

// HTTP/1.1 keeps a connection unless the request says otherwise; HTTP/1.0 peers may read to the end.
bool requestAllowsReuse(const HttpServerRequest& request) {
  if (request.version != "HTTP/1.1") return false;
  const std::string* connection = request.header("connection");
  return !connection || !containsWordIgnoringCase(*connection, "close");
}

bool hasHeader(const HttpServerResponse& response, std::string_view lowerName) {
  for (const auto& [name, value] : response.headers) {
    if (name.size() != lowerName.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) == lowerName[i];
    if (same) return true;
  }
  return false;
}

// A 304 or 204 carries no body and says nothing of one; an upgrade hands the connection over.
std::string httpResponseHead(const HttpServerResponse& response, bool keepOpen = false) {
  std::string head =
      "HTTP/1.1 " + std::to_string(response.status) + " " + httpReasonPhrase(response.status) + "\r\n";
  if (response.upgrade) {
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    return head + "\r\n";
  }
  const bool bodiless = response.status == 304 || response.status == 204;
  if (!bodiless) {
    head += "Content-Type: " + response.contentType + "\r\n";
    head += response.stream ? "Transfer-Encoding: chunked\r\n"
                            : "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  }
  if (!hasHeader(response, "cache-control")) head += "Cache-Control: no-store\r\n";
  head += keepOpen ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  return head + "\r\n";
}

// Room grows by doubling with what arrived, and never past the announced length.
void appendBodyBytes(std::string& body, std::string_view bytes, std::size_t length) {
  const std::size_t needed = body.size() + bytes.size();
  if (needed > body.capacity()) body.reserve(std::min(length, std::max(needed, body.capacity() * 2)));
  body.append(bytes);
}

// The piece's parts go as they are, between the chunk's size line and its end.
OutgoingBytes httpChunk(OutgoingBytes piece) {
  char size[20];
  std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
  OutgoingBytes chunk(size);
  chunk.add(std::move(piece)).add("\r\n");
  return chunk;
}

// Every write is a whole answer or piece: holding one back for the peer's acknowledgement of the
// last (Nagle's rule, against its delayed acknowledgement) only delays it.
void sendAtOnce(asio::ip::tcp::socket& socket) {
  asio::error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
}

// Programs the studio starts (the preview guest, tools) must not inherit the server's sockets:
// a child holding the listening socket keeps the port taken after the studio ends.
void keepFromChildren(int descriptor) {
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0) ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

HttpServerResponse serverError(const std::exception_ptr& error) {
  return HttpServerResponse{500, "text/plain; charset=utf-8", exceptionText(error), nullptr};
}

// A handler that fails later is answered as one that fails at once, not left hanging.
Future<HttpServerResponse> answeredEvenOnFailure(Future<HttpServerResponse> answer) {
  std::exception_ptr failure;
  try {
    HttpServerResponse response = co_await answer;
    co_return response;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return serverError(failure);
}

}  // namespace

struct HttpServer::State : std::enable_shared_from_this<HttpServer::State> {
  struct Connection;

  // The stream handle of one streamed answer; it holds its connection only weakly.
  class Stream final : public HttpResponseStream {
   public:
    Stream(std::weak_ptr<State> state, std::weak_ptr<Connection> connection)
        : state_(std::move(state)), connection_(std::move(connection)) {}
    bool write(std::string piece) override { return writeParts(OutgoingBytes(std::move(piece))); }
    bool writeParts(OutgoingBytes piece) override {
      if (!open_ || piece.empty()) return open_;
      auto state = state_.lock();
      auto connection = connection_.lock();
      if (!state || !connection) return false;
      state->send(connection, httpChunk(std::move(piece)));
      return true;
    }
    void close() override {
      if (!open_) return;
      auto state = state_.lock();
      auto connection = connection_.lock();
      if (state && connection) {
        connection->closeAfterWrites = true;
        state->send(connection, "0\r\n\r\n");
      } else {
        ended();
      }
    }
    void abandon() override {
      auto state = state_.lock();
      auto connection = connection_.lock();
      if (state && connection)
        state->drop(connection);
      else
        ended();
    }
    std::size_t queuedBytes() const override {
      auto connection = connection_.lock();
      return open_ && connection ? connection->queued : 0;
    }
    void whenWritten(std::function<void()> callback) override {
      auto connection = connection_.lock();
      if (!open_ || !connection || connection->queued == 0) {
        if (callback) callback();
        return;
      }
      connection->written = std::move(callback);
    }
    bool isOpen() const override { return open_; }
    void onClosed(std::function<void()> callback) override {
      if (!open_) {
        if (callback) callback();
        return;
      }
      closedCallback_ = std::move(callback);
    }
    void ended(std::function<void()> written = {}) {
      if (!open_) return;
      open_ = false;
      if (written) written();
      auto callback = std::move(closedCallback_);
      if (callback) callback();
    }

   private:
    std::weak_ptr<State> state_;
    std::weak_ptr<Connection> connection_;
    bool open_ = true;
    std::function<void()> closedCallback_;
  };

  struct Connection {
    explicit Connection(asio::io_context& context) : socket(std::in_place, context), buffer(kMaxHeadBytes) {}
    // Gone once dropped, so a connection still held by a late answer owns nothing of the loop.
    std::optional<asio::ip::tcp::socket> socket;
    asio::streambuf buffer;
    Timer idle;
    // Pieces wait here while a write is out.
    std::deque<OutgoingBytes> pending;
    // The write that is out: its pieces, and the buffers over them it gathers.
    std::vector<OutgoingBytes> sending;
    std::vector<asio::const_buffer> gathered;
    std::size_t sendingBytes = 0;
    // The bytes of `pending` and of the write that is out, and who waits for them to go.
    std::size_t queued = 0;
    std::function<void()> written;
    bool writing = false;
    // While an answer is still being put together (a stream's head and its first pieces), what
    // it sends waits, to leave in one write.
    bool corked = false;
    bool closeAfterWrites = false;
    // The answer being written keeps the connection: the next request head is read after it.
    bool reuse = false;
    // A refused body is read and thrown away after the answer, so that the peer, still
    // sending, reads the answer rather than a reset.
    bool drainAfterAnswer = false;
    // A WebSocket that has sent its close frame and waits for the peer to go.
    bool lingering = false;
    std::function<void()> afterSent;
    std::shared_ptr<Stream> stream;
    std::shared_ptr<WebSocketServerSession> webSocket;
    // What a read of a body or of a WebSocket takes in at a time.
    std::array<char, 16 * 1024> incoming{};
    char peerByte = 0;
    // Read once when accepted: every request on the connection carries them.
    std::uint16_t localPort = 0;
    std::uint16_t peerPort = 0;
  };

  // What has arrived and not been taken yet, in place (a stream buffer's bytes lie in one piece).
  static std::string_view arrived(const Connection& connection, std::size_t size) {
    return {static_cast<const char*>(connection.buffer.data().data()), size};
  }

  State(EventLoop& loop, Handler handler)
      : context(ioContextOf(loop)), handler(std::move(handler)), loopEnd(loop, [this] { endWithLoop(); }) {}

  void accept(asio::ip::tcp::acceptor& acceptor) {
    if (loopEnded || closed || !acceptor.is_open()) return;
    auto connection = std::make_shared<Connection>(context);
    madeConnections.remove_if([](const std::weak_ptr<Connection>& made) { return made.expired(); });
    madeConnections.push_back(connection);
    acceptor.async_accept(*connection->socket,
                          [self = shared_from_this(), connection, &acceptor](const asio::error_code& error) {
                            if (error == asio::error::operation_aborted || self->closed || self->loopEnded)
                              return;
                            if (error) {
                              // Out of descriptors (or another passing failure): the connection
                              // waits in the queue, and accepting starts again shortly.
                              std::weak_ptr<State> weak = self;
                              self->acceptRetry = Timer(kAcceptRetryDelay, [weak, &acceptor] {
                                if (auto living = weak.lock(); living && !living->closed)
                                  living->accept(acceptor);
                              });
                              return;
                            }
                            keepFromChildren(connection->socket->native_handle());
                            sendAtOnce(*connection->socket);
                            asio::error_code ignored;
                            connection->localPort = connection->socket->local_endpoint(ignored).port();
                            connection->peerPort = connection->socket->remote_endpoint(ignored).port();
                            self->connections.push_back(connection);
                            self->watchIdle(connection);
                            self->read(connection);
                            self->accept(acceptor);
                          });
  }

  // A connection that sends no request, or takes no answer, within the time-out is closed, so
  // idle peers cannot use up the descriptors.
  void watchIdle(const std::shared_ptr<Connection>& connection) {
    std::weak_ptr<State> weakSelf = weak_from_this();
    std::weak_ptr<Connection> weakConnection = connection;
    connection->idle = Timer(kIdleTimeout, [weakSelf, weakConnection] {
      auto self = weakSelf.lock();
      auto living = weakConnection.lock();
      if (self && living) self->drop(living);
    });
  }

  void read(const std::shared_ptr<Connection>& connection) {
    asio::async_read_until(
        *connection->socket, connection->buffer, "\r\n\r\n",
        [self = shared_from_this(), connection](const asio::error_code& error, std::size_t size) {
          if (error || self->closed || !connection->socket) return self->drop(connection);
          auto request = parseHttpRequestHead(arrived(*connection, size), self->maxBodyBytes > 0);
          connection->buffer.consume(size);
          if (!request) return self->drop(connection);
          request->localPort = connection->localPort;
          request->peerPort = connection->peerPort;
          const std::size_t length = announcedBodyLength(*request);
          connection->reuse = self->keepAlive && requestAllowsReuse(*request);
          if (std::optional<HttpServerResponse> refusal = self->checkHead(*request)) {
            connection->reuse = false;
            connection->drainAfterAnswer = length > 0;
            return self->write(connection, std::move(*refusal));
          }
          if (length > self->maxBodyBytes) {
            connection->reuse = false;
            connection->drainAfterAnswer = true;
            return self->write(connection, HttpServerResponse{413, "text/plain; charset=utf-8",
                                                              "Request body too large", nullptr});
          }
          self->readBody(connection, std::move(*request), length);
        });
  }

  std::optional<HttpServerResponse> checkHead(const HttpServerRequest& head) {
    if (!headCheck) return std::nullopt;
    try {
      return headCheck(head);
    } catch (...) {
      return HttpServerResponse{500, "text/plain; charset=utf-8", exceptionText(std::current_exception()),
                                nullptr};
    }
  }

  // The body grows with what arrives, never ahead of it: a peer that announces a large body and
  // sends little of it holds little. The part that came with the head is in the buffer already.
  void readBody(const std::shared_ptr<Connection>& connection, HttpServerRequest request,
                std::size_t length) {
    auto shared = std::make_shared<HttpServerRequest>(std::move(request));
    const std::size_t buffered = std::min(length, connection->buffer.size());
    appendBodyBytes(shared->body, arrived(*connection, buffered), length);
    connection->buffer.consume(buffered);
    readMoreBody(connection, std::move(shared), length);
  }

  void readMoreBody(const std::shared_ptr<Connection>& connection, std::shared_ptr<HttpServerRequest> request,
                    std::size_t length) {
    if (request->body.size() == length) {
      connection->idle.cancel();
      return respond(connection, std::move(*request));
    }
    const std::size_t wanted = std::min(length - request->body.size(), connection->incoming.size());
    connection->socket->async_read_some(
        asio::buffer(connection->incoming.data(), wanted),
        [self = shared_from_this(), connection, request, length](const asio::error_code& error,
                                                                 std::size_t size) {
          if (error || self->closed || !connection->socket) return self->drop(connection);
          appendBodyBytes(request->body, std::string_view(connection->incoming.data(), size), length);
          self->readMoreBody(connection, request, length);
        });
  }

  void respond(const std::shared_ptr<Connection>& connection, HttpServerRequest request) {
    Future<HttpServerResponse> answer;
    try {
      answer = answeredEvenOnFailure(handler(std::move(request)));
    } catch (...) {
      answer = makeReadyFuture(serverError(std::current_exception()));
    }
    base::detach(answer.then([weak = weak_from_this(), connection](HttpServerResponse response) {
      auto self = weak.lock();
      if (!self || self->closed || !connection->socket) return;
      self->write(connection, std::move(response));
    }));
  }

  void write(const std::shared_ptr<Connection>& connection, HttpServerResponse response) {
    connection->afterSent = std::move(response.afterSent);
    if (response.upgrade) {
      connection->reuse = false;
      return upgrade(connection, std::move(response));
    }
    if (!response.stream) {
      watchIdle(connection);
      connection->closeAfterWrites = !connection->reuse;
      const bool bodiless = response.status == 304 || response.status == 204;
      OutgoingBytes answer(httpResponseHead(response, connection->reuse));
      if (!bodiless) answer.add(std::move(response.body));
      send(connection, std::move(answer));
      return;
    }
    connection->reuse = false;
    // A stream stays open for as long as both ends want it: no idle time-out, and the peer's
    // leaving is seen by a read that waits for its end of the connection.
    connection->idle.cancel();
    connection->stream = std::make_shared<Stream>(weak_from_this(), connection);
    // The head leaves with what the stream writes first.
    connection->corked = true;
    send(connection, httpResponseHead(response));
    watchPeer(connection);
    response.stream(connection->stream);
    uncork(connection);
  }

  void uncork(const std::shared_ptr<Connection>& connection) {
    connection->corked = false;
    if (connection->socket && connection->socket->is_open() && !connection->writing) writeNext(connection);
  }

  // The connection becomes a WebSocket: the session keeps its own idle clock, and the bytes
  // that came after the request head are its first input.
  void upgrade(const std::shared_ptr<Connection>& connection, HttpServerResponse response) {
    connection->idle.cancel();
    std::weak_ptr<State> weakSelf = weak_from_this();
    std::weak_ptr<Connection> weakConnection = connection;
    WebSocketTransport transport{[weakSelf, weakConnection](std::string bytes) {
                                   auto self = weakSelf.lock();
                                   auto living = weakConnection.lock();
                                   if (self && living && living->socket && !living->closeAfterWrites)
                                     self->send(living, std::move(bytes));
                                 },
                                 [weakSelf, weakConnection] {
                                   auto self = weakSelf.lock();
                                   auto living = weakConnection.lock();
                                   if (!self || !living || !living->socket || living->closeAfterWrites)
                                     return;
                                   living->closeAfterWrites = true;
                                   living->lingering = true;
                                   self->watchIdle(living);
                                   if (!living->writing && !living->corked) self->linger(living);
                                 }};
    connection->webSocket = std::make_shared<WebSocketServerSession>(std::move(transport));
    connection->corked = true;
    send(connection, httpResponseHead(response));
    connection->webSocket->start();
    std::string early(asio::buffers_begin(connection->buffer.data()),
                      asio::buffers_end(connection->buffer.data()));
    connection->buffer.consume(connection->buffer.size());
    auto session = connection->webSocket;
    response.upgrade(session);
    if (!early.empty()) session->receive(early);
    uncork(connection);
    readWebSocket(connection);
  }

  void readWebSocket(const std::shared_ptr<Connection>& connection) {
    if (!connection->socket || !connection->webSocket) return;
    connection->socket->async_read_some(
        asio::buffer(connection->incoming),
        [weak = weak_from_this(), connection](const asio::error_code& error, std::size_t size) {
          auto self = weak.lock();
          if (!self || !connection->socket) return;
          if (error) return self->drop(connection);
          if (auto session = connection->webSocket)
            session->receive(std::string_view(connection->incoming.data(), size));
          self->readWebSocket(connection);
        });
  }

  void watchPeer(const std::shared_ptr<Connection>& connection) {
    if (!connection->socket) return;
    connection->socket->async_read_some(
        asio::buffer(&connection->peerByte, 1),
        [weak = weak_from_this(), connection](const asio::error_code& error, std::size_t) {
          auto self = weak.lock();
          if (!self || !connection->socket) return;
          if (error) return self->drop(connection);
          self->watchPeer(connection);
        });
  }

  void send(const std::shared_ptr<Connection>& connection, OutgoingBytes bytes) {
    connection->queued += bytes.size();
    connection->pending.push_back(std::move(bytes));
    if (!connection->writing && !connection->corked) writeNext(connection);
  }

  void writeNext(const std::shared_ptr<Connection>& connection) {
    if (!connection->socket) return;
    if (connection->writing) {
      connection->queued -= std::min(connection->queued, connection->sendingBytes);
      connection->sending.clear();
      connection->gathered.clear();
      connection->sendingBytes = 0;
    }
    if (connection->pending.empty()) {
      connection->writing = false;
      // A waiter may write more (or end the stream): that goes on by itself.
      if (auto written = std::move(connection->written)) written();
      if (!connection->socket || connection->writing) return;
      if (connection->closeAfterWrites && connection->lingering) return linger(connection);
      if (connection->closeAfterWrites && connection->drainAfterAnswer) return drain(connection);
      if (connection->closeAfterWrites) finish(connection);
      if (connection->reuse) readNextRequest(connection);
      return;
    }
    connection->writing = true;
    // What queued while the last write was out goes in the same write, gathered from where it
    // lies: many small stream events (answers of calls in flight) cost one system call, not one
    // each, and none is copied.
    do {
      connection->sendingBytes += connection->pending.front().size();
      connection->sending.push_back(std::move(connection->pending.front()));
      connection->pending.pop_front();
    } while (!connection->pending.empty() && connection->sendingBytes < kCoalescedWriteBytes);
    for (const OutgoingBytes& bytes : connection->sending)
      for (std::string_view piece : bytes.pieces()) connection->gathered.emplace_back(piece.data(), piece.size());
    asio::async_write(*connection->socket, connection->gathered,
                      [self = shared_from_this(), connection](const asio::error_code& error, std::size_t) {
                        if (error) return self->finish(connection);
                        self->writeNext(connection);
                      });
  }

  // A closed WebSocket: the close frame is out, the peer sees the end of the stream, and its
  // socket's reads go on (thrown away) until it closes too, so that what it was still sending
  // cannot turn the close into a reset. The idle time-out bounds the wait.
  void linger(const std::shared_ptr<Connection>& connection) {
    if (!connection->socket) return;
    asio::error_code ignored;
    connection->socket->shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  }

  // Until the peer closes its side or the idle time-out ends it.
  void drain(const std::shared_ptr<Connection>& connection) {
    if (!connection->socket) return;
    asio::error_code ignored;
    connection->socket->shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    connection->buffer.consume(connection->buffer.size());
    connection->socket->async_read_some(
        connection->buffer.prepare(4096),
        [weak = weak_from_this(), connection](const asio::error_code& error, std::size_t) {
          auto self = weak.lock();
          if (!self || !connection->socket) return;
          if (error) return self->finish(connection);
          self->drain(connection);
        });
  }

  // A kept connection after its answer: the idle time-out set with the answer bounds the wait.
  void readNextRequest(const std::shared_ptr<Connection>& connection) {
    connection->reuse = false;
    if (auto afterSent = std::move(connection->afterSent)) afterSent();
    if (!connection->socket || closed) return;
    read(connection);
  }

  void finish(const std::shared_ptr<Connection>& connection) {
    auto afterSent = std::move(connection->afterSent);
    drop(connection);
    if (afterSent) afterSent();
  }

  void drop(const std::shared_ptr<Connection>& connection) {
    connection->idle.cancel();
    connection->pending.clear();
    connection->queued = 0;
    if (connection->socket) {
      asio::error_code ignored;
      connection->socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      connection->socket->close(ignored);
    }
    connections.remove(connection);
    if (auto stream = std::move(connection->stream)) stream->ended(std::move(connection->written));
    if (auto session = std::move(connection->webSocket)) session->transportEnded();
  }

  void closeAll() {
    closed = true;
    acceptRetry.cancel();
    for (const auto& acceptor : acceptors) {
      asio::error_code ignored;
      acceptor->close(ignored);
    }
    auto open = connections;
    for (const auto& connection : open) drop(connection);
  }

  // The acceptors and the sockets belong to the loop's I/O context: they go before it does, also
  // those of dropped connections that a late answer still holds. No handler runs after this.
  void endWithLoop() {
    closeAll();
    loopEnded = true;
    acceptors.clear();
    for (const auto& weak : madeConnections)
      if (auto connection = weak.lock()) connection->socket.reset();
    madeConnections.clear();
  }

  asio::ip::tcp::acceptor& bind(const asio::ip::tcp::endpoint& endpoint) {
    if (loopEnded)
      throw std::system_error(std::make_error_code(std::errc::bad_file_descriptor),
                              "The event loop has ended");
    auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(context);
    acceptor->open(endpoint.protocol());
    keepFromChildren(acceptor->native_handle());
    acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true));
    if (endpoint.address().is_v6()) acceptor->set_option(asio::ip::v6_only(true));
    acceptor->bind(endpoint);
    acceptor->listen();
    acceptors.push_back(std::move(acceptor));
    return *acceptors.back();
  }

  asio::io_context& context;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors;
  Handler handler;
  HeadCheck headCheck;
  std::list<std::shared_ptr<Connection>> connections;
  std::list<std::weak_ptr<Connection>> madeConnections;
  Timer acceptRetry;
  std::size_t maxBodyBytes = 0;
  bool keepAlive = false;
  bool closed = false;
  bool loopEnded = false;
  LoopEndWatch loopEnd;
};

HttpServer::HttpServer(EventLoop& loop, Handler handler)
    : state_(std::make_shared<State>(loop, std::move(handler))) {}

HttpServer::~HttpServer() { close(); }

void HttpServer::setMaxBodyBytes(std::size_t limit) { state_->maxBodyBytes = limit; }

void HttpServer::setHeadCheck(HeadCheck check) { state_->headCheck = std::move(check); }

void HttpServer::setKeepAlive(bool keep) { state_->keepAlive = keep; }

void HttpServer::listenOnLoopback(std::uint16_t port) {
  // Listening again starts afresh: the old listeners go.
  state_->acceptRetry.cancel();
  for (const auto& acceptor : state_->acceptors) {
    asio::error_code ignored;
    acceptor->close(ignored);
  }
  state_->acceptors.clear();
  asio::ip::tcp::acceptor& acceptor = state_->bind({asio::ip::address_v4::loopback(), port});
  state_->closed = false;
  state_->accept(acceptor);
}

bool HttpServer::alsoListenOnIpv6Loopback() {
  const std::uint16_t bound = port();
  if (bound == 0 || state_->closed) return false;
  try {
    asio::ip::tcp::acceptor& acceptor = state_->bind({asio::ip::address_v6::loopback(), bound});
    state_->accept(acceptor);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::uint16_t HttpServer::port() const {
  if (state_->acceptors.empty()) return 0;
  asio::error_code error;
  auto endpoint = state_->acceptors.front()->local_endpoint(error);
  return error ? 0 : endpoint.port();
}

void HttpServer::close() { state_->closeAll(); }

}  // namespace base
