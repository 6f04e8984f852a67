#pragma once

// The agents' browser as the browser tools reach it: one page, opened, driven and closed by one
// method per operation. A page operation answers none while no page is open.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct BrowserPage {
  std::string title;
  std::string url;
  long long documentHeight = 0;
  long long width = 0;
  long long height = 0;
};

struct BrowserScroll {
  long long scrollY = 0;
  long long documentHeight = 0;
  long long viewportHeight = 0;
};

struct BrowserClicked {
  std::string title;
  std::string url;
  long long documentHeight = 0;
};

struct BrowserClosed {};

// The viewport's dimensions are held to 100..7680.
struct BrowserOpenRequest {
  // The project's own served site in place of `url`.
  bool preview = false;
  std::string url;
  int width = 1280;
  int height = 900;
};

struct BrowserResizeRequest {
  int width = 1280;
  int height = 900;
};

struct BrowserScrollRequest {
  bool toBottom = false;
  std::optional<long long> y;
};

// By selector, else at x/y in viewport pixels.
struct BrowserClickRequest {
  std::optional<std::string> selector;
  std::optional<long long> x;
  std::optional<long long> y;
};

class BrowserSessionControl {
 public:
  virtual ~BrowserSessionControl() = default;
  virtual StudioAnswer<StudioReply<BrowserPage>> open(BrowserOpenRequest request) = 0;
  virtual StudioAnswer<StudioReply<BrowserPage>> navigate(std::string url) = 0;
  virtual StudioAnswer<StudioReply<BrowserPage>> resize(BrowserResizeRequest request) = 0;
  virtual StudioAnswer<StudioReply<BrowserScroll>> scroll(BrowserScrollRequest request) = 0;
  virtual StudioAnswer<StudioReply<BrowserClicked>> click(BrowserClickRequest request) = 0;
  // PNG bytes of the viewport, or of the whole page.
  virtual StudioAnswer<StudioReply<std::vector<std::uint8_t>>> screenshot(bool fullPage) = 0;
  // The visible text of the body, or of the first element the selector matches.
  virtual StudioAnswer<StudioReply<std::string>> text(std::optional<std::string> selector) = 0;
  virtual StudioAnswer<StudioReply<BrowserClosed>> close() = 0;
};

}  // namespace tovik::agent_tools
