#pragma once

#include "quillon/painting/box_decoration.h"

namespace tovik::render {

enum class TovikOutlinedShape {
  rounded,
  beveled,
  circle,
  continuous,
  linear,
  stadium,
  star,
  roundedSuperellipse,
};

// The outline of a card, dialog or button: a shape, its side and the numbers of that shape.
struct TovikOutlinedBorder {
  TovikOutlinedShape shape = TovikOutlinedShape::circle;
  quillon::BorderSide side = quillon::BorderSide::none();
  quillon::BorderRadius borderRadius = quillon::BorderRadius::zero();
  double eccentricity = 0;
  // Star numbers; rotation is in radians.
  double points = 5;
  double innerRadiusRatio = 0.4;
  double pointRounding = 0;
  double valleyRounding = 0;
  double rotation = 0;
  double squash = 0;
  bool operator==(const TovikOutlinedBorder&) const = default;
};

}  // namespace tovik::render
