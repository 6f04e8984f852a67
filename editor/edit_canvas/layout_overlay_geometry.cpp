/*
 * Turns the pre-order node list, the overlay scale and a pointer position into hit nodes, drop
 * targets, edit amounts and toolbar or editor positions. The functions keep no state: a drag
 * carries its own node list, parent indices and subtree range, and those indices are meaningful
 * only for that list. In a move, overlayResolveTarget picks a container and insertion index,
 * overlayDropAction turns them into an operation, overlayMovedPlace predicts where the element
 * will stand in the new text, and overlayMovedNode finds it in the new tree. Rectangles are in
 * overlay pixels, while padding changes and Stack positions are divided back into content units.
 */
#include "editor/edit_canvas/layout_overlay_geometry.h"

#include <algorithm>
#include <cmath>

namespace tovik::editor {

namespace {

bool overlayIsFlexName(const std::string& name) { return name == "Row" || name == "Column"; }

// Clamps into [low, high], where a high below low is raised to low.
double overlayClampRaised(double value, double low, double high) {
  // std::clamp is undefined when its high bound is below its low one, and a view narrower than the
  // toolbar gives just that: 50 - 84 = -34. Raising high to low makes the result 0 there.
  return std::clamp(value, low, std::max(low, high));
}

bool overlayContains(const InspectorTreeNode& node, double scale, quillon::Offset point) {
  // A node without a position has no rectangle and so is never hit.
  std::optional<quillon::Rect> rect = overlayScaledRect(node, scale);
  return rect && rect->contains(point);
}

// Keeps the deeper of two nodes; of equal depths the one met first.
void overlayKeepDeepest(std::optional<std::size_t>& kept, std::size_t index, const OverlayNodes& nodes) {
  if (!kept || nodes[index].depth > nodes[*kept].depth) kept = index;
}

}  // namespace

double overlayScale(const std::optional<quillon::Size>& contentSize, quillon::Size viewSize) {
  // Each division runs only on a size above zero. The result can still be 0 for an empty view, so
  // the functions that divide by the scale use 1 in place of 0.
  if (!contentSize) return 1;
  if (contentSize->width > 0) return viewSize.width / contentSize->width;
  if (contentSize->height > 0) return viewSize.height / contentSize->height;
  return 1;
}

std::optional<quillon::Rect> overlayContentRect(const InspectorTreeNode& node) {
  if (!node.left || !node.top) return std::nullopt;
  return quillon::Rect::fromLTWH(*node.left, *node.top, node.width, node.height);
}

std::optional<quillon::Rect> overlayScaledRect(const InspectorTreeNode& node, double scale) {
  if (!node.left || !node.top) return std::nullopt;
  return quillon::Rect::fromLTWH(*node.left * scale, *node.top * scale, node.width * scale, node.height * scale);
}

std::vector<int> overlayParentIndices(const OverlayNodes& nodes) {
  std::vector<int> parents(nodes.size(), -1);
  // Holds the chain of ancestors of the current node. Popping all entries of equal or greater
  // depth leaves the nearest earlier shallower node on top, which is the parent. Depths 0, 1, 2, 1
  // give parents -1, 0, 1, 0.
  std::vector<int> stack;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    while (!stack.empty() && nodes[static_cast<std::size_t>(stack.back())].depth >= nodes[i].depth) stack.pop_back();
    parents[i] = stack.empty() ? -1 : stack.back();
    stack.push_back(static_cast<int>(i));
  }
  return parents;
}

// In pre-order the descendants follow their node directly, so the first later node that is no
// deeper ends the subtree. With depths 0, 1, 2, 1 the subtree of node 1 ends at 3.
std::size_t overlaySubtreeEnd(const OverlayNodes& nodes, std::size_t i) {
  for (std::size_t j = i + 1; j < nodes.size(); ++j) {
    if (nodes[j].depth <= nodes[i].depth) return j;
  }
  return nodes.size();
}

std::optional<std::size_t> overlayCandidateAt(const OverlayNodes& nodes, double scale, quillon::Offset point) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].source && overlayContains(nodes[i], scale, point)) overlayKeepDeepest(best, i, nodes);
  }
  return best;
}

std::vector<std::size_t> overlayHitsAt(const OverlayNodes& nodes, double scale, quillon::Offset point) {
  std::vector<std::size_t> hits;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].source && overlayContains(nodes[i], scale, point)) hits.push_back(i);
  }
  // The sort must be stable to keep document order among equal depths. That also makes the first
  // hit the same node overlayCandidateAt returns.
  std::stable_sort(hits.begin(), hits.end(),
                   [&](std::size_t a, std::size_t b) { return nodes[a].depth > nodes[b].depth; });
  return hits;
}

