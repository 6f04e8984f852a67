#pragma once

#include <optional>
#include <string>

namespace quillon {

// A pane size: fixed logical pixels, or a share of the space the pixel panes leave free
// (for minimum and maximum sizes, a share of the whole extent).
struct PaneSize {
  enum class Kind { pixels, fraction };
  Kind kind = Kind::fraction;
  double value = 1;

  static PaneSize pixels(double value) { return {Kind::pixels, value}; }
  static PaneSize fraction(double value) { return {Kind::fraction, value}; }
  bool isPixels() const { return kind == Kind::pixels; }
  bool operator==(const PaneSize&) const = default;
};

// One pane of a multi-pane view.
struct PaneEntry {
  std::string id;
  bool visible = true;
  PaneSize size = PaneSize::fraction(1);
  std::optional<PaneSize> minSize;
  std::optional<PaneSize> maxSize;
  // Hidden by the view while the extent cannot hold every pane's minimum.
  bool autoHide = false;
  bool operator==(const PaneEntry&) const = default;
};

// Where a visible pane was laid out along the view's axis.
struct PaneSpan {
  std::string id;
  double offset = 0;
  double extent = 0;
  bool operator==(const PaneSpan&) const = default;
};

}  // namespace quillon
