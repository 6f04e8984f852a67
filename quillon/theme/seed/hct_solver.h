#pragma once

#include <cstdint>

namespace quillon::seed {

// The sRGB colour of a hue (degrees), chroma and tone (L*): the exact colour when it exists,
// otherwise the one of that hue and tone with the most chroma sRGB allows.
std::uint32_t solveHctToArgb(double hueDegrees, double chroma, double lstar);

}  // namespace quillon::seed
