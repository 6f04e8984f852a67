/*
 * Builds a sheet from the inside out: default text style, ink layer, clip, outline, then the box
 * with fill and shadows. The order matters: ink falls under the clip, the outline is painted over
 * the ink, and the shadows stay outside the clip. The ink layer's render object is created and
 * updated here too.
 */
#include "quillon/theme/material.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "quillon/theme/ink_feature.h"
#include "quillon/theme/theme.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

// Interpolates linearly between neighbouring levels and keeps 0.14 from elevation 12 upwards.
// Elevation 2 lies half-way between 1 and 3, giving 0.065; a tint of alpha 255 is then laid on
// with alpha 17.
Color Material::applySurfaceTint(Color color, Color tint, double elevation) {
  if (tint.isTransparent() || elevation <= 0) return color;
  // Tint opacity by elevation, between the material levels.
  constexpr std::array<std::pair<double, double>, 6> levels = {
      {{0, 0}, {1, 0.05}, {3, 0.08}, {6, 0.11}, {8, 0.12}, {12, 0.14}}};
  double opacity = levels.back().second;
  for (size_t i = 1; i < levels.size(); ++i) {
    if (elevation < levels[i].first) {
      const auto [e0, o0] = levels[i - 1];
      const auto [e1, o1] = levels[i];
      opacity = o0 + (o1 - o0) * (elevation - e0) / (e1 - e0);
      break;
    }
  }
  return tint.withAlpha(int(std::lround(tint.alpha() * opacity))).alphaBlendOver(color);
}

ViewRef Material::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const bool transparent = type == MaterialType::transparency;
  std::optional<Color> fill = color;
  // Transparency gets no default fill, but a colour set by the caller is still painted.
  if (!fill && !transparent) fill = type == MaterialType::card ? theme.cardColor : theme.canvasColor;
  BoxDecoration d;
  if (fill) d.color = applySurfaceTint(*fill, surfaceTintColor.value_or(theme.colorScheme.surfaceTint()), elevation);
  // A circle ignores borderRadius; for other types a given radius wins over the button and card
  // defaults.
  if (type == MaterialType::circle) d.shape = BoxShape::circle;
  else if (borderRadius) d.borderRadius = borderRadius;
  else if (type == MaterialType::button) d.borderRadius = BorderRadius::circular(2.0);
  else if (type == MaterialType::card) d.borderRadius = BorderRadius::circular(12.0);
  const Color shadow = shadowColor.value_or(theme.shadowColor);
  // A transparent shadow is not drawn: its blur would cost the same and show nothing.
  if (elevation > 0 && !transparent && shadow.alpha() > 0) {
    // At elevation 4 with an opaque shadow colour, the first shadow has alpha 51 and drops by 2,
    // the second alpha 35 and drops by 1.
    d.boxShadow.push_back({shadow.withAlpha(std::min(255, int(shadow.alpha() * 0.2))), {0, elevation / 2.0}, elevation * 1.5, 0});
    d.boxShadow.push_back({shadow.withAlpha(std::min(255, int(shadow.alpha() * 0.14))), {0, elevation / 4.0}, elevation / 2.0, 0});
  }
  // Text on a sheet reads as body text unless it says otherwise.
  ViewRef content = child ? makeView<DefaultTextStyle>(theme.textTheme.bodyMedium, child) : child;
  ViewRef current = makeView<InkFeaturesLayer>(content, !transparent);
  // The clip follows the shape chosen above, so it matches the fill and the outline.
  if (clipBehavior != Clip::none) {
    if (d.shape == BoxShape::circle) current = makeView<ClipOval>(current, clipBehavior);
    else if (d.borderRadius) current = makeView<ClipRRect>(*d.borderRadius, current, clipBehavior);
    else current = makeView<ClipRect>(current, clipBehavior);
  }
  if (side.style != BorderStyle::none && side.width > 0) {
    BoxDecoration outline;
    outline.border = Border::all(side);
    outline.shape = d.shape;
    outline.borderRadius = d.borderRadius;
    current = makeView<DecoratedBox>(outline, current, DecorationPosition::foreground);
  }
  if (d.color || !d.boxShadow.empty()) current = makeView<DecoratedBox>(d, current);
  return current;
}

std::unique_ptr<RenderObject> InkFeaturesLayer::createRenderObject(BuildContext&) const {
  auto r = std::make_unique<RenderInkFeatures>();
  r->absorbHitTest = absorbHitTest;
  return r;
}

void InkFeaturesLayer::updateRenderObject(BuildContext&, RenderObject& r) const {
  // Carries a changed flag into the existing render object, which a rebuild keeps.
  static_cast<RenderInkFeatures&>(r).absorbHitTest = absorbHitTest;
}

}  // namespace quillon
