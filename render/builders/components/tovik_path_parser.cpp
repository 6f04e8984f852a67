/*
 * Parses path text in two steps: tokenizeTovikPath splits it into letters and numbers, and
 * TovikPathBuilder replays those tokens into a path. The builder tracks the pen in the element's
 * own units and maps points through the coordinate space only when it emits them. Malformed text
 * costs single tokens or segments, not the whole path.
 */
#include "render/builders/components/tovik_path_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text/ascii.h"

namespace tovik::render {
namespace {

constexpr double kPathPi = 3.14159265358979323846;
constexpr std::string_view kPathCommandLetters = "MmLlHhVvCcQqAaZz";

// Length of the number that starts at `i`, or 0: [-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?
std::size_t pathNumberLengthAt(std::string_view s, std::size_t i) {
  auto digitAt = [&](std::size_t k) { return k < s.size() && base::isAsciiDigit(s[k]); };
  std::size_t j = i;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
  std::size_t k = j;
  while (digitAt(k)) ++k;
  std::size_t end = 0;
  // A dot counts only with a digit after it, so "5." is the number 5 and the dot is left over,
  // while ".5" is a number of its own.
  if (k < s.size() && s[k] == '.' && digitAt(k + 1)) {
    end = k + 1;
    while (digitAt(end)) ++end;
  } else if (k > j) {
    end = k;
  } else {
    return 0;
  }
  // An exponent is taken only when digits follow; otherwise the number ends before the "e".
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    std::size_t e = end + 1;
    if (e < s.size() && (s[e] == '-' || s[e] == '+')) ++e;
    if (digitAt(e)) {
      while (digitAt(e)) ++e;
      end = e;
    }
  }
  return end - i;
}

// Holds references to the tokens and the space, so both must outlive run. It serves one run, since
// run moves the path out and leaves the cursor at the end.
class TovikPathBuilder {
 public:
  TovikPathBuilder(const std::vector<TovikPathToken>& tokens, const TovikCoordSpace& space)
      : tokens_(tokens), space_(space) {}

  quillon::Path run() {
    char command = 0;
    while (cursor_ < tokens_.size()) {
      const TovikPathToken& token = tokens_[cursor_];
      if (!token.isNumber) {
        command = token.command;
        ++cursor_;
      } else if (command == 0 || command == 'Z' || command == 'z') {
        ++cursor_;
        continue;
      }
      command = apply(command);
    }
    return std::move(path_);
  }

 private:
  // Consumes a number only if one is next. At a letter or the end it answers 0 and stays put, so a
  // command short of arguments does not swallow the next command.
  double read() {
    if (cursor_ < tokens_.size() && tokens_[cursor_].isNumber) return tokens_[cursor_++].number;
    return 0;
  }

  // Runs one command; answers the command that numbers after it repeat.
  char apply(char command) {
    // Lower-case commands are relative to the pen as it stood when the command began, so all
    // points of one curve share the same base.
    const bool rel = command >= 'a' && command <= 'z';
    const double bx = rel ? current_.dx : 0;
    const double by = rel ? current_.dy : 0;
    switch (command) {
      case 'M':
      case 'm': {
        const double x = read() + bx;
        const double y = read() + by;
        if (finite({{x, y}})) {
          const quillon::Offset p = space_.point(x, y);
          path_.moveTo(p.dx, p.dy);
          current_ = start_ = {x, y};
        }
        // Further pairs after a move are lines: "M 0 0 1 1" moves to (0, 0) and draws to (1, 1).
        return rel ? 'l' : 'L';
      }
      case 'L':
      case 'l': {
        const double x = read() + bx;
        const double y = read() + by;
        lineTo(x, y);
        break;
      }
      case 'H':
      case 'h':
        lineTo(read() + bx, current_.dy);
        break;
      case 'V':
      case 'v':
        lineTo(current_.dx, read() + by);
        break;
      case 'C':
      case 'c': {
        const double x1 = read() + bx, y1 = read() + by, x2 = read() + bx, y2 = read() + by;
        const double x = read() + bx, y = read() + by;
        if (!finite({{x1, y1}, {x2, y2}, {x, y}})) break;
        const quillon::Offset a = space_.point(x1, y1), b = space_.point(x2, y2), e = space_.point(x, y);
        path_.cubicTo(a.dx, a.dy, b.dx, b.dy, e.dx, e.dy);
        current_ = {x, y};
        break;
      }
      case 'Q':
      case 'q': {
        const double x1 = read() + bx, y1 = read() + by, x = read() + bx, y = read() + by;
        if (!finite({{x1, y1}, {x, y}})) break;
        const quillon::Offset a = space_.point(x1, y1), e = space_.point(x, y);
        path_.quadraticBezierTo(a.dx, a.dy, e.dx, e.dy);
        current_ = {x, y};
        break;
      }
      case 'A':
      case 'a': {
        // Radii, rotation and flags are read without the relative base; only the end point gets
        // it. The read order is the argument order and must not change.
        const double rx = read(), ry = read(), rotation = read();
        const bool largeArc = read() != 0;
        const bool sweep = read() != 0;
        const double x = read() + bx, y = read() + by;
        if (!finite({{rx, ry}, {rotation, 0}, {x, y}})) break;
        arcTo(largeArc, sweep, rx, ry, rotation, x, y);
        current_ = {x, y};
        break;
      }
      case 'Z':
      case 'z':
        path_.close();
        // Closing puts the pen back at the subpath's start, which is where a following relative
        // command counts from.
        current_ = start_;
        break;
      default:
        break;
    }
    return command;
  }

