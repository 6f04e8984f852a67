/*
 * Solves the requested tone afresh on each call; nothing is cached.
 */
#include "quillon/theme/seed/tonal_palette.h"

#include "quillon/theme/seed/hct_solver.h"

namespace quillon::seed {

std::uint32_t TonalPalette::tone(double t) const { return solveHctToArgb(hue, chroma, t); }

}  // namespace quillon::seed
