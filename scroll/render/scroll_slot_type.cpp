/*
 * Turns a slot into its qualified enumerator text; the return after the switch gives a value
 * outside the enumerators the item's text.
 */
#include "scroll/render/scroll_slot_type.h"

namespace tovik::scroll {

std::string scrollSlotTypeName(ScrollSlotType slot) {
  switch (slot) {
    case ScrollSlotType::item: return "ScrollSlotType.item";
    case ScrollSlotType::separator: return "ScrollSlotType.separator";
    case ScrollSlotType::selector: return "ScrollSlotType.selector";
    case ScrollSlotType::underlay: return "ScrollSlotType.underlay";
  }
  return "ScrollSlotType.item";
}

}  // namespace tovik::scroll
