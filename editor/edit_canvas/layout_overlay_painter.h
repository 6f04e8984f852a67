#pragma once

// Draws the layout overlay's feedback: hover and highlight outlines, the selection with its
// name, size and axis, the padding handles, the drop target with its insertion bar and gap, and
// the ghost of a dragged element. Made anew on every build of the overlay.

#include <optional>
#include <string>

#include "editor/edit_canvas/layout_overlay_records.h"
#include "project/design/tovik_colors.h"
#include "quillon/rendering/render_custom_paint.h"

namespace tovik::editor {

// Where the insertion bar of a drop target lies, and the gap between its neighbours.
struct OverlayInsertionBar {
  quillon::Offset from;
  quillon::Offset to;
  // Only when the index lies strictly between the first and the last child.
  std::optional<double> gap;
  bool operator==(const OverlayInsertionBar&) const = default;
};
// None for a container without children (a dot marks its centre instead).
[[nodiscard]] std::optional<OverlayInsertionBar> overlayInsertionBar(const OverlayDropTarget& target);
// "Column · 120×40": the size in content units.
[[nodiscard]] std::string overlaySelectionTag(const std::string& name, const quillon::Rect& rect, double scale);

class LayoutOverlayPainter : public quillon::CustomPainter {
 public:
  explicit LayoutOverlayPainter(const project::TovikColors& colors) : colors(&colors) {}

  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;

  const project::TovikColors* colors;
  std::optional<OverlayDropTarget> dropTarget;
  double scale = 1;
  std::optional<quillon::Rect> highlightRect;
  std::optional<quillon::Rect> hoverRect;
  std::optional<std::string> hoverLabel;
  std::optional<quillon::Rect> selectedRect;
  std::optional<std::string> selectedLabel;
  std::optional<quillon::Rect> paddingRect;
  std::optional<quillon::Rect> ghostRect;
  std::optional<std::string> ghostLabel;

 private:
  void paintHover(quillon::Canvas& canvas) const;
  void paintSelection(quillon::Canvas& canvas) const;
  void paintPaddingHandles(quillon::Canvas& canvas) const;
  void paintDropTarget(quillon::Canvas& canvas, const OverlayDropTarget& target) const;
  void paintGhost(quillon::Canvas& canvas) const;
};

}  // namespace tovik::editor
