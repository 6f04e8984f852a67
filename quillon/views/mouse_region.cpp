/*
 * Copies the view's handlers, cursor and hit-test settings to its RenderMouseRegion; creation goes
 * through updateRenderObject, so both paths set the same fields.
 */
#include "quillon/views/mouse_region.h"

namespace quillon {

std::unique_ptr<RenderObject> MouseRegion::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderMouseRegion>();
  updateRenderObject(context, *r);
  return r;
}

void MouseRegion::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& m = static_cast<RenderMouseRegion&>(r);
  m.onEnter = onEnter;
  m.onHover = onHover;
  m.onExit = onExit;
  m.cursor = cursor;
  m.opaque = opaque;
  m.behavior = behavior;
}

}  // namespace quillon
