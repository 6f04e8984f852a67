/*
 * Groups the state-dependent look of a button into one comparable value, leaving the choice for a
 * given interaction state to the wrapped property's resolve.
 */
#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/box_decoration.h"
#include "render/values/borders/tovik_outlined_border.h"
#include "render/values/buttons/tovik_widget_state_property.h"
#include "render/values/text/tovik_text_style.h"

namespace tovik::render {

// The look of a button; an absent property keeps the button's own default.
struct TovikButtonStyle {
  // Absence has two levels: the optional is empty when the property was not given, and resolve can
  // still return nothing when no entry matches the state. Code reading a field has to handle both.
  template <class T>
  using P = std::optional<TovikWidgetStateProperty<T>>;
  P<quillon::Color> foregroundColor;
  P<quillon::Color> backgroundColor;
  P<quillon::Color> iconColor;
  P<quillon::Color> overlayColor;
  P<quillon::Color> shadowColor;
  P<quillon::Color> surfaceTintColor;
  P<double> iconSize;
  P<double> elevation;
  P<TovikTextStyle> textStyle;
  P<quillon::EdgeInsets> padding;
  P<TovikOutlinedBorder> shape;
  P<quillon::BorderSide> side;
  P<quillon::Size> minimumSize;
  P<quillon::Size> maximumSize;
  P<quillon::Size> fixedSize;
  bool operator==(const TovikButtonStyle&) const = default;
};

}  // namespace tovik::render
