/*
 * Stacks an optional header, a decorated block of rows and an optional footer in one column, and
 * paints the section background behind them. Colours not set on the view are resolved against the
 * build context, so they follow the theme in effect there. Parts that are absent add nothing to
 * the column.
 */
#include "quillon/cupertino/cupertino_list_section.h"

#include "quillon/cupertino/cupertino_system_colors.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kHairline = 0.5;
// Separators start where the rows' titles start.
constexpr double kSeparatorInset = 20;

}  // namespace

ViewRef CupertinoListSection::build(BuildContext& context) const {
  const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
  const Color separator =
      separatorColor.value_or(resolveCupertinoColor(cupertino_colors::separator, context));
  const Color secondary = resolveCupertinoColor(cupertino_colors::secondaryLabel, context);
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  ViewList parts;
  if (header) {
    TextStyle style = theme.textStyle.merge(TextStyle{.color = secondary, .fontSize = 13});
    parts.push_back(
        makeView<Padding>(EdgeInsets::fromLTRB(20, 16, 20, 6), makeView<DefaultTextStyle>(style, header)));
  }
  // An empty list counts as no rows, so no bordered block of zero height is drawn.
  if (children && !children->empty()) {
    ViewList rows;
    for (std::size_t i = 0; i < children->size(); ++i) {
      // Separators go between rows only: three rows get two. The outer lines come from the border
      // below.
      if (i > 0) {
        rows.push_back(
            makeView<Padding>(EdgeInsets::fromLTRB(kSeparatorInset, 0, 0, 0),
                              makeView<SizedBox>(std::nullopt, kHairline, makeView<ColoredBox>(separator))));
      }
      rows.push_back((*children)[i]);
    }
    BoxDecoration decoration;
    decoration.color = resolveCupertinoColor(cupertino_colors::secondarySystemGroupedBackground, context);
    const BorderSide line{separator, kHairline};
    // Only two of the four sides carry a line, of the same colour and thickness as the separators.
    decoration.border = Border{line, BorderSide::none(), line, BorderSide::none()};
    parts.push_back(makeView<DecoratedBox>(decoration, makeView<Column>(std::move(rows), column)));
  }
  if (footer) {
    TextStyle style = theme.textStyle.merge(TextStyle{.color = secondary, .fontSize = 13});
    parts.push_back(
        makeView<Padding>(EdgeInsets::fromLTRB(20, 6, 20, 8), makeView<DefaultTextStyle>(style, footer)));
  }
  const Color background =
      backgroundColor.value_or(resolveCupertinoColor(cupertino_colors::systemGroupedBackground, context));
  // The margin lies outside the coloured box, so whatever is behind the section shows through it.
  return makeView<Padding>(margin,
                           makeView<ColoredBox>(background, makeView<Column>(std::move(parts), column)));
}

}  // namespace quillon
