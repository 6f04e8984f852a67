#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace quillon {

// A key by its meaning (what it types or does), independent of where it sits on the keyboard.
struct LogicalKeyboardKey {
  uint64_t keyId = 0;
  std::string keyLabel;
  auto operator<=>(const LogicalKeyboardKey& o) const { return keyId <=> o.keyId; }
  bool operator==(const LogicalKeyboardKey& o) const { return keyId == o.keyId; }
};

// A key by its place on the keyboard (the scan code).
struct PhysicalKeyboardKey {
  uint32_t usbHidUsage = 0;
  auto operator<=>(const PhysicalKeyboardKey&) const = default;
};

namespace keys {
LogicalKeyboardKey letter(char lowercase);  // 'a'..'z'
LogicalKeyboardKey function(int number);     // F1..F12
extern const LogicalKeyboardKey backspace, escape, tab, enter, numpadEnter, space, arrowUp, arrowDown, arrowLeft,
    arrowRight, shiftLeft, shiftRight, controlLeft, controlRight, altLeft, altRight, metaLeft, metaRight;
// `delete` is a C++ keyword.
extern const LogicalKeyboardKey deleteKey, home, end, pageUp, pageDown;
}  // namespace keys

enum class KeyEventKind { down, up, repeat };

struct KeyEvent {
  KeyEventKind kind = KeyEventKind::down;
  PhysicalKeyboardKey physicalKey;
  LogicalKeyboardKey logicalKey;
  std::optional<std::string> character;  // what a down or repeat types, if anything
  int64_t timeStampMicros = 0;
  bool synthesized = false;
};

enum class KeyEventResult { handled, ignored, skipRemainingHandlers };

// The keys held down now, kept from the key events; also the handlers that see every key event
// before focus does.
class HardwareKeyboard {
 public:
  using Handler = std::function<bool(const KeyEvent&)>;
  // Updates the state and calls the handlers (newest first) until one returns true; true when handled.
  bool handleKeyEvent(const KeyEvent& event);
  int addHandler(Handler handler);
  void removeHandler(int id);

  bool isPhysicalKeyPressed(PhysicalKeyboardKey key) const { return pressed_.count(key) != 0; }
  bool isLogicalKeyPressed(const LogicalKeyboardKey& key) const;
  const std::map<PhysicalKeyboardKey, LogicalKeyboardKey>& physicalKeysPressed() const { return pressed_; }
  bool isShiftPressed() const;
  bool isControlPressed() const;
  bool isAltPressed() const;
  bool isMetaPressed() const;
  void clearState() { pressed_.clear(); }

 private:
  std::map<PhysicalKeyboardKey, LogicalKeyboardKey> pressed_;
  std::map<int, Handler> handlers_;
  int nextId_ = 1;
};

// A key with exactly these modifiers held (others held spoil the match).
struct SingleActivator {
  LogicalKeyboardKey trigger;
  bool control = false, shift = false, alt = false, meta = false;
  bool includeRepeats = true;
  bool accepts(const KeyEvent& event, const HardwareKeyboard& state) const;
};

}  // namespace quillon
