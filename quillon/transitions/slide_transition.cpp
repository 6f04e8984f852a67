/*
 * Each build of the transition passes the current position to a FractionalTranslation, whose
 * existing render object takes the new value through an update.
 */
#include "quillon/transitions/slide_transition.h"

#include "quillon/transitions/render_fractional_translation.h"

namespace quillon {

std::unique_ptr<RenderObject> FractionalTranslation::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderFractionalTranslation>(translation);
}

void FractionalTranslation::updateRenderObject(BuildContext&, RenderObject& r) const {
  // The cast relies on createRenderObject making this type.
  static_cast<RenderFractionalTranslation&>(r).setTranslation(translation);
}

ViewRef SlideTransition::build(BuildContext&) const { return makeView<FractionalTranslation>(position->value(), child); }

}  // namespace quillon
