#include "editor/services/browser/browser_session.h"

#include <cmath>

#include "base/async/stream_subscription.h"
#include "base/async/with_timeout.h"
#include "base/json/json.h"
#include "base/loop/timer.h"
#include "base/text/base64.h"
#include "editor/services/browser/cdp_transport.h"

namespace tovik::editor {

namespace {

constexpr const char* kSnapshotScript =
    "(function(){return {t: document.title, u: location.href, h: "
    "Math.round(document.documentElement.scrollHeight)};})()";

std::string jsonString(const std::string& text) { return base::writeCompactJson(base::Json(text)); }

// Waits for the page's load event, or the time-out, whichever comes first; the wait listens
// from the moment it is made, so an event that comes before the navigation's answer counts.
struct LoadWait {
  base::Promise<void> done;
  base::StreamSubscription events;
  base::Timer timer;
  void finish() {
    events.cancel();
    timer.cancel();
    if (!done.isCompleted()) done.setValue();
  }
};

std::shared_ptr<LoadWait> waitForLoad(CdpTransport& transport,
                                      const std::optional<std::string>& sessionId, base::Duration timeout) {
  auto wait = std::make_shared<LoadWait>();
  std::weak_ptr<LoadWait> weak = wait;
  wait->events = transport.events().listen(
      [weak, sessionId](const CdpEvent& event) {
        if (event.method != "Page.loadEventFired") return;
        if (event.sessionId && event.sessionId != sessionId) return;
        if (auto living = weak.lock()) living->finish();
      },
      {},
      [weak] {
        // The browser went away: the navigation's own answer reports it.
        if (auto living = weak.lock()) living->finish();
      });
  wait->timer = base::Timer(timeout, [weak] {
    if (auto living = weak.lock()) living->finish();
  });
  return wait;
}

base::Future<void> delay(base::Duration duration) {
  auto promise = std::make_shared<base::Promise<void>>();
  auto timer = std::make_shared<base::Timer>();
  *timer = base::Timer(duration, [promise, timer] { promise->setValue(); });
  return promise->future();
}

std::string textOf(const base::Json& value, const char* key) {
  if (!value.is_object() || !value.contains(key) || !value[key].is_string()) return {};
  return value[key].get<std::string>();
}

}  // namespace

long long cdpInteger(const base::Json& value) {
  if (!value.is_number()) return 0;
  const double number = value.get<double>();
  return std::isfinite(number) ? static_cast<long long>(std::llround(number)) : 0;
}

BrowserSession::BrowserSession(std::shared_ptr<CdpTransport> transport, base::Duration timeout,
                               base::Duration commandTimeout)
    : transport_(std::move(transport)), timeout_(timeout), commandTimeout_(commandTimeout) {}

base::Future<base::Json> BrowserSession::send(std::string method, std::optional<base::Json> params) {
  const bool browserLevel = method == "Target.createTarget" || method == "Target.attachToTarget";
  // A browser that stops answering (a page whose server never replies holds Page.navigate) fails
  // the command in time instead of holding its caller for ever.
  return base::withTimeout(transport_->send(method, params, browserLevel ? std::nullopt : sessionId_),
                           commandTimeout_);
}

base::Future<void> BrowserSession::open(int width, int height) {
  auto self = shared_from_this();
  // Parameters are built before each co_await: GCC 12 miscompiles braced lists inside one.
  const base::Json blank = {{"url", "about:blank"}};
  const base::Json target = co_await send(std::string("Target.createTarget"), blank);
  targetId_ = textOf(target, "targetId");
  const base::Json attach = {{"targetId", targetId_}, {"flatten", true}};
  const base::Json attached = co_await send(std::string("Target.attachToTarget"), attach);
  sessionId_ = textOf(attached, "sessionId");
  co_await send(std::string("Page.enable"));
  co_await send(std::string("Runtime.enable"));
  co_await resize(width, height);
}

base::Future<PageSummary> BrowserSession::resize(int width, int height) {
  auto self = shared_from_this();
  width_ = width;
  height_ = height;
  const base::Json metrics = {
      {"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}};
  co_await send(std::string("Emulation.setDeviceMetricsOverride"), metrics);
  co_return co_await snapshot();
}

base::Future<PageSummary> BrowserSession::navigate(std::string url) {
  auto self = shared_from_this();
  std::shared_ptr<LoadWait> loaded = waitForLoad(*transport_, sessionId_, timeout_);
  const base::Json target = {{"url", url}};
  const base::Json answer = co_await send(std::string("Page.navigate"), target);
  if (const std::string error = textOf(answer, "errorText"); !error.empty())
    throw CdpError("Page.navigate", error);
  co_await loaded->done.future();
  co_await delay(kSettleAfterLoad);
  co_return co_await snapshot();
}

base::Future<std::optional<base::Json>> BrowserSession::evaluate(std::string expression) {
  auto self = shared_from_this();
  const base::Json params = {{"expression", std::move(expression)}, {"returnByValue", true}};
  const base::Json answer = co_await send(std::string("Runtime.evaluate"), params);
  if (!answer.contains("result") || !answer["result"].is_object()) co_return std::nullopt;
  const base::Json& result = answer["result"];
  co_return result.contains("value") ? std::optional<base::Json>(result["value"])
                                     : std::optional<base::Json>(base::Json());
}

base::Future<PageSummary> BrowserSession::snapshot() {
  auto self = shared_from_this();
  std::optional<base::Json> value = co_await evaluate(kSnapshotScript);
  const base::Json facts = value && value->is_object() ? *value : base::Json::object();
  PageSummary summary;
  summary.documentHeight = facts.contains("h") ? cdpInteger(facts["h"]) : 0;
  summary.title = textOf(facts, "t");
  summary.url = textOf(facts, "u");
  summary.width = width_;
  summary.height = height_;
  co_return summary;
}

base::Future<ScrollPosition> BrowserSession::scroll(bool toBottom, std::optional<long long> y) {
  auto self = shared_from_this();
  const std::string target =
      toBottom ? "document.documentElement.scrollHeight" : std::to_string(y.value_or(0));
  std::optional<base::Json> value = co_await evaluate(
      "(function(){window.scrollTo(0, " + target +
      ");return {y: Math.round(window.scrollY), h: Math.round(document.documentElement.scrollHeight), v: "
      "Math.round(window.innerHeight)};})()");
  const base::Json facts = value && value->is_object() ? *value : base::Json::object();
  ScrollPosition position;
  position.scrollY = facts.contains("y") ? cdpInteger(facts["y"]) : 0;
  position.documentHeight = facts.contains("h") ? cdpInteger(facts["h"]) : 0;
  position.viewportHeight = facts.contains("v") ? cdpInteger(facts["v"]) : 0;
  co_return position;
}

base::Future<PageSummary> BrowserSession::click(std::optional<std::string> selector,
                                                std::optional<long long> x, std::optional<long long> y) {
  auto self = shared_from_this();
  long long pointX = 0;
  long long pointY = 0;
  if (selector) {
    std::optional<base::Json> centre = co_await evaluate(
        "(function(){var e=document.querySelector(" + jsonString(*selector) +
        ");if(!e)return null;e.scrollIntoView({block:\"center\",inline:\"center\"});var "
        "b=e.getBoundingClientRect();return {x: Math.round(b.left + b.width/2), y: Math.round(b.top + "
        "b.height/2)};})()");
    if (!centre || !centre->is_object() || !centre->contains("x")) {
      throw CdpError("Input.dispatchMouseEvent", "на странице нет элемента по селектору " + *selector);
    }
    pointX = cdpInteger((*centre)["x"]);
    pointY = centre->contains("y") ? cdpInteger((*centre)["y"]) : 0;
  } else if (x && y) {
    pointX = *x;
    pointY = *y;
  } else {
    throw CdpError("Input.dispatchMouseEvent", "нажатию нужен selector или пара x/y");
  }
  base::Json press = {{"type", "mousePressed"}, {"x", pointX},  {"y", pointY},
                      {"button", "left"},       {"buttons", 1}, {"clickCount", 1}};
  co_await send(std::string("Input.dispatchMouseEvent"), press);
  press["type"] = "mouseReleased";
  press["buttons"] = 0;
  co_await send(std::string("Input.dispatchMouseEvent"), press);
  co_return co_await snapshot();
}

base::Future<std::vector<std::uint8_t>> BrowserSession::screenshot(bool fullPage) {
  auto self = shared_from_this();
  base::Json params = {{"format", "png"}};
  if (fullPage) {
    std::optional<base::Json> height = co_await evaluate("Math.round(document.documentElement.scrollHeight)");
    const long long h = std::clamp(height ? cdpInteger(*height) : 0, 1LL, kMaxFullPageHeight);
    params["captureBeyondViewport"] = true;
    params["clip"] = {{"x", 0}, {"y", 0}, {"width", width_}, {"height", h}, {"scale", 1}};
    // Fast encoding: a tall page is mostly spent compressing its picture.
    params["optimizeForSpeed"] = true;
  }
  const base::Json answer = co_await send(std::string("Page.captureScreenshot"), params);
  std::optional<std::string> bytes = base::decodeBase64(textOf(answer, "data"));
  if (!bytes) throw CdpError("Page.captureScreenshot", "the picture was not Base64");
  // An answer without a picture is a failed capture, not an empty image.
  if (bytes->empty()) throw CdpError("Page.captureScreenshot", "the browser gave no picture");
  co_return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

base::Future<std::string> BrowserSession::text(std::optional<std::string> selector) {
  auto self = shared_from_this();
  const std::string element =
      selector ? "document.querySelector(" + jsonString(*selector) + ")" : "document.body";
  std::optional<base::Json> value =
      co_await evaluate("(function(){var e=" + element + ";return e?e.innerText:\"\";})()");
  if (!value || value->is_null()) co_return std::string();
  co_return value->is_string() ? value->get<std::string>() : base::writeCompactJson(*value);
}

base::Future<void> BrowserSession::setCookie(const base::Json& cookie) {
  auto self = shared_from_this();
  co_await send(std::string("Network.setCookie"), cookie);
}

void BrowserSession::close() { transport_->close(); }

}  // namespace tovik::editor
