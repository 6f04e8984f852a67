/*
 * Builds a list row from the inside out: the title and subtitle form a column, the leading and
 * trailing views join it in a row, and padding, an ink well and a decorated box are then wrapped
 * around that row as needed. minimumHeight gives the outer height, which both decides the vertical
 * placement and, less the vertical padding, becomes the row's least height. Colours are settled
 * first because the text and icon wrappers share them.
 */
#include "quillon/material/list_tile.h"

#include <algorithm>

#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// Only the vertical part of the result matters, because build turns its y into the row's
// cross-axis alignment. The comparison with 72 is strict: at standard density a two-line tile of
// 72 stays centred, while a three-line one of 88 goes to the top.
Alignment placementOf(ListTileTitleAlignment alignment, bool threeLine, double height) {
  switch (alignment) {
    case ListTileTitleAlignment::threeLine:
      return threeLine ? Alignment::topCenter() : Alignment::center();
    case ListTileTitleAlignment::titleHeight:
      return height > 72 ? Alignment::topCenter() : Alignment::center();
    case ListTileTitleAlignment::top:
      return Alignment::topCenter();
    case ListTileTitleAlignment::center:
      return Alignment::center();
    case ListTileTitleAlignment::bottom:
      return Alignment::bottomCenter();
  }
  return Alignment::center();
}

}  // namespace

// The isThreeLine flag wins over subtitle, so it sets the height whether or not a subtitle is
// given. A dense tile with a subtitle starts at 64, and a density adjustment of -8 brings it to
// 56.
double ListTile::minimumHeight(const VisualDensity& themeDensity) const {
  const bool compact = dense.value_or(false);
  double height = 56;
  if (isThreeLine)
    height = compact ? 76 : 88;
  else if (subtitle)
    height = compact ? 64 : 72;
  else if (compact)
    height = 48;
  return std::max(0.0, height + visualDensity.value_or(themeDensity).baseSizeAdjustment().dy);
}

ViewRef ListTile::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const Color disabled = scheme.onSurface().withOpacity(0.38);
  // Disabled is tested before selected, so a tile that is both looks disabled.
  const Color text = !enabled   ? disabled
                     : selected ? selectedColor.value_or(scheme.primary())
                                : textColor.value_or(scheme.onSurface());
  const Color icon = !enabled   ? disabled
                     : selected ? selectedColor.value_or(scheme.primary())
                                : iconColor.value_or(scheme.onSurfaceVariant());
  // In an enabled tile a selected subtitle takes the title's colour; unselected, textColor covers
  // both lines and only the fallbacks differ.
  const Color subtitleColor = !enabled   ? disabled
                              : selected ? text
                                         : textColor.value_or(scheme.onSurfaceVariant());
  const double height = minimumHeight(theme.visualDensity);
  const double verticalPadding = minVerticalPadding.value_or(8);
  const Alignment placement =
      placementOf(titleAlignment.value_or(ListTileTitleAlignment::threeLine), isThreeLine, height);
  const bool compact = dense.value_or(false);

  // Text inside a leading or trailing view gets the icon colour too, so that it matches an icon in
  // the same place.
  const auto styled = [&](const ViewRef& view) {
    return makeView<IconTheme>(
        IconThemeData{icon, 24.0, 1.0},
        makeView<DefaultTextStyle>(theme.textTheme.labelSmall.merge(TextStyle{.color = icon}), view));
  };
  ViewList row;
  if (leading) {
    // The width is a lower bound: narrow leading views still leave the titles of neighbouring
    // tiles lined up, while a wider one pushes its own title along.
    row.push_back(
        makeView<ConstrainedBox>(BoxConstraints{minLeadingWidth.value_or(24), kInfinity, 0, kInfinity},
                                 makeView<Align>(Alignment::centerLeft(), styled(leading), 1.0, 1.0)));
    row.push_back(makeView<SizedBox>(horizontalTitleGap.value_or(16), std::nullopt));
  }
  ViewList lines;
  if (title) {
    TextStyle style =
        (compact ? theme.textTheme.bodyMedium : theme.textTheme.bodyLarge).merge(TextStyle{.color = text});
    lines.push_back(makeView<DefaultTextStyle>(style, title));
  }
  if (subtitle) {
    TextStyle style = (compact ? theme.textTheme.bodySmall : theme.textTheme.bodyMedium)
                          .merge(TextStyle{.color = subtitleColor});
    lines.push_back(makeView<DefaultTextStyle>(style, subtitle));
  }
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::start;
  // Expanded takes the width left over, which keeps the trailing view at the far end. It is added
  // even when there are no lines.
  row.push_back(makeView<Expanded>(makeView<Column>(std::move(lines), column)));
  if (trailing) {
    row.push_back(makeView<SizedBox>(horizontalTitleGap.value_or(16), std::nullopt));
    row.push_back(styled(trailing));
  }
  // The row is at least as tall as the tile's inner height, so that leading, title and trailing
  // are placed within it.
  FlexConfig config;
  config.crossAxisAlignment = placement.y < 0   ? CrossAxisAlignment::start
                              : placement.y > 0 ? CrossAxisAlignment::end
                                                : CrossAxisAlignment::center;
  // The padding is added back outside this box, so it is taken off here: a one-line tile of 56
  // with padding 8 gives 40. Padding larger than the height gives 0, not a negative constraint.
  const double inner = std::max(0.0, height - 2 * verticalPadding);
  ViewRef content = makeView<ConstrainedBox>(BoxConstraints{0, kInfinity, inner, kInfinity},
                                             makeView<Row>(std::move(row), config));
  content = makeView<Padding>(EdgeInsets::fromLTRB(0, verticalPadding, 0, verticalPadding), content);
  content = makeView<Padding>(contentPadding.value_or(EdgeInsets::fromLTRB(16, 0, 24, 0)), content);

  // A selected tile without a selectedTileColor keeps the ordinary tileColor.
  const std::optional<Color> fill = selected && selectedTileColor ? selectedTileColor : tileColor;
  const BorderRadius radius = shape ? shape->effectiveRadius() : BorderRadius::zero();
  // A disabled tile gets no ink well at all, even when callbacks are set.
  if (enabled && (onTap || onLongPress)) {
    auto ink = std::make_shared<InkWell>(content);
    ink->onTap = onTap;
    ink->onLongPress = onLongPress;
    ink->borderRadius = radius;
    content = ink;
  }
  // The decoration goes outside the padding and the ink well, so the fill and border cover the
  // whole tile, with the same corner radius as the ink.
  if (fill || (shape && shape->side.style != BorderStyle::none)) {
    BoxDecoration decoration;
    decoration.color = fill;
    decoration.borderRadius = radius;
    if (shape && shape->side.style != BorderStyle::none) decoration.border = Border::all(shape->side);
    content = makeView<DecoratedBox>(decoration, content);
  }
  return content;
}

}  // namespace quillon
