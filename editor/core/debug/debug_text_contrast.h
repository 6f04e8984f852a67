#pragma once

// Texts on screen whose colour does not stand out from the pixels behind them: what checks of
// the whole window read, screen by screen, in each theme and language.

#include <string>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"

namespace quillon {
class Element;
class Image;
}  // namespace quillon

namespace tovik::editor {

struct UnreadableText {
  std::string text;
  double ratio = 0;
  // 4.5 for body text; 3 for large text (24 px, or 18.66 px bold) and for glyphs.
  double required = 0;
  // Logical pixels of the window.
  quillon::Rect rect;
};

// WCAG's contrast ratio of `text` drawn with its alpha over the opaque `background`.
[[nodiscard]] double screenTextContrast(quillon::Color text, quillon::Color background);

// True for a text of icon glyphs and symbols only (no letter, no digit).
[[nodiscard]] bool isGlyphText(const std::string& text);

// Every painted run of text under `root` whose colour, against the commonest pixel of its box in
// `frame` (drawn at `pixelRatio` physical pixels a logical one), is below what it needs. Runs
// whose colour is nowhere in their box, runs that a fill painted later covers whole, and the
// labels of disabled buttons are not read. With `read`, every run read goes there too.
[[nodiscard]] std::vector<UnreadableText> unreadableTextsOf(quillon::Element& root, const quillon::Image& frame,
                                                            double pixelRatio,
                                                            std::vector<UnreadableText>* read = nullptr);

// JSON text for the studio window as last painted:
// {"low": [{"text", "ratio", "needs", "x", "y", "w", "h"}, ...]}, or {"error": ...}; with a
// `text`, "read" lists how each run of exactly that text was read, low or not.
[[nodiscard]] std::string windowTextContrastReport(const std::string& text = "");

}  // namespace tovik::editor
