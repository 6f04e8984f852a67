#pragma once

// The named animation curves of documents as CSS timing functions and as sampled values, and
// element durations as CSS transitions.

#include <optional>
#include <string>

#include "language/values/tovik_value.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

class WebCurves {
 public:
  // The value of a named curve at progress t; an unknown name eases out.
  static double curveValue(const std::string& name, double t);
  // The CSS timing function of a curve name; curves CSS cannot draw give "ease".
  static std::string easing(const language::TovikValue& curve);
  // Whole milliseconds of a duration or a number, else none.
  static std::optional<long long> durationMsOf(const language::TovikValue& value);
  // The element's `duration` in milliseconds, 300 when it has none.
  static long long durationMs(const language::TovikElement& element);
  // One property's transition with the element's duration, curve and delay.
  static std::string transition(const language::TovikElement& element, const std::string& property);

  static double bezier(double x1, double y1, double x2, double y2, double t);
};

}  // namespace tovik::web
