#include "editor/preview/web/web_preview_page.h"

#include "base/async/exception_text.h"
#include "base/async/stream_subscription.h"
#include "base/json/json.h"
#include "base/loop/timer.h"
#include "base/text/base64.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/browser/browser_session.h"
#include "editor/services/browser/cdp_transport.h"
#include "editor/services/browser/headless_chrome.h"
#include "project/pictures/png_codec.h"

namespace tovik::editor {

std::string webPreviewScrollbarScript(bool narrow) {
  const std::string size = narrow ? "6" : "11";
  const std::string border = narrow ? "" : "border:3px solid transparent;background-clip:padding-box;";
  const std::string sheet =
      "::-webkit-scrollbar{width:" + size + "px;height:" + size +
      "px;background:transparent}::-webkit-scrollbar-track{background:transparent}::-webkit-"
      "scrollbar-thumb{background:rgba(205,205,215,.42);border-radius:6px;" +
      border + "}::-webkit-scrollbar-thumb:hover{background:rgba(205,205,215,.66);" + border + "}";
  return "(function(){function go(){if(document.getElementById('__tovik_sb'))return;var "
         "s=document.createElement('style');s.id='__tovik_sb';s.textContent=" +
         base::writeCompactJson(base::Json(sheet)) +
         ";(document.head||document.documentElement).appendChild(s);}if(document.readyState!=='loading')go();"
         "else "
         "document.addEventListener('DOMContentLoaded',go);})();";
}

// How long the page stays without a frame before one still picture is taken: the browser drops
// a screencast frame while earlier ones wait for their acknowledgement, and a page that then
// stops changing would keep showing the state before its last change.
constexpr std::chrono::milliseconds kSettleDelay{300};

struct WebPreviewPage::Impl {
  WebPreviewPage* owner = nullptr;
  std::weak_ptr<Impl> self;
  std::optional<LaunchedBrowser> browser;
  std::shared_ptr<BrowserSession> session;
  base::StreamSubscription events;
  std::optional<std::string> scrollbarMode;
  int width = 800;
  int height = 600;
  bool running = false;
  bool screencasting = false;
  bool opened = false;
  bool sizing = false;
  bool sizeChanged = false;
  // Counts the frames shown, so a still taken before a newer frame arrived is not shown.
  std::uint64_t frameSerial = 0;
  // One timer for the whole still spell: a frame or change only moves the time it counts from.
  base::Timer settle;
  base::TimePoint lastChange;

  // Commands are sent and forgotten: a failure (the browser gone) shows as no more frames.
  void fire(std::string method, base::Json params) {
    if (!session || !running) return;
    base::detach(session->send(std::move(method), std::move(params)).then([](base::Json) {}));
  }

  // A change asked of the page: its result shows even when the browser drops the frame of it.
  void fireChange(std::string method, base::Json params) {
    fire(std::move(method), std::move(params));
    armSettle();
  }

  void onEvent(const CdpEvent& event) {
    if (event.method != "Page.screencastFrame" || !owner) return;
    if (event.sessionId && event.sessionId != session->sessionId()) return;
    const base::Json& params = *event.params;
    // Acknowledged at once, so the browser sends the next frame.
    if (params.contains("sessionId"))
      fire("Page.screencastFrameAck", base::Json{{"sessionId", params["sessionId"]}});
    if (!params.contains("data") || !params["data"].is_string()) return;
    show(params["data"].get<std::string>(), event.received);
    armSettle();
  }

