/*
 * Runs the preview page in a separate browser process and ties that process to a temporary profile
 * through a shared record. launch() stores the record in `window_` only once the process has
 * started, the exit callback marks it ended, and stop() takes it out and kills the process if it
 * still runs.
 */
#include "editor/services/web_preview/web_preview_app_window.h"

#include <csignal>

#include "base/files/temp_dir.h"
#include "base/process/process.h"
#include "editor/services/web_preview/web_preview_browsers.h"

namespace tovik::editor {

struct WebPreviewAppWindow::Window {
  // Declared before `process` so that it is destroyed after it: members go in reverse order.
  std::optional<base::TempDir> profile{std::in_place, "tovik-web-window"};
  std::optional<base::Process> process;
  bool ended = false;
};

WebPreviewAppWindow::WebPreviewAppWindow() = default;

WebPreviewAppWindow::~WebPreviewAppWindow() { stop(); }

bool WebPreviewAppWindow::running() const { return window_ && !window_->ended; }

std::string WebPreviewAppWindow::profilePath() const { return running() ? window_->profile->path() : std::string(); }

WebPreviewLaunchResult WebPreviewAppWindow::launch(const std::string& address) {
  if (running()) return WebPreviewLaunchResult::alreadyRunning;
  const std::optional<std::string> browser = findChromeExecutable();
  if (!browser) return WebPreviewLaunchResult::chromeNotFound;
  auto window = std::make_shared<Window>();
  try {
    // Given a shared profile, the browser could pass the address to an instance already running
    // and exit at once, which would be taken here for the window closing.
    window->process.emplace(base::Process::start(
        {.program = *browser,
         .arguments = {"--app=" + address, "--user-data-dir=" + window->profile->path(), "--no-first-run",
                       "--no-default-browser-check", "--new-window"}}));
  } catch (const std::exception&) {
    return WebPreviewLaunchResult::failed;
  }
  window_ = window;
  // The user closing the window ends the browser: its profile goes with it.
  std::weak_ptr<Window> weak = window;
  // The weak pointer keeps the callback from prolonging the record's life, and a late exit of an
  // old process finds its own record or none, never that of a newer window.
  window->process->exitCode().then([weak](int) {
    if (auto ended = weak.lock()) {
      ended->ended = true;
      ended->profile.reset();
    }
  });
  return WebPreviewLaunchResult::launched;
}

void WebPreviewAppWindow::stop() {
  auto window = std::move(window_);
  window_.reset();
  if (!window || !window->process) return;
  if (!window->process->hasExited()) window->process->kill(SIGKILL);
}

}  // namespace tovik::editor
