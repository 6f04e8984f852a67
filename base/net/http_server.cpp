#include "base/net/http_server.h"

#include <fcntl.h>

#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <list>
#include <optional>

#include "base/async/exception_text.h"
#include "base/loop/event_loop_asio.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"

namespace base {

namespace {

std::string httpReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

std::string httpResponseHead(const HttpServerResponse& response) {
  return "HTTP/1.1 " + std::to_string(response.status) + " " + httpReasonPhrase(response.status) +
         "\r\nContent-Type: " + response.contentType + "\r\nContent-Length: " + std::to_string(response.body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
}

// Programs the studio starts (the preview guest, tools) must not inherit the server's sockets:
// a child holding the listening socket keeps the port taken after the studio ends.
void keepFromChildren(int descriptor) {
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0) ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

}  // namespace

struct HttpServer::State : std::enable_shared_from_this<HttpServer::State> {
  struct Connection {
    explicit Connection(asio::io_context& context) : socket(std::in_place, context), buffer(kMaxHeadBytes) {}
    // Gone once dropped, so a connection still held by a late answer owns nothing of the loop.
    std::optional<asio::ip::tcp::socket> socket;
    asio::streambuf buffer;
    std::string answer;
    Timer idle;
  };

  State(EventLoop& loop, Handler handler)
      : context(ioContextOf(loop)),
        acceptor(std::in_place, context),
        handler(std::move(handler)),
        loopEnd(loop, [this] { endWithLoop(); }) {}

  void accept() {
    if (!acceptor) return;
    auto connection = std::make_shared<Connection>(context);
    madeConnections.remove_if([](const std::weak_ptr<Connection>& made) { return made.expired(); });
    madeConnections.push_back(connection);
    acceptor->async_accept(*connection->socket,
                           [self = shared_from_this(), connection](const asio::error_code& error) {
                             if (error == asio::error::operation_aborted || self->closed) return;
                             if (error) {
                               // Out of descriptors (or another passing failure): the connection
                               // waits in the queue, and accepting starts again shortly.
                               std::weak_ptr<State> weak = self;
                               self->acceptRetry = Timer(kAcceptRetryDelay, [weak] {
                                 if (auto living = weak.lock(); living && !living->closed) living->accept();
                               });
                               return;
                             }
                             keepFromChildren(connection->socket->native_handle());
                             self->connections.push_back(connection);
                             self->watchIdle(connection);
                             self->read(connection);
                             self->accept();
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
    asio::async_read_until(*connection->socket, connection->buffer, "\r\n\r\n",
                           [self = shared_from_this(), connection](const asio::error_code& error,
                                                                   std::size_t size) {
                             if (error || self->closed || !connection->socket) return self->drop(connection);
                             connection->idle.cancel();
                             std::string head(asio::buffers_begin(connection->buffer.data()),
                                              asio::buffers_begin(connection->buffer.data()) +
                                                  static_cast<std::ptrdiff_t>(size));
                             auto request = parseHttpRequestHead(head);
                             if (!request) return self->drop(connection);
                             self->respond(connection, std::move(*request));
                           });
  }

  void respond(const std::shared_ptr<Connection>& connection, HttpServerRequest request) {
    Future<HttpServerResponse> answer;
    try {
      answer = handler(std::move(request));
    } catch (...) {
      answer = makeReadyFuture(HttpServerResponse{500, "text/plain; charset=utf-8",
                                                  exceptionText(std::current_exception()), nullptr});
    }
    answer.then([weak = weak_from_this(), connection](HttpServerResponse response) {
      auto self = weak.lock();
      if (!self || self->closed || !connection->socket) return;
      self->write(connection, std::move(response));
    });
  }

  void write(const std::shared_ptr<Connection>& connection, HttpServerResponse response) {
    connection->answer = httpResponseHead(response) + response.body;
    auto afterSent = std::move(response.afterSent);
    watchIdle(connection);
    asio::async_write(
        *connection->socket, asio::buffer(connection->answer),
        [self = shared_from_this(), connection, afterSent](const asio::error_code&, std::size_t) {
          self->drop(connection);
          if (afterSent) afterSent();
        });
  }

  void drop(const std::shared_ptr<Connection>& connection) {
    connection->idle.cancel();
    if (connection->socket) {
      asio::error_code ignored;
      connection->socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      connection->socket->close(ignored);
    }
    connections.remove(connection);
  }

  void closeAll() {
    closed = true;
    acceptRetry.cancel();
    if (acceptor) {
      asio::error_code ignored;
      acceptor->close(ignored);
    }
    auto open = connections;
    for (const auto& connection : open) drop(connection);
  }

  // The acceptor and the sockets belong to the loop's I/O context: they go before it does, also
  // those of dropped connections that a late answer still holds. No handler runs after this.
  void endWithLoop() {
    closeAll();
    acceptor.reset();
    for (const auto& weak : madeConnections)
      if (auto connection = weak.lock()) connection->socket.reset();
    madeConnections.clear();
  }

  asio::io_context& context;
  std::optional<asio::ip::tcp::acceptor> acceptor;
  Handler handler;
  std::list<std::shared_ptr<Connection>> connections;
  std::list<std::weak_ptr<Connection>> madeConnections;
  Timer acceptRetry;
  bool closed = false;
  LoopEndWatch loopEnd;
};

HttpServer::HttpServer(EventLoop& loop, Handler handler) : state_(std::make_shared<State>(loop, std::move(handler))) {}

HttpServer::~HttpServer() { close(); }

void HttpServer::listenOnLoopback(std::uint16_t port) {
  if (!state_->acceptor)
    throw std::system_error(std::make_error_code(std::errc::bad_file_descriptor), "The event loop has ended");
  asio::ip::tcp::acceptor& acceptor = *state_->acceptor;
  asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  acceptor.open(endpoint.protocol());
  keepFromChildren(acceptor.native_handle());
  acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  try {
    acceptor.bind(endpoint);
    acceptor.listen();
  } catch (...) {
    asio::error_code ignored;
    acceptor.close(ignored);
    throw;
  }
  state_->closed = false;
  state_->accept();
}

std::uint16_t HttpServer::port() const {
  if (!state_->acceptor) return 0;
  asio::error_code error;
  auto endpoint = state_->acceptor->local_endpoint(error);
  return error ? 0 : endpoint.port();
}

void HttpServer::close() { state_->closeAll(); }

}  // namespace base
