/*
 * Maps the studio's colours onto the terminal's and turns palette indexes into ARGB. `fromColors`
 * fills `ansi`, which `paletteColor` reads for the first sixteen indexes; the higher ones are
 * computed and stay the same whatever the theme.
 */
#include "editor/widgets/terminal/terminal_theme.h"

#include <cmath>

namespace tovik::editor {
namespace {

// Scales the alpha already there instead of replacing it: 0xFF at 0.5 becomes 128.
std::uint32_t terminalWithOpacity(std::uint32_t argb, double opacity) {
  const auto alpha = static_cast<std::uint32_t>(std::lround(((argb >> 24) & 0xFF) * opacity));
  return (alpha << 24) | (argb & 0x00FFFFFF);
}

std::uint32_t terminalRgb(int red, int green, int blue) {
  return 0xFF000000u | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | std::uint32_t(blue);
}

}  // namespace

TerminalTheme TerminalTheme::fromColors(const project::TovikColors& c) {
  TerminalTheme theme;
  theme.cursor = c.primary;
  theme.selection = terminalWithOpacity(c.primary, 0.3);
  theme.foreground = c.textPrimary;
  theme.background = c.backgroundPage;
  theme.ansi = {c.backgroundPage, c.error, c.success, c.warning, c.primary, c.accent, c.accent, c.textSecondary,
                c.textMuted,      c.error, c.success, c.warning, c.primary, c.accent, c.accent, c.textPrimary};
  theme.searchHitBackground = c.warning;
  theme.searchHitBackgroundCurrent = c.primary;
  theme.searchHitForeground = c.textPrimary;
  return theme;
}

std::uint32_t TerminalTheme::paletteColor(int index) const {
  if (index < 0) return foreground;
  if (index < 16) return ansi[static_cast<std::size_t>(index)];
  if (index < 232) {
    // Index 208 is 192 in the cube, so its steps are 192 / 36 = 5, 32 % 6 = 2 and 192 % 6 = 0,
    // which gives 0xFFFF8700.
    const int cube = index - 16;
    const auto level = [](int step) { return step == 0 ? 0 : 55 + step * 40; };
    return terminalRgb(level(cube / 36), level((cube / 6) % 6), level(cube % 6));
  }
  if (index < 256) {
    const int grey = 8 + (index - 232) * 10;
    return terminalRgb(grey, grey, grey);
  }
  return foreground;
}

}  // namespace tovik::editor
