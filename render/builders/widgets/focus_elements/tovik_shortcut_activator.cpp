/*
 * Translates a parsed key combination into the toolkit's activator. The key is mapped by enum
 * position for letters and function keys and by a switch for the rest, and the four modifiers are
 * copied as they are.
 */
#include "render/builders/widgets/focus_elements/tovik_shortcut_activator.h"

namespace tovik::render {
namespace {

quillon::LogicalKeyboardKey toolkitKey(TovikLogicalKey key) {
  const int k = static_cast<int>(key);
  // Relies on the enum starting with a to z in order: position 2 gives 'a' + 2, which is 'c'.
  if (k <= static_cast<int>(TovikLogicalKey::z)) return quillon::keys::letter(static_cast<char>('a' + k));
  // Relies on the function keys closing the enum in order: four places after f1 gives function 5.
  // An enumerator added behind them would also be taken for a function key.
  if (k >= static_cast<int>(TovikLogicalKey::f1))
    return quillon::keys::function(1 + k - static_cast<int>(TovikLogicalKey::f1));
  switch (key) {
    case TovikLogicalKey::backspace: return quillon::keys::backspace;
    case TovikLogicalKey::escape: return quillon::keys::escape;
    case TovikLogicalKey::tab: return quillon::keys::tab;
    case TovikLogicalKey::enter: return quillon::keys::enter;
    case TovikLogicalKey::space: return quillon::keys::space;
    case TovikLogicalKey::arrowUp: return quillon::keys::arrowUp;
    case TovikLogicalKey::arrowDown: return quillon::keys::arrowDown;
    case TovikLogicalKey::arrowLeft: return quillon::keys::arrowLeft;
    // Covers arrowRight; a named key added without its own case would land here too.
    default: return quillon::keys::arrowRight;
  }
}

}  // namespace

quillon::SingleActivator tovikShortcutActivator(const TovikShortcut& shortcut) {
  quillon::SingleActivator activator{toolkitKey(shortcut.key)};
  activator.control = shortcut.control;
  activator.shift = shortcut.shift;
  activator.alt = shortcut.alt;
  activator.meta = shortcut.meta;
  return activator;
}

}  // namespace tovik::render
