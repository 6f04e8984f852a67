#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "agents/local/narve_event.h"
#include "base/async/future.h"

namespace base {
class HttpClient;
}

namespace tovik::agents {

// The events of one task, pulled one at a time: the body is not read while the consumer holds an
// event. Ends after "done" or with the body; fails on a broken connection or malformed UTF-8, and
// with NarveStreamLimitError past the transport's limits. Destroying it drops the rest of the body.
class NarveTaskStream {
 public:
  virtual ~NarveTaskStream() = default;
  virtual base::Future<std::optional<NarveEvent>> next() = 0;
  // Drops the body at once: a read in flight ends the stream, whatever the server sends on.
  virtual void stop() = 0;
};

struct NarveTaskRequest {
  std::optional<std::string> context;
  std::optional<std::string> image;
  std::string locale;
  std::string mode;
  std::string question;
  std::string session;
  std::optional<std::string> sessionsDir;
};

// The wire to a local model server on the loopback interface. Immutable; the token, when there
// is one, travels in "x-narve-token" on every POST.
class HttpNarveTransport {
 public:
  static constexpr std::chrono::seconds kHealthTimeout{2};
  static constexpr std::chrono::seconds kCallTimeout{10};

  HttpNarveTransport(std::string baseUrl, std::optional<std::string> token,
                     std::shared_ptr<base::HttpClient> client = nullptr, NarveStreamLimits limits = {});

  const std::string& baseUrl() const { return baseUrl_; }
  const std::optional<std::string>& token() const { return token_; }

  // True for a 200; false for anything else, failures included.
  base::Future<bool> health() const;
  // These fail on connection failures; any status is fine.
  base::Future<void> attach(int pid) const;
  base::Future<void> postToolResult(const std::string& id, bool isError, const std::string& output,
                                    const std::string& session) const;
  base::Future<void> cancel(const std::string& session) const;
  std::unique_ptr<NarveTaskStream> taskStream(const NarveTaskRequest& request) const;

  // The task body, keys in the server's order.
  static std::string taskBody(const NarveTaskRequest& request);

 private:
  base::Future<void> post(std::string path, std::string body) const;

  std::string baseUrl_;
  std::optional<std::string> token_;
  std::shared_ptr<base::HttpClient> client_;
  NarveStreamLimits limits_;
};

}  // namespace tovik::agents
