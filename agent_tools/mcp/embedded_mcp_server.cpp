#include "agent_tools/mcp/embedded_mcp_server.h"

#include <iostream>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "agent_tools/mcp/mcp_protocol.h"
#include "agent_tools/mcp/mcp_request_guard.h"
#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/tool_set.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "base/net/http_server.h"

namespace tovik::agent_tools {

struct EmbeddedMcpServer::State : std::enable_shared_from_this<EmbeddedMcpServer::State> {
  struct Session {
    std::shared_ptr<base::HttpResponseStream> stream;
    std::shared_ptr<McpProtocolSession> protocol;
  };

  std::string host;
  std::string token;
  std::shared_ptr<McpToolSet> toolSet;
  std::unique_ptr<base::HttpServer> http;
  std::optional<std::uint16_t> port;
  std::shared_ptr<const McpServedTools> served;
  std::map<std::string, Session> sessions;
  base::Timer keepAlive;

  // Runs on each request's head, before any of its body is read.
  std::optional<base::HttpServerResponse> refusal(const base::HttpServerRequest& head) const {
    const int status = mcpRequestRefusal(head, port.value_or(0), token);
    if (status == 0) return std::nullopt;
    base::HttpServerResponse response;
    response.status = status;
    response.body = status == 401 ? "Missing or wrong token" : "Forbidden";
    if (status == 401) response.headers.emplace_back("WWW-Authenticate", "Bearer");
    return response;
  }

  base::Future<base::HttpServerResponse> answer(base::HttpServerRequest request) {
    if (request.path == kSsePath && request.method == "GET") return base::makeReadyFuture(openStream());
    if (request.path == kMessagePath && request.method == "POST") return base::makeReadyFuture(takeMessage(request));
    base::HttpServerResponse response;
    if (request.path == kSsePath || request.path == kMessagePath) {
      response.status = 405;
      response.body = "Method not allowed";
      response.headers.emplace_back("Allow", request.path == kSsePath ? "GET" : "POST");
    } else {
      response.status = 404;
      response.body = "Not found";
    }
    return base::makeReadyFuture(std::move(response));
  }

  base::HttpServerResponse openStream() {
    base::HttpServerResponse response;
    if (sessions.size() >= kMaxStreams) {
      response.status = 503;
      response.body = "Too many open streams";
      return response;
    }
    response.contentType = "text/event-stream";
    response.headers.emplace_back("X-Accel-Buffering", "no");
    std::weak_ptr<State> weak = weak_from_this();
    response.stream = [weak](std::shared_ptr<base::HttpResponseStream> stream) {
      auto self = weak.lock();
      if (!self || !self->served) return stream->close();
      const std::string id = makeMcpSessionId();
      self->sessions[id] = Session{stream, std::make_shared<McpProtocolSession>(self->served)};
      stream->onClosed([weak, id] {
        if (auto living = weak.lock()) living->sessions.erase(id);
      });
      self->sendEvent(id,
                      "event: endpoint\ndata: " + std::string(kMessagePath) + "?sessionId=" + id + "\n\n");
    };
    return response;
  }

  base::HttpServerResponse takeMessage(const base::HttpServerRequest& request) {
    base::HttpServerResponse response;
    const std::string* id = request.param("sessionId");
    auto session = id ? sessions.find(*id) : sessions.end();
    if (session == sessions.end()) {
      response.status = 404;
      response.body = "Unknown session";
      return response;
    }
    base::Json message;
    try {
      message = base::parseJson(request.body);
    } catch (const std::exception&) {
      response.status = 400;
      response.body = "The body is not JSON";
      return response;
    }
    reply(session->first, session->second.protocol, std::move(message));
    response.status = 202;
    response.body = "Accepted";
    return response;
  }

  // Each message is answered on its stream as soon as its own work ends.
  void reply(const std::string& id, std::shared_ptr<McpProtocolSession> protocol, base::Json message) {
    std::weak_ptr<State> weak = weak_from_this();
    McpProtocolSession::handle(std::move(protocol), std::move(message))
        .then([weak, id](std::optional<base::Json> answer) {
          auto self = weak.lock();
          if (self && answer)
            self->sendEvent(id, "event: message\ndata: " + base::writeCompactJson(*answer) + "\n\n");
        });
  }

  // A client that posts but does not read its stream would have its events kept for ever: past
  // the bound its stream is dropped and its session ends.
  void sendEvent(const std::string& id, std::string event) {
    auto session = sessions.find(id);
    if (session == sessions.end()) return;
    std::shared_ptr<base::HttpResponseStream> stream = session->second.stream;
    if (stream->queuedBytes() > kMaxUnreadBytes) {
      std::cerr << "[embedded_mcp] A client left " << stream->queuedBytes()
                << " bytes of its stream unread: the stream is closed and its session ended" << std::endl;
      sessions.erase(session);
      stream->abandon();
      return;
    }
    stream->write(std::move(event));
  }

