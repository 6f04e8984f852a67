#pragma once

#include <string>

namespace tovik::editor {

// The number kinds of the inline value editors ("int" with step 1, "double" with step 0.05)
// and the texts of their slider popup. Every rounding goes to the nearest integer, halves
// away from zero.
struct NumberAffordance {
  bool isInteger = false;
  double step = 0.05;

  static NumberAffordance integer() { return {true, 1.0}; }
  static NumberAffordance fractional() { return {false, 0.05}; }

  // The literal: a whole number, or two decimals without trailing zeros but with at least one
  // ("2.0", "1.5", "0.05").
  static std::string format(bool isInteger, double value);
  // The nearest multiple of `step`.
  static double snap(double value, double step);
  // The readout of the slider popup: the whole part and, for a fraction, two digits after the point.
  static std::string wholeText(bool isInteger, double value);
  static std::string fractionText(double value);
};

}  // namespace tovik::editor
