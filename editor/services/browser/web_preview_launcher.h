#pragma once

// The website preview in an app window of the user's Chrome-family browser, on a profile of its
// own, so the window neither touches the user's profile nor joins a running browser.

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

enum class WebPreviewLaunchResult { launched, alreadyRunning, chromeNotFound, failed };

// "WebPreviewLaunchResult." followed by the value's name.
std::string toString(WebPreviewLaunchResult result);

class WebPreviewLauncher {
 public:
  // Opened in the user's browser when no Chrome-family browser is found.
  static constexpr const char* kChromeDownloadUrl = "https://www.google.com/chrome/";

  WebPreviewLauncher();
  ~WebPreviewLauncher();
  WebPreviewLauncher(const WebPreviewLauncher&) = delete;
  WebPreviewLauncher& operator=(const WebPreviewLauncher&) = delete;

  WebPreviewLaunchResult launch(const std::string& pageAddress);
  // Ends the window when there is one and removes its profile.
  base::Future<void> stop();
  [[nodiscard]] bool isRunning() const;
  // The profile folder of the running window; none when idle.
  [[nodiscard]] std::optional<std::string> profileDir() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tovik::editor
