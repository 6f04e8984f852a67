#pragma once

// A small HTTP/1.1 server on the loop's sockets, no threads of its own: one request per
// connection (or, when asked, one after another on a kept connection), a bounded head, no body unless the
// server takes bodies (then bounded too), answers with Content-Length and "Connection: close", or streamed in
// chunks. Oversized or malformed heads are not answered; their connection is closed, and so is an idle one. A
// body over the bound is answered 413. A body is read only once the head check has let its request in, and
// takes memory only as its bytes arrive, so an announced length costs nothing by itself.
// Running out of descriptors pauses accepting; it does not end it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/net/http_server_request.h"

namespace base {

class EventLoop;

class HttpServer {
 public:
  using Handler = std::function<Future<HttpServerResponse>(HttpServerRequest request)>;
  // Decides on a request from its head alone, before any of its body is read: an answer refuses
  // it (the body is then read and thrown away), none lets it go on to the handler.
  using HeadCheck = std::function<std::optional<HttpServerResponse>(const HttpServerRequest& head)>;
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

  // Requests may carry a body of at most this many bytes (0, the default: none).
  void setMaxBodyBytes(std::size_t limit);
  // Runs on every request head before anything else is done with the request.
  void setHeadCheck(HeadCheck check);
  // Plain answers to HTTP/1.1 requests that do not ask to close keep their connection open for
  // the next request (off by default). Refusals, streams and upgrades still end theirs.
  void setKeepAlive(bool keep);

  // Binds 127.0.0.1 at the port (0: the system picks one) and starts accepting. Throws
  // std::system_error when the address cannot be bound.
  void listenOnLoopback(std::uint16_t port);
  // Also accepts on ::1 at the same port as the IPv4 listener; false when the machine has no
  // IPv6 loopback or the port is taken there.
  bool alsoListenOnIpv6Loopback();
  [[nodiscard]] std::uint16_t port() const;
  // Stops accepting and drops every open connection.
  void close();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace base
