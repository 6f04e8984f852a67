#include "editor/services/browser/headless_chrome.h"

#include <csignal>
#include <optional>
#include <regex>

#include "base/async/exception_text.h"
#include "base/async/stream_subscription.h"
#include "base/async/with_timeout.h"
#include "base/files/temp_dir.h"
#include "base/process/process.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/browser/cdp_transport.h"
#include "editor/services/browser/chrome_executable.h"

namespace tovik::editor {

namespace {

constexpr std::chrono::seconds kStopWait{3};

// The running browser, its profile, and the reading of its error output.
struct RunningBrowser {
  std::optional<base::Process> process;
  std::unique_ptr<base::TempDir> profile;
  base::StreamSubscription errorOutput;
  base::StreamSubscription standardOutput;
  std::string pendingLine;
  base::Promise<std::string> announced;
};

base::Future<void> stopBrowser(std::shared_ptr<RunningBrowser> browser) {
  browser->errorOutput.cancel();
  browser->standardOutput.cancel();
  if (browser->process) {
    browser->process->kill(SIGKILL);
    try {
      base::Future<int> exited = base::withTimeout(browser->process->exitCode(), kStopWait);
      co_await exited;
    } catch (...) {
      // A browser that does not end in time is left to the process group's kill.
    }
  }
  // Removing the profile ignores failures (TempDir does).
  browser->profile.reset();
}

// Each whole line of the error output is looked at for the DevTools address.
void readAnnouncement(RunningBrowser& browser, const std::string& chunk) {
  static const std::regex kAnnouncement("DevTools listening on (ws://\\S+)");
  browser.pendingLine += chunk;
  std::size_t end;
  while ((end = browser.pendingLine.find('\n')) != std::string::npos) {
    std::string line = browser.pendingLine.substr(0, end);
    browser.pendingLine.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!browser.announced.isCompleted() && std::regex_search(line, match, kAnnouncement)) {
      browser.announced.setValue(match[1].str());
    }
  }
}

// The options come by pointer: GCC 12 mishandles a by-value parameter of this type in a coroutine.
base::Future<LaunchedBrowser> launch(std::shared_ptr<const HeadlessChromeOptions> given) {
  const HeadlessChromeOptions& options = *given;
  const std::optional<std::string> executable = findChrome();
  if (!executable)
    throw CdpError("launch", "no Chrome, Chromium or Edge found on this machine (set CHROME_EXECUTABLE)");
  auto browser = std::make_shared<RunningBrowser>();
  std::exception_ptr failure;
  try {
    browser->profile = std::make_unique<base::TempDir>(options.profilePrefix);
    base::ProcessOptions start;
    start.program = *executable;
    start.arguments = {
        "--headless=new",    "--remote-debugging-port=0",  "--user-data-dir=" + browser->profile->path(),
        "--no-first-run",    "--no-default-browser-check", "--disable-gpu",
        "--hide-scrollbars", "--window-size=1280,900",     "about:blank"};
    if (!options.hideScrollbars) std::erase(start.arguments, std::string("--hide-scrollbars"));
    // A studio killed outright takes its browsers with it.
    start.endsWithParent = true;
    browser->process.emplace(base::Process::start(start));
    RunningBrowser* raw = browser.get();
    browser->errorOutput = browser->process->standardError().listen(
        [raw](const std::string& chunk) { readAnnouncement(*raw, chunk); });
    browser->standardOutput = browser->process->standardOutput().listen([](const std::string&) {});
    std::weak_ptr<RunningBrowser> weak = browser;
    browser->process->exitCode().then([weak](int code) {
      auto living = weak.lock();
      if (!living || living->announced.isCompleted()) return;
      living->announced.setError(std::make_exception_ptr(CdpError(
          "launch", "the browser exited with code " + std::to_string(code) + " before announcing DevTools")));
    });
    base::Future<std::string> address =
        base::withTimeout(browser->announced.future(), options.announceTimeout);
    const std::string devtools = co_await address;
    base::Future<std::shared_ptr<WebSocketCdpTransport>> connected = WebSocketCdpTransport::connect(devtools);
    std::shared_ptr<WebSocketCdpTransport> transport = co_await connected;
    co_return LaunchedBrowser{std::move(transport), [browser] { return stopBrowser(browser); }};
  } catch (...) {
    failure = std::current_exception();
  }
  printDiagnosticLine("[browser] launch failed: " + base::exceptionText(failure));
  co_await stopBrowser(browser);
  std::rethrow_exception(failure);
}

}  // namespace

base::Future<LaunchedBrowser> launchHeadlessChrome(HeadlessChromeOptions options) {
  return launch(std::make_shared<const HeadlessChromeOptions>(std::move(options)));
}

}  // namespace tovik::editor