  // A number such as 1e999 parses to infinity. Such a segment is dropped and the pen stays where
  // it was.
  static bool finite(std::initializer_list<quillon::Offset> points) {
    return std::all_of(points.begin(), points.end(),
                       [](quillon::Offset p) { return std::isfinite(p.dx) && std::isfinite(p.dy); });
  }

  void lineTo(double x, double y) {
    if (!finite({{x, y}})) return;
    const quillon::Offset p = space_.point(x, y);
    path_.lineTo(p.dx, p.dy);
    current_ = {x, y};
  }

  // Converts an arc given by its end points into a centre and angles, then into cubic curves. From
  // (1, 0) to (0, 1) with radii 1, no rotation, sweep set and largeArc clear, the centre comes out
  // at (0, 0) and the arc runs from angle 0 through 90 degrees.
  void arcTo(bool largeArc, bool sweep, double rx, double ry, double rotationDegrees, double x2, double y2) {
    const double x1 = current_.dx;
    const double y1 = current_.dy;
    if (x1 == x2 && y1 == y2) return;
    if (rx == 0 || ry == 0) {
      lineTo(x2, y2);
      return;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double phi = rotationDegrees * kPathPi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (x1 - x2) / 2;
    const double dy = (y1 - y2) / 2;
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = -sinPhi * dx + cosPhi * dy;
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    // Radii too small to span the end points grow by a common factor: from (0, 0) to (4, 0) with
    // radii 1, lambda is 4 and both become 2.
    if (lambda > 1) {
      rx *= std::sqrt(lambda);
      ry *= std::sqrt(lambda);
    }
    // After such growth rounding can push the difference just below 0, and its square root would
    // be NaN.
    const double num = std::max(0.0, rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p);
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double root = std::sqrt(den == 0 ? 0 : num / den);
    // Two ellipses pass through both end points; the flags pick the centre by the sign of the
    // root.
    if (largeArc == sweep) root = -root;
    const double cxp = root * rx * y1p / ry;
    const double cyp = -root * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x2) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (y1 + y2) / 2;
    auto angle = [](double ax, double ay, double bx, double by) {
      const double len = std::hypot(ax, ay) * std::hypot(bx, by);
      const double c = len == 0 ? 1 : std::clamp((ax * bx + ay * by) / len, -1.0, 1.0);
      const double a = std::acos(c);
      return ax * by - ay * bx < 0 ? -a : a;
    };
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // The angle found is the short way round, so a full turn is added or removed when it runs
    // against the sweep flag.
    if (!sweep && delta > 0) delta -= 2 * kPathPi;
    if (sweep && delta < 0) delta += 2 * kPathPi;
    // Each cubic covers at most a quarter turn, which keeps it close to the true ellipse.
    const int n = std::clamp(static_cast<int>(std::ceil(std::abs(delta) / (kPathPi / 2))), 1, 8);
    const double step = delta / n;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto place = [&](double ex, double ey) {
      // Points are mapped after the ellipse is worked out, so a space with unequal scales
      // stretches the arc as it does everything else.
      return space_.point(cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy);
    };
    for (int i = 0; i < n; ++i) {
      const double t2 = theta + step;
      const quillon::Offset a = place(rx * (std::cos(theta) - k * std::sin(theta)), ry * (std::sin(theta) + k * std::cos(theta)));
      const quillon::Offset b = place(rx * (std::cos(t2) + k * std::sin(t2)), ry * (std::sin(t2) - k * std::cos(t2)));
      const quillon::Offset e = place(rx * std::cos(t2), ry * std::sin(t2));
      if (finite({a, b, e})) path_.cubicTo(a.dx, a.dy, b.dx, b.dy, e.dx, e.dy);
      theta = t2;
    }
  }

  const std::vector<TovikPathToken>& tokens_;
  const TovikCoordSpace& space_;
  std::size_t cursor_ = 0;
  // The pen and the subpath start, in unmapped element units; relative commands and arcs need them
  // in that form.
  quillon::Offset current_;
  quillon::Offset start_;
  quillon::Path path_;
};

}  // namespace

std::vector<TovikPathToken> tokenizeTovikPath(std::string_view text) {
  std::vector<TovikPathToken> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    // Letters are tested first, then numbers, and any other character is passed over. No
    // separators are needed: "L10-5" gives L, 10 and -5.
    if (kPathCommandLetters.find(text[i]) != std::string_view::npos) {
      tokens.push_back({false, 0, text[i]});
      ++i;
      continue;
    }
    const std::size_t length = pathNumberLengthAt(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    // strtod needs a terminated string, which a view into the text does not provide.
    const std::string number(text.substr(i, length));
    tokens.push_back({true, std::strtod(number.c_str(), nullptr), 0});
    i += length;
  }
  return tokens;
}

quillon::Path parseTovikPath(std::string_view text, const TovikCoordSpace& space) {
  const std::vector<TovikPathToken> tokens = tokenizeTovikPath(text);
  return TovikPathBuilder(tokens, space).run();
}

}  // namespace tovik::render
