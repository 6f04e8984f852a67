#include "scroll/element/scroll_item_slot.h"

#include "quillon/rendering/render_object.h"

namespace tovik::scroll {

ScrollItemSlot::ScrollItemSlot(ScrollSlotId id, quillon::ViewRef child)
    : ParentDataView(std::move(child), std::make_shared<TovikSlotKey>(id)), id(id) {}

void ScrollItemSlot::applyParentData(quillon::RenderObject& renderObject) const {
  auto* data = dynamic_cast<ScrollItemParentData*>(renderObject.parentData());
  if (!data) return;
  const bool fresh = data->index == -1 && data->slot == ScrollSlotType::item;
  const bool changed = data->index != id.index || data->slot != id.slot;
  data->index = id.index;
  data->slot = id.slot;
  // A child just created is laid out in the pass that created it.
  if (changed && !fresh && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

}  // namespace tovik::scroll
