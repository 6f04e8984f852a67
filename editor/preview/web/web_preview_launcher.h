#pragma once

// The page in a browser window of its own: a Chromium-family browser as an app window with a
// private profile, so the window neither touches the user's profile nor joins a running
// browser. The profile goes when the window closes or the preview stops.

#include <memory>
#include <string>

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

  // Opens the address, unless a window is open already.
  WebPreviewLaunchResult launch(const std::string& address);
  // Ends the window and removes its profile; nothing when none is open.
  void stop();
  bool running() const;
  // The open window's profile folder; empty while none is open.
  std::string profilePath() const;

 private:
  struct Window;
  std::shared_ptr<Window> window_;
};

}  // namespace tovik::editor
