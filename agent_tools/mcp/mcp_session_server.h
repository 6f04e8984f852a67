#pragma once

// The tool server's sessions on the loop of the thread that serves them: the event streams, the
// posted messages and their replies, and the head checks that let a request in. The tools
// themselves are reached through the served set's dispatch.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/net/http_server_request.h"
#include "base/net/outgoing_bytes.h"

namespace base {
class HttpServer;
}

namespace tovik::agent_tools {

struct McpServedTools;
class McpProtocolSession;

class McpSessionServer : public std::enable_shared_from_this<McpSessionServer> {
 public:
  // `openStreams` follows the count of open streams, for readers on other threads.
  McpSessionServer(std::string token, std::shared_ptr<const McpServedTools> served,
                   std::atomic<std::size_t>& openStreams);
  ~McpSessionServer();
  McpSessionServer(const McpSessionServer&) = delete;
  McpSessionServer& operator=(const McpSessionServer&) = delete;

  // Listens on the first port of `preferred` and the next ones that binds (0: one the system
  // picks); throws when none does.
  void listen(int preferred, int portsTried);
  [[nodiscard]] std::uint16_t port() const { return port_; }
  // A comment line on every stream, so that a client's idle time-out does not cut a quiet one.
  void keepStreamsAlive();
  // Closes every stream and frees the port.
  void close();

 private:
  struct Session {
    std::shared_ptr<base::HttpResponseStream> stream;
    std::shared_ptr<McpProtocolSession> protocol;
    // What waited unsent after the last write, and the keep-alive tick at which the client last
    // took some of it.
    std::size_t queuedAfterWrite = 0;
    std::uint64_t lastDrainTick = 0;
  };

  void bindFirstFreePort(int preferred, int portsTried);
  std::optional<base::HttpServerResponse> refusal(const base::HttpServerRequest& head) const;
  base::Future<base::HttpServerResponse> answer(const base::HttpServerRequest& request);
  base::HttpServerResponse openStream();
  base::Future<base::HttpServerResponse> takeMessage(const base::HttpServerRequest& request);
  void reply(const std::string& id, std::shared_ptr<McpProtocolSession> protocol, base::Json message,
             std::function<void()> sent);
  static base::OutgoingBytes messageEvent(base::OutgoingBytes answer);
  void sendEvent(const std::string& id, base::OutgoingBytes event);
  void forget(const std::string& id);

  std::string token_;
  std::shared_ptr<const McpServedTools> served_;
  std::atomic<std::size_t>& openStreams_;
  std::unique_ptr<base::HttpServer> http_;
  std::uint16_t port_ = 0;
  std::map<std::string, Session> sessions_;
  // Keep-alive rounds so far: the clock a stalled reader is judged by.
  std::uint64_t keepAliveTicks_ = 0;
};

}  // namespace tovik::agent_tools
