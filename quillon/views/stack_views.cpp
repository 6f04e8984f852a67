#include "quillon/views/stack_views.h"

#include "quillon/views/media_query.h"

namespace quillon {

std::unique_ptr<RenderObject> Stack::createRenderObject(BuildContext& context) const {
  return std::make_unique<RenderStack>(alignment, Directionality::of(context), fit, clip);
}

void Stack::updateRenderObject(BuildContext& context, RenderObject& r) const {
  auto& s = static_cast<RenderStack&>(r);
  s.setAlignment(alignment);
  s.setTextDirection(Directionality::of(context));
  s.setFit(fit);
  s.setClip(clip);
}

std::unique_ptr<RenderObject> IndexedStack::createRenderObject(BuildContext& context) const {
  auto stack = std::make_unique<RenderIndexedStack>(index, alignment, Directionality::of(context), fit);
  stack->setClip(clip);
  return stack;
}

void IndexedStack::updateRenderObject(BuildContext& context, RenderObject& r) const {
  auto& s = static_cast<RenderIndexedStack&>(r);
  s.setIndex(index);
  s.setAlignment(alignment);
  s.setTextDirection(Directionality::of(context));
  s.setFit(fit);
  s.setClip(clip);
}

void Positioned::applyParentData(RenderObject& renderObject) const {
  if (auto* box = dynamic_cast<RenderBox*>(&renderObject)) RenderStack::setPosition(*box, position);
}

}  // namespace quillon
