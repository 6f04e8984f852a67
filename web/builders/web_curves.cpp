/*
 * Maps the name of an animation curve to one row of a constant table and answers from that row in
 * two forms: a number sampled at a given progress, or the text of a CSS timing function. Sampling
 * branches on the row's form into Bezier, elastic, bounce, two-part or plain arithmetic, while the
 * CSS side just copies text from the row. Durations and delays are read from an element as
 * milliseconds and joined with that text into a transition. The table is the one piece of state
 * shared by both sides.
 */
#include "web/builders/web_curves.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "web/element_read.h"
#include "web/number_text.h"

namespace tovik::web {

namespace {

enum class CurveForm {
  linear,
  bezier,
  decelerate,
  elasticIn,
  elasticOut,
  elasticInOut,
  bounceIn,
  bounceOut,
  bounceInOut,
  threePoint
};

struct CurvePoint {
  double x = 0, y = 0;
};

// One curve in both its forms. `form` decides which of the other fields sampling reads: `points`
// for a bezier, `threePoint` for a three-point curve, and neither for the rest.
struct CurveRow {
  std::string_view name;
  CurveForm form;
  std::array<double, 4> points;
  // A CSS keyword, or empty for the cubic-bezier of the points.
  std::string_view css;
  // The same four numbers as `points`, already written as CSS. A row with an empty `css` needs
  // this text, and a change to one copy has to be made in the other, or sampled and CSS motion
  // drift apart.
  std::string_view bezierText;
  std::array<CurvePoint, 5> threePoint{};
};

// The last row has no name and serves as the fallback, so new curves go in before it. The array
// size must equal the number of rows: a larger size would add blank rows at the end, and one of
// those would become the fallback.
const std::array<CurveRow, 44>& curveRows() {
  using F = CurveForm;
  static const std::array<CurveRow, 44> rows = {{
      {"linear", F::linear, {}, "linear", ""},
      {"ease", F::bezier, {0.25, 0.1, 0.25, 1}, "ease", ""},
      {"easeIn", F::bezier, {0.42, 0, 1, 1}, "ease-in", ""},
      {"easeInSine", F::bezier, {0.47, 0, 0.745, 0.715}, "", "0.47, 0, 0.745, 0.715"},
      {"easeInQuad", F::bezier, {0.55, 0.085, 0.68, 0.53}, "", "0.55, 0.085, 0.68, 0.53"},
      {"easeInCubic", F::bezier, {0.55, 0.055, 0.675, 0.19}, "", "0.55, 0.055, 0.675, 0.19"},
      {"easeInQuart", F::bezier, {0.895, 0.03, 0.685, 0.22}, "", "0.895, 0.03, 0.685, 0.22"},
      {"easeInQuint", F::bezier, {0.755, 0.05, 0.855, 0.06}, "", "0.755, 0.05, 0.855, 0.06"},
      {"easeInExpo", F::bezier, {0.95, 0.05, 0.795, 0.035}, "", "0.95, 0.05, 0.795, 0.035"},
      {"easeInCirc", F::bezier, {0.6, 0.04, 0.98, 0.335}, "", "0.6, 0.04, 0.98, 0.335"},
      {"easeInBack", F::bezier, {0.6, -0.28, 0.735, 0.045}, "", "0.6, -0.28, 0.735, 0.045"},
      {"easeOut", F::bezier, {0, 0, 0.58, 1}, "ease-out", ""},
      {"easeOutSine", F::bezier, {0.39, 0.575, 0.565, 1}, "", "0.39, 0.575, 0.565, 1"},
      {"easeOutQuad", F::bezier, {0.25, 0.46, 0.45, 0.94}, "", "0.25, 0.46, 0.45, 0.94"},
      {"easeOutCubic", F::bezier, {0.215, 0.61, 0.355, 1}, "", "0.215, 0.61, 0.355, 1"},
      {"easeOutQuart", F::bezier, {0.165, 0.84, 0.44, 1}, "", "0.165, 0.84, 0.44, 1"},
      {"easeOutQuint", F::bezier, {0.23, 1, 0.32, 1}, "", "0.23, 1, 0.32, 1"},
      {"easeOutExpo", F::bezier, {0.19, 1, 0.22, 1}, "", "0.19, 1, 0.22, 1"},
      {"easeOutCirc", F::bezier, {0.075, 0.82, 0.165, 1}, "", "0.075, 0.82, 0.165, 1"},
      {"easeOutBack", F::bezier, {0.175, 0.885, 0.32, 1.275}, "", "0.175, 0.885, 0.32, 1.275"},
      {"easeInOut", F::bezier, {0.42, 0, 0.58, 1}, "ease-in-out", ""},
      {"easeInOutSine", F::bezier, {0.445, 0.05, 0.55, 0.95}, "", "0.445, 0.05, 0.55, 0.95"},
      {"easeInOutQuad", F::bezier, {0.455, 0.03, 0.515, 0.955}, "", "0.455, 0.03, 0.515, 0.955"},
      {"easeInOutCubic", F::bezier, {0.645, 0.045, 0.355, 1}, "", "0.645, 0.045, 0.355, 1"},
      {"easeInOutQuart", F::bezier, {0.77, 0, 0.175, 1}, "", "0.77, 0, 0.175, 1"},
      {"easeInOutQuint", F::bezier, {0.86, 0, 0.07, 1}, "", "0.86, 0, 0.07, 1"},
      {"easeInOutExpo", F::bezier, {1, 0, 0, 1}, "", "1, 0, 0, 1"},
      {"easeInOutCirc", F::bezier, {0.785, 0.135, 0.15, 0.86}, "", "0.785, 0.135, 0.15, 0.86"},
      {"easeInOutBack", F::bezier, {0.68, -0.55, 0.265, 1.55}, "", "0.68, -0.55, 0.265, 1.55"},
      {"fastOutSlowIn", F::bezier, {0.4, 0, 0.2, 1}, "", "0.4, 0, 0.2, 1"},
      {"slowMiddle", F::bezier, {0.15, 0.85, 0.85, 0.15}, "", "0.15, 0.85, 0.85, 0.15"},
      {"fastLinearToSlowEaseIn", F::bezier, {0.18, 1, 0.04, 1}, "", "0.18, 1, 0.04, 1"},
      {"linearToEaseOut", F::bezier, {0.35, 0.91, 0.33, 0.97}, "", "0.35, 0.91, 0.33, 0.97"},
      {"easeInToLinear", F::bezier, {0.67, 0.03, 0.65, 0.09}, "", "0.67, 0.03, 0.65, 0.09"},
      {"decelerate", F::decelerate, {}, "ease", ""},
      {"elasticIn", F::elasticIn, {}, "ease", ""},
      {"elasticOut", F::elasticOut, {}, "ease", ""},
      {"elasticInOut", F::elasticInOut, {}, "ease", ""},
      {"bounceIn", F::bounceIn, {}, "ease", ""},
      {"bounceOut", F::bounceOut, {}, "ease", ""},
      {"bounceInOut", F::bounceInOut, {}, "ease", ""},
      {"fastEaseInToSlowEaseOut",
       F::threePoint,
       {},
       "ease",
       "",
       {{{0.056, 0.024}, {0.108, 0.3085}, {0.198, 0.541}, {0.3655, 1.0}, {0.5465, 0.989}}}},
      {"easeInOutCubicEmphasized",
       F::threePoint,
       {},
       "ease",
       "",
       {{{0.05, 0}, {0.133333, 0.06}, {0.166666, 0.4}, {0.208333, 0.82}, {0.25, 1}}}},
      {"", F::bezier, {0, 0, 0.58, 1}, "ease", ""},
  }};
  return rows;
}

const CurveRow& curveRow(const std::string& name) {
  const auto& rows = curveRows();
  for (const auto& row : rows) {
    // The nameless fallback is skipped here, so it is reached through the return below and not by
    // a match.
    if (!row.name.empty() && row.name == name) return row;
  }
  return rows.back();
}

constexpr double kElasticPeriod = 0.4;

// Four parabolas that meet at 1. The factor is 2.75 squared, so the first arc reaches exactly 1 at
// x = 1 / 2.75. Each later arc is shifted to its own lowest point and raised: the second dips to
// 0.75 at 1.5 / 2.75 and is back at 1 half a unit (0.5 / 2.75) to either side.
double curveBounce(double x) {
  constexpr double k = 7.5625;
  if (x < 1 / 2.75) return k * x * x;
  if (x < 2 / 2.75) {
    x -= 1.5 / 2.75;
    return k * x * x + 0.75;
  }
  if (x < 2.5 / 2.75) {
    x -= 2.25 / 2.75;
    return k * x * x + 0.9375;
  }
  x -= 2.625 / 2.75;
  return k * x * x + 0.984375;
}

// Two Beziers joined at the middle point. Each half is rescaled to run from 0 to 1, solved, and
// scaled back. With the middle at (0.166666, 0.4), t = 0.166666 takes the second half at progress
// 0 and gives 0.4, where the first half also ends. Both middle coordinates must lie strictly
// between 0 and 1, or a scale becomes zero.
double curveThreePoint(double t, const std::array<CurvePoint, 5>& p) {
  const CurvePoint& a1 = p[0];
  const CurvePoint& b1 = p[1];
  const CurvePoint& m = p[2];
  const CurvePoint& a2 = p[3];
  const CurvePoint& b2 = p[4];
  if (t < m.x) {
    double sx = m.x;
    double sy = m.y;
    return WebCurves::bezier(a1.x / sx, a1.y / sy, b1.x / sx, b1.y / sy, t / sx) * sy;
  }
  double sx = 1 - m.x;
  double sy = 1 - m.y;
  return WebCurves::bezier((a2.x - m.x) / sx, (a2.y - m.y) / sy, (b2.x - m.x) / sx, (b2.y - m.y) / sy,
                           (t - m.x) / sx) *
             sy +
         m.y;
}

double curveElastic(CurveForm form, double t) {
  // The ends are returned exactly because the formulas leave a small remainder there: `elasticOut`
  // at 1 would give 1 + 2^-10, about 1.001.
  if (t == 0) return 0;
  if (t == 1) return 1;
  constexpr double shift = kElasticPeriod / 4;
  constexpr double turn = 2 * std::numbers::pi / kElasticPeriod;
  if (form == CurveForm::elasticIn) return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - shift) * turn);
  if (form == CurveForm::elasticOut) return std::pow(2, -10 * t) * std::sin((t - shift) * turn) + 1;
  // Progress is stretched to -1..1 so that each half gets its own decay. Both halves give 0.5 at u
  // = 0, so the curve has no jump in the middle.
  double u = 2 * t - 1;
  double a = (u - shift) * turn;
  if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin(a);
  return std::pow(2, -10 * u) * std::sin(a) * 0.5 + 1;
}

}  // namespace

