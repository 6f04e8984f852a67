#include "agent_tools/mcp/mcp_session_server.h"

#include <iostream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "agent_tools/mcp/embedded_mcp_server.h"
#include "agent_tools/mcp/mcp_protocol.h"
#include "agent_tools/mcp/mcp_request_guard.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/net/http_server.h"

namespace tovik::agent_tools {

namespace {

base::HttpServerResponse plainAnswer(int status, std::string body) {
  base::HttpServerResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}

}  // namespace

McpSessionServer::McpSessionServer(std::string token, std::shared_ptr<const McpServedTools> served,
                                   std::atomic<std::size_t>& openStreams)
    : token_(std::move(token)), served_(std::move(served)), openStreams_(openStreams) {}

McpSessionServer::~McpSessionServer() { close(); }

void McpSessionServer::listen(int preferred, int portsTried) {
  std::weak_ptr<McpSessionServer> weak = weak_from_this();
  http_ = std::make_unique<base::HttpServer>(
      base::EventLoop::current(),
      [weak](base::HttpServerRequest request) -> base::Future<base::HttpServerResponse> {
        auto self = weak.lock();
        if (!self) return base::makeReadyFuture(plainAnswer(503, "Stopped"));
        return self->answer(request);
      });
  http_->setMaxBodyBytes(EmbeddedMcpServer::kMaxBodyBytes);
  // A client posts each message on a connection of its own unless the connection is kept.
  http_->setKeepAlive(true);
  http_->setHeadCheck([weak](const base::HttpServerRequest& head) -> std::optional<base::HttpServerResponse> {
    auto self = weak.lock();
    if (!self) return plainAnswer(503, "Stopped");
    return self->refusal(head);
  });
  bindFirstFreePort(preferred, portsTried);
  port_ = http_->port();
  // Where the machine has an IPv6 loopback, "localhost" may resolve there first.
  (void)http_->alsoListenOnIpv6Loopback();
}

void McpSessionServer::bindFirstFreePort(int preferred, int portsTried) {
  if (preferred == 0) return http_->listenOnLoopback(0);
  std::string lastError;
  for (int i = 0; i < portsTried; ++i) {
    try {
      return http_->listenOnLoopback(static_cast<std::uint16_t>(preferred + i));
    } catch (const std::system_error& error) {
      lastError = error.what();
    }
  }
  throw std::logic_error("Could not bind any port in " + std::to_string(preferred) + ".." +
                         std::to_string(preferred + portsTried - 1) + ": " + lastError);
}

// Runs on each request's head, before any of its body is read.
std::optional<base::HttpServerResponse> McpSessionServer::refusal(const base::HttpServerRequest& head) const {
  const int status = mcpRequestRefusal(head, port_, token_);
  if (status == 0) return std::nullopt;
  base::HttpServerResponse response =
      plainAnswer(status, status == 401 ? "Missing or wrong token" : "Forbidden");
  if (status == 401) response.headers.emplace_back("WWW-Authenticate", "Bearer");
  return response;
}

base::Future<base::HttpServerResponse> McpSessionServer::answer(const base::HttpServerRequest& request) {
  using Server = EmbeddedMcpServer;
  if (request.path == Server::kSsePath && request.method == "GET") return base::makeReadyFuture(openStream());
  if (request.path == Server::kMessagePath && request.method == "POST") return takeMessage(request);
  if (request.path != Server::kSsePath && request.path != Server::kMessagePath)
    return base::makeReadyFuture(plainAnswer(404, "Not found"));
  base::HttpServerResponse response = plainAnswer(405, "Method not allowed");
  response.headers.emplace_back("Allow", request.path == Server::kSsePath ? "GET" : "POST");
  return base::makeReadyFuture(std::move(response));
}

base::HttpServerResponse McpSessionServer::openStream() {
  if (sessions_.size() >= EmbeddedMcpServer::kMaxStreams) return plainAnswer(503, "Too many open streams");
  base::HttpServerResponse response;
  response.contentType = "text/event-stream";
  response.headers.emplace_back("X-Accel-Buffering", "no");
  std::weak_ptr<McpSessionServer> weak = weak_from_this();
  response.stream = [weak](std::shared_ptr<base::HttpResponseStream> stream) {
    auto self = weak.lock();
    if (!self || !self->http_) return stream->close();
    const std::string id = makeMcpSessionId();
    self->sessions_[id] = Session{stream, std::make_shared<McpProtocolSession>(self->served_), 0,
                                  self->keepAliveTicks_};
    self->openStreams_ = self->sessions_.size();
    stream->onClosed([weak, id] {
      if (auto living = weak.lock()) living->forget(id);
    });
    self->sendEvent(id, "event: endpoint\ndata: " + std::string(EmbeddedMcpServer::kMessagePath) +
                            "?sessionId=" + id + "\n\n");
  };
  return response;
}

namespace {

// The post's own answer, given once: when the reply is on its stream or at the loop's next turn
// (after the work this one queued), whichever comes first.
struct Acceptance {
  base::Promise<base::HttpServerResponse> promise;
  bool given = false;
  base::Timer nextTurn;
  void give() {
    if (std::exchange(given, true)) return;
    nextTurn.cancel();
    promise.setValue(plainAnswer(202, "Accepted"));
  }
};

}  // namespace

// A reply made in the same turn (the listing, the tool list, the handshake) leaves before the
// post's 202: the client is woken first by what it waits for. One that takes longer does not
// hold the 202.
base::Future<base::HttpServerResponse> McpSessionServer::takeMessage(const base::HttpServerRequest& request) {
  const std::string* id = request.param("sessionId");
  auto session = id ? sessions_.find(*id) : sessions_.end();
  if (session == sessions_.end()) return base::makeReadyFuture(plainAnswer(404, "Unknown session"));
  base::Json message;
  try {
    message = base::parseJson(request.body);
  } catch (const std::exception&) {
    return base::makeReadyFuture(plainAnswer(400, "The body is not JSON"));
  }
  // A reply the served tools hold written is on its stream before this returns.
  if (std::optional<base::OutgoingBytes> written = session->second.protocol->writtenAnswer(message)) {
    sendEvent(session->first, messageEvent(std::move(*written)));
    return base::makeReadyFuture(plainAnswer(202, "Accepted"));
  }
  auto accepted = std::make_shared<Acceptance>();
  base::Future<base::HttpServerResponse> answer = accepted->promise.future();
  accepted->nextTurn = base::Timer(base::Duration::zero(), [accepted] { accepted->give(); });
  reply(session->first, session->second.protocol, std::move(message), [accepted] { accepted->give(); });
  return answer;
}

base::OutgoingBytes McpSessionServer::messageEvent(base::OutgoingBytes answer) {
  base::OutgoingBytes event("event: message\ndata: ");
  event.add(std::move(answer)).add("\n\n");
  return event;
}

// Each message is answered on its stream as soon as its own work ends.
void McpSessionServer::reply(const std::string& id, std::shared_ptr<McpProtocolSession> protocol,
                             base::Json message, std::function<void()> sent) {
  std::weak_ptr<McpSessionServer> weak = weak_from_this();
  base::detach(McpProtocolSession::answerText(std::move(protocol), std::move(message))
      .then([weak, id, sent = std::move(sent)](std::optional<base::OutgoingBytes> answer) {
        auto self = weak.lock();
        if (self && answer) self->sendEvent(id, messageEvent(std::move(*answer)));
        sent();
      }));
}

// A client that posts but does not read its stream would have its events kept for ever: once it
// has taken nothing for a time with more than the bound waiting, its stream is dropped and its
// session ends. One that reads keeps its answers however fast they finish.
void McpSessionServer::sendEvent(const std::string& id, base::OutgoingBytes event) {
  auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  Session& session = found->second;
  std::shared_ptr<base::HttpResponseStream> stream = session.stream;
  const std::size_t queued = stream->queuedBytes();
  if (queued == 0 || queued < session.queuedAfterWrite) session.lastDrainTick = keepAliveTicks_;
  // Time is told by the keep-alive's ticks, which keep the studio loop's clock.
  const bool stalled = keepAliveTicks_ - session.lastDrainTick >=
                       std::uint64_t(EmbeddedMcpServer::kStalledReaderLimit / EmbeddedMcpServer::kKeepAliveInterval);
  if ((queued > EmbeddedMcpServer::kMaxUnreadBytes && stalled) || queued > EmbeddedMcpServer::kMaxQueuedBytes) {
    std::cerr << "[embedded_mcp] A client left " << queued
              << " bytes of its stream unread: the stream is closed and its session ended" << std::endl;
    forget(id);
    stream->abandon();
    return;
  }
  stream->writeParts(std::move(event));
  session.queuedAfterWrite = stream->queuedBytes();
}

void McpSessionServer::keepStreamsAlive() {
  ++keepAliveTicks_;
  std::vector<std::string> ids;
  for (const auto& [id, session] : sessions_) ids.push_back(id);
  for (const std::string& id : ids) sendEvent(id, ": keep-alive\n\n");
}

void McpSessionServer::forget(const std::string& id) {
  sessions_.erase(id);
  openStreams_ = sessions_.size();
}

void McpSessionServer::close() {
  auto sessions = std::move(sessions_);
  sessions_.clear();
  openStreams_ = 0;
  for (auto& [id, session] : sessions) session.stream->close();
  if (http_) http_->close();
  http_.reset();
}

}  // namespace tovik::agent_tools
