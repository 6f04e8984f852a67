/*
 * Positions the popup inside a region that reports taps outside it; a negative left becomes 0, so
 * -14 gives 0, while top is used as given.
 */
#include "editor/widgets/code_editor/affordances/affordance_editor_layer.h"

#include <algorithm>

#include "quillon/interaction/tap_region.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor {

quillon::ViewRef AffordanceEditorLayer::build(quillon::BuildContext&) const {
  quillon::StackParentData place;
  place.left = std::max(0.0, left);
  place.top = top;
  return quillon::makeView<quillon::Positioned>(place,
                                                quillon::makeView<quillon::TapRegion>(popup, nullptr, onTapOutside));
}

}  // namespace tovik::editor
