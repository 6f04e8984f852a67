#pragma once

// The agents' browser: one headless browser with one page, driven by one typed method per
// operation. Failures are answered with their message, never thrown; an operation that needs a
// page answers none while no page is open.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agent_tools/studio/browser_session_control.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "base/loop/clock.h"

namespace tovik::editor {

struct LaunchedBrowser;
class BrowserSession;

class BrowserControl final : public agent_tools::BrowserSessionControl {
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
  ~BrowserControl() override;
  BrowserControl(const BrowserControl&) = delete;
  BrowserControl& operator=(const BrowserControl&) = delete;

  void setPreviewCookie(PreviewCookie cookie);
  // For sessions opened from now on; tests shorten them.
  void setLoadTimeout(base::Duration timeout);
  void setCommandTimeout(base::Duration timeout);

  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> open(
      agent_tools::BrowserOpenRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> navigate(
      std::string url) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserPage>> resize(
      agent_tools::BrowserResizeRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserScroll>> scroll(
      agent_tools::BrowserScrollRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserClicked>> click(
      agent_tools::BrowserClickRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<std::vector<std::uint8_t>>> screenshot(
      bool fullPage) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<std::string>> text(
      std::optional<std::string> selector) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::BrowserClosed>> close() override;
  // Ends the page and the browser (failures ignored).
  base::Future<void> end();
  [[nodiscard]] bool hasSession() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tovik::editor
