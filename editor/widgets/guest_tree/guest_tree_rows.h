#pragma once

#include <set>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"

namespace tovik::editor {

// One row the guest tree shows: a node of the tree and whether it has children there.
struct GuestTreeRow {
  std::string id;
  std::string name;
  int depth = 0;
  bool hasChildren = false;

  bool operator==(const GuestTreeRow&) const = default;
};

// The tree's nodes in order without the descendants of collapsed nodes. A collapsed node inside
// a hidden subtree changes nothing.
[[nodiscard]] std::vector<GuestTreeRow> guestTreeVisibleRows(const std::vector<InspectorTreeNode>& nodes,
                                                             const std::set<std::string>& collapsed);

// Whether the node at `index` has children: the next node of the pre-order list is deeper.
[[nodiscard]] bool guestTreeHasChildren(const std::vector<InspectorTreeNode>& nodes, int index);

// The nearest earlier row whose depth is smaller, or -1.
[[nodiscard]] int guestTreeParentIndex(const std::vector<GuestTreeRow>& rows, int index);

// The index of the row of `id`, or -1.
[[nodiscard]] int guestTreeRowIndex(const std::vector<GuestTreeRow>& rows, const std::string& id);

// The row list's width: the available width (280 when unbounded) or the room the deepest
// visible row needs, whichever is larger.
[[nodiscard]] double guestTreeRowListWidth(double availableWidth, const std::vector<GuestTreeRow>& rows);

}  // namespace tovik::editor
