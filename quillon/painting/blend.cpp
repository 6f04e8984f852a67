/*
 * Blends one colour onto another in double precision. blendColors premultiplies both inputs, then
 * takes one of two main paths: Porter-Duff operators as a weight each for source and destination,
 * or a blend function on the unpremultiplied colours followed by source-over. The helpers take
 * components from 0 to 1, with cb for the backdrop and cs for the source. The result is divided by
 * its alpha at the end.
 */
#include "quillon/painting/blend.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

struct Rgb {
  double r, g, b;
};

double lum(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
// Pulls components back into 0..1 by scaling their distance from the luminosity, which therefore
// stays the same: (1.2, 0.5, 0.1) has luminosity 0.666 and becomes about (1, 0.562, 0.312).
Rgb clipColor(Rgb c) {
  const double l = lum(c);
  const double n = std::min({c.r, c.g, c.b});
  const double x = std::max({c.r, c.g, c.b});
  auto fix = [&](double v) {
    if (n < 0) v = l + (v - l) * l / (l - n);
    if (x > 1) v = l + (v - l) * (1 - l) / (x - l);
    return v;
  };
  return {fix(c.r), fix(c.g), fix(c.b)};
}
Rgb setLum(Rgb c, double l) {
  // The weights in lum() add up to 1, so adding d to each component moves the luminosity by d.
  const double d = l - lum(c);
  return clipColor({c.r + d, c.g + d, c.b + d});
}
double sat(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
Rgb setSat(Rgb c, double s) {
  double* v[3] = {&c.r, &c.g, &c.b};
  // Sorts pointers, not values, so the writes below land in the right components of c. The middle
  // one is computed first since it needs the old extremes: (0.2, 0.8, 0.5) with s = 0.3 gives (0,
  // 0.3, 0.15). A grey has no spread and becomes black.
  std::sort(v, v + 3, [](double* a, double* b) { return *a < *b; });
  if (*v[2] > *v[0]) {
    *v[1] = (*v[1] - *v[0]) * s / (*v[2] - *v[0]);
    *v[2] = s;
  } else {
    *v[1] = *v[2] = 0;
  }
  *v[0] = 0;
  return c;
}

double separable(BlendMode m, double cb, double cs) {
  switch (m) {
    case BlendMode::multiply: return cb * cs;
    case BlendMode::screen: return cb + cs - cb * cs;
    // Hard light with the roles exchanged, so the backdrop picks the branch.
    case BlendMode::overlay: return separable(BlendMode::hardLight, cs, cb);
    case BlendMode::darken: return std::min(cb, cs);
    case BlendMode::lighten: return std::max(cb, cs);
    case BlendMode::colorDodge:
      // Tested before cs, so a black backdrop stays black even under a full source; the next test
      // avoids dividing by zero.
      if (cb == 0) return 0;
      if (cs >= 1) return 1;
      return std::min(1.0, cb / (1 - cs));
    case BlendMode::colorBurn:
      if (cb >= 1) return 1;
      if (cs <= 0) return 0;
      return 1 - std::min(1.0, (1 - cb) / cs);
    case BlendMode::hardLight:
      return cs <= 0.5 ? cb * 2 * cs : separable(BlendMode::screen, cb, 2 * cs - 1);
    case BlendMode::softLight: {
      if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
      // The two curves meet at cb = 0.25, where both give 0.5.
      const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      return cb + (2 * cs - 1) * (d - cb);
    }
    case BlendMode::difference: return std::abs(cb - cs);
    case BlendMode::exclusion: return cb + cs - 2 * cb * cs;
    default: return cs;
  }
}

}  // namespace

Color blendColors(Color src, Color dst, BlendMode mode) {
  const double sa = src.opacity(), da = dst.opacity();
  // Premultiplied components.
  const double s[3] = {src.red() / 255.0 * sa, src.green() / 255.0 * sa, src.blue() / 255.0 * sa};
  const double d[3] = {dst.red() / 255.0 * da, dst.green() / 255.0 * da, dst.blue() / 255.0 * da};
  double oa = 0, o[3] = {0, 0, 0};
  auto porterDuff = [&](double fa, double fb) {
    oa = sa * fa + da * fb;
    for (int i = 0; i < 3; ++i) o[i] = s[i] * fa + d[i] * fb;
  };
  switch (mode) {
    case BlendMode::clear: porterDuff(0, 0); break;
    case BlendMode::src: porterDuff(1, 0); break;
    case BlendMode::dst: porterDuff(0, 1); break;
    case BlendMode::srcOver: porterDuff(1, 1 - sa); break;
    case BlendMode::dstOver: porterDuff(1 - da, 1); break;
    case BlendMode::srcIn: porterDuff(da, 0); break;
    case BlendMode::dstIn: porterDuff(0, sa); break;
    case BlendMode::srcOut: porterDuff(1 - da, 0); break;
    case BlendMode::dstOut: porterDuff(0, 1 - sa); break;
    case BlendMode::srcATop: porterDuff(da, 1 - sa); break;
    case BlendMode::dstATop: porterDuff(1 - da, sa); break;
    case BlendMode::xor_: porterDuff(1 - da, 1 - sa); break;
    case BlendMode::plus:
      oa = std::min(1.0, sa + da);
      for (int i = 0; i < 3; ++i) o[i] = std::min(1.0, s[i] + d[i]);
      break;
    // Multiplies the premultiplied values, alpha too, whereas `multiply` goes through the default
    // branch and is composed source-over.
    case BlendMode::modulate:
      oa = sa * da;
      for (int i = 0; i < 3; ++i) o[i] = s[i] * d[i];
      break;
    default: {
      // Blend of the unpremultiplied colours, then source-over composition.
      const Rgb cs{src.red() / 255.0, src.green() / 255.0, src.blue() / 255.0};
      const Rgb cb{dst.red() / 255.0, dst.green() / 255.0, dst.blue() / 255.0};
      Rgb b{};
      switch (mode) {
        case BlendMode::hue: b = setLum(setSat(cs, sat(cb)), lum(cb)); break;
        case BlendMode::saturation: b = setLum(setSat(cb, sat(cs)), lum(cb)); break;
        case BlendMode::color: b = setLum(cs, lum(cb)); break;
        case BlendMode::luminosity: b = setLum(cb, lum(cs)); break;
        default:
          b = {separable(mode, cb.r, cs.r), separable(mode, cb.g, cs.g), separable(mode, cb.b, cs.b)};
          break;
      }
      const double bb[3] = {b.r, b.g, b.b};
      const double csv[3] = {cs.r, cs.g, cs.b};
      oa = sa + da * (1 - sa);
      // The three terms are source alone, backdrop alone, and the blend where both cover. With sa
      // = 0.5, da = 1, cs = 0.5 and cb = 0.8, multiply gives b = 0.4 and o = 0 + 0.4 + 0.2 = 0.6.
      for (int i = 0; i < 3; ++i)
        o[i] = (1 - da) * s[i] + (1 - sa) * d[i] + sa * da * (da > 0 ? bb[i] : csv[i]);
      break;
    }
  }
  // Also keeps channel() from dividing by zero.
  if (oa <= 0) return colors::transparent;
  auto channel = [&](double v) { return int(std::lround(std::clamp(v / oa, 0.0, 1.0) * 255)); };
  return Color::fromARGB(int(std::lround(std::clamp(oa, 0.0, 1.0) * 255)), channel(o[0]), channel(o[1]),
                         channel(o[2]));
}

}  // namespace quillon
