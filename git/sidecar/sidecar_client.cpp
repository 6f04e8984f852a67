/*
 * Keeps one engine process running and turns its line-based output into futures. `call` makes sure
 * a process has been started and greeted, then `send` files the request in `pending_` under a new
 * id and writes it as a line. `onMessage` settles the entry whose id an answer carries, while
 * `onTimeout`, `onGraceOver` and `onExit` settle those that get none. `current_` is set only
 * between an accepted hello and the exit of that process, and requests are written only while it
 * is set.
 */
#include "git/sidecar/sidecar_client.h"

#include <algorithm>

#include "base/async/with_timeout.h"
#include "base/loop/run_on_worker.h"
#include "git/protocol/git_error.h"
#include "git/protocol/ndjson_lines.h"
#include "git/protocol/sidecar_message.h"
#include "git/sidecar/process_sidecar_io.h"

namespace tovik::git {
namespace {

constexpr int kProtocol = 1;
constexpr size_t kStderrTail = 50;
constexpr auto kConfigureTimeout = std::chrono::seconds(10);
constexpr auto kShutdownTimeout = std::chrono::seconds(2);
constexpr auto kExitWait = std::chrono::seconds(2);
// A longer line (the status of a large tree) is read on a worker, so the loop does not wait on it.
constexpr std::size_t kReadOnLoop = 256 * 1024;

// Requests that leave the repository and the engine as they were: one cut off by the engine's end
// is sent again to the next engine.
bool changesNothing(const std::string& op) {
  static const std::vector<std::string> reads = {"branches",  "config_get", "diff_name_status", "log",
                                                 "ls_remote", "open",       "read_tree",        "remote_list",
                                                 "show_blob", "status"};
  return std::find(reads.begin(), reads.end(), op) != reads.end();
}

long long wholeSeconds(base::Duration duration) {
  return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

}  // namespace

// What belongs to one process, so that a restart begins with empty buffers and a fresh hello. Each
// stream has its own line buffer, because a chunk of bytes can end in the middle of a line.
struct SidecarClient::Running {
  std::unique_ptr<SidecarIo> io;
  NdjsonLines out;
  NdjsonLines err;
  base::StreamSubscription outSubscription;
  base::StreamSubscription errSubscription;
  base::Promise<SidecarHello> hello;
};

SidecarClient::SidecarClient(std::string path, std::function<void(const std::string&)> onStderr,
                             SidecarClientOptions options)
    : path_(std::move(path)), onStderr_(std::move(onStderr)), options_(std::move(options)) {
  if (!options_.starter) options_.starter = [](const std::string& path) { return startProcessSidecar(path); };
}

SidecarClient::~SidecarClient() {
  if (current_) current_->io->kill();
  // A start waiting for its hello is a cycle (its frame holds the process, whose hello holds the
  // frame) that only the time limit would break, and not once the loop has ended: broken here,
  // the frame goes with the process and its pipes.
  const std::shared_ptr<Running> starting = starting_.lock();
  // `starting_` is not cleared after a successful start, so it can still point to the process in
  // `current_`, which has been killed above.
  if (!starting || starting == current_) return;
  starting->io->kill();
  if (!starting->hello.isCompleted()) {
    starting->hello.setError(
        std::make_exception_ptr(GitError(GitErrorCode::engineMissing, "the git engine was shut down")));
  }
}

// Operations that reach a remote get 300 s, the others 120 s. `configure` and `shutdown` do not
// come through here: they pass their own limits to `send`.
base::Duration SidecarClient::timeoutFor(const std::string& op) {
  static const std::vector<std::string> network = {"ls_remote", "fetch", "push", "pull", "clone"};
  if (std::find(network.begin(), network.end(), op) != network.end()) return std::chrono::seconds(300);
  return std::chrono::seconds(120);
}

base::Future<base::Json> SidecarClient::call(std::string op, std::optional<std::string> repo,
                                             base::Json args) {
  auto awaited3 = ensureStarted();
  co_await awaited3;
  // A coroutine cannot wait inside a catch block, so the handler only notes the retry and the
  // restart happens after it.
  bool retry = false;
  try {
    // `repo` and `args` are copied here because a second attempt may need them; that last attempt
    // can move them.
    auto awaited4 = send(op, timeoutFor(op), repo, args);
    co_return co_await awaited4;
  } catch (const GitError& error) {
    // An engine that ended (killed between two requests, say) cut this one off: a request that
    // changed nothing goes once more to a new engine, within the crash limit.
    if (error.code() != GitErrorCode::engineCrashed || !changesNothing(op)) throw;
    retry = true;
  }
  if (retry) {
    auto restarted = ensureStarted();
    co_await restarted;
  }
  auto again = send(op, timeoutFor(op), std::move(repo), std::move(args));
  co_return co_await again;
}

base::Future<void> SidecarClient::configure(GitEngineConfig config) {
  // Stored before the check for a running engine, so a configuration given early is not lost:
  // `spawn` sends it once a process has greeted.
  config_ = config;
  if (!current_) co_return;
  auto awaited5 = send("configure", kConfigureTimeout, std::nullopt, config.toArgs());
  co_await awaited5;
}

base::Future<void> SidecarClient::ensureStarted() {
  if (current_) return base::makeReadyFuture();
  // Callers that arrive while a start is under way wait on the same future, so two requests made
  // together do not start two processes.
  if (!startInFlight_) startInFlight_ = startOnce();
  return *startInFlight_;
}

base::Future<void> SidecarClient::startOnce() {
  std::exception_ptr failure;
  try {
    auto awaited6 = spawn();
    co_await awaited6;
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared on failure as well as on success, so the next request can try a new start instead of
  // getting the old error again.
  startInFlight_.reset();
  if (failure) std::rethrow_exception(failure);
}

base::Future<void> SidecarClient::spawn() {
  if (disposed_) throw GitError(GitErrorCode::engineMissing, "the git engine was shut down");
  const base::TimePoint now = base::EventLoop::current().now();
  // Crashes older than the window no longer count. With the default limit of 3 in 60 s, crashes at
  // 0, 10 and 20 s block a start at 30 s; at 61 s the first one is dropped, two remain and a start
  // is allowed.
  std::erase_if(crashTimes_, [&](base::TimePoint at) { return now - at > options_.crashWindow; });
  if (static_cast<int>(crashTimes_.size()) >= options_.crashLimit) {
    throw GitError(GitErrorCode::engineCrashed,
                   "the git engine crashed " + std::to_string(crashTimes_.size()) + " times in the last " +
                       std::to_string(wholeSeconds(options_.crashWindow)) + "s and was not restarted");
  }
  auto process = std::make_shared<Running>();
  try {
    process->io = options_.starter(path_);
  } catch (const std::exception& error) {
    throw GitError(GitErrorCode::engineMissing, "cannot start " + path_ + ": " + error.what());
  }
  starting_ = process;
  const base::LifetimeToken alive = alive_.token();
  // The process owns the subscriptions and they own these callbacks, so a shared pointer captured
  // in them would keep the process alive forever. The callbacks also check `alive` before they
  // touch the client, which may have gone first.
  std::weak_ptr<Running> weakProcess = process;
  process->outSubscription = process->io->standardOutput().listen(
      [this, alive, weakProcess](const std::string& bytes) {
        auto running = weakProcess.lock();
        if (alive.ended() || !running) return;
        std::vector<std::string> lines;
        try {
          lines = running->out.feed(bytes);
        } catch (const std::exception&) {
          return;  // malformed output is an error of the stream, which the client ignores
        }
        for (std::string& line : lines) {
          if (line.size() > kReadOnLoop) {
            readOffLoop(running, std::move(line));
            continue;
          }
          onMessage(running, parseSidecarMessage(line));
        }
      },
      [](std::exception_ptr) {});
  process->errSubscription = process->io->standardError().listen(
      [this, alive, weakProcess](const std::string& bytes) {
        auto running = weakProcess.lock();
        if (alive.ended() || !running) return;
        try {
          for (const std::string& line : running->err.feed(bytes)) onStderrLine(line);
        } catch (const std::exception&) {
        }
      },
      [](std::exception_ptr) {});
  // The engine's own exit answer must not hold its process: that cycle kept both, and the engine's
  // pipes, after the client was gone.
  base::detach(process->io->exitCode().then([this, alive, weakProcess](int code) {
    const std::shared_ptr<Running> ended = weakProcess.lock();
    if (alive.alive() && ended) onExit(ended, code);
  }));

  SidecarHello hello;
  bool silent = false;
  try {
    // The wait also ends when the process exits early: `onExit` then fails the hello with a
    // `GitError`, which is not caught here and reaches the caller as it is.
    auto awaited7 = base::withTimeout(process->hello.future(), options_.helloTimeout);
    hello = co_await awaited7;
  } catch (const base::TimeoutError&) {
    silent = true;
  }
  if (silent) {
    process->io->kill();
    throw GitError(
        GitErrorCode::engineCrashed,
        path_ + " said nothing within " + std::to_string(wholeSeconds(options_.helloTimeout)) + "s");
  }
  // Checked before the process becomes `current_`, so no request reaches an engine with another
  // protocol. Its exit is not counted as a crash either, since `onExit` counts only the current
  // process.
  if (hello.protocol != kProtocol) {
    process->io->kill();
    base::Json detail = {{"engine", hello.engine},
                         {"enginePath", path_},
                         {"protocol", hello.protocol},
                         {"expected", kProtocol}};
    throw GitError(GitErrorCode::engineVersionMismatch,
                   path_ + " speaks protocol " + std::to_string(hello.protocol) + ", this editor speaks " +
                       std::to_string(kProtocol),
                   detail);
  }
  // Must come before the configuration is replayed, because `send` refuses to write while
  // `current_` is empty.
  current_ = process;
  stopping_ = false;
  publish(GitEngineEventKind::started);
  if (config_) {
    base::Future<base::Json> replayed = send("configure", kConfigureTimeout, std::nullopt, config_->toArgs());
    co_await replayed;
  }
}

base::Future<base::Json> SidecarClient::send(const std::string& op, base::Duration timeout,
                                             std::optional<std::string> repo, base::Json args) {
  if (!current_) {
    return base::makeFailedFuture<base::Json>(
        std::make_exception_ptr(GitError(GitErrorCode::engineCrashed, "the git engine is not running")));
  }
  const std::int64_t id = nextId_++;
  // The entry is complete before the line is written, so an answer finds it however soon it comes.
  Pending& pending = pending_[id];
  pending.op = op;
  // Remembers which process got the request, so that a late timeout cannot kill the one that
  // replaced it.
  pending.process = current_;
  base::Future<base::Json> result = pending.promise.future();
  pending.timer = base::Timer(timeout, [this, id, timeout] { onTimeout(id, timeout); });
  current_->io->writeLine(encodeRequest(args, id, op, repo));
  return result;
}

// The cancel uses an id of its own that is not filed in `pending_`, so an answer to the cancel
// itself is dropped by `onMessage`. The outcome shows in the answer to `target`.
void SidecarClient::sendCancel(std::int64_t target) {
  if (!current_) return;
  const std::int64_t id = nextId_++;
  current_->io->writeLine(encodeRequest(base::Json{{"target", target}}, id, "cancel", std::nullopt));
}

// First of two stages: the engine is asked to stop, but the request stays pending. With the
// default options a `status` is cancelled after 120 s, and an answer that arrives in the next 2 s
// still settles it; after that `onGraceOver` gives up.
void SidecarClient::onTimeout(std::int64_t id, base::Duration timeout) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return;
  sendCancel(id);
  found->second.timer = base::Timer(options_.grace, [this, id, timeout] { onGraceOver(id, timeout); });
}

void SidecarClient::onGraceOver(std::int64_t id, base::Duration timeout) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return;
  Pending pending = std::move(found->second);
  // Removed before the process is killed, so `onExit` does not settle the same promise a second
  // time.
  pending_.erase(found);
  pending.promise.setError(std::make_exception_ptr(GitError(
      GitErrorCode::timeout, pending.op + " did not finish within " + std::to_string(wholeSeconds(timeout)) +
                                 "s and did not stop when asked")));
  auto process = pending.process.lock();
  // An engine that ignores a cancel is taken to be stuck. Killing it leads to `onExit`, which
  // counts a crash and fails the other pending requests; `call` sends the reads among them again.
  if (process && process == current_) process->io->kill();
}

// A shorter line that comes later may be handled before this one. That does no harm to the
// matching, which goes by id and not by order.
void SidecarClient::readOffLoop(const std::shared_ptr<Running>& process, std::string line) {
  const base::LifetimeToken alive = alive_.token();
  std::weak_ptr<Running> weakProcess = process;
  base::detach(base::runOnWorker([line = std::move(line)] { return parseSidecarMessage(line); })
                   .then([this, alive, weakProcess](SidecarMessage message) {
                     auto running = weakProcess.lock();
                     if (alive.ended() || !running) return;
                     onMessage(running, std::move(message));
                   }));
}

void SidecarClient::onMessage(const std::shared_ptr<Running>& process, SidecarMessage message) {
  if (auto* hello = std::get_if<SidecarHello>(&message)) {
    if (!process->hello.isCompleted()) process->hello.setValue(*hello);
    return;
  }
  auto* response = std::get_if<SidecarResponse>(&message);
  if (response == nullptr || !response->id) return;  // events: no operation listens for progress
  auto found = pending_.find(*response->id);
  // Answers to requests that were already given up on, and to cancels, end here.
  if (found == pending_.end()) return;
  Pending pending = std::move(found->second);
  pending_.erase(found);
  if (response->ok) {
    // Callers can rely on getting an object: a result of `[1, 2]` becomes `{"value": [1, 2]}`.
    base::Json result = response->result.is_object() ? std::move(response->result)
                                                     : base::Json{{"value", std::move(response->result)}};
    pending.promise.setValue(std::move(result));
    return;
  }
  const GitError engineError =
      response->error.value_or(GitError(GitErrorCode::internal, "the engine failed without saying why"));
  base::Json detail = engineError.detail();
  // The tail belongs to the client, not to one request, so it can hold lines written before this
  // request was sent.
  if (!stderrTail_.empty()) detail["stderr"] = stderrDetail()["stderr"];
  pending.promise.setError(
      std::make_exception_ptr(GitError(engineError.code(), engineError.message(), detail)));
}

void SidecarClient::onStderrLine(const std::string& line) {
  // Keeps the last 50 lines: the 51st pushes out the first.
  stderrTail_.push_back(line);
  while (stderrTail_.size() > kStderrTail) stderrTail_.pop_front();
  if (onStderr_) onStderr_(line);
}

base::Json SidecarClient::stderrDetail() const {
  base::Json lines = base::Json::array();
  for (const std::string& line : stderrTail_) lines.push_back(line);
  return base::Json{{"stderr", lines}};
}

// Handles an exit at any stage. Before the hello it fails the waiting start; for the current
// process it also fails what is pending and reports the end, as a crash unless `dispose` asked for
// it.
void SidecarClient::onExit(const std::shared_ptr<Running>& process, int code) {
  if (!process->hello.isCompleted()) {
    process->hello.setError(std::make_exception_ptr(
        GitError(GitErrorCode::engineCrashed,
                 path_ + " exited with " + std::to_string(code) + " before saying hello")));
  }
  if (process != current_) return;
  current_.reset();
  if (!stopping_) crashTimes_.push_back(base::EventLoop::current().now());
  std::map<std::int64_t, Pending> failed;
  // The entries are taken out first, so a request filed while these promises fail is not failed
  // along with them.
  failed.swap(pending_);
  const base::Json detail = stderrTail_.empty() ? base::Json::object() : stderrDetail();
  for (auto& [id, pending] : failed) {
    pending.promise.setError(std::make_exception_ptr(
        GitError(GitErrorCode::engineCrashed,
                 "the git engine exited with " + std::to_string(code) + " during " + pending.op, detail)));
  }
  publish(stopping_ ? GitEngineEventKind::exited : GitEngineEventKind::crashed);
}

void SidecarClient::publish(GitEngineEventKind kind) {
  if (!events_.isClosed()) events_.add(GitEngineEvent{kind});
}

base::Future<void> SidecarClient::dispose() {
  // Set before anything else, so that no later request can start a new process.
  disposed_ = true;
  if (!current_) co_return;
  // Tells `onExit` that this end is wanted: it then publishes `exited` and records no crash.
  stopping_ = true;
  auto process = current_;
  try {
    auto awaited8 = send("shutdown", kShutdownTimeout, std::nullopt, base::Json::object());
    co_await awaited8;
  } catch (const GitError&) {
  }
  // If the engine has already exited, `onExit` has cleared `current_` and there is nothing left to
  // kill.
  if (process == current_) process->io->kill();
  try {
    auto awaited9 = base::withTimeout(process->io->exitCode(), kExitWait);
    co_await awaited9;
  } catch (const base::TimeoutError&) {
  }
  if (!events_.isClosed()) events_.close();
}

}  // namespace tovik::git
