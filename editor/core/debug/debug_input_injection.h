#pragma once

// Input made up inside the running studio as if it came from the operating system: taps,
// hovers, wheel scrolls, key presses with modifiers, text typed into the focused field and
// that field's submit action. Everything goes through the toolkit's own input entries.

#include <optional>
#include <string>
#include <vector>

#include "quillon/editing/text_input_client.h"
#include "quillon/foundation/geometry.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {

struct DebugKey {
  quillon::PhysicalKeyboardKey physical;
  quillon::LogicalKeyboardKey logical;
};

struct DebugKeyModifiers {
  bool alt = false;
  bool control = false;
  bool meta = false;
  bool shift = false;
};

// The ten named keys, in table order; letters a-z are known besides.
[[nodiscard]] const std::vector<std::string>& debugKeyNames();
// The name as it is (not lower-cased): a table name or one letter a-z.
[[nodiscard]] std::optional<DebugKey> resolveDebugKey(const std::string& name);
// Modifiers go down meta, control, shift, alt and come up in reverse. False for an unknown name.
bool injectKeyPress(const std::string& name, DebugKeyModifiers modifiers = {});
// False while no editable field has the focus.
bool injectText(const std::string& text, bool replace);
bool injectSubmit(quillon::TextInputClientAction action = quillon::TextInputClientAction::done);
// Text whose UTF-8 bytes arrived as Latin-1 characters, decoded again; other text unchanged.
[[nodiscard]] std::string repairMisencodedText(const std::string& text);
// Positions are logical pixels of the studio window.
void injectTap(quillon::Offset position);
void injectHover(quillon::Offset position);
void injectScroll(quillon::Offset position, quillon::Offset delta);

// The pointer of a drag: down, moves with the primary button, up.
void injectDragPointer(quillon::PointerChange change, quillon::Offset position);

// Hover events keep one pointer of their own, off the ids taps take.
inline constexpr int kDebugHoverPointer = 32767;

}  // namespace tovik::editor