  void show(const std::string& base64Png, std::chrono::steady_clock::time_point received) {
    std::optional<std::string> png = base::decodeBase64(base64Png);
    if (!png || !owner) return;
    try {
      project::RgbaImage image =
          project::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()));
      auto frame = std::make_shared<WebPreviewFrame>();
      frame->width = image.width;
      frame->height = image.height;
      frame->rgba = std::move(image.pixels);
      frame->received = received;
      ++frameSerial;
      owner->frame_ = std::move(frame);
      if (owner->onFrame) owner->onFrame();
    } catch (const std::exception& error) {
      printDiagnosticLine(std::string("[web-preview] a frame did not decode: ") + error.what());
    }
  }

  // Called after each frame and each change asked of the page: once the page stays still for
  // the settle delay, one picture of it is shown.
  void armSettle() {
    if (!running) return;
    lastChange = base::EventLoop::current().now();
    if (!settle.isActive()) startSettle(kSettleDelay);
  }

  void startSettle(base::Duration delay) {
    settle = base::Timer(delay, [weak = self] {
      std::shared_ptr<Impl> living = weak.lock();
      if (!living || !living->running) return;
      const base::Duration still = base::EventLoop::current().now() - living->lastChange;
      if (still < kSettleDelay) {
        living->startSettle(kSettleDelay - still);
        return;
      }
      base::detach(living->showStill(living));
    });
  }

  static base::Future<void> showStill(std::shared_ptr<Impl> impl) {
    if (!impl->session || !impl->running) co_return;
    const std::uint64_t serial = impl->frameSerial;
    const base::Json params = {{"format", "png"},
                               {"clip",
                                {{"x", 0}, {"y", 0}, {"width", impl->width}, {"height", impl->height}, {"scale", 1}}}};
    base::Json answer;
    try {
      answer = co_await impl->session->send(std::string("Page.captureScreenshot"), params);
    } catch (const std::exception&) {
      co_return;  // the browser went away; no more frames is how that shows
    }
    if (!impl->running || impl->frameSerial != serial) co_return;
    if (answer.contains("data") && answer["data"].is_string())
      impl->show(answer["data"].get<std::string>(), std::chrono::steady_clock::now());
  }

  base::Future<void> registerScrollbarStyle(bool narrow) {
    const std::string mode = narrow ? "mobile" : "desktop";
    if (scrollbarMode == mode) co_return;
    scrollbarMode = mode;
    const base::Json script = {{"source", webPreviewScrollbarScript(narrow)}};
    co_await session->send(std::string("Page.addScriptToEvaluateOnNewDocument"), script);
  }

  // The screencast starts afresh at each size, so the first frame of the new size comes even
  // when nothing on the page moves. One pass runs at a time: two interleaved passes could end
  // with the screencast stopped.
  base::Future<void> applySize() {
    if (sizing) {
      sizeChanged = true;
      co_return;
    }
    sizing = true;
    // Cleared however the pass ends, also when the browser went away under it.
    const std::shared_ptr<void> done(nullptr, [this](void*) { sizing = false; });
    do {
      sizeChanged = false;
      if (screencasting) co_await session->send(std::string("Page.stopScreencast"));
      screencasting = true;
      const base::Json metrics = {
          {"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}};
      co_await session->send(std::string("Emulation.setDeviceMetricsOverride"), metrics);
      const base::Json screencast = {
          {"format", "png"}, {"maxWidth", width}, {"maxHeight", height}, {"everyNthFrame", 1}};
      co_await session->send(std::string("Page.startScreencast"), screencast);
    } while (sizeChanged && running);
    armSettle();
  }
};

namespace {

std::weak_ptr<WebPreviewPage>& currentPage() {
  static std::weak_ptr<WebPreviewPage> page;
  return page;
}

base::Future<void> startPage(std::shared_ptr<WebPreviewPage::Impl> impl, WebPreviewPageOptions options) {
  HeadlessChromeOptions launch;
  launch.hideScrollbars = false;
  launch.profilePrefix = "tovik_web_preview_view";
  // A resize while the browser starts keeps its size for the first pass.
  impl->width = options.width;
  impl->height = options.height;
  LaunchedBrowser browser = co_await launchHeadlessChrome(launch);
  impl->browser = browser;
  impl->session = std::make_shared<BrowserSession>(browser.transport);
  impl->running = true;
  impl->events = browser.transport->events().listen(
      [weak = std::weak_ptr<WebPreviewPage::Impl>(impl)](const CdpEvent& event) {
        if (auto living = weak.lock()) living->onEvent(event);
      },
      {},
      [weak = std::weak_ptr<WebPreviewPage::Impl>(impl)] {
        if (auto living = weak.lock()) living->running = false;
      });
  co_await impl->session->open(impl->width, impl->height);
  if (!options.acceptLanguage.empty()) {
    co_await impl->session->send(std::string("Network.enable"));
    const base::Json headers = {{"headers", {{"Accept-Language", options.acceptLanguage}}}};
    co_await impl->session->send(std::string("Network.setExtraHTTPHeaders"), headers);
  }
  if (options.cookie) {
    const base::Json cookie = {{"name", options.cookie->name}, {"value", options.cookie->value},
                               {"url", options.url},           {"httpOnly", true},
                               {"sameSite", "Strict"},         {"path", "/"}};
    co_await impl->session->setCookie(cookie);
  }
  co_await impl->registerScrollbarStyle(options.narrow);
  // From here a resize sizes the page itself; before, this first pass takes its size.
  impl->opened = true;
  co_await impl->applySize();
  const base::Json target = {{"url", options.url}};
  const base::Json navigated = co_await impl->session->send(std::string("Page.navigate"), target);
  impl->armSettle();
  if (navigated.contains("errorText") && navigated["errorText"].is_string() &&
      !navigated["errorText"].get<std::string>().empty()) {
    printDiagnosticLine("[web-preview] the page did not load: " + navigated["errorText"].get<std::string>());
  }
}

base::Future<std::optional<std::vector<std::uint8_t>>> capturePage(std::shared_ptr<WebPreviewPage::Impl> impl,
                                                                   double ratio) {
  if (!impl->session || !impl->running) co_return std::nullopt;
  const base::Json params = {{"format", "png"},
                             {"clip",
                              {{"x", 0},
                               {"y", 0},
                               {"width", impl->width},
                               {"height", impl->height},
                               {"scale", ratio > 0 ? ratio : 1.0}}}};
  const base::Json answer = co_await impl->session->send(std::string("Page.captureScreenshot"), params);
  std::optional<std::string> bytes = answer.contains("data") && answer["data"].is_string()
                                         ? base::decodeBase64(answer["data"].get<std::string>())
                                         : std::nullopt;
  if (!bytes) co_return std::nullopt;
  co_return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace

WebPreviewPage::WebPreviewPage() : impl_(std::make_shared<Impl>()) {
  impl_->owner = this;
  impl_->self = impl_;
}

WebPreviewPage::~WebPreviewPage() {
  impl_->owner = nullptr;
  (void)stop();
}

std::shared_ptr<WebPreviewPage> WebPreviewPage::current() {
  std::shared_ptr<WebPreviewPage> page = currentPage().lock();
  return page && page->isRunning() ? page : nullptr;
}

base::Future<void> WebPreviewPage::start(WebPreviewPageOptions options) {
  currentPage() = weak_from_this();
  return startPage(impl_, std::move(options));
}

bool WebPreviewPage::isRunning() const { return impl_->running; }

void WebPreviewPage::resize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == impl_->width && height == impl_->height)) return;
  impl_->width = width;
  impl_->height = height;
  if (!impl_->running || !impl_->opened) return;
  base::detach(impl_->applySize().then([] {}));
}

