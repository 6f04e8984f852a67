#pragma once

// The views on screen that carry a key, with where they are: what end-to-end scripts look a
// control up by ("is it there, and where do I click it?") instead of fixed window positions.

#include <string>

namespace quillon {
class Element;
}

namespace tovik::editor {

// JSON text: [{"key": "linkHome", "x": 16, "y": 72, "w": 188, "h": 40}, ...] in logical pixels
// of the studio window, for every laid-out keyed view of its root view, in tree order. Each
// rectangle is the part that shows inside the lists and clips around it: zero wide and high when
// it is scrolled out of sight.
[[nodiscard]] std::string keyedViewsReport();
// The root element of the window, whichever screen it shows; none before the first frame.
quillon::Element* windowRootElement();
// The same for the views under `root`.
[[nodiscard]] std::string keyedViewsOf(const quillon::Element& root);

}  // namespace tovik::editor
