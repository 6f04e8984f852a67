/*
 * Turns lengths into pixels and works out what a set of lengths needs for that. Pixels resolve
 * alone, percentages need finite constraints, and the remaining units need the window size. When
 * the needed input is missing, resolve gives nullopt instead of a guess, so callers must handle an
 * absent result.
 */
#include "render/values/lengths/tovik_length.h"

#include <cmath>

#include "language/values/tovik_value.h"

namespace tovik::render {

const char* tovikLengthUnitName(TovikLengthUnit unit) {
  switch (unit) {
    case TovikLengthUnit::px:
      return "px";
    case TovikLengthUnit::vw:
      return "vw";
    case TovikLengthUnit::vh:
      return "vh";
    case TovikLengthUnit::svw:
      return "svw";
    case TovikLengthUnit::svh:
      return "svh";
    case TovikLengthUnit::lvw:
      return "lvw";
    case TovikLengthUnit::lvh:
      return "lvh";
    case TovikLengthUnit::dvw:
      return "dvw";
    case TovikLengthUnit::dvh:
      return "dvh";
    case TovikLengthUnit::vmin:
      return "vmin";
    case TovikLengthUnit::vmax:
      return "vmax";
    case TovikLengthUnit::percent:
      // This is the word, while unitOf reads the "%" sign, so toString output for a percentage is
      // not input for parseLength.
      return "percent";
  }
  return "px";
}

// Only percentages look at the axis; vw and vh name their own side of the window.
std::optional<double> TovikLength::resolve(quillon::Axis axis,
                                           const std::optional<quillon::BoxConstraints>& constraints,
                                           const std::optional<quillon::Size>& windowSize) const {
  switch (unit) {
    case TovikLengthUnit::px:
      return value;
    case TovikLengthUnit::percent: {
      if (!constraints) return std::nullopt;
      double maximum = constraints->maxOf(axis);
      // An unbounded axis has an infinite maximum, of which no share can be taken. With a maximum
      // of 400, 50 percent gives 200.
      if (!std::isfinite(maximum)) return std::nullopt;
      return value / 100 * maximum;
    }
    // Window units leave the switch here so that one window check below covers them all.
    default:
      break;
  }
  if (!windowSize) return std::nullopt;
  double w = windowSize->width;
  double h = windowSize->height;
  switch (unit) {
    case TovikLengthUnit::vw:
    case TovikLengthUnit::svw:
    case TovikLengthUnit::lvw:
    case TovikLengthUnit::dvw:
      return w * value / 100;
    case TovikLengthUnit::vh:
    case TovikLengthUnit::svh:
    case TovikLengthUnit::lvh:
    case TovikLengthUnit::dvh:
      return h * value / 100;
    case TovikLengthUnit::vmin:
      // In a 400 by 800 window, 10 vmin is 40 and 10 vmax is 80.
      return std::min(w, h) * value / 100;
    case TovikLengthUnit::vmax:
      return std::max(w, h) * value / 100;
    default:
      return std::nullopt;
  }
}

std::string TovikLength::toString() const {
  return language::tovikRealToText(value) + tovikLengthUnitName(unit);
}

// A percentage outranks window units, so the answer "constraints" does not rule out that the
// window is needed too; tovikWithLengths checks that itself. Absent lengths are skipped, and a
// count of 0 gives none.
TovikLengthScopeNeed tovikLengthScopeNeed(const std::optional<TovikLength>* lengths, std::size_t count) {
  bool percent = false;
  bool window = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!lengths[i]) continue;
    if (lengths[i]->unit == TovikLengthUnit::percent) percent = true;
    if (lengths[i]->needsWindow()) window = true;
  }
  if (percent) return TovikLengthScopeNeed::constraints;
  if (window) return TovikLengthScopeNeed::window;
  return TovikLengthScopeNeed::none;
}

}  // namespace tovik::render
