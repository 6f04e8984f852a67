#pragma once

// The agent's eyes: a PNG of the live preview (or of a whole website page), a PNG of the whole
// studio window, the runtime lens of the preview's elements, and the hidden render tool.

#include <cstdint>
#include <vector>

#include "agent_tools/tools/live_view_tool.h"

namespace tovik::agent_tools {

TOVIK_LIVE_VIEW_TOOL(ScreenshotPreviewTool, "tovik_screenshot_preview");
TOVIK_LIVE_VIEW_TOOL(ScreenshotEditorTool, "tovik_screenshot_editor");
TOVIK_LIVE_VIEW_TOOL(RuntimeLensTool, "tovik_runtime_lens");
TOVIK_LIVE_VIEW_TOOL(RenderTool, "tovik_render");

inline constexpr double kDefaultPixelRatio = 2.0;
// A ratio held to 0.25–4; anything that is not a positive finite number gives the default.
double boundedPixelRatio(double requested);
// {"content": [{"type": "image", …}], "isError": false}.
base::Json pictureResult(const std::vector<std::uint8_t>& png);
// One text item holding {"error": text} as compact JSON, flagged as an error.
base::Json captureErrorResult(const std::string& text);
// The bytes of a reply's value: a list of byte numbers or a JSON binary; none otherwise.
std::optional<std::vector<std::uint8_t>> bytesOf(const base::Json& value);
// A runtime lens reply as a map: the handler answers either the map itself or, for a large
// screen, the map already written as compact JSON text. None for text that is not JSON.
std::optional<base::Json> runtimeLensMap(const base::Json& reply);

}  // namespace tovik::agent_tools
