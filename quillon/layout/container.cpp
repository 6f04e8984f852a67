/*
 * Builds a Container as nested views, wrapping `current` from the child outward. The order of the
 * steps decides what covers what: colour or decoration is painted under the padding but not under
 * the margin, and the margin lies outside the constrained size.
 */
#include "quillon/layout/container.h"

#include "quillon/layout/decoration_box.h"
#include "quillon/layout/limited_box.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"

namespace quillon {

std::optional<BoxConstraints> Container::effectiveConstraints() const {
  // May be empty, in which case build adds no ConstrainedBox.
  if (!width && !height) return constraints;
  if (constraints) return constraints->tighten(width, height);
  return BoxConstraints::tightFor(width, height);
}

ViewRef Container::build(BuildContext& context) const {
  const std::optional<BoxConstraints> boxConstraints = effectiveConstraints();
  ViewRef current = child;
  if (!current && (!boxConstraints || !boxConstraints->isTight())) {
    // Tight constraints already fix the size, so this filler is only for the other cases. The zero
    // limits apply where an axis is unbounded and expanding would ask for an infinite size.
    current = makeView<LimitedBox>(makeView<ConstrainedBox>(BoxConstraints::expand()), 0.0, 0.0);
  }
  if (alignment) current = makeView<Align>(*alignment, current);
  EdgeInsets inner = padding.value_or(EdgeInsets::zero());
  if (decoration) {
    // The border's width is added to the padding to keep the child clear of it: padding 8 and a
    // border of 2 inset the child by 10.
    const EdgeInsets border = decoration->padding(Directionality::of(context));
    inner = {inner.left + border.left, inner.top + border.top, inner.right + border.right,
             inner.bottom + border.bottom};
  }
  if (padding || !(inner == EdgeInsets::zero())) current = makeView<Padding>(inner, current);
  if (color && !decoration) current = makeView<ColoredBox>(*color, current);
  if (decoration && clipBehavior != Clip::none) {
    // Captured by value because the callback runs later, once the size is known.
    DecorationRef shape = decoration;
    const TextDirection direction = Directionality::of(context);
    current = makeView<ClipPath>(
        [shape, direction](Size size) {
          return shape->clipPath(Rect::fromLTWH(0, 0, size.width, size.height), direction);
        },
        current, clipBehavior);
  }
  // Wrapped outside the clip, so the decoration's own painting is not cut by it.
  if (decoration) current = makeView<DecorationBox>(decoration, current);
  if (boxConstraints) current = makeView<ConstrainedBox>(*boxConstraints, current);
  if (margin) current = makeView<Padding>(*margin, current);
  return current;
}

}  // namespace quillon
