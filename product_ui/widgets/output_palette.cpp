/*
 * Holds the two fixed preview palettes and settles which one a theme choice gets, together with
 * the accent to draw.
 */
#include "product_ui/widgets/output_palette.h"

#include "quillon/foundation/color.h"

namespace tovik::product_ui {

const OutputPalette& lightOutputPalette() {
  // The values are positional, from page to negative in the order of OutputPalette; two swapped
  // entries would still compile.
  static const OutputPalette palette{0xFFFFFFFF, 0xFFF6F7FB, 0xFFEEF0F7, 0xFFE4E7F0, 0xFF14161F, 0xFF5B6072,
                                     0xFF8A8FA3, 0xFF6938EF, 0x1A6938EF, 0xFFFFFFFF, 0xFF0E9F6E, 0xFFE02424};
  return palette;
}

const OutputPalette& darkOutputPalette() {
  static const OutputPalette palette{0xFF10121A, 0xFF191C27, 0xFF222634, 0xFF2C3142, 0xFFF4F5FA, 0xFFA7AEC2,
                                     0xFF6E7589, 0xFF9B8AFB, 0x299B8AFB, 0xFF10121A, 0xFF34D399, 0xFFF87171};
  return palette;
}

OutputLook outputLookFor(OutputTheme theme, bool brandTint, std::uint32_t studioPageBackground) {
  OutputLook look;
  switch (theme) {
    case OutputTheme::dark:
      look.dark = true;
      break;
    case OutputTheme::light:
      look.dark = false;
      break;
    case OutputTheme::system:
      // A white background has luminance 1 and gives light, black has 0 and gives dark; exactly
      // 0.5 is light.
      look.dark = quillon::Color(studioPageBackground).computeLuminance() < 0.5;
      break;
  }
  look.palette = look.dark ? darkOutputPalette() : lightOutputPalette();
  // The brand tint changes only look.accent; the accent and softAccent inside the palette keep
  // their own colours.
  look.accent = !brandTint ? look.palette.accent : look.dark ? kBrandAccentDark : kBrandAccentLight;
  return look;
}

}  // namespace tovik::product_ui
