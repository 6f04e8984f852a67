/*
 * Brings the local model server up for the plug-in and tells it which editor process it serves.
 * ensureRunning() is the entry: it checks a server believed ready, and otherwise runs launch(),
 * which reuses a server that answers on the port or starts a child process and polls its health.
 * The outcome is left in the status, the log and transport_, not in the returned future. The
 * coroutines share the plug-in's members, so they hold on to the plug-in while they wait.
 */
#include <unistd.h>

#include "agents/local/http_narve_transport.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/process/process.h"
#include "base/text/utf8_stream_decoder.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

constexpr std::chrono::seconds kHealthDeadline{120};
constexpr std::chrono::milliseconds kHealthPoll{500};

std::string joinArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) text += (i > 0 ? " " : "") + arguments[i];
  return text;
}

// The timer's callback owns the promise, which therefore outlives this function and can still
// complete the future.
base::Future<void> sleepFor(base::Duration delay) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return promise->future();
}

// A variable set to "" gives an empty string, not nullopt, so the defaults the callers add with
// value_or apply to unset variables alone.
std::optional<std::string> valueOf(const NarveEnvironment& environment, const char* name) {
  const auto found = environment.find(name);
  if (found == environment.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// A failed launch does not throw to the caller: it ends in the error status and a log line. A
// ready status is not taken at its word, since the server may have gone since; it is probed first.
base::Future<void> TovikLocalAgentPlugin::ensureRunning() {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  if (status_ == AgentModelStatus::ready) {
    std::shared_ptr<HttpNarveTransport> transport = transport_;
    if (transport && co_await transport->health()) co_return;
    writeLog(AgentLogLevel::info, "spawn", "resident narve gone — re-launching");
    setStatus(AgentModelStatus::notLoaded);
  }
  setStatus(AgentModelStatus::loading);
  std::string failure;
  try {
    co_await launch();
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  setStatus(AgentModelStatus::error);
  writeLog(AgentLogLevel::error, "spawn", "launch failed: " + failure);
}

// survives-wait(this): its one caller, ensureRunning, holds the plug-in by shared_from_this() while it waits
// for it.
base::Future<void> TovikLocalAgentPlugin::launch() {
  const NarveEnvironment environment = environment_();
  const int port = resolveNarvePort(environment);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  auto probe = std::make_shared<HttpNarveTransport>(base, std::nullopt);
  const NarveDiscovery discovery(environment);
  // Something healthy already answers on the port, so no child is started, and the token is the
  // one that server has published.
  if (co_await probe->health()) {
    transport_ = std::make_shared<HttpNarveTransport>(base, discovery.readToken());
    co_await attachEditor(transport_);
    setStatus(AgentModelStatus::ready);
    writeLog(AgentLogLevel::info, "spawn", "reusing narve-server on :" + std::to_string(port));
    co_return;
  }
  const std::optional<std::string> executable =
      resolveNarveBinary(narveBinaryCandidates(environment), environment,
                         [](const std::string& path) { return base::isFile(path); });
  // Returns normally after setting the error itself, so ensureRunning() does not log a second
  // failure.
  if (!executable) {
    setStatus(AgentModelStatus::error);
    writeLog(AgentLogLevel::error, "spawn",
             "narve-server binary not found (set LM_ENGINE_BIN or publish the engine artifact)");
    co_return;
  }
  // The variable wins, then the folder derived from the binary, then an empty root.
  const std::string root =
      valueOf(environment, "LM_ENGINE_ROOT").value_or(deriveLlmRoot(*executable).value_or(""));
  const std::string device = valueOf(environment, "LM_ENGINE_DEVICE").value_or("auto");
  const std::vector<std::string> arguments =
      buildNarveArgs("127.0.0.1:" + std::to_string(port), device, root);
  // Handed to the child through its environment and kept out of the log line below.
  std::string token = NarveDiscovery::generateToken();
  writeLog(AgentLogLevel::info, "spawn",
           "launching " + *executable + " " + joinArguments(arguments) +
               " (NARVE_AGENT=" + valueOf(environment, "NARVE_AGENT").value_or("gemma") + ")");
  base::ProcessOptions options;
  options.program = *executable;
  options.arguments = arguments;
  options.environment = narveChildEnvironment(environment, token);
  // The child sees just the environment built above, with nothing inherited besides.
  options.environmentMode = base::EnvironmentMode::replace;
  child_ = std::make_shared<base::Process>(base::Process::start(options));
  // Needs child_ to be set, and comes before the wait so that output from the start-up is logged
  // too.
  pipeProcessLogs();
  const bool healthy = co_await waitForHealth(probe);
  if (healthy) {
    // A published token replaces the generated one, because the process that answers on the port
    // need not be the child started here.
    if (std::optional<std::string> discovered = discovery.readToken()) token = *discovered;
  }
  transport_ = std::make_shared<HttpNarveTransport>(base, token);
  if (healthy) {
    co_await attachEditor(transport_);
    setStatus(AgentModelStatus::ready);
  } else {
    setStatus(AgentModelStatus::error);
    writeLog(AgentLogLevel::error, "spawn",
             "narve-server did not become healthy (is :" + std::to_string(port) + " busy?)");
  }
}

// Polls until the server answers or the deadline passes. The deadline is tested between rounds, so
// a last round may run a little past the 120 seconds.
base::Future<bool> TovikLocalAgentPlugin::waitForHealth(std::shared_ptr<HttpNarveTransport> probe) {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  std::shared_ptr<base::Process> child = child_;
  const base::TimePoint deadline = base::EventLoop::current().now() + kHealthDeadline;
  while (base::EventLoop::current().now() < deadline) {
    if (co_await probe->health()) co_return true;
    // An exited child will not become healthy, but another process may hold the port and answer,
    // so one last probe decides.
    if (child && child->hasExited()) co_return co_await probe->health();
    co_await sleepFor(kHealthPoll);
  }
  co_return false;
}

void TovikLocalAgentPlugin::pipeProcessLogs() {
  // The plug-in owns the subscriptions in pipes_, so a strong pointer in their callbacks would
  // form a cycle and keep it alive for good.
  std::weak_ptr<TovikLocalAgentPlugin> weak = weak_from_this();
  for (const base::Stream<std::string>& output : {child_->standardOutput(), child_->standardError()}) {
    // One decoder per output: a character may be split between two chunks, and the two outputs
    // must not mix their halves. After bytes that do not decode, the chunk is dropped and a fresh
    // decoder takes over.
    auto decoder = std::make_shared<base::Utf8StreamDecoder>();
    pipes_.push_back(
        std::make_shared<base::StreamSubscription>(output.listen([weak, decoder](const std::string& chunk) {
          std::shared_ptr<TovikLocalAgentPlugin> self = weak.lock();
          if (!self) return;
          std::string text;
          try {
            text = decoder->decode(chunk);
          } catch (const std::exception&) {
            *decoder = base::Utf8StreamDecoder();
            return;
          }
          if (!text.empty()) self->writeLog(AgentLogLevel::debug, "narve", std::string(base::trimEnd(text)));
        })));
  }
}

// Sends this process's id to the server. A failure is logged and swallowed, so launch() still goes
// on to the ready status.
base::Future<void> TovikLocalAgentPlugin::attachEditor(std::shared_ptr<HttpNarveTransport> transport) {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  std::string failure;
  try {
    co_await transport->attach(static_cast<int>(getpid()));
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  writeLog(AgentLogLevel::debug, "spawn", "attach failed (non-fatal): " + failure);
}

}  // namespace tovik::agents
