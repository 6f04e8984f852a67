#include "editor/services/browser/web_preview_launcher.h"

#include <csignal>

#include "base/files/temp_dir.h"
#include "base/process/process.h"
#include "editor/services/browser/chrome_executable.h"

namespace tovik::editor {

std::string toString(WebPreviewLaunchResult result) {
  switch (result) {
    case WebPreviewLaunchResult::launched: return "WebPreviewLaunchResult.launched";
    case WebPreviewLaunchResult::alreadyRunning: return "WebPreviewLaunchResult.alreadyRunning";
    case WebPreviewLaunchResult::chromeNotFound: return "WebPreviewLaunchResult.chromeNotFound";
    case WebPreviewLaunchResult::failed: return "WebPreviewLaunchResult.failed";
  }
  return "WebPreviewLaunchResult.failed";
}

struct WebPreviewLauncher::State {
  std::shared_ptr<base::Process> process;
  std::unique_ptr<base::TempDir> profile;

  // Removing the profile ignores a failure (the browser still holding files).
  void removeProfile() { profile.reset(); }
};

WebPreviewLauncher::WebPreviewLauncher() : state_(std::make_shared<State>()) {}

WebPreviewLauncher::~WebPreviewLauncher() {
  if (state_->process) state_->process->kill(SIGTERM);
  state_->process.reset();
  state_->removeProfile();
}

WebPreviewLaunchResult WebPreviewLauncher::launch(const std::string& pageAddress) {
  if (state_->process) return WebPreviewLaunchResult::alreadyRunning;
  const std::optional<std::string> executable = findChrome();
  if (!executable) return WebPreviewLaunchResult::chromeNotFound;
  try {
    state_->profile = std::make_unique<base::TempDir>("tovik_web_preview_profile");
    base::ProcessOptions options;
    options.program = *executable;
    options.arguments = {"--app=" + pageAddress, "--user-data-dir=" + state_->profile->path(), "--no-first-run",
                         "--no-default-browser-check"};
    auto process = std::make_shared<base::Process>(base::Process::start(options));
    state_->process = process;
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<base::Process> started = process;
    // The user closed the window: back to idle, and the profile goes.
    process->exitCode().then([weak, started](int) {
      auto state = weak.lock();
      auto ended = started.lock();
      if (!state || !ended || state->process != ended) return;
      state->process.reset();
      state->removeProfile();
    });
    return WebPreviewLaunchResult::launched;
  } catch (...) {
    // A profile already made stays until the next stop.
    state_->process.reset();
    return WebPreviewLaunchResult::failed;
  }
}

namespace {

base::Future<void> stopLauncher(std::shared_ptr<WebPreviewLauncher::State> state) {
  std::shared_ptr<base::Process> process = std::move(state->process);
  state->process.reset();
  if (process) process->kill(SIGTERM);
  state->removeProfile();
  co_return;
}

}  // namespace

base::Future<void> WebPreviewLauncher::stop() { return stopLauncher(state_); }

bool WebPreviewLauncher::isRunning() const { return state_->process != nullptr; }

std::optional<std::string> WebPreviewLauncher::profileDir() const {
  if (!state_->profile) return std::nullopt;
  return state_->profile->path();
}

}  // namespace tovik::editor
