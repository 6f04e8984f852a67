/*
 * Takes pictures of the served website, or of a single component put on a temporary page of that
 * site, by driving a browser session. Both captures first ask the current preview for its site
 * address and answer an error when there is none. They then share one path: open the page, shoot
 * it, close the browser, and run a clean-up step if one was given. Expected failures travel as
 * error replies, while exceptions are held back until the browser has been closed.
 */
#include "editor/preview/web/component_browser_captures.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "agent_tools/studio/browser_session_control.h"
#include "agent_tools/studio/preview_session.h"

namespace tovik::editor {

namespace {

using agent_tools::StudioError;
using Png = std::vector<std::uint8_t>;

constexpr const char* kNoWebsiteToCapture =
    "No website is being served: open a `kind:website` configuration in the web preview first.";
constexpr const char* kNoSiteForComponent =
    "No site is being served: open a `kind:website` configuration in the web preview first.";

// Drops the fraction, so 1280.9 gives 1280. Infinity and NaN have no integer value and give none,
// which later selects the fallback width.
std::optional<long long> truncatedPageWidth(double width) {
  if (!std::isfinite(width)) return std::nullopt;
  return static_cast<long long>(std::trunc(width));
}

// The browser's bounds on a page's side.
int pageDimension(std::optional<long long> side, int fallback) {
  // The fallback is returned as it is; only a given side is clamped, so 50 becomes 100 and 9000
  // becomes 7680.
  if (!side) return fallback;
  return static_cast<int>(std::clamp<long long>(*side, 100, 7680));
}

std::optional<std::string> servedSite(const agent_tools::PreviewSessionHub& previews) {
  agent_tools::PreviewSession* preview = previews.current();
  return preview ? preview->siteUrl() : std::nullopt;
}

// The panel's refusal of a page registration or removal; the fallback without a panel.
std::optional<std::string> registerVirtualPage(const agent_tools::PreviewSessionHub& previews,
                                               std::string name, std::optional<std::string> source) {
  agent_tools::PreviewSession* preview = previews.current();
  if (!preview) return std::string("the web preview is not running");
  return preview->setVirtualPage(std::move(name), std::move(source));
}

// The site's root ("scheme://host/") of an address of one of its pages; the address itself, with
// a "/" after it, when it has no path.
std::string siteRoot(const std::string& address) {
  // The search for the path starts three characters after the scheme's end, past "://", because
  // its slashes would otherwise be taken for the start of the path.
  const std::size_t scheme = address.find("://");
  const std::size_t path = scheme == std::string::npos ? std::string::npos : address.find('/', scheme + 3);
  if (path == std::string::npos) return address + "/";
  return address.substr(0, path + 1);
}

// The reply's error, the fallback when there is no reply, or none when it answered well.
template <typename T>
std::optional<std::string> captureFailureOf(const std::optional<agent_tools::StudioReply<T>>& reply,
                                            const char* fallback) {
  if (!reply) return std::string(fallback);
  if (const auto* error = std::get_if<StudioError>(&*reply)) return error->message;
  return std::nullopt;
}

// Opens the page, takes the whole page and answers the picture, or the step's error.
base::Future<agent_tools::StudioReply<Png>> capturePage(agent_tools::BrowserSessionControl* browser,
                                                        agent_tools::BrowserOpenRequest open) {
  // The steps depend on each other: a picture is requested only after the page has opened, and the
  // first error ends the capture.
  auto opening = browser->open(std::move(open));
  const auto opened = co_await opening;
  if (std::optional<std::string> failed = captureFailureOf(opened, "the browser did not open"))
    co_return StudioError{*failed};
  auto shooting = browser->screenshot(true);
  auto shot = co_await shooting;
  if (std::optional<std::string> failed = captureFailureOf(shot, "no image")) co_return StudioError{*failed};
  // The check above has ruled out an error reply, on which std::get would throw.
  co_return std::move(std::get<Png>(*shot));
}

// The capture, then the browser closed (and `cleanUp` run) whether it answered or threw.
base::Future<agent_tools::StudioReply<Png>> captureThenClose(agent_tools::BrowserSessionControl* browser,
                                                             agent_tools::BrowserOpenRequest open,
                                                             std::function<void()> cleanUp) {
  agent_tools::StudioReply<Png> result;
  std::exception_ptr failure;
  try {
    base::Future<agent_tools::StudioReply<Png>> captured = capturePage(browser, std::move(open));
    result = co_await captured;
  } catch (...) {
    // C++ allows no co_await inside a catch handler, so the exception is stored here and the
    // browser is closed after the block.
    failure = std::current_exception();
  }
  // Failures of closing and of the clean-up are swallowed, so that neither replaces the picture or
  // the first failure, and a failed close does not stop the clean-up.
  try {
    auto closed = browser->close();
    (void)co_await closed;
  } catch (...) {
  }
  if (cleanUp) {
    try {
      cleanUp();
    } catch (...) {
    }
  }
  // Only a thrown failure is raised again; an error reply is already in `result` and is returned
  // like a picture.
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

base::Future<std::optional<agent_tools::StudioReply<agent_tools::FullPageCapture>>> fullPage(
    const agent_tools::PreviewSessionHub* previews, agent_tools::BrowserSessionControl* browser,
    std::optional<long long> width) {
  const std::optional<std::string> site = servedSite(*previews);
  if (!site || site->empty()) co_return StudioError{kNoWebsiteToCapture};
  // A requested width wins, then the width the preview shows, then 1280.
  if (!width) {
    if (const agent_tools::PreviewSession* preview = previews->current())
      if (const std::optional<double> shown = preview->state().width) width = truncatedPageWidth(*shown);
  }
  const int used = pageDimension(width, 1280);
  // The height only sizes the page for opening, since the picture covers the whole page.
  base::Future<agent_tools::StudioReply<Png>> captured = captureThenClose(
      browser, agent_tools::BrowserOpenRequest{.url = *site, .width = used, .height = 900}, nullptr);
  agent_tools::StudioReply<Png> result = co_await captured;
  if (const auto* error = std::get_if<StudioError>(&result)) co_return *error;
  // The width goes back with the picture because clamping may have changed the requested one: a
  // request for 50 reports 100.
  co_return agent_tools::FullPageCapture{std::move(std::get<Png>(result)), used};
}

base::Future<std::optional<agent_tools::StudioReply<Png>>> componentPage(
    const agent_tools::PreviewSessionHub* previews, agent_tools::BrowserSessionControl* browser,
    agent_tools::ComponentCaptureRequest request) {
  const std::optional<std::string> site = servedSite(*previews);
  if (!site || site->empty()) co_return StudioError{kNoSiteForComponent};
  // The page has to be registered before the browser opens its address. A refusal returns here,
  // before any removal is set up, so there is nothing to undo.
  if (std::optional<std::string> refused = registerVirtualPage(*previews, request.name, request.source))
    co_return StudioError{*refused};
  // The site's address may name one of its pages, so the component's name is put after the root
  // and not after that page.
  const std::string address = siteRoot(*site) + request.name;
  // Registering the name without a source removes the page. The lambda owns a copy of the name and
  // runs after the browser has closed; a refused removal is ignored.
  std::function<void()> removePage = [previews, name = request.name] {
    (void)registerVirtualPage(*previews, name, std::nullopt);
  };
  base::Future<agent_tools::StudioReply<Png>> captured = captureThenClose(
      browser,
      agent_tools::BrowserOpenRequest{.url = address, .width = request.width, .height = request.height},
      std::move(removePage));
  co_return co_await captured;
}

}  // namespace

// The coroutine keeps plain pointers to the preview hub and the browser, so both must outlive the
// returned answer. The same holds for the component capture below.
agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::FullPageCapture>>
ComponentBrowserCaptures::captureFullPage(std::optional<long long> width) {
  return fullPage(&previews_, browser_, width);
}

agent_tools::StudioAnswer<agent_tools::StudioReply<Png>> ComponentBrowserCaptures::captureComponent(
    agent_tools::ComponentCaptureRequest request) {
  return componentPage(&previews_, browser_, std::move(request));
}

}  // namespace tovik::editor
