/*
 * Draws a thin coloured rule centred in a wider box, either across or down. Both builds resolve
 * their optional fields through `lookOf`, then nest a box of the full space, a Center, the indents
 * and the painted rule.
 */
#include "quillon/material/divider.h"

#include "quillon/material/app_bar.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

struct RuleLook {
  double space;
  double thickness;
  double indent;
  double endIndent;
  Color color;
};

RuleLook lookOf(BuildContext& context, std::optional<double> space, std::optional<double> thickness,
                std::optional<double> indent, std::optional<double> endIndent, std::optional<Color> color) {
  const ThemeData& theme = Theme::of(context);
  // Each size goes through AppBar::usable with the same default that stands in for an absent
  // value; only the colour depends on the theme.
  return {AppBar::usable(space.value_or(Divider::kDefaultSpace), Divider::kDefaultSpace),
          AppBar::usable(thickness.value_or(1.0), 1.0), AppBar::usable(indent.value_or(0.0), 0.0),
          AppBar::usable(endIndent.value_or(0.0), 0.0), color.value_or(theme.colorScheme.outlineVariant())};
}

}  // namespace

ViewRef Divider::build(BuildContext& context) const {
  const RuleLook look = lookOf(context, height, thickness, indent, endIndent, color);
  const bool rtl = Directionality::of(context) == TextDirection::rtl;
  // The indents follow the reading direction: indent 16 and endIndent 8 give left 16, right 8 in
  // left-to-right text, and left 8, right 16 in right-to-left.
  const EdgeInsets inset{rtl ? look.endIndent : look.indent, 0, rtl ? look.indent : look.endIndent, 0};
  return makeView<SizedBox>(
      std::nullopt, look.space,
      makeView<Center>(makeView<Padding>(
          inset, makeView<SizedBox>(kInfinity, look.thickness, makeView<ColoredBox>(look.color)))));
}

ViewRef VerticalDivider::build(BuildContext& context) const {
  const RuleLook look = lookOf(context, width, thickness, indent, endIndent, color);
  return makeView<SizedBox>(
      look.space, std::nullopt,
      makeView<Center>(makeView<Padding>(
          EdgeInsets{0, look.indent, 0, look.endIndent},
          makeView<SizedBox>(look.thickness, kInfinity, makeView<ColoredBox>(look.color)))));
}

}  // namespace quillon
