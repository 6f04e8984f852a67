#pragma once

#include <vector>

#include "scroll/render/scroll_slot_type.h"

namespace quillon {
class RenderBox;
}

namespace tovik::scroll {

// Where children go in one layout pass. The child list always reads underlays (ascending
// index), at most one selector, items (ascending), then separators (ascending), so an existing
// child and the place of a new one are found by a search instead of a walk.
class TovikChildTracker {
 public:
  struct Check {
    bool exists = false;
    quillon::RenderBox* after = nullptr;  // none: the front of the list
  };

  void rebuild(const std::vector<quillon::RenderBox*>& children);
  Check checkNext(int index, ScrollSlotType slot) const;
  void onChildAdded(quillon::RenderBox& child, quillon::RenderBox* after);

 private:
  std::vector<quillon::RenderBox*> children_;
};

// The order key of a child: slot group first, index within it.
int scrollSlotOrder(ScrollSlotType slot);

}  // namespace tovik::scroll
