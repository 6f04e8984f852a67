/*
 * Defines the dark and light palettes and derives two things from a palette: its list of named hex
 * strings and the readable text colour on a primary fill. Both methods only read the palette they
 * are called on, so they work for any TovikColors value and not just for these two. The colours
 * are plain ARGB numbers; the toolkit's colour type is used only to compute luminance.
 */
#include "project/design/tovik_colors.h"

#include <fmt/format.h>

#include <algorithm>

#include "quillon/foundation/color.h"

namespace tovik::project {

// Names each field, and C++ requires the order of the declaration. A field left out would compile
// and stay 0, which is fully transparent. The top byte is the opacity: 0x1F9B8AFB is the primary
// colour at 31/255, about 12%, so it tints whatever lies beneath. All values are compile-time
// constants, so the palettes are ready before any code runs that copies them.
const TovikColors TovikColors::dark = {
    .backgroundPage = 0xFF0E0826,
    .backgroundSurface = 0xFF15102E,
    .backgroundElevated = 0xFF1B1539,
    .backgroundHover = 0x0F9B8AFB,
    .backgroundActive = 0x1F9B8AFB,
    .canvasBackground = 0xFFF4F4FB,
    .border = 0xFF2A2447,
    .borderSoft = 0x1A9B8AFB,
    .borderFocus = 0xFF9B8AFB,
    .textPrimary = 0xFFC5C0DE,
    .textSecondary = 0xFFBAB5D6,
    .textMuted = 0x8CEBE9FE,
    .textFaint = 0x88EBE9FE,
    .primary = 0xFF9B8AFB,
    .primaryPressed = 0xFF6938EF,
    .primaryUnfocused = 0xFF36345E,
    .primarySoft = 0x1A9B8AFB,
    .onPrimary = 0xFFFFFFFF,
    .accent = 0xFF29C467,
    .accentSoft = 0x1F29C467,
    .accentPressed = 0xFF1FA554,
    .onAccent = 0xFFFFFFFF,
    .warning = 0xFFF5A524,
    .warningPressed = 0xFFD08A12,
    .warningSoft = 0x1FF5A524,
    .error = 0xFFE35B5B,
    .errorPressed = 0xFFC94545,
    .errorSoft = 0x1FE35B5B,
    .success = 0xFF10B981,
    .successSoft = 0x1F10B981,
    .proBackground = 0x24F5A524,
    .proText = 0xFFFCD34D,
    .proBorder = 0xFF7C2D12,
    .icon = 0xFFC5C0DE,
    .iconMuted = 0xFF7A5AF8,
    .scrim = 0xB8080412,
    .shadowPop = 0x73000000,
    .shadowLift = 0x38000000,
    .shadowFocus = 0x579B8AFB,
    .heroCard = 0x1FFFFFFF,
    .heroBorder = 0x38FFFFFF,
    .heroMuted = 0xB3FFFFFF,
    .gradPrimaryFrom = 0xFF6938EF,
    .gradPrimaryTo = 0xFF9B8AFB,
};

// The text tokens (primary and warning among them) read at 4.5:1 or more on the page and its soft tints.
const TovikColors TovikColors::light = {
    .backgroundPage = 0xFFEEECF6,
    .backgroundSurface = 0xFFF6F4FC,
    .backgroundElevated = 0xFFFFFFFF,
    .backgroundHover = 0x126D3BF5,
    .backgroundActive = 0x1F6D3BF5,
    .canvasBackground = 0xFFEEECF8,
    .border = 0xFFE0DBF2,
    .borderSoft = 0x1F6D3BF5,
    .borderFocus = 0xFF6D3BF5,
    .textPrimary = 0xFF383054,
    .textSecondary = 0xFF4A4268,
    .textMuted = 0xFF615B84,
    .textFaint = 0xFF615D76,
    .primary = 0xFF5B2BE0,
    .primaryPressed = 0xFF4A1FC0,
    .primaryUnfocused = 0xFF7E7899,
    .primarySoft = 0x1F6D3BF5,
    .onPrimary = 0xFFFFFFFF,
    .accent = 0xFF34C759,
    .accentSoft = 0x2634C759,
    .accentPressed = 0xFF248A3D,
    .onAccent = 0xFFFFFFFF,
    .warning = 0xFF964800,
    .warningPressed = 0xFF9A3300,
    .warningSoft = 0x26FF9500,
    .error = 0xFFFF3B30,
    .errorPressed = 0xFFD70015,
    .errorSoft = 0x26FF3B30,
    .success = 0xFF059669,
    .successSoft = 0x26059669,
    .proBackground = 0x26FF9500,
    .proText = 0xFFC93400,
    .proBorder = 0xFFFFD8A8,
    .icon = 0xFF383054,
    .iconMuted = 0xFF6D3BF5,
    .scrim = 0x66120C28,
    .shadowPop = 0x29120C28,
    .shadowLift = 0x0F17112E,
    .shadowFocus = 0x576D3BF5,
    .heroCard = 0x1FFFFFFF,
    .heroBorder = 0x38FFFFFF,
    .heroMuted = 0xB3FFFFFF,
    .gradPrimaryFrom = 0xFF6D3BF5,
    .gradPrimaryTo = 0xFF9B7BFF,
};

// The names are written out by hand, so a new colour field reaches the map only when it is added
// here too. The result is a vector rather than a map, which preserves this order.
std::vector<std::pair<std::string, std::string>> TovikColors::toTokenMap() const {
  const std::pair<const char*, uint32_t> tokens[] = {
      {"backgroundPage", backgroundPage},
      {"backgroundSurface", backgroundSurface},
      {"backgroundElevated", backgroundElevated},
      {"backgroundHover", backgroundHover},
      {"backgroundActive", backgroundActive},
      {"border", border},
      {"borderSoft", borderSoft},
      {"borderFocus", borderFocus},
      {"textPrimary", textPrimary},
      {"textSecondary", textSecondary},
      {"textMuted", textMuted},
      {"textFaint", textFaint},
      {"primary", primary},
      {"primaryPressed", primaryPressed},
      {"primaryUnfocused", primaryUnfocused},
      {"primarySoft", primarySoft},
      {"onPrimary", onPrimary},
      {"accent", accent},
      {"accentSoft", accentSoft},
      {"accentPressed", accentPressed},
      {"onAccent", onAccent},
      {"warning", warning},
      {"warningPressed", warningPressed},
      {"warningSoft", warningSoft},
      {"error", error},
      {"errorPressed", errorPressed},
      {"errorSoft", errorSoft},
      {"success", success},
      {"successSoft", successSoft},
      {"proBackground", proBackground},
      {"proText", proText},
      {"proBorder", proBorder},
      {"icon", icon},
      {"iconMuted", iconMuted},
      {"scrim", scrim},
      {"shadowPop", shadowPop},
      {"shadowLift", shadowLift},
      {"shadowFocus", shadowFocus},
      {"heroCard", heroCard},
      {"heroBorder", heroBorder},
      {"heroMuted", heroMuted},
      {"gradPrimaryFrom", gradPrimaryFrom},
      {"gradPrimaryTo", gradPrimaryTo},
  };
  std::vector<std::pair<std::string, std::string>> map;
  // The size comes from the array, so it follows when a token is added.
  map.reserve(std::size(tokens));
  // The width of eight keeps leading zeros: 0x0F9B8AFB becomes "#0F9B8AFB". Without it the string
  // would have seven digits and the opacity would be misread.
  for (const auto& [name, argb] : tokens) map.emplace_back(name, fmt::format("#{:08X}", argb));
  return map;
}

// Works from the colours, not from a light or dark flag. By the WCAG formula, white on the dark
// palette's primary reaches only about 2.8:1, so the dark page colour is used; on the light
// palette's primary it reaches about 7.3:1 and stays.
uint32_t TovikColors::inkOnPrimary() const {
  const double fill = quillon::Color(primary).computeLuminance();
  const double ink = quillon::Color(onPrimary).computeLuminance();
  // The WCAG contrast ratio, lighter over darker, from 1 for equal colours to 21 for black and
  // white. Taking max and min makes it independent of which colour is the fill, and the 0.05 keeps
  // the divisor above zero for black.
  const double ratio = (std::max(fill, ink) + 0.05) / (std::min(fill, ink) + 0.05);
  // The page colour is returned without a contrast test of its own. A palette whose onPrimary
  // falls below 4.5 therefore depends on its page colour standing out from primary.
  return ratio >= 4.5 ? onPrimary : backgroundPage;
}

}  // namespace tovik::project
