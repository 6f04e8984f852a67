/*
 * Keeps a sorted copy of the child list and finds children and insertion places in it by binary
 * search. The copy holds plain pointers and does not follow the real list, so rebuild must run
 * before the first search, and each insertion must go through onChildAdded before the next one.
 */
#include "scroll/render/tovik_child_tracker.h"

#include <algorithm>
#include <utility>

#include "quillon/rendering/render_box.h"

namespace tovik::scroll {

int scrollSlotOrder(ScrollSlotType slot) {
  switch (slot) {
    case ScrollSlotType::underlay: return 0;
    case ScrollSlotType::selector: return 1;
    case ScrollSlotType::item: return 2;
    case ScrollSlotType::separator: return 3;
  }
  return 2;
}

namespace {
std::pair<int, int> trackerOrderOf(const quillon::RenderBox* child) {
  const auto* data = dynamic_cast<const ScrollItemParentData*>(child->parentData());
  // A child without this parent data ranks just before item 0.
  if (!data) return {2, -1};
  return {scrollSlotOrder(data->slot), data->index};
}
}  // namespace

void TovikChildTracker::rebuild(const std::vector<quillon::RenderBox*>& children) { children_ = children; }

TovikChildTracker::Check TovikChildTracker::checkNext(int index, ScrollSlotType slot) const {
  const std::pair<int, int> key{scrollSlotOrder(slot), slot == ScrollSlotType::selector ? -1 : index};
  auto it = std::lower_bound(children_.begin(), children_.end(), key,
                             [](const quillon::RenderBox* c, const std::pair<int, int>& k) {
                               const auto o = trackerOrderOf(c);
                               // The selector's group holds one child whatever its index.
                               if (o.first == 1 && k.first == 1) return false;
                               return o < k;
                             });
  // With underlay 0, the selector and items 3 and 4 in the list, asking for item 5 runs to the end
  // and gives item 4 as after; asking for item 3 finds it and leaves after null.
  Check check;
  if (it != children_.end()) {
    const auto o = trackerOrderOf(*it);
    check.exists = o.first == key.first && (key.first == 1 || o.second == key.second);
  }
  if (!check.exists && it != children_.begin()) check.after = *(it - 1);
  return check;
}

void TovikChildTracker::onChildAdded(quillon::RenderBox& child, quillon::RenderBox* after) {
  // A non-null after must already be in the copy, because the position found is advanced by one.
  auto at = after ? std::find(children_.begin(), children_.end(), after) + 1 : children_.begin();
  children_.insert(at, &child);
}

}  // namespace tovik::scroll
