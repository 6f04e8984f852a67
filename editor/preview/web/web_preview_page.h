#pragma once

// The page of the website preview, in a headless browser of its own: sized by device-metrics
// emulation, shown through its screencast frames (each acknowledged, so the browser sends the
// next), driven by synthetic input, with the preview's scroll-bar style on every document.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

class BrowserSession;
struct LaunchedBrowser;

struct WebPreviewCookie {
  std::string name;
  std::string value;
};

struct WebPreviewPageOptions {
  std::string url;
  std::optional<WebPreviewCookie> cookie;
  // Sent as Accept-Language with every request of the page; empty: the browser's own.
  std::string acceptLanguage;
  bool narrow = false;
  int width = 800;
  int height = 600;
};

// One screencast frame, unpremultiplied RGBA rows.
struct WebPreviewFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // When the browser's message with it came off the socket.
  std::chrono::steady_clock::time_point received{};
};

// The style sheet script of the preview's scroll bars: thin for a narrow device, wider with a
// bordered thumb otherwise.
std::string webPreviewScrollbarScript(bool narrow);

class WebPreviewPage : public std::enable_shared_from_this<WebPreviewPage> {
 public:
  WebPreviewPage();
  ~WebPreviewPage();

  // The page started most recently that is still running; none when there is none.
  static std::shared_ptr<WebPreviewPage> current();

  // Launches the browser and loads the address; fails when the browser cannot be started.
  base::Future<void> start(WebPreviewPageOptions options);
  [[nodiscard]] bool isRunning() const;

  void resize(int width, int height);
  void navigate(const std::string& url);
  // Registers the scroll-bar style of the new width class and reloads the page.
  void setNarrow(bool narrow);

  // Mouse input in CSS pixels of the page; `type` is the protocol's event type.
  void mouse(const std::string& type, double x, double y, int buttons, int clickCount);
  // A wheel turn without modifiers: it scrolls, it never zooms.
  void wheel(double x, double y, double deltaX, double deltaY);
  void key(const std::string& type, const std::string& key, int virtualKey);
  void insertText(const std::string& text);

  // Called on the loop for each new frame.
  std::function<void()> onFrame;
  [[nodiscard]] std::shared_ptr<const WebPreviewFrame> latestFrame() const { return frame_; }

  // The page as PNG bytes at the ratio (1 when not positive); none when not running.
  base::Future<std::optional<std::vector<std::uint8_t>>> capture(double pixelRatio);
  // Kills the browser at once; completes once its profile is removed.
  base::Future<void> stop();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
  std::shared_ptr<const WebPreviewFrame> frame_;
  friend struct Impl;
};

}  // namespace tovik::editor
