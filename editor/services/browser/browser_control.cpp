#include "editor/services/browser/browser_control.h"

#include <cmath>

#include "base/async/exception_text.h"
#include "base/async/future_errors.h"
#include "base/json/json.h"
#include "editor/services/browser/browser_session.h"
#include "editor/services/browser/browser_url_guard.h"
#include "editor/services/browser/cdp_transport.h"
#include "editor/services/browser/file_request_guard.h"
#include "editor/services/browser/headless_chrome.h"

namespace tovik::editor {

namespace {

constexpr const char* kNoSite =
    "No site is being served: open a `kind:website` configuration in the web preview first, or pass a `url`.";

base::Json errorAnswer(std::string text) { return base::Json{{"error", std::move(text)}}; }

std::string textForm(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key)) return "null";
  const base::Json& value = args[key];
  return value.is_string() ? value.get<std::string>() : base::writeCompactJson(value);
}

bool isTrue(const base::Json& args, const char* key) {
  return args.is_object() && args.contains(key) && args[key].is_boolean() && args[key].get<bool>();
}

std::optional<long long> truncated(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_number()) return std::nullopt;
  const double value = args[key].get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<long long>(std::trunc(value));
}

std::optional<std::string> optionalTextArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return std::nullopt;
  return args[key].get<std::string>();
}

// Whether the address lies on the site the cookie is for (its "url" is the site's root), so a
// page of the preview site opened by its address is admitted too and no other site gets it.
bool onCookieSite(const base::Json& cookie, const std::string& address) {
  const std::optional<std::string> site = optionalTextArgument(cookie, "url");
  return site && !site->empty() && site->back() == '/' && address.starts_with(*site);
}

base::Json pageAnswer(const PageSummary& page) {
  return base::Json{{"title", page.title},
                    {"url", page.url},
                    {"documentHeight", page.documentHeight},
                    {"width", page.width},
                    {"height", page.height}};
}

// How a failure is told to the agent.
base::Json failureAnswer(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CdpError& error) {
    return errorAnswer(error.what());
  } catch (const base::TimeoutError&) {
    return errorAnswer("the browser did not answer in time");
  } catch (...) {
    return errorAnswer("browser: " + base::exceptionText(std::current_exception()));
  }
}

}  // namespace

int browserDimension(const base::Json& args, const char* key, int fallback) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_number()) return fallback;
  const double value = args[key].get<double>();
  if (std::isnan(value)) return fallback;
  return static_cast<int>(std::clamp(std::trunc(value), 100.0, 7680.0));
}

struct BrowserControl::State {
  ProjectRoot projectRoot;
  PreviewUrl previewUrl;
  Launch launch;
  PreviewCookie previewCookie;
  base::Duration loadTimeout = BrowserControl::kLoadTimeout;
  base::Duration commandTimeout = BrowserSession::kCommandTimeout;
  std::shared_ptr<BrowserSession> session;
  std::shared_ptr<FileRequestGuard> guard;
  std::optional<LaunchedBrowser> browser;
};

