#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tovik::project {

// The studio's palette; every colour is a 32-bit ARGB value (alpha in the top byte).
struct TovikColors {
  uint32_t backgroundPage = 0;
  uint32_t backgroundSurface = 0;
  uint32_t backgroundElevated = 0;
  uint32_t backgroundHover = 0;
  uint32_t backgroundActive = 0;
  uint32_t canvasBackground = 0;
  uint32_t border = 0;
  uint32_t borderSoft = 0;
  uint32_t borderFocus = 0;
  uint32_t textPrimary = 0;
  uint32_t textSecondary = 0;
  uint32_t textMuted = 0;
  uint32_t textFaint = 0;
  uint32_t primary = 0;
  uint32_t primaryPressed = 0;
  uint32_t primaryUnfocused = 0;
  uint32_t primarySoft = 0;
  uint32_t onPrimary = 0;
  uint32_t accent = 0;
  uint32_t accentSoft = 0;
  uint32_t accentPressed = 0;
  uint32_t onAccent = 0;
  uint32_t warning = 0;
  uint32_t warningPressed = 0;
  uint32_t warningSoft = 0;
  uint32_t error = 0;
  uint32_t errorPressed = 0;
  uint32_t errorSoft = 0;
  uint32_t success = 0;
  uint32_t successSoft = 0;
  uint32_t proBackground = 0;
  uint32_t proText = 0;
  uint32_t proBorder = 0;
  uint32_t icon = 0;
  uint32_t iconMuted = 0;
  uint32_t scrim = 0;
  uint32_t shadowPop = 0;
  uint32_t shadowLift = 0;
  uint32_t shadowFocus = 0;
  uint32_t heroCard = 0;
  uint32_t heroBorder = 0;
  uint32_t heroMuted = 0;
  uint32_t gradPrimaryFrom = 0;
  uint32_t gradPrimaryTo = 0;
  static const TovikColors dark;
  static const TovikColors light;

  // Token name to "#AARRGGBB" for the 43 tokens, in palette order; the canvas background is
  // not a token.
  std::vector<std::pair<std::string, std::string>> toTokenMap() const;

  // The ink of a label on a primary fill: onPrimary where it reads 4.5:1 there, else the page's
  // colour (the dark theme's light primary takes the page's dark).
  uint32_t inkOnPrimary() const;

  bool operator==(const TovikColors&) const = default;
};

}  // namespace tovik::project
