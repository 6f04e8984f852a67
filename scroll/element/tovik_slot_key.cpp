/*
 * Compares slot keys by exact dynamic type before the downcast, so a subclass never matches, and
 * gives them a text form.
 */
#include "scroll/element/tovik_slot_key.h"

#include <typeinfo>

namespace tovik::scroll {

bool TovikSlotKey::equals(const quillon::Key& other) const {
  return typeid(other) == typeid(TovikSlotKey) && static_cast<const TovikSlotKey&>(other).id_ == id_;
}

std::string TovikSlotKey::toString() const {
  return "TovikSlotKey(" + scrollSlotTypeName(id_.slot) + ", " + std::to_string(id_.index) + ")";
}

}  // namespace tovik::scroll
