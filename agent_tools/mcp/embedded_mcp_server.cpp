#include "agent_tools/mcp/embedded_mcp_server.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "agent_tools/mcp/mcp_protocol.h"
#include "agent_tools/mcp/mcp_request_guard.h"
#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/mcp_session_server.h"
#include "agent_tools/mcp/tool_set.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/loop_thread.h"
#include "base/loop/short_time_slices.h"
#include "base/loop/timer.h"

namespace tovik::agent_tools {

namespace {

// What a tool's run on the studio's loop brings back to the protocol's thread.
struct ToolOutcome {
  std::optional<base::Json> answer;
  std::exception_ptr failure;
};

// The protocol's side, made, used and ended on its own thread: the sessions, and each tool call
// waiting under a number while its tool runs on the studio's loop. On a thread of its own the
// agent's connection keeps being answered (its handshake, pings, a cancel) while the studio's
// loop is busy with a long tool or a frame.
struct ProtocolSide {
  // How long calls answered here gather before the studio's thread hears of them.
  static constexpr std::chrono::milliseconds kAnsweredGathering{20};
  struct Waiting {
    std::string name;
    base::Promise<base::Json> promise;
  };
  std::shared_ptr<McpSessionServer> sessions;
  // The way back to this thread's loop for the studio's loop.
  std::shared_ptr<base::LoopMailbox> mailbox;
  std::map<std::uint64_t, Waiting> calls;
  std::uint64_t lastCall = 0;
  // The listing answered here while it is that of the disk.
  ListingSnapshot listing;
  // Calls answered here, not yet told to the studio's loop.
  struct Answered {
    std::function<void(const std::string& name, const base::Json& args)> announce;
    std::string name;
    base::Json args;
  };
  std::vector<Answered> answered;
  base::Timer tellAnswered;

  // Told a little after the replies are written: the studio's thread is not woken ahead of them,
  // nor beside each one while the client takes its answer; the calls answered meanwhile wake it once.
  void answeredHere(const std::shared_ptr<base::LoopMailbox>& studio, Answered call) {
    answered.push_back(std::move(call));
    if (!tellAnswered.isActive())
      tellAnswered = base::Timer(kAnsweredGathering, [this, studio] { tellStudio(*studio); });
  }
  // Before a call goes to the studio's loop too, so that the registry hears of calls in order.
  void tellStudio(base::LoopMailbox& studio) {
    tellAnswered.cancel();
    if (answered.empty()) return;
    (void)studio.post([calls = std::move(answered)] {
      for (const Answered& call : calls) call.announce(call.name, call.args);
    });
    answered.clear();
  }

  void complete(std::uint64_t id, ToolOutcome outcome) {
    auto waiting = calls.find(id);
    if (waiting == calls.end()) return;
    Waiting call = std::move(waiting->second);
    calls.erase(waiting);
    try {
      if (outcome.failure) std::rethrow_exception(outcome.failure);
      call.promise.setValue(outcome.answer ? toProtocolToolResult(*outcome.answer)
                                           : unknownToolResult(call.name));
    } catch (...) {
      call.promise.setError(std::current_exception());
    }
  }
};

// On the studio's loop: the tool runs there, and its outcome is posted back under its number.
base::Future<void> runToolOnStudioLoop(std::shared_ptr<McpToolSet> set, std::string name, base::Json args,
                                       std::uint64_t id, std::shared_ptr<base::LoopMailbox> protocol,
                                       std::weak_ptr<ProtocolSide> side) {
  ToolOutcome outcome;
  try {
    if (set) outcome.answer = co_await set->call(name, args);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  (void)protocol->post([side, id, outcome = std::move(outcome)]() mutable {
    if (auto living = side.lock()) living->complete(id, std::move(outcome));
  });
}

}  // namespace

// The studio's side: what start was given, and the thread that serves the protocol. The tool
// set is touched on the studio's loop only.
struct EmbeddedMcpServer::State : std::enable_shared_from_this<EmbeddedMcpServer::State> {
  std::string host;
  std::string token;
  std::shared_ptr<McpToolSet> toolSet;
  std::optional<std::uint16_t> port;
  std::atomic<std::size_t> openStreams{0};
  std::shared_ptr<base::LoopMailbox> studio;
  std::unique_ptr<base::LoopThread> protocol;
  // Made on the protocol's thread and handed back to it to end there.
  std::shared_ptr<ProtocolSide> side;
  // The comment lines keep time on the studio's loop, whose clock the rest of the studio follows.
  base::Timer keepAlive;
  base::LoopEndWatch studioEnd;

