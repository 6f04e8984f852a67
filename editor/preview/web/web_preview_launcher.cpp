#include "editor/preview/web/web_preview_launcher.h"

#include <csignal>
#include <optional>

#include "base/files/temp_dir.h"
#include "base/process/process.h"
#include "editor/preview/web/web_preview_browsers.h"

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
  return "WebPreviewLaunchResult.failed";
}

struct WebPreviewLauncher::Window {
  // Removing it ignores a failure (the browser still holding files).
  std::optional<base::TempDir> profile;
  std::optional<base::Process> process;
  bool ended = false;
};

WebPreviewLauncher::WebPreviewLauncher() = default;

WebPreviewLauncher::~WebPreviewLauncher() { stop(); }

bool WebPreviewLauncher::running() const { return window_ && !window_->ended; }

std::string WebPreviewLauncher::profilePath() const {
  return running() && window_->profile ? window_->profile->path() : std::string();
}

WebPreviewLaunchResult WebPreviewLauncher::launch(const std::string& address) {
  if (running()) return WebPreviewLaunchResult::alreadyRunning;
  const std::optional<std::string> browser = findChromeExecutable();
  if (!browser) return WebPreviewLaunchResult::chromeNotFound;
  auto window = std::make_shared<Window>();
  try {
    window->profile.emplace("tovik_web_preview_profile");
    window->process.emplace(
        base::Process::start({.program = *browser,
                              .arguments = {"--app=" + address, "--user-data-dir=" + window->profile->path(),
                                            "--no-first-run", "--no-default-browser-check"},
                              .endsWithParent = true}));
  } catch (const std::exception&) {
    // A profile already made stays until the next stop.
    window_ = window;
    window->ended = true;
    return WebPreviewLaunchResult::failed;
  }
  window_ = window;
  // The user closing the window ends the browser: its profile goes with it. Helpers the browser
  // left behind would go on writing into the profile while it is removed, so they end first.
  std::weak_ptr<Window> weak = window;
  base::detach(window->process->exitCode().then([weak](int) {
    if (auto ended = weak.lock()) {
      ended->ended = true;
      ended->process->kill(SIGKILL);
      ended->profile.reset();
    }
  }));
  return WebPreviewLaunchResult::launched;
}

void WebPreviewLauncher::stop() {
  auto window = std::move(window_);
  window_.reset();
  if (!window) return;
  if (window->process && !window->process->hasExited()) window->process->kill(SIGKILL);
  window->profile.reset();
}

}  // namespace tovik::editor
