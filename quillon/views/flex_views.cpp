/*
 * Connects flex views to RenderFlex: creation and update both resolve the configuration against
 * the build context before handing it over.
 */
#include "quillon/views/flex_views.h"

#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"

namespace quillon {

FlexConfig Flex::resolved(BuildContext& context) const {
  FlexConfig c = config;
  // A direction set on the view wins; the enclosing Directionality is consulted only without one.
  c.textDirection = textDirection ? *textDirection : Directionality::of(context);
  return c;
}

std::unique_ptr<RenderObject> Flex::createRenderObject(BuildContext& context) const {
  return std::make_unique<RenderFlex>(resolved(context));
}

void Flex::updateRenderObject(BuildContext& context, RenderObject& r) const {
  static_cast<RenderFlex&>(r).setConfig(resolved(context));
}

void Flexible::applyParentData(RenderObject& renderObject) const {
  // A render object that is not a box is passed over silently.
  if (auto* box = dynamic_cast<RenderBox*>(&renderObject)) RenderFlex::setFlex(*box, flex, fit);
}

ViewRef spacer(int flex) { return makeView<Expanded>(SizedBox::shrink(), flex); }

}  // namespace quillon