  // The listing's result, written once, while this thread holds that of the disk.
  static std::shared_ptr<const std::string> listed(const std::shared_ptr<base::LoopMailbox>& studio,
                                                   const std::weak_ptr<ProtocolSide>& weakSide,
                                                   const std::string& name, const base::Json& args) {
    auto side = weakSide.lock();
    if (!side) return nullptr;
    std::shared_ptr<const std::string> answer = side->listing.answer(name);
    if (answer && side->listing.followed()->announce)
      side->answeredHere(studio, {side->listing.followed()->announce, name, args});
    return answer;
  }

  // A call from the protocol's thread: its promise waits there while the tool runs on the
  // studio's loop.
  static base::Future<base::Json> dispatch(const std::weak_ptr<State>& weakState,
                                           const std::shared_ptr<base::LoopMailbox>& studio,
                                           const std::weak_ptr<ProtocolSide>& weakSide,
                                           const std::string& name, const base::Json& args) {
    auto side = weakSide.lock();
    if (!side) return base::makeReadyFuture(unknownToolResult(name));
    side->tellStudio(*studio);
    const std::uint64_t id = ++side->lastCall;
    ProtocolSide::Waiting& waiting = side->calls[id];
    waiting.name = name;
    base::Future<base::Json> answer = waiting.promise.future();
    const bool posted =
        studio->post([weakState, name, args, id, protocol = side->mailbox, weakSide]() mutable {
          auto state = weakState.lock();
          (void)runToolOnStudioLoop(state ? state->toolSet : nullptr, std::move(name), std::move(args), id,
                                    protocol, weakSide);
        });
    if (!posted) side->complete(id, {});
    return answer;
  }