// The result points into the given list and is valid only as long as that list is.
const InspectorTreeNode* overlayNodeById(const OverlayNodes& nodes, const std::string& id) {
  for (const InspectorTreeNode& node : nodes) {
    if (node.id == id) return &node;
  }
  return nullptr;
}

// The parents must come from the same node list. A node counts by its direct parent alone: with a
// Row holding a Padding that holds a Text, a point on the Text yields the Padding as the flex
// candidate.
OverlayPanCandidates overlayPanCandidates(const OverlayNodes& nodes, const std::vector<int>& parents, double scale,
                                          quillon::Offset point) {
  OverlayPanCandidates found;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (parents[i] < 0 || !nodes[i].source || !overlayContains(nodes[i], scale, point)) continue;
    const InspectorTreeNode& parent = nodes[static_cast<std::size_t>(parents[i])];
    // A reorder is addressed by the parent's source, so a Row or Column without one offers no
    // candidate. A Stack move names only the child, so its parent needs none.
    if (overlayIsFlexName(parent.name) && parent.source) {
      overlayKeepDeepest(found.flex, i, nodes);
    } else if (parent.name == "Stack") {
      overlayKeepDeepest(found.stack, i, nodes);
    }
  }
  return found;
}

quillon::Offset overlayHandleCenter(const quillon::Rect& rect, PaddingSide side) {
  const quillon::Offset c = rect.center();
  switch (side) {
    case PaddingSide::top: return {c.dx, rect.top};
    case PaddingSide::bottom: return {c.dx, rect.bottom};
    case PaddingSide::left: return {rect.left, c.dy};
    case PaddingSide::right: return {rect.right, c.dy};
  }
  return c;
}

// The first handle within reach wins, not the nearest, so on small rectangles, where the reaches
// overlap, the order of the sides decides.
std::optional<PaddingSide> overlayHandleAt(const quillon::Rect& rect, quillon::Offset point) {
  for (PaddingSide side : {PaddingSide::top, PaddingSide::bottom, PaddingSide::left, PaddingSide::right}) {
    if ((overlayHandleCenter(rect, side) - point).distance() <= 11) return side;
  }
  return std::nullopt;
}

std::optional<OverlayDropTarget> overlayResolveTarget(const OverlayDragSession& drag, double scale,
                                                      quillon::Offset point,
                                                      const std::optional<OverlayDropTarget>& previous) {
  const OverlayNodes& nodes = *drag.nodes;
  std::optional<std::size_t> container;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Skipping the dragged subtree keeps an element from being dropped into itself or its own
    // descendants.
    if (i >= drag.start && i < drag.end) continue;
    if (!overlayIsFlexName(nodes[i].name) || !nodes[i].source || !overlayContains(nodes[i], scale, point)) continue;
    overlayKeepDeepest(container, i, nodes);
  }
  if (!container) return std::nullopt;
  const InspectorTreeNode& box = nodes[*container];
  OverlayDropTarget target;
  target.parentSource = *box.source;
  target.rect = overlayScaledRect(box, scale).value_or(quillon::Rect::zero());
  target.horizontal = box.name == "Row";
  target.sameParent = static_cast<int>(*container) == drag.parentIndex;
  // The old index only means something for the same container, so entering another one starts
  // without hysteresis.
  const bool keepIndex = previous && previous->parentSource == target.parentSource;
  const double along = target.horizontal ? point.dx : point.dy;
  int position = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (drag.parents[i] != static_cast<int>(*container)) continue;
    // A child without a position still adds a rectangle, an empty one, so childRects and the
    // positions stay in step with the container's children.
    const quillon::Rect rect = overlayScaledRect(nodes[i], scale).value_or(quillon::Rect::zero());
    target.childRects.push_back(rect);
    double middle = target.horizontal ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    // Middles before the old index shift back and the others forward, so the pointer must pass a
    // middle by 7 pixels to change the index. With middles 50, 100, 150 and old index 2 they
    // become 43, 93, 157: a pointer at 95 or 155 keeps index 2, and one at 158 gives 3.
    if (keepIndex) middle += position < previous->index ? -7 : 7;
    if (middle < along) ++target.index;
    if (target.sameParent && nodes[i].id == drag.id && target.fromIndex < 0) target.fromIndex = position;
    ++position;
  }
  return target;
}

