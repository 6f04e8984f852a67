/*
 * Keeps the chosen index of an outlined field and opens a popup from which it can be changed. The
 * state starts from `initialSelection`, and a pick in the popup updates the field and then reports
 * to the owner. The popup can outlive the state, so its handlers hold the view they were opened
 * with and a lifetime token as well as `this`.
 */
#include "quillon/material/dropdown_menu.h"

#include "base/async/lifetime.h"
#include "quillon/material/menu_glyph.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

class DropdownMenuState : public StateOf<DropdownMenu> {
 public:
  void initState() override { chosen_ = validIndex(view().initialSelection); }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const DropdownMenu&>(oldView);
    // Other changes from the owner leave the user's pick alone. A changed selection or entry list
    // discards it, since an old index could name a different label: with 1 as the initial
    // selection and 2 picked, new entries bring the field back to 1.
    if (old.initialSelection != view().initialSelection || old.entries != view().entries)
      chosen_ = validIndex(view().initialSelection);
  }

  ViewRef build(BuildContext& context) override {
    const ThemeData& theme = Theme::of(context);
    const ColorScheme& scheme = theme.colorScheme;
    const DropdownMenu& menu = view();
    // A colour in the caller's text style wins; a style without one still gets the theme's
    // onSurface.
    const TextStyle text = menu.textStyle.value_or(theme.textTheme.bodyLarge)
                               .merge(TextStyle{.color = menu.textStyle && menu.textStyle->color
                                                             ? menu.textStyle->color
                                                             : scheme.color(ColorRole::onSurface)});

    ViewList column;
    if (menu.label) {
      const TextStyle small =
          theme.textTheme.bodySmall.merge(TextStyle{.color = scheme.color(ColorRole::onSurfaceVariant)});
      column.push_back(makeView<DefaultTextStyle>(small, menu.label));
    }
    if (chosen_) {
      // With neither a choice nor a hint, the field shows just the label, if there is one.
      column.push_back(makeView<Text>(menu.entries[size_t(*chosen_)], text));
    } else if (menu.hintText) {
      column.push_back(makeView<Text>(
          *menu.hintText, text.merge(TextStyle{.color = scheme.color(ColorRole::onSurfaceVariant)})));
    }
    FlexConfig stacked;
    stacked.mainAxisSize = MainAxisSize::min;
    stacked.mainAxisAlignment = MainAxisAlignment::center;
    stacked.crossAxisAlignment = CrossAxisAlignment::start;
    auto arrow = std::make_shared<MenuGlyph>(MenuGlyphKind::arrowDropDown);
    arrow->color = scheme.color(menu.enabled ? ColorRole::onSurfaceVariant : ColorRole::outline);
    ViewList row{makeView<Expanded>(makeView<Column>(column, stacked)), arrow};

    BoxDecoration outline;
    outline.border = Border::all(BorderSide{scheme.color(ColorRole::outline), 1.0});
    outline.borderRadius = BorderRadius::circular(4.0);
    ViewRef field = makeView<DecoratedBox>(
        outline, makeView<SizedBox>(
                     menu.width && *menu.width >= 0 ? menu.width : std::nullopt, DropdownMenu::kHeight,
                     makeView<Padding>(EdgeInsets::fromLTRB(16.0, 4.0, 12.0, 4.0), makeView<Row>(row))));
    // The disabled field is returned before any InkWell is made, so it is faded and can't be
    // tapped.
    if (!menu.enabled) return makeView<Opacity>(0.38, field);
    auto ink = std::make_shared<InkWell>(field);
    ink->borderRadius = BorderRadius::circular(4.0);
    ink->onTap = [this, &context] { open(context); };
    return ink;
  }

 private:
  // Turns an absent, negative or too large index into no selection. With 3 entries, 0 to 2 pass
  // and 3 does not; an empty list accepts nothing.
  std::optional<int> validIndex(std::optional<int> index) const {
    if (!index || *index < 0 || *index >= int(view().entries.size())) return std::nullopt;
    return index;
  }

  void open(BuildContext& context) {
    if (!Navigator::maybeOf(context)) return;
    // Holding the view keeps the labels and callback of the menu as it was opened, so index `i`
    // refers to the same list for the popup's whole life.
    const auto self = std::static_pointer_cast<const DropdownMenu>(view().self());
    const base::LifetimeToken alive = alive_.token();
    base::detach(showAnchoredPopup(
        context,
        [this, self, alive](BuildContext& menuContext) -> ViewRef {
          ViewList items;
          for (int i = 0; i < int(self->entries.size()); ++i) {
            auto ink = std::make_shared<InkWell>(makeView<SizedBox>(
                std::nullopt, 48.0,
                makeView<Align>(Alignment::centerLeft(),
                                makeView<Padding>(EdgeInsets::symmetric(12.0, 0.0),
                                                  makeView<Text>(self->entries[size_t(i)])))));
            ink->onTap = [this, self, alive, i, &menuContext] {
              Navigator::pop(menuContext);
              // The token must be asked before `this` is used: the `mounted()` check in `choose`
              // reads the state itself, so it can't protect against a state that has been
              // destroyed. The owner's callback comes from `self` and runs either way.
              if (alive.alive()) choose(i);
              if (self->onSelected) self->onSelected(i);
            };
            items.push_back(ink);
          }
          auto panel = std::make_shared<PopupMenuPanel>(items);
          panel->maxHeight = self->menuHeight;
          return panel;
        },
        PopupPlacement::below));
  }

  void choose(int index) {
    // A state can still exist after leaving the tree, and setState is only for mounted ones.
    if (!mounted()) return;
    setState([&] { chosen_ = index; });
  }

  std::optional<int> chosen_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<State> DropdownMenu::createState() const { return std::make_unique<DropdownMenuState>(); }

}  // namespace quillon
