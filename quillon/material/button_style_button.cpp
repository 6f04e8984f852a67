/*
 * Turns a button's style layers and its current interaction states into a tree of views. Ink and
 * focus callbacks change flags in the state object, a changed flag triggers a rebuild, and the
 * rebuild asks resolve for a complete look for those flags. From the inside out the tree is
 * content, ink, focus overlay, clipped material, outline, size constraints and focus handling, and
 * decorate may wrap the result. Subclasses supply the default style and can add a theme style,
 * density and ink.
 */
#include "quillon/material/button_style_button.h"

#include <algorithm>

#include "quillon/focus/control_keys.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

// Density shifts only the minimum size, which stops at zero: a minimum of 64 by 40 with an
// adjustment of -8 each way becomes 56 by 32.
BoxConstraints buttonConstraints(Size minimum, Size maximum, std::optional<Size> fixed, VisualDensity density) {
  const Offset adjustment = density.baseSizeAdjustment();
  BoxConstraints c{std::max(0.0, minimum.width + adjustment.dx), maximum.width,
                   std::max(0.0, minimum.height + adjustment.dy), maximum.height};
  // A maximum below the minimum is raised to it, so the minimum wins and the clamps below get a
  // valid range.
  c.maxWidth = std::max(c.maxWidth, c.minWidth);
  c.maxHeight = std::max(c.maxHeight, c.minHeight);
  if (fixed) {
    // A fixed size is held within the range, so a width of 40 against a minimum of 56 gives 56. An
    // infinite dimension leaves that axis free.
    if (fixed->width < kInfinity) c.minWidth = c.maxWidth = std::clamp(fixed->width, c.minWidth, c.maxWidth);
    if (fixed->height < kInfinity) c.minHeight = c.maxHeight = std::clamp(fixed->height, c.minHeight, c.maxHeight);
  }
  return c;
}

// Denser buttons give up some of their padding as well as their minimum size.
EdgeInsets densityPadding(EdgeInsets padding, VisualDensity density) {
  // Half goes to each side, so -8 takes 4 from the left and 4 from the right; a padding of 2 would
  // stop at 0.
  const Offset adjustment = density.baseSizeAdjustment();
  const double dx = adjustment.dx / 2;
  const double dy = adjustment.dy / 2;
  return {std::max(0.0, padding.left + dx), std::max(0.0, padding.top + dy), std::max(0.0, padding.right + dx),
          std::max(0.0, padding.bottom + dy)};
}

class ButtonStyleButtonState : public StateOf<ButtonStyleButton> {
 public:
  void didUpdateView(const View&) override {
    // A button that became disabled is no longer hovered or pressed in any way that matters.
    if (!view().enabled()) {
      states_.remove(WidgetState::pressed);
      states_.remove(WidgetState::hovered);
      states_.remove(WidgetState::focused);
    }
  }

  ViewRef build(BuildContext& context) override {
    const ButtonStyleButton& v = view();
    const bool enabled = v.enabled();
    WidgetStates states = states_;
    // Disabled is added to the local copy only. In states_ it would stay after the button is
    // enabled again, since nothing there removes it.
    if (!enabled) states.add(WidgetState::disabled);
    const ResolvedButtonStyle look = v.resolve(context, states);
    const ButtonInk ink = v.inkOf();

    // The factors of 1 let the button shrink to its child, and the child is centred when the
    // constraints make the button larger.
    ViewRef content = v.child ? makeView<Align>(Alignment::center(), v.child, 1.0, 1.0) : nullptr;
    content = makeView<Padding>(look.padding, content);
    content = makeView<IconTheme>(IconThemeData{look.iconColor, look.iconSize, 1.0}, content);
    TextStyle text = look.textStyle;
    text.color = look.foregroundColor;
    content = makeView<DefaultTextStyle>(text, content);

    const BorderRadius radius = look.shape.effectiveRadius();
    auto well = std::make_shared<InkWell>(content);
    if (enabled) well->onTap = v.onPressed;
    well->onHighlightChanged = [this](bool on) { setFlag(WidgetState::pressed, on); };
    // The callbacks read view() when they run instead of capturing v, so they act on the current
    // view's settings.
    well->onHover = [this](bool hovering) {
      if (!view().enabled()) return;
      setFlag(WidgetState::hovered, hovering);
      if (view().onHover) view().onHover(hovering);
    };
    well->hoverColor = look.hoverColor.value_or(colors::transparent);
    well->highlightColor = ink.highlightColor.value_or(look.pressedColor.value_or(colors::transparent));
    well->splashColor = ink.splashColor.value_or(look.pressedColor.value_or(colors::transparent));
    well->radius = ink.splashRadius;
    if (look.shape.isCircle()) well->highlightShape = BoxShape::circle;
    else well->borderRadius = radius;
    ViewRef surface = well;
    if (look.focusColor && states.contains(WidgetState::focused)) {
      // Over the fill and under the content, inside the material's clip.
      BoxDecoration overlay;
      overlay.color = *look.focusColor;
      if (look.shape.isCircle()) overlay.shape = BoxShape::circle;
      else overlay.borderRadius = radius;
      surface = makeView<DecoratedBox>(overlay, surface);
    }

    const bool filled = look.backgroundColor && !look.backgroundColor->isTransparent();
    auto material = std::make_shared<Material>(surface, filled || look.elevation > 0 ? MaterialType::button
                                                                                    : MaterialType::transparency);
    material->color = look.backgroundColor.value_or(colors::transparent);
    material->elevation = look.elevation;
    material->shadowColor = look.shadowColor;
    material->surfaceTintColor = look.surfaceTintColor;
    // This replaces the type chosen above, so a circular button is a circle even when flat and
    // unfilled.
    if (look.shape.isCircle()) material->type = MaterialType::circle;
    else material->borderRadius = radius;
    // Ink stays inside the shape.
    material->clipBehavior = v.clipBehavior == Clip::none ? Clip::antiAlias : v.clipBehavior;
    ViewRef result = material;

    if (look.shape.side.style != BorderStyle::none && look.shape.side.width > 0) {
      BoxDecoration outline;
      outline.border = Border::all(look.shape.side);
      if (look.shape.isCircle()) outline.shape = BoxShape::circle;
      else outline.borderRadius = radius;
      // The outline lies outside the clipped material and is painted in front, so the clip does
      // not cut it and the fill does not cover it.
      result = makeView<DecoratedBox>(outline, result, DecorationPosition::foreground);
    }
    result = makeView<ConstrainedBox>(look.constraints, result);

    auto focus = std::make_shared<Focus>(result);
    focus->canRequestFocus = enabled;
    focus->debugLabel = "button";
    focus->onFocusChange = [this](bool focused) { setFlag(WidgetState::focused, focused && view().enabled()); };
    focus->onKeyEvent = [this](FocusNode&, const KeyEvent& event) {
      if (!view().enabled() || controlKeyOf(event) != ControlKey::activate) return KeyEventResult::ignored;
      // enabled() has just shown that onPressed is set; calling an empty std::function would
      // throw.
      view().onPressed();
      return KeyEventResult::handled;
    };
    return v.decorate(context, focus);
  }

