#pragma once

// The plain records of the layout overlay: what is selected and the drags in progress.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"
#include "quillon/foundation/geometry.h"

namespace tovik::editor {

using OverlayNodes = std::vector<InspectorTreeNode>;
// Shared so that the overlay can tell a new tree from the one it already has.
using OverlayNodeList = std::shared_ptr<const OverlayNodes>;

enum class PaddingSide { top, right, bottom, left };

struct OverlaySelectedElement {
  std::string id;
  InspectorNodeSource source;
  quillon::Rect rect;
  std::string name;

  bool operator==(const OverlaySelectedElement&) const = default;
};

// A structural drag, with the node list and parent indices of its pan start so that the
// previews it causes do not move the target under the pointer.
struct OverlayDragSession {
  InspectorNodeSource source;
  std::size_t start = 0;
  // Exclusive end of the dragged node's subtree.
  std::size_t end = 0;
  int parentIndex = -1;
  std::string id;
  OverlayNodeList nodes;
  std::vector<int> parents;
};

struct OverlayPendingDrag {
  quillon::Offset origin;
  OverlayDragSession drag;
  quillon::Rect rect;
  std::string name;
};

struct OverlayDropTarget {
  InspectorNodeSource parentSource;
  quillon::Rect rect;
  std::vector<quillon::Rect> childRects;
  bool horizontal = false;
  int index = 0;
  bool sameParent = false;
  // Position of the dragged element among the children; -1 in another parent.
  int fromIndex = -1;

  // Two targets are the same drop when container, index and parenthood agree.
  bool operator==(const OverlayDropTarget& other) const {
    return parentSource == other.parentSource && index == other.index && sameParent == other.sameParent;
  }
};

struct OverlayPaddingDrag {
  InspectorNodeSource source;
  PaddingSide side = PaddingSide::top;
  quillon::Rect rect;
  quillon::Offset delta;
};

struct OverlayStackDrag {
  InspectorNodeSource source;
  double startLeft = 0;
  double startTop = 0;
  quillon::Offset delta;
};

}  // namespace tovik::editor
