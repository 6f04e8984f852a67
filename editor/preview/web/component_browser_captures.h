#pragma once

// What an agent sees of the served website in the studio's component browser, a headless page
// of its own that is opened for one capture and closed again: the whole served page, and one
// component on a page registered with the site only for the capture.

#include <cstdint>
#include <optional>
#include <vector>

#include "agent_tools/studio/web_page_captures.h"

namespace tovik::agent_tools {
class BrowserSessionControl;
class PreviewSessionHub;
}  // namespace tovik::agent_tools

namespace tovik::editor {

class ComponentBrowserCaptures final : public agent_tools::WebPageCaptures {
 public:
  // Both kept by the caller while the captures live.
  ComponentBrowserCaptures(const agent_tools::PreviewSessionHub& previews,
                           agent_tools::BrowserSessionControl* browser)
      : previews_(previews), browser_(browser) {}

  // The width falls back to the preview's, then to the browser's 1280.
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::FullPageCapture>> captureFullPage(
      std::optional<long long> width) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<std::vector<std::uint8_t>>> captureComponent(
      agent_tools::ComponentCaptureRequest request) override;

 private:
  const agent_tools::PreviewSessionHub& previews_;
  agent_tools::BrowserSessionControl* browser_;
};

}  // namespace tovik::editor
