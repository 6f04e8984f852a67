/*
 * Hit-tests the children before adding the region itself, which counts as a hit on its own only
 * when opaque.
 */
#include "quillon/rendering/render_mouse_region.h"

namespace quillon {

bool RenderMouseRegion::hitTest(HitTestResult& result, Offset position) {
  if (!size().contains(position)) return false;
  const bool hitChild = hitTestChildren(result, position);
  const bool self = behavior != HitTestBehavior::deferToChild || hitChild;
  if (self) result.add(this);
  return hitChild || (self && opaque);
}

}  // namespace quillon
