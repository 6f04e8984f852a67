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

using agent_tools::StudioError;
using agent_tools::StudioReply;
template <typename T>
using Answer = std::optional<StudioReply<T>>;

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

agent_tools::BrowserPage pageAnswer(const PageSummary& page) {
  return {page.title, page.url, page.documentHeight, page.width, page.height};
}

// How a failure is told to the agent.
StudioError failureAnswer(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CdpError& error) {
    return StudioError{error.what()};
  } catch (const base::TimeoutError&) {
    return StudioError{"the browser did not answer in time"};
  } catch (...) {
    return StudioError{"browser: " + base::exceptionText(std::current_exception())};
  }
}

}  // namespace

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

base::Future<StudioReply<agent_tools::BrowserPage>> openPage(std::shared_ptr<BrowserControl::State> state,
                                                             agent_tools::BrowserOpenRequest request) {
  std::string address;
  if (request.preview) {
    std::optional<std::string> served;
    if (state->previewUrl) {
      base::Future<std::optional<std::string>> asked = state->previewUrl();
      served = co_await asked;
    }
    if (!served || served->empty()) co_return StudioError{kNoSite};
    address = *served;
  } else {
    address = request.url;
  }
  if (std::optional<std::string> refusal = browserUrlRefusal(address, browserProjectRoot(*state)))
    co_return StudioError{*refusal};
  co_await closeBrowser(state);
  base::Future<LaunchedBrowser> launching = state->launch();
  LaunchedBrowser browser = co_await launching;
  state->browser = browser;
  auto session =
      std::make_shared<BrowserSession>(browser.transport, state->loadTimeout, state->commandTimeout);
  state->session = session;
  co_await session->open(request.width, request.height);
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
      cookie && (request.preview || onCookieSite(*cookie, address)))
    co_await session->setCookie(*cookie);
  const PageSummary page = co_await session->navigate(address);
  if (std::optional<std::string> stopped = stoppedFileLoad(*state)) co_return StudioError{*stopped};
  co_return pageAnswer(page);
}

// A failure answers its message, never throws.
template <typename T>
base::Future<Answer<T>> guarded(base::Future<Answer<T>> running) {
  std::exception_ptr failure;
  try {
    Answer<T> answer = co_await running;
    co_return answer;
  } catch (...) {
    failure = std::current_exception();
  }
  co_return Answer<T>(failureAnswer(failure));
}

// An operation on the open page; none while no page is open. Whatever the page was stopped from
// loading meanwhile is told instead of the page's answer.
template <typename T, typename Run>
base::Future<Answer<T>> onPage(std::shared_ptr<BrowserControl::State> state, Run run) {
  std::shared_ptr<BrowserSession> session = state->session;
  if (!session) co_return std::nullopt;
  base::Future<StudioReply<T>> running = run(state, session);
  StudioReply<T> answer = co_await running;
  if (std::optional<std::string> stopped = stoppedFileLoad(*state)) co_return StudioError{*stopped};
  co_return answer;
}

base::Future<Answer<agent_tools::BrowserPage>> openAnswer(std::shared_ptr<BrowserControl::State> state,
                                                          agent_tools::BrowserOpenRequest request) {
  base::Future<StudioReply<agent_tools::BrowserPage>> opened = openPage(std::move(state), std::move(request));
  StudioReply<agent_tools::BrowserPage> answer = co_await opened;
  co_return answer;
}

base::Future<StudioReply<agent_tools::BrowserPage>> navigatePage(std::shared_ptr<BrowserControl::State> state,
                                                                 std::shared_ptr<BrowserSession> session,
                                                                 std::string address) {
  if (std::optional<std::string> refusal = browserUrlRefusal(address, browserProjectRoot(*state)))
    co_return StudioError{*refusal};
  const PageSummary page = co_await session->navigate(address);
  co_return pageAnswer(page);
}

base::Future<StudioReply<agent_tools::BrowserPage>> resizePage(std::shared_ptr<BrowserSession> session,
                                                               agent_tools::BrowserResizeRequest request) {
  const PageSummary page = co_await session->resize(request.width, request.height);
  co_return pageAnswer(page);
}

base::Future<StudioReply<agent_tools::BrowserScroll>> scrollPage(std::shared_ptr<BrowserSession> session,
                                                                 agent_tools::BrowserScrollRequest request) {
  const ScrollPosition position = co_await session->scroll(request.toBottom, request.y);
  co_return agent_tools::BrowserScroll{position.scrollY, position.documentHeight, position.viewportHeight};
}

