#pragma once

// Forces chosen states in a parsed tree: each pinned container keeps only its chosen child.

#include <vector>

#include "editor/edit_canvas/switcher_pin.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::editor {

// Applies the pins in order, in place. A pin whose container is not found or whose index is out of
// range changes nothing.
void applyVariantPins(language::TovikElement& root, const std::vector<SwitcherPin>& pins);

}  // namespace tovik::editor
