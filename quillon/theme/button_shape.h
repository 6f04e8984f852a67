#pragma once

#include "quillon/painting/box_decoration.h"

namespace quillon {

enum class ButtonShapeKind { roundedRectangle, stadium, circle, beveled, continuous };

// The outline of a button: its kind, corner radii and border side.
struct ButtonShape {
  ButtonShapeKind kind = ButtonShapeKind::roundedRectangle;
  BorderRadius borderRadius = BorderRadius::zero();
  BorderSide side = BorderSide::none();

  static ButtonShape stadium() { return {ButtonShapeKind::stadium, BorderRadius::zero(), BorderSide::none()}; }
  static ButtonShape circle() { return {ButtonShapeKind::circle, BorderRadius::zero(), BorderSide::none()}; }
  static ButtonShape rounded(double radius) {
    return {ButtonShapeKind::roundedRectangle, BorderRadius::circular(radius), BorderSide::none()};
  }
  ButtonShape withSide(BorderSide s) const {
    ButtonShape copy = *this;
    copy.side = s;
    return copy;
  }
  // The radii the shape is drawn, clipped and inked with. A stadium's ends are half circles:
  // radii too large for the box shrink to half its shorter side when painted. Beveled and
  // continuous corners are drawn as round ones.
  BorderRadius effectiveRadius() const;
  bool isCircle() const { return kind == ButtonShapeKind::circle; }
  bool operator==(const ButtonShape&) const = default;
};

}  // namespace quillon