  void shutDown() {
    keepAlive.cancel();
    studioEnd.cancel();
    toolSet.reset();
    port.reset();
    if (studio) studio->close();
    studio.reset();
    if (protocol) {
      protocol->stop([side = std::move(side)]() mutable {
        if (!side) return;
        side->mailbox->close();
        side->sessions->close();
        side.reset();
      });
    }
    protocol.reset();
    openStreams = 0;
  }
};

EmbeddedMcpServer::EmbeddedMcpServer(std::string host, std::string token) : state_(std::make_shared<State>()) {
  state_->host = std::move(host);
  state_->token = token.empty() ? makeMcpToken() : std::move(token);
}

EmbeddedMcpServer::~EmbeddedMcpServer() { (void)stop(); }

base::Future<void> EmbeddedMcpServer::start(std::shared_ptr<McpToolSet> toolSet, int preferredPort) {
  try {
    startNow(std::move(toolSet), preferredPort);
  } catch (...) {
    return base::makeFailedFuture<void>(std::current_exception());
  }
  return base::makeReadyFuture();
}

namespace {

std::shared_ptr<McpServedTools> servedToolsOf(McpToolSet& toolSet) {
  auto served = std::make_shared<McpServedTools>();
  for (const base::Json& definition : toolSet.definitions()) {
    if (!definition.contains("name") || !definition["name"].is_string())
      throw std::invalid_argument("A tool definition has no name");
    base::Json entry = base::Json::object();
    entry["name"] = definition["name"];
    entry["description"] = definition.value("description", std::string());
    entry["inputSchema"] = definition.contains("inputSchema") ? definition["inputSchema"] : base::Json::object();
    for (const base::Json& known : served->listed)
      if (known["name"] == entry["name"])
        throw std::invalid_argument("Tool registered twice: " + entry["name"].get<std::string>());
    served->listed.push_back(std::move(entry));
  }
  served->listedResult = mcpListedResult(served->listed);
  return served;
}

}  // namespace

// The protocol (reading requests, parsing, sessions, tools/list, writing replies) runs on a
// thread of its own; only the tools' own work comes to the studio's loop.
void EmbeddedMcpServer::startNow(std::shared_ptr<McpToolSet> toolSet, int preferredPort) {
  if (preferredPort < 0 || preferredPort + kPortsTried - 1 > 65535)
    throw std::invalid_argument("No such port: " + std::to_string(preferredPort));
  State& state = *state_;
  base::EventLoop& studioLoop = base::EventLoop::current();
  std::shared_ptr<McpServedTools> served = servedToolsOf(*toolSet);
  // Starting again replaces the running server, whose thread ends first.
  state.shutDown();
  auto studio = std::make_shared<base::LoopMailbox>(studioLoop);
  std::weak_ptr<State> weakState = state_;
  std::shared_ptr<ProtocolSide> side;
  auto protocol = std::make_unique<base::LoopThread>([&] {
    // A request waits on this thread alone: woken on a busy machine, it should run at once.
    base::preferShortTimeSlices();
    side = std::make_shared<ProtocolSide>();
    side->mailbox = std::make_shared<base::LoopMailbox>(base::EventLoop::current());
    std::weak_ptr<ProtocolSide> weakSide = side;
    served->dispatch = [weakState, studio, weakSide](const std::string& name, const base::Json& args) {
      return State::dispatch(weakState, studio, weakSide, name, args);
    };
    served->written = [studio, weakSide](const std::string& name, const base::Json& args) {
      return State::listed(studio, weakSide, name, args);
    };
    side->sessions = std::make_shared<McpSessionServer>(state.token, served, state.openStreams);
    try {
      side->sessions->listen(preferredPort, kPortsTried);
    } catch (...) {
      side.reset();
      throw;
    }
  });
  state.toolSet = std::move(toolSet);
  state.studio = studio;
  state.side = std::move(side);
  state.port = state.side->sessions->port();
  state.protocol = std::move(protocol);
  std::weak_ptr<ProtocolSide> weakSide = state.side;
  std::shared_ptr<base::LoopMailbox> toProtocol = state.protocol->mailbox();
  state.keepAlive = base::Timer::periodic(kKeepAliveInterval, [weakSide, toProtocol] {
    (void)toProtocol->post([weakSide] {
      if (auto living = weakSide.lock()) living->sessions->keepStreamsAlive();
    });
  });
  state.studioEnd = base::LoopEndWatch(studioLoop, [weakState] {
    if (auto living = weakState.lock()) living->shutDown();
  });
  std::cerr << "[embedded_mcp] Listening on " << *sseUrl() << std::endl;
}

void EmbeddedMcpServer::followListing(std::optional<FollowedListing> followed) {
  if (!state_->protocol) return;
  std::weak_ptr<ProtocolSide> weakSide = state_->side;
  (void)state_->protocol->mailbox()->post([weakSide, followed = std::move(followed)]() mutable {
    if (auto side = weakSide.lock()) side->listing.follow(std::move(followed));
  });
}

base::Future<void> EmbeddedMcpServer::stop() {
  state_->shutDown();
  return base::makeReadyFuture();
}

std::optional<std::uint16_t> EmbeddedMcpServer::port() const { return state_->port; }

std::optional<std::string> EmbeddedMcpServer::sseUrl() const {
  if (!state_->port) return std::nullopt;
  return "http://" + state_->host + ":" + std::to_string(*state_->port) + kSsePath;
}

const std::string& EmbeddedMcpServer::token() const { return state_->token; }

std::size_t EmbeddedMcpServer::openStreams() const { return state_->openStreams; }

}  // namespace tovik::agent_tools
