/*
 * Configures one render class, RenderIgnorePointer, for two views that differ only in the blocking
 * mode they set. Creation runs the update on the new object, so both paths set the same fields.
 */
#include "quillon/views/ignore_pointer.h"

namespace quillon {

std::unique_ptr<RenderObject> IgnorePointer::createRenderObject(BuildContext& c) const {
  auto r = std::make_unique<RenderIgnorePointer>();
  updateRenderObject(c, *r);
  return r;
}

void IgnorePointer::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& i = static_cast<RenderIgnorePointer&>(r);
  // Turning the flag off leaves the blocking mode in place.
  i.active = ignoring;
  i.blocking = PointerBlocking::ignore;
}

std::unique_ptr<RenderObject> AbsorbPointer::createRenderObject(BuildContext& c) const {
  auto r = std::make_unique<RenderIgnorePointer>();
  updateRenderObject(c, *r);
  return r;
}

void AbsorbPointer::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& i = static_cast<RenderIgnorePointer&>(r);
  i.active = absorbing;
  i.blocking = PointerBlocking::absorb;
}

}  // namespace quillon
