#pragma once

#include <cstdint>

namespace tovik::product_ui {

// The colour theme of the generated design, chosen apart from the studio's own.
enum class OutputTheme { light, dark, system };

// The colours the output preview is drawn with (ARGB).
struct OutputPalette {
  std::uint32_t page, surface, raisedSurface, border, heading, body, faint, accent, softAccent, onAccent,
      positive, negative;
  bool operator==(const OutputPalette&) const = default;
};

const OutputPalette& lightOutputPalette();
const OutputPalette& darkOutputPalette();

// The brand kit's accent in the preview, on a light and on a dark palette.
inline constexpr std::uint32_t kBrandAccentLight = 0xFFFF5A36;
inline constexpr std::uint32_t kBrandAccentDark = 0xFFFF7A5C;

// What the preview shows for a choice: "system" follows the studio's page background, dark when
// its relative luminance is below 0.5.
struct OutputLook {
  bool dark = false;
  OutputPalette palette;
  std::uint32_t accent = 0;
};
OutputLook outputLookFor(OutputTheme theme, bool brandTint, std::uint32_t studioPageBackground);

}  // namespace tovik::product_ui
