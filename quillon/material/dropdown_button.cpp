/*
 * Shows the current choice beside an arrow and, when enabled, opens a popup listing the items.
 * Build lays the items and perhaps the hint into an IndexedStack, and a tap leads to `openMenu`,
 * which rebuilds the same items as tappable rows. A choice goes out through `onChanged` and is not
 * stored here, so the button changes only when its owner supplies a new `selectedIndex`.
 */
#include "quillon/material/dropdown_button.h"

#include "quillon/material/menu_glyph.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

ViewRef itemRow(ViewRef child) {
  return makeView<SizedBox>(std::nullopt, DropdownButton::kItemHeight,
                            makeView<Align>(Alignment::centerLeft(), child ? child : SizedBox::shrink()));
}

void openMenu(BuildContext& context, const std::shared_ptr<const DropdownButton>& button,
              const TextStyle& style) {
  // With no navigator above, there is nowhere to push the popup, so the tap does nothing.
  if (!Navigator::maybeOf(context)) return;
  base::detach(showAnchoredPopup(
      context,
      [button, style](BuildContext& menuContext) -> ViewRef {
        ViewList views;
        for (int i = 0; i < int(button->items.size()); ++i) {
          auto ink = std::make_shared<InkWell>(
              makeView<Padding>(EdgeInsets::symmetric(16.0, 0.0), itemRow(button->items[size_t(i)])));
          ink->onTap = [&menuContext, button, i] {
            // The menu is popped before the owner is told, so a route that the callback opens
            // isn't the one that gets popped.
            Navigator::pop(menuContext);
            if (button->onChanged) button->onChanged(i);
          };
          views.push_back(ink);
        }
        auto panel = std::make_shared<PopupMenuPanel>(views);
        panel->elevation = double(button->elevation);
        panel->color = button->dropdownColor;
        panel->borderRadius = button->borderRadius;
        return makeView<DefaultTextStyle>(style, panel);
      },
      PopupPlacement::over));
}

}  // namespace

ViewRef DropdownButton::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const TextStyle textStyle = style.value_or(
      theme.textTheme.titleMedium.merge(TextStyle{.color = theme.colorScheme.color(ColorRole::onSurface)}));
  const bool on = enabled();
  const bool selected = selectedIndex && *selectedIndex >= 0 && *selectedIndex < int(items.size());

  // Every item stays laid out, so the button is as wide as its widest item whatever is chosen.
  ViewList stack;
  for (const ViewRef& item : items) stack.push_back(itemRow(item));
  std::optional<int> shown;
  if (selected)
    shown = *selectedIndex;
  else if (hint) {
    stack.push_back(itemRow(hint));
    // The hint goes in after the items, so their indices stay valid: with 3 items it sits at index
    // 3. With neither a selection nor a hint, `shown` stays empty.
    shown = int(stack.size()) - 1;
  }
  ViewRef current = makeView<IndexedStack>(shown, stack);
  auto arrow = std::make_shared<MenuGlyph>(MenuGlyphKind::arrowDropDown);
  arrow->size = iconSize >= 0 ? iconSize : 24.0;
  arrow->color =
      on ? iconEnabledColor.value_or(Color(0xFF616161)) : iconDisabledColor.value_or(Color(0xFFBDBDBD));
  FlexConfig row;
  row.mainAxisSize = MainAxisSize::min;
  ViewList parts{isExpanded ? makeView<Expanded>(current) : current, arrow};
  // An Expanded child needs a row that fills its width; the shrunken row is kept for the other
  // case.
  if (isExpanded) row.mainAxisSize = MainAxisSize::max;
  ViewRef body = makeView<DefaultTextStyle>(textStyle, makeView<Row>(parts, row));
  // A disabled button returns here, so it has no ink and no tap handler.
  if (!on) return body;
  const auto self = std::static_pointer_cast<const DropdownButton>(this->self());
  // Builder supplies a context from below this view, which `openMenu` uses to find the navigator
  // and place the popup.
  return makeView<Builder>([self, body, textStyle](BuildContext& here) -> ViewRef {
    auto ink = std::make_shared<InkWell>(body);
    ink->onTap = [self, textStyle, &here] { openMenu(here, self, textStyle); };
    return ink;
  });
}

}  // namespace quillon
