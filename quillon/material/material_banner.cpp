/*
 * Lays out a message and its actions in one of two shapes and puts the result on a Material
 * surface. The choice between them is made once, at the top, and then drives the default padding,
 * the size of the action row and where the action bar is inserted. The elevation decides both the
 * shadow and whether a divider closes the column.
 */
#include "quillon/material/material_banner.h"

#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

ViewRef MaterialBanner::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  // Two or more actions, or none, use the separate row, as does a lone action when
  // forceActionsBelow is set.
  const bool singleRow = actions.size() == 1 && !forceActionsBelow;
  const EdgeInsets insets = padding.value_or(singleRow ? EdgeInsets::fromLTRB(16.0, 2.0, 0.0, 0.0)
                                                       : EdgeInsets::fromLTRB(16.0, 24.0, 16.0, 4.0));
  FlexConfig actionRow;
  actionRow.mainAxisAlignment = MainAxisAlignment::end;
  // Beside the message the bar must take only its own width; below it, it fills the row so that
  // the end alignment has room to act.
  actionRow.mainAxisSize = singleRow ? MainAxisSize::min : MainAxisSize::max;
  actionRow.spacing = 8.0;
  const ViewRef actionBar =
      makeView<Padding>(EdgeInsets::symmetric(8.0, 0.0), makeView<Row>(actions, actionRow));

  ViewList line;
  if (leading)
    line.push_back(
        makeView<Padding>(leadingPadding.value_or(EdgeInsets::fromLTRB(0.0, 0.0, 16.0, 0.0)), leading));
  const TextStyle text =
      theme.textTheme.bodyMedium.merge(TextStyle{.color = scheme.color(ColorRole::onSurface)});
  line.push_back(
      makeView<Expanded>(makeView<DefaultTextStyle>(text, content ? content : SizedBox::shrink())));
  if (singleRow) line.push_back(actionBar);

  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  // Stretching gives the divider, which sets a height but no width, the full width of the banner.
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  ViewList rows{makeView<Padding>(insets, makeView<Row>(line))};
  if (!singleRow) rows.push_back(actionBar);
  // A missing, negative or NaN elevation becomes 0, and so also brings the divider.
  const double raised = elevation && *elevation >= 0 ? *elevation : 0.0;
  // A flat banner is set off from what follows by a divider.
  if (raised == 0.0) {
    rows.push_back(makeView<SizedBox>(
        std::nullopt, 1.0,
        makeView<ColoredBox>(dividerColor.value_or(scheme.color(ColorRole::outlineVariant)))));
  }
  auto material = std::make_shared<Material>(makeView<Column>(rows, column));
  material->color = backgroundColor.value_or(scheme.color(ColorRole::surfaceContainerLow));
  material->elevation = raised;
  material->shadowColor = shadowColor;
  material->surfaceTintColor = surfaceTintColor;
  return material;
}

}  // namespace quillon
