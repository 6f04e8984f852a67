#pragma once

// The page in a browser window of its own: a Chromium-family browser as an app window with a
// private profile that goes when the window closes or the preview stops.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tovik::editor {

enum class WebPreviewLaunchResult { launched, alreadyRunning, chromeNotFound, failed };

class WebPreviewAppWindow {
 public:
  WebPreviewAppWindow();
  ~WebPreviewAppWindow();
  WebPreviewAppWindow(const WebPreviewAppWindow&) = delete;
  WebPreviewAppWindow& operator=(const WebPreviewAppWindow&) = delete;

  // Opens the address, unless a window is open already.
  WebPreviewLaunchResult launch(const std::string& address);
  // Ends the window and removes its profile.
  void stop();
  bool running() const;
  // The open window's profile folder; empty while none is open.
  std::string profilePath() const;

 private:
  struct Window;
  std::shared_ptr<Window> window_;
};

}  // namespace tovik::editor