namespace {

base::Future<void> closeBrowser(std::shared_ptr<BrowserControl::State> state) {
  std::shared_ptr<BrowserSession> session = std::move(state->session);
  std::optional<LaunchedBrowser> browser = std::move(state->browser);
  state->session.reset();
  state->guard.reset();
  state->browser.reset();
  if (session) {
    try {
      session->close();
    } catch (...) {
    }
  }
  if (browser && browser->stop) {
    try {
      base::Future<void> stopped = browser->stop();
      co_await stopped;
    } catch (...) {
    }
  }
}

std::optional<std::string> browserProjectRoot(const BrowserControl::State& state) {
  return state.projectRoot ? state.projectRoot() : std::nullopt;
}

// What the page tried to load outside the project since the last answer: the first refusal,
// none when nothing was stopped.
std::optional<std::string> stoppedFileLoad(BrowserControl::State& state) {
  if (!state.guard) return std::nullopt;
  const std::vector<std::string> refusals = state.guard->takeRefusals();
  if (refusals.empty()) return std::nullopt;
  return refusals.front();
}

base::Future<base::Json> openPage(std::shared_ptr<BrowserControl::State> state, base::Json args) {
  std::string address;
  const bool preview = isTrue(args, "preview");
  if (preview) {
    std::optional<std::string> served;
    if (state->previewUrl) {
      base::Future<std::optional<std::string>> asked = state->previewUrl();
      served = co_await asked;
    }
    if (!served || served->empty()) co_return errorAnswer(kNoSite);
    address = *served;
  } else {
    address = textForm(args, "url");
  }
  if (std::optional<std::string> refusal = browserUrlRefusal(address, browserProjectRoot(*state)))
    co_return errorAnswer(*refusal);
  co_await closeBrowser(state);
  base::Future<LaunchedBrowser> launching = state->launch();
  LaunchedBrowser browser = co_await launching;
  state->browser = browser;
  auto session = std::make_shared<BrowserSession>(browser.transport, state->loadTimeout, state->commandTimeout);
  state->session = session;
  co_await session->open(browserDimension(args, "width", 1280), browserDimension(args, "height", 900));
  // Every later load is checked as the address was, whoever asks for it: a redirect, a script,
  // a link.
  std::weak_ptr<BrowserControl::State> weak = state;
  auto guard = std::make_shared<FileRequestGuard>(browser.transport, [weak](const std::string& url) {
    const std::shared_ptr<BrowserControl::State> living = weak.lock();
    return browserUrlRefusal(url, living ? browserProjectRoot(*living) : std::nullopt);
  });
  state->guard = guard;
  co_await guard->protect(session->sessionId().value_or(""), session->targetId());
  if (std::optional<base::Json> cookie = state->previewCookie ? state->previewCookie() : std::nullopt;
      cookie && (preview || onCookieSite(*cookie, address)))
    co_await session->setCookie(*cookie);
  const PageSummary page = co_await session->navigate(address);
  if (std::optional<std::string> stopped = stoppedFileLoad(*state)) co_return errorAnswer(*stopped);
  co_return pageAnswer(page);
}

base::Future<std::optional<base::Json>> runPageOperation(std::shared_ptr<BrowserControl::State> state,
                                                         std::shared_ptr<BrowserSession> session, std::string op,
                                                         base::Json args);

base::Future<std::optional<base::Json>> runOperation(std::shared_ptr<BrowserControl::State> state, std::string op,
                                                     base::Json args) {
  if (op == "open") co_return co_await openPage(state, std::move(args));
  if (op == "close") {
    co_await closeBrowser(state);
    co_return base::Json{{"closed", true}};
  }
  static const char* const kPageOps[] = {"navigate", "resize", "scroll", "click", "screenshot", "text"};
  if (std::find(std::begin(kPageOps), std::end(kPageOps), op) == std::end(kPageOps)) {
    co_return errorAnswer("unknown browser op `" + op + "`");
  }
  std::shared_ptr<BrowserSession> session = state->session;
  if (!session) co_return std::nullopt;
  std::optional<base::Json> answer = co_await runPageOperation(state, session, std::move(op), std::move(args));
  // Whatever the page was stopped from loading meanwhile is told instead of the page's answer.
  if (std::optional<std::string> stopped = stoppedFileLoad(*state)) co_return errorAnswer(*stopped);
  co_return answer;
}

base::Future<std::optional<base::Json>> runPageOperation(std::shared_ptr<BrowserControl::State> state,
                                                         std::shared_ptr<BrowserSession> session, std::string op,
                                                         base::Json args) {
  if (op == "navigate") {
    const std::string address = textForm(args, "url");
    if (std::optional<std::string> refusal = browserUrlRefusal(address, browserProjectRoot(*state)))
      co_return errorAnswer(*refusal);
    co_return pageAnswer(co_await session->navigate(address));
  }
  if (op == "resize") {
    co_return pageAnswer(
        co_await session->resize(browserDimension(args, "width", 1280), browserDimension(args, "height", 900)));
  }
  if (op == "scroll") {
    const ScrollPosition position = co_await session->scroll(isTrue(args, "toBottom"), truncated(args, "y"));
    co_return base::Json{{"scrollY", position.scrollY},
                         {"documentHeight", position.documentHeight},
                         {"viewportHeight", position.viewportHeight}};
  }
  if (op == "click") {
    const PageSummary page = co_await session->click(optionalTextArgument(args, "selector"),
                                                     truncated(args, "x"), truncated(args, "y"));
    co_return base::Json{{"title", page.title}, {"url", page.url}, {"documentHeight", page.documentHeight}};
  }
  if (op == "screenshot") {
    std::vector<std::uint8_t> png = co_await session->screenshot(isTrue(args, "fullPage"));
    co_return base::Json{{"png", base::Json::binary(std::move(png))}};
  }
  const std::string text = co_await session->text(optionalTextArgument(args, "selector"));
  co_return base::Json{{"text", text}};
}

base::Future<std::optional<base::Json>> answerOperation(std::shared_ptr<BrowserControl::State> state, std::string op,
                                                        base::Json args) {
  std::exception_ptr failure;
  try {
    base::Future<std::optional<base::Json>> running = runOperation(state, std::move(op), std::move(args));
    co_return co_await running;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return failureAnswer(failure);
}

}  // namespace

BrowserControl::BrowserControl(ProjectRoot projectRoot, PreviewUrl previewUrl, Launch launch)
    : state_(std::make_shared<State>()) {
  state_->projectRoot = std::move(projectRoot);
  state_->previewUrl = std::move(previewUrl);
  state_->launch = launch ? std::move(launch) : Launch([] { return launchHeadlessChrome(); });
}

BrowserControl::~BrowserControl() {
  // The browser is not left running when its owner goes.
  if (state_->browser || state_->session) (void)closeBrowser(state_);
}

void BrowserControl::setPreviewCookie(PreviewCookie cookie) { state_->previewCookie = std::move(cookie); }

void BrowserControl::setLoadTimeout(base::Duration timeout) { state_->loadTimeout = timeout; }

void BrowserControl::setCommandTimeout(base::Duration timeout) { state_->commandTimeout = timeout; }

base::Future<std::optional<base::Json>> BrowserControl::handle(const std::string& op, const base::Json& args) {
  return answerOperation(state_, op, args.is_object() ? args : base::Json::object());
}

base::Future<void> BrowserControl::close() { return closeBrowser(state_); }

bool BrowserControl::hasSession() const { return state_->session != nullptr; }

}  // namespace tovik::editor