base::Future<StudioReply<agent_tools::BrowserClicked>> clickPage(std::shared_ptr<BrowserSession> session,
                                                                 agent_tools::BrowserClickRequest request) {
  const PageSummary page = co_await session->click(request.selector, request.x, request.y);
  co_return agent_tools::BrowserClicked{page.title, page.url, page.documentHeight};
}

base::Future<StudioReply<std::vector<std::uint8_t>>> screenshotPage(std::shared_ptr<BrowserSession> session,
                                                                    bool fullPage) {
  std::vector<std::uint8_t> png = co_await session->screenshot(fullPage);
  co_return png;
}

base::Future<StudioReply<std::string>> pageText(std::shared_ptr<BrowserSession> session,
                                                std::optional<std::string> selector) {
  std::string text = co_await session->text(selector);
  co_return text;
}

base::Future<Answer<agent_tools::BrowserClosed>> closeAnswer(std::shared_ptr<BrowserControl::State> state) {
  co_await closeBrowser(state);
  co_return agent_tools::BrowserClosed{};
}

using Session = std::shared_ptr<BrowserSession>;
using StatePtr = std::shared_ptr<BrowserControl::State>;

}  // namespace

BrowserControl::BrowserControl(ProjectRoot projectRoot, PreviewUrl previewUrl, Launch launch)
    : state_(std::make_shared<State>()) {
  state_->projectRoot = std::move(projectRoot);
  state_->previewUrl = std::move(previewUrl);
  state_->launch = launch ? std::move(launch) : Launch([] { return launchHeadlessChrome(); });
}

BrowserControl::~BrowserControl() {
  // The browser is not left running when its owner goes. Dropped here, its process is killed and
  // reaped and its profile removed at once: a stop that waited for the exit could outlive the
  // loop, and its frame, holding the browser whose exit it waits for, would then keep itself.
  if (state_->session) {
    try {
      state_->session->close();
    } catch (...) {
    }
  }
  state_->guard.reset();
  state_->session.reset();
  state_->browser.reset();
}

void BrowserControl::setPreviewCookie(PreviewCookie cookie) { state_->previewCookie = std::move(cookie); }

void BrowserControl::setLoadTimeout(base::Duration timeout) { state_->loadTimeout = timeout; }

void BrowserControl::setCommandTimeout(base::Duration timeout) { state_->commandTimeout = timeout; }

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserPage>> BrowserControl::open(
    agent_tools::BrowserOpenRequest request) {
  return guarded(openAnswer(state_, std::move(request)));
}

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserPage>> BrowserControl::navigate(std::string url) {
  return guarded(
      onPage<agent_tools::BrowserPage>(state_, [url = std::move(url)](StatePtr state, Session session) {
        return navigatePage(std::move(state), std::move(session), url);
      }));
}

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserPage>> BrowserControl::resize(
    agent_tools::BrowserResizeRequest request) {
  return guarded(onPage<agent_tools::BrowserPage>(
      state_, [request](StatePtr, Session session) { return resizePage(std::move(session), request); }));
}

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserScroll>> BrowserControl::scroll(
    agent_tools::BrowserScrollRequest request) {
  return guarded(onPage<agent_tools::BrowserScroll>(
      state_, [request](StatePtr, Session session) { return scrollPage(std::move(session), request); }));
}

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserClicked>> BrowserControl::click(
    agent_tools::BrowserClickRequest request) {
  return guarded(onPage<agent_tools::BrowserClicked>(
      state_, [request](StatePtr, Session session) { return clickPage(std::move(session), request); }));
}

agent_tools::StudioAnswer<StudioReply<std::vector<std::uint8_t>>> BrowserControl::screenshot(bool fullPage) {
  return guarded(onPage<std::vector<std::uint8_t>>(state_, [fullPage](StatePtr, Session session) {
    return screenshotPage(std::move(session), fullPage);
  }));
}

agent_tools::StudioAnswer<StudioReply<std::string>> BrowserControl::text(
    std::optional<std::string> selector) {
  return guarded(onPage<std::string>(state_, [selector = std::move(selector)](StatePtr, Session session) {
    return pageText(std::move(session), selector);
  }));
}

agent_tools::StudioAnswer<StudioReply<agent_tools::BrowserClosed>> BrowserControl::close() {
  return guarded(closeAnswer(state_));
}

base::Future<void> BrowserControl::end() { return closeBrowser(state_); }

bool BrowserControl::hasSession() const { return state_->session != nullptr; }

}  // namespace tovik::editor
