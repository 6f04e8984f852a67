#include "editor/services/browser/cdp_transport.h"

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/services/browser/cdp_pipe.h"

namespace tovik::editor {

CdpError::CdpError(std::string method, std::string message)
    : std::runtime_error("CDP " + method + " failed: " + message),
      method_(std::move(method)),
      message_(std::move(message)) {}

CdpTransport::CdpTransport(std::unique_ptr<CdpPipe> pipe) : pipe_(std::move(pipe)) {
  listen();
  pipe_->startReading();
  if (base::EventLoop* loop = base::EventLoop::currentOrNull())
    loopEnd_ = base::LoopEndWatch(*loop, [this] { close(); });
}

CdpTransport::~CdpTransport() {
  subscription_.cancel();
  onDone();
}

void CdpTransport::listen() {
  // The transport's owner keeps it; the pipe's listener only reaches it while it lives.
  subscription_ = pipe_->messages().listen([this](const std::string& message) { onMessage(message); }, {},
                                           [this] { onDone(); });
}

void CdpTransport::onMessage(const std::string& text) {
  const auto received = std::chrono::steady_clock::now();
  std::optional<base::Json> message = base::tryParseJson(text);
  if (!message || !message->is_object()) return;
  const base::Json& json = *message;
  if (json.contains("id") && json["id"].is_number_integer()) {
    const long long id = json["id"].get<long long>();
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    base::Promise<base::Json> promise = std::move(found->second);
    pending_.erase(found);
    if (json.contains("error") && json["error"].is_object()) {
      const base::Json& error = json["error"];
      const std::string method = json.contains("method") && json["method"].is_string()
                                     ? json["method"].get<std::string>()
                                     : "#" + std::to_string(id);
      const std::string text = error.contains("message") && error["message"].is_string()
                                   ? error["message"].get<std::string>()
                                   : base::writeCompactJson(error);
      promise.setError(std::make_exception_ptr(CdpError(method, text)));
      return;
    }
    promise.setValue(json.contains("result") && json["result"].is_object() ? json["result"]
                                                                           : base::Json::object());
    return;
  }
  if (!json.contains("method") || !json["method"].is_string() || events_.isClosed()) return;
  CdpEvent event;
  event.received = received;
  event.method = json["method"].get<std::string>();
  event.params = std::make_shared<const base::Json>(
      json.contains("params") && json["params"].is_object() ? json["params"] : base::Json::object());
  if (json.contains("sessionId") && json["sessionId"].is_string())
    event.sessionId = json["sessionId"].get<std::string>();
  events_.add(event);
}

void CdpTransport::onDone() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [id, promise] : pending) {
    promise.setError(std::make_exception_ptr(CdpError("connection", "the browser went away")));
  }
  if (!events_.isClosed() && base::EventLoop::currentOrNull()) events_.close();
}

base::Future<base::Json> CdpTransport::send(const std::string& method,
                                                     const std::optional<base::Json>& params,
                                                     const std::optional<std::string>& sessionId) {
  const long long id = nextId_++;
  base::Promise<base::Json> promise;
  base::Future<base::Json> answer = promise.future();
  if (events_.isClosed() || !pipe_->isOpen()) {
    promise.setError(std::make_exception_ptr(CdpError("connection", "the browser went away")));
    return answer;
  }
  base::Json message = {{"id", id}, {"method", method}};
  if (params) message["params"] = *params;
  if (sessionId) message["sessionId"] = *sessionId;
  pending_.emplace(id, std::move(promise));
  pipe_->send(base::writeCompactJson(message));
  return answer;
}

void CdpTransport::close() {
  pipe_->close();
  subscription_.cancel();
  onDone();
}

}  // namespace tovik::editor
