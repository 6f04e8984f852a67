/*
 * Builds a neutral palette as token and hex text pairs, starting from a primary colour. The
 * primary gives only its hue; chroma and tone come from one of two fixed tables picked by
 * brightness, and two text colours for the primary and the accent follow at the end. Each colour
 * passes through HCT and back to ARGB before it is written as text.
 */
#include "product_ui/brandkit/neutral_palette.h"

#include <cstdio>

#include "quillon/theme/seed/hct.h"

namespace tovik::product_ui {
namespace {

struct NeutralTone {
  const char* token;
  double chroma;
  double tone;
};

constexpr NeutralTone kLightTones[] = {
    {"backgroundPage", 4, 98}, {"backgroundSurface", 4, 94}, {"backgroundElevated", 4, 100},
    {"textPrimary", 4, 10},    {"textSecondary", 8, 30},     {"textMuted", 8, 50},
    {"border", 8, 80},
};
constexpr NeutralTone kDarkTones[] = {
    {"backgroundPage", 4, 6}, {"backgroundSurface", 4, 12}, {"backgroundElevated", 4, 17},
    {"textPrimary", 4, 90},   {"textSecondary", 8, 80},     {"textMuted", 8, 60},
    {"border", 8, 30},
};

std::uint32_t hctColour(double hue, double chroma, double tone) {
  return quillon::seed::Hct::from(hue, chroma, tone).toArgb();
}

// Light colours (tone 60 and up) carry a dark tint of their own hue; darker ones carry white.
std::uint32_t onColour(std::uint32_t colour) {
  // The cut is inclusive: tone 60 gets the tone 15 tint, tone 59.9 gets tone 100.
  const quillon::seed::Hct hct = quillon::seed::Hct::fromArgb(colour);
  return hctColour(hct.hue(), 4, hct.tone() >= 60 ? 15 : 100);
}

}  // namespace

std::string argbHex(std::uint32_t argb) {
  // Ten bytes hold exactly the "#", eight digits and the terminating zero; a longer format would
  // be cut off.
  char text[10];
  std::snprintf(text, sizeof text, "#%08X", static_cast<unsigned>(argb));
  return text;
}

std::vector<std::pair<std::string, std::string>> generateNeutralsFromPrimary(std::uint32_t primary,
                                                                             quillon::Brightness brightness,
                                                                             std::uint32_t accent) {
  const double hue = quillon::seed::Hct::fromArgb(primary).hue();
  std::vector<std::pair<std::string, std::string>> neutrals;
  neutrals.reserve(9);
  // Both tables need the same number of rows: arrays of different lengths would decay to pointers
  // here and the loop would not compile.
  for (const NeutralTone& entry : brightness == quillon::Brightness::dark ? kDarkTones : kLightTones)
    neutrals.emplace_back(entry.token, argbHex(hctColour(hue, entry.chroma, entry.tone)));
  neutrals.emplace_back("onPrimary", argbHex(onColour(primary)));
  neutrals.emplace_back("onAccent", argbHex(onColour(accent)));
  return neutrals;
}

const char* brandNeutralRole(const std::string& token) {
  if (token == "backgroundPage" || token == "backgroundSurface" || token == "backgroundElevated")
    return "background";
  if (token == "textPrimary" || token == "textSecondary" || token == "textMuted") return "text";
  if (token == "border") return "border";
  return "onColor";
}

}  // namespace tovik::product_ui
