/*
 * Turns the flat node list, in which a node's descendants follow it with greater depths, into the
 * rows on show, and answers questions about parents, positions and width. The functions keep no
 * state; what they need comes in as arguments. Indexes into the node list and into the row list
 * differ as soon as something is collapsed.
 */
#include "editor/widgets/guest_tree/guest_tree_rows.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "editor/widgets/guest_tree/guest_tree_view.h"

namespace tovik::editor {

std::vector<GuestTreeRow> guestTreeVisibleRows(const std::vector<InspectorTreeNode>& nodes,
                                               const std::set<std::string>& collapsed) {
  std::vector<GuestTreeRow> rows;
  std::optional<std::int64_t> skipDepth;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const InspectorTreeNode& node = nodes[i];
    // With depths A0 B1 C2 D1 and B collapsed, B is listed and sets the limit to 1, C (2) is
    // skipped, and D (1) is listed and lifts the limit. Skipped nodes never reach the `collapsed`
    // lookup, so they can't change the limit.
    if (skipDepth && node.depth > *skipDepth) continue;
    // Children are looked up in the full node list, so a collapsed node still counts as having
    // them and keeps its toggle.
    rows.push_back(
        {node.id, node.name, static_cast<int>(node.depth), guestTreeHasChildren(nodes, static_cast<int>(i))});
    skipDepth = collapsed.count(node.id) ? std::optional<std::int64_t>(node.depth) : std::nullopt;
  }
  return rows;
}

bool guestTreeHasChildren(const std::vector<InspectorTreeNode>& nodes, int index) {
  // The sign is checked before the cast: -1 would become the largest `size_t`, and adding 1 would
  // wrap it to 0. The last node has no successor and so no children.
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= nodes.size()) return false;
  return nodes[static_cast<std::size_t>(index) + 1].depth > nodes[static_cast<std::size_t>(index)].depth;
}

int guestTreeParentIndex(const std::vector<GuestTreeRow>& rows, int index) {
  if (index <= 0 || static_cast<std::size_t>(index) >= rows.size()) return -1;
  const int depth = rows[static_cast<std::size_t>(index)].depth;
  // For depths 0, 1, 2, 1 and index 3, rows 2 and 1 are passed over as not shallower, and row 0 is
  // the parent.
  for (int i = index - 1; i >= 0; --i) {
    if (rows[static_cast<std::size_t>(i)].depth < depth) return i;
  }
  return -1;
}

int guestTreeRowIndex(const std::vector<GuestTreeRow>& rows, const std::string& id) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

double guestTreeRowListWidth(double availableWidth, const std::vector<GuestTreeRow>& rows) {
  int deepest = 0;
  for (const GuestTreeRow& row : rows) deepest = std::max(deepest, row.depth);
  // An infinite width would win the `max` below and leave the list without a usable size.
  const double available = std::isfinite(availableWidth) ? availableWidth : GuestTreeView::kUnboundedWidth;
  // A deepest row at depth 3 needs 3 * 14 + 16 + 260 = 318, so a 300-pixel pane scrolls sideways
  // and a 400-pixel pane is filled.
  return std::max(available, deepest * GuestTreeView::kIndentStep + GuestTreeView::kToggleWidth +
                                 GuestTreeView::kNameRoom);
}

}  // namespace tovik::editor
