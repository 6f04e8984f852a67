#pragma once

// The DevTools protocol over the browser's debugging pipe: commands matched to their answers by
// id, events published as they come. A command has no time-out of its own; when the connection
// ends, every waiting command fails with "the browser went away".

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/async/stream_subscription.h"
// Included by the browser service's own files only, so the full JSON header costs little here.
#include "base/json/json.h"
#include "base/loop/loop_end_watch.h"

namespace tovik::editor {

class CdpPipe;

// A protocol or launch failure; its text is "CDP " + method + " failed: " + message.
class CdpError : public std::runtime_error {
 public:
  CdpError(std::string method, std::string message);
  [[nodiscard]] const std::string& method() const { return method_; }
  [[nodiscard]] const std::string& message() const { return message_; }

 private:
  std::string method_;
  std::string message_;
};

struct CdpEvent {
  std::string method;
  std::shared_ptr<const base::Json> params;
  std::optional<std::string> sessionId;
  // When its message came off the socket, before it was read.
  std::chrono::steady_clock::time_point received{};
};

class CdpTransport {
 public:
  // Messages of the browser may be this large (a full-page screenshot).
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024 * 1024;

  // Reads the pipe from now on.
  explicit CdpTransport(std::unique_ptr<CdpPipe> pipe);
  ~CdpTransport();
  CdpTransport(const CdpTransport&) = delete;
  CdpTransport& operator=(const CdpTransport&) = delete;

  // The command's "result" object (empty when the answer had none).
  base::Future<base::Json> send(const std::string& method,
                                const std::optional<base::Json>& params = std::nullopt,
                                const std::optional<std::string>& sessionId = std::nullopt);
  [[nodiscard]] base::Stream<CdpEvent> events() const { return events_.stream(); }
  [[nodiscard]] bool isOpen() const { return !events_.isClosed(); }
  void close();

 private:
  void listen();
  void onMessage(const std::string& text);
  void onDone();

  std::unique_ptr<CdpPipe> pipe_;
  base::StreamSubscription subscription_;
  long long nextId_ = 1;
  std::map<long long, base::Promise<base::Json>> pending_;
  base::StreamController<CdpEvent> events_;
  // The loop's end closes the transport: a command still waiting then fails, so the coroutine
  // that waits for it, and what it holds (often this transport), is freed with the loop.
  base::LoopEndWatch loopEnd_;
};

}  // namespace tovik::editor
