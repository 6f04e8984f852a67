/*
 * Wraps a child in a rounded material surface, optionally in a drag detector, and aligns it to the
 * bottom centre with a limited width.
 */
#include "quillon/material/bottom_sheet.h"

#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace quillon {

ViewRef BottomSheet::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  auto material = std::make_shared<Material>(child ? child : SizedBox::shrink());
  material->color = backgroundColor.value_or(scheme.color(ColorRole::surfaceContainerLow));
  // An elevation of 0 is kept; a negative or absent one becomes the default 1.
  material->elevation = elevation && *elevation >= 0 ? *elevation : kDefaultElevation;
  material->shadowColor = shadowColor;
  material->surfaceTintColor = colors::transparent;
  material->borderRadius = shape ? shape->effectiveRadius()
                                 : BorderRadius{Radius::circular(kDefaultRadius),
                                                Radius::circular(kDefaultRadius), Radius{}, Radius{}};
  material->clipBehavior = clipBehavior.value_or(Clip::none);
  ViewRef sheet = material;
  if (enableDrag) {
    auto drag = std::make_shared<GestureDetector>(sheet);
    drag->onVerticalDragUpdate = [](const DragUpdateDetails&) {};
    sheet = drag;
  }
  BoxConstraints limits;
  // Caller constraints replace these limits as a whole, so the 640 width cap then no longer
  // applies.
  limits.maxWidth = kMaxWidth;
  // The height factor of 1 makes the Align as tall as the sheet rather than filling the height it
  // is offered.
  return makeView<Align>(Alignment::bottomCenter(),
                         makeView<ConstrainedBox>(constraints.value_or(limits), sheet), std::nullopt, 1.0);
}

}  // namespace quillon
