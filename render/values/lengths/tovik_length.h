#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/box_constraints.h"

namespace tovik::render {

enum class TovikLengthUnit { px, vw, vh, svw, svh, lvw, lvh, dvw, dvh, vmin, vmax, percent };

const char* tovikLengthUnitName(TovikLengthUnit unit);

// A length whose unit may need the layout constraints or the window size to become pixels.
struct TovikLength {
  double value = 0;
  TovikLengthUnit unit = TovikLengthUnit::px;

  bool needsWindow() const { return unit != TovikLengthUnit::px && unit != TovikLengthUnit::percent; }
  std::optional<double> resolve(quillon::Axis axis, const std::optional<quillon::BoxConstraints>& constraints,
                                const std::optional<quillon::Size>& windowSize) const;
  std::string toString() const;
  bool operator==(const TovikLength& other) const { return unit == other.unit && value == other.value; }
};

// What lengths resolve against while a view is built.
struct TovikLengthScope {
  std::optional<quillon::Size> windowSize;
  std::optional<quillon::BoxConstraints> constraints;

  std::optional<double> px(const std::optional<TovikLength>& length, quillon::Axis axis) const {
    if (!length) return std::nullopt;
    return length->resolve(axis, constraints, windowSize);
  }
  std::optional<double> width(const std::optional<TovikLength>& length) const {
    return px(length, quillon::Axis::horizontal);
  }
  std::optional<double> height(const std::optional<TovikLength>& length) const {
    return px(length, quillon::Axis::vertical);
  }
  bool operator==(const TovikLengthScope&) const = default;
};

// How a builder must obtain the scope for a set of lengths (the three cases of choosing a scope).
enum class TovikLengthScopeNeed { none, constraints, window };
TovikLengthScopeNeed tovikLengthScopeNeed(const std::optional<TovikLength>* lengths, std::size_t count);

}  // namespace tovik::render
