#pragma once

// The layout overlay's hit tests and measures, on overlay rectangles (content rectangles times
// the scale). A point is inside when left <= x < right and top <= y < bottom.

#include <cstddef>
#include <optional>
#include <vector>

#include "editor/core/edit/padding_directive.h"
#include "editor/edit_canvas/layout_overlay_records.h"

namespace tovik::editor {

// View width over content width, else view height over content height, else 1.
[[nodiscard]] double overlayScale(const std::optional<quillon::Size>& contentSize, quillon::Size viewSize);
// None when the node has no position.
[[nodiscard]] std::optional<quillon::Rect> overlayScaledRect(const InspectorTreeNode& node, double scale);
[[nodiscard]] std::optional<quillon::Rect> overlayContentRect(const InspectorTreeNode& node);

// The parent of every node of a pre-order list; -1 for a root.
[[nodiscard]] std::vector<int> overlayParentIndices(const OverlayNodes& nodes);
// Exclusive end of the subtree of node i.
[[nodiscard]] std::size_t overlaySubtreeEnd(const OverlayNodes& nodes, std::size_t i);
// The deepest node with a source under the point (the first of equal depths).
[[nodiscard]] std::optional<std::size_t> overlayCandidateAt(const OverlayNodes& nodes, double scale,
                                                            quillon::Offset point);
// Every node with a source under the point, deepest first (document order among equals).
[[nodiscard]] std::vector<std::size_t> overlayHitsAt(const OverlayNodes& nodes, double scale, quillon::Offset point);
[[nodiscard]] const InspectorTreeNode* overlayNodeById(const OverlayNodes& nodes, const std::string& id);

// Where a pan starts a move: the deepest child of a Row or Column and of a Stack under the point.
struct OverlayPanCandidates {
  std::optional<std::size_t> flex;
  std::optional<std::size_t> stack;
};
[[nodiscard]] OverlayPanCandidates overlayPanCandidates(const OverlayNodes& nodes, const std::vector<int>& parents,
                                                        double scale, quillon::Offset point);

// The padding handle within 11 pixels: the midpoints of the top, bottom, left and right edges,
// in that order.
[[nodiscard]] std::optional<PaddingSide> overlayHandleAt(const quillon::Rect& rect, quillon::Offset point);
[[nodiscard]] quillon::Offset overlayHandleCenter(const quillon::Rect& rect, PaddingSide side);

// The Row or Column under the point outside the dragged subtree, and where among its children
// the drop goes. Against the previous target of the same container the index keeps a 7-pixel
// hysteresis.
[[nodiscard]] std::optional<OverlayDropTarget> overlayResolveTarget(const OverlayDragSession& drag, double scale,
                                                                    quillon::Offset point,
                                                                    const std::optional<OverlayDropTarget>& previous);

enum class OverlayDropKind { cancel, duplicateInto, reparent, reorder };
struct OverlayDropAction {
  OverlayDropKind kind = OverlayDropKind::cancel;
  int from = -1;
  // The insertion index, or for a reorder the destination position.
  int to = -1;
  bool operator==(const OverlayDropAction&) const = default;
};
// What a drop does: a copy when Alt is held and copies are offered, a move into another
// parent, a reorder, or nothing when the element would stay where it is.
[[nodiscard]] OverlayDropAction overlayDropAction(const std::optional<OverlayDropTarget>& target, bool altHeld,
                                                  bool duplicateOffered);

// Where a moved element stands once the move is written: its container, by the line that
// container has once the element's lines left the text above it, and its position among the
// container's children.
struct OverlayMovedPlace {
  InspectorNodeSource parent;
  int index = 0;
  std::string name;
};
[[nodiscard]] OverlayMovedPlace overlayMovedPlace(const InspectorNodeSource& moved, const std::string& name,
                                                  const OverlayDropTarget& target, const OverlayDropAction& action);
// The node at that place in a new tree, when it has the moved element's name.
[[nodiscard]] std::optional<std::size_t> overlayMovedNode(const OverlayNodes& nodes, const OverlayMovedPlace& place);

// The padding change of a handle drag: toward the element's centre grows that side.
[[nodiscard]] PaddingInsets overlayPadDelta(PaddingSide side, quillon::Offset travel, double scale);
// The Stack child's new offset in content units.
[[nodiscard]] quillon::Offset overlayStackPosition(const OverlayStackDrag& drag, double scale);

// Top left of the 34-pixel context toolbar over the selected rectangle.
[[nodiscard]] quillon::Offset overlayToolbarOrigin(const quillon::Rect& selected, quillon::Size view);
// Left, top and width of the inline editor (right and bottom unused).
struct OverlayEditorPlacement {
  double left = 0;
  double top = 0;
  double width = 0;
  bool operator==(const OverlayEditorPlacement&) const = default;
};
[[nodiscard]] OverlayEditorPlacement overlayEditorPlacement(const quillon::Rect& rect, bool hasLabel,
                                                            quillon::Size view);

inline constexpr double kOverlayToolbarHeight = 34;
inline constexpr double kOverlayToolbarWidth = 84;
inline constexpr double kOverlayEditorMinWidth = 60;

}  // namespace tovik::editor
