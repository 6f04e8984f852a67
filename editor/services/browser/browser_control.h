#pragma once

// The agents' browser: one headless browser with one page, driven by named operations with JSON
// arguments and answered with small JSON objects. Failures are answered as {"error": text},
// never thrown; an operation that needs a page answers none while no page is open.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "base/loop/clock.h"

namespace tovik::editor {

struct LaunchedBrowser;
class BrowserSession;

class BrowserControl {
 public:
  using ProjectRoot = std::function<std::optional<std::string>()>;
  using PreviewUrl = std::function<base::Future<std::optional<std::string>>()>;
  using Launch = std::function<base::Future<LaunchedBrowser>()>;
  // The cookie that admits the studio's clients to the preview site, as the DevTools
  // Network.setCookie parameters; none when the site needs none.
  using PreviewCookie = std::function<std::optional<base::Json>()>;

  // The page's load is awaited at most this long.
  static constexpr std::chrono::seconds kLoadTimeout{20};

  BrowserControl(ProjectRoot projectRoot, PreviewUrl previewUrl, Launch launch = {});
  ~BrowserControl();
  BrowserControl(const BrowserControl&) = delete;
  BrowserControl& operator=(const BrowserControl&) = delete;

  void setPreviewCookie(PreviewCookie cookie);
  // For sessions opened from now on; tests shorten them.
  void setLoadTimeout(base::Duration timeout);
  void setCommandTimeout(base::Duration timeout);

  base::Future<std::optional<base::Json>> handle(const std::string& op, const base::Json& args);
  // Ends the page and the browser (failures ignored).
  base::Future<void> close();
  [[nodiscard]] bool hasSession() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// A viewport dimension argument: its integer part held to 100..7680, or the default when it is
// not a number.
int browserDimension(const base::Json& args, const char* key, int fallback);

}  // namespace tovik::editor