OverlayDropAction overlayDropAction(const std::optional<OverlayDropTarget>& target, bool altHeld,
                                    bool duplicateOffered) {
  if (!target) return {};
  if (altHeld && duplicateOffered) return {OverlayDropKind::duplicateInto, -1, target->index};
  if (!target->sameParent) return {OverlayDropKind::reparent, -1, target->index};
  if (target->fromIndex >= 0) {
    // The index still counts the dragged child in its old place, so a move forward loses one once
    // it is taken out. From 1, index 3 gives destination 2, while indices 1 and 2 both give 1,
    // which is no move.
    const int destination = target->fromIndex < target->index ? target->index - 1 : target->index;
    if (destination != target->fromIndex) return {OverlayDropKind::reorder, target->fromIndex, destination};
  }
  return {};
}

OverlayMovedPlace overlayMovedPlace(const InspectorNodeSource& moved, const std::string& name,
                                    const OverlayDropTarget& target, const OverlayDropAction& action) {
  OverlayMovedPlace place{target.parentSource, action.to, name};
  const bool below = target.parentSource.file == moved.file && target.parentSource.line > moved.line;
  if (below && moved.endLine && *moved.endLine >= moved.line) place.parent.line -= *moved.endLine - moved.line + 1;
  return place;
}

std::optional<std::size_t> overlayMovedNode(const OverlayNodes& nodes, const OverlayMovedPlace& place) {
  const std::vector<int> parents = overlayParentIndices(nodes);
  std::optional<std::size_t> container;
  for (std::size_t i = 0; i < nodes.size() && !container; ++i)
    if (nodes[i].source && nodes[i].source->file == place.parent.file && nodes[i].source->line == place.parent.line)
      container = i;
  if (!container) return std::nullopt;
  int position = 0;
  for (std::size_t i = *container + 1; i < nodes.size(); ++i) {
    if (parents[i] != static_cast<int>(*container)) continue;
    // Counts direct children only, and settles on the one at the wanted position: a different name
    // there means no match, and no other child is tried.
    if (position++ != place.index) continue;
    if (nodes[i].name == place.name) return i;
    return std::nullopt;
  }
  return std::nullopt;
}

// Travel is divided by the scale to give content units, and right and bottom are negated because
// inward there means a falling coordinate. At scale 0.5, dragging the right handle by -10 pixels
// gives a right change of +20.
PaddingInsets overlayPadDelta(PaddingSide side, quillon::Offset travel, double scale) {
  const double s = scale == 0 ? 1 : scale;
  const double dx = travel.dx / s;
  const double dy = travel.dy / s;
  PaddingInsets change;
  switch (side) {
    case PaddingSide::top: change.top = dy; break;
    case PaddingSide::right: change.right = -dx; break;
    case PaddingSide::bottom: change.bottom = -dy; break;
    case PaddingSide::left: change.left = dx; break;
  }
  return change;
}

quillon::Offset overlayStackPosition(const OverlayStackDrag& drag, double scale) {
  const double s = scale == 0 ? 1 : scale;
  return {drag.startLeft + drag.delta.dx / s, drag.startTop + drag.delta.dy / s};
}

quillon::Offset overlayToolbarOrigin(const quillon::Rect& selected, quillon::Size view) {
  const double left = overlayClampRaised(selected.left, 0, view.width - kOverlayToolbarWidth);
  // The toolbar sits 6 pixels above the selection: a top of 100 gives 60. Near the view's top it
  // stops at 0 and then covers part of the selection.
  const double top = overlayClampRaised(selected.top - kOverlayToolbarHeight - 6, 0, view.height - kOverlayToolbarHeight);
  return {left, top};
}

// The left edge leaves room for the minimum width, which wins even over a narrower view. A label
// lifts the editor by 20 pixels, though not above the view's top.
OverlayEditorPlacement overlayEditorPlacement(const quillon::Rect& rect, bool hasLabel, quillon::Size view) {
  OverlayEditorPlacement placement;
  placement.left = overlayClampRaised(rect.left, 0, view.width - kOverlayEditorMinWidth);
  placement.top = overlayClampRaised(rect.top - (hasLabel ? 20 : 0), 0, view.height);
  placement.width = overlayClampRaised(rect.width(), kOverlayEditorMinWidth, view.width);
  return placement;
}

}  // namespace tovik::editor
