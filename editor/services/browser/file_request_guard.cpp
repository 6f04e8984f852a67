#include "editor/services/browser/file_request_guard.h"

#include <algorithm>
#include <utility>

#include "base/json/json.h"
#include "editor/services/browser/cdp_transport.h"

namespace tovik::editor {

namespace {

// Only file addresses are held: the web is open to agents, and holding every request would
// slow every page down.
base::Json heldFileRequests() {
  base::Json pattern = base::Json::object();
  pattern["urlPattern"] = "file://*";
  pattern["requestStage"] = "Request";
  base::Json params = base::Json::object();
  params["patterns"] = base::Json::array({pattern});
  return params;
}

std::string guardedText(const base::Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
  return object[key].get<std::string>();
}

}  // namespace

FileRequestGuard::FileRequestGuard(std::shared_ptr<CdpTransport> transport, Refusal refusal)
    : transport_(std::move(transport)), refusal_(std::move(refusal)) {
  events_ = transport_->events().listen([this](const CdpEvent& event) { onEvent(event); });
}

FileRequestGuard::~FileRequestGuard() { events_.cancel(); }

base::Future<void> FileRequestGuard::protect(std::string sessionId, std::string targetId) {
  guardedTargets_.insert(targetId);
  // Held here: the guard may go while the browser answers.
  const std::shared_ptr<CdpTransport> transport = transport_;
  base::Future<base::Json> paused = transport->send("Fetch.enable", heldFileRequests(), sessionId);
  co_await paused;
  // Pages the browser opens by itself (a pop-up, a link into a new tab) start paused until
  // their own requests are held too.
  const base::Json attach = {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}};
  base::Future<base::Json> attached = transport->send("Target.setAutoAttach", attach);
  co_await attached;
}

std::vector<std::string> FileRequestGuard::takeRefusals() { return std::exchange(refusals_, {}); }

void FileRequestGuard::onEvent(const CdpEvent& event) {
  if (event.method == "Fetch.requestPaused") {
    decide(event);
  } else if (event.method == "Target.attachedToTarget") {
    guardAttached(event);
  }
}

void FileRequestGuard::decide(const CdpEvent& event) {
  const base::Json& params = *event.params;
  const std::string requestId = guardedText(params, "requestId");
  const std::string url = params.contains("request") ? guardedText(params["request"], "url") : std::string();
  if (requestId.empty()) return;
  const std::optional<std::string> refused = refusal_ ? refusal_(url) : std::nullopt;
  if (!refused) {
    (void)transport_->send("Fetch.continueRequest", base::Json{{"requestId", requestId}}, event.sessionId);
    return;
  }
  (void)transport_->send("Fetch.failRequest", base::Json{{"requestId", requestId}, {"errorReason", "AccessDenied"}},
                         event.sessionId);
  if (std::find(refusals_.begin(), refusals_.end(), *refused) == refusals_.end()) refusals_.push_back(*refused);
}

void FileRequestGuard::guardAttached(const CdpEvent& event) {
  const base::Json& params = *event.params;
  const std::string sessionId = guardedText(params, "sessionId");
  if (sessionId.empty()) return;
  const base::Json info = params.contains("targetInfo") ? params["targetInfo"] : base::Json::object();
  const std::string targetId = guardedText(info, "targetId");
  const std::string type = guardedText(info, "type");
  // A page already guarded through its own session keeps that one; a second would hold each
  // request twice.
  if ((type == "page" || type == "iframe") && guardedTargets_.insert(targetId).second)
    (void)transport_->send("Fetch.enable", heldFileRequests(), sessionId);
  (void)transport_->send("Runtime.runIfWaitingForDebugger", std::nullopt, sessionId);
}

}  // namespace tovik::editor