 private:
  void setFlag(WidgetState state, bool on) {
    if (states_.contains(state) == on) return;
    setState([&] {
      if (on) states_.add(state);
      else states_.remove(state);
    });
  }

  WidgetStates states_;
};

}  // namespace

std::optional<ButtonStyle> ButtonStyleButton::themeStyleOf(BuildContext&) const { return std::nullopt; }

VisualDensity ButtonStyleButton::visualDensityOf(BuildContext& context) const {
  return Theme::of(context).visualDensity;
}

ViewRef ButtonStyleButton::decorate(BuildContext&, ViewRef button) const { return button; }

ResolvedButtonStyle ButtonStyleButton::resolve(BuildContext& context, WidgetStates states) const {
  const std::optional<ButtonStyle> mine = widgetStyle();
  const std::optional<ButtonStyle> themed = themeStyleOf(context);
  const ButtonStyle defaults = defaultStyleOf(context);
  // Reads one property from all three layers through a member pointer and lets
  // resolveButtonProperty choose. An absent layer counts as an unset property.
  auto pick = [&]<class T>(std::optional<WidgetStateProperty<T>> ButtonStyle::*member, WidgetStates at) {
    return resolveButtonProperty<T>(at, mine ? (*mine).*member : std::nullopt,
                                    themed ? (*themed).*member : std::nullopt, defaults.*member);
  };
  // Gives the overlay colour as it would be with one more state, because the ink is handed its
  // hover and pressed colours before those states begin. With only focused set, the hover colour
  // is resolved for focused and hovered together.
  auto overlayFor = [&](WidgetState state) {
    WidgetStates at = states;
    at.add(state);
    return pick(&ButtonStyle::overlayColor, at);
  };

  ResolvedButtonStyle r;
  r.foregroundColor = pick(&ButtonStyle::foregroundColor, states).value_or(colors::black);
  r.backgroundColor = pick(&ButtonStyle::backgroundColor, states);
  r.iconColor = pick(&ButtonStyle::iconColor, states).value_or(r.foregroundColor);
  // A disabled button keeps these three empty, which leaves build with transparent hover ink and
  // no focus overlay.
  if (!states.contains(WidgetState::disabled)) {
    r.hoverColor = overlayFor(WidgetState::hovered);
    r.pressedColor = overlayFor(WidgetState::pressed);
    r.focusColor = overlayFor(WidgetState::focused);
  }
  const ThemeData& theme = Theme::of(context);
  r.shadowColor = pick(&ButtonStyle::shadowColor, states).value_or(theme.colorScheme.shadow());
  r.surfaceTintColor = pick(&ButtonStyle::surfaceTintColor, states).value_or(colors::transparent);
  r.iconSize = pick(&ButtonStyle::iconSize, states).value_or(24.0);
  r.elevation = std::max(0.0, pick(&ButtonStyle::elevation, states).value_or(0.0));
  r.textStyle = pick(&ButtonStyle::textStyle, states).value_or(theme.textTheme.labelLarge);
  r.shape = pick(&ButtonStyle::shape, states).value_or(ButtonShape{});
  // Assigning the shape replaces its side too, so the separate side has to be applied afterwards;
  // when it is unset, the shape's own side stays.
  if (std::optional<BorderSide> side = pick(&ButtonStyle::side, states)) r.shape.side = *side;
  const VisualDensity density = visualDensityOf(context);
  r.padding = densityPadding(pick(&ButtonStyle::padding, states).value_or(EdgeInsets::zero()), density);
  r.constraints = buttonConstraints(pick(&ButtonStyle::minimumSize, states).value_or(Size{0, 0}),
                                    pick(&ButtonStyle::maximumSize, states).value_or(Size{kInfinity, kInfinity}),
                                    pick(&ButtonStyle::fixedSize, states), density);
  return r;
}

std::unique_ptr<State> ButtonStyleButton::createState() const { return std::make_unique<ButtonStyleButtonState>(); }

}  // namespace quillon