// Finds the curve parameter s whose x equals t with at most five Newton steps, then returns y at
// that s. Progress outside 0..1 is clamped to the ends. For (0.42, 0, 0.58, 1) and t = 0.5, x is
// already 0.5 at s = 0.5, so the result is 0.5.
double WebCurves::bezier(double x1, double y1, double x2, double y2, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  double s = t;
  for (int step = 0; step < 5; ++step) {
    double u = 1 - s;
    double slope = 3 * u * u * x1 + 6 * u * s * (x2 - x1) + 3 * s * s * (1 - x2);
    // A flat x would make the division below blow up. With (1, 0, 0, 1) the slope is 0 at s = 0.5,
    // so t = 0.5 keeps its starting guess.
    if (std::abs(slope) < 0.000001) break;
    double x = 3 * u * u * s * x1 + 3 * u * s * s * x2 + s * s * s;
    s -= (x - t) / slope;
  }
  double u = 1 - s;
  return 3 * u * u * s * y1 + 3 * u * s * s * y2 + s * s * s;
}

double WebCurves::curveValue(const std::string& name, double t) {
  const CurveRow& row = curveRow(name);
  switch (row.form) {
    case CurveForm::linear:
      return t;
    case CurveForm::bezier:
      return bezier(row.points[0], row.points[1], row.points[2], row.points[3], t);
    case CurveForm::decelerate:
      return 1 - (1 - t) * (1 - t);
    case CurveForm::elasticIn:
    case CurveForm::elasticOut:
    case CurveForm::elasticInOut:
      return curveElastic(row.form, t);
    case CurveForm::bounceIn:
      return 1 - curveBounce(1 - t);
    case CurveForm::bounceOut:
      return curveBounce(t);
    case CurveForm::bounceInOut:
      // The first half is the mirrored bounce at half height, the second the plain bounce lifted
      // by 0.5. At t = 0.25 this is (1 - 0.765625) * 0.5, about 0.117.
      return t < 0.5 ? (1 - curveBounce(1 - 2 * t)) * 0.5 : curveBounce(2 * t - 1) * 0.5 + 0.5;
    case CurveForm::threePoint:
      return curveThreePoint(t, row.threePoint);
  }
  return t;
}