void WebPreviewPage::navigate(const std::string& url) {
  impl_->fireChange("Page.navigate", base::Json{{"url", url}});
}

void WebPreviewPage::setNarrow(bool narrow) {
  if (!impl_->running) return;
  std::shared_ptr<Impl> impl = impl_;
  base::detach(impl_->registerScrollbarStyle(narrow).then([impl] { impl->fireChange("Page.reload", base::Json::object()); }));
}

void WebPreviewPage::mouse(const std::string& type, double x, double y, int buttons, int clickCount) {
  base::Json event = {{"type", type}, {"x", x}, {"y", y}, {"buttons", buttons}, {"clickCount", clickCount}};
  event["button"] = type == "mouseMoved" && buttons == 0 ? "none" : "left";
  impl_->fireChange("Input.dispatchMouseEvent", std::move(event));
}

void WebPreviewPage::wheel(double x, double y, double deltaX, double deltaY) {
  // No modifiers: a wheel with Control held would zoom the page.
  impl_->fireChange("Input.dispatchMouseEvent", base::Json{{"type", "mouseWheel"},
                                                     {"x", x},
                                                     {"y", y},
                                                     {"deltaX", deltaX},
                                                     {"deltaY", deltaY},
                                                     {"modifiers", 0}});
}

void WebPreviewPage::key(const std::string& type, const std::string& key, int virtualKey) {
  impl_->fireChange(
      "Input.dispatchKeyEvent",
      base::Json{{"type", type}, {"key", key}, {"windowsVirtualKeyCode", virtualKey}, {"modifiers", 0}});
}

void WebPreviewPage::insertText(const std::string& text) {
  impl_->fireChange("Input.insertText", base::Json{{"text", text}});
}

base::Future<std::optional<std::vector<std::uint8_t>>> WebPreviewPage::capture(double pixelRatio) {
  return capturePage(impl_, pixelRatio);
}

base::Future<void> WebPreviewPage::stop() {
  impl_->running = false;
  impl_->settle.cancel();
  impl_->events.cancel();
  if (impl_->session) impl_->session->close();
  impl_->session.reset();
  std::optional<LaunchedBrowser> browser = std::move(impl_->browser);
  impl_->browser.reset();
  if (!browser || !browser->stop) return base::makeReadyFuture();
  return browser->stop();
}

}  // namespace tovik::editor
