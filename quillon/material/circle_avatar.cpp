/*
 * Draws a circle whose size is held between two radii, with the background image, child and
 * foreground image stacked in that order and clipped to it.
 */
#include "quillon/material/circle_avatar.h"

#include <algorithm>
#include <cmath>

#include "quillon/images/image_view.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// NaN, infinite and negative radii count as unset, while zero is kept.
std::optional<double> usableRadius(std::optional<double> r) {
  if (r && std::isfinite(*r) && *r >= 0) return r;
  return std::nullopt;
}

ViewRef coverImage(const ImageProviderRef& provider) {
  ImageConfig config;
  config.fit = BoxFit::cover;
  return Positioned::fill(makeView<ImageView>(provider, config));
}

}  // namespace

ViewRef CircleAvatar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const auto r = usableRadius(radius);
  // A usable radius fixes both bounds: 30 gives a 60 by 60 box. Otherwise minRadius 10 alone gives
  // diameters from 20 upward without limit, maxRadius 40 alone gives 0 to 80, and neither gives
  // 40.
  const double minR = usableRadius(r ? r : minRadius).value_or(r ? *r : (maxRadius ? 0.0 : kDefaultRadius));
  // The outer max keeps the bounds in order: a minimum of 30 with a maximum of 10 yields 30 for
  // both.
  const double maxR = std::max(
      minR, usableRadius(r ? r : maxRadius).value_or(r ? *r : (minRadius ? kInfinity : kDefaultRadius)));
  const Color fill = backgroundColor.value_or(theme.colorScheme.primaryContainer());
  const Color ink = foregroundColor.value_or(theme.colorScheme.onPrimaryContainer());
  ViewList layers;
  if (backgroundImage) layers.push_back(coverImage(backgroundImage));
  if (child)
    layers.push_back(makeView<Center>(makeView<DefaultTextStyle>(
        theme.textTheme.titleMedium.merge(TextStyle{.color = ink}),
        makeView<IconTheme>(IconThemeData{ink, std::nullopt, std::nullopt}, child))));
  if (foregroundImage) layers.push_back(coverImage(foregroundImage));
  BoxDecoration d;
  d.color = fill;
  d.shape = BoxShape::circle;
  ViewRef circle = makeView<DecoratedBox>(
      d, makeView<ClipOval>(makeView<Stack>(layers, AlignmentDirectional::center(), StackFit::expand)));
  // The aspect ratio keeps the box square where the bounds would let width and height differ.
  return makeView<ConstrainedBox>(BoxConstraints{minR * 2, maxR * 2, minR * 2, maxR * 2},
                                  makeView<AspectRatio>(1.0, circle));
}

}  // namespace quillon
