#pragma once

// "tovik_preview_component": one component on a page of its own, rendered by the website
// preview in a headless browser, as a PNG of the whole page.

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(PreviewComponentTool, "tovik_preview_component");

struct ComponentPageRequest {
  std::string file;
  std::string macro;
  std::optional<std::string> args;
  std::optional<std::string> body;
  std::optional<std::string> theme;
  std::optional<std::string> background;
  double padding = 0;
};

// The page markup that imports the component file and calls the macro.
std::string composeComponentPage(const ComponentPageRequest& request);

}  // namespace tovik::agent_tools
