#pragma once

// The studio's tool server: the protocol over server-sent events on the loopback interface. A
// client opens GET /tovik-mcp with the run's token, is told its message address in an
// `endpoint` event, posts its requests there (answered 202) and reads the replies as `message`
// events on its stream, with a comment line now and then to keep a quiet stream open. The
// protocol is served on a thread of its own; each tool call runs on the loop that started the
// server, which must outlive it or end it as it ends, but for the listing (see followListing).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/listing_snapshot.h"
#include "base/async/future.h"

namespace tovik::agent_tools {

class McpToolSet;

class EmbeddedMcpServer {
 public:
  static constexpr const char* kSsePath = "/tovik-mcp";
  static constexpr const char* kMessagePath = "/tovik-mcp/message";
  static constexpr int kPortsTried = 16;
  static constexpr std::size_t kMaxBodyBytes = std::size_t(4) << 20;
  static constexpr std::size_t kMaxStreams = 32;
  // A stream whose client has left more than this unread, and has taken none of it for
  // kStalledReaderLimit, has stopped reading: it is closed when the next event comes. A client
  // still reading keeps its stream up to kMaxQueuedBytes, answers finishing faster than the
  // socket drains.
  static constexpr std::size_t kMaxUnreadBytes = std::size_t(8) << 20;
  static constexpr std::chrono::seconds kStalledReaderLimit{60};
  static constexpr std::size_t kMaxQueuedBytes = std::size_t(256) << 20;
  // How often every stream gets a comment line: well inside the 300 s after which a common
  // client drops a silent stream.
  static constexpr std::chrono::seconds kKeepAliveInterval{20};

  // `token` empty: a fresh 256-bit token for this run.
  explicit EmbeddedMcpServer(std::string host = "localhost", std::string token = {});
  ~EmbeddedMcpServer();
  EmbeddedMcpServer(const EmbeddedMcpServer&) = delete;
  EmbeddedMcpServer& operator=(const EmbeddedMcpServer&) = delete;

  // Serves the set's tools (their list as read now) on the first port of `preferredPort` and the
  // next 15 that binds (0: one the system picks); the socket bound while choosing is the one
  // served. Fails with "Could not bind any port in P..P+15: <last error>".
  base::Future<void> start(std::shared_ptr<McpToolSet> toolSet, int preferredPort);
  // From now on the server's own thread answers the listing tool from a listing it keeps while
  // the disk below the root stays as listed, and every other call, and the listing while it is
  // taken again, on the loop that started the server; none: every call on that loop. Called
  // again whenever the source may have changed (another root, another editor).
  void followListing(std::optional<FollowedListing> followed);
  // Closes every stream and frees the port; a call still arriving answers "Unknown tool: ".
  base::Future<void> stop();

  [[nodiscard]] std::optional<std::uint16_t> port() const;
  // "http://localhost:<port>/tovik-mcp", none while stopped.
  [[nodiscard]] std::optional<std::string> sseUrl() const;
  // What a client sends as "Authorization: Bearer <token>".
  [[nodiscard]] const std::string& token() const;
  [[nodiscard]] std::size_t openStreams() const;

  struct State;

 private:
  void startNow(std::shared_ptr<McpToolSet> toolSet, int preferredPort);
  std::shared_ptr<State> state_;
};

}  // namespace tovik::agent_tools
