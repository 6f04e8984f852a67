#pragma once

#include <array>
#include <cstdint>

#include "project/design/tovik_colors.h"

namespace tovik::editor {

// The 23 colours of the terminal view, all 32-bit ARGB.
struct TerminalTheme {
  std::uint32_t cursor = 0;
  std::uint32_t selection = 0;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  // Black, red, green, yellow, blue, magenta, cyan, white, then the bright eight.
  std::array<std::uint32_t, 16> ansi{};
  std::uint32_t searchHitBackground = 0;
  std::uint32_t searchHitBackgroundCurrent = 0;
  std::uint32_t searchHitForeground = 0;

  bool operator==(const TerminalTheme&) const = default;

  // The studio colours as the terminal's.
  [[nodiscard]] static TerminalTheme fromColors(const project::TovikColors& colors);
  // The colour of palette index 0–255: the theme for the first sixteen, then xterm's cube and greys.
  [[nodiscard]] std::uint32_t paletteColor(int index) const;
};

}  // namespace tovik::editor