std::string WebCurves::easing(const language::TovikValue& curve) {
  language::TovikValue value = buildTimeValue(curve);
  if (value.isNone()) return "ease";
  const CurveRow& row = curveRow(language::tovikTextForm(value));
  if (!row.css.empty()) return std::string(row.css);
  return "cubic-bezier(" + std::string(row.bezierText) + ")";
}

// Numbers count as milliseconds and are rounded, halves away from zero, so 2.5 becomes 3. NaN and
// infinity give none, since they have no whole value. Negative values are let through.
std::optional<long long> WebCurves::durationMsOf(const language::TovikValue& value) {
  if (value.isDuration()) return value.asDuration().milliseconds;
  if (value.isNumber()) {
    double number = value.asDouble();
    if (!std::isfinite(number)) return std::nullopt;
    return clampedWholeNumber(std::round(number), -2147483647, 2147483647);
  }
  return std::nullopt;
}

long long WebCurves::durationMs(const language::TovikElement& element) {
  return durationMsOf(ElementRead::read(element, std::string("duration"))).value_or(300);
}

std::string WebCurves::transition(const language::TovikElement& element, const std::string& property) {
  long long delay = durationMsOf(ElementRead::read(element, std::string("delay"))).value_or(0);
  std::string text = property + " " + std::to_string(durationMs(element)) + "ms " +
                     easing(ElementRead::rawAt(element, std::string("curve")));
  // CSS takes the first time in a transition as the duration and the second as the delay, so the
  // delay must come last. A zero or negative delay is left out.
  if (delay > 0) text += " " + std::to_string(delay) + "ms";
  return text;
}

}  // namespace tovik::web
