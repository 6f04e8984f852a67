/*
 * Builds a chip from its kind and flags: lookOf settles the colours, outline, shape and elevation,
 * and ChipState::build wraps the label row in icon theme, ink, outline and surface, from the
 * inside out. The state holds only the highlight flag. Selection belongs to the owner, who
 * receives the proposed value through a callback and has to supply an updated chip to show it.
 * isEnabled steers the drawing, isTappable decides whether there is an ink well, and handleTap
 * picks the callback by kind.
 */
#include "quillon/material/chip.h"

#include "quillon/material/control_glyph.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kChipHeight = 32;
constexpr double kIconSize = 18;

struct ChipLook {
  Color background;
  Color content;
  BorderSide side;
  ButtonShape shape;
  double elevation = 0;
};

bool selectable(ChipKind kind) {
  return kind == ChipKind::input || kind == ChipKind::filter || kind == ChipKind::choice;
}

ChipLook lookOf(const Chip& chip, const ThemeData& theme, bool pressed) {
  const ColorScheme& scheme = theme.colorScheme;
  const bool enabled = chip.isEnabled();
  // Plain and action chips ignore `selected`, so setting it on them changes no colour.
  const bool shownSelected = selectable(chip.kind) && chip.selected;
  ChipLook look;
  // Disabled is tested before selected, so a chip that is both takes disabledColor, or else a 12%
  // onSurface fill.
  if (!enabled) {
    look.background = chip.disabledColor.value_or(shownSelected ? scheme.onSurface().withOpacity(0.12)
                                                                : colors::transparent);
  } else if (shownSelected) {
    look.background = chip.selectedColor.value_or(scheme.secondaryContainer());
  } else {
    look.background = chip.backgroundColor.value_or(colors::transparent);
  }
  look.content = !enabled        ? scheme.onSurface().withOpacity(0.38)
                 : shownSelected ? scheme.onSecondaryContainer()
                                 : scheme.onSurfaceVariant();
  const BorderSide outline{enabled ? scheme.outlineVariant() : scheme.onSurface().withOpacity(0.12), 1};
  look.side = chip.side.value_or(shownSelected ? BorderSide::none() : outline);
  look.shape = chip.shape.value_or(ButtonShape::rounded(8));
  // A visible side carried by the shape replaces the default outline, and also the borderless
  // selected look, but an explicit chip.side wins over it.
  if (chip.shape && chip.shape->side.style != BorderStyle::none && !chip.side) look.side = chip.shape->side;
  // Without a pressElevation a press lifts the chip by 1 over its resting value: an elevation of 2
  // becomes 3, an unset one becomes 1.
  look.elevation =
      pressed ? chip.pressElevation.value_or(chip.elevation.value_or(0) + 1) : chip.elevation.value_or(0);
  return look;
}

