/*
 * Builds a raised, rounded surface and two ready layouts that end up inside it. AlertDialog and
 * SimpleDialog gather whichever parts are set into a column, then hand it to a new Dialog along
 * with their own `style`. Dialog::build turns that style into a Material, filling unset fields
 * from the theme or from its constants.
 */
#include "quillon/material/dialog.h"

#include <algorithm>

#include "quillon/layout/intrinsic_box.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef styled(const TextStyle& style, ViewRef child) {
  return makeView<DefaultTextStyle>(style, std::move(child));
}

ViewRef padded(EdgeInsets padding, ViewRef child) { return makeView<Padding>(padding, std::move(child)); }

// Finite, non-negative elevations only: anything else keeps the default.
double elevationOr(std::optional<double> elevation, double fallback) {
  // An explicit 0 is kept; a negative or NaN value fails the comparison and yields the fallback,
  // as an absent one does.
  return elevation && *elevation >= 0 ? *elevation : fallback;
}

}  // namespace

ViewRef Dialog::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const ButtonShape shape = style.shape.value_or(ButtonShape::rounded(kDefaultRadius));
  auto material = std::make_shared<Material>(child ? child : SizedBox::shrink());
  material->color = style.backgroundColor.value_or(scheme.color(ColorRole::surfaceContainerHigh));
  material->elevation = elevationOr(style.elevation, kDefaultElevation);
  material->shadowColor = style.shadowColor.value_or(colors::transparent);
  material->surfaceTintColor = style.surfaceTintColor.value_or(scheme.color(ColorRole::surfaceTint));
  material->borderRadius = shape.effectiveRadius();
  material->clipBehavior = style.clipBehavior;
  ViewRef surface = material;
  // The outline is painted in the foreground, over the Material, so the surface's fill can't cover
  // it. It uses the Material's radius so that both follow the same corners.
  if (shape.side != BorderSide::none()) {
    BoxDecoration outline;
    outline.border = Border::all(shape.side);
    outline.borderRadius = shape.effectiveRadius();
    surface = makeView<DecoratedBox>(outline, surface, DecorationPosition::foreground);
  }
  BoxConstraints minimum;
  minimum.minWidth = kMinWidth;
  // Center loosens the incoming constraints, so the surface can stay smaller than the page. The
  // minimum bounds the width only and leaves the height to the child.
  return padded(insetPadding, makeView<Center>(makeView<ConstrainedBox>(minimum, surface)));
}

ViewRef AlertDialog::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  ViewList column;
  if (icon) {
    column.push_back(padded(EdgeInsets::fromLTRB(24.0, 24.0, 24.0, 16.0),
                            makeView<Center>(makeView<IconTheme>(
                                IconThemeData{scheme.color(ColorRole::secondary), 24.0, 1.0}, icon))));
  }
  if (title) {
    // The icon's padding already leaves 16 below it, so a title after an icon adds nothing on top;
    // without an icon it starts 24 down. It leaves 16 below itself before content and 20
    // otherwise.
    const EdgeInsets fallback = EdgeInsets::fromLTRB(24.0, icon ? 0.0 : 24.0, 24.0, content ? 16.0 : 20.0);
    column.push_back(padded(
        titlePadding.value_or(fallback),
        styled(theme.textTheme.headlineSmall.merge(TextStyle{.color = scheme.color(ColorRole::onSurface)}),
               title)));
  }
  if (content) {
    const EdgeInsets fallback = EdgeInsets::fromLTRB(24.0, title || icon ? 0.0 : 24.0, 24.0, 24.0);
    // Flexible lets the content give up height when room runs short, while the other parts keep
    // theirs.
    column.push_back(makeView<Flexible>(padded(
        contentPadding.value_or(fallback), styled(theme.textTheme.bodyMedium.merge(TextStyle{
                                                      .color = scheme.color(ColorRole::onSurfaceVariant)}),
                                                  content))));
  }
  if (!actions.empty()) {
    FlexConfig row;
    row.mainAxisAlignment = actionsAlignment.value_or(MainAxisAlignment::end);
    row.spacing = 8.0;
    // By default the title and content bring their own bottom padding, so the row adds none above
    // itself after either. After an icon alone it still gets 24.
    const EdgeInsets fallback = EdgeInsets::fromLTRB(24.0, title || content ? 0.0 : 24.0, 24.0, 24.0);
    column.push_back(padded(actionsPadding.value_or(fallback), makeView<Row>(actions, row)));
  }
  FlexConfig config;
  config.mainAxisSize = MainAxisSize::min;
  config.crossAxisAlignment = CrossAxisAlignment::stretch;
  // The column stretches its children, so the widest part has to set the width: without
  // IntrinsicWidth the dialog would spread over all the width offered.
  auto dialog = std::make_shared<Dialog>(makeView<IntrinsicWidth>(makeView<Column>(column, config)));
  dialog->style = style;
  return dialog;
}

ViewRef SimpleDialog::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  ViewList column;
  if (title) {
    column.push_back(padded(titlePadding, styled(theme.textTheme.headlineSmall.merge(TextStyle{
                                                     .color = theme.colorScheme.color(ColorRole::onSurface)}),
                                                 title)));
  }
  if (!children.empty()) {
    FlexConfig options;
    options.mainAxisSize = MainAxisSize::min;
    options.crossAxisAlignment = CrossAxisAlignment::stretch;
    // The padding surrounds the options as a group, so it is not repeated between them.
    column.push_back(makeView<Flexible>(padded(contentPadding, makeView<Column>(children, options))));
  }
  FlexConfig config;
  config.mainAxisSize = MainAxisSize::min;
  config.crossAxisAlignment = CrossAxisAlignment::stretch;
  auto dialog = std::make_shared<Dialog>(makeView<IntrinsicWidth>(makeView<Column>(column, config)));
  dialog->style = style;
  return dialog;
}

}  // namespace quillon
