#include "base/net/http_server.h"

#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <fcntl.h>
#include <list>

#include "base/async/exception_text.h"
#include "base/loop/event_loop_asio.h"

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
    explicit Connection(asio::io_context& context) : socket(context), buffer(kMaxHeadBytes) {}
    asio::ip::tcp::socket socket;
    asio::streambuf buffer;
    std::string answer;
  };

  State(EventLoop& loop, Handler handler) : context(ioContextOf(loop)), acceptor(context), handler(std::move(handler)) {}

  void accept() {
    auto connection = std::make_shared<Connection>(context);
    acceptor.async_accept(connection->socket, [self = shared_from_this(), connection](const asio::error_code& error) {
      if (error || self->closed) return;
      keepFromChildren(connection->socket.native_handle());
      self->connections.push_back(connection);
      self->read(connection);
      self->accept();
    });
  }

  void read(const std::shared_ptr<Connection>& connection) {
    asio::async_read_until(connection->socket, connection->buffer, "\r\n\r\n",
                           [self = shared_from_this(), connection](const asio::error_code& error, std::size_t size) {
                             if (error || self->closed) return self->drop(connection);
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
      if (!self || self->closed) return;
      self->write(connection, std::move(response));
    });
  }

  void write(const std::shared_ptr<Connection>& connection, HttpServerResponse response) {
    connection->answer = httpResponseHead(response) + response.body;
    auto afterSent = std::move(response.afterSent);
    asio::async_write(connection->socket, asio::buffer(connection->answer),
                      [self = shared_from_this(), connection, afterSent](const asio::error_code&, std::size_t) {
                        self->drop(connection);
                        if (afterSent) afterSent();
                      });
  }

  void drop(const std::shared_ptr<Connection>& connection) {
    asio::error_code ignored;
    connection->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    connections.remove(connection);
  }

  asio::io_context& context;
  asio::ip::tcp::acceptor acceptor;
  Handler handler;
  std::list<std::shared_ptr<Connection>> connections;
  bool closed = false;
};

HttpServer::HttpServer(EventLoop& loop, Handler handler) : state_(std::make_shared<State>(loop, std::move(handler))) {}

HttpServer::~HttpServer() { close(); }

void HttpServer::listenOnLoopback(std::uint16_t port) {
  asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  state_->acceptor.open(endpoint.protocol());
  keepFromChildren(state_->acceptor.native_handle());
  state_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  try {
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
  } catch (...) {
    asio::error_code ignored;
    state_->acceptor.close(ignored);
    throw;
  }
  state_->closed = false;
  state_->accept();
}

std::uint16_t HttpServer::port() const {
  asio::error_code error;
  auto endpoint = state_->acceptor.local_endpoint(error);
  return error ? 0 : endpoint.port();
}

void HttpServer::close() {
  state_->closed = true;
  asio::error_code ignored;
  state_->acceptor.close(ignored);
  auto connections = state_->connections;
  for (const auto& connection : connections) state_->drop(connection);
}

}  // namespace base
