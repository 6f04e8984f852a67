#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream_controller.h"
#include "base/json/json.h"
#include "base/loop/timer.h"
#include "git/models/git_engine_config.h"
#include "git/protocol/sidecar_message.h"
#include "git/sidecar/sidecar_io.h"

namespace tovik::git {

enum class GitEngineEventKind { started, exited, crashed };
struct GitEngineEvent {
  GitEngineEventKind kind;
};

struct SidecarClientOptions {
  base::Duration helloTimeout = std::chrono::seconds(5);
  int crashLimit = 3;
  base::Duration crashWindow = std::chrono::seconds(60);
  base::Duration grace = std::chrono::seconds(2);
  // Empty: startProcessSidecar with no arguments and the studio's environment.
  SidecarStarter starter;
};

// Owns one engine process: starts it on the first request, checks its hello, matches answers
// to requests, times requests out, restarts it after a crash unless it crashes too often, and
// replays the configuration after each start. Its coroutines stop at the first wait after it ends.
class SidecarClient {
 public:
  SidecarClient(std::string path, std::function<void(const std::string&)> onStderr,
                SidecarClientOptions options = {});
  ~SidecarClient();
  SidecarClient(const SidecarClient&) = delete;
  SidecarClient& operator=(const SidecarClient&) = delete;

  // The result object; a result that is not an object comes as {"value": result}.
  base::Future<base::Json> call(std::string op, std::optional<std::string> repo = std::nullopt,
                                base::Json args = base::Json::object());
  static base::Duration timeoutFor(const std::string& op);
  // Starts the engine now rather than at the first request, which then shares this start.
  base::Future<void> start() { return ensureStarted(); }
  base::Future<void> configure(GitEngineConfig config);
  base::Future<void> dispose();

  base::Stream<GitEngineEvent> events() const { return events_.stream(); }
  const std::deque<std::string>& stderrTail() const { return stderrTail_; }
  // An engine process said hello and has not ended since.
  bool running() const { return current_ != nullptr; }
  const std::string& path() const { return path_; }
  base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  struct Running;
  struct Pending {
    std::string op;
    base::Promise<base::Json> promise;
    base::Timer timer;
    std::weak_ptr<Running> process;
  };

  base::Future<void> ensureStarted();
  base::Future<void> startOnce();
  base::Future<void> spawn();
  base::Future<base::Json> send(const std::string& op, base::Duration timeout,
                                std::optional<std::string> repo, base::Json args);
  void sendCancel(std::int64_t target);
  void onMessage(const std::shared_ptr<Running>& process, SidecarMessage message);
  void readOffLoop(const std::shared_ptr<Running>& process, std::string line);
  void onStderrLine(const std::string& line);
  void onTimeout(std::int64_t id, base::Duration timeout);
  void onGraceOver(std::int64_t id, base::Duration timeout);
  void onExit(const std::shared_ptr<Running>& process, int code);
  void publish(GitEngineEventKind kind);
  base::Json stderrDetail() const;

  std::string path_;
  std::function<void(const std::string&)> onStderr_;
  SidecarClientOptions options_;
  std::shared_ptr<Running> current_;
  // The process of a start still waiting for its hello: that start's frame owns it.
  std::weak_ptr<Running> starting_;
  std::optional<base::Future<void>> startInFlight_;
  std::int64_t nextId_ = 1;
  std::map<std::int64_t, Pending> pending_;
  std::optional<GitEngineConfig> config_;
  std::vector<base::TimePoint> crashTimes_;
  bool disposed_ = false;
  bool stopping_ = false;
  std::deque<std::string> stderrTail_;
  base::StreamController<GitEngineEvent> events_;
  base::Lifetime alive_;
};

}  // namespace tovik::git

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::git::SidecarClient&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::git::SidecarClient>;
};
