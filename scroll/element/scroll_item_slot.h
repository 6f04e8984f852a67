#pragma once

#include "quillon/views/parent_data_view.h"
#include "scroll/element/tovik_slot_key.h"

namespace tovik::scroll {

// Writes the slot's index and type into its child's parent data.
class ScrollItemSlot : public quillon::ParentDataView {
 public:
  ScrollItemSlot(ScrollSlotId id, quillon::ViewRef child);
  ScrollSlotId id;
  void applyParentData(quillon::RenderObject& renderObject) const override;
  std::string typeName() const override { return "ScrollItemSlot"; }
};

}  // namespace tovik::scroll
