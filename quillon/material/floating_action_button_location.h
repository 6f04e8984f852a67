#pragma once

namespace quillon {

// Where a page puts its floating action button: floating above the bottom edge, or docked
// on the bottom bar's top edge; mini places sit closer to the edges, for the small button.
enum class FloatingActionButtonLocation {
  endFloat,
  centerFloat,
  startFloat,
  endDocked,
  centerDocked,
  startDocked,
  miniStartFloat,
  miniEndFloat,
  miniCenterFloat,
};

}  // namespace quillon
