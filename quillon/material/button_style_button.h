#pragma once

#include <functional>
#include <optional>

#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/theme/button_style.h"
#include "quillon/theme/visual_density.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Ink colours and reach that some buttons set outside their style.
struct ButtonInk {
  std::optional<Color> splashColor;
  std::optional<Color> highlightColor;
  std::optional<double> splashRadius;
  bool operator==(const ButtonInk&) const = default;
};

// What a button shows for one set of states, after its style, the theme's style and its
// defaults were consulted in that order.
struct ResolvedButtonStyle {
  Color foregroundColor;
  std::optional<Color> backgroundColor;
  Color iconColor;
  std::optional<Color> hoverColor, pressedColor, focusColor;
  Color shadowColor;
  Color surfaceTintColor;
  double iconSize = 24;
  double elevation = 0;
  TextStyle textStyle;
  EdgeInsets padding;
  ButtonShape shape;
  BoxConstraints constraints;
  bool operator==(const ResolvedButtonStyle&) const = default;
};

// The material-style button that the text, elevated, filled, outlined and icon buttons and the
// floating action button are made of: a sheet of material with ink, sized, padded and coloured
// by a button style for its current states (hovered, focused, pressed, disabled). An enabled
// button takes the keyboard focus, shows its focus overlay while it has it, and is pressed by
// Enter or Space. Without `onPressed` it is disabled: it shows the disabled look, cannot be
// focused and answers no input.
class ButtonStyleButton : public StatefulView {
 public:
  explicit ButtonStyleButton(ViewRef child, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  // May be null: a button without content.
  ViewRef child;
  std::function<void()> onPressed;
  // Called with true when the pointer enters an enabled button and false when it leaves.
  std::function<void(bool hovering)> onHover;
  std::optional<ButtonStyle> style;
  Clip clipBehavior = Clip::none;

  bool enabled() const { return bool(onPressed); }
  // The kind's own style in this place: every property the button reads is set.
  virtual ButtonStyle defaultStyleOf(BuildContext& context) const = 0;
  virtual std::optional<ButtonStyle> themeStyleOf(BuildContext& context) const;
  // The style the button was given (kinds with settings outside the style fold them in here).
  virtual std::optional<ButtonStyle> widgetStyle() const { return style; }
  virtual VisualDensity visualDensityOf(BuildContext& context) const;
  virtual ButtonInk inkOf() const { return {}; }
  // Lets a kind wrap the finished button (a tooltip, a hero).
  virtual ViewRef decorate(BuildContext& context, ViewRef button) const;

  // The look for `states` in this place.
  ResolvedButtonStyle resolve(BuildContext& context, WidgetStates states) const;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
