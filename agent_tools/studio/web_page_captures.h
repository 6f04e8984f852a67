#pragma once

// The served website as the capture tools see it, in a browser of the studio's own that is opened
// for one capture and closed again: the whole page, and one component on a page of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct FullPageCapture {
  std::vector<std::uint8_t> png;
  // The width the page was laid out at.
  int width = 0;
};

struct ComponentCaptureRequest {
  // The page's name on the site and its markup.
  std::string name;
  std::string source;
  int width = 1280;
  int height = 900;
};

class WebPageCaptures {
 public:
  virtual ~WebPageCaptures() = default;
  // At the width asked (none: the preview's, then 1280).
  virtual StudioAnswer<StudioReply<FullPageCapture>> captureFullPage(std::optional<long long> width) = 0;
  // The page is removed from the site again whatever happened.
  virtual StudioAnswer<StudioReply<std::vector<std::uint8_t>>> captureComponent(
      ComponentCaptureRequest request) = 0;
};

}  // namespace tovik::agent_tools
