/*
 * Answers HTTP requests on the loopback interface by turning them into captures, injected input,
 * navigation or hook calls inside the running studio. start() binds a port, draws the token and
 * publishes both in the access file; stop() and the destructor withdraw them. A request passes
 * through refusal() first and reaches route() only when accepted, and route() picks the handler by
 * path. Handlers that finish at once return a plain response wrapped in a ready future, while
 * those that must wait are coroutines or complete a promise. Work that must follow the reply, such
 * as the moves of a drag or unfreezing the preview, travels in the response's afterSent.
 */
#include "editor/core/debug/debug_control_server.h"

#include <openssl/crypto.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "app/window/studio_platform.h"
#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/async/exception_text.h"
#include "base/loop/event_loop.h"
#include "base/net/http_server.h"
#include "base/text/utf8.h"
#include "editor/core/debug/debug_access_file.h"
#include "editor/core/debug/debug_input_injection.h"
#include "editor/core/project/user_folder.h"
#include "fmt/format.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/services/method_channel.h"
#include "quillon/views/binding.h"
#include "render/scaling/app_capture.h"

namespace tovik::editor {

namespace {

using base::HttpServerRequest;
using base::HttpServerResponse;

constexpr const char* kDebugRouteList =
    " (/screenshot, /preview, /webpreview, /go, /tap, /hover, /drag, /scroll, /type, /key, /submit, /hook, "
    "/maximize)";

HttpServerResponse debugText(int status, std::string body) {
  HttpServerResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}

base::Future<HttpServerResponse> readyDebugText(int status, std::string body) {
  return base::makeReadyFuture(debugText(status, std::move(body)));
}

// Accepts a value only when the whole text is one finite number: "1.5" gives 1.5, while "12px",
// "nan" and an empty value give nullopt, just as a missing parameter does.
std::optional<double> debugNumber(const HttpServerRequest& request, const char* name) {
  const std::string* text = request.param(name);
  if (!text || text->empty()) return std::nullopt;
  double value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, error] = std::from_chars(text->data(), end, value);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Only the exact text "1" counts as set; "true" or an empty value reads as false.
bool debugFlag(const HttpServerRequest& request, const char* name) {
  const std::string* text = request.param(name);
  return text && *text == "1";
}

// The shortest form that reads back to the number, with a digit after the point: 100.0, 1.5.
std::string debugEcho(double value) {
  // fmt prints 100.0 as "100", which gets ".0" appended; text that already has a point or an
  // exponent, or the "n" of nan and inf, is left alone.
  std::string text = fmt::format("{}", value);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

void requestDebugControlFrame() {
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) binding->scheduler().scheduleFrame();
}

// Missing bytes mean the capture could not be made and become a 503, so callers can pass a
// capture's result straight in.
HttpServerResponse debugPng(const DebugControlServer::Png& bytes) {
  if (!bytes) return debugText(503, "not available (no boundary / no preview engine)");
  HttpServerResponse response;
  response.contentType = "image/png";
  response.body.assign(bytes->begin(), bytes->end());
  return response;
}

// Every path returns a value, which debugSubmit relies on when it dereferences the result
// unchecked. A missing or unknown name means done.
std::optional<quillon::TextInputClientAction> debugSubmitAction(const std::string* name) {
  if (!name) return quillon::TextInputClientAction::done;
  if (*name == "next") return quillon::TextInputClientAction::next;
  if (*name == "previous") return quillon::TextInputClientAction::previous;
  if (*name == "go") return quillon::TextInputClientAction::go;
  if (*name == "send") return quillon::TextInputClientAction::send;
  if (*name == "newline") return quillon::TextInputClientAction::newline;
  return quillon::TextInputClientAction::done;
}

// One step of a drag after each frame, then the pointer-up on the frame after the last.
void scheduleDebugDragStep(quillon::Offset from, quillon::Offset to, int steps, int step, quillon::Offset last) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  // The callback runs after the next frame and schedules its successor itself, so at most one step
  // of a drag is queued at a time.
  binding->scheduler().addPostFrameCallback([=](quillon::FrameDuration) {
    // Steps run from 1 to `steps`, so the call with steps + 1 is the one that releases the
    // pointer, at the last position moved to. A drag therefore takes steps + 1 frames.
    if (step > steps) {
      injectDragPointer(quillon::PointerChange::up, last);
      return;
    }
    // Linear interpolation from the start: from x 0 to 100 in 10 steps, step 3 lies at 30 and step
    // 10 exactly at 100.
    quillon::Offset at{from.dx + (to.dx - from.dx) * step / steps, from.dy + (to.dy - from.dy) * step / steps};
    injectDragPointer(quillon::PointerChange::move, at);
    scheduleDebugDragStep(from, to, steps, step + 1, at);
  });
  // A post-frame callback waits for a frame, and an idle studio may draw none, so one is requested
  // for each step.
  binding->scheduler().scheduleFrame();
}

// Presses the pointer at once but leaves the moves and the release to afterSent, so the reply
// reports a drag that has started, not one that has ended. A script that needs the result must
// allow for the remaining frames.
HttpServerResponse debugDrag(const HttpServerRequest& request) {
  auto x1 = debugNumber(request, "x1"), y1 = debugNumber(request, "y1");
  auto x2 = debugNumber(request, "x2"), y2 = debugNumber(request, "y2");
  if (!x1 || !y1 || !x2 || !y2) return debugText(400, "need ?x1=&y1=&x2=&y2=");
  int steps = 10;
  if (const std::string* text = request.param("steps")) {
    int parsed = 0;
    auto [ptr, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // The count is taken only if the whole text is an integer; "5x" or an empty value keeps the
    // default of 10.
    if (error == std::errc() && ptr == text->data() + text->size()) steps = parsed;
  }
  // The lower bound also keeps the division by `steps` in scheduleDebugDragStep away from zero. A
  // request for 1 runs 2 steps, one for 500 runs 60.
  steps = std::clamp(steps, 2, 60);
  quillon::Offset from{*x1, *y1};
  quillon::Offset to{*x2, *y2};
  injectDragPointer(quillon::PointerChange::down, from);
  HttpServerResponse response = debugText(200, "drag (" + debugEcho(*x1) + "," + debugEcho(*y1) + ")->(" +
                                                   debugEcho(*x2) + "," + debugEcho(*y2) +
                                                   ") steps=" + std::to_string(steps));
  response.afterSent = [from, to, steps] { scheduleDebugDragStep(from, to, steps, 1, from); };
  return response;
}

HttpServerResponse debugKey(const HttpServerRequest& request) {
  std::string name = request.param("name") ? *request.param("name") : "";
  // Lower-cased here too, although injectKeyPress does the same, so that the reply names the key
  // in the form that was looked up.
  for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  DebugKeyModifiers modifiers;
  modifiers.meta = debugFlag(request, "meta");
  modifiers.control = debugFlag(request, "control") || debugFlag(request, "ctrl");
  modifiers.shift = debugFlag(request, "shift");
  modifiers.alt = debugFlag(request, "alt");
  try {
    if (!injectKeyPress(name, modifiers)) {
      std::string known;
      // debugKeyNames() lists only the named keys, so the message adds the letters itself.
      for (const auto& key : debugKeyNames()) known += (known.empty() ? "" : ", ") + key;
      return debugText(400, "unknown ?name= (have: " + known + ", a-z)");
    }
  } catch (...) {
    return debugText(500, "key inject failed: " + base::exceptionText(std::current_exception()));
  }
  requestDebugControlFrame();
  return debugText(200, "key " + name + " (meta=" + (modifiers.meta ? "true" : "false") +
                            " shift=" + (modifiers.shift ? "true" : "false") + ")");
}

HttpServerResponse debugType(const HttpServerRequest& request) {
  // The text is repaired before it is injected, so the length reported below is that of the text
  // typed. It counts UTF-16 units, so a character outside the basic plane counts as two.
  std::string text = repairMisencodedText(request.param("text") ? *request.param("text") : "");
  if (!injectText(text, debugFlag(request, "replace"))) return debugText(503, "no focused text field");
  bool submit = debugFlag(request, "submit");
  // The submit comes after the text has been set, so the field acts on the new value.
  if (submit) injectSubmit();
  requestDebugControlFrame();
  return debugText(200, "typed " + std::to_string(base::utf16Length(text)) + " chars" + (submit ? " + submit" : ""));
}

HttpServerResponse debugGo(const HttpServerRequest& request) {
  const std::string* route = request.param("route");
  if (!route || route->empty()) return debugText(400, "missing ?route=");
  // Held as a shared pointer for the length of the call, so the router outlives a navigation that
  // replaces the active one.
  std::shared_ptr<quillon::UrlRouter> router = app::tovikAppHost().shell.activeRouter;
  if (!router) return debugText(503, "no router mounted");
  app::TovikNavigateFunction::navigateTo(*router, *route);
  return debugText(200, "ok: " + *route);
}

HttpServerResponse debugTap(const HttpServerRequest& request) {
  auto x = debugNumber(request, "x"), y = debugNumber(request, "y");
  if (!x || !y) return debugText(400, "need ?x=&y=");
  injectTap({*x, *y});
  return debugText(200, "tap " + debugEcho(*x) + "," + debugEcho(*y));
}

HttpServerResponse debugScroll(const HttpServerRequest& request) {
  auto x = debugNumber(request, "x"), y = debugNumber(request, "y");
  double dx = debugNumber(request, "dx").value_or(0);
  double dy = debugNumber(request, "dy").value_or(0);
  // Either delta may be left out and counts as 0, but not both: dy=120 alone scrolls by (0, 120),
  // while dx=0 with no dy is refused.
  if (!x || !y || (dx == 0 && dy == 0)) return debugText(400, "need ?x=&y= and a non-zero ?dy= or ?dx=");
  injectScroll({*x, *y}, {dx, dy});
  return debugText(200, "scroll " + debugEcho(*x) + "," + debugEcho(*y) + " by " + debugEcho(dx) + "," + debugEcho(dy));
}

HttpServerResponse debugSubmit(const HttpServerRequest& request) {
  if (!injectSubmit(*debugSubmitAction(request.param("action")))) return debugText(503, "no focused text field");
  requestDebugControlFrame();
  return debugText(200, "submitted");
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how much of
// a token matched. The sizes must be compared first, because it reads given.size() bytes from both
// strings.
bool sameDebugToken(const std::string& given, const std::string& expected) {
  return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

}  // namespace

// Only the window capture has a default. The preview captures and the freeze functions stay empty
// until the owner sets them, and the routes check for that before calling.
DebugControlServer::DebugControlServer(base::EventLoop& loop) : loop_(loop) {
  captureWindow = [](std::optional<double> ratio) { return render::captureAppBoundary(ratio); };
}

// Removing the access file along with the server keeps scripts from finding a port and token that
// no longer answer.
DebugControlServer::~DebugControlServer() {
  if (server_) server_->close();
  if (accessFile_) ::unlink(accessFile_->c_str());
}

// Unset, empty, "0", "false", "no" and "off" leave the server off; other values, such as "1", turn
// it on. The comparison is exact, including case.
bool DebugControlServer::enabledIn(const std::map<std::string, std::string>& environment) {
  auto found = environment.find("TOVIK_DEBUG_CONTROL");
  if (found == environment.end()) return false;
  const std::string& value = found->second;
  return !value.empty() && value != "0" && value != "false" && value != "no" && value != "off";
}

bool DebugControlServer::enabled() {
  const char* value = std::getenv("TOVIK_DEBUG_CONTROL");
  if (!value) return false;
  return enabledIn({{"TOVIK_DEBUG_CONTROL", value}});
}

base::Future<void> DebugControlServer::start() {
  // Calling this while disabled or already serving changes nothing and still yields a completed
  // future, so callers need not check first.
  if (!enabled() || server_) return base::makeReadyFuture();
  auto server = std::make_unique<base::HttpServer>(
      loop_, [this](HttpServerRequest request) { return handle(std::move(request)); });
  try {
    server->listenOnLoopback(kPort);
  } catch (const std::system_error&) {
    // The second attempt uses a new server object instead of the one whose bind failed. Port 0
    // lets the system choose, so scripts must take the port from the access file and not assume
    // kPort.
    server = std::make_unique<base::HttpServer>(
        loop_, [this](HttpServerRequest request) { return handle(std::move(request)); });
    server->listenOnLoopback(0);
  }
  token_ = randomDebugToken();
  std::string file = tovikUserFolder() + "/" + kAccessFileName;
  writeDebugAccessFile(file, server->port(), token_);
  // Recorded only once the write has succeeded, so stop() and the destructor unlink only a file
  // that this server wrote.
  accessFile_ = file;
  quillon::debugPrint("[debug-control] listening on 127.0.0.1:" + std::to_string(server->port()) + kDebugRouteList);
  quillon::debugPrint("[debug-control] port and access token written to " + file);
  // Assigned last: if writing the access file throws, server_ stays null, port() reports nothing,
  // and the local server is destroyed on the way out.
  server_ = std::move(server);
  return base::makeReadyFuture();
}

// Leaves the object ready for another start(), which will draw a new token. Registered hooks are
// kept, and calling this when nothing is running is harmless.
base::Future<void> DebugControlServer::stop() {
  if (server_) server_->close();
  server_.reset();
  if (accessFile_) ::unlink(accessFile_->c_str());
  accessFile_.reset();
  token_.clear();
  return base::makeReadyFuture();
}

// While the server is disabled the hook is dropped, not stored for later. A second registration
// under one name replaces the first.
void DebugControlServer::registerHook(const std::string& name, Hook hook) {
  if (!enabled()) return;
  hooks_[name] = std::move(hook);
}

base::Future<std::optional<std::string>> DebugControlServer::invokeHook(const std::string& name,
                                                                        const Parameters& parameters) {
  auto found = hooks_.find(name);
  if (found == hooks_.end()) return base::makeReadyFuture(std::optional<std::string>());
  // A copy is called, so a hook that removes or replaces its own entry during the call does not
  // destroy the function being run.
  Hook hook = found->second;
  return hook(parameters);
}

std::optional<std::uint16_t> DebugControlServer::port() const {
  if (!server_) return std::nullopt;
  return server_->port();
}

// Returns the reply to send when a request must not be served, or nullopt to let it through.
// Origin and Host are judged before the token, so a request failing those gets 403 whatever token
// it carries; 401 means only the token was missing or wrong.
std::optional<HttpServerResponse> DebugControlServer::refusal(const HttpServerRequest& request) const {
  // A browser always names the page's origin on a cross-site request; scripts send none.
  if (request.header("origin")) return debugText(403, "forbidden");
  std::string portText = std::to_string(server_ ? server_->port() : 0);
  const std::string* host = request.header("host");
  // The Host must match exactly, port included: when serving on 53999, "localhost:53999" passes
  // and plain "localhost" does not.
  if (!host || (*host != "127.0.0.1:" + portText && *host != "localhost:" + portText)) {
    return debugText(403, "forbidden");
  }
  const std::string* authorization = request.header("authorization");
  const std::string prefix = "Bearer ";
  // An empty token_, as after stop(), refuses everything; without this test "Bearer " followed by
  // nothing would compare equal to it.
  if (token_.empty() || !authorization || !authorization->starts_with(prefix) ||
      !sameDebugToken(authorization->substr(prefix.size()), token_)) {
    return debugText(401, "unauthorized");
  }
  return std::nullopt;
}

// Takes the request by value so that it lives in this coroutine's frame until the reply is ready;
// route() and the coroutines below it hold only references to it. An exception thrown at once or
// through the awaited future ends as a 500 with its text.
base::Future<HttpServerResponse> DebugControlServer::handle(HttpServerRequest request) {
  if (auto refused = refusal(request)) co_return std::move(*refused);
  std::string failure;
  try {
    co_return co_await route(request);
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  quillon::debugPrint("[debug-control] error: " + failure + "\n");
  co_return debugText(500, failure);
}

base::Future<HttpServerResponse> DebugControlServer::route(const HttpServerRequest& request) {
  std::optional<double> pixelRatio = debugNumber(request, "pr");
  const std::string& path = request.path;
  // The window capture defaults to a ratio of 2 when "pr" is missing or unreadable.
  if (path == "/screenshot") return screenshot(pixelRatio.value_or(2));
  if (path == "/preview" || path == "/webpreview") {
    const Capture& capture = path == "/preview" ? capturePreview : captureWebPreview;
    if (!capture) return readyDebugText(503, "not available (no boundary / no preview engine)");
    // The preview receives "pr" as given, possibly nullopt, whereas the web preview is captured at
    // 2 whatever "pr" says.
    return capture(path == "/preview" ? pixelRatio : std::optional<double>(2)).then(
        [](const Png& bytes) { return debugPng(bytes); });
  }
  if (path == "/go") return base::makeReadyFuture(debugGo(request));
  if (path == "/hover") return hoverRoute(request);
  if (path == "/tap") return base::makeReadyFuture(debugTap(request));
  if (path == "/drag") return base::makeReadyFuture(debugDrag(request));
  if (path == "/scroll") return base::makeReadyFuture(debugScroll(request));
  if (path == "/type") return base::makeReadyFuture(debugType(request));
  if (path == "/key") return base::makeReadyFuture(debugKey(request));
  if (path == "/submit") return base::makeReadyFuture(debugSubmit(request));
  if (path == "/hook") return hookRoute(request);
  if (path == "/maximize") return maximize();
  return readyDebugText(404, "");
}

// With a freezePreview set, the preview is frozen before the capture and released only after the
// reply has been sent. That holds for a capture that yields no bytes too, since its 503 carries
// the same afterSent.
base::Future<HttpServerResponse> DebugControlServer::screenshot(std::optional<double> pixelRatio) {
  if (!captureWindow) co_return debugPng(std::nullopt);
  if (!freezePreview) co_return debugPng(co_await captureWindow(pixelRatio));
  co_await freezePreview();
  Png bytes;
  try {
    bytes = co_await captureWindow(pixelRatio);
  } catch (...) {
    // No response will carry afterSent when the capture throws, so the preview is released here
    // before the error goes on to handle().
    if (unfreezePreview) unfreezePreview();
    throw;
  }
  HttpServerResponse response = debugPng(bytes);
  response.afterSent = unfreezePreview;
  co_return response;
}

base::Future<HttpServerResponse> DebugControlServer::hoverRoute(const HttpServerRequest& request) {
  if (debugFlag(request, "clear")) {
    // A position outside the window takes the hover pointer off whatever it was over.
    injectHover({-1, -1});
    co_return debugText(200, "hover cleared");
  }
  auto x = debugNumber(request, "x"), y = debugNumber(request, "y");
  if (!x || !y) co_return debugText(400, "need ?x=&y= (or ?clear=1)");
  injectHover({*x, *y});
  const std::string* settle = request.param("settle");
  int milliseconds = 0;
  if (settle) std::from_chars(settle->data(), settle->data() + settle->size(), milliseconds);
  // settle=300 delays the reply by 300 ms, for example to let a tooltip appear. The wait is a
  // timer on the loop, not a sleep, so frames and events go on meanwhile; a missing, unreadable or
  // non-positive value skips it.
  if (milliseconds > 0) {
    base::Promise<void> settled;
    auto future = settled.future();
    auto shared = std::make_shared<base::Promise<void>>(std::move(settled));
    loop_.startTimer(std::chrono::milliseconds(milliseconds), [shared] { shared->setValue(); });
    co_await future;
  }
  co_return debugText(200, "hover " + debugEcho(*x) + "," + debugEcho(*y));
}

base::Future<HttpServerResponse> DebugControlServer::hookRoute(const HttpServerRequest& request) {
  std::string name = request.param("name") ? *request.param("name") : "";
  Parameters parameters;
  // The whole query is handed on, so the hook sees "name" among its parameters as well.
  for (const auto& [key, value] : request.query) parameters[key] = value;
  // Named before the wait: a hook may end the studio, and this server with it, while it runs.
  std::string known;
  for (const auto& [hookName, hook] : hooks_) known += (known.empty() ? "" : ", ") + hookName;
  std::optional<std::string> text = co_await invokeHook(name, parameters);
  if (text) co_return debugText(200, *text);
  // invokeHook gives nullopt both for an unknown name and for a hook that returned no text, so
  // this reply covers both cases.
  co_return debugText(404, "no hook \"" + name + "\" (have: " + known + ")");
}

// The reply waits for the native side: the promise is shared with the channel's callback, which
// completes it after this function has returned.
base::Future<HttpServerResponse> DebugControlServer::maximize() {
  auto promise = std::make_shared<base::Promise<HttpServerResponse>>();
  auto answer = promise->future();
  quillon::MethodChannel channel(app::StudioPlatform::toolkitMessenger(), app::StudioPlatform::kWindowChannel);
  channel.invokeMethod("maximizeWindow", {}, [promise](const quillon::MethodResult& result, bool notImplemented) {
    // A further callback is ignored, so the promise is completed only once.
    if (promise->isCompleted()) return;
    if (notImplemented) {
      promise->setValue(debugText(503, "maximize unavailable: no native side answers the window channel"));
    } else if (!result.success) {
      promise->setValue(debugText(503, "maximize unavailable: " + result.errorCode +
                                           (result.errorMessage ? ": " + *result.errorMessage : "")));
    } else {
      promise->setValue(debugText(200, "ok"));
    }
  });
  return answer;
}

}  // namespace tovik::editor
