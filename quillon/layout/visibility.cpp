/*
 * Picks the wrapper, or the replacement, that a hidden child gets.
 */
#include "quillon/layout/visibility.h"

#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {

ViewRef Visibility::build(BuildContext&) const {
  if (visible) return child;
  // Tested before maintainState, so maintainSize wins if both are set; interactivity counts only
  // in this branch.
  if (maintainSize) {
    ViewRef hidden = makeView<Opacity>(0.0, child);
    return maintainInteractivity ? hidden : makeView<IgnorePointer>(hidden);
  }
  if (maintainState) return makeView<Offstage>(true, child);
  return replacement ? replacement : SizedBox::shrink();
}

}  // namespace quillon
