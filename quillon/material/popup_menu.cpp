/*
 * Shows lists of choices in popups, opened either by a button or at a given point. Both ways build
 * their rows with menuItemView and put them in a PopupMenuPanel, which sizes, scrolls and draws
 * the surface. They differ in how a choice comes back: the button closes the menu and calls
 * onSelected, while showMenu pops the route with the value, which its future delivers.
 */
#include "quillon/material/popup_menu.h"

#include "quillon/layout/intrinsic_box.h"
#include "quillon/material/icon_button.h"
#include "quillon/material/menu_glyph.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/overlay.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/theme/captured_themes.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// A disabled item gets no tap handler, so tapping it neither closes the menu nor reports a value;
// it also takes the fainter text colour.
ViewRef menuItemView(const PopupMenuItem& item, std::function<void()> onTap, const ThemeData& theme) {
  const TextStyle style = theme.textTheme.labelLarge.merge(TextStyle{
      .color = theme.colorScheme.color(item.enabled ? ColorRole::onSurface : ColorRole::onSurfaceVariant)});
  ViewRef body = makeView<SizedBox>(
      std::nullopt, item.height,
      makeView<Align>(Alignment::centerLeft(),
                      makeView<Padding>(
                          EdgeInsets::symmetric(12.0, 0.0),
                          makeView<DefaultTextStyle>(style, item.child ? item.child : SizedBox::shrink()))));
  auto ink = std::make_shared<InkWell>(body);
  if (item.enabled) ink->onTap = std::move(onTap);
  return ink;
}

}  // namespace

ViewRef PopupMenuPanel::build(BuildContext& context) const {
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  BoxConstraints width;
  width.minWidth = minWidth;
  width.maxWidth = maxWidth;
  // A missing, negative or NaN maxHeight leaves the height at the constraint's default.
  if (maxHeight && *maxHeight >= 0) width.maxHeight = *maxHeight;
  // IntrinsicWidth sizes the column to its widest item, and the stretch alignment then gives the
  // other items that same width. The constraints around it still keep the result between minWidth
  // and maxWidth, and the scroll view takes up items that do not fit in the height.
  ViewRef list = makeView<IntrinsicWidth>(
      makeView<Padding>(EdgeInsets::symmetric(0.0, 8.0), makeView<Column>(items, column)));
  auto material =
      std::make_shared<Material>(makeView<ConstrainedBox>(width, makeView<SingleChildScrollView>(list)));
  material->color = color.value_or(scheme.color(ColorRole::surfaceContainer));
  material->elevation = elevation && *elevation >= 0 ? *elevation : 3.0;
  material->borderRadius = borderRadius.value_or(BorderRadius::circular(4.0));
  material->clipBehavior = Clip::antiAlias;
  return material;
}

// Does nothing without a navigator or without items, and the navigator is checked first so that
// itemBuilder is not run for a menu that cannot open. The items are built anew at each opening.
void PopupMenuButton::open(BuildContext& context) const {
  if (!Navigator::maybeOf(context)) return;
  std::vector<PopupMenuItem> items = itemBuilder ? itemBuilder() : std::vector<PopupMenuItem>{};
  if (items.empty()) return;
  // The callback and the look are held by the popup's builder, so the open menu does not depend on
  // this button view staying alive.
  auto onChosen = onSelected;
  auto look = std::make_shared<PopupMenuPanel>(ViewList{});
  look->elevation = elevation;
  look->color = color;
  // Without a shape the radius stays unset and the panel uses its own default of 4.
  if (shape) look->borderRadius = shape->effectiveRadius();
  const PopupPlacement placement = position.value_or(PopupMenuPosition::over) == PopupMenuPosition::under
                                       ? PopupPlacement::below
                                       : PopupPlacement::over;
  // The popup's result is dropped here, because a choice is reported through onChosen instead.
  base::detach(showAnchoredPopup(
      context,
      [items = std::move(items), onChosen, look](BuildContext& menuContext) -> ViewRef {
        const ThemeData& theme = Theme::of(menuContext);
        ViewList views;
        for (const PopupMenuItem& item : items) {
          views.push_back(menuItemView(
              item,
              [&menuContext, onChosen, value = item.value] {
                // The menu is popped before the callback runs. In the other order, a callback that
                // pushes a page would have that page popped in place of the menu.
                Navigator::pop(menuContext);
                if (onChosen) onChosen(value);
              },
              theme));
        }
        // The panel is a copy of look, so a rebuild fills in its own items and leaves the shared
        // template empty.
        auto panel = std::make_shared<PopupMenuPanel>(*look);
        panel->items = std::move(views);
        return panel;
      },
      placement, offset));
}