class ChipState : public StateOf<Chip> {
 public:
  ViewRef build(BuildContext& context) override {
    const Chip& chip = view();
    const ThemeData& theme = Theme::of(context);
    const ChipLook look = lookOf(chip, theme, pressed_);
    const VisualDensity density = chip.visualDensity.value_or(theme.visualDensity);

    ViewList parts;
    // Input chips are left out here: when selected they change colour but keep their avatar.
    const bool checked = (chip.kind == ChipKind::filter || chip.kind == ChipKind::choice) && chip.selected &&
                         chip.showCheckmark;
    if (checked) {
      parts.push_back(makeView<ControlGlyph>(ControlGlyphKind::check, kIconSize,
                                             chip.checkmarkColor.value_or(look.content)));
    } else if (chip.avatar) {
      parts.push_back(makeView<SizedBox>(kIconSize, kIconSize, chip.avatar));
    }
    TextStyle labelStyle = theme.textTheme.labelLarge.merge(TextStyle{.color = look.content});
    // Merged after the content colour, so that the chip's own style can override it.
    if (chip.labelStyle) labelStyle = labelStyle.merge(*chip.labelStyle);
    parts.push_back(makeView<Padding>(chip.labelPadding.value_or(EdgeInsets::symmetric(8, 0)),
                                      makeView<DefaultTextStyle>(labelStyle, chip.label)));
    if (chip.onDeleted) parts.push_back(deleteButton(chip, look.content));

    FlexConfig row;
    row.mainAxisSize = MainAxisSize::min;
    ViewRef content =
        makeView<Padding>(chip.padding.value_or(EdgeInsets::all(4)), makeView<Row>(std::move(parts), row));
    // Density shifts only the minimum height: a dy of -8 gives 32 - 8 = 24. The infinite maximum
    // lets taller content stretch the chip.
    content = makeView<ConstrainedBox>(
        BoxConstraints{0, kInfinity, kChipHeight + density.baseSizeAdjustment().dy, kInfinity}, content);
    content = makeView<IconTheme>(IconThemeData{look.content, kIconSize, 1.0}, content);
    const BorderRadius radius = look.shape.effectiveRadius();
    if (chip.isTappable()) {
      auto ink = std::make_shared<InkWell>(content);
      ink->onTap = [this] { handleTap(); };
      ink->onHighlightChanged = [this](bool on) {
        // A repeated report of the same state causes no rebuild, and one that arrives after
        // unmounting is dropped.
        if (mounted() && on != pressed_) setState([&] { pressed_ = on; });
      };
      ink->borderRadius = radius;
      content = ink;
    }
    // Painted in the foreground so that the content and ink do not cover the line, and with the
    // surface's radius so that both edges follow the same curve.
    if (look.side.style != BorderStyle::none && look.side.width > 0) {
      BoxDecoration outline;
      outline.border = Border::all(look.side);
      outline.borderRadius = radius;
      content = makeView<DecoratedBox>(outline, content, DecorationPosition::foreground);
    }
    auto surface = std::make_shared<Material>(content, MaterialType::button);
    surface->color = look.background;
    surface->elevation = look.elevation;
    surface->shadowColor = chip.shadowColor;
    surface->surfaceTintColor = chip.surfaceTintColor;
    surface->borderRadius = radius;
    surface->clipBehavior = Clip::antiAlias;
    return surface;
  }

 private:
  ViewRef deleteButton(const Chip& chip, Color color) {
    ViewRef icon = chip.deleteIcon ? makeView<SizedBox>(kIconSize, kIconSize, chip.deleteIcon)
                                   : makeView<ControlGlyph>(ControlGlyphKind::cross, kIconSize, color);
    auto tap = std::make_shared<GestureDetector>(makeView<Padding>(EdgeInsets::fromLTRB(0, 0, 4, 0), icon));
    // Opaque hit testing lets the 4 pixels of padding beside the icon take the tap too.
    tap->behavior = HitTestBehavior::opaque;
    tap->onTap = [this] {
      // The handler is looked up when the tap comes, not captured at build, so the current view's
      // handler runs and one removed in the meantime is skipped.
      if (mounted() && view().onDeleted) view().onDeleted();
    };
    return tap;
  }

  // An input chip with both handlers runs onPressed first, then onSelected. The value passed is
  // the opposite of the current flag, so a selected chip proposes false.
  void handleTap() {
    if (!mounted()) return;
    const Chip& chip = view();
    if (chip.onPressed && (chip.kind == ChipKind::action || chip.kind == ChipKind::input)) chip.onPressed();
    if (chip.onSelected && selectable(chip.kind)) chip.onSelected(!chip.selected);
  }

  bool pressed_ = false;
};

}  // namespace

// Plain and input chips count as enabled even with no handler, so they keep their normal colours
// while isTappable may be false. The other kinds are enabled exactly when the handler that their
// tap would call is set.
bool Chip::isEnabled() const {
  switch (kind) {
    case ChipKind::plain:
    case ChipKind::input:
      return true;
    case ChipKind::action:
      return static_cast<bool>(onPressed);
    case ChipKind::filter:
    case ChipKind::choice:
      return static_cast<bool>(onSelected);
  }
  return true;
}

bool Chip::isTappable() const {
  switch (kind) {
    case ChipKind::plain:
      return false;
    case ChipKind::input:
      return onPressed || onSelected;
    // For action, filter and choice chips, enabled already means that the needed handler exists.
    default:
      return isEnabled();
  }
}

std::unique_ptr<State> Chip::createState() const { return std::make_unique<ChipState>(); }

}  // namespace quillon
