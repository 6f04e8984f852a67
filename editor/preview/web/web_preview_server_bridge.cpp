#include <algorithm>
#include <utility>
#include <vector>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_end_watch.h"
#include "base/loop/timer.h"
#include "base/net/http_server_request.h"
#include "base/net/websocket_connection.h"
#include "base/net/websocket_handshake.h"
#include "editor/preview/web/web_preview_server.h"
#include "web/site/project_site.h"

namespace tovik::editor {

base::HttpServerResponse WebPreviewServer::answerBridge(const base::HttpServerRequest& request) {
  if (!base::isWebSocketUpgrade(request)) return base::HttpServerResponse{400, "text/plain; charset=utf-8", "", nullptr};
  std::weak_ptr<WebPreviewServer> weak = weak_from_this();
  return base::webSocketUpgradeResponse(request, [weak](std::shared_ptr<base::WebSocketConnection> socket) {
    auto self = weak.lock();
    if (!self) return socket->close(base::websocket::close_code::kGoingAway, {});
    self->clients_.push_back(socket);
    if (self->brightnessSet_) {
      base::Json replay = {{"type", "appearance"}, {"brightness", nullptr}, {"replay", true}};
      if (self->brightness_) replay["brightness"] = *self->brightness_;
      socket->sendText(base::writeCompactJson(replay));
    }
    std::weak_ptr<base::WebSocketConnection> weakSocket = socket;
    socket->onMessage([weak](const base::WebSocketMessage& message) {
      auto living = weak.lock();
      if (!living || message.binary || living->messages_.isClosed()) return;
      std::optional<base::Json> parsed = base::tryParseJson(message.data);
      if (parsed && parsed->is_object()) living->messages_.add(*parsed);
    });
    socket->onClosed([weak, weakSocket](std::uint16_t) {
      auto living = weak.lock();
      auto gone = weakSocket.lock();
      if (!living || !gone) return;
      std::erase(living->clients_, gone);
    });
  });
}

void WebPreviewServer::broadcast(const base::Json& message) {
  const std::string text = base::writeCompactJson(message);
  const auto snapshot = clients_;
  for (const auto& client : snapshot) client->sendText(text);
}

void WebPreviewServer::setVariable(const std::string& name, const base::Json& value) {
  broadcast({{"type", "setVar"}, {"name", name}, {"value", value}});
}

void WebPreviewServer::setLocale(const std::string& code) {
  if (forcedLocale_ == code) return;
  forcedLocale_ = code;
  base::Json known = base::Json::array();
  if (site_)
    for (const std::string& locale : site_->knownLocales()) known.push_back(locale);
  broadcast({{"type", "locale"}, {"code", code}, {"known", known}});
}

void WebPreviewServer::setBrightness(const std::string& brightness) {
  brightness_ = brightness;
  brightnessSet_ = true;
  broadcast({{"type", "appearance"}, {"brightness", brightness}});
}

void WebPreviewServer::notifyReload() { broadcast({{"type", "reload"}}); }

void WebPreviewServer::highlightElement(const std::string& id) { broadcast({{"type", "highlight"}, {"id", id}}); }

void WebPreviewServer::clearHighlight() { broadcast({{"type", "clearHighlight"}}); }

void WebPreviewServer::setSelectMode(bool enabled) { broadcast({{"type", "selectMode"}, {"enabled", enabled}}); }

void WebPreviewServer::navigateTo(const std::string& path) {
  broadcast({{"type", "navigate"}, {"url", path.rfind('/', 0) == 0 ? path : "/" + path}});
}

base::Future<std::optional<base::Json>> WebPreviewServer::request(std::string command, std::chrono::milliseconds wait) {
  // A stopped server has no page left to answer.
  if (!listener_) co_return std::nullopt;
  auto keep = shared_from_this();
  auto answer = std::make_shared<base::Promise<std::optional<base::Json>>>();
  waitingAnswers_.push_back(answer);
  const std::string answerType = command == "inspect" ? "tree" : command;
  // Subscribed before the command goes out, so an immediate answer counts.
  base::StreamSubscription subscription = messages_.stream().listen([answer, answerType](const base::Json& message) {
    if (!answer->isCompleted() && base::getString(message, "type") == answerType) answer->setValue(message);
  });
  broadcast({{"type", command}});
  base::Timer limit(wait, [answer] {
    if (!answer->isCompleted()) answer->setValue(std::nullopt);
  });
  // A loop that ends first ends the wait as its time limit would: this frame, which holds the
  // answer it waits on and the server, would otherwise keep both and itself.
  base::LoopEndWatch loopEnd(base::EventLoop::current(), [answer] {
    if (!answer->isCompleted()) answer->setValue(std::nullopt);
  });
  base::Future<std::optional<base::Json>> waiting = answer->future();
  std::optional<base::Json> result = co_await waiting;
  subscription.cancel();
  std::erase_if(waitingAnswers_, [&answer](const auto& waitingAnswer) {
    const auto shared = waitingAnswer.lock();
    return !shared || shared == answer;
  });
  co_return result;
}

void WebPreviewServer::endWaitingRequests() {
  for (const auto& waitingAnswer : std::exchange(waitingAnswers_, {})) {
    if (const auto answer = waitingAnswer.lock(); answer && !answer->isCompleted()) answer->setValue(std::nullopt);
  }
}

base::Future<std::optional<base::Json>> WebPreviewServer::requestScreenFacts() {
  base::Future<std::optional<base::Json>> asking = request("facts", kFactsWait);
  std::optional<base::Json> message = co_await asking;
  if (!message) co_return std::nullopt;
  if (std::optional<std::string> error = base::getString(*message, "error")) co_return base::Json{{"error", *error}};
  if (const base::Json* facts = base::getObject(*message, "facts")) co_return *facts;
  co_return std::nullopt;
}

base::Future<WebInspectResult> WebPreviewServer::requestInspect() {
  base::Future<std::optional<base::Json>> asking = request("inspect", kInspectWait);
  std::optional<base::Json> message = co_await asking;
  WebInspectResult result;
  if (!message) co_return result;
  if (const base::Json* nodes = base::getArray(*message, "nodes")) {
    for (const base::Json& item : *nodes) {
      if (!item.is_object()) continue;
      WebInspectNode node;
      const auto text = [&](const char* key) {
        const base::Json* member = base::getMember(item, key);
        if (!member) return std::string();
        return member->is_string() ? member->get<std::string>() : base::writeCompactJson(*member);
      };
      node.id = text("id");
      node.name = text("name");
      node.source = base::getString(item, "src");
      node.left = base::getDouble(item, "left").value_or(0);
      node.top = base::getDouble(item, "top").value_or(0);
      node.width = base::getDouble(item, "width").value_or(0);
      node.height = base::getDouble(item, "height").value_or(0);
      result.nodes.push_back(std::move(node));
    }
  }
  if (const base::Json* vars = base::getArray(*message, "vars")) {
    for (const base::Json& item : *vars) {
      if (!item.is_object()) continue;
      const base::Json* value = base::getMember(item, "value");
      result.variables.push_back({base::getString(item, "name").value_or(""), value ? *value : base::Json()});
    }
  }
  co_return result;
}

}  // namespace tovik::editor
