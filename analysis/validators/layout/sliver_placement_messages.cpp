/*
 * Builds the English and Russian error for a misplaced sliver, naming it and its parent.
 */
#include "analysis/validators/layout/sliver_placement_messages.h"

namespace tovik::analysis {

// Both texts offer the same two remedies, moving the sliver into a `CustomScrollView` or replacing
// the wrapper with a sliver counterpart, and list the same three counterparts, so a change to one
// list belongs in the other too.
FindingMessages sliverOutsideScrollViewMessages(const std::string& sliver, const std::string& parent) {
  return {
      "'" + sliver + "' is a sliver, and '" + parent +
          "' is not a scroll view — the render protocols do not meet, so this throws at layout and the "
          "screen "
          "does not open at all. Put it inside a `CustomScrollView`, or use the sliver counterpart of the "
          "wrapper "
          "(`SliverPadding`, `SliverVisibility`, `SliverMainAxisGroup`).",
      "«" + sliver + "» — слайвер, а «" + parent +
          "» не скролл-вью: протоколы рендера не сходятся, раскладка падает и экран не открывается вовсе. "
          "Положите "
          "его внутрь `CustomScrollView` или возьмите слайверный аналог обёртки (`SliverPadding`, "
          "`SliverVisibility`, `SliverMainAxisGroup`)."};
}

}  // namespace tovik::analysis
