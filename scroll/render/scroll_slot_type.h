#pragma once

#include <string>

#include "quillon/rendering/render_box.h"

namespace tovik::scroll {

enum class ScrollSlotType { item, separator, selector, underlay };

std::string scrollSlotTypeName(ScrollSlotType slot);  // "ScrollSlotType.item"

// The parent data of every child of the scroll render box.
struct ScrollItemParentData : quillon::BoxParentData {
  int index = -1;  // -1 for the selector
  ScrollSlotType slot = ScrollSlotType::item;
  quillon::Offset paintOffset;
};

}  // namespace tovik::scroll
