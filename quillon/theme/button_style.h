#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/text_style.h"
#include "quillon/theme/button_shape.h"
#include "quillon/theme/widget_state.h"

namespace quillon {

// The look of a material-style button, each property depending on the button's states. An
// unset property (or one that gives no value for the current states) falls through to the
// theme's style and then to the button's own default.
struct ButtonStyle {
  template <class T>
  using Property = std::optional<WidgetStateProperty<T>>;
  Property<Color> foregroundColor;
  Property<Color> backgroundColor;
  Property<Color> iconColor;
  Property<Color> overlayColor;
  Property<Color> shadowColor;
  Property<Color> surfaceTintColor;
  Property<double> iconSize;
  Property<double> elevation;
  Property<TextStyle> textStyle;
  Property<EdgeInsets> padding;
  Property<ButtonShape> shape;
  Property<BorderSide> side;
  Property<Size> minimumSize;
  Property<Size> maximumSize;
  Property<Size> fixedSize;

  // This style with the properties it leaves unset taken from `fallback`.
  ButtonStyle merge(const ButtonStyle& fallback) const;
  bool operator==(const ButtonStyle&) const = default;
};

// The first style in order that gives a value for the states, or none.
template <class T>
std::optional<T> resolveButtonProperty(WidgetStates states, const std::optional<WidgetStateProperty<T>>& first,
                                       const std::optional<WidgetStateProperty<T>>& second,
                                       const std::optional<WidgetStateProperty<T>>& third) {
  for (const auto* property : {&first, &second, &third}) {
    if (!*property) continue;
    if (std::optional<T> value = (*property)->resolve(states)) return value;
  }
  return std::nullopt;
}

}  // namespace quillon