  // A comment line on every stream, so that a client's idle time-out does not cut a quiet one.
  void keepStreamsAlive() {
    std::vector<std::string> ids;
    for (const auto& [id, session] : sessions) ids.push_back(id);
    for (const std::string& id : ids) sendEvent(id, ": keep-alive\n\n");
  }

  base::Future<base::Json> dispatch(std::string name, base::Json args) {
    std::shared_ptr<McpToolSet> set = toolSet;
    std::optional<base::Json> answer;
    if (set) answer = co_await set->call(name, args);
    if (!answer) co_return unknownToolResult(name);
    co_return toProtocolToolResult(*answer);
  }

  void bindFirstFreePort(int preferred) {
    if (preferred == 0) {
      http->listenOnLoopback(0);
      return;
    }
    std::string lastError;
    for (int i = 0; i < kPortsTried; ++i) {
      try {
        http->listenOnLoopback(static_cast<std::uint16_t>(preferred + i));
        return;
      } catch (const std::system_error& error) {
        lastError = error.what();
      }
    }
    throw std::logic_error("Could not bind any port in " + std::to_string(preferred) + ".." +
                           std::to_string(preferred + kPortsTried - 1) + ": " + lastError);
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

void EmbeddedMcpServer::startNow(std::shared_ptr<McpToolSet> toolSet, int preferredPort) {
  if (preferredPort < 0 || preferredPort + kPortsTried - 1 > 65535)
    throw std::invalid_argument("No such port: " + std::to_string(preferredPort));
  State& state = *state_;
  state.toolSet = toolSet;
  auto served = std::make_shared<McpServedTools>();
  for (const base::Json& definition : toolSet->definitions()) {
    if (!definition.contains("name") || !definition["name"].is_string())
      throw std::invalid_argument("A tool definition has no name");
    base::Json entry = base::Json::object();
    entry["name"] = definition["name"];
    entry["description"] = definition.value("description", std::string());
    entry["inputSchema"] = definition.contains("inputSchema") ? definition["inputSchema"] : base::Json::object();
    for (const base::Json& known : served->listed)
      if (known["name"] == entry["name"]) throw std::invalid_argument("Tool registered twice: " + entry["name"].get<std::string>());
    served->listed.push_back(std::move(entry));
  }
  std::weak_ptr<State> weak = state_;
  served->dispatch = [weak](const std::string& name, const base::Json& args) -> base::Future<base::Json> {
    auto self = weak.lock();
    if (!self) return base::makeReadyFuture(unknownToolResult(name));
    return self->dispatch(name, args);
  };
  state.served = served;
  state.http = std::make_unique<base::HttpServer>(
      base::EventLoop::current(), [weak](base::HttpServerRequest request) -> base::Future<base::HttpServerResponse> {
        auto self = weak.lock();
        if (!self) return base::makeReadyFuture(base::HttpServerResponse{503, "text/plain", "Stopped", nullptr});
        return self->answer(std::move(request));
      });
  state.http->setMaxBodyBytes(kMaxBodyBytes);
  state.http->setHeadCheck(
      [weak](const base::HttpServerRequest& head) -> std::optional<base::HttpServerResponse> {
        auto self = weak.lock();
        if (!self) return base::HttpServerResponse{503, "text/plain", "Stopped", nullptr};
        return self->refusal(head);
      });
  try {
    state.bindFirstFreePort(preferredPort);
  } catch (...) {
    state.http.reset();
    state.toolSet.reset();
    state.served.reset();
    throw;
  }
  state.port = state.http->port();
  // Where the machine has an IPv6 loopback, "localhost" may resolve there first.
  (void)state.http->alsoListenOnIpv6Loopback();
  state.keepAlive = base::Timer::periodic(kKeepAliveInterval, [weak] {
    if (auto self = weak.lock()) self->keepStreamsAlive();
  });
  std::cerr << "[embedded_mcp] Listening on " << *sseUrl() << std::endl;
}

base::Future<void> EmbeddedMcpServer::stop() {
  State& state = *state_;
  state.keepAlive.cancel();
  state.toolSet.reset();
  state.port.reset();
  auto sessions = std::move(state.sessions);
  state.sessions.clear();
  for (auto& [id, session] : sessions) session.stream->close();
  if (state.http) state.http->close();
  state.http.reset();
  return base::makeReadyFuture();
}

std::optional<std::uint16_t> EmbeddedMcpServer::port() const { return state_->port; }

std::optional<std::string> EmbeddedMcpServer::sseUrl() const {
  if (!state_->port) return std::nullopt;
  return "http://" + state_->host + ":" + std::to_string(*state_->port) + kSsePath;
}

const std::string& EmbeddedMcpServer::token() const { return state_->token; }

std::size_t EmbeddedMcpServer::openStreams() const { return state_->sessions.size(); }

}  // namespace tovik::agent_tools
