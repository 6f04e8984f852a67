#pragma once

#include <cstddef>
#include <string>

#include "quillon/foundation/key.h"
#include "scroll/render/scroll_slot_type.h"

namespace tovik::scroll {

// A slot of the scroll element: slot type and item index (-1 for the selector).
struct ScrollSlotId {
  ScrollSlotType slot = ScrollSlotType::item;
  int index = 0;
  bool operator==(const ScrollSlotId&) const = default;
  // The element slot number of the toolkit, and back.
  int toElementSlot() const { return (index + 1) * 4 + int(slot); }
  static ScrollSlotId fromElementSlot(int slot) { return {ScrollSlotType(slot % 4), slot / 4 - 1}; }
};

struct ScrollSlotIdHash {
  std::size_t operator()(const ScrollSlotId& id) const {
    return std::hash<long long>{}((static_cast<long long>(id.index) << 3) | int(id.slot));
  }
};

// The key of a slot's view: equal only to another slot key of the same slot.
class TovikSlotKey : public quillon::Key {
 public:
  explicit TovikSlotKey(ScrollSlotId id) : id_(id) {}
  const ScrollSlotId& id() const { return id_; }
  bool equals(const quillon::Key& other) const override;
  std::size_t hash() const override { return ScrollSlotIdHash{}(id_); }
  std::string toString() const override;

 private:
  ScrollSlotId id_;
};

}  // namespace tovik::scroll