ViewRef PopupMenuButton::build(BuildContext&) const {
  // Holding self keeps this view alive for as long as the builder or a press handler may use it,
  // and makes the casts below refer to this same button. The Builder supplies the context that
  // open later uses to find the navigator.
  const ViewRef self = this->self();
  return makeView<Builder>([self](BuildContext& context) -> ViewRef {
    const auto& button = static_cast<const PopupMenuButton&>(*self);
    // Stays empty for a disabled button, so the ink well or icon button below receives no action.
    std::function<void()> press;
    if (button.enabled)
      press = [self, &context] { static_cast<const PopupMenuButton&>(*self).open(context); };
    // A custom child replaces the icon button entirely: icon, iconSize, iconColor and padding are
    // then not used, and a tooltip appears only if one was given.
    if (button.child) {
      auto ink = std::make_shared<InkWell>(button.child);
      ink->onTap = press;
      ink->borderRadius = button.borderRadius;
      if (!button.tooltip) return ink;
      return makeView<Tooltip>(*button.tooltip, ink);
    }
    ViewRef glyph = button.icon;
    if (!glyph) {
      auto dots = std::make_shared<MenuGlyph>(MenuGlyphKind::moreVert);
      dots->size = button.iconSize;
      dots->color = button.iconColor;
      glyph = dots;
    }
    auto icon = std::make_shared<IconButton>(glyph);
    icon->onPressed = press;
    icon->iconSize = button.iconSize;
    icon->color = button.iconColor;
    icon->padding = button.padding;
    icon->tooltip = button.tooltip.value_or("Show menu");
    return icon;
  });
}

// With no navigator or no items the future is ready at once with an empty value, so callers should
// test has_value before casting.
base::Future<std::any> showMenu(const Element& context, Offset globalPosition,
                                std::vector<PopupMenuItem> items) {
  NavigatorState* navigator = Navigator::maybeOf(context);
  if (!navigator || items.empty()) return base::makeReadyFuture(std::any());
  Offset at = globalPosition;
  // The popup is placed in the overlay's own coordinates. For an overlay that starts at (100, 0),
  // unscaled, a global point of (150, 40) becomes (50, 40). If no render box is found, the global
  // point is used as it is.
  if (OverlayState* overlay = navigator->overlay())
    if (auto* box = dynamic_cast<RenderBox*>(overlay->context().findRenderObject()))
      at = box->globalToLocal(at);
  // The route is built under the navigator, not under the caller, so themes set between the two
  // would be lost unless captured now and wrapped around the menu.
  CapturedThemes themes = CapturedThemes::capture(context, &navigator->context());
  auto menu = [themes, items = std::move(items)](BuildContext&) {
    // The inner Builder is needed so that Theme::of looks up from below the wrapped themes.
    return themes.wrap(makeView<Builder>([items](BuildContext& menuContext) -> ViewRef {
      const ThemeData& theme = Theme::of(menuContext);
      ViewList views;
      for (const PopupMenuItem& item : items)
        views.push_back(menuItemView(
            item, [&menuContext, value = item.value] { Navigator::pop(menuContext, value); }, theme));
      return makeView<PopupMenuPanel>(std::move(views));
    }));
  };
  // A rectangle of no size stands for the point itself, so placing the menu below it starts the
  // menu at that point.
  return navigator->push(
      std::make_unique<AnchoredPopupRoute>(menu, Rect::fromLTWH(at.dx, at.dy, 0, 0), PopupPlacement::below));
}

}  // namespace quillon
