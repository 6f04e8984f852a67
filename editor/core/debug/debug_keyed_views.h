#pragma once

// The views on screen that carry a key, with where they are: what end-to-end scripts look a
// control up by ("is it there, and where do I click it?") instead of fixed window positions.

#include <string>

namespace tovik::editor {

// JSON text: [{"key": "linkHome", "x": 16, "y": 72, "w": 188, "h": 40}, ...] in logical pixels
// of the studio window, for every laid-out keyed view of its root view, in tree order.
[[nodiscard]] std::string keyedViewsReport();

}  // namespace tovik::editor
