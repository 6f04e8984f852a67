/*
 * Runs one browser window at a time and cleans up after it. launch makes the profile, the
 * debugging pipe and the process in that order, then returns while a detached coroutine sets the
 * cookie and navigates the blank window over the pipe. The window ends either by its process
 * exiting, which a callback notices, or by stop; both kill what remains, close the pipe and only
 * then remove the profile. The shared Window state carries all of this, and its ended flag is what
 * running reads.
 */
#include "editor/preview/web/web_preview_launcher.h"

#include <csignal>
#include <optional>

#include "base/async/exception_text.h"
#include "base/files/temp_dir.h"
#include "base/loop/timer.h"
#include "base/process/process.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "editor/services/browser/cdp_pipe.h"
#include "editor/services/browser/cdp_transport.h"

namespace tovik::editor {

std::string toString(WebPreviewLaunchResult result) {
  switch (result) {
    case WebPreviewLaunchResult::launched:
      return "WebPreviewLaunchResult.launched";
    case WebPreviewLaunchResult::alreadyRunning:
      return "WebPreviewLaunchResult.alreadyRunning";
    case WebPreviewLaunchResult::chromeNotFound:
      return "WebPreviewLaunchResult.chromeNotFound";
    case WebPreviewLaunchResult::failed:
      return "WebPreviewLaunchResult.failed";
  }
  // Reached only by a value outside the enumeration.
  return "WebPreviewLaunchResult.failed";
}

struct WebPreviewLauncher::Window {
  // Removing it ignores a failure (the browser still holding files).
  std::optional<base::TempDir> profile;
  std::optional<base::Process> process;
  std::shared_ptr<CdpTransport> devtools;
  // Set when the process exits or the start fails. The Window object may stay in window_ after
  // that, so a non-null window_ alone does not mean an open window.
  bool ended = false;
};

namespace {

// Resolved after the span, on the loop's clock; the timer lives until then.
base::Future<void> pause(std::chrono::milliseconds span) {
  auto done = std::make_shared<base::Promise<void>>();
  auto timer = std::make_shared<base::Timer>(span, [done] { done->setValue(); });
  return done->future().then([timer] {});
}

// The window's first page, over the pipe: the cookie in the browser's store, then the page
// target led to the address.
base::Future<void> leadWindowToPage(std::shared_ptr<CdpTransport> devtools, std::string address,
                                    WebPreviewWindowCookie cookie) {
  try {
    // The cookie is stored before the navigation, so the first page request already carries it. An
    // empty name, as in launch's default argument, skips this step.
    if (!cookie.name.empty()) {
      base::Json entry = base::Json::object();
      entry["name"] = cookie.name;
      entry["value"] = cookie.value;
      entry["url"] = cookie.url;
      entry["httpOnly"] = true;
      entry["sameSite"] = std::string("Strict");
      base::Json cookies = base::Json::object();
      cookies["cookies"] = base::Json::array();
      cookies["cookies"].push_back(entry);
      co_await devtools->send(std::string("Storage.setCookies"), cookies);
    }
    std::optional<std::string> page;
    // The page target may not exist yet just after the start: up to 50 tries with 100 ms after
    // each failed one, so about 5 seconds of pauses before giving up.
    for (int attempt = 0; attempt < 50 && !page; ++attempt) {
      const base::Json targets = co_await devtools->send(std::string("Target.getTargets"));
      const base::Json infos = targets.contains("targetInfos") ? targets["targetInfos"] : base::Json::array();
      for (const base::Json& target : infos)
        if (target.is_object() && target.contains("type") && target["type"] == "page" &&
            target.contains("targetId") && target["targetId"].is_string())
          page = target["targetId"].get<std::string>();
      if (!page) co_await pause(std::chrono::milliseconds(100));
    }
    if (!page) throw CdpError(std::string("Target.getTargets"), std::string("the window has no page"));
    base::Json attach = base::Json::object();
    attach["targetId"] = *page;
    // In flat mode commands for the page travel on the same connection, marked with the session id
    // that Page.navigate passes below.
    attach["flatten"] = true;
    const base::Json attached = co_await devtools->send(std::string("Target.attachToTarget"), attach);
    const std::string session =
        attached.contains("sessionId") && attached["sessionId"].is_string() ? attached["sessionId"].get<std::string>() : "";
    base::Json navigate = base::Json::object();
    navigate["url"] = address;
    co_await devtools->send(std::string("Page.navigate"), navigate, session);
  } catch (...) {
    // The coroutine is detached and launch has already reported launched, so a failure here can
    // only be printed.
    printDiagnosticLine(std::string("[preview] the app window was not led to its page: ") +
                        base::exceptionText(std::current_exception()));
  }
}

}  // namespace

WebPreviewLauncher::WebPreviewLauncher() = default;

WebPreviewLauncher::~WebPreviewLauncher() { stop(); }

bool WebPreviewLauncher::running() const { return window_ && !window_->ended; }

std::string WebPreviewLauncher::profilePath() const {
  return running() && window_->profile ? window_->profile->path() : std::string();
}

WebPreviewLaunchResult WebPreviewLauncher::launch(const std::string& address, const WebPreviewWindowCookie& cookie) {
  if (running()) return WebPreviewLaunchResult::alreadyRunning;
  const std::optional<std::string> browser = findChromeExecutable();
  if (!browser) return WebPreviewLaunchResult::chromeNotFound;
  auto window = std::make_shared<Window>();
  try {
    window->profile.emplace("tovik_web_preview_profile");
    auto pipe = std::make_unique<CdpPipe>(CdpTransport::kMaxMessageBytes);
    base::ProcessOptions start;
    start.program = *browser;
    start.arguments = {"--app=about:blank", "--remote-debugging-pipe", "--user-data-dir=" + window->profile->path(),
                       "--no-first-run", "--no-default-browser-check"};
    // The pipe has to exist before the process, which inherits the browser's ends of it; the
    // transport takes over the pipe only once the start is done.
    start.passedDescriptors = pipe->browserEnds();
    start.endsWithParent = true;
    window->process.emplace(base::Process::start(start));
    window->devtools = std::make_shared<CdpTransport>(std::move(pipe));
  } catch (const std::exception&) {
    // A profile already made stays until the next stop.
    window_ = window;
    window->ended = true;
    return WebPreviewLaunchResult::failed;
  }
  window_ = window;
  // The coroutine holds its own reference to the transport and its own copies of the address and
  // cookie, so it does not depend on launch's arguments staying alive.
  base::detach(leadWindowToPage(window->devtools, address, cookie));
  // The user closing the window ends the browser: its profile goes with it. Helpers the browser
  // left behind would go on writing into the profile while it is removed, so they end first.
  std::weak_ptr<Window> weak = window;
  // The callback holds the window weakly, so waiting for the exit does not keep it and its profile
  // alive after stop has let go of it.
  base::detach(window->process->exitCode().then([weak](int) {
    if (auto ended = weak.lock()) {
      ended->ended = true;
      ended->process->kill(SIGKILL);
      if (ended->devtools) ended->devtools->close();
      ended->profile.reset();
    }
  }));
  return WebPreviewLaunchResult::launched;
}

void WebPreviewLauncher::stop() {
  // The window leaves the member first, so running is false during the cleanup and a second call,
  // such as the destructor's, finds nothing to do.
  auto window = std::move(window_);
  window_.reset();
  if (!window) return;
  // The kill comes before the profile's removal, since a live browser would keep writing into that
  // folder. A failed start may have left no process or transport, hence the tests.
  if (window->process && !window->process->hasExited()) window->process->kill(SIGKILL);
  if (window->devtools) window->devtools->close();
  window->profile.reset();
}

}  // namespace tovik::editor
