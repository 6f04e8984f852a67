#pragma once

// A small HTTP/1.1 server on the loop's sockets, no threads of its own: one request per
// connection, a bounded head, no body, answers with Content-Length and "Connection: close".
// Oversized or malformed requests are not answered; their connection is closed, and so is an
// idle one. Running out of descriptors pauses accepting; it does not end it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "base/net/http_server_request.h"

namespace base {

class EventLoop;

class HttpServer {
 public:
  using Handler = std::function<Future<HttpServerResponse>(HttpServerRequest request)>;
  static constexpr std::size_t kMaxHeadBytes = 16 * 1024;
  // A connection that sends no whole request head, or does not take its answer, within this
  // time is closed.
  static constexpr std::chrono::seconds kIdleTimeout{10};
  // After a failed accept (out of descriptors), accepting starts again after this pause.
  static constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

  HttpServer(EventLoop& loop, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1 at the port (0: the system picks one) and starts accepting. Throws
  // std::system_error when the address cannot be bound.
  void listenOnLoopback(std::uint16_t port);
  [[nodiscard]] std::uint16_t port() const;
  // Stops accepting and drops every open connection.
  void close();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace base
