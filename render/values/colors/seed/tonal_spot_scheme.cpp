/*
 * Builds a whole colour scheme from one seed colour. The seed's hue fixes the palettes, and a
 * static rule table indexed by role gives a palette, a starting tone for light and dark, and the
 * contrast the role needs. Tones are then computed on demand: a role drawn on another first asks
 * for that role's tone, moves its own tone if the contrast falls short, and caches the result. The
 * final colour is the role's palette solved at that tone.
 */
#include "render/values/colors/seed/tonal_spot_scheme.h"

#include <cmath>

#include "quillon/theme/seed/color_science.h"

namespace tovik::render::seed {

namespace {

using namespace quillon::seed;

using R = TovikColorRole;
using P = TonalSpotScheme::Palette;

// With nearer, role a is the one closer to the background in both brightnesses. With lighter, that
// holds in a light scheme and the two swap in a dark one.
enum class Polarity { nearer, lighter };
// Decides whether both tones cross the 50 to 59 band when just the farther one lands in it.
enum class Together { no, yes };

// Two roles whose tones keep at least `delta` apart, one of them nearer to the background.
struct TonePair {
  R a;
  R b;
  double delta;
  Polarity polarity;
  Together together;
};

struct RoleRule {
  P palette;
  double lightTone;
  double darkTone;
  bool isBackground = false;
  std::optional<R> background = std::nullopt;
  std::optional<R> secondBackground = std::nullopt;
  // The contrast ratio wanted against the background at standard contrast.
  double ratio = 1;
  std::optional<TonePair> pair = std::nullopt;
  // Drawn on the highest surface: the dim surface in light schemes, the bright one in dark.
  bool onHighestSurface = false;
};

// The pair built here must equal the one its container builds, since either role computes both
// tones and returns its own. For primary both give primaryContainer as a and primary as b.
RoleRule accent(P p, double light, double dark, R container, R self) {
  return {p,
          light,
          dark,
          true,
          std::nullopt,
          std::nullopt,
          4.5,
          TonePair{container, self, 10, Polarity::nearer, Together::no},
          true};
}
RoleRule container(P p, double light, double dark, R self, R main) {
  return {p,
          light,
          dark,
          true,
          std::nullopt,
          std::nullopt,
          1,
          TonePair{self, main, 10, Polarity::nearer, Together::no},
          true};
}
RoleRule on(P p, double light, double dark, R background, double ratio) {
  return {p, light, dark, false, background, std::nullopt, ratio, std::nullopt, false};
}
RoleRule fixed(P p, double tone, R fixedRole, R dimRole) {
  return {p,
          tone,
          tone,
          true,
          std::nullopt,
          std::nullopt,
          1,
          TonePair{fixedRole, dimRole, 10, Polarity::lighter, Together::yes},
          true};
}
RoleRule onFixed(P p, double tone, R dimRole, R fixedRole, double ratio) {
  return {p, tone, tone, false, dimRole, fixedRole, ratio, std::nullopt, false};
}
RoleRule surface(double light, double dark) { return {P::neutral, light, dark, true}; }
RoleRule onSurface(P p, double light, double dark, double ratio) {
  return {p, light, dark, false, std::nullopt, std::nullopt, ratio, std::nullopt, true};
}

const std::array<RoleRule, kTovikColorRoleCount>& roleRules() {
  // Rows are found by the role's enum value, so their order has to follow TovikColorRole. A row
  // left out still compiles and shifts the later roles onto the wrong rules.
  static const std::array<RoleRule, kTovikColorRoleCount> table = {
      accent(P::primary, 40, 80, R::primaryContainer, R::primary),
      on(P::primary, 100, 20, R::primary, 7),
      container(P::primary, 90, 30, R::primaryContainer, R::primary),
      on(P::primary, 30, 90, R::primaryContainer, 4.5),
      fixed(P::primary, 90, R::primaryFixed, R::primaryFixedDim),
      fixed(P::primary, 80, R::primaryFixed, R::primaryFixedDim),
      onFixed(P::primary, 10, R::primaryFixedDim, R::primaryFixed, 7),
      onFixed(P::primary, 30, R::primaryFixedDim, R::primaryFixed, 4.5),
      accent(P::secondary, 40, 80, R::secondaryContainer, R::secondary),
      on(P::secondary, 100, 20, R::secondary, 7),
      container(P::secondary, 90, 30, R::secondaryContainer, R::secondary),
      on(P::secondary, 30, 90, R::secondaryContainer, 4.5),
      fixed(P::secondary, 90, R::secondaryFixed, R::secondaryFixedDim),
      fixed(P::secondary, 80, R::secondaryFixed, R::secondaryFixedDim),
      onFixed(P::secondary, 10, R::secondaryFixedDim, R::secondaryFixed, 7),
      onFixed(P::secondary, 30, R::secondaryFixedDim, R::secondaryFixed, 4.5),
      accent(P::tertiary, 40, 80, R::tertiaryContainer, R::tertiary),
      on(P::tertiary, 100, 20, R::tertiary, 7),
      container(P::tertiary, 90, 30, R::tertiaryContainer, R::tertiary),
      on(P::tertiary, 30, 90, R::tertiaryContainer, 4.5),
      fixed(P::tertiary, 90, R::tertiaryFixed, R::tertiaryFixedDim),
      fixed(P::tertiary, 80, R::tertiaryFixed, R::tertiaryFixedDim),
      onFixed(P::tertiary, 10, R::tertiaryFixedDim, R::tertiaryFixed, 7),
      onFixed(P::tertiary, 30, R::tertiaryFixedDim, R::tertiaryFixed, 4.5),
      accent(P::error, 40, 80, R::errorContainer, R::error),
      on(P::error, 100, 20, R::error, 7),
      container(P::error, 90, 30, R::errorContainer, R::error),
      on(P::error, 30, 90, R::errorContainer, 4.5),
      surface(98, 6),
      onSurface(P::neutral, 10, 90, 7),
      surface(87, 6),
      surface(98, 24),
      surface(100, 4),
      surface(96, 10),
      surface(94, 12),
      surface(92, 17),
      surface(90, 22),
      onSurface(P::neutralVariant, 30, 80, 4.5),
      onSurface(P::neutralVariant, 50, 60, 3),
      onSurface(P::neutralVariant, 80, 30, 1),
      {P::neutral, 0, 0},
      {P::neutral, 0, 0},
      {P::neutral, 20, 90},
      on(P::neutral, 95, 20, R::inverseSurface, 7),
      on(P::primary, 80, 40, R::inverseSurface, 4.5),
      {P::primary, 40, 80, true},
  };
  return table;
}

double ratioOfYs(double y1, double y2) {
  double lighter = std::max(y1, y2);
  double darker = std::min(y1, y2);
  return (lighter + 5.0) / (darker + 5.0);
}

double ratioOfTones(double a, double b) {
  return ratioOfYs(yFromLstar(clampDouble(0, 100, a)), yFromLstar(clampDouble(0, 100, b)));
}

// A tone lighter than `tone` with at least `ratio` contrast; -1 when there is none.
double lighterTone(double tone, double ratio) {
  if (tone < 0 || tone > 100) return -1;
  double darkY = yFromLstar(tone);
  // Solves the ratio formula for the lighter luminance. Tone 60 has a luminance near 28, so a
  // ratio of 7 asks for about 227, which lies beyond white and ends as -1.
  double lightY = ratio * (darkY + 5.0) - 5.0;
  double real = ratioOfYs(lightY, darkY);
  if (real < ratio && std::abs(real - ratio) > 0.04) return -1;
  double result = lstarFromY(lightY) + 0.4;
  return result < 0 || result > 100 ? -1 : result;
}

double darkerTone(double tone, double ratio) {
  if (tone < 0 || tone > 100) return -1;
  double lightY = yFromLstar(tone);
  // The same formula solved for the darker side. Tone 50 at ratio 7 gives 23.4 / 7 - 5, a negative
  // luminance, so no darker tone exists.
  double darkY = (lightY + 5.0) / ratio - 5.0;
  double real = ratioOfYs(lightY, darkY);
  if (real < ratio && std::abs(real - ratio) > 0.04) return -1;
  double result = lstarFromY(darkY) - 0.4;
  return result < 0 || result > 100 ? -1 : result;
}

bool prefersLightForeground(double tone) { return roundHalfUp(tone) < 60; }

// The tone of a colour drawn on `background` that reaches `ratio`, or comes closest.
double foregroundTone(double background, double ratio) {
  // When a side cannot reach the ratio, white or black stands in for it. For background 40 and
  // ratio 7 both sides fail; white gives about 6.5 and black about 3.25, so the result is 100.
  double lighter = lighterTone(background, ratio);
  if (lighter < 0) lighter = 100;
  double darker = darkerTone(background, ratio);
  if (darker < 0) darker = 0;
  double lighterRatio = ratioOfTones(lighter, background);
  double darkerRatio = ratioOfTones(darker, background);
  if (prefersLightForeground(background)) {
    bool negligible =
        std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighter : darker;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

}  // namespace

TonalSpotScheme::TonalSpotScheme(std::uint32_t seedArgb, TovikBrightness brightness)
    : dark_(brightness == TovikBrightness::dark) {
  Hct source = Hct::fromArgb(seedArgb);
  double hue = source.hue();
  // The order must match Palette, which indexes this array. The seed gives just its hue; the
  // tertiary hue is turned by 60 degrees and wrapped, 330 becoming 30, and the error palette does
  // not depend on the seed.
  palettes_ = {TonalPalette{hue, 36}, TonalPalette{hue, 16}, TonalPalette{sanitizeDegrees(hue + 60), 24},
               TonalPalette{hue, 6},  TonalPalette{hue, 8},  TonalPalette{25, 84}};
}

double TonalSpotScheme::tone(TovikColorRole role) const {
  // The reference stays valid while computeTone fills other slots, because the array has a fixed
  // size. This const method writes the cache, so threads sharing one scheme need their own
  // locking.
  auto& cached = tones_[static_cast<int>(role)];
  if (!cached) cached = computeTone(role);
  return *cached;
}

std::uint32_t TonalSpotScheme::argb(TovikColorRole role) const {
  return palette(roleRules()[static_cast<int>(role)].palette).tone(tone(role));
}

double TonalSpotScheme::computeTone(TovikColorRole role) const {
  const RoleRule& rule = roleRules()[static_cast<int>(role)];
  auto initialTone = [&](const RoleRule& s) { return dark_ ? s.darkTone : s.lightTone; };
  std::optional<R> background = rule.background;
  if (rule.onHighestSurface) background = dark_ ? R::surfaceBright : R::surfaceDim;

  if (rule.pair) {
    const TonePair& pair = *rule.pair;
    // A rule with a pair must also set onHighestSurface or a background, or there is nothing to
    // dereference here.
    double bgTone = tone(*background);
    bool aIsNearer = pair.polarity == Polarity::nearer || !dark_;
    R nearer = aIsNearer ? pair.a : pair.b;
    R farther = aIsNearer ? pair.b : pair.a;
    const RoleRule& nRule = roleRules()[static_cast<int>(nearer)];
    const RoleRule& fRule = roleRules()[static_cast<int>(farther)];
    // Points away from the background, upwards in dark schemes and downwards in light ones, so the
    // gap below is positive when the farther tone lies on the right side. Light primary has (40 -
    // 90) * -1 = 50.
    double expansion = dark_ ? 1 : -1;
    double delta = pair.delta;
    double nTone = initialTone(nRule);
    if (ratioOfTones(bgTone, nTone) < nRule.ratio) nTone = foregroundTone(bgTone, nRule.ratio);
    double fTone = initialTone(fRule);
    if (ratioOfTones(bgTone, fTone) < fRule.ratio) fTone = foregroundTone(bgTone, fRule.ratio);
    if ((fTone - nTone) * expansion < delta) {
      // The farther tone moves first, and the nearer one gives way when the clamp cuts the gap
      // short. In a light scheme with the nearer at 5, the farther stops at 0 and the nearer goes
      // back to 10.
      fTone = clampDouble(0, 100, nTone + delta * expansion);
      if ((fTone - nTone) * expansion < delta) nTone = clampDouble(0, 100, fTone - delta * expansion);
    }
    // Tones 50 to 59 have too little contrast against both white and black.
    auto avoidMiddle = [&] {
      if (expansion > 0) {
        nTone = 60;
        fTone = std::max(fTone, nTone + delta * expansion);
      } else {
        nTone = 49;
        fTone = std::min(fTone, nTone + delta * expansion);
      }
    };
    if (50 <= nTone && nTone < 60) {
      avoidMiddle();
    } else if (50 <= fTone && fTone < 60) {
      if (pair.together == Together::yes) {
        avoidMiddle();
      } else {
        fTone = expansion > 0 ? 60 : 49;
      }
    }
    return role == nearer ? nTone : fTone;
  }

  double answer = initialTone(rule);
  if (!background) return answer;
  double bgTone = tone(*background);
  double ratio = rule.ratio;
  if (ratioOfTones(bgTone, answer) < ratio) answer = foregroundTone(bgTone, ratio);
  if (rule.isBackground && 50 <= answer && answer < 60) answer = ratioOfTones(49, bgTone) >= ratio ? 49 : 60;
  if (rule.secondBackground) {
    double bg2 = tone(*rule.secondBackground);
    double upper = std::max(bgTone, bg2);
    double lower = std::min(bgTone, bg2);
    if (ratioOfTones(upper, answer) >= ratio && ratioOfTones(lower, answer) >= ratio) return answer;
    // A tone that is light enough for the lighter background also clears the darker one, and the
    // reverse holds for the dark side, so one solution per side is enough.
    double light = lighterTone(upper, ratio);
    double dark = darkerTone(lower, ratio);
    int available = (light != -1 ? 1 : 0) + (dark != -1 ? 1 : 0);
    // One dark background is enough to prefer light text. Otherwise a lone solution wins, and with
    // two or none the dark side is taken, ending at 0 when none exists.
    if (prefersLightForeground(bgTone) || prefersLightForeground(bg2)) return light < 0 ? 100 : light;
    if (available == 1) return light != -1 ? light : dark;
    return dark < 0 ? 0 : dark;
  }
  return answer;
}

TovikColorScheme TonalSpotScheme::toColorScheme() const {
  // Sets all the roles, so none is left for resolved to derive. The separate background colours
  // stay unset and fall back to surface and onSurface.
  TovikColorScheme scheme;
  scheme.brightness = dark_ ? TovikBrightness::dark : TovikBrightness::light;
  for (int i = 0; i < kTovikColorRoleCount; ++i) {
    auto role = static_cast<TovikColorRole>(i);
    scheme.setRole(role, quillon::Color(argb(role)));
  }
  return scheme;
}

}  // namespace tovik::render::seed
