/*
 * Tracks which keys are held and matches key combinations against that state. handleKeyEvent
 * updates the map before it calls the handlers, so a handler that asks about modifiers sees a
 * state that already includes the event.
 */
#include "quillon/keys/key_event.h"

#include <vector>

namespace quillon {
namespace keys {
namespace {
constexpr uint64_t kPlane = 0x100000000;
}
// The id is the lowercase character's code and the label its capital: 'a' gives 0x61 and "A". The
// arithmetic only works for 'a' to 'z'.
LogicalKeyboardKey letter(char c) { return {uint64_t(c), std::string(1, char(c - 'a' + 'A'))}; }
// function(1) gives the id 0x100000801 and the label "F1".
LogicalKeyboardKey function(int n) { return {kPlane + 0x800 + uint64_t(n), "F" + std::to_string(n)}; }
const LogicalKeyboardKey backspace{kPlane + 0x08, "Backspace"}, escape{kPlane + 0x1b, "Escape"}, tab{kPlane + 0x09, "Tab"},
    enter{kPlane + 0x0d, "Enter"}, numpadEnter{0x200000000 + 0x20d, "Numpad Enter"}, space{0x20, " "},
    arrowUp{kPlane + 0x304, "Arrow Up"}, arrowDown{kPlane + 0x301, "Arrow Down"}, arrowLeft{kPlane + 0x302, "Arrow Left"},
    arrowRight{kPlane + 0x303, "Arrow Right"}, shiftLeft{0x200000102, "Shift Left"}, shiftRight{0x200000103, "Shift Right"},
    controlLeft{0x200000100, "Control Left"}, controlRight{0x200000101, "Control Right"}, altLeft{0x200000104, "Alt Left"},
    altRight{0x200000105, "Alt Right"}, metaLeft{0x200000106, "Meta Left"}, metaRight{0x200000107, "Meta Right"};
const LogicalKeyboardKey deleteKey{kPlane + 0x7f, "Delete"}, home{kPlane + 0x306, "Home"}, end{kPlane + 0x305, "End"},
    pageUp{kPlane + 0x308, "Page Up"}, pageDown{kPlane + 0x307, "Page Down"};
}  // namespace keys

bool HardwareKeyboard::handleKeyEvent(const KeyEvent& event) {
  // Entries go by physical key, so a release clears the key even when its logical key changed
  // while it was held.
  if (event.kind == KeyEventKind::up) pressed_.erase(event.physicalKey);
  else pressed_[event.physicalKey] = event.logicalKey;
  // Handlers may add or remove handlers while they run, so the loop walks a copy of the ids. Ids
  // only grow, which makes the reverse order newest first; a handler added during the pass waits
  // for the next event.
  std::vector<int> ids;
  for (auto& [id, h] : handlers_) ids.push_back(id);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto h = handlers_.find(*it);
    // An earlier handler in this pass removed this one.
    if (h == handlers_.end()) continue;
    // The copy keeps the callable alive if the handler removes itself during the call.
    Handler copy = h->second;
    if (copy(event)) return true;
  }
  return false;
}

int HardwareKeyboard::addHandler(Handler handler) {
  handlers_[nextId_] = std::move(handler);
  return nextId_++;
}

void HardwareKeyboard::removeHandler(int id) { handlers_.erase(id); }

bool HardwareKeyboard::isLogicalKeyPressed(const LogicalKeyboardKey& key) const {
  // The map is keyed by physical key, so finding a logical one takes a scan.
  for (auto& [p, l] : pressed_)
    if (l == key) return true;
  return false;
}

bool HardwareKeyboard::isShiftPressed() const { return isLogicalKeyPressed(keys::shiftLeft) || isLogicalKeyPressed(keys::shiftRight); }
bool HardwareKeyboard::isControlPressed() const { return isLogicalKeyPressed(keys::controlLeft) || isLogicalKeyPressed(keys::controlRight); }
bool HardwareKeyboard::isAltPressed() const { return isLogicalKeyPressed(keys::altLeft) || isLogicalKeyPressed(keys::altRight); }
bool HardwareKeyboard::isMetaPressed() const { return isLogicalKeyPressed(keys::metaLeft) || isLogicalKeyPressed(keys::metaRight); }

bool SingleActivator::accepts(const KeyEvent& event, const HardwareKeyboard& state) const {
  if (event.kind == KeyEventKind::up) return false;
  if (event.kind == KeyEventKind::repeat && !includeRepeats) return false;
  return event.logicalKey == trigger && state.isControlPressed() == control && state.isShiftPressed() == shift &&
         state.isAltPressed() == alt && state.isMetaPressed() == meta;
}

}  // namespace quillon
