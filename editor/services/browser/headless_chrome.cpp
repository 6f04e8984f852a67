#include "editor/services/browser/headless_chrome.h"

#include <csignal>
#include <optional>
#include <vector>

#include "base/async/exception_text.h"
#include "base/async/stream_subscription.h"
#include "base/async/with_timeout.h"
#include "base/files/temp_dir.h"
#include "base/process/process.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/browser/cdp_pipe.h"
#include "editor/services/browser/cdp_transport.h"
#include "editor/services/browser/chrome_executable.h"

namespace tovik::editor {

namespace {

constexpr std::chrono::seconds kStopWait{3};

// The running browser, its profile, and the reading of its output (read and dropped, so the
// browser never blocks on a full pipe).
struct RunningBrowser {
  std::optional<base::Process> process;
  std::unique_ptr<base::TempDir> profile;
  base::StreamSubscription errorOutput;
  base::StreamSubscription standardOutput;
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

// The browser counts as started once it answers a first command over its pipe. When the pipe
// closes before that, its exit code says why.
base::Future<void> firstBrowserAnswer(std::shared_ptr<RunningBrowser> browser, std::shared_ptr<CdpTransport> transport) {
  bool answered = false;
  try {
    co_await transport->send(std::string("Browser.getVersion"));
    answered = true;
  } catch (const CdpError& error) {
    // An error answer is an answer all the same.
    answered = error.method() != "connection";
  }
  if (answered) co_return;
  const int code = co_await browser->process->exitCode();
  throw CdpError("launch", "the browser exited with code " + std::to_string(code) + " before announcing DevTools");
}

std::vector<std::string> headlessBrowserArguments(const HeadlessChromeOptions& options, const std::string& profile) {
  std::vector<std::string> arguments = {
      "--headless=new",    "--remote-debugging-pipe",    "--user-data-dir=" + profile,
      "--no-first-run",    "--no-default-browser-check", "--disable-gpu",
      "--hide-scrollbars", "--window-size=1280,900",     "about:blank"};
  if (!options.hideScrollbars) std::erase(arguments, std::string("--hide-scrollbars"));
  return arguments;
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
    auto pipe = std::make_unique<CdpPipe>(CdpTransport::kMaxMessageBytes);
    base::ProcessOptions start;
    start.program = *executable;
    start.arguments = headlessBrowserArguments(options, browser->profile->path());
    start.passedDescriptors = pipe->browserEnds();
    // A studio killed outright takes its browsers with it.
    start.endsWithParent = true;
    browser->process.emplace(base::Process::start(start));
    browser->errorOutput = browser->process->standardError().listen([](const std::string&) {});
    browser->standardOutput = browser->process->standardOutput().listen([](const std::string&) {});
    auto transport = std::make_shared<CdpTransport>(std::move(pipe));
    base::Future<void> started = base::withTimeout(firstBrowserAnswer(browser, transport), options.announceTimeout);
    co_await started;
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
