/*
 * Gets a palette's colour at a tone by solving its hue and chroma to ARGB.
 */
#include "render/values/colors/seed/tonal_palette.h"

#include "render/values/colors/seed/hct_solver.h"

namespace tovik::render::seed {

std::uint32_t TonalPalette::tone(double t) const { return solveHctToArgb(hue, chroma, t); }

}  // namespace tovik::render::seed
