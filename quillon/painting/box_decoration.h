#pragma once

#include <optional>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/foundation/shared_optional.h"
#include "quillon/painting/decoration_image.h"
#include "quillon/painting/gradient.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"

namespace quillon {

class Canvas;

enum class BorderStyle { none, solid };
enum class BoxShape { rectangle, circle };
enum class BlurStyle { normal, solid, outer, inner };

struct BorderSide {
  Color color = colors::black;
  double width = 1;
  BorderStyle style = BorderStyle::solid;
  double strokeAlign = -1;  // -1 inside the edge, 0 centred on it, 1 outside
  static constexpr BorderSide none() { return {colors::black, 0, BorderStyle::none, -1}; }
  bool operator==(const BorderSide&) const = default;
};

struct Border {
  BorderSide top = BorderSide::none();
  BorderSide right = BorderSide::none();
  BorderSide bottom = BorderSide::none();
  BorderSide left = BorderSide::none();
  static Border all(BorderSide side) { return {side, side, side, side}; }
  bool isUniform() const { return top == right && right == bottom && bottom == left; }
  bool operator==(const Border&) const = default;
};

struct BorderRadius {
  Radius topLeft, topRight, bottomRight, bottomLeft;
  static constexpr BorderRadius circular(double r) {
    return {Radius::circular(r), Radius::circular(r), Radius::circular(r), Radius::circular(r)};
  }
  static constexpr BorderRadius zero() { return {}; }
  RRect toRRect(const Rect& r) const { return RRect::fromRectAndCorners(r, topLeft, topRight, bottomRight, bottomLeft); }
  bool operator==(const BorderRadius&) const = default;
};

struct BoxShadow {
  Color color = colors::black;
  Offset offset;
  double blurRadius = 0;
  double spreadRadius = 0;
  BlurStyle blurStyle = BlurStyle::normal;
  bool operator==(const BoxShadow&) const = default;
};

// Background, image, border and shadows of a box.
struct BoxDecoration {
  std::optional<Color> color;
  // In the box's coordinates, origin at its top left. The gradient and the image are shared:
  // both are large and rarely set, and a large document keeps a decoration in many boxes.
  SharedOptional<Gradient> gradient;
  // Painted above the colour and gradient and below the border, inside the shape.
  SharedOptional<DecorationImage> image;
  std::optional<Border> border;
  std::optional<BorderRadius> borderRadius;
  std::vector<BoxShadow> boxShadow;
  BoxShape shape = BoxShape::rectangle;
  std::optional<BlendMode> backgroundBlendMode;

  // The outline of the decorated box at `rect`.
  Path outerPath(const Rect& rect) const;
  bool hitTest(Size size, Offset position) const;
  void paint(Canvas& canvas, const Rect& rect) const;
  bool operator==(const BoxDecoration&) const = default;
};

}  // namespace quillon
