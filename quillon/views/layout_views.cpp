/*
 * Carries the settings of the layout views over to their render objects. Creation passes them to
 * the constructor; a later update goes through setters on the existing object, so it is kept and
 * not replaced. Each update casts without a check and relies on being given the kind of object
 * that the same view creates.
 */
#include "quillon/views/layout_views.h"

#include "quillon/rendering/render_ratio_box.h"
#include "quillon/rendering/render_constrained_box.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/rendering/render_padding.h"
#include "quillon/rendering/render_positioned_box.h"
#include "quillon/rendering/render_transform.h"

namespace quillon {

std::unique_ptr<RenderObject> Padding::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderPadding>(padding);
}
void Padding::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderPadding&>(r).setPadding(padding); }

std::unique_ptr<RenderObject> Align::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderPositionedBox>(alignment, widthFactor, heightFactor);
}
// Also serves Center, which overrides nothing. Factors are passed on even when empty, so a factor
// dropped from the view is dropped from the box too.
void Align::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderPositionedBox&>(r);
  box.setAlignment(alignment);
  box.setWidthFactor(widthFactor);
  box.setHeightFactor(heightFactor);
}

std::unique_ptr<RenderObject> ConstrainedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderConstrainedBox>(constraints);
}
// Also serves SizedBox, whose width and height were already turned into constraints by its
// constructor.
void ConstrainedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderConstrainedBox&>(r).setAdditionalConstraints(constraints);
}

std::unique_ptr<RenderObject> FractionallySizedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderFractionallySizedBox>(widthFactor, heightFactor, alignment);
}

// Both factors go in one call, so the box never holds a new width factor beside an old height
// factor.
void FractionallySizedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderFractionallySizedBox&>(r);
  box.setFactors(widthFactor, heightFactor);
  box.setAlignment(alignment);
}

std::unique_ptr<RenderObject> AspectRatio::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderRatioBox>(aspectRatio);
}
void AspectRatio::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderRatioBox&>(r).setAspectRatio(aspectRatio);
}

std::unique_ptr<RenderObject> FittedBox::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderFittedBox>(fit, alignment, clip);
}
void FittedBox::updateRenderObject(BuildContext&, RenderObject& r) const {
  auto& box = static_cast<RenderFittedBox&>(r);
  box.setFit(fit);
  box.setAlignment(alignment);
}

std::unique_ptr<RenderObject> Offstage::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderOffstage>(offstage);
}
// The child stays part of the view whichever way the flag is set; only the flag reaches the render
// object.
void Offstage::updateRenderObject(BuildContext&, RenderObject& r) const { static_cast<RenderOffstage&>(r).setOffstage(offstage); }

}  // namespace quillon
