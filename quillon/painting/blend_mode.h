#pragma once

namespace quillon {

// The Porter-Duff operators followed by the separable and non-separable blend modes.
enum class BlendMode {
  clear, src, dst, srcOver, dstOver, srcIn, dstIn, srcOut, dstOut, srcATop, dstATop, xor_, plus, modulate,
  screen, overlay, darken, lighten, colorDodge, colorBurn, hardLight, softLight, difference, exclusion,
  multiply, hue, saturation, color, luminosity,
};

inline constexpr int kBlendModeCount = 29;

}  // namespace quillon
