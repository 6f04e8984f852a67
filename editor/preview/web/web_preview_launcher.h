#pragma once

// The page in a browser window of its own: a Chromium-family browser as an app window with a
// private profile, so the window neither touches the user's profile nor joins a running
// browser. The profile goes when the window closes or the preview stops. The window opens blank
// and is led to the page over the browser's own debugging pipe, which only the studio holds: the
// preview's cookie is set there, so no ticket or secret ever stands on a command line.

#include <memory>
#include <string>

namespace tovik::editor {

enum class WebPreviewLaunchResult { launched, alreadyRunning, chromeNotFound, failed };

// The preview server's cookie, as the window's browser is to hold it.
struct WebPreviewWindowCookie {
  std::string name;
  std::string value;
  // The server's base address, which the cookie belongs to.
  std::string url;
};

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

  // Opens the address with the cookie set, unless a window is open already.
  WebPreviewLaunchResult launch(const std::string& address, const WebPreviewWindowCookie& cookie = {});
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
