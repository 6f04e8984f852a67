#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "quillon/foundation/color.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/painting/gradient.h"
#include "render/values/geometry/tovik_alignment_geometry.h"

namespace tovik::render {

// Rotation of a gradient about the centre of the painted box.
struct TovikGradientRotation {
  double radians = 0;
  quillon::Matrix4 transform(const quillon::Rect& bounds) const;
  bool operator==(const TovikGradientRotation&) const = default;
};

// Stretches a radial gradient's circle into an ellipse of radii xFactor × width and yFactor × height.
struct TovikEllipseGradientTransform {
  double xFactor = 0;
  double yFactor = 0;
  double radius = 0.5;
  TovikAlignmentGeometry center;

  std::optional<quillon::Matrix4> transform(const quillon::Rect& bounds,
                                            quillon::TextDirection direction) const;
  bool operator==(const TovikEllipseGradientTransform&) const = default;
};

using TovikGradientTransform = std::variant<TovikGradientRotation, TovikEllipseGradientTransform>;

// A gradient in box-relative terms; `resolve` places it in a box.
struct TovikGradient {
  quillon::GradientKind kind = quillon::GradientKind::linear;
  std::vector<quillon::Color> colors{quillon::colors::white, quillon::colors::black};
  std::optional<std::vector<double>> stops;
  quillon::TileMode tileMode = quillon::TileMode::clamp;
  std::optional<TovikGradientTransform> transform;
  // linear
  TovikAlignmentGeometry begin{quillon::Alignment::centerLeft()};
  TovikAlignmentGeometry end{quillon::Alignment::centerRight()};
  // radial and sweep
  TovikAlignmentGeometry center;
  double radius = 0.5;
  std::optional<TovikAlignmentGeometry> focal;
  double focalRadius = 0;
  double startAngle = 0;
  double endAngle = 6.283185307179586;

  // The toolkit gradient for a box at `bounds`; radii are fractions of the shorter side.
  quillon::Gradient resolve(const quillon::Rect& bounds, quillon::TextDirection direction) const;
  bool operator==(const TovikGradient&) const = default;
};

}  // namespace tovik::render
